#!/usr/bin/python3
"""zentrix demo host.

Run through `./zentrix.sh demo`. With a display it opens a window; offscreen (no display) it renders the window
into the PNG file given with --screenshot and exits.
"""
import argparse
import os
import sys

from PyQt6.QtCore import Qt, QTimer
from PyQt6.QtGui import QColor, QPainter
from PyQt6.QtWidgets import QApplication, QLabel, QMainWindow, QVBoxLayout, QWidget

from zentrix.charts.huewheel import ManageColor
from zentrix.jotbook import Jotbook


class Swatches(QWidget):
    """The first colours of the series palette, in the order a chart hands them out."""

    def __init__(self, count=48, parent=None):
        super().__init__(parent)
        palette = ManageColor()
        self.colours = [palette.getNewColor() for _ in range(count)]
        self.setMinimumHeight(120)

    def paintEvent(self, event):
        p = QPainter(self)
        columns = 16
        w = self.width() / columns
        h = self.height() / ((len(self.colours) + columns - 1) // columns)
        for i, c in enumerate(self.colours):
            p.fillRect(int(i % columns * w), int(i // columns * h), int(w) - 2, int(h) - 2, c)


def build_window():
    window = QMainWindow()
    window.setWindowTitle("zentrix demo")
    central = QWidget()
    layout = QVBoxLayout(central)

    log = Jotbook()
    log.addLog("demo started")
    layout.addWidget(QLabel(f"Log file folder: {log.directory}"))
    layout.addWidget(QLabel("Series colours (ManageColor):"))
    layout.addWidget(Swatches())

    window.setCentralWidget(central)
    window.resize(900, 600)
    return window


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--screenshot", help="PNG file written when running offscreen")
    args = parser.parse_args()

    app = QApplication(sys.argv)
    window = build_window()
    window.show()
    offscreen = app.platformName() == "offscreen"
    if offscreen:
        for _ in range(3):
            app.processEvents()
        if args.screenshot:
            os.makedirs(os.path.dirname(os.path.abspath(args.screenshot)), exist_ok=True)
            if not window.grab().save(args.screenshot):
                print(f"could not write {args.screenshot}", file=sys.stderr)
                return 1
            print(f"screenshot written to {args.screenshot}")
        return 0
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
