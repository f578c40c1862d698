#pragma once
// Bucket reduction of long data sets: a fixed number of buckets, each keeping its minimum and maximum, and the
// data's first and last samples.

#include <QList>

#include <functional>

namespace plotwick {

struct Reduced
{
    QList<double> x;
    QList<double> y;
};

// The samples that the buckets keep, in order: their index in the Y list, their value, and the position that
// stands in for X when the host's X list is too short (the index in the bucket plus k * w).
struct KeptSamples
{
    QList<qsizetype> index;
    QList<double> position;
    QList<double> y;
};

// Cuts `listY` into consecutive buckets of width len(listY) * ratio (fractional in general): bucket k holds the
// samples from int(k * w) up to, not including, int((k + 1) * w); a bucket that begins on the last sample or
// whose end reaches it runs to the end of the list, so a ratio of 1 or more, however large, gives one bucket of
// the whole list. Each bucket keeps its first minimum and first maximum in list order (one point when they are
// the same sample), or its maximum alone when `minAndMax` is false. The list's first and last samples are kept
// too, in their place, where they are not a bucket's extremes already (at most two more points).
//
// The X of a kept sample is the host's own X value when `listX` holds at least as many values as `listY`;
// otherwise it is the sample's position in its bucket plus k * w.
//
// Throws zentrix::Failure for a ratio that gives no usable bucket width (zero, negative, not finite, or below
// one sample, which leaves the first bucket empty).
Reduced downsample(const QList<double> &listX, const QList<double> &listY, double ratio, bool minAndMax);

// The bucket rules of downsample() alone, without the X values: a caller can then read only the X values of the
// kept samples.
KeptSamples keptSamples(const QList<double> &listY, double ratio, bool minAndMax);

// Reads `count` Y values from index `start` into `out`; throws zentrix::Failure for a value it cannot read.
using ReadY = std::function<void(qsizetype start, qsizetype count, double *out)>;

// The same for `n` Y values read bucket by bucket, so that a long list is never held as a whole.
KeptSamples keptSamples(qsizetype n, const ReadY &readY, double ratio, bool minAndMax);

} // namespace plotwick
