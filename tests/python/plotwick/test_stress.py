"""Thousands of random steps on a shown chart view and on a Python subclass of it, each run in a fresh interpreter
with a fixed seed that the run prints: host calls (stress.py; the host's lists stay intact), and pointer, wheel,
key and drag events between host calls (stress_input.py; the chart still answers)."""
from pathlib import Path

import pytest

from hostkit import run_host


@pytest.mark.parametrize("script, seed, how, steps", [
    ("stress.py", 20261217, "plain", 1500), ("stress.py", 17, "subclass", 1500),
    ("stress_input.py", 20261218, "plain", 4000), ("stress_input.py", 18, "subclass", 4000),
])
def test_random_steps_leave_the_host_alive(script, seed, how, steps):
    path = Path(__file__).with_name(script)
    run = run_host(f"import runpy, sys; sys.argv = ['', '{seed}', '{steps}', '{how}']; "
                   f"runpy.run_path({str(path)!r}, run_name='__main__')", timeout=600)
    out = run.stdout.splitlines()
    assert out[0] == f"seed {seed} {how}"
    assert run.returncode == 0 and out[-1].split()[:2] == ["done", str(steps)], \
        run.stdout[-2000:] + run.stderr[-2000:]
