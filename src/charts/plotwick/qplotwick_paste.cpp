#include "charts/plotwick/qplotwick.h"

#include "charts/plotwick/pastedtext.h"
#include "charts/plotwick/qplotwick_p.h"
#include "common/modal.h"

#include <QClipboard>
#include <QGuiApplication>

// False also when the host deleted the view while the question was open: nothing of it may be touched then.
bool QPlotwick::askToClearChart()
{
    return zentrix::askQuestion(this, QStringLiteral("Do you want to clear chart?"),
                                QStringLiteral("If you press OK, chart will be cleared. Do you want to proceed?"),
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
           == QMessageBox::Ok;
}

void QPlotwick::plotPastedData()
{
    guard("QPlotwick.plotPastedData", [&] {
        const QString text = QGuiApplication::clipboard()->text();
        const plotwick::PasteChoice choice = plotwick::choosePasteReader(text);
        switch (choice.reader) {
        case plotwick::PasteReader::PerLine:
            plotPastedDataMultiple(text, choice.separator);
            break;
        case plotwick::PasteReader::Single:
            plotPastedDataSingle(text, choice.separator);
            break;
        case plotwick::PasteReader::Unusable:
            zentrix::askQuestion(this, QStringLiteral("Data cannot be plotted"),
                                 QStringLiteral("Please contact the developer to add feature for plotting the "
                                                "entered data"),
                                 QMessageBox::Ok);
            break;
        }
    });
}

void QPlotwick::plotPastedDataMultiple(const QString &stringPasted, const QString &stringSplit)
{
    guard("QPlotwick.plotPastedDataMultiple", [&] {
        const QList<QStringList> lines = plotwick::pastedLines(stringPasted, stringSplit);
        QList<plotwick::PastedSeries> series;
        series.reserve(lines.size());
        bool anyNumber = false;
        for (const QStringList &line : lines) {
            series.append(plotwick::pastedNumbers(line));
            anyNumber = anyNumber || !series.constLast().y.isEmpty();
        }
        // Text without a single number plots nothing, so the chart is neither offered for clearing nor cleared.
        if (!anyNumber || !askToClearChart())
            return;
        // A host's slot on what clearing and plotting emit may delete the view: the paste stops there.
        if (!zentrix::emitSurvived(this, nullptr, [this] { clearChart(); }))
            return;
        // The pasted series work out their geometry for the final ranges once, when the last one is plotted.
        const plotwick::MappingHold hold = holdMapping();
        for (qsizetype k = 0; k < series.size(); ++k) {
            const plotwick::PastedSeries &numbers = series.at(k);
            if (!numbers.y.isEmpty() && !zentrix::emitSurvived(this, nullptr, [&] {
                    plotXY(PlotData(numbers.x, numbers.y), QStringLiteral("Pasted Plot") + QString::number(k));
                }))
                return;
        }
    });
}

void QPlotwick::plotPastedDataSingle(const QString &stringPasted, const QString &stringSplit)
{
    guard("QPlotwick.plotPastedDataSingle", [&] {
        const plotwick::PastedSeries numbers = plotwick::pastedNumbers(plotwick::pastedCells(stringPasted, stringSplit));
        if (numbers.y.isEmpty())
            return;
        if (!askToClearChart())
            return;
        if (zentrix::emitSurvived(this, nullptr, [this] { clearChart(); }))
            plotXY(PlotData(numbers.x, numbers.y), QStringLiteral("Pasted Plot"));
    });
}

std::optional<double> QPlotwick::isFloat(const QString &input)
{
    return plotwick::isFloat(input);
}
