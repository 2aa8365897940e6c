// The list windows in every size of type the general settings offer: figures read whole in
// view, the open reports follow a new size, the yearly window keeps its width.
#include <QtTest>

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <initializer_list>
#include <optional>

#include "entry/inputform.h"
#include "entry/quickform.h"
#include "journal/diaryform.h"
#include "journal/journalmodel.h"
#include "mainform_fixture.h"
#include "mainwin/entrylistmodel.h"
#include "online/downform.h"
#include "online/numberform.h"
#include "online/numberlistform.h"
#include "reports/budgetshowform.h"
#include "reports/ibsform.h"
#include "reports/ieform.h"
#include "reports/yearform.h"
#include "rules/schedule/memofiles.h"
#include "rules/schedule/recurringdue.h"
#include "rules/setup/settingsfile.h"
#include "schedule/fixureclockform.h"
#include "schedule/fixureform.h"
#include "schedule/memoform.h"
#include "setup/setform.h"
#include "support/ledgerwindows.h"
#include "support/listcells.h"
#include "windowparts/formwidgets.h"

namespace {

// A main window on 11 December 2026, decimals on.
struct December2026 : MainFormFixture {
    December2026() {
        env.clock.setToday(QDate(2026, 12, 11));
        env.ctx.session.DotState = QStringLiteral("1");
    }
};

// December of a year with figures as a full-size ledger reaches them, decimals on: assets of
// 339,327,678.80, a salary of -134,241,923.00, meals of 27,143,560.55, a budget, invoices,
// recurring records, quick entries and memos; and 70 expenses of 1.3 per cent each before the
// total's "100%", a text no longer than theirs but wider.
struct Fixture : December2026 {
    Fixture() {
        b.account("A-銀行.定期存款帳戶").account("A-現金").account("L-信用卡").account("I-薪資");
        b.account("E-餐飲費").account("Equity");
        b.budget("E-餐飲費", 0, 10000).budget("E-餐飲費", 12, 10000);
        b.entry("2026/12/01", "A-銀行.定期存款帳戶", "Equity", 33932767880, "定存")
            .invoice("AB", "84098765");
        b.entry("2026/12/02", "E-餐飲費", "L-信用卡", 2714356055, "午餐").invoice("CD", "12345678");
        b.entry("2026/12/03", "I-薪資", "A-現金", -13424192300, "薪水");
        b.entry("2026/12/09", "E-餐飲費", "A-現金", 113735012, "晚餐");
        b.recurring(1, "11", "A-銀行.定期存款帳戶", "Equity", 33932767880, "定存");
        b.recurring(4, "15", "E-餐飲費", "L-信用卡", 2714356055, "午餐");
        b.quickEntry({"E-餐飲費", "A-現金", "-134241923.55", "午餐", ""});
        for (int n = 1; n <= 70; ++n) {
            const QString name = QStringLiteral("E-雜支%1").arg(n, 2, 10, QLatin1Char('0'));
            b.account(name).entry("2026/12/05", name, "A-現金", 500000000, "雜支");
        }
    }
};

// A year of salaries and meals at the size a full-size ledger gives them, decimals on: the
// income and expense tab's five columns make it the yearly window's widest. Assets and
// liabilities stand on both sides of zero, and the accounts tab's first account, a refund each
// month, below it only: the tabs' value axes differ in width.
struct YearOfFigures : December2026 {
    YearOfFigures() {
        b.account("E-設備").account("A-現金").account("L-信用卡").account("I-薪資");
        b.account("E-餐飲費").account("Equity");
        b.entry("2026/01/01", "A-現金", "Equity", 45000000000, "存入");
        b.entry("2026/01/01", "Equity", "L-信用卡", 45000000000, "刷卡");
        for (int m = 1; m <= 12; ++m) {
            const QString month = QStringLiteral("2026/%1/").arg(m, 2, 10, QChar(u'0'));
            b.entry(month + "05", "I-薪資", "Equity", -3424192300 - m * 1111, "薪水");
            b.entry(month + "06", "E-餐飲費", "Equity", 2714356055 + m * 1111, "餐費");
            b.entry(month + "07", "E-設備", "Equity", -100000 * m, "退款");
        }
    }
};

// Two expense accounts over their budgets by the figures a full-size ledger reaches, each
// chooser of the yearly window on one: the note column reads "支出超過 572,259.04" in January.
struct BudgetsOverrun : December2026 {
    BudgetsOverrun() {
        b.account("E-禮服").account("E-雜支").account("A-現金").account("Equity");
        b.budget("E-禮服", 1, 100000).budget("E-禮服", 0, 1200000);
        b.budget("E-雜支", 1, 100000).budget("E-雜支", 0, 1200000);
        b.entry("2026/01/05", "E-禮服", "A-現金", 57325904, "禮服");
        b.entry("2026/01/06", "E-雜支", "A-現金", 57325904, "雜支");
    }
};

// YearOfFigures, and the year before it with figures a thousand times smaller: the value axes of
// the two years differ in width.
struct YearsOfFigures : YearOfFigures {
    YearsOfFigures() {
        for (int m = 1; m <= 12; ++m) {
            const QString month = QStringLiteral("2025/%1/").arg(m, 2, 10, QChar(u'0'));
            b.entry(month + "05", "I-薪資", "Equity", -3424192 - m * 11, "薪水");
            b.entry(month + "06", "E-餐飲費", "Equity", 2714356 + m * 11, "餐費");
            b.entry(month + "07", "E-設備", "Equity", -100 * m, "退款");
        }
    }
};

// A list a window shows, its columns of figures, and its free texts (which give way first).
struct Shown {
    QTreeView* list = nullptr;
    QList<int> figures;
    QList<int> texts;
};
using Opener = std::function<Shown(Fixture&)>;

// Confirms the general settings through their window, the stored options unchanged.
void confirmSettings(Fixture& f) {
    ChangeGeneralSettings(f.env, *f.form, QStringLiteral("一般"), {});
}

QTreeView* shownList(QWidget* window, QTreeView* list) {
    window->show();
    QCoreApplication::processEvents();
    return list;
}

void clickTab(QTabBar* tabs, int tab) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
}

QList<std::pair<QString, Opener>> listWindows() {
    QList<std::pair<QString, Opener>> windows;
    windows.append({"main list", [](Fixture& f) -> Shown {
                        f.form->showMaximized();
                        confirmSettings(f);
                        f.list(QStringLiteral("A-現金"));
                        QCoreApplication::processEvents();
                        return {f.form->Liv1,
                                {EntryListModel::Date, EntryListModel::Amount,
                                 EntryListModel::Running, EntryListModel::Invoice},
                                // 科目 keeps an account name of usual length whole.
                                {EntryListModel::Detail, EntryListModel::Note}};
                    }});
    windows.append({"記錄總覽", [](Fixture& f) -> Shown {
                        f.form->show();
                        DiaryForm* w =
                            qobject_cast<DiaryForm*>(OpenLedgerWindow(*f.form, "journal"));
                        if (!w) return {};
                        QCoreApplication::processEvents();
                        return {w->Liv1,
                                {JournalModel::DateColumn, JournalModel::AmountColumn,
                                 JournalModel::InvoiceColumn},
                                {JournalModel::Account1Column, JournalModel::Account2Column,
                                 JournalModel::DetailColumn, JournalModel::NoteColumn}};
                    }});
    for (int n : {1, 2, 3, 4})
        windows.append(
            {QStringLiteral("財務報表 list %1").arg(n), [n](Fixture& f) -> Shown {
                 f.form->show();
                 auto* w = qobject_cast<IBSForm*>(OpenLedgerWindow(*f.form, "statements"));
                 if (!w) return {};
                 if (n > 2) clickTab(w->TabStrip1, 1);
                 QCoreApplication::processEvents();
                 QTreeWidget* lists[] = {w->ListView1, w->ListView2, w->ListView3, w->ListView4};
                 return {lists[n - 1], {1, 2}, {0}};
             }});
    for (int tab : {0, 1, 2})
        windows.append(
            {QStringLiteral("整年度報表 tab %1").arg(tab + 1), [tab](Fixture& f) -> Shown {
                 f.form->show();
                 auto* w = qobject_cast<YearForm*>(OpenLedgerWindow(*f.form, "yearly"));
                 if (!w) return {};
                 if (tab > 0) clickTab(w->TabStrip1, tab);
                 QCoreApplication::processEvents();
                 // On the accounts tab the budget's note is a figure too.
                 return {w->Liv1[0], {0, 1, 2, 3, 4}, {}};
             }});
    windows.append({"整年度報表 tab 1 list 2", [](Fixture& f) -> Shown {
                        f.form->show();
                        auto* w = qobject_cast<YearForm*>(OpenLedgerWindow(*f.form, "yearly"));
                        if (!w) return {};
                        QComboBox* second = w->Combo1[1];
                        second->setCurrentIndex(second->findText(QStringLiteral("E-餐飲費")));
                        QCoreApplication::processEvents();
                        return {w->Liv1[1], {0, 1, 2, 3, 4}, {}};
                    }});
    windows.append({"預算表", [](Fixture& f) -> Shown {
                        f.form->show();
                        auto* w = new BudgetShowForm(f.env.ctx, *f.form, f.form.get());
                        return {shownList(w, w->Liv1),
                                {BudgetShowForm::ColActual, BudgetShowForm::ColBudget},
                                {BudgetShowForm::ColName, BudgetShowForm::ColProgress}};
                    }});
    windows.append({"每日收支", [](Fixture& f) -> Shown {
                        f.form->show();
                        auto* w = new IEForm(f.env.ctx, *f.form, f.form.get());
                        return {shownList(w, w->Liv1), {0, 1, 2, 3}, {}};
                    }});
    windows.append(
        {"下載資料", [](Fixture& f) -> Shown {
             f.form->show();
             auto* w = new DownForm(*f.form, f.form.get());
             w->show();
             w->StageRows({OnlineService::StagedRow{"2026/12/11", "E-餐飲費", "A-銀行.定期存款帳戶",
                                                    "-339,327,678.80", "午餐", "", "AB84098765"}});
             QCoreApplication::processEvents();
             return {w->Liv1, {0, 3, 6}, {1, 2, 4, 5}};
         }});
    windows.append({"定期記錄", [](Fixture& f) -> Shown {
                        f.form->show();
                        auto* w = new FixureForm(*f.form, f.form.get());
                        return {shownList(w, w->Liv1), {0, 1, 2, 5}, {}};
                    }});
    for (int n : {1, 2})
        windows.append(
            {QStringLiteral("備忘錄 list %1").arg(n), [n](Fixture& f) -> Shown {
                 MemoBook book;
                 book.clear();
                 book.addMemo({QStringLiteral("2026/12/31"), -1, 3, QStringLiteral("繳費")});
                 book.addFixedMemo({2, QStringLiteral("15"), 3, QStringLiteral("繳卡費")});
                 if (!SaveMemoFile(book, f.env.ctx.session.userFolder()) ||
                     !SaveFixedMemoFile(book, f.env.ctx.session.userFolder()))
                     return {};
                 f.form->show();
                 auto* w = new MemoForm(f.env.ctx, f.form.get());
                 return {shownList(w, n == 1 ? w->Liv1 : w->Liv2),
                         n == 1 ? QList<int>{0, 1} : QList<int>{0, 1, 2},
                         {}};
             }});
    windows.append({"快速記錄", [](Fixture& f) -> Shown {
                        f.form->show();
                        auto* input = new InputForm(f.env.ctx, *f.form, f.form.get());
                        auto* w = new QuickForm(f.env.ctx, *f.form, *input, input);
                        return {shownList(w, w->Liv1), {3}, {}};
                    }});
    windows.append({"定期記錄 入帳", [](Fixture& f) -> Shown {
                        f.form->show();
                        auto* w = new FixureClockForm(*f.form, f.form.get());
                        for (const DueOccurrence& d :
                             DueRecurring(f.env.ctx.ledger, f.env.clock.today()))
                            w->AddRow(d);
                        return {shownList(w, w->Liv1), {0, 3}, {}};
                    }});
    windows.append({"統一發票對獎", [](Fixture& f) -> Shown {
                        f.form->show();
                        auto* w = new NumberForm(*f.form, f.form.get());
                        w->show();
                        // 民國 115 年 11-12月, 頭獎 the number of the first invoice.
                        w->Text0->selectAll();
                        QTest::keyClicks(w->Text0, QStringLiteral("115"));
                        QTest::keyClick(w->Combo1, Qt::Key_End);
                        QTest::keyClicks(w->Text2[0], QStringLiteral("84098765"));
                        QTest::mouseClick(w->Command1, Qt::LeftButton);
                        QCoreApplication::processEvents();
                        return {w->Liv1, {0, 1, 3}, {}};
                    }});
    windows.append(
        {"發票清單", [](Fixture& f) -> Shown {
             f.form->show();
             auto* lottery = new NumberForm(*f.form, f.form.get());
             lottery->Liv2.Invoices = {{"2026/12/05", "AB84098765"}, {"2026/12/06", "12345678"}};
             auto* w = new NumberListForm(*f.form, *lottery, lottery);
             return {shownList(w, w->Liv1), {0, 1}, {}};
         }});
    return windows;
}

// List windows whose list keeps the program's type, whatever size the lists take.
const QStringList keepTheirType{QStringLiteral("定期記錄 入帳"), QStringLiteral("統一發票對獎"),
                                QStringLiteral("發票清單")};

// The shown columns of `columns` that end past the list's view at its first sideways position.
QStringList columnsPastTheEdge(const QTreeView* list, const QList<int>& columns) {
    QStringList past;
    for (int c : columns)
        if (!list->isColumnHidden(c) &&
            list->header()->sectionPosition(c) + list->columnWidth(c) > list->viewport()->width())
            past << QString::number(c);
    return past;
}

// The yearly window on the main window, the lists in the given size of type.
YearForm* openYearly(MainFormFixture& f, const QString& size) {
    if (!f.env.settings.SaveSetting(QStringLiteral("Setting"), QStringLiteral("MainFontSize"),
                                    size))
        return nullptr;
    f.open(Periods::LastMonth, 2026);
    f.form->show();
    auto* w = qobject_cast<YearForm*>(OpenLedgerWindow(*f.form, "yearly"));
    QCoreApplication::processEvents();
    return w;
}

// A table of one column, "size", a row for each size of type.
void sizeRows(std::initializer_list<const char*> sizes) {
    QTest::addColumn<QString>("size");
    for (const char* size : sizes)
        QTest::newRow(size) << QString::fromLatin1(size);
}

// Whether a window is as wide as its screen lets it be.
bool asWideAsTheScreen(const QWidget* window) {
    if (window->isMaximized()) return true;
    const QScreen* screen = window->screen();
    return screen && window->frameGeometry().width() >= screen->availableGeometry().width() - 2;
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestListTypeSizes : public QObject {
    Q_OBJECT
public:
    // A 1024x768 screen, the smallest the program is used on.
    static void initMain() { UseOffscreenScreen(1024, 768); }

private slots:
    void figuresWholeInView_data();
    void figuresWholeInView();
    void textsReadableAndApart_data();
    void textsReadableAndApart();
    void listTypeReadAsTheMainWindowReadsIt_data();
    void listTypeReadAsTheMainWindowReadsIt();
    void listTypeAsTheSettingsShowItWithNothingStored_data();
    void listTypeAsTheSettingsShowItWithNothingStored();
    void openReportsFollowANewSize_data();
    void openReportsFollowANewSize();
    void yearlyKeepsItsWidthAcrossTabs_data();
    void yearlyKeepsItsWidthAcrossTabs();
    void widthsComeBackAfterAnotherSize_data();
    void widthsComeBackAfterAnotherSize();
    void draggedWidthIsKeptAtEverySize_data();
    void draggedWidthIsKeptAtEverySize();
    void firstStartAtALargeSizeLeavesTheDesignedWidths_data();
    void firstStartAtALargeSizeLeavesTheDesignedWidths();
    void yearlyKeepsTheWidthTheUserGave_data();
    void yearlyKeepsTheWidthTheUserGave();
    void yearlyTabsWholeAtFirstSight_data();
    void yearlyTabsWholeAtFirstSight();
    void yearlyBudgetNotesWhole_data();
    void yearlyBudgetNotesWhole();
    void budgetFiguresNarrowWhileOpen_data();
    void budgetFiguresNarrowWhileOpen();
};

// Every list window at every size of type the settings offer, as it first shows at its
// default size: each figure cell and the caption over it are as narrow as their column or
// narrower; where the columns
// reach past the view, the window is as wide as the screen lets it, the texts have given way
// to their captions, and the list scrolls sideways to the last column.
void TestListTypeSizes::figuresWholeInView_data() {
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("typed"); // the list takes the size
    for (const auto& [name, open] : listWindows()) {
        const bool typed = !keepTheirType.contains(name);
        for (const QString& size : SettingsFile::FontSizes()) {
            QTest::newRow(qPrintable(name + QStringLiteral(", ") + size)) << open << size << typed;
            if (!typed) break; // the size does not reach it
        }
    }
}

void TestListTypeSizes::figuresWholeInView() {
    QFETCH(Opener, open);
    QFETCH(QString, size);
    QFETCH(bool, typed);
    Fixture f;
    QVERIFY(f.env.settings.SaveSetting(QStringLiteral("Setting"), QStringLiteral("MainFontSize"),
                                       size));
    f.open(Periods::LastMonth, 2026);
    const Shown shown = open(f);
    QTreeView* list = shown.list;
    QVERIFY(list);
    QVERIFY(list->isVisible());
    if (typed) QCOMPARE(list->font().pointSizeF(), size.toDouble());
    QVERIFY(list->model()->rowCount() > 0);

    const QStringList cut = CutCells(list, shown.figures) + CutCaptions(list, shown.figures);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    const int view = list->viewport()->width();
    const int end = ColumnsEnd(list);
    if (end <= view) return;
    const QStringList past = columnsPastTheEdge(list, shown.figures);
    if (past.isEmpty()) return;
    QVERIFY2(asWideAsTheScreen(list->window()),
             qPrintable(QStringLiteral("columns %1 end at %2 past a view of %3 in a window of %4")
                            .arg(past.join(u','))
                            .arg(end)
                            .arg(view)
                            .arg(list->window()->frameGeometry().width())));
    // A text gives way down to two characters of the widest kind (bold, as a total) and "…"
    // beside what its cell draws before them.
    QFont bold = list->font();
    bold.setBold(true);
    const QString start = QStringLiteral("國國…");
    for (int c : shown.texts) {
        const QModelIndex first = list->model()->index(0, c);
        const int beside = NeededCellWidth(list, first) -
                           list->fontMetrics().horizontalAdvance(first.data().toString());
        const bool tree = c == 0 && list->rootIsDecorated();
        const int least =
            std::max({list->header()->minimumSectionSize(), list->header()->sectionSizeHint(c),
                      QFontMetrics(bold).horizontalAdvance(start) + beside +
                          (tree ? list->indentation() : 0)});
        if (list->header()->sectionPosition(c) < view)
            QVERIFY2(list->columnWidth(c) <= least + 1,
                     qPrintable(QStringLiteral("text column %1: %2 > %3")
                                    .arg(c)
                                    .arg(list->columnWidth(c))
                                    .arg(least)));
    }
    QVERIFY2(
        list->horizontalScrollBar()->maximum() >= end - view,
        qPrintable(
            QStringLiteral("%1 < %2").arg(list->horizontalScrollBar()->maximum()).arg(end - view)));
}

// Every list window at a small, a large and the largest size of type, as it first shows, as
// its cells are drawn: figures whole, no text given way to less than its first two characters
// and "…", and the texts of two neighbouring cells at least half a digit apart. A list that keeps
// the program's type is shown on a desktop whose type is that size.
void TestListTypeSizes::textsReadableAndApart_data() {
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("typed"); // the list takes the size
    for (const auto& [name, open] : listWindows())
        for (const char* size : {"11", "24", "36"})
            QTest::newRow(qPrintable(name + QStringLiteral(", ") + QLatin1String(size)))
                << open << QString::fromLatin1(size) << !keepTheirType.contains(name);
}

void TestListTypeSizes::textsReadableAndApart() {
    QFETCH(Opener, open);
    QFETCH(QString, size);
    QFETCH(bool, typed);
    const QFont desktop = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
    if (!typed) {
        QFont large = desktop;
        large.setPointSizeF(size.toDouble());
        QApplication::setFont(large);
    }
    Fixture f;
    QVERIFY(f.env.settings.SaveSetting(QStringLiteral("Setting"), QStringLiteral("MainFontSize"),
                                       size));
    f.open(Periods::LastMonth, 2026);
    const Shown shown = open(f);
    QTreeView* list = shown.list;
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QCOMPARE(list->font().pointSizeF(), size.toDouble());
    QVERIFY(list->model()->rowCount() > 0);
    const QStringList figures = CutCells(list, shown.figures);
    QVERIFY2(figures.isEmpty(), qPrintable(figures.join(QStringLiteral("; "))));
    const QStringList cut = TextsCutToLittle(list);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    const QStringList close = TextsTooClose(list);
    QVERIFY2(close.isEmpty(), qPrintable(close.join(QStringLiteral("; "))));
}

// The report windows and the journal read the stored size as the main window does: the
// number the value starts with, a size with a fraction too.
void TestListTypeSizes::listTypeReadAsTheMainWindowReadsIt_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("points");
    QTest::newRow("a whole size") << "16" << 16.0;
    QTest::newRow("blanks around") << " 20 " << 20.0;
    QTest::newRow("a unit after it") << "18pt" << 18.0;
    QTest::newRow("a fraction") << "12.5" << 12.5;
}

void TestListTypeSizes::listTypeReadAsTheMainWindowReadsIt() {
    QFETCH(QString, stored);
    QFETCH(double, points);
    Fixture f;
    QVERIFY(f.env.settings.SaveSetting(QStringLiteral("Setting"), QStringLiteral("MainFontSize"),
                                       stored));
    f.open(Periods::LastMonth, 2026);
    f.form->show();
    QList<std::pair<QString, const QWidget*>> lists;
    auto* ibs = qobject_cast<IBSForm*>(OpenLedgerWindow(*f.form, "statements"));
    auto* year = qobject_cast<YearForm*>(OpenLedgerWindow(*f.form, "yearly"));
    auto* diary = qobject_cast<DiaryForm*>(OpenLedgerWindow(*f.form, "journal"));
    QVERIFY(ibs && year && diary);
    auto* budget = new BudgetShowForm(f.env.ctx, *f.form, f.form.get());
    auto* daily = new IEForm(f.env.ctx, *f.form, f.form.get());
    lists = {{"財務報表", ibs->ListView1},  {"財務報表 損益表", ibs->ListView4},
             {"整年度報表", year->Liv1[0]}, {"整年度報表 list 2", year->Liv1[1]},
             {"記錄總覽", diary->Liv1},     {"預算表", budget->Liv1},
             {"每日收支", daily->Liv1}};
    for (const auto& [name, list] : lists)
        QVERIFY2(list->font().pointSizeF() == points,
                 qPrintable(name + QStringLiteral(": %1").arg(list->font().pointSizeF())));
}

// On a profile that never confirmed 一般設定, every list window lists in the size of type the
// settings window shows, as the main window does.
void TestListTypeSizes::listTypeAsTheSettingsShowItWithNothingStored_data() {
    QTest::addColumn<Opener>("open");
    for (const auto& [name, open] : listWindows())
        if (!keepTheirType.contains(name)) QTest::newRow(qPrintable(name)) << open;
}

void TestListTypeSizes::listTypeAsTheSettingsShowItWithNothingStored() {
    QFETCH(Opener, open);
    Fixture f;
    const QString absent = QStringLiteral("<absent>");
    QCOMPARE(f.env.settings.GetSetting(QStringLiteral("Setting"), QStringLiteral("MainFontSize"),
                                       absent),
             absent);
    f.open(Periods::LastMonth, 2026);
    // What 一般設定 shows, left with 取消.
    QString shown;
    f.env.modal.on<SetForm>([&](SetForm& s) {
        shown = s.Combo1->currentText();
        QTest::mouseClick(s.Command2, Qt::LeftButton);
        return s.result();
    });
    f.form->Set_General->trigger();
    QCOMPARE(shown, QStringLiteral("11"));

    const Shown opened = open(f);
    QVERIFY(opened.list);
    QCOMPARE(opened.list->font().pointSizeF(), shown.toDouble());
}

// An open 財務報表 or 整年度報表 takes a new size of type when 一般設定 is confirmed, as the
// main window does, and its figures still read whole in view.
void TestListTypeSizes::openReportsFollowANewSize_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("size");
    for (const char* which : {"statements", "yearly"})
        for (const char* size : {"9", "20", "11"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(which, size)))
                << QString::fromLatin1(which) << QString::fromLatin1(size);
}

void TestListTypeSizes::openReportsFollowANewSize() {
    QFETCH(QString, which);
    QFETCH(QString, size);
    Fixture f;
    QVERIFY(f.env.settings.SaveSetting(QStringLiteral("Setting"), QStringLiteral("MainFontSize"),
                                       QStringLiteral("14")));
    f.open(Periods::LastMonth, 2026);
    f.form->show();
    confirmSettings(f); // the main window in the stored size, as after a start
    QWidget* window = OpenLedgerWindow(*f.form, which);
    QVERIFY(window);
    QList<QTreeView*> lists;
    QList<int> figures{1, 2};
    if (auto* ibs = qobject_cast<IBSForm*>(window))
        lists = {ibs->ListView1, ibs->ListView2, ibs->ListView3, ibs->ListView4};
    if (auto* year = qobject_cast<YearForm*>(window)) lists = {year->Liv1[0], year->Liv1[1]};
    QCOMPARE(lists.size() > 0, true);
    QCOMPARE(lists[0]->font().pointSizeF(), 14.0);

    ChangeGeneralSettings(f.env, *f.form, QStringLiteral("一般"),
                          [&](SetForm& s) { s.Combo1->setCurrentIndex(s.Combo1->findText(size)); });
    QCoreApplication::processEvents();
    QCOMPARE(f.form->Liv1->font().pointSizeF(), size.toDouble());
    for (QTreeView* list : lists) {
        QCOMPARE(list->font().pointSizeF(), size.toDouble());
        const QStringList cut = CutCells(list, figures);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
}

// The yearly window opens as wide as its widest tab needs, within the screen, and clicks on
// its tabs leave its size as it is.
void TestListTypeSizes::yearlyKeepsItsWidthAcrossTabs_data() {
    sizeRows({"9", "11", "14", "20"});
}

void TestListTypeSizes::yearlyKeepsItsWidthAcrossTabs() {
    QFETCH(QString, size);
    Fixture f;
    YearForm* w = openYearly(f, size);
    QVERIFY(w);
    const QSize opened = w->size();
    for (int tab : {1, 2, 0, 2}) {
        clickTab(w->TabStrip1, tab);
        QCoreApplication::processEvents();
        QCOMPARE(w->SelectedTab(), tab + 1);
        QCOMPARE(w->size(), opened);
        const QList<int> figures{0, 1, 2, 3, 4};
        const QStringList cut = CutCells(w->Liv1[0], figures);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        if (!asWideAsTheScreen(w)) {
            const QStringList past = columnsPastTheEdge(w->Liv1[0], figures);
            QVERIFY2(past.isEmpty(), qPrintable(past.join(QStringLiteral(", "))));
        }
    }
}

namespace {
// The size of type chosen in 一般設定 and confirmed.
void chooseSize(Fixture& f, const QString& size) {
    ChangeGeneralSettings(f.env, *f.form, QStringLiteral("一般"),
                          [&](SetForm& s) { s.Combo1->setCurrentIndex(s.Combo1->findText(size)); });
    QCoreApplication::processEvents();
}

// A list window's look as it opens: the widths of its list's columns and its own width.
struct Look {
    QList<int> columns;
    int width = 0;
    bool operator==(const Look&) const = default;
};

QString lookText(const Look& look) {
    QStringList columns;
    for (int w : look.columns)
        columns << QString::number(w);
    return QStringLiteral("columns %1, window %2").arg(columns.join(u' ')).arg(look.width);
}

// Opens a list window, notes its look and closes it, as the user closes it.
std::optional<Look> visit(Fixture& f, const Opener& open, const QString& size,
                          const std::function<void(QTreeView*)>& use = {}) {
    chooseSize(f, size);
    QTreeView* list = open(f).list;
    if (!list) return std::nullopt;
    if (use) use(list);
    Look look;
    for (int c = 0; c < list->header()->count(); ++c)
        look.columns << list->columnWidth(c);
    QWidget* window = list->window();
    look.width = window->width();
    window->close();
    DeleteClosedWindows();
    return look;
}

QList<std::pair<QString, Opener>> ownWindows() {
    QList<std::pair<QString, Opener>> windows = listWindows();
    // The main window stays open; its list is followed by tests of its own.
    windows.removeIf([](const auto& w) { return w.first == QStringLiteral("main list"); });
    // A size of type changes nothing in a list that keeps the program's type.
    windows.removeIf([](const auto& w) { return keepTheirType.contains(w.first); });
    return windows;
}
} // namespace

// A visit at a larger size of type leaves no trace: at 11 after a visit at 24 every list window
// opens as it did at 11 before, its columns and its width as they were. A first visit at 24
// leaves none either: at 11 the window opens as on a profile that never saw 24.
void TestListTypeSizes::widthsComeBackAfterAnotherSize_data() {
    QTest::addColumn<Opener>("open");
    QTest::addColumn<bool>("largeFirst");
    for (const auto& [name, open] : ownWindows())
        for (bool largeFirst : {false, true})
            QTest::newRow(qPrintable(
                name + (largeFirst ? QStringLiteral(", 24 first") : QStringLiteral(", 11 first"))))
                << open << largeFirst;
}

void TestListTypeSizes::widthsComeBackAfterAnotherSize() {
    QFETCH(Opener, open);
    QFETCH(bool, largeFirst);
    std::optional<Look> before;
    if (largeFirst) {
        Fixture fresh;
        fresh.open(Periods::LastMonth, 2026);
        fresh.form->show();
        before = visit(fresh, open, QStringLiteral("11"));
    }
    Fixture f;
    f.open(Periods::LastMonth, 2026);
    f.form->show();
    if (!largeFirst) before = visit(f, open, QStringLiteral("11"));
    QVERIFY(before);
    const std::optional<Look> large = visit(f, open, QStringLiteral("24"));
    QVERIFY(large);
    QVERIFY2(*large != *before, "the larger size changed nothing: the case shows no fault");
    const std::optional<Look> after = visit(f, open, QStringLiteral("11"));
    QVERIFY(after);
    QVERIFY2(*after == *before,
             qPrintable(
                 QStringLiteral("before: %1; after: %2").arg(lookText(*before), lookText(*after))));
}

// A column the user dragged keeps that width wherever its texts fit in it: after a visit at a
// size whose figures need more, it opens as dragged again.
void TestListTypeSizes::draggedWidthIsKeptAtEverySize_data() {
    QTest::addColumn<Opener>("open");
    QTest::addColumn<int>("column");
    const QHash<QString, int> dragged{{QStringLiteral("記錄總覽"), JournalModel::AmountColumn},
                                      {QStringLiteral("財務報表 list 1"), 1},
                                      {QStringLiteral("整年度報表 tab 1"), 1},
                                      {QStringLiteral("下載資料"), 3},
                                      {QStringLiteral("定期記錄"), 5},
                                      {QStringLiteral("快速記錄"), 3}};
    for (const auto& [name, open] : ownWindows())
        if (dragged.contains(name)) QTest::newRow(qPrintable(name)) << open << dragged[name];
}

void TestListTypeSizes::draggedWidthIsKeptAtEverySize() {
    QFETCH(Opener, open);
    QFETCH(int, column);
    Fixture f;
    f.open(Periods::LastMonth, 2026);
    f.form->show();
    int dragged = 0;
    const std::optional<Look> before = visit(f, open, QStringLiteral("11"), [&](QTreeView* list) {
        dragged = list->columnWidth(column) + 40;
        DragColumnEdge(list, column, dragged);
        QCoreApplication::processEvents();
    });
    QVERIFY(before);
    QCOMPARE(before->columns.value(column), dragged);
    QVERIFY(visit(f, open, QStringLiteral("36")));
    const std::optional<Look> after = visit(f, open, QStringLiteral("11"));
    QVERIFY(after);
    QCOMPARE(after->columns.value(column), dragged);
}

namespace {
// A start of the program on the fixture's profile, the main window maximised on its screen and
// listing 現金.
MainForm& startMain(Fixture& f) {
    f.form = std::make_unique<MainForm>(f.env.ctx);
    MainForm& w = *f.form;
    w.EndProcess = [] {};
    w.LoginStep = [](MainForm&) {};
    w.Form_Load();
    f.setPeriod(Periods::LastMonth, 2026);
    w.BuildAccountTree();
    w.show();
    f.list(QStringLiteral("A-現金"));
    QCoreApplication::processEvents();
    return w;
}

// 日期's width at a start on a profile that has stored nothing but the size of type.
int firstStartDateWidth(const QString& size) {
    Fixture f;
    if (!f.env.settings.SaveSetting(QStringLiteral("Setting"), QStringLiteral("MainFontSize"),
                                    size))
        return -1;
    return startMain(f).Liv1->columnWidth(EntryListModel::Date);
}
} // namespace

// A first start at a large size of type, 結束, then 11 chosen: the main list's columns are
// those designed, fitted for 11, as a first start at 11 shows them, and 累計 ends in the view,
// after the choice and at every later start. What is stored at 結束 is the user's: the designed
// widths, or the one dragged.
void TestListTypeSizes::firstStartAtALargeSizeLeavesTheDesignedWidths_data() {
    QTest::addColumn<int>("dragBy"); // 日期 dragged at 24 by this much, 0 for no drag
    QTest::newRow("no drag") << 0;
    QTest::newRow("日期 dragged at 24") << -20;
}

void TestListTypeSizes::firstStartAtALargeSizeLeavesTheDesignedWidths() {
    QFETCH(int, dragBy);
    const int designed = [] {
        TestEnv env;
        return MainForm(env.ctx).Liv1->columnWidth(EntryListModel::Date);
    }();
    const int fittedAt11 = firstStartDateWidth(QStringLiteral("11"));
    QVERIFY(fittedAt11 > 0);
    Fixture f;
    QVERIFY(f.env.settings.SaveSetting(QStringLiteral("Setting"), QStringLiteral("MainFontSize"),
                                       QStringLiteral("24")));
    MainForm* w = &startMain(f);
    QVERIFY(w->isMaximized());
    const int at24 = w->Liv1->columnWidth(EntryListModel::Date);
    QVERIFY2(at24 > fittedAt11, "24 fitted no wider than 11: the case shows no fault");
    int own = designed;
    if (dragBy != 0) {
        own = at24 + dragBy;
        DragColumnEdge(w->Liv1, EntryListModel::Date, own);
        QCoreApplication::processEvents();
    }
    QVERIFY(w->close()); // 結束
    QCOMPARE(f.env.settings.GetSetting(QStringLiteral("MainForm"), QStringLiteral("LW1"), {}),
             QString::number(own));

    const int expected = dragBy != 0 ? own : fittedAt11;
    auto check = [&](const char* when) {
        const QTreeView* list = w->Liv1;
        QVERIFY2(list->columnWidth(EntryListModel::Date) == expected,
                 qPrintable(QStringLiteral("%1: 日期 %2 wide, not %3")
                                .arg(QLatin1String(when))
                                .arg(list->columnWidth(EntryListModel::Date))
                                .arg(expected)));
        const QStringList past = columnsPastTheEdge(list, {EntryListModel::Running});
        QVERIFY2(past.isEmpty(),
                 qPrintable(QStringLiteral("%1: 累計 ends at %2 past a view of %3")
                                .arg(QLatin1String(when))
                                .arg(list->header()->sectionPosition(EntryListModel::Running) +
                                     list->columnWidth(EntryListModel::Running))
                                .arg(list->viewport()->width())));
    };
    w = &startMain(f);
    chooseSize(f, QStringLiteral("11"));
    check("11 chosen");
    if (QTest::currentTestFailed()) return;
    QVERIFY(w->close());
    w = &startMain(f);
    check("a start at 11");
}

// The yearly window narrowed by its user below what its tabs need: choosing another account
// or tab leaves it as narrow as it was made.
void TestListTypeSizes::yearlyKeepsTheWidthTheUserGave_data() {
    sizeRows({"11", "20"});
}

void TestListTypeSizes::yearlyKeepsTheWidthTheUserGave() {
    QFETCH(QString, size);
    Fixture f;
    YearForm* w = openYearly(f, size);
    QVERIFY(w);
    // As narrow as the user can make it, below what its widest tab needs.
    const int narrow = std::max(660, w->minimumWidth());
    QVERIFY(w->width() > narrow);
    w->resize(narrow, w->height());
    QCoreApplication::processEvents();
    QCOMPARE(w->width(), narrow);
    // Other accounts in each chooser, by its arrows.
    auto chooseAccounts = [&](bool down, int steps, const char* when) {
        for (int chooser : {0, 1}) {
            for (int step = 0; step < steps; ++step) {
                const int before = w->Combo1[size_t(chooser)]->currentIndex();
                const UpDownArrows* arrows = w->UpDown2[size_t(chooser)];
                QTest::mouseClick(down ? arrows->downButton() : arrows->upButton(), Qt::LeftButton);
                QCoreApplication::processEvents();
                QCOMPARE_NE(w->Combo1[size_t(chooser)]->currentIndex(), before);
                QVERIFY2(w->width() == narrow,
                         qPrintable(QStringLiteral("%1 wide after account %2 of chooser %3, %4")
                                        .arg(w->width())
                                        .arg(w->Combo1[size_t(chooser)]->currentText())
                                        .arg(chooser + 1)
                                        .arg(when)));
            }
        }
    };
    chooseAccounts(true, 2, "as opened");
    if (QTest::currentTestFailed()) return;
    for (int tab : {1, 2, 0, 2, 1}) {
        clickTab(w->TabStrip1, tab);
        QCoreApplication::processEvents();
        QVERIFY2(
            w->width() == narrow,
            qPrintable(
                QStringLiteral("%1 wide after a click on tab %2").arg(w->width()).arg(tab + 1)));
        QCOMPARE(w->SelectedTab(), tab + 1);
    }
    clickTab(w->TabStrip1, 0);
    QCoreApplication::processEvents();
    chooseAccounts(false, 1, "back on the first tab");
}

// The yearly window opens at the width its widest tab needs, whichever tab the user clicks
// first: at first sight of each tab every column of figures ends in the list's view; on a
// screen too narrow for that, the window is as wide as the screen and the list scrolls
// sideways to the last column. The tabs are visited in several orders and years, so that the
// value axis of the figures shown before differs from that of the figures shown next.
void TestListTypeSizes::yearlyTabsWholeAtFirstSight_data() {
    QTest::addColumn<QString>("size");
    // Clicked in this order: a tab by its number, "<" the year before, ">" the year after.
    QTest::addColumn<QString>("steps");
    for (const char* size : {"9", "11", "13", "20"})
        for (const char* steps :
             {"2 3", "3 2", "3 < 2 > 3", "< 3 > 2 3", "2 < 3 2 > 3", "< 2 > 3 < 1 > 3"})
            QTest::addRow("%s, %s", size, steps)
                << QString::fromLatin1(size) << QString::fromLatin1(steps);
}

void TestListTypeSizes::yearlyTabsWholeAtFirstSight() {
    QFETCH(QString, size);
    QFETCH(QString, steps);
    YearsOfFigures f;
    YearForm* w = openYearly(f, size);
    QVERIFY(w);
    QTreeWidget* list = w->Liv1[0];
    for (const QString& step : QStringList{QStringLiteral("1")} + steps.split(u' ')) {
        if (step == u"<" || step == u">") {
            const int year = w->Text1->text().toInt();
            QTest::mouseClick(step == u"<" ? w->UpDown1->downButton() : w->UpDown1->upButton(),
                              Qt::LeftButton);
            QCOMPARE(w->Text1->text().toInt(), step == u"<" ? year - 1 : year + 1);
        } else if (step != u"1") {
            clickTab(w->TabStrip1, step.toInt() - 1);
        }
        QCoreApplication::processEvents();
        const int tab = w->SelectedTab();
        const QList<int> figures{0, 1, 2, 3, 4};
        const QStringList cut = CutCells(list, figures);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        const int view = list->viewport()->width();
        const QString where =
            QStringLiteral("after %1, tab %2 of %3: columns end at %4 in a view of %5, window %6")
                .arg(step)
                .arg(tab)
                .arg(w->Text1->text())
                .arg(ColumnsEnd(list))
                .arg(view)
                .arg(w->width());
        if (asWideAsTheScreen(w)) {
            QVERIFY2(list->horizontalScrollBar()->maximum() >= ColumnsEnd(list) - view,
                     qPrintable(where));
            continue;
        }
        const QStringList past = columnsPastTheEdge(list, figures);
        QVERIFY2(past.isEmpty(), qPrintable(where + QStringLiteral(", past it: ") +
                                            past.join(QStringLiteral(", "))));
    }
}

// The accounts tab's note of an account over its budget holds the figure the tab is for: in
// both lists, at small and large sizes of type, every note is drawn whole (its column never
// cuts it) and ends inside the list's view; where the screen is too narrow for that, the
// window is as wide as the screen and the list scrolls sideways to the note's end.
void TestListTypeSizes::yearlyBudgetNotesWhole_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("which"); // list
    for (const char* size : {"9", "11", "16", "24", "36"})
        for (int which : {0, 1})
            QTest::addRow("%s, list %d", size, which + 1) << QString::fromLatin1(size) << which;
}

void TestListTypeSizes::yearlyBudgetNotesWhole() {
    QFETCH(QString, size);
    QFETCH(int, which);
    BudgetsOverrun f;
    YearForm* w = openYearly(f, size);
    QVERIFY(w);
    QComboBox* second = w->Combo1[1];
    second->setCurrentIndex(second->findText(QStringLiteral("E-雜支")));
    QCoreApplication::processEvents();
    QCOMPARE(w->Combo1[0]->currentText(), QStringLiteral("E-禮服"));
    QTreeWidget* list = w->Liv1[size_t(which)];
    constexpr int note = 3;
    QCOMPARE(list->topLevelItem(0)->text(note), QStringLiteral("支出超過 572,259.04"));

    const QStringList cut = CutCells(list, {0, 1, 2, note});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    const int view = list->viewport()->width();
    const QString where = QStringLiteral("notes end at %1 in a view of %2, window %3")
                              .arg(ColumnsEnd(list))
                              .arg(view)
                              .arg(w->width());
    if (asWideAsTheScreen(w)) {
        QVERIFY2(list->horizontalScrollBar()->maximum() >= ColumnsEnd(list) - view,
                 qPrintable(where));
        return;
    }
    const QStringList past = columnsPastTheEdge(list, {0, 1, 2, note});
    QVERIFY2(past.isEmpty(),
             qPrintable(where + QStringLiteral(", past it: ") + past.join(QStringLiteral(", "))));
}

namespace {
// 預算表 on the main window, which shows November (the main window's period).
BudgetShowForm* openBudget(Fixture& f) {
    auto* w = new BudgetShowForm(f.env.ctx, *f.form, f.form.get());
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// Another month chosen with a key in the month box.
void chooseMonth(BudgetShowForm* w, Qt::Key key) {
    QTest::keyClick(w->Combo1, key);
    QCoreApplication::processEvents();
}

QList<int> amountWidths(const BudgetShowForm* w) {
    return {w->Liv1->columnWidth(BudgetShowForm::ColActual),
            w->Liv1->columnWidth(BudgetShowForm::ColBudget)};
}
} // namespace

// 預算表 fits its amounts afresh at each month chosen: after the wide figures of December, the
// small ones of November stand in columns as narrow as a window opened on November shows them.
void TestListTypeSizes::budgetFiguresNarrowWhileOpen_data() {
    sizeRows({"11", "24"});
}

void TestListTypeSizes::budgetFiguresNarrowWhileOpen() {
    QFETCH(QString, size);
    Fixture f;
    QVERIFY(f.env.settings.SaveSetting(QStringLiteral("Setting"), QStringLiteral("MainFontSize"),
                                       size));
    f.open(Periods::LastMonth - 1, 2026); // November
    f.form->show();
    BudgetShowForm* fresh = openBudget(f);
    QCOMPARE(fresh->Combo1->currentText(), QStringLiteral("11月"));
    const QList<int> november = amountWidths(fresh);
    fresh->close();
    DeleteClosedWindows();

    BudgetShowForm* w = openBudget(f);
    chooseMonth(w, Qt::Key_Down);
    QCOMPARE(w->Combo1->currentText(), QStringLiteral("12月"));
    const QList<int> december = amountWidths(w);
    QVERIFY2(december[0] > november[0], "December's figures are no wider: the case shows no fault");
    chooseMonth(w, Qt::Key_Up);
    QCOMPARE(w->Combo1->currentText(), QStringLiteral("11月"));
    QCOMPARE(amountWidths(w), november);
    const QStringList cut =
        CutCells(w->Liv1, {BudgetShowForm::ColActual, BudgetShowForm::ColBudget});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestListTypeSizes)
#include "tst_listtypesizes.moc"
