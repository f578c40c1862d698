#include "charts/plotwick/qplotwick.h"

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QValueAxis>

void QPlotwick::setMainTitle(const QString &main_title)
{
    guard("QPlotwick.setMainTitle", [&] {
        QFont font;
        font.setBold(true);
        font.setPixelSize(15);
        m_chart->setTitle(main_title);
        m_chart->setTitleFont(font);
    });
}

void QPlotwick::setAxisTitles(const QString &titleX, const QString &titleY, const QString &)
{
    guard("QPlotwick.setAxisTitles", [&] {
        axisX->setTitleText(titleX);
        axisX->setGridLineVisible(true);
        axisX->setRange(0, 10);
        axisY->setTitleText(titleY);
        axisY->setGridLineVisible(true);
        axisY->setRange(0, 10);
    });
}

void QPlotwick::setAxisFormat(const QString &format)
{
    guard("QPlotwick.setAxisFormat", [&] {
        axisX->setLabelFormat(format);
        axisY->setLabelFormat(format);
    });
}

void QPlotwick::setChartBackgroundColor(int r, int g, int b)
{
    guard("QPlotwick.setChartBackgroundColor", [&] {
        m_chart->setBackgroundBrush(QBrush(QColor(r, g, b), Qt::SolidPattern));
    });
}

void QPlotwick::setGridLineAsDashed()
{
    guard("QPlotwick.setGridLineAsDashed", [&] {
        QPen pen = axisX->gridLinePen();
        pen.setStyle(Qt::DashLine);
        axisX->setGridLinePen(pen);
        axisY->setGridLinePen(pen);
    });
}

void QPlotwick::setGridLineColor(const QColor &color)
{
    guard("QPlotwick.setGridLineColor", [&] {
        QPen pen = axisX->gridLinePen();
        pen.setColor(color);
        axisX->setGridLinePen(pen);
        axisY->setGridLinePen(pen);
    });
}
