// The selected rows and the current row kept across a listing anew, by entry and side.
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include "windowparts/rowselection.h"

namespace {

// A row of a listing: its entry and whether it shows the entry's first side.
struct Row {
    int entry;
    bool first;
};

// A list of rows whose keys its rows tell; listing anew replaces every row.
struct Listing {
    QStandardItemModel model{0, 2};
    QItemSelectionModel selection{&model};
    QList<Row> rows;

    void list(const QList<Row>& shown) {
        rows = shown;
        model.setRowCount(0);
        model.setRowCount(int(shown.size()));
    }
    KeptRows::KeyOf keyOf() const {
        return [this](int r) { return KeptRows::key(rows[r].entry, rows[r].first); };
    }
    QList<int> selectedRows() const {
        QList<int> out;
        for (int r = 0; r < model.rowCount(); ++r)
            if (selection.isRowSelected(r, QModelIndex())) out << r;
        return out;
    }
};

} // namespace

Q_DECLARE_METATYPE(QList<Row>)

class KeptRowsTest : public QObject {
    Q_OBJECT
private slots:
    void keptAcrossAListing_data() {
        QTest::addColumn<QList<Row>>("before");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<Row>>("after");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::addColumn<int>("currentAfter");

        // Entry 5 on two rows, one of them selected: only that side comes back.
        const QList<Row> twice{{1, true}, {5, true}, {5, false}, {7, true}};
        QTest::newRow("one side of two")
            << twice << QList<int>{0, 2} << 2 << twice << QList<int>{0, 2} << 2;
        QTest::newRow("rows moved")
            << twice << QList<int>{2, 3} << 3
            << QList<Row>{{7, true}, {5, false}, {1, true}, {5, true}} << QList<int>{0, 1} << 0;
        // An entry now shown from its other side only is found there.
        QTest::newRow("side changed")
            << twice << QList<int>{3} << 3
            << QList<Row>{{1, true}, {5, true}, {5, false}, {7, false}} << QList<int>{3} << 3;
        // The current row, unselected, stays current; gone, the first selected row is.
        QTest::newRow("current unselected")
            << twice << QList<int>{0} << 1 << twice << QList<int>{0} << 1;
        QTest::newRow("current gone") << twice << QList<int>{3} << 0
                                      << QList<Row>{{5, true}, {7, true}} << QList<int>{1} << 1;
        QTest::newRow("nothing left")
            << twice << QList<int>{1} << 1 << QList<Row>{{7, true}} << QList<int>{} << -1;
    }

    void keptAcrossAListing() {
        QFETCH(QList<Row>, before);
        QFETCH(QList<int>, selected);
        QFETCH(int, current);
        QFETCH(QList<Row>, after);
        Listing l;
        l.list(before);
        for (int r : selected)
            l.selection.select(l.model.index(r, 0),
                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        l.selection.setCurrentIndex(l.model.index(current, 0), QItemSelectionModel::NoUpdate);

        const KeptRows kept(l.selection, l.keyOf());
        l.list(after);
        QSignalSpy changes(&l.selection, &QItemSelectionModel::selectionChanged);
        const int shown = kept.restore(l.selection, l.keyOf());
        QTEST(l.selectedRows(), "selectedAfter");
        QTEST(shown, "currentAfter");
        QTEST(l.selection.currentIndex().isValid() ? l.selection.currentIndex().row() : -1,
              "currentAfter");
        QVERIFY(changes.count() <= 1);
    }
};

QTEST_MAIN(KeptRowsTest)
#include "tst_keptrows.moc"
