/*
 * Edits the lottery window's list of paper invoices in a modal dialog. The constructor copies the
 * invoices in NumberForm's Liv2 into the tree Liv1. The user then adds, edits and deletes rows
 * through the date picker and the text box, with readInput as the shared check for adding and
 * editing. Liv1 is the only working copy while the dialog is open. Form_Unload writes the
 * remaining rows back to Liv2 and saves them, and ShowInvoiceList calls it after every modal run.
 */
#include "online/numberlistform.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "online/numberform.h"
#include "platform/clock.h"
#include "platform/desktop/columnwidths.h"
#include "platform/desktop/listchoice.h"
#include "platform/desktop/windowroutines.h"
#include "platform/modalrunner.h"
#include "platform/prompts.h"
#include "store/appcontext.h"
#include "store/plaintext.h"
#include "windowparts/celltexts.h"
#include "windowparts/imagelist.h"
#include "windowparts/mainview.h"

namespace {

// The rows' date texts and the date picker share this format, so Liv1_Click can parse a row's date
// back and readInput writes dates in the same form.
const QString DateFormat = QStringLiteral("yyyy/MM/dd");

} // namespace

// Builds the widgets at fixed positions in a fixed-size window, loads the rows, then ends in the
// cleared state, so Edit and Delete stay disabled until a row is clicked.
NumberListForm::NumberListForm(MainView& main, NumberForm& lottery, QWidget* parent)
    : QDialog(parent), m_main(main), m_lottery(lottery) {
    setObjectName(QStringLiteral("NumberListForm"));
    setWindowTitle(QStringLiteral("發票清單"));

    Liv1 = new QTreeWidget(this);
    Liv1->setObjectName(QStringLiteral("Liv1"));
    Liv1->setRootIsDecorated(false);
    Liv1->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("發票號碼")});
    Liv1->setColumnWidth(0, 100);
    Liv1->setGeometry(8, 8, 250, 300);
    BoundCellTexts(Liv1); // Paynum.dat may hold any text
    SpaceCellTexts(Liv1); // at the desktop's type
    OnItemClicked(Liv1, [this] { Liv1_Click(); });

    auto label = [this](const QString& text, int y) {
        auto* l = new QLabel(text, this);
        l->move(270, y);
        l->adjustSize();
    };
    auto button = [this](const char* name, const QString& caption, int x, int y, int w) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Without auto-default, pressing Enter in the text box does not press one of these
        // buttons.
        b->setAutoDefault(false);
        b->setGeometry(x, y, w, 28);
        return b;
    };
    label(QStringLiteral("日期"), 10);
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(DateFormat);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setGeometry(270, 30, 170, 24);
    label(QStringLiteral("發票"), 64);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(270, 84, 170, 24);
    Command1 = button("Command1", QStringLiteral("新增"), 270, 120, 82);
    Command4 = button("Command4", QStringLiteral("編輯"), 358, 120, 82);
    Command5 = button("Command5", QStringLiteral("清空"), 270, 154, 82);
    Command2 = button("Command2", QStringLiteral("刪除"), 358, 154, 82);
    Command3 = button("Command3", QStringLiteral("刪除過期發票"), 270, 280, 170);
    setFixedSize(450, 316);
    connect(Command1, &QPushButton::clicked, this, &NumberListForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &NumberListForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &NumberListForm::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &NumberListForm::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &NumberListForm::Command5_Click);

    // Form_Load: the lottery window's list, then the clear state.
    const QIcon image = ImageList2::icon(12);
    // Each invoice becomes one row in the list's order, with the date in column 0 and the number
    // in column 1, the same columns Form_Unload reads back.
    for (const PaperInvoice& p : m_lottery.Liv2.Invoices) {
        auto* item = new QTreeWidgetItem(Liv1, {p.Date, p.Number});
        item->setIcon(0, image);
    }
    FitColumnsToTexts(Liv1, {0, 1}); // 日期, 發票號碼
    // Clearing here sets the picker to the clock service's today and disables Edit and Delete,
    // since no row is chosen yet.
    Command5_Click();
}

void NumberListForm::Command5_Click() {
    Liv1->clearSelection();
    Liv1->setCurrentItem(nullptr);
    DTPicker1->setDate(m_main.context().services.clock().today());
    Text1->clear();
    Command2->setEnabled(false);
    Command4->setEnabled(false);
}

QTreeWidgetItem* NumberListForm::selectedRow() const {
    return Liv1->itemFromIndex(SelectedRow(Liv1));
}

void NumberListForm::Liv1_Click() {
    QTreeWidgetItem* row = selectedRow();
    // A click that leaves no row selected changes neither the inputs nor the buttons.
    if (Liv1->topLevelItemCount() == 0 || !row) return;
    DTPicker1->setDate(QDate::fromString(row->text(0), DateFormat));
    Text1->setText(row->text(1));
    Command2->setEnabled(true);
    Command4->setEnabled(true);
}

// Checks the date, then plain text, then the number's form, warning and returning false at the
// first failure. The trimmed number is written out before its checks, while date is written only
// when every check passes.
bool NumberListForm::readInput(QString& date, QString& number) {
    Prompts& prompts = m_main.context().services.prompts();
    if (!DTPicker1->date().isValid()) {
        prompts.warning(QStringLiteral("不正確的日期格式"));
        return false;
    }
    number = Text1->text().trimmed();
    // The box shows the trimmed text that was checked, even when a later check fails.
    Text1->setText(number);
    if (!PlainText::isPlain(number)) {
        prompts.warning(QStringLiteral("發票號碼不可以包含軟體不支援的文字!"));
        return false;
    }
    if (!isPaperInvoiceNumber(number)) {
        prompts.warning(QStringLiteral("不正確的發票格式\r\n應該為8碼或含英文的10碼"));
        return false;
    }
    date = DTPicker1->date().toString(DateFormat);
    return true;
}

// Appends a new row without looking for the same number elsewhere, so duplicates are possible. The
// date stays for the next entry, and only the number box is cleared.
void NumberListForm::Command1_Click() {
    QString date, number;
    if (!readInput(date, number)) return;
    auto* item = new QTreeWidgetItem(Liv1, {date, number});
    item->setIcon(0, ImageList2::icon(12));
    FitColumnsToTexts(Liv1, {0, 1});
    Text1->clear();
}

void NumberListForm::Command4_Click() {
    QTreeWidgetItem* row = selectedRow();
    // With no row chosen, nothing is read and no warning shows.
    if (!row) return;
    QString date, number;
    if (!readInput(date, number)) return;
    row->setText(0, date);
    row->setText(1, number);
    FitColumnsToTexts(Liv1, {0, 1});
}

void NumberListForm::Command2_Click() {
    // A null selectedRow makes this delete a no-op. Deleting an item also takes it out of the
    // tree.
    delete selectedRow();
    Liv1->setCurrentItem(nullptr);
    Command2->setEnabled(false);
    Command4->setEnabled(false);
}

void NumberListForm::Command3_Click() {
    // The limit comes from today's date, and only a Yes answer goes on.
    const ExpiryLimit limit = expiryLimit(m_main.context().services.clock().today());
    if (m_main.context().services.prompts().question(expiryQuestion(limit)) != Prompts::Answer::Yes)
        return;
    // The rows are taken out and the kept ones put back at once: removing rows one by one
    // would move the rest of a long list each time.
    QTreeWidgetItem* chosen = Liv1->currentItem();
    // takeChildren empties the tree, so the current row is lost and must be set again if it
    // survives.
    bool chosenKept = false;
    QList<QTreeWidgetItem*> kept;
    for (QTreeWidgetItem* row : Liv1->invisibleRootItem()->takeChildren()) {
        // Expired rows are freed here. Kept rows go back in their original order.
        if (isExpired({row->text(0), row->text(1)}, limit)) {
            delete row;
        } else {
            kept.append(row);
            chosenKept = chosenKept || row == chosen;
        }
    }
    Liv1->addTopLevelItems(kept);
    if (chosenKept) {
        Liv1->setCurrentItem(chosen);
    } else if (chosen) {
        // The chosen invoice went with the expired ones: nothing is chosen now.
        Command2->setEnabled(false);
        Command4->setEnabled(false);
    }
}

// Replaces Liv2's invoices with the rows in their on-screen order, then saves them. A failed save
// only warns, and Liv2 still holds the new rows in memory.
void NumberListForm::Form_Unload() {
    PaynumFile& list = m_lottery.Liv2;
    list.Invoices.clear();
    for (int i = 0; i < Liv1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = Liv1->topLevelItem(i);
        list.Invoices.push_back({row->text(0), row->text(1)});
    }
    if (!list.save(m_lottery.UserFolder()))
        m_main.context().services.prompts().warning(QStringLiteral("發票清單儲存失敗"));
}

void ShowInvoiceList(MainView& main, NumberForm& lottery, QWidget* parent) {
    // The form lives on the stack, so its rows are still there for Form_Unload after the modal run
    // returns.
    NumberListForm form(main, lottery, parent);
    main.context().services.modal().run(form);
    form.Form_Unload(); // whatever way the window ended
}
