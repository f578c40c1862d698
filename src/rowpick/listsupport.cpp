/*
 * Gives the list views stateless helpers: the dark style sheet, the Python spelling of a value,
 * and the row under a pointer.
 */
#include "rowpick/listsupport.h"

#include "common/numtext.h"

#include <QAbstractItemView>
#include <QPointF>

namespace zentrix::rowpick {

QString darkListStyleSheet()
{
    return QStringLiteral("QListView { color: rgb(187,187,187);background-color: rgb(43,43,43);border: 0px solid; }"
                          "QListView::item::selected {color:rgb(255, 255, 255);background: rgb(51, 105, 165); }");
}

QString displayText(const QVariant &data)
{
    if (!data.isValid())
        return QStringLiteral("None");
    // toString() would turn the double 2.0 into "2" and a true value into "true", so these types
    // are spelled separately.
    switch (data.typeId()) {
    case QMetaType::Bool:
        return data.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return pyRepr(data.toDouble());
    default:
        return data.toString();
    }
}

int rowAt(const QAbstractItemView &view, const QPointF &position)
{
    return view.indexAt(position.toPoint()).row();
}

} // namespace zentrix::rowpick
