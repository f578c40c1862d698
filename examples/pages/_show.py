"""Shows a widget as the demo does: in a window when there is a display; offscreen it runs a few rounds of events,
writes the PNG given with --screenshot, and returns.

Each page runs alone through `run_page`, from the repository root after `./zentrix.sh build`:

    PYTHONPATH=build/python /usr/bin/python3 examples/pages/30_chart_view.py [--screenshot page.png]
"""
import argparse
import os
import sys

from PyQt6.QtWidgets import QApplication, QWidget


def show(app: QApplication, window: QWidget, screenshot: str | None, shown: QWidget | None = None) -> int:
    """Shows `window` and runs the event loop; offscreen, grabs `shown` (the window by default) into `screenshot`
    instead. Returns the exit status."""
    window.show()
    if app.platformName() != "offscreen":
        return app.exec()
    for _ in range(3):
        app.processEvents()
    if screenshot:
        os.makedirs(os.path.dirname(os.path.abspath(screenshot)), exist_ok=True)
        if not (shown or window).grab().save(screenshot):
            print(f"could not write {screenshot}", file=sys.stderr)
            return 1
        print(f"screenshot written to {screenshot}")
    return 0


def arguments() -> argparse.Namespace:
    parser = argparse.ArgumentParser()
    parser.add_argument("--screenshot", help="PNG file written when running offscreen")
    return parser.parse_args()


def run_page(page) -> int:
    """Builds one page (a module with TITLE and build()) in a window of its own."""
    args = arguments()
    app = QApplication(sys.argv)
    window = page.build()
    window.setWindowTitle(page.TITLE)
    window.resize(max(window.sizeHint().width(), 640), max(window.sizeHint().height(), 360))
    return show(app, window, args.screenshot)
