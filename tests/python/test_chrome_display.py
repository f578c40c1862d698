"""Tab and window drags as a person makes them on an X display: Xvfb with a window manager (jwm), input by
xdotool. Every step of each gesture is checked: the widgets' read-outs, the window manager's geometry, the pointer
and what the display shows."""
from pathlib import Path

import pytest

from hostkit import on_display

DISPLAY_SCRIPT = Path(__file__).with_name("chrome_display.py")
NORMAL_SIZE = [500, 300]


@pytest.fixture(scope="module")
def shown():
    return on_display(DISPLAY_SCRIPT, "1600x1000x24", timeout=180)


def test_a_quick_tab_drag_tears_the_tab_off_where_the_pointer_lets_go(shown):
    jitter, quick = shown["tabs"]["jitter"], shown["tabs"]["quick drag"]
    # A click whose pointer moved less than the start-drag distance starts no drag.
    assert jitter == {"tabs": list("ABCD"), "signals": [], "windows": [], "tab bar shown as painted": True}

    # Press, one move far past the distance, release: the drag ran, and nothing took its drop.
    assert quick["signals"] == [[1, *quick["pointer"]]]
    assert quick["tabs"] == ["A", "C", "D"] and quick["tab bar shown as painted"]
    (window,) = quick["windows"]
    assert window["title"] == "B" and window["frame"][:2] == quick["pointer"]
    assert window["shown as painted"]


def test_a_maximised_window_dragged_by_its_bar_returns_to_its_normal_size_under_the_pointer(shown):
    steps = shown["window"]
    screen = steps["screen"]
    maximised = steps["maximised"]
    assert maximised["maximised"] and maximised["geometry"] == maximised["window manager"] == screen
    assert maximised["exit on screen"] and maximised["shown as painted"]

    share, height = steps["grabbed"]
    for name in ("first move", "further move", "released"):
        step = steps[name]
        assert not step["maximised"], name
        assert step["geometry"][2:] == NORMAL_SIZE and step["window manager"] == step["geometry"], name
        # The pointer holds the bar where it grabbed it.
        assert step["pointer on bar"][0] == pytest.approx(share, abs=1.5 / step["bar width"]), name
        assert step["pointer on bar"][1] == height, name
        assert step["exit on screen"] and step["shown as painted"], name
    assert steps["further move"]["geometry"] != steps["first move"]["geometry"]

    # The normal size survived: maximised again and restored, the window comes back at the place it was dragged to.
    assert steps["maximised again"]["geometry"] == screen
    restored = steps["restored"]
    assert restored["geometry"] == restored["window manager"] == steps["released"]["geometry"]
    assert not restored["maximised"] and restored["exit on screen"] and restored["shown as painted"]
