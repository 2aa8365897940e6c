#pragma once
// What a list cell shows of a long text. Laying out a text takes the longer the longer it is
// (a damaged file's megabyte-long field held a list for seconds), and nobody reads a row past
// the list's width: a cell shows the text's start and "…", while the item keeps it whole.
#include <QString>

class QAbstractItemView;
class QComboBox;

// The characters of a text a cell shows before "…".
constexpr qsizetype CellTextLength = 200;

// The text as a cell shows it: whole up to CellTextLength characters, else its first ones
// (never half a surrogate pair) and "…".
QString CellText(const QString& text);

// The cells of the list show CellText of their texts, as they draw them and as their width is
// measured; what the items hold, and what the window reads back, stays whole.
void BoundCellTexts(QAbstractItemView* list);

// The same for the drop-down list of an editable combo box: its items show CellText, while the
// text an item puts into the box when chosen (and what the box completes) stays whole. Call it
// before items are added; the box's items then live in a model of its own.
void BoundComboTexts(QComboBox* combo);
