#pragma once
// The texts of a list as a test compares them.
#include <QStringList>

class QAbstractItemView;
class QTreeWidget;

// One text per top-level row: its cells, every column, joined by "|".
QStringList ListRows(const QTreeWidget* list);
// The texts a list draws in a column, one per top-level row, as its delegate gives them to
// the style (which then only elides them to the column's width).
QStringList DrawnColumn(const QAbstractItemView* list, int column);
