"""Helpers that tests import: the month's log file, and host scripts run in a fresh interpreter."""
import os
import re
import subprocess
import sys
import textwrap
from datetime import datetime
from pathlib import Path

import zentrix

PACKAGE_ROOT = Path(zentrix.__file__).parent.parent

LOG_LINE = re.compile(r"^\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}: (.*)$")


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


def run_host(code, timeout=120, pythonpath=PACKAGE_ROOT):
    """Runs `code` (dedented) in a fresh interpreter on the offscreen platform, as a host script would, so that
    a crash fails only the test that ran it."""
    env = dict(os.environ, PYTHONPATH=str(pythonpath), QT_QPA_PLATFORM="offscreen")
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], env=env, capture_output=True, text=True,
                          timeout=timeout)
