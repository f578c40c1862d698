"""A few thousand random host calls on a shown chart view and on a Python subclass of it (stress.py),
each run in a fresh interpreter with a fixed seed that the run prints."""
from pathlib import Path

import pytest

from hostkit import run_host

SCRIPT = Path(__file__).with_name("stress.py")


@pytest.mark.parametrize("seed, how", [(20261217, "plain"), (17, "subclass")])
def test_random_host_calls_leave_the_host_alive_with_its_lists_intact(seed, how):
    run = run_host(f"import runpy, sys; sys.argv = ['', '{seed}', '1500', '{how}']; "
                   f"runpy.run_path({str(SCRIPT)!r}, run_name='__main__')", timeout=600)
    out = run.stdout.splitlines()
    assert out[0] == f"seed {seed} {how}"
    assert run.returncode == 0 and out[-1] == "done 1500", run.stdout[-2000:] + run.stderr[-2000:]


INPUT_SCRIPT = Path(__file__).with_name("stress_input.py")


@pytest.mark.parametrize("seed, how", [(20261218, "plain"), (18, "subclass")])
def test_random_pointer_key_and_wheel_events_leave_the_host_alive_and_the_chart_answering(seed, how):
    run = run_host(f"import runpy, sys; sys.argv = ['', '{seed}', '4000', '{how}']; "
                   f"runpy.run_path({str(INPUT_SCRIPT)!r}, run_name='__main__')", timeout=120)
    out = run.stdout.splitlines()
    assert out[0] == f"seed {seed} {how}"
    assert run.returncode == 0 and out[-1].startswith("done 4000 "), run.stdout[-2000:] + run.stderr[-2000:]
