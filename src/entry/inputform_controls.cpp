// The entry window's controls: the main area with its keypad and buttons, the wide area,
// the menu, and the handlers they are wired to.
#include "entry/inputform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include "rules/entry/entryrules.h"
#include "windowparts/colourtable.h"
#include "windowparts/plainbutton.h"

namespace {

// Sets the object name and hands back the same pointer with its own type, so a control is made,
// named and stored in one line; StatusText and SetStatusText find the status label by its name.
template <typename T> T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A checkable menu item, holding one on/off option of 進階設定.
QAction* option(QMenu* menu, const QString& caption, const QString& name) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(true);
    return a;
}

} // namespace

// The outer column holds, top to bottom, the menu bar, the main and wide areas side by side, and
// the status bar; its margins are zero so the bars reach the window's edges.
void InputForm::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    MenuBar = new QMenuBar(this);
    outer->setMenuBar(MenuBar);

    auto* areas = new QHBoxLayout;
    // Stretch 1: the areas take any extra height, not the status bar.
    outer->addLayout(areas, 1);
    auto* mainArea = new QWidget(this);
    auto* grid = new QGridLayout(mainArea);
    // Aligned to the top, the main area keeps its own height when the wide area beside it is
    // taller.
    areas->addWidget(mainArea, 0, Qt::AlignTop);

    // Date.
    grid->addWidget(new QLabel(QStringLiteral("日期"), mainArea), 0, 0);
    DTPicker1 = named(new QDateEdit(mainArea), QStringLiteral("DTPicker1"));
    // The display format is yyyy/MM/dd, the shape the minimum width below is measured on.
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    DTPicker1->setCalendarPopup(true);
    // Only dates within EntryRules' first and last entry dates can be picked or typed.
    DTPicker1->setDateRange(EntryRules::FirstEntryDate(), EntryRules::LastEntryDate());
    // The whole date must stay readable beside the three day buttons.
    DTPicker1->setMinimumWidth(
        DTPicker1->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 40);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(DTPicker1, 1);
    Command7 = PlainButton(mainArea, QStringLiteral("Command7"), QStringLiteral("<<"));
    Cmd4 = PlainButton(mainArea, QStringLiteral("Cmd4"), QStringLiteral("今天"));
    Command9 = PlainButton(mainArea, QStringLiteral("Command9"), QStringLiteral(">>"));
    for (QPushButton* day : {Command7, Command9})
        day->setFixedWidth(32);
    Cmd4->setFixedWidth(48);
    dateRow->addWidget(Command7);
    dateRow->addWidget(Cmd4);
    dateRow->addWidget(Command9);
    grid->addLayout(dateRow, 0, 1);

    // Accounts with their kind filters.
    Label2 = named(new QLabel(QStringLiteral("分類"), mainArea), QStringLiteral("Label2"));
    Cob2 = named(new QComboBox(mainArea), QStringLiteral("Cob2"));
    grid->addWidget(Label2, 1, 0);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(Cob2, 1);
    const QStringList letters2{QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("I"),
                               QStringLiteral("E")};
    // Button k is named Command6_k, and its click, wired in connectHandlers, passes k to
    // Command6_Click.
    for (int k = 0; k < 4; ++k) {
        Command6[size_t(k)] =
            PlainButton(mainArea, QStringLiteral("Command6_%1").arg(k), letters2[k]);
        Command6[size_t(k)]->setFixedWidth(28);
        row2->addWidget(Command6[size_t(k)]);
    }
    grid->addLayout(row2, 1, 1);

    Label3 = named(new QLabel(QStringLiteral("科目"), mainArea), QStringLiteral("Label3"));
    Cob3 = named(new QComboBox(mainArea), QStringLiteral("Cob3"));
    grid->addWidget(Label3, 2, 0);
    auto* row3 = new QHBoxLayout;
    row3->addWidget(Cob3, 1);
    for (int k = 0; k < 2; ++k) {
        Command10[size_t(k)] =
            PlainButton(mainArea, QStringLiteral("Command10_%1").arg(k), letters2[k]);
        Command10[size_t(k)]->setFixedWidth(28);
        row3->addWidget(Command10[size_t(k)]);
    }
    Command11 = PlainButton(mainArea, QStringLiteral("Command11"), QStringLiteral("對調"));
    row3->addWidget(Command11);
    grid->addLayout(row3, 2, 1);

    // Amount, operator sign and rate.
    grid->addWidget(new QLabel(QStringLiteral("金額"), mainArea), 3, 0);
    Text2 = named(new QLineEdit(mainArea), QStringLiteral("Text2"));
    Label8 = named(new QLabel(mainArea), QStringLiteral("Label8"));
    Label8->setFixedWidth(14);
    Text3 = named(new QLineEdit(QStringLiteral("1"), mainArea), QStringLiteral("Text3"));
    Text3->setFixedWidth(60);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(Text2, 1);
    amountRow->addWidget(Label8);
    amountRow->addWidget(new QLabel(QStringLiteral("匯率"), mainArea));
    amountRow->addWidget(Text3);
    grid->addLayout(amountRow, 3, 1);

    // Detail.
    grid->addWidget(new QLabel(QStringLiteral("明細"), mainArea), 4, 0);
    Combo3 = named(new QComboBox(mainArea), QStringLiteral("Combo3"));
    // Editable with NoInsert: typed text stays in the box and is not added to the list when Enter
    // is pressed.
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(Combo3, 4, 1);
    Label13 = named(new QLabel(QStringLiteral("明細字數: 0"), mainArea), QStringLiteral("Label13"));
    Check1 =
        named(new QCheckBox(QStringLiteral("存到明細清單內"), mainArea), QStringLiteral("Check1"));
    // A long count with its remark wraps within its room instead of pushing the box aside.
    Label13->setWordWrap(true);
    auto* detailRow = new QHBoxLayout;
    detailRow->addWidget(Label13, 1);
    detailRow->addWidget(Check1);
    grid->addLayout(detailRow, 5, 1);

    // Note.
    grid->addWidget(new QLabel(QStringLiteral("備註"), mainArea), 6, 0, Qt::AlignTop);
    Text1 = named(new QPlainTextEdit(mainArea), QStringLiteral("Text1"));
    Text1->setTabChangesFocus(true);
    // A fixed height keeps the rows below in place however long the note grows.
    Text1->setFixedHeight(70);
    grid->addWidget(Text1, 6, 1);
    Label14 = named(new QLabel(QStringLiteral("備註字數: 0"), mainArea), QStringLiteral("Label14"));
    // The over-limit remark wraps onto a second line instead of running under 展開 or
    // widening the column. Two lines are kept from the start, so that the remark, when it
    // comes, covers neither the note above nor the invoice below, and moves nothing.
    Label14->setWordWrap(true);
    // With the width ignored, the label's text no longer sets the column's width, and wrapping
    // follows the room the row gives it.
    Label14->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Two lines of the label's font, measured with a two-line string, plus the margin above and
    // below; UpdateNoteCounter raises this if the remark needs more.
    Label14->setMinimumHeight(
        Label14->fontMetrics().boundingRect(QRect(), 0, QStringLiteral("備註\n字數")).height() +
        2 * Label14->margin());
    Command1 = PlainButton(mainArea, QStringLiteral("Command1"), QStringLiteral("展開"));
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(Label14, 1);
    noteRow->addWidget(Command1);
    grid->addLayout(noteRow, 7, 1);

    // Invoice and colour.
    grid->addWidget(new QLabel(QStringLiteral("發票號碼"), mainArea), 8, 0);
    Text6 = named(new QLineEdit(mainArea), QStringLiteral("Text6"));
    ColorCombo = named(new QComboBox(mainArea), QStringLiteral("ColorCombo"));
    // Item c is colour c of ColourTable, so the list index is the colour number.
    for (int c = 0; c < ColourTable::Count; ++c)
        ColorCombo->addItem(ColourTable::name(c));
    auto* invoiceRow = new QHBoxLayout;
    invoiceRow->addWidget(Text6, 1);
    invoiceRow->addWidget(new QLabel(QStringLiteral("顏色"), mainArea));
    invoiceRow->addWidget(ColorCombo);
    grid->addLayout(invoiceRow, 8, 1);

    // Keypad, right of the fields, four rows.
    auto* pad = new QGridLayout;
    pad->setSpacing(2);
    // Caption k belongs to CmdNum[k] and CmdNum_Click(k): 0 to 9 are the digits, 10 ←, 11 C, 12
    // the point, 13 +, 14 -, 15 *, 16 / and 17 =.
    static const char16_t* const captions[18] = {u"0", u"1", u"2", u"3", u"4", u"5",
                                                 u"6", u"7", u"8", u"9", u"←", u"C",
                                                 u"‧", u"+", u"-", u"*", u"/", u"="};
    for (int k = 0; k < 18; ++k) {
        CmdNum[size_t(k)] = PlainButton(mainArea, QStringLiteral("CmdNum_%1").arg(k),
                                        QString::fromUtf16(captions[k]));
        CmdNum[size_t(k)]->setFocusPolicy(Qt::NoFocus); // the amount keeps the focus and selection
        CmdNum[size_t(k)]->setMinimumSize(25, 25);
    }
    // layout[r][c] is the key in pad row r, column c, so the rows read 7 8 9 ← C, then 4 5 6 - /,
    // then 1 2 3 + *. The loop places only the first three rows. In the last row the 0 and = keys
    // span two columns each, which the -1 cells mark, and they are placed by hand below.
    const int layout[4][5] = {
        {7, 8, 9, 10, 11}, {4, 5, 6, 14, 16}, {1, 2, 3, 13, 15}, {0, -1, 12, 17, -1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            pad->addWidget(CmdNum[size_t(layout[r][c])], r, c);
    pad->addWidget(CmdNum[0], 3, 0, 1, 2);
    pad->addWidget(CmdNum[12], 3, 2);
    pad->addWidget(CmdNum[17], 3, 3, 1, 2);
    // The keypad sits in column 2 beside the first five field rows.
    grid->addLayout(pad, 0, 2, 5, 1, Qt::AlignTop);

    // Buttons.
    auto* buttons = new QGridLayout;
    Command2 = PlainButton(mainArea, QStringLiteral("Command2"), QStringLiteral("快速入帳"));
    Command5 = PlainButton(mainArea, QStringLiteral("Command5"), QStringLiteral("+"));
    Command5->setToolTip(QStringLiteral("將此筆記錄加入至快速入帳內"));
    Command5->setFixedWidth(28);
    Command8 = PlainButton(mainArea, QStringLiteral("Command8"), QStringLiteral("分期付款"));
    Cmd1 = PlainButton(mainArea, QStringLiteral("Cmd1"), QStringLiteral("新增"));
    Cmd2 = PlainButton(mainArea, QStringLiteral("Cmd2"), QStringLiteral("結束"));
    Command3 = PlainButton(mainArea, QStringLiteral("Command3"), QString()); // caption: the width
    auto* quick = new QHBoxLayout;
    quick->addWidget(Command2, 1);
    quick->addWidget(Command5);
    buttons->addLayout(quick, 0, 0);
    buttons->addWidget(Command8, 0, 1);
    buttons->addWidget(Cmd1, 1, 0);
    buttons->addWidget(Cmd2, 1, 1);
    buttons->addWidget(Command3, 2, 0, 1, 2);
    // The buttons take rows 5 to 8 of column 2, beside the detail count, note and invoice rows.
    grid->addLayout(buttons, 5, 2, 4, 1, Qt::AlignTop);

    // Wide area: reminder and fee.
    auto* wideArea = new QWidget(this);
    wideArea->setObjectName(QStringLiteral("WideArea"));
    auto* wide = new QVBoxLayout(wideArea);
    Frame1 = named(new QGroupBox(QStringLiteral("提醒設定"), wideArea), QStringLiteral("Frame1"));
    auto* remind = new QGridLayout(Frame1);
    Option1 = named(new QRadioButton(QStringLiteral("不提醒"), Frame1), QStringLiteral("Option1"));
    Option2 =
        named(new QRadioButton(QStringLiteral("當天提醒"), Frame1), QStringLiteral("Option2"));
    Option3 = named(new QRadioButton(QStringLiteral("前"), Frame1), QStringLiteral("Option3"));
    // 不提醒 is the choice a new window starts with.
    Option1->setChecked(true);
    Text4 = named(new QLineEdit(QStringLiteral("1"), Frame1), QStringLiteral("Text4"));
    Text4->setFixedWidth(50);
    UpDown1 = named(new QSpinBox(Frame1), QStringLiteral("UpDown1"));
    // Text4 shows the lead days and UpDown1 steps them; connectHandlers keeps the two in step,
    // copying only numbers from 1 to 32767.
    UpDown1->setRange(1, 32767);
    UpDown1->setValue(1);
    // 18 pixels wide: only the arrows show, the number being in Text4.
    UpDown1->setFixedWidth(18);
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    remind->addWidget(Option1, 0, 0, 1, 4);
    remind->addWidget(Option2, 1, 0, 1, 4);
    remind->addWidget(Option3, 2, 0);
    remind->addWidget(Text4, 2, 1);
    remind->addWidget(UpDown1, 2, 2);
    remind->addWidget(new QLabel(QStringLiteral("天提醒"), Frame1), 2, 3);
    wide->addWidget(Frame1);

    Frame2 = named(new QGroupBox(QStringLiteral("手續費"), wideArea), QStringLiteral("Frame2"));
    auto* fee = new QGridLayout(Frame2);
    Check2 = named(new QCheckBox(QStringLiteral("扣手續費"), Frame2), QStringLiteral("Check2"));
    Cob4 = named(new QComboBox(Frame2), QStringLiteral("Cob4"));
    Cob5 = named(new QComboBox(Frame2), QStringLiteral("Cob5"));
    Text5 = named(new QLineEdit(QStringLiteral("0"), Frame2), QStringLiteral("Text5"));
    Combo1 = named(new QComboBox(Frame2), QStringLiteral("Combo1"));
    // Like Combo3, the fee detail can be typed but is not added to its list on Enter.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    fee->addWidget(Check2, 0, 0, 1, 2);
    fee->addWidget(Cob4, 1, 0, 1, 2);
    fee->addWidget(Cob5, 2, 0, 1, 2);
    fee->addWidget(new QLabel(QStringLiteral("金額"), Frame2), 3, 0);
    fee->addWidget(Text5, 3, 1);
    fee->addWidget(new QLabel(QStringLiteral("明細"), Frame2), 4, 0);
    fee->addWidget(Combo1, 4, 1);
    // The fee fields start disabled; Check2's toggle runs Check2_Click.
    for (QWidget* w : {static_cast<QWidget*>(Cob4), static_cast<QWidget*>(Cob5),
                       static_cast<QWidget*>(Text5), static_cast<QWidget*>(Combo1)})
        w->setEnabled(false);
    wide->addWidget(Frame2);
    wide->addStretch(1);
    areas->addWidget(wideArea, 0, Qt::AlignTop);

    StatusBar1 = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The one status text panel, stretched over the bar; SetStatusText and StatusText reach it
    // through the name StatusPanel1.
    auto* statusText = named(new QLabel(StatusBar1), QStringLiteral("StatusPanel1"));
    StatusBar1->addWidget(statusText, 1);
    outer->addWidget(StatusBar1);
}

// 進階設定 holds the six checkable clear-after-adding options in a submenu and three more options; the
// four commands sit straight on the menu bar.
void InputForm::buildMenu() {
    Set = MenuBar->addMenu(QStringLiteral("進階設定"));
    Set->setObjectName(QStringLiteral("Set"));
    Set_Clear = Set->addMenu(QStringLiteral("新增記錄後清空欄位"));
    Set_Clear->setObjectName(QStringLiteral("Set_Clear"));
    Clear_Type0 =
        option(Set_Clear, QStringLiteral("日期 (設為今日)"), QStringLiteral("Clear_Type0"));
    Clear_Type1 = option(Set_Clear, QStringLiteral("金額"), QStringLiteral("Clear_Type1"));
    Clear_Type2 = option(Set_Clear, QStringLiteral("明細"), QStringLiteral("Clear_Type2"));
    Clear_Type3 = option(Set_Clear, QStringLiteral("備註"), QStringLiteral("Clear_Type3"));
    Clear_Type4 = option(Set_Clear, QStringLiteral("發票號碼"), QStringLiteral("Clear_Type4"));
    Clear_Type5 = option(Set_Clear, QStringLiteral("顏色"), QStringLiteral("Clear_Type5"));
    Set_Amount = option(Set, QStringLiteral("啟用金額欄計算功能"), QStringLiteral("Set_Amount"));
    Set_Note =
        option(Set, QStringLiteral("明細欄按上下鍵選擇常用明細"), QStringLiteral("Set_Note"));
    Set_ExchangeRate = option(Set, QStringLiteral("若有使用匯率則在備註記下原金額"),
                              QStringLiteral("Set_ExchangeRate"));

    // Top-level items act as commands when triggered; unlike option they are not checkable.
    auto command = [this](const QString& caption, const QString& name) {
        QAction* a = MenuBar->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    Help = command(QStringLiteral("記帳教學"), QStringLiteral("Help"));
    Cal = command(QStringLiteral("小算盤"), QStringLiteral("Cal"));
    NumberList = command(QStringLiteral("發票清單"), QStringLiteral("NumberList"));
    AllClear = command(QStringLiteral("清空欄位"), QStringLiteral("AllClear"));
}

void InputForm::connectHandlers() {
    connect(NumberList, &QAction::triggered, this, [this] { NumberList_Click(); });
    connect(Cmd1, &QPushButton::clicked, this, [this] { Cmd1_Click(); });
    // 結束 rejects; done runs Form_Unload once before closing.
    connect(Cmd2, &QPushButton::clicked, this, [this] { reject(); });
    connect(Cmd4, &QPushButton::clicked, this, [this] { Cmd4_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Each filter button and key captures its own index k for its handler.
    for (int k = 0; k < 4; ++k)
        connect(Command6[size_t(k)], &QPushButton::clicked, this, [this, k] { Command6_Click(k); });
    for (int k = 0; k < 2; ++k)
        connect(Command10[size_t(k)], &QPushButton::clicked, this,
                [this, k] { Command10_Click(k); });
    for (int k = 0; k < 18; ++k)
        connect(CmdNum[size_t(k)], &QPushButton::clicked, this, [this, k] { CmdNum_Click(k); });

    // A choice made while items are being added (a combo box picks its first item by
    // itself) is not the user's or the opener's choice.
    for (QComboBox* list : {Cob2, Cob3, Cob4}) {
        // m_inserting is true from just before rows go in until just after: an empty combo box
        // picks its first new item during that insertion, and the handlers below skip the choice
        // this fires.
        connect(list->model(), &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this] { m_inserting = true; });
        connect(list->model(), &QAbstractItemModel::rowsInserted, this,
                [this] { m_inserting = false; });
    }
    // Every other index change, by the user or by code such as setCurrentIndex, runs the handler.
    connect(Cob2, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_inserting) Cob2_Click();
    });
    connect(Cob3, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_inserting) Cob3_Click();
    });
    connect(Cob4, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_inserting) Cob4_Click();
    });
    // The counters update on every edit of the detail text and of the note.
    connect(Combo3, &QComboBox::editTextChanged, this, [this] { UpdateDetailCounter(); });
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { UpdateNoteCounter(); });
    // toggled, unlike clicked, also fires when code calls setChecked, so setting Check2 from code
    // runs Check2_Click too.
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    // A step of the spin control writes its value into Text4, which fires the handler below; there
    // v equals UpDown1's value, so nothing goes back.
    connect(UpDown1, &QSpinBox::valueChanged, this,
            [this](int v) { Text4->setText(QString::number(v)); });
    // The spin control steps from the number the box shows.
    connect(Text4, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        const int v = text.toInt(&ok);
        // Only a whole number from 1 to 32767 that differs from the spin value is copied: typing 5
        // moves the spin to 5, so its up arrow gives 6, while 0 or letters leave it where it was.
        // The blocker keeps valueChanged from rewriting Text4, which would turn 05 into 5 while it
        // is typed.
        if (ok && v >= UpDown1->minimum() && v <= UpDown1->maximum() && v != UpDown1->value()) {
            const QSignalBlocker blocker(UpDown1);
            UpDown1->setValue(v);
        }
    });

    connect(AllClear, &QAction::triggered, this, [this] { AllClear_Click(); });
    connect(Cal, &QAction::triggered, this, [this] { Cal_Click(); });
    connect(Help, &QAction::triggered, this, [this] { Help_Click(); });

    // Their events go first to InputForm::eventFilter; Combo3's line edit is watched as well,
    // since the editable list's typing and clicks reach that line edit rather than the combo box.
    for (QObject* o :
         {static_cast<QObject*>(Text2), static_cast<QObject*>(Text3), static_cast<QObject*>(Text6),
          static_cast<QObject*>(Cob2), static_cast<QObject*>(Cob3), static_cast<QObject*>(Combo3),
          static_cast<QObject*>(Combo3->lineEdit()), static_cast<QObject*>(Text1),
          static_cast<QObject*>(DTPicker1), static_cast<QObject*>(Label8)})
        o->installEventFilter(this);
}
