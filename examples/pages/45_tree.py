"""The tree view: nodes from a title and a list, from a plain list and from a host record; drag a node out."""
from PyQt6.QtWidgets import QLabel, QVBoxLayout, QWidget

from zentrix.nodewood import QNodewood

TITLE = "Tree view"


class Run:
    """A host record: its name and one label (element 17) per row."""
    name = "Run 42"
    listDataPos = [0, 1]
    listData = [[None] * 17 + ["pressure"], [None] * 17 + ["temperature"]]


def build():
    page = QWidget()
    layout = QVBoxLayout(page)
    status = QLabel("Click a node or use the arrow keys")
    tree = QNodewood()
    tree.addRootNode("Measurements", ["inlet", "outlet"])
    tree.insertDataNodeFromList("Limits", [10, 20.5])
    tree.insertDataNodeFromDbObject(Run())
    tree.expandAll()
    tree.setFixedHeight(160)
    tree.signalNewItemClicked.connect(lambda node, parent: status.setText(f"{node!r} under {parent!r}"))
    layout.addWidget(tree)
    layout.addWidget(status)
    return page


if __name__ == "__main__":
    # Alone, from the repository root: PYTHONPATH=build/python /usr/bin/python3 examples/pages/45_tree.py
    import sys
    from _show import run_page
    sys.exit(run_page(sys.modules[__name__]))
