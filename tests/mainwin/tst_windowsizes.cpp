// Every window at every size its user can give it, from its opening size down to (and tried
// below) its minimum, at small and large list type: no control covers another, each lies in
// the window and a click at its centre reaches it; the yearly chart's month labels read whole.
#include <QtTest>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <functional>
#include <memory>

#include "entry/editform.h"
#include "entry/inputform.h"
#include "entry/installmentform.h"
#include "entry/quickedit.h"
#include "entry/quickform.h"
#include "mainform_fixture.h"
#include "mainwin/calendarform.h"
#include "online/downform.h"
#include "online/numberform.h"
#include "online/numberlistform.h"
#include "reports/budgetform.h"
#include "reports/budgetshowform.h"
#include "reports/ieform.h"
#include "reports/reportchart.h"
#include "reports/yearform.h"
#include "rules/schedule/memofiles.h"
#include "rules/setup/settingsfile.h"
#include "schedule/clockform.h"
#include "schedule/fixureclockform.h"
#include "schedule/fixureform.h"
#include "schedule/memoclockform.h"
#include "schedule/memoform.h"
#include "setup/accountform.h"
#include "setup/accountnoteform.h"
#include "setup/noteeditform.h"
#include "setup/noteform.h"
#include "setup/setform.h"
#include "support/ledgerwindows.h"
#include "support/listcells.h"
#include "users/aboutform.h"
#include "users/delform.h"
#include "users/loginform.h"
#include "users/newuserform.h"
#include "users/openform.h"
#include "users/payoffform.h"
#include "users/useform.h"
#include "users/userscontroller.h"
#include "windowparts/formwidgets.h"

namespace {

// A main window on 11 December 2026 over a ledger of a few accounts and a year of entries.
struct Fixture : MainFormFixture {
    // Saves the type size before the main window is built, so the window reads it as it opens. If
    // saving fails, stored stays false and the main window is never opened, which is why each test
    // checks f.stored first.
    explicit Fixture(const QString& typeSize) {
        env.clock.setToday(QDate(2026, 12, 11));
        env.ctx.session.DotState = QStringLiteral("1");
        stored = env.settings.SaveSetting(QStringLiteral("Setting"), QStringLiteral("MainFontSize"),
                                          typeSize);
        b.defaultAccounts();
        b.account("A-現金").account("I-薪資").account("E-餐飲費").account("Equity");
        // Each month gets two ten-digit entries, on the 5th and the 6th, that differ by month. For
        // m = 3 they are -3424192300 - 3333 = -3424195633 and 2714356055 + 3333 = 2714359388, so
        // the lists hold long, distinct numbers at every type size.
        for (int m = 1; m <= 12; ++m) {
            // Pads the month to two digits: m = 3 gives "2026/03/", so m = 3 sorts before m = 10.
            const QString month = QStringLiteral("2026/%1/").arg(m, 2, 10, QChar(u'0'));
            b.entry(month + "05", "I-薪資", "A-現金", -3424192300 - m * 1111, "薪水");
            b.entry(month + "06", "E-餐飲費", "A-現金", 2714356055 + m * 1111, "餐費");
        }
        // Without the stored setting the main window is left unopened, and form stays as the base
        // fixture made it.
        if (!stored) return;
        open(Periods::LastMonth, 2026);
        // Showing and then processing events lets the layout settle before any test measures a
        // size.
        form->show();
        QCoreApplication::processEvents();
    }
    bool stored = false;
    // Given to MemoClockForm by reference; it lives as long as the fixture, and so outlasts every
    // window the test opens.
    MemoBook memos;
};

// Opens a window of the fixture's main window, shown; the fixture or the main window owns it.
using Opener = std::function<QWidget*(Fixture&)>;

// Processes pending events after show so the layout and size are applied before the caller looks
// at the window; it returns the window as a plain QWidget for the Opener signature.
template <typename Window> QWidget* shown(Window* w) {
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// Each opener builds a fresh window on every call. Helper windows such as a NumberForm or
// InputForm are built but never shown; they become the parent of the window under test, and that
// chain ends at the main window, so every window goes when the main window does.
QList<std::pair<QString, Opener>> windows() {
    QList<std::pair<QString, Opener>> all;
    // The main window is already shown by the fixture, so it is returned as is, without shown().
    all.append({"主視窗", [](Fixture& f) -> QWidget* { return f.form.get(); }});
    // which points at a string literal, and literals live for the whole program, so the lambda can
    // capture the pointer by value and use it when a test runs later.
    for (const char* which : {"journal", "statements", "yearly"})
        all.append({QString::fromLatin1(which),
                    [which](Fixture& f) { return OpenLedgerWindow(*f.form, which); }});
    all.append({"預算表", [](Fixture& f) {
                    return shown(new BudgetShowForm(f.env.ctx, *f.form, f.form.get()));
                }});
    all.append(
        {"預算設定", [](Fixture& f) { return shown(new BudgetForm(f.env.ctx, f.form.get())); }});
    all.append({"每日收支",
                [](Fixture& f) { return shown(new IEForm(f.env.ctx, *f.form, f.form.get())); }});
    all.append(
        {"定期記錄", [](Fixture& f) { return shown(new FixureForm(*f.form, f.form.get())); }});
    all.append({"備忘錄", [](Fixture& f) { return shown(new MemoForm(f.env.ctx, f.form.get())); }});
    all.append({"下載資料", [](Fixture& f) { return shown(new DownForm(*f.form, f.form.get())); }});
    all.append(
        {"統一發票對獎", [](Fixture& f) { return shown(new NumberForm(*f.form, f.form.get())); }});
    all.append({"發票清單", [](Fixture& f) {
                    // NumberListForm takes a NumberForm and is parented to it; only the list form
                    // is shown and tested.
                    auto* lottery = new NumberForm(*f.form, f.form.get());
                    return shown(new NumberListForm(*f.form, *lottery, lottery));
                }});
    all.append({"記帳",
                [](Fixture& f) { return shown(new InputForm(f.env.ctx, *f.form, f.form.get())); }});
    all.append({"修改記錄",
                [](Fixture& f) { return shown(new EditForm(f.env.ctx, *f.form, f.form.get())); }});
    all.append({"快速記錄", [](Fixture& f) {
                    auto* input = new InputForm(f.env.ctx, *f.form, f.form.get());
                    return shown(new QuickForm(f.env.ctx, *f.form, *input, input));
                }});
    all.append({"一般設定",
                [](Fixture& f) { return shown(new SetForm(f.env.ctx, *f.form, f.form.get())); }});
    all.append(
        {"科目設定", [](Fixture& f) { return shown(new AccountForm(f.env.ctx, f.form.get())); }});
    all.append({"科目說明",
                [](Fixture& f) { return shown(new AccountNoteForm(f.env.ctx, f.form.get())); }});
    all.append(
        {"摘要設定", [](Fixture& f) { return shown(new NoteForm(f.env.ctx, f.form.get())); }});
    all.append(
        {"摘要編輯", [](Fixture& f) { return shown(new NoteEditForm(f.env.ctx, f.form.get())); }});
    all.append({"關於", [](Fixture& f) { return shown(new AboutForm(f.env.ctx, f.form.get())); }});
    all.append({"刪除記錄",
                [](Fixture& f) { return shown(new DelForm(f.env.ctx, *f.form, f.form.get())); }});
    all.append({"結清", [](Fixture& f) {
                    return shown(new PayoffForm(f.env.ctx, *f.form, f.form.get()));
                }});
    all.append(
        {"新增使用者", [](Fixture& f) { return shown(new NewUserForm(f.env.ctx, f.form.get())); }});
    all.append({"使用者", [](Fixture& f) { return shown(new UseForm(f.env.ctx, f.form.get())); }});
    all.append({"提醒", [](Fixture& f) { return shown(new ClockForm(*f.form, f.form.get())); }});
    all.append(
        {"定期提醒", [](Fixture& f) { return shown(new FixureClockForm(*f.form, f.form.get())); }});
    all.append({"分期付款", [](Fixture& f) {
                    auto* input = new InputForm(f.env.ctx, *f.form, f.form.get());
                    return shown(new InstallmentForm(f.env.ctx, *f.form, *input, input));
                }});
    all.append({"快速記錄編輯", [](Fixture& f) {
                    auto* input = new InputForm(f.env.ctx, *f.form, f.form.get());
                    // Two hidden helpers are stacked here: the InputForm parents the QuickForm,
                    // which parents the QuickEdit under test.
                    auto* quick = new QuickForm(f.env.ctx, *f.form, *input, input);
                    return shown(new QuickEdit(f.env.ctx, *quick, quick));
                }});
    all.append({"登入", [](Fixture& f) {
                    return shown(new LoginForm(f.env.ctx, InstallUsers(*f.form), f.form.get()));
                }});
    all.append({"開啟帳本", [](Fixture& f) {
                    return shown(new OpenForm(f.env.ctx, InstallUsers(*f.form), f.form.get()));
                }});
    all.append({"備忘錄提醒", [](Fixture& f) {
                    // Uses the fixture's own MemoBook, so the memos outlive this window.
                    return shown(new MemoClockForm(f.env.ctx, f.memos, f.form.get()));
                }});
    all.append({"月曆", [](Fixture& f) {
                    return shown(new CalendarForm(QDate(2026, 12, 11), f.form.get()));
                }});
    return all;
}

// What a user sees as one control: the parts Qt builds inside a box, list, calendar, tab
// strip, tool bar or status bar belong to it.
bool isControl(const QWidget* w) {
    // A label counts only when it has text, so a label with empty text may overlap anything
    // without a fault.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QToolBar*>(w) || qobject_cast<const QStatusBar*>(w) ||
           qobject_cast<const QMenuBar*>(w) || qobject_cast<const UpDownArrows*>(w) ||
           (qobject_cast<const QLabel*>(w) && !qobject_cast<const QLabel*>(w)->text().isEmpty());
}

// Walks up from the widget's parent, stopping at the window. Any composite ancestor makes the
// widget a part of it. QGroupBox is not in this list, so the buttons and fields inside a group box
// are still checked one by one.
bool insideComposite(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractScrollArea*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QToolBar*>(p) || qobject_cast<const QStatusBar*>(p) ||
            qobject_cast<const QMenuBar*>(p) || qobject_cast<const UpDownArrows*>(p))
            return true;
    return false;
}

// findChildren searches every level. The window() test drops widgets of child windows that have
// their own top level, and isVisibleTo drops widgets on hidden pages, so only the current tab's
// controls are checked.
QList<QWidget*> shownControls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisibleTo(window) && isControl(w) &&
            !insideComposite(w, window))
            controls << w;
    return controls;
}

// A widget is named by its object name, or by its class name when it has none. A button adds its
// whole text and a label adds its first 12 characters.
QString described(const QWidget* w) {
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
    if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text().left(12);
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                      : w->objectName()) +
           (text.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(text));
}

// The control's rectangle in window coordinates, and the part of it its parents let it draw.
QRect windowRect(const QWidget* w, const QWidget* window) {
    // Maps the control's top-left corner into window coordinates and keeps the control's own size.
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Cuts the rectangle by each ancestor's rectangle and then by the window's. For example, a 100x20
// button at 550,10 in a 600-wide window is drawn as 50x20.
QRect drawnRect(const QWidget* w, const QWidget* window) {
    QRect drawn = windowRect(w, window);
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        drawn &= windowRect(p, window);
    return drawn & window->rect();
}

// The faults a user meets at the window's present size.
QStringList faultsAtThisSize(QWidget* window) {
    QStringList faults;
    const QList<QWidget*> controls = shownControls(window);
    // Any cut by a parent, or by the window's edge, counts as a fault.
    for (QWidget* c : controls)
        if (drawnRect(c, window) != windowRect(c, window))
            faults << QStringLiteral("%1 at %2,%3 %4x%5 not whole in the window")
                          .arg(described(c))
                          .arg(windowRect(c, window).x())
                          .arg(windowRect(c, window).y())
                          .arg(c->width())
                          .arg(c->height());
    // Each unordered pair is tried once: n controls give n(n-1)/2 pairs.
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // A group box and the controls inside it overlap by design, so pairs where one control
            // contains the other are skipped.
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            // Only the parts actually drawn can cover each other; clipped-away parts are ignored.
            const QRect both = drawnRect(a, window) & drawnRect(b, window);
            if (!both.isEmpty())
                faults << QStringLiteral("%1 and %2 share %3x%4 at %5,%6")
                              .arg(described(a), described(b))
                              .arg(both.width())
                              .arg(both.height())
                              .arg(both.x())
                              .arg(both.y());
        }
    for (QWidget* c : controls) {
        // A control with nothing drawn has no centre to click.
        if (drawnRect(c, window).isEmpty()) continue;
        const QPoint centre = drawnRect(c, window).center();
        // childAt returns the deepest visible widget at that point. The click is right when it
        // lands on the control itself or on one of its parts.
        QWidget* hit = window->childAt(centre);
        if (hit != c && !c->isAncestorOf(hit))
            faults << QStringLiteral("a click at the centre of %1 reaches %2")
                          .arg(described(c), hit ? described(hit) : QStringLiteral("nothing"));
    }
    return faults;
}

// Month labels of the yearly chart that are drawn cut ("...") or not drawn at all.
QStringList unreadMonths(YearForm* w) {
    // Gathers the text of every visible text item in the chart's scene. A month counts as read
    // only when its full label, or its label without a trailing 月, is drawn exactly, so a label
    // cut short with "..." matches neither form.
    QStringList unread;
    ReportChart* chart = w->MSChart1;
    QStringList drawn;
    for (QGraphicsItem* item : chart->scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible())
            drawn << text->toPlainText();
    for (int row = 1; row <= 12; ++row) {
        const QString month = chart->rowText(row);
        const QString shorter = month.endsWith(u'月') ? month.chopped(1) : month;
        if (!drawn.contains(month) && !drawn.contains(shorter)) unread << month;
    }
    return unread;
}

// The sizes tried: the opening size, steps down to the least one, and one below it.
QList<QSize> sizesDownFrom(const QSize& open) {
    // Widths at or below the opening width keep the opening height, and heights strictly below it
    // keep the opening width. For an opening size of 820x560 this gives 9 widths, 3 heights, then
    // 600x400 and 1x1: 14 sizes in all. A value of 1 pushes the window against its minimum.
    QList<QSize> sizes;
    for (int w : {open.width(), 900, 800, 720, 705, 650, 600, 480, 320, 1})
        if (w <= open.width()) sizes << QSize(w, open.height());
    for (int h : {600, 480, 320, 1})
        if (h < open.height()) sizes << QSize(open.width(), h);
    sizes << QSize(600, 400) << QSize(1, 1);
    return sizes;
}

} // namespace

// Lets a std::function travel through a QTest data column and come back out through QFETCH.
Q_DECLARE_METATYPE(Opener)

class TestWindowSizes : public QObject {
    Q_OBJECT
public:
    // A 1024x768 screen, the smallest the program is used on.
    static void initMain() { UseOffscreenScreen(1024, 768); }

private slots:
    void controlsNeverCoverEachOther_data();
    void controlsNeverCoverEachOther();
    void widthTheUserGaveAfterAWideningComesBack_data();
    void widthTheUserGaveAfterAWideningComesBack();
};

// Gives one row for each window at each of four type sizes, named after the window and the size.
void TestWindowSizes::controlsNeverCoverEachOther_data() {
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("size");
    for (const auto& [name, open] : windows())
        // The smallest and largest type the settings offer, and two between.
        for (const QString& size : {SettingsFile::FontSizes().first(), QStringLiteral("11"),
                                    QStringLiteral("24"), SettingsFile::FontSizes().last()})
            QTest::newRow(qPrintable(name + QStringLiteral(", type ") + size)) << open << size;
}

void TestWindowSizes::controlsNeverCoverEachOther() {
    QFETCH(Opener, open);
    QFETCH(QString, size);
    Fixture f(size);
    QVERIFY(f.stored);
    QWidget* window = open(f);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // Clears any maximized or full-screen state so that the resizes below take effect.
    window->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    auto* yearly = qobject_cast<YearForm*>(window);
    QTabBar* tabs = nullptr;
    // Keeps the last tab bar found among the shown controls; windows without one leave tabs null.
    for (QWidget* c : shownControls(window))
        if (auto* bar = qobject_cast<QTabBar*>(c)) tabs = bar;
    QStringList faults;
    // The sizes are worked out from the window's size after its state was cleared.
    for (const QSize& wanted : sizesDownFrom(window->size())) {
        window->resize(wanted);
        QCoreApplication::processEvents();
        const QSize now = window->size();
        // The window may stop at its minimum but never below it. For example, a request for 800
        // with a minimum of 650 must leave a width of at least 650.
        QVERIFY2(now.width() >= std::min(wanted.width(), window->minimumWidth()) &&
                     now.height() >= std::min(wanted.height(), window->minimumHeight()),
                 qPrintable(QStringLiteral("%1x%2").arg(now.width()).arg(now.height())));
        // Each tab as a click shows it.
        for (int tab = 0; tab < std::max(tabs ? tabs->count() : 1, 1); ++tab) {
            if (tabs) {
                // Clicks at the centre of the tab's rectangle at the present size, going through
                // the same mouse handling a user's click does.
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
                QCoreApplication::processEvents();
            }
            const QString where =
                QStringLiteral("at %1x%2%3: ")
                    .arg(now.width())
                    .arg(now.height())
                    .arg(tabs ? QStringLiteral(", tab ") + tabs->tabText(tab) : QString());
            for (const QString& fault : faultsAtThisSize(window))
                faults << where + fault;
            if (yearly)
                for (const QString& month : unreadMonths(yearly))
                    faults << where + QStringLiteral("month %1 unread").arg(month);
        }
        // Stops trying smaller sizes once more than 12 faults are gathered; the current size still
        // finishes all its tabs.
        if (faults.size() > 12) break;
    }
    // Two requested sizes can end at the same real size, for example when both stop at the
    // minimum, and then they repeat the same faults word for word.
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

// A window the program widened for its lists, then resized by its user: closed and opened
// again, it has the width the user gave it, not the one it had before the widening.
void TestWindowSizes::widthTheUserGaveAfterAWideningComesBack_data() {
    // Rows come only from the windows named in widening, each at the type size paired with it; a
    // name missing from windows() gives no row.
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("size");
    // The type at which each window that widens for its lists opens narrower than they need.
    const QList<std::pair<QString, QString>> widening = {
        {"journal", "11"},  {"statements", "11"}, {"yearly", "11"},  {"預算表", "11"},
        {"每日收支", "11"}, {"定期記錄", "20"},   {"下載資料", "11"}};
    for (const auto& [name, open] : windows())
        for (const auto& [widens, size] : widening)
            if (name == widens)
                QTest::newRow(qPrintable(name + QStringLiteral(", type ") + size)) << open << size;
}

void TestWindowSizes::widthTheUserGaveAfterAWideningComesBack() {
    QFETCH(Opener, open);
    QFETCH(QString, size);
    Fixture f(size);
    QVERIFY(f.stored);
    // Windows without WA_DeleteOnClose are deleted here, so each later open(f) builds a fresh
    // window that must take its width from what was saved.
    auto closed = [](QWidget* window) {
        const bool deletes = window->testAttribute(Qt::WA_DeleteOnClose);
        window->close();
        DeleteClosedWindows();
        if (!deletes) delete window;
    };
    // The user leaves it as narrow as it goes: it opens narrower than its lists need.
    QWidget* window = open(f);
    QVERIFY(window);
    // A width of 1 is below any minimum, so the window stops at the narrowest width it allows, and
    // that width is recorded as narrow.
    window->resize(1, window->height());
    QCoreApplication::processEvents();
    const int narrow = window->width();
    closed(window);

    window = open(f);
    QVERIFY(window);
    // The second opening must come out wider than that narrowest width, showing that the window
    // widened itself for its lists.
    const int widened = window->width();
    QVERIFY2(
        widened > narrow,
        qPrintable(QStringLiteral("opened at %1 after %2, not widened").arg(widened).arg(narrow)));
    // Takes the screen's usable width less the frame's share. For example, 1024 available with a
    // frame 16 wider than the window leaves room 1008, so given is 1000.
    const int room = window->screen()->availableGeometry().width() -
                     (window->frameGeometry().width() - window->width());
    // Wider than any width the window takes for its lists, short of the screen's.
    const int given = room - 8;
    QVERIFY2(given > widened,
             qPrintable(QStringLiteral("widened to %1, the screen's width").arg(widened)));
    window->resize(given, window->height());
    QCoreApplication::processEvents();
    // The window must take the user's width exactly, not round it or clamp it.
    QCOMPARE(window->width(), given);
    closed(window);

    window = open(f);
    QVERIFY(window);
    // The third opening must bring back the user's width rather than the width the window widened
    // to.
    QCOMPARE(window->width(), given);
    closed(window);
}

QTEST_MAIN(TestWindowSizes)
#include "tst_windowsizes.moc"
