from datetime import datetime

import pytest

from zentrix.jotbook import Jotbook
from hostkit import LOG_LINE, log_path, log_texts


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
