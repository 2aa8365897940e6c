/*
 * Drives the lottery window (NumberForm) and the invoice list (NumberListForm) from a main
 * window's menu, each run inside the modal stub, which calls a handler in place of waiting for the
 * user. The invoices checked come from ledger entries and from Paynum.dat in the current user's
 * folder. Winning numbers come from the NumberForm settings or from a fetch to the Online host.
 * The list's edits are written back to Paynum.dat. Most handlers wrap their QCOMPARE calls in an
 * inner lambda called at once, so a failed check returns from that lambda and the handler still
 * returns a dialog result.
 */
#include <QtTest>

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include "mainwin/mainform_fixture.h"
#include "online/numberform.h"
#include "online/numberlistform.h"
#include "platform/codec.h"
#include "support/listrows.h"
#include "support/testfiles.h"
#include "support/userinput.h"

// The lottery window and the invoice list on a main window over a small ledger, driven
// as a user would: periods, fetching, the check, the paper list and its file, logouts.
class TestLotteryWindows : public QObject {
    Q_OBJECT
private slots:
    void lotteryCheckFetchAndJump();
    void fetchFailuresKeepBoxes_data();
    void fetchFailuresKeepBoxes();
    void invoiceListEditsAndStores();
    void invoiceListSaveFailureWarns();
    void invoiceListRefusesPastedControlCharacters_data();
    void invoiceListRefusesPastedControlCharacters();
    void otherUserNeverSeesTheList();
    void invoiceListShowsALongFieldBounded();
};

namespace {

QString paynum(MainFormFixture& f) {
    // Built from the session at each call, so after makeUser it names the new user's file.
    return f.env.ctx.session.userFolder() + "Paynum.dat";
}

} // namespace

void TestLotteryWindows::lotteryCheckFetchAndJump() {
    MainFormFixture f;
    f.b.account("A-現金").account("E-餐飲費").account("Equity");
    f.b.entry("2025/11/03", "E-餐飲費", "A-現金", 100).invoice("AB", "12345678");
    f.b.entry("2025/12/31", "E-餐飲費", "A-現金", 100).invoice("", "87654321");
    f.b.entry("2025/09/10", "E-餐飲費", "A-現金", 100).invoice("CD", "11111678");
    // With today 2026/01/15 the window opens on year 114 and the period 11-12月 of 2025; the year
    // box holds the year less 1911.
    f.env.clock.setToday(QDate(2026, 1, 15));
    f.env.ctx.session.DotState = "0";
    // One paper invoice inside that period. The September ledger entry falls outside it and is
    // never listed.
    TestFiles::put(paynum(f), "\"2025/11/20\",\"00000678\"\r\n");
    QVERIFY(f.env.settings.SaveSetting("NumberForm", "Num2-0", "12345678"));
    QVERIFY(f.env.settings.SaveSetting("NumberForm", "Num2-1", "99999678"));
    MainForm& w = f.open();
    QStringList journal;
    // Records each search the window asks the main window's journal to run.
    w.SetJournalSearch([&](const QString& text) { journal << text; });

    QStringList seen;
    f.env.modal.on<NumberForm>([&](NumberForm& n) {
        seen << n.Text0->text() << n.Combo1->currentText()
             << n.DTPicker1->date().toString("yyyy/MM/dd") + "-" +
                    n.DTPicker2->date().toString("yyyy/MM/dd");
        n.Command1->click();
        seen << ListRows(n.Liv1) << n.StatusText();
        // Only the year changed: the check follows the year shown.
        n.Text0->setText("113");
        n.Command1->click();
        seen << QString::number(n.Liv1->topLevelItemCount()) << n.StatusText();
        n.Text0->setText("abc"); // the current year
        n.Command1->click();
        // An unreadable year is replaced by the current one, 115 for 2026.
        seen << n.Text0->text();
        n.Text0->setText("114");
        // An invalid number in a Num2 box is cleared at the check and not saved, while the check
        // still lists the three invoices of 114.
        n.Text2[2]->setText("12a45678");
        n.Command1->click();
        seen << n.Text2[2]->text() << QString::number(n.Liv1->topLevelItemCount());
        n.Liv1->setCurrentItem(n.Liv1->topLevelItem(0));
        // Double-clicking a row puts its invoice in the main window's Combo2 and runs one journal
        // search for it.
        n.Liv1_DblClick();
        return n.result();
    });
    w.Tools_Number->trigger();
    // AB12345678 is listed as 頭獎 and 00000678 as 六獎, so 200,000 plus 200 gives the 200,200 total;
    // 87654321 wins nothing.
    QCOMPARE(seen,
             (QStringList{"114", "11-12月", "2025/11/01-2025/12/31",
                          "2025/11/03|AB12345678|頭獎|200,000", "2025/11/20|00000678|六獎|200",
                          "2025/12/31|87654321||", "恭喜中獎，共有 2 張發票中獎，總獎金 200,200 元",
                          "0", "很遺憾，沒有中獎的發票", "115", "", "3"}));
    QCOMPARE(w.Combo2->currentText(), QStringLiteral("AB12345678"));
    QCOMPARE(journal, QStringList{"AB12345678"});
    // The cleared box leaves Num2-2 empty, and Num1-4 was never filled.
    QCOMPARE(f.env.settings.GetSetting("NumberForm", "Num2-2", "x"), QString());
    QCOMPARE(f.env.settings.GetSetting("NumberForm", "Num2-0", "x"), QStringLiteral("12345678"));
    QCOMPARE(f.env.settings.GetSetting("NumberForm", "Num1-4", "x"), QString());

    // The fetch fills the boxes of the lines the reply has; it asks the service's host.
    QVERIFY(f.env.settings.SaveSetting("Online", "Host", "127.0.0.1:8080"));
    // The lines after the first fill Text1[0] to Text1[2] and leave the other boxes as they were.
    f.env.http.queueReply("Qivo\r\n11111111\r\n22222222\r\n33333333\r\n");
    f.env.modal.on<NumberForm>([&](NumberForm& n) {
        [&] {
            n.Text0->setText("99");
            n.Combo1->setCurrentIndex(0);
            // A click on 開始對獎 while the numbers are fetched checks nothing afterwards.
            n.show();
            f.env.http.duringRequest = [&] { QueueClick(n.Command1); };
            n.Command4->click();
            QCoreApplication::processEvents();
            // The queued click was dropped: no check ran, so there is no status text.
            QCOMPARE(n.StatusText(), QString());
            QCOMPARE(n.Text1[0]->text(), QStringLiteral("11111111"));
            QCOMPARE(n.Text1[2]->text(), QStringLiteral("33333333"));
            QCOMPARE(n.Text1[3]->text(), QString());
            QCOMPARE(n.Text2[0]->text(), QString());
            // Command2 empties the boxes.
            n.Command2->click();
            QCOMPARE(n.Text1[0]->text(), QString());
        }();
        return int(QDialog::Rejected);
    });
    w.Tools_Number->trigger();
    // Year 99 with the first period, index 0, gives the file name 99-01-02.txt on the host saved
    // just before.
    QCOMPARE(f.env.http.requested.value(0),
             QStringLiteral("http://127.0.0.1:8080/qivo/99-01-02.txt"));
    // The second window made no jump.
    QCOMPARE(journal.size(), 1);
}

// A failed connection ignores its body. Only an Ok reply that begins with Error gives a plain
// message instead of a warning.
void TestLotteryWindows::fetchFailuresKeepBoxes_data() {
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("time-out") << int(HttpClient::Outcome::TimedOut) << QByteArray() << "warning"
                              << "連線失敗!";
    QTest::newRow("failed") << int(HttpClient::Outcome::Failed) << QByteArray("x") << "warning"
                            << "沒有資料可以下載!";
    QTest::newRow("empty") << int(HttpClient::Outcome::Ok) << QByteArray() << "warning"
                           << "沒有資料可以下載!";
    QTest::newRow("no numbers") << int(HttpClient::Outcome::Ok) << QByteArray("Error\r\n1\r\n")
                                << "plain"
                                << "目前線上沒有這個月份的中獎號碼";
}

void TestLotteryWindows::fetchFailuresKeepBoxes() {
    QFETCH(int, outcome);
    QFETCH(QByteArray, body);
    QFETCH(QString, kind);
    MainFormFixture f;
    // The saved Num1-0 fills Text1[0], and each failure must leave it as it was.
    QVERIFY(f.env.settings.SaveSetting("NumberForm", "Num1-0", "55555555"));
    MainForm& w = f.open();
    f.env.http.queueReply(HttpClient::Outcome(outcome), body);
    f.env.modal.on<NumberForm>([&](NumberForm& n) {
        [&] {
            n.Command4->click();
            QCOMPARE(n.Text1[0]->text(), QStringLiteral("55555555"));
        }();
        return int(QDialog::Rejected);
    });
    w.Tools_Number->trigger();
    QFETCH(QString, message);
    QCOMPARE(f.env.prompts.texts(kind), QStringList{message});
}

void TestLotteryWindows::invoiceListEditsAndStores() {
    MainFormFixture f;
    f.env.clock.setToday(QDate(2011, 1, 10));
    TestFiles::put(
        paynum(f),
        "\"2010/10/31\",\"11111111\"\r\n\"2010/11/01\",\"22222222\"\r\n\"2010/12/01\"\r\n");
    MainForm& w = f.open();
    f.env.modal.on<NumberListForm>([&](NumberListForm& l) {
        [&] {
            QCOMPARE(ListRows(l.Liv1), (QStringList{"2010/10/31|11111111", "2010/11/01|22222222"}));
            QVERIFY(!l.Command2->isEnabled() && !l.Command4->isEnabled());
            QCOMPARE(l.DTPicker1->date(), QDate(2011, 1, 10));
            // Trimmed, a ten-character number with letters is added and the box is cleared. Nine
            // digits, and eight characters holding a quote, are each refused with a warning and
            // stay in the box.
            l.Text1->setText("  AB1234567X ");
            l.Command1->click();
            QCOMPARE(l.Text1->text(), QString());
            l.Text1->setText(" 123456789 ");
            l.Command1->click();
            QCOMPARE(l.Text1->text(), QStringLiteral("123456789"));
            l.Text1->setText("1234\"678");
            l.Command1->click();
            QCOMPARE(l.Liv1->topLevelItemCount(), 3);
            // Choose the second row and edit it.
            l.Liv1->setCurrentItem(l.Liv1->topLevelItem(1));
            l.Liv1_Click();
            QVERIFY(l.Command2->isEnabled() && l.Command4->isEnabled());
            QCOMPARE(l.Text1->text(), QStringLiteral("22222222"));
            l.Text1->setText("33333333");
            l.Command4->click();
            // Command5 leaves the row, which disables Command4 again.
            l.Command5->click();
            QVERIFY(!l.Command4->isEnabled());
            f.env.prompts.answer(Prompts::Answer::Yes);
            // Command3 asks before removing invoices older than 99年11月, which drops 2010/10/31.
            l.Command3->click();
        }();
        return int(QDialog::Rejected);
    });
    w.Tools_NumberList->trigger();
    QCOMPARE(f.env.prompts.texts("warning"),
             (QStringList{"不正確的發票格式\r\n應該為8碼或含英文的10碼",
                          "不正確的發票格式\r\n應該為8碼或含英文的10碼"}));
    QCOMPARE(f.env.prompts.texts().last(), QStringLiteral("將刪除99年11月之前的發票，確定嗎？"));
    // Written as quoted CSV with CR LF: the edited number in its place and the added one dated
    // today.
    QCOMPARE(TestFiles::get(paynum(f)),
             QByteArray("\"2010/11/01\",\"33333333\"\r\n\"2011/01/10\",\"AB1234567X\"\r\n"));

    // The lottery window stayed loaded with that list: its check sees it without a reload.
    TestFiles::put(paynum(f), "");
    f.env.modal.on<NumberForm>([&](NumberForm& n) {
        [&] {
            n.Text0->setText("99");
            // Year 99 at index 5 is the period that holds 2010/11/01; the edited 33333333 is
            // listed, with no prize.
            n.Combo1->setCurrentIndex(5);
            n.Combo1_Click();
            n.Command1->click();
            QCOMPARE(ListRows(n.Liv1), QStringList{"2010/11/01|33333333||"});
            QCOMPARE(n.StatusText(), QStringLiteral("很遺憾，沒有中獎的發票"));
        }();
        return int(QDialog::Rejected);
    });
    w.Tools_Number->trigger();
}

void TestLotteryWindows::invoiceListSaveFailureWarns() {
    MainFormFixture f;
    MainForm& w = f.open();
    // Both menu items and toolbar button 20 are enabled on a fresh main window.
    QVERIFY(w.Tools_Number->isEnabled() && w.Tools_NumberList->isEnabled());
    QVERIFY(w.ToolbarButton(20)->isEnabled());
    QVERIFY(QDir().mkpath(paynum(f))); // a folder where the file belongs
    f.env.modal.on<NumberListForm>([&](NumberListForm& l) {
        l.Text1->setText("12345678");
        l.Command1->click();
        return QDialog::Rejected;
    });
    w.Tools_NumberList->trigger();
    QCOMPARE(f.env.prompts.texts("warning"), QStringList{"發票清單儲存失敗"});
    // The folder is left as it was.
    QVERIFY(QFileInfo(paynum(f)).isDir());
}

// Each pasted text has the length of a valid number: eight characters with U+0001, ten with CR LF,
// ten with a tab.
void TestLotteryWindows::invoiceListRefusesPastedControlCharacters_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("pasted");
    QTest::newRow("add, 8 with U+0001") << false << QString("1234567\u0001");
    QTest::newRow("add, 10 with CR LF") << false << "1234\r\n5678";
    QTest::newRow("edit, 10 with tab") << true << "AB123\t4567";
}

// A pasted number of the right length that holds a character below U+0020 is refused by
// 新增 and 修改; the list and its file keep what they held.
void TestLotteryWindows::invoiceListRefusesPastedControlCharacters() {
    QFETCH(bool, edit);
    QFETCH(QString, pasted);
    MainFormFixture f;
    f.env.clock.setToday(QDate(2011, 1, 10));
    const QByteArray stored("\"2010/11/01\",\"22222222\"\r\n");
    TestFiles::put(paynum(f), stored);
    MainForm& w = f.open();
    f.env.modal.on<NumberListForm>([&](NumberListForm& l) {
        [&] {
            // Shown and exposed, so the clicks and key sequences go through the real widgets, the
            // way a paste would reach the box.
            l.show();
            QVERIFY(QTest::qWaitForWindowExposed(&l));
            // For 修改, a row is chosen first with a real click on it.
            if (edit) {
                QTreeWidgetItem* row = l.Liv1->topLevelItem(0);
                QTest::mouseClick(l.Liv1->viewport(), Qt::LeftButton, {},
                                  l.Liv1->visualItemRect(row).center());
            }
            l.Text1->setFocus();
            // Select-all and then paste replace the box's text with the clipboard text as it is.
            QTest::keySequence(l.Text1, QKeySequence::SelectAll);
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keySequence(l.Text1, QKeySequence::Paste);
            QTest::mouseClick(edit ? l.Command4 : l.Command1, Qt::LeftButton);
            QCOMPARE(ListRows(l.Liv1), QStringList{"2010/11/01|22222222"});
        }();
        return int(QDialog::Accepted);
    });
    w.Tools_NumberList->trigger();
    QCOMPARE(f.env.prompts.texts("warning"), QStringList{"發票號碼不可以包含軟體不支援的文字!"});
    QCOMPARE(TestFiles::get(paynum(f)), stored);
}

void TestLotteryWindows::otherUserNeverSeesTheList() {
    MainFormFixture f;
    TestFiles::put(paynum(f), "\"2010/11/01\",\"22222222\"\r\n");
    MainForm& w = f.open();
    f.env.modal.on<NumberListForm>([&](NumberListForm& l) {
        [&] { QCOMPARE(l.Liv1->topLevelItemCount(), 1); }();
        return int(QDialog::Rejected);
    });
    w.Tools_NumberList->trigger(); // leaves the lottery window loaded with Amy's list
    // Switches the session to a new user, so paynum(f) now names that user's file.
    f.env.makeUser("Bob");
    f.env.modal.on<NumberListForm>([&](NumberListForm& l) {
        [&] { QCOMPARE(l.Liv1->topLevelItemCount(), 0); }();
        return int(QDialog::Rejected);
    });
    w.Tools_NumberList->trigger();
    // The new user's file reads back empty, and the first user's file is left whole.
    QCOMPARE(TestFiles::get(f.env.ctx.session.userFolder() + "Paynum.dat"), QByteArray());
    QCOMPARE(TestFiles::get(paynum(f)), QByteArray());
    QCOMPARE(TestFiles::get(f.env.ctx.session.DataRoot + "Amy/Paynum.dat"),
             QByteArray("\"2010/11/01\",\"22222222\"\r\n"));
}

// A damaged Paynum.dat holding one field far longer than an invoice number: the list shows
// the start of it, the other rows whole, and closing the list writes the field back whole.
void TestLotteryWindows::invoiceListShowsALongFieldBounded() {
    MainFormFixture f;
    // Five characters repeated 20000 times make a field of 100000 characters.
    const QString damaged = QStringLiteral("損壞的欄位").repeated(20000);
    const QByteArray stored =
        "\"2010/11/01\",\"" + Ansi::encode(damaged) + "\"\r\n\"2010/11/02\",\"22222222\"\r\n";
    TestFiles::put(paynum(f), stored);
    MainForm& w = f.open();
    QStringList drawn;
    int rows = 0;
    f.env.modal.on<NumberListForm>([&](NumberListForm& l) {
        l.show();
        QCoreApplication::processEvents(); // laid out and painted
        rows = l.Liv1->topLevelItemCount();
        // Reads what column 1 shows once painted.
        drawn = DrawnColumn(l.Liv1, 1);
        return int(QDialog::Rejected);
    });
    w.Tools_NumberList->trigger();
    QCOMPARE(rows, 2);
    // The long field is drawn as its first 200 characters and an ellipsis, and the other row is
    // drawn whole.
    QCOMPARE(drawn, (QStringList{damaged.left(200) + QChar(0x2026), "22222222"}));
    QCOMPARE(TestFiles::get(paynum(f)), stored);
}

QTEST_MAIN(TestLotteryWindows)
#include "tst_lotterywindows.moc"
