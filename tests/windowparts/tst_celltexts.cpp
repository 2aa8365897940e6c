/*
 * Checks that cells bound by BoundCellTexts draw a long text as its first 200 UTF-16 units and an
 * ellipsis, cutting before a surrogate pair rather than through it, while the item's own text
 * stays whole. It also checks that the delegate's size hint measures the drawn text. A tree and a
 * list are both checked, since each is bound separately.
 */
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

#include "support/listrows.h"
#include "windowparts/celltexts.h"

// What a list cell shows of a long text: its start and "…", never half a character, while the
// item keeps the text whole.
class TestCellTexts : public QObject {
    Q_OBJECT

private slots:
    // Texts of 200 units or fewer are drawn whole; 201 units draw as 200 and the ellipsis.
    void drawnText_data() {
        const QString ellipsis(QChar(0x2026));
        const QString face = QStringLiteral("\U0001F600"); // two UTF-16 units
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("short") << QStringLiteral("午餐") << QStringLiteral("午餐");
        QTest::newRow("200 characters") << QString(200, u'餐') << QString(200, u'餐');
        QTest::newRow("201 characters") << QString(201, u'餐') << QString(200, u'餐') + ellipsis;
        // The pair takes units 200 and 201, so keeping it would split it; it goes whole, leaving
        // 199 units and the ellipsis.
        QTest::newRow("a pair across the cut")
            << QString(199, u'a') + face + QStringLiteral("b") << QString(199, u'a') + ellipsis;
        // Here the pair takes units 199 and 200, so it fits and is kept.
        QTest::newRow("a pair before the cut") << QString(198, u'a') + face + QStringLiteral("bc")
                                               << QString(198, u'a') + face + ellipsis;
    }

    void drawnText() {
        QFETCH(QString, text);
        QTreeWidget tree;
        tree.setColumnCount(2);
        BoundCellTexts(&tree);
        // The text sits in column 1, so a column other than the first is checked.
        auto* row = new QTreeWidgetItem(&tree, {QStringLiteral("2024/01/02"), text});
        QListWidget list;
        BoundCellTexts(&list);
        list.addItem(text);
        QTEST(DrawnColumn(&tree, 1).value(0), "drawn");
        QTEST(DrawnColumn(&list, 0).value(0), "drawn");
        QCOMPARE(row->text(1), text);
        QCOMPARE(list.item(0)->text(), text);
    }

    // The width a column is fitted to is that of the text shown, not of the whole.
    void measuredAsShown() {
        QTreeWidget tree;
        tree.setColumnCount(1);
        BoundCellTexts(&tree);
        new QTreeWidgetItem(&tree, {QString(100000, u'q')});
        // This row's whole text is what the first row draws, so equal widths show the hint follows
        // the drawn text.
        new QTreeWidgetItem(&tree, {QString(200, u'q') + QChar(0x2026)});
        const QModelIndex whole = tree.model()->index(0, 0);
        const QModelIndex shown = tree.model()->index(1, 0);
        QStyleOptionViewItem option;
        option.initFrom(&tree);
        QAbstractItemDelegate* delegate = tree.itemDelegateForIndex(whole);
        QCOMPARE(delegate->sizeHint(option, whole).width(),
                 delegate->sizeHint(option, shown).width());
    }
};

QTEST_MAIN(TestCellTexts)
#include "tst_celltexts.moc"
