#pragma once
// The grid's first cell on a QTableView: the corner button shows its text
// ("#"), which Qt would paint blank, and keeps the room of a header cell
// when the table has no rows or no columns (the headers would shrink to
// nothing and take the corner with them).
#include <QObject>
#include <QString>

class QTableView;

class GridCorner : public QObject {
    Q_OBJECT
public:
    // The corner of `table` shows `text` from now on.
    static void Install(QTableView* table, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
