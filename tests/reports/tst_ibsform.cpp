// The statements window: loading, both statements with their options and pies, the period
// choices, stale accounts, the settings it keeps, and its exports.
#include <QTest>

#include "ibsform_fixture.h"
#include "platform/codec.h"
#include "platform/runtime.h"
#include "reports/reportchart.h"
#include "rules/setup/settingsfile.h"
#include "setup/setform.h"
#include "store/periods.h"
#include "support/legendrows.h"
#include "support/listcells.h"
#include "support/testfiles.h"
#include "windowparts/formwidgets.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>

using Rows = QList<QStringList>;

namespace {
// Assets with names that look like markup or hold CSV separators, one liability, income and
// expenses; today is 2024/01/15.
void markupLedger(LedgerBuilder& b) {
    // Amounts are in hundredths, so 100000 is 1,000.00. The four asset names hold markup
    // characters, an ampersand, a comma and quotes, which the page export must escape and the CSV
    // export must quote.
    b.account("A-現金").account("A-<b>x").account("A-銀&行").account("A-a,\"q\"");
    b.account("L-卡債").account("Equity").account("I-薪資").account("E-餐飲");
    b.entry("2024/01/01", "A-現金", "Equity", 100000);
    b.entry("2024/01/02", "A-<b>x", "Equity", 50000);
    b.entry("2024/01/02", "A-銀&行", "Equity", 123456);
    b.entry("2024/01/03", "A-a,\"q\"", "Equity", 20000);
    b.entry("2024/01/03", "L-卡債", "Equity", 30000);
    // An expense paid from cash lowers 現金 and the income raises it, so 現金 ends at 1,000.00 −
    // 120.00 + 5,000.00 = 5,880.00. That is the figure the balance exports expect.
    b.entry("2024/01/05", "E-餐飲", "A-現金", 12000);
    b.entry("2024/01/06", "I-薪資", "A-現金", 500000);
}

// Accounts with long names and large figures, decimals on: at a larger type the lists need
// more room for their figures and the pies' legends for their labels.
void longNamesLedger(TestEnv& env, LedgerBuilder& b) {
    env.ctx.session.DotState = QStringLiteral("1");
    b.account("A-台灣銀行活期儲蓄存款帳戶").account("A-現金").account("A-郵局定期存款");
    b.account("L-信用卡分期付款").account("L-房屋貸款").account("I-薪資收入含年終獎金");
    b.account("I-利息").account("E-餐飲費用外食午晚餐").account("E-交通");
    b.account("E-房租水電瓦斯網路費").account("Equity");
    // Figures of up to nine digits (339327680 is 3,393,276.80) give the amount columns their
    // widest text. Long names make the legends short of room at large type sizes.
    b.entry("2024/01/02", "A-台灣銀行活期儲蓄存款帳戶", "Equity", 339327680);
    b.entry("2024/01/02", "A-現金", "Equity", 985000);
    b.entry("2024/01/02", "A-郵局定期存款", "Equity", 45000000);
    b.entry("2024/01/03", "L-信用卡分期付款", "Equity", 12345678);
    b.entry("2024/01/03", "L-房屋貸款", "Equity", 88000000);
    b.entry("2024/01/05", "I-薪資收入含年終獎金", "A-現金", 134241923);
    b.entry("2024/01/05", "I-利息", "A-現金", 3870050);
    b.entry("2024/01/06", "E-餐飲費用外食午晚餐", "A-現金", 27143560);
    b.entry("2024/01/07", "E-交通", "A-現金", 125000);
    b.entry("2024/01/08", "E-房租水電瓦斯網路費", "A-現金", 3500000);
}

// The legend rows of a pie that do not keep their slice's share whole (LegendFaults); the
// slices are the list's rows above "---" (every account of the ledger has a figure).
QStringList legendFaults(const ReportChart* chart, const QTreeWidget* list) {
    // The bound row + 2 < count stops before the last two rows, the "---" separator and the total,
    // so only slice rows are read. Column 0 gives the name and column 2 the share text.
    QStringList names, shares;
    for (int row = 0; row + 2 < list->topLevelItemCount(); ++row) {
        names << list->topLevelItem(row)->text(0);
        shares << list->topLevelItem(row)->text(2);
    }
    // Each fault is prefixed with the chart's object name, so a failure over four pies tells which
    // one broke.
    QStringList faults = LegendFaults(chart->legend(), names, shares);
    for (QString& fault : faults)
        fault.prepend(chart->objectName() + QLatin1Char(' '));
    return faults;
}

void clickTab(QTabBar* tabs, int tab) {
    // The tab is clicked at its centre as a user would, not set by index. processEvents lets the
    // tab change's handlers run before the caller reads the window.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    QCoreApplication::processEvents();
}

// Income that nets negative in January (薪資 +1,000.00 and -3,000.00), of both signs in
// February (薪資 +50,000.00, 利息 -80,000.00), all positive in March; expenses every month.
void signsLedger(LedgerBuilder& b) {
    b.account("A-現金").account("I-薪資").account("I-利息").account("I-零星");
    b.account("E-餐飲").account("E-交通").account("Equity");
    // With the next entry, January's 薪資 nets 1,000.00 − 3,000.00 = −2,000.00, so the income total
    // is below zero that month.
    b.entry("2024/01/05", "I-薪資", "A-現金", 100000);
    b.entry("2024/01/20", "I-薪資", "A-現金", -300000);
    b.entry("2024/01/08", "E-餐飲", "A-現金", 50000);
    b.entry("2024/02/05", "I-薪資", "A-現金", 5000000);
    // February holds 50,000.00 of 薪資 against −80,000.00 of 利息, so income has both signs and a
    // negative total.
    b.entry("2024/02/10", "I-利息", "A-現金", -8000000);
    b.entry("2024/02/08", "E-餐飲", "A-現金", 60000);
    b.entry("2024/03/05", "I-薪資", "A-現金", 6000000);
    b.entry("2024/03/06", "I-利息", "A-現金", 2500000);
    b.entry("2024/03/07", "I-零星", "A-現金", 1500000);
    b.entry("2024/03/08", "E-餐飲", "A-現金", 30000);
    b.entry("2024/03/09", "E-交通", "A-現金", 10000);
}

// A period chosen as a user does: the list opened with a click, the item clicked.
bool choosePeriod(IBSForm& w, const QString& period) {
    // The click opens the drop-down list, which is then waited for and clicked like a real user's
    // choice.
    QTest::mouseClick(w.Combo1, Qt::LeftButton);
    QAbstractItemView* drop = w.Combo1->view();
    // If the popup never shows, false goes back to the caller, which reports the period it failed
    // to choose.
    if (!QTest::qWaitForWindowExposed(drop->window())) return false;
    // A period missing from the list can't make the last line true, since the combo's text would
    // then never equal it.
    const QRect item = drop->visualRect(drop->model()->index(w.Combo1->findText(period), 0));
    // The list takes no click that comes as fast as a double click of the one that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    // The pointer is moved over the item before the click, so the view sees the hover a real
    // pointer gives on its way there.
    QTest::mouseMove(drop->viewport(), item.center());
    QTest::mouseClick(drop->viewport(), Qt::LeftButton, {}, item.center());
    QCoreApplication::processEvents();
    // Success needs both things: the popup closed and the combo showing the chosen period.
    return !drop->isVisible() && w.Combo1->currentText() == period;
}

// Where a pie's disc splits as its legend says, or where it draws none, that its note says why
// whole; "" when the chart does what its amounts allow.
QString pieFault(ReportChart& chart, bool disc) {
    // The legend's shares and the drawn slices' shares are compared entry by entry, so both lists
    // follow the slice order.
    const QList<double> legend = LegendShares(chart.legend());
    const QList<double> drawn = DrawnPieShares(chart);
    const QLabel* note = chart.pieNote();
    const bool noted = note && note->isVisible();
    auto text = [](const QList<double>& shares) {
        QStringList t;
        for (double share : shares)
            t << QString::number(share, 'f', 1);
        return t.join(QLatin1Char(' '));
    };
    const QString seen = QStringLiteral("%1: legend %2, drawn %3")
                             .arg(chart.objectName(), text(legend), text(drawn));
    // When no disc is expected, any drawn slice is a fault. Otherwise the result is whatever
    // NoteFault finds wrong with the note.
    if (!disc) {
        if (!drawn.isEmpty()) return seen;
        const QString fault = NoteFault(chart);
        return fault.isEmpty() ? QString() : seen + QStringLiteral(", note: ") + fault;
    }
    // When a disc is expected, a visible note means the chart refused to draw it.
    if (noted) return seen + QStringLiteral(", a note: ") + note->text();
    if (legend.isEmpty() || drawn.size() != legend.size()) return seen;
    // Each slice may differ from its legend share by at most 3. For example, a legend of 75.2
    // passes with 73.0 drawn and fails with 71.0.
    for (qsizetype i = 0; i < legend.size(); ++i)
        if (std::abs(drawn[i] - legend[i]) > 3) return seen;
    return QString();
}
} // namespace

// The lines of a written file from line `from` (1-based) on, decoded.
QStringList fileLines(const QString& path, int from = 1) {
    const QByteArray bytes = TestFiles::get(path);
    // The bytes are decoded with Ansi::decode and split on CRLF. When the file ends in CRLF, the
    // last piece is empty and the next line drops it.
    QStringList lines = Ansi::decode(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // `from` is 1-based, so from = 22 gives mid(21) and skips the first 21 lines.
    return lines.mid(from - 1);
}

QStringList pageRows(const QList<QStringList>& rows) {
    // Each row becomes three lines: the opening tr, the joined cells, and the closing tr. This
    // matches the way the page export lays out a table row.
    QStringList lines;
    for (const QStringList& r : rows)
        lines << "<tr>"
              << "<td>" + r.join("</td><td>") + "</td>"
              << "</tr>";
    return lines;
}

class IBSFormTest : public QObject {
    Q_OBJECT
public:
    // QTest calls initMain before the application is built, so every test runs on this 1024×768
    // offscreen screen. The width checks in legendsKeepTheirShares depend on it.
    static void initMain() { UseOffscreenScreen(1024, 768); }

private slots:
    void exportsGolden_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("defaultName");
        QTest::addColumn<QStringList>("lines"); // page: from line 22 on; CSV: all
        // %1 takes the kind's name; the header's column widths are fixed. The same header opens
        // both tables of each statement.
        const QString kindHeader =
            "<table><tr><th width=30%>%1</th><th width=13%>金額</th><th width=7%>比例</th></tr>";
        // The footer carries the fixture's today, 2024/1/15, as the export date.
        const QString foot = "<h4>2024/1/15 匯出</h4></center></body></html>";
        // Names are HTML-escaped and amounts carry thousands separators. Shares are cut, not
        // rounded, to one decimal: 500.00 / 7,814.56 = 6.39% shows as 6.3%, and 1,234.56 /
        // 7,814.56 = 15.79% as 15.7%.
        QTest::newRow("balance page")
            << 0 << "bs.htm"
            << "Home_20240115資產負債表"
            << (QStringList{kindHeader.arg("資產")} +
                pageRows({{"現金", "5,880.00", "75.2%"},
                          {"&lt;b&gt;x", "500.00", "6.3%"},
                          {"銀&amp;行", "1,234.56", "15.7%"},
                          {"a,&quot;q&quot;", "200.00", "2.5%"},
                          {"資產總合", "7,814.56", "100%"}}) +
                QStringList{"</table><p>", kindHeader.arg("負債")} +
                pageRows({{"卡債", "300.00", "100%"}, {"負債總合", "300.00", "100%"}}) +
                QStringList{"</table><p><table><tr><td>財產淨值  7,514.56</td></tr></table>",
                            foot});
        // The CSV keeps names raw and drops the thousands separators. Only the name holding a
        // comma and quotes is wrapped in quotes, with each inner quote doubled.
        QTest::newRow("balance CSV") << 0 << "bs.CSV"
                                     << "Home_20240115資產負債表"
                                     << QStringList{"資產,金額,比例",
                                                    "現金,5880.00,75.2%",
                                                    "<b>x,500.00,6.3%",
                                                    "銀&行,1234.56,15.7%",
                                                    "\"a,\"\"q\"\"\",200.00,2.5%",
                                                    "資產總合,7814.56,100%",
                                                    "負債,金額,比例",
                                                    "卡債,300.00,100%",
                                                    "負債總合,300.00,100%",
                                                    "財產淨值  7514.56"};
        // The range 2024/01/02–01/31 holds the 薪資 entry of 01/06 and the 餐飲 of 01/05, so the
        // surplus is 5,000.00 − 120.00 = 4,880.00. The default name carries both dates.
        QTest::newRow("income page")
            << 1 << "is.htm"
            << "Home_20240102-20240131_損益表"
            << (QStringList{kindHeader.arg("收入")} +
                pageRows({{"薪資", "5,000.00", "100%"}, {"收入總合", "5,000.00", "100%"}}) +
                QStringList{"</table><p>", kindHeader.arg("支出")} +
                pageRows({{"餐飲", "120.00", "100%"}, {"支出總合", "120.00", "100%"}}) +
                QStringList{"</table><p><table><tr><td>結餘  4,880.00</td></tr></table>", foot});
        // The file is named r.csv, unlike the default name, which shows that the default name
        // comes from the statement and not from the chosen path.
        QTest::newRow("income CSV")
            << 1 << "r.csv"
            << "Home_20240102-20240131_損益表"
            << QStringList{"收入,金額,比例", "薪資,5000.00,100%", "收入總合,5000.00,100%",
                           "支出,金額,比例", "餐飲,120.00,100%",  "支出總合,120.00,100%",
                           "結餘  4880.00"};
    }
    void exportsGolden() {
        QFETCH(int, tab);
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        IBSFormFixture f;
        markupLedger(f.b);
        IBSForm& w = f.open();
        // The tab is set by index here; only the income rows go on to set a period.
        w.TabStrip1->setCurrentIndex(tab);
        // The dates are set first and Cmd4 is then clicked, so the income statement covers
        // 01/02–01/31 before the export runs.
        if (tab == 1) {
            w.DTPicker3->setDate(QDate(2024, 1, 2));
            w.DTPicker2->setDate(QDate(2024, 1, 31));
            w.Cmd4->click();
        }
        const QString path = f.env.path(file);
        // The save prompt's answer is queued before the click that asks for it.
        f.env.prompts.answerPath(path);
        w.Command2->click();
        // Exactly one prompt appears, the save dialog, with no warning after it.
        QCOMPARE(f.env.prompts.shown.size(), 1);
        QTEST(f.env.prompts.shown[0].defaultText, "defaultName");
        QCOMPARE(f.env.prompts.shown[0].text, QStringLiteral("儲存檔案"));
        // The extension check ignores case, so "bs.CSV" takes the CSV path.
        const bool csv = file.endsWith(QLatin1String("csv"), Qt::CaseInsensitive);
        QCOMPARE(fileLines(path, csv ? 1 : 22), lines);
        if (!csv) {
            QFETCH(QString, defaultName);
            QVERIFY(fileLines(path).first().endsWith("<title>" + defaultName + "</title>"));
            QCOMPARE(fileLines(path).at(20), "</head><body><center><h3>" + defaultName + "</h3>");
        }
    }

    void exportCancelAndFailure() {
        IBSFormFixture f;
        markupLedger(f.b);
        IBSForm& w = f.open();
        // An empty answer acts as a cancel: no file is written and no prompt follows the dialog.
        f.env.prompts.answerPath(QString());
        w.Command2->click();
        QCOMPARE(f.env.prompts.shown.size(), 1); // the dialog alone
        // A path inside a folder that does not exist makes the write fail, and the one warning
        // below must appear.
        f.env.prompts.answerPath(f.env.path("no such folder/bs.htm"));
        w.Command2->click();
        QCOMPARE(f.env.prompts.texts("warning"), QStringList{"匯出檔案發生錯誤!"});
    }

    // The bank rows of the roll-up example, with and without sub-accounts added in.
    void rollUpView_data() {
        QTest::addColumn<bool>("add");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("slices");
        // Unadded, each sub-account keeps its own row and slice. 1,200.00 / 4,500.00 = 26.67%
        // shows as 26.6%, and 400.00 / 4,500.00 = 8.89% as 8.8%.
        QTest::newRow("own amounts")
            << false
            << Rows{{"銀行", "1,200.00", "26.6%"},
                    {"銀行.活存", "500.00", "11.1%"},
                    {"銀行.定存", "2,400.00", "53.3%"},
                    {"現金", "400.00", "8.8%"},
                    {"---", "", ""},
                    {"資產總合", "4,500.00", "100%"}}
            << QStringList{"銀行 26.6%", "銀行.活存 11.1%", "銀行.定存 53.3%", "現金 8.8%"};
        // Added, 銀行 becomes 1,200.00 + 500.00 + 2,400.00 = 4,100.00, which is 91.1%. Its
        // sub-account rows go, and the total stays 4,500.00.
        QTest::newRow("sub-accounts added") << true
                                            << Rows{{"銀行", "4,100.00", "91.1%"},
                                                    {"現金", "400.00", "8.8%"},
                                                    {"---", "", ""},
                                                    {"資產總合", "4,500.00", "100%"}}
                                            << QStringList{"銀行 91.1%", "現金 8.8%"};
    }
    void rollUpView() {
        QFETCH(bool, add);
        IBSFormFixture f;
        f.b.account("A-銀行").account("A-銀行.活存").account("A-銀行.定存").account("A-現金");
        f.b.account("Equity");
        f.b.entry("2024/01/01", "A-銀行", "Equity", 120000);
        f.b.entry("2024/01/01", "A-銀行.活存", "Equity", 50000);
        f.b.entry("2024/01/01", "A-銀行.定存", "Equity", 240000);
        f.b.entry("2024/01/01", "A-現金", "Equity", 40000);
        IBSForm& w = f.open();
        // trigger() flips the checked state, so it is called only when the window's state differs
        // from the row's.
        if (w.View_Add->isChecked() != add) w.View_Add->trigger();
        QTEST(IBSFormFixture::rows(w.ListView1), "rows");
        QStringList slices;
        // Each slice label joins the name and the share text, the same pair the list row shows.
        for (int i = 0; i < w.MSChart1->sliceCount(); ++i)
            slices << w.MSChart1->sliceLabel(i);
        QTEST(slices, "slices");
        // Slice values are in currency units, not hundredths: 4100.0 with adding and 1200.0
        // without.
        QCOMPARE(w.MSChart1->sliceValue(0), add ? 4100.0 : 1200.0);
    }

    void missingParentZeroAndNegative() {
        IBSFormFixture f;
        f.b.account("A-現金").account("A-股票.台積").account("A-空").account("A-透支");
        f.b.account("Equity");
        f.b.entry("2024/01/01", "A-現金", "Equity", 40000);
        f.b.entry("2024/01/01", "A-股票.台積", "Equity", 10000); // its parent does not exist
        // The negative account brings the total to 400.00 + 100.00 + 0.00 − 200.00 = 300.00. 現金
        // then exceeds the total, and the negative row's share shows as 0.0%.
        f.b.entry("2024/01/01", "A-透支", "Equity", -20000);
        IBSForm& w = f.open();
        // Sub-account adding is on when no setting says otherwise.
        QVERIFY(w.View_Add->isChecked());
        // The sub-account without a parent row is listed with its amount.
        QCOMPARE(IBSFormFixture::rows(w.ListView1), (Rows{{"現金", "400.00", "133.%"},
                                                          {"股票.台積", "100.00", "33.3%"},
                                                          {"空", "0.00", "0.0%"},
                                                          {"透支", "-200.00", "0.0%"},
                                                          {"---", "", ""},
                                                          {"資產總合", "300.00", "100%"}}));
        // Zero rows hidden; the negative row keeps its slice (no disc is drawn) and colour.
        w.View_Zero->trigger();
        // With 空 hidden, three account rows, the separator and the total make five rows.
        QCOMPARE(w.ListView1->topLevelItemCount(), 5);
        // The three slices are 現金, 股票.台積 and 透支, with only the zero row dropped.
        QCOMPARE(w.MSChart1->sliceCount(), 3);
        QCOMPARE(w.MSChart1->sliceLabel(2), QStringLiteral("透支 0.0%"));
        QCOMPARE(w.MSChart1->sliceValue(2), -200.0);
        // The negative slice keeps the palette colour of its position, index 2, so hiding rows
        // does not shift colours.
        QCOMPARE(w.MSChart1->sliceColour(2), std::optional<QColor>(ChartPalette[2]));
    }

    void incomeDays_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("amount"); // 餐飲
        QTest::addColumn<QString>("share");
        QTest::addColumn<double>("hundredths");
        QTest::newRow("both boundary days counted") << "20240111"
                                                    << "20240120"
                                                    << "30.00"
                                                    << "100%" << 3000.0;
        QTest::newRow("one day") << "20240120"
                                 << "20240120"
                                 << "20.00"
                                 << "100%" << 2000.0;
        QTest::newRow("day before start not counted") << "20240112"
                                                      << "20240121"
                                                      << "60.00"
                                                      << "100%" << 6000.0;
        QTest::newRow("start after end") << "20240121"
                                         << "20240110"
                                         << "0.00"
                                         << "0%" << 0.0;
        QTest::newRow("empty start: up to the end") << ""
                                                    << "20240111"
                                                    << "11.00"
                                                    << "100%" << 1100.0;
    }
    void incomeDays() {
        IBSFormFixture f;
        f.b.account("A-現金").account("E-餐飲").account("Equity");
        // The amounts 1.00, 10.00, 20.00 and 40.00 fall on days 10, 11, 20 and 21. Each distinct
        // set of days then has its own total, so the sum shows which boundary days were counted.
        f.b.entry("2024/01/10", "E-餐飲", "A-現金", 100);
        f.b.entry("2024/01/11", "E-餐飲", "A-現金", 1000);
        f.b.entry("2024/01/20", "E-餐飲", "A-現金", 2000);
        f.b.entry("2024/01/21", "E-餐飲", "A-現金", 4000);
        IBSForm& w = f.open();
        QFETCH(QString, start);
        QFETCH(QString, end);
        // IScal takes yyyymmdd strings and ISshow fills the lists. For example, 20240111–20240120
        // takes 10.00 + 20.00 = 30.00; an empty start takes everything up to the end, 1.00 + 10.00
        // = 11.00.
        w.IScal(start, end);
        w.ISshow();
        QFETCH(QString, amount);
        QFETCH(QString, share);
        QCOMPARE(IBSFormFixture::rows(w.ListView4),
                 (Rows{{"餐飲", amount, share}, {"---", "", ""}, {"支出總合", amount, "100%"}}));
        QFETCH(double, hundredths);
        // Surplus is kept in hundredths and is negative because there are only expenses: 30.00
        // gives −3000.
        QCOMPARE(w.Surplus, -hundredths);
    }

    void staleAccounts() {
        IBSFormFixture f;
        f.b.account("A-現金").account("A-銀行").account("Equity");
        f.b.entry("2024/01/01", "A-現金", "Equity", 10000);
        f.b.entry("2024/01/01", "A-銀行", "Equity", 20000);
        IBSForm& w = f.open();
        // Accounts renamed, added and reordered while the window stays open.
        Ledger& l = f.env.ctx.ledger;
        // Two accounts change places and one is renamed, and the entries naming 現金 are rewritten,
        // so its amount moves with the new name.
        std::swap(l.Accounts[1], l.Accounts[2]);
        l.Accounts[2].Name = QStringLiteral("A-零用金");
        for (int i = 1; i < l.EntryCount; ++i)
            if (l.Entries[size_t(i)].Account1.trimmed() == "A-現金")
                l.Entries[size_t(i)].Account1 = QStringLiteral("A-零用金");
        // This account is added after opening and has no entries, so it must appear as a 0.00 row.
        f.b.account("A-新帳戶");
        // Cmd3 reloads. The expected rows follow the new order and names, so nothing from the
        // first load may stay.
        w.Cmd3->click();
        QCOMPARE(IBSFormFixture::rows(w.ListView1), (Rows{{"銀行", "200.00", "66.6%"},
                                                          {"零用金", "100.00", "33.3%"},
                                                          {"新帳戶", "0.00", "0.0%"},
                                                          {"---", "", ""},
                                                          {"資產總合", "300.00", "100%"}}));
    }

    void loadTakesTheMainWindowsPeriod() {
        IBSFormFixture f;
        f.b.account("A-現金").account("E-餐飲").account("Equity");
        f.b.entry("2022/03/05", "E-餐飲", "A-現金", 700);
        // Period index 4 is 03月, as the comment says; index 13 is 12月 in arrowsRecompute.
        IBSForm& w = f.open("2022", 4); // 03月
        QCOMPARE(w.Text1->text(), QStringLiteral("2022"));
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("03月"));
        // The month choice sets the income range to that month's first and last day.
        QCOMPARE(w.DTPicker3->date(), QDate(2022, 3, 1));
        QCOMPARE(w.DTPicker2->date(), QDate(2022, 3, 31));
        QCOMPARE(w.IncomeStatementTitle, QStringLiteral("Home_2022年03月損益表"));
        QCOMPARE(w.MSChart4->rowLabel(), QStringLiteral("2022年03月支出"));
        // The 700-hundredths expense of 2022/03/05 shows as 7.00.
        QCOMPARE(w.ListView4->topLevelItem(0)->text(1), QStringLiteral("7.00"));
        QCOMPARE(w.TabStrip1->currentIndex(), 0);
        // The balance sheet's date stays at the fixture's today, 2024/01/15, and does not follow
        // the 2022 period.
        QCOMPARE(w.DTPicker1->date(), QDate(2024, 1, 15));
        // The only entry takes 7.00 from cash with nothing against it, so net worth is −7.00.
        QCOMPARE(w.StatusBar1->text(), QStringLiteral("財產淨值  -7.00"));

        // An empty year box in the main window: both become the current year.
        IBSFormFixture g;
        // With an empty year box and period 1, the title names the whole current year.
        IBSForm& v = g.open(QString(), 1);
        // The main window's own year box is filled in as well as the statements window's.
        QCOMPARE(g.main->PeriodYearText(), QStringLiteral("2024"));
        QCOMPARE(v.Text1->text(), QStringLiteral("2024"));
        QCOMPARE(v.IncomeStatementTitle, QStringLiteral("Home_2024年損益表"));
    }

    void arrowsRecompute() {
        IBSFormFixture f;
        f.b.account("A-現金").account("E-餐飲").account("Equity");
        f.b.entry("2025/01/05", "E-餐飲", "A-現金", 900);
        // Opened on 12月 of 2024, on the income tab, so the arrow has to cross the year.
        IBSForm& w = f.open("2024", 13); // 12月
        w.TabStrip1->setCurrentIndex(1);
        // The down arrow moves from 12月 2024 to 01月 2025 and recomputes: the 9.00 expense of
        // 2025/01/05 gives 結餘 −9.00.
        w.UpDown1_DownClick();
        QCOMPARE(w.Text1->text(), QStringLiteral("2025"));
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("01月"));
        QCOMPARE(w.IncomeStart, QStringLiteral("20250101"));
        QCOMPARE(w.StatusBar1->text(), QStringLiteral("結餘  -9.00"));
        // A typed year that is no year counts as the current one, and is shown as such.
        w.Text1->setText(QStringLiteral("10000"));
        w.Combo1->setCurrentIndex(1);
        w.Combo1_Click();
        QCOMPARE(w.Text1->text(), QStringLiteral("2024"));
        QCOMPARE(w.IncomeStatementTitle, QStringLiteral("Home_2024年損益表"));
    }

    // The month arrow shows each list of the income statement drawn once: a list repainted
    // for every step of its relisting costs the arrow most of its time on a full ledger.
    void arrowDrawsEachListOnce() {
        IBSFormFixture f;
        f.b.account("A-現金").account("E-餐飲").account("E-交通").account("I-薪資");
        f.b.account("Equity");
        // Each month has 餐飲 of 9.00 × month, 交通 of 3.00 × month and 500.00 of 薪資, so every month
        // gives both lists rows.
        for (int month = 1; month <= 3; ++month) {
            const QString day = QStringLiteral("2024/%1/05").arg(month, 2, 10, QLatin1Char('0'));
            f.b.entry(day, "E-餐飲", "A-現金", 900 * month);
            f.b.entry(day, "E-交通", "A-現金", 300 * month);
            f.b.entry(day, "I-薪資", "A-現金", 50000);
        }
        IBSForm& w = f.open("2024", Periods::FirstMonth);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The filter counts paint events per watched object and returns false, so painting still
        // happens.
        struct Paints : QObject {
            QMap<QObject*, int> drawn;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++drawn[o];
                return false;
            }
        } paints;
        // Only the income tab's two list viewports are watched.
        for (QTreeWidget* list : {w.ListView3, w.ListView4})
            list->viewport()->installEventFilter(&paints);
        QTest::mouseClick(w.TabStrip1, Qt::LeftButton, {}, w.TabStrip1->tabRect(1).center());
        // The tab drawn first, however long a loaded machine takes: until the lists rest.
        for (int wait = 0; wait < 40; ++wait) {
            paints.drawn.clear();
            QTest::qWait(50);
            if (paints.drawn.isEmpty()) break;
        }
        paints.drawn.clear();
        // One click on the down button steps 01月 to 02月.
        QTest::mouseClick(w.UpDown1->downButton(), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("02月"));
        // 餐飲 in February is 900 × 2 = 1800 hundredths, which shows as 18.00.
        QCOMPARE(f.rows(w.ListView4).value(0).value(1), QStringLiteral("18.00"));
        // Each list is painted exactly once; one paint per step of the relisting would push the
        // count above 1.
        QCOMPARE(paints.drawn.value(w.ListView3->viewport()), 1);
        QCOMPARE(paints.drawn.value(w.ListView4->viewport()), 1);
    }

    void settings() {
        IBSFormFixture f;
        // WinState 2 makes the window open maximized, and it is written back unchanged on close.
        QVERIFY(f.env.settings.SaveSetting("IBSForm", "WinState", "2"));
        QVERIFY(f.env.settings.SaveSetting("IBSForm", "CheckState", "False"));
        QVERIFY(
            f.env.settings.SaveSetting("IBSForm", "ZeroState", "yes"));    // not a Boolean: default
        QVERIFY(f.env.settings.SaveSetting("IBSForm", "Width", "9000.5")); // not whole: default
        QVERIFY(f.env.settings.SaveSetting("IBSForm", "L2W1", "123"));
        IBSForm& w = f.open();
        // CheckState False clears sub-account adding, and the non-Boolean ZeroState leaves zero
        // rows shown.
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QVERIFY(!w.View_Add->isChecked());
        QVERIFY(!w.View_Zero->isChecked());
        QCOMPARE(w.ListView2->columnWidth(0), 123);
        // Flipping the zero option makes the saved ZeroState change to True on close.
        w.View_Zero->trigger();
        w.close();
        // The saved width is 11985, neither the rejected 9000.5 nor anything derived from it.
        QCOMPARE(f.env.settings.GetSetting("IBSForm", "Width"), QStringLiteral("11985"));
        QCOMPARE(f.env.settings.GetSetting("IBSForm", "Height"), QStringLiteral("9120"));
        QCOMPARE(f.env.settings.GetSetting("IBSForm", "WinState"), QStringLiteral("2"));
        QCOMPARE(f.env.settings.GetSetting("IBSForm", "CheckState"), QStringLiteral("False"));
        QCOMPARE(f.env.settings.GetSetting("IBSForm", "ZeroState"), QStringLiteral("True"));
        QCOMPARE(f.env.settings.GetSetting("IBSForm", "L2W1"), QStringLiteral("123"));
    }

    // In every size of type, on a 1024-pixel screen: the statements window as wide as its lists'
    // figures need and its pies the room they have at the designed width, within the screen;
    // every figure whole; a legend row shows its slice's share whole, its name giving way where
    // the room is short. A window open when 一般設定 takes a new size does the same.
    void legendsKeepTheirShares_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("newSize"); // through 一般設定 while the window is open
        QTest::addColumn<bool>("wider");      // than designed
        QTest::addColumn<bool>("roomy");      // the legends shown as at the default size
        QTest::newRow("11") << "11" << QString() << false << true;
        QTest::newRow("24") << "24" << QString() << true << true;
        QTest::newRow("36") << "36" << QString() << true << false;
        QTest::newRow("11, then 24 while open") << "11"
                                                << "24" << true << true;
        QTest::newRow("11, then 36 while open") << "11"
                                                << "36" << true << false;
    }
    void legendsKeepTheirShares() {
        QFETCH(QString, size);
        QFETCH(QString, newSize);
        QFETCH(bool, wider);
        QFETCH(bool, roomy);
        // The lambda returns null when the type size can't be saved or the menu gives no window;
        // the caller's QVERIFY stops the test there.
        auto open = [](IBSFormFixture& f, const QString& points) {
            longNamesLedger(f.env, f.b);
            if (!f.env.settings.SaveSetting(QStringLiteral("Setting"),
                                            QStringLiteral("MainFontSize"), points))
                return static_cast<IBSForm*>(nullptr);
            IBSForm* w = f.openFromMenu();
            if (w) QCoreApplication::processEvents();
            return w;
        };
        struct Tab {
            QTreeWidget* list;
            ReportChart* chart;
        };
        // The pairs are grouped by tab: tab 0 holds the balance sheet's two list–pie pairs and tab
        // 1 the income statement's.
        auto tabs = [](IBSForm* w) {
            return QList<QList<Tab>>{{{w->ListView1, w->MSChart1}, {w->ListView2, w->MSChart2}},
                                     {{w->ListView3, w->MSChart3}, {w->ListView4, w->MSChart4}}};
        };
        // The legends as the window shows them at the default size.
        IBSFormFixture atDefault;
        // A window at size 11 gives the reference legends for the roomy rows. Its own fixture
        // keeps it apart from the window under test.
        IBSForm* d = open(atDefault, QStringLiteral("11"));
        QVERIFY(d);
        QList<QStringList> defaultLegends;
        const QList<QList<Tab>> defaultTabs = tabs(d);
        for (int tab : {0, 1}) {
            clickTab(d->TabStrip1, tab);
            for (const Tab& t : defaultTabs[tab])
                defaultLegends << ShownLegendRows(t.chart->legend());
        }

        IBSFormFixture f;
        IBSForm* w = open(f, size);
        QVERIFY(w);
        if (!newSize.isEmpty()) {
            // The type size is changed through 一般設定 while the window is open, and size takes the
            // new value for the checks below.
            ChangeGeneralSettings(f.env, *f.main, QStringLiteral("一般"), [&](SetForm& s) {
                s.Combo1->setCurrentIndex(s.Combo1->findText(newSize));
            });
            QCoreApplication::processEvents();
            size = newSize;
        }
        // The lists' font must follow the chosen size, whether it was set before opening or
        // changed after.
        QCOMPARE(w->ListView1->font().pointSizeF(), size.toDouble());
        // 11985 twips is the designed width, turned into pixels. wider says whether the window
        // must exceed it.
        const int designed = Runtime::twipsToPixels(11985);
        const QRect screen = w->screen()->availableGeometry();
        QVERIFY2(w->width() <= screen.width(), qPrintable(QString::number(w->width())));
        QVERIFY2((w->width() > designed) == wider, qPrintable(QString::number(w->width())));
        // Within 8 pixels of the screen's width the window can grow no further, so cells past its
        // edge are not counted.
        const bool screenWide = w->width() >= screen.width() - 8;
        int n = 0;
        const QList<QList<Tab>> shownTabs = tabs(w);
        for (int tab : {0, 1}) {
            clickTab(w->TabStrip1, tab);
            for (const Tab& t : shownTabs[tab]) {
                QVERIFY(t.chart->isVisible());
                // Figures whole, and in view where the screen leaves the window room.
                QStringList cut = CutCells(t.list, {1, 2});
                if (!screenWide) cut << CellsPastTheEdge(t.list);
                QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
                const QStringList faults = legendFaults(t.chart, t.list);
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
                // n walks the pies in the order defaultLegends was filled: tab 0's two, then tab
                // 1's two.
                if (roomy) QCOMPARE(ShownLegendRows(t.chart->legend()), defaultLegends.value(n));
                ++n;
            }
        }
    }

    // The income statement's pies after periods chosen in turn (and a visit to the other tab):
    // where no amount is negative and the total is above 0 the disc splits as the legend says;
    // where one is, or the total is not above 0, no disc is drawn and a note says why. The same
    // as a window opened on that period draws.
    void piesFollowTheirFigures_data() {
        QTest::addColumn<int>("opening");         // the main window's period
        QTest::addColumn<QStringList>("choices"); // periods chosen, or a tab clicked
        QTest::addColumn<bool>("incomeDisc");
        QTest::addColumn<bool>("expenseDisc");
        // These period values are also the combo's indices; the fresh window at the end relies on
        // that by passing Combo1->currentIndex().
        const int all = Periods::All;
        const int january = Periods::FirstMonth;
        QTest::newRow("opened on 01月") << january << QStringList() << false << true;
        QTest::newRow("01月 chosen after opening") << all << QStringList{"01月"} << false << true;
        QTest::newRow("02月, then 01月") << all << QStringList{"02月", "01月"} << false << true;
        QTest::newRow("全部, 整年, then 01月")
            << january << QStringList{"全部", "整年", "01月"} << false << true;
        QTest::newRow("02月: both signs") << all << QStringList{"02月"} << false << true;
        QTest::newRow("03月, then 02月") << all << QStringList{"03月", "02月"} << false << true;
        QTest::newRow("01月, then 03月") << all << QStringList{"01月", "03月"} << true << true;
        QTest::newRow("02月, the balance sheet, then 03月")
            << all << QStringList{"02月", "資產負債表", "損益表", "03月"} << true << true;
        QTest::newRow("03月, zero rows hidden, then 01月")
            << all << QStringList{"03月", "為0的項目不顯示", "01月"} << false << true;
        QTest::newRow("02月, sub-accounts apart, then 03月")
            << all << QStringList{"02月", "子科目金額加總至父科目", "03月"} << true << true;
    }
    void piesFollowTheirFigures() {
        QFETCH(int, opening);
        QFETCH(QStringList, choices);
        QFETCH(bool, incomeDisc);
        QFETCH(bool, expenseDisc);
        // Each window gets the signs ledger and is shown on the income tab. The tab click waits on
        // exposure; the currentIndex check below catches a window that never showed.
        auto shown = [](IBSFormFixture& f, int period) {
            signsLedger(f.b);
            IBSForm& w = f.open(QStringLiteral("2024"), period);
            w.show();
            if (QTest::qWaitForWindowExposed(&w)) clickTab(w.TabStrip1, 1);
            return &w;
        };
        IBSFormFixture f;
        IBSForm& w = *shown(f, opening);
        for (const QString& choice : choices) {
            // A choice is a tab name, else a menu action found by its text, else a period chosen
            // from the list.
            const int tab = choice == QStringLiteral("資產負債表") ? 0
                            : choice == QStringLiteral("損益表")   ? 1
                                                                   : -1;
            QAction* option = nullptr;
            // If several actions share the text, the last one found is taken.
            for (QAction* action : w.findChildren<QAction*>())
                if (action->text() == choice) option = action;
            if (tab >= 0)
                clickTab(w.TabStrip1, tab);
            else if (option)
                option->trigger();
            else
                QVERIFY2(choosePeriod(w, choice), qPrintable(choice));
        }
        // Every row ends on the income tab, with its pies visible.
        QCOMPARE(w.TabStrip1->currentIndex(), 1);
        QVERIFY(w.MSChart3->isVisible());
        const QString income = pieFault(*w.MSChart3, incomeDisc);
        QVERIFY2(income.isEmpty(), qPrintable(income));
        const QString expense = pieFault(*w.MSChart4, expenseDisc);
        QVERIFY2(expense.isEmpty(), qPrintable(expense));

        // Drawn alike by a window opened on the period shown.
        IBSFormFixture g;
        // The second window opens directly on the period the first ended on, as the main window
        // would pass it.
        IBSForm& fresh = *shown(g, w.Combo1->currentIndex());
        // Both windows are given the same size, so their pies have the same room and their slices
        // can be compared.
        fresh.resize(w.size());
        QCoreApplication::processEvents();
        for (auto [mine, theirs] :
             {std::pair(w.MSChart3, fresh.MSChart3), std::pair(w.MSChart4, fresh.MSChart4)}) {
            QCOMPARE(mine->size(), theirs->size());
            QCOMPARE(ShownLegendRows(mine->legend()), ShownLegendRows(theirs->legend()));
            const QList<double> drawn = DrawnPieShares(*mine);
            const QList<double> fresher = DrawnPieShares(*theirs);
            QCOMPARE(drawn.size(), fresher.size());
            // Each slice may differ from the fresh window's by less than half a point.
            for (qsizetype i = 0; i < drawn.size(); ++i)
                QVERIFY2(std::abs(drawn[i] - fresher[i]) < 0.5,
                         qPrintable(QStringLiteral("%1 slice %2: %3, opened afresh %4")
                                        .arg(mine->objectName())
                                        .arg(i)
                                        .arg(drawn[i])
                                        .arg(fresher[i])));
        }
    }

    // The note of a pie that cannot be drawn reads whole beside the legend at every size of the
    // lists' type, in the window as it opens and narrowed by the user, down to the width whose
    // pies keep a third of the tab beside lists of their designed width.
    void noPieNoteWhole_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("width"); // 0: as the window opens
        // Adding 1 before halving rounds 3 × (ListWidth + 22) / 2 up; 18 more pixels are added to
        // that.
        const int narrowest = (3 * (IBSForm::ListWidth + 22) + 1) / 2 + 18;
        // Each type size from the settings is tried at three widths: as opened, 700, and the
        // narrowest.
        for (const QString& size : SettingsFile::FontSizes())
            for (int width : {0, 700, narrowest}) {
                const QString name = width ? QStringLiteral("%1, %2 wide").arg(size).arg(width)
                                           : size + QStringLiteral(", as opened");
                QTest::newRow(qPrintable(name)) << size << width;
            }
    }
    void noPieNoteWhole() {
        QFETCH(QString, size);
        QFETCH(int, width);
        IBSFormFixture f;
        longNamesLedger(f.env, f.b);
        // 利息 negative beside a positive 薪資, 交通 alone below 0 among the expenses.
        f.b.entry("2024/01/09", "I-利息", "A-現金", -900000000);
        f.b.entry("2024/01/09", "E-餐飲費用外食午晚餐", "A-現金", -30000000);
        f.b.entry("2024/01/09", "E-房租水電瓦斯網路費", "A-現金", -3500000);
        f.b.entry("2024/01/09", "E-交通", "A-現金", -125000);
        QVERIFY(f.env.settings.SaveSetting(QStringLiteral("Setting"),
                                           QStringLiteral("MainFontSize"), size));
        IBSForm* w = f.openFromMenu();
        QVERIFY(w);
        QCoreApplication::processEvents();
        if (width > 0) {
            // Only the width changes; the height stays as the window opened.
            w->resize(width, w->height());
            QCoreApplication::processEvents();
        }
        clickTab(w->TabStrip1, 1);
        for (ReportChart* chart : {w->MSChart3, w->MSChart4}) {
            // With disc false, neither pie may draw a slice, and its note must read whole.
            const QString fault = pieFault(*chart, false);
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("%1 wide: %2").arg(w->width()).arg(fault)));
        }
    }

    void openedOnceFromTheMainWindow() {
        IBSFormFixture f;
        f.b.account("A-現金").account("Equity");
        f.open();
        // The window is already open from f.open(). The menu item and toolbar button 13 must each
        // bring it forward without making another.
        f.main->Statement_IBS->trigger();
        f.main->ToolbarButton(13)->trigger();
        const QList<IBSForm*> open = f.main->findChildren<IBSForm*>();
        QCOMPARE(open.size(), 1);
        QVERIFY(open.first()->isVisible());
        // The one open window carries the title 財務報表.
        QCOMPARE(open.first()->windowTitle(), QStringLiteral("財務報表"));
    }
};

// QTEST_MAIN builds the application after initMain and runs each private slot, feeding a test its
// rows from the matching _data slot.
QTEST_MAIN(IBSFormTest)
#include "tst_ibsform.moc"
