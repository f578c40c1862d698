#pragma once
// The tab bar of QPagedockWidget: a double click, or a drag that nothing takes, asks for a tab to be torn off;
// a drag dropped back on the bar asks for a tab to be moved. The bar itself moves and removes nothing.

#include <QCursor>
#include <QPointF>
#include <QTabBar>

class QMimeData;

// Reached as QPagedockWidget::TabBar (moc handles no Q_OBJECT class nested in another).
class PagedockTabBar : public QTabBar
{
    Q_OBJECT

public:
    // The only format of the bar's drag data, and its payload.
    static const char *const dragFormat;
    static const QByteArray dragPayload;

    explicit PagedockTabBar(QWidget *parent = nullptr);

    // Pointer position of the latest left press, in the bar's coordinates; (0, 0) means none.
    QPointF dragStartPos;
    // Position of the latest drop on this bar since the latest press; (0, 0) means none.
    QPointF dragDropedPos;
    // Read only for the global cursor position.
    QCursor mouseCursor;
    // Armed by a move the start-drag distance or more from the press point; cleared by every press.
    bool dragInitiated = false;

Q_SIGNALS:
    void onDetachTabSignal(int index, const QPoint &globalPos);
    void onMoveTabSignal(int fromIndex, int toIndex);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static bool isTabDrag(const QMimeData *mimeData);
    int tabUnder(const QPointF &point) const;
    QPixmap dragPicture();
};
