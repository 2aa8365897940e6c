#include "support/listcells.h"

#include <QAbstractItemDelegate>
#include <QDir>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTemporaryFile>
#include <QTest>
#include <QTreeView>

int NeededCellWidth(const QTreeView* list, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = QFontMetrics(list->font());
    option.widget = list;
    const int icon = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
    option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(icon, icon);
    option.features = QStyleOptionViewItem::HasDisplay;
    return list->itemDelegateForIndex(index)->sizeHint(option, index).width();
}

QStringList CutCells(const QTreeView* list, const QList<int>& columns) {
    QStringList cut;
    const QAbstractItemModel* model = list->model();
    for (int c : columns) {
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
        if (list->isColumnHidden(c) || header->isHidden()) continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = c;
        option.text = list->model()->headerData(c, Qt::Horizontal).toString();
        option.fontMetrics = header->fontMetrics();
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

QStringList CellsPastTheEdge(const QTreeView* list) {
    QStringList past;
    const QAbstractItemModel* model = list->model();
    const int width = list->viewport()->width();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QRect cell = list->visualRect(model->index(r, c));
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
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            end = std::max(end, header->sectionPosition(c) + header->sectionSize(c));
    return end;
}

void UseOffscreenScreen(int width, int height) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen")) return;
    static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/screen-XXXXXX.json"));
    const QByteArray screens = QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, )"
                                              R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                              R"("logicalBaseDpi": 96}]})")
                                   .arg(width)
                                   .arg(height)
                                   .toLatin1();
    if (!config.open() || config.write(screens) < 0 || !config.flush())
        qFatal("The screen's configuration could not be written");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

void DragColumnEdge(QTreeView* list, int column, int width) {
    QHeaderView* header = list->header();
    QWidget* view = header->viewport();
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int y = header->height() / 2;
    const QPoint end(edge + width - header->sectionSize(column), y);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(view, end);
    QTest::mouseRelease(view, Qt::LeftButton, {}, end);
}
