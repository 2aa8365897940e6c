#include "platform/desktop/columnwidths.h"

#include "platform/desktop/ownwidths.h"
#include "platform/desktop/windowroutines.h"

#include "platform/settingsstore.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// The room a list leaves on either side of a cell's text in the given type: a quarter of a digit
// keeps two neighbouring texts half a digit apart.
int cellTextMargin(const QFont& font) {
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) / 4));
}

// The program's style but for the margin an item view leaves on either side of a cell's text
// (and of its check box and icon): it grows with the list's type, both where a cell is drawn and
// where its width is measured, as both ask the style.
class CellSpacingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric != PM_FocusFrameHMargin || !widget) return base;
        // The view adds one pixel to this margin.
        return std::max(base, cellTextMargin(widget->font()) - 1);
    }
};

} // namespace

void SpaceCellTexts(QAbstractItemView* list) {
    if (!list) return;
    // One for the whole run, made on first use and gone with the application object.
    static QPointer<CellSpacingStyle> style;
    if (!style) {
        style = new CellSpacingStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    if (list->style() != style) list->setStyle(style);
}

namespace {

// The item view draws a text with a margin on either side of it.
int textWidth(const QTreeView* list, const QFontMetrics& metrics, const QString& text) {
    const int margin =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    return metrics.horizontalAdvance(text) + margin + 1;
}

int columnWidthFor(const QTreeView* list, const QFont& font, const QString& text) {
    return textWidth(list, QFontMetrics(font), text);
}

// What a column's cells draw before their text, as its first row shows them: the check box and
// the icon.
int besideText(const QTreeView* list, int column) {
    const QAbstractItemModel* model = list->model();
    if (!model || model->rowCount(list->rootIndex()) == 0) return 0;
    const QStyle* style = list->style();
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const QModelIndex first = model->index(0, column, list->rootIndex());
    int beside = 0;
    if (first.data(Qt::CheckStateRole).isValid())
        beside += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) + margin;
    if (!first.data(Qt::DecorationRole).isNull())
        beside += (list->iconSize().width() > 0
                       ? list->iconSize().width()
                       : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list)) +
                  margin;
    return beside;
}

// The narrowest a column of texts becomes: the start of its texts, two characters of the widest
// kind and "…" in the list's type and in bold (a total), after what its cells draw before them,
// so that a text that gives way never gives way to nothing. Measured from the type alone, it costs
// nothing on a list of any length.
int textsFloor(const QTreeView* list, int column) {
    static const QString start = QStringLiteral("國國…");
    QFont bold = list->font();
    bold.setBold(true);
    // The tree's column draws a top-level row's text after its indentation.
    const bool tree = list->rootIsDecorated() && list->header()->logicalIndex(0) == column &&
                      list->treePosition() <= 0;
    return std::max(columnWidthFor(list, list->font(), start), columnWidthFor(list, bold, start)) +
           besideText(list, column) + (tree ? list->indentation() : 0);
}

} // namespace

namespace {
// A column of figures takes its own width, or its widest text where that is wider: fitted
// afresh from the user's width at every size of type.
void fitColumn(QTreeView* list, int column, int widest) {
    const int width = std::max(widest, OwnColumnWidths::of(list).width(column));
    if (list->columnWidth(column) != width) list->setColumnWidth(column, width);
}
} // namespace

int ColumnWidthFor(const QTreeView* list, const QString& text) {
    return columnWidthFor(list, list->font(), text);
}

quint64 TextShapeOf(QStringView text, quint64 shape) {
    for (QChar c : text)
        shape = AddToTextShape(shape, c.unicode());
    return shape;
}

QList<int> RowsOfEachShape(int rows, const std::function<quint64(int)>& shapeOf) {
    std::unordered_set<quint64> shapes;
    QList<int> found;
    for (int r = 0; r < rows; ++r)
        if (shapes.insert(shapeOf(r)).second) found << r;
    return found;
}

int ColumnTextWidth(const QTreeView* list, int column) {
    if (!list || !list->model()) return 0;
    const QAbstractItemModel* model = list->model();
    // A cell's own font (a bold total) makes a shape of its own.
    return ColumnTextWidth(list, column, RowsOfEachShape(model->rowCount(), [&](int r) {
                               const QModelIndex index = model->index(r, column);
                               const QVariant font = index.data(Qt::FontRole);
                               return TextShapeOf(index.data(Qt::DisplayRole).toString(),
                                                  font.isValid() ? qHash(font.value<QFont>().key())
                                                                 : TextShapeSeed);
                           }));
}

int ColumnTextWidth(const QTreeView* list, int column, const QList<int>& widestRows) {
    if (!list || !list->model()) return 0;
    const QAbstractItemModel* model = list->model();
    int widest = 0;
    const QFontMetrics listMetrics(list->font());
    for (int r : widestRows) {
        const QModelIndex index = model->index(r, column);
        const QString text = index.data(Qt::DisplayRole).toString();
        const QVariant font = index.data(Qt::FontRole);
        // A cell's own font counts only in what it sets (bold, say), the rest is the list's,
        // as the view draws it.
        widest = std::max(
            widest, font.isValid()
                        ? columnWidthFor(list, font.value<QFont>().resolve(list->font()), text)
                        : textWidth(list, listMetrics, text));
    }
    // The check box and icon a column draws before its text.
    widest += besideText(list, column);
    // The header caption in the header's font: "月(" for 月份 reads as another heading.
    const QHeaderView* header = list->header();
    if (!header->isHidden()) widest = std::max(widest, header->sectionSizeHint(column));
    return widest;
}

int ColumnRoom(const QTreeView* list, int listWidth) {
    if (!list) return 0;
    const int width = listWidth < 0 ? list->width() : listWidth;
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    return std::max(width - 2 * list->frameWidth() - scrollBar, 0);
}

int ListWidthForColumns(const QTreeView* list) {
    if (!list) return 0;
    const QHeaderView* header = list->header();
    int columns = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) columns += list->columnWidth(c);
    constexpr int any = 1 << 16; // the frame and scroll bar a room of `any` leaves out
    return columns + any - ColumnRoom(list, any);
}

namespace {
// Widens the list's window once, at its first Show event, when the pending resize and layout
// have given the list its width.
class FirstShowWidening : public QObject {
public:
    FirstShowWidening(QTreeView* list) : QObject(list->window()), m_list(list) {
        list->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show) {
            m_list->window()->removeEventFilter(this);
            WidenForColumns(m_list);
            deleteLater();
        }
        return false;
    }

private:
    QTreeView* m_list;
};
} // namespace

void WidenForColumns(QTreeView* list) {
    if (!list) return;
    QWidget* window = list->window();
    const int lacking = ListWidthForColumns(list) - list->width();
    if (lacking > 0) WidenWithinScreen(*window, window->width() + lacking);
}

void WidenWhenShown(QTreeView* list) {
    if (list) new FirstShowWidening(list);
}

bool NarrowColumnsToRoom(QTreeView* list, std::initializer_list<ColumnFloor> columns, int room) {
    if (!list) return false;
    const QHeaderView* header = list->header();
    int total = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) total += list->columnWidth(c);
    for (const ColumnFloor& f : columns) {
        if (total <= room) break;
        if (header->isSectionHidden(f.column)) continue;
        const int width = list->columnWidth(f.column);
        const int cut = std::min(total - room, width - std::max(f.narrowest, 0));
        if (cut <= 0) continue;
        list->setColumnWidth(f.column, width - cut);
        total -= cut;
    }
    return total <= room;
}

void KeepTextStartsShown(QTreeView* list, std::initializer_list<int> columns) {
    if (!list) return;
    for (int c : columns)
        if (list->columnWidth(c) < textsFloor(list, c))
            list->setColumnWidth(c, textsFloor(list, c));
}

void FitColumnsToTexts(QTreeView* list, std::initializer_list<int> columns) {
    if (!list) return;
    for (int c : columns)
        fitColumn(list, c, ColumnTextWidth(list, c));
}

void FitColumnToTexts(QTreeView* list, int column, const QList<int>& widestRows) {
    if (list) fitColumn(list, column, ColumnTextWidth(list, column, widestRows));
}

void FitColumnToWidth(QTreeView* list, int column, int textWidth) {
    if (list) fitColumn(list, column, textWidth);
}

void KeepColumnsInView(QTreeView* list, const QList<YieldingColumn>& yielding) {
    if (!list) return;
    const QHeaderView* header = list->header();
    // The view's width from the list's own size: a list not yet shown has no laid-out
    // viewport. The rows need a vertical scroll bar when they are taller than the view.
    const QSize view = list->maximumViewportSize();
    int width = view.width();
    const QAbstractItemModel* model = list->model();
    const int rows = model ? model->rowCount(list->rootIndex()) : 0;
    const int headerHeight = header->isHidden() ? 0 : header->sizeHint().height();
    if (rows > 0 && list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        qint64(rows) * list->sizeHintForRow(0) > view.height() - headerHeight)
        width -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                            list->verticalScrollBar());
    // The columns' length with every text at its own width, never below the start of its texts;
    // each width is set once, so that a listing that keeps the widths redraws nothing.
    QList<int> floors;
    QList<int> widths;
    for (const YieldingColumn& y : yielding) {
        floors << textsFloor(list, y.column);
        widths << std::max(y.width, floors.last());
    }
    int length = header->length();
    for (qsizetype i = 0; i < yielding.size(); ++i)
        if (!list->isColumnHidden(yielding[i].column))
            length += widths[i] - list->columnWidth(yielding[i].column);
    int excess = length - width;
    // First each down to what its texts need, then, where that is not enough, down to its least.
    for (bool textsGiveWay : {false, true})
        for (qsizetype i = 0; i < yielding.size() && excess > 0; ++i) {
            const YieldingColumn& y = yielding[i];
            if (list->isColumnHidden(y.column)) continue;
            const int least =
                std::max({header->minimumSectionSize(), header->sectionSizeHint(y.column),
                          floors[i], y.narrowest, textsGiveWay ? 0 : y.textsWidth});
            const int given = std::clamp(widths[i] - least, 0, excess);
            excess -= given;
            widths[i] -= given;
        }
    for (qsizetype i = 0; i < yielding.size(); ++i)
        if (!list->isColumnHidden(yielding[i].column) &&
            list->columnWidth(yielding[i].column) != widths[i])
            list->setColumnWidth(yielding[i].column, widths[i]);
}

YieldingColumns::YieldingColumns(QTreeView* list, const QList<int>& columns)
    : QObject(list), m_list(list) {
    OwnColumnWidths::of(list); // the widths the columns have now are their own
    for (int c : columns)
        m_needs.append({c, 0});
}

void YieldingColumns::setNeeds(int column, int width, int narrowest, int textsWidth) {
    for (YieldingColumn& y : m_needs)
        if (y.column == column) y = {column, width, narrowest, textsWidth};
}

void YieldingColumns::keepInView() {
    QList<YieldingColumn> yielding = m_needs;
    for (YieldingColumn& y : yielding)
        y.width = width(y.column);
    KeepColumnsInView(m_list, yielding);
}

int YieldingColumns::width(int column) const {
    for (const YieldingColumn& y : m_needs)
        if (y.column == column) return std::max(OwnColumnWidths::of(m_list).width(column), y.width);
    return 0;
}

void LoadColumnWidths(QTreeView* list, const SettingsStore& store, const QString& section,
                      const QString& prefix, int count, int narrowest) {
    OwnColumnWidths& own = OwnColumnWidths::of(list);
    for (int c = 0; c < count; ++c) {
        // A missing key reads as the column's width now; a value that is no whole number is
        // ignored.
        bool whole = false;
        const int w = store
                          .GetSetting(section, prefix + QString::number(c + 1),
                                      QString::number(list->columnWidth(c)))
                          .trimmed()
                          .toInt(&whole);
        if (whole && w >= 0 && w > narrowest) {
            list->setColumnWidth(c, w);
            own.setWidth(c, w);
        }
    }
}

void SaveColumnWidths(const QTreeView* list, SettingsStore& store, const QString& section,
                      const QString& prefix, int count) {
    // The user's widths, not those the columns were fitted or narrowed to at this size.
    const OwnColumnWidths* own = OwnColumnWidths::find(list);
    for (int c = 0; c < count; ++c)
        SaveSettingQuietly(store, section, prefix + QString::number(c + 1),
                           QString::number(own ? own->width(c) : list->columnWidth(c)));
}
