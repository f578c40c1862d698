"""The built package as a host sees it: every module imports, and a missing dependency makes the import fail."""
import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import zentrix

PACKAGE = Path(zentrix.__file__).parent
MODULES = ["zentrix.jotbook", "zentrix.rowpick", "zentrix.nodewood", "zentrix.cellgrid", "zentrix.pagedock",
           "zentrix.titlestrip", "zentrix.charts.huewheel", "zentrix.charts.tracewire",
           "zentrix.charts.glyphpins", "zentrix.charts.plotwick"]


def run_python(code, pythonpath):
    env = dict(os.environ, PYTHONPATH=str(pythonpath))
    return subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True)


@pytest.mark.parametrize("name", MODULES)
def test_every_module_imports_in_a_fresh_interpreter(name):
    res = run_python(f"import {name}", PACKAGE.parent)
    assert res.returncode == 0, res.stderr


@pytest.mark.parametrize("name, dependency", [
    ("zentrix.charts.plotwick", "jotbook.abi3.so"),
    ("zentrix.charts.glyphpins", "charts/tracewire.abi3.so"),
    ("zentrix.rowpick", "jotbook.abi3.so"),
])
def test_a_missing_dependency_fails_the_import(tmp_path, name, dependency):
    shutil.copytree(PACKAGE, tmp_path / "zentrix")
    (tmp_path / "zentrix" / dependency).unlink()
    res = run_python(f"import {name}", tmp_path)
    assert res.returncode != 0
    assert "ModuleNotFoundError" in res.stderr or "ImportError" in res.stderr
