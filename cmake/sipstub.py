"""Completes the PEP 484 stub that sip-build writes for a module from the docstrings SIP compiled into it.

sip-build writes every default of a stub as `...`, and a method that parses its own arguments (/NoArgParser/) as
`(self, listX, listY, *a2)`. The module's docstrings, which help() shows, carry the real defaults (from the C++
declaration or /TypeHintValue/), and such a method's %Docstring starts with its full signature: this copies
both into the stub, so that an IDE and help() show one signature. Names in the copied text are qualified the
way the stub itself qualifies them (`QColor` -> `QtGui.QColor`, `Optional` -> `typing.Optional`).
"""
import ast
import builtins
import re

# The names that SIP's docstrings take from the typing module.
TYPING = ("Any", "Callable", "Dict", "Iterable", "Iterator", "List", "Literal", "Mapping", "Optional",
          "Sequence", "Set", "Tuple", "Type", "Union")

# Members that stand where Qt has a member of the same name: an attribute in place of Qt's method, or a method that
# takes other parameters than Qt's. The Python API keeps them as they are; the stub tells type checkers so on their
# lines, with the code of the error they would report, so that a host's check shows only the host's own errors.
REPLACES_QT = {
    "QPlotwick.chart": "assignment",
    "QRowpick.model": "assignment",
    "QRowpickIndexEvent.model": "assignment",
    "QRowpickClickedEvent.model": "assignment",
    "QCellgrid.model": "assignment",
    "QCellgridLimitLines.model": "assignment",
    "TableModel.rowCount": "override",
    "TableModel.columnCount": "override",
    "TableModel.data": "override",
    "QPagedockWidget.tabBar": "assignment",
    "QTitlestrip.parent": "assignment",
    "QPointClickedMarker.isSelected": "assignment",
}

# SIP types an attribute as the values that an assignment to it takes (a QList as an Iterable, a QColor as a Union
# with what converts to one); a read gives the converted object. These attributes are typed as what a read gives,
# so that a host's `series.listX[0]` or `palette.currentColor.name()` type-checks.
READ_TYPES = {
    "QTracewire.listX": "typing.List[float]",
    "QTracewire.listY": "typing.List[float]",
    "QTracewire.groupedParameters": "typing.List[typing.Any]",
    "QPlotwick.keyZPressScale": "typing.List[QtCore.QPointF]",
    "ManageColor.listColor": "typing.List[str]",
    "ManageColor.currentColor": "QtGui.QColor",
    "TabBar.mouseCursor": "QtGui.QCursor",
}

_STRVAR = re.compile(r'PyDoc_STRVAR\((doc_\w+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\);')
_LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
_ESCAPE = re.compile(r"\\([0-7]{1,3}|.)")
_CLASS_MARK = "\1"  # SIP's mark before the constructors' part of a class docstring


def _unescape(text):
    def one(match):
        c = match.group(1)
        if c[0] in "01234567":
            return chr(int(c, 8))
        return {"n": "\n", "t": "\t", "r": "\r"}.get(c, c)
    return _ESCAPE.sub(one, text)


def docstrings(code):
    """{C name of the docstring (doc_Class_method, doc_Class, doc_function): text} of a module's C++ code."""
    return {m.group(1): "".join(_unescape(s) for s in _LITERAL.findall(m.group(2)))
            for m in _STRVAR.finditer(code)}


def signatures(text, name):
    """The lines of a docstring that are signatures of `name`, as ast.FunctionDef nodes, in docstring order."""
    found = []
    for line in (text or "").splitlines():
        line = line.lstrip(_CLASS_MARK).strip()
        if not line.startswith(name + "("):
            continue
        try:
            found.append(ast.parse(f"def _{line[len(name):]}: ...").body[0])
        except SyntaxError:
            continue
    return found


def imported_names(tree):
    """The names that a stub's imports bind (typing, QtCore, glyphpins, PyQt6, ...)."""
    names = set()
    for node in tree.body:
        if isinstance(node, ast.Import):
            names.update((a.asname or a.name).split(".")[0] for a in node.names)
        elif isinstance(node, ast.ImportFrom):
            names.update(a.asname or a.name for a in node.names)
    return names


def parameter_names(fn):
    """The parameter names of a def, `self` left out (a constructor's docstring has none)."""
    a = fn.args
    names = [p.arg for p in a.posonlyargs + a.args + a.kwonlyargs]
    if a.vararg:
        names.append("*" + a.vararg.arg)
    if a.kwarg:
        names.append("**" + a.kwarg.arg)
    return [n for n in names if n != "self"]


def _defaults(fn):
    """{parameter name: default node} of a def."""
    a = fn.args
    positional = a.posonlyargs + a.args
    found = dict(zip([p.arg for p in positional[len(positional) - len(a.defaults):]], a.defaults))
    found.update((p.arg, d) for p, d in zip(a.kwonlyargs, a.kw_defaults) if d is not None)
    return found


class _Qualifier(ast.NodeTransformer):
    def __init__(self, names, known):
        self.names, self.known, self.unknown = names, known, set()

    def visit_Name(self, node):
        if node.id in self.names:
            return ast.copy_location(ast.parse(self.names[node.id], mode="eval").body, node)
        if node.id not in self.known:
            self.unknown.add(node.id)
        return node


def _render(fn):
    """A def on one line, PEP 8 spaced: `def name(self, a: int = 1, *a2) -> None: ...`."""
    a = fn.args
    defaults = _defaults(fn)

    def parameter(p, prefix=""):
        text = prefix + p.arg
        if p.annotation is not None:
            text += ": " + ast.unparse(p.annotation)
        if not prefix and p.arg in defaults:
            text += (" = " if p.annotation is not None else "=") + ast.unparse(defaults[p.arg])
        return text

    parts = [parameter(p) for p in a.posonlyargs]
    if a.posonlyargs:
        parts.append("/")
    parts += [parameter(p) for p in a.args]
    if a.vararg:
        parts.append(parameter(a.vararg, "*"))
    elif a.kwonlyargs:
        parts.append("*")
    parts += [parameter(p) for p in a.kwonlyargs]
    if a.kwarg:
        parts.append(parameter(a.kwarg, "**"))
    returns = ast.unparse(fn.returns) if fn.returns is not None else "None"
    return f"def {fn.name}({', '.join(parts)}) -> {returns}: ..."


def complete(stub, code):
    """The stub with the docstrings' defaults and hand-written signatures; ValueError names what it cannot
    resolve."""
    docs = docstrings(code)
    tree = ast.parse(stub)
    modules = imported_names(tree)
    defined = {n.id for n in ast.walk(tree) if isinstance(n, ast.Name)} | {
        n.name for n in ast.walk(tree) if isinstance(n, ast.ClassDef)}
    # A name that the stub reaches through a module (QtGui.QColor) is written that way in what is copied.
    qualified = {n: "typing." + n for n in TYPING}
    for node in ast.walk(tree):
        if isinstance(node, ast.Attribute) and isinstance(node.value, ast.Name) and node.value.id in modules:
            qualified.setdefault(node.attr, f"{node.value.id}.{node.attr}")
    qualify = _Qualifier(qualified, set(dir(builtins)) | modules | defined)

    lines = stub.splitlines(keepends=True)
    used = {}

    def visit(body, scope):
        for node in body:
            if isinstance(node, ast.ClassDef):
                visit(node.body, scope + [node.name])
            elif isinstance(node, ast.FunctionDef):
                if node.name == "__init__":
                    key, name = "doc_" + "_".join(scope), ".".join(scope)
                else:
                    key, name = "doc_" + "_".join(scope + [node.name]), node.name
                if complete_def(node, signatures(docs.get(key, ""), name), used.setdefault(key, {})):
                    line = lines[node.lineno - 1]
                    indent = line[:len(line) - len(line.lstrip())]
                    lines[node.lineno - 1] = indent + _render(node) + "\n"

    def complete_def(fn, found, used_here):
        names = parameter_names(fn)
        matching = [s for s in found if parameter_names(s) == names]
        # Overloads with the same parameter names pair up in order.
        nth = used_here.get(tuple(names), 0)
        used_here[tuple(names)] = nth + 1
        if nth < len(matching):
            written = _defaults(matching[nth])
            changed = False
            for params, defaults in ((fn.args.posonlyargs + fn.args.args, fn.args.defaults),
                                     (fn.args.kwonlyargs, fn.args.kw_defaults)):
                offset = len(params) - len(defaults)
                for i, d in enumerate(defaults):
                    p = params[offset + i]
                    if isinstance(d, ast.Constant) and d.value is Ellipsis and p.arg in written:
                        defaults[i] = qualify.visit(written[p.arg])
                        changed = True
            return changed
        if fn.args.vararg is not None and found:
            # A method that parses its own arguments: its %Docstring's first line is the signature.
            written = qualify.visit(found[0])
            has_self = any(p.arg == "self" for p in fn.args.args)
            fn.args = written.args
            if has_self and not any(p.arg == "self" for p in fn.args.args):
                fn.args.args.insert(0, ast.arg("self"))
            fn.returns = written.returns
            return True
        return False

    visit(tree.body, [])
    if qualify.unknown:
        raise ValueError("names that the stub cannot resolve: " + ", ".join(sorted(qualify.unknown)))
    _annotate_members(tree, lines)
    return "".join(lines)


def _member_lines(classes, member):
    """The stub's line indexes of `member` ("Class.name": a method's overloads or an attribute)."""
    owner, name = member.split(".")
    found = [n for n in classes[owner].body
             if isinstance(n, ast.FunctionDef) and n.name == name
             or isinstance(n, ast.Assign) and any(isinstance(t, ast.Name) and t.id == name for t in n.targets)
             or isinstance(n, ast.AnnAssign) and isinstance(n.target, ast.Name) and n.target.id == name]
    if not found:
        raise ValueError(f"{member} is not in the stub")
    return [node.lineno - 1 for node in found]


def _annotate_members(tree, lines):
    """Types each attribute of READ_TYPES as such, and appends the ignore comment of REPLACES_QT to the line of each
    such member of the stub's classes."""
    classes = {node.name: node for node in ast.walk(tree) if isinstance(node, ast.ClassDef)}
    for member, hint in READ_TYPES.items():
        if member.split(".")[0] in classes:
            for i in _member_lines(classes, member):
                lines[i] = lines[i].split("# type:")[0] + f"# type: {hint}\n"
    for member, code in REPLACES_QT.items():
        if member.split(".")[0] in classes:
            for i in _member_lines(classes, member):
                lines[i] = lines[i].rstrip("\n") + f"  # type: ignore[{code}]\n"
