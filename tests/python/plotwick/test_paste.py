"""Numbers pasted from the clipboard."""
import pytest
from PyQt6.QtCore import QPointF
from PyQt6.QtWidgets import QMessageBox

from plotkit import axis_range, callouts, lines, names, paste, pts
from zentrix.charts.plotwick import QPlotwick


CLEAR_BOX = ("Do you want to clear chart?", "If you press OK, chart will be cleared. Do you want to proceed?")


def test_paste_rows_as_a_spreadsheet_copies_them(view, records):
    v = view
    boxes = paste(v, "1\t2\r\n3\t4\r\n")
    assert [b[:2] for b in boxes] == [CLEAR_BOX]
    assert boxes[0][2] == QMessageBox.StandardButton.Ok | QMessageBox.StandardButton.Cancel and boxes[0][3]
    assert names(v) == ["Pasted Plot0", "Pasted Plot1"]
    assert pts(v.getSeries()[0]) == [(0, 1), (1, 2)] and pts(v.getSeries()[1]) == [(0, 3), (1, 4)]
    assert records == [[]]
    paste(v, "time\tvalue\n\n1\t0\n \n5,5\t6\n")
    assert names(v) == ["Pasted Plot1", "Pasted Plot3"]
    assert pts(v.getSeries()[0]) == [(0, 1), (1, 0)]  # a zero is data
    assert pts(v.getSeries()[1]) == [(0, 6)]
    assert records == [[], []]
    for no_number in ("a\tb\nc\td", "1,5\t2,5\n3,5\t4,5"):  # decimal commas are no numbers to float()
        assert paste(v, no_number) == []  # nothing to plot: no question, and the chart stays as it was
        assert names(v) == ["Pasted Plot1", "Pasted Plot3"] and records == [[], []]


def test_paste_a_single_series(view):
    v = view
    assert paste(v, "1\n0\n2") and pts(v.getSeries()[0]) == [(0, 1), (1, 0), (2, 2)]
    assert names(v) == ["Pasted Plot"]
    paste(v, "1.5,2.5,x,3.5")
    assert pts(v.getSeries()[0]) == [(0, 1.5), (1, 2.5), (2, 3.5)]
    assert paste(v, "a b\nc d") == []  # no number: no question, nothing changes
    assert names(v) == ["Pasted Plot"]
    paste(v, "\n".join(str(i) for i in range(1, 1501)))
    assert len(v.getSeries()[0].points()) == 200


def test_paste_refusals_change_nothing(view):
    v = view
    for text in ("42", "1\t2", ""):
        boxes = paste(v, text)
        assert [b[:2] for b in boxes] == [("Data cannot be plotted",
                                           "Please contact the developer to add feature for plotting the entered data")]
        assert boxes[0][2] == QMessageBox.StandardButton.Ok
    v.insertCalloutMarker(QPointF(1, 1), "kept")
    paste(v, "1\t2\n3\t4", QMessageBox.StandardButton.Cancel)
    paste(v, "1\n2", QMessageBox.StandardButton.Cancel)
    assert names(v) == ["test line"] and len(callouts(v)) == 1
    assert axis_range(v.axisX) == (1, 10)


@pytest.mark.parametrize("text", [" 2.5 ", "1e3\r", "１２", "\u3000-7.25\u2003", "\U0001d7cf\U0001d7d0", "٣.٥", "1_000",
                                  "word", "1,5", "²", "1__0", "", " "])
def test_isFloat_reads_text_as_float_does(text):
    try:
        expected = float(text)
    except ValueError:
        expected = None
    assert QPlotwick.isFloat(text) == expected


def test_isFloat():
    assert QPlotwick.isFloat(3) == 3.0
    with pytest.raises(TypeError):
        QPlotwick.isFloat([1])


def test_paste_readers_with_an_empty_separator(view, capsys):
    view.plotPastedDataSingle("1,2", "")
    assert lines(capsys) == ["QPlotwick.plotPastedDataSingle(): empty separator"]
