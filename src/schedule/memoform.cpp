/*
 * Runs a dialog that edits two memo tables held in m_book: one-off memos shown in Liv1, and
 * periodic memos (yearly, monthly or weekly) shown in Liv2. Records in both tables are numbered
 * from 1. Each list row carries its record number in a hidden last column, which the click, edit
 * and delete handlers read back to find the record. The constructor loads both tables from the
 * user folder and fills the lists. The add, edit, delete, purge and move handlers change a table
 * and its rows together. done saves the column widths, the window placement and both memo files
 * once.
 */
#include "schedule/memoform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "platform/clock.h"
#include "platform/desktop/columnwidths.h"
#include "platform/desktop/listchoice.h"
#include "platform/desktop/windowroutines.h"
#include "platform/prompts.h"
#include "platform/runtime.h"
#include "platform/settingsstore.h"
#include "rules/schedule/memoleaddays.h"
#include "schedule/schedulechoices.h"
#include "store/appcontext.h"
#include "store/ledger.h"
#include "store/plaintext.h"
#include "windowparts/imagelist.h"
#include "windowparts/listfont.h"

namespace {

// Settings section under which the column widths and the window placement are loaded and saved.
const QString kSection = QStringLiteral("MemoForm");
// Periods in Combo1 order; a periodic record's Period is its Combo1 index plus one, so 1 is
// yearly, 2 monthly and 3 weekly.
const QStringList kFixedPeriods = {QStringLiteral("年"), QStringLiteral("月"),
                                   QStringLiteral("週")};
// The hidden last column of each list, one past its visible columns (3 in Liv1, 4 in Liv2).
constexpr int IndexColumnMemo = 3;
constexpr int IndexColumnFixed = 4;
// Sizes in twips, converted with Runtime::twipsToPixels; the Closed pair is also handed to
// SaveWindowPlacement when the dialog closes.
constexpr int MinWidthTwips = 11425;
constexpr int MinHeightTwips = 8955;
constexpr int ClosedWidthTwips = 11415;
constexpr int ClosedHeightTwips = 8955;

// A row's record number: shown in its hidden index column, kept as a number beside it.
void setRecordIndex(QTreeWidgetItem* row, int column, int k) {
    row->setText(column, QString::number(k));
    row->setData(column, Qt::UserRole, k);
}

// A row whose index column holds no data reads as 0, which every caller rejects with its k < 1
// check.
int recordIndex(const QTreeWidgetItem* row, int column) {
    return row->data(column, Qt::UserRole).toInt();
}

// A lead of 3 days gives 前 3 天提醒.
QString leadText(const QString& days) {
    return QStringLiteral("前 ") + days + QStringLiteral(" 天提醒");
}

// RemindOn decides first: 0 means no reminder whatever RemindDays holds. Otherwise RemindDays 0 is
// a same-day reminder, and any other value is a lead of that many days.
QString memoReminderText(const MemoRecord& m) {
    if (m.RemindOn == 0) return QStringLiteral("不提醒");
    return m.RemindDays == 0 ? QStringLiteral("當天提醒") : leadText(QString::number(m.RemindDays));
}

QString fixedTimeText(const FixedMemoRecord& m) {
    // When is read according to Period; any Period outside 1 to 3 gives an empty cell.
    switch (m.Period) {
    case 1:
        return m.When.trimmed();
    case 2:
        // A monthly When that begins with 32 is the month-end choice and shows as MonthEnd; any
        // other day shows its own text.
        return m.When.startsWith(QLatin1String("32")) ? ScheduleChoices::MonthEnd
                                                      : m.When.trimmed();
    case 3: {
        // A weekly When stores a weekday index as its first character; only a digit 0 to 6 picks a
        // Weekdays name, and an empty When or any other character gives an empty cell.
        const QChar c = m.When.isEmpty() ? QChar() : m.When.at(0);
        const int d = c.isDigit() ? c.digitValue() : -1;
        return d >= 0 && d <= 6 ? ScheduleChoices::Weekdays().at(d) : QString();
    }
    default:
        return {};
    }
}

QTreeWidget* makeList(QWidget* parent, const char* name, const QStringList& headers,
                      const QList<int>& widths) {
    // Builds a flat list with one header per column; the last header is the record index column,
    // which is hidden, and callers give it width 0.
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(headers);
    for (int c = 0; c < widths.size(); ++c)
        list->setColumnWidth(c, widths.at(c));
    // No column stretches to fill the view, so the widths set here or restored by loadSettings
    // hold.
    list->header()->setStretchLastSection(false);
    list->setColumnHidden(headers.size() - 1, true); // Index: never shown
    FlattenListHeader(list);
    return list;
}

} // namespace

MemoForm::MemoForm(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("MemoForm"));
    setWindowTitle(QStringLiteral("備忘錄"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // buildLowerHalf appends to the vertical layout created in buildUpperHalf, so this order is
    // required; the status bar is added after both so it sits at the bottom.
    buildUpperHalf();
    buildLowerHalf();
    StatusBar1 = StatusLine(this, m_statusText);
    static_cast<QVBoxLayout*>(layout())->addWidget(StatusBar1);
    setMinimumSize(Runtime::twipsToPixels(MinWidthTwips), Runtime::twipsToPixels(MinHeightTwips));
    resize(Runtime::twipsToPixels(ClosedWidthTwips), Runtime::twipsToPixels(ClosedHeightTwips));

    // The opening.
    loadSettings();
    DTPicker1->setDate(ctx.services.clock().today());
    // Fills m_book from the memo files in the user folder; both lists below are built from it.
    LoadMemoFiles(m_book, ctx.session.userFolder());
    fillMemoList();
    // Edit and delete wait for a row click; purging only needs a row to exist.
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command4->setEnabled(Liv1->topLevelItemCount() > 0);
    // Periodic rows are appended in record order from record 1, which fillFixedMemoRow relies on
    // to number each row from its position.
    for (int i = 1; i < m_book.FixedMemoCount; ++i) {
        auto* row = new QTreeWidgetItem(Liv2);
        fillFixedMemoRow(row, m_book.FixedMemos[size_t(i)]);
    }
    fitColumns();
    Liv2->clearSelection();
    // Edit, delete and the move arrows for periodic memos stay off until a Liv2 row is clicked or
    // a periodic memo is added.
    for (QPushButton* b : {Command6, Command7, Command10, Command11})
        b->setEnabled(false);
    // The periodic editor opens on the monthly period, with the time boxes filled to match.
    Combo1->setCurrentIndex(1);
    Combo1_Click();
    renewStatus();
}

void MemoForm::buildUpperHalf() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    Label1 = NamedLabel(this, "Label1", QStringLiteral("日期"));
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    DTPicker1->setCalendarPopup(true);
    Label2 = NamedLabel(this, "Label2", QStringLiteral("內容"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Option1 index 0 is no reminder, 1 is same day and 2 is a lead of Text2 days; memoFromEditor
    // and Liv1_Click rely on these indices.
    const QString options[] = {QStringLiteral("不提醒"), QStringLiteral("當天提醒"),
                               QStringLiteral("前")};
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = new QRadioButton(options[i], this);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    }
    Option1[0]->setChecked(true);
    Text2 = new QLineEdit(QStringLiteral("1"), this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setFixedWidth(Runtime::twipsToPixels(495));
    // Lets eventFilter check Option1[2] when the user clicks into the days box.
    Text2->installEventFilter(this);
    Label3 = NamedLabel(this, "Label3", QStringLiteral("天提醒"));
    Command1 = NamedButton(this, "Command1", QStringLiteral("新增"));
    Command2 = NamedButton(this, "Command2", QStringLiteral("編輯"));
    Command3 = NamedButton(this, "Command3", QStringLiteral("刪除"));
    Command4 = NamedButton(this, "Command4", QStringLiteral("清除過期備忘"));
    Command4->setMinimumWidth(Runtime::twipsToPixels(1455));
    // Columns 0 to 2 show date, reminder and text; column 3 holds the record number
    // (IndexColumnMemo).
    Liv1 = makeList(this, "Liv1",
                    {QStringLiteral("日期"), QStringLiteral("提醒狀態"), QStringLiteral("備忘內容"),
                     QStringLiteral("Index")},
                    {100, 100, 500, 0});
    Command9 = NamedButton(this, "Command9", QStringLiteral("↑↑一般備忘"));
    Command8 = NamedButton(this, "Command8", QStringLiteral("定期備忘↓↓"));
    for (QPushButton* bar : {Command8, Command9})
        bar->setFixedWidth(Runtime::twipsToPixels(1575));

    auto* line1 = new QHBoxLayout;
    line1->addWidget(Label1);
    line1->addWidget(DTPicker1);
    line1->addWidget(Label2);
    line1->addWidget(Text1, 1);
    auto* line2 = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Option1[0]), static_cast<QWidget*>(Option1[1]),
                       static_cast<QWidget*>(Option1[2]), static_cast<QWidget*>(Text2),
                       static_cast<QWidget*>(Label3)})
        line2->addWidget(w);
    line2->addStretch();
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        line2->addWidget(b);
    auto* bars = new QHBoxLayout;
    bars->addWidget(Command9);
    bars->addStretch();
    bars->addWidget(Command8);
    layout->addLayout(line1);
    layout->addLayout(line2);
    layout->addWidget(Liv1, 1);
    layout->addLayout(bars);

    connect(Command1, &QPushButton::clicked, this, &MemoForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MemoForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &MemoForm::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &MemoForm::Command4_Click);
    OnItemClicked(Liv1, [this] { Liv1_Click(); });
}

void MemoForm::buildLowerHalf() {
    // Relies on buildUpperHalf having installed a QVBoxLayout on the dialog; the cast does not
    // check this.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    Liv2 = makeList(this, "Liv2",
                    {QStringLiteral("週期"), QStringLiteral("時間"), QStringLiteral("提醒狀態"),
                     QStringLiteral("備忘內容"), QStringLiteral("Index")},
                    {50, 50, 100, 500, 0});
    Label5 = NamedLabel(this, "Label5", QStringLiteral("週期"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(kFixedPeriods);
    Label6 = NamedLabel(this, "Label6", QStringLiteral("內容"));
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Label4 = NamedLabel(this, "Label4", QStringLiteral("時間"));
    Combo2[0] = new QComboBox(this);
    Combo2[0]->setObjectName(QStringLiteral("Combo2(0)"));
    Combo2[1] = new QComboBox(this);
    Combo2[1]->setObjectName(QStringLiteral("Combo2(1)"));
    ScheduleChoices::FitTimeBox(Combo2[0]);
    Label8 = NamedLabel(this, "Label8", QStringLiteral("/"));
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // The Option2 buttons have Picture1 as parent, so they form an exclusive group apart from
    // Option1, whose parent is the dialog. Picture1 also lets Combo1_Click hide the whole reminder
    // choice for weekly memos.
    Option2[0] = new QRadioButton(QStringLiteral("當天提醒"), Picture1);
    Option2[0]->setObjectName(QStringLiteral("Option2(0)"));
    Option2[1] = new QRadioButton(QStringLiteral("前"), Picture1);
    Option2[1]->setObjectName(QStringLiteral("Option2(1)"));
    Option2[0]->setChecked(true);
    Text4 = new QLineEdit(QStringLiteral("1"), Picture1);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setFixedWidth(Runtime::twipsToPixels(495));
    // Lets eventFilter check Option2[1] when the user clicks into this days box.
    Text4->installEventFilter(this);
    Label7 = NamedLabel(Picture1, "Label7", QStringLiteral("天提醒"));
    auto* panel = new QHBoxLayout(Picture1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(Option2[0]);
    panel->addWidget(Option2[1]);
    panel->addWidget(Text4);
    panel->addWidget(Label7);
    Command5 = NamedButton(this, "Command5", QStringLiteral("新增"));
    Command6 = NamedButton(this, "Command6", QStringLiteral("編輯"));
    Command7 = NamedButton(this, "Command7", QStringLiteral("刪除"));
    Command10 = NamedButton(this, "Command10", QStringLiteral("↑"));
    Command11 = NamedButton(this, "Command11", QStringLiteral("↓"));
    for (QPushButton* b : {Command10, Command11})
        b->setFixedWidth(Runtime::twipsToPixels(495));

    auto* line1 = new QHBoxLayout;
    line1->addWidget(Label5);
    line1->addWidget(Combo1);
    line1->addWidget(Label6);
    line1->addWidget(Text3, 1);
    auto* line2 = new QHBoxLayout;
    line2->addWidget(Label4);
    line2->addWidget(Combo2[0]);
    line2->addWidget(Label8);
    line2->addWidget(Combo2[1]);
    line2->addWidget(Picture1);
    line2->addStretch();
    for (QPushButton* b : {Command5, Command6, Command7, Command10, Command11})
        line2->addWidget(b);
    // Liv2 goes below the bar row of the upper half and above its own editor lines.
    layout->addWidget(Liv2, 1);
    layout->addLayout(line1);
    layout->addLayout(line2);

    // Changing the period refills the time boxes, also when Liv2_Click sets the period from a
    // record.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &MemoForm::Combo1_Click);
    connect(Command5, &QPushButton::clicked, this, &MemoForm::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &MemoForm::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &MemoForm::Command7_Click);
    connect(Command10, &QPushButton::clicked, this, &MemoForm::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &MemoForm::Command11_Click);
    OnItemClicked(Liv2, [this] { Liv2_Click(); });
}

void MemoForm::loadSettings() {
    const SettingsStore& store = m_ctx.services.settings();
    // Only the visible columns are restored (3 in Liv1, 4 in Liv2), so the hidden index columns
    // keep width 0.
    LoadColumnWidths(Liv1, store, kSection, QStringLiteral("L1W"), 3);
    LoadColumnWidths(Liv2, store, kSection, QStringLiteral("L2W"), 4);
    LoadWindowPlacement(*this, store, kSection);
    ApplyLedgerListFont(Liv1, store);
    ApplyLedgerListFont(Liv2, store);
}

void MemoForm::saveSettings() {
    SettingsStore& store = m_ctx.services.settings();
    // One rewrite of the file for the whole close.
    const SettingsBatch once(store, m_ctx.services.prompts());
    SaveColumnWidths(Liv1, store, kSection, QStringLiteral("L1W"), 3);
    SaveColumnWidths(Liv2, store, kSection, QStringLiteral("L2W"), 4);
    SaveWindowPlacement(*this, store, kSection, ClosedWidthTwips, ClosedHeightTwips);
}

void MemoForm::fillMemoList() {
    // Rebuilds Liv1 from m_book and numbers each row with its record index, so it must run after
    // any change that renumbers records.
    Liv1->clear();
    for (int i = 1; i < m_book.MemoCount; ++i) {
        const MemoRecord& m = m_book.Memos[size_t(i)];
        auto* row = new QTreeWidgetItem(Liv1);
        row->setIcon(0, ImageList2::icon(13));
        row->setText(0, m.Date);
        row->setText(1, memoReminderText(m));
        row->setText(2, TrimFixed(m.Text));
        setRecordIndex(row, IndexColumnMemo, i);
    }
    fitColumns();
    Liv1->clearSelection();
}

void MemoForm::fitColumns() {
    // Dates, times and the days of a reminder read whole.
    FitColumnsToTexts(Liv1, {0, 1});
    FitColumnsToTexts(Liv2, {0, 1, 2});
}

void MemoForm::fillFixedMemoRow(QTreeWidgetItem* row, const FixedMemoRecord& m) {
    row->setIcon(0, ImageList2::icon(13));
    // A Period outside 1 to 3 leaves the period cell empty.
    row->setText(0, m.Period >= 1 && m.Period <= 3 ? kFixedPeriods.at(m.Period - 1) : QString());
    row->setText(1, fixedTimeText(m));
    row->setText(2, m.RemindDays == 0 ? QStringLiteral("當天提醒")
                                      : leadText(QString::number(m.RemindDays)));
    row->setText(3, TrimFixed(m.Text));
    // The record number comes from the row's position. The row must already be in Liv2, and rows
    // must follow record order, so that the first row is record 1.
    setRecordIndex(row, IndexColumnFixed, Liv2->indexOfTopLevelItem(row) + 1);
}

QString MemoForm::StatusText() const {
    return m_statusText->text();
}

void MemoForm::renewStatus() {
    m_statusText->setText(QStringLiteral("共有 %1 筆備忘，%2 筆定期備忘")
                              .arg(Liv1->topLevelItemCount())
                              .arg(Liv2->topLevelItemCount()));
}

// With several rows selected only the first counts; returns nullptr when none is selected.
QTreeWidgetItem* MemoForm::selected(QTreeWidget* list) const {
    const auto rows = list->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

// Warns and returns false when PlainText::isPlain rejects the text; every caller stops on false.
bool MemoForm::memoTextIsPlain(const QLineEdit* text) {
    if (PlainText::isPlain(text->text())) return true;
    m_ctx.services.prompts().warning(QStringLiteral("備忘內容不可以包含軟體不支援的文字!"));
    return false;
}

// MemoLeadDays reads the number and may rewrite the text, which is put back into the box even when
// the reading fails. On failure the user is warned and nullopt is returned, and callers abandon
// the add or edit.
std::optional<int> MemoForm::leadDays(QLineEdit* box, LeadDaysReading reading) {
    QString days = box->text();
    const std::optional<int> n = MemoLeadDays(days, reading);
    box->setText(days);
    if (!n) m_ctx.services.prompts().warning(MemoLeadDaysMessage());
    return n;
}

// Builds a record from the upper editor and sets reminderText to what the reminder column should
// show; returns nullopt only when the lead days fail to read.
std::optional<MemoRecord> MemoForm::memoFromEditor(QString& reminderText) {
    MemoRecord m;
    m.Date = DTPicker1->date().toString(QStringLiteral("yyyy/MM/dd"));
    if (Option1[2]->isChecked()) {
        const std::optional<int> n = leadDays(Text2, LeadDaysReading::WholeText);
        if (!n) return std::nullopt;
        // Read after leadDays so the reminder column shows the tidied text.
        const QString days = Text2->text();
        m.RemindDays = qint16(*n);
        // RemindOn -1 switches the reminder on; memoReminderText and Liv1_Click treat any nonzero
        // value that way.
        m.RemindOn = -1;
        reminderText = leadText(days);
    } else if (Option1[1]->isChecked()) {
        m.RemindOn = -1;
        reminderText = QStringLiteral("當天提醒");
    } else {
        reminderText = QStringLiteral("不提醒");
    }
    // The stored text is cut to 100 characters.
    m.Text = Text1->text().left(100);
    return m;
}

// 新增 of a one-off memo: appended to the table and the list.
void MemoForm::Command1_Click() {
    if (!memoTextIsPlain(Text1)) return;
    QString reminder;
    const std::optional<MemoRecord> m = memoFromEditor(reminder);
    if (!m) return;
    // A full table is refused only after the editor has been read; nothing is added then.
    if (m_book.MemoCount > MemoBook::MemoCapacity) {
        m_ctx.services.prompts().warning(QStringLiteral("備忘數量已經到達200筆上限，無法再新增!"));
        return;
    }
    // The row is numbered with the memo count read before addMemo, the slot just past the last
    // record.
    const int k = m_book.MemoCount;
    m_book.addMemo(*m);
    auto* row = new QTreeWidgetItem(Liv1);
    row->setIcon(0, ImageList2::icon(13));
    row->setText(0, m->Date);
    row->setText(1, reminder);
    row->setText(2, Text1->text());
    setRecordIndex(row, IndexColumnMemo, k);
    fitColumns();
    Liv1->clearSelection();
    // The new row becomes current and selected, so the edit and delete buttons enabled below act
    // on it.
    Liv1->setCurrentItem(row);
    row->setSelected(true);
    Liv1->setFocus();
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    Command4->setEnabled(true);
    renewStatus();
}

void MemoForm::Command2_Click() {
    QTreeWidgetItem* row = selected(Liv1);
    if (!row || !memoTextIsPlain(Text1)) return;
    QString reminder;
    const std::optional<MemoRecord> m = memoFromEditor(reminder);
    if (!m) return;
    // The record number from the hidden column must still fall inside the table; otherwise nothing
    // changes.
    const int k = recordIndex(row, IndexColumnMemo);
    if (k < 1 || k >= m_book.MemoCount) return;
    // Editing replaces the record in place, so record numbers and row order stay as they are.
    m_book.Memos[size_t(k)] = *m;
    row->setText(0, m->Date);
    row->setText(1, reminder);
    row->setText(2, Text1->text());
    fitColumns();
    Liv1->setFocus();
}

void MemoForm::Command3_Click() {
    QTreeWidgetItem* row = selected(Liv1);
    if (!row) return;
    if (m_ctx.services.prompts().question(QStringLiteral("確定要刪除這筆備忘嗎？")) !=
        Prompts::Answer::Yes)
        return;
    const int k = recordIndex(row, IndexColumnMemo);
    if (k < 1 || k >= m_book.MemoCount) return;
    // A Date of DeleteData marks the record before compactMemos runs. The list is then rebuilt
    // from the book, because the remaining records can be renumbered and each row's hidden index
    // must match them.
    m_book.Memos[size_t(k)].Date = QStringLiteral("DeleteData");
    m_book.compactMemos();
    fillMemoList();
    renewStatus();
    // With no memos left, edit, delete and purge are switched off.
    if (Liv1->topLevelItemCount() == 0)
        for (QPushButton* b : {Command2, Command3, Command4})
            b->setEnabled(false);
}

// 清除過期備忘: memos dated before today go; today's and later ones stay.
void MemoForm::Command4_Click() {
    if (Liv1->topLevelItemCount() == 0) return;
    if (m_ctx.services.prompts().question(QStringLiteral("確定要清除過期的備忘嗎？")) !=
        Prompts::Answer::Yes)
        return;
    // Both sides are compared as strings. A stored yyyy/MM/dd date with its slashes removed has
    // the same fixed-width digit form as today, so string order is date order. An empty Date sorts
    // before today and is cleared too.
    const QString today = m_ctx.services.clock().today().toString(QStringLiteral("yyyyMMdd"));
    for (int i = 1; i < m_book.MemoCount; ++i) {
        QString key = m_book.Memos[size_t(i)].Date;
        key.remove(QLatin1Char('/'));
        if (key < today) m_book.Memos[size_t(i)].Date = QStringLiteral("DeleteData");
    }
    m_book.compactMemos();
    fillMemoList();
    renewStatus();
    if (Liv1->topLevelItemCount() == 0)
        for (QPushButton* b : {Command2, Command3, Command4})
            b->setEnabled(false);
}

void MemoForm::Combo1_Click() {
    // Index 0 (yearly) fills months 1 to 12 and days 1 to 31. Index 1 (monthly) fills days 1 to
    // 31, then MonthEnd at index 31. Other indices fill the weekday names. fixedMemoFromEditor and
    // Liv2_Click rely on these positions.
    const int period = Combo1->currentIndex();
    if (period == 0) {
        ScheduleChoices::Refill(Combo2[0], ScheduleChoices::TwoDigitNumbers(1, 12));
        ScheduleChoices::Refill(Combo2[1], ScheduleChoices::TwoDigitNumbers(1, 31));
    } else if (period == 1) {
        ScheduleChoices::Refill(Combo2[0], ScheduleChoices::TwoDigitNumbers(1, 31)
                                               << ScheduleChoices::MonthEnd);
    } else {
        ScheduleChoices::Refill(Combo2[0], ScheduleChoices::Weekdays());
    }
    // The second box and the slash show only for yearly memos; the reminder panel is hidden for
    // weekly ones, whose lead days are then not used.
    Combo2[1]->setVisible(period == 0);
    Label8->setVisible(period == 0);
    Picture1->setVisible(period != 2);
}

// Builds a periodic record from the lower editor and fills rowTexts with the four visible cells of
// its Liv2 row; returns nullopt only when the lead days fail to read.
std::optional<FixedMemoRecord> MemoForm::fixedMemoFromEditor(QStringList& rowTexts) {
    FixedMemoRecord m;
    const int period = Combo1->currentIndex();
    // A lead reminder counts only when it is chosen and the period is not weekly.
    const bool lead = Option2[1]->isChecked() && period != 2;
    if (lead) {
        const std::optional<int> n = leadDays(Text4, LeadDaysReading::NumberAtStart);
        if (!n) return std::nullopt;
        m.RemindDays = qint16(*n);
    } else if (Option2[1]->isChecked()) {
        QString days = Text4->text(); // a weekly memo: the box is hidden and only tidied
        MemoLeadDays(days, LeadDaysReading::NumberAtStart);
        Text4->setText(days);
    }
    // Read after the days were tidied, so the reminder cell shows the tidied text.
    const QString days = Text4->text();
    m.Period = quint8(period + 1);
    QString time = Combo2[0]->currentText();
    // When depends on the period. Yearly joins the two boxes as month/day. Monthly stores MonthEnd
    // as 32 and any other day as its text. Weekly stores the weekday index as one digit.
    // fixedTimeText and Liv2_Click read these forms back.
    if (period == 0) {
        time += QLatin1Char('/') + Combo2[1]->currentText();
        m.When = time;
    } else if (period == 1) {
        m.When = time == ScheduleChoices::MonthEnd ? QStringLiteral("32") : time;
    } else {
        // max keeps the digit at 0 when the box has no current item (index -1).
        m.When = QString::number(std::max(0, Combo2[0]->currentIndex()));
    }
    m.Text = Text3->text().left(100);
    // The time cell shows the box texts, so a weekly row shows the weekday name rather than its
    // stored digit.
    rowTexts = {Combo1->currentText(), time, lead ? leadText(days) : QStringLiteral("當天提醒"),
                Text3->text()};
    return m;
}

void MemoForm::Command5_Click() {
    if (!memoTextIsPlain(Text3)) return;
    // A full table is refused before the editor is read, so no days warning comes first.
    if (m_book.FixedMemoCount > MemoBook::FixedMemoCapacity) {
        m_ctx.services.prompts().warning(
            QStringLiteral("定期備忘的數量已經到達100筆上限，無法再新增!"));
        return;
    }
    QStringList texts;
    const std::optional<FixedMemoRecord> m = fixedMemoFromEditor(texts);
    if (!m) return;
    // Numbered like Command1_Click: the count read before adding is the new record's slot.
    const int k = m_book.FixedMemoCount;
    m_book.addFixedMemo(*m);
    auto* row = new QTreeWidgetItem(Liv2);
    row->setIcon(0, ImageList2::icon(13));
    for (int c = 0; c < 4; ++c)
        row->setText(c, texts.at(c));
    setRecordIndex(row, IndexColumnFixed, k);
    fitColumns();
    Liv2->clearSelection();
    Liv2->setCurrentItem(row);
    row->setSelected(true);
    Liv2->setFocus();
    for (QPushButton* b : {Command6, Command7, Command10, Command11})
        b->setEnabled(true);
    renewStatus();
}

void MemoForm::Command6_Click() {
    QTreeWidgetItem* row = selected(Liv2);
    if (!row) return;
    const int k = recordIndex(row, IndexColumnFixed);
    // The index check comes before the text check, so a row with a stale number ends without any
    // warning.
    if (k < 1 || k >= m_book.FixedMemoCount || !memoTextIsPlain(Text3)) return;
    QStringList texts;
    const std::optional<FixedMemoRecord> m = fixedMemoFromEditor(texts);
    if (!m) return;
    m_book.FixedMemos[size_t(k)] = *m;
    for (int c = 0; c < 4; ++c)
        row->setText(c, texts.at(c));
    fitColumns();
    Liv2->setFocus();
}

void MemoForm::Command7_Click() {
    QTreeWidgetItem* row = selected(Liv2);
    if (!row) return;
    if (m_ctx.services.prompts().question(QStringLiteral("確定要刪除這筆備忘嗎？")) !=
        Prompts::Answer::Yes)
        return;
    // The record number is taken from the row's position, which matches its hidden index because
    // rows are kept in record order.
    const int k = Liv2->indexOfTopLevelItem(row) + 1;
    // Period 0 marks the record before compactFixedMemos runs.
    m_book.FixedMemos[size_t(k)].Period = 0;
    m_book.compactFixedMemos();
    QTreeWidgetItem* next = Liv2->topLevelItem(k); // the row after it, if any
    Liv2->clearSelection();
    if (next) {
        Liv2->setCurrentItem(next);
        next->setSelected(true);
    }
    // The row is deleted only after next was looked up, because position k still held the
    // following row while this one was in the list.
    delete row;
    // Rows from the deleted row's old position onward are renumbered i + 1, to match the records
    // that compaction moved up. For example, deleting the second of four rows gives k = 2, and the
    // rows now at positions 1 and 2 get numbers 2 and 3.
    for (int i = k - 1; i < Liv2->topLevelItemCount(); ++i)
        setRecordIndex(Liv2->topLevelItem(i), IndexColumnFixed, i + 1);
    renewStatus();
    if (Liv2->topLevelItemCount() == 0)
        for (QPushButton* b : {Command6, Command7, Command10, Command11})
            b->setEnabled(false);
}

void MemoForm::moveFixedMemo(int step) {
    QTreeWidgetItem* row = selected(Liv2);
    if (!row) return;
    // k is the selected record's number and j its neighbour's; a move past either end is ignored.
    const int k = Liv2->indexOfTopLevelItem(row) + 1;
    const int j = k + step;
    if (j < 1 || j > Liv2->topLevelItemCount()) return;
    // Swaps the two records, then only the four visible cells of their rows, so each row keeps the
    // hidden number of its position. For example, moving the third row up swaps records 2 and 3.
    std::swap(m_book.FixedMemos[size_t(j)], m_book.FixedMemos[size_t(k)]);
    QTreeWidgetItem* other = Liv2->topLevelItem(j - 1);
    for (int c = 0; c < 4; ++c) {
        const QString t = row->text(c);
        row->setText(c, other->text(c));
        other->setText(c, t);
    }
    // The selection follows the moved memo to its new row.
    row->setSelected(false);
    Liv2->setCurrentItem(other);
    other->setSelected(true);
}

void MemoForm::Command10_Click() {
    moveFixedMemo(-1);
}

void MemoForm::Command11_Click() {
    moveFixedMemo(+1);
}

void MemoForm::Liv1_Click() {
    QTreeWidgetItem* row = selected(Liv1);
    if (Liv1->topLevelItemCount() == 0 || !row) return;
    // Edit and delete are switched on even when the row's record number is then rejected.
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    const int k = recordIndex(row, IndexColumnMemo);
    if (k < 1 || k >= m_book.MemoCount) return;
    const MemoRecord& m = m_book.Memos[size_t(k)];
    const QDate date = QDate::fromString(m.Date, QStringLiteral("yyyy/MM/dd"));
    // An unreadable date leaves the picker as it was.
    if (date.isValid()) DTPicker1->setDate(date);
    if (m.RemindOn == 0) {
        Option1[0]->setChecked(true);
    } else if (m.RemindDays == 0) {
        Option1[1]->setChecked(true);
    } else {
        Option1[2]->setChecked(true);
        // Text2 is filled only for a lead reminder; otherwise it keeps its earlier value.
        Text2->setText(QString::number(m.RemindDays));
    }
    Text1->setText(TrimFixed(m.Text));
}

void MemoForm::Liv2_Click() {
    QTreeWidgetItem* row = selected(Liv2);
    if (Liv2->topLevelItemCount() == 0 || !row) return;
    for (QPushButton* b : {Command6, Command7, Command10, Command11})
        b->setEnabled(true);
    const int k = recordIndex(row, IndexColumnFixed);
    if (k < 1 || k >= m_book.FixedMemoCount) return;
    const FixedMemoRecord& m = m_book.FixedMemos[size_t(k)];
    if (m.Period >= 1 && m.Period <= 3) Combo1->setCurrentIndex(m.Period - 1);
    // Called directly as well, so the time boxes are refilled for the record's period before its
    // time is picked, even when the index did not change.
    Combo1_Click();
    // The reminder panel is shown, then hidden again below for weekly memos.
    Picture1->setVisible(true);
    if (m.Period == 1) {
        // A yearly When is month/day: the first two characters pick the month, characters 3 and 4
        // the day. findText gives -1 when a text is absent, which leaves that box without a
        // current item.
        Combo2[0]->setCurrentIndex(Combo2[0]->findText(m.When.left(2)));
        Combo2[1]->setCurrentIndex(Combo2[1]->findText(m.When.mid(3, 2)));
    } else if (m.Period == 2) {
        // A monthly MonthEnd is at index 31, and day n is at index n - 1.
        Combo2[0]->setCurrentIndex(
            fixedTimeText(m) == ScheduleChoices::MonthEnd ? 31 : m.When.left(2).toInt() - 1);
    } else if (m.Period == 3) {
        const QChar c = m.When.isEmpty() ? QChar() : m.When.at(0);
        if (c.isDigit() && c.digitValue() <= 6) Combo2[0]->setCurrentIndex(c.digitValue());
        Picture1->setVisible(false);
    }
    if (m.RemindDays != 0) {
        Option2[1]->setChecked(true);
        Text4->setText(QString::number(m.RemindDays));
    } else {
        Option2[0]->setChecked(true);
    }
    Text3->setText(TrimFixed(m.Text));
}

// A click into a lead-day box chooses its option.
bool MemoForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Text2) Option1[2]->setChecked(true);
        if (watched == Text4) Option2[1]->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

void MemoForm::done(int result) {
    // m_unloaded makes the saving run only on the first call, even if done is reached more than
    // once.
    if (!m_unloaded) {
        m_unloaded = true;
        saveSettings();
        const QString folder = m_ctx.session.userFolder();
        // A failed save only warns: the other file is still saved and the dialog closes anyway.
        if (!SaveMemoFile(m_book, folder))
            m_ctx.services.prompts().warning(QStringLiteral("一般備忘儲存失敗"));
        if (!SaveFixedMemoFile(m_book, folder))
            m_ctx.services.prompts().warning(QStringLiteral("定期備忘儲存失敗"));
    }
    QDialog::done(result);
}
