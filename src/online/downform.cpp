// The download window's controls, layout, opening and closing, and the remembered login.
#include "online/downform.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTreeWidget>

#include "platform/desktop/columnwidths.h"
#include "platform/desktop/windowroutines.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "store/appcontext.h"
#include "windowparts/celltexts.h"
#include "windowparts/listfont.h"
#include "windowparts/mainview.h"

namespace {

// Settings section for the placement, the column widths and Check2's state.
const QString Section = QStringLiteral("DownForm");
constexpr int Margin = 8;   // the list's left position, the gap between controls
constexpr int ListTop = 68; // below the login row and the two check boxes
// The inner size the controls were placed for; the final resize adds the menu bar's height to the
// 480.
constexpr int DesignWidth = 929;
constexpr int DesignHeight = 480;
// Handed to SaveWindowPlacement on close, beside the window itself.
constexpr int ClosedWidthTwips = 13230;
constexpr int ClosedHeightTwips = 7770;
// Must match the eight header labels and the eight design widths set in buildControls.
constexpr int Columns = 8;
// A stored column width counts only above this, so a column dragged shut comes back.
constexpr int NarrowestStoredColumn = 10;
// 備註, 明細, 科目, 分類: the free texts give way first, as in the main list.
constexpr int TextColumns[] = {5, 4, 2, 1};

} // namespace

// The controls must exist before Form_Load, which fills Check2, Text1, Text2 and Liv1's widths
// from the settings.
DownForm::DownForm(MainView& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("DownForm"));
    setWindowTitle(QStringLiteral("下載記帳資料"));
    buildControls();
    Form_Load();
}

void DownForm::buildControls() {
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    Menu_Misc = MenuBar->addMenu(QStringLiteral("其他(&M)"));
    Menu_Misc->setObjectName(QStringLiteral("Menu_Misc"));
    Misc_Tavrix = Menu_Misc->addAction(QStringLiteral("匯入Tavrix的CSV檔"));
    Misc_Tavrix->setObjectName(QStringLiteral("Misc_Tavrix"));

    // Login boxes: 130 by 24 on the top row, only x differs.
    auto box = [this](const char* name, int x) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, Margin, 130, 24);
        return b;
    };
    // Only the size is set here; each caller moves its button, or leaves the position to
    // Form_Resize.
    auto button = [this](const char* name, const QString& caption, int width) {
        QPushButton* b = NamedButton(this, name, caption);
        b->resize(width, 28);
        return b;
    };
    Label1 = NamedLabel(this, "Label1", QStringLiteral("帳號"));
    Label1->move(Margin, Margin + 4);
    Text1 = box("Text1", 44);
    Label2 = NamedLabel(this, "Label2", QStringLiteral("密碼"));
    Label2->move(186, Margin + 4);
    Text2 = box("Text2", 222);
    Text2->setEchoMode(QLineEdit::Password);
    Text2->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    Command1 = button("Command1", QStringLiteral("下載資料"), 90);
    Command1->move(364, Margin - 2);
    Command6 = button("Command6", QStringLiteral("清除線上資料"), 110);
    Command6->move(460, Margin - 2);
    Command8 = button("Command8", QStringLiteral("以CSV檔匯入資料"), 140);
    // x 0 is a placeholder: Form_Resize puts this button at the right edge of the top row.
    Command8->move(0, Margin - 2);
    Check1 = new QCheckBox(QStringLiteral("記住我的帳號密碼"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->move(Margin, 40);
    Check1->adjustSize();
    Check2 = new QCheckBox(QStringLiteral("資料加入帳本後清除線上資料"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->move(180, 40);
    Check2->adjustSize();

    Liv1 = new QTreeWidget(this);
    Liv1->setObjectName(QStringLiteral("Liv1"));
    Liv1->setRootIsDecorated(false);
    // One row height for all: a change to every row (a posting, 全選) would otherwise measure
    // each row again, and the view does that once per row changed.
    Liv1->setUniformRowHeights(true);
    BoundCellTexts(Liv1); // texts as the service sent them
    Liv1->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("分類"), QStringLiteral("科目"),
                           QStringLiteral("金額"), QStringLiteral("明細"), QStringLiteral("備註"),
                           QStringLiteral("發票"), QStringLiteral("狀態")});
    // Design widths in header order: 日期, 分類, 科目, 金額, 明細, 備註, 發票, 狀態.
    const int widths[Columns] = {100, 105, 105, 80, 172, 172, 100, 50};
    for (int c = 0; c < Columns; ++c)
        Liv1->setColumnWidth(c, widths[c]);
    // The last column, 狀態, keeps its set width instead of taking the spare room.
    Liv1->header()->setStretchLastSection(false);
    FlattenListHeader(Liv1);
    Liv1->move(Margin, ListTop);
    // TextColumns order decides which text column gives way first: 備註, then 明細, 科目, 分類.
    m_textColumns =
        new YieldingColumns(Liv1, QList<int>(std::begin(TextColumns), std::end(TextColumns)));
    WidenWhenShown(Liv1);

    Command2 = button("Command2", QStringLiteral("全選"), 80);
    // y 0 only for now: Form_Resize sets the top of this row of buttons under the list.
    Command2->move(Margin, 0);
    Command5 = button("Command5", QStringLiteral("取消全選"), 80);
    Command5->move(Margin + 80 + Margin, 0);
    // No position yet: Form_Resize lines these three up leftward from the right edge, Command4
    // outermost.
    Command3 = button("Command3", QStringLiteral("加入帳本"), 90);
    Command7 = button("Command7", QStringLiteral("到記帳服務網站"), 120);
    Command4 = button("Command4", QStringLiteral("結束"), 80);

    StatusBar1 = StatusLine(this, m_statusText);
    StatusBar1->resize(StatusBar1->width(), 22);

    // The menu bar sits above the designed inner area.
    const int menuHeight = MenuBar->sizeHint().height();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != MenuBar) w->move(w->x(), w->y() + menuHeight);
    // Each row of controls whole, the buttons kept at the right edge beside those at fixed
    // places; the list a few rows.
    setMinimumSize(
        std::max({LeastRowWidth({Command6}, {Command8}, Margin, Margin),
                  LeastRowWidth({Check2}, {}, 0, Margin),
                  LeastRowWidth({Command5}, {Command3, Command7, Command4}, Margin, Margin)}),
        ListTop + menuHeight + LeastListHeight(Liv1, 3) + 2 * Margin + Command4->height() +
            StatusBar1->height());
    resize(DesignWidth, DesignHeight + menuHeight);

    connect(Command1, &QPushButton::clicked, this, &DownForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DownForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &DownForm::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &DownForm::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &DownForm::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &DownForm::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &DownForm::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &DownForm::Command8_Click);
    connect(Misc_Tavrix, &QAction::triggered, this, &DownForm::Misc_Tavrix_Click);
    // Check2_Click runs on every toggle, including one made by Form_Load; it warns only after
    // m_loadDone.
    connect(Check2, &QCheckBox::toggled, this, &DownForm::Check2_Click);
}

// The flags start false on each load; m_loadDone becomes true only after Check2 is restored, so
// restoring a ticked Check2 gives no warning.
void DownForm::Form_Load() {
    m_stagedFromService = false;
    m_accountsAdded = false;
    m_loadDone = false;
    const SettingsStore& store = m_main.context().services.settings();
    LoadWindowPlacement(*this, store, Section);
    ApplyLedgerListFont(Liv1, store);
    LoadColumnWidths(Liv1, store, Section, QStringLiteral("LW"), Columns, NarrowestStoredColumn);
    // Only the stored text "1" ticks the box; a missing key reads as "0".
    Check2->setChecked(store.GetSetting(Section, QStringLiteral("Check2State"),
                                        QStringLiteral("0")) == QLatin1String("1"));
    m_loadDone = true;
    loadRememberedLogin();
    // Lays the controls out for the size LoadWindowPlacement gave.
    Form_Resize();
}

void DownForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Places the controls for the current size, with m, Liv1's x (8), as both the edge and the gap; at
// width 929 Command4 goes to 929-80-8 = 841, Command7 to 841-120-8 = 713 and Command3 to 713-90-8
// = 615.
void DownForm::Form_Resize() {
    // A minimized window is left as laid out before.
    if (isMinimized()) return;
    const int menuHeight = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, width(), menuHeight);
    const int w = width();
    const int h = height() - menuHeight;
    const int m = Liv1->x();
    Command8->move(w - Command8->width() - m, Command8->y());
    Command4->move(w - Command4->width() - m, Command4->y());
    Command7->move(Command4->x() - Command7->width() - m, Command7->y());
    Command3->move(Command7->x() - Command3->width() - m, Command3->y());
    const int listTop = Liv1->y() - menuHeight;
    const int statusHeight = StatusBar1->height();
    // Inner height 480 gives 480-68-22-28-16 = 346 for the list; it is clamped at zero for very
    // small sizes.
    const int listHeight = std::max(0, h - listTop - statusHeight - Command4->height() - 2 * m);
    Liv1->resize(std::max(0, w - 2 * m), listHeight);
    // The bottom button row sits one gap below the list, whatever the list's height.
    const int buttonsTop = Liv1->y() + listHeight + m;
    for (QPushButton* b : {Command4, Command7, Command3, Command2, Command5})
        b->move(b->x(), buttonsTop);
    StatusBar1->setGeometry(0, height() - statusHeight, w, statusHeight);
    // After the list's width changes the text columns are refitted so every column stays in view.
    m_textColumns->keepInView();
    Liv1->viewport()->update();
}

void DownForm::done(int result) {
    // Runs before the base closes the dialog; m_unloaded keeps a second call, through done() or
    // directly, from storing again.
    Form_Unload();
    QDialog::done(result);
}

void DownForm::Form_Unload() {
    if (m_unloaded) return;
    m_unloaded = true;
    // Done outside the settings batch below.
    storeRememberedLogin();
    SettingsStore& store = m_main.context().services.settings();
    // One rewrite of the file for the whole close.
    const SettingsBatch once(store, m_main.context().services.prompts());
    SaveWindowPlacement(*this, store, Section, ClosedWidthTwips, ClosedHeightTwips);
    SaveSettingQuietly(store, Section, QStringLiteral("Check2State"),
                       Check2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SaveColumnWidths(Liv1, store, Section, QStringLiteral("LW"), Columns);
}

QString DownForm::userFolder() const {
    return m_main.context().session.userFolder();
}

// Nothing is changed when no login is stored; otherwise Check1 is ticked to show it was kept.
void DownForm::loadRememberedLogin() {
    const OnlineService::RememberedLogin login = OnlineService::ReadRememberedLogin(userFolder());
    if (!login.exists) return;
    Check1->setChecked(true);
    Text1->setText(login.name);
    Text2->setText(login.password);
}

void DownForm::storeRememberedLogin() {
    // An empty name or password unticks Check1, so a half login is forgotten instead of written.
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) Check1->setChecked(false);
    Prompts& prompts = m_main.context().services.prompts();
    if (Check1->isChecked()) {
        if (!OnlineService::WriteRememberedLogin(userFolder(), Text1->text(), Text2->text()))
            prompts.warning(QStringLiteral("帳號密碼儲存失敗"));
    } else if (!OnlineService::ForgetRememberedLogin(userFolder())) {
        // The user asked not to keep it: say so when it is still on disk.
        prompts.warning(QStringLiteral("帳號密碼檔案無法刪除"));
    }
}

void DownForm::setStatus(const QString& text) {
    m_statusText->setText(text);
}

QString DownForm::StatusText() const {
    return m_statusText->text();
}

// Warns only when the box is ticked after loading, not when it is cleared or restored.
void DownForm::Check2_Click() {
    if (m_loadDone && Check2->isChecked())
        m_main.context().services.prompts().warning(
            QStringLiteral("線上資料刪除後將無法恢復，請慎用此功能。"));
}

void DownForm::Command4_Click() {
    reject(); // through done(), so the closing steps run once
}
