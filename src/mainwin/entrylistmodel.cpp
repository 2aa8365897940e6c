/*
 * Serves the main window's entry list as a table model over rows that the listing works out,
 * reading each entry's stored fields from the ledger only when a view asks for a cell. Rows come
 * in as a whole through setRows, one at a time through appendRow, or change in place through
 * swapShown and setData, and each path signals the views before or after. Rows with fixed texts
 * bypass the ledger and show what they were given. widestTextRows lets a caller size a column by
 * formatting only a few representative rows.
 */
#include "mainwin/entrylistmodel.h"

#include <QBrush>
#include <QDate>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "mainwin/entrylisting.h"
#include "platform/desktop/columnwidths.h"
#include "store/ledger.h"
#include "store/session.h"
#include "windowparts/colourtable.h"
#include "windowparts/imagelist.h"
#include "windowparts/textshape.h"

namespace {
// Red marks reminders, Sundays, negative amounts and negative running totals; green marks
// Saturdays; blue marks the running cell of a row flagged runningBlue.
const QColor red(206, 0, 0);
const QColor saturdayGreen(0, 112, 0);
const QColor runningBlue(0, 0, 255);

// A text of several lines (a note typed with line breaks) shows its first line and "…":
// every row of the list stays one line high, whatever row comes first.
QString oneLine(QString text) {
    // The first break ends the text, so "a\r\nb" becomes "a…"; a text without a break is returned
    // unchanged.
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            text.truncate(k);
            return text + QChar(0x2026);
        }
    }
    return text;
}

} // namespace

EntryListModel::EntryListModel(const Ledger& ledger, const Session& session, QObject* parent)
    : QAbstractTableModel(parent), m_ledger(ledger), m_session(session) {}

// A full reset, so views drop their selection and scroll state; todayKey is kept for the reminder
// images that data() draws later.
void EntryListModel::setRows(std::vector<EntryListRow> rows, quint32 todayKey) {
    beginResetModel();
    m_rows = std::move(rows);
    m_todayKey = todayKey;
    endResetModel();
}

void EntryListModel::clear() {
    // Keeps the last today key, so a later appendRow still compares reminders against it.
    setRows({}, m_todayKey);
}

void EntryListModel::appendRow(EntryListRow row) {
    // The new row's index is the old size, announced before the push so views see a consistent
    // count.
    const int r = int(m_rows.size());
    beginInsertRows(QModelIndex(), r, r);
    m_rows.push_back(std::move(row));
    endInsertRows();
}

int EntryListModel::entryAt(int r) const {
    // 0 out of range, which inTables also refuses, so callers can treat 0 as no entry.
    return r >= 0 && r < int(m_rows.size()) ? m_rows[size_t(r)].entry : 0;
}

void EntryListModel::swapShown(int a, int b) {
    if (a < 0 || b < 0 || a >= rowCount() || b >= rowCount()) return;
    EntryListRow& x = m_rows[size_t(a)];
    EntryListRow& y = m_rows[size_t(b)];
    // The entries are exchanged first and the whole rows after, so each row keeps its own entry
    // index and takes the other row's date, sign, figures and fixed texts.
    std::swap(x.entry, y.entry);
    std::swap(x, y);
    refreshRow(a);
    refreshRow(b);
}

void EntryListModel::refreshRow(int r) {
    if (r < 0 || r >= rowCount()) return;
    // Every column, the hidden index included, is redrawn.
    emit dataChanged(index(r, 0), index(r, ColumnCount - 1));
}

bool EntryListModel::inTables(int entry) const {
    // Index 0 is never an entry: valid indices run from 1 to EntryCount - 1.
    return entry >= 1 && entry < m_ledger.EntryCount;
}

QString EntryListModel::cellText(int r, int column) const {
    if (r < 0 || r >= rowCount()) return QString();
    const EntryListRow& row = m_rows[size_t(r)];
    // A listed row whose entry has gone from the tables shows empty cells rather than reading past
    // them.
    if (row.fixedTexts.isEmpty() && !inTables(row.entry)) return QString();
    return EntryListing::cellText(m_ledger, m_session, row, column);
}

QStringList EntryListModel::shownTexts(int r) const {
    QStringList texts;
    // Seven texts: Date up to, not including, Index.
    for (int c = Date; c < Index; ++c)
        texts << cellText(r, c);
    return texts;
}

QList<int> EntryListModel::widestTextRows(int column) const {
    const int rows = rowCount();
    // A row of given texts shows them as they stand.
    auto givenShape = [&](const EntryListRow& row) {
        return TextShapeOf(row.fixedTexts.value(column));
    };
    // Figures are compared by value through FigureRows. Rows with given texts are compared by
    // shape, one row for each distinct shape. A row with sign 0 or no entry adds no figure. The
    // amount is signed, so sign -1 on a stored 250 counts as -250.
    if (column == Amount || column == Running) {
        FigureRows figures;
        std::unordered_set<quint64> shapes;
        QList<int> given;
        for (int r = 0; r < rows; ++r) {
            const EntryListRow& row = m_rows[size_t(r)];
            if (!row.fixedTexts.isEmpty()) {
                if (shapes.insert(givenShape(row)).second) given << r;
            } else if (column == Running) {
                figures.add(r,
                            row.runningShown ? std::optional<double>(row.running) : std::nullopt);
            } else if (row.sign == 0 || !inTables(row.entry)) {
                figures.add(r, std::nullopt);
            } else {
                figures.add(r, row.sign * m_ledger.Entries[size_t(row.entry)].Amount.value());
            }
        }
        // The two sets are built from disjoint rows, and sorting restores row order.
        QList<int> found = figures.rows() + given;
        std::sort(found.begin(), found.end());
        return found;
    }
    // Every row that has left the tables shares TextShapeSeed, so they count as one shape.
    return RowsOfEachShape(rows, [&](int r) {
        const EntryListRow& row = m_rows[size_t(r)];
        if (!row.fixedTexts.isEmpty()) return givenShape(row);
        if (!inTables(row.entry)) return TextShapeSeed;
        TextShape text;
        // Date and invoice shapes are read from the stored bytes; the invoice needs both its
        // letters and its digits to succeed. Otherwise the cell is formatted and its text shaped.
        if ((column == Date && addShape(text, m_ledger.Entries[size_t(row.entry)].Date)) ||
            (column == Invoice &&
             addShape(text, m_ledger.EntryStyles[size_t(row.entry)].InvoiceLetters) &&
             addShape(text, m_ledger.EntryInvoices[size_t(row.entry)].InvoiceDigits)))
            return text.shape;
        return TextShapeOf(cellText(r, column));
    });
}

int EntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EntryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int column = index.column();
    const EntryListRow& row = m_rows[size_t(index.row())];
    const bool fixed = !row.fixedTexts.isEmpty();
    // Alignment is settled before the fixed-row branch, so given rows line up like listed ones.
    if (role == Qt::TextAlignmentRole)
        return column == Amount || column == Running || column == Index
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant();
    if (role == Qt::DisplayRole) return oneLine(cellText(index.row(), column));
    // Given rows draw their check box, clock and red only in the date column, all from their own
    // flags.
    if (fixed) {
        switch (role) {
        case Qt::CheckStateRole:
            return column == Date ? QVariant(row.fixedChecked ? Qt::Checked : Qt::Unchecked)
                                  : QVariant();
        case Qt::DecorationRole:
            return column == Date && row.fixedClock ? QVariant(ImageList2::icon(12)) : QVariant();
        case Qt::ForegroundRole:
            return column == Date && row.fixedRed ? QVariant(QBrush(red)) : QVariant();
        default:
            return {};
        }
    }
    const int i = row.entry;
    if (!inTables(i)) return {};
    switch (role) {
    case Qt::CheckStateRole:
        if (column != Date) return {};
        return m_ledger.EntryInvoices[size_t(i)].Checked != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        if (column == Date) {
            const bool remind = m_ledger.EntryNotes[size_t(i)].RemindOn != 0;
            // Image 12 means no reminder; a reminder dated after m_todayKey shows 13, one on or
            // before it shows 14.
            return ImageList2::icon(!remind ? 12 : (row.date > m_todayKey ? 13 : 14));
        }
        if (column == Other) {
            const EntryCore& e = m_ledger.Entries[size_t(i)];
            // firstSide means the listed account is Account1, so the other side is Account2. A
            // kind image of 0 shows nothing, and any other is offset by 6 into the icon list.
            if (const int image =
                    ImageList2::kindImage((row.firstSide ? e.Account2 : e.Account1).trimmed()))
                return ImageList2::icon(image + 6);
        }
        return {};
    case Qt::ForegroundRole:
        switch (column) {
        case Date: {
            // The reminder's red takes precedence over the weekday colours.
            if (m_ledger.EntryNotes[size_t(i)].RemindOn != 0) return QBrush(red);
            // The yyyymmdd key is split into year, month and day. An impossible day, such as day
            // 0, gives an invalid date and no colour; Qt numbers Saturday 6 and Sunday 7.
            const QDate d(int(row.date / 10000), int(row.date / 100 % 100), int(row.date % 100));
            if (d.isValid() && d.dayOfWeek() == 7) return QBrush(red);
            if (d.isValid() && d.dayOfWeek() == 6) return QBrush(saturdayGreen);
            return {};
        }
        case Amount:
            // A row with sign 0 shows no amount and so gets no colour.
            if (row.sign != 0 && row.sign * m_ledger.Entries[size_t(i)].Amount.value() < 0)
                return QBrush(red);
            return {};
        case Running:
            // Blue is checked first, so a negative last row is drawn blue, not red.
            if (row.runningBlue) return QBrush(runningBlue);
            if (row.runningShown && row.running < 0) return QBrush(red);
            return {};
        case Detail:
        case Note:
        case Invoice: {
            // A colour index beyond the table (damaged file) shows colour 0; the byte stays.
            const quint8 c = m_ledger.EntryStyles[size_t(i)].ColourIndex;
            return QBrush(ColourTable::colour(c < ColourTable::Count ? c : 0));
        }
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant EntryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    // A section past the texts that were set reads as an empty header.
    if (role == Qt::DisplayRole) return m_headers.value(section);
    if (role == Qt::TextAlignmentRole &&
        (section == Amount || section == Running || section == Index))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the date column's box can be toggled.
    if (index.column() == Date) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool EntryListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount()) return false;
    // The hidden index column holds what the row names, as any cell text of the list can be
    // set from code (the user edits no cell).
    if (role == Qt::EditRole && index.column() == Index) {
        // The row is redrawn because every cell reads through the new entry index.
        m_rows[size_t(index.row())].entry = value.toInt();
        refreshRow(index.row());
        return true;
    }
    if (role != Qt::CheckStateRole || index.column() != Date) return false;
    // Nothing is stored here: the box reads the ledger or fixedChecked, so it changes only after
    // the receiver updates those.
    emit checkToggled(index.row(), value.toInt() == Qt::Checked);
    return true;
}
