"""The three list views of zentrix.rowpick, driven as a host and as a user (clicks, keys, menu, editing)."""
import pytest
from PyQt6.QtCore import QEvent, QItemSelectionModel, QPoint, QPointF, Qt, QTimer
from PyQt6.QtGui import QContextMenuEvent, QMouseEvent, QStandardItem, QStandardItemModel
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QAbstractItemView, QApplication, QListView

from zentrix.jotbook import Jotbook
from zentrix.rowpick import QRowpick, QRowpickClickedEvent, QRowpickIndexEvent
from hostkit import all_deleted, deleted_by_host, log_texts, run_host

DARK = ("QListView { color: rgb(187,187,187);background-color: rgb(43,43,43);border: 0px solid; }"
        "QListView::item::selected {color:rgb(255, 255, 255);background: rgb(51, 105, 165); }")
Multi = QAbstractItemView.SelectionMode.MultiSelection
Single = QAbstractItemView.SelectionMode.SingleSelection
Ctrl = Qt.KeyboardModifier.ControlModifier
NoMod = Qt.KeyboardModifier.NoModifier
Left = Qt.MouseButton.LeftButton
Right = Qt.MouseButton.RightButton


def shown(qtbot, view, rows=()):
    view.addItemList(list(rows))
    qtbot.addWidget(view)
    view.resize(200, 300)
    view.show()
    QTest.qWaitForWindowExposed(view)
    return view


def center(view, row):
    return view.visualRect(view.model.index(row, 0)).center()


def below_rows(view):
    """A viewport point under the last row, where no row lies."""
    p = QPoint(20, view.viewport().height() - 5)
    assert not view.indexAt(p).isValid()
    return p


def press(view, pos, button=Left, mods=NoMod, kind=QEvent.Type.MouseButtonPress):
    vp = view.viewport()
    ev = QMouseEvent(kind, QPointF(pos), QPointF(vp.mapToGlobal(pos)), button, button, mods)
    QApplication.sendEvent(vp, ev)


def double_click(view, pos):
    for kind in (QEvent.Type.MouseButtonPress, QEvent.Type.MouseButtonRelease, QEvent.Type.MouseButtonDblClick):
        press(view, pos, kind=kind)


def select(view, *rows):
    for r in rows:
        view.selectionModel().select(view.model.index(r, 0), QItemSelectionModel.SelectionFlag.Select)


def texts(view):
    return [view.model.item(r).text() for r in range(view.model.rowCount())]


def menu_answer(choose, seen):
    """Answers the next popup menu: records its entries, then picks the first entry or dismisses it."""
    def answer():
        m = QApplication.activePopupWidget()
        if m is None:
            QTimer.singleShot(10, answer)
            return
        seen.append([a.text() for a in m.actions()])
        if choose:
            QTest.keyClick(m, Qt.Key.Key_Down)
            QTest.keyClick(m, Qt.Key.Key_Return)
        else:
            QTest.keyClick(m, Qt.Key.Key_Escape)
    QTimer.singleShot(0, answer)


def context_menu(view, pos):
    vp = view.viewport()
    QApplication.sendEvent(vp, QContextMenuEvent(QContextMenuEvent.Reason.Mouse, pos, vp.mapToGlobal(pos)))


# ---------------------------------------------------------------------------------------------------------------
# QRowpick


def test_module_defines_the_three_views_as_list_views():
    for cls in (QRowpick, QRowpickIndexEvent, QRowpickClickedEvent):
        assert issubclass(cls, QListView)
    assert not issubclass(QRowpickIndexEvent, QRowpick) and not issubclass(QRowpickClickedEvent, QRowpick)


def test_new_plain_view(qtbot, tmp_cwd, capsys):
    v = QRowpick()
    qtbot.addWidget(v)
    assert v.model is QListView.model(v) and isinstance(v.model, QStandardItemModel)
    assert isinstance(v.logger, Jotbook) and v.logger.directory == f"{tmp_cwd}/log/zentrix/"
    with pytest.raises(TypeError):
        v.model()  # the attribute shadows the Qt accessor
    assert (v.getRowCount(), v.getListAllItems(), v.getCurrentSelected()) == (0, [], [])
    assert v.selectionMode() == Multi and v.styleSheet() == ""
    assert capsys.readouterr().out == "" and not (tmp_cwd / "log").exists()
    parent = QListView()
    qtbot.addWidget(parent)
    assert QRowpick(parent).parent() is parent
    assert parent.findChild(QRowpick) is not None  # found again as the library's class


@pytest.mark.parametrize("entry, text, children", [
    ("a", "a", 0), (None, "", 0), (3, None, 3), (True, None, 1), (0, None, 0),
])
def test_an_item_is_built_from_the_entry_as_passed(qtbot, entry, text, children):
    v = QRowpick()
    qtbot.addWidget(v)
    v.addItem(entry)
    assert v.getItemAtIndex(0) == text and v.model.item(0).rowCount() == children


def test_an_item_entry_is_copied(qtbot):
    v = QRowpick()
    qtbot.addWidget(v)
    source = QStandardItem("copied")
    source.setToolTip("tip")
    v.addItem(source)
    source.setText("changed")
    assert v.model.item(0).text() == "copied" and v.model.item(0).toolTip() == "tip"


def test_add_item_list_keeps_rows_before_a_bad_entry_and_logs_once(qtbot, tmp_cwd, capsys):
    v = QRowpick()
    qtbot.addWidget(v)
    v.addItemList([])
    v.addItemList(("a", "b", object(), "d", "e"))
    assert v.getListAllItems() == ["a", "b"]
    out = capsys.readouterr().out.splitlines()
    assert len(out) == 1 and out[0].startswith("QRowpick.addItemList(): ")
    assert log_texts(tmp_cwd) == out
    v.addItemList(x for x in ["g", "h"])  # any iterable
    v.addItemList(5)
    assert v.getListAllItems() == ["a", "b", "g", "h"]
    assert capsys.readouterr().out.startswith("QRowpick.addItemList(): ")
    v.addItem(1.5)
    line = capsys.readouterr().out.splitlines()
    assert len(line) == 1 and line[0].startswith("QRowpick.addItem(): ")
    assert v.getRowCount() == 4 and len(log_texts(tmp_cwd)) == 3


def test_queries_of_rows_that_do_not_exist(qtbot, capsys):
    v = QRowpick()
    qtbot.addWidget(v)
    v.addItemList(["a", "b"])
    assert [v.getItemAtIndex(i) for i in (-1, 0, 1, 2, 99)] == [None, "a", "b", None, None]
    v.removeItem(5)
    v.removeItem(-1)
    v.removeItem(0)
    assert v.getListAllItems() == ["b"] and capsys.readouterr().out == ""


# Qt's list model wraps `row + 1` at the largest int and crashes; run apart, so that a crash fails one test.
@pytest.mark.parametrize("call, prefix", [
    ("v = QRowpick(); v.addItemList(['a', 'b']); v.removeItem(2**31 - 1)", "QRowpick.removeItem(): "),
    ("v = QRowpickIndexEvent(); v.addItemList(['a', 'b']); menu_deletes(v, 2**31 - 1)",
     "QRowpickIndexEvent.contextMenuEvent(): "),
])
def test_a_row_at_which_qt_would_crash_is_refused(call, prefix):
    run = run_host(f"""
        from PyQt6.QtCore import QPoint, Qt, QTimer
        from PyQt6.QtGui import QContextMenuEvent
        from PyQt6.QtTest import QTest
        from PyQt6.QtWidgets import QApplication
        from zentrix.rowpick import QRowpick, QRowpickIndexEvent
        app = QApplication([])

        def menu_deletes(v, row):  # chooses Delete after the host named `row` while the menu is open
            v.show()
            QTest.qWaitForWindowExposed(v)
            def answer():
                m = QApplication.activePopupWidget()
                if m is None:
                    QTimer.singleShot(10, answer)
                    return
                v.indexAtRightMouseClick = row
                QTest.keyClick(m, Qt.Key.Key_Down)
                QTest.keyClick(m, Qt.Key.Key_Return)
            QTimer.singleShot(0, answer)
            v.signalIndexDeleted.connect(lambda r: print("deleted", r))
            QApplication.sendEvent(v.viewport(), QContextMenuEvent(QContextMenuEvent.Reason.Mouse, QPoint(5, 5)))

        {call}
        print([v.model.item(r).text() for r in range(v.model.rowCount())])
    """, timeout=60)
    assert run.returncode == 0, run.stderr
    out = run.stdout.splitlines()
    assert len(out) == 2 and out[0].startswith(prefix) and out[1] == "['a', 'b']"  # no row gone, no signal


def test_calls_on_a_view_whose_construction_failed_raise_instead_of_ending_the_host(tmp_path):
    # Without a working directory the views make no log writer and no model; the calls that need the model
    # failed in C++ below SIP's own argument handling, which ended the interpreter.
    gone = tmp_path / "gone"
    gone.mkdir()
    calls = ["QRowpick().getItemAtIndex(0)", "QRowpick().getRowCount()", "QRowpick().setIndexAsSelected(0)",
             "Host().clearAllItems()", "QRowpickIndexEvent().clearAllItems()"]
    run = run_host(f"""
        import os
        from PyQt6.QtWidgets import QApplication
        from zentrix.rowpick import QRowpick, QRowpickIndexEvent
        app = QApplication([])
        os.chdir({str(gone)!r})
        os.rmdir({str(gone)!r})

        class Host(QRowpick):
            pass

        for call in {calls}:
            try:
                eval(call)
                print(call, "returned")
            except RuntimeError as e:
                print(call, e)
    """, env={"PYTHONMALLOC": "malloc", "MALLOC_PERTURB_": "165"})
    assert run.returncode == 0, run.stderr
    out = run.stdout.splitlines()
    assert out[1::2] == [f"{call} '{call.split('(')[0].replace('Host', 'QRowpick')}' object has no attribute 'model'"
                         for call in calls]
    assert all(line.endswith(".__init__(): [Errno 2] No such file or directory: the working directory cannot be "
                             "read") for line in out[::2])


def test_get_list_all_items_asks_the_views_own_get_item_at_index(qtbot):
    class Upper(QRowpick):
        def getItemAtIndex(self, index):
            return super().getItemAtIndex(index).upper()

    v = Upper()
    qtbot.addWidget(v)
    v.addItemList(["a", "b"])
    assert v.getListAllItems() == ["A", "B"]


def test_remove_selected_items_from_the_highest_row(qtbot):
    v = QRowpick()
    qtbot.addWidget(v)
    v.addItemList(["r0", "r1", "r2", "r3", "r4"])
    v.removeSelectedItems()
    assert v.getRowCount() == 5
    select(v, 3, 1)
    v.removeSelectedItems()
    assert v.getListAllItems() == ["r0", "r2", "r4"] and v.getCurrentSelected() == []


def test_selected_texts_are_converted_to_text(qtbot):
    v = QRowpick()
    qtbot.addWidget(v)
    v.addItemList(["a", 2, "c", "d"])
    v.model.item(2).setData(2.0, Qt.ItemDataRole.DisplayRole)
    v.model.item(3).setData(True, Qt.ItemDataRole.DisplayRole)
    select(v, 3, 1, 2)
    assert sorted(v.getCurrentSelected()) == ["2.0", "None", "True"]


def test_add_item_child_stores_only_under_a_row_with_children(qtbot, tmp_cwd, capsys):
    v = QRowpick()
    qtbot.addWidget(v)
    v.addItemList(["text", 2])
    v.addItemChild(0, "lost")
    assert not v.model.item(0).hasChildren()
    v.addItemChild(1, {"k": 1})
    assert v.model.item(1).child(0, 0).data(Qt.ItemDataRole.UserRole) == {"k": 1}
    assert v.getItemAtIndex(1) is None and v.model.item(1).rowCount() == 2
    v.addItemChild(7, "nowhere")
    assert capsys.readouterr().out == "" and log_texts(tmp_cwd) == []


def test_move_items_up_changes_nothing(qtbot):
    v = shown(qtbot, QRowpick(), ["a", "b", "c", "d"])
    select(v, 3, 1)
    v.setCurrentIndex(v.model.index(2, 0))
    before = (v.getListAllItems(), v.getCurrentSelected(), v.currentIndex().row())
    assert v.moveItemsUp() is None
    assert (v.getListAllItems(), v.getCurrentSelected(), v.currentIndex().row()) == before


@pytest.mark.parametrize("args, mode", [
    ((), Single), ((True,), Single), ((False,), Multi), (("yes",), Single), (("",), Multi),
    (([0],), Single), ((None,), Multi), ((0.0,), Multi),
])
def test_selection_modes_of_the_plain_view_follow_the_truth_value(qtbot, args, mode):
    v = QRowpick()
    qtbot.addWidget(v)
    v.setSelectionMode(Single if mode == Multi else Multi)
    v.setSelectionModes(*args)
    assert v.selectionMode() == mode


def test_select_and_deselect_rows(qtbot, capsys):
    v = shown(qtbot, QRowpick(), ["a", "b", "c", "d"])
    v.setListIndexAsSelected([0, 2, 3])
    assert sorted(v.getCurrentSelected()) == ["a", "c", "d"] and v.currentIndex().row() == 3
    v.setIndexAsNotSelected(2)
    assert sorted(v.getCurrentSelected()) == ["a", "d"]
    v.setIndexAsSelected(0)  # making a selected row current again toggles it off under multi selection
    assert v.getCurrentSelected() == ["d"]
    v.setIndexAsNotSelected(99)
    with pytest.raises(TypeError):
        v.setListIndexAsSelected((1, "x", 2))
    assert v.getCurrentSelected() == ["d", "b"] and v.currentIndex().row() == 1  # rows before "x" handled
    v.setListIndexAsSelected([])
    v.setSelectionModes(True)
    v.setIndexAsSelected(2)
    assert v.getCurrentSelected() == ["c"]
    assert capsys.readouterr().out == ""


def test_update_log_prints_then_logs(qtbot, tmp_cwd, capsys):
    v = QRowpick()
    qtbot.addWidget(v)
    v.updateLog("hello")
    v.updateLog(log="")
    assert capsys.readouterr().out == "hello\n\n"
    assert log_texts(tmp_cwd) == ["hello", ""]


def test_logged_failures_go_through_the_views_own_update_log(qtbot, tmp_cwd, capsys):
    class Capture(QRowpick):
        def __init__(self):
            super().__init__()
            self.lines = []

        def updateLog(self, log):
            self.lines.append(log)

    v = Capture()
    qtbot.addWidget(v)
    v.addItem(object())
    assert len(v.lines) == 1 and v.lines[0].startswith("QRowpick.addItem(): ")
    assert capsys.readouterr().out == "" and log_texts(tmp_cwd) == []


def test_dark_style_sheet_and_clearing(qtbot):
    for cls in (QRowpick, QRowpickIndexEvent, QRowpickClickedEvent):
        v = cls()
        qtbot.addWidget(v)
        v.setDarkStylesheet()
        assert v.styleSheet() == DARK
        v.addItemList(["a", "b"])
        select(v, 0)
        v.clearAllItems()
        assert v.model.rowCount() == 0 and v.getCurrentSelected() == []
        assert v.model is QListView.model(v)


# ---------------------------------------------------------------------------------------------------------------
# QRowpickIndexEvent


@pytest.fixture
def iv(qtbot):
    v = shown(qtbot, QRowpickIndexEvent(), ["r0", "r1", "r2", "r3", "r4"])
    v.spy = []
    v.signalIndexDeleted.connect(lambda r: v.spy.append(("deleted", r, v.model.rowCount())))
    v.signalIndexEdit.connect(lambda r, t: v.spy.append(("edit", r, t)))
    v.signalIndexSelected.connect(lambda r, s: v.spy.append(("selected", r, s)))
    return v


def test_new_index_view(qtbot, tmp_cwd):
    v = QRowpickIndexEvent()
    qtbot.addWidget(v)
    assert v.indexAtRightMouseClick == -1 and v.selectionMode() == Multi
    assert v.itemAlignment() == Qt.AlignmentFlag.AlignVCenter
    assert v.model is QListView.model(v) and isinstance(v.logger, Jotbook)
    v.setSelectionModes(True)
    v.initialize()  # again: the same model, multi selection
    assert v.selectionMode() == Multi and v.model is QListView.model(v)
    v.setSelectionModes(True)
    v.setSelectionModes()
    assert v.selectionMode() == Multi


def test_ctrl_press_announces_the_row_then_removes_it(iv):
    press(iv, center(iv, 2), mods=Ctrl)
    assert iv.spy[0] == ("deleted", 2, 5)  # the signal comes while the row is still there
    assert texts(iv) == ["r0", "r1", "r3", "r4"]
    assert iv.spy[1:] == [("selected", 2, True)]  # the base press then acts on the row that moved up
    assert iv.currentIndex().row() == 2


def test_ctrl_press_with_the_right_button_deletes_too(iv):
    press(iv, center(iv, 0), button=Right, mods=Ctrl)
    assert iv.spy[0] == ("deleted", 0, 5) and texts(iv) == ["r1", "r2", "r3", "r4"]


def test_ctrl_press_on_empty_space_announces_no_row(iv):
    press(iv, below_rows(iv), mods=Ctrl)
    assert iv.spy == [("deleted", -1, 5)] and iv.model.rowCount() == 5


def test_ctrl_shift_press_is_a_plain_press(iv):
    press(iv, center(iv, 1), mods=Ctrl | Qt.KeyboardModifier.ShiftModifier)
    assert iv.model.rowCount() == 5 and not [s for s in iv.spy if s[0] == "deleted"]


def test_ctrl_press_removes_the_announced_row_only(iv):
    """A host that removes the announced row itself must not lose the row that moves up into its place."""
    iv.signalIndexDeleted.connect(lambda r: iv.model.removeRow(r))
    press(iv, center(iv, 1), mods=Ctrl)
    assert texts(iv) == ["r0", "r2", "r3", "r4"]


def test_ctrl_press_after_the_host_inserted_rows_removes_the_announced_row(iv):
    iv.signalIndexDeleted.connect(lambda r: iv.model.insertRow(0, QStandardItem("new")))
    press(iv, center(iv, 1), mods=Ctrl)
    assert texts(iv) == ["new", "r0", "r2", "r3", "r4"]


@pytest.mark.parametrize("where, removed", [(1, ["r0", "r2", "r3", "r4"]), (None, None)])
def test_menu_delete_removes_first_then_signals(iv, where, removed):
    pos = center(iv, where) if where is not None else below_rows(iv)
    seen = []
    menu_answer(True, seen)
    context_menu(iv, pos)
    assert seen == [["Delete"]]
    expected_row = -1 if where is None else where
    assert iv.indexAtRightMouseClick == expected_row
    assert iv.spy == [("deleted", expected_row, 5 if where is None else 4)]
    assert texts(iv) == (removed or ["r0", "r1", "r2", "r3", "r4"])
    assert iv.findChildren(type(QApplication.activePopupWidget())) == []  # the menu is gone


def test_a_host_may_name_the_row_that_the_menu_deletes(iv):
    def answer():
        m = QApplication.activePopupWidget()
        if m is None:
            QTimer.singleShot(10, answer)
            return
        iv.indexAtRightMouseClick = 0  # while the menu is open
        QTest.keyClick(m, Qt.Key.Key_Down)
        QTest.keyClick(m, Qt.Key.Key_Return)
    QTimer.singleShot(0, answer)
    context_menu(iv, center(iv, 3))
    assert iv.spy == [("deleted", 0, 4)] and texts(iv) == ["r1", "r2", "r3", "r4"]
    with pytest.raises(TypeError):
        iv.indexAtRightMouseClick = "1"


def test_menu_closed_without_a_choice_changes_nothing(iv):
    seen = []
    menu_answer(False, seen)
    context_menu(iv, center(iv, 3))
    assert seen == [["Delete"]] and iv.spy == [] and iv.model.rowCount() == 5
    assert iv.indexAtRightMouseClick == 3


def test_delete_key_removes_the_current_row_without_a_signal(iv):
    iv.selectionModel().clearCurrentIndex()
    QTest.keyClick(iv, Qt.Key.Key_Delete)  # no current row
    assert iv.model.rowCount() == 5
    iv.setCurrentIndex(iv.model.index(3, 0))
    iv.spy.clear()
    for key in (Qt.Key.Key_Down, Qt.Key.Key_Up, Qt.Key.Key_F2, Qt.Key.Key_A):
        QTest.keyClick(iv, key)
    assert iv.currentIndex().row() == 3 and iv.state() != QAbstractItemView.State.EditingState
    QTest.keyClick(iv, Qt.Key.Key_Delete)
    assert texts(iv) == ["r0", "r1", "r2", "r4"]
    assert [s for s in iv.spy if s[0] == "deleted"] == []


def test_clicks_report_selection_changes(iv):
    QTest.mouseClick(iv.viewport(), Left, NoMod, center(iv, 4))
    QTest.mouseClick(iv.viewport(), Left, NoMod, center(iv, 4))
    assert iv.spy == [("selected", 4, True), ("selected", 4, False)]


def test_single_selection_reports_only_the_deselected_row(iv):
    iv.setSelectionModes(True)
    QTest.mouseClick(iv.viewport(), Left, NoMod, center(iv, 0))
    iv.spy.clear()
    QTest.mouseClick(iv.viewport(), Left, NoMod, center(iv, 3))
    assert iv.spy == [("selected", 0, False)] and iv.getCurrentSelected() == ["r3"]


def test_add_item_selected(iv):
    iv.addItem("plain")
    iv.addItem("chosen", True)
    iv.addItem("also", isItemSelected="yes")
    assert iv.spy == [("selected", 6, True), ("selected", 7, True)]
    assert iv.getCurrentSelected() == ["chosen", "also"]
    with pytest.raises(TypeError):
        iv.addItem(5)


def test_add_item_list_takes_texts_and_keeps_rows_before_a_bad_one(qtbot):
    v = QRowpickIndexEvent()
    qtbot.addWidget(v)
    with pytest.raises(TypeError):
        v.addItemList(["a", None, 3, "d"])
    assert texts(v) == ["a", ""]


def test_editing_in_place_reports_the_new_text(iv):
    iv.edit(iv.model.index(0, 0))
    editor = QApplication.focusWidget()
    assert editor is not None and editor is not iv
    editor.selectAll()
    QTest.keyClicks(editor, "renamed")
    QTest.keyClick(editor, Qt.Key.Key_Return)
    QApplication.processEvents()  # the delegate commits through a queued call
    assert ("edit", 0, "renamed") in iv.spy and texts(iv)[0] == "renamed"
    iv.spy.clear()
    iv.model.item(3).setToolTip("tip")
    assert iv.spy == [("edit", 3, "r3")]
    iv.spy.clear()
    iv.model.dataChanged.emit(iv.model.index(1, 0), iv.model.index(4, 0), [])  # several rows: the first, once
    assert iv.spy == [("edit", 1, "r1")]


def test_double_click_opens_the_editor(iv):
    double_click(iv, center(iv, 1))
    assert iv.state() == QAbstractItemView.State.EditingState


def test_item_title_change_event_called_directly(iv):
    iv.itemTitleChangeEvent(iv.model.index(2, 0), iv.model.index(4, 0), [])
    assert iv.spy == [("edit", 2, "r2")]
    with pytest.raises(AttributeError):
        iv.itemTitleChangeEvent(iv.model.index(9, 0), iv.model.index(9, 0), [])


def test_slots_only_emit(iv):
    iv.indexDeletedEvent(7)
    iv.indexEditEvent(1, "x")
    iv.indexSelectedEvent(2, False)
    assert iv.spy == [("deleted", 7, 5), ("edit", 1, "x"), ("selected", 2, False)]
    assert iv.model.rowCount() == 5


# ---------------------------------------------------------------------------------------------------------------
# QRowpickClickedEvent


@pytest.fixture
def cv(qtbot):
    v = shown(qtbot, QRowpickClickedEvent(), ["A", "B", "", "C"])
    v.spy = []
    v.signalItemClicked.connect(lambda t, s: v.spy.append((t, s)))
    return v


def test_new_clicked_view(qtbot):
    v = QRowpickClickedEvent()
    qtbot.addWidget(v)
    assert v.model is QListView.model(v) and v.selectionMode() == Multi
    assert not hasattr(v, "logger")
    v.setSelectionModes(True)
    v.setSelectionModes()
    assert v.selectionMode() == Multi
    assert (v.getListAllItems(), v.getCurrentSelected(), v.getListNotSelected()) == ([], [], [])
    assert v.getItemAtIndex(0) is None


def test_press_on_an_empty_view_emits_nothing(qtbot):
    v = shown(qtbot, QRowpickClickedEvent())
    spy = []
    v.signalItemClicked.connect(lambda *a: spy.append(a))
    QTest.mouseClick(v.viewport(), Left, NoMod, QPoint(20, 20))
    assert spy == []


def test_clicks_report_the_current_item_and_its_selection(cv):
    QTest.mouseClick(cv.viewport(), Left, NoMod, center(cv, 1))
    QTest.mouseClick(cv.viewport(), Left, NoMod, center(cv, 1))
    QTest.mouseClick(cv.viewport(), Right, NoMod, center(cv, 3))  # current, but a right press selects nothing
    QTest.mouseClick(cv.viewport(), Left, NoMod, center(cv, 3))
    assert cv.spy == [("B", True), ("B", False), ("C", False), ("C", True)]


def test_press_on_empty_space_reports_the_earlier_current_item(cv):
    QTest.mouseClick(cv.viewport(), Left, NoMod, center(cv, 0))
    cv.spy.clear()
    press(cv, below_rows(cv))
    assert cv.spy == [("A", True)]


def test_an_empty_text_is_reported_only_when_selected(cv):
    cv.setCurrentIndex(cv.model.index(2, 0))  # toggles row 2 into the selection
    cv.selectionModel().clearSelection()
    press(cv, below_rows(cv))
    assert cv.spy == []
    select(cv, 2)
    press(cv, below_rows(cv))
    assert cv.spy == [("", True)]


def test_a_text_equal_to_a_selected_one_counts_as_selected(qtbot):
    v = shown(qtbot, QRowpickClickedEvent(), ["A", "B", "A"])
    spy = []
    v.signalItemClicked.connect(lambda *a: spy.append(a))
    select(v, 0)
    v.setCurrentIndex(v.model.index(2, 0))
    v.selectionModel().select(v.model.index(2, 0), QItemSelectionModel.SelectionFlag.Deselect)
    press(v, below_rows(v))
    assert spy == [("A", True)]


@pytest.mark.parametrize("selected, rest", [((), ["A", "A", "B"]), ((0,), ["A", "B"]), ((1,), ["A", "B"]),
                                            ((0, 1), ["B"]), ((2,), ["A", "A"])])
def test_list_not_selected_removes_one_equal_entry_per_selected_text(qtbot, selected, rest):
    v = QRowpickClickedEvent()
    qtbot.addWidget(v)
    v.addItemList(["A", "A", "B"])
    select(v, *selected)
    assert v.getListNotSelected() == rest
    assert v.getListAllItems() == ["A", "A", "B"] and v.model.rowCount() == 3


def test_list_not_selected_keeps_a_row_without_text_against_the_text_none(qtbot):
    v = QRowpickClickedEvent()
    qtbot.addWidget(v)
    v.addItemList([1, "None"])
    select(v, 0)
    assert v.getCurrentSelected() == ["None"] and v.getListNotSelected() == [None]


def test_editable_by_double_click_on_and_off(qtbot):
    v = shown(qtbot, QRowpickClickedEvent(), ["A"])
    v.setListViewAsEditable(1)
    assert v.editTriggers() == QAbstractItemView.EditTrigger.DoubleClicked
    v.setListViewAsEditable("")
    assert v.editTriggers() == QAbstractItemView.EditTrigger.NoEditTriggers
    double_click(v, center(v, 0))
    assert v.state() != QAbstractItemView.State.EditingState
    v.setListViewAsEditable(True)
    double_click(v, center(v, 0))
    assert v.state() == QAbstractItemView.State.EditingState


def test_clicked_view_host_operations(qtbot):
    v = shown(qtbot, QRowpickClickedEvent())
    v.addItem("a")
    with pytest.raises(TypeError):
        v.addItemList(["b", object(), "c"])
    assert v.getListAllItems() == ["a", "b"] and v.getItemAtIndex(5) is None
    v.addItemList([])
    v.setListIndexAsSelected([])
    v.setListIndexAsSelected([0, 1])
    assert v.getCurrentSelected() == ["a", "b"] and v.currentIndex().row() == 1
    v.setIndexAsSelected(0)
    assert v.getCurrentSelected() == ["b"]


@pytest.mark.parametrize("cls", [QRowpick, QRowpickIndexEvent, QRowpickClickedEvent])
def test_initialize_calls_the_views_own_set_selection_modes(qtbot, cls):
    class AlwaysSingle(cls):
        calls = []

        def setSelectionModes(self, isSingle=False):
            self.calls.append(isSingle)
            super().setSelectionModes(True)

    v = AlwaysSingle()  # the constructor's own initialize() runs before the subclass exists
    qtbot.addWidget(v)
    v.initialize()
    expected = [] if cls is QRowpick else [False]  # the plain view sets multi selection itself
    assert AlwaysSingle.calls == expected
    assert v.selectionMode() == (Multi if cls is QRowpick else Single)


# ---------------------------------------------------------------------------------------------------------------
# Python reimplementations that raise, reached from the views' own calls, and wrappers kept past their view


class Boom(ValueError):
    pass


def boom(*args, **kwargs):
    raise Boom("boom")


def raising(cls, *names):
    return type("Raising" + cls.__name__, (cls,), {name: boom for name in names})


@pytest.mark.parametrize("cls, names, call", [
    (QRowpick, ["getItemAtIndex"], lambda v: v.getListAllItems()),
    (QRowpick, ["updateLog"], lambda v: v.addItem(object())),  # the failure while logging reaches the caller
    (QRowpick, ["updateLog"], lambda v: v.addItemList([object()])),
    (QRowpickClickedEvent, ["getItemAtIndex"], lambda v: v.getListAllItems()),
    (QRowpickClickedEvent, ["getCurrentSelected"], lambda v: v.getListNotSelected()),
    (QRowpickClickedEvent, ["setSelectionModes"], lambda v: v.initialize()),
    (QRowpickIndexEvent, ["indexEditEvent"], lambda v: v.itemTitleChangeEvent(v.model.index(0, 0),
                                                                              v.model.index(0, 0), [])),
])
def test_an_unguarded_failure_of_a_reimplementation_reaches_the_caller_unchanged(qtbot, cls, names, call):
    v = raising(cls, *names)()
    qtbot.addWidget(v)
    v.model.appendRow(QStandardItem("a"))
    with pytest.raises(Boom, match="^boom$"):
        call(v)


def test_reimplementations_that_raise_inside_guarded_steps_are_reported_by_the_guard(qtbot, tmp_cwd, capsys):
    v = shown(qtbot, raising(QRowpickIndexEvent, "indexDeletedEvent", "indexSelectedEvent", "setSelectionModes")(),
              ["r0", "r1"])
    capsys.readouterr()
    press(v, center(v, 0), mods=Ctrl)
    assert v.model.rowCount() == 2  # the steps after the failing signal are skipped
    press(v, center(v, 1))
    v.initialize()
    assert v.selectionMode() == Multi and v.itemAlignment() == Qt.AlignmentFlag.AlignVCenter
    out = capsys.readouterr().out.splitlines()
    assert out == ["QRowpickIndexEvent.mousePressEvent(): boom", "QRowpickIndexEvent.selectionChanged(): boom",
                   "QRowpickIndexEvent.initialize(): boom"]
    assert log_texts(tmp_cwd) == out[:2]

    c = shown(qtbot, raising(QRowpickClickedEvent, "getCurrentSelected")(), ["A"])
    spy = []
    c.signalItemClicked.connect(lambda *a: spy.append(a))
    QTest.mouseClick(c.viewport(), Left, NoMod, center(c, 0))
    assert capsys.readouterr().out == "boom\n" and spy == []


def test_a_failing_update_log_inside_a_handler_is_printed(qtbot, tmp_cwd, capsys):
    class Failing(QRowpickIndexEvent):
        updateLog = boom

        def indexDeletedEvent(self, index):
            raise RuntimeError("first")

    v = shown(qtbot, Failing(), ["r0"])
    capsys.readouterr()
    press(v, center(v, 0), mods=Ctrl)
    assert capsys.readouterr().out == "QRowpickIndexEvent.mousePressEvent(): boom\n"
    assert v.model.rowCount() == 1 and log_texts(tmp_cwd) == []


@pytest.mark.parametrize("cls", [QRowpick, QRowpickIndexEvent])
def test_a_logger_kept_past_its_view_is_deleted_with_it(qtbot, cls):
    from PyQt6 import sip
    parent = QListView()
    logger = cls(parent).logger
    sip.delete(parent)
    assert sip.isdeleted(logger)
    with pytest.raises(RuntimeError):
        logger.addLog("late")


def test_a_truth_value_that_fails_reaches_the_caller_as_it_was(qtbot):
    class Undecided:
        __bool__ = boom

    c = QRowpickClickedEvent()
    i = QRowpickIndexEvent()
    for v in (c, i):
        qtbot.addWidget(v)
    for call in (lambda: c.setListViewAsEditable(Undecided()), lambda: c.setSelectionModes(Undecided()),
                 lambda: i.addItem("a", Undecided())):
        with pytest.raises(Boom):
            call()


def test_qt_virtuals_of_the_same_signature_keep_pyqts_own_error_handling(qtbot):
    """keyboardSearch(str) has updateLog's signature: its failure goes to PyQt's handler, never into Qt as C++."""
    v = shown(qtbot, raising(QRowpick, "keyboardSearch")(), ["a"])
    with qtbot.capture_exceptions() as caught:
        QTest.keyClicks(v, "a")
    assert [type(e[1]) for e in caught] == [Boom]


# A host that deletes a list while its menu is open or from a slot on what a press emits: the process ends
# normally and the list's code stops where the list went (deleteLater leaves it whole until the event is over).
LIST_DELETES = """
    from PyQt6.QtCore import QPoint, QPointF, Qt
    from PyQt6.QtGui import QContextMenuEvent, QMouseEvent
    from PyQt6.QtTest import QTest
    from zentrix.rowpick import QRowpickClickedEvent, QRowpickIndexEvent

    class HostIndex(QRowpickIndexEvent):
        pass

    class HostClicked(QRowpickClickedEvent):
        pass

    def make(cls):
        w = cls()
        w.addItemList(["r0", "r1", "r2"])
        w.resize(200, 300)
        w.show()
        app.processEvents()
        return w

    def watch(w, seen):
        if isinstance(w, QRowpickIndexEvent):
            w.signalIndexDeleted.connect(lambda row: seen.append(("deleted", row)))
            w.signalIndexSelected.connect(lambda row, on: seen.append(("selected", row)))
        else:
            w.signalItemClicked.connect(lambda text, on: seen.append(("clicked", text)))

    def at_row(w, row):
        return w.visualRect(w.model.index(row, 0)).center()

    def press(w, row, mods=Qt.KeyboardModifier.NoModifier):
        vp, p = w.viewport(), at_row(w, row)
        QApplication.sendEvent(vp, QMouseEvent(QEvent.Type.MouseButtonPress, QPointF(p), QPointF(vp.mapToGlobal(p)),
                                               Qt.MouseButton.LeftButton, Qt.MouseButton.LeftButton, mods))

    def menu(w, row, choose):
        def answer():
            m = QApplication.activePopupWidget()
            if m is None:
                QTimer.singleShot(10, answer)
            elif choose:
                QTest.keyClick(m, Qt.Key.Key_Down)
                QTest.keyClick(m, Qt.Key.Key_Return)
        QTimer.singleShot(0, answer)
        vp, p = w.viewport(), at_row(w, row)
        QApplication.sendEvent(vp, QContextMenuEvent(QContextMenuEvent.Reason.Mouse, p, vp.mapToGlobal(p)))

    Ctrl = Qt.KeyboardModifier.ControlModifier
"""


@pytest.mark.parametrize("classes, when, signals", [
    (["QRowpickIndexEvent", "HostIndex"], "later(); menu(w, 1, choose=False)", []),
    (["QRowpickIndexEvent", "HostIndex"], "w.signalIndexDeleted.connect(drop); menu(w, 1, choose=True)",
     [("deleted", 1)]),
    (["QRowpickIndexEvent", "HostIndex"], "w.signalIndexDeleted.connect(drop); press(w, 1, Ctrl)",
     {"sip.delete": [("deleted", 1)], "deleteLater": [("deleted", 1), ("selected", 1)]}),
    (["QRowpickIndexEvent", "HostIndex"], "w.signalIndexSelected.connect(drop); press(w, 1)", [("selected", 1)]),
    (["QRowpickClickedEvent", "HostClicked"], "w.signalItemClicked.connect(drop); press(w, 1)", [("clicked", "r1")]),
])
def test_a_list_that_the_host_deletes_while_it_asks_or_emits_is_left_alone(classes, when, signals):
    got = deleted_by_host(LIST_DELETES, when, classes)
    assert got == all_deleted(classes, signals)
