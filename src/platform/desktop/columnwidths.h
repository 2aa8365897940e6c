#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <initializer_list>

class QAbstractItemView;
class QTreeView;
class SettingsStore;

// How wide a list's columns are: the fits of columns of figures to their widest texts, the
// shapes of texts that find those quickly, the free texts that give way to the figures, the room
// a list leaves its columns, the room around a cell's text, and the widths kept in a window's
// settings section.

// The list's cells keep a quarter of a digit of its type (at least the style's own margin) on
// either side of their texts, where they are drawn and where their columns are measured, whatever
// type the list takes later: the style's fixed margin leaves two figures a few pixels apart at a
// large size, where they read as one.
void SpaceCellTexts(QAbstractItemView* list);

// Widens the given columns of texts that do not give way (see KeepColumnsInView) to the width
// that shows two characters of a text and "…", where they are narrower.
void KeepTextStartsShown(QTreeView* list, std::initializer_list<int> columns);

// Widens the given columns of figures (amounts, dates, invoice numbers, shares) of a list so
// that their widest text and their header caption read whole: a figure cut with "..." reads
// as another figure. A column whose own width (OwnColumnWidths) is wider keeps that.
void FitColumnsToTexts(QTreeView* list, std::initializer_list<int> columns);
// The same for one column, measuring only the given rows: rows that hold its widest text, as
// a model that knows them without formatting every row finds them (one of each shape, say).
void FitColumnToTexts(QTreeView* list, int column, const QList<int>& widestRows);
// The same for a column whose widest text `textWidth` is known.
void FitColumnToWidth(QTreeView* list, int column, int textWidth);
// The shape of texts drawn as wide: each digit counts as "0" (digits are drawn in one width),
// every other character as itself, hashed character by character from TextShapeSeed. A point,
// comma, minus or percent sign is narrower than a digit, so a shorter text may be the wider:
// a column's widest text is found by measuring one text of each shape, not the longest ones.
constexpr quint64 TextShapeSeed = 14695981039346656037ull;
constexpr quint64 AddToTextShape(quint64 shape, char16_t c) {
    return (shape ^ quint64(c >= u'0' && c <= u'9' ? u'0' : c)) * 1099511628211ull;
}
quint64 TextShapeOf(QStringView text, quint64 shape = TextShapeSeed);
// The first row of each shape `shapeOf(row)` gives, in the order of the rows.
QList<int> RowsOfEachShape(int rows, const std::function<quint64(int)>& shapeOf);
// A free-text column that gives way to the columns after it, the width it has when the view
// has room for it, and the narrowest it may become where that is more than its header
// caption needs. A column with a `textsWidth` gives way below that width (what its texts need)
// only after every other column gave what it could.
struct YieldingColumn {
    int column;
    int width;
    int narrowest = 0;
    int textsWidth = 0;
};
// Gives the free-text columns their widths, then narrows them, in the order given and each
// down to the width its header caption needs (or its narrowest or textsWidth), then once more down
// to the caption's (or narrowest) where their texts gave way, never below the width that shows
// two characters of a text and "…", until the list's last shown column
// ends within the view (beside the vertical scroll bar when the rows need one): a column of figures
// at the right edge then reads whole, and the texts take back their room when the view widens.
void KeepColumnsInView(QTreeView* list, const QList<YieldingColumn>& yielding);

// The free-text columns of a list that give way to the columns after them, as KeepColumnsInView
// narrows them, each at its own width where the view has room: the width the user last dragged
// it to (OwnColumnWidths), not one it gave way to. Made a child of the list.
class YieldingColumns : public QObject {
public:
    // The columns in the order they give way; the widths the list's columns have now are their
    // own.
    YieldingColumns(QTreeView* list, const QList<int>& columns);
    // What a column needs besides its own width: at least `width` where the view has room,
    // never below `narrowest`, and below `textsWidth` only after the others (see YieldingColumn).
    void setNeeds(int column, int width, int narrowest, int textsWidth = 0);
    // The columns in view, as KeepColumnsInView.
    void keepInView();
    // The width a column takes where the view has room: its own, or what setNeeds asks.
    int width(int column) const;

private:
    QTreeView* m_list;
    QList<YieldingColumn> m_needs; // what setNeeds gave, width the least where there is room
};
// The width a column of figures needs for its widest text, with the check box and icon its
// rows draw before it, and for its header caption: one text of each shape (and of each font a
// cell sets) is measured, so that a listing of 30000 rows stays quick.
int ColumnTextWidth(const QTreeView* list, int column);
// The same, measuring the given rows only.
int ColumnTextWidth(const QTreeView* list, int column, const QList<int>& widestRows);
// The width a list column needs to show text whole in the list's font.
int ColumnWidthFor(const QTreeView* list, const QString& text);
// The width a list of `listWidth` pixels (< 0: its own width) leaves its columns inside its
// frame, a vertical scroll bar's width kept free whether or not one shows, so that a scroll
// bar appearing later covers no column.
int ColumnRoom(const QTreeView* list, int listWidth = -1);
// The width a list needs to show its shown columns as wide as they are, beside a vertical
// scroll bar (ColumnRoom's measure turned round).
int ListWidthForColumns(const QTreeView* list);
// The window of a list widens (within its screen) by what the list lacks to show its columns
// as they are now.
void WidenForColumns(QTreeView* list);
// At its first showing, the window of a list widens (within its screen) by what the list lacks
// to show its columns as they then are, the texts having given way: figures that reach past
// the list's edge show whole where the screen has room. Made a child of the window.
void WidenWhenShown(QTreeView* list);
// A column and the narrowest it may become.
struct ColumnFloor {
    int column;
    int narrowest;
};
// Narrows the given columns, one after the other in the order given and each at most down to
// its floor, until the shown columns end within `room` pixels, so that a column of figures
// is not pushed past the list's edge. False when they still do not fit.
bool NarrowColumnsToRoom(QTreeView* list, std::initializer_list<ColumnFloor> columns, int room);

// Column widths of a list under keys prefix & n, n from 1 to count, in pixels. A stored
// width is applied only when it is greater than narrowest.
void LoadColumnWidths(QTreeView* list, const SettingsStore& store, const QString& section,
                      const QString& prefix, int count, int narrowest = -1);
void SaveColumnWidths(const QTreeView* list, SettingsStore& store, const QString& section,
                      const QString& prefix, int count);
