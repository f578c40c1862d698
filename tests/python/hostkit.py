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


def run_host(code, timeout=120, pythonpath=PACKAGE_ROOT, env=None):
    """Runs `code` (dedented) in a fresh interpreter on the offscreen platform, as a host script would, so that
    a crash fails only the test that ran it. `env` adds variables to its environment."""
    return run_script("-c", textwrap.dedent(code), timeout=timeout, pythonpath=pythonpath, env=env)


def run_script(*args, timeout=120, pythonpath=PACKAGE_ROOT, env=None):
    """Runs the interpreter with `args` (a script and its arguments) as run_host runs code."""
    env = dict(os.environ, PYTHONPATH=str(pythonpath), QT_QPA_PLATFORM="offscreen", **(env or {}))
    return subprocess.run([sys.executable, *map(str, args)], env=env, capture_output=True, text=True,
                          timeout=timeout)


HOST_DELETES = """
from PyQt6 import sip
from PyQt6.QtCore import QEvent, QTimer
from PyQt6.QtWidgets import QApplication
app = QApplication([])
{setup}
for cls in ({classes},):
    for how in ("sip.delete", "deleteLater"):
        w = make(cls)
        drop = (lambda w, how: lambda *_: sip.delete(w) if how == "sip.delete" else w.deleteLater())(w, how)
        later = (lambda drop: lambda: QTimer.singleShot(100, drop))(drop)
        seen = []
        watch(w, seen)
        print("start")
{when}
        QApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete)
        print("end", cls.__name__, how, sip.isdeleted(w), seen)
"""


def deleted_by_host(setup, when, classes):
    """Runs `when` in a fresh interpreter for each class named in `classes` and each way a host deletes a widget
    (sip.delete, deleteLater), as a host whose timer or slot deletes the widget while it asks or emits.

    `setup` defines make(cls), which returns a shown widget, and watch(w, seen), which connects the widget's
    signals to record in `seen`; `when` (one line) acts on the widget `w` with `drop` (deletes `w` that way; takes
    any arguments, so it serves as a slot or a dialog's answer) and `later()` (drop from a timer, while whatever
    opens next runs its event loop). The process must end normally and print nothing of its own during the runs.
    Returns {(class name, how): "<deleted> <seen>"}."""
    code = HOST_DELETES.format(setup=textwrap.dedent(setup), classes=", ".join(classes),
                               when=textwrap.indent(textwrap.dedent(when).strip(), " " * 8))
    # glibc fills freed memory with a pattern, so code that runs on in a deleted widget fails here too
    run = run_host(code, env={"MALLOC_PERTURB_": "165"})
    assert run.returncode == 0, f"exit status {run.returncode}\n{run.stderr}"
    lines = run.stdout.splitlines()
    runs = lines[lines.index("start"):] if "start" in lines else lines
    results = {}
    for begin, end in zip(runs[::2], runs[1::2]):
        assert begin == "start" and end.startswith("end "), runs
        _, cls, how, outcome = end.split(" ", 3)
        results[cls, how] = outcome
    assert len(runs) == 2 * len(results), runs
    return results


def all_deleted(classes, seen):
    """What deleted_by_host returns when every run deleted its widget and recorded `seen`: one list for both ways,
    or {"sip.delete": [...], "deleteLater": [...]}."""
    return {(cls, how): f"True {seen[how] if isinstance(seen, dict) else seen}"
            for cls in classes for how in ("sip.delete", "deleteLater")}
