"""Fixtures of the chart view's tests: a shown, initialized view (also as a host's Python subclass) and a spy on
its series-list signal."""
import pytest
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication

from zentrix.charts.plotwick import QPlotwick


class HostChart(QPlotwick):
    """A host's subclass: it keeps its status lines and connects its own signal in its set-up."""

    def setupSignals(self):
        self.statuses = []
        self.records = []
        self.signalSeriesListChanged.connect(self.records.append)

    def updateStatus(self, status):
        self.statuses.append(status)
        super().updateStatus(status)


def shown(qtbot, v):
    qtbot.addWidget(v)
    QApplication.processEvents()  # events before the view was ever shown
    v.initialize()
    v.resize(800, 600)
    v.show()
    QTest.qWaitForWindowExposed(v)
    QApplication.processEvents()
    QApplication.processEvents()
    return v


@pytest.fixture
def view(qtbot):
    return shown(qtbot, QPlotwick(None))


@pytest.fixture(params=["plain", "subclass"])
def any_view(request, qtbot):
    """The view as QPlotwick itself and as a host's Python subclass."""
    return shown(qtbot, (QPlotwick if request.param == "plain" else HostChart)(None))


@pytest.fixture
def show(qtbot):
    """Shows and initializes a view of the test's own class, as the other fixtures do."""
    return lambda v: shown(qtbot, v)


@pytest.fixture
def records(view):
    got = []
    view.signalSeriesListChanged.connect(lambda record: got.append(record))
    return got
