#pragma once
// What a list draws of its cells, measured as its own item painter measures them.
#include <QList>
#include <QStringList>

class QModelIndex;
class QTreeView;

// The width the list's own item painter asks for the cell: any narrower column cuts it.
int NeededCellWidth(const QTreeView* list, const QModelIndex& index);
// Cells of the given shown columns whose text the column cuts: "row/column: text (needed > width)".
QStringList CutCells(const QTreeView* list, const QList<int>& columns);
// Header captions of the given shown columns that the column cuts, as the header measures
// them in its font: "caption (needed > width)".
QStringList CutCaptions(const QTreeView* list, const QList<int>& columns);
// Cells drawn past the right edge of the list's viewport at its present sideways position:
// "row/column: text (right > width)".
QStringList CellsPastTheEdge(const QTreeView* list);
// What a cell draws of its text, as the list's style lays it out and draws it: the text rectangle
// (QStyle::SE_ItemViewItemText with the view's option for the index) less the margin the style
// keeps on either side, and in it the text, whole or cut with "…", in the cell's own font
// resolved against the list's. Left and right are where the drawn text stands in the list's
// viewport, within the cell.
struct DrawnText {
    QString text;  // the cell's text
    QString drawn; // what of it is drawn
    int left = 0;
    int right = 0;
};
DrawnText DrawnCellText(const QTreeView* list, const QModelIndex& index);
// Cells of the shown columns whose drawn text shows less than its first two characters and "…"
// (a cut text) or is cut at its start: "row/column: text as drawn (text width of width)".
QStringList TextsCutToLittle(const QTreeView* list);
// Neighbouring drawn texts of a row that stand less than half a digit of the list's type apart:
// "row: left text | right text (gap < half a digit)".
QStringList TextsTooClose(const QTreeView* list);
// Where the shown columns end, in the list's content (scrolling left aside).
int ColumnsEnd(const QTreeView* list);
// The user drags the right edge of a shown list's column header with the mouse until the column
// is `width` pixels wide.
void DragColumnEdge(QTreeView* list, int column, int width);

// For a test's initMain: under the offscreen platform, one screen of width x height at 96 dpi
// (the platform's own is 800x600), where windows open and are measured.
void UseOffscreenScreen(int width, int height);
