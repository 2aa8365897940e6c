// The entry list's columns: their captions and design widths, the widths their usual content
// needs in the list's font, the columns of figures as wide as their texts and the texts giving
// way where the view is narrow.
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

#include "mainwin/entrylistmodel.h"
#include "mainwin/mainform.h"
#include "platform/desktop/columnwidths.h"
#include "platform/desktop/ownwidths.h"
#include "platform/desktop/windowroutines.h"

namespace {
struct ColumnDesign {
    const char16_t* header;
    int width;
    bool right;
};
// What a column usually shows, beside its check box (column 1) or icon (columns 1 and 2):
// a column's default width is at least what this needs in the list's font.
struct ColumnContent {
    const char16_t* text;
    bool check;
    bool icon;
};
constexpr ColumnContent usualContent[7] = {
    {u"0000/00/00", true, true},       {u"E-餐飲費用", false, true},
    {u"-99,999,999.00", false, false}, {u"-99,999,999.00", false, false},
    {u"早餐午餐晚餐", false, false},   {u"早餐午餐晚餐", false, false},
    {u"AB12345678", false, false},
};

constexpr ColumnDesign listColumns[8] = {
    {u"日期", 125, false}, {u"類別", 140, false}, {u"金額", 80, true},  {u"累計", 80, true},
    {u"明細", 150, false}, {u"備註", 150, false}, {u"發票", 65, false}, {u"編號", 0, true},
};
// Columns of figures: a figure cut with "..." reads as another figure.
constexpr int figureColumns[] = {EntryListModel::Date, EntryListModel::Amount,
                                 EntryListModel::Running, EntryListModel::Invoice};
} // namespace

void MainForm::buildListColumns() {
    QStringList headers;
    for (const ColumnDesign& c : listColumns)
        headers << QString::fromUtf16(c.header);
    Liv1Rows->setHeaderTexts(headers);
    Liv1->header()->setSectionsClickable(true);
    Liv1->header()->setStretchLastSection(false);
    Liv1->header()->setMinimumSectionSize(0);
    Liv1->header()->setSortIndicatorShown(true);
    Liv1->header()->setSortIndicator(0, Qt::AscendingOrder);
    for (int c = 0; c < 8; ++c)
        Liv1->setColumnWidth(c, listColumns[c].width);
    SpaceCellTexts(Liv1); // at whatever size it takes
    // Where the view is too narrow for every column, the texts give way, notes first, the
    // other account last; the columns of figures keep their own widths as their least.
    m_listColumns = new YieldingColumns(
        Liv1, {EntryListModel::Note, EntryListModel::Detail, EntryListModel::Other});
}

int MainForm::usualContentWidth(int column) const {
    if (column < 0 || column >= 7) return 0;
    const QStyle* style = Liv1->style();
    // The item view gives each element (check box, icon, text) a margin on either side.
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Liv1) + 1);
    const ColumnContent& usual = usualContent[column];
    int needed =
        QFontMetrics(Liv1->font()).horizontalAdvance(QString::fromUtf16(usual.text)) + margin + 4;
    if (usual.check)
        needed += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Liv1) + margin;
    if (usual.icon) needed += Liv1->iconSize().width() + margin;
    return needed;
}

int MainForm::fittedWidth(int column) const {
    if (column < 0 || column >= 7) return 0;
    // The fit is for this size of type only: the own width stays the designed one, so that a
    // start at a large size stores nothing that keeps the columns wide at a smaller one. A
    // width the user gave (stored or dragged) is the user's at every size.
    const int own = OwnColumnWidths::of(Liv1).width(column);
    return own == listColumns[column].width ? std::max(own, usualContentWidth(column)) : own;
}

void MainForm::FitColumnWidthsToFont() {
    for (int c = 0; c < 7; ++c)
        Liv1->setColumnWidth(c, fittedWidth(c));
}

void MainForm::SetListFontSize(double points) {
    QFont f = Liv1->font();
    f.setPointSizeF(points);
    Liv1->setFont(f);
    Trv1->setFont(f);
}

void MainForm::fitListColumns(int addedRow) {
    for (int column : figureColumns) {
        // A row added widens a column of figures only.
        const int widest =
            addedRow >= 0
                ? std::max(ColumnTextWidth(Liv1, column, {addedRow}), Liv1->columnWidth(column))
                : ColumnTextWidth(Liv1, column, Liv1Rows->widestTextRows(column));
        FitColumnToWidth(Liv1, column, std::max(widest, fittedWidth(column)));
    }
    keepListColumnsInView();
}

void MainForm::keepListColumnsInView() {
    // A list not laid out yet has no width to keep to: the layout pass keeps to it.
    if (!isVisible()) return;
    // An account name of usual length stays whole; where there is room the texts take their
    // widths for this size of type.
    m_listColumns->setNeeds(EntryListModel::Other, fittedWidth(EntryListModel::Other),
                            usualContentWidth(EntryListModel::Other));
    for (int column : {EntryListModel::Detail, EntryListModel::Note})
        m_listColumns->setNeeds(column, fittedWidth(column), 0);
    m_listColumns->keepInView();
}
