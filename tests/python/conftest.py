"""Shared fixtures: offscreen Qt, one QApplication (pytest-qt's qapp), and a fresh working directory per test,
since the library writes log/zentrix/ below the working directory and reads icons from icon/ there. Helpers that
tests import live in hostkit.py."""
import os

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")  # before any QApplication exists

import pytest


@pytest.fixture(autouse=True)
def tmp_cwd(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("USERPROFILE", str(tmp_path))
    return tmp_path
