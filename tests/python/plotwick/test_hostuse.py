"""The chart view used the way host applications use it: Python subclasses, events before the view is shown,
slots that change the chart while it emits, objects that the host keeps after the chart let go of them. Every
case that once took the interpreter down runs in a fresh one, so a crash fails only its own test."""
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


def run_chart(code):
    """Runs `code` after HOST's set-up in a fresh interpreter; returns what it printed."""
    run = run_host(textwrap.dedent(HOST) + textwrap.dedent(code))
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
