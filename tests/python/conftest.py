"""Shared fixtures: offscreen Qt, one QApplication (pytest-qt's qapp), and a fresh working directory per test,
since the library writes log/zentrix/ below the working directory and reads icons from icon/ there."""
import os
import re
from datetime import datetime

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")  # before any QApplication exists

import pytest

LOG_LINE = re.compile(r"^\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}: (.*)$")


@pytest.fixture(autouse=True)
def tmp_cwd(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("USERPROFILE", str(tmp_path))
    return tmp_path


def log_path(cwd, now=None):
    now = now or datetime.now()
    return cwd / "log" / "zentrix" / f"zentrix_log_{now:%Y}_{now:%m}.txt"


def log_texts(cwd):
    """The texts of the month's log lines (time stamps checked and stripped); [] when there is no file."""
    path = log_path(cwd)
    if not path.exists():
        return []
    texts = []
    for line in path.read_text().splitlines():
        m = LOG_LINE.match(line)
        assert m, f"malformed log line {line!r}"
        texts.append(m.group(1))
    return texts
