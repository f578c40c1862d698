"""Table views through the binding: the `model` attribute, the host's list shown by reference, arguments whose
meaning depends on their Python type, cells driven as a user drives them, and the limit-line round trip."""
import pytest
from PyQt6.QtCore import QModelIndex, QPoint, Qt
from PyQt6.QtGui import QColor, QContextMenuEvent, QFont, QStandardItem, QStandardItemModel
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QComboBox, QLineEdit, QTableView, QWidget

from zentrix.cellgrid import QCellgrid, QCellgridLimitLines, TableModel
from hostkit import run_host

DISPLAY = Qt.ItemDataRole.DisplayRole


def lines(capsys):
    return capsys.readouterr().out.splitlines()


def shown(view, width, height):
    """Shows `view` for the test and takes it away afterwards (a generator for fixtures)."""
    view.resize(width, height)
    view.show()
    QTest.qWaitForWindowExposed(view)
    yield view
    view.close()
    view.deleteLater()


@pytest.fixture
def grid(qapp):
    """A shown 3 x 3 table whose cells hold "r,c"."""
    v = QCellgrid()
    v.setHorizontalHeaders(["a", "b", "c"])
    v.insertNewRows(3)
    for r in range(3):
        for c in range(3):
            v.setTextAtIndex(r, c, f"{r},{c}")
    yield from shown(v, 400, 300)


def test_model_attribute_shadows_the_qt_method_and_follows_set_table(qapp):
    parent = QWidget()
    v = QCellgrid(parent)
    assert v.parent() is parent
    assert isinstance(v.model, QStandardItemModel)
    assert v.model is QTableView.model(v)
    with pytest.raises(TypeError):
        v.model()
    rows = [[1, 2, 3], [4, 5, 6]]
    v.setTable(rows)
    model = v.model
    assert type(model) is TableModel and model is v.model
    assert QTableView.model(v) is model  # Qt hands back the library's class
    assert model.tableData is rows
    assert (v.getRowCount(), v.getColumnCount()) == (2, 3)  # the model's real counts
    v.setTable(data=[["x"]])
    assert v.model is not model and v.model.tableData == [["x"]]
    assert model.rowCount(QModelIndex()) == 2  # the old model still answers


def test_view_shows_the_hosts_own_list(grid, capsys):
    rows = [[1, 2, 3], [4, 5, 6]]
    grid.setTable(rows)
    m = grid.model
    assert (grid.verticalHeader().count(), grid.horizontalHeader().count()) == (2, 3)
    assert [grid.getCellText(r, c) for r in range(2) for c in range(3)] == [1, 2, 3, 4, 5, 6]
    assert [grid.getHeaderText(c) for c in range(3)] == [1, 2, 3]

    marker = object()
    rows[1][2] = marker
    rows[0][0] = "changed"
    assert m.data(m.index(1, 2), DISPLAY) is marker  # the cell itself, unchanged
    assert m.data(m.index(0, 0), DISPLAY) == "changed"
    assert m.data(m.index(0, 0), Qt.ItemDataRole.EditRole) is None
    assert m.data(m.index(0, 0), Qt.ItemDataRole.ToolTipRole) is None
    assert m.index(0, 0).data() == "changed"  # what the view reads
    rows.append([7, 8, 9])
    assert m.rowCount(QModelIndex()) == 3 == m.rowCount(m.index(0, 0))
    assert m.columnCount(m.index(1, 1)) == 3
    with pytest.raises(TypeError):
        m.rowCount()
    grid.setTable(rows)  # a fresh model shows the rows added since
    assert grid.verticalHeader().count() == 3
    assert rows == [["changed", 2, 3], [4, 5, marker], [7, 8, 9]]  # never changed by the library
    assert lines(capsys) == []


class Exploding:
    def __len__(self):
        raise ValueError("no length")

    def __getitem__(self, i):
        raise KeyError(i)


@pytest.mark.parametrize(
    "data, rows, columns",
    [([[1, 2], [3]], 2, 2), ([], 0, 0), ([[]], 1, 0), (None, 0, 0), (42, 0, 0), (Exploding(), 0, 0),
     ([[1, 2], None, Exploding()], 3, 2)],
    ids=["short row", "empty", "empty row", "None", "int", "raising", "bad rows"])
def test_unreadable_data_shows_as_empty_and_never_raises_into_qt(grid, capsys, data, rows, columns):
    grid.setTable(data)
    grid.viewport().repaint()
    grid.grab()  # paints every visible cell: Qt asks the model with no Python error escaping
    assert (grid.getRowCount(), grid.getColumnCount()) == (rows, columns)
    assert grid.model.data(grid.model.index(1, 1), DISPLAY) is None
    assert grid.getCellText(1, 1) is None
    assert lines(capsys) == []


def test_python_subclass_of_table_model_is_asked_by_the_view(qapp):
    class Upper(TableModel):
        def data(self, index, role):
            value = super().data(index, role)
            return value.upper() if isinstance(value, str) else value

    model = Upper([["a", "b"]])
    view = QTableView()
    view.setModel(model)
    view.grab()
    assert model.index(0, 1).data() == "B"
    assert model.tableData == [["a", "b"]]


def test_read_only_model_reports_what_it_cannot_do(grid, capsys):
    grid.setTable([[1, 2], [3, 4]])
    grid.insertNewRow()
    grid.insertNewColumns(2)
    grid.insertNewRows(0)
    grid.clearTable()
    grid.setTextAtIndex(0, 0, "x")
    assert grid.isCellChecked(0, 0) is None
    with pytest.raises(AttributeError):
        grid.setHighlightCell(0, 0)
    out = lines(capsys)
    assert [l.split("(): ")[0] for l in out] == [
        "ERROR: QCellgrid.insertNewRow", "ERROR: QCellgrid.insertNewColumns", "ERROR: QCellgrid.clearTable",
        "ERROR: QCellgrid.isCellChecked"]
    assert (grid.getRowCount(), grid.getColumnCount(), grid.getCellText(0, 0)) == (2, 2, 1)


@pytest.mark.parametrize(
    "count, columns, out",
    [(2, 5, []), (True, 4, []), (False, 3, []), (0, 3, []), (-2, 3, []),
     ("2", 3, ["ERROR: column count must be an integer"]), (1.0, 3, ["ERROR: column count must be an integer"]),
     (None, 3, ["ERROR: column count must be an integer"])])
def test_column_count_must_be_a_whole_number(grid, capsys, count, columns, out):
    grid.insertNewColumns(count)
    assert grid.getColumnCount() == columns
    assert lines(capsys) == out


@pytest.mark.parametrize("count, rows", [(2, 5), (True, 4), ("2", 3), (2.0, 3), (None, 3), (-1, 3)])
def test_row_count_that_is_not_a_whole_number_is_ignored_silently(grid, capsys, count, rows):
    grid.insertNewRows(row_count=count)
    assert grid.getRowCount() == rows
    assert lines(capsys) == []


def test_a_count_no_table_can_hold_is_reported(grid, capsys):
    grid.insertNewColumns(10**30)
    out = lines(capsys)
    assert len(out) == 1 and out[0].startswith("ERROR: QCellgrid.insertNewColumns(): ")
    assert grid.getColumnCount() == 3


# A count that fits an int and passes the largest table only together with the sections already there: a guard
# that let it through would append for ever. Run apart, so that a hang or a crash fails one test.
@pytest.mark.parametrize("operation", ["insertNewColumns", "insertNewRows"])
@pytest.mark.parametrize("count", [2**31 - 1, 2**31 - 3])  # 3 sections there: the largest, the smallest refused
def test_a_count_that_overflows_only_with_the_sections_already_there_is_refused(operation, count):
    run = run_host(f"""
        from PyQt6.QtWidgets import QApplication
        from zentrix.cellgrid import QCellgrid
        app = QApplication([])

        class Host(QCellgrid):
            pass

        for v in (QCellgrid(), Host()):
            v.setHorizontalHeaders(["a", "b", "c"])
            v.insertNewRows(3)
            v.{operation}({count})
            print(v.getRowCount(), v.getColumnCount())
    """, timeout=30, env={"PYTHONMALLOC": "malloc", "MALLOC_PERTURB_": "165"})
    assert run.returncode == 0, run.stderr
    out = run.stdout.splitlines()
    assert len(out) == 4 and out[1::2] == ["3 3", "3 3"]
    assert all(line.startswith(f"ERROR: QCellgrid.{operation}(): cannot append ") for line in out[::2])


def test_cells_read_and_written_by_calls(grid, capsys):
    assert grid.getCellText(1, 2) == "1,2"
    assert grid.getHeaderText(1) == "b"
    grid.setTextAtIndex(0, 0, 7)
    assert grid.getCellText(0, 0) == 7
    grid.setTextAtIndex(9, 9, "outside")
    assert grid.getCellText(9, 9) is None
    grid.clearCell(1, 1)
    assert grid.getCellText(1, 1) == ""
    grid.hideHorizontalHeaders()
    assert grid.getHeaderText(2) == "c"
    grid.clearTable()
    assert (grid.getRowCount(), grid.getColumnCount()) == (0, 3)
    grid.insertNewRow()
    grid.insertNewColumn()
    assert (grid.getRowCount(), grid.getColumnCount()) == (1, 4)
    assert lines(capsys) == []


# A cell that grows the table past what Qt's int arithmetic counts (row + 1, rows x columns) crashes the model;
# run apart, so that a crash fails one test. A cell merely past the table still grows it.
@pytest.mark.parametrize("operation, row, column", [
    ("setCheckboxOnCell", 2**31 - 1, 0),
    ("clearCell", 2**31 - 1, 0),
    ("clearCell", 0, 2**31 - 1),
    ("setCheckboxOnCell", 2**30, 1),  # 2**30 + 1 rows of 3 columns
])
def test_a_cell_at_which_qt_would_crash_is_refused(operation, row, column):
    run = run_host(f"""
        from PyQt6.QtWidgets import QApplication
        from zentrix.cellgrid import QCellgrid
        app = QApplication([])
        v = QCellgrid()
        v.setHorizontalHeaders(["a", "b", "c"])
        v.insertNewRows(2)
        v.{operation}({row}, {column})
        v.{operation}(3, 3)
        print(v.getRowCount(), v.getColumnCount())
    """, timeout=60)
    assert run.returncode == 0, run.stderr
    out = run.stdout.splitlines()
    assert len(out) == 2 and out[0].startswith(f"ERROR: QCellgrid.{operation}(): ") and out[1] == "4 4"


def test_selected_cells_are_row_column_pairs(grid):
    grid.selectionModel().select(grid.model.index(2, 1), grid.selectionModel().SelectionFlag.Select)
    grid.selectionModel().select(grid.model.index(0, 0), grid.selectionModel().SelectionFlag.Select)
    assert sorted(grid.getSelected()) == [(0, 0), (2, 1)]


def test_right_click_asks_the_host_for_a_menu(grid):
    asked = []
    grid.customContextMenuRequested.connect(asked.append)
    QApplication.sendEvent(grid.viewport(), QContextMenuEvent(QContextMenuEvent.Reason.Mouse, QPoint(20, 20)))
    assert asked == [QPoint(20, 20)]
    assert QApplication.activePopupWidget() is None


@pytest.mark.parametrize("value, checked, text", [
    (True, True, "Enabled"), ("yes", True, "Enabled"), ([0], True, "Enabled"),
    (0, False, "Disabled"), ("", False, "Disabled"), (None, False, "Disabled")])
def test_check_state_follows_any_truth_value(grid, value, checked, text):
    grid.setCheckboxOnCell(1, 1)
    grid.setCheckboxStateOnCell(1, 1, is_checked=value)
    assert grid.isCellChecked(1, 1) is checked
    assert grid.getCellText(1, 1) == text


def test_check_boxes(grid, capsys):
    assert grid.isCellChecked(0, 0) is None  # plain text
    assert grid.isCellChecked(5, 5) is None  # no item
    grid.setCheckboxOnCell(0, 0)
    assert grid.isCellChecked(0, 0) is False and grid.getCellText(0, 0) == ""
    grid.setCheckboxStateOnCell(0, 1, True)  # not a check box
    assert grid.getCellText(0, 1) == "0,1"

    class Undecided:
        def __bool__(self):
            raise RuntimeError("cannot decide")

    grid.setCheckboxStateOnCell(0, 1, Undecided())  # the truth value is asked only of a check box's
    grid.setCheckboxStateOnCell(0, 0, Undecided())
    assert lines(capsys) == ["ERROR: QCellgrid.setCheckboxStateOnCell(): cannot decide"]
    assert grid.isCellChecked(0, 0) is False


def test_user_toggles_a_check_box_with_the_space_key(grid):
    grid.setCheckboxOnCell(2, 0)
    grid.setFocus()
    grid.setCurrentIndex(grid.model.index(2, 0))
    QTest.keyClick(grid, Qt.Key.Key_Space)
    assert grid.isCellChecked(2, 0) is True
    QTest.keyClick(grid, Qt.Key.Key_Space)
    assert grid.isCellChecked(2, 0) is False


def test_combo_box_chosen_by_the_user_and_by_calls(grid, capsys):
    grid.setComboboxOnCell(1, 2, ["a", "b", "c"])
    combo = grid.indexWidget(grid.model.index(1, 2))
    assert isinstance(combo, QComboBox) and not combo.isEditable()
    assert [combo.itemText(i) for i in range(combo.count())] == ["a", "b", "c"]
    assert grid.getCellText(1, 2) == "a"
    QTest.keyClick(combo, Qt.Key.Key_Down)
    assert grid.getCellText(1, 2) == "b"
    grid.setTextOnCell(1, 2, "c")
    assert grid.getCellText(1, 2) == "c"
    grid.setTextOnCell(1, 2, "z")  # not an entry: nothing changes, nothing is added
    assert grid.getCellText(1, 2) == "c" and combo.count() == 3
    grid.setTextOnCell(0, 0, "a")
    assert grid.getCellText(0, 0) == "0,0"
    assert grid.model.item(1, 2).text() == "1,2"
    assert lines(capsys) == []


class Entries(list):
    pass


@pytest.mark.parametrize("entries, out", [
    (("a", "b"), "ERROR: QCellgrid.setComboboxOnCell(): invalid list of items"),
    ("ab", "ERROR: QCellgrid.setComboboxOnCell(): invalid list of items"),
    (["a", 1], "ERROR: QCellgrid.setComboboxOnCell(): "),
    (Entries(["a"]), None), ([], None)])
def test_combo_box_needs_a_list_of_texts(grid, capsys, entries, out):
    grid.setComboboxOnCell(0, 1, list_items=entries)
    printed = lines(capsys)
    combo = grid.indexWidget(grid.model.index(0, 1))
    if out is None:
        assert printed == [] and isinstance(combo, QComboBox)
    else:
        assert len(printed) == 1 and printed[0].startswith(out) and combo is None


def background(grid, r, c):
    brush = grid.model.item(r, c).background()
    return brush.color().getRgb() if brush.style() == Qt.BrushStyle.SolidPattern else None


def test_highlighting_cells_rows_and_columns(grid):
    grid.setComboboxOnCell(0, 0, ["a"])
    grid.setHighlightRow(0)
    assert grid.indexWidget(grid.model.index(0, 0)).styleSheet() == \
        "QComboBox { background-color: rgb(2,75,48); color: white; }"
    assert background(grid, 0, 0) is None and background(grid, 0, 2) == (2, 75, 48, 255)
    grid.setHighlightColumn(column=1, color=QColor(10, 20, 30, 100))
    assert [background(grid, r, 1) for r in range(3)] == [(10, 20, 30, 100)] * 3
    grid.setHighlightCell(row=True, column=2, color=Qt.GlobalColor.red)
    assert background(grid, 1, 2) == (255, 0, 0, 255)
    assert background(grid, 2, 2) is None


@pytest.mark.parametrize("row, column", [(3, 0), (0, 3), (1.0, 0), ("1", 0), (None, 0)])
def test_highlight_outside_the_table_or_of_a_row_that_is_no_whole_number_does_nothing(grid, row, column, capsys):
    grid.setHighlightCell(row, column)
    assert all(background(grid, r, c) is None for r in range(3) for c in range(3))
    assert lines(capsys) == []


def test_highlight_failures_reach_the_caller(grid):
    with pytest.raises(AttributeError):
        grid.setHighlightCell(-1, 0)
    with pytest.raises(TypeError):
        grid.setHighlightCell(0, "1")
    grid.insertNewRow()  # row 3 has no items
    grid.insertNewRow()
    with pytest.raises(AttributeError):
        grid.setHighlightRow(3)
    with pytest.raises(AttributeError):
        grid.setHighlightTableDefault()
    assert [background(grid, r, 0) for r in range(3)] == [(64, 64, 64, 255)] * 3


def test_python_overrides_are_honoured_by_the_highlight_operations(grid):
    class TwoRows(QCellgrid):
        def getRowCount(self):
            return 2

    v = TwoRows()
    for r in range(4):
        v.model.setItem(r, 0, QStandardItem(str(r)))
    v.setHighlightTableDefault()
    colours = [v.model.item(r, 0).background().style() for r in range(4)]
    assert colours == [Qt.BrushStyle.SolidPattern] + [Qt.BrushStyle.NoBrush] * 3


def test_an_exception_of_a_python_override_reaches_the_caller_of_the_operation(qapp, capsys):
    class Strict(QCellgrid):
        def setHighlightCell(self, row, column, color):
            super().setHighlightCell(row, column, color)

        def setupSignals(self):
            raise ValueError("no signals")

    v = Strict()
    v.insertNewColumns(3)
    v.insertNewRow()
    v.setTextAtIndex(0, 0, "a")  # cell (0, 1) has no item
    v.setTextAtIndex(0, 2, "c")
    with pytest.raises(AttributeError):
        v.setHighlightRow(0)
    assert v.model.item(0, 0).background().style() == Qt.BrushStyle.SolidPattern
    assert v.model.item(0, 2).background().style() == Qt.BrushStyle.NoBrush  # stopped at the failing cell
    QCellgrid.initialize(v)
    assert lines(capsys) == ["ERROR: QCellgrid.initialize(): no signals"]


def test_a_failing_count_override_is_reported_by_the_operation_that_asked(qapp, capsys):
    class Uncountable(QCellgrid):
        def getRowCount(self):
            raise ValueError("no count")

    v = Uncountable()
    v.insertNewColumns(1)
    v.insertNewRows(2)
    assert lines(capsys) == ["ERROR: QCellgrid.insertNewRows(): no count"]
    with pytest.raises(ValueError, match="no count"):
        v.setHighlightColumn(0)


# The limit-line table.

HEADERS = ["Xmin", "Xmax", "Ymin", "Ymax", "Label", "Color", "Equation"]


@pytest.fixture
def limits(qapp):
    yield from shown(QCellgridLimitLines(), 600, 300)


def cells(v, row):
    return [v.model.index(row, c).data() for c in range(7)]


def test_limit_table_starts_with_seven_columns_and_no_row(limits, capsys):
    assert [limits.model.headerData(c, Qt.Orientation.Horizontal) for c in range(7)] == HEADERS
    assert limits.model is QTableView.model(limits)
    assert limits.horizontalHeader().stretchLastSection()
    assert limits.getListAllRows() == []
    limits.clearTable()
    assert lines(capsys) == []


def test_default_row_is_unreadable_until_its_limits_are_numbers(limits, capsys):
    limits.insertNewRow()
    assert cells(limits, 0) == ["x", "x", "t", "t", "asdf", "255,0,0", ""]
    assert limits.getListAllRows() is None
    out = lines(capsys)
    assert len(out) == 1 and out[0].startswith("ERROR: QCellgridLimitLines.getListAllRows(): ")
    for c, value in enumerate(["2.5", "3", 4, -1.5]):
        limits.setTextAtIndex(0, c, value)
    assert limits.getListAllRows() == [[2.5, 3.0, 4.0, -1.5, "asdf", "255,0,0", ""]]


def test_limit_rows_round_trip_with_python_conversions(limits, capsys):
    limits.insertNewRow(0, 10, -1, 1, "upper", "0,128,255", "y = 2x")
    limits.insertNewRow(x_min=0.5, x_max=" 1e3 ", y_min=True, y_max=2, label=10.0, color=5, equation=True)
    limits.insertNewRowBlank()
    for c in range(4):
        limits.setTextAtIndex(row=2, column=c, text=c)
    limits.setTextAtIndex(7, 0, 1)  # outside the table: nothing
    rows = limits.getListAllRows()
    assert rows == [[0.0, 10.0, -1.0, 1.0, "upper", "0,128,255", "y = 2x"],
                    [0.5, 1000.0, 1.0, 2.0, "10.0", "5", "True"],
                    [0.0, 1.0, 2.0, 3.0, "None", "None", "None"]]
    assert all(type(x) is float for row in rows for x in row[:4])
    assert lines(capsys) == []
    limits.clearTable()
    assert limits.getListAllRows() == [] and limits.model.columnCount() == 7


@pytest.mark.parametrize("text", ["abc", "", "2,5", "1_000x"])
def test_a_limit_that_does_not_read_as_a_number_fails_the_whole_read(limits, capsys, text):
    limits.insertNewRow(1, 2, 3, 4)
    limits.insertNewRow(1, 2, text, 4)
    assert limits.getListAllRows() is None
    out = lines(capsys)
    assert len(out) == 1 and out[0].startswith("ERROR: QCellgridLimitLines.getListAllRows(): ")


def test_user_edits_a_limit_in_place(limits):
    limits.insertNewRow("x", 2, 3, 4, "line", "1,2,3", "")
    index = limits.model.index(0, 0)
    limits.setFocus()
    limits.edit(index)
    editor = limits.viewport().findChild(QLineEdit)
    assert editor is not None
    editor.selectAll()
    QTest.keyClicks(editor, "-7.25")
    QTest.keyClick(editor, Qt.Key.Key_Return)
    QApplication.processEvents()  # the delegate commits through a queued call
    assert limits.model.index(0, 0).data() == "-7.25"
    assert limits.getListAllRows() == [[-7.25, 2.0, 3.0, 4.0, "line", "1,2,3", ""]]


def test_rows_are_resized_by_insert_new_row_only(limits):
    limits.verticalHeader().setDefaultSectionSize(80)
    limits.insertNewRowBlank()
    assert limits.rowHeight(0) == 80
    limits.insertNewRow()
    assert limits.rowHeight(0) < 80 and limits.rowHeight(1) < 80


def test_second_initialize_makes_the_operations_follow_the_shown_model(limits):
    limits.insertNewRow(1, 2, 3, 4)
    old = limits.model
    limits.initialize()
    assert limits.model is not old and limits.model is QTableView.model(limits)
    limits.insertNewRow(5, 6, 7, 8)
    assert limits.getListAllRows() == [[5.0, 6.0, 7.0, 8.0, "asdf", "255,0,0", ""]]
    assert old.rowCount() == 1


def test_a_python_override_of_set_text_at_index_fills_the_row(qapp):
    class Recording(QCellgridLimitLines):
        def __init__(self):
            super().__init__()
            self.calls = []

        def setTextAtIndex(self, row, column, text):
            self.calls.append((row, column, text))
            super().setTextAtIndex(row, column, text)

    v = Recording()
    v.insertNewRow(1, 2, 3, 4, "a", "b", "c")
    assert v.calls == [(0, c, t) for c, t in enumerate([1, 2, 3, 4, "a", "b", "c"])]


def test_a_failing_set_text_override_is_reported_by_insert_new_row(qapp, capsys):
    class Refusing(QCellgridLimitLines):
        def setTextAtIndex(self, row, column, text):
            raise ValueError("refused")

    v = Refusing()
    v.insertNewRow()
    assert lines(capsys) == ["ERROR: QCellgridLimitLines.insertNewRow(): refused"]
    assert v.model.rowCount() == 1


def test_inserted_rows_are_fitted_as_a_fit_of_every_row_would_fit_them(limits):
    # An insert fits the new row, and every row when something may have changed what they need.
    def fitted():
        rows = range(limits.model.rowCount())
        assert [limits.rowHeight(r) for r in rows] == [
            max(limits.sizeHintForRow(r), limits.verticalHeader().sectionSizeHint(r)) for r in rows]

    limits.insertNewRow(1, 2, 3, 4, "one\ntwo\nthree")
    limits.insertNewRow(1, 2, 3, 4, "short")
    fitted()
    steps = [lambda: limits.setTextAtIndex(1, 4, "a\nb\nc\nd"),  # an earlier row's text grows
             lambda: limits.verticalHeader().resizeSection(0, 90),  # a row set by hand
             lambda: limits.horizontalHeader().resizeSection(4, 30),  # wrapped text in a narrower column
             lambda: limits.setFont(QFont("DejaVu Sans", 18)),
             limits.insertNewRowBlank]
    for step in steps:
        step()
        limits.insertNewRow(5, 6, 7, 8, "long label words that wrap in a narrow column")
        fitted()
