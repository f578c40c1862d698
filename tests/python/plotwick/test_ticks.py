"""The tick bound: cases that stalled the chart or ran it out of memory, each run apart under a time and memory
limit, with the ticks that Qt would lay out checked after every change of an axis."""
import json
import math
import textwrap

import pytest

from hostkit import run_host


ISOLATED = textwrap.dedent("""
    import json, math, os, resource
    if "libasan" not in os.environ.get("LD_PRELOAD", ""):  # AddressSanitizer reserves far more address space
        resource.setrlimit(resource.RLIMIT_AS, (4 << 30, 4 << 30))  # a regression fails here, not on the machine
    from PyQt6.QtCharts import QValueAxis
    from PyQt6.QtWidgets import QApplication
    from zentrix.charts.plotwick import QPlotwick
    app = QApplication([])
    DYNAMIC = QValueAxis.TickType.TicksDynamic
    worst = {"intervals": 0.0, "ulps": math.inf}

    def watch(axis):
        # Connected after the view's own watch: sees what Qt would lay out after each change of the axis.
        def note(*_):
            if axis.tickType() != DYNAMIC or axis.min() > axis.max():
                return
            interval = axis.tickInterval()
            if not interval > 0:
                worst["intervals"] = math.inf
                return
            worst["intervals"] = max(worst["intervals"], axis.max() / interval - axis.min() / interval)
            worst["ulps"] = min(worst["ulps"], interval / math.ulp(max(abs(axis.min()), abs(axis.max()))))
        for signal in (axis.minChanged, axis.maxChanged, axis.tickIntervalChanged, axis.tickAnchorChanged,
                       axis.tickTypeChanged, axis.tickCountChanged):
            signal.connect(note)

    def shown(v):
        for axis in (v.axisX, v.axisY, v.axisYRight):
            watch(axis)
        v.initialize()
        v.resize(800, 600)
        v.show()
        app.processEvents()
        return v

    def painted(v):
        frame = v.grab()  # lays out and paints every tick
        return [frame.width(), frame.height()]

    def state(axis):
        return {"range": [axis.min(), axis.max()], "interval": axis.tickInterval(), "count": axis.tickCount(),
                "dynamic": axis.tickType() == DYNAMIC}
""")


def run_isolated(body, timeout=30):
    """Runs `body` after ISOLATED in a fresh interpreter and returns what its last printed line holds (JSON)."""
    run = run_host(ISOLATED + textwrap.dedent(body), timeout=timeout)
    assert run.returncode == 0, run.stderr[-3000:]
    return json.loads(run.stdout.splitlines()[-1])


def assert_bounded(got):
    assert got["worst"]["intervals"] <= 50 * (1 + 1e-12)
    assert got["worst"]["ulps"] >= 4
    assert got["frame"] == [800, 600]


def test_first_plot_of_999_points_lays_out_few_ticks_at_every_step():
    got = run_isolated("""
        class Host(QPlotwick):
            def __init__(self):
                super().__init__()
                self.computed = []

            def setAxisInterval(self, axis):
                super().setAxisInterval(axis)
                self.computed.append(axis.tickInterval())

        v = shown(Host())
        v.computed.clear()
        v.plotXY([float(i) for i in range(999)], [math.sin(i / 50) for i in range(999)], "data")
        print(json.dumps({"worst": worst, "frame": painted(v), "x": state(v.axisX), "y": state(v.axisY),
                          "computed": v.computed}))
    """)
    assert_bounded(got)
    # the rule's intervals, as before: span 998 / 10, and span 10 from the table (the test line's 2..9 joins the data)
    assert got["x"]["range"] == [0, 998] and got["x"]["interval"] == 99
    assert got["y"]["range"] == [min(math.sin(i / 50) for i in range(999)), 9] and got["y"]["interval"] == 1
    assert got["computed"] == [99, 1]


def test_a_host_override_that_sets_a_fine_interval_is_bounded():
    got = run_isolated("""
        class FineTicks(QPlotwick):
            def setAxisInterval(self, axis):
                axis.setTickInterval(1e-9)

        v = shown(FineTicks())
        v.plotXY([float(i) for i in range(999)], [float(i % 5) for i in range(999)], "data")
        print(json.dumps({"worst": worst, "frame": painted(v), "x": state(v.axisX)}))
    """)
    assert_bounded(got)
    assert got["x"]["interval"] == 99  # the rule's interval for the span stands in for the too fine one


@pytest.mark.parametrize("count", [20000, 2**31 - 1])
def test_a_huge_tick_count_keeps_the_count_and_bounds_the_interval(count):
    got = run_isolated(f"""
        v = shown(QPlotwick())
        v.axisX.setRange(0, 1000)
        v.setTickCountAxis(v.axisX, {count})
        print(json.dumps({{"worst": worst, "frame": painted(v), "x": state(v.axisX), "y": state(v.axisY)}}))
    """)
    assert_bounded(got)
    assert got["x"]["count"] == count and got["x"]["dynamic"]
    assert got["x"]["interval"] == 20  # 1000 / 50
    assert got["y"]["count"] == 10 and got["y"]["interval"] == 0.75  # 2..9 of the test line, as before


def test_nanosecond_timestamps_get_an_interval_that_moves_them():
    got = run_isolated("""
        v = shown(QPlotwick())
        v.plotXY([float(1_700_000_000_000_000_000 + i) for i in range(999)], [float(i % 5) for i in range(999)],
                 "ns")
        print(json.dumps({"worst": worst, "frame": painted(v), "x": state(v.axisX),
                          "series": [p.x() for p in v.getSeries()[-1].points()][:2]}))
    """)
    assert_bounded(got)
    low, high = got["x"]["range"]
    assert low == 1 and high == 1.7e18 + 1024  # the test line's 1..10 joins the data
    assert got["x"]["interval"] == math.trunc((high - low) / 10)  # the rule's, for this range
    assert got["series"] == [1.7e18, 1.7e18]  # 1.7e18 + 1 is 1.7e18 as a float


def test_nanosecond_timestamps_alone_on_the_axis():
    got = run_isolated("""
        v = shown(QPlotwick())
        v.plotXY([float(1_700_000_000_000_000_000 + i) for i in range(999)], [float(i % 5) for i in range(999)],
                 "ns", isScale=True)
        v.autoScale()
        print(json.dumps({"worst": worst, "frame": painted(v), "x": state(v.axisX)}))
    """)
    assert_bounded(got)
    assert got["x"]["range"] == [1.7e18, 1.7e18 + 1024]
    assert got["x"]["interval"] == 1024  # four units in the last place of 1.7e18, not the rule's 102


def test_the_chart_zoom_and_a_host_setting_the_axes_directly_are_bounded_on_every_axis():
    got = run_isolated("""
        v = shown(QPlotwick())
        v.plotXY([0, 1, 2], [100, 200, 300], "right", isAxisYRight=True)
        steps = {}
        v.chart.zoom(0.01)  # the chart's own zoom out: 100 times the span
        steps["zoom"] = state(v.axisX)
        v.axisX.setRange(0, 1e6)
        steps["range"] = v.axisX.tickInterval()
        for interval in (0, -3, 1e-6):
            v.axisX.setTickInterval(interval)
            steps[str(interval)] = v.axisX.tickInterval()
        v.axisX.setTickAnchor(2.0**100)
        steps["far anchor"] = v.axisX.tickInterval()
        v.axisYRight.setTickType(QValueAxis.TickType.TicksDynamic)  # Qt's default interval is 0
        v.axisYRight.setRange(-1e300, 1e300)
        v.axisY.setRange(-1.7976931348623157e308, 1.7976931348623157e308)
        print(json.dumps({"worst": worst, "frame": painted(v), "steps": steps, "right": state(v.axisYRight),
                          "y": state(v.axisY)}))
    """)
    assert_bounded(got)
    steps = got["steps"]
    low, high = steps["zoom"]["range"]
    assert high - low >= 999 and steps["zoom"]["interval"] >= (high - low) / 50
    assert steps["range"] == 1e5 and steps["0"] == 1e5 and steps["-3"] == 1e5 and steps["1e-06"] == 1e5
    assert steps["far anchor"] == 2.0**50  # four units in the last place of the anchor
    assert got["right"]["dynamic"] and got["y"]["range"][1] == 1.7976931348623157e308


def test_a_huge_fixed_tick_count_is_laid_out_with_bounded_dynamic_ticks():
    got = run_isolated("""
        v = shown(QPlotwick())
        v.isTickDynamicAxisX = False
        v.setTickTypeAxisX()
        v.axisX.setRange(0, 1000)
        steps = {}
        v.setTickCountAxis(v.axisX, 100)  # the menu's largest count: Qt's own fixed ticks
        steps["100"] = state(v.axisX)
        v.setTickCountAxis(v.axisX, 20000)
        steps["20000"] = state(v.axisX)
        steps["20000 frame"] = painted(v)
        v.axisX.setTickCount(2**31 - 1)
        steps["2**31-1"] = state(v.axisX)
        steps["2**31-1 frame"] = painted(v)
        v.axisX.setRange(0, 10)
        steps["narrower"] = state(v.axisX)
        v.setTickCountAxis(v.axisX, 7)
        steps["back to 7"] = state(v.axisX)
        v.axisX.setTickCount(5000)
        v.isTickDynamicAxisX = True  # the view chooses dynamic ticks while they stand in for fixed ones
        v.setTickTypeAxisX()
        v.setTickCountAxis(v.axisX, 10)
        steps["chosen dynamic"] = state(v.axisX)
        print(json.dumps({"worst": worst, "frame": painted(v), "steps": steps}))
    """)
    assert_bounded(got)
    steps = got["steps"]
    assert steps["100"]["count"] == 100 and not steps["100"]["dynamic"]
    for name, count in (("20000", 20000), ("2**31-1", 2**31 - 1)):
        assert steps[name]["count"] == count and steps[name]["dynamic"]
        assert steps[name]["interval"] == 20 and steps[name + " frame"] == [800, 600]
    assert steps["narrower"]["interval"] == 1  # follows the range: the rule's interval for span 10
    assert steps["back to 7"]["count"] == 7 and not steps["back to 7"]["dynamic"]
    assert steps["chosen dynamic"]["dynamic"] and steps["chosen dynamic"]["count"] == 10
