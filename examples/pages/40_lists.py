"""The three list views: a plain list, a list that reports deletions and edits, a list that reports clicks."""
from PyQt6.QtWidgets import QHBoxLayout, QLabel, QVBoxLayout, QWidget

from zentrix.rowpick import QRowpick, QRowpickClickedEvent, QRowpickIndexEvent

TITLE = "List views"


def build():
    page = QWidget()
    row = QHBoxLayout(page)
    status = QLabel("Right-click, Ctrl-click or press Delete in the middle list")

    plain = QRowpick()
    plain.addItemList(["alpha", "beta", "gamma", "delta"])
    plain.setListIndexAsSelected([0, 2])

    indexed = QRowpickIndexEvent()
    indexed.addItemList(["run 1", "run 2", "run 3"])
    indexed.setDarkStylesheet()
    indexed.signalIndexDeleted.connect(lambda r: status.setText(f"deleted row {r}"))
    indexed.signalIndexEdit.connect(lambda r, t: status.setText(f"row {r} is now {t!r}"))

    clicked = QRowpickClickedEvent()
    clicked.addItemList(["x", "y", "z"])
    clicked.signalItemClicked.connect(lambda t, s: status.setText(f"{t!r} {'selected' if s else 'not selected'}"))

    for view in (plain, indexed, clicked):
        view.setFixedHeight(120)
        row.addWidget(view)
    column = QVBoxLayout()
    column.addWidget(status)
    row.addLayout(column)
    return page


if __name__ == "__main__":
    # Alone, from the repository root: PYTHONPATH=build/python /usr/bin/python3 examples/pages/40_lists.py
    import sys
    from _show import run_page
    sys.exit(run_page(sys.modules[__name__]))
