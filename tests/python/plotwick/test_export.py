"""The chart as an image: rendered at the export size on white backgrounds under the view's lock, written to a file
whose format follows its name, and the view put back as it was on every path."""
import subprocess

import pytest
from PyQt6.QtCore import QPointF, QSize
from PyQt6.QtGui import QBrush, QColor, QImage
from PyQt6.QtWidgets import QApplication

from hostkit import run_host
from conftest import HostChart
from plotkit import drag, lines, move

RED = QColor(255, 0, 0)
GREY = QColor(207, 207, 207)


def look(v):
    """What an export may change and must put back."""
    return v.size(), v.backgroundBrush(), v.chart.backgroundBrush()


def has_colour(image, colour, from_x=0):
    return any(image.pixelColor(x, y) == colour
               for x in range(from_x, image.width(), 2) for y in range(0, image.height(), 2))


@pytest.fixture
def red_view(any_view):
    any_view.setDefaultBackgroundBrush(QBrush(QColor(0, 0, 90)))
    any_view.plotXY([0, 10], [0, 10], "red", setColor=RED, isSetColor=True, widthSeries=6)
    return any_view


def test_getImage_renders_at_the_export_size_on_white_and_puts_the_view_back(red_view):
    v = red_view
    before = look(v)
    assert v.grab().toImage().pixelColor(20, 20) == GREY  # the chart's own background on screen
    image = v.getImage()
    assert image.size() == QSize(1280, 720)
    assert image.pixelColor(2, 2) == QColor(255, 255, 255) and image.pixelColor(20, 20) == QColor(255, 255, 255)
    assert has_colour(image, RED, from_x=1000)  # the chart is laid out at the export size, not only painted on it
    assert look(v) == before
    assert v.mutex.tryLock()  # released
    v.mutex.unlock()
    v.setImageResolution(width=800, height=600)
    assert (v.saveImageWidth, v.saveImageHeight) == (800, 600) and v.getImage().size() == QSize(800, 600)


def test_saveImage_writes_the_format_its_name_asks_for_at_the_export_size(red_view, tmp_path, capsys):
    v = red_view
    before = look(v)
    v.saveImage(str(tmp_path / "chart.png"), 640, 480)  # the size arguments are not used
    v.saveImage(output_directory=str(tmp_path / "chart.jpg"))
    png = tmp_path / "chart.png"
    assert png.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    image = QImage(str(png))
    assert image.size() == QSize(1280, 720) and image.pixelColor(2, 2) == QColor(255, 255, 255)
    assert has_colour(image, RED)
    assert (tmp_path / "chart.jpg").read_bytes()[:3] == b"\xff\xd8\xff"
    assert look(v) == before and capsys.readouterr().out == ""


OLD = b"the user's own results"


def folder_state(folder):
    """Every file below `folder` with its bytes (None for a folder)."""
    return {str(p.relative_to(folder)): (p.read_bytes() if p.is_file() else None) for p in folder.rglob("*")}


@pytest.mark.parametrize("name, there, cause", [
    ("results.gif", "results.gif", "no image writer for the format 'gif'"),
    ("results.tif", "results.tif", "no image writer for the format 'tif'"),
    ("results.webp", "results.webp", "no image writer for the format 'webp'"),
    ("results.svg", "results.svg", "no image writer for the format 'svg'"),
    ("results.pdf", "results.pdf", "no image writer for the format 'pdf'"),
    ("results", "results", "has no extension"),
    ("a\x00b.png", "a", "embedded null byte"),  # the system would cut the name and write "a"
    ("folder.png", "folder.png/", "cannot write the image file"),
    ("missing/chart.png", None, "cannot write the image file"),
])
def test_a_file_that_cannot_be_written_is_reported_and_what_is_there_kept(view, tmp_path, capsys, name, there,
                                                                            cause):
    if there and there.endswith("/"):
        (tmp_path / there).mkdir()
    elif there:
        (tmp_path / there).write_bytes(OLD)
    files = folder_state(tmp_path)
    before = look(view)
    view.saveImage(str(tmp_path / name))
    [line] = lines(capsys)
    assert line.startswith("QPlotwick.saveImage(): ") and cause in line
    assert folder_state(tmp_path) == files and look(view) == before
    assert view.mutex.tryLock()
    view.mutex.unlock()


def test_a_render_too_large_to_paint_is_reported_with_its_cause(view, tmp_path, capsys):
    target = tmp_path / "chart.png"
    target.write_bytes(OLD)
    before = look(view)
    view.setImageResolution(100000, 100000)
    with pytest.raises(RuntimeError, match="cannot render the chart at 100000 x 100000 pixels"):
        view.getImage()
    view.saveImage(str(target))
    [line] = lines(capsys)
    assert line.startswith("QPlotwick.saveImage(): cannot render the chart at 100000 x 100000 pixels: ")
    assert target.read_bytes() == OLD and look(view) == before
    view.setImageResolution(640, 480)
    view.saveImage(str(target))
    assert QImage(str(target)).size() == QSize(640, 480) and lines(capsys) == []


@pytest.mark.parametrize("width, height", [(0, 0), (-5, 10), (640, 0), (-1, -1)])
def test_a_size_without_pixels_is_refused_and_nothing_written(any_view, tmp_path, capsys, width, height):
    # Qt bounds the resize of the render, which once wrote the view's minimum size without a word.
    v, target = any_view, tmp_path / "chart.png"
    v.setImageResolution(width, height)
    [line] = lines(capsys)
    assert line.startswith("QPlotwick.setImageResolution(): ") and f"{width} x {height}" in line
    assert (v.saveImageWidth, v.saveImageHeight) == (1280, 720)
    # the same size written to the attributes by the host: refused by the export
    target.write_bytes(OLD)
    before = look(v)
    v.saveImageWidth, v.saveImageHeight = width, height
    v.saveImage(str(target))
    [line] = lines(capsys)
    assert line.startswith("QPlotwick.saveImage(): ") and f"{width} x {height}" in line
    with pytest.raises(RuntimeError, match=f"{width} x {height}"):
        v.getImage()
    assert target.read_bytes() == OLD and look(v) == before
    if isinstance(v, HostChart):
        assert [s.split("(): ")[0] for s in v.statuses] == ["QPlotwick.setImageResolution", "QPlotwick.saveImage"]


def mounted_tmpfs(folder, size="64k"):
    """The command that runs what follows it with a file system of `size` mounted at `folder` (a tmpfs, in user and
    mount namespaces of its own, so no root is needed), or None where this system cannot make one."""
    command = ["unshare", "-rm", "sh", "-c", f'mount -t tmpfs -o size={size} tmpfs "$0" && exec "$@"', str(folder)]
    try:
        probe = subprocess.run([*command, "true"], capture_output=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        return None
    return command if probe.returncode == 0 else None


@pytest.mark.parametrize("size", [(1280, 720), (200, 200)], ids=["failing write", "image within the file's buffer"])
def test_a_full_disk_is_reported_by_its_cause_and_the_old_file_kept(tmp_path, size):
    # A small image fit the file's buffer: the write seemed to succeed and the empty file replaced the old one. A
    # large one failed in the image writer, whose own cause is "Unknown error".
    disk = tmp_path / "disk"
    disk.mkdir()
    under = mounted_tmpfs(disk)
    if under is None:
        pytest.skip("no file system can be mounted here (unshare -rm, mount -t tmpfs)")
    run = run_host(f"""
        import os
        from PyQt6.QtWidgets import QApplication
        from zentrix.charts.plotwick import QPlotwick
        app = QApplication([])

        class Host(QPlotwick):
            def updateStatus(self, status):
                print("status", status)

        v = Host()
        v.initialize()
        v.plotXY([0, 1, 2], [3, 1, 2], "a")
        v.resize(800, 600)
        v.show()
        app.processEvents()
        v.setImageResolution(*{size})
        target = os.path.join({str(disk)!r}, "chart.png")
        with open(target, "wb") as f:
            f.write({OLD!r})
        fill = os.open(os.path.join({str(disk)!r}, "filling"), os.O_WRONLY | os.O_CREAT)
        try:
            while True:
                os.write(fill, bytes(512))
        except OSError as e:
            print("full", e.strerror)
        os.close(fill)
        v.saveImage(target)
        with open(target, "rb") as f:
            print("kept", f.read() == {OLD!r}, sorted(os.listdir({str(disk)!r})))
    """, env={"PYTHONMALLOC": "malloc", "MALLOC_PERTURB_": "165"}, under=under)
    assert run.returncode == 0, run.stderr
    full, status, kept = run.stdout.splitlines()
    assert full == "full No space left on device"
    assert status.startswith("status QPlotwick.saveImage(): cannot write the image file ")
    assert status.endswith(": No space left on device")
    assert kept == "kept True ['chart.png', 'filling']"


def test_a_view_of_fixed_size_renders_at_that_size(view):
    view.setWindowSize(800, 600)
    assert view.getImage().size() == QSize(800, 600)
    view.setWindowSize()
    assert (view.minimumSize(), view.maximumSize()) == (QSize(1920, 1080), QSize(1920, 1080))


def test_an_export_while_the_lock_is_held_fails_instead_of_waiting_forever(view, capsys):
    view.mutex.lock()  # a host that holds the lock itself
    try:
        with pytest.raises(RuntimeError, match="lock"):
            view.getImage()
        view.saveImage("never.png")
        assert lines(capsys)[0].startswith("QPlotwick.saveImage(): ")
    finally:
        view.mutex.unlock()
    assert view.getImage().size() == QSize(1280, 720)


def test_an_export_asked_for_while_an_export_renders_does_not_deadlock():
    # A subclass whose resize handler exports: the render resizes the view, so the handler runs inside the render.
    run = run_host("""
        from PyQt6.QtWidgets import QApplication
        from zentrix.charts.plotwick import QPlotwick
        app = QApplication([])

        class Exporting(QPlotwick):
            def resizeEvent(self, event):
                super().resizeEvent(event)
                if self.size().width() == 1280:
                    try:
                        self.getImage()
                        self.inner = "rendered"
                    except RuntimeError as error:
                        self.inner = str(error)

        v = Exporting()
        v.initialize()
        v.resize(640, 480)
        v.show()
        app.processEvents()
        image = v.getImage()
        print(image.width(), v.inner, v.width())
    """, timeout=60)
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines()[-1] == "1280 the chart view's lock is held: an image is being rendered 640"


def orange_columns(image, count, rows):
    """The x of the `count` columns most covered by the measurement lines' orange over `rows`, strongest first."""
    score = []
    for x in range(image.width()):
        total = 0
        for y in rows:
            c = image.pixelColor(x, y)
            if c.red() > 200 and c.red() - c.blue() > 80 and c.green() < c.red() - 30:
                total += c.red() - c.blue()
        score.append(total)
    found = []
    for _ in range(count):
        best = max(range(len(score)), key=score.__getitem__)
        found.append(best)
        for x in range(max(0, best - 4), min(len(score), best + 5)):
            score[x] = 0
    return found


def grey_row(image, rows, columns):
    """The row most covered by the tracking line's dotted grey (lighter than its pen on white, darker than the
    grid's translucent grey)."""
    def score(y):
        return sum(1 for x in columns
                   if (lambda r, g, b: r == g == b and 160 <= r <= 185)(*image.pixelColor(x, y).getRgb()[:3]))
    return max(rows, key=score)


def test_the_measurement_lines_and_the_tracking_line_stand_at_their_values_in_the_image(any_view):
    v = any_view
    v.clearChart()
    v.plotXY([0, 5, 10], [2, 5, 8], "blue", setColor=QColor(0, 0, 255), isSetColor=True)
    QApplication.processEvents()
    for item in (v.markerLine1, v.markerLine2, v.lineTrackSeries):
        item.toggle()
    y = v.chart.plotArea().center().y()
    drag(v, QPointF(300, y), QPointF(250, y))
    drag(v, QPointF(500, y), QPointF(560, y))
    move(v, v.chart.mapToPosition(QPointF(5, 5)))  # the tracking line finds (5, 5)
    values = [float(line.getXReal()) for line in (v.markerLine1, v.markerLine2)]
    image = v.getImage()
    v.resize(1280, 720)  # the layout of the export, to read where the values lie there
    QApplication.processEvents()
    QApplication.processEvents()
    expected = [v.chart.mapToPosition(QPointF(value, 5)).x() for value in values]
    plot = v.chart.plotArea()
    rows = range(int(plot.top()) + 40, int(plot.bottom()) - 40, 2)  # clear of the labels
    assert sorted(orange_columns(image, 2, rows)) == pytest.approx(sorted(expected), abs=1.5)
    point = v.chart.mapToPosition(QPointF(5, 5))
    inside = range(int(plot.top()) + 3, int(plot.bottom()) - 3)
    assert grey_row(image, inside, range(int(point.x()) + 5, int(plot.right()) - 5)) == \
        pytest.approx(point.y(), abs=1.5)
