"""Shared fixtures: offscreen Qt, one QApplication (pytest-qt's qapp), a watchdog on modal boxes and menus, and a
fresh working directory per test, since the library writes log/zentrix/ below the working directory and reads
icons from icon/ there. Helpers that tests import live in hostkit.py."""
import os

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")  # before any QApplication exists

import time

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QTimer
from PyQt6.QtWidgets import QApplication, QDialog

BOX_SECONDS = 30  # longer than any test's own watchdog


@pytest.fixture(autouse=True)
def no_box_left_open(qapp):
    """Closes a modal box, dialog or menu that stays open longer than BOX_SECONDS or past the test's end, and fails
    the test: a box that nobody answers would otherwise keep the run waiting for ever."""
    closed, first_seen = [], {}

    def close(widget):
        closed.append(f"{type(widget).__name__} {widget.windowTitle()!r}")
        widget.reject() if isinstance(widget, QDialog) else widget.close()

    def open_box():
        widget = QApplication.activePopupWidget() or QApplication.activeModalWidget()
        return widget if widget is not None and widget.isVisible() else None

    def watch():
        widget = open_box()
        if widget is None:
            return
        since = first_seen.setdefault(sip.unwrapinstance(widget), time.monotonic())
        if time.monotonic() - since > BOX_SECONDS:
            close(widget)

    timer = QTimer()
    timer.timeout.connect(watch)
    timer.start(200)
    yield
    timer.stop()
    for _ in range(10):
        widget = open_box()
        if widget is None:
            break
        close(widget)
        QApplication.processEvents()
    if closed:
        pytest.fail(f"left open: {', '.join(closed)}")


@pytest.fixture(autouse=True)
def tmp_cwd(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("USERPROFILE", str(tmp_path))
    return tmp_path
