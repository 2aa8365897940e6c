/*
 * Shows, in a dialog, each day's income, expense and balance for one month of a year, chosen with
 * a year box, a month list and two pairs of arrows. The constructor places the controls at fixed
 * pixel positions, connects the handlers and then runs Form_Load, which restores the size and
 * takes the year and month from the main window. Every change of the month list's index rebuilds
 * the list through Combo1_Click and IEShow. Closing saves the width and height once, whether the
 * dialog ends through done or through a close event.
 */
#include "reports/ieform.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/clock.h"
#include "platform/desktop/columnwidths.h"
#include "platform/desktop/ownwidths.h"
#include "platform/desktop/windowroutines.h"
#include "platform/prompts.h"
#include "platform/runtime.h"
#include "platform/settingsstore.h"
#include "reports/periodarrows.h"
#include "rules/reports/dailyfigures.h"
#include "store/amounts.h"
#include "store/appcontext.h"
#include "store/periods.h"
#include "windowparts/formwidgets.h"
#include "windowparts/imagelist.h"
#include "windowparts/listfont.h"
#include "windowparts/mainview.h"

namespace {
// Settings section under which this window's placement and size are kept.
const QString Section = QStringLiteral("IEForm");
// Design size in twips, turned into pixels by Form_Load before any stored placement applies.
constexpr int DesignWidth = 8400; // twips
constexpr int DesignHeight = 8100;
} // namespace

IEForm::IEForm(AppContext& ctx, MainView& main, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_main(main) {
    setObjectName(QStringLiteral("IEForm"));
    setWindowTitle(QStringLiteral("每日收支"));

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(8, 8, 52, 24);
    UpDown1 = new UpDownArrows(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(60, 8, 17, 24);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (int m = 1; m <= 12; ++m)
        Combo1->addItem(QStringLiteral("%1月").arg(m, 2, 10, QChar(u'0')));
    // Starts with no month, so that Form_Load's first setCurrentIndex is a real change and emits
    // currentIndexChanged, which fills the list.
    Combo1->setCurrentIndex(-1);
    Combo1->setGeometry(86, 8, 72, 24);
    UpDown2 = new UpDownArrows(this);
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    UpDown2->setGeometry(158, 8, 17, 24);
    Command1 = new QPushButton(QStringLiteral("匯出"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command1->setGeometry(186, 7, 64, 26);

    Liv1 = new QTreeWidget(this);
    Liv1->setObjectName(QStringLiteral("Liv1"));
    Liv1->setRootIsDecorated(false);
    Liv1->setUniformRowHeights(true);
    Liv1->setColumnCount(5);
    Liv1->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("收入"), QStringLiteral("支出"),
                           QStringLiteral("結餘"), QStringLiteral("Date")});
    // Column 4 holds each row's date key from Periods::dateKey; it stays hidden.
    for (int c = 0; c < 4; ++c)
        Liv1->setColumnWidth(c, 120);
    for (int c = 1; c <= 3; ++c)
        Liv1->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    Liv1->setColumnHidden(4, true);
    Liv1->move(8, 40);

    // The signal fires on changes made in code as well as by hand, so any move of the month index
    // refreshes the list.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(UpDown1, &UpDownArrows::upClicked, this, [this] { UpDown1_UpClick(); });
    connect(UpDown1, &UpDownArrows::downClicked, this, [this] { UpDown1_DownClick(); });
    connect(UpDown2, &UpDownArrows::upClicked, this, [this] { UpDown2_UpClick(); });
    connect(UpDown2, &UpDownArrows::downClicked, this, [this] { UpDown2_DownClick(); });
    // Runs after the connections, so the month Form_Load sets already shows its rows.
    Form_Load();
}

void IEForm::Form_Load() {
    const SettingsStore& store = m_ctx.services.settings();
    FlattenListHeader(Liv1);
    // The design size comes first; LoadWindowPlacement may then replace it with the stored one.
    resize(Runtime::twipsToPixels(DesignWidth), Runtime::twipsToPixels(DesignHeight));
    LoadWindowPlacement(*this, store, Section);
    ApplyLedgerListFont(Liv1, store);
    // The row of controls whole, the list a few rows in its type.
    const int gap = Liv1->y() - (Text1->geometry().bottom() + 1);
    setMinimumSize(LeastRowWidth({Command1}, {}, 0, Liv1->x()),
                   Liv1->y() + LeastListHeight(Liv1, 3) + gap);
    Text1->setText(m_main.PeriodYearText());
    // A month of the main window opens that month, 全部 January, 整年 no month at all.
    const int p = m_main.PeriodIndex();
    // Main-window periods 2 to 13 map to indexes 0 to 11, e.g. p = 5 gives index 3, "04月"; p = 0
    // gives January; p = 1 gives -1, which IEShow turns into month 0 and no rows.
    Combo1->setCurrentIndex(p > 0 ? p - 2 : 0);
    // Every column holds figures: the window opens wide enough for them, within its screen
    // (beyond it the list scrolls sideways).
    WidenWithinScreen(*this, ListWidthForColumns(Liv1) + 2 * Liv1->x());
}

void IEForm::Combo1_Click() {
    IEShow();
}

void IEForm::IEShow() {
    Liv1->clear();
    // A year box that holds no year (letters, 12345, 2024.5) forms no dates: no rows.
    const std::optional<int> year = Periods::yearFromText(Text1->text());
    const int month = Combo1->currentIndex() + 1;
    if (!year || month < 1) return;
    const Session& session = m_ctx.session;
    const QIcon day = ImageList2::icon(12);
    for (const DayIncomeExpense& d : DailyIncomeExpense(m_ctx.ledger, *year, month)) {
        auto* row = new QTreeWidgetItem(Liv1);
        // A negative balance is drawn red in its column below.
        const double balance = d.income - d.expense;
        row->setIcon(0, day);
        row->setText(0, d.date.toString(QStringLiteral("yyyy/MM/dd")));
        row->setText(1, FormatAmount(d.income, session));
        row->setText(2, FormatAmount(d.expense, session));
        row->setText(3, FormatAmount(balance, session));
        row->setText(4, Periods::dateKey(d.date));
        for (int c = 1; c <= 3; ++c)
            row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (balance < 0) row->setForeground(3, QColor(255, 0, 0));
    }
    FitColumnsToTexts(Liv1, {0, 1, 2, 3});
    // After the refill no row stays selected or current.
    Liv1->clearSelection();
    Liv1->setCurrentItem(nullptr);
}

void IEForm::UpDown1_UpClick() {
    // The year box sends no signal here, so each year arrow refreshes the list itself after
    // stepping.
    PeriodArrows::StepYear(Text1, true, m_ctx.session.Setting.YearState,
                           m_ctx.services.clock().today());
    Combo1_Click();
}

void IEForm::UpDown1_DownClick() {
    PeriodArrows::StepYear(Text1, false, m_ctx.session.Setting.YearState,
                           m_ctx.services.clock().today());
    Combo1_Click();
}

void IEForm::UpDown2_UpClick() {
    // No refresh call here: when StepMonth changes Combo1's index, the list refreshes through the
    // index signal.
    PeriodArrows::StepMonth(Combo1, Text1, false, PeriodArrows::DailyList,
                            m_ctx.services.clock().today());
}

void IEForm::UpDown2_DownClick() {
    PeriodArrows::StepMonth(Combo1, Text1, true, PeriodArrows::DailyList,
                            m_ctx.services.clock().today());
}

// The list fills the window under the control row, with its left margin on both sides and the gap
// above it repeated below. E.g. width 600 with left 8 gives 584. Sizes clamp at 0.
void IEForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A minimised window keeps the list's last size.
    if (isMinimized()) return;
    const int left = Liv1->x();
    const int gap = Liv1->y() - (Text1->geometry().bottom() + 1);
    Liv1->resize(std::max(width() - 2 * left, 0), std::max(height() - Liv1->y() - gap, 0));
}

// The daily window keeps its size alone, in every state (no WinState, no fixed size for a
// maximised window), which the shared placement routine would add.
void IEForm::Form_Unload() {
    // done and closeEvent both lead here, and QDialog::done sends no close event; this flag makes
    // only the first call save.
    if (m_unloaded) return;
    m_unloaded = true;
    SettingsStore& store = m_ctx.services.settings();
    // One rewrite of the file for the whole close.
    const SettingsBatch once(store, m_ctx.services.prompts());
    // Both sizes are stored in twips, the width as OwnWindowWidth reports it.
    SaveSettingQuietly(store, Section, QStringLiteral("Width"),
                       QString::number(Runtime::pixelsToTwips(OwnWindowWidth(*this))));
    SaveSettingQuietly(store, Section, QStringLiteral("Height"),
                       QString::number(Runtime::pixelsToTwips(height())));
}

void IEForm::done(int result) {
    // Accept or reject ends here without a close event, so the sizes are saved on this path too.
    Form_Unload();
    QDialog::done(result);
}

void IEForm::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QDialog::closeEvent(event);
}
