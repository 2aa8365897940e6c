#include "mainwin/mainform.h"
#include "journal/diaryform.h"
#include "online/numberform.h"
#include "reports/ibsform.h"
#include "reports/yearform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include "mainwin/accounttree.h"
#include "mainwin/entrylistmodel.h"
#include "store/appcontext.h"
#include "windowparts/celltexts.h"
#include "windowparts/formwidgets.h"

MainForm::MainForm(AppContext& ctx, QWidget* parent) : QMainWindow(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("MainForm"));
    EndProcess = [] { QCoreApplication::quit(); };
    buildMenus(this);
    buildControls();
    connectHandlers();
    connectCommands();
    connectJournal();
}

MainForm::~MainForm() {
    // The list and its viewport still send events while QWidget's destructor deletes the
    // children, when this window's members are gone: its tap must not pass them on.
    delete m_listTap;
    // The journal is a window of its own; it ends with the run, without its close.
    delete m_diary;
}

void MainForm::buildControls() {
    auto* backdrop = new BackdropPanel(this);
    Picture1 = backdrop;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    setCentralWidget(Picture1);

    Text2 = new QLineEdit(Picture1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->resize(48, 23);
    UpDown1 = new UpDownArrows(Picture1);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->resize(17, 23);
    Combo1 = new QComboBox(Picture1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItem(QStringLiteral("全部"));
    Combo1->addItem(QStringLiteral("整年"));
    for (int m = 1; m <= 12; ++m)
        Combo1->addItem(QStringLiteral("%1月").arg(m, 2, 10, QLatin1Char('0')));
    UpDown2 = new UpDownArrows(Picture1);
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    UpDown2->resize(17, 23);
    Command2 = new QPushButton(QStringLiteral("本月"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->resize(49, 23);

    auto* tree = new AccountTree(Picture1);
    Trv1 = tree;
    // The tree takes the room its figures need at the size of type and figures it has.
    connect(tree, &AccountTree::figuresWidthChanged, this, [this] { LayoutPass(); });
    Trv1->setObjectName(QStringLiteral("Trv1"));
    Trv1->setHeaderHidden(true);
    Trv1->setColumnCount(1);
    Trv1->setIconSize(QSize(16, 16));
    Trv1->setSelectionMode(QAbstractItemView::SingleSelection);
    Trv1->setUniformRowHeights(true);
    // A narrow step per level leaves the names beside their figures the more room.
    Trv1->setIndentation(12);

    Combo2 = new QComboBox(Picture1);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setMaxVisibleItems(300 / 20); // a drop-down about 300 pixels high
    BoundComboTexts(Combo2);              // its items are the detail texts, of any length
    Combo1->setMaxVisibleItems(14);
    Command1 = new QPushButton(QStringLiteral("搜尋"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->resize(65, 23);
    Command4 = new QPushButton(QStringLiteral("全區搜尋"), Picture1);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->resize(65, 23);
    Command4->setEnabled(false); // until the journal window connects its search

    Liv1 = new QTreeView(Picture1);
    Liv1->setObjectName(QStringLiteral("Liv1"));
    Liv1Rows = new EntryListModel(m_ctx.ledger, m_ctx.session, Liv1);
    Liv1->setModel(Liv1Rows);
    Liv1->setRootIsDecorated(false);
    Liv1->setItemsExpandable(false);
    Liv1->setUniformRowHeights(true);
    Liv1->setAllColumnsShowFocus(true);
    Liv1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Liv1->setIconSize(QSize(16, 16));
    buildListColumns();

    buildStatusPanels();
}

void MainForm::connectHandlers() {
    // The save button, the tree and the list follow the ledger's changes.
    if (QAction* save = ToolbarButton(3)) save->setEnabled(m_ctx.ledger.LedgerChangedFlag.isSet());
    connect(&m_ctx.ledger.Notifier, &LedgerNotifier::changed, this,
            [this](LedgerChanges what) { ledgerChanged(what); });
    connect(Trv1, &QTreeWidget::itemExpanded, this, [this] { Trv1_Expand(); });
    connect(Trv1, &QTreeWidget::itemCollapsed, this, [this] { Trv1_Collapse(); });
    connect(Trv1, &QTreeWidget::itemDoubleClicked, this, [this] { Trv1_DblClick(); });
    Trv1->viewport()->installEventFilter(this);
    Trv1->installEventFilter(this);

    connect(UpDown1, &UpDownArrows::upClicked, this, [this] { UpDown1_UpClick(); });
    connect(UpDown1, &UpDownArrows::downClicked, this, [this] { UpDown1_DownClick(); });
    connect(UpDown2, &UpDownArrows::upClicked, this, [this] { UpDown2_UpClick(); });
    connect(UpDown2, &UpDownArrows::downClicked, this, [this] { UpDown2_DownClick(); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Combo2->installEventFilter(this);
    if (Combo2->lineEdit()) Combo2->lineEdit()->installEventFilter(this);
    connect(Liv1->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { Liv1_ColumnClick(section + 1); });
    connect(Liv1Rows, &EntryListModel::checkToggled, this,
            [this](int row, bool checked) { Liv1_ItemCheck(row, checked); });

    connect(File_Quit, &QAction::triggered, this, [this] { File_Quit_Click(); });
    // A check item has inverted its mark already when the menu triggers it.
    connect(View_Add, &QAction::triggered, this, [this] { viewSwitched(); });
    connect(View_Show, &QAction::triggered, this, [this] { viewSwitched(); });
    connect(View_Today, &QAction::triggered, this, [this] { View_Today_Click(); });
    connect(View_Yesterday, &QAction::triggered, this, [this] { View_Yesterday_Click(); });
    connect(View_Balance, &QAction::triggered, this, [this] { View_Balance_Click(); });
    connect(View_Budget, &QAction::triggered, this, [this] { View_Budget_Click(); });
    connect(View_BudgetI, &QAction::triggered, this, [this] { View_BudgetI_Click(); });
    connect(View_BudgetE, &QAction::triggered, this, [this] { View_BudgetE_Click(); });
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Trv1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        Trv1_MouseUp(static_cast<QMouseEvent*>(event)->button());
    } else if (watched == Trv1 && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) Trv1_KeyUp(key->key());
    } else if ((watched == Combo2 || watched == Combo2->lineEdit()) &&
               event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Combo2_KeyDown(key->key(), key->modifiers() & ~Qt::KeypadModifier);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Unsaved changes ------------------------------------------------------------------

void MainForm::SetLedgerChanged(bool on) {
    m_ctx.ledger.LedgerChangedFlag.set(on);
    if (QAction* save = ToolbarButton(3)) save->setEnabled(on);
}

void MainForm::ledgerChanged(LedgerChanges what) {
    if (what & LedgerChange::Mark)
        if (QAction* save = ToolbarButton(3))
            save->setEnabled(m_ctx.ledger.LedgerChangedFlag.isSet());
    if (m_ownChange > 0) return;
    if (what & (LedgerChange::Accounts | LedgerChange::Loaded)) {
        BuildAccountTree(); // the totals, the first account's list and the filter with it
        return;
    }
    if (what & (LedgerChange::Entries | LedgerChange::EntriesAdded)) {
        UpdateTreeTotals();
        const int account = SelectedAccountIndex();
        // Added entries that the list already shows (the entry window put them in) need no
        // listing; any other change of the entries does.
        const bool missing = m_listCoversUpTo < m_ctx.ledger.EntryCount;
        if (account > 0) {
            // Entries added leave the others at their index: the rows selected stay so.
            if (what & LedgerChange::Entries)
                ListAccountRecords(account);
            else if (missing)
                relistKeepingRows(account);
        } else if (what & LedgerChange::Entries) {
            // Rows left from before would name entries that have moved.
            ClearEntryList();
        }
    }
    if (what & LedgerChange::Figures && !(what & LedgerChange::Entries)) {
        // Running totals and the panels' figures were counted by the options before: the shown
        // account is listed anew, on the rows the user had selected and at the same place.
        UpdateTreeTotals();
        if (const int account = SelectedAccountIndex(); account > 0) relistKeepingRows(account);
    }
    // The list reads marks and colours from the ledger as it draws.
    if (what & LedgerChange::EntryMarks) Liv1->viewport()->update();
    if (what & LedgerChange::DetailTexts) FillClassFilterCombo();
}

bool MainForm::LedgerChanged() const {
    return m_ctx.ledger.LedgerChangedFlag.isSet();
}

void MainForm::ClearViews() {
    // The ledger is left: the windows that show it go with it, their settings stored. They
    // are forgotten at once, so that a command of the next ledger opens its own window even
    // before the event loop has deleted these.
    const auto leave = [](auto& bound) {
        if (bound) bound->close();
        bound.clear();
    };
    leave(m_diary);
    leave(m_ibsForm);
    leave(m_yearForm);
    clearTree();
    ClearEntryList();
    ResetFilter(); // its choices are the ledger's detail texts
}
