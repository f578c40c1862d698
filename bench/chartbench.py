"""What the chart benchmarks share: one application, settling and painting a widget, the median of timed runs on
fresh widgets, the growth of memory over repeated work, and the plain PyQt6 Qt Charts host they compare against,
at Qt's defaults or drawn as zentrix's chart view draws by default. Run alone it does nothing."""
import gc
import statistics
import sys
import time

from PyQt6.QtCharts import QChartView, QLineSeries, QValueAxis
from PyQt6.QtCore import QEvent, QPointF, Qt, QTimer, qFormatLogMessage, qInstallMessageHandler
from PyQt6.QtGui import QPainter
from PyQt6.QtWidgets import QApplication

SIZE_HINTS = "This plugin does not support propagateSizeHints()"


def _without_size_hints(kind, context, message):
    """Qt's messages as Qt prints them, except the one line the offscreen platform writes for every window shown,
    which would bury the figures."""
    if message != SIZE_HINTS:
        print(qFormatLogMessage(kind, context, message), file=sys.stderr, flush=True)


qInstallMessageHandler(_without_size_hints)
app = QApplication.instance() or QApplication(sys.argv)


def settle(widget):
    widget.resize(1000, 600)
    widget.show()
    for _ in range(3):
        app.processEvents()


def paint(widget):
    """Lays out what is pending and paints once."""
    app.sendPostedEvents(None, QEvent.Type.LayoutRequest)
    widget.repaint()


def paint_through(widget):
    """Lays out what is pending, paints once, then runs every event still pending, so that a step is charged with
    the repaints it leaves behind (a second repaint, a layout posted by the first paint)."""
    paint(widget)
    app.processEvents()


def measure(make, run, runs):
    """Median wall time of run(widget) on a fresh widget that is shown and painted once."""
    times = []
    for _ in range(runs):
        widget = make()
        settle(widget)
        paint(widget)
        t = time.perf_counter()
        run(widget)
        times.append(time.perf_counter() - t)
        widget.close()
        widget.deleteLater()
        app.processEvents()
    return statistics.median(times)


def rss():
    """Resident memory of this process in bytes."""
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * 4096


def memory_growth(cycle, warm, cycles):
    """Growth of resident memory per cycle in bytes over `cycles` calls of cycle() after `warm` calls, run on a
    timer in the application's event loop as a host that re-plots live data runs them, so that Qt's deferred
    deletions run as they do there."""
    seen, count = {}, [0]

    def step():
        cycle()
        count[0] += 1
        if count[0] in (warm, warm + cycles):
            gc.collect()
            seen[count[0]] = rss()
        if count[0] == warm + cycles:
            timer.stop()
            app.quit()

    timer = QTimer()
    timer.timeout.connect(step)
    timer.start(0)
    app.exec()
    return (seen[warm + cycles] - seen[warm]) / cycles


def plain_host():
    """A QChartView with one QLineSeries on two value axes, everything at Qt's defaults."""
    view = QChartView()
    chart = view.chart()
    series = QLineSeries()
    ax, ay = QValueAxis(), QValueAxis()
    chart.addSeries(series)
    chart.addAxis(ax, Qt.AlignmentFlag.AlignBottom)
    chart.addAxis(ay, Qt.AlignmentFlag.AlignLeft)
    series.attachAxis(ax)
    series.attachAxis(ay)
    view.series, view.ax, view.ay = series, ax, ay
    return view


def plain_plot(xs, ys):
    """The plain host's plot, as its users write it: the ranges first (set after replace(), each would make Qt work
    the points' geometry out again), then the points, painted with the repaints it leaves pending."""
    def run(view):
        view.ax.setRange(min(xs), max(xs))
        view.ay.setRange(min(ys), max(ys))
        view.series.replace([QPointF(x, y) for x, y in zip(xs, ys)])
        paint_through(view.viewport())
    return run


def draw_alike(view):
    """A plain QChartView set to look as zentrix's chart view does by default: antialiasing on, the legend on the
    left. Its series show their points (QXYSeries.setPointsVisible) as the view's do."""
    view.setRenderHint(QPainter.RenderHint.Antialiasing)
    view.chart().legend().setAlignment(Qt.AlignmentFlag.AlignLeft)
    return view


def plain_host_drawn_alike():
    """The plain host, drawn as the chart view draws by default, its series' points shown."""
    view = draw_alike(plain_host())
    view.series.setPointsVisible(True)
    return view
