"""Fixtures of the chart view's tests: a shown, initialized view and a spy on its series-list signal."""
import pytest
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication

from zentrix.charts.plotwick import QPlotwick


@pytest.fixture
def view(qtbot):
    v = QPlotwick(None)
    qtbot.addWidget(v)
    v.initialize()
    v.resize(800, 600)
    v.show()
    QTest.qWaitForWindowExposed(v)
    QApplication.processEvents()
    QApplication.processEvents()
    return v


@pytest.fixture
def records(view):
    got = []
    view.signalSeriesListChanged.connect(lambda record: got.append(record))
    return got
