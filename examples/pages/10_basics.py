"""Log writer and palette: the log folder and the first colours the chart view hands out."""
import os

from PyQt6.QtGui import QPainter
from PyQt6.QtWidgets import QLabel, QVBoxLayout, QWidget

from zentrix.charts.huewheel import ManageColor
from zentrix.jotbook import Jotbook

TITLE = "Log writer and palette"


class Swatches(QWidget):
    def __init__(self, count=48):
        super().__init__()
        palette = ManageColor()
        self.colours = [palette.getNewColor() for _ in range(count)]
        self.setMinimumHeight(90)

    def paintEvent(self, event):
        p = QPainter(self)
        columns = 16
        w = self.width() / columns
        h = self.height() / ((len(self.colours) + columns - 1) // columns)
        for i, c in enumerate(self.colours):
            p.fillRect(int(i % columns * w), int(i // columns * h), int(w) - 2, int(h) - 2, c)


def build():
    page = QWidget()
    layout = QVBoxLayout(page)
    log = Jotbook()
    log.addLog("demo started")
    layout.addWidget(QLabel(f"Log folder: {os.path.relpath(log.directory)}{os.sep} (below the working directory)"))
    layout.addWidget(Swatches())
    return page


if __name__ == "__main__":
    # Alone, from the repository root: PYTHONPATH=build/python /usr/bin/python3 examples/pages/10_basics.py
    import sys
    from _show import run_page
    sys.exit(run_page(sys.modules[__name__]))
