"""Drives the chart view's measurement lines, cursors and detached legend with real pointer input on an X display and
prints, as one JSON line, what the view read out and what the display showed at every step (used by
test_pointer.py).

Run under xvfb-run with QT_QPA_PLATFORM=xcb: the events arrive in a desktop's order, and the cursor is read from the
X server, where an item's cursor can hide the one the view set."""
import json
import sys
from pathlib import Path

from PyQt6.QtCore import QPointF, QRectF, Qt
from PyQt6.QtWidgets import QApplication, QGraphicsTextItem

from zentrix.charts.plotwick import QPlotwick

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))  # displaykit, shared with the other display scripts
import displaykit  # noqa: E402
from displaykit import (ShownCursor, settle, shown_at_origin, shown_matches_render, wait_until,  # noqa: E402
                        xdotool)
from plotkit import MenuPump  # noqa: E402

app = QApplication([])
CURSOR = Qt.CursorShape
cursor = ShownCursor()
cursor.learn([CURSOR.ArrowCursor, CURSOR.PointingHandCursor, CURSOR.SplitHCursor, CURSOR.ClosedHandCursor])


class HostChart(QPlotwick):
    pass


def pointer_to(v, at, *then):
    """Moves the real pointer to the viewport position `at`, then runs the xdotool commands `then`."""
    displaykit.pointer_to(v.viewport().mapToGlobal(QPointF(at).toPoint()), *then)


def read_out(v):
    """What the measurement lines and their distance show."""
    one, two, gap = v.markerLine1, v.markerLine2, v.lineDistanceX
    return {"x": [one.pos().x(), two.pos().x()], "labels": [one.getXReal(), two.getXReal()],
            "distance": gap.textLabel.toPlainText() if gap.isVisible() else None,
            "distance line": [gap.line().x1(), gap.line().x2()] if gap.isVisible() else None}


def shape_name(shape):
    return shape.name if shape is not None else None


def run(cls):
    v = cls()
    v.initialize("Title", "x", "y")
    shown_at_origin(v, 900, 560)
    settle(0.5)
    y = v.chart.plotArea().center().y()
    legend = [i for i in v.items() if type(i) is QGraphicsTextItem and i.toPlainText() == "test line"][0]
    over_legend = v.mapFromScene(legend.sceneBoundingRect().center())
    point = v.chart.mapToPosition(QPointF(4, 8))
    empty = v.chart.mapToPosition(QPointF(5, 5))
    result = {"cursor": [], "drag": []}

    # Cursors as the pointer goes over a point, the legend, empty plot and a measurement line, twice.
    v.markerLine1.toggle()
    for _ in range(2):
        for name, at in [("point", point), ("legend", over_legend), ("empty", empty), ("point", point),
                         ("beside line 1", QPointF(302, y)), ("legend", over_legend), ("empty", empty)]:
            pointer_to(v, at)
            result["cursor"].append([name, shape_name(cursor.shape())])

    # Line 2 switched on, then dragged by a real press a few pixels beside it, step by step past line 1.
    v.markerLine2.toggle()
    settle()
    result["switched on"] = read_out(v)
    start = v.markerLine2.pos().x() - 3
    pointer_to(v, QPointF(start, y), "mousedown", 1)
    result["pressed"] = shape_name(cursor.shape())
    for x in (460, 400, 330, 300, 260, 200):
        pointer_to(v, QPointF(x, y))
        result["drag"].append(read_out(v))
    xdotool("mouseup", 1)
    settle()
    result["released"] = read_out(v)
    v.markerLine1.toggle()
    settle()
    result["line 1 off"] = read_out(v)
    v.close()
    return result


def hidden(cls):
    """Lines never switched on, on a fresh chart at 900x600: the cursor over the columns where they sit, over points
    under their places, then line 2 switched on and off under the resting pointer."""
    v = cls()
    v.initialize()
    shown_at_origin(v, 900, 600)
    settle(0.5)
    one, two = v.markerLine1, v.markerLine2
    plot = v.chart.plotArea()
    result = {"columns": [], "points": []}

    def seen():
        return [shape_name(cursor.shape()), v.markerPointSelected.isHoveredPoint]

    for line in (one, two):
        for dx in range(-5, 6):
            for y in (plot.top() + 2, plot.center().y()):
                pointer_to(v, QPointF(line.pos().x() + dx, y))
                result["columns"].append(seen())
    v.clearChart()
    v.plotXY([float(i) for i in range(11)], [float(i) for i in range(11)], "diagonal")
    settle(0.3)
    under = [float(line.getXReal()) for line in (one, two)]
    v.plotXY(under, [3.0, 7.0], "under")
    settle(0.3)
    points = [v.chart.mapToPosition(QPointF(5, 5)), v.chart.mapToPosition(QPointF(under[0], 3)),
              v.chart.mapToPosition(QPointF(under[1], 7))]
    result["under the lines"] = [round(points[1].x()) - one.pos().x(), round(points[2].x()) - two.pos().x()]
    for at in points:
        pointer_to(v, at)
        result["points"].append(seen())
    two.toggle()  # the pointer rests on the point under line 2
    settle()
    result["line 2 on"] = seen()
    two.toggle()
    settle()
    result["line 2 off"] = seen()
    v.close()
    return result


def legend(cls):
    """A legend detached from the menu and dragged past the view's lower edge (300 px right, 550 px down in a
    900x600 view) by the real pointer, then grabbed again and dragged back."""
    v = cls()
    v.initialize()
    shown_at_origin(v, 900, 600)
    settle(0.5)
    box = v.chart.legend()
    pump = MenuPump(["Legend", "Detach"])
    pointer_to(v, QPointF(450, 300), "click", 3)
    wait_until(lambda: not box.isAttachedToChart())
    pump.finish()
    view = QRectF(v.viewport().rect())

    def label():
        [item] = [i for i in v.items() if type(i) is QGraphicsTextItem and i.toPlainText() == "test line"
                  and i.isVisible() and box.isAncestorOf(i)]
        return v.mapFromScene(item.sceneBoundingRect()).boundingRect()

    def step():
        return {"corner": [box.geometry().x(), box.geometry().y()], "label inside": view.contains(QRectF(label()))}

    start = QPointF(label().center())
    result = {"detached": not box.isAttachedToChart(), "out": [], "back": []}
    pointer_to(v, start, "mousedown", 1)
    for k in range(1, 7):
        pointer_to(v, start + QPointF(50 * k, 550 / 6 * k))
        result["out"].append(step())
    xdotool("mouseup", 1)
    settle()
    result["released"] = step()
    result["display shows it"] = shown_matches_render(v.viewport())
    again = QPointF(label().center())
    pointer_to(v, again, "mousedown", 1)
    result["pressed again"] = v.isLegendPressed
    for k in range(1, 5):
        pointer_to(v, again + (QPointF(200, 150) - again) * k / 4)
        result["back"].append(step())
    xdotool("mouseup", 1)
    settle()
    result["dropped"] = step()
    v.close()
    return result


print(json.dumps({cls.__name__: dict(run(cls), hidden=hidden(cls), legend=legend(cls))
                  for cls in (QPlotwick, HostChart)}))
