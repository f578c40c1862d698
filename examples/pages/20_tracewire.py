"""Line series and point symbols: two series plotted into a small chart view, and the symbol images."""
import math

from PyQt6.QtCharts import QChartView, QValueAxis
from PyQt6.QtCore import Qt
from PyQt6.QtGui import QColor, QPainter, QPixmap
from PyQt6.QtWidgets import QHBoxLayout, QLabel, QVBoxLayout, QWidget

from zentrix.charts.tracewire import QMarkerShapes, QTracewire

TITLE = "Line series and point symbols"


class SmallChartView(QChartView):
    """The members a series reads of its chart view: `chart`, `axisX`, `axisY`, `axisYRight`."""

    def __init__(self):
        super().__init__()
        self.chart = QChartView.chart(self)
        self.axisX, self.axisY, self.axisYRight = QValueAxis(), QValueAxis(), QValueAxis()
        self.setRenderHint(QPainter.RenderHint.Antialiasing)
        self.chart.legend().setAlignment(Qt.AlignmentFlag.AlignRight)
        self.setMinimumHeight(220)


def build():
    page = QWidget()
    layout = QVBoxLayout(page)

    view = SmallChartView()
    xs = [i / 4 for i in range(41)]
    wave = QTracewire(view)
    wave.plotXY(xs, [2 + 2 * math.sin(x) for x in xs], "sine")
    wave.setWidth(2)
    wave.setLineColor(QColor("#1f77b4"))
    steps = QTracewire(view)
    steps.plotXY(list(range(11)), [1, 3, 2, 4, 3, 5, 4, 3, 4, 2, 3], "steps, right axis", isYAxisRight=True)
    steps.setLineColor(QColor("#d62728"))
    steps.setLineSymbol("", "triangle", QColor("#d62728"), 10)
    view.axisX.setRange(0, 10)
    view.axisY.setRange(-0.5, 4.5)
    view.axisYRight.setRange(0, 6)
    layout.addWidget(view)

    symbols = QHBoxLayout()
    shapes = QMarkerShapes()
    colour = QColor("#2ca02c")
    images = [shapes.getCircle(24, colour), shapes.getRectangle(24, colour), shapes.getStar(24, colour),
              shapes.getTriangle(24, colour), shapes.getTriangleLeftRight(24, colour),
              shapes.getTriangleUpDown(24, colour), shapes.getText("Aa", 24, colour)]
    for image in images:
        label = QLabel()
        label.setPixmap(QPixmap.fromImage(image))
        symbols.addWidget(label)
    symbols.addStretch()
    layout.addLayout(symbols)
    return page


if __name__ == "__main__":
    # Alone, from the repository root: PYTHONPATH=build/python /usr/bin/python3 examples/pages/20_tracewire.py
    import sys
    from _show import run_page
    sys.exit(run_page(sys.modules[__name__]))
