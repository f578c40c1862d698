"""The shared fixtures themselves: a modal box, dialog or menu that nobody answers fails its own test instead of
keeping the run waiting."""
import shutil
import subprocess
import sys
from pathlib import Path

from hostkit import PACKAGE_ROOT

LEFT_OPEN = """
import conftest
from PyQt6.QtCore import QPoint, QTimer
from PyQt6.QtWidgets import QApplication, QDialog, QMenu, QMessageBox


def test_a_question_nobody_answers(qapp):
    conftest.BOX_SECONDS = 1
    QMessageBox.question(None, "Nobody answers", "Proceed?")


def test_a_menu_nobody_answers(qapp):
    conftest.BOX_SECONDS = 1
    menu = QMenu()
    menu.addAction("Entry")
    menu.exec(QPoint(5, 5))


def test_a_dialog_left_open(qapp):
    test_a_dialog_left_open.dialog = dialog = QDialog(windowTitle="Shown")
    dialog.setModal(True)
    dialog.show()


def test_an_answered_question(qapp):
    QTimer.singleShot(50, lambda: QApplication.activeModalWidget().accept())
    QMessageBox.question(None, "Answered", "Proceed?")
"""


def test_a_box_that_stays_open_is_closed_and_fails_its_test(tmp_path):
    shutil.copy(Path(__file__).with_name("conftest.py"), tmp_path)
    (tmp_path / "test_left_open.py").write_text(LEFT_OPEN)
    env = {"PYTHONPATH": str(PACKAGE_ROOT), "QT_QPA_PLATFORM": "offscreen", "PATH": "/usr/bin:/bin", "COLUMNS": "200"}
    run = subprocess.run([sys.executable, "-m", "pytest", "-p", "no:cacheprovider", "-q", "-rE", str(tmp_path)],
                         cwd=tmp_path, env=env, capture_output=True, text=True, timeout=120)
    out = run.stdout
    assert "4 passed, 3 errors" in out, out  # each test ran, and three fail at their teardown
    for test, box in [("a_question_nobody_answers", "QMessageBox 'Nobody answers'"),
                      ("a_menu_nobody_answers", "QMenu ''"), ("a_dialog_left_open", "QDialog 'Shown'")]:
        assert f"ERROR test_left_open.py::test_{test} - Failed: left open: {box}" in out, out
