#pragma once
// A list view that reports, after every mouse press, the current item's text and whether it is selected.

#include "rowpick/rowentry.h"

#include <QList>
#include <QListView>
#include <QStringList>
#include <QVariant>

class QStandardItemModel;

class QRowpickClickedEvent : public QListView
{
    Q_OBJECT

public:
    // Base view, item model, then initialize().
    explicit QRowpickClickedEvent(QWidget *parent = nullptr);
    ~QRowpickClickedEvent() override;

    // `model` in Python; owned by the view.
    QStandardItemModel *listModel() const;

    // Installs the model and multi selection.
    virtual void initialize();

    void addItem(const RowEntry &entry);
    // Appends one row per entry; rows made before a refused entry stay, then the refusal is thrown.
    void addItemList(const QList<RowEntry> &listEntry);
    void clearAllItems();

    // getItemAtIndex() of every row.
    virtual QVariantList getListAllItems() const;
    // Every row's data, less one equal entry per selected text.
    virtual QVariantList getListNotSelected() const;
    // str() of the display data of every selected index, in the view's order.
    virtual QStringList getCurrentSelected() const;
    // Display data of row `index`; invalid for a row outside the list.
    virtual QVariant getItemAtIndex(int index) const;

    void setDarkStylesheet();
    // Editing by double click when `isEdit`, no editing otherwise.
    void setListViewAsEditable(bool isEdit);
    void setIndexAsSelected(int index);
    void setListIndexAsSelected(const QList<int> &listIndex);
    virtual void setSelectionModes(bool isSingle = false);

Q_SIGNALS:
    void signalItemClicked(const QString &text, bool isSelected);

protected:
    // Base handling first, then signalItemClicked for the current item; a failure prints its message alone.
    void mousePressEvent(QMouseEvent *event) override;

private:
    QStandardItemModel *m_model = nullptr;
};
