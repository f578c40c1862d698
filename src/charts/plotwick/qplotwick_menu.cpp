/*
 * Builds the chart view's right-click menu, runs it and carries out the chosen entry.
 * contextMenuEvent creates a MenuTree, fillContextMenu fills it with submenus and with entries
 * that each carry a closure, and the chosen closure runs after the menu has closed but before the
 * tree is destroyed. Entries that need a value open a dialog, starting number dialogs from the
 * current value, and pass the answer to a setter. Menus, dialogs and signals can run a host's code
 * that deletes the view, so after each of them the view's survival is checked before its members
 * are used again.
 */
#include "charts/plotwick/qplotwick.h"

#include "charts/glyphpins/qcrosshairmarker.h"
#include "charts/glyphpins/qlinemarker.h"
#include "charts/glyphpins/qpointclickedmarker.h"
#include "charts/glyphpins/qseriesattachedline.h"
#include "charts/plotwick/dialogs/colordialog.h"
#include "charts/plotwick/dialogs/imagefiledialog.h"
#include "charts/plotwick/dialogs/numberdialog.h"
#include "charts/plotwick/dialogs/textdialog.h"
#include "charts/plotwick/imagename.h"
#include "charts/plotwick/pytexts.h"
#include "charts/tracewire/qtracewire.h"
#include "common/modal.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QLegend>
#include <QMenu>
#include <QPen>
#include <QValueAxis>
#include <QXYSeries>

#include <functional>

namespace plotwick {

// One right click's menu: submenus and entries in the order they are added, each entry with what it does when
// chosen. The whole tree goes when the event ends, so menus never pile up on the view (or sooner, with the view).
class MenuTree
{
public:
    explicit MenuTree(QPlotwick *view)
        : m_view(view)
        , m_root(view, new QMenu(view))
    {
        m_root->setObjectName(QStringLiteral("contextMenu"));
    }

    QMenu *root() const { return m_root.get(); }

    // The entry chosen (null for none); nothing once the host deleted the view while the menu was open.
    std::optional<QAction *> exec(const QPoint &at) { return m_root.exec(at); }

    // The new submenu belongs to the menu it is added to, so deleting the root deletes the whole
    // tree. The object name is an identifier for finding the menu from code, separate from the
    // text shown.
    QMenu *submenu(QMenu *menu, const char *name, const QString &text)
    {
        QMenu *sub = menu->addMenu(text);
        sub->setObjectName(QLatin1String(name));
        return sub;
    }

    // The closure is stored under its action and not connected to the action's triggered signal.
    // It therefore runs when contextMenuEvent calls it, after the menu's event loop has ended, and
    // triggering the action by other means does not run it.
    void entry(QMenu *menu, const char *name, const QString &text, std::function<void()> run)
    {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        m_runs.insert(action, std::move(run));
    }

    // What the chosen entry does; nothing for no choice.
    std::function<void()> runOf(QAction *chosen) const { return m_runs.value(chosen); }

    // The dialogs' answers count only while the view exists: a dialog's event loop may run a host's slot that
    // deletes it.
    std::optional<int> askWholeNumber(const QString &title, const QString &label, int value) const
    {
        // The namespace qualifier is needed because this member hides the free function of the
        // same name. The same holds for askText and askColor below.
        return plotwick::askWholeNumber(m_view, title, label, value);
    }
    std::optional<QString> askText(const QString &title, const QString &label) const
    {
        return plotwick::askText(m_view, title, label);
    }
    std::optional<QColor> askColor() const { return plotwick::askColor(m_view); }

private:
    // Turns null by itself when the view is destroyed, which a raw pointer would not do while a
    // dialog is open.
    QPointer<QPlotwick> m_view;
    zentrix::Modal<QMenu> m_root;
    // Filled by entry and read by runOf. A null action, meaning no choice, has no key here, so
    // value() returns an empty function, which tests false and is not called.
    QHash<QAction *, std::function<void()>> m_runs;
};

} // namespace plotwick

namespace {

// The series operations of the "Selection" entries. A series the host added itself (a QLineSeries, say) is no
// QTracewire: the same change is made on its pen.
int penWidth(QXYSeries *series)
{
    if (auto *tracewire = qobject_cast<QTracewire *>(series))
        return tracewire->getWidth();
    return series->pen().width();
}

// The number from the width dialog arrives here unchanged; no range is checked at this level.
void setPenWidth(QXYSeries *series, int width)
{
    if (auto *tracewire = qobject_cast<QTracewire *>(series)) {
        tracewire->setWidth(width);
        return;
    }
    // pen() returns a copy, so the change reaches the series only through setPen. Starting from
    // the current pen keeps its colour and style.
    QPen pen = series->pen();
    pen.setWidth(width);
    series->setPen(pen);
}

void setPenColor(QXYSeries *series, const QColor &color)
{
    if (auto *tracewire = qobject_cast<QTracewire *>(series)) {
        tracewire->setLineColor(color);
        return;
    }
    // Replacing the brush of a copied pen changes the colour and leaves width and line style as
    // they were.
    QPen pen = series->pen();
    pen.setBrush(QBrush(color));
    series->setPen(pen);
}

// The titles of the number and text dialogs end in a double quote of their own, except the series title's.
const QString kWidthTitle = QStringLiteral("Enter Width (Integer)\"");
// These three labels are shared: the width label by the series and grid line entries, the ticks
// label by both axes, and the font label by the title, the two axes and the legend.
const QString kWidthLabel = QStringLiteral("Enter width:");
const QString kTicksLabel = QStringLiteral("Enter ticks:");
const QString kFontLabel = QStringLiteral("Enter Font Size:");

} // namespace

void QPlotwick::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu and the dialogs run event loops of their own, in which a host's slot may delete the view: once it
    // is gone nothing of it is touched, not even to report.
    const QPointer<QPlotwick> alive(this);
    guard("QPlotwick.contextMenuEvent", [&] {
        // Checked before the gesture is ended or a menu is built, because the position is read
        // from the event further down.
        if (!event)
            throw zentrix::Failure(QStringLiteral("'NoneType' object has no attribute 'pos'"));
        // The menu takes the button's release (X11 opens it on the press): whatever the press started ends here.
        endGesture();
        // Entries capture this local object by reference to open their dialogs, so a closure must
        // finish before the lambda returns and must not be kept for later.
        plotwick::MenuTree tree(this);
        fillContextMenu(tree);
        // The event's position is relative to the view, while a menu opens at screen coordinates,
        // hence the mapping.
        const std::optional<QAction *> chosen = tree.exec(mapToGlobal(event->pos()));
        // Two kinds of nothing are told apart here. An empty optional means the view is gone, and
        // everything stops. An optional holding a null action means the menu was dismissed: no
        // entry runs, but the base handler and the signal below still follow.
        if (!chosen)
            return;
        if (const std::function<void()> run = tree.runOf(*chosen))
            run();
        // The entry that just ran may have opened a dialog or emitted signals, so the view can be
        // gone even though it survived the menu. The base call and the signal both need it.
        if (!alive)
            return;
        QChartView::contextMenuEvent(event);
        zentrix::emitSurvived(this, event, [this] { Q_EMIT signalContextMenuChanged(); });
    });
}

// The order of the calls is the order on screen. Entry texts that depend on state are settled
// here, once per opening, whereas the closures read the state when they run.
void QPlotwick::fillContextMenu(plotwick::MenuTree &tree)
{
    QMenu *menu = tree.root();
    // The legend belongs to the chart. Some entries below capture this pointer by value, which
    // holds because a chosen entry runs only if the view outlived the menu.
    QLegend *legend = m_chart->legend();

    QMenu *selection = tree.submenu(menu, "contextMenuSelection", QStringLiteral("Selection"));
    // The selection is asked for after the menu has closed, and its series again after the dialog has closed.
    tree.entry(selection, "actionSelectionChangeColor", QStringLiteral("Change Color"), [this, &tree] {
        if (!markerPointSelected->checkIfPointSelected())
            return;
        // Without an answer the closure returns before reading any member, since the view itself
        // may have been deleted while the dialog was open.
        const std::optional<QColor> color = tree.askColor();
        if (!color)
            return;
        // The series may have left the chart during the dialog, so the pointer is read afresh and
        // tested instead of being remembered from before.
        if (QXYSeries *series = markerPointSelected->selectedSeries)
            setPenColor(series, *color);
    });
    tree.entry(selection, "actionSelectionChangeTitle", QStringLiteral("Change Title"), [this, &tree] {
        if (!markerPointSelected->checkIfPointSelected())
            return;
        const std::optional<QString> title =
            tree.askText(QStringLiteral("Enter title"), QStringLiteral("Enter series title:"));
        if (!title)
            return;
        // The answer is applied as it stands, even if empty, unlike the chart title further down,
        // which ignores an empty one.
        if (QXYSeries *series = markerPointSelected->selectedSeries)
            series->setName(*title);
    });
    tree.entry(selection, "actionSelectionChangeWidth", QStringLiteral("Change Width"), [this, &tree] {
        if (!markerPointSelected->checkIfPointSelected())
            return;
        // The current width is worked out before the dialog opens and serves as its starting
        // number. penWidth dereferences the series, so this relies on the selection check above.
        const std::optional<int> width =
            tree.askWholeNumber(kWidthTitle, kWidthLabel, penWidth(markerPointSelected->selectedSeries));
        if (!width)
            return;
        if (QXYSeries *series = markerPointSelected->selectedSeries)
            setPenWidth(series, *width);
    });

    QMenu *chart = tree.submenu(menu, "contextMenuChart", QStringLiteral("Chart"));
    tree.entry(chart, "autoScaleAction", QStringLiteral("Autoscale"), [this] {
        // The callouts are updated after the scaling, and only if the view survived whatever the
        // scaling set off in a host.
        if (zentrix::emitSurvived(this, nullptr, [this] { autoScale(); }))
            updateCalloutMarkersGeometry();
    });
    // This entry asks no question of its own, whereas pasting calls askToClearChart before it
    // clears.
    tree.entry(chart, "clearAllAction", QStringLiteral("Clear All"), [this] { clearChart(); });
    QMenu *grid = tree.submenu(chart, "contextMenuGridLine", QStringLiteral("Grid Lines"));
    tree.entry(grid, "actionChangeGridLineColor", QStringLiteral("Color"), [this, &tree] {
        if (const std::optional<QColor> color = tree.askColor())
            setGridLineColor(*color);
    });
    QMenu *gridStyle = tree.submenu(grid, "contextMenuChangeGridLineStyle", QStringLiteral("Style"));
    tree.entry(gridStyle, "actionGridLineToDashed", QStringLiteral("Dashed"), [this] { setGridLineAsDashed(); });
    tree.entry(gridStyle, "actionGridLineToSolid", QStringLiteral("Solid"), [this] { setGridLineAsSolid(); });
    tree.entry(grid, "actionSetGridLineWidth", QStringLiteral("Width"), [this, &tree] {
        // The starting number comes from the X axis's grid pen alone, although the setter is not
        // told an axis. If the Y axis has another width, the dialog does not show it.
        if (const std::optional<int> width = tree.askWholeNumber(
                kWidthTitle, kWidthLabel, plotwick::notNone(axisX, "gridLinePen").gridLinePen().width()))
            setGridLineWidth(*width);
    });
    // The text names what the next run will do: with isSeriesHidden false it offers to hide, with
    // true to unhide.
    tree.entry(chart, "hidePlotsAction", isSeriesHidden ? QStringLiteral("Unhide Plots") : QStringLiteral("Hide Plots"),
               [this] { toggleHiddenPlots(); });
    tree.entry(chart, "actionSaveImage", QStringLiteral("Save Image"), [this] { saveImageFromMenu(); });
    QMenu *ticks = tree.submenu(chart, "contextMenuSetTick", QStringLiteral("Set Ticks"));
    QMenu *ticksX = tree.submenu(ticks, "contextMenuSetTickAxisX", QStringLiteral("X Axis"));
    QMenu *tickTypeX = tree.submenu(ticksX, "contextMenuSetTickTypeAxisX", QStringLiteral("Set Type"));
    tree.entry(tickTypeX, "actionSetTickTypeDynamicAxisX", QStringLiteral("Dynamic"), [this] {
        // setTickTypeAxisX takes no argument, so the choice is recorded in the flag before the
        // call. The Y axis has a flag of its own, which lets the two axes differ.
        isTickDynamicAxisX = true;
        setTickTypeAxisX();
    });
    tree.entry(tickTypeX, "actionSetTickTypeStaticAxisX", QStringLiteral("Static"), [this] {
        isTickDynamicAxisX = false;
        setTickTypeAxisX();
    });
    tree.entry(ticksX, "actionSetTickCountAxisX", QStringLiteral("Set Count"), [this, &tree] {
        if (const std::optional<int> count = tree.askWholeNumber(
                QStringLiteral("Enter Number of Ticks for X Axis (Integer)\""), kTicksLabel,
                plotwick::notNone(axisX, "tickCount").tickCount()))
            setTickCountAxis(axisX, *count);
    });
    QMenu *ticksY = tree.submenu(ticks, "contextMenuSetTickAxisY", QStringLiteral("Y Axis"));
    QMenu *tickTypeY = tree.submenu(ticksY, "contextMenuSetTickTypeAxisY", QStringLiteral("Set Type"));
    tree.entry(tickTypeY, "actionSetTickTypeDynamicAxisY", QStringLiteral("Dynamic"), [this] {
        isTickDynamicAxisY = true;
        setTickTypeAxisY();
    });
    tree.entry(tickTypeY, "actionSetTickTypeStaticAxisY", QStringLiteral("Static"), [this] {
        isTickDynamicAxisY = false;
        setTickTypeAxisY();
    });
    tree.entry(ticksY, "actionSetTickCountAxisY", QStringLiteral("Set Count"), [this, &tree] {
        if (const std::optional<int> count = tree.askWholeNumber(
                QStringLiteral("Enter Number of Ticks for Y Axis (Integer)\""), kTicksLabel,
                plotwick::notNone(axisY, "tickCount").tickCount()))
            setTickCountAxis(axisY, *count);
    });
    tree.entry(chart, "setNewTitleAction", QStringLiteral("Set Title"), [this, &tree] {
        const std::optional<QString> title =
            tree.askText(QStringLiteral("Enter Title\""), QStringLiteral("Enter new chart title:"));
        // A cancelled dialog and an empty answer both leave the present title alone.
        if (title && !title->isEmpty())
            setMainTitle(*title);
    });

    QMenu *markers = tree.submenu(menu, "contextMenuMarkers", QStringLiteral("Markers"));
    tree.entry(markers, "toggleMarkerClearAll", QStringLiteral("Clear All"), [this] { clearAllMarkers(); });
    tree.entry(markers, "toggleCrossHairAction", QStringLiteral("Crosshair(ON/OFF)"), [this] {
        markerCrossHairX->toggle();
        markerCrossHairY->toggle();
    });
    tree.entry(markers, "toggleMarkerLine1Action", QStringLiteral("Marker Line 1(ON/OFF)"),
               [this] { markerLine1->toggle(); });
    tree.entry(markers, "toggleMarkerLine2Action", QStringLiteral("Marker Line 2(ON/OFF)"),
               [this] { markerLine2->toggle(); });
    tree.entry(markers, "togglelineTrackSeriesAction", QStringLiteral("Track Series(ON/OFF)"),
               [this] { lineTrackSeries->toggle(); });

    QMenu *legendMenu = tree.submenu(menu, "contextMenuLegend", QStringLiteral("Legend"));
    QMenu *alignment = tree.submenu(legendMenu, "contextMenuLegendAlignment", QStringLiteral("Alignment"));
    // The four flags stand for left, right, top and bottom in that order, and each alignment entry
    // sets exactly one of them.
    tree.entry(alignment, "actionLegendAlignmentLeft", QStringLiteral("Left"),
               [this] { setLegendAlignment(true, false, false, false); });
    tree.entry(alignment, "actionLegendAlignmentRight", QStringLiteral("Right"),
               [this] { setLegendAlignment(false, true, false, false); });
    tree.entry(alignment, "actionLegendAlignmentTop", QStringLiteral("Top"),
               [this] { setLegendAlignment(false, false, true, false); });
    tree.entry(alignment, "actionLegendAlignmentBottom", QStringLiteral("Bottom"),
               [this] { setLegendAlignment(false, false, false, true); });
    // The legend's state is read now for the texts and again when an entry runs.
    tree.entry(legendMenu, "detachLegendAction",
               legend->isAttachedToChart() ? QStringLiteral("Detach") : QStringLiteral("Reattach"), [legend] {
                   // The branch follows the legend's state at the moment of running, not the text
                   // shown. Within this entry only detaching changes the background; attaching
                   // leaves that setting as it is.
                   if (legend->isAttachedToChart()) {
                       legend->detachFromChart();
                       legend->setBackgroundVisible(false);
                   } else {
                       legend->attachToChart();
                   }
               });
    tree.entry(legendMenu, "hideLegendAction", legend->isVisible() ? QStringLiteral("Hide") : QStringLiteral("Unhide"),
               [legend] { legend->setVisible(!legend->isVisible()); });
    QMenu *properties = tree.submenu(legendMenu, "contextMenuLegendProperties", QStringLiteral("Properties"));
    tree.entry(properties, "actionLegendSetMarkerShapeFromSeries", QStringLiteral("Marker Shape (Series)"),
               [this] { setMarkerShapeFromSeries(); });
    tree.entry(properties, "actionLegendSetMarkerDefault", QStringLiteral("Marker Shape (Default)"),
               [legend] { legend->setMarkerShape(QLegend::MarkerShapeDefault); });

    QMenu *fonts = tree.submenu(menu, "contextMenuSetFont", QStringLiteral("Set Font"));
    tree.entry(fonts, "actionSetTitleFontSize", QStringLiteral("Title Size"), [this, &tree] {
        // The title's size is read in pixels, the axis and legend sizes in points. QFont reports
        // -1 for the unit a font was not set in, so swapping the two calls would change the number
        // offered.
        if (const std::optional<int> size = tree.askWholeNumber(
                QStringLiteral("Enter Font Size for Title (Integer)\""), kFontLabel, m_chart->titleFont().pixelSize()))
            setFontSizeTitle(*size);
    });
    tree.entry(fonts, "actionSetAxisXFontSize", QStringLiteral("X Axis Size"), [this, &tree] {
        if (const std::optional<int> size =
                tree.askWholeNumber(QStringLiteral("Enter Font Size for X Axis (Integer)\""), kFontLabel,
                                     plotwick::notNone(axisX, "labelsFont").labelsFont().pointSize()))
            setFontSizeAxisX(*size);
    });
    tree.entry(fonts, "actionSetAxisYFontSize", QStringLiteral("Y Axis Size"), [this, &tree] {
        if (const std::optional<int> size =
                tree.askWholeNumber(QStringLiteral("Enter Font Size for Y Axis (Integer)\""), kFontLabel,
                                     plotwick::notNone(axisY, "labelsFont").labelsFont().pointSize()))
            setFontSizeAxisY(*size);
    });
    tree.entry(fonts, "actionSetLegendFontSize", QStringLiteral("Legend Size"), [this, &tree] {
        if (const std::optional<int> size =
                tree.askWholeNumber(QStringLiteral("Enter Font Size for Legends (Integer)\""), kFontLabel,
                                     m_chart->legend()->font().pointSize()))
            setFontSizeLegends(*size);
    });

    // The clipboard is read when the entry is chosen, not when the menu opens, so the entry is
    // offered whatever the clipboard holds. Text that cannot be plotted is answered with a message
    // there.
    tree.entry(menu, "actionPaste", QStringLiteral("Paste"), [this] { plotPastedData(); });
}

void QPlotwick::toggleHiddenPlots()
{
    // Hiding keeps the series drawn 3 wide (the highlighted ones) in view; unhiding shows every series, however
    // it was hidden. The flag records which of the two ran last, not what is hidden now.
    const bool show = isSeriesHidden;
    // The direction is copied before the walk, so it stays the same for every series even if a
    // host's slot changes the flag meanwhile. When hiding, series of width 1, 3 and 2 leave just
    // the one of width 3 in view; a series that is not a QXYSeries has no pen to test and is
    // hidden.
    const bool alive = walkSeriesOnChart([show](QAbstractSeries *series) {
        auto *xy = qobject_cast<QXYSeries *>(series);
        if (show)
            series->setVisible(true);
        else if (!xy || penWidth(xy) != 3)
            series->setVisible(false);
    });
    // False means the view went away during the walk, and the flag below is one of its members.
    if (!alive)
        return;
    isSeriesHidden = !isSeriesHidden;
    seriesListChangedEvent();
}

void QPlotwick::saveImageFromMenu()
{
    // Without isImageTimestamp the stamp stays empty and the proposed path is built without a
    // time.
    const QString stamp = isImageTimestamp ? plotwick::imageTimestamp(QDateTime::currentDateTime()) : QString();
    const QPointer<QPlotwick> alive(this);
    const QString path = plotwick::askImageFile(this, QStringLiteral("Save Chart Image File"),
                                                  plotwick::proposedImagePath(QDir::currentPath(), stamp));
    // The guarded pointer is tested first, because the image size is read from the view's members.
    // An empty path means no file was picked, and nothing is saved.
    if (alive && !path.isEmpty())
        saveImage(path, saveImageWidth, saveImageHeight);
}
