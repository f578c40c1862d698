#include "charts/plotwick/downsample.h"

#include "common/numtext.h"
#include "common/status.h"

#include <algorithm>
#include <cmath>

namespace plotwick {

namespace {

// The sample index at which position `at` (never negative) falls, or `n` for a position at or past the end;
// `at` is converted only where the result fits, so a bucket width of any size gives defined arithmetic.
qsizetype indexAt(double at, qsizetype n)
{
    return at >= double(n) ? n : qsizetype(at);
}

// The bucket rules over `n` values; `bucketAt(start, end)` gives the values of one bucket, valid until the next
// call.
template <class BucketAt>
KeptSamples keep(qsizetype n, double ratio, bool minAndMax, BucketAt bucketAt)
{
    double w = double(n) * ratio;
    // A width that is not a positive number would never reach the end of the list.
    if (!std::isfinite(ratio) || !(w > 0))
        throw zentrix::Failure(QStringLiteral("the downsampling ratio must give a positive bucket width, not ")
                               + zentrix::pyRepr(w));
    // Below one sample the first bucket is empty and has no minimum.
    if (w < 1)
        throw zentrix::Failure(QStringLiteral("min() arg is an empty sequence"));
    // Any width from the list's length up cuts the same single bucket; a finite ratio may give an infinite one.
    w = std::min(w, double(n));

    const qsizetype last = n - 1;

    KeptSamples kept;
    const qsizetype most = indexAt(2 * (std::ceil(double(n) / w) + 2), n);
    kept.index.reserve(most);
    kept.position.reserve(most);
    kept.y.reserve(most);
    const double *y = nullptr; // the current bucket's values
    const auto keepSample = [&](qsizetype start, qsizetype i, double offset) {
        kept.index.append(start + i);
        kept.position.append(double(i) + offset);
        kept.y.append(y[i]);
    };

    for (qsizetype k = 0;; ++k) {
        const double offset = double(k) * w;
        const qsizetype start = indexAt(offset, n);
        if (start > last)
            break;
        const qsizetype next = indexAt(double(k + 1) * w, n); // where the next bucket starts
        const qsizetype end = start == last || next >= last ? n : next;

        // One pass for both extremes; only a strictly smaller or larger value replaces, so the first
        // occurrence wins and a leading NaN stays, as Python's min() and max() have it.
        y = bucketAt(start, end);
        qsizetype iLo = 0, iHi = 0;
        double lo = y[0], hi = y[0];
        for (qsizetype i = 1; i < end - start; ++i) {
            const double v = y[i];
            if (v < lo) {
                lo = v;
                iLo = i;
            }
            if (v > hi) {
                hi = v;
                iHi = i;
            }
        }

        // The list's first and last samples are kept as well, so that the line reaches both ends of the data
        // whatever the extremes of the first and last buckets are.
        if (k == 0 && (minAndMax ? std::min(iLo, iHi) : iHi) != 0)
            keepSample(start, 0, offset);
        if (!minAndMax) {
            keepSample(start, iHi, offset);
        } else if (iLo == iHi) {
            keepSample(start, iLo, offset);
        } else if (iLo < iHi) {
            keepSample(start, iLo, offset);
            keepSample(start, iHi, offset);
        } else {
            keepSample(start, iHi, offset);
            keepSample(start, iLo, offset);
        }
        if (next > last && kept.index.last() != last)
            keepSample(start, last - start, offset);
    }
    return kept;
}

} // namespace

KeptSamples keptSamples(const QList<double> &listY, double ratio, bool minAndMax)
{
    const double *values = listY.constData();
    return keep(listY.size(), ratio, minAndMax, [values](qsizetype start, qsizetype) { return values + start; });
}

KeptSamples keptSamples(qsizetype n, const ReadY &readY, double ratio, bool minAndMax)
{
    QList<double> bucket;
    return keep(n, ratio, minAndMax, [&](qsizetype start, qsizetype end) {
        bucket.resize(end - start);
        readY(start, end - start, bucket.data());
        return bucket.constData();
    });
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
