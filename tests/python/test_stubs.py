"""The type stubs beside the extension modules: present, valid Python, complete, and showing the same signatures as
help() does, and accepted by a type checker."""
import ast
import importlib
import os
import subprocess
import sys
from pathlib import Path

import pytest

import zentrix

# The generator's own reading of stubs and docstrings (cmake/sipstub.py).
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "cmake"))
import sipstub  # noqa: E402

PACKAGE = Path(zentrix.__file__).parent
MODULES = ["zentrix.jotbook", "zentrix.rowpick", "zentrix.nodewood", "zentrix.cellgrid", "zentrix.pagedock",
           "zentrix.titlestrip", "zentrix.charts.huewheel", "zentrix.charts.tracewire",
           "zentrix.charts.glyphpins", "zentrix.charts.plotwick"]


def stub_path(name):
    return PACKAGE.parent.joinpath(*name.split(".")).with_suffix(".pyi")


def stub_tree(name):
    return ast.parse(stub_path(name).read_text())


def runtime_classes(module):
    """Every public class of a module, nested ones included, by qualified name."""
    found = {}

    def visit(owner):
        for name, obj in vars(owner).items():
            if isinstance(obj, type) and not name.startswith("_") and obj.__module__ == module.__name__:
                found[obj.__qualname__] = obj
                visit(obj)
    visit(module)
    return found


def stub_classes(tree):
    found = {}

    def visit(body, scope):
        for node in body:
            if isinstance(node, ast.ClassDef):
                found[".".join(scope + [node.name])] = node
                visit(node.body, scope + [node.name])
    visit(tree.body, [])
    return found


@pytest.mark.parametrize("name", MODULES)
def test_each_module_has_a_stub_that_parses_and_names_its_classes_and_functions(name):
    assert stub_path(name).with_name(stub_path(name).stem + ".abi3.so").exists()
    tree = stub_tree(name)
    module = importlib.import_module(name)
    assert set(runtime_classes(module)) <= set(stub_classes(tree))
    functions = {n for n, o in vars(module).items() if callable(o) and not isinstance(o, type)
                 and not n.startswith("_")}
    assert functions <= {n.name for n in tree.body if isinstance(n, ast.FunctionDef)}


def test_the_package_is_marked_typed():
    assert (PACKAGE / "py.typed").is_file()


class Plain(ast.NodeTransformer):
    """Writes a type or default the way a docstring does: `QtCore.Qt.GlobalColor` -> `Qt.GlobalColor`,
    `typing.Optional['Jotbook']` -> `Optional[Jotbook]`."""

    def __init__(self, modules):
        self.modules = modules

    def visit_Attribute(self, node):
        if isinstance(node.value, ast.Name) and node.value.id in self.modules:
            return ast.Name(node.attr)
        return self.generic_visit(node)

    def visit_Constant(self, node):
        if isinstance(node.value, str) and self.in_type:
            return self.visit(ast.parse(node.value, mode="eval").body)
        return node

    def text(self, node, in_type):
        self.in_type = in_type
        return ast.unparse(self.visit(node)) if node is not None else None


def signature_text(fn, plain):
    """One comparable text for a def: parameters with types and defaults, and the result type."""
    a = fn.args
    positional = a.posonlyargs + a.args
    defaults = [None] * (len(positional) - len(a.defaults)) + a.defaults
    parts = [f"{p.arg}: {plain.text(p.annotation, True)} = {plain.text(d, False)}"
             for p, d in zip(positional, defaults) if p.arg != "self"]
    if a.vararg:
        parts.append("*" + a.vararg.arg)
    parts += [f"{p.arg}: {plain.text(p.annotation, True)} = {plain.text(d, False)}"
              for p, d in zip(a.kwonlyargs, a.kw_defaults)]
    result = plain.text(fn.returns, True) if fn.returns is not None else "None"
    return f"({', '.join(parts)}) -> {result}"


def stub_methods(node):
    """{method name: [defs]} of a stub class (overloads together)."""
    methods = {}
    for item in node.body:
        if isinstance(item, ast.FunctionDef):
            methods.setdefault(item.name, []).append(item)
    return methods


@pytest.mark.parametrize("name", MODULES)
def test_every_method_shows_the_same_signature_in_help_and_in_the_stub(name):
    tree = stub_tree(name)
    plain = Plain(sipstub.imported_names(tree))
    module = importlib.import_module(name)
    classes = runtime_classes(module)
    for qualname, node in stub_classes(tree).items():
        cls = classes[qualname]
        bases = [b for b in cls.__mro__[1:] if not b.__module__.startswith("zentrix")]
        methods = stub_methods(node)
        # A method of the module's own that the stub leaves out would have no signature for an IDE.
        own = {n for n, o in vars(cls).items() if not n.startswith("_") and "method" in type(o).__name__
               and not any(hasattr(b, n) for b in bases)}
        assert own <= set(methods), f"{qualname}: not in the stub: {sorted(own - set(methods))}"
        for method, defs in methods.items():
            if method == "__init__":
                doc, title = cls.__doc__, qualname
            else:
                doc, title = getattr(cls, method).__doc__, method
            shown = sorted(signature_text(d, plain) for d in sipstub.signatures(doc, title))
            stubbed = sorted(signature_text(d, plain) for d in defs)
            assert shown == stubbed, f"{qualname}.{method}"
    for fn in (n for n in tree.body if isinstance(n, ast.FunctionDef)):
        shown = [signature_text(d, plain) for d in sipstub.signatures(getattr(module, fn.name).__doc__, fn.name)]
        assert shown == [signature_text(fn, plain)], fn.name


@pytest.mark.parametrize("name", MODULES)
def test_every_type_and_default_in_a_stub_evaluates(name):
    tree = stub_tree(name)
    namespace = {}
    exec(compile(ast.Module([n for n in tree.body if isinstance(n, (ast.Import, ast.ImportFrom))], []),
                 "<stub imports>", "exec"), namespace)
    module = importlib.import_module(name)
    namespace.update(vars(module))
    for fn in (n for n in ast.walk(tree) if isinstance(n, ast.FunctionDef)):
        a = fn.args
        for node in [p.annotation for p in a.posonlyargs + a.args + a.kwonlyargs] + [fn.returns] \
                + a.defaults + a.kw_defaults:
            if node is not None:
                try:
                    eval(compile(ast.Expression(node), "<stub>", "eval"), namespace)
                except Exception as e:
                    pytest.fail(f"{fn.name}: {ast.unparse(node)}: {e!r}")


def test_plotXY_documents_the_24_arguments_it_takes_with_their_real_defaults(qapp):
    from PyQt6.QtGui import QColor
    from zentrix.charts.plotwick import QPlotwick
    (fn,) = sipstub.signatures(QPlotwick.plotXY.__doc__, "plotXY")
    names = [p.arg for p in fn.args.args[1:]]
    assert len(names) == 24 and names[:3] == ["listX", "listY", "series_title"]
    documented = dict(zip(names[2:], (eval(ast.unparse(d), {"QColor": QColor}) for d in fn.args.defaults)))

    def plotted(**options):
        view = QPlotwick()
        view.initialize()
        view.clearChart()
        view.plotXY([0, 1, 2], [5, 3, 4], **options)
        (series,) = view.getSeries()
        return (series.name(), series.pen().color().name(), series.pen().width(), series.pen().style(),
                series.pointsVisible(), [a.alignment() for a in series.attachedAxes()],
                (view.minX, view.maxX, view.minY, view.maxY), series.groupedParameters, series.axisX)

    # Every documented name is taken by keyword, and giving every documented default changes nothing.
    assert plotted(**documented) == plotted()


# A host that uses every module, and in particular the members that replace a Qt member of the same name (an
# attribute in place of a method, or another signature), the way the run-time API has them. Its last line is the
# host's own mistake, which the check must report.
HOST = """\
from PyQt6.QtCore import QModelIndex, Qt
from PyQt6.QtGui import QStandardItem
from PyQt6.QtWidgets import QLabel, QWidget

from zentrix.cellgrid import QCellgrid, QCellgridLimitLines, TableModel
from zentrix.charts.glyphpins import QPointClickedMarker
from zentrix.charts.huewheel import ManageColor
from zentrix.charts.plotwick import QPlotwick
from zentrix.charts.tracewire import QTracewire
from zentrix.jotbook import Jotbook
from zentrix.nodewood import QNodewood
from zentrix.pagedock import QPagedockWidget
from zentrix.rowpick import QRowpick, QRowpickClickedEvent, QRowpickIndexEvent
from zentrix.titlestrip import QTitlestrip


view = QPlotwick()
view.initialize("title", "x", "y")
view.plotXY([0.0, 1.0], [2.0, 3.0], "U", isAxisYRight=True)
view.chart.setTitle("run")
series: QTracewire = QTracewire(view)
# Attributes that a read gives as lists, colours and cursors, used as such.
first: float = series.listX[0] + series.listY[-1]
series.groupedParameters.append("run 7")
corner: float = view.keyZPressScale[0].x()
QRowpick().model.appendRow(QStandardItem("row"))
QRowpickIndexEvent().model.appendRow(QStandardItem("row"))
QRowpickClickedEvent().model.appendRow(QStandardItem("row"))
grid = QCellgrid()
grid.setTable([[1, 2], [3, 4]])
grid.model.rowCount()
table = TableModel([[1, 2]])
count: int = table.rowCount(QModelIndex()) + table.columnCount(QModelIndex())
shown = table.data(table.index(0, 0), Qt.ItemDataRole.DisplayRole)
QCellgridLimitLines().model.appendRow(QStandardItem("row"))
dock = QPagedockWidget()
dock.tabBar.onDetachTabSignal.connect(dock.detachTab)
dock.addTab(QLabel("page"), "page")
window = QWidget()
bar = QTitlestrip(window)
owner: QWidget = bar.parent
point = QPointClickedMarker()
selected: bool = point.isSelected
QNodewood().addRootNode("Run", ["a"])
Jotbook().addLog("started")
colour = ManageColor().getNewColor()
palette = ManageColor()
name: str = palette.listColor[0].upper() + palette.currentColor.name()
shape = dock.tabBar.mouseCursor.shape()
view.setScale("far", 1, 2, 3)
"""


def test_a_host_type_checks_against_the_stubs_with_errors_only_in_its_own_code(tmp_path):
    host = tmp_path / "host.py"
    host.write_text(HOST)
    # The package through MYPYPATH alone: mypy takes a package that it finds on the interpreter's own path for an
    # installed one, and keeps quiet about the errors inside it.
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    env["MYPYPATH"] = str(PACKAGE.parent)
    # --warn-unused-ignores: a stub line that tells the checker to ignore an error it would not report is an error
    # of its own, so the stubs mark exactly the lines that need it.
    run = subprocess.run([sys.executable, "-m", "mypy", "--no-incremental", "--cache-dir", str(tmp_path / "cache"),
                          "--warn-unused-ignores", "--show-error-codes", "--no-color-output", "--no-error-summary",
                          host.name], cwd=tmp_path, env=env, capture_output=True, text=True, timeout=280)
    assert run.stderr == ""
    errors = [line for line in run.stdout.splitlines() if ": error: " in line]
    mistake = HOST.splitlines().index('view.setScale("far", 1, 2, 3)') + 1
    assert [e.split(": error: ")[0] for e in errors] == [f"host.py:{mistake}"], run.stdout
    assert "[arg-type]" in errors[0]
