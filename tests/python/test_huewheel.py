from PyQt6.QtGui import QColor

from zentrix.charts.huewheel import ManageColor


def test_walk_from_construction_through_the_wrap(qapp):
    m = ManageColor()
    assert not m.currentColor.isValid()
    assert m.getCurrentColor().name() == "#000000"
    assert m.getCurrentColor().name() == "#000000"  # does not advance
    colours = [m.getNewColor().name() for _ in range(1020)]
    assert colours[:4] == ["#000000", "#ff6363", "#1ce6ff", "#6373ff"]
    assert colours[-1] == "#ba6200"
    assert len(set(colours)) == 1020
    assert m.indexColor == 1020
    assert m.getCurrentColor().name() == "#000000"
    assert m.getNewColor().name() == "#000000"
    assert m.getNewColor().name() == "#ff6363"
    assert m.currentColor.name() == "#ff6363"


def test_palette_texts_and_reset(qapp):
    m = ManageColor()
    assert len(m.listColor) == 1020
    assert m.listColor[3] == "#6373ff" and m.listColor[185] == "#FFFFFE"
    assert m.listColor[1014:] == ["#3D7397", "#CAE8CE", "#D60034", "#AA6746", "#9E5585", "#BA6200"]
    m.listColor.clear()  # a copy: the palette is not changed
    assert len(m.listColor) == 1020
    for _ in range(5):
        m.getNewColor()
    m.resetColorIndex()
    assert m.indexColor == 0
    assert m.currentColor == QColor("#FFFF00")
    assert m.getNewColor() == QColor("#000000")


def test_two_palettes_walk_independently(qapp):
    a, b = ManageColor(), ManageColor()
    a.getNewColor()
    assert b.getNewColor().name() == "#000000"
    assert a.getNewColor().name() == "#ff6363"
