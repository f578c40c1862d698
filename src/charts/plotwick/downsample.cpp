#include "charts/plotwick/downsample.h"

#include "common/numtext.h"
#include "common/status.h"

#include <cmath>

namespace plotwick {

KeptSamples keptSamples(const QList<double> &listY, double ratio, bool minAndMax)
{
    const qsizetype n = listY.size();
    const double w = double(n) * ratio;
    // A width that is not a positive number would never reach the end of the list.
    if (!std::isfinite(w) || w <= 0)
        throw zentrix::Failure(QStringLiteral("the downsampling ratio must give a positive bucket width, not ")
                               + zentrix::pyRepr(w));
    // Below one sample the first bucket is empty and has no minimum.
    if (w < 1)
        throw zentrix::Failure(QStringLiteral("min() arg is an empty sequence"));

    const double *y = listY.constData();
    const qsizetype last = n - 1;

    KeptSamples kept;
    const qsizetype buckets = qsizetype(std::ceil(double(n) / w)) + 2;
    kept.index.reserve(2 * buckets);
    kept.position.reserve(2 * buckets);
    kept.y.reserve(2 * buckets);
    const auto keep = [&](qsizetype start, qsizetype i, double offset) {
        kept.index.append(start + i);
        kept.position.append(double(i) + offset);
        kept.y.append(y[start + i]);
    };

    for (qsizetype k = 0;; ++k) {
        const double offset = double(k) * w;
        const qsizetype start = qsizetype(offset);
        if (start > last)
            break;
        qsizetype end = qsizetype(double(k + 1) * w);
        if (start == last || end >= last)
            end = n;

        // One pass for both extremes; only a strictly smaller or larger value replaces, so the first
        // occurrence wins and a leading NaN stays, as Python's min() and max() have it.
        qsizetype iLo = 0, iHi = 0;
        double lo = y[start], hi = y[start];
        for (qsizetype i = start + 1; i < end; ++i) {
            const double v = y[i];
            if (v < lo) {
                lo = v;
                iLo = i - start;
            }
            if (v > hi) {
                hi = v;
                iHi = i - start;
            }
        }

        if (!minAndMax) {
            keep(start, iHi, offset);
        } else if (iLo == iHi) {
            keep(start, iLo, offset);
        } else if (iLo < iHi) {
            keep(start, iLo, offset);
            keep(start, iHi, offset);
        } else {
            keep(start, iHi, offset);
            keep(start, iLo, offset);
        }
    }
    return kept;
}

Reduced downsample(const QList<double> &listX, const QList<double> &listY, double ratio, bool minAndMax)
{
    const KeptSamples kept = keptSamples(listY, ratio, minAndMax);
    Reduced out;
    out.y = kept.y;
    if (listX.size() >= listY.size()) {
        out.x.reserve(kept.index.size());
        for (qsizetype i : kept.index)
            out.x.append(listX.at(i));
    } else {
        out.x = kept.position;
    }
    return out;
}

} // namespace plotwick
