#include "charts/plotwick/qplotwick.h"

#include "charts/glyphpins/qpointclickedmarker.h"
#include "charts/plotwick/downsample.h"
#include "charts/plotwick/plottedseries.h"
#include "charts/plotwick/pytexts.h"
#include "charts/plotwick/qplotwick_p.h"
#include "common/modal.h"
#include "common/output.h"

#include <QCoreApplication>
#include <QGraphicsItemGroup>
#include <QGraphicsObject>
#include <QLegend>
#include <QLegendMarker>
#include <QXYSeries>

#include <utility>

namespace {

// Every graphics object below `item`, its children's children included.
void collectGraphicsObjects(QGraphicsItem *item, QList<QPointer<QGraphicsObject>> &found)
{
    for (QGraphicsItem *child : item->childItems()) {
        if (QGraphicsObject *object = child->toGraphicsObject())
            found.append(object);
        collectGraphicsObjects(child, found);
    }
}

// Qt's legend works out the bounding rectangle of the entries left in its group of entries after each removal of
// one, so taking every series off the chart one by one costs the square of their number. Before all of them go,
// the entries leave the group, in its order, and Qt removes and deletes them from there. Only a group that holds
// the legend's entries alone is touched.
void liftLegendEntries(QLegend *legend)
{
    for (QGraphicsItem *child : legend->childItems()) {
        if (child->type() != QGraphicsItemGroup::Type)
            continue;
        const QList<QGraphicsItem *> entries = child->childItems();
        if (entries.size() != legend->markers().size())
            return;
        for (QGraphicsItem *entry : entries)
            entry->setParentItem(legend);
        return;
    }
}

} // namespace

std::optional<QPlotwick::PlotData> QPlotwick::downsampleList(const PlotData &data, double ratioDownsample,
                                                              bool isDownSampleMinAndMax)
{
    std::optional<PlotData> result;
    guard("QPlotwick.downsampleList", [&] {
        const qsizetype n = data.lengthY();
        if (n < thresholdDownSample) {
            result = plotwick::materialised(data);
            return;
        }
        if (data.text == PlotData::Text::InY)
            throw zentrix::Failure(plotwick::textComparison());
        plotwick::KeptSamples kept;
        if (data.keptY && data.keptY->ratio == ratioDownsample && data.keptY->minAndMax == isDownSampleMinAndMax) {
            kept = data.keptY->samples;
        } else if (data.hostY) {
            const auto readY = [&data](qsizetype start, qsizetype count, double *values) {
                switch (data.hostY(start, count, values)) {
                case PlotData::Item::Number:
                    return;
                case PlotData::Item::Text:
                    throw zentrix::Failure(plotwick::textComparison());
                case PlotData::Item::Bad:
                    throw zentrix::Failure(plotwick::badItem());
                }
            };
            kept = plotwick::keptSamples(n, readY, ratioDownsample, isDownSampleMinAndMax);
        } else {
            kept = plotwick::keptSamples(data.y, ratioDownsample, isDownSampleMinAndMax);
        }
        PlotData out;
        out.y = std::move(kept.y);
        // The X of a kept sample is the host's when the X list is long enough (text there is refused later by
        // the series); otherwise the position in its bucket.
        out.text = data.text;
        if (data.hostX && data.hostXLength >= n) {
            out.x.resize(kept.index.size());
            for (qsizetype i = 0; i < kept.index.size(); ++i) {
                switch (data.hostX(kept.index.at(i), out.x[i])) {
                case PlotData::Item::Number:
                    break;
                case PlotData::Item::Text:
                    out.text = PlotData::Text::InX;
                    break;
                case PlotData::Item::Bad:
                    throw zentrix::Failure(plotwick::badItem());
                }
            }
        } else if (!data.hostX && data.text != PlotData::Text::InX && data.x.size() >= n) {
            out.x.reserve(kept.index.size());
            for (qsizetype i : kept.index)
                out.x.append(data.x.at(i));
        } else {
            out.x = std::move(kept.position);
        }
        result = std::move(out);
    });
    return result;
}

void QPlotwick::plotXY(const PlotData &data, const QString &series_title, const PlotOptions &o)
{
    guard("QPlotwick.plotXY", [&] {
        // The new series takes its points after the series on the chart took the final ranges.
        std::optional<plotwick::AppendAtEnd> appendAtEnd;
        const plotwick::MappingHold hold = holdMapping();
        PlotData lists = o.isDownSample ? data : plotwick::materialised(data);
        if (o.isDownSample) {
            std::optional<PlotData> reduced = downsampleList(data, o.ratioDownSample, o.isDownSampleMinAndMax);
            if (!reduced)
                throw zentrix::Failure(QStringLiteral("cannot unpack non-iterable NoneType object"));
            lists = std::move(*reduced);
        }

        auto *series = new plotwick::PlottedSeries(this, o.isOpenGL, o.isPointsOn);
        watchLifetime(series);
        series->groupedParameters = o.groupedParameters;
        series->axisX = o.axisX;
        series->axisY = o.axisY;
        if (o.isDashedLine)
            series->setLineStyle(Qt::DashLine);
        // From here on the axes emit, and a host's slot may delete the view: the plot stops there.
        if (lists.text != PlotData::Text::None)
            series->refuseTextLists(series_title);
        else if (!zentrix::emitSurvived(this, nullptr,
                                        [&] { series->plotXY(lists.x, lists.y, series_title, o.isAxisYRight); }))
            return;
        appendAtEnd.emplace(series);

        if (o.isScale) {
            if (lists.text == PlotData::Text::InX)
                throw zentrix::Failure(plotwick::textComparison());
            const double lowX = plotwick::pyMin(lists.x), highX = plotwick::pyMax(lists.x);
            minX = lowX;
            maxX = highX;
            if (lists.text == PlotData::Text::InY)
                throw zentrix::Failure(plotwick::textComparison());
            const double lowY = plotwick::pyMin(lists.y) - 1, highY = plotwick::pyMax(lists.y) + 1;
            minY = lowY;
            maxY = highY;
        } else if (!zentrix::emitSurvived(this, nullptr, [this] { setAutoScale(); })) {
            return;
        }
        if (!zentrix::emitSurvived(this, nullptr, [this] { autoScale(); }))
            return;

        series->setWidth(o.widthSeries);
        if (o.isSetColor)
            series->setLineColor(o.setColor);
        else if (o.isNewColor)
            series->setLineColor(colorManager->getNewColor());
        else
            series->setLineColor(colorManager->currentColor);

        if (o.isLightMarkerText)
            series->setLineSymbol(o.lightMarkerText, QStringLiteral("text"), o.lightMarkerColor, o.lightMarkerSize);
        else if (o.isLightMarker)
            series->setLineSymbol(QString(), o.lightMarkerSymbol, o.lightMarkerColor, o.lightMarkerSize);
    });
}

void QPlotwick::plotLimitLine(const PlotData &data, const QString &title, const QColor &setColor, bool isSetColor)
{
    guard("QPlotwick.plotLimitLine", [&] {
        PlotOptions options;
        options.setColor = setColor;
        options.isSetColor = isSetColor;
        options.isPointsOn = false;
        options.isDashedLine = true;
        options.isDownSample = false;
        if (zentrix::emitSurvived(this, nullptr, [&] { plotXY(data, title, options); }))
            setLegendMarkerVisibility(QStringLiteral("Limit"), false);
    });
}

QAbstractSeries *QPlotwick::seriesAt(int index) const
{
    const QList<QAbstractSeries *> series = m_chart->series();
    qsizetype i = index;
    if (i < 0)
        i += series.size();
    if (i < 0 || i >= series.size())
        throw zentrix::Failure(QStringLiteral("list index out of range"));
    return series.at(i);
}

QList<QPointer<QAbstractSeries>> QPlotwick::seriesOnChart() const
{
    const QList<QAbstractSeries *> series = m_chart->series();
    return QList<QPointer<QAbstractSeries>>(series.cbegin(), series.cend());
}

bool QPlotwick::walkSeriesOnChart(const std::function<void(QAbstractSeries *)> &visit)
{
    const QPointer<QPlotwick> alive(this);
    for (const QPointer<QAbstractSeries> &series : seriesOnChart()) {
        if (!alive)
            return false;
        if (series && series->chart() == m_chart)
            visit(series);
    }
    return !alive.isNull();
}

void QPlotwick::takeOffChart(QAbstractSeries *series, bool destroy)
{
    takeOffChart(QList<QAbstractSeries *>{series}, destroy);
}

void QPlotwick::takeOffChart(const QList<QAbstractSeries *> &series, bool destroy)
{
    // Qt Charts deletes its drawing of a removed series later, and until then every pen, point or visibility
    // change of the series reaches that drawing, which has no chart any more: a host that still holds the
    // series would crash the process. The drawing, one of the chart's graphics objects, goes when the series is
    // settled. The chart's items are gone through once for all the series that leave together.
    collectGraphicsObjects(m_chart, d->drawings);
    const QList<QPointer<QAbstractSeries>> leaving(series.cbegin(), series.cend());
    for (const QPointer<QAbstractSeries> &one : leaving) {
        if (!one || one->chart() != m_chart)
            continue;
        d->chartWatch->removeSeries(one);
        // The chart hands the series back without a parent: the view keeps it until it is settled.
        one->setParent(this);
        d->taken.append({one, destroy});
    }
    // The chart maps values through its first series, and a callout on a point through that point's series: the
    // callouts' anchors move when either leaves, with no signal of the axes or the plot area.
    remapCallouts();
    settleTakenSeries();
}

void QPlotwick::settleTakenSeries(bool all)
{
    if (d->chartWatch->dispatching() && !all)
        return;
    d->chartWatch->legendCatchUp();
    for (const QPointer<QGraphicsObject> &drawing : std::exchange(d->drawings, {}))
        if (drawing)
            QCoreApplication::sendPostedEvents(drawing, QEvent::DeferredDelete);
    const QPointer<QPlotwick> alive(this);
    for (const plotwick::TakenSeries &taken : std::exchange(d->taken, {})) {
        QAbstractSeries *series = taken.series;
        if (!series || series->chart())
            continue; // gone already, or a host put it on a chart again
        if (!all && !taken.destroy && markerHolds(series)) {
            d->taken.append(taken); // getSelectedSeries still answers it
            continue;
        }
        series->setParent(nullptr);
        if (taken.destroy || !hostHolds(series))
            delete series;
        // The wrapper that goes with it may run a host's code, which may delete the view and what it kept.
        if (!alive)
            return;
    }
}

bool QPlotwick::markerHolds(const QAbstractSeries *series) const
{
    const QPointClickedMarker *marker = markerPointSelected;
    return marker
           && ((marker->m_isSelected && marker->selectedSeries == series) || marker->currentLineSeries == series);
}

std::optional<QPointF> QPlotwick::getSelectedPoint()
{
    std::optional<QPointF> point;
    guard("QPlotwick.getSelectedPoint", [&] {
        if (markerPointSelected->checkIfPointSelected())
            point = markerPointSelected->selectedPoint;
    });
    return point;
}

QXYSeries *QPlotwick::getSelectedSeries()
{
    QXYSeries *series = nullptr;
    guard("QPlotwick.getSelectedSeries", [&] {
        if (markerPointSelected->checkIfPointSelected())
            series = markerPointSelected->selectedSeries;
    });
    return series;
}

bool QPlotwick::isSeriesTitleExists(const QString &series_title)
{
    bool exists = false;
    guard("QPlotwick.isSeriesTitleExists", [&] {
        for (QLegendMarker *marker : m_chart->legend()->markers()) {
            if (marker->label().contains(series_title, Qt::CaseSensitive)) {
                exists = true;
                return;
            }
        }
    });
    return exists;
}

void QPlotwick::deleteSeries(const QString &series_title)
{
    guard("QPlotwick.deleteSeries", [&] {
        // A slot of the signal may change the chart (clear it, plot, remove) or even delete the view.
        walkSeriesOnChart([&](QAbstractSeries *series) {
            if (series->name().contains(series_title, Qt::CaseSensitive)
                && zentrix::emitSurvived(this, nullptr, [&] { takeOffChart(series); }))
                seriesListChangedEvent();
        });
    });
}

void QPlotwick::removeAllSeriesExceptSelected()
{
    guard("QPlotwick.removeAllSeriesExceptSelected", [&] {
        if (markerPointSelected->checkIfPointSelected()) {
            // A series destroyed on the way may run a host's code (its wrapper's, or a slot on its `destroyed`).
            const bool alive = walkSeriesOnChart([&](QAbstractSeries *series) {
                const QXYSeries *selected = markerPointSelected->selectedSeries;
                if (!selected)
                    throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'name'"));
                if (series->name() != selected->name())
                    takeOffChart(series);
            });
            if (!alive)
                return;
        }
        seriesListChangedEvent();
    });
}

void QPlotwick::seriesAtIndexRemove(int index)
{
    guard("QPlotwick.seriesAtIndexRemove", [&] { takeOffChart(seriesAt(index)); });
}

void QPlotwick::seriesAtIndexChangeVisibility(int index, bool isVisible)
{
    guard("QPlotwick.seriesAtIndexChangeVisibility", [&] { seriesAt(index)->setVisible(isVisible); });
}

void QPlotwick::seriesAtIndexChangeTitle(int index, const QString &new_title)
{
    guard("QPlotwick.seriesAtIndexChangeTitle", [&] { seriesAt(index)->setName(new_title); });
}

void QPlotwick::setAllSeriesVisibility(bool isVisible)
{
    // This operation writes its own line, under a name of its own.
    zentrix::guarded("Chart.setAllSeriesVisibility", &zentrix::reportPrinted, [&] {
        for (QAbstractSeries *series : m_chart->series())
            series->setVisible(isVisible);
    });
}

void QPlotwick::clearChart()
{
    guard("QPlotwick.clearChart", [&] {
        const QPointer<QPlotwick> alive(this);
        resetMinMaxXY();
        clearAllMarkers();
        if (!alive)
            return;
        // Every series is destroyed, a host's too, once no handler of its own can still be running, and every
        // legend entry goes with them. The settling may run a host's code, which may delete the view.
        liftLegendEntries(m_chart->legend());
        takeOffChart(m_chart->series(), true);
        if (!alive)
            return;
        colorManager->resetColorIndex();
        seriesListChangedEvent();
    });
}

void QPlotwick::seriesListChangedEvent()
{
    guard("QPlotwick.seriesListChangedEvent", [&] {
        QVariantList record;
        for (QAbstractSeries *series : m_chart->series())
            record.append(QVariant(QVariantList{series->name(), series->isVisible()}));
        emit signalSeriesListChanged(record);
    });
}
