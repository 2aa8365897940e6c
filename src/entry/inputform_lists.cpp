// The entry window's account and detail lists: the role captions and detail list that
// follow the accounts, the fee detail list, and the kind filters of the account lists.
#include "entry/inputform.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "store/accountnames.h"
#include "store/appcontext.h"
#include "store/detailtext.h"
#include "store/figures.h"

namespace {

// A run of 54 dashes that the detail list places between the groups of texts of different owners.
const QString Separator(54, QLatin1Char('-'));

// The account kinds a list offers when none of its kind filters is on: the first list gets
// FirstSide, the second SecondSide.
unsigned offeredKinds(bool firstList) {
    return firstList ? AccountKinds::FirstSide : AccountKinds::SecondSide;
}

} // namespace

// Both account lists share one handler, so changing either rebuilds the captions and the detail
// list from both current accounts.
void InputForm::Cob3_Click() {
    Cob2_Click();
}

void InputForm::Cob2_Click() {
    // With no first account chosen, neither the captions nor the detail list change, even when the
    // click came from the second list.
    if (Cob2->currentIndex() < 0) return;
    const QString first = Cob2->currentText();
    const QString second = Cob3->currentText();
    const int kind = PrefixKindCode(first);
    // The captions follow only the first account's kind; a kind outside these four leaves the
    // captions as they were.
    if (kind == KindAsset || kind == KindLiability) {
        Label2->setText(QStringLiteral("轉換到"));
        Label3->setText(QStringLiteral("從科目"));
    } else if (kind == KindIncome) {
        Label2->setText(QStringLiteral("進帳從"));
        Label3->setText(QStringLiteral("到科目"));
    } else if (kind == KindExpense) {
        Label2->setText(QStringLiteral("支付給"));
        Label3->setText(QStringLiteral("從科目"));
    }

    const Ledger& ledger = m_ctx.ledger;
    // The typed detail is kept across the refill, and the blocker keeps Combo3's own handlers from
    // running while it is emptied and filled.
    const QString typed = Combo3->currentText();
    const QSignalBlocker blocker(Combo3);
    Combo3->clear();
    // Texts without the account mark belong to no account and are left out.
    auto pass = [&](const QString& account) {
        const QStringList texts = DetailText::textsOf(ledger, account);
        Combo3->addItems(texts);
        return !texts.isEmpty();
    };
    if (pass(first)) Combo3->addItem(Separator);
    if (pass(second)) Combo3->addItem(Separator);
    // A separator follows each group that has texts, and the last one is removed when the unfiled
    // group is empty, so the list never ends on one; with first-account texts only, the list is
    // those texts and nothing more.
    if (!pass(DetailText::unfiledOwner()) && Combo3->count() > 0)
        Combo3->removeItem(Combo3->count() - 1);
    Combo3->setEditText(typed);
}

void InputForm::Cob4_Click() {
    if (Cob4->currentIndex() < 0) return;
    const Ledger& ledger = m_ctx.ledger;
    const QString account = Cob4->currentText();
    const QString typed = Combo1->currentText();
    const QSignalBlocker blocker(Combo1);
    Combo1->clear();
    // The fee detail list holds only the texts of the fee account, with no separators or unfiled
    // group.
    Combo1->addItems(DetailText::textsOf(ledger, account));
    Combo1->setEditText(typed);
}

// The buttons toggle: a bare letter means off and a trailing '*' means on. Pressing a bare button
// clears every other mark and fills the list with that one kind. For example, index 2 becomes "X*"
// and shows Income only. Pressing it again removes the mark and restores the list's offered kinds.
void InputForm::kindFilterClick(QComboBox* list, QPushButton* const* buttons, int count, int index,
                                bool firstList) {
    {
        const QSignalBlocker blocker(list);
        list->clear();
        for (int j = 0; j < count; ++j) {
            if (j != index) buttons[j]->setText(buttons[j]->text().left(1));
        }
        QPushButton* b = buttons[index];
        if (b->text().size() == 1) {
            static const int kinds[] = {KindAsset, KindLiability, KindIncome, KindExpense};
            list->addItems(AccountNames::ofKinds(m_ctx.ledger, AccountKinds::of(kinds[index])));
            b->setText(b->text() + u'*');
        } else {
            list->addItems(AccountNames::ofKinds(m_ctx.ledger, offeredKinds(firstList)));
            b->setText(b->text().left(1));
        }
        // Clearing the selection inside the blocker fills the list without choosing an account or
        // running its click handling.
        list->setCurrentIndex(-1);
    }
    // The popup opens after the blocker ends, and only when the list is shown.
    if (list->isVisible()) list->showPopup();
}

void InputForm::Command6_Click(int index) {
    if (index >= 0 && index < 4) kindFilterClick(Cob2, Command6.data(), 4, index, true);
}

void InputForm::Command10_Click(int index) {
    if (index >= 0 && index < 2) kindFilterClick(Cob3, Command10.data(), 2, index, false);
}

// Finds a marked button (a letter plus '*', so two characters) and restores the list's offered
// kinds; with no marked button the list is left alone.
void InputForm::ReleaseKindFilter(bool firstList) {
    QPushButton* const* buttons = firstList ? Command6.data() : Command10.data();
    const int count = firstList ? 4 : 2;
    QComboBox* list = firstList ? Cob2 : Cob3;
    for (int j = 0; j < count; ++j) {
        QPushButton* b = buttons[j];
        if (b->text().size() != 2) continue;
        const QSignalBlocker blocker(list);
        list->clear();
        list->addItems(AccountNames::ofKinds(m_ctx.ledger, offeredKinds(firstList)));
        b->setText(b->text().left(1));
        list->setCurrentIndex(-1);
        return;
    }
}
