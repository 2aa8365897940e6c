#pragma once
// Selections of many rows of a list. A selection merges its ranges anew at every call that
// changes it, and a look-up of one row's state walks every range: rows selected or read one
// call at a time cost the square of the rows. These select a set of rows in one call, as
// ranges of adjacent rows, and read the selected rows off the ranges.
#include <QList>
#include <functional>
#include <span>
#include <vector>

class QItemSelectionModel;

// Selects exactly `rows` (ascending, each once), whole rows, leaving the current row as it is.
void SelectListRows(QItemSelectionModel& selection, std::span<const int> rows);
// The selected rows, first to last.
QList<int> SelectedListRows(const QItemSelectionModel& selection);

// The selected rows and the current row of a list of entries, kept across a listing anew: each
// row is known by its entry and by the side of the entry it shows, since a list of one account
// shows an entry with both sides in that account on two rows, of which one may be selected.
class KeptRows {
public:
    // A row's entry and side, as the list's rows give them.
    using RowKey = qint64;
    using KeyOf = std::function<RowKey(int row)>;
    static constexpr RowKey key(int entry, bool firstSide = false) {
        return RowKey(entry) * 2 + (firstSide ? 1 : 0);
    }

    KeptRows() = default;
    // One row, selected and current.
    explicit KeptRows(RowKey row) : m_selected{row}, m_current(row) {}
    // What `selection` holds now, its rows known through keyOf.
    KeptRows(const QItemSelectionModel& selection, const KeyOf& keyOf);

    // Selects, in one selection, the rows of the listing now shown that show what was
    // selected, and makes current the row of the current one (without it, the first row
    // selected); the current row is its own, selected or not. A row whose entry the list now
    // shows from its other side only is found on that side. The current row, -1 for none.
    int restore(QItemSelectionModel& selection, const KeyOf& keyOf) const;

private:
    std::vector<RowKey> m_selected; // sorted
    RowKey m_current = -1;
};
