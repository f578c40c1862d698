"""The README's quick start, run as written (offscreen, with the event loop cut to a few rounds), and its table of
plotXY's arguments against the signature plotXY shows."""
import ast
import os
import re
import subprocess
import sys
from pathlib import Path

from PyQt6.QtGui import QColor

import zentrix
from zentrix.charts.plotwick import QPlotwick

README = Path(__file__).resolve().parents[2] / "README.md"
EVENT_LOOP = "sys.exit(app.exec())"


def quick_start():
    section = README.read_text().split("## Quick start", 1)[1].split("\n## ", 1)[0]
    return section, re.search(r"```python\n(.*?)```", section, re.S).group(1)


def test_the_quick_start_runs_as_written(tmp_path):
    _, code = quick_start()
    assert code.count(EVENT_LOOP) == 1
    code = code.replace(EVENT_LOOP, "for _ in range(5):\n    app.processEvents()")
    checks = """
u, t = chart.getSeries()
assert (u.name(), t.name()) == ("U", "T") and u.count() == t.count() == 200
assert chart.axisY in u.attachedAxes() and chart.axisYRight in t.attachedAxes()
assert (chart.axisYRight.min(), chart.axisYRight.max()) == (18, 27)
assert (chart.axisY.min(), chart.axisY.max()) == (-1.5, 1.5)
assert chart.isVisible() and chart.chart.title() == "Run 7"
print("done")
"""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", PYTHONPATH=str(Path(zentrix.__file__).parents[1]))
    run = subprocess.run([sys.executable, "-c", code + checks], cwd=tmp_path, env=env, capture_output=True,
                         text=True, timeout=120)
    assert run.returncode == 0, run.stderr
    # Nothing else printed: no status line reached the host's updateStatus.
    assert run.stdout == "done\n"


def test_the_plotXY_table_lists_every_argument_with_the_default_plotXY_has():
    section, _ = quick_start()
    rows = re.findall(r"^\| `(\w+)` \| ([^|]+) \|", section, re.M)
    (fn,) = [ast.parse(f"def _{line[len('plotXY'):]}: ...").body[0]
             for line in QPlotwick.plotXY.__doc__.splitlines() if line.startswith("plotXY(")]
    names = [p.arg for p in fn.args.args[1:]]
    shown = dict(zip(names[len(names) - len(fn.args.defaults):], fn.args.defaults))
    assert [name for name, _ in rows] == names
    for name, default in rows:
        default = default.strip()
        if name not in shown:
            assert default == "required", name
            continue
        value = eval(default.strip("`"), {"QColor": QColor})
        assert value == eval(ast.unparse(shown[name]), {"QColor": QColor}), name
