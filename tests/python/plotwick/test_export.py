"""The chart as an image: rendered at the export size on white backgrounds under the view's lock, written to a file
whose format follows its name, and the view put back as it was on every path."""
import pytest
from PyQt6.QtCore import QPointF, QSize
from PyQt6.QtGui import QBrush, QColor, QImage, QImageReader
from PyQt6.QtWidgets import QApplication
from zentrix.charts.plotwick import QPlotwick

from hostkit import FILL_DISK, SHOWN_VIEW, run_host, small_disk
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


@pytest.mark.parametrize("width, height, cause", [
    (0, 0, "must be positive"),
    (-5, 10, "must be positive"),
    (640, 0, "must be positive"),
    (-1, -1, "must be positive"),
    (1000001, 1, "a PNG file holds at most 1000000 pixels a side"),
    (1, 1000001, "a PNG file holds at most 1000000 pixels a side"),
    (2**31 - 1, 1, "a PNG file holds at most 1000000 pixels a side"),
    (65537, 32768, "Qt paints at most 2147483648 pixels in one image"),
    (46341, 46341, "Qt paints at most 2147483648 pixels in one image"),
    (100000, 100000, "Qt paints at most 2147483648 pixels in one image"),
])
def test_a_size_that_cannot_be_painted_or_written_is_refused_before_any_painting(any_view, tmp_path, capfd, width,
                                                                                  height, cause):
    # Without pixels, Qt bounded the resize and wrote the view's minimum size without a word; too wide for PNG, the
    # save said "Unknown error"; too many pixels, the render ended the process or flooded stderr with warnings.
    v, target = any_view, tmp_path / "chart.png"
    v.setImageResolution(width, height)
    out, err = capfd.readouterr()
    assert out.startswith("QPlotwick.setImageResolution(): ") and out.count("\n") == 1
    assert f"{width} x {height}" in out and cause in out
    assert (v.saveImageWidth, v.saveImageHeight) == (1280, 720)
    # the same size written to the attributes by the host: refused by the export
    target.write_bytes(OLD)
    before = look(v)
    v.saveImageWidth, v.saveImageHeight = width, height
    v.saveImage(str(target))
    with pytest.raises(RuntimeError, match=cause):
        v.getImage()
    out, err = capfd.readouterr()
    assert out.startswith("QPlotwick.saveImage(): ") and out.count("\n") == 1
    assert f"{width} x {height}" in out and cause in out and "QPainter" not in err
    assert target.read_bytes() == OLD and look(v) == before
    if isinstance(v, HostChart):
        assert [s.split("(): ")[0] for s in v.statuses] == ["QPlotwick.setImageResolution", "QPlotwick.saveImage"]
    v.saveImageWidth, v.saveImageHeight = 640, 480
    v.saveImage(str(target))
    assert QImage(str(target)).size() == QSize(640, 480)


def test_a_jpeg_wider_than_the_format_holds_is_refused_before_any_painting(any_view, tmp_path, capfd):
    # PNG holds the size: the view rendered it, and the JPEG writer then failed with "Unknown error".
    v, target = any_view, tmp_path / "chart.jpg"
    target.write_bytes(OLD)
    before = look(v)
    v.setImageResolution(65501, 10)
    v.saveImage(str(target))
    out, err = capfd.readouterr()
    assert out == "QPlotwick.saveImage(): the image size 65501 x 10 is too large: a JPG file holds at most 65500 " \
                  "pixels a side\n"
    assert err == "" and target.read_bytes() == OLD and look(v) == before
    v.setImageResolution(640, 480)
    v.saveImage(str(target))
    assert QImage(str(target)).size() == QSize(640, 480)


def test_a_size_whose_lines_would_be_drawn_outside_the_image_is_refused_in_a_host():
    # Painted, the grid's lines under the view's clip ended the process (SIGSEGV in the raster engine).
    run = run_host("""
        v.setImageResolution(47000, 47000)
        v.saveImageWidth = v.saveImageHeight = 47000
        v.saveImage("chart.png")
        try:
            v.getImage()
        except RuntimeError as e:
            print("raised", e)
    """, env={"PYTHONMALLOC": "malloc", "MALLOC_PERTURB_": "165"}, prelude=SHOWN_VIEW)
    assert run.returncode == 0, run.stderr
    assert [line.split(" 47000 x 47000 ")[0] for line in run.stdout.splitlines()] == [
        "QPlotwick.setImageResolution(): the image size", "QPlotwick.saveImage(): the image size",
        "raised the image size"]
    assert "QPainter" not in run.stderr


def test_an_image_at_the_png_limit_is_written_whole(view, tmp_path, capfd):
    # Qt Charts keeps the view at least as high as the chart's least layout: the image is 1000000 x about 165.
    view.setImageResolution(1000000, 1)
    target = tmp_path / "chart.png"
    view.saveImage(str(target))
    rendered = view.getImage()
    out, err = capfd.readouterr()
    assert out == "" and "QPainter" not in err
    limit = QImageReader.allocationLimit()
    QImageReader.setAllocationLimit(0)  # the reader refuses images above 128 MB by default
    try:
        written = QImage(str(target))
    finally:
        QImageReader.setAllocationLimit(limit)
    assert written.width() == 1000000 and written.size() == rendered.size()
    assert written == rendered.convertToFormat(written.format())


def test_an_image_without_memory_is_refused_before_any_painting():
    # Qt painted into a null pixmap, with a warning for every item drawn, before the failure's status line.
    run = run_host("""
        import os, resource
        v.setImageResolution(30000, 30000)  # 3.6 GB
        with open("/proc/self/status") as f:
            used = next(int(line.split()[1]) * 1024 for line in f if line.startswith("VmSize"))
        resource.setrlimit(resource.RLIMIT_AS, (used + 2**30, resource.RLIM_INFINITY))
        v.saveImage("chart.png")
        print("written", os.path.exists("chart.png"))
    """, env={"PYTHONMALLOC": "malloc", "MALLOC_PERTURB_": "165"}, prelude=SHOWN_VIEW)
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == [
        "QPlotwick.saveImage(): cannot render the chart at 30000 x 30000 pixels: not enough memory for the image",
        "written False"]
    assert "QPainter" not in run.stderr


@pytest.mark.parametrize("size", [(1280, 720), (200, 200)], ids=["failing write", "image within the file's buffer"])
def test_a_full_disk_is_reported_by_its_cause_and_the_old_file_kept(tmp_path, size):
    # A small image fit the file's buffer: the write seemed to succeed and the empty file replaced the old one. A
    # large one failed in the image writer, whose own cause is "Unknown error".
    disk, under = small_disk(tmp_path)
    run = run_host(f"""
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
        fill({str(disk)!r})
        v.saveImage(target)
        with open(target, "rb") as f:
            print("kept", f.read() == {OLD!r}, sorted(os.listdir({str(disk)!r})))
    """, env={"PYTHONMALLOC": "malloc", "MALLOC_PERTURB_": "165"}, under=under, prelude=FILL_DISK)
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
