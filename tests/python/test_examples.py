"""Each page of examples/pages runs alone as a script, as its own text says, and so does the demo: offscreen it
renders its widgets into the PNG it is given and exits cleanly."""
from pathlib import Path

import pytest
from PyQt6.QtGui import QImage

from hostkit import run_script

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"
PAGES = sorted(EXAMPLES.glob("pages/[0-9]*.py"))


@pytest.mark.parametrize("script", PAGES + [EXAMPLES / "demo.py"], ids=lambda p: p.name)
def test_runs_alone_and_shows_its_widgets(script, tmp_path):
    if script.parent.name == "pages":
        assert f"examples/pages/{script.name}" in script.read_text()  # it says how it is run
    png = tmp_path / "shown.png"
    run = run_script(script, "--screenshot", png, timeout=120)
    assert run.returncode == 0, run.stderr
    assert "Traceback" not in run.stderr
    image = QImage(str(png))
    assert not image.isNull() and image.width() >= 200 and image.height() >= 100
    # Something is drawn: a blank window would be one colour.
    assert len({image.pixel(x, y) for x in range(0, image.width(), 7) for y in range(0, image.height(), 7)}) > 8
