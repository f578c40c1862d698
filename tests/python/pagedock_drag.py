"""Runs tab drags with real drops and prints what came of them as one JSON line (used by test_pagedock.py).

Run under QT_QPA_PLATFORM=minimal: its drags run a real nested drag loop that mouse events drive, while the
offscreen platform ends every drag at once."""
import json

from PyQt6.QtCore import QPoint, Qt, QTimer
from PyQt6.QtGui import QCursor, QDrag
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QLabel, QVBoxLayout, QWidget

from zentrix.pagedock import QPagedockWidget


class DropTarget(QLabel):
    """Another widget that takes any drop as a move."""

    def __init__(self):
        super().__init__("drop here")
        self.setAcceptDrops(True)
        self.setMinimumHeight(80)

    def dragEnterEvent(self, event):
        event.acceptProposedAction()

    def dropEvent(self, event):
        event.setDropAction(Qt.DropAction.MoveAction)
        event.accept()


def run(press_tab, finish):
    main = QWidget()
    main.resize(400, 300)
    layout = QVBoxLayout(main)
    dock = QPagedockWidget()
    for name in "ABCD":
        dock.addTab(QLabel(name), name)
    target = DropTarget()
    layout.addWidget(dock)
    layout.addWidget(target)
    main.show()
    QTest.qWaitForWindowExposed(main)
    bar = dock.tabBar
    bar.onDetachTabSignal.connect(dock.detachTab)
    result = {"signals": []}
    bar.onDetachTabSignal.connect(lambda i, p: result["signals"].append(["detach", i, [p.x(), p.y()]]))
    bar.onMoveTabSignal.connect(lambda a, b: result["signals"].append(["move", a, b]))
    window = main.windowHandle()

    def during_drag():
        drag = bar.findChild(QDrag)
        data = drag.mimeData()
        result["formats"] = data.formats()
        result["payload"] = bytes(data.data("action")).decode()
        result["picture"] = [drag.pixmap().width(), drag.pixmap().height()]
        finish(window, bar, target)

    start = bar.mapTo(main, bar.tabRect(press_tab).center())
    QTest.mousePress(window, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, start)
    QTimer.singleShot(0, during_drag)
    QTest.mouseMove(window, start + QPoint(QApplication.startDragDistance(), 0))

    cursor = QCursor.pos()
    result.update({
        "cursor": [cursor.x(), cursor.y()],
        "dock size": [dock.width(), dock.height()],
        "tabs": [dock.tabText(i) for i in range(dock.count())],
        "current": dock.currentIndex(),
        "windows": [w.windowTitle() for w in QApplication.topLevelWidgets()
                    if isinstance(w, QPagedockWidget.DetachedTab) and w.isVisible()],
    })
    for w in QApplication.topLevelWidgets():
        w.close()
    main.deleteLater()
    return result


def drop_at(point_of):
    def finish(window, bar, target):
        point = point_of(window, bar, target)
        QTest.mouseMove(window, point)
        QTest.mouseRelease(window, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, point)
    return finish


def escape(window, bar, target):
    QTest.keyClick(bar, Qt.Key.Key_Escape)


def deleted_during_drag():
    """The host deletes the tab widget while its tab is being dragged, then the drag is cancelled."""
    main = QWidget()
    layout = QVBoxLayout(main)
    dock = QPagedockWidget()
    for name in "AB":
        dock.addTab(QLabel(name), name)
    layout.addWidget(dock)
    main.show()
    QTest.qWaitForWindowExposed(main)
    bar = dock.tabBar
    signals = []
    bar.onDetachTabSignal.connect(lambda *args: signals.append("detach"))
    bar.onMoveTabSignal.connect(lambda *args: signals.append("move"))

    def during_drag():
        dock.deleteLater()
        QTimer.singleShot(50, lambda: QTest.keyClick(main, Qt.Key.Key_Escape))

    start = bar.mapTo(main, bar.tabRect(1).center())
    QTest.mousePress(main.windowHandle(), Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, start)
    QTimer.singleShot(0, during_drag)
    QTest.mouseMove(main.windowHandle(), start + QPoint(QApplication.startDragDistance(), 0))
    result = {"signals": signals, "tab widgets left": len(main.findChildren(QPagedockWidget))}
    main.close()
    main.deleteLater()
    return result


def main():
    app = QApplication([])
    results = {
        "drop on tab 2": run(0, drop_at(lambda w, bar, t: bar.mapTo(bar.window(), bar.tabRect(2).center()))),
        "escape": run(1, escape),
        "drop elsewhere": run(0, drop_at(lambda w, bar, t: t.mapTo(t.window(), t.rect().center()))),
        "deleted during the drag": deleted_during_drag(),
    }
    print(json.dumps(results))
    app.processEvents()


if __name__ == "__main__":
    main()
