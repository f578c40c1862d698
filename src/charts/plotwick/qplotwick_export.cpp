#include "charts/plotwick/qplotwick.h"

#include "charts/plotwick/exportsize.h"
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

// Without the memory for the image, Qt paints into a null pixmap with a warning for every item drawn.
zentrix::Failure noImageMemory(const plotwick::ImagePixels &pixels)
{
    return zentrix::Failure(QStringLiteral("cannot render the chart at %1 x %2 pixels: not enough memory for the "
                                           "image")
                                .arg(pixels.width)
                                .arg(pixels.height));
}

} // namespace

QImage QPlotwick::renderAtExportSize(const QByteArray &format)
{
    // The attributes may have been written by the host directly.
    plotwick::requireExportableSize(QSize(saveImageWidth, saveImageHeight), devicePixelRatio(), format);
    const RenderLock lock(mutex);
    const RenderedLook restore(this);
    // A view whose size the host fixed keeps it: Qt bounds the resize.
    resize(QSize(saveImageWidth, saveImageHeight));
    // What is painted is the size the view took, at the ratio of the screen it is on now.
    plotwick::requireExportableSize(size(), devicePixelRatio(), format);
    const plotwick::ImagePixels pixels = plotwick::imagePixels(size(), devicePixelRatio());
    // The image is asked for before anything is painted; its pages are only reserved, so asking costs nothing.
    if (QImage(int(pixels.width), int(pixels.height), QImage::Format_ARGB32_Premultiplied).isNull())
        throw noImageMemory(pixels);
    setDefaultBackgroundColor(255, 255, 255);
    setChartBackgroundColor(255, 255, 255);
    // The chart lays itself out for the new size when its layout request is handled; the picture is taken now.
    if (QGraphicsLayout *layout = m_chart->layout())
        layout->activate();
    QImage picture = grab().toImage();
    // Memory that was there a moment ago may have gone: Qt then hands back a null image.
    if (picture.isNull())
        throw noImageMemory(pixels);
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
        zentrix::writeImageFile(renderAtExportSize(format), output_directory, format);
    });
}

void QPlotwick::setImageResolution(int width, int height)
{
    guard("QPlotwick.setImageResolution", [&] {
        plotwick::requireExportableSize(QSize(width, height), devicePixelRatio());
        saveImageWidth = width;
        saveImageHeight = height;
    });
}
