#include "windowparts/rowselection.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <algorithm>

void SelectListRows(QItemSelectionModel& selection, std::span<const int> rows) {
    const QAbstractItemModel* model = selection.model();
    const int lastColumn = model->columnCount() - 1;
    QItemSelection ranges;
    for (size_t first = 0; first < rows.size();) {
        size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        ranges.append(QItemSelectionRange(model->index(rows[first], 0),
                                          model->index(rows[last], lastColumn)));
        first = last + 1;
    }
    // The ranges hold whole rows already: the Rows flag would merge them into each other once
    // more, range by range.
    selection.select(ranges, QItemSelectionModel::ClearAndSelect);
}

QList<int> SelectedListRows(const QItemSelectionModel& selection) {
    QList<int> rows;
    for (const QItemSelectionRange& range : selection.selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.append(r);
    // Ranges come in the order they were selected in, and may meet in a row.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

KeptRows::KeptRows(const QItemSelectionModel& selection, const KeyOf& keyOf) {
    for (int row : SelectedListRows(selection))
        m_selected.push_back(keyOf(row));
    std::sort(m_selected.begin(), m_selected.end());
    const QModelIndex current = selection.currentIndex();
    if (current.isValid()) m_current = keyOf(current.row());
}

int KeptRows::restore(QItemSelectionModel& selection, const KeyOf& keyOf) const {
    const int rowCount = selection.model()->rowCount();
    std::vector<RowKey> keys(size_t(std::max(rowCount, 0)));
    for (int r = 0; r < rowCount; ++r)
        keys[size_t(r)] = keyOf(r);
    // Sorted, the kept rows answer for each row without a scan of them; `shown` tells which
    // of them the listing still shows on their own side.
    auto at = [this](RowKey k) {
        const auto it = std::lower_bound(m_selected.begin(), m_selected.end(), k);
        return it != m_selected.end() && *it == k ? it - m_selected.begin() : -1;
    };
    std::vector<bool> shown(m_selected.size(), false);
    bool currentShown = false;
    for (RowKey k : keys) {
        if (const auto i = at(k); i >= 0) shown[size_t(i)] = true;
        if (k == m_current) currentShown = true;
    }
    // The other side of a row: the entry's first side and second side differ in the last bit.
    auto kept = [&](RowKey k) {
        if (at(k) >= 0) return true;
        const auto other = at(k ^ 1);
        return other >= 0 && !shown[size_t(other)];
    };
    std::vector<int> rows;
    int currentRow = -1;
    for (int r = 0; r < rowCount; ++r) {
        const RowKey k = keys[size_t(r)];
        if (kept(k)) rows.push_back(r);
        if (currentRow < 0 && m_current >= 0 &&
            (currentShown ? k == m_current : (k ^ 1) == m_current))
            currentRow = r;
    }
    SelectListRows(selection, rows);
    if (currentRow < 0 && !rows.empty()) currentRow = rows.front();
    if (currentRow >= 0)
        selection.setCurrentIndex(selection.model()->index(currentRow, 0),
                                  QItemSelectionModel::NoUpdate);
    return currentRow;
}
