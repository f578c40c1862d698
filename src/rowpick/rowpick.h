#pragma once
// A plain list view: the host fills and queries it by calls; failures go to standard output and the log file.

#include "rowpick/rowentry.h"

#include <QList>
#include <QListView>
#include <QStringList>
#include <QVariant>

#include <memory>

class Jotbook;
class QStandardItemModel;

class QRowpick : public QListView
{
    Q_OBJECT

public:
    // Base view, log writer, item model, then initialize(). A failure prints "QRowpick.__init__(): ..." and
    // skips the steps after it.
    explicit QRowpick(QWidget *parent = nullptr);
    ~QRowpick() override;

    // The list itself (column 0), `model` in Python; owned by the view.
    QStandardItemModel *listModel() const;
    // `logger` in Python; null only when it could not be made.
    Jotbook *logger() const;

    // Installs the list model and multi selection (logged).
    virtual void initialize();

    // Appends one row (logged).
    void addItem(const RowEntry &entry);
    // Appends one row per entry; rows made before a refused entry stay (logged).
    void addItemList(const QList<RowEntry> &listEntry);
    // Stores `entry` in the user-role data of child (0, 0) of row `index`; nothing when that child is missing.
    void addItemChild(int index, const QVariant &entry);
    void clearAllItems();

    // Display data of row `index`; invalid for a row that does not exist.
    virtual QVariant getItemAtIndex(int index) const;
    // getItemAtIndex() of every row.
    QVariantList getListAllItems() const;
    int getRowCount() const;
    // str() of the display data of every selected index, in the view's order (printed and raised).
    QStringList getCurrentSelected() const;
    // Reads and sorts the selected indexes; the rows, the selection and the current row stay as they are.
    void moveItemsUp();

    // Removes row `row`; a row that does not exist is passed over (printed).
    void removeItem(int row);
    // Removes every selected row, highest first.
    void removeSelectedItems();

    void setDarkStylesheet();
    // Takes row `index` out of the selection (printed).
    void setIndexAsNotSelected(int index);
    // Makes row `index` current; under multi selection that toggles the row's selection.
    void setIndexAsSelected(int index);
    void setListIndexAsSelected(const QList<int> &listIndex);
    // Single selection when `isSingle`, else multi selection (logged).
    virtual void setSelectionModes(bool isSingle = true);

    // Prints `log`, then appends it to the log file.
    virtual void updateLog(const QString &log);

private:
    // The list model; throws when construction failed before it was made.
    QStandardItemModel &rows() const;
    void logged(const char *where, const std::function<void()> &body);

    std::unique_ptr<Jotbook> m_logger;
    QStandardItemModel *m_model = nullptr;
};
