"""The README's quick start and live-data code, run as written (offscreen, with the event loop cut to a few rounds
or ticks), and its table of plotXY's arguments against the signature plotXY shows."""
import ast
import re
from pathlib import Path

from PyQt6.QtGui import QColor

from hostkit import run_host
from zentrix.charts.plotwick import QPlotwick

README = Path(__file__).resolve().parents[2] / "README.md"
EVENT_LOOP = "sys.exit(app.exec())"


def section(title):
    """The README's section whose heading starts with `title`, and its Python blocks."""
    text = README.read_text().split("## " + title, 1)[1].split("\n## ", 1)[0]
    return text, re.findall(r"```python\n(.*?)```", text, re.S)


def quick_start():
    text, blocks = section("Quick start")
    return text, blocks[0]


def test_the_quick_start_runs_as_written():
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
    run = run_host(code + checks)
    assert run.returncode == 0, run.stderr
    # Nothing else printed: no status line reached the host's updateStatus.
    assert run.stdout == "done\n"


def test_both_live_data_ways_show_every_new_reading_and_frame_it():
    _, (appending, replotting) = section("Live data")
    assert appending.count(EVENT_LOOP) == 1
    # The timer's ticks run until the lists reach `n` readings; then the chart must show all of them.
    ticks = """
from PyQt6.QtTest import QTest
import time

def ticks(n):
    deadline = time.monotonic() + 60
    while len(t) < n and time.monotonic() < deadline:
        QTest.qWait(20)
    assert len(t) >= n, len(t)
    timer.stop()
    (shown,) = view.getSeries()
    assert shown.name() == "U" and shown.count() == len(t) == len(u), (shown.count(), len(t))
    assert [(p.x(), p.y()) for p in shown.points()] == list(zip(t, u))
    assert view.axisX.min() <= min(t) and view.axisX.max() >= max(t), (view.axisX.max(), max(t))
    assert view.axisY.min() <= min(u) and view.axisY.max() >= max(u), (view.axisY.max(), max(u))
    timer.start(100)

ticks(8)
"""
    # The re-plotting tick replaces the appending one on the same timer.
    replot = replotting + """
timer.timeout.disconnect()
timer.timeout.connect(tick)
ticks(12)
print("done")
"""
    run = run_host(appending.replace(EVENT_LOOP, ticks) + replot)
    assert run.returncode == 0, run.stderr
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
