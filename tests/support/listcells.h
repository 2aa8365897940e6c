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
// Where the shown columns end, in the list's content (scrolling left aside).
int ColumnsEnd(const QTreeView* list);
// The user drags the right edge of a shown list's column header with the mouse until the column
// is `width` pixels wide.
void DragColumnEdge(QTreeView* list, int column, int width);

// For a test's initMain: under the offscreen platform, one screen of width x height at 96 dpi
// (the platform's own is 800x600), where windows open and are measured.
void UseOffscreenScreen(int width, int height);
