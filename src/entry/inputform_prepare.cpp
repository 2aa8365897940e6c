// The entry window's preparation by its opener: a new entry, a copy of an entry, an edit.
#include "entry/inputform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/clock.h"
#include "platform/desktop/windowroutines.h"
#include "platform/runtime.h"
#include "rules/entry/entryrules.h"
#include "store/accountnames.h"
#include "store/appcontext.h"
#include "store/figures.h"
#include "windowparts/mainview.h"

namespace {

// The previous items are replaced, not added to.
void offerAccounts(QComboBox* box, const Ledger& ledger, unsigned kinds) {
    box->clear();
    box->addItems(AccountNames::ofKinds(ledger, kinds));
    box->setCurrentIndex(-1); // a filled list offers its items, it chooses none
}

// Selects the item equal to text (setting the index runs the window's own click handling);
// no such item leaves the list without selection.
void selectItem(QComboBox* box, const QString& text) {
    // findText gives -1 when no item matches, and -1 clears the selection.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Searches in list order, so the first match wins; with no match the list is left unselected.
void selectFirstStartingWith(QComboBox* box, const QString& prefix) {
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).startsWith(prefix)) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->setCurrentIndex(-1);
}

QString amountText(const TaggedNumber& amount) {
    // Stored amounts are in hundredths: 12345 is shown as the text of 123.45.
    return EntryRules::numberText(amount.value() / 100.0);
}

} // namespace

// Selects the entry's two accounts by comparing the stored fixed texts with the account
// table, as the lists hold the table's names.
void InputForm::selectEntryAccounts(const EntryCore& e) {
    const Ledger& ledger = m_ctx.ledger;
    Cob2->setCurrentIndex(-1);
    Cob3->setCurrentIndex(-1);
    // The table is walked from 1, and each account is tested against both of the entry's accounts.
    // Matching uses the untrimmed stored names, but selecting uses the trimmed ones, since the
    // lists hold the trimmed names.
    for (int k = 1; k < ledger.AccountCount; ++k) {
        const AccountRecord& a = ledger.Accounts[size_t(k)];
        if (e.Account1 == a.Name) selectItem(Cob2, a.Name.trimmed());
        if (e.Account2 == a.Name) selectItem(Cob3, a.Name.trimmed());
    }
}

void InputForm::setReminderOptions(const EntryNote& note) {
    // A reminder with a day count checks Option3 and shows the count; a reminder with zero days
    // checks Option2.
    if (note.RemindOn == 0) return; // the options keep the window's initial state
    if (note.RemindDays != 0) {
        Option3->setChecked(true);
        Text4->setText(QString::number(note.RemindDays));
    } else {
        Option2->setChecked(true);
    }
}

void InputForm::fitDropWidths() {
    FitComboDropWidth(Cob2);
    FitComboDropWidth(Cob3);
    FitComboDropWidth(Cob4);
}

void InputForm::setColour(int index) {
    // An index outside the colour list falls back to the first colour.
    ColorCombo->setCurrentIndex(index >= 0 && index < ColorCombo->count() ? index : 0);
}

void InputForm::setCounters() {
    UpdateDetailCounter(false);
    UpdateNoteCounter(false);
}

// Starts from today, amount 0 and rate 1, then picks the accounts from the main view's selected
// node. An asset or liability node goes to the second list, with the first "E-" account in the
// first. An income or expense node goes to the first list, with "A-現金" in the second. Any other
// node is tried in the second list only.
void InputForm::PrepareNew() {
    const Ledger& ledger = m_ctx.ledger;
    setWindowTitle(QStringLiteral("新增記錄"));
    DTPicker1->setDate(m_ctx.services.clock().today());
    Text2->setText(QStringLiteral("0"));
    Text3->setText(QStringLiteral("1"));
    Text5->setText(QStringLiteral("0"));
    Combo3->setEditText(QString());
    InputState = 0;

    offerAccounts(Cob2, ledger, AccountKinds::FirstSide);
    offerAccounts(Cob4, ledger, AccountKinds::FirstSide);
    offerAccounts(Cob3, ledger, AccountKinds::SecondSide);
    offerAccounts(Cob5, ledger, AccountKinds::AssetLiability);

    const QString key = m_main.SelectedNodeKey();
    if (IsAssetOrLiabilityName(key)) {
        selectFirstStartingWith(Cob2, QStringLiteral("E-"));
        selectItem(Cob3, key);
    } else if (const int kind = PrefixKindCode(key); kind == KindIncome || kind == KindExpense) {
        selectItem(Cob2, key);
        selectItem(Cob3, QStringLiteral("A-現金"));
    } else {
        selectItem(Cob3, key);
    }

    // The drop widths are fitted after every list is filled, so they measure the names now
    // offered.
    fitDropWidths();
    setColour(0);
    SetStatusText(QStringLiteral("尚未新增記錄"));
    na = 0;
}

void InputForm::PrepareCopy(int i, const CopyClears& clears) {
    const Ledger& ledger = m_ctx.ledger;
    const EntryCore& e = ledger.Entries[size_t(i)];
    offerAccounts(Cob2, ledger, AccountKinds::FirstSide);
    // When copying, the fee list offers only expense accounts.
    offerAccounts(Cob4, ledger, AccountKinds::Expense);
    offerAccounts(Cob3, ledger, AccountKinds::SecondSide);
    offerAccounts(Cob5, ledger, AccountKinds::AssetLiability);
    selectEntryAccounts(e);
    fitDropWidths();

    // A date that does not parse leaves the picker's current date.
    if (const auto date = Runtime::parseDate(e.Date.trimmed())) DTPicker1->setDate(*date);
    Text2->setText(amountText(e.Amount));
    Combo3->setEditText(Runtime::trimBlanks(e.Detail.trimmed()));
    Text1->setPlainText(EntryRules::shownNote(ledger, i));
    Text6->setText(ledger.EntryStyles[size_t(i)].InvoiceLetters.trimmed() +
                   ledger.EntryInvoices[size_t(i)].InvoiceDigits.trimmed());
    Text3->setText(QStringLiteral("1"));
    setColour(ledger.EntryStyles[size_t(i)].ColourIndex);

    setWindowTitle(QStringLiteral("新增記錄"));
    // The clears run after the fill, so each cleared field ends empty or at its default whatever
    // the source entry held.
    if (clears.date) DTPicker1->setDate(m_ctx.services.clock().today());
    if (clears.amount) Text2->setText(QString());
    if (clears.detail) Combo3->setEditText(QString());
    if (clears.note) Text1->setPlainText(QString());
    if (clears.invoice) Text6->setText(QString());
    if (clears.colour) setColour(0);
    // The counters are set after the clears, so they count the text now shown.
    setCounters();
    setReminderOptions(ledger.EntryNotes[size_t(i)]);
    // Runs after the reminder options are set, so an entry carrying a wide-area option opens the
    // wide window.
    showHiddenOptions();

    InputState = 0;
    SetStatusText(QStringLiteral("尚未新增記錄"));
    na = 0;
}

// Unlike the other two preparations, this refills only the two account lists and leaves Cob4 and
// Cob5 as they are.
void InputForm::PrepareEdit(int i) {
    const Ledger& ledger = m_ctx.ledger;
    const EntryCore& e = ledger.Entries[size_t(i)];
    offerAccounts(Cob2, ledger, AccountKinds::FirstSide);
    offerAccounts(Cob3, ledger, AccountKinds::SecondSide);
    selectEntryAccounts(e);
    fitDropWidths();

    Text2->setText(amountText(e.Amount));
    Combo3->setEditText(e.Detail.trimmed());
    Text1->setPlainText(EntryRules::shownNote(ledger, i));
    Text6->setText(ledger.EntryStyles[size_t(i)].InvoiceLetters.trimmed() +
                   ledger.EntryInvoices[size_t(i)].InvoiceDigits.trimmed());
    Text3->setText(QStringLiteral("1"));
    setColour(ledger.EntryStyles[size_t(i)].ColourIndex);
    setCounters();

    setWindowTitle(QStringLiteral("編輯記錄"));
    if (const auto date = Runtime::parseDate(e.Date.trimmed())) DTPicker1->setDate(*date);
    setReminderOptions(ledger.EntryNotes[size_t(i)]);
    showHiddenOptions();

    // The store and close buttons are relabelled, the extra button is hidden, the fee option is
    // locked, and InputState becomes 1 instead of the 0 that new entries and copies use.
    Cmd1->setText(QStringLiteral("變更"));
    Cmd2->setText(QStringLiteral("取消"));
    Command8->setVisible(false);
    Check2->setEnabled(false);
    InputState = 1;
}
