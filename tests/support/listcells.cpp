/*
 * Test measurements of what a QTreeView draws in its cells and header. NeededCellWidth, CutCells
 * and CutCaptions compare the width the delegate or header style asks for with each column's
 * width. DrawnCellText rebuilds the option the view and its delegate use when painting, to get the
 * possibly elided text and its horizontal extent in the viewport. TextsCutToLittle and
 * TextsTooClose build on it over every shown row, children of expanded rows included, while
 * CutCells and CellsPastTheEdge walk top-level rows only. UseOffscreenScreen prepares the screen
 * before the application starts, and DragColumnEdge resizes a column as a user would.
 */
#include "support/listcells.h"

#include <QAbstractItemDelegate>
#include <QDir>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTemporaryFile>
#include <QTest>
#include <QTreeView>

#include <optional>

// A plain option made from the list, not the view's own, with only the display feature set, so the
// delegate's size hint covers the text and the decoration size.
int NeededCellWidth(const QTreeView* list, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = QFontMetrics(list->font());
    option.widget = list;
    const int icon = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
    // The view's icon size when one is set, else the style's small icon size.
    option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(icon, icon);
    option.features = QStyleOptionViewItem::HasDisplay;
    return list->itemDelegateForIndex(index)->sizeHint(option, index).width();
}

QStringList CutCells(const QTreeView* list, const QList<int>& columns) {
    QStringList cut;
    const QAbstractItemModel* model = list->model();
    for (int c : columns) {
        // Hidden columns are skipped; rows are the model's top-level ones only.
        if (list->isColumnHidden(c)) continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const int needed = NeededCellWidth(list, index);
            if (needed > list->columnWidth(c))
                cut << QStringLiteral("%1/%2: %3 (%4 > %5)")
                           .arg(r)
                           .arg(c)
                           .arg(index.data().toString())
                           .arg(needed)
                           .arg(list->columnWidth(c));
        }
    }
    return cut;
}

QStringList CutCaptions(const QTreeView* list, const QList<int>& columns) {
    QStringList cut;
    const QHeaderView* header = list->header();
    for (int c : columns) {
        // With the header hidden no caption is drawn, so nothing is reported.
        if (list->isColumnHidden(c) || header->isHidden()) continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = c;
        option.text = list->model()->headerData(c, Qt::Horizontal).toString();
        option.fontMetrics = header->fontMetrics();
        // An empty content size lets the style return the section's size for the caption text plus
        // its own margins.
        const int needed =
            header->style()
                ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
                .width();
        if (needed > list->columnWidth(c))
            cut << QStringLiteral("%1 (%2 > %3)")
                       .arg(option.text)
                       .arg(needed)
                       .arg(list->columnWidth(c));
    }
    return cut;
}

namespace {

// The view's and the delegate's own make-up of a cell's option, reached as they draw.
struct ViewOption : QTreeView {
    using QTreeView::initViewItemOption;
};
// Like ViewOption, this exposes a protected member; the member pointer taken through it has the
// base class's type, so it can be applied to the list and to its real delegate.
struct DelegateOption : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

// The shown rows of a list, children of expanded rows after their parent.
QList<QModelIndex> shownRows(const QTreeView* list, const QModelIndex& parent = {}) {
    QList<QModelIndex> rows;
    const QAbstractItemModel* model = list->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex row = model->index(r, 0, parent);
        // A hidden row is skipped together with its children; children are added only below
        // expanded rows.
        if (list->isRowHidden(r, parent)) continue;
        rows << row;
        if (list->isExpanded(row)) rows << shownRows(list, row);
    }
    return rows;
}

// "3" for top-level row 3, "3.1" for row 1 under it; only the direct parent's row appears.
QString rowName(const QModelIndex& index) {
    return index.parent().isValid()
               ? QStringLiteral("%1.%2").arg(index.parent().row()).arg(index.row())
               : QString::number(index.row());
}

} // namespace

DrawnText DrawnCellText(const QTreeView* list, const QModelIndex& index) {
    QStyleOptionViewItem option;
    (list->*&ViewOption::initViewItemOption)(&option);
    // The cell's rectangle in viewport coordinates at the present scroll position.
    option.rect = list->visualRect(index);
    const auto* delegate =
        qobject_cast<const QStyledItemDelegate*>(list->itemDelegateForIndex(index));
    // With a delegate that is not a QStyledItemDelegate the option keeps no text, so the drawn
    // text is empty.
    if (delegate) (delegate->*&DelegateOption::initStyleOption)(&option, index);
    const QStyle* style = list->style();
    // The text rectangle is narrowed by the focus-frame margin plus one on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, list)
                           .adjusted(margin, 0, -margin, 0);
    DrawnText drawn;
    drawn.text = option.text;
    const int whole = option.fontMetrics.horizontalAdvance(option.text);
    // Elided only when the whole text is wider than the text rectangle; otherwise drawn as it is.
    drawn.drawn =
        whole > text.width()
            ? option.fontMetrics.elidedText(option.text, option.textElideMode, text.width())
            : option.text;
    // The style places the whole text's box in the rectangle and draws the cut text from its start.
    const Qt::Alignment align = QStyle::visualAlignment(option.direction, option.displayAlignment) &
                                Qt::AlignHorizontal_Mask;
    // Right alignment with a rectangle starting at 10 and 40 wide and a whole text 60 wide gives
    // left = -10; the clamp below brings it back to the cell.
    int left = text.left();
    if (align & Qt::AlignRight)
        left = text.left() + text.width() - whole;
    else if (align & Qt::AlignHCenter)
        left = text.left() + (text.width() - whole) / 2;
    const int right = left + option.fontMetrics.horizontalAdvance(drawn.drawn);
    // Drawn within the cell only.
    drawn.left = std::max(left, option.rect.left());
    drawn.right = std::min(right, option.rect.left() + option.rect.width());
    return drawn;
}

QStringList TextsCutToLittle(const QTreeView* list) {
    QStringList cut;
    const QAbstractItemModel* model = list->model();
    for (const QModelIndex& row : shownRows(list))
        for (int c = 0; c < model->columnCount(); ++c) {
            // Zero-width columns draw nothing and are skipped.
            if (list->isColumnHidden(c) || list->columnWidth(c) == 0) continue;
            const QModelIndex index = row.siblingAtColumn(c);
            const DrawnText d = DrawnCellText(list, index);
            // Empty texts and texts drawn whole pass.
            if (d.text.isEmpty() || d.drawn == d.text) continue;
            const QRect cell = list->visualRect(index);
            // A cut text passes only with more than two characters, starting with the text's first
            // two and inside the cell: "Ab…" from "Abcdef" passes, "A…" does not.
            const bool startShown =
                d.drawn.size() > 2 && d.drawn.startsWith(d.text.left(2)) && d.left >= cell.left();
            if (!startShown)
                cut << QStringLiteral("%1/%2: %3 as \"%4\" (%5 wide)")
                           .arg(rowName(index))
                           .arg(c)
                           .arg(d.text, d.drawn)
                           .arg(list->columnWidth(c));
        }
    return cut;
}

QStringList TextsTooClose(const QTreeView* list) {
    QStringList close;
    const QHeaderView* header = list->header();
    // Half the advance of "0" in the list's font, kept fractional.
    const double halfDigit = QFontMetricsF(list->font()).horizontalAdvance(QLatin1Char('0')) / 2;
    for (const QModelIndex& row : shownRows(list)) {
        std::optional<DrawnText> before;
        // Columns in visual order, so neighbours are as seen after columns are moved.
        for (int v = 0; v < header->count(); ++v) {
            const int c = header->logicalIndex(v);
            if (list->isColumnHidden(c) || list->columnWidth(c) == 0) continue;
            const DrawnText d = DrawnCellText(list, row.siblingAtColumn(c));
            // Cells that draw nothing are skipped, so the gap is measured to the next drawn text.
            if (d.drawn.isEmpty()) continue;
            // The gap is this text's left less the previous text's right: right 100, left 103 and
            // half a digit of 3.5 is reported.
            if (before && d.left - before->right < halfDigit)
                close << QStringLiteral("%1: %2 | %3 (%4 < %5)")
                             .arg(rowName(row), before->drawn, d.drawn)
                             .arg(d.left - before->right)
                             .arg(halfDigit);
            before = d;
        }
    }
    return close;
}

QStringList CellsPastTheEdge(const QTreeView* list) {
    QStringList past;
    const QAbstractItemModel* model = list->model();
    const int width = list->viewport()->width();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QRect cell = list->visualRect(model->index(r, c));
            // visualRect follows the horizontal scroll, so a cell is past the edge when its right
            // end exceeds the viewport's width.
            if (cell.x() + cell.width() > width)
                past << QStringLiteral("%1/%2: %3 (%4 > %5)")
                            .arg(r)
                            .arg(c)
                            .arg(model->index(r, c).data().toString())
                            .arg(cell.x() + cell.width())
                            .arg(width);
        }
    }
    return past;
}

int ColumnsEnd(const QTreeView* list) {
    const QHeaderView* header = list->header();
    int end = 0;
    // sectionPosition is in content coordinates, unaffected by scrolling; the largest end of any
    // shown section is returned.
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            end = std::max(end, header->sectionPosition(c) + header->sectionSize(c));
    return end;
}

void UseOffscreenScreen(int width, int height) {
    // Only when the offscreen platform is chosen without options; after one call the variable
    // names the file, so later calls change nothing.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen")) return;
    // Static, so the temporary file is kept for the platform to read when the application starts.
    static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/screen-XXXXXX.json"));
    const QByteArray screens = QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, )"
                                              R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                              R"("logicalBaseDpi": 96}]})")
                                   .arg(width)
                                   .arg(height)
                                   .toLatin1();
    // A configuration that cannot be written stops the test run at once.
    if (!config.open() || config.write(screens) < 0 || !config.flush())
        qFatal("The screen's configuration could not be written");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

void DragColumnEdge(QTreeView* list, int column, int width) {
    QHeaderView* header = list->header();
    QWidget* view = header->viewport();
    // The last pixel of the section in the header's viewport, where the resize handle lies.
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int y = header->height() / 2;
    // The release point moves the edge by the wanted change: a section at 0 sized 100 dragged to
    // 150 is pressed at 99 and released at 149.
    const QPoint end(edge + width - header->sectionSize(column), y);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(view, end);
    QTest::mouseRelease(view, Qt::LeftButton, {}, end);
}
