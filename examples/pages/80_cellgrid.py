"""Table views: a general table with check-box, combo-box and highlighted cells, a table over the host's own
list, and the limit-line editor."""
from PyQt6.QtGui import QColor
from PyQt6.QtWidgets import QHBoxLayout, QWidget

from zentrix.cellgrid import QCellgrid, QCellgridLimitLines

TITLE = "Table views"
COLUMNS = 2


def build():
    page = QWidget()
    layout = QHBoxLayout(page)

    grid = QCellgrid()
    grid.setHorizontalHeaders(["Series", "Visible", "Axis"])
    for row, name in enumerate(["pressure", "temperature", "flow"]):
        grid.insertNewRow()
        grid.setTextAtIndex(row, 0, name)
        grid.setCheckboxOnCell(row, 1)
        grid.setCheckboxStateOnCell(row, 1, row != 1)
        grid.setComboboxOnCell(row, 2, ["left", "right"])
    grid.setTextOnCell(2, 2, "right")
    grid.setHighlightRow(0)
    grid.setHighlightCell(2, 2, QColor(120, 40, 40))
    grid.resizeColumnsToContents()
    layout.addWidget(grid)

    rows = [["t", "value"], [0.0, 1.5], [0.5, 2.25], [1.0, 3.0]]
    table = QCellgrid()
    table.setTable(rows)          # shows the list itself; later changes appear when the view reads it again
    rows[3][1] = 2.75
    layout.addWidget(table)

    limits = QCellgridLimitLines()
    limits.insertNewRow(0, 10, 4.5, 4.5, "upper", "255,0,0", "y = 4.5")
    limits.insertNewRow(0, 10, -1, -1, "lower", "0,0,255", "y = -1")
    limits.insertNewRow()         # placeholders for the user to overwrite
    layout.addWidget(limits, 2)
    return page


if __name__ == "__main__":
    # Alone, from the repository root: PYTHONPATH=build/python /usr/bin/python3 examples/pages/80_cellgrid.py
    import sys
    from _show import run_page
    sys.exit(run_page(sys.modules[__name__]))
