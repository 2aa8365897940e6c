// The stored settings of the report windows: what each opens with (size, state, the roll-up
// or view box, list column widths), what a stored value that is no whole number counts as,
// and what each writes when it closes, normal or maximised.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QTreeWidget>

#include "../mainwin/mainform_fixture.h"
#include "reports/budgetshowform.h"
#include "reports/ibsform.h"
#include "reports/ieform.h"
#include "reports/yearform.h"

namespace {

// One report window over the fixture's main window, with what the test reads of it.
struct Opened {
    // Owns the report window, so each row's window is destroyed when its Opened goes out of scope.
    std::unique_ptr<QWidget> window;
    QAbstractButton* box = nullptr; // the roll-up box, if any
    QAction* viewBox = nullptr;     // the statements window's 子科目 view switch
    QTreeWidget* list = nullptr;    // the list whose first column width is stored, if any
};

// Builds the window named by which over the fixture's main window, and any name but the first
// three gets the statements window. opensAsStored stores its settings before calling this, so the
// window is built with them already in place.
Opened open(MainFormFixture& f, const QString& which) {
    Opened o;
    if (which == u"BudgetShowForm") {
        auto* w = new BudgetShowForm(f.env.ctx, *f.form);
        o.box = w->Check1;
        o.window.reset(w);
    } else if (which == u"YearForm") {
        auto* w = new YearForm(f.env.ctx, *f.form);
        o.box = w->Check1;
        o.list = w->Liv1[0];
        o.window.reset(w);
    } else if (which == u"IEForm") {
        o.window.reset(new IEForm(f.env.ctx, *f.form));
    } else {
        auto* w = new IBSForm(f.env.ctx, *f.form);
        // Only the statements window gets an explicit Form_Load call, and it comes before its view
        // switch and list are taken.
        w->Form_Load();
        o.viewBox = w->View_Add;
        o.list = w->ListView1;
        o.window.reset(w);
    }
    return o;
}

// Reads the roll-up box first, then the view switch. The daily window has neither, so it always
// counts as unticked, which matches its false rows.
bool ticked(const Opened& o) {
    return o.box ? o.box->isChecked() : o.viewBox ? o.viewBox->isChecked() : false;
}

struct Fixture : MainFormFixture {
    // Four accounts and one expense entry, with the main window opened on a period of 2024, give
    // each report window something to show.
    Fixture() {
        b.account("A-現金").account("I-薪資").account("E-餐飲").account("Equity");
        b.entry("2024/01/05", "E-餐飲", "A-現金", 12000);
        open(Periods::FirstMonth + 2, 2024);
    }
    // Writes each "key=value" pair under the window's section. The key is the text before the
    // first '=' and the value is all that follows, so "Width=11250" stores 11250 under Width. A
    // failed write fails the test and leaves the remaining pairs unwritten.
    void store(const QStringList& pairs, const QString& section) {
        for (const QString& p : pairs)
            QVERIFY(env.settings.SaveSetting(section, p.section(u'=', 0, 0), p.section(u'=', 1)));
    }
};

} // namespace

class TestReportSettings : public QObject {
    Q_OBJECT
private slots:
    // Sizes are in twips, fifteen to a pixel, so a stored 11250 by 6000 is expected as a 750 by
    // 400 window.
    void opensAsStored_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("firstColumn"); // -1: the window stores no column widths

        // Wider than any of these windows' least width.
        const QStringList placed{"Width=11250", "Height=6000", "WinState=2"};
        // Each value here starts like a number or carries extra text, and each row using them
        // expects the same window as when nothing is stored.
        const QStringList noWholeNumbers{"Width=wide",     "Height=6000.5", "WinState=2x",
                                         "CheckState=1.0", "L0W1=6o",       "L1W1=+"};
        QTest::newRow("budget, nothing stored")
            << "BudgetShowForm" << QStringList{} << QSize(9855, 8085) << false << false << -1;
        QTest::newRow("budget, stored") << "BudgetShowForm" << placed + QStringList{"CheckState=1"}
                                        << QSize(11250, 6000) << true << true << -1;
        // WinState=1 is not restored: the window opens unmaximised at its default 9855 by 8085
        // twips, which is 657 by 539 pixels.
        QTest::newRow("budget, minimised opens normal")
            << "BudgetShowForm" << QStringList{"WinState=1"} << QSize(9855, 8085) << false << false
            << -1;
        QTest::newRow("budget, no whole numbers")
            << "BudgetShowForm" << noWholeNumbers << QSize(9855, 8085) << false << false << -1;
        // A width of 0 and a height of 300 twips would be 0 by 20 pixels. The expected 1500 by
        // 1500 twips, 100 by 100 pixels, is then widened to the window's minimum in opensAsStored.
        QTest::newRow("budget, too small to grab")
            << "BudgetShowForm" << QStringList{"Width=0", "Height=300"} << QSize(1500, 1500)
            << false << false << -1;
        QTest::newRow("yearly, nothing stored")
            << "YearForm" << QStringList{} << QSize(12000, 8490) << false << true << 45;
        // CheckState=0 unticks a box that opens ticked by default, and L0W1=60 replaces the
        // default first column width of 45.
        QTest::newRow("yearly, stored")
            << "YearForm" << placed + QStringList{"CheckState=0", "L0W1=60"} << QSize(11250, 6000)
            << true << false << 60;
        QTest::newRow("yearly, no whole numbers")
            << "YearForm" << noWholeNumbers << QSize(12000, 8490) << false << true << 45;
        QTest::newRow("daily, nothing stored")
            << "IEForm" << QStringList{} << QSize(8400, 8100) << false << false << -1;
        QTest::newRow("daily, stored") << "IEForm" << QStringList{"Width=9000", "Height=6000"}
                                       << QSize(9000, 6000) << false << false << -1;
        QTest::newRow("daily, no whole numbers")
            << "IEForm" << noWholeNumbers << QSize(8400, 8100) << false << false << -1;
        // The statements window keeps its tick as False or True rather than 0 or 1, and its stored
        // list width comes from L1W1.
        QTest::newRow("statements, stored")
            << "IBSForm" << placed + QStringList{"CheckState=False", "L1W1=200"}
            << QSize(11250, 6000) << true << false << 200;
        // A stored width of zero is not applied, so the first column keeps its default 150.
        QTest::newRow("statements, a column of no width")
            << "IBSForm" << QStringList{"L1W1=0"} << QSize(11985, 9120) << false << true << 150;
        QTest::newRow("statements, no whole numbers")
            << "IBSForm" << noWholeNumbers << QSize(11985, 9120) << false << true << 150;
    }

    void opensAsStored() {
        QFETCH(QString, window);
        QFETCH(QStringList, stored);
        QFETCH(QSize, twips);
        QFETCH(bool, maximised);
        QFETCH(bool, ticked);
        QFETCH(int, firstColumn);
        // Each row gets a fresh fixture, so settings stored by one row never reach another.
        Fixture f;
        f.store(stored, window);
        const Opened o = open(f, window);
        // A stored size smaller than the window's least opens at the least.
        QCOMPARE(
            o.window->size(),
            QSize(twips.width() / 15, twips.height() / 15).expandedTo(o.window->minimumSize()));
        QCOMPARE(o.window->isMaximized(), maximised);
        QCOMPARE(::ticked(o), ticked);
        // Rows with -1 skip this check, which also keeps the null o.list of the budget and daily
        // windows from being used.
        if (firstColumn >= 0) QCOMPARE(o.list->columnWidth(0), firstColumn);
    }

    // The values are read back with "-" as the default, so "WinState=-" means the daily window
    // wrote no state at all.
    void closesAndStores_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QStringList>("stored"); // key=value after the close
        QTest::newRow("budget") << "BudgetShowForm" << false
                                << QStringList{"Width=11250", "Height=6000", "WinState=0",
                                               "CheckState=1"};
        // Maximised, the window stores its default 9855 by 8085 twips, not the 750 by 400 pixels
        // it had before maximising, and state 2.
        QTest::newRow("budget maximised")
            << "BudgetShowForm" << true
            << QStringList{"Width=9855", "Height=8085", "WinState=2", "CheckState=1"};
        // Besides its size, the yearly window writes two list widths: 45 for the first column of
        // list 0 and 150 for column 4 of list 1.
        QTest::newRow("yearly") << "YearForm" << false
                                << QStringList{"Width=11250",  "Height=6000", "WinState=0",
                                               "CheckState=1", "L0W1=45",     "L1W4=150"};
        QTest::newRow("yearly maximised")
            << "YearForm" << true << QStringList{"Width=12000", "Height=8490", "WinState=2"};
        // The daily window keeps its size alone, whatever its state.
        QTest::newRow("daily") << "IEForm" << false
                               << QStringList{"Width=11250", "Height=6000", "WinState=-"};
        QTest::newRow("daily maximised")
            << "IEForm" << true << QStringList{"Width=11250", "Height=6000", "WinState=-"};
        // The statements window has no roll-up box, so nothing is ticked before the close. The
        // CheckState=True it writes is its default tick, and ZeroState is stored beside it.
        QTest::newRow("statements")
            << "IBSForm" << false << QStringList{"Width=11250",     "Height=6000",     "WinState=0",
                                                 "CheckState=True", "ZeroState=False", "L1W1=150"};
        QTest::newRow("statements maximised")
            << "IBSForm" << true << QStringList{"Width=11985", "Height=9120", "WinState=2"};
    }

    void closesAndStores() {
        QFETCH(QString, window);
        QFETCH(bool, maximised);
        QFETCH(QStringList, stored);
        Fixture f;
        Opened o = open(f, window);
        // The budget window opens unticked, so ticking here makes its stored CheckState=1 come
        // from the close.
        if (o.box) o.box->setChecked(true);
        // 750 by 400 pixels is 11250 by 6000 twips, the size the normal rows expect.
        o.window->resize(750, 400);
        if (maximised) o.window->setWindowState(Qt::WindowMaximized);
        // The settings are written by the close, and o still owns the window object afterwards.
        o.window->close();
        for (const QString& p : stored)
            QCOMPARE(f.env.settings.GetSetting(window, p.section(u'=', 0, 0), "-"),
                     p.section(u'=', 1));
    }
};

QTEST_MAIN(TestReportSettings)
#include "tst_reportsettings.moc"
