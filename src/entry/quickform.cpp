// The quick-entry list: load and unload, listing, filter items, apply, delete, moves, and
// the two commands that open the editor.
#include "entry/quickform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "entry/inputform.h"
#include "entry/quickedit.h"
#include "platform/codec.h"
#include "platform/desktop/columnwidths.h"
#include "platform/desktop/ownwidths.h"
#include "platform/desktop/windowroutines.h"
#include "platform/modalrunner.h"
#include "platform/prompts.h"
#include "platform/runtime.h"
#include "platform/settingsstore.h"
#include "store/appcontext.h"
#include "store/figures.h"
#include "windowparts/imagelist.h"
#include "windowparts/listfont.h"
#include "windowparts/mainview.h"
#include "windowparts/plainbutton.h"

namespace {

// This window's own size is stored under OwnSection, while the list's column widths and filter
// index are stored under ListSection.
const QString OwnSection = QStringLiteral("QuickForm");
const QString ListSection = QStringLiteral("InputForm"); // column widths and filter
const QString All = QStringLiteral("全部");
// Sizes are in twips. They are converted to pixels on load and back to twips on close, so the
// stored values do not depend on screen resolution.
constexpr int DesignedWidthTwips = 11295;
constexpr int DesignedHeightTwips = 8235;
constexpr int MinWidthTwips = 8500;
constexpr int MinHeightTwips = 5000;
// Default widths in twips for the six shown columns 0 to 5, used when LW1 to LW6 are missing or
// not whole numbers.
constexpr int ColumnTwips[6] = {300, 1950, 1950, 1200, 2325, 2925};

// The slot is stored both as hidden text and as UserRole data; SlotOf reads the data as an int, so
// the ledger slot does not depend on the text. The icon comes from the kind of Account1.
QTreeWidgetItem* rowOf(const QuickEntry& q, int slot) {
    auto* row = new QTreeWidgetItem;
    row->setIcon(0, ImageList2::icon(ImageList2::kindImage(q.Account1)));
    row->setText(1, q.Account1);
    row->setText(2, q.Account2);
    row->setText(3, q.Amount);
    row->setText(4, q.Detail);
    row->setText(5, q.Note);
    row->setText(QuickForm::IndexColumn, QString::number(slot));
    row->setData(QuickForm::IndexColumn, Qt::UserRole, slot);
    return row;
}

} // namespace

// Controls are built before loadSettings, which sizes columns and fills Combo1, the filter combo.
QuickForm::QuickForm(AppContext& ctx, MainView& main, InputForm& input, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_main(main), m_input(input) {
    setObjectName(QStringLiteral("QuickForm"));
    setWindowTitle(QStringLiteral("快速入帳"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    buildControls();
    loadSettings();
}

QuickForm::~QuickForm() = default;

void QuickForm::buildControls() {
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Command4 = PlainButton(this, QStringLiteral("Command4"), QStringLiteral("套用"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(160);
    top->addWidget(Command4);
    top->addStretch(1);
    top->addWidget(Combo1);
    outer->addLayout(top);

    Liv1 = new QTreeWidget(this);
    Liv1->setObjectName(QStringLiteral("Liv1"));
    // Seven columns: the six shown ones plus IndexColumn, which holds each row's ledger slot.
    Liv1->setColumnCount(7);
    Liv1->setHeaderLabels({QString(), QStringLiteral("分類"), QStringLiteral("科目"),
                           QStringLiteral("金額"), QStringLiteral("明細"), QStringLiteral("備註"),
                           QStringLiteral("Index")});
    Liv1->setColumnHidden(IndexColumn, true);
    Liv1->header()->setMinimumSectionSize(0); // stored widths come back as they were
    Liv1->setRootIsDecorated(false);
    // Extended selection lets delete and edit act on many rows; apply and the moves act only on
    // the current row, and only while it is selected.
    Liv1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Liv1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter lets eventFilter turn the Delete key into a delete of the selected rows.
    Liv1->installEventFilter(this);
    outer->addWidget(Liv1, 1);

    auto* row = new QHBoxLayout;
    Command7 = PlainButton(this, QStringLiteral("Command7"), QStringLiteral("新增"));
    Command1 = PlainButton(this, QStringLiteral("Command1"), QStringLiteral("編輯"));
    Command3 = PlainButton(this, QStringLiteral("Command3"), QStringLiteral("刪除"));
    Command5 = PlainButton(this, QStringLiteral("Command5"), QStringLiteral("上移"));
    Command6 = PlainButton(this, QStringLiteral("Command6"), QStringLiteral("下移"));
    Command2 = PlainButton(this, QStringLiteral("Command2"), QStringLiteral("從現有記錄分析加入"));
    for (QPushButton* b : {Command7, Command1, Command3, Command5, Command6})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(Command2);
    outer->addLayout(row);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    outer->addWidget(StatusBar1);

    Menu_MenuTools = new QMenu(QStringLiteral("功能"), this);
    MenuTools_Edit = Menu_MenuTools->addAction(QStringLiteral("編輯(&E)"));
    MenuTools_Del = Menu_MenuTools->addAction(QStringLiteral("刪除(&D)"));

    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    // The edit and delete buttons share their handlers with the pop-up menu's actions.
    connect(Command1, &QPushButton::clicked, this, [this] { MenuTools_Edit_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { MenuTools_Del_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(MenuTools_Edit, &QAction::triggered, this, [this] { MenuTools_Edit_Click(); });
    connect(MenuTools_Del, &QAction::triggered, this, [this] { MenuTools_Del_Click(); });
    // activated fires only on a user's choice, not on setCurrentIndex. Code that changes the
    // filter therefore goes through ChooseFilter, which lists the rows itself.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    // A double-click applies the row just as Command4 does.
    connect(Liv1, &QTreeWidget::itemDoubleClicked, this, [this] { Command4_Click(); });
    connect(Liv1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Menu_MenuTools->popup(Liv1->viewport()->mapToGlobal(at)); });
}

// ---- Load and unload ----------------------------------------------------------------------

void QuickForm::loadSettings() {
    SettingsStore& s = m_ctx.services.settings();
    FlattenListHeader(Liv1);
    // Limits the drop-down to about 500 pixels. For example, a font 16 pixels high gives 500 / 20
    // = 25 items. qMax keeps the divisor at least 1.
    BoundDropHeight(Combo1, 500 / qMax(1, Combo1->fontMetrics().height() + 4));
    setMinimumSize(Runtime::twipsToPixels(MinWidthTwips), Runtime::twipsToPixels(MinHeightTwips));
    // A hand-edited value that is no whole number falls back to the designed one.
    resize(
        Runtime::twipsToPixels(
            StoredWholeNumber(s, OwnSection, QStringLiteral("Width")).value_or(DesignedWidthTwips)),
        Runtime::twipsToPixels(StoredWholeNumber(s, OwnSection, QStringLiteral("Height"))
                                   .value_or(DesignedHeightTwips)));
    // Settings LW1 to LW6 map to columns 0 to 5.
    for (int n = 1; n <= 6; ++n)
        Liv1->setColumnWidth(
            n - 1,
            Runtime::twipsToPixels(StoredWholeNumber(s, ListSection, QStringLiteral("LW%1").arg(n))
                                       .value_or(ColumnTwips[n - 1])));
    // Keeps the widths just set as the user's own. Form_Unload saves these rather than any width
    // later fitted to the amount texts.
    OwnColumnWidths::of(Liv1).takeWidths();
    ApplyLedgerListFont(Liv1, s);
    // The filter list must be filled before the stored index can be checked against its count.
    AccountsAddCombo();
    int v = StoredWholeNumber(s, ListSection, QStringLiteral("Combo1")).value_or(0);
    // A stored index that no longer fits is reset to 0 (All), e.g. 7 when deletions left only 5
    // items.
    if (v < 0 || v >= Combo1->count()) v = 0;
    // Combo1's signals were blocked while it was filled, so the listing has to be started
    // explicitly.
    ChooseFilter(v);
}

// Closing is refused while m_analysing is set. m_unloaded makes the settings save run once even if
// done is called again.
void QuickForm::done(int result) {
    if (m_analysing) return; // closing waits for the analysis to end
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void QuickForm::Form_Unload() {
    SettingsStore& s = m_ctx.services.settings();
    // One rewrite of the file for the whole close.
    const SettingsBatch once(s, m_ctx.services.prompts());
    SaveSettingQuietly(s, OwnSection, QStringLiteral("Width"),
                       QString::number(Runtime::pixelsToTwips(width())));
    SaveSettingQuietly(s, OwnSection, QStringLiteral("Height"),
                       QString::number(Runtime::pixelsToTwips(height())));
    // The user's widths, not the one 金額 was fitted to at this size.
    const OwnColumnWidths& own = OwnColumnWidths::of(Liv1);
    for (int n = 1; n <= 6; ++n)
        SaveSettingQuietly(s, ListSection, QStringLiteral("LW%1").arg(n),
                           QString::number(Runtime::pixelsToTwips(own.width(n - 1))));
    // The filter is saved by index, not by name; loadSettings bounds it against the rebuilt list.
    SaveSettingQuietly(s, ListSection, QStringLiteral("Combo1"),
                       QString::number(Combo1->currentIndex()));
}

// ---- Listing and filter ---------------------------------------------------------------------

void QuickForm::Combo1_Click() {
    // Rebuilds the list from the ledger. All lists every entry; an account name lists the entries
    // with that account on either side. Rows follow slot order.
    Liv1->clear();
    const Ledger& ledger = m_ctx.ledger;
    const QString filter = Combo1->currentText();
    QList<QTreeWidgetItem*> rows;
    // Valid slots run from 1 to QuickEntryCount - 1, as in EntryOf and in the delete and move
    // checks; slot 0 is never listed.
    for (int i = 1; i < ledger.QuickEntryCount; ++i) {
        const QuickEntry& q = ledger.QuickEntries[size_t(i)];
        if (filter == All || filter == q.Account1 || filter == q.Account2) rows << rowOf(q, i);
    }
    Liv1->addTopLevelItems(rows);
    FitColumnsToTexts(Liv1, {3}); // 金額 reads whole
    // The count is of the rows shown under the filter, not of all quick entries.
    StatusBar1->showMessage(QStringLiteral("共 %1 筆記錄").arg(rows.size()));
}

// Rebuilds the filter list: All, then each distinct account from either side of any entry. Signals
// stay blocked, and the list ends with no item chosen, so callers follow with ChooseFilter.
void QuickForm::AccountsAddCombo() {
    const QSignalBlocker blocker(Combo1);
    Combo1->clear();
    Combo1->addItem(All);
    QStringList names;
    const Ledger& ledger = m_ctx.ledger;
    for (int i = 1; i < ledger.QuickEntryCount; ++i) {
        const QuickEntry& q = ledger.QuickEntries[size_t(i)];
        for (const QString& name : {q.Account1, q.Account2})
            if (name != All && !names.contains(name)) names << name;
    }
    if (!names.isEmpty()) {
        // Grouped by kind prefix; the rest (the equity account) last.
        QStringList rest = names;
        // Kinds run from KindAsset to KindExpense in numeric order, and names of the same kind
        // keep their first-seen order. Names matching no kind stay in rest and come last. For
        // example, [expense A, asset B, X] becomes B, A, X.
        for (int kind = KindAsset; kind <= KindExpense; ++kind)
            for (const QString& name : names)
                if (PrefixKindCode(name) == kind) {
                    Combo1->addItem(name);
                    rest.removeOne(name);
                }
        Combo1->addItems(rest);
        FitComboDropWidth(Combo1);
    }
    Combo1->setCurrentIndex(-1);
}

// Sets the index without a signal and then lists explicitly, so the list is built once even when
// the index is unchanged.
void QuickForm::ChooseFilter(int index) {
    {
        const QSignalBlocker blocker(Combo1);
        Combo1->setCurrentIndex(index);
    }
    Combo1_Click();
}

QString QuickForm::StatusText() const {
    return StatusBar1->currentMessage();
}

// A null row gives slot 0, which every caller treats as no entry.
int QuickForm::SlotOf(const QTreeWidgetItem* row) {
    return row ? row->data(IndexColumn, Qt::UserRole).toInt() : 0;
}

// A slot outside 1 to QuickEntryCount - 1 yields an empty QuickEntry, so the caller gets blank
// fields.
QuickEntry QuickForm::EntryOf(const QTreeWidgetItem* row) const {
    const int slot = SlotOf(row);
    const Ledger& ledger = m_ctx.ledger;
    return slot >= 1 && slot < ledger.QuickEntryCount ? ledger.QuickEntries[size_t(slot)]
                                                      : QuickEntry();
}

// Called after every delete and every move that changes the ledger's quick-entry order.
void QuickForm::MarkQuickEntriesChanged() {
    m_ctx.ledger.markQuickEntriesChanged();
}

// ---- Apply ----------------------------------------------------------------------------------

void QuickForm::Command4_Click() {
    // The focus row counts only while it is selected: Ctrl+click leaves it current but not
    // selected, and nothing may be applied that the list does not show selected.
    const QTreeWidgetItem* row = Liv1->currentItem();
    // With an empty list, or no selected current row, nothing is applied and the dialog stays
    // open.
    if (Liv1->topLevelItemCount() == 0 || !row || !row->isSelected()) return;
    InputForm& f = m_input;

    // A text not in the list leaves that combo as it was. Setting an index that is already current
    // emits no change, so in that case the entry window's handler is called directly.
    auto choose = [](QComboBox* list, const QString& text, void (InputForm::*react)(),
                     InputForm& f) {
        const int at = list->findText(text);
        if (at < 0) return;
        if (list->currentIndex() == at)
            (f.*react)(); // the choice is made again: the entry window reacts as to a new one
        else
            list->setCurrentIndex(at);
    };
    const QuickEntry q = EntryOf(row);
    // Cob2 is chosen while ReleaseKindFilter is set to true, and the flag is set back to false
    // before Cob3 is chosen.
    f.ReleaseKindFilter(true);
    choose(f.Cob2, q.Account1, &InputForm::Cob2_Click, f);
    f.ReleaseKindFilter(false);
    choose(f.Cob3, q.Account2, &InputForm::Cob3_Click, f);

    f.Text2->setText(q.Amount);
    const QString detail = q.Detail;
    f.Combo3->setEditText(detail);
    // The counter shows the length in bytes of the ANSI encoding, not in characters. Above 60
    // bytes a request to shorten is appended, but the text is still filled in.
    int b = Ansi::byteLength(detail);
    f.Label13->setText(QStringLiteral("明細字數: %1").arg(b) +
                       (b > 60 ? QStringLiteral(" (超過上限60個字元，請縮減字數)") : QString()));
    const QString note = q.Note;
    // Stored CRLF line breaks become LF in the note box. The byte count uses the unconverted note,
    // so each break counts as stored.
    f.SetNoteText(QString(note).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    b = Ansi::byteLength(note);
    f.Label14->setText(
        QStringLiteral("備註字數: %1").arg(b) +
        (b > 5000 ? QStringLiteral(" (超過上限5000個字元，請縮減字數)") : QString()));
    // Every apply resets the rate to 1.
    f.Text3->setText(QStringLiteral("1"));
    // accept ends the dialog through done, which saves this window's settings.
    accept();
}

// ---- Delete and moves -------------------------------------------------------------------------

void QuickForm::MenuTools_Del_Click() {
    if (Liv1->topLevelItemCount() == 0) return;
    Ledger& ledger = m_ctx.ledger;
    bool marked = false;
    // Rows are only marked during the loop and compacted once afterwards, so the slots read from
    // later rows still point at their entries.
    for (int r = 0; r < Liv1->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = Liv1->topLevelItem(r);
        const int slot = SlotOf(row);
        if (!row->isSelected() || slot < 1 || slot >= ledger.QuickEntryCount) continue;
        ledger.markQuickEntryDeleted(slot);
        marked = true;
    }
    if (!marked) return; // nothing selected: nothing changes
    // Compacting renumbers the slots, which is why the list is rebuilt from the ledger afterwards.
    ledger.compactQuickEntries();
    MarkQuickEntriesChanged();

    // The filter name is kept across the rebuild and chosen again if still listed; otherwise All
    // is chosen.
    const QString t = Combo1->currentText();
    // This listing under the old filter shows whether any of its entries remain. If none do,
    // ChooseFilter(0) goes back to All; for example, deleting an account's last quick entry
    // returns the list to All.
    Combo1_Click();
    AccountsAddCombo();
    if (Liv1->topLevelItemCount() == 0) {
        ChooseFilter(0);
    } else {
        const int at = Combo1->findText(t);
        ChooseFilter(at < 0 ? 0 : at);
    }
}

void QuickForm::Command5_Click() {
    move(-1);
}

void QuickForm::Command6_Click() {
    move(1);
}

// Swaps the current row's ledger entry with its neighbour's (step -1 up, +1 down). The shown icon
// and texts are then swapped instead of relisting. The hidden slot column stays put, so each row
// keeps its position's slot, which now holds the other entry.
void QuickForm::move(int step) {
    QTreeWidgetItem* row = Liv1->currentItem();
    if (Liv1->topLevelItemCount() == 0 || !row || !row->isSelected()) return;
    const int s = Liv1->indexOfTopLevelItem(row);
    // Past either end topLevelItem returns null, so moving the first row up or the last row down
    // does nothing.
    QTreeWidgetItem* other = Liv1->topLevelItem(s + step);
    if (!other) return;
    Ledger& ledger = m_ctx.ledger;
    const int a = SlotOf(row), b = SlotOf(other);
    if (a < 1 || b < 1 || a >= ledger.QuickEntryCount || b >= ledger.QuickEntryCount) return;
    ledger.swapQuickEntries(a, b);
    MarkQuickEntriesChanged();

    const QIcon icon = row->icon(0);
    row->setIcon(0, other->icon(0));
    other->setIcon(0, icon);
    for (int c = 1; c <= 5; ++c) {
        const QString text = row->text(c);
        row->setText(c, other->text(c));
        other->setText(c, text);
    }
    // The selection moves with the entry. NoUpdate makes the other row current without changing
    // the selection, so the rest of the selection is kept.
    row->setSelected(false);
    other->setSelected(true);
    Liv1->selectionModel()->setCurrentIndex(Liv1->indexFromItem(other),
                                            QItemSelectionModel::NoUpdate);
    Liv1->scrollToItem(other);
}

// The Delete key in the list deletes the selected rows and is consumed; every other event goes to
// the base filter.
bool QuickForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Liv1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        MenuTools_Del_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- The editor's two roads -----------------------------------------------------------------

void QuickForm::Command7_Click() {
    // Opens the editor in its Add state with empty byte counters. The editor is given this form as
    // well as the context.
    QuickEdit edit(m_ctx, *this, this);
    edit.FillAccountLists();
    edit.Label1->clear();
    edit.Label6->clear();
    edit.QuickEditState = QuickEdit::Add;
    edit.setWindowTitle(QStringLiteral("新增記錄"));
    m_ctx.services.modal().run(edit);
}

void QuickForm::MenuTools_Edit_Click() {
    if (Liv1->topLevelItemCount() == 0) return;
    QList<QTreeWidgetItem*> selected;
    for (int r = 0; r < Liv1->topLevelItemCount(); ++r)
        if (Liv1->topLevelItem(r)->isSelected()) selected << Liv1->topLevelItem(r);
    QTreeWidgetItem* current = Liv1->currentItem();
    // With no current row but exactly one selected row, that row becomes current and is edited.
    if (!current && selected.size() == 1) {
        Liv1->setCurrentItem(selected.first());
        current = selected.first();
    }
    // With one or no selected rows, the current row is the one edited; otherwise the dialog
    // returns without opening the editor.
    if (selected.size() <= 1 && !current) return; // no row to edit

    QuickEdit edit(m_ctx, *this, this);
    edit.FillAccountLists();
    FitComboDropWidth(edit.Cob1);
    FitComboDropWidth(edit.Cob2);
    if (selected.size() > 1) {
        // Puts the first selected entry's field into value and returns true only if every selected
        // entry holds the same field. For example, three rows all with amount 100 fill Text1 with
        // 100; if one differs, the box stays empty.
        auto shared = [&](int column, QString& value) {
            // Columns 1 to 5 show the fields 0 to 4.
            QuickEntry first = EntryOf(selected.first());
            value = QuickEntryField(first, column - 1);
            for (const QTreeWidgetItem* row : selected) {
                QuickEntry q = EntryOf(row);
                if (QuickEntryField(q, column - 1) != value) return false;
            }
            return true;
        };
        QString v;
        // findText gives -1 for an account no longer listed, which leaves the editor's combo with
        // nothing chosen.
        if (shared(1, v)) edit.Cob1->setCurrentIndex(edit.Cob1->findText(v));
        if (shared(2, v)) edit.Cob2->setCurrentIndex(edit.Cob2->findText(v));
        if (shared(3, v)) edit.Text1->setText(v);
        if (shared(4, v)) edit.Text2->setText(v);
        if (shared(5, v)) edit.SetNoteText(v);
        // In the EditMany state each check box is shown, unticked.
        for (QCheckBox* box : edit.Check1) {
            box->setChecked(false);
            box->setVisible(true);
        }
        edit.QuickEditState = QuickEdit::EditMany;
        edit.setWindowTitle(QStringLiteral("編輯多筆記錄"));
    } else {
        const QuickEntry q = EntryOf(current);
        edit.Cob1->setCurrentIndex(edit.Cob1->findText(q.Account1));
        edit.Cob2->setCurrentIndex(edit.Cob2->findText(q.Account2));
        edit.Text1->setText(q.Amount);
        // Single edits trim blanks first. The counters show ANSI byte lengths of the trimmed
        // texts, without the over-limit notes that Command4 adds.
        const QString detail = Runtime::trimBlanks(q.Detail);
        const QString note = Runtime::trimBlanks(q.Note);
        edit.Text2->setText(detail);
        edit.SetNoteText(note);
        edit.Label1->setText(QStringLiteral("明細字數: %1").arg(Ansi::byteLength(detail)));
        edit.Label6->setText(QStringLiteral("備註字數: %1").arg(Ansi::byteLength(note)));
        edit.QuickEditState = QuickEdit::EditOne;
        edit.setWindowTitle(QStringLiteral("編輯單筆記錄"));
    }
    m_ctx.services.modal().run(edit);
}
