"""The entry script as a user meets it: its usage text, and a demo run that leaves the checkout as it was."""
import os
import re
import shutil
import subprocess
from pathlib import Path

import pytest

import zentrix

REPO = Path(__file__).resolve().parents[2]
SCRIPT = REPO / "zentrix.sh"


def check_usage(text):
    lines = text.splitlines()
    assert lines[0].startswith("zentrix's one entry point") and lines[-1].strip().endswith("(not part of CI)")
    assert not any(line.startswith("#") or "set -" in line for line in lines), text
    # Every command the script takes is listed, and nothing else.
    listed = re.findall(r"^ {2}\./zentrix\.sh (\w+)", text, re.M)
    accepted = re.findall(r"^ {4}(\w+)\)", SCRIPT.read_text(), re.M)
    assert len(listed) == len(set(listed)) and set(listed) == set(accepted)


def run_script(*arguments):
    return subprocess.run([str(SCRIPT), *arguments], capture_output=True, text=True, timeout=60)


def test_without_a_command_it_prints_the_usage_text_alone():
    run = run_script()
    assert run.returncode == 2 and run.stderr == ""
    check_usage(run.stdout)


@pytest.mark.parametrize("command", ["nonsense", "", "build please", "-h"])
def test_an_unknown_command_is_named_on_stderr_with_the_usage_and_runs_nothing(command):
    run = run_script(command)
    assert run.returncode == 2 and run.stdout == ""
    first, usage = run.stderr.split("\n", 1)
    assert first == f"unknown command: '{command}'"
    check_usage(usage)


def git(*args):
    return subprocess.run(["git", *args], cwd=REPO, capture_output=True, text=True, check=True).stdout


@pytest.mark.skipif(Path(zentrix.__file__).resolve().parents[1] != REPO / "build" / "python",
                    reason="the demo runs the build in build/, which is not the one under test")
@pytest.mark.skipif(shutil.which("git") is None or not (REPO / ".git").exists(), reason="not a git checkout")
def test_the_demo_writes_its_screenshot_into_the_build_folder_and_leaves_the_checkout_as_it_was():
    before, picture = git("status", "--porcelain", "--untracked-files=all"), (REPO / "docs" / "demo.png").read_bytes()
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    run = subprocess.run([str(SCRIPT), "demo"], env=env, capture_output=True, text=True, timeout=900)
    assert run.returncode == 0, run.stdout + run.stderr
    assert run.stdout.splitlines()[-1] == "screenshot written to build/demo.png"
    assert git("check-ignore", "build/demo.png").strip() == "build/demo.png"
    assert git("status", "--porcelain", "--untracked-files=all") == before
    assert (REPO / "docs" / "demo.png").read_bytes() == picture
