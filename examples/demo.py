#!/usr/bin/python3
"""zentrix demo host.

Run through `./zentrix.sh demo`. Each file in examples/pages/ builds one panel (a TITLE and a build() that
returns a widget; COLUMNS = 2 for a full-width panel) and also runs alone (pages/_show.py says how); the window
shows them all in a two-column grid that scrolls. With a display it opens the window; offscreen it renders every panel into the PNG given with
--screenshot and exits.
"""
import importlib.util
import sys
from pathlib import Path

from PyQt6.QtWidgets import QApplication, QGridLayout, QGroupBox, QMainWindow, QScrollArea, QVBoxLayout, QWidget

PAGES = Path(__file__).with_name("pages")
sys.path.insert(0, str(PAGES))
from _show import arguments, show  # noqa: E402


def load_pages():
    for path in sorted(PAGES.glob("[0-9]*.py")):
        spec = importlib.util.spec_from_file_location(path.stem, path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        yield module


def build_window():
    window = QMainWindow()
    window.setWindowTitle("zentrix demo")
    panels = QWidget()
    grid = QGridLayout(panels)
    row, column = 0, 0
    for page in load_pages():
        box = QGroupBox(page.TITLE)
        QVBoxLayout(box).addWidget(page.build())
        span = getattr(page, "COLUMNS", 1)  # a page may take the whole row
        if column + span > 2:
            row, column = row + 1, 0
        grid.addWidget(box, row, column, 1, span)
        column += span
    # The panels need more height than many screens have: they scroll.
    scroll = QScrollArea()
    scroll.setWidgetResizable(True)
    scroll.setWidget(panels)
    window.setCentralWidget(scroll)
    window.resize(1280, 900)
    return window


def main():
    args = arguments()
    app = QApplication(sys.argv)
    window = build_window()
    # All panels, also those scrolled out of the window.
    return show(app, window, args.screenshot, window.centralWidget().widget())


if __name__ == "__main__":
    sys.exit(main())
