#pragma once
// A seven-column table in which a user edits chart limit lines, one per row: Xmin, Xmax, Ymin, Ymax, Label,
// Color ("r,g,b") and Equation. getListAllRows() reads the rows back with Python's float()/str() conversions.
//
// Every operation is guarded: a failure prints "ERROR: QCellgridLimitLines.<operation>(): <message>" and the
// operation returns normally.

#include <QList>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QVariant>

#include <optional>

#include <QStandardItemModel>

class QCellgridLimitLines : public QTableView
{
    Q_OBJECT

public:
    // One row as getListAllRows() reads it.
    struct LimitLine
    {
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        QString label, color, equation;
    };

    explicit QCellgridLimitLines(QWidget *parent = nullptr);

    // The model every operation works on: the one the last initialize() installed.
    QStandardItemModel *itemModel() const { return m_model; }

    // Installs a new, empty seven-column model (and makes it the one the operations use).
    virtual void initialize();
    void clearTable();
    // Every row, first row first; nothing (after printing the failure) when a cell cannot be converted.
    std::optional<QList<LimitLine>> getListAllRows();
    void insertNewRow(const QVariant &xMin = QStringLiteral("x"), const QVariant &xMax = QStringLiteral("x"),
                      const QVariant &yMin = QStringLiteral("t"), const QVariant &yMax = QStringLiteral("t"),
                      const QVariant &label = QStringLiteral("asdf"),
                      const QVariant &color = QStringLiteral("255,0,0"),
                      const QVariant &equation = QString(""));
    void insertNewRowBlank();
    virtual void setTextAtIndex(int row, int column, const QVariant &text);

    // Python's float(value) and str(value) for the values a cell can hold; float() throws zentrix::Failure with
    // Python's message when the value does not convert.
    static double pyFloat(const QVariant &value);
    static QString pyStr(const QVariant &value);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QStandardItemModel *workingModel() const;
    // Fits the new row's height to its contents, and every row's only when something since the last fit may
    // have changed what they need.
    void fitRowHeights(int newRow);
    void watchRowHeights(QStandardItemModel *model);

    QPointer<QStandardItemModel> m_model;
    bool m_rowsStale = true; // something may have changed what rows other than a new one need
    int m_fillingRow = -1;   // the row insertNewRow is filling
    bool m_fitting = false;  // inside fitRowHeights
};
