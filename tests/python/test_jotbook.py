import json
import os
import subprocess
import sys
import time
from datetime import datetime
from pathlib import Path

import pytest

import zentrix
from zentrix.jotbook import Jotbook
from hostkit import FILL_DISK, LOG_LINE, log_path, log_texts, run_host, small_disk


def test_directory_is_recorded_at_construction_and_nothing_is_created(tmp_cwd):
    j = Jotbook()
    assert j.directory == f"{tmp_cwd}/log/zentrix/"
    assert not (tmp_cwd / "log").exists()


def test_lines_append_in_call_order_across_writers(tmp_cwd):
    before = datetime.now()
    a, b = Jotbook(), Jotbook()
    a.addLog("first")
    b.addLog(status="second")
    a.addLog("")
    a.addLog("x\ny")
    after = datetime.now()
    path = log_path(tmp_cwd)
    if not path.exists():  # the month turned during the test
        path = log_path(tmp_cwd, after)
    assert path.name in (f"zentrix_log_{before:%Y}_{before:%m}.txt", f"zentrix_log_{after:%Y}_{after:%m}.txt")
    lines = path.read_text().split("\n")
    assert [LOG_LINE.match(l).group(1) for l in lines[:4]] == ["first", "second", "", "x"]
    assert lines[4:] == ["y", ""]
    stamp = datetime.strptime(lines[0][:19], "%Y/%m/%d %H:%M:%S")
    assert before.replace(microsecond=0) <= stamp <= after


def test_a_writer_keeps_its_folder_after_chdir(tmp_cwd, monkeypatch):
    old = Jotbook()
    (tmp_cwd / "elsewhere").mkdir()
    monkeypatch.chdir(tmp_cwd / "elsewhere")
    new = Jotbook()
    old.addLog("old")
    new.addLog("new")
    assert log_texts(tmp_cwd) == ["old"]
    assert log_texts(tmp_cwd / "elsewhere") == ["new"]


def test_unwritable_folder_prints_the_failure_and_returns(tmp_cwd, capsys):
    (tmp_cwd / "log").mkdir()
    (tmp_cwd / "log" / "zentrix").write_text("")  # a file where the folder should be
    assert Jotbook().addLog("lost") is None
    out = capsys.readouterr().out.splitlines()
    assert len(out) == 1 and out[0].startswith("Jotbook.addLog(): ")
    assert (tmp_cwd / "log" / "zentrix").read_text() == ""


def test_a_status_that_is_not_text_is_refused_by_the_binding(tmp_cwd):
    with pytest.raises(TypeError):
        Jotbook().addLog(5)
    assert not (tmp_cwd / "log").exists()


def test_a_line_that_fits_the_full_disk_only_in_part_leaves_the_file_as_it_was(tmp_path):
    # The disk ends within the log file's last page: the line once went in up to there, without its line end, the
    # next line joined it and the status line said "Unknown error".
    disk, under = small_disk(tmp_path)
    run = run_host(f"""
        import json
        from zentrix.jotbook import Jotbook
        os.chdir({str(disk)!r})
        book = Jotbook()
        book.addLog("first")
        path = book.directory + os.listdir(book.directory)[0]
        fill(".")
        size = os.path.getsize(path)
        print("room", os.stat(path).st_blocks * 512 - size)
        with open(path, "rb") as f:
            before = f.read()
        book.addLog("L" * 10000)
        with open(path, "rb") as f:
            print("unchanged", f.read() == before)
        os.remove("filling")
        book.addLog("next")
        with open(path) as f:
            print(json.dumps(f.read().splitlines()))
    """, env={"PYTHONMALLOC": "malloc", "MALLOC_PERTURB_": "165"}, under=under, prelude=FILL_DISK)
    assert run.returncode == 0, run.stderr
    full, room, status, unchanged, after = run.stdout.splitlines()
    assert full == "full No space left on device"
    assert 0 < int(room.split()[1]) < 10000  # part of the line fits
    assert status.startswith("Jotbook.addLog(): No space left on device: '") and status.endswith(".txt'")
    assert unchanged == "unchanged True"
    assert [LOG_LINE.match(line).group(1) for line in json.loads(after)] == ["first", "next"]


# A writer process: makes one Jotbook per trial folder, says "ready", reads the shared start time, then writes
# the first line of every trial's fresh file at start + trial * SPACING, spinning so that all writers hit the
# same moment.
WRITER = """
import os, sys, time
from zentrix.jotbook import Jotbook
writer, folders, spacing = sys.argv[1], sys.argv[2:], 0.02
books = []
for folder in folders:
    os.chdir(folder)
    books.append(Jotbook())
print("ready", flush=True)
start = float(sys.stdin.readline())
for trial, book in enumerate(books):
    while time.time() < start + trial * spacing:
        pass
    book.addLog(f"writer {writer} trial {trial} " + "x" * 200)
"""


def test_writers_that_create_the_months_file_together_all_keep_their_line(tmp_cwd):
    writers, trials = 8, 40
    folders = [tmp_cwd / f"trial{t}" for t in range(trials)]
    for folder in folders:
        folder.mkdir()
    env = dict(os.environ, PYTHONPATH=str(Path(zentrix.__file__).parent.parent))
    procs = [subprocess.Popen([sys.executable, "-c", WRITER, str(w), *map(str, folders)], env=env,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
             for w in range(writers)]
    try:
        for p in procs:  # every writer has imported the module and made its Jotbooks
            assert p.stdout.readline() == "ready\n"
        start = time.time() + 0.2
        for p in procs:
            p.stdin.write(f"{start!r}\n")
            p.stdin.close()
        for p in procs:
            assert p.wait(timeout=60) == 0
    finally:
        for p in procs:
            if p.poll() is None:
                p.kill()
            p.stdout.close()

    def texts(folder):  # normally one file; two when the month turned during the trial
        lines = [l for f in sorted((folder / "log" / "zentrix").iterdir()) for l in f.read_text().splitlines()]
        return sorted(LOG_LINE.match(l).group(1) if LOG_LINE.match(l) else l for l in lines)

    damaged = [t for t, folder in enumerate(folders)
               if texts(folder) != sorted(f"writer {w} trial {t} " + "x" * 200 for w in range(writers))]
    assert damaged == [], "trials with lost or damaged lines"
