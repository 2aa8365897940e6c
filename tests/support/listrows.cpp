/*
 * Two readings of a list's texts for comparison: ListRows takes the item texts of a QTreeWidget's
 * top-level rows directly, while DrawnColumn asks each row's delegate for the text it hands the
 * style.
 */
#include "listrows.h"

#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeWidget>

QStringList ListRows(const QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = list->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << r->text(c);
        // Empty cells keep their place: "a", "" and "b" give "a||b".
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList DrawnColumn(const QAbstractItemView* list, int column) {
    QStringList texts;
    const QAbstractItemModel* model = list->model();
    for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
        const QModelIndex index = model->index(r, column, list->rootIndex());
        const auto* delegate =
            qobject_cast<const QStyledItemDelegate*>(list->itemDelegateForIndex(index));
        if (!delegate) {
            // A delegate of another kind fails the test, and the texts read so far are returned.
            QTest::qFail("the list draws through a delegate of its own", __FILE__, __LINE__);
            return texts;
        }
        texts << delegate->displayText(index.data(Qt::DisplayRole), list->locale());
    }
    return texts;
}
