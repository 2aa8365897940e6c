// The entry window: load and unload, activation, status text, byte counters and note,
// date buttons and the commands that open other programs.
#include "entry/inputform.h"
#include "platform/webpages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "platform/clock.h"
#include "platform/codec.h"
#include "platform/desktop/windowroutines.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "store/amounts.h"
#include "store/appcontext.h"
#include "windowparts/mainview.h"

InputForm::InputForm(AppContext& ctx, MainView& main, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_main(main) {
    setObjectName(QStringLiteral("InputForm"));
    buildControls();
    buildMenu();
    connectHandlers();

    // Load: drop-down heights (400, 300 and 200 pixels of rows), options, width, keypad state.
    BoundDropHeight(Cob2, 20);
    BoundDropHeight(Cob3, 15);
    BoundDropHeight(Cob4, 15);
    BoundDropHeight(Combo3, 15);
    BoundDropHeight(Combo1, 10);
    loadOptions(); // and the width
    Label8->clear();
    m_keypad.PendingOperator = 0;
}

InputForm::~InputForm() = default;

// ---- Show and close -----------------------------------------------------------------------

void InputForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

// Also when the window is active again after one of its own modal windows closed (quick
// entries, installments, the note editor): typing replaces the amount.
void InputForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void InputForm::Form_Activate() {
    Text2->setFocus();
    Text2->selectAll();
}

void InputForm::done(int result) {
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void InputForm::Form_Unload() {
    if (InputState == 0) {
        m_main.ListAccountRecords(FindAccountIndex(m_ctx.ledger, m_main.SelectedNodeKey()));
        m_main.SelectLastRow();
    }
    saveOptions();
}

void InputForm::SetStatusText(const QString& text) {
    if (auto* panel = StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel1")))
        panel->setText(text);
}

QString InputForm::StatusText() const {
    auto* panel = StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel1"));
    return panel ? panel->text() : QString();
}

// ---- Counters and note ------------------------------------------------------------------

void InputForm::UpdateDetailCounter(bool remark) {
    const int n = Ansi::byteLength(Combo3->currentText());
    QString text = QStringLiteral("明細字數: ") + QString::number(n);
    if (remark && n > 60) text += QStringLiteral(" (超過上限60字，請縮減字數)");
    Label13->setText(text);
}

void InputForm::UpdateNoteCounter(bool remark) {
    const int n = Ansi::byteLength(NoteText());
    QString text = QStringLiteral("備註字數: ") + QString::number(n);
    if (remark && n > 5000) text += QStringLiteral(" (超過上限5000字，請縮減字數)");
    Label14->setText(text);
    // Where the column is narrower than designed the remark wraps onto more lines: the row
    // grows with them instead of drawing them over its neighbours.
    const int lines = Label14->width() > 0 ? Label14->heightForWidth(Label14->width()) : 0;
    if (lines > Label14->minimumHeight()) {
        Label14->setMinimumHeight(lines);
        fitHeight(width());
    }
}

QString InputForm::NoteText() const {
    QString note = Text1->toPlainText();
    note.replace(u'\n', QStringLiteral("\r\n"));
    return note;
}

void InputForm::SetNoteText(const QString& note) {
    Text1->setPlainText(note);
}

// ---- Dates and commands -------------------------------------------------------------------

void InputForm::Cmd4_Click() {
    DTPicker1->setDate(m_ctx.services.clock().today());
}

void InputForm::Command7_Click() {
    DTPicker1->setDate(DTPicker1->date().addDays(-1));
}

void InputForm::Command9_Click() {
    DTPicker1->setDate(DTPicker1->date().addDays(1));
}

void InputForm::Help_Click() {
    OpenWebPage(m_ctx.services.shell(), m_ctx.services.prompts(), WebPages::Tutorial);
}

void InputForm::Cal_Click() {
    if (!m_ctx.services.shell().startCalculator())
        m_ctx.services.prompts().warning(QStringLiteral("找不到小算盤程式!"));
}
