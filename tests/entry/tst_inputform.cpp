// The entry window driven offscreen through the main window's commands, with scripted
// boxes: what lands in the tables, the main window's list and totals, and the settings.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

#include "entry/inputform.h"
#include "entry/installmentform.h"
#include "entry/quickform.h"
#include "mainwin/mainform_fixture.h"
#include "setup/accountnoteform.h"
#include "support/ledgerwindows.h"

namespace {

// Every test builds its own Fixture, so each ledger the tests open starts with these six accounts.
// A test adds entries or accounts through b before calling open(). A fresh ledger reads EntryCount
// 1, and the first stored entry lands at Entries[1], so a count is always one past the last stored
// index. Amounts are stored in hundredths, so 120 typed is 12000.
struct Fixture : MainFormFixture {
    Fixture() {
        b.account("A-現金")
            .account("L-信用卡")
            .account("I-薪水")
            .account("E-餐飲費")
            .account("E-手續費")
            .account("Equity");
    }
    // Opens the ledger, lists an account and runs the new-entry command with a handler.
    void addWith(const QString& listed, std::function<void(InputForm&)> fill) {
        // The main window is opened only once per Fixture, so a second addWith reuses it together
        // with the settings the first window saved; optionsAndWidthRemembered relies on this.
        if (!form) open();
        list(listed);
        // The handler is registered before the command runs, so the modal the command opens finds
        // it. It runs fill on the live window; a window still showing afterwards, after a refusal
        // or a fill that only reads, is ended through Cmd2, and the window's result becomes the
        // modal's return value.
        env.modal.on<InputForm>([fill](InputForm& f) {
            fill(f);
            if (f.isVisible()) f.Cmd2->click();
            return f.result();
        });
        // The handler above runs inside this call. When it returns, the main window has already
        // relisted, so the tests read the list and the totals after addWith.
        form->Data_New_Click();
    }
    // The texts of every prompt shown since the Fixture was built; an empty list means no box
    // appeared.
    QStringList boxes() const { return env.prompts.texts(); }
};

// findText gives -1 for a text the box lacks, so an empty or unknown text leaves the box with no
// current item. The nothing-chosen row of the fee test relies on this.
void choose(QComboBox* box, const QString& text) {
    box->setCurrentIndex(box->findText(text));
}

// A click where the user sees the widget, after the window has laid out what it shows: a
// check box on its box (its middle may lie past its caption, where a click does nothing).
void clickShown(QWidget* widget) {
    // Pending layout runs first, so the geometry used for the click is the one the user would see.
    QCoreApplication::processEvents();
    // Check boxes and option buttons are clicked through their own helpers; any other widget is
    // clicked at the centre of its rectangle.
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        ClickCheckBox(box);
    else if (auto* option = qobject_cast<QRadioButton*>(widget))
        ClickOptionButton(option);
    else
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Keys pressed in box as a user presses them: "type 150" types the characters, any other
// step is one key combination ("Ctrl+A", "Ctrl+Shift+Z", "Del", "Shift+Home"). With
// controlText a key carries the control character a keyboard gives it (Ctrl+A: 1, Del: 127).
void pressKeys(QWidget* box, const QStringList& steps, bool controlText) {
    // Each step is either a run of characters or one key combination, never both.
    for (const QString& step : steps) {
        // The prefix "type " is five characters long, so mid(5) is the text to type.
        if (step.startsWith("type ")) {
            QTest::keyClicks(box, step.mid(5));
            continue;
        }
        // Only the first key of the parsed sequence is used, because each step names one
        // combination.
        const QKeyCombination key = QKeySequence::fromString(step)[0];
        // A step that does not parse fails the test with the step as its message, and QVERIFY2
        // returns from pressKeys.
        QVERIFY2(key.key() != Qt::Key_unknown, qPrintable(step));
        // control stays null for keys that carry no control character, and those keys go through
        // keyClick.
        QChar control;
        // Key_A to Key_Z are consecutive codes, so Ctrl+A gives 1 and Ctrl+Z gives 26, as a
        // keyboard sends them.
        if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z &&
            (key.keyboardModifiers() & Qt::ControlModifier))
            control = QChar(char16_t(key.key() - Qt::Key_A + 1));
        else if (key.key() == Qt::Key_Delete)
            control = QChar(char16_t(127));
        // Only with controlText and a control character is the event's text set by hand. Otherwise
        // keyClick builds the event itself, so each row of the editing-keys table can try both
        // forms of the same key.
        if (controlText && !control.isNull())
            QTest::sendKeyEvent(QTest::Click, box, key.key(), QString(control),
                                key.keyboardModifiers());
        else
            QTest::keyClick(box, key.key(), key.keyboardModifiers());
    }
}

// The item texts in list order, so a comparison also checks the order.
QStringList items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// Each slot builds a fresh Fixture, and the entry window is driven through the main window's
// commands with scripted boxes. Data slots feed the slot of the same name through QFETCH and
// QTEST.
class TestInputForm : public QObject {
    Q_OBJECT
private slots:
    // One plain entry in the narrow window, stored with Cmd1, which keeps the window open for the
    // next entry.
    void addEntryReachesListAndTotals() {
        Fixture fx;
        QString status, amountAfter, rowTotal;
        fx.addWith("A-現金", [&](InputForm& f) {
            // With A-現金 listed, the window opens with E-餐飲費 as its first account, and the caption
            // beside the amount follows that pair.
            QCOMPARE(f.Cob2->currentText(), QString("E-餐飲費"));
            QCOMPARE(f.Label2->text(), QString("支付給"));
            f.Text2->setText("120");
            f.Combo3->setEditText("午餐");
            // Cmd1 stores the entry while the window stays up, so the status, the cleared amount
            // and the list behind the window are read before addWith closes it.
            f.Cmd1->click();
            status = f.StatusText();
            amountAfter = f.Text2->text();
            // While the window is open, the new row's total is only provisional; the real running
            // total appears after closing.
            rowTotal = fx.column(4).value(0);
        });
        const Ledger& ledger = fx.env.ctx.ledger;
        // A count of 2 means exactly one entry, stored at index 1.
        QCOMPARE(ledger.EntryCount, 2);
        // 120 typed is stored as 12000, in hundredths.
        QCOMPARE(ledger.Entries[1].Amount.value(), 12000.0);
        QCOMPARE(status, QString("您已經新增 1 筆記錄"));
        QCOMPARE(amountAfter, QString("0")); // cleared for the next entry
        QCOMPARE(rowTotal, QString("..."));  // the provisional row
        // Closing relisted the account with its running total.
        QCOMPARE(fx.column(3), QStringList{"-120.00"});
        QCOMPARE(fx.column(4), QStringList{"-120.00"});
        // The account's node in the tree carries the new balance too.
        QVERIFY(fx.nodeText("A-現金").contains("-120.00"));
        QVERIFY(fx.form->LedgerChanged());
        // A successful store shows no box.
        QCOMPARE(fx.boxes(), QStringList());
    }

    // A fee ticked beside an entry is stored as a second entry, and the fee amount and its note
    // are kept as settings.
    void feeEntryAndDefaults() {
        Fixture fx;
        // The saved Type1 setting is the account the fee list picks when the box is ticked.
        QVERIFY(fx.env.settings.SaveSetting("InputForm", "Type1", "E-手續費"));
        QString status;
        QStringList totals;
        fx.addWith("A-現金", [&](InputForm& f) {
            // Ticking the box fills the fee account from the setting, the payer from the listed
            // account and the fee's note.
            f.Check2->setChecked(true);
            QCOMPARE(f.Cob4->currentText(), QString("E-手續費"));
            QCOMPARE(f.Cob5->currentText(), QString("A-現金"));
            QCOMPARE(f.Combo1->currentText(), QString("手續費"));
            // Amount 1000 and fee 15: two entries from one click.
            f.Text2->setText("1000");
            f.Text5->setText("15");
            f.Cmd1->click();
            status = f.StatusText();
            totals = fx.column(4);
        });
        // The status counts both stored entries, the fee included.
        QCOMPARE(status, QString("您已經新增 2 筆記錄"));
        // Both new rows are provisional while the window is open.
        QCOMPARE(totals, (QStringList{"...", "..."}));
        const Ledger& ledger = fx.env.ctx.ledger;
        // A count of 3 means two entries, at 1 and 2.
        QCOMPARE(ledger.EntryCount, 3);
        // The fee is the second entry stored, at index 2.
        QCOMPARE(ledger.Entries[2].Account1.trimmed(), QString("E-手續費"));
        // A fee of 15 is stored as 1500.
        QCOMPARE(ledger.Entries[2].Amount.value(), 1500.0);
        // The fee amount and note typed here become the next window's defaults.
        QCOMPARE(fx.env.settings.GetSetting("InputForm", "Amount"), QString("15"));
        QCOMPARE(fx.env.settings.GetSetting("InputForm", "Note"), QString("手續費"));
        // The cash balance takes both the entry and the fee: -1000 - 15 = -1,015.00.
        QVERIFY(fx.nodeText("A-現金").contains("-1,015.00"));
    }

    // The fee lists start without a choice; ticking the fee box picks the paying account only
    // when the second account is one of its items, else the store refuses.
    void feePayerFollowsSecondAccountOnly_data() {
        // The listed account opens the window, and it also supplies the second account when the
        // row gives "-".
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("second"); // Cob3 at the tick; "-" keeps the opener's
        // The payer the fee list holds right after the tick; empty means it picked nothing.
        QTest::addColumn<QString>("payer");
        // The prompts expected from the store: none, or the refusal.
        QTest::addColumn<QStringList>("boxes");
        const QStringList none;
        const QStringList refused{"尚未選擇手續費的科目"};
        // Cash listed, the second account left as opened: cash pays the fee.
        QTest::newRow("cash listed") << "A-現金"
                                     << "-"
                                     << "A-現金" << none;
        // The card chosen as second account: the card pays.
        QTest::newRow("card chosen") << "A-現金"
                                     << "L-信用卡"
                                     << "L-信用卡" << none;
        // Equity as the second account is not among the payer list's items, so nothing is picked
        // and the store is refused.
        QTest::newRow("equity") << "Equity"
                                << "-"
                                << "" << refused;
        // An empty text leaves the second account unchosen at the tick, so nothing is picked and
        // the store is refused.
        QTest::newRow("nothing chosen") << "A-現金"
                                        << ""
                                        << "" << refused;
    }
    // Checks that the payer is picked only from the second account, and that a refused store keeps
    // both entries out.
    void feePayerFollowsSecondAccountOnly() {
        QFETCH(QString, listed);
        QFETCH(QString, second);
        QFETCH(QString, payer);
        QFETCH(QStringList, boxes);
        Fixture fx;
        int fee4 = 0, fee5 = 0;
        QString chosen;
        fx.addWith(listed, [&](InputForm& f) {
            // Both fee lists are read before any choice, to show that they start with no current
            // item.
            fee4 = f.Cob4->currentIndex();
            fee5 = f.Cob5->currentIndex();
            choose(f.Cob2, "E-餐飲費");
            if (second != "-") choose(f.Cob3, second);
            // The payer is read right after the tick, since that is when the choice is made.
            f.Check2->setChecked(true);
            chosen = f.Cob5->currentText();
            // A second account chosen after the tick leaves the payer list as the tick left it,
            // while the entry itself now has both accounts.
            if (f.Cob3->currentIndex() < 0) choose(f.Cob3, "A-現金"); // chosen after the tick
            f.Text2->setText("100");
            f.Text5->setText("5");
            f.Cmd1->click();
        });
        QCOMPARE(fee4, -1);
        QCOMPARE(fee5, -1);
        QCOMPARE(chosen, payer);
        QCOMPARE(fx.boxes(), boxes);
        const Ledger& ledger = fx.env.ctx.ledger;
        // 3 is the entry plus its fee; 1 means the refusal stored neither.
        QCOMPARE(ledger.EntryCount, boxes.isEmpty() ? 3 : 1);
        // The fee's paying account is stored as the fee entry's second account.
        if (boxes.isEmpty()) QCOMPARE(ledger.Entries[2].Account2.trimmed(), payer);
    }

    // A window opened from a selected row with New also leaves both fee lists unchosen, just as a
    // blank one does.
    void feeListsUnchosenFromSelectedEntry() {
        Fixture fx;
        fx.b.entry("2024/01/02", "E-餐飲費", "A-現金", 12000, "午餐");
        fx.open();
        fx.list("A-現金");
        fx.form->Liv1->setCurrentIndex(fx.row(0).index());
        int fee4 = 0, fee5 = 0;
        // The handler only reads and returns 0, so no entry is stored.
        fx.env.modal.on<InputForm>([&](InputForm& f) {
            fee4 = f.Cob4->currentIndex();
            fee5 = f.Cob5->currentIndex();
            return 0;
        });
        fx.form->MenuTools_New_Click();
        QCOMPARE(fee4, -1);
        QCOMPARE(fee5, -1);
    }

    // An entry between two accounts, neither of them the listed card: after closing, the main
    // window lists the entry's second account.
    void addElsewhereSwitchesToSecondAccount() {
        Fixture fx;
        fx.addWith("L-信用卡", [&](InputForm& f) {
            choose(f.Cob2, "I-薪水");
            choose(f.Cob3, "A-現金");
            // The captions follow the chosen pair of accounts, not the account the window was
            // opened from.
            QCOMPARE(f.Label2->text(), QString("進帳從"));
            QCOMPARE(f.Label3->text(), QString("到科目"));
            f.Text2->setText("500");
            f.Cmd1->click();
        });
        // The main window switched from the card to A-現金, where the 500 arrives as a positive
        // amount.
        QCOMPARE(fx.form->SelectedNodeKey(), QString("A-現金"));
        QCOMPARE(fx.column(3), QStringList{"500.00"});
    }

    // The ledger has room for one more entry only: the main entry is stored and the fee is refused
    // with a warning.
    void feeWithoutRoomIsReportedOnEitherBranch() {
        Fixture fx;
        // The count is set straight to the capacity, with no entries built.
        fx.env.ctx.ledger.EntryCount = Ledger::EntryCapacity; // 29999 entries (undated)
        fx.addWith("L-信用卡", [&](InputForm& f) {
            choose(f.Cob2, "E-餐飲費");
            // The listed card is neither side of the entry, so storing takes the branch that
            // switches the list; the warning is expected there too.
            choose(f.Cob3, "A-現金"); // the listed account is no side: the list switches
            f.Check2->setChecked(true);
            f.Text2->setText("10");
            f.Cmd1->click();
        });
        // From the capacity, the count rises by one to 30001: the entry was stored and its fee was
        // not.
        QCOMPARE(fx.env.ctx.ledger.EntryCount, 30001);
        QCOMPARE(fx.env.prompts.texts("warning"),
                 QStringList{
                     "資料筆數已經到達30000筆上限，無法記錄這筆手續費，請先使用結帳清除舊資料!"});
    }

    // An amount that is not a number is refused, and the window keeps everything typed.
    void refusalKeepsWindowAndInput() {
        Fixture fx;
        bool open = false;
        QString amount;
        fx.addWith("A-現金", [&](InputForm& f) {
            f.Text2->setText("12a");
            // A rate of "x" shows whether the rate check ran before the amount check.
            f.Text3->setText("x");
            f.Cmd1->click();
            open = f.isVisible();
            amount = f.Text2->text();
            QCOMPARE(f.Text3->text(), QString("x")); // the rate default comes after this check
        });
        QVERIFY(open);
        // The amount box still holds the typed text after the refusal.
        QCOMPARE(amount, QString("12a"));
        QCOMPARE(fx.env.prompts.texts("information"), QStringList{"金額部分不是數字格式"});
        // Nothing was stored: the count is still 1.
        QCOMPARE(fx.env.ctx.ledger.EntryCount, 1);
    }

    // clang-format off
    void amountOutOfRangeNamed_data() {
        // Whether the amount is typed into an edited entry or a new one.
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("amount");
        // The rate the amount is multiplied by before the range check.
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("fee"); // empty: no fee entry
        // 99,999,999,999,999 lies past 90,000,000,000,000.
        QTest::newRow("add, 14 nines") << false << "99999999999999" << "1" << "";
        // The smallest whole amount above the range, 90,000,000,000,001.
        QTest::newRow("add, one past the largest") << false << "90000000000001" << "1" << "";
        // 1,000,000,000,000 alone is in range, but times the rate 100 it is 100,000,000,000,000,
        // so the range applies to the product.
        QTest::newRow("add, by the rate") << false << "1000000000000" << "100" << "";
        // A main amount of 100 is fine; the fee's 99,999,999,999,999 alone trips the check, and
        // nothing is stored.
        QTest::newRow("add, fee amount") << false << "100" << "1" << "99999999999999";
        QTest::newRow("edit, 14 nines") << true << "99999999999999" << "1" << "";
        // The same check holds below the range: -99,999,999,999,999 is under -90,000,000,000,000.
        QTest::newRow("edit, negative") << true << "-99999999999999" << "1" << "";
    }
    // clang-format on
    // An amount the ledger cannot hold is named, with the range, and nothing is stored; the
    // window stays open with what was typed.
    void amountOutOfRangeNamed() {
        // An out-of-range amount is named once, with the range, and neither a new entry nor an
        // edit is stored.
        QFETCH(bool, edit);
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QFETCH(QString, fee);
        Fixture fx;
        fx.b.entry("2024/01/02", "E-餐飲費", "A-現金", 12000, "午餐");
        fx.open();
        fx.list("A-現金");
        // The entry is copied before the window opens, so its amount can be compared after the
        // refused store.
        const LedgerEntry before = fx.env.ctx.ledger.entry(1);
        bool open = false;
        QString typed;
        fx.env.modal.on<InputForm>([&](InputForm& f) {
            // The window is shown so that mouse clicks and key presses reach its widgets.
            f.show();
            if (!fee.isEmpty()) {
                // The fee box is ticked only for the row that types a fee amount.
                QTest::mouseClick(f.Check2, Qt::LeftButton);
                // Selecting all first makes the typed text replace the box's default instead of
                // adding to it.
                f.Text5->selectAll();
                QTest::keyClicks(f.Text5, fee);
            }
            f.Text3->selectAll();
            QTest::keyClicks(f.Text3, rate);
            f.Text2->selectAll();
            QTest::keyClicks(f.Text2, amount);
            // The store is refused, so the window is still open here, with the amount as typed.
            QTest::mouseClick(f.Cmd1, Qt::LeftButton);
            open = f.isVisible();
            typed = f.Text2->text();
            // A window still open is closed with Cmd2, so the modal returns.
            if (open) f.Cmd2->click();
            return f.result();
        });
        // An edit opens the window on row 0 by double-click; otherwise the New command opens a
        // blank window.
        if (edit) {
            fx.form->Liv1->setCurrentIndex(fx.row(0).index());
            fx.form->Liv1_DblClick();
        } else {
            fx.form->Data_New_Click();
        }
        // Exactly one box, naming the whole range, and no other prompt.
        QCOMPARE(fx.env.prompts.texts(),
                 QStringList{"金額超出範圍，記錄的金額必須在 -90,000,000,000,000 到 "
                             "90,000,000,000,000 之間"});
        QCOMPARE(fx.env.prompts.shown.first().kind, QString("information"));
        QVERIFY(open);
        QCOMPARE(typed, amount);
        const Ledger& ledger = fx.env.ctx.ledger;
        QCOMPARE(ledger.EntryCount, 2);
        // An edit that is refused leaves the stored amount as it was.
        QCOMPARE(ledger.Entries[1].Amount.value(), before.core.Amount.value());
        // With nothing stored, the ledger is not marked as changed.
        QVERIFY(!ledger.LedgerChangedFlag.isSet());
        // The list still shows the original -120.00.
        QCOMPARE(fx.column(3), QStringList{"-120.00"});
    }

    // Editing stores the change and closes the window; a row that was checked loses that mark.
    void editChangesEntryAndCloses() {
        Fixture fx;
        // Only the first entry is built with checked(); it is the one edited.
        fx.b.entry("2024/01/02", "E-餐飲費", "A-現金", 12000, "午餐").checked();
        fx.b.entry("2024/01/03", "E-餐飲費", "A-現金", 8000, "晚餐");
        fx.open();
        fx.list("A-現金");
        fx.form->Liv1->setCurrentIndex(fx.row(0).index());
        int result = -1;
        QString caption;
        fx.env.modal.on<InputForm>([&](InputForm& f) {
            // In edit mode Cmd1 carries the change caption instead of the add one.
            caption = f.Cmd1->text();
            // 99.5 is stored as 9950.
            f.Text2->setText("99.5");
            f.Cmd1->click();
            // An edit closes the window with Accepted, unlike an add, which stays open.
            result = f.result();
            return f.result();
        });
        fx.form->Liv1_DblClick();
        QCOMPARE(caption, QString("變更"));
        QCOMPARE(result, int(QDialog::Accepted));
        const Ledger& ledger = fx.env.ctx.ledger;
        // Editing replaces the entry in place, so the count stays at 3.
        QCOMPARE(ledger.EntryCount, 3);
        QCOMPARE(ledger.Entries[1].Amount.value(), 9950.0);
        // The edited entry's Checked field reads -1 after the change.
        QCOMPARE(ledger.EntryInvoices[1].Checked, qint16(-1));
        // The list shows the new amount with the other entry unchanged.
        QCOMPARE(fx.column(3), (QStringList{"-99.50", "-80.00"}));
        // The edited row alone is selected after the relisting.
        QVERIFY(fx.row(0)->isSelected());
        QVERIFY(!fx.row(1)->isSelected());
    }

    // The on-screen keypad and the keypad keys compute in the amount box, and a second Enter
    // stores the result.
    void keypadAndCalculatorKeys() {
        Fixture fx;
        QVERIFY(fx.env.settings.SaveSetting("InputForm", "Set_Amount", "True"));
        QString afterPad, afterFirstEnter, sign;
        int countAfterFirstEnter = 0;
        fx.addWith("A-現金", [&](InputForm& f) {
            f.Text2->selectAll();
            // The keypad works from left to right, with no precedence: 5 + 3 gives 8, and 8 × 4
            // gives 32, not 17.
            const int keys[] = {5, AmountKeypad::Plus,  3, AmountKeypad::Times,
                                4, AmountKeypad::Equals};
            // CmdNum is indexed by the key's value, so the digits index their own buttons.
            for (int k : keys)
                f.CmdNum[size_t(k)]->click();
            afterPad = f.Text2->text();
            f.Text2->setFocus();
            f.Text2->selectAll();
            // Typed keys work the same way: 5, then the keypad plus, which shows its sign in
            // Label8, then 3.
            QTest::keyClick(f.Text2, Qt::Key_5);
            QTest::keyClick(f.Text2, Qt::Key_Plus, Qt::KeypadModifier);
            sign = f.Label8->text();
            QTest::keyClick(f.Text2, Qt::Key_3);
            // The first Enter only computes 5 + 3 = 8; the count after it shows nothing was
            // stored.
            QTest::keyClick(f.Text2, Qt::Key_Enter, Qt::KeypadModifier);
            afterFirstEnter = f.Text2->text();
            countAfterFirstEnter = fx.env.ctx.ledger.EntryCount;
            // The second Enter stores the 8, as 800.
            QTest::keyClick(f.Text2, Qt::Key_Enter, Qt::KeypadModifier);
        });
        QCOMPARE(afterPad, QString("32")); // left to right: (5 + 3) * 4
        QCOMPARE(sign, QString("+"));
        QCOMPARE(afterFirstEnter, QString("8"));
        QCOMPARE(countAfterFirstEnter, 1);
        QCOMPARE(fx.env.ctx.ledger.EntryCount, 2);
        QCOMPARE(fx.env.ctx.ledger.Entries[1].Amount.value(), 800.0);
    }

    // Each box keeps only the characters it takes, whatever is typed.
    void typedCharactersAreFiltered() {
        Fixture fx;
        QString amount, rate, invoice;
        fx.addWith("A-現金", [&](InputForm& f) {
            f.Text2->clear();
            // The amount keeps digits, the point and the minus sign, and drops '+' and 'a':
            // "12-3.5".
            QTest::keyClicks(f.Text2, "1+2-3a.5");
            f.Text3->clear();
            // The rate drops the minus sign as well as the letter: "1.5".
            QTest::keyClicks(f.Text3, "-1.5x");
            // The invoice box drops small letters: "aB1" becomes "B1".
            QTest::keyClicks(f.Text6, "aB1");
            amount = f.Text2->text();
            rate = f.Text3->text();
            invoice = f.Text6->text();
        });
        QCOMPARE(amount, QString("12-3.5"));
        QCOMPARE(rate, QString("1.5"));
        QCOMPARE(invoice, QString("B1"));
    }

    // The number boxes take the editing keys of every box, and what the keys leave in the box
    // is what 變更 stores: an entry of 100 with the invoice AB12345678, one box clicked (the
    // cursor at the click), the keys pressed there.
    // clang-format off
    void editingKeysInNumberBoxes_data() {
        // The object name of the box that is clicked and typed into.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("keys");
        // Whether control keys also carry their control character, as a real keyboard sends it.
        QTest::addColumn<bool>("controlText");
        // The stored amount in whole units, which is the amount times the rate.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("invoice");
        const QString before = "AB12345678";
        // Selecting all, then typing, replaces 100 with 150.
        QTest::newRow("amount: Ctrl+A, typing replaces")
            << "Text2" << QStringList{"Ctrl+A", "type 150"} << false << "150" << before;
        QTest::newRow("amount: Ctrl+A as a keyboard spells it")
            << "Text2" << QStringList{"Ctrl+A", "type 150"} << true << "150" << before;
        // End, then 5, gives 1005; one undo brings back 100.
        QTest::newRow("amount: Ctrl+Z undoes typing")
            << "Text2" << QStringList{"End", "type 5", "Ctrl+Z"} << false << "100" << before;
        // 150 typed over the selected 100 is undone in one step, back to 100.
        QTest::newRow("amount: Ctrl+Z undoes typing over a selection")
            << "Text2" << QStringList{"End", "Shift+Home", "type 150", "Ctrl+Z"} << true << "100"
            << before;
        // 1005, then 21005; two undos go back to 100, and one redo gives 1005 again.
        QTest::newRow("amount: Ctrl+Y redoes")
            << "Text2" << QStringList{"End", "type 5", "Home", "type 2", "Ctrl+Z", "Ctrl+Z", "Ctrl+Y"}
            << false << "1005" << before;
        QTest::newRow("amount: Ctrl+Shift+Z redoes")
            << "Text2" << QStringList{"End", "type 5", "Home", "type 2", "Ctrl+Z", "Ctrl+Z",
                                      "Ctrl+Shift+Z"}
            << true << "1005" << before;
        // From the end, two lefts put the cursor after the 1, and Del removes a 0: "10".
        QTest::newRow("amount: arrows and Del")
            << "Text2" << QStringList{"End", "Left", "Left", "Del"} << false << "10" << before;
        QTest::newRow("amount: Del as a keyboard spells it")
            << "Text2" << QStringList{"End", "Left", "Left", "Del"} << true << "10" << before;
        // Home puts the cursor before the 1, so typing 2 gives 2100.
        QTest::newRow("amount: Home")
            << "Text2" << QStringList{"Home", "type 2"} << false << "2100" << before;
        // Cut empties the box, 2 is typed, and paste adds the cut 100 after it: 2100.
        QTest::newRow("amount: cut and paste")
            << "Text2" << QStringList{"Ctrl+A", "Ctrl+X", "type 2", "Ctrl+V"} << true << "2100"
            << before;
        // The filter holds for typed text after the editing keys: "1a5" becomes 15.
        QTest::newRow("amount: letters still kept out")
            << "Text2" << QStringList{"Ctrl+A", "type 1a5"} << false << "15" << before;
        // The rate becomes 2, so the entry of 100 is stored as 200.
        QTest::newRow("rate: Ctrl+A, typing replaces")
            << "Text3" << QStringList{"Ctrl+A", "type 2"} << false << "200" << before;
        QTest::newRow("rate: Ctrl+A as a keyboard spells it")
            << "Text3" << QStringList{"Ctrl+A", "type 2"} << true << "200" << before;
        // 15 is undone back to the rate 1, so 100 is stored.
        QTest::newRow("rate: Ctrl+Z undoes typing")
            << "Text3" << QStringList{"End", "type 5", "Ctrl+Z"} << true << "100" << before;
        // The rate goes 15, then 215, back to 1, and a redo gives 15 again, so 100 × 15 = 1500 is
        // stored.
        QTest::newRow("rate: Ctrl+Y redoes")
            << "Text3" << QStringList{"End", "type 5", "Home", "type 2", "Ctrl+Z", "Ctrl+Z", "Ctrl+Y"}
            << false << "1500" << before;
        // The invoice's letters and digits are replaced as one text.
        QTest::newRow("invoice: Ctrl+A, typing replaces")
            << "Text6" << QStringList{"Ctrl+A", "type CD87654321"} << false << "100"
            << "CD87654321";
        // The invoice typed over the selection is undone back to AB12345678.
        QTest::newRow("invoice: Ctrl+Z undoes typing over a selection")
            << "Text6" << QStringList{"End", "Shift+Home", "type 87654321", "Ctrl+Z"} << true
            << "100" << before;
        // 87654321, then AB87654321; two undos give AB12345678, and a redo gives 87654321.
        QTest::newRow("invoice: Ctrl+Shift+Z redoes")
            << "Text6"
            << QStringList{"End", "Shift+Home", "type 87654321", "Home", "type AB", "Ctrl+Z",
                           "Ctrl+Z", "Ctrl+Shift+Z"}
            << false << "100" << "87654321";
        // Two Dels at the start remove the letters AB.
        QTest::newRow("invoice: Home and Del")
            << "Text6" << QStringList{"Home", "Del", "Del"} << false << "100" << "12345678";
        // Small letters are dropped from typed text, so only the digits are kept.
        QTest::newRow("invoice: small letters still kept out")
            << "Text6" << QStringList{"Ctrl+A", "type cd87654321"} << true << "100" << "87654321";
    }
    // clang-format on
    void editingKeysInNumberBoxes() {
        // Each key list runs in a fresh window opened for editing the one entry, and what is
        // stored is compared.
        QFETCH(QString, box);
        QFETCH(QStringList, keys);
        QFETCH(bool, controlText);
        Fixture fx;
        // The entry is 100 with the invoice AB and 12345678, the starting point of every row.
        fx.b.entry("2024/01/02", "E-餐飲費", "A-現金", 10000, "午餐").invoice("AB", "12345678");
        fx.open();
        fx.list("A-現金");
        fx.form->Liv1->setCurrentIndex(fx.row(0).index());
        fx.env.modal.on<InputForm>([&](InputForm& f) {
            // The box is found by the object name in the row.
            auto* edit = f.findChild<QLineEdit*>(box);
            clickShown(edit);
            pressKeys(edit, keys, controlText);
            // The change button is clicked as the user clicks it, and storing closes the window.
            clickShown(f.Cmd1);
            return f.result();
        });
        fx.form->Liv1_DblClick();
        // No key sequence may raise a box, such as a refusal.
        QCOMPARE(fx.boxes(), QStringList());
        const Ledger& ledger = fx.env.ctx.ledger;
        QCOMPARE(ledger.EntryCount, 2);
        // The stored hundredths are divided back into whole units to compare with the row.
        QTEST(QString::number(ledger.Entries[1].Amount.value() / 100), "amount");
        // The invoice's letters and digits are stored in separate tables, so they are joined for
        // the compare.
        QTEST(ledger.EntryStyles[1].InvoiceLetters.trimmed() +
                  ledger.EntryInvoices[1].InvoiceDigits.trimmed(),
              "invoice");
    }

    // clang-format off
    void enterKeysStore_data() {
        // The object name of the widget that gets the Return key.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("stored");
        // Return in the detail box stores one entry.
        QTest::newRow("detail") << "Combo3" << int(Qt::NoModifier) << 1;
        QTest::newRow("rate") << "Text3" << int(Qt::NoModifier) << 1;
        QTest::newRow("invoice") << "Text6" << int(Qt::NoModifier) << 1;
        QTest::newRow("note") << "Text1" << int(Qt::NoModifier) << 1;
        // Shift+Return in the note makes a line break and stores nothing.
        QTest::newRow("note shift is a break") << "Text1" << int(Qt::ShiftModifier) << 0;
        // Return in the fee amount stores nothing.
        QTest::newRow("fee amount") << "Text5" << int(Qt::NoModifier) << 0;
    }
    // clang-format on
    void enterKeysStore() {
        // Return stores from some boxes and not from others.
        QFETCH(QString, control);
        QFETCH(int, modifiers);
        Fixture fx;
        QString note;
        fx.addWith("A-現金", [&](InputForm& f) {
            // An amount is set so that any store this triggers succeeds.
            f.Text2->setText("10");
            QWidget* w = f.findChild<QWidget*>(control);
            // The combo box's key events go to its line edit, so Return is sent there.
            if (control == "Combo3") w = f.Combo3->lineEdit();
            QTest::keyClick(w, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
            note = f.NoteText();
        });
        // The count minus one is the number of entries stored.
        QTEST(fx.env.ctx.ledger.EntryCount - 1, "stored");
        // The break stays in the note as CR LF.
        if (control == "Text1" && modifiers) QCOMPARE(note, QString("\r\n"));
    }

    // clang-format off
    void detailList_data() {
        // Each item gives a detail text and the account it is kept under.
        QTest::addColumn<QStringList>("texts"); // account|text
        QTest::addColumn<QStringList>("listed");
        // The line of 54 dashes between groups of texts.
        const QString sep(54, '-');
        // With only unclassified texts there is no separator.
        QTest::newRow("unclassified only") << QStringList{"未分類|雜項"} << QStringList{"雜項"};
        // The first account's texts come first, then a separator, then the unclassified ones.
        QTest::newRow("first and unclassified") << QStringList{"E-餐飲費|午餐", "未分類|雜項"} << QStringList{"午餐", sep, "雜項"};
        QTest::newRow("first only") << QStringList{"E-餐飲費|午餐"} << QStringList{"午餐"};
        // Order: the first account's texts, then the listed account's, then the unclassified, with
        // one separator between each pair of groups that are not empty.
        QTest::newRow("all three") << QStringList{"A-現金|提款", "E-餐飲費|午餐", "未分類|雜項"} << QStringList{"午餐", sep, "提款", sep, "雜項"};
    }
    // clang-format on
    void detailList() {
        QFETCH(QStringList, texts);
        Fixture fx;
        // section splits each item at '|' into the account and the text.
        for (const QString& t : texts)
            fx.b.detailText(t.section('|', 0, 0), t.section('|', 1));
        QStringList listed;
        QString kept;
        fx.addWith("A-現金", [&](InputForm& f) {
            // Text is typed first, so the test shows that rebuilding the list keeps it.
            f.Combo3->setEditText("打字");
            // Choosing another first account and then coming back rebuilds the list for E-餐飲費.
            choose(f.Cob2, "E-手續費");
            choose(f.Cob2, "E-餐飲費");
            listed = items(f.Combo3);
            kept = f.Combo3->currentText();
        });
        QTEST(listed, "listed");
        // The typed text survives both rebuilds.
        QCOMPARE(kept, QString("打字"));
    }

    // clang-format off
    void counters_data() {
        // The number of wide characters typed into the detail box.
        QTest::addColumn<int>("detailChars");
        QTest::addColumn<QString>("label");
        // Each wide character counts 2, so 30 characters give 60, right at the limit, with no
        // remark.
        QTest::newRow("60 bytes") << 30 << "明細字數: 60";
        // 31 wide characters give 62, past 60, so the over-limit remark is added.
        QTest::newRow("62 bytes") << 31 << "明細字數: 62 (超過上限60字，請縮減字數)";
    }
    // clang-format on
    void counters() {
        QFETCH(int, detailChars);
        Fixture fx;
        QString label, note;
        fx.addWith("A-現金", [&](InputForm& f) {
            f.Combo3->setEditText(QString(detailChars, QChar(u'明')));
            label = f.Label13->text();
            // In "a\r\nb", CR and LF count one each next to the two letters: 4.
            f.SetNoteText("a\r\nb");
            note = f.Label14->text();
        });
        QTEST(label, "label");
        QCOMPARE(note, QString("備註字數: 4"));
    }

    // An entry opened for editing counts its note as the window's own counter does: line
    // breaks as CR LF, and no over-limit remark.
    void editCountersAsTyped_data() {
        // The note is stored with the entry and then counted when the entry is opened.
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("label");
        // 2 + 2 (CR LF) + 2 = 6.
        QTest::newRow("one break") << "ab\r\ncd"
                                   << "備註字數: 6";
        // 1 + 2 + 2 + 2 for the wide character = 7.
        QTest::newRow("two breaks") << "a\r\n\r\n餐"
                                    << "備註字數: 7";
        // 2501 wide characters count 5002, shown with no remark on opening.
        QTest::newRow("over the limit") << QString(2501, QChar(u'明')) << "備註字數: 5002";
    }
    void editCountersAsTyped() {
        QFETCH(QString, note);
        QFETCH(QString, label);
        Fixture fx;
        fx.b.entry("2024/01/02", "E-餐飲費", "A-現金", 12000, "午餐").note(note);
        fx.open();
        fx.list("A-現金");
        fx.form->Liv1->setCurrentIndex(fx.row(0).index());
        QString shown, afterTyping;
        fx.env.modal.on<InputForm>([&](InputForm& f) {
            shown = f.Label14->text();
            // Recounting the way a key release would must give the same label as the count shown
            // on opening.
            f.UpdateNoteCounter(false); // what a key release in the box would count
            afterTyping = f.Label14->text();
            return 0;
        });
        fx.form->Liv1_DblClick();
        QCOMPARE(shown, label);
        QCOMPARE(afterTyping, label);
    }

    // Back from one of its own windows, the entry window has the amount ready to be typed over.
    void amountReadyAfterOwnWindows_data() {
        // The object name of the button that opens one of the window's own windows.
        QTest::addColumn<QString>("command");
        QTest::newRow("quick entries") << "Command2";
        QTest::newRow("installments") << "Command8";
        QTest::newRow("note editor") << "Command1";
    }
    void amountReadyAfterOwnWindows() {
        QFETCH(QString, command);
        Fixture fx;
        // Every child window is closed unaccepted at once, so only the return of focus is tested.
        auto closeAt = [](QDialog& d) {
            d.reject();
            return int(QDialog::Rejected);
        };
        fx.env.modal.on<QuickForm>(closeAt);
        fx.env.modal.on<InstallmentForm>(closeAt);
        fx.env.modal.on<AccountNoteForm>(closeAt);
        QString focus, selected;
        fx.addWith("A-現金", [&](InputForm& f) {
            // The window must be active, since focus moves only within an active window.
            f.activateWindow();
            f.Text2->setText("120");
            // Focus is moved off the amount, so the test shows that the window moves it back.
            f.Combo3->setFocus();
            f.findChild<QPushButton*>(command)->click();
            f.activateWindow(); // the window system activates it again as the child closes
            QCoreApplication::processEvents();
            // The object name of the widget with focus, empty when none has it.
            focus = f.focusWidget() ? f.focusWidget()->objectName() : QString();
            selected = f.Text2->selectedText();
        });
        // Focus is back in the amount box, with all 120 selected so that typing replaces it.
        QCOMPARE(focus, QString("Text2"));
        QCOMPARE(selected, QString("120"));
    }

    // The over-limit remark stays readable beside 展開 and moves nothing else.
    void longNoteCounterFits() {
        // The note counter is measured when over the limit, against the note box and the expand
        // button.
        Fixture fx;
        QRect noteBefore, noteAfter, buttonAfter, labelAfter;
        bool whole = false;
        fx.addWith("A-現金", [&](InputForm& f) {
            QCoreApplication::processEvents();
            noteBefore = f.Text1->geometry();
            // 2501 wide characters count 5002, past 5000, so the remark is shown.
            f.SetNoteText(QString(2501, QChar(u'明')));
            f.UpdateNoteCounter();
            QCoreApplication::processEvents();
            noteAfter = f.Text1->geometry();
            buttonAfter = f.Command1->geometry();
            labelAfter = f.Label14->geometry();
            // The text is measured at the label's width, with a height large enough that wrapping
            // is never cut short.
            const QRect needed = f.Label14->fontMetrics().boundingRect(
                QRect(0, 0, f.Label14->contentsRect().width(), 10000), Qt::TextWordWrap,
                f.Label14->text());
            // A wrapping label must fit the wrapped height; one that does not wrap must fit the
            // text's width.
            whole = f.Label14->wordWrap() ? needed.height() <= f.Label14->contentsRect().height()
                                          : needed.width() <= f.Label14->contentsRect().width();
        });
        QVERIFY(whole);
        // The note box keeps its left edge and its width.
        QCOMPARE(noteAfter.x(), noteBefore.x());
        QCOMPARE(noteAfter.width(), noteBefore.width());
        // The label ends left of the button, so they do not overlap.
        QVERIFY(labelAfter.right() < buttonAfter.left());
    }

    // A pasted note past the limit: its counter wraps onto two lines and is drawn whole, over
    // neither the note box above it nor 展開 beside it nor the invoice row below, in the
    // narrow and in the wide window.
    void noteCounterOverLimitCoversNothing_data() {
        // Whether the window is widened before pasting.
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("detail"); // the detail's counter, else the note's
        QTest::addColumn<QString>("expected");
        // 2600 wide characters count 5200.
        const QString note = QStringLiteral("備註字數: 5200 (超過上限5000字，請縮減字數)");
        // 40 wide characters count 80, past the detail's limit of 60.
        const QString detail = QStringLiteral("明細字數: 80 (超過上限60字，請縮減字數)");
        QTest::newRow("narrow") << false << false << note;
        QTest::newRow("wide") << true << false << note;
        QTest::newRow("detail, narrow") << false << true << detail;
        QTest::newRow("detail, wide") << true << true << detail;
    }

    // Pasted text takes the counters past their limits, and each counter must fit whole without
    // touching its neighbours.
    void noteCounterOverLimitCoversNothing() {
        QFETCH(bool, wide);
        QFETCH(bool, detail);
        QFETCH(QString, expected);
        Fixture fx;
        QString counter;
        QRect label, window;
        QList<QRect> neighbours;
        bool whole = false;
        fx.addWith("A-現金", [&](InputForm& f) {
            // Command3 widens the window.
            if (wide) f.Command3->click();
            QCoreApplication::processEvents();
            QLabel* shown = detail ? f.Label13 : f.Label14;
            if (detail) {
                f.Combo3->setFocus();
                // One insert acts as a paste, so the counter is updated once, for the whole text.
                f.Combo3->lineEdit()->insert(QString(40, QChar(u'明'))); // as pasted: 80 bytes
            } else {
                f.Text1->setFocus();
                f.Text1->insertPlainText(QString(2600, QChar(u'明'))); // as pasted: 5200 bytes
            }
            QCoreApplication::processEvents();
            counter = shown->text();
            // Each rectangle is mapped into the window's coordinates, so all of them compare in
            // one space.
            auto inWindow = [&f](const QWidget* w) {
                return QRect(w->mapTo(&f, QPoint(0, 0)), w->size());
            };
            label = inWindow(shown);
            window = f.rect();
            if (detail)
                neighbours = {inWindow(f.Combo3), inWindow(f.Check1), inWindow(f.Text1)};
            else
                neighbours = {inWindow(f.Text1), inWindow(f.Command1), inWindow(f.Text6)};
            const QRect drawn = shown->fontMetrics().boundingRect(
                QRect(0, 0, shown->contentsRect().width(), 10000), Qt::TextWordWrap, counter);
            // The text must fit in both height and width.
            whole = drawn.height() <= shown->contentsRect().height() &&
                    drawn.width() <= shown->contentsRect().width();
        });
        QCOMPARE(counter, expected);
        QVERIFY(whole);
        // The counter lies wholly inside the window.
        QVERIFY(window.contains(label));
        for (const QRect& other : neighbours)
            QVERIFY2(!label.intersects(other),
                     qPrintable(QStringLiteral("counter (%1,%2 %3x%4) over (%5,%6 %7x%8)")
                                    .arg(label.x())
                                    .arg(label.y())
                                    .arg(label.width())
                                    .arg(label.height())
                                    .arg(other.x())
                                    .arg(other.y())
                                    .arg(other.width())
                                    .arg(other.height())));
    }

    // A kind filter button drops its account list at the list's box, inside the screen, a
    // bounded number of rows high with a scroll bar for the others (400 pixels of rows for
    // the first account, 300 for the second), however many accounts the kind has.
    void kindFilterListBounded_data() {
        // Whether the button filters the first account's list or the second's.
        QTest::addColumn<bool>("firstList");
        // The button's index in its row.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("prefix");
        // The most rows the list may show at once.
        QTest::addColumn<int>("rows");
        // Button 3 of the first row filters E accounts; the list may show at most 20 rows.
        QTest::newRow("E of the first account") << true << 3 << "E-" << 20;
        // Button 0 of the second row filters A accounts, at most 15 rows.
        QTest::newRow("A of the second account") << false << 0 << "A-" << 15;
    }

    // Eighty more accounts of one kind are added, so the filtered list must scroll, stay at its
    // box and stay on the screen.
    void kindFilterListBounded() {
        QFETCH(bool, firstList);
        QFETCH(int, button);
        QFETCH(QString, prefix);
        QFETCH(int, rows);
        Fixture fx;
        // The extra accounts take the row's prefix, so the kind has more than 80.
        for (int i = 1; i <= 80; ++i)
            fx.b.account(prefix + QStringLiteral("帳戶%1").arg(i));
        bool shown = false, scrolls = false;
        int visibleRows = 0, items = 0;
        QRect list, box, screen;
        fx.addWith("A-現金", [&](InputForm& f) {
            // Command6 filters the first account's list, Cob2, and Command10 filters the second's,
            // Cob3.
            QPushButton* b = firstList ? f.Command6[size_t(button)] : f.Command10[size_t(button)];
            QComboBox* combo = firstList ? f.Cob2 : f.Cob3;
            QCoreApplication::processEvents();
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
            // The popup is the window of the combo box's view.
            QWidget* popup = combo->view()->window();
            shown = popup->isVisible();
            list = popup->frameGeometry();
            box = QRect(combo->mapToGlobal(QPoint(0, 0)), combo->size());
            // The screen's available area, without the task bar.
            screen = combo->screen()->availableGeometry();
            items = combo->count();
            const QAbstractItemView* view = combo->view();
            const int rowHeight = view->sizeHintForRow(0);
            // Only whole rows are counted, so a part row at the bottom makes the count one lower,
            // and 0 stands for a view with no row height.
            visibleRows = rowHeight > 0 ? view->viewport()->height() / rowHeight : 0;
            scrolls = view->verticalScrollBar()->isVisible();
            // The popup is closed so that the window can close.
            combo->hidePopup();
        });
        QVERIFY(shown);
        QVERIFY(items > 80); // the kind's accounts only, more than any list shows at once
        QVERIFY2(visibleRows <= rows, qPrintable(QString::number(visibleRows)));
        // One row fewer than the bound is accepted, because of that rounding down.
        QVERIFY(visibleRows >= rows - 1);
        QVERIFY(scrolls);
        QVERIFY2(screen.contains(list), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(list.x())
                                                       .arg(list.y())
                                                       .arg(list.width())
                                                       .arg(list.height())));
        // At the box: its left edge, just below it or just above it.
        QVERIFY(std::abs(list.left() - box.left()) <= 2);
        // The list may open below the box or above it, within 2 pixels.
        QVERIFY2(std::abs(list.top() - box.bottom()) <= 2 ||
                     std::abs(list.bottom() - box.top()) <= 2,
                 qPrintable(QStringLiteral("list %1..%2, box %3..%4")
                                .arg(list.top())
                                .arg(list.bottom())
                                .arg(box.top())
                                .arg(box.bottom())));
    }

    // A kind button filters the first list to its kind; a second click restores the list, and the
    // active button is marked with a star.
    void kindFilters() {
        Fixture fx;
        QStringList once, twice, liabilities;
        QString aCaption, lCaption;
        int chosen = 0;
        fx.addWith("A-現金", [&](InputForm& f) {
            // The filter leaves only the A account and no current item.
            f.Command6[0]->click();
            once = items(f.Cob2);
            chosen = f.Cob2->currentIndex();
            // A second click on the same button clears the filter.
            f.Command6[0]->click();
            twice = items(f.Cob2);
            // A, and then L: the new filter replaces the old one.
            f.Command6[0]->click();
            f.Command6[1]->click();
            liabilities = items(f.Cob2);
            aCaption = f.Command6[0]->text();
            lCaption = f.Command6[1]->text();
            // The popup opened by the filter is closed.
            f.Cob2->hidePopup();
        });
        QCOMPARE(once, QStringList{"A-現金"});
        QCOMPARE(chosen, -1);
        // The full list without a filter has these five, in this order; Equity is not among them.
        QCOMPARE(twice, (QStringList{"A-現金", "L-信用卡", "I-薪水", "E-餐飲費", "E-手續費"}));
        QCOMPARE(liabilities, QStringList{"L-信用卡"});
        QCOMPARE(aCaption, QString("A"));
        // Only L, the active filter, carries the star.
        QCOMPARE(lCaption, QString("L*"));
    }

    // The swap exchanges the two accounts when the pair allows it, and refuses with a plain box
    // when it does not.
    void swapAccounts() {
        Fixture fx;
        QString first, second, caption;
        fx.addWith("L-信用卡", [&](InputForm& f) {
            // With the card listed and A-現金 chosen first, the swap gives L-信用卡 first and A-現金
            // second.
            choose(f.Cob2, "A-現金");
            f.Command11->click();
            first = f.Cob2->currentText();
            second = f.Cob3->currentText();
            caption = f.Label2->text();
            // With an expense first, the swap is refused.
            choose(f.Cob2, "E-餐飲費");
            f.Command11->click();
        });
        QCOMPARE(first, QString("L-信用卡"));
        QCOMPARE(second, QString("A-現金"));
        QCOMPARE(caption, QString("轉換到"));
        // The refusal is shown once, as a plain box.
        QCOMPARE(fx.env.prompts.texts("plain"), QStringList{"這種情況無法對調科目"});
    }

    // The quick-entry button adds the fields to the quick-entry list, and no ledger entry is
    // stored.
    void quickEntry() {
        Fixture fx;
        fx.addWith("A-現金", [&](InputForm& f) {
            f.Text2->setText("100");
            // An empty rate is filled in as 1 when the quick entry is added.
            f.Text3->setText("");
            f.Combo3->setEditText("午餐");
            f.Command5->click();
            QCOMPARE(f.Text3->text(), QString("1"));
        });
        const Ledger& ledger = fx.env.ctx.ledger;
        // QuickEntryCount reads one past its last entry too, so 2 means one quick entry.
        QCOMPARE(ledger.QuickEntryCount, 2);
        // The quick entry keeps the amount as its typed text.
        QCOMPARE(ledger.QuickEntries[1].Amount, QString("100"));
        QVERIFY(ledger.QuickEntriesChanged);
        QCOMPARE(fx.env.prompts.texts("information"),
                 QStringList{"已將此筆記錄新增到快速入帳清單!"});
        // No ledger entry was stored.
        QCOMPARE(ledger.EntryCount, 1);
    }

    // Three installments of 300 from 31 January, each stored as an entry with a numbered note.
    void installments() {
        Fixture fx;
        QString status, label;
        int na = 0;
        fx.addWith("A-現金", [&](InputForm& f) {
            f.DTPicker1->setDate(QDate(2024, 1, 31));
            f.Text2->setText("300");
            f.Combo3->setEditText("手機");
            // This handler is registered inside the entry window, before the button that opens the
            // installment window.
            fx.env.modal.on<InstallmentForm>([&](InstallmentForm& w) {
                label = w.Label6->text();
                // Three periods, then accepted.
                w.Text1->setText("3");
                w.Command1->click();
                return w.result();
            });
            f.Command8->click();
            status = f.StatusText();
            // na is read while the window is open and holds the number of periods.
            na = f.na;
            QCOMPARE(f.Combo3->currentText(), QString("手機")); // fields stay
        });
        // The installment window shows the amount per period, 300.
        QCOMPARE(label, QString("每期金額：300"));
        QCOMPARE(na, 3);
        QCOMPARE(status, QString("您已經新增 3 筆記錄"));
        QCOMPARE(fx.env.prompts.texts("plain"), QStringList{"已成功新增 3 筆分期記錄"});
        // From 31 January, the next month has 29 days in 2024, so the date falls on the 29th; the
        // third date then follows on the 29th, not the 31st.
        QCOMPARE(fx.column(1), (QStringList{"2024/01/31", "2024/02/29", "2024/03/29"}));
        // Each note gains the period and the count.
        QCOMPARE(fx.column(5), (QStringList{"手機 (分期付款 1/3)", "手機 (分期付款 2/3)",
                                            "手機 (分期付款 3/3)"}));
        // The three periods total 3 × 300 = 900 from cash.
        QVERIFY(fx.nodeText("A-現金").contains("-900.00"));
    }

    // Zero periods are refused with a warning; the installment window stays open and nothing is
    // stored.
    void installmentRefusalStaysOpen() {
        Fixture fx;
        bool stillOpen = false;
        fx.addWith("A-現金", [&](InputForm& f) {
            fx.env.modal.on<InstallmentForm>([&](InstallmentForm& w) {
                w.Text1->setText("0");
                w.Command1->click();
                stillOpen = w.isVisible();
                // The handler ends the window as rejected, since the refusal left it open.
                return int(QDialog::Rejected);
            });
            f.Command8->click();
        });
        QVERIFY(stillOpen);
        QCOMPARE(fx.env.prompts.texts("warning"), QStringList{"分期期數請輸入1以上(含)的數字"});
        QCOMPARE(fx.env.ctx.ledger.EntryCount, 1);
    }

    // The options and the window width are saved when the window closes, and the next window opens
    // with them.
    void optionsAndWidthRemembered() {
        Fixture fx;
        bool clear0 = true, clear5 = false, wide = true;
        fx.addWith("A-現金", [&](InputForm& f) {
            // The defaults: Clear_Type0 off, Clear_Type5 on, and the window narrow.
            clear0 = f.Clear_Type0->isChecked();
            clear5 = f.Clear_Type5->isChecked();
            wide = f.isWide();
            // A trigger toggles a checkable action, and Clear_Type4 is then saved as False.
            f.Clear_Type4->trigger();
            f.Set_ExchangeRate->trigger();
            // Command3 widens the window, and its caption is saved as More.
            f.Command3->click();
        });
        QVERIFY(!clear0);
        QVERIFY(clear5);
        QVERIFY(!wide);
        QCOMPARE(fx.env.settings.GetSetting("InputForm", "Clear_Type4"), QString("False"));
        // Clear_Type5 is saved with its current state although it was not touched.
        QCOMPARE(fx.env.settings.GetSetting("InputForm", "Clear_Type5"), QString("True"));
        QCOMPARE(fx.env.settings.GetSetting("InputForm", "Set_ExchangeRate"), QString("True"));
        QCOMPARE(fx.env.settings.GetSetting("InputForm", "More"), QString("<< 關閉"));
        // The second window opens wide from the saved caption.
        fx.addWith("A-現金", [&](InputForm& f) { wide = f.isWide(); });
        QVERIFY(wide);
    }

    // A fee ticked in the wide window, then the window narrowed: the hidden box is unticked,
    // so the next entry is stored alone, and the box shows unticked when the window widens.
    void narrowingUnticksFee() {
        // A fee ticked in the wide window must not carry over into a hidden box.
        Fixture fx;
        // A bank account and a second expense account for the transfer and its fee.
        fx.b.account("A-台灣銀行").account("E-其他支出");
        QString status;
        bool hiddenWhileNarrow = false, tickedWhenWide = true;
        fx.addWith("A-現金", [&](InputForm& f) {
            // The window is shown so that clicks land on visible widgets.
            f.show();
            QVERIFY(!f.isWide());
            clickShown(f.Command3); // 更多功能 >>
            choose(f.Cob2, "A-現金");
            // Cash from the bank: the payer list takes the bank, the entry's second account.
            choose(f.Cob3, "A-台灣銀行");
            clickShown(f.Check2);
            choose(f.Cob4, "E-其他支出");
            f.Text5->selectAll();
            // A fee of 15 on a transfer of 1000.
            QTest::keyClicks(f.Text5, "15");
            f.Text2->selectAll();
            QTest::keyClicks(f.Text2, "1000");
            // This click stores two entries: the transfer and the fee.
            clickShown(f.Cmd1);

            clickShown(f.Command3); // << 關閉
            // The fee box is hidden in the narrow window.
            hiddenWhileNarrow = !f.Check2->isVisible();
            choose(f.Cob2, "E-餐飲費");
            choose(f.Cob3, "A-現金");
            f.Text2->selectAll();
            QTest::keyClicks(f.Text2, "100");
            f.Combo3->setEditText("午餐");
            // The third entry is stored alone, with no fee.
            clickShown(f.Cmd1);
            // The status counts all three entries stored by this window.
            status = f.StatusText();

            clickShown(f.Command3); // 更多功能 >> again
            tickedWhenWide = f.Check2->isChecked();
        });
        QCOMPARE(fx.boxes(), QStringList());
        QVERIFY(hiddenWhileNarrow);
        QCOMPARE(status, QString("您已經新增 3 筆記錄"));
        const Ledger& ledger = fx.env.ctx.ledger;
        // Three entries, stored at 1, 2 and 3.
        QCOMPARE(ledger.EntryCount, 4);
        // Each entry is shown as its first account, its second account and its amount in whole
        // units.
        auto entry = [&](int i) {
            return ledger.Entries[i].Account1.trimmed() + " <- " +
                   ledger.Entries[i].Account2.trimmed() + " " +
                   QString::number(ledger.Entries[i].Amount.value() / 100);
        };
        QCOMPARE(entry(1), QString("A-現金 <- A-台灣銀行 1000"));
        // The fee is an expense paid from the bank, the transfer's second account.
        QCOMPARE(entry(2), QString("E-其他支出 <- A-台灣銀行 15"));
        QCOMPARE(entry(3), QString("E-餐飲費 <- A-現金 100"));
        // Widened again, the fee box shows unticked.
        QVERIFY(!tickedWhenWide);
    }

    // An option only the wide window shows, set there, then the window narrowed: nothing
    // stored from the narrow window carries it (an entry, or installments), and the wide
    // window shows it off again.
    // clang-format off
    void narrowingTurnsOffHiddenOptions_data() {
        // The object name of the widget clicked in the wide window.
        QTest::addColumn<QString>("option"); // the button clicked in the wide window
        // The number of installments, or 0 for a plain add.
        QTest::addColumn<int>("installments"); // 0: 新增
        QTest::newRow("reminder days before") << "Option3" << 0;
        QTest::newRow("reminder on the day") << "Option2" << 0;
        QTest::newRow("fee") << "Check2" << 0;
        // The same options, stored as three installments.
        QTest::newRow("reminder days before, installments") << "Option3" << 3;
        QTest::newRow("reminder on the day, installments") << "Option2" << 3;
        QTest::newRow("fee, installments") << "Check2" << 3;
    }
    // clang-format on
    void narrowingTurnsOffHiddenOptions() {
        // A reminder or fee set in the wide window must be turned off once the window narrows.
        QFETCH(QString, option);
        QFETCH(int, installments);
        Fixture fx;
        bool hidden = false, offWhenWide = false;
        fx.addWith("A-現金", [&](InputForm& f) {
            QVERIFY(!f.isWide());
            clickShown(f.Command3); // 更多功能 >>
            clickShown(f.findChild<QWidget*>(option));
            // A reminder some days ahead needs the number of days, here 7.
            if (option == "Option3") {
                f.Text4->selectAll();
                QTest::keyClicks(f.Text4, "7");
            }
            clickShown(f.Command3); // << 關閉
            // Both frames of the wide window are hidden.
            hidden = !f.Frame1->isVisible() && !f.Frame2->isVisible();
            f.Text2->selectAll();
            QTest::keyClicks(f.Text2, "250");
            // Installments are stored through the installment window, registered before the button
            // is clicked.
            if (installments) {
                fx.env.modal.on<InstallmentForm>([&](InstallmentForm& w) {
                    w.Text1->setText(QString::number(installments));
                    clickShown(w.Command1);
                    return w.result();
                });
                clickShown(f.Command8);
            } else {
                clickShown(f.Cmd1);
            }
            clickShown(f.Command3); // 更多功能 >> again
            // Widened again: no reminder and no fee.
            offWhenWide = f.Option1->isChecked() && !f.Check2->isChecked();
        });
        QVERIFY(hidden);
        const Ledger& ledger = fx.env.ctx.ledger;
        // One entry for a plain add, three for installments, and never a fee entry: a count of 2
        // or 4.
        QCOMPARE(ledger.EntryCount, 1 + std::max(installments, 1)); // no fee entry
        for (int i = 1; i < ledger.EntryCount; ++i) {
            // 250 is stored as 25000 in each entry.
            QCOMPARE(ledger.Entries[i].Amount.value(), 25000.0);
            // No entry carries a reminder.
            QCOMPARE(ledger.EntryNotes[i].RemindOn, qint16(0));
            QCOMPARE(ledger.EntryNotes[i].RemindDays, qint16(0));
        }
        QVERIFY(offWhenWide);
    }

    // An entry's reminder is its data: 編輯 and 新增 (a copy of the selected row) open the
    // window wide on an entry that carries one, whatever width the window was closed in,
    // and store it as shown.
    // clang-format off
    void entryReminderOpensWide_data() {
        // Whether the entry is edited or copied through New.
        QTest::addColumn<bool>("edit");
        // The reminder the built entry carries.
        QTest::addColumn<int>("days"); // -1 no reminder, 0 on the day
        // Whether the window must open wide.
        QTest::addColumn<bool>("wide");
        QTest::newRow("edit, days before") << true << 7 << true;
        QTest::newRow("edit, on the day") << true << 0 << true;
        QTest::newRow("copy, days before") << false << 7 << true;
        QTest::newRow("copy, on the day") << false << 0 << true;
        QTest::newRow("edit, none") << true << -1 << false;
        QTest::newRow("copy, none") << false << -1 << false;
    }
    // clang-format on
    void entryReminderOpensWide() {
        // A reminder in the entry opens the window wide, and storing keeps the reminder as it is
        // shown.
        QFETCH(bool, edit);
        QFETCH(int, days);
        QFETCH(bool, wide);
        Fixture fx;
        fx.b.entry("2024/01/02", "E-餐飲費", "A-現金", 10000, "午餐");
        // The reminder is set on the entry built just before.
        if (days >= 0) fx.b.remind(days);
        fx.open();
        fx.list("A-現金");
        fx.form->Liv1->setCurrentIndex(fx.row(0).index());
        bool opened = false, shown = false;
        QString optionShown, daysShown;
        fx.env.modal.on<InputForm>([&](InputForm& f) {
            // Pending events run before visibility and the options are read.
            QCoreApplication::processEvents();
            opened = f.isWide();
            shown = f.Frame1->isVisible();
            // The name of the option that is checked.
            for (QRadioButton* o : {f.Option1, f.Option2, f.Option3})
                if (o->isChecked()) optionShown = o->objectName();
            daysShown = f.Text4->text();
            // An edit closes on storing; an add stays open and is closed with Cmd2.
            clickShown(f.Cmd1);
            if (f.isVisible()) clickShown(f.Cmd2);
            return f.result();
        });
        // Editing goes through the double-click; copying goes through the New menu command, which
        // starts from the selected row.
        if (edit)
            fx.form->Liv1_DblClick();
        else
            fx.form->MenuTools_New->trigger();
        QCOMPARE(opened, wide);
        QCOMPARE(shown, wide);
        // No reminder is Option1, on the day is Option2, days before is Option3.
        QCOMPARE(optionShown, days < 0 ? "Option1" : days == 0 ? "Option2" : "Option3");
        if (days > 0) QCOMPARE(daysShown, QString::number(days));
        QCOMPARE(fx.boxes(), QStringList());
        const Ledger& ledger = fx.env.ctx.ledger;
        // An edit keeps the count at 2; a copy adds a second entry, for 3.
        QCOMPARE(ledger.EntryCount, edit ? 2 : 3);
        // The last stored entry is the edited one or the copy.
        const EntryNote& stored = ledger.EntryNotes[size_t(ledger.EntryCount - 1)];
        // A reminder is stored as RemindOn -1 with the days: 7 days gives -1 and 7, on the day
        // gives -1 and 0, none gives 0 and 0.
        QCOMPARE(stored.RemindOn, qint16(days < 0 ? 0 : -1));
        QCOMPARE(stored.RemindDays, qint16(std::max(days, 0)));
    }

    // The narrow window is as high after a switch to wide and back (or after opening wide)
    // as when it opened narrow: no empty band is left under the invoice row.
    void narrowHeightAfterWide_data() {
        // Whether the second window opens wide from the saved setting.
        QTest::addColumn<bool>("openedWide");
        QTest::newRow("narrow, wide and back") << false;
        QTest::newRow("opened wide, narrowed") << true;
    }
    // The narrow height after a switch to wide and back must match the height of a window that
    // opened narrow.
    void narrowHeightAfterWide() {
        QFETCH(bool, openedWide);
        Fixture fx;
        // The gap between the status bar's top and the lower of the invoice box's bottom and the
        // expand button's bottom.
        auto bandUnderFields = [](InputForm& f) {
            QCoreApplication::processEvents();
            const int lowest = std::max(f.Text6->mapTo(&f, QPoint(0, f.Text6->height())).y(),
                                        f.Command3->mapTo(&f, QPoint(0, f.Command3->height())).y());
            return f.StatusBar1->mapTo(&f, QPoint(0, 0)).y() - lowest;
        };
        int narrowBand = -1, narrowHeight = -1, band = -1, height = -1;
        fx.addWith("A-現金", [&](InputForm& f) {
            f.show();
            // The first window opens narrow and gives the heights to compare against.
            narrowBand = bandUnderFields(f);
            narrowHeight = f.height();
        });
        // The saved caption makes the next window open wide, as optionsAndWidthRemembered shows.
        if (openedWide) QVERIFY(fx.env.settings.SaveSetting("InputForm", "More", "<< 關閉"));
        fx.addWith("A-現金", [&](InputForm& f) {
            f.show();
            // A window that opened narrow is widened here first.
            if (!openedWide) clickShown(f.Command3);
            QVERIFY(f.isWide());
            clickShown(f.Command3);
            QVERIFY(!f.isWide());
            band = bandUnderFields(f);
            height = f.height();
        });
        // The gap and the window height both match the narrow window's.
        QCOMPARE(band, narrowBand);
        QCOMPARE(height, narrowHeight);
    }

    // The day buttons move the date by one day, Cmd4 sets today, and the calculator and help
    // commands go through the shell.
    void dateButtonsAndMenuCommands() {
        Fixture fx;
        QDate back, forward, today;
        fx.addWith("A-現金", [&](InputForm& f) {
            f.DTPicker1->setDate(QDate(2024, 1, 1));
            // Command7 moves back one day: 1 January 2024 gives 31 December 2023.
            f.Command7->click();
            back = f.DTPicker1->date();
            f.Command9->click();
            // Command9 twice moves forward two days: 2 January 2024.
            f.Command9->click();
            forward = f.DTPicker1->date();
            // Today comes from the test's clock, not from the system.
            f.Cmd4->click();
            today = f.DTPicker1->date();
            // The shell reports that the calculator could not start, so the command shows a
            // warning.
            fx.env.shell.calculatorResult = false;
            f.Cal->trigger();
            f.Help->trigger();
        });
        QCOMPARE(fx.env.prompts.texts("warning"), QStringList{"找不到小算盤程式!"});
        // Help opens exactly one URL.
        QCOMPARE(fx.env.shell.openedUrls.size(), 1);
        QCOMPARE(back, QDate(2023, 12, 31));
        QCOMPARE(forward, QDate(2024, 1, 2));
        QCOMPARE(today, fx.env.clock.today());
    }
};

// QTEST_MAIN builds the application and runs every slot in the class.
QTEST_MAIN(TestInputForm)
#include "tst_inputform.moc"
