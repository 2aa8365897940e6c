// The rows a user selected, and the current row, after a command that lists the rows anew:
// the main window's 編輯 of many rows, 複製, 設定顏色 and 一般設定, and the journal. A row is
// known by its entry and by the side of it the list shows; the rows are selected in one
// selection of ranges, never one row at a time.
#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "entry/editform.h"
#include "journal/diaryform.h"
#include "mainform_fixture.h"
#include "rules/entry/multiedit.h"
#include "setup/setform.h"
#include "support/ledgerwindows.h"

namespace {

// 餐飲費 lists six rows: four meals paid from 現金, and one meal moved to the sub-account 午餐,
// which the list shows from either side: 早餐 午餐 晚餐 宴客 改列 改列.
struct MealsFixture : MainFormFixture {
    MealsFixture() {
        b.account(QStringLiteral("A-現金")).account(QStringLiteral("E-餐飲費"));
        b.account(QStringLiteral("E-餐飲費.午餐")).account(QStringLiteral("Equity"));
        b.entry("2024/01/02", "E-餐飲費", "A-現金", 100, "早餐");
        b.entry("2024/01/03", "E-餐飲費", "A-現金", 200, "午餐");
        b.entry("2024/01/04", "E-餐飲費", "A-現金", 300, "晚餐");
        b.entry("2024/01/05", "E-餐飲費", "A-現金", 400, "宴客");
        b.entry("2024/01/06", "E-餐飲費.午餐", "E-餐飲費", 500, "改列");
    }

    MainForm& show() {
        MainForm& w = open(Periods::All, 2024);
        w.resize(1024, 768);
        w.show();
        QTreeWidgetItem* node = w.NodeByKey(QStringLiteral("E-餐飲費"));
        w.Trv1->scrollToItem(node);
        QTest::mouseClick(w.Trv1->viewport(), Qt::LeftButton, {},
                          w.Trv1->visualItemRect(node).center());
        return w;
    }
};

// Clicks on rows of a list as a user picks them: the first a plain click, the others with
// Ctrl held (a row clicked twice is unselected again, and stays current); -1 is Ctrl+A.
void pickRows(QTreeView* list, const QList<int>& clicks) {
    for (qsizetype k = 0; k < clicks.size(); ++k) {
        if (clicks[k] < 0) {
            QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
            continue;
        }
        const QRect at = list->visualRect(list->model()->index(clicks[k], 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton,
                          k == 0 ? Qt::KeyboardModifiers() : Qt::ControlModifier, at.center());
    }
}

QList<int> selectedRows(const QTreeView* list) {
    QList<int> rows;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (list->selectionModel()->isRowSelected(r, QModelIndex())) rows << r;
    return rows;
}

// The runs of adjacent rows in ascending rows: the ranges one selection of them holds.
int runsOf(const QList<int>& rows) {
    int runs = 0;
    for (qsizetype k = 0; k < rows.size(); ++k)
        if (k == 0 || rows[k] != rows[k - 1] + 1) ++runs;
    return runs;
}

} // namespace

class KeptSelectionTest : public QObject {
    Q_OBJECT
private slots:
    void commandsKeepTheRows_data();
    void commandsKeepTheRows();
};

void KeptSelectionTest::commandsKeepTheRows_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("selected"); // after the command
    QTest::addColumn<int>("current");

    const QList<int> everyRow{0, 1, 2, 3, 4, 5};
    // The meal moved to 午餐 has two rows; the current row is its second.
    QTest::newRow("編輯 after Ctrl+A") << "edit" << QList<int>{5, -1} << everyRow << 5;
    QTest::newRow("編輯 of one side") << "edit" << QList<int>{5, 1} << QList<int>{1, 5} << 1;
    // The current row clicked off again: it stays current, unselected.
    QTest::newRow("編輯, current unselected")
        << "edit" << QList<int>{5, 1, 2, 2} << QList<int>{1, 5} << 2;
    // 複製 selects the copies: those of 午餐 (now row 2) and of the moved meal, listed on
    // two rows again (7 and 8); the first of them is current.
    QTest::newRow("複製") << "copy" << QList<int>{5, 1} << QList<int>{2, 7, 8} << 2;
    QTest::newRow("設定顏色") << "colour" << QList<int>{5, 1, 2, 2} << QList<int>{1, 5} << 2;
    QTest::newRow("設定顏色 after Ctrl+A") << "colour" << QList<int>{4, -1} << everyRow << 4;
    QTest::newRow("一般設定") << "settings" << QList<int>{5, 1, 2, 2} << QList<int>{1, 5} << 2;
    QTest::newRow("一般設定 after Ctrl+A") << "settings" << QList<int>{5, -1} << everyRow << 5;
    // The journal shows each entry once: 早餐 午餐 晚餐 宴客 改列; a colour set in the main
    // window lists it anew.
    QTest::newRow("journal") << "journal" << QList<int>{4, 1, 2, 2} << QList<int>{1, 4} << 2;
    QTest::newRow("journal after Ctrl+A")
        << "journal" << QList<int>{3, -1} << QList<int>{0, 1, 2, 3, 4} << 3;
}

void KeptSelectionTest::commandsKeepTheRows() {
    QFETCH(QString, command);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    MealsFixture f;
    MainForm& w = f.show();
    QCOMPARE(f.column(5), QStringList({"早餐", "午餐", "晚餐", "宴客", "改列", "改列"}));

    QTreeView* list = w.Liv1;
    if (command == u"journal") {
        auto* journal = qobject_cast<DiaryForm*>(OpenLedgerWindow(w, QStringLiteral("journal")));
        QVERIFY(journal);
        list = journal->Liv1;
        QCOMPARE(list->model()->rowCount(), 5);
    }
    pickRows(list, clicks);
    const QList<int> picked = selectedRows(list);
    const int pickedCurrent = list->currentIndex().row();

    // A selection changed once for the whole command, not once per row.
    QSignalSpy changes(list->selectionModel(), &QItemSelectionModel::selectionChanged);
    if (command == u"edit") {
        f.env.modal.on<EditForm>([](EditForm& e) {
            QTest::keyClicks(e.Text2, QStringLiteral("same"));
            if (!e.Check1[MultiEdit::Detail]->isChecked()) e.Check1[MultiEdit::Detail]->click();
            e.Command1->click();
            return e.result();
        });
        w.MenuTools_Edit->trigger();
        for (int row : picked)
            QCOMPARE(f.column(5).at(row), QStringLiteral("same"));
    } else if (command == u"copy") {
        w.MenuTools_Copy->trigger();
        QCOMPARE(f.column(5), QStringList({"早餐", "午餐", "午餐", "晚餐", "宴客", "改列", "改列",
                                           "改列", "改列"}));
    } else if (command == u"colour" || command == u"journal") {
        w.setColorItem(3)->trigger();
    } else {
        ChangeGeneralSettings(f.env, w, QStringLiteral("數字格式"),
                              [](SetForm& s) { ClickCheckBox(s.Check1); });
    }

    QCOMPARE(selectedRows(list), selected);
    QCOMPARE(list->currentIndex().row(), current);
    QVERIFY2(changes.count() <= 1, qPrintable(QString::number(changes.count())));
    QCOMPARE(list->selectionModel()->selection().size(), runsOf(selected));
    if (command != u"copy") {
        QCOMPARE(selected, picked);
        QCOMPARE(current, pickedCurrent);
    }
}

QTEST_MAIN(KeptSelectionTest)
#include "tst_keptselection.moc"
