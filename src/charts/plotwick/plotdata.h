#pragma once
// A data set as the host handed it to the chart view (two lists converted to numbers, or read from the host's
// own lists only where they are needed), and how the chart view draws it.

#include "charts/plotwick/downsample.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace plotwick {

struct PlotData
{
    enum class Text { None, InX, InY };

    PlotData() = default;
    PlotData(QList<double> x, QList<double> y)
        : x(std::move(x))
        , y(std::move(y))
    {
    }

    QList<double> x;
    QList<double> y;
    // Where a list held text (such a data set is refused by the series).
    Text text = Text::None;
    // The length of the host's Y list; a list that holds text is converted only up to its first text item.
    qsizetype lengthY() const { return hostY ? hostYLength : text == Text::InY ? textLengthY : y.size(); }
    qsizetype textLengthY = 0;

    // Instead of `x` and `y`: the host's lists read as they are needed, so that downsampling reads the Y values
    // bucket by bucket and converts only the X values of the samples it keeps. `hostX` reads one item, `hostY` a
    // run of items (stopping at the first that is not a number).
    enum class Item { Number, Text, Bad };
    std::function<Item(qsizetype index, double &value)> hostX;
    qsizetype hostXLength = 0;
    std::function<Item(qsizetype start, qsizetype count, double *values)> hostY;
    qsizetype hostYLength = 0;

    // With `hostY`: what the buckets of `ratio` and `minAndMax` keep of it, where the reader cut them in the same
    // pass that checked the list, so that the downsampling need not read it again.
    struct KeptY
    {
        double ratio = 0;
        bool minAndMax = true;
        KeptSamples samples;
    };
    std::shared_ptr<const KeptY> keptY;
};

// How plotXY() draws a data set; the defaults are those of the host's plotXY().
struct PlotOptions
{
    QColor setColor = QColor(0, 0, 0);
    bool isScale = false;
    bool isPointsOn = true;
    bool isDashedLine = false;
    bool isNewColor = true;
    bool isSetColor = false;
    bool isOpenGL = false;
    bool isDownSample = true;
    bool isDownSampleMinAndMax = true;
    double ratioDownSample = 0.01;
    QVariantList groupedParameters;
    QString axisX; // the host's tags of the series' axes
    QString axisY;
    bool isAxisYRight = false;
    int widthSeries = 2;
    bool isLightMarker = false;
    QString lightMarkerSymbol = QStringLiteral("circle");
    QColor lightMarkerColor = QColor(255, 0, 0);
    int lightMarkerSize = 8;
    bool isLightMarkerText = false;
    QString lightMarkerText;
};

// The data set with every value read from the host's lists (a data set read eagerly comes back as it is).
// Throws zentrix::Failure for an item that has no number.
PlotData materialised(const PlotData &data);

} // namespace plotwick
