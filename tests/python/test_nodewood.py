"""The tree view of zentrix.nodewood: filling it as a host, and pressing, keying and dragging as a user."""
import pytest
from PyQt6.QtCore import QEvent, QItemSelectionModel, QPoint, QPointF, Qt
from PyQt6.QtGui import QColor, QContextMenuEvent, QDrag, QMouseEvent, QStandardItem, QStandardItemModel
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QTreeView

from hostkit import all_deleted, deleted_by_host
from zentrix.nodewood import QNodewood, StandardItem

Left, Right, NoButton = Qt.MouseButton.LeftButton, Qt.MouseButton.RightButton, Qt.MouseButton.NoButton
NoMod = Qt.KeyboardModifier.NoModifier


def tree(view):
    """[(text, bold, [child texts])] of the top-level nodes."""
    m = view.treeModel
    return [(m.item(r).text(), m.item(r).font().bold(), [m.item(r).child(c).text() for c in range(m.item(r).rowCount())])
            for r in range(m.rowCount())]


@pytest.fixture
def view(qtbot):
    v = QNodewood()
    qtbot.addWidget(v)
    return v


@pytest.fixture
def shown(view):
    view.addRootNode("Run", ["a", "b"])
    view.addRootNode("Other")
    view.resize(300, 300)
    view.show()
    QTest.qWaitForWindowExposed(view)
    view.expandAll()
    view.spy = []
    view.signalNewItemClicked.connect(lambda s, p: view.spy.append((s, p)))
    return view


def node_pos(view, item):
    return view.visualRect(item.index()).center()


def mouse(view, kind, pos, button, buttons):
    vp = view.viewport()
    ev = QMouseEvent(kind, QPointF(pos), QPointF(vp.mapToGlobal(pos)), button, buttons, NoMod)
    QApplication.sendEvent(vp, ev)


def press(view, pos, button=Left, buttons=None):
    mouse(view, QEvent.Type.MouseButtonPress, pos, button, button if buttons is None else buttons)


# ---------------------------------------------------------------------------------------------------------------
# Construction and the node class


def test_new_tree_view(view):
    assert isinstance(view, QTreeView) and view.isHeaderHidden()
    assert isinstance(view.treeModel, QStandardItemModel) and view.treeModel is QTreeView.model(view)
    assert view.rootNode is view.treeModel.invisibleRootItem()
    assert (view.dragStartPos.x(), view.dragStartPos.y()) == (0, 0)
    assert view.getSelectedItem() is None and view.treeModel.rowCount() == 0


def test_standard_item_defaults_and_arguments():
    s = StandardItem()
    assert isinstance(s, QStandardItem) and s.text() == "" and not s.isEditable()
    assert (s.font().family(), s.font().pointSize(), s.font().bold()) == ("Times Roman", 12, False)
    assert s.foreground().color() == QColor(0, 0, 0) and s.foreground().style() == Qt.BrushStyle.SolidPattern
    t = StandardItem("x", font_size=20, set_bold=True, color=QColor(10, 20, 30))
    assert (t.text(), t.font().pointSize(), t.font().bold(), t.foreground().color()) == ("x", 20, True,
                                                                                         QColor(10, 20, 30))
    assert s.type() == t.type() != QStandardItem().type()


# ---------------------------------------------------------------------------------------------------------------
# Filling


def test_add_root_node_numbers_its_children(view):
    view.addRootNode("Run")
    view.addRootNode("Run", ["a", "b"])
    view.addRootNode(title="T", childNodes=("x",))
    assert tree(view) == [("Run", True, []), ("Run", True, ["1 a", "2 b"]), ("T", True, ["1 x"])]
    child = view.treeModel.item(1).child(0)
    assert (child.font().pointSize(), child.font().bold(), child.font().family()) == (9, False, "Times Roman")
    assert view.treeModel.item(0).font().pointSize() == 9 and not child.isEditable()


def test_nodes_come_back_as_standard_items(view):
    view.addRootNode("Run", ["a"])
    view.insertChildNodes(view.rootNode, ["plain"])
    for item in (view.treeModel.item(0), view.treeModel.item(0).child(0), view.treeModel.item(1),
                 view.treeModel.itemFromIndex(view.treeModel.index(0, 0))):
        assert isinstance(item, StandardItem)
    assert view.treeModel.item(0) is view.treeModel.item(0)


@pytest.mark.parametrize("call, prefix, after", [
    (lambda v: v.addRootNode("Run", ["a", 5, "c"]), "QNodewood.addRootNode(): ", [("Run", True, ["1 a"])]),
    (lambda v: v.addRootNode("Run", 5), "QNodewood.addRootNode(): ", [("Run", True, [])]),
    (lambda v: v.insertRootNode("Run", 5), "QNodewood.insertRootNode(): ", [("Run", True, [])]),
    (lambda v: v.insertDataNodeFromList("Run", None), "QNodewood.insertDataNodeFromList(): ",
     [("Run", True, [])]),
    (lambda v: v.insertChildNodes(None, ["a"]), "QNodewood.insertChildNodes(): ", []),
    (lambda v: v.insertRootNode("Run", [1, Unprintable(), 3]),
     "QNodewood.insertRootNode(): QNodewood.insertChildNodes(): ", [("Run", True, ["1"])]),
])
def test_failures_are_raised_with_the_prefix_and_earlier_nodes_stay(view, call, prefix, after):
    with pytest.raises(Exception) as e:
        call(view)
    assert type(e.value) is Exception and str(e.value).startswith(prefix)
    assert not str(e.value)[len(prefix):].startswith("QNodewood.") or "insertChildNodes" in prefix
    assert tree(view) == after


class Unprintable:
    def __str__(self):
        raise ValueError("no text")


def test_insert_child_nodes_converts_elements_to_text(view):
    view.insertRootNode("Run")
    view.insertRootNode("Empty", [])
    view.insertChildNodes(view.treeModel.item(0), [1, 2, 2.0, True, None])
    view.insertChildNodes(view.treeModel.item(0), [])
    view.insertChildNodes(view.rootNode, ["top"])
    assert tree(view) == [("Run", True, ["1", "2", "2.0", "True", "None"]), ("Empty", True, []),
                          ("top", False, [])]
    view.insertChildNodes(None)  # nothing to append, nothing to fail
    view.insertRootNode("R", ["x", 7])
    assert tree(view)[-1] == ("R", True, ["x", "7"])


def test_insert_data_node_from_list(view):
    view.insertDataNodeFromList("Run", [])
    view.insertDataNodeFromList("Run", [10, "b"])
    view.insertDataNodeFromList(nameRootNode="S", listChildNodes="ab")
    assert tree(view) == [("Run", True, []), ("Run", True, ["10", "b"]), ("S", True, ["a", "b"])]
    with pytest.raises(TypeError):
        view.insertDataNodeFromList("no list")


class Record:
    def __init__(self, name="DB", pos=(0, 0), labels=("x", "y", "z")):
        self.name = name
        self.listDataPos = list(pos)
        self.listData = [[None] * 17 + [label] for label in labels]


def test_insert_data_node_from_a_host_record(view):
    view.insertDataNodeFromDbObject(Record())
    view.insertDataNodeFromDbObject(Record(name="Empty", pos=()))
    assert tree(view) == [("DB", True, ["1 x", "2 y"]), ("Empty", True, [])]


@pytest.mark.parametrize("record, nested", [
    (Record(pos=(0, 0, 0, 0)), False),                 # fewer rows than listDataPos entries
    (Record(labels=("x", 5)), True),                   # a label that is not a text
    (type("NoName", (), {"listDataPos": [0], "listData": [[0] * 18]})(), False),
    (type("NoPos", (), {"name": "n", "listData": []})(), False),
    (Record(labels=()), False),
])
def test_a_record_that_is_not_whole_leaves_the_tree_unchanged(view, record, nested):
    if isinstance(record, Record) and not record.listData:
        record.listData = [[1, 2]]  # a row without element 17
    view.addRootNode("before")
    with pytest.raises(Exception) as e:
        view.insertDataNodeFromDbObject(record)
    prefix = "QNodewood.insertDataNodeFromDbObject(): " + ("QNodewood.addRootNode(): " if nested else "")
    assert str(e.value).startswith(prefix)
    assert tree(view) == [("before", True, [])] + ([("DB", True, ["1 x"])] if nested else [])


def test_a_record_fills_through_the_views_own_add_root_node(qtbot):
    class Logged(QNodewood):
        calls = []

        def addRootNode(self, title, childNodes=[]):
            self.calls.append((title, list(childNodes)))
            super().addRootNode(title.upper(), childNodes)

    v = Logged()
    qtbot.addWidget(v)
    v.insertDataNodeFromDbObject(Record())
    assert v.calls == [("DB", ["x", "y"])] and tree(v) == [("DB", True, ["1 x", "2 y"])]


def test_clear_all_rows_then_fill_again(view):
    view.clearAllRows()
    view.addRootNode("Run", ["a"])
    old = view.treeModel.item(0)
    view.clearAllRows()
    assert view.treeModel.rowCount() == 0
    with pytest.raises(RuntimeError):
        old.text()  # the node is gone with its row
    view.addRootNode("Again")
    assert tree(view) == [("Again", True, [])] and view.rootNode is view.treeModel.invisibleRootItem()


# ---------------------------------------------------------------------------------------------------------------
# Selection report, presses and keys


def test_get_selected_item(shown):
    run = shown.treeModel.item(0)
    assert shown.getSelectedItem() is None
    shown.selectionModel().select(run.index(), QItemSelectionModel.SelectionFlag.ClearAndSelect)
    assert shown.getSelectedItem() == ("Run", None)
    shown.selectionModel().select(run.child(0).index(), QItemSelectionModel.SelectionFlag.ClearAndSelect)
    assert shown.getSelectedItem() == ("1 a", "Run")


def test_press_reports_the_selected_node_and_keeps_the_left_press_point(shown):
    run = shown.treeModel.item(0)
    p = node_pos(shown, run.child(1))
    press(shown, p)
    assert shown.spy == [("2 b", "Run")]
    assert (shown.dragStartPos.x(), shown.dragStartPos.y()) == (p.x(), p.y())
    q = node_pos(shown, run)
    press(shown, q, button=Right)
    assert shown.spy[-1] == ("Run", "")  # a top-level node's parent arrives as an empty text
    assert (shown.dragStartPos.x(), shown.dragStartPos.y()) == (p.x(), p.y())
    press(shown, q, button=Left, buttons=Left | Right)
    assert (shown.dragStartPos.x(), shown.dragStartPos.y()) == (p.x(), p.y())


def test_press_on_empty_space_with_nothing_selected_emits_nothing(shown):
    press(shown, QPoint(100, 280))
    assert shown.spy == [] and shown.getSelectedItem() is None


def test_release_does_nothing(shown):
    p = node_pos(shown, shown.treeModel.item(1))
    clicked = []
    shown.clicked.connect(clicked.append)
    press(shown, p)
    mouse(shown, QEvent.Type.MouseButtonRelease, p, Left, NoButton)
    assert clicked == [] and len(shown.spy) == 1


def test_up_and_down_report_the_selection(shown):
    QTest.keyClick(shown, Qt.Key.Key_Down)  # nothing selected before: the view selects the first node
    shown.spy.clear()
    QTest.keyClick(shown, Qt.Key.Key_Up)    # already on the first node: reported again
    QTest.keyClick(shown, Qt.Key.Key_Down)
    QTest.keyClick(shown, Qt.Key.Key_Down)
    assert shown.spy == [("Run", ""), ("1 a", "Run"), ("2 b", "Run")]
    for key in (Qt.Key.Key_Left, Qt.Key.Key_Right, Qt.Key.Key_Home, Qt.Key.Key_Return, Qt.Key.Key_A):
        QTest.keyClick(shown, key)
    assert len(shown.spy) == 3


def test_context_menu_event_goes_to_the_base_view_only(shown):
    vp = shown.viewport()
    QApplication.sendEvent(vp, QContextMenuEvent(QContextMenuEvent.Reason.Mouse, QPoint(10, 10)))
    assert QApplication.activePopupWidget() is None and shown.spy == []


# ---------------------------------------------------------------------------------------------------------------
# Dragging a node out


def drags(view):
    """The texts of the drags that the view started (the offscreen platform ends a drag at once; Qt deletes the
    drag object later, so it is still there right after the move)."""
    return [d.mimeData().text() for d in view.findChildren(QDrag)]


def drag_from(view, node, dx, buttons=Left):
    """Presses on `node`, then moves by dx with `buttons` held."""
    p = node_pos(view, node)
    press(view, p)
    end = QPointF(p.x() + dx, p.y())
    view.mouseMovedDragEvent(QMouseEvent(QEvent.Type.MouseMove, end, QPointF(view.viewport().mapToGlobal(end)),
                                         NoButton, buttons, NoMod))
    return drags(view)


@pytest.mark.parametrize("row, child, text", [(0, 0, "Run,0,1 a"), (0, 1, "Run,1,2 b"), (0, None, "Run"),
                                               (1, None, "Other")])
def test_a_drag_carries_the_node_as_text(shown, row, child, text):
    top = shown.treeModel.item(row)
    assert drag_from(shown, top if child is None else top.child(child), 40) == [text]


@pytest.mark.parametrize("dx, buttons", [(39.5, Left), (100, Right), (100, Left | Right)])
def test_no_drag_below_the_distance_or_without_the_left_button_alone(shown, dx, buttons):
    assert drag_from(shown, shown.treeModel.item(0).child(0), dx, buttons) == []


def test_the_last_selected_node_wins_and_every_move_drags_again(shown):
    run = shown.treeModel.item(0)
    shown.setSelectionMode(QTreeView.SelectionMode.MultiSelection)
    press(shown, node_pos(shown, run.child(1)))
    press(shown, node_pos(shown, run))
    assert [i.data() for i in shown.selectedIndexes()] == ["2 b", "Run"]
    shown.dragStartPos = QPointF(0, 0)
    for x in (60, 80):
        end = QPointF(x, 0)
        shown.mouseMovedDragEvent(QMouseEvent(QEvent.Type.MouseMove, end, end, NoButton, Left, NoMod))
    assert drags(shown) == ["Run", "Run"]


def test_a_user_drag_through_mouse_moves(shown):
    node = shown.treeModel.item(0).child(0)
    p = node_pos(shown, node)
    press(shown, p)
    mouse(shown, QEvent.Type.MouseMove, QPoint(p.x() + 19, p.y() + 20), NoButton, Left)
    assert drags(shown) == []
    mouse(shown, QEvent.Type.MouseMove, QPoint(p.x() + 20, p.y() + 20), NoButton, Left)
    assert drags(shown) == ["Run,0,1 a"]


# ---------------------------------------------------------------------------------------------------------------
# Python reimplementations that raise, and wrappers kept past their view


def test_a_reimplemented_add_root_node_that_fails_is_raised_with_nested_prefixes(qtbot):
    class Passing(QNodewood):
        def addRootNode(self, title, childNodes=[]):
            super().addRootNode(title, childNodes)

    v = Passing()
    qtbot.addWidget(v)
    with pytest.raises(Exception) as e:
        v.insertDataNodeFromDbObject(Record(labels=("x", 5)))
    assert str(e.value).startswith("QNodewood.insertDataNodeFromDbObject(): QNodewood.addRootNode(): can only")
    assert tree(v) == [("DB", True, ["1 x"])]


def test_a_reimplemented_drag_that_raises_is_printed_by_the_move_handler(qtbot, capsys):
    class Refused(QNodewood):
        def mouseMovedDragEvent(self, event):
            raise ValueError("no drag")

    v = Refused()
    qtbot.addWidget(v)
    mouse(v, QEvent.Type.MouseMove, QPoint(50, 5), NoButton, Left)
    assert capsys.readouterr().out == "QNodewood.mouseMoveEvent(): no drag\n"


def test_the_root_node_kept_past_its_view_is_deleted_with_it(qtbot):
    from PyQt6 import sip
    parent = QTreeView()
    root = QNodewood(parent).rootNode
    sip.delete(parent)
    assert sip.isdeleted(root)
    with pytest.raises(RuntimeError):
        root.rowCount()


def test_the_root_node_kept_past_a_clear_of_the_model_is_deleted(view):
    from PyQt6 import sip
    root = view.rootNode
    view.treeModel.clear()  # the model makes a new root item
    assert sip.isdeleted(root)
    view.addRootNode("Run")
    assert view.rootNode.rowCount() == 1 and view.rootNode is view.treeModel.invisibleRootItem()


# A host that deletes the tree from a slot on the node a press or a key announces: the process ends normally and
# the tree's code stops where the tree went.
TREE_DELETES = """
    from PyQt6.QtCore import QPointF, Qt
    from PyQt6.QtGui import QKeyEvent, QMouseEvent
    from zentrix.nodewood import QNodewood

    class Host(QNodewood):
        pass

    def make(cls):
        w = cls()
        w.addRootNode("Run", ["a", "b"])
        w.resize(300, 300)
        w.show()
        w.expandAll()
        app.processEvents()
        return w

    def watch(w, seen):
        w.signalNewItemClicked.connect(lambda node, parent: seen.append(node))

    def press(w, row):
        vp, p = w.viewport(), w.visualRect(w.treeModel.item(0).child(row).index()).center()
        QApplication.sendEvent(vp, QMouseEvent(QEvent.Type.MouseButtonPress, QPointF(p), QPointF(vp.mapToGlobal(p)),
                                               Qt.MouseButton.LeftButton, Qt.MouseButton.LeftButton,
                                               Qt.KeyboardModifier.NoModifier))

    def key(w, k):
        QApplication.sendEvent(w, QKeyEvent(QEvent.Type.KeyPress, k, Qt.KeyboardModifier.NoModifier))
"""


@pytest.mark.parametrize("when, signals", [
    ("w.signalNewItemClicked.connect(drop); press(w, 1)", ["2 b"]),
    ("w.setCurrentIndex(w.treeModel.item(0).child(0).index()); w.signalNewItemClicked.connect(drop); "
     "key(w, Qt.Key.Key_Down)", ["2 b"]),
])
def test_a_tree_that_the_host_deletes_from_a_slot_is_left_alone(when, signals):
    got = deleted_by_host(TREE_DELETES, when, ["QNodewood", "Host"])
    assert got == all_deleted(["QNodewood", "Host"], signals)
