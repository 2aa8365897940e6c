// The rows of the entry list as other windows and the commands read them, and their
// selection: the rows of entries selected in one selection, and kept across a relisting.
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>

#include "mainwin/entrylistmodel.h"
#include "mainwin/mainform.h"
#include "windowparts/rowselection.h"

// Maps a view row to its ledger entry through the model. Rows keep the model's current order.
int MainForm::RowEntryIndex(int row) const {
    return Liv1Rows->entryAt(row);
}

int MainForm::EntryRowCount() const {
    return Liv1Rows->rowCount();
}

QString MainForm::EntryRowText(int row, int column) const {
    return Liv1Rows->cellText(row, column);
}

// Each row's texts as shown, in the list's current order.
QList<QStringList> MainForm::ListedRows() const {
    QList<QStringList> rows;
    rows.reserve(Liv1Rows->rowCount());
    for (int r = 0; r < Liv1Rows->rowCount(); ++r)
        rows.append(Liv1Rows->shownTexts(r));
    return rows;
}

// The entry number is read from the Index column's text, and the texts are padded with empty
// strings up to ColumnCount.
void MainForm::AppendEntryRow(const ProvisionalRow& row) {
    EntryListRow r;
    r.entry = row.texts.value(EntryListModel::Index).toInt();
    r.fixedTexts = row.texts;
    while (r.fixedTexts.size() < EntryListModel::ColumnCount)
        r.fixedTexts << QString();
    r.fixedChecked = row.checked;
    r.fixedClock = row.clockIcon;
    r.fixedRed = row.red;
    // The covered count is raised to one past this entry, so entry 41 makes it at least 42.
    m_listCoversUpTo = std::max(m_listCoversUpTo, r.entry + 1);
    Liv1Rows->appendRow(std::move(r));
    fitListColumns(Liv1Rows->rowCount() - 1); // its figures read whole too
}

void MainForm::ClearEntryList() {
    Liv1Rows->clear();
}

int MainForm::CurrentRow() const {
    const QModelIndex current = Liv1->currentIndex();
    // -1 means the view has no current index.
    return current.isValid() ? current.row() : -1;
}

bool MainForm::IsRowSelected(int row) const {
    return Liv1->selectionModel()->isRowSelected(row, QModelIndex());
}

// Selects or clears the whole row and leaves other rows as they are.
void MainForm::selectRow(int row, bool on) {
    Liv1->selectionModel()->select(Liv1Rows->index(row, 0), (on ? QItemSelectionModel::Select
                                                                : QItemSelectionModel::Deselect) |
                                                                QItemSelectionModel::Rows);
}

void MainForm::showCurrentRow(int row) {
    const QModelIndex index = Liv1Rows->index(row, 0);
    // NoUpdate moves the current row without touching the selection.
    Liv1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    Liv1->scrollTo(index);
}

void MainForm::SelectLastRow() {
    const int n = EntryRowCount();
    if (n == 0) return;
    // The earlier selection is dropped, so only the last row stays selected.
    Liv1->clearSelection();
    selectRow(n - 1, true);
    showCurrentRow(n - 1);
}

void MainForm::SelectEntryRows(const QList<int>& entries, bool everyRow, int currentEntry) {
    // Sorted, the entries answer for each row without a scan of them.
    std::vector<int> wanted(entries.begin(), entries.end());
    std::sort(wanted.begin(), wanted.end());
    // Sorted and without duplicates, the entries let lower_bound find an index k per entry, and
    // taken[k] marks each entry's first row.
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::vector<bool> taken(wanted.size(), false); // an entry's first row is selected
    selectRowsWhere(
        [&](int row) {
            const int entry = RowEntryIndex(row);
            const auto at = std::lower_bound(wanted.begin(), wanted.end(), entry);
            if (at == wanted.end() || *at != entry) return false;
            const size_t k = size_t(at - wanted.begin());
            // Without everyRow, only an entry's first row is chosen. For entries {7, 3, 7} and
            // rows of entries 3, 7, 7, the rows picked are 0 and 1.
            if (taken[k] && !everyRow) return false;
            taken[k] = true;
            return true;
        },
        [&](int row) { return currentEntry > 0 && RowEntryIndex(row) == currentEntry; });
}

// One pass over the rows. The first row matching current becomes the current row; with none, the
// first selected row takes its place.
void MainForm::selectRowsWhere(const std::function<bool(int)>& wanted,
                               const std::function<bool(int)>& current) {
    std::vector<int> rows;
    int currentRow = -1;
    for (int r = 0; r < EntryRowCount(); ++r) {
        if (wanted(r)) rows.push_back(r);
        if (currentRow < 0 && current(r)) currentRow = r;
    }
    SelectListRows(*Liv1->selectionModel(), rows);
    if (currentRow < 0 && !rows.empty()) currentRow = rows.front();
    if (currentRow >= 0) showCurrentRow(currentRow);
}

KeptRows::RowKey MainForm::rowKey(int row) const {
    const EntryListRow& r = Liv1Rows->row(row);
    // The side is part of the key, so two rows of one entry can be told apart.
    return KeptRows::key(r.entry, r.firstSide);
}

KeptRows MainForm::KeepSelectedRows() const {
    return KeptRows(*Liv1->selectionModel(), [this](int row) { return rowKey(row); });
}

KeptRows MainForm::KeepCurrentRow() const {
    const int row = CurrentRow();
    return row >= 0 ? KeptRows(rowKey(row)) : KeptRows();
}

void MainForm::SelectKeptRows(const KeptRows& kept) {
    const int current =
        kept.restore(*Liv1->selectionModel(), [this](int row) { return rowKey(row); });
    // restore gives the current row, or a negative number when there is none; only a real row is
    // scrolled to.
    if (current >= 0) Liv1->scrollTo(Liv1Rows->index(current, 0));
}

void MainForm::relistKeepingRows(int account) {
    // The selection is kept by key, not by row number, because the relisting can reorder the rows
    // or change their count. The scroll position is put back afterwards.
    const KeptRows kept = KeepSelectedRows();
    const int scrolled = Liv1->verticalScrollBar()->value();
    ListAccountRecords(account);
    kept.restore(*Liv1->selectionModel(), [this](int row) { return rowKey(row); });
    Liv1->verticalScrollBar()->setValue(scrolled);
}

// One entry can appear more than once when several of its rows are selected.
QList<int> MainForm::SelectedEntryIndices() const {
    QList<int> entries;
    for (int row : SelectedRows())
        entries << RowEntryIndex(row);
    return entries;
}
