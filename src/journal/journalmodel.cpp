/*
 * Serves the journal's listed entries to a Qt view by keeping only their entry indices and reading
 * every cell from the ledger's tables when the view asks for it. setEntries swaps the index list
 * inside a model reset, entryAt maps a row to its index, and inTables decides whether that index
 * names a stored entry. data adds the date check box, kind icons, weekend colours and entry
 * colours to the texts of cellText. widestTextRows picks the few rows worth measuring for column
 * widths, and setData only reports a tick through checkToggled.
 */
#include "journal/journalmodel.h"

#include <QBrush>

#include <cmath>
#include <functional>
#include <optional>

#include "platform/desktop/columnwidths.h"
#include "store/amounts.h"
#include "store/figures.h"
#include "store/ledger.h"
#include "store/periods.h"
#include "store/session.h"
#include "windowparts/colourtable.h"
#include "windowparts/imagelist.h"
#include "windowparts/textshape.h"

namespace {
const QColor sundayRed(206, 0, 0);
const QColor saturdayGreen(0, 112, 0);

// Images of the shared list: 7 equity, 8 asset, 9 liability, 10 income, 11 expense.
int kindSlot(const FixedText<32>& name, bool secondAccount) {
    // The second side knows equity but not income and expense; the first the reverse.
    const int code = PrefixKindCode(name, !secondAccount);
    // An equity prefix on the first account becomes -1, so data draws no icon for it; any other
    // code is used directly as the slot.
    return code == KindEquity && !secondAccount ? -1 : code;
}
} // namespace

JournalModel::JournalModel(const Ledger& ledger, const Session& session, QObject* parent)
    : QAbstractTableModel(parent), m_ledger(ledger), m_session(session),
      m_rowIcon(ImageList2::icon(12)) {
    // Slot k takes image 7+k, so the slots follow the list's equity, asset, liability, income,
    // expense order.
    for (int k = 0; k < 5; ++k)
        m_kindIcons[k] = ImageList2::icon(7 + k);
}

void JournalModel::setEntries(std::vector<int> entries) {
    // A reset makes attached views drop their selection and ask for every row again, so callers
    // that keep a selection must restore it afterwards.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int JournalModel::entryAt(int row) const {
    // Rows outside the list give 0, which inTables rejects, so such a row shows no text.
    return row >= 0 && row < int(m_entries.size()) ? m_entries[size_t(row)] : 0;
}

void JournalModel::refreshRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    // Every column of the row is redrawn, since check state, icons and colours all come from the
    // same entry.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

bool JournalModel::inTables(int entry) const {
    // Index 0 names no entry, and EntryCount is one past the last one.
    return entry >= 1 && entry < m_ledger.EntryCount;
}

QString JournalModel::cellText(int row, int column) const {
    const int i = entryAt(row);
    if (!inTables(i)) return QString();
    const EntryCore& e = m_ledger.Entries[size_t(i)];
    switch (column) {
    case DateColumn:
        return e.Date.trimmed();
    case Account1Column:
        return e.Account1.trimmed();
    case Account2Column:
        return e.Account2.trimmed();
    case AmountColumn:
        return FormatAmount(e.Amount, m_session);
    case DetailColumn:
        return e.Detail.trimmed();
    case NoteColumn:
        return m_ledger.EntryNotes[size_t(i)].Note.trimmed();
    case InvoiceColumn:
        // The invoice number joins the letters from the style table with the digits from the
        // invoice table, each trimmed.
        return m_ledger.EntryStyles[size_t(i)].InvoiceLetters.trimmed() +
               m_ledger.EntryInvoices[size_t(i)].InvoiceDigits.trimmed();
    case IndexColumn:
        return QString::number(i);
    default:
        return QString();
    }
}

QList<int> JournalModel::widestTextRows(int column) const {
    const int rows = rowCount();
    if (column == AmountColumn) {
        FigureRows figures;
        for (int row = 0; row < rows; ++row) {
            const int i = entryAt(row);
            // Rows whose index is not in the tables add no value, so they cannot become the widest
            // amount.
            figures.add(row, inTables(i)
                                 ? std::optional<double>(m_ledger.Entries[size_t(i)].Amount.value())
                                 : std::nullopt);
        }
        return figures.rows();
    }
    return RowsOfEachShape(rows, [&](int row) {
        const int i = entryAt(row);
        if (!inTables(i)) return TextShapeSeed;
        TextShape text;
        // Dates and invoices are shaped from their stored bytes; if addShape fails for either
        // invoice part, the shape of the formatted cell text is used instead.
        if ((column == DateColumn && addShape(text, m_ledger.Entries[size_t(i)].Date)) ||
            (column == InvoiceColumn &&
             addShape(text, m_ledger.EntryStyles[size_t(i)].InvoiceLetters) &&
             addShape(text, m_ledger.EntryInvoices[size_t(i)].InvoiceDigits)))
            return text.shape;
        return TextShapeOf(cellText(row, column));
    });
}

int JournalModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: no index has child rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int JournalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JournalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int column = index.column();
    const int i = entryAt(index.row());
    // A row whose entry is not in the tables shows an empty text and has no check box, icon or
    // colour.
    if (!inTables(i)) return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), column);
    case Qt::CheckStateRole:
        if (column != DateColumn) return {};
        // Any nonzero Checked value counts as ticked.
        return m_ledger.EntryInvoices[size_t(i)].Checked != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole: {
        const EntryCore& e = m_ledger.Entries[size_t(i)];
        if (column == DateColumn) return m_rowIcon;
        if (column == Account1Column || column == Account2Column) {
            const int slot = kindSlot(column == Account1Column ? e.Account1 : e.Account2,
                                      column == Account2Column);
            if (slot >= 0) return m_kindIcons[slot];
        }
        return {};
    }
    case Qt::ForegroundRole:
        if (column == DateColumn) {
            const quint32 n = Periods::dateNumber(m_ledger.Entries[size_t(i)].Date.bytes());
            // The number is read as year*10000 + month*100 + day, so its decimal digits split into
            // year, month and day.
            const QDate d(int(n / 10000), int(n / 100 % 100), int(n % 100));
            // In Qt, dayOfWeek 7 is Sunday and 6 is Saturday; an invalid date keeps the default
            // colour.
            if (d.isValid() && d.dayOfWeek() == 7) return QBrush(sundayRed);
            if (d.isValid() && d.dayOfWeek() == 6) return QBrush(saturdayGreen);
            return {};
        }
        if (column == DetailColumn || column == NoteColumn || column == InvoiceColumn)
            return QBrush(ColourTable::colour(m_ledger.EntryStyles[size_t(i)].ColourIndex));
        return {};
    case Qt::TextAlignmentRole:
        if (column == AmountColumn) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const captions[ColumnCount] = {"日期", "分類", "科目", "金額",
                                                      "明細", "備註", "發票", "編號"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    return QString::fromUtf8(captions[section]);
}

Qt::ItemFlags JournalModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the date column carries the check box.
    if (index.column() == DateColumn) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool JournalModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != DateColumn)
        return false;
    // Nothing is stored and true is returned: the tick shown changes only once the ledger's
    // Checked field changes and the row is drawn again.
    emit checkToggled(index.row(), value.toInt() == Qt::Checked);
    return true;
}
