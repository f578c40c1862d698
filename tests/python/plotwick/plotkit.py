"""Helpers of the chart view's tests: what a test reads of a view, the events a user sends it, and the answering
of its message boxes, menus and dialogs."""
import time

from PyQt6.QtCore import QEvent, QPoint, QPointF, QRectF, Qt, QTimer
from PyQt6.QtGui import QContextMenuEvent, QMouseEvent, QPainter, QPicture, QWheelEvent
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import (QApplication, QDialogButtonBox, QFileDialog, QInputDialog, QLineEdit, QMenu,
                             QMessageBox, QStyleOptionGraphicsItem)

from zentrix.charts.glyphpins import QCalloutMarker

TEST_LINE = [(1, 2), (2, 4), (3, 9), (4, 8), (5, 7), (6, 2), (7, 4), (8, 3), (9, 5), (10, 7)]


def names(v):
    return [s.name() for s in v.getSeries()]


def pts(series):
    return [(p.x(), p.y()) for p in series.points()]


def callouts(v):
    return [i for i in v.items() if isinstance(i, QCalloutMarker)]


# Changes of the chart's mapping as a host makes them, for a callout on (5, 5) near the middle of the chart: (set-up
# before the callout is placed, the change), code run with the view as `v` and `callouts` at hand. Each takes the
# anchor towards the chart's top left, away from where it was, or gives it a place again (a chart without series
# maps it nowhere).
MAPPING_CHANGES = {
    "setScale": ("", "v.setScale(4, 40, -30, 6)"),
    "axisX.setRange": ("", "v.axisX.setRange(4, 40)"),
    "plotXY widens the axes": ("", "v.plotXY([4.5, 100], [4.5, 100], 'wide')"),
    "resize": ("", "v.resize(300, 250); QApplication.processEvents()"),
    "first series taken off": ("v.plotXY([0, 10], [0, 10], 'right', isAxisYRight=True);"
                               " v.axisYRight.setRange(-100, 6)", "v.seriesAtIndexRemove(0)"),
    "first series plotted again": ("xs, ys = zip(*[(p.x(), p.y()) for p in v.getSeries()[0].points()]);"
                                   " v.seriesAtIndexRemove(0)", "v.plotXY(list(xs), list(ys), 'again')"),
    "anchor written": ("", "for c in callouts(v): c.anchor = QPointF(1, 9)"),
    "rect written": ("", "for c in callouts(v): c.rect = QRectF(0, 0, 120, 30)"),
}


def spanning(rect, point):
    """The smallest rectangle that holds `rect` and `point`."""
    return QRectF(QPointF(min(rect.left(), point.x()), min(rect.top(), point.y())),
                  QPointF(max(rect.right(), point.x()), max(rect.bottom(), point.y())))


def painted_rect(item):
    """The rectangle, in the item's coordinates, of everything its paint() draws."""
    picture = QPicture()
    painter = QPainter(picture)
    item.paint(painter, QStyleOptionGraphicsItem(), None)
    painter.end()
    return QRectF(picture.boundingRect())


def lines(capsys):
    return capsys.readouterr().out.splitlines()


def legend_shown(v):
    QApplication.processEvents()  # legend entries report their visibility once the legend is laid out
    return {m.label(): m.isVisible() for m in v.chart.legend().markers()}


def axis_range(axis):
    return (axis.min(), axis.max())


class Answer:
    """Answers every message box that opens while it runs, recording what each box showed."""

    def __init__(self, button):
        self.button = button
        self.boxes = []
        self.timer = QTimer()
        self.timer.timeout.connect(self._poll)
        self.timer.start(10)

    def _poll(self):
        box = QApplication.activeModalWidget()
        if isinstance(box, QMessageBox) and box.isVisible():
            self.boxes.append((box.windowTitle(), box.text(), box.standardButtons(),
                               box.defaultButton() is not None and box.defaultButton() is box.button(
                                   QMessageBox.StandardButton.Cancel)))
            box.button(self.button).click()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.timer.stop()


def select_point(v, series, point):
    marker = v.markerPointSelected
    marker.selectedSeries = series
    marker.selectedPoint = QPointF(*point)
    marker.isSelected = True
    assert marker.checkIfPointSelected()


def paste(view, text, button=QMessageBox.StandardButton.Ok):
    """Puts `text` on the clipboard and pastes it, answering every box with `button`; returns the boxes shown."""
    QApplication.clipboard().setText(text)
    with Answer(button) as answer:
        view.plotPastedData()
    return answer.boxes


def P(view, x, y):
    """The chart position of the data point (x, y)."""
    return view.chart.mapToPosition(QPointF(x, y))


def drawn_at(view, x, y, colour, radius=2):
    """Whether the view, painted as it is now, shows `colour` within `radius` pixels of the data point (x, y)."""
    image = view.grab().toImage()
    at = view.mapFromScene(view.chart.mapToScene(P(view, x, y)))
    return any(image.pixelColor(at.x() + dx, at.y() + dy) == colour
               for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1)
               if image.valid(at.x() + dx, at.y() + dy))


def shown_texts(view):
    """The texts of the text items the view shows: axis labels, titles and legend entries."""
    return {i.toPlainText() for i in view.items() if type(i).__name__ == "QGraphicsTextItem" and i.isVisible()}


def wheel(view, dy, mods=Qt.KeyboardModifier.NoModifier, at=QPointF(400, 300), dx=0):
    """One wheel event on the view's viewport, as the user's wheel sends it."""
    ev = QWheelEvent(at, QPointF(view.viewport().mapToGlobal(at.toPoint())), QPoint(0, 0), QPoint(dx, dy),
                     Qt.MouseButton.NoButton, mods, Qt.ScrollPhase.NoScrollPhase, False)
    QApplication.sendEvent(view.viewport(), ev)
    return ev


class MenuPump:
    """Drives the chart view's right-click menu and its dialogs from inside their own event loops; armed before
    the event that opens them.

    `path` names the entries to walk (submenus opened, the last entry chosen); an empty path closes the menu
    without a choice. `dialogs` answers the modal widgets that open afterwards, in order: (title, answer) pairs
    whose answer does to the widget what the user does. The menu's whole tree (text, objectName, submenu) and
    every dialog's title and contents are recorded. A modal widget that no answer expects is rejected, and a
    watchdog closes whatever is still open after a few seconds; both count as failures, so a broken menu cannot
    hang the run."""

    def __init__(self, path=(), dialogs=(), watchdog_ms=5000):
        self.path = list(path)
        self.dialogs = list(dialogs)
        self.failures = []
        self.tree = None
        self.root = None          # what the root menu said of itself: (objectName, parent, position)
        self.seen = []            # (title, what the dialog showed) for every modal widget answered
        self._acting = False
        self._last_popup = None
        self.timer = QTimer()
        self.timer.timeout.connect(self._tick)
        self.timer.start(20)
        self.watchdog = QTimer()
        self.watchdog.setSingleShot(True)
        self.watchdog.timeout.connect(self._bark)
        self.watchdog.start(watchdog_ms)

    def _later(self, act):
        # Acted on from a fresh call, so an answer that opens a nested loop of its own (a confirmation box) does
        # not block the pump, whose timer Qt does not fire again while its slot runs.
        self._acting = True

        def run():
            self._acting = False
            act()
        QTimer.singleShot(0, run)

    def _tick(self):
        if self._acting:
            return
        popup = QApplication.activePopupWidget()
        if isinstance(popup, QMenu):
            if popup is self._last_popup:
                return
            self._last_popup = popup
            if self.tree is None:
                self.tree = describe_menu(popup)
                self.root = (popup.objectName(), popup.parentWidget(), popup.pos())
            if not self.path:
                self._later(popup.close)
                return
            text = self.path.pop(0)
            found = [a for a in popup.actions() if a.text() == text]
            if not found:
                self.failures.append(f"no entry {text!r} in {[a.text() for a in popup.actions()]}")
                self._later(popup.close)
                return
            popup.setActiveAction(found[0])
            key = Qt.Key.Key_Right if found[0].menu() else Qt.Key.Key_Return
            self._later(lambda: QTest.keyClick(popup, key))
            return
        modal = QApplication.activeModalWidget()
        if modal is None or not modal.isVisible():
            return
        title = modal.windowTitle()
        if not self.dialogs or self.dialogs[0][0] != title:
            self.failures.append(f"unexpected dialog {title!r}")
            self._later(modal.reject)
            return
        answer = self.dialogs.pop(0)[1]
        self.seen.append((title, describe_dialog(modal)))
        self._later(lambda: answer(modal))

    def _bark(self):
        self.failures.append("watchdog: still open")
        for _ in range(20):
            popup = QApplication.activePopupWidget()
            modal = QApplication.activeModalWidget()
            if popup is not None:
                popup.close()
            elif modal is not None:
                modal.reject()
            else:
                break
            QApplication.processEvents()

    def finish(self):
        self.timer.stop()
        self.watchdog.stop()
        assert self.failures == []
        assert self.path == [] and self.dialogs == [], "steps left over"
        return self


def describe_menu(menu):
    """[(text, objectName, submenu tree or None), ...] of a menu, with a check that no entry has a separator,
    icon, shortcut, check mark or disabled state."""
    tree = []
    for a in menu.actions():
        assert not a.isSeparator() and a.icon().isNull() and a.shortcut().isEmpty()
        assert not a.isCheckable() and a.isEnabled()
        sub = a.menu()
        tree.append((a.text(), (sub if sub else a).objectName(), describe_menu(sub) if sub else None))
    return tree


def describe_dialog(d):
    if isinstance(d, QInputDialog):
        if d.inputMode() == QInputDialog.InputMode.IntInput:
            return d.labelText(), d.intValue(), d.intMinimum(), d.intMaximum(), d.intStep()
        return d.labelText(), d.textValue(), d.textEchoMode()
    if isinstance(d, QFileDialog):
        return (d.directory().absolutePath(), d.findChild(QLineEdit, "fileNameEdit").text(), d.acceptMode(),
                d.defaultSuffix(), d.nameFilters())
    if isinstance(d, QMessageBox):
        return d.text()
    return type(d).__name__


def number(n):
    """Answers a number dialog with `n`."""
    def answer(d):
        d.setIntValue(n)
        d.accept()
    return answer


def text(t):
    """Answers a text dialog with `t`."""
    def answer(d):
        d.setTextValue(t)
        d.accept()
    return answer


def colour(c):
    """Answers the colour dialog with `c`."""
    def answer(d):
        d.setCurrentColor(c)
        d.accept()
    return answer


def save_as(name):
    """Types `name` into the file dialog and presses its Save button, as the user does: the dialog's own checks
    (default suffix, overwrite confirmation) run. (selectFile leaves the name field alone while it has the focus.)
    Give a whole path: the dialog may open in the folder it visited last."""
    def answer(d):
        d.findChild(QLineEdit, "fileNameEdit").setText(str(name))
        box = d.findChild(QDialogButtonBox, "buttonBox")
        box.button(QDialogButtonBox.StandardButton.Save).click()
    return answer


def reject(d):
    d.reject()


def button(b):
    """Answers a message box with its button `b`."""
    return lambda box: box.button(b).click()


def right_click(view, *path, dialogs=(), at=QPoint(400, 300)):
    """Right-clicks the view at `at` (view pixels) with the pump armed; returns the finished pump."""
    pump = MenuPump(path, dialogs)
    vp = view.viewport()
    QApplication.sendEvent(vp, QContextMenuEvent(QContextMenuEvent.Reason.Mouse, at, vp.mapToGlobal(at)))
    return pump.finish()


LEFT, RIGHT, MIDDLE = Qt.MouseButton.LeftButton, Qt.MouseButton.RightButton, Qt.MouseButton.MiddleButton
NOB = Qt.MouseButton.NoButton
NONE, CTRL, SHIFT = Qt.KeyboardModifier.NoModifier, Qt.KeyboardModifier.ControlModifier, \
    Qt.KeyboardModifier.ShiftModifier
EVENT_TYPES = {"press": QEvent.Type.MouseButtonPress, "move": QEvent.Type.MouseMove,
               "release": QEvent.Type.MouseButtonRelease, "double": QEvent.Type.MouseButtonDblClick}


def mouse(view, kind, at, button=LEFT, buttons=None, mods=NONE):
    """One pointer event of `kind` at viewport position `at`, as a user's mouse sends it: a press holds its button,
    a release and a move hold nothing unless `buttons` says otherwise."""
    at = QPointF(at)
    if buttons is None:
        buttons = button if kind in ("press", "double") else NOB
    ev = QMouseEvent(EVENT_TYPES[kind], at, QPointF(view.viewport().mapToGlobal(at)),
                     NOB if kind == "move" else button, buttons, mods)
    QApplication.sendEvent(view.viewport(), ev)
    return ev


def press(view, at, button=LEFT, buttons=None, mods=NONE):
    return mouse(view, "press", at, button, buttons, mods)


def move(view, at, buttons=NOB, mods=NONE):
    return mouse(view, "move", at, NOB, buttons, mods)


def release(view, at, button=LEFT, buttons=NOB, mods=NONE):
    return mouse(view, "release", at, button, buttons, mods)


def drag(view, start, end, mods=NONE):
    """A left press at `start`, one move to `end` and the release there."""
    press(view, start, mods=mods)
    move(view, end, LEFT, mods)
    release(view, end, mods=mods)


def zoom_rectangle(view, start, end):
    """A zoom rectangle drawn from `start` to `end` with Z held, as the user draws one: Z pressed, a drag, Z let go."""
    QTest.keyPress(view, Qt.Key.Key_Z)
    drag(view, start, end)
    QTest.keyRelease(view, Qt.Key.Key_Z)


def on_view(view, item):
    """The viewport position of the centre of a scene item."""
    return QPointF(view.mapFromScene(item.sceneBoundingRect().center()))


def legend_label(view, text):
    """The viewport position of the legend's label `text` (looked up again after every change of the legend)."""
    QApplication.processEvents()
    legend = view.chart.legend()
    [label] = [i for i in view.items() if type(i).__name__ == "QGraphicsTextItem" and i.toPlainText() == text
               and i.isVisible() and legend.isAncestorOf(i)]
    return on_view(view, label)


class Modal:
    """Answers the modal dialogs that open while it runs: `answer(dialog)` is called with each one. A watchdog
    rejects whatever is still open after `seconds` and counts it in `stuck`, so a test that opens a dialog it did
    not expect fails instead of hanging."""

    def __init__(self, answer, seconds=5):
        self.answer, self.deadline = answer, time.monotonic() + seconds
        self.seen, self.stuck = [], 0
        self.timer = QTimer()
        self.timer.timeout.connect(self._poll)
        self.timer.start(20)

    def _poll(self):
        dialog = QApplication.activeModalWidget()
        if dialog is None:
            return
        if time.monotonic() > self.deadline:
            self.stuck += 1
            dialog.reject()
        elif dialog not in self.seen:
            self.seen.append(dialog)
            self.answer(dialog)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.timer.stop()
