"""Window chrome: a title bar whose corner actions call the window's operations, over tabs that tear off."""
import os
import tempfile

from PyQt6.QtCore import QPoint, Qt
from PyQt6.QtGui import QColor, QImage, QPainter, QPen
from PyQt6.QtWidgets import QLabel, QVBoxLayout, QWidget

from zentrix.pagedock import QPagedockWidget
from zentrix.titlestrip import QTitlestrip

TITLE = "Title bar and detachable tabs"

ICON_FILES = {"icons8-subtract-32.png": "minimize", "icons8-maximize-window-32.png": "maximize",
              "icons8-close-32.png": "close"}


def draw_icon(path, kind):
    """Stand-ins for the icon set that a host ships below its working directory."""
    image = QImage(32, 32, QImage.Format.Format_ARGB32)
    image.fill(Qt.GlobalColor.transparent)
    p = QPainter(image)
    p.setPen(QPen(QColor(230, 230, 230), 3))
    if kind == "minimize":
        p.drawLine(8, 22, 24, 22)
    elif kind == "maximize":
        p.drawRect(8, 8, 16, 16)
    else:
        p.drawLine(8, 8, 24, 24)
        p.drawLine(24, 8, 8, 24)
    p.end()
    image.save(path)


class FramelessWindow(QWidget):
    """What a host's main window offers the title bar: three plain methods, found by name."""

    def __init__(self):
        super().__init__()
        self.state = QLabel("Double-click a tab to tear it off; close its window to get it back.")
        self.state.setAlignment(Qt.AlignmentFlag.AlignCenter)

    def applicationClose(self):
        self.state.setText("applicationClose()")

    def applicationMinimize(self):
        self.state.setText("applicationMinimize()")

    def applicationMaximize(self):
        self.state.setText("applicationMaximize()")


def build():
    window = FramelessWindow()
    layout = QVBoxLayout(window)
    layout.setContentsMargins(0, 0, 0, 0)

    here = os.getcwd()
    with tempfile.TemporaryDirectory() as icons:
        os.mkdir(os.path.join(icons, "icon"))
        for name, kind in ICON_FILES.items():
            draw_icon(os.path.join(icons, "icon", name), kind)
        os.chdir(icons)
        try:
            bar = QTitlestrip(window)
        finally:
            os.chdir(here)
    bar.addMenu("File").addAction("Quit")
    bar.addMenu("View")
    layout.setMenuBar(bar)

    dock = QPagedockWidget(window)
    dock.tabBar.onDetachTabSignal.connect(dock.detachTab)
    for name in ("Plots", "Limits", "Log"):
        dock.addTab(QLabel(f"{name} page", alignment=Qt.AlignmentFlag.AlignCenter), name)
    layout.addWidget(dock)
    layout.addWidget(window.state)
    window.setMinimumHeight(180)
    return window


if __name__ == "__main__":
    # Alone, from the repository root: PYTHONPATH=build/python /usr/bin/python3 examples/pages/90_chrome.py
    import sys
    from _show import run_page
    sys.exit(run_page(sys.modules[__name__]))
