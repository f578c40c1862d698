"""Helpers that tests import: the month's log file, host scripts run in a fresh interpreter, and the arrays a host
may plot."""
import array
import json
import math
import os
import re
import subprocess
import sys
import textwrap
from datetime import datetime
from pathlib import Path

import numpy as np
import pytest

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


def run_host(code, timeout=120, pythonpath=PACKAGE_ROOT, env=None, under=(), prelude=""):
    """Runs `code` (dedented) in a fresh interpreter on the offscreen platform, as a host script would, so that
    a crash fails only the test that ran it. `env` adds variables to its environment; `under` is a command that
    runs the interpreter command line that follows it (in a namespace of its own, say). `prelude` is code that runs
    first (SHOWN_VIEW, FILL_DISK)."""
    return run_script("-c", textwrap.dedent(prelude) + textwrap.dedent(code), timeout=timeout, pythonpath=pythonpath,
                      env=env, under=under)


# Host code after which `app` and a shown, initialized chart view `v` exist, as the chart view's fixtures make it.
SHOWN_VIEW = """
from PyQt6.QtWidgets import QApplication
from zentrix.charts.plotwick import QPlotwick
app = QApplication([])
v = QPlotwick()
v.initialize()
v.resize(800, 600)
v.show()
app.processEvents()
"""

# Host code that defines fill(folder): fills the disk that `folder` is on with a file "filling" there and prints
# "full <the system's cause>".
FILL_DISK = """
import os
def fill(folder):
    fd = os.open(os.path.join(folder, "filling"), os.O_WRONLY | os.O_CREAT)
    try:
        while True:
            os.write(fd, bytes(512))
    except OSError as e:
        print("full", e.strerror)
    os.close(fd)
"""


def run_script(*args, timeout=120, pythonpath=PACKAGE_ROOT, env=None, under=()):
    """Runs the interpreter with `args` (a script and its arguments) as run_host runs code."""
    env = dict(os.environ, PYTHONPATH=str(pythonpath), QT_QPA_PLATFORM="offscreen", **(env or {}))
    return subprocess.run([*map(str, under), sys.executable, *map(str, args)], env=env, capture_output=True,
                          text=True, timeout=timeout)


def small_disk(tmp_path, size="64k"):
    """A folder "disk" below `tmp_path` and the command that runs what follows it with a file system of `size`
    mounted there (a tmpfs, in user and mount namespaces of its own, so no root is needed). Skips the test where
    this system cannot make one."""
    disk = tmp_path / "disk"
    disk.mkdir()
    command = ["unshare", "-rm", "sh", "-c", f'mount -t tmpfs -o size={size} tmpfs "$0" && exec "$@"', str(disk)]
    try:
        probe = subprocess.run([*command, "true"], capture_output=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        probe = None
    if probe is None or probe.returncode != 0:
        pytest.skip("no file system can be mounted here (unshare -rm, mount -t tmpfs)")
    return disk, command


def on_display(script, screen="1280x1024x24", timeout=120):
    """Runs the display script `script` on a virtual X display of its own (Xvfb, QT_QPA_PLATFORM=xcb) and returns
    what its last line printed, as JSON."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", PYTHONPATH=str(PACKAGE_ROOT))
    preload = env.pop("LD_PRELOAD", "")  # a sanitizer's runtime goes into the interpreter alone, not the X server
    run = subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {screen}", "env", f"LD_PRELOAD={preload}",
                          sys.executable, str(script)], env=env, capture_output=True, text=True, timeout=timeout)
    assert run.returncode == 0, run.stderr
    return json.loads(run.stdout.splitlines()[-1])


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


def host_arrays(n):
    """(name, X, Y) of n points each, as a host may hand them over in place of lists: numpy arrays of every number
    type and of other layouts (strided, reversed, read-only, unaligned, another byte order, two dimensions), numpy
    arrays whose items are no plain numbers, array.array and memoryview. Whatever way the library reads them, the
    outcome must be that of the same items handed over one by one, list(array)."""
    ramp = np.arange(n, dtype=np.float64)
    wave = np.array([math.sin(i / 7) * 100 for i in range(n)])
    wave[5], wave[9] = math.nan, math.inf
    readonly = wave.copy()
    readonly.flags.writeable = False
    unaligned = np.frombuffer(b"\0" + wave.tobytes(), dtype=np.float64, offset=1)
    cases = [("numpy float64", ramp, wave), ("numpy float32", ramp.astype(np.float32), wave.astype(np.float32))]
    ints = np.round(np.nan_to_num(wave, nan=0, posinf=7))
    naturals = np.abs(ints)
    cases += [(f"numpy {t}", ramp.astype(t), ints.astype(t)) for t in ("int8", "int16", "int32", "int64")]
    cases += [(f"numpy {t}", ramp.astype(t), naturals.astype(t)) for t in ("uint8", "uint16", "uint32")]
    cases += [
        ("numpy uint64 past 2**63", ramp.astype(np.uint64) * np.uint64(2 ** 53 + 1),
         np.arange(n, dtype=np.uint64) + np.uint64(2 ** 63 + 1)),
        ("numpy bool", ramp > n / 2, wave > 0),
        ("numpy strided", np.arange(2 * n, dtype=np.float64)[::2], np.repeat(wave, 3)[::3]),
        ("numpy reversed", ramp[::-1], wave[::-1]),
        ("numpy read-only", ramp, readonly),
        ("numpy unaligned", ramp, unaligned),
        ("numpy big-endian", ramp.astype(">f8"), ints.astype(">i4")),
        ("numpy float16", ramp.astype(np.float16), ints.astype(np.float16)),
        ("numpy column", ramp, wave.reshape(-1, 1)),
        ("numpy rows of two", ramp, np.repeat(wave, 2).reshape(-1, 2)),
        ("numpy complex", ramp, wave.astype(complex)),
        ("numpy objects", ramp, wave.astype(object)),
        ("numpy objects, one None", ramp, np.array([None] + list(wave[1:]), dtype=object)),
        ("numpy texts", ramp, wave.astype(str)),
        ("numpy masked", ramp, np.ma.masked_array(wave, mask=ramp == 3)),
        ("numpy scalar", ramp, np.array(2.5)),
        ("numpy X, list Y", ramp, list(map(float, wave))),
        ("array d", array.array("d", ramp), array.array("d", wave)),
        ("array f, q", array.array("f", ramp), array.array("q", map(int, ints))),
        ("array b, B", array.array("b", ints.astype(np.int8)), array.array("B", naturals.astype(np.uint8))),
        ("memoryview", memoryview(array.array("d", ramp)), memoryview(wave)),
        ("memoryview cast", memoryview(ramp.astype(np.int64).tobytes()).cast("q"),
         memoryview(ints.astype(np.int32).tobytes()).cast("i")),
        ("memoryview of two dimensions", ramp, memoryview(np.repeat(wave, 2).reshape(-1, 2))),
    ]
    return cases


def items(values):
    """The items of `values` one by one in a list, or `values` itself when it cannot be walked."""
    try:
        return list(values)
    except Exception:
        return values
