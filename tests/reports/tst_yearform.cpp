/*
 * Checks the yearly report window against a small ledger whose amounts are kept in hundredths, so
 * an entry of 600000 shows as 6,000.00. The fixture sets today to 2024/03/10 and builds accounts,
 * monthly and yearly budgets and entries. openYear then opens the main window over a whole year
 * and builds the yearly window as its child; the yearly window takes its year from the main
 * window. Helpers read list cells, colours and choosers back through the window's public members.
 * Each test drives the window through its own handlers, the tab bar or the main window, and
 * compares the lists, chart, exports and stored settings.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtCharts/QValueAxis>

#include "../mainwin/mainform_fixture.h"
#include "reports/reportchart.h"
#include "reports/yearform.h"
#include "store/periods.h"
#include "support/testfiles.h"

namespace {

struct Fixture : MainFormFixture {
    // Set by openYear; the helpers below read through it and must not be called before openYear.
    std::unique_ptr<YearForm> year;

    Fixture() {
        // Today decides which months count. March is the current month, so averages take January
        // and February only, and anything dated after March 10 lies ahead.
        env.clock.setToday(QDate(2024, 3, 10));
        b.account("A-現金").account("L-卡").account("I-薪資").account("E-餐飲費");
        b.account("E-餐飲費.早餐").account("E-餐飲費用").account("Equity");
        // Budget month 0 is the yearly budget and shows as the 50,000.00 總合 budget. Months 1 and 2
        // give 4,800.00 each, and March has none.
        b.budget("E-餐飲費", 1, 480000)
            .budget("E-餐飲費", 2, 480000)
            .budget("E-餐飲費", 0, 5000000);
        b.budget("E-餐飲費.早餐", 1, 20000).budget("I-薪資", 2, 6000000);
        b.entry("2023/12/31", "A-現金", "Equity", 2000000);
        b.entry("2024/01/10", "E-餐飲費", "A-現金", 600000);
        // 早餐 is added into 餐飲費 when the roll-up box is ticked.
        b.entry("2024/01/11", "E-餐飲費.早餐", "A-現金", 25000);
        b.entry("2024/01/12", "E-餐飲費用", "A-現金", 99900); // not a sub-account
        b.entry("2024/02/10", "E-餐飲費", "A-現金", 390000);
        b.entry("2024/01/25", "I-薪資", "A-現金", 5000000);
        b.entry("2024/02/25", "I-薪資", "A-現金", 5000000);
        b.entry("2024/02/26", "L-卡", "Equity", 30000);
        b.entry("2024/03/05", "E-餐飲費", "A-現金", 10000);
    }
    YearForm& openYear(int year = 2024) {
        // The main window is opened first because the yearly window takes its year from it.
        open(Periods::All, year);
        this->year = std::make_unique<YearForm>(env.ctx, *form, form.get());
        this->year->show();
        return *this->year;
    }
    // Collects column c of every top-level row of list 0 or 1.
    QStringList column(int list, int c) const {
        QStringList texts;
        QTreeWidget* l = year->Liv1[size_t(list)];
        for (int r = 0; r < l->topLevelItemCount(); ++r)
            texts << l->topLevelItem(r)->text(c);
        return texts;
    }
    QStringList rowCells(int list, int r) const {
        QStringList texts;
        // Reads the first five columns of row r, enough for the layout of every tab.
        for (int c = 0; c < 5; ++c)
            texts << year->Liv1[size_t(list)]->topLevelItem(r)->text(c);
        return texts;
    }
    // Only pure red, 255,0,0, counts as red.
    bool red(int list, int r, int c) const {
        return year->Liv1[size_t(list)]->topLevelItem(r)->foreground(c).color() ==
               QColor(255, 0, 0);
    }
    // Selects by text. A name the chooser lacks gives index -1 and clears the selection.
    void choose(int chooser, const QString& name) {
        year->Combo1[size_t(chooser)]->setCurrentIndex(
            year->Combo1[size_t(chooser)]->findText(name));
    }
};

} // namespace

class TestYearForm : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheFirstAccount();
    void accountMonthsAgainstBudgets();
    void rollUpAndAverages();
    void surplusOfIncomeAndExpense();
    void equityEmptiesItsList();
    void choosersFollowTheAccountTable();
    void balanceAndIncomeTabs();
    void chartFollowsItsFigures_data();
    void chartFollowsItsFigures();
    void arrows();
    void exportsEachTab();
    void mainWindowKeepsOneWindow();
};

void TestYearForm::opensOnTheFirstAccount() {
    Fixture f;
    f.open(Periods::All, 2024);
    f.form->Text2->setText("");
    YearForm w(f.env.ctx, *f.form);
    // Building the window writes its year back into the emptied main box as well as into its own.
    QCOMPARE(f.form->Text2->text(), QStringLiteral("2024")); // the main box got the year too
    QCOMPARE(w.Text1->text(), QStringLiteral("2024"));
    // The chooser lists one account fewer than the ledger counts, and Equity, the last of the
    // fixture's seven accounts, sits at index 6.
    QCOMPARE(w.Combo1[0]->count(), f.env.ctx.ledger.AccountCount - 1);
    QCOMPARE(w.Combo1[0]->itemText(6), QStringLiteral("Equity"));
    QCOMPARE(w.Combo1[0]->currentText(), QStringLiteral("A-現金"));
    QCOMPARE(w.Combo1[1]->currentIndex(), -1);
    QCOMPARE(w.windowTitle(), QStringLiteral("整年度圖表 - 各項科目"));
    QVERIFY(w.Check1->isChecked());
    QCOMPARE(w.Liv1[0]->columnWidth(0), 45);
    QCOMPARE(w.Liv1[0]->topLevelItemCount(), 14); // 12 months, "--", 平均 (an asset: no 總合)
    // With the second chooser empty, its chart column holds zero, and chart rows number January as
    // 1.
    QCOMPARE(w.MSChart1->value(3, 2), 0.0);
    QCOMPARE(w.MSChart1->rowText(1), QStringLiteral("1月"));
}

void TestYearForm::accountMonthsAgainstBudgets() {
    Fixture f;
    YearForm& w = f.openYear();
    // Unticking the roll-up box leaves 早餐's 250.00 out of the January figures.
    w.Check1->click(); // the account alone
    f.choose(0, "E-餐飲費");
    // In January, 6,000.00 against a budget of 4,800.00 is over by 1,200.00, and the amount and
    // remark are red.
    QCOMPARE(f.rowCells(0, 0),
             QStringList({"01月", "6,000.00", "4,800.00", "支出超過 1,200.00", ""}));
    QVERIFY(f.red(0, 0, 1) && f.red(0, 0, 3) && !f.red(0, 0, 0));
    QCOMPARE(f.rowCells(0, 1), QStringList({"02月", "3,900.00", "4,800.00", "", ""}));
    QVERIFY(!f.red(0, 1, 1));
    // March has no monthly budget, so it shows --. Row 13's 10,000.00 is 6,000 + 3,900 + 100, and
    // its budget is the yearly 50,000.00.
    QCOMPARE(f.rowCells(0, 2), QStringList({"03月", "100.00", "--", "", ""}));
    QCOMPARE(f.rowCells(0, 12), QStringList({"--", "--", "--", "", ""}));
    QCOMPARE(f.rowCells(0, 13), QStringList({"總合", "10,000.00", "50,000.00", "", ""}));
    // Chart row 1 is January and column 1 is the first chooser.
    QCOMPARE(w.MSChart1->value(1, 1), 6000.0);
    // An income account below its budget.
    f.choose(0, "I-薪資");
    // For income the remark reports a shortfall: 50,000.00 against 60,000.00 leaves 10,000.00.
    QCOMPARE(f.rowCells(0, 1),
             QStringList({"02月", "50,000.00", "60,000.00", "未達目標 10,000.00", ""}));
    // With ZeroState set to "0", L-卡's January budget shows 0.00.
    f.env.ctx.session.Setting.ZeroState = "0";
    f.choose(0, "L-卡");
    QCOMPARE(f.rowCells(0, 0)[2], QStringLiteral("0.00"));
    QCOMPARE(f.rowCells(0, 1)[1], QStringLiteral("300.00")); // a balance at the month's end
    // A balance account ends on 平均 and has no 總合 row.
    QCOMPARE(f.column(0, 0).last(), QStringLiteral("平均"));
    QVERIFY(!f.column(0, 0).contains("總合"));
}

void TestYearForm::rollUpAndAverages() {
    Fixture f;
    YearForm& w = f.openYear();
    f.choose(0, "E-餐飲費"); // the box is ticked: 早餐 is added in, 餐飲費用 is not
    // January rolled up is 6,000 + 250 = 6,250.00 against 4,800 + 200 = 5,000.00, over by
    // 1,250.00.
    QCOMPARE(f.rowCells(0, 0),
             QStringList({"01月", "6,250.00", "5,000.00", "支出超過 1,250.00", ""}));
    // March of the current year: the average of January and February, rounded down.
    QCOMPARE(f.rowCells(0, 14), QStringList({"平均", "5,075.00", "", "", ""}));
    // Combo1_Click(0) follows each year change to recompute list 0 for the new year.
    w.Text1->setText("2023");
    w.Combo1_Click(0);
    QCOMPARE(f.rowCells(0, 14)[1], QStringLiteral("0.00")); // a past year: over 12 months
    w.Text1->setText("2025");
    w.Combo1_Click(0);
    QCOMPARE(w.Liv1[0]->topLevelItemCount(), 14); // a later year: no average
    // With today in January no month has ended, so no average row appears.
    f.env.clock.setToday(QDate(2024, 1, 20));
    w.Text1->setText("2024");
    w.Combo1_Click(0);
    QCOMPARE(w.Liv1[0]->topLevelItemCount(), 14); // January: no average
}

void TestYearForm::surplusOfIncomeAndExpense() {
    Fixture f;
    YearForm& w = f.openYear();
    f.choose(0, "I-薪資");
    f.choose(1, "E-餐飲費");
    QVERIFY(!w.Liv1[1]->isColumnHidden(4));
    // Column 4 of list 1 is income less expense in whole units. January is 50,000 − 6,250 = 43750,
    // February is 50,000 − 3,900 = 46100, and March's −100 shows red.
    QCOMPARE(f.column(1, 4).mid(0, 4), QStringList({"43750", "46100", "-100", "0"}));
    QVERIFY(f.red(1, 2, 4) && !f.red(1, 1, 4));
    QCOMPARE(f.column(1, 4)[12], QStringLiteral("--"));
    // 89750 is the year's 100,000 income less 10,250 of expense.
    QCOMPARE(f.column(1, 4)[13], QStringLiteral("89750"));
    QCOMPARE(f.column(1, 4)[14], QString()); // the average row gets nothing
    // Chart row 2 is February and column 2 is the second chooser, here 3,900.
    QCOMPARE(w.MSChart1->value(2, 2), 3900.0);
    // Back from tab 3 with the pair chosen: both lists complete again.
    w.SelectTab(3);
    // Tab 3 empties list 1, and going back to tab 1 refills it along with its surplus column.
    QCOMPARE(w.Liv1[1]->topLevelItemCount(), 0);
    w.SelectTab(1);
    QCOMPARE(f.column(1, 4)[13], QStringLiteral("89750"));
    f.choose(0, "A-現金");
    // An asset in the first chooser makes no income and expense pair, so the surplus column is
    // hidden again.
    QVERIFY(w.Liv1[1]->isColumnHidden(4));
}

void TestYearForm::equityEmptiesItsList() {
    Fixture f;
    YearForm& w = f.openYear();
    f.choose(1, "E-餐飲費");
    // 6250 is the rolled-up January, since the box is ticked by default.
    QCOMPARE(w.MSChart1->value(1, 2), 6250.0);
    f.choose(1, "Equity");
    QCOMPARE(w.Liv1[1]->topLevelItemCount(), 0);
    QCOMPARE(w.MSChart1->value(1, 2), 0.0);
}

void TestYearForm::choosersFollowTheAccountTable() {
    Fixture f;
    YearForm& w = f.openYear();
    f.choose(0, "E-餐飲費");
    f.choose(1, "L-卡");
    // While the window is open: an account added at the front, L-卡 renamed.
    Ledger& l = f.env.ctx.ledger;
    // The rotate moves the last account to index 1 and shifts the rest up by one. Renaming index 3
    // then takes away the name L-卡 that chooser 1 held.
    l.addAccount(l.Accounts[1]);
    std::rotate(l.Accounts.begin() + 1, l.Accounts.begin() + l.AccountCount - 1,
                l.Accounts.begin() + l.AccountCount);
    l.Accounts[1].Name = QStringLiteral("A-新帳戶");
    l.Accounts[3].Name = QStringLiteral("L-信用卡");
    // Reloading from the table keeps the first chooser on its account by name, still rolled up to
    // 6,250.00.
    w.Combo1_Click(0);
    QCOMPARE(w.Combo1[0]->itemText(0), QStringLiteral("A-新帳戶"));
    QCOMPARE(w.Combo1[0]->currentText(), QStringLiteral("E-餐飲費"));
    QCOMPARE(f.rowCells(0, 0)[1], QStringLiteral("6,250.00"));
    QCOMPARE(w.Combo1[1]->currentIndex(), -1); // its name is gone
    QCOMPARE(w.Liv1[1]->topLevelItemCount(), 0);
}

void TestYearForm::balanceAndIncomeTabs() {
    Fixture f;
    // AftState "0" leaves out entries dated after today, such as the one added next.
    f.env.ctx.session.Setting.AftState = "0";
    f.b.entry("2024/03/11", "I-薪資", "A-現金", 100); // tomorrow: not counted
    YearForm& w = f.openYear();
    w.SelectTab(2);
    QCOMPARE(w.windowTitle(), QStringLiteral("整年度圖表 - 資產負債統計"));
    QVERIFY(!w.Combo1[0]->isVisible() && !w.Liv1[1]->isVisible() && !w.Check1->isVisible());
    QCOMPARE(w.Liv1[0]->headerItem()->text(3), QStringLiteral("財產淨值"));
    // February assets are 20,000 of opening cash, less 7,249 of January and 3,900 of February
    // spending, plus two 50,000 incomes: 108,851.00. Less the 300.00 card debt, that gives
    // 108,551.00.
    QCOMPARE(f.rowCells(0, 1), QStringList({"02月", "108,851.00", "300.00", "108,551.00", ""}));
    // April has not come, so its balances are zero.
    QCOMPARE(f.rowCells(0, 3), QStringList({"04月", "0.00", "0.00", "0.00", ""}));
    QCOMPARE(f.rowCells(0, 13)[0], QStringLiteral("平均"));
    QCOMPARE(w.MSChart1->value(2, 2), 300.0);

    w.SelectTab(3);
    QCOMPARE(w.windowTitle(), QStringLiteral("整年度圖表 - 收入支出統計"));
    QVERIFY(!w.Liv1[0]->isColumnHidden(4));
    // In January, 50,000 of income less 7,249 of expense, which counts 餐飲費用's 999 too, leaves
    // 42,751, or 85.5% of the income.
    QCOMPARE(f.rowCells(0, 0),
             QStringList({"01月", "50,000.00", "7,249.00", "42,751.00", "85.5%"}));
    // The 100.00 of income dated after today is left out, so March shows a loss of 100.00, in red,
    // at 0%.
    QCOMPARE(f.rowCells(0, 2), QStringList({"03月", "0.00", "100.00", "-100.00", "0%"}));
    QVERIFY(f.red(0, 2, 3));
    QCOMPARE(f.rowCells(0, 13), QStringList({"總合", "100,000.00", "11,249.00", "88,751.00", ""}));
    // The average takes only the ended months: (42,751 + 46,100) / 2 = 44,425.50.
    QCOMPARE(f.rowCells(0, 14)[3], QStringLiteral("44,425.50"));
    QCOMPARE(w.MSChart1->value(1, 2), 7249.0);
}

// The chart of a tab draws what a window opened and clicked straight to that tab draws, whatever
// tabs were shown before: its value axis' range and steps, its bars and labels.
void TestYearForm::chartFollowsItsFigures_data() {
    QTest::addColumn<QList<int>>("tabs"); // clicked in turn
    QTest::newRow("balances after incomes") << QList<int>{2, 1};
    QTest::newRow("balances after incomes and the account") << QList<int>{2, 0, 1};
    QTest::newRow("the account after incomes") << QList<int>{2, 0};
    QTest::newRow("incomes after balances") << QList<int>{1, 2};
    QTest::newRow("incomes after the account, back and forth") << QList<int>{1, 0, 2};
}
void TestYearForm::chartFollowsItsFigures() {
    QFETCH(QList<int>, tabs);
    // Assets from -49.00 to 52,647.00, income up to 29,550.00: value axes whose round steps
    // differ with the number of steps an axis had before.
    auto opened = [](MainFormFixture& f) {
        f.env.clock.setToday(QDate(2024, 12, 31));
        f.b.account("A-現金").account("I-薪資").account("Equity");
        f.b.entry("2024/01/05", "A-現金", "Equity", -4900);
        f.b.entry("2024/02/05", "A-現金", "Equity", 5269600);
        f.b.entry("2024/03/05", "I-薪資", "Equity", 2955000);
        f.open(Periods::All, 2024);
        auto year = std::make_unique<YearForm>(f.env.ctx, *f.form, f.form.get());
        year->show();
        return year;
    };
    auto click = [](YearForm& w, int tab) {
        // Clicks the centre of the tab, then processes events so the tab change and chart redraw
        // are done before the next step.
        QTest::mouseClick(w.TabStrip1, Qt::LeftButton, {}, w.TabStrip1->tabRect(tab).center());
        QCoreApplication::processEvents();
    };
    // Describes the first vertical axis by its min, max and number of intervals. An axis that is
    // not a QValueAxis gives an empty string.
    auto steps = [](const YearForm& w) {
        auto* values = qobject_cast<QValueAxis*>(w.MSChart1->chart()->axes(Qt::Vertical).value(0));
        return values ? QStringLiteral("%1 to %2 in %3 steps")
                            .arg(values->min())
                            .arg(values->max())
                            .arg(values->tickCount() - 1)
                      : QString();
    };
    MainFormFixture f;
    // w is clicked through each tab in turn, while fresh, from its own fixture g, is clicked
    // straight to the last tab.
    const std::unique_ptr<YearForm> w = opened(f);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    for (int tab : tabs)
        click(*w, tab);
    MainFormFixture g;
    const std::unique_ptr<YearForm> fresh = opened(g);
    QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
    // Giving both windows the same size makes their chart images comparable.
    fresh->resize(w->size());
    click(*fresh, tabs.last());
    QCOMPARE(w->TabStrip1->currentIndex(), tabs.last());
    QCOMPARE(w->MSChart1->size(), fresh->MSChart1->size());
    QCOMPARE(steps(*w), steps(*fresh));
    // The grabbed images must match pixel for pixel, so any bar or label kept from an earlier tab
    // fails the row.
    QCOMPARE(w->MSChart1->grab().toImage(), fresh->MSChart1->grab().toImage());
}

void TestYearForm::arrows() {
    Fixture f;
    YearForm& w = f.openYear();
    w.UpDown2_UpClick(0); // on the first account: nothing
    QCOMPARE(w.Combo1[0]->currentIndex(), 0);
    w.UpDown2_DownClick(1); // none selected: the first
    QCOMPARE(w.Combo1[1]->currentText(), QStringLiteral("A-現金"));
    // An asset list holds 12 months, -- and 平均, without 總合.
    QCOMPARE(w.Liv1[1]->topLevelItemCount(), 14);
    w.Combo1[0]->setCurrentIndex(w.Combo1[0]->count() - 1);
    w.UpDown2_DownClick(0); // the last: never wraps
    QCOMPARE(w.Combo1[0]->currentIndex(), w.Combo1[0]->count() - 1);
    w.SelectTab(3);
    // The year arrow on tab 3 steps back to 2023 and redraws that tab for a year with no entries.
    w.UpDown1_DownClick();
    QCOMPARE(w.Text1->text(), QStringLiteral("2023"));
    QCOMPARE(f.rowCells(0, 0)[1], QStringLiteral("0.00"));   // tab 3 of 2023
    QCOMPARE(f.form->Text2->text(), QStringLiteral("2024")); // the main window keeps its year
}

void TestYearForm::exportsEachTab() {
    Fixture f;
    // The ledger name leads the suggested file name.
    f.env.ctx.session.LedgerName = "家";
    YearForm& w = f.openYear();
    f.choose(0, "E-餐飲費");
    const QString csv = f.env.path("y.csv");
    // The next file prompt is answered with this path.
    f.env.prompts.answerPath(csv);
    w.Command1->click();
    QCOMPARE(f.env.prompts.shown.last().defaultText, QStringLiteral("家_2024年_各項科目統計"));
    // Files are decoded from the ANSI encoding and split on CRLF line ends.
    QStringList lines = Ansi::decode(TestFiles::get(csv)).split("\r\n");
    QCOMPARE(lines.mid(0, 4),
             QStringList({"E-餐飲費", "月份,金額,預算", "01月,6250.00,5000.00,支出超過 1250.00",
                          "02月,3900.00,4800.00,"}));
    // That is the account name, the header, 15 rows and the empty string after the final CRLF.
    QCOMPARE(lines.size(), 2 + 15 + 1); // one block: the second chooser is empty

    f.choose(1, "I-薪資");
    f.env.prompts.answerPath(csv);
    w.Command1->click();
    lines = Ansi::decode(TestFiles::get(csv)).split("\r\n");
    QCOMPARE(lines[17], QStringLiteral("I-薪資"));
    QCOMPARE(lines.size(), 2 * (2 + 15) + 1);

    w.SelectTab(3);
    const QString page = f.env.path("y.htm");
    f.env.prompts.answerPath(page);
    w.Command1->click();
    QCOMPARE(f.env.prompts.shown.last().defaultText, QStringLiteral("家_2024年_收入支出統計"));
    lines = Ansi::decode(TestFiles::get(page)).split("\r\n");
    QCOMPARE(lines[7], QStringLiteral("width: 80%;"));
    // The page heading repeats the suggested name.
    QCOMPARE(lines[20], QStringLiteral("</head><body><center><h1>家_2024年_收入支出統計</h1>"));
    QCOMPARE(lines[21], QStringLiteral("<table><tr><th width=12%>月份</th><th width=25%>收入</th>"
                                       "<th width=25%>支出</th><th width=25%>結餘</th><th "
                                       "width=13%>結餘比例</th></tr>"));
    QCOMPARE(lines[23], QStringLiteral("<td>01月</td><td>50,000.00</td><td>7,249.00</td><td>42,"
                                       "751.00</td><td>85.5%</td>"));
    QCOMPARE(lines[lines.size() - 3], QStringLiteral("</table>"));
    // The page ends with the export date, which is today, 2024/3/10.
    QCOMPARE(lines[lines.size() - 2],
             QStringLiteral("<h4>2024/3/10 匯出</h4></center></body></html>"));

    f.env.prompts.answerPath(csv);
    w.Command1->click();
    lines = Ansi::decode(TestFiles::get(csv)).split("\r\n");
    // Exported from tab 3, the CSV holds the income and expense table, header first.
    QCOMPARE(lines.mid(0, 2),
             QStringList({"月份,收入,支出,結餘,結餘比例", "01月,50000.00,7249.00,42751.00,85.5%"}));
}

void TestYearForm::mainWindowKeepsOneWindow() {
    Fixture f;
    MainForm& w = f.open(Periods::All, 2024);
    QVERIFY(w.Statement_Year->isEnabled());
    // Toolbar button 14 opens the yearly window as a child of the main window.
    w.Toolbar1_ButtonClick(14);
    YearForm* first = w.findChild<YearForm*>();
    QVERIFY(first && first->isVisible());
    first->Text1->setText("2020");
    // Triggering the menu action while the window is open builds no second window.
    w.Statement_Year->trigger();
    QCOMPARE(w.findChildren<YearForm*>().size(), 1);
    QCOMPARE(first->Text1->text(), QStringLiteral("2020")); // only brought to the front
    first->close();
    // Closing stores the default first column width of 45 and a width of 12000 twips.
    QCOMPARE(f.env.settings.GetSetting("YearForm", "L0W1", "-"), QStringLiteral("45"));
    QCOMPARE(f.env.settings.GetSetting("YearForm", "Width", "-"), QStringLiteral("12000"));
    // The window leaves the main window's children some time after the close, so the check waits
    // for it.
    QTRY_COMPARE(w.findChildren<YearForm*>().size(), 0);
    w.Statement_Year->trigger();
    // A window opened anew takes the main window's year again, not the 2020 typed into the closed
    // one.
    QCOMPARE(w.findChild<YearForm*>()->Text1->text(), QStringLiteral("2024"));
}

QTEST_MAIN(TestYearForm)
#include "tst_yearform.moc"
