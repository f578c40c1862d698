#pragma once
// How the markers hold their label boxes: through QPointer, since the chart owns and may delete them.

#include "charts/glyphpins/qrecttext.h"

#include <QPointer>

namespace glyphpins {

// The label, or a Python-like failure when it is gone.
inline QRectText &labelOf(const QPointer<QRectText> &box, const char *name)
{
    if (!box)
        throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute '%1'").arg(QLatin1String(name)));
    return *box;
}

// A label created without a chart has no owner but its marker.
inline void deleteOrphan(QPointer<QRectText> &box)
{
    if (box && !box->parentItem())
        delete box.data();
}

} // namespace glyphpins
