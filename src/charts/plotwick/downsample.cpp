#include "charts/plotwick/downsample.h"

#include "common/numtext.h"
#include "common/status.h"

#include <cmath>

namespace plotwick {

Reduced downsample(const QList<double> &listX, const QList<double> &listY, double ratio, bool minAndMax)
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

    const bool hostX = listX.size() >= n;
    const double *y = listY.constData();
    const qsizetype last = n - 1;

    Reduced out;
    const qsizetype buckets = qsizetype(std::ceil(double(n) / w)) + 2;
    out.x.reserve(2 * buckets);
    out.y.reserve(2 * buckets);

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

        const double xLo = hostX ? listX[start + iLo] : double(iLo) + offset;
        const double xHi = hostX ? listX[start + iHi] : double(iHi) + offset;
        if (!minAndMax) {
            out.x.append(xHi);
            out.y.append(hi);
        } else if (iLo == iHi) {
            out.x.append(xLo);
            out.y.append(lo);
        } else if (iLo < iHi) {
            out.x.append(xLo);
            out.y.append(lo);
            out.x.append(xHi);
            out.y.append(hi);
        } else {
            out.x.append(xHi);
            out.y.append(hi);
            out.x.append(xLo);
            out.y.append(lo);
        }
    }
    return out;
}

} // namespace plotwick
