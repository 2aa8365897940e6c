/*
 * Gives other windows a few operations on the main window: focusing the entry list, emptying,
 * resetting or setting the filter combo's text, opening the invoice list, and setting the period
 * and year boxes while SuppressPeriodClick is raised.
 */
#include "mainwin/mainform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeView>

#include "online/numberlistform.h"

// The operations other windows ask of the list, the filter box and the invoice list.

void MainForm::FocusEntryList() {
    Liv1->setFocus();
}

void MainForm::ClearFilter() {
    Combo2->setEditText(QString());
}

void MainForm::ResetFilter() {
    // Unlike ClearFilter, this drops the combo's remembered items as well as its text.
    Combo2->clear();
    Combo2->setEditText(QString());
}

void MainForm::ChooseFilterText(const QString& text) {
    Combo2->setCurrentText(text);
}

void MainForm::ShowInvoiceList(QWidget* parent) {
    ::ShowInvoiceList(*this, LotteryWindow(), parent);
}

void MainForm::ShowPeriod(int item, int year) {
    // Raised before and lowered after, so the counter returns to its earlier value and nested
    // calls keep it above zero.
    ++SuppressPeriodClick;
    Combo1->setCurrentIndex(item);
    Text2->setText(QString::number(year));
    --SuppressPeriodClick;
}

void MainForm::SetYearText(const QString& text) {
    ++SuppressPeriodClick;
    Text2->setText(text);
    --SuppressPeriodClick;
}
