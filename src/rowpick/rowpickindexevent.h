#pragma once
// A list view whose rows the user deletes (menu, Ctrl press, Delete key) and edits in place, reported to the
// host as signals that carry the row.

#include <QList>
#include <QListView>
#include <QStringList>

#include <functional>
#include <memory>

class Jotbook;
class QStandardItemModel;

class QRowpickIndexEvent : public QListView
{
    Q_OBJECT

public:
    // Base view, log writer, item model (its data changes reach itemTitleChangeEvent), no right-click row, then
    // initialize(). A failure prints "QRowpickIndexEvent.__init__(): ..." and skips the steps after it.
    explicit QRowpickIndexEvent(QWidget *parent = nullptr);
    ~QRowpickIndexEvent() override;

    // `model` in Python; the view keeps this one model for its whole life.
    QStandardItemModel *listModel() const;
    Jotbook *logger() const;
    // The row under the pointer at the latest context-menu request; -1 for none.
    int indexAtRightMouseClick() const;
    // A host may name another row for the menu's "Delete" while the menu is open.
    void setIndexAtRightMouseClick(int row);

    // Installs the model, multi selection and vertically centred items (printed).
    virtual void initialize();

    // Appends a row showing `entry`; `isItemSelected` adds it to the selection as well.
    void addItem(const QString &entry, bool isItemSelected = false);
    void addItemList(const QStringList &listEntry);
    void clearAllItems();
    // The display text of every selected index, in the view's order.
    QStringList getCurrentSelected() const;

    // Single selection when `isSingle`, else multi selection (logged).
    virtual void setSelectionModes(bool isSingle = false);
    // Applies the dark list style sheet (logged).
    void setDarkStylesheet();
    // Prints `log`, then appends it to the log file.
    virtual void updateLog(const QString &log);

Q_SIGNALS:
    void signalIndexDeleted(int index);
    void signalIndexEdit(int index, const QString &new_title);
    void signalIndexSelected(int index, bool isSelected);

public Q_SLOTS:
    // Each emits its signal; the view's own handlers emit only through these.
    virtual void indexDeletedEvent(int index);
    virtual void indexEditEvent(int index, const QString &new_title);
    virtual void indexSelectedEvent(int index, bool isSelected);
    // Reports a data change of the model as an edit of the first changed row, with that row's text now.
    // Throws zentrix::Failure when `topLeft` names no item.
    virtual void itemTitleChangeEvent(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                      const QList<int> &vector);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    bool viewportEvent(QEvent *event) override;

private:
    QStandardItemModel &rows() const;
    // Logged through updateLog, whose own failure reaches the caller.
    void logged(const char *where, const std::function<void()> &body);
    // The same in a Qt handler, where nothing may leave: a failure of logging is printed under `where`.
    void loggedHandler(const char *where, const std::function<void()> &body);

    std::unique_ptr<Jotbook> m_logger;
    QStandardItemModel *m_model = nullptr;
    int m_indexAtRightMouseClick = -1;
    // Selection changes made by Qt's own mouse handling, announced once that handling is over.
    int m_viewportEvents = 0;
    QList<std::pair<int, bool>> m_selectionsToAnnounce;
};
