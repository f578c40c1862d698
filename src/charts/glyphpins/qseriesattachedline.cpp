/*
 * Draws a dotted horizontal line from a data point to the right edge of the plot area and keeps
 * two labels in step with it. A mouse move reaches follow, which asks the point scan for a hit,
 * stores its series and point, and lets placeOn set the line and, through updateTextLabels, the
 * labels. followAxes lays the stored point out again without a new scan. isMarker gates both
 * paths; setOn and setOff switch it together with the visibility of line and labels.
 */
#include "charts/glyphpins/qseriesattachedline.h"

#include "charts/glyphpins/labels.h"
#include "common/numtext.h"

#include <QChart>
#include <QPen>
#include <QXYSeries>

QSeriesAttachedLine::QSeriesAttachedLine(QGraphicsItem *parent)
    : QGraphicsLineItem(parent)
{
    glyphpins::logged("QSeriesAttachedLine.__init__", [&] {
        dataInfoBox = new QRectText(QString(), parentWidget());
        dataInfoBox->setTextFont(7);
        textLabel = new QRectText(QString(), parentWidget());
        textLabel->setTextFont(7);
        // Both labels must exist by now, since initialize calls setOff, which reaches into them.
        // Run from a constructor, it uses this class's own virtual methods, not a subclass's.
        initialize();
        isMarker = false;
        precision = 0.1;
    });
}

QSeriesAttachedLine::~QSeriesAttachedLine()
{
    // The labels hang under the line's parent, not under the line, so Qt does not delete them
    // together with it.
    glyphpins::deleteOrphan(dataInfoBox);
    glyphpins::deleteOrphan(textLabel);
    glyphpins::announceDestroyed(this, Type);
}

void QSeriesAttachedLine::initialize()
{
    glyphpins::logged("QSeriesAttachedLine.initialize", [&] {
        setStyle();
        setOff();
        // Replaces the pen that setStyle just set, so a new line starts in the default grey of
        // setLineColor, 94, not 186.
        setLineColor();
    });
}

void QSeriesAttachedLine::setStyle()
{
    glyphpins::logged("QSeriesAttachedLine.setStyle", [&] { setPen(glyphpins::dottedPen(QColor(186, 186, 186))); });
}

void QSeriesAttachedLine::setLineColor(const QColor &color)
{
    glyphpins::logged("QSeriesAttachedLine.setLineColor", [&] { setPen(glyphpins::dottedPen(color)); });
}

void QSeriesAttachedLine::setOn()
{
    glyphpins::logged("QSeriesAttachedLine.setOn", [&] {
        isMarker = true;
        setVisible(true);
        glyphpins::labelOf(dataInfoBox, "dataInfoBox").setOn();
        glyphpins::labelOf(textLabel, "textLabel").setOn();
    });
}

void QSeriesAttachedLine::setOff()
{
    glyphpins::logged("QSeriesAttachedLine.setOff", [&] {
        isMarker = false;
        setVisible(false);
        glyphpins::labelOf(dataInfoBox, "dataInfoBox").setOff();
        glyphpins::labelOf(textLabel, "textLabel").setOff();
    });
}

void QSeriesAttachedLine::toggle()
{
    glyphpins::logged("QSeriesAttachedLine.toggle", [&] { isMarker ? setOff() : setOn(); });
}

void QSeriesAttachedLine::onMouseMoved(const QMouseEvent *event)
{
    glyphpins::logged("QSeriesAttachedLine.onMouseMoved", [&] {
        const QPointF position = event ? event->position() : QPointF();
        follow(event ? &position : nullptr);
    });
}

void QSeriesAttachedLine::onMouseMoved(const QPointF &position)
{
    glyphpins::logged("QSeriesAttachedLine.onMouseMoved", [&] { follow(&position); });
}

void QSeriesAttachedLine::follow(const QPointF *position)
{
    // While off, the line returns before the position is used, so a missing event has no effect
    // then.
    if (!isMarker)
        return;
    QChart *chart = glyphpins::chartOf(this, "plotArea");
    const glyphpins::ScanResult hit = m_scan.findUnder(*chart, position, precision, glyphpins::Pick::First);
    if (hit.found) {
        m_series = hit.series;
        m_point = hit.point;
        placeOn(*chart);
    }
    // Comes last, so that a point that was found is stored and shown first.
    hit.raiseFailure();
}

void QSeriesAttachedLine::placeOn(QChart &chart)
{
    const QPointF at = chart.mapToPosition(m_point, m_series);
    // The item's position carries the height, and the line runs at local y 0. A point at (120, 80)
    // with the plot's right edge at 500 gives position (0, 80) and a line from (120, 0) to (500,
    // 0).
    setPos(0, at.y());
    setLine(at.x(), 0, chart.plotArea().bottomRight().x(), 0);
    updateTextLabels(m_series, m_point, at.y());
}

void QSeriesAttachedLine::followAxes()
{
    glyphpins::logged("QSeriesAttachedLine.followAxes", [&] {
        auto *chart = qobject_cast<QChart *>(parentWidget());
        // A series taken off the chart leaves the line where it was, until the pointer finds another point.
        if (!isMarker || !chart || !m_series || m_series->chart() != chart || chart->plotArea().isEmpty())
            return;
        placeOn(*chart);
    });
}

void QSeriesAttachedLine::updateTextLabels(const QXYSeries *line_series, const QPointF &line_pt, double y)
{
    glyphpins::logged("QSeriesAttachedLine.updateTextLabels", [&] {
        if (!line_series)
            throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'color'"));
        const QColor color = line_series->color();
        const QString rgb = QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
        // The series name is host text: escaped, so that a name such as "U<5V" shows as written.
        const QString info = line_series->name().toHtmlEscaped() + QStringLiteral(", x: ")
                             + zentrix::pyFixed(line_pt.x(), 2) + QStringLiteral(", y: ")
                             + zentrix::pyFixed(line_pt.y(), 2);
        QRectText &box = glyphpins::labelOf(dataInfoBox, "dataInfoBox");
        box.setDefaultTextColor(glyphpins::textColorOn(color));
        box.setBoundaryText(info, rgb);
        QChart *chart = glyphpins::chartOf(this, "plotArea");
        const QRectF plot = chart->plotArea();
        box.setPos(plot.bottomLeft().x(), plot.topLeft().y() - 20);
        QRectText &tag = glyphpins::labelOf(textLabel, "textLabel");
        tag.setBoundaryText(zentrix::pyFixed(line_pt.y(), 2), QStringLiteral("255,255,255"));
        // The tag starts where the line ends, its top 10 above the line: y 80 puts it at 70.
        tag.setPos(chart->plotArea().bottomRight().x(), y - 10);
    });
}
