#pragma once
// The window a torn-off tab lives in. However it closes, it hands its page back through onCloseSignal.

#include <QDialog>
#include <QIcon>
#include <QPointer>

// Reached as QPagedockWidget::DetachedTab (moc handles no Q_OBJECT class nested in another).
class PagedockDetachedTab : public QDialog
{
    Q_OBJECT

public:
    explicit PagedockDetachedTab(QWidget *contentWidget, QWidget *parent = nullptr);

    // The torn-off page; null only if someone deleted it while it was torn off.
    QWidget *contentWidget() const { return m_contentWidget; }

    bool event(QEvent *event) override;

    // Escape, accept() and reject() hide a dialog without a close event; they close it properly instead, so
    // the page comes back on every way the window goes.
    void done(int result) override;

Q_SIGNALS:
    void onCloseSignal(QWidget *contentWidget, const QString &name, const QIcon &icon);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_contentWidget;
};
