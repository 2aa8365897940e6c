// The entry list: rows of one account for the period and filter, running total, the
// period figure, budget and row count panels, and the filter choices.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

#include "mainwin/accounttree.h"
#include "mainwin/entrylisting.h"
#include "mainwin/mainform.h"
#include "platform/clock.h"
#include "platform/codec.h"
#include "platform/desktop/windowroutines.h"
#include "platform/prompts.h"
#include "platform/runtime.h"
#include "store/amounts.h"
#include "store/appcontext.h"
#include "store/balances.h"
#include "store/detailtext.h"
#include "store/figures.h"
#include "store/periods.h"

namespace {
// Together with the next mark, this is appended last to the filter choices by
// FillClassFilterCombo, after the detail texts.
const QString checkedMark = QStringLiteral("#勾選標記");
const QString uncheckedMark = QStringLiteral("#未勾選標記");
} // namespace

// Index 0 is a kind root in the tree: it returns before anything is changed, so the list and
// panels keep showing the previous account.
void MainForm::ListAccountRecords(int accountIndex) {
    if (accountIndex == 0) return;
    const Session& session = m_ctx.session;
    const Ledger& ledger = m_ctx.ledger;
    const SettingMirrors& set = session.Setting;
    // Any other index outside the ledger's accounts gets a warning and changes nothing.
    if (accountIndex < 1 || accountIndex >= ledger.AccountCount) {
        m_ctx.services.prompts().warning(QStringLiteral("列表發生錯誤!"));
        return;
    }
    const AccountRecord& account = ledger.Accounts[size_t(accountIndex)];
    const QString n = account.Name.trimmed();
    const int kind = account.Kind;
    const QDate today = m_ctx.services.clock().today();
    // Today's date as a number, the same kind of key as fromKey and nextKey; the listing compares
    // row dates against it and the model gets it as well.
    const quint32 todayKey = Periods::dateNumber(Periods::dateKey(today));

    // 1. The period.
    const int year = PeriodYear();
    // currentIndex is -1 when the combo has no current item; that case is read as period 0.
    const int period = std::max(Combo1->currentIndex(), 0);
    const Periods::Bounds bounds = Periods::periodBounds(
        period, year, Periods::monthStartDay(set.DayState), set.DayState2 != QLatin1String("0"));
    const bool bounded = period != Periods::All;
    // An unbounded period uses a fromKey of 0, so no date falls below it; nextKey still comes from
    // the bounds.
    const quint32 fromKey = bounded ? Periods::dateNumber(bounds.start) : 0;
    const quint32 nextKey = Periods::dateNumber(bounds.next);

    // 2. to 5. and 9. The rows, their order and running total (formatted when shown).
    EntryListing::Request request;
    request.account = accountIndex;
    request.subAccounts = View_Show->isChecked() && (kind == KindIncome || kind == KindExpense);
    request.bounded = bounded;
    request.fromKey = fromKey;
    request.nextKey = nextKey;
    request.filter = Combo2->currentText();
    // m_sortColumn is one higher than the request's column, so a stored 3 asks for column 2.
    request.sortColumn = m_sortColumn - 1;
    request.descending = m_sortDescending;
    request.todayKey = todayKey;
    // Only an AftState of "0" makes the listing stop at today's key; any other value lists later
    // entries too.
    request.stopAtToday = set.AftState == QLatin1String("0");
    QString figure;
    // The name's prefix, not the stored kind, decides whether a period starts from a balance.
    const int prefixKind = PrefixKindCode(n);
    // A starting balance is taken only for a bounded period, a name prefix that is neither income
    // nor expense, and a ledger with more than entry slot 0. The balance is counted up to the day
    // before the period's first day, and panel 4 then reads "start ~ end".
    if (!(prefixKind == KindIncome || prefixKind == KindExpense || !bounded ||
          ledger.EntryCount <= 1)) {
        request.start = AccountBalanceTo(ledger, session, accountIndex,
                                         Periods::dateKey(bounds.first.addDays(-1)));
        figure = FormatAmount(request.start, session) + QStringLiteral(" ~ ");
    }
    // The running total is hidden only when filter text is typed for an asset or liability name.
    request.runningShown = !(!request.filter.isEmpty() && IsAssetOrLiabilityName(n));
    EntryListing::Result listed = EntryListing::listAccount(ledger, session, request);
    // t starts as the listing's figure; figureFromNode may replace it, and the budget messages
    // compare it with b.
    double t = listed.figure;
    // The count is read before the rows are moved into the model.
    const size_t rowCount = listed.rows.size();
    Liv1Rows->setRows(std::move(listed.rows), todayKey);
    fitListColumns();

    // Both budget panels are cleared first, so a skipped budget step leaves them empty rather than
    // showing the last account's values.
    SetPanelText(6, QString());
    SetPanelText(7, QString());
    figure += FormatAmount(t, session);
    SetPanelText(4, figure);
    // Entry slot 0 is not counted. With EntryCount 41 and 12 rows listed, the panel reads "12 /
    // 40".
    SetPanelText(9, QString::number(rowCount) + QStringLiteral(" / ") +
                        QString::number(ledger.EntryCount - 1));

    // 6. The figure under the view switches, read back from the tree's texts.
    auto figureFromNode = [&](QTreeWidgetItem* node) {
        // The text after the first ": " becomes both panel 4 and t. Without ": " the panel gets
        // "--", and the budget step then skips itself.
        const QString text = AccountNode::fullText(node); // the name as given, not as drawn
        const qsizetype at = text.indexOf(QStringLiteral(": "));
        if (at < 0) {
            SetPanelText(4, QStringLiteral("--"));
            return;
        }
        QString part = text.mid(at + 2);
        SetPanelText(4, part);
        t = ParseAmount(part, session);
    };
    // These switches run in order, so a later checked one overwrites panel 4 and t that an earlier
    // one set.
    if (View_Add->isChecked()) figureFromNode(SelectedNode());
    if (View_BudgetI->isChecked()) figureFromNode(Node(3));
    if (View_BudgetE->isChecked()) figureFromNode(Node(4));

    // 7. Budget and budget message.
    const int cell = Periods::budgetCell(period);
    if (PanelText(4) != QLatin1String("--") && cell >= 0) {
        auto budgetOf = [cell](const AccountRecord& a) { return a.Budget[size_t(cell)].value(); };
        double b = 0;
        if (View_Add->isChecked()) {
            // The account and its sub-accounts at any depth.
            const QString subPrefixText = n + QLatin1Char('.');
            for (int i = 1; i < ledger.AccountCount; ++i) {
                const QString name = ledger.Accounts[size_t(i)].Name.trimmed();
                if (name == n || name.startsWith(subPrefixText))
                    b += budgetOf(ledger.Accounts[size_t(i)]);
            }
        } else {
            b = budgetOf(account);
        }
        auto kindBudget = [&](int row, int ofKind) {
            // The kind's total row is used first; only when its budget is 0 are the budgets of
            // every account of that kind added up.
            double sum = budgetOf(ledger.KindTotals[size_t(row)]);
            if (sum == 0) {
                for (int i = 1; i < ledger.AccountCount; ++i)
                    if (ledger.Accounts[size_t(i)].Kind == ofKind)
                        sum += budgetOf(ledger.Accounts[size_t(i)]);
            }
            return sum;
        };
        // The budget switches override the sum from View_Add. Income is tested before expense.
        if (View_BudgetI->isChecked())
            b = kindBudget(3, KindIncome);
        else if (View_BudgetE->isChecked())
            b = kindBudget(4, KindExpense);

        // With ZeroState "1", a zero budget shows "--" and panel 7 stays empty.
        if (b == 0 && set.ZeroState == QLatin1String("1")) {
            SetPanelText(6, QStringLiteral("--"));
        } else {
            SetPanelText(6, FormatAmount(b, session));
            // Asset or income below budget shows the shortfall: b 1000 and t 600 give 400. The
            // over-budget messages go through DrawPanelText, and the money still left to spend
            // goes through SetPanelText.
            if ((kind == KindAsset || kind == KindIncome) && t < b)
                DrawPanelText(7, QStringLiteral(" 離目標還差 ") + FormatAmount(b - t, session) +
                                     QStringLiteral(" 元"));
            else if (kind == KindLiability && t > b)
                DrawPanelText(7, QStringLiteral(" 負債已超出預算"));
            else if (kind == KindExpense && t > b)
                DrawPanelText(7, QStringLiteral(" 支出超出預算 ") + FormatAmount(t - b, session) +
                                     QStringLiteral(" 元"));
            else if (kind == KindExpense)
                SetPanelText(7, QStringLiteral("還可以花 ") + FormatAmount(b - t, session) +
                                    QStringLiteral(" 元"));
        }
    }

    // 8. The end.
    ListedAccount = n;
    // ListedAccount is what FillClassFilterCombo reads. m_listCoversUpTo records the entry count
    // the list reflects, and AppendEntryRow can raise it later.
    m_listStale = false;
    m_listCoversUpTo = ledger.EntryCount;
}

// It takes its texts from ListedAccount, so it follows ListAccountRecords. The signal blocker
// keeps clearing and refilling the combo from firing its change handlers.
void MainForm::FillClassFilterCombo() {
    const Ledger& ledger = m_ctx.ledger;
    const QSignalBlocker block(Combo2);
    const QString text = Combo2->currentText();
    QStringList choices = DetailText::textsOf(ledger, ListedAccount);
    choices << DetailText::textsOf(ledger, DetailText::unfiledOwner());
    choices << checkedMark << uncheckedMark;
    Combo2->clear();
    Combo2->addItems(choices);
    // With no item chosen, the typed text is put back as it was, even when it is no longer one of
    // the choices.
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(text);
}
