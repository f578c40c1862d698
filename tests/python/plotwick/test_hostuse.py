"""The chart view used the way host applications use it: Python subclasses, events before the view is shown,
slots that change the chart while it emits, objects that the host keeps after the chart let go of them. Every
case that once took the interpreter down runs in a fresh one, so a crash fails only its own test."""
import os
import textwrap
from pathlib import Path

import pytest
from PyQt6.QtCore import QPointF
from PyQt6.QtWidgets import QApplication

from hostkit import all_deleted, deleted_by_host, run_host
from plotkit import MAPPING_CHANGES

HOST = """
    from PyQt6.QtCore import QPoint, QPointF, Qt
    from PyQt6.QtGui import QColor
    from PyQt6.QtWidgets import QApplication
    from zentrix.charts.glyphpins import QCalloutMarker
    from zentrix.charts.plotwick import QPlotwick

    app = QApplication([])

    def shown(view):
        view.initialize()
        view.show()
        view.resize(800, 600)
        app.processEvents()
        app.processEvents()
        return view

    def names(view):
        return [s.name() for s in view.getSeries()]
"""


def run_chart(code, env=None):
    """Runs `code` after HOST's set-up in a fresh interpreter; returns what it printed. `env` adds variables to its
    environment."""
    # glibc fills freed memory with a pattern, so code that runs on in a deleted series fails here too
    run = run_host(textwrap.dedent(HOST) + textwrap.dedent(code),
                   env={"PYTHONMALLOC": "malloc", "MALLOC_PERTURB_": "165", **(env or {})})
    assert run.returncode == 0, run.stderr
    return run.stdout.splitlines()


def test_a_python_subclass_takes_connections_and_events_before_and_after_show():
    out = run_chart("""
        class Chart(QPlotwick):
            def setupSignals(self):
                self.records = []
                self.signalSeriesListChanged.connect(self.records.append)

        early = Chart(None)
        app.processEvents()                     # events before the view was ever shown
        early.destroyed.connect(lambda: None)
        v = shown(Chart(None, objectName="plot"))
        v.clearChart()
        v.plotXY([0, 1], [1, 2], "a")
        v.seriesListChangedEvent()
        print(v.objectName(), v.records)
    """)
    assert out[-1] == "plot [[], [['a', True]]]"


# The box written apart from the callout's origin leaves the area that the pointer spanned.
TAKE_OFF_CHANGES = {**MAPPING_CHANGES,
                    "rect written apart": ("", "for c in callouts(v): c.rect = QRectF(300, 250, 120, 30)")}


@pytest.mark.parametrize("change", TAKE_OFF_CHANGES)
def test_callouts_taken_off_after_a_change_of_the_mapping_leave_the_scene_whole(change):
    setup, code = TAKE_OFF_CHANGES[change]
    out = run_chart(f"""
        from PyQt6 import sip
        from PyQt6.QtCore import QRectF

        def callouts(view):
            return [i for i in view.items() if isinstance(i, QCalloutMarker)]

        v = shown(QPlotwick())
        {setup}
        for text in ("removed", "deleted", "cleared", "cleared too"):
            v.insertCalloutMarker(QPointF(5, 5), text)
        for c in callouts(v):
            c.setPos(70, 20)                     # dragged up and left: the pointer spans much of the chart
        everywhere = v.viewport().rect()
        v.items(everywhere)                      # the scene files the callouts where they are now
        {code}
        by_text = {{c.text: c for c in callouts(v)}}
        v.removeCalloutMarker(by_text["removed"])
        v.items(everywhere)
        sip.delete(by_text["deleted"])
        v.items(everywhere)
        v.clearAllMarkers()
        app.processEvents()
        v.items(everywhere)
        v.grab()
        print(len(callouts(v)))
        v.insertCalloutMarker(QPointF(5, 5), "kept")
        sip.delete(v)                            # the view goes with a callout on it, quietly
        app.processEvents()
    """)
    assert out == ["0"]


def test_a_callout_follows_its_anchor_when_laid_out_again(view):
    v = view
    v.insertCalloutMarker(v.getSeries()[0].points()[2], "peak")
    callout = [i for i in v.chart.childItems() if type(i).__name__ == "QCalloutMarker"][0]
    before = callout.pos()
    v.plotXY([-100, 100], [-100, 100], "wide")
    assert callout.pos() == before  # the box stays until it is laid out again
    v.updateCalloutMarkersGeometry()
    tip = v.chart.mapToPosition(callout.anchor)
    assert callout.pos() == tip + QPointF(10, -50)
    assert callout.sceneBoundingRect().contains(tip)


def test_slots_that_clear_the_chart_while_series_are_being_removed():
    out = run_chart("""
        v = shown(QPlotwick())
        v.clearChart()
        v.plotXY([0, 1], [0, 1], "a1")
        v.plotXY([0, 1], [1, 0], "a2")
        v.plotXY([0, 1], [1, 1], "b")
        records = []
        def clear_when_told(record):
            records.append(record)
            if record:
                v.clearChart()
        v.signalSeriesListChanged.connect(clear_when_told)
        v.deleteSeries("a")                     # the slot clears the chart after the first removal
        print(records, names(v))
        v.plotXY([0, 1], [0, 1], "c")
        v.plotXY([0, 1], [1, 0], "d")
        v.markerPointSelected.selectedSeries = v.getSeries()[0]
        v.markerPointSelected.selectedPoint = QPointF(0, 0)
        v.markerPointSelected.isSelected = True
        v.removeAllSeriesExceptSelected()
        print(names(v))
        from PyQt6 import sip
        w = shown(QPlotwick())
        w.plotXY([0, 1], [0, 1], "a1")
        w.plotXY([0, 1], [1, 0], "a2")
        w.signalSeriesListChanged.connect(lambda record: sip.delete(w))  # the host drops the whole view
        w.deleteSeries("a")
        print(sip.isdeleted(w))
    """)
    assert out[-3:] == ["[[['a2', True], ['b', True]], []] []", "[]", "True"]


@pytest.mark.parametrize("take_off", ["v.seriesAtIndexRemove(0)", "v.deleteSeries('a')",
                                      "v.removeAllSeriesExceptSelected()"])
def test_a_series_taken_off_the_chart_stays_usable_for_the_host_that_holds_it(take_off):
    out = run_chart(f"""
        v = shown(QPlotwick())
        v.clearChart()
        v.plotXY([0, 1, 2], [0, 1, 2], "a")
        v.plotXY([0, 1, 2], [2, 1, 0], "b")
        s, b = v.getSeries()
        v.markerPointSelected.selectedSeries = b
        v.markerPointSelected.selectedPoint = QPointF(0, 2)
        v.markerPointSelected.isSelected = True
        {take_off}
        assert names(v) == ["b"] and s.chart() is None
        s.setWidth(3)
        s.setLineColor(QColor("red"))
        s.setVisible(False)
        s.setVisible(True)
        s.setName("x")
        s.replace([QPointF(0, 1), QPointF(1, 2)])
        s.append(3, 3)
        s.setLineSymbol("", "circle", QColor("blue"), 8)
        s.highlightSeries()
        app.processEvents()
        print(s.name(), s.getWidth(), s.color().name(), len(s.points()))
        s.plotXY([5, 6], [7, 8], "again")       # the series puts itself on its chart again
        s.setWidth(5)
        v.grab()
        print(names(v), s.getWidth(), len(s.points()))
    """)
    assert out[-2:] == ["x 2 #ff0000 3", "['b', 'again'] 5 5"]


BENCH = Path(__file__).parents[3] / "bench"  # chartbench measures memory the way the benchmarks do

# A series taken off the chart is freed unless a host holds it. Code run after HOST's set-up: `v` is a shown view
# whose last series is "cycle", `select(s)` selects a point of `s`, and each entry takes "cycle" off the chart.
REMOVALS = {
    "deleteSeries": "v.deleteSeries('cycle')",
    "seriesAtIndexRemove": "v.seriesAtIndexRemove(-1)",
    "removeAllSeriesExceptSelected": "select(v.getSeries()[0]); v.removeAllSeriesExceptSelected()",
    "Delete key": "select(v.getSeries()[-1]); QTest.keyClick(v, Qt.Key.Key_Delete)",
}

REMOVING = """
    import gc, sys, weakref
    from PyQt6.QtCharts import QAbstractSeries
    from PyQt6.QtTest import QTest

    def select(s):
        marker = v.markerPointSelected
        marker.selectedSeries, marker.selectedPoint, marker.isSelected = s, QPointF(0, 0), True

    def remove():
        {removal}

    def kept_by_view():
        return [s.name() for s in v.findChildren(QAbstractSeries)]

    v = shown(QPlotwick())
"""


def run_removing(removal, code):
    """Runs `code` after REMOVING's set-up with `removal`'s code as remove()."""
    return run_chart(textwrap.dedent(REMOVING.format(removal=removal)) + textwrap.dedent(code))


@pytest.mark.parametrize("removal", REMOVALS)
def test_plotting_and_removing_series_for_ever_keeps_memory_as_flat_as_clearing_the_chart(removal):
    if "libasan" in os.environ.get("LD_PRELOAD", ""):
        pytest.skip("AddressSanitizer keeps freed memory in quarantine")
    out = run_removing(REMOVALS[removal], f"""
        sys.path.insert(0, {str(BENCH)!r})
        from chartbench import memory_growth

        xs, ys = list(range(500)), [float(i % 17) for i in range(500)]

        def growth(take_off):
            def cycle():
                v.plotXY(xs, ys, "cycle")
                take_off()
            return memory_growth(cycle, warm=200, cycles=1000)

        cleared = growth(v.clearChart)
        v.plotXY([0, 1], [0, 1], "kept")
        removed = growth(remove)
        print(cleared, removed, len(kept_by_view()), names(v))
    """)
    cleared, removed, kept, on_chart = out[-1].split(" ", 3)
    # A series that stayed behind costs about 20 kB here.
    assert float(removed) < max(float(cleared), 0) + 1024, out[-1]
    assert kept == "0" and on_chart == "['kept']"


@pytest.mark.parametrize("removal", REMOVALS)
def test_a_removed_series_is_destroyed_unless_the_host_holds_it_and_then_when_the_host_lets_go(removal):
    out = run_removing(REMOVALS[removal], """
        from zentrix.charts.tracewire import QTracewire

        class HostSeries(QTracewire):
            def checkForStr(self):
                return super().checkForStr()

        gone = []
        def plot(kind):
            if kind == "plotted":
                v.plotXY([0, 1, 2], [0, 1, 2], "cycle")
            else:                                # the host's own subclass, owned by the chart it is on
                HostSeries(v).plotXY([0, 1, 2], [0, 1, 2], "cycle")
            s = v.getSeries()[-1]
            s.destroyed.connect(lambda: gone.append(kind))
            return s

        for kind in ("plotted", "host's"):
            plot(kind)                           # the host keeps nothing of it
            remove()
            print(kind, "unheld:", gone, kept_by_view())
            gone.clear()
            held = plot(kind)
            remove()
            held.setWidth(4)
            held.append(3, 3)
            print(kind, "held:", held.name(), held.getWidth(), len(held.points()), held.chart(), gone,
                  kept_by_view())
            ref = weakref.ref(held)
            del held
            gc.collect()
            print(kind, "dropped:", gone, ref() is None)
            gone.clear()
        v.clearChart()
        v.grab()
    """)
    assert out[-6:] == [
        "plotted unheld: ['plotted'] []",
        "plotted held: cycle 4 4 None [] []",
        "plotted dropped: ['plotted'] True",
        "host's unheld: [\"host's\"] []",
        "host's held: cycle 4 4 None [] []",
        "host's dropped: [\"host's\"] True",
    ]


@pytest.mark.parametrize("removal", REMOVALS)
def test_a_slot_on_a_removed_series_destroyed_signal_may_clear_the_chart(removal):
    out = run_removing(REMOVALS[removal], """
        for name in ("cycle", "other", "cycle"):
            v.plotXY([0, 1, 2], [0, 1, 2], name)
        for s in v.getSeries()[1::2]:            # the first series removed, whichever way
            s.destroyed.connect(v.clearChart)
        del s
        remove()
        v.plotXY([0, 1], [1, 0], "after")
        v.grab()
        print(names(v), kept_by_view())
    """)
    assert out == ["['after'] []"]  # and no failure: the removal walks on over what is still on the chart


def test_the_selected_series_lives_while_the_point_marker_names_it():
    out = run_removing("v.deleteSeries('cycle')", """
        v.plotXY([0, 1, 2], [0, 1, 2], "cycle")
        gone = []
        v.getSeries()[-1].destroyed.connect(lambda: gone.append("cycle"))
        select(v.getSeries()[-1])
        remove()
        print(v.getSelectedSeries().name(), gone)   # the square stays on it
        v.clearAllMarkers()
        print(gone, kept_by_view())
    """)
    assert out[-2:] == ["cycle []", "['cycle'] []"]


# A host's slot on a signal that a series emits from its own input handler, with the series `s` at hand; each
# change may take `s` off the chart while the handler has yet to finish.
SLOT_CHANGES = ["v.clearChart()", "v.deleteSeries('line')", "v.seriesAtIndexRemove(0)"]


@pytest.mark.parametrize("change", SLOT_CHANGES)
@pytest.mark.parametrize("signal", ["doubleClicked", "pressed"])
def test_a_slot_on_a_series_own_signal_may_clear_the_chart_or_remove_the_series(signal, change):
    out = run_chart(f"""
        from PyQt6.QtTest import QTest

        class Host(QPlotwick):
            pass

        for cls in (QPlotwick, Host):
            v = shown(cls())
            v.clearChart()
            v.plotXY([0, 10], [0, 10], "line")  # two points: the middle of the line is no data point
            v.plotXY([0, 10], [10, 0], "other")
            app.processEvents()
            s = v.getSeries()[0]
            seen = []
            def slot(point):
                {change}
                try:
                    s.setLineColor(QColor("red"))
                    s.setVisible(False)
                    s.append(3, 4)
                    seen.append(len(s.points()))
                except RuntimeError:
                    seen.append("RuntimeError")
            s.{signal}.connect(slot)
            at = v.chart.mapToPosition(QPointF(2.5, 2.5)).toPoint()
            QTest.mouseMove(v.viewport(), at)
            if "{signal}" == "doubleClicked":
                QTest.mouseDClick(v.viewport(), Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, at)
            else:
                QTest.mousePress(v.viewport(), Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, at)
                QTest.mouseRelease(v.viewport(), Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, at)
            app.processEvents()
            try:
                after = s.name()
            except RuntimeError:
                after = "RuntimeError"
            v.grab()
            print(cls.__name__, seen, after, names(v))
            del s
    """)
    # the series works in the slot; cleared with the chart it is destroyed once its handler is over
    after, left = ("RuntimeError", []) if "clear" in change else ("line", ["other"])
    assert out[-2:] == [f"{cls} [3] {after} {left}" for cls in ("QPlotwick", "Host")]


def test_paste_of_a_table_without_numbers_asks_nothing_and_keeps_the_chart(view, capsys):
    QApplication.clipboard().setText("1,5\t2,5\n3,5\t4,5")
    view.plotPastedData()  # a question would block here: the test has no one to answer it
    assert [s.name() for s in view.getSeries()] == ["test line"] and capsys.readouterr().out == ""


@pytest.mark.parametrize("length", [10, 1000, 5000])
@pytest.mark.parametrize("bad, error", [(None, TypeError), (10 ** 400, OverflowError)])
def test_an_item_without_a_number_raises_the_same_error_with_or_without_downsampling(view, capsys, length, bad,
                                                                                   error):
    xs, ys = list(range(length)), [float(i) for i in range(length)]
    for lists in ((xs, ys[:length // 2] + [bad] + ys[length // 2 + 1:]), (xs[:3] + [bad] + xs[4:], ys)):
        copies = [list(l) for l in lists]
        with pytest.raises(error):
            view.plotXY(*lists, "bad")
        assert [list(l) for l in lists] == copies
    assert [s.name() for s in view.getSeries()] == ["test line"] and capsys.readouterr().out == ""


def test_a_ratio_of_any_size_from_one_up_keeps_one_bucket_on_every_way_to_downsample():
    # Bucket widths past the list once overflowed the bucket positions: a crash for lists and arrays, an endless
    # loop for iterators and downsampleList.
    ratios = (1.0, 9.3e15, 1e300, 1.7e308)
    out = run_chart(f"""
        import numpy as np

        class Host(QPlotwick):
            def updateStatus(self, status):
                print("status", status)

        v = shown(Host())
        ys = [float((i * 37) % 101) for i in range(1, 1001)]
        hosts = {{"list": lambda: (list(range(1000)), ys), "tuple": lambda: (tuple(range(1000)), tuple(ys)),
                 "numpy": lambda: (np.arange(1000.0), np.array(ys)), "iterator": lambda: (iter(range(1000)), iter(ys))}}
        for ratio in {ratios}:
            for name, lists in hosts.items():
                v.plotXY(*lists(), name, ratioDownSample=ratio)
                print(ratio, name, [(p.x(), p.y()) for p in v.getSeries()[-1].points()])
            print(ratio, "downsampleList", v.downsampleList(list(range(1000)), ys, ratio))
    """)
    # the first sample, the whole list's maximum (100 at index 29), its minimum (0 at index 100), the last sample
    assert out == [line for ratio in ratios for line in
                   [f"{ratio} {name} [(0.0, 37.0), (29.0, 100.0), (100.0, 0.0), (999.0, 34.0)]"
                    for name in ("list", "tuple", "numpy", "iterator")]
                   + [f"{ratio} downsampleList ([0.0, 29.0, 100.0, 999.0], [37.0, 100.0, 0.0, 34.0])"]]


# The arrays are broadcast views of one number; only the library's own copies would be large. The address space is
# bounded, so that those copies fail whatever memory the machine has (under ASan, by its own bound).
BOUNDED_MEMORY = """
    import os
    import resource
    import numpy as np

    if "asan" not in os.environ.get("LD_PRELOAD", ""):
        with open("/proc/self/statm") as f:
            used = int(f.read().split()[0]) * os.sysconf("SC_PAGE_SIZE")
        resource.setrlimit(resource.RLIMIT_AS, (used + 2 ** 31, resource.RLIM_INFINITY))

    def huge(n):
        return np.broadcast_to(np.float64(1), (n,))
"""


def run_in_bounded_memory(code):
    asan = os.environ.get("ASAN_OPTIONS")
    return run_chart(textwrap.dedent(BOUNDED_MEMORY) + textwrap.dedent(code),
                     env={"ASAN_OPTIONS": asan + ":max_allocation_size_mb=2048"} if asan else None)


def test_data_too_large_for_memory_raises_MemoryError_and_leaves_the_chart_as_it_was():
    # A failed allocation once ended the host: "terminate called after throwing an instance of 'std::bad_alloc'".
    out = run_in_bounded_memory("""
        from zentrix.charts.tracewire import QTracewire

        class Host(QPlotwick):
            def updateStatus(self, status):
                print("status", status)

        v = shown(Host())
        calls = {
            "plotXY": lambda: v.plotXY(huge(3 * 10 ** 9), huge(3 * 10 ** 9), "whole", isDownSample=False),
            "plotXY downsampled": lambda: v.plotXY(huge(10 ** 12), huge(10 ** 12), "downsampled"),
            "plotXY downsampled, X an iterator": lambda: v.plotXY(iter([]), huge(10 ** 12), "downsampled"),
            "downsampleList": lambda: v.downsampleList(huge(10 ** 12), huge(10 ** 12)),
            "plotLimitLine": lambda: v.plotLimitLine(huge(3 * 10 ** 9), huge(3 * 10 ** 9)),
            "QTracewire.plotXY": lambda: QTracewire().plotXY(huge(3 * 10 ** 9), huge(3 * 10 ** 9), "series"),
        }
        for name, call in calls.items():
            try:
                call()
                print(name, "returned")
            except MemoryError:
                print(name, "MemoryError")
        v.plotXY(np.arange(2000.0), np.arange(2000.0) % 7, "after")
        print(names(v), len(v.getSeries()[-1].points()))
    """)
    calls = ("plotXY", "plotXY downsampled", "plotXY downsampled, X an iterator", "downsampleList", "plotLimitLine",
             "QTracewire.plotXY")
    assert out == [f"{call} MemoryError" for call in calls] + ["['test line', 'after'] 201"]


def test_downsampleList_reduces_lists_too_large_to_copy_as_a_plot_of_them_does():
    # downsampleList once copied both lists whole before cutting them into buckets: MemoryError where a plot of
    # the same lists, which reads them once, reduced them.
    out = run_in_bounded_memory("""
        v = shown(QPlotwick())
        xs, ys = huge(3 * 10 ** 8), huge(3 * 10 ** 8)
        pair = v.downsampleList(xs, ys)
        v.plotXY(xs, ys, "plotted")
        print(len(pair[1]), list(zip(*pair)) == [(p.x(), p.y()) for p in v.getSeries()[-1].points()])
    """)
    assert out == ["101 True"]


# A host that deletes the view while one of its boxes, menus or dialogs is open, or from a slot on a signal that
# an event handler emits: the process ends normally, and no code of the view runs on once it is gone (nothing
# printed, no signal). A box with the view as parent goes with it; the number, text and colour dialogs have
# another owner, stay open and are answered after the view has gone.
VIEW_DELETES = """
    import sys
    from pathlib import Path
    sys.path[:0] = [{here!r}]
    from PyQt6.QtCore import QMimeData, QPoint, QPointF, Qt
    from PyQt6.QtGui import QColor, QContextMenuEvent, QDragEnterEvent, QKeyEvent
    from plotkit import (MenuPump, callouts, colour, mouse, move, number, on_view, right_click, save_as,
                         select_point, text)
    from zentrix.charts.plotwick import QPlotwick

    class Host(QPlotwick):
        def updateStatus(self, status):
            print("host status", status)
            super().updateStatus(status)

    def make(cls):
        v = cls()
        v.initialize()
        v.resize(800, 600)
        v.show()
        app.processEvents()
        select_point(v, v.getSeries()[0], (3, 9))
        return v

    def watch(v, seen):
        v.signalContextMenuChanged.connect(lambda: seen.append("menu"))
        v.signalSeriesListChanged.connect(lambda record: seen.append("series"))

    def right_click_open(v):
        vp = v.viewport()
        QApplication.sendEvent(vp, QContextMenuEvent(QContextMenuEvent.Reason.Mouse, QPoint(9, 9)))

    def drag_text(v):
        mime = QMimeData()
        mime.setText("1,2")
        enter = QDragEnterEvent(QPoint(9, 9), Qt.DropAction.CopyAction, mime, Qt.MouseButton.NoButton,
                                Qt.KeyboardModifier.NoModifier)
        QApplication.sendEvent(v.viewport(), enter)

    def key(v, k, mods=Qt.KeyboardModifier.NoModifier):
        QApplication.sendEvent(v, QKeyEvent(QEvent.Type.KeyPress, k, mods))

    def paste(text):
        QApplication.clipboard().setText(text)

    def edit_callout(v, dialogs):
        v.insertCalloutMarker(QPointF(6, 8), "old")
        at = on_view(v, callouts(v)[0])
        move(v, at)
        pump = MenuPump(dialogs=dialogs)
        mouse(v, "double", at)
        pump.finish()

    TABLE, ROW, NOTHING = "1\\t2\\n3\\t4", "1,2,3", "42"
    W = 'Enter Width (Integer)"'
    open("chart.jpg.png", "wb").close()      # the file that Save Image asks about overwriting
"""


@pytest.mark.parametrize("when, signals", [
    # the paste questions, however the paste is asked for
    ("paste(TABLE); later(); w.plotPastedData()", []),
    ("paste(ROW); later(); w.plotPastedData()", []),
    ("paste(NOTHING); later(); w.plotPastedData()", []),
    ("paste(TABLE); later(); key(w, Qt.Key.Key_V, Qt.KeyboardModifier.ControlModifier)", []),
    ("paste(TABLE); right_click(w, 'Paste', dialogs=[('Do you want to clear chart?', drop)])", []),
    # the menu, and the dialogs of its entries
    ("later(); right_click_open(w)", []),
    ("right_click(w, 'Chart', 'Grid Lines', 'Width', dialogs=[(W, drop), (W, number(4))])", []),
    ("right_click(w, 'Selection', 'Change Color', dialogs=[('Select Color', drop), "
     "('Select Color', colour(QColor(1, 2, 3)))])", []),
    ("right_click(w, 'Selection', 'Change Title', dialogs=[('Enter title', drop), ('Enter title', text('x'))])", []),
    ("right_click(w, 'Chart', 'Save Image', dialogs=[('Save Chart Image File', drop)])", []),
    ("right_click(w, 'Chart', 'Save Image', dialogs=[('Save Chart Image File', save_as(Path.cwd() / 'chart.jpg')), "
     "('Save Chart Image File', drop)])", []),
    ("edit_callout(w, [('Enter Text\"', drop), ('Enter Text\"', text('x'))])", []),
    # slots on what an event handler emits; deleteLater leaves the view whole until the event is over
    ("w.getSeries()[0].visibleChanged.connect(drop); right_click(w, 'Chart', 'Hide Plots')",
     {"sip.delete": [], "deleteLater": ["series", "menu"]}),
    ("w.signalContextMenuChanged.connect(drop); right_click(w)", ["menu"]),
    ("w.signalDragEnterPlot.connect(drop); drag_text(w)", []),
    ("w.signalSeriesListChanged.connect(drop); key(w, Qt.Key.Key_Delete)", ["series"]),
])
def test_a_view_that_the_host_deletes_while_it_asks_or_emits_is_left_alone(when, signals):
    setup = textwrap.dedent(VIEW_DELETES).format(here=str(Path(__file__).parent))
    got = deleted_by_host(setup, when, ["QPlotwick", "Host"])
    assert got == all_deleted(["QPlotwick", "Host"], signals)


# A slot that deletes the view while one of its operations runs, on a signal that the operation lets the axes or
# the view emit on the way: the operation stops there, and the process ends normally.
DURING_OPERATION = """
    from PyQt6.QtWidgets import QMessageBox
    from plotkit import Answer, wheel

    def answered(call):
        with Answer(QMessageBox.StandardButton.Ok):
            call()

    def plot_b(v):
        v.plotXY([1, 2], [3, 4], "b")
        v.getSeries()[-1].destroyed.connect(drop)   # the host keeps no wrapper: removal destroys the series

    class Clearing(Host):
        def clearAllMarkers(self):
            super().clearAllMarkers()
            drop()
"""


def during_operation():
    """The set-up of deleted_by_host for a slot that deletes the view while one of its operations runs."""
    return textwrap.dedent(VIEW_DELETES).format(here=str(Path(__file__).parent)) + textwrap.dedent(DURING_OPERATION)

RANGE_X, RANGE_Y = "w.axisX.rangeChanged.connect(drop)", "w.axisY.rangeChanged.connect(drop)"
ALL_AXES = "[axis.rangeChanged.connect(drop) for axis in w.chart.axes()]"
INTERVAL_X = "w.axisX.tickIntervalChanged.connect(drop)"
MIN_X, MAX_X = "w.axisX.minChanged.connect(drop)", "w.axisX.maxChanged.connect(drop)"
SERIES_LIST = "w.signalSeriesListChanged.connect(drop)"
SMALL = "w.setScale(0, 1, 0, 1)"  # so that framing the data moves the ranges


@pytest.mark.parametrize("when, signals", [
    (f"{RANGE_X}; w.plotXY([1, 2, 3], [40, 50, 60])", []),
    (f"{RANGE_Y}; w.plotXY([1, 2, 3], [40, 50, 60])", []),
    # inside the axis's setRange(), which emits on once the slot returns
    (f"{INTERVAL_X}; w.plotXY([1, 2, 300], [40, 50, 60])", []),
    (f"{MAX_X}; w.plotXY([1, 2, 300], [40, 50, 60])", []),
    (f"{MIN_X}; w.axisX.setRange(-5, 5)", []),
    (f"{ALL_AXES}; w.plotXY([1, 2, 3], [40, 50, 60], isAxisYRight=True)", []),
    (f"{ALL_AXES}; w.plotXY(list(range(5000)), list(range(5000)), isScale=True)", []),
    (f"{RANGE_Y}; w.plotLimitLine([1, 2, 3], [40, 50, 60])", []),
    (f"{RANGE_X}; paste('1\\t2\\n3\\t4\\n5\\t6'); answered(w.plotPastedData)", ["series"]),
    (f"{RANGE_Y}; paste('7,8,9'); answered(w.plotPastedData)", ["series"]),
    (f"{SERIES_LIST}; paste('1\\t2\\n3\\t4'); answered(w.plotPastedData)", ["series"]),
    (f"{SMALL}; {RANGE_X}; w.autoScale()", []),
    (f"{SMALL}; {RANGE_Y}; w.autoScale()", []),
    (f"{SMALL}; {RANGE_X}; key(w, Qt.Key.Key_X)", []),
    (f"{RANGE_X}; w.setScale(0, 1, 0, 1)", []),
    (f"{RANGE_X}; w.zoomScale(w.axisX, True)", []),
    (f"{RANGE_X}; wheel(w, -120)", []),
    ("plot_b(w); w.deleteSeries('b')", {"sip.delete": [], "deleteLater": ["series"]}),
    ("plot_b(w); w.seriesAtIndexRemove(-1)", []),
])
def test_a_view_that_a_slot_deletes_in_the_middle_of_an_operation_stops_there(when, signals):
    got = deleted_by_host(during_operation(), when, ["QPlotwick", "Host"])
    assert got == all_deleted(["QPlotwick", "Host"], signals)


@pytest.mark.parametrize("when, classes", [
    ("plot_b(w); w.clearChart()", ["QPlotwick", "Host"]),  # a series' destroyed slot, as clearChart destroys it
    ("w.clearChart()", ["Clearing"]),                       # a subclass's clearAllMarkers, which clearChart calls
])
def test_a_view_that_a_slot_deletes_while_it_clears_the_chart_stops_there(when, classes):
    got = deleted_by_host(during_operation(), when, classes)
    assert got == all_deleted(classes, {"sip.delete": [], "deleteLater": ["series"]})


@pytest.mark.parametrize("removal", ["w.deleteSeries('h0')", "w.clearChart()"])
def test_a_series_the_host_put_on_the_chart_and_let_go_of_is_freed_once(removal):
    # The chart's wrapper held the host's series; taking it off leaves no reference besides the view's.
    run = run_host(f"""
        import gc, weakref
        from PyQt6.QtCharts import QLineSeries
        from PyQt6.QtWidgets import QApplication
        from zentrix.charts.plotwick import QPlotwick
        app = QApplication([])
        w = QPlotwick()
        w.initialize()
        w.show()
        app.processEvents()
        s = QLineSeries()
        s.setName("h0")
        s.append(1, 2)
        w.chart.addSeries(s)
        gone = []
        s.destroyed.connect(lambda: gone.append(1))
        del s
        gc.collect()
        {removal}
        app.processEvents()
        gc.collect()
        print(len(gone), "h0" in [x.name() for x in w.chart.series()])
    """, env={"MALLOC_PERTURB_": "165"})
    assert run.returncode == 0, run.stderr
    assert run.stdout.split("\n")[-2] == "1 False"  # destroyed once, and off the chart


# Ways a hover ends without the view's own move handler: the pointer leaves the window; resizeWidget() changes the
# view's transform, and the scene replays the last move; the view scrolls after a host's own scale().
HOVER_ENDS = {
    "leave": "QApplication.sendEvent(vp, QEvent(QEvent.Type.Leave))",
    "resizeWidget": "v.resizeWidget(QWheelEvent(QPointF(at), QPointF(vp.mapToGlobal(at)), QPoint(), QPoint(0, 120),"
                    " Qt.MouseButton.NoButton, Qt.KeyboardModifier.NoModifier, Qt.ScrollPhase.NoScrollPhase, False))",
    "scroll": "v.horizontalScrollBar().setValue(v.horizontalScrollBar().value() + 400)",
}


# The pointer and key helpers of the tests, for code run in a fresh interpreter.
PLOTKIT = (f"import sys; sys.path.insert(0, {str(Path(__file__).parent)!r}); "
           "from plotkit import drag, move, zoom_rectangle")


# Code run after HOST's set-up: hovering(cls, target, end) shows a view of class `cls` with the series "line" (its
# peak at (5, 10)) and "other", and returns it, what emits `hovered` (the series "line" or its legend entry) and
# where the pointer hovers that; hover_then_end(v, at, end) hovers there and ends the hover by the route `end`.
HOVERING = f"""
    {PLOTKIT}
    from PyQt6 import sip
    from PyQt6.QtCore import QEvent, QObject
    from PyQt6.QtGui import QWheelEvent

    class Host(QPlotwick):
        pass

    def hovering(cls, target, end):
        v = shown(cls())
        v.clearChart()
        v.plotXY([0, 5, 10], [0, 10, 0], "line")
        v.plotXY([0, 10], [5, 5], "other")
        app.processEvents()
        if end == "scroll":
            v.scale(3, 3)
            app.processEvents()
        if target == "series":
            v.centerOn(v.chart.mapToPosition(QPointF(5, 10)))
            return v, v.getSeries()[0], v.mapFromScene(v.chart.mapToPosition(QPointF(5, 10)))
        label = [i for i in v.items() if type(i).__name__ == "QGraphicsTextItem" and i.toPlainText() == "line"][0]
        v.centerOn(label)
        return v, v.chart.legend().markers()[0], v.mapFromScene(label.sceneBoundingRect().center())

    def hover_then_end(v, at, end):
        vp = v.viewport()
        move(v, at)
        app.processEvents()
        exec({HOVER_ENDS!r}[end])
        app.processEvents()
"""


def run_hovering(code):
    """Runs `code` after HOVERING's set-up."""
    return run_chart(textwrap.dedent(HOVERING) + textwrap.dedent(code))


@pytest.mark.parametrize("target, end", [("series", "leave"), ("series", "resizeWidget"), ("series", "scroll"),
                                         ("legend entry", "leave"), ("legend entry", "scroll")])
def test_a_slot_on_hovered_may_change_the_chart_when_the_hover_ends_however_it_ends(target, end):
    # Each change of SLOT_CHANGES in one process, for the view and a subclass; a crash fails this case alone.
    out = run_hovering(f"""
        for cls in (QPlotwick, Host):
            for change in {SLOT_CHANGES!r} + ["v.deleteLater()"]:
                v, emitter, at = hovering(cls, "{target}", "{end}")
                seen = []
                def slot(*args, change=change, v=v, seen=seen):
                    seen.append(args[-1])
                    if not args[-1]:
                        exec(change)
                emitter.hovered.connect(slot)
                hover_then_end(v, at, "{end}")
                if sip.isdeleted(v):  # the host let the whole view go
                    print(cls.__name__, change, seen, "deleted")
                else:
                    v.grab()
                    print(cls.__name__, change, seen, names(v), len(v.chart.legend().markers()))
                del emitter
    """)
    expected = {"v.clearChart()": ([], 0), "v.deleteSeries('line')": (["other"], 1),
                "v.seriesAtIndexRemove(0)": (["other"], 1)}
    assert out[-8:] == [line for cls in ("QPlotwick", "Host") for line in
                        [f"{cls} {change} [True, False] {left} {markers}" for change, (left, markers) in expected.items()]
                        + [f"{cls} v.deleteLater() [True, False] deleted"]]


# A host destroys a series `s` that it took off the chart: at once, at the next turn of the event loop, at once
# through the event loop's deferred deletes, or as the child of an object it deletes.
DESTROYS = ["sip.delete(s)", "s.deleteLater()",
            "s.deleteLater(); QApplication.sendPostedEvents(s, QEvent.Type.DeferredDelete)",
            "holder = QObject(); s.setParent(holder); sip.delete(holder)"]


@pytest.mark.parametrize("end", HOVER_ENDS)
def test_the_legend_entry_of_a_series_that_a_hover_slot_removes_and_destroys_goes_with_the_series(end):
    # Each entry is read through its series, in the slot and after: an entry left behind names freed memory.
    out = run_hovering(f"""
        def entries(v):
            return [(m.label(), m.series().name()) for m in v.chart.legend().markers()]

        for cls in (QPlotwick, Host):
            for removal in ("v.seriesAtIndexRemove(0)", "v.deleteSeries('line')"):
                for destroy in {DESTROYS!r}:
                    v, s, at = hovering(cls, "series", "{end}")
                    seen = []
                    s.destroyed.connect(lambda: seen.append("destroyed"))
                    def slot(point, state, removal=removal, destroy=destroy, v=v, s=s, seen=seen):
                        if not state:
                            exec(removal)
                            exec(destroy)
                            seen.append(entries(v))
                    s.hovered.connect(slot)
                    hover_then_end(v, at, "{end}")
                    seen.append(entries(v))
                    v.clearChart()
                    v.plotXY([0, 1], [1, 0], "new")  # it may take the freed series' place
                    v.grab()
                    print(cls.__name__, seen, entries(v))
                    del s
    """)
    other, new = [("other", "other")], [("new", "new")]
    at_once = f"{['destroyed', other, other]} {new}"
    later = f"{[[('line', 'line')] + other, 'destroyed', other]} {new}"  # the entry stays as long as its series
    assert out == [f"{cls} {later if destroy == 's.deleteLater()' else at_once}"
                   for cls in ("QPlotwick", "Host") for removal in range(2) for destroy in DESTROYS]


# Operations that set the bottom axis's range and then the left one's, with the view as `v` (set-up, operation),
# and the status line each gives when a host's slot on the first change takes the left axis off the chart.
BOTH_AXES = {
    "zoom rectangle": ("", "zoom_rectangle(v, QPointF(300, 200), QPointF(500, 400))",
                       "QPlotwick.setNewScaleFromKeyZ"),
    "pan": ("move(v, QPointF(400, 300))", "drag(v, QPointF(400, 300), QPointF(380, 280))", "QPlotwick.mouseMoved"),
    "setScale": ("", "v.setScale(2, 8, 3, 7)", "QPlotwick.setChartScale"),
    "X key": ("v.setScale(3, 4, 3, 4)", "QTest.keyClick(v, Qt.Key.Key_X)", "QPlotwick.autoScale"),
}


@pytest.mark.parametrize("operation", BOTH_AXES)
def test_an_operation_on_both_axes_whose_slot_takes_the_left_axis_off_reports_it(operation):
    setup, code, status = BOTH_AXES[operation]
    out = run_chart(f"""
        {PLOTKIT}
        from PyQt6.QtTest import QTest

        class Host(QPlotwick):
            def updateStatus(self, status):
                super().updateStatus("host " + status)

        for cls in (QPlotwick, Host):
            v = shown(cls())
            {setup}
            def take_left_off(*_, v=v):
                if v.axisY is not None:
                    v.chart.removeAxis(v.axisY)
            v.axisX.rangeChanged.connect(take_left_off)
            {code}
            app.processEvents()
            v.grab()
            print(cls.__name__, v.axisY)
    """)
    assert [line.split("(")[0] for line in out] == [status, "QPlotwick None", "host " + status, "Host None"]


@pytest.mark.parametrize("axis", ["axisX", "axisY", "axisYRight"])
def test_an_axis_that_the_host_takes_off_the_chart_is_let_go_and_what_needs_it_says_so(axis):
    # Qt's own removeAxis, and the host drops the axis (it is destroyed) or keeps it; then every use of the view.
    out = run_chart(f"""
        import gc
        {PLOTKIT}
        from PyQt6.QtGui import QWheelEvent

        class Host(QPlotwick):
            def updateStatus(self, status):
                print("status", status.split("(")[0])

        for cls in (QPlotwick, Host):
            for keep in (False, True):
                v = shown(cls())
                v.plotXY([0, 1, 2], [1, 2, 3], "right", isAxisYRight=True)
                move(v, QPointF(400, 300))  # the cross-hair has a place before the axis goes
                kept = v.{axis}
                v.chart.removeAxis(kept)
                if not keep:
                    del kept
                    gc.collect()
                print("AXIS", v.{axis})
                vp = v.viewport()
                steps = [
                    lambda: v.plotXY([0, 1, 2], [1, 2, 3], "left"),
                    lambda: v.plotXY([0, 1, 2], [1, 2, 3], "right", isAxisYRight=True),
                    lambda: move(v, QPointF(400, 300)),
                    lambda: QApplication.sendEvent(vp, QWheelEvent(QPointF(400, 300), QPointF(400, 300), QPoint(),
                        QPoint(0, 120), Qt.MouseButton.NoButton, Qt.KeyboardModifier.NoModifier,
                        Qt.ScrollPhase.NoScrollPhase, False)),
                    lambda: v.resize(700, 500),
                    lambda: zoom_rectangle(v, QPointF(300, 200), QPointF(500, 400)),
                    v.autoScale, v.setTickTypes, lambda: v.setScale(0, 1, 0, 1), lambda: v.setFontSizeAxisX(9),
                    lambda: v.setFontSizeAxisY(9), v.setGridLineAsSolid, lambda: v.setAxisTitles("a", "b"),
                    v.clearChart, v.grab,
                ]
                for step in steps:
                    try:
                        step()
                    except RuntimeError as e:
                        print("raised", e)
                    app.processEvents()
                if keep:
                    kept.setRange(-1, 1)  # the host's axis is its own
                    print("kept", kept.min(), kept.max())
                print("done", cls.__name__)
    """)
    # Only the operations that need the axis report, each with its own status line (or, unguarded, its error).
    # The resize needs neither axis; the zoom rectangle needs both, from its first move to its release.
    zoom_rectangle = ["QPlotwick.mouseMovedMarkers", "QPlotwick.setNewScaleFromKeyZ"]
    needs = {"axisX": ["QTracewire.updateParent", "QPlotwick.autoScale"] * 2
             + ["QPlotwick.mouseMovedMarkers", "QPlotwick.mouseMoved", "QPlotwick.zoomScale"] + zoom_rectangle
             + ["QPlotwick.autoScale", "QPlotwick.setTickTypeAxisX", "QPlotwick.setChartScale", "raised",
                "QPlotwick.setGridLineAsSolid", "QPlotwick.setAxisTitles"],
             "axisY": ["QTracewire.updateParent", "QPlotwick.autoScale"] * 2
             + ["QPlotwick.mouseMovedMarkers", "QPlotwick.mouseMoved"] + zoom_rectangle
             + ["QPlotwick.autoScale", "raised", "QPlotwick.setChartScale", "raised", "QPlotwick.setGridLineAsSolid",
                "QPlotwick.setAxisTitles"],
             "axisYRight": ["QTracewire.updateParent"]}[axis]
    runs = "\n".join(out).split("AXIS ")[1:]
    assert len(runs) == 4
    for run, (cls, keep) in zip(runs, [(c, k) for c in ("QPlotwick", "Host") for k in (False, True)]):
        lines = run.splitlines()
        assert lines[0] == "None" and lines[-1] == f"done {cls}"
        reports = [line.split()[0] if line.startswith("raised") else line.split("(")[0].removeprefix("status ")
                   for line in lines[1:-1] if not line.startswith("kept")]
        assert reports == needs, (cls, keep)
        assert ("kept -1.0 1.0" in lines) == keep
