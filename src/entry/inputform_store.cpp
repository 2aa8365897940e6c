// The entry window's commands that change the ledger: store, fee toggle, clear fields,
// swap, store as quick entry, installments, note editor.
#include "entry/inputform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "entry/entryrows.h"
#include "entry/installmentform.h"
#include "entry/quickform.h"
#include "platform/clock.h"
#include "platform/modalrunner.h"
#include "platform/prompts.h"
#include "platform/runtime.h"
#include "platform/settingsstore.h"
#include "rules/entry/entrycommands.h"
#include "setup/accountnoteform.h"
#include "store/amounts.h"
#include "store/appcontext.h"
#include "store/figures.h"
#include "windowparts/mainview.h"

namespace {
// Section under which Check2_Click reads the fee defaults and SaveFeeDefaults writes them; both
// must use the same name for a saved default to be found again.
const QString Section = QStringLiteral("InputForm");
}

// Copies the entry controls into one EntryFields snapshot, so the store rules work on text and
// flags rather than on widgets. Each *Chosen flag is kept apart from the text, so the rules can
// tell a combo with no item chosen (index -1) from one with an item chosen.
EntryFields InputForm::ReadFields() const {
    EntryFields f;
    f.date = Runtime::dateText(DTPicker1->date());
    f.account1Chosen = Cob2->currentIndex() >= 0;
    f.account1 = Cob2->currentText();
    f.account2Chosen = Cob3->currentIndex() >= 0;
    f.account2 = Cob3->currentText();
    f.amount = Text2->text();
    f.rate = Text3->text();
    f.detail = Combo3->currentText();
    f.note = NoteText();
    f.invoice = Text6->text();
    // A colour combo with nothing chosen reports -1, which is stored as colour 0.
    f.colour = std::max(0, ColorCombo->currentIndex());
    // Option3 is tested first, so DaysBefore wins if both were checked; with neither checked the
    // reminder is None.
    f.reminder = Option3->isChecked()   ? EntryRules::Reminder::DaysBefore
                 : Option2->isChecked() ? EntryRules::Reminder::SameDay
                                        : EntryRules::Reminder::None;
    f.remindDays = Text4->text();
    f.fee = Check2->isChecked();
    f.fee1Chosen = Cob4->currentIndex() >= 0;
    f.fee1 = Cob4->currentText();
    f.fee2Chosen = Cob5->currentIndex() >= 0;
    f.fee2 = Cob5->currentText();
    f.feeAmount = Text5->text();
    f.feeDetail = Combo1->currentText();
    f.keepDetail = Check1->isChecked();
    f.rateInNote = Set_ExchangeRate->isChecked();
    return f;
}

// Writes back only the fields the store rules can leave changed in f. Comparing first leaves
// unchanged boxes alone, so their cursor and selection stay put and they emit no change signal.
void InputForm::ShowCorrections(const EntryFields& f) {
    auto put = [](QLineEdit* box, const QString& text) {
        if (box->text() != text) box->setText(text);
    };
    put(Text3, f.rate);
    put(Text4, f.remindDays);
    put(Text5, f.feeAmount);
    put(Text6, f.invoice);
    if (NoteText() != f.note) SetNoteText(f.note);
}

// Maps the message kind to the prompt of the same kind; a kind outside the three cases shows
// nothing.
void InputForm::showBox(const EntryMessage& m) {
    Prompts& prompts = m_ctx.services.prompts();
    switch (m.kind) {
    case EntryMessage::Kind::Information:
        prompts.information(m.text);
        break;
    case EntryMessage::Kind::Warning:
        prompts.warning(m.text);
        break;
    case EntryMessage::Kind::Plain:
        prompts.plain(m.text);
        break;
    }
}

void InputForm::CountAdded(int entries) {
    na = qint16(na + entries);
    SetStatusText(QStringLiteral("您已經新增 ") + QString::number(na) + QStringLiteral(" 筆記錄"));
}

// InputState 1 means an existing entry is being edited; any other value stores a new one. On a
// refusal, the message is shown and the window keeps its fields. After a store, an edit closes the
// window, while a new entry is counted and the fields are cleared or the amount is made ready for
// the next entry.
void InputForm::Cmd1_Click() {
    Ledger& ledger = m_ctx.ledger;
    EntryFields f = ReadFields();
    const bool editing = InputState == 1;
    StoreResult r;
    // The main window lists an edited entry anew: its row is selected again.
    const KeptRows edited = editing ? m_main.KeepCurrentRow() : KeptRows();
    {
        // A new entry's rows are put into the main list here (refreshAfterAdd): the main
        // window learns of the entry once they are there. An edited one it lists itself.
        const Ledger::ChangeScope scope(ledger);
        // An index of 0 asks for a new entry; otherwise the main window's edited entry is
        // overwritten.
        r = StoreEntry::store(ledger, f, editing ? m_main.EditedEntry() : 0);
        // Corrections are shown before the status is checked, so even a refused store leaves the
        // boxes holding the values the rules put into f.
        ShowCorrections(f);
        if (r.status != StoreResult::Status::Stored) {
            // The message is shown while the change scope is still open. Returning then skips the
            // count, the detail list and the clearing.
            showBox(r.message);
            return;
        }
        if (!editing) refreshAfterAdd(r, f);
    }
    // This runs after the scope has closed, when the main window has listed the edited entry anew.
    if (editing) m_main.SelectKeptRows(edited);

    // A detail the rules added joins Combo3's drop-down for later entries. A full list only warns;
    // the entry itself is already stored.
    if (r.detailText == StoreResult::DetailText::Added)
        Combo3->addItem(f.detail);
    else if (r.detailText == StoreResult::DetailText::ListFull)
        m_ctx.services.prompts().warning(StoreEntry::detailListFullMessage());
    Check1->setChecked(false);

    // An edit ends the dialog here; counting and clearing apply only to new entries.
    if (InputState == 1) {
        accept();
        return;
    }
    // A stored fee is an entry of its own (feeIndex not 0), so one store with a fee adds 2 to the
    // count, e.g. 3 becomes 5.
    CountAdded(r.feeIndex != 0 ? 2 : 1);
    // If any of Clear_Type1 to 4 is checked, AllClear_Click applies every chosen clear option, 0
    // and 5 included. Otherwise the amount box gets focus with its text selected, so the next
    // typed amount replaces it.
    if (Clear_Type1->isChecked() || Clear_Type2->isChecked() || Clear_Type3->isChecked() ||
        Clear_Type4->isChecked()) {
        AllClear_Click();
    } else {
        Text2->setFocus();
        Text2->selectAll();
    }
}

// Runs inside Cmd1_Click's change scope. If neither side of the entry is the account the main list
// shows, the main view switches to the entry's second account. Otherwise provisional rows for the
// entry, and for its fee if any, are appended to the shown list.
void InputForm::refreshAfterAdd(const StoreResult& r, const EntryFields& f) {
    const QString listed = m_main.SelectedNodeKey();
    const bool listedSide = f.account1 == listed || f.account2 == listed;
    if (!listedSide) {
        m_main.ShowAccountNode(f.account2);
    } else {
        // Every appended entry row carries ClockIcon, with ReminderRed added when a reminder is
        // set; the fee row carries no flags.
        int flags = EntryRows::ClockIcon;
        if (f.reminder != EntryRules::Reminder::None) flags |= EntryRows::ReminderRed;
        EntryRows::AppendProvisionalRow(m_main, m_ctx, r.index, flags);
        if (r.feeIndex != 0)
            EntryRows::AppendProvisionalRow(m_main, m_ctx, r.feeIndex, EntryRows::NoFlags);
    }
    // A fee that found no room is reported whichever way the list was refreshed.
    if (f.fee) {
        if (r.feeNoRoom) m_ctx.services.prompts().warning(StoreEntry::feeNoRoomMessage());
        // Fee defaults are saved whenever the entry had a fee, even when the fee found no room.
        SaveFeeDefaults();
    }
    // Selecting the last row after the appends selects the newest row, which is the fee's row when
    // a fee was added.
    if (listedSide) m_main.SelectLastRow();
}

// Only the first fee account is saved. Check2_Click takes the second from Cob3 instead.
void InputForm::SaveFeeDefaults() {
    SettingsStore& settings = m_ctx.services.settings();
    SaveSettingQuietly(settings, Section, QStringLiteral("Type1"), Cob4->currentText());
    SaveSettingQuietly(settings, Section, QStringLiteral("Amount"), Text5->text());
    SaveSettingQuietly(settings, Section, QStringLiteral("Note"), Combo1->currentText());
}

// Unticking disables the fee controls and empties them: no accounts, amount "0", empty detail.
// ReadFields then finds no fee left over. Ticking enables them and fills in the saved defaults.
void InputForm::Check2_Click() {
    const bool on = Check2->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Cob4), static_cast<QWidget*>(Cob5),
                       static_cast<QWidget*>(Text5), static_cast<QWidget*>(Combo1)})
        w->setEnabled(on);
    if (!on) {
        Cob4->setCurrentIndex(-1);
        Cob5->setCurrentIndex(-1);
        Text5->setText(QStringLiteral("0"));
        Combo1->setEditText(QString());
        return;
    }
    const SettingsStore& settings = m_ctx.services.settings();
    // With no fee accounts listed, no account is chosen, but the amount and detail defaults are
    // still filled in.
    if (Cob4->count() > 0) {
        const QString stored = settings.GetSetting(Section, QStringLiteral("Type1"), QString());
        int choice = -1;
        // With nothing saved, the first item whose kind code is KindExpense is chosen; otherwise
        // the item equal to the saved name. If neither is found, index 0 is used.
        for (int i = 0; i < Cob4->count() && choice < 0; ++i) {
            const QString item = Cob4->itemText(i);
            if (stored.isEmpty() ? PrefixKindCode(item) == KindExpense : item == stored) choice = i;
        }
        Cob4->setCurrentIndex(choice >= 0 ? choice : 0);
        // The fee is paid from the second account or from nothing chosen yet: never from
        // an account the user did not pick.
        Cob5->setCurrentIndex(
            Cob5->findText(Cob3->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // With nothing saved, the amount is "0" and the detail is the standard fee text.
    Text5->setText(settings.GetSetting(Section, QStringLiteral("Amount"), QStringLiteral("0")));
    Combo1->setEditText(
        settings.GetSetting(Section, QStringLiteral("Note"), QStringLiteral("手續費")));
}

// Each Clear_Type box clears its own field independently: 0 the date (set to today), 1 the amount,
// 2 the detail, 3 Text1, 4 the invoice, 5 the colour. Focus always returns to the amount box.
void InputForm::AllClear_Click() {
    if (Clear_Type0->isChecked()) DTPicker1->setDate(m_ctx.services.clock().today());
    if (Clear_Type1->isChecked()) {
        Text2->setText(QStringLiteral("0"));
        Text2->selectAll();
        Check1->setChecked(false);
        // Drops any pending keypad operator together with the amount it would apply to.
        m_keypad.PendingOperator = 0;
    }
    if (Clear_Type2->isChecked()) Combo3->setEditText(QString());
    if (Clear_Type3->isChecked()) Text1->clear();
    if (Clear_Type4->isChecked()) Text6->clear();
    if (Clear_Type5->isChecked()) ColorCombo->setCurrentIndex(0);
    Text2->setFocus();
}

// Hands both item lists and both current texts to swapAccounts. It returns the two indexes to
// choose, or nothing when the swap is refused; on a refusal a plain message is shown and both
// choices stay as they were.
void InputForm::Command11_Click() {
    QStringList firstItems, secondItems;
    for (int i = 0; i < Cob2->count(); ++i)
        firstItems << Cob2->itemText(i);
    for (int i = 0; i < Cob3->count(); ++i)
        secondItems << Cob3->itemText(i);
    const auto choice = EntryCommands::swapAccounts(Cob2->currentText(), Cob3->currentText(),
                                                    firstItems, secondItems);
    if (!choice) {
        m_ctx.services.prompts().plain(EntryCommands::swapRefusedMessage());
        return;
    }
    // The indexes are positions in the lists passed in: first for Cob2, second for Cob3.
    Cob2->setCurrentIndex(choice->first);
    Cob3->setCurrentIndex(choice->second);
}

// Stores the current fields as a quick entry and changes no ledger entry. On success the rate box
// is the only field written back.
void InputForm::Command5_Click() {
    EntryFields f = ReadFields();
    const auto refusal = EntryCommands::storeQuickEntry(m_ctx.ledger, f);
    if (refusal) {
        showBox(*refusal);
        return;
    }
    if (Text3->text() != f.rate) Text3->setText(f.rate);
    m_ctx.services.prompts().information(EntryCommands::quickEntryAddedMessage());
}

void InputForm::Command2_Click() {
    // The quick-entry form is given this window, so applying a quick entry fills these fields.
    QuickForm form(m_ctx, m_main, *this, this);
    m_ctx.services.modal().run(form);
}

// The note editor writes its text back however it was closed; it has no cancel.
void InputForm::Command1_Click() {
    // The editor starts from the current note. Once it closes, its text replaces the note and the
    // counter is refreshed to match.
    AccountNoteForm form(m_ctx, this);
    form.SetUpNoteEditor(NoteText());
    m_ctx.services.modal().run(form);
    SetNoteText(form.Text());
    UpdateNoteCounter();
}

void InputForm::Command8_Click() {
    // The instalment form is given both the main view and this window, and runs modally.
    InstallmentForm form(m_ctx, m_main, *this, this);
    m_ctx.services.modal().run(form);
}
