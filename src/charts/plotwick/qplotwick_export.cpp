#include "charts/plotwick/qplotwick.h"

#include "charts/tracewire/imagefile.h"

#include <QGraphicsLayout>
#include <QImage>
#include <QMutex>
#include <QPixmap>

namespace {

// Holds the chart view's lock for one render. The lock is taken only here and never twice by one thread: a
// host's handler that asks for an image while one is being rendered (or a host that holds the lock itself) gets
// a failure instead of a deadlock.
class RenderLock
{
public:
    explicit RenderLock(QMutex *mutex)
        : m_mutex(mutex)
    {
        if (!m_mutex || !m_mutex->tryLock())
            throw zentrix::Failure(QStringLiteral("the chart view's lock is held: an image is being rendered"));
    }
    ~RenderLock() { m_mutex->unlock(); }
    RenderLock(const RenderLock &) = delete;
    RenderLock &operator=(const RenderLock &) = delete;

private:
    QMutex *m_mutex;
};

// Puts back what a render changes, the view's size and the two background brushes, whichever way it ends.
class RenderedLook
{
public:
    explicit RenderedLook(QPlotwick *view)
        : m_view(view)
        , m_viewBrush(view->backgroundBrush())
        , m_chartBrush(view->m_chart->backgroundBrush())
        , m_size(view->size())
    {
    }
    ~RenderedLook()
    {
        m_view->setBackgroundBrush(m_viewBrush);
        m_view->setChartBackgroundBrush(m_chartBrush);
        m_view->resize(m_size);
    }
    RenderedLook(const RenderedLook &) = delete;
    RenderedLook &operator=(const RenderedLook &) = delete;

private:
    QPlotwick *m_view;
    QBrush m_viewBrush;
    QBrush m_chartBrush;
    QSize m_size;
};

// An export size without pixels would not fail the render: Qt bounds the resize, and the image would come out at
// the view's minimum size without a word.
void requirePositiveSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw zentrix::Failure(QStringLiteral("the image size must be positive, not %1 x %2").arg(width).arg(height));
}

} // namespace

QImage QPlotwick::renderAtExportSize()
{
    // The attributes may have been written by the host directly.
    requirePositiveSize(saveImageWidth, saveImageHeight);
    const RenderLock lock(mutex);
    const RenderedLook restore(this);
    // A view whose size the host fixed keeps it: Qt bounds the resize.
    resize(QSize(saveImageWidth, saveImageHeight));
    setDefaultBackgroundColor(255, 255, 255);
    setChartBackgroundColor(255, 255, 255);
    // The chart lays itself out for the new size when its layout request is handled; the picture is taken now.
    if (QGraphicsLayout *layout = m_chart->layout())
        layout->activate();
    QImage picture = grab().toImage();
    // Qt hands back a null image, without a word, when it cannot paint one of this size.
    if (picture.isNull())
        throw zentrix::Failure(QStringLiteral("cannot render the chart at %1 x %2 pixels: %3")
                                   .arg(width())
                                   .arg(height())
                                   .arg(size().isEmpty() ? QStringLiteral("the image would hold no pixel")
                                                         : QStringLiteral("too large an image to paint")));
    return picture;
}

QImage QPlotwick::getImage()
{
    return renderAtExportSize();
}

void QPlotwick::saveImage(const QString &output_directory, int, int)
{
    guard("QPlotwick.saveImage", [&] {
        // The format follows the file name's extension; a name that cannot be written is refused before the
        // render.
        const QByteArray format = zentrix::imageFileFormat(output_directory);
        zentrix::writeImageFile(renderAtExportSize(), output_directory, format);
    });
}

void QPlotwick::setImageResolution(int width, int height)
{
    guard("QPlotwick.setImageResolution", [&] {
        requirePositiveSize(width, height);
        saveImageWidth = width;
        saveImageHeight = height;
    });
}
