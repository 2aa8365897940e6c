// What the account tree shows: every node's figure whole and ending inside the view as the tree
// first shows (scrolled fully left), the name giving way first down to its first character;
// only a node where even that does not fit reaches past the view's edge, the column as wide as
// it needs and the tree scrolling sideways.
#include <QtTest>

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidgetItemIterator>

#include "mainform_fixture.h"
#include "mainwin/accounttree.h"
#include "rules/setup/settingsfile.h"

namespace {

const QString ellipsis(QChar(0x2026));

int depthOf(const QTreeWidgetItem* node) {
    int depth = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

bool shownInTree(const QTreeWidgetItem* node) {
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        if (!p->isExpanded()) return false;
    return true;
}

// The room the tree's item painter leaves a node's text: the node's rectangle in the column
// (the column less the indentation of its depth and of the root decoration), less the icon
// and the margins the style keeps on either side of the text.
int textRoom(const QTreeWidget* tree, const QTreeWidgetItem* node) {
    const int indent = tree->indentation() * (depthOf(node) + (tree->rootIsDecorated() ? 1 : 0));
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.font = tree->font();
    option.fontMetrics = QFontMetrics(tree->font());
    option.rect =
        QRect(0, 0, tree->header()->sectionSize(0) - indent, option.fontMetrics.height() + 4);
    option.decorationSize = tree->iconSize();
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.text = node->text(0); // the painter lays out a text area only for a text
    const QStyle* style = tree->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &option, tree).width() - 2 * margin;
}

// The tooltip the tree shows when the mouse rests on a node, "" for none.
QString nodeTooltip(QTreeWidget* tree, QTreeWidgetItem* node) {
    QToolTip::hideText();
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).intersected(tree->viewport()->rect()).center();
    QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(tree->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The text the tree's item painter draws for each node and the rectangle the style lays it out
// in (viewport coordinates), recorded as the default painter draws them.
class DrawnTexts : public QStyledItemDelegate {
public:
    struct Drawn {
        QString text;
        QRect area;
    };

    // Takes the painter's place until it goes.
    explicit DrawnTexts(QTreeWidget* tree)
        : QStyledItemDelegate(tree), m_tree(tree), m_painter(tree->itemDelegate()) {
        tree->setItemDelegate(this);
    }
    ~DrawnTexts() override { m_tree->setItemDelegate(m_painter); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem drawn = option;
        initStyleOption(&drawn, index);
        const QRect area =
            m_tree->style()->subElementRect(QStyle::SE_ItemViewItemText, &drawn, m_tree);
        m_drawn.insert(m_tree->itemFromIndex(index), {drawn.text, area});
        QStyledItemDelegate::paint(painter, option, index);
    }

    // Every node shown, drawn page by page with the tree at its first sideways position; the
    // scroll bars are left where they were.
    QHash<const QTreeWidgetItem*, Drawn> drawAtFirstSidewaysPosition() {
        QScrollBar* sideways = m_tree->horizontalScrollBar();
        QScrollBar* down = m_tree->verticalScrollBar();
        const int wasSideways = sideways->value();
        const int wasDown = down->value();
        m_drawn.clear();
        sideways->setValue(0);
        for (int at = 0;; at += std::max(1, down->pageStep())) {
            down->setValue(std::min(at, down->maximum()));
            m_tree->viewport()->grab();
            if (at >= down->maximum()) break;
        }
        down->setValue(wasDown);
        sideways->setValue(wasSideways);
        return m_drawn;
    }

private:
    QTreeWidget* m_tree;
    QAbstractItemDelegate* m_painter;
    mutable QHash<const QTreeWidgetItem*, Drawn> m_drawn;
};

// The nodes shown, as drawn at the first sideways position, whose text the painter cuts, whose
// figure is not the whole figure they were given, whose name is not the given one or its start
// with "…", whose text ends past the view's edge while its shortest form would end inside,
// whose name is cut where the whole text or a longer start of the name would end inside the
// view, or whose cut name leaves the whole text out of the tooltip.
QStringList faultyNodes(QTreeWidget* tree, bool tooltips) {
    const QFontMetricsF metrics(tree->font());
    // The painter keeps a margin on either side of a text; on the right, the view's edge ends
    // the room of a node that is wider than the view.
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const int viewEnd = tree->viewport()->width() - margin;
    const QHash<const QTreeWidgetItem*, DrawnTexts::Drawn> drawn =
        DrawnTexts(tree).drawAtFirstSidewaysPosition();
    QStringList faults;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem* node = *it;
        if (!shownInTree(node)) continue;
        const QString given = AccountNode::fullText(node);
        if (!drawn.contains(node)) {
            faults << QStringLiteral("%1 not drawn").arg(given);
            continue;
        }
        const QString shown = drawn[node].text;
        const QRect area = drawn[node].area;
        const int start = area.left() + margin;
        auto end = [&](const QString& text) { return start + metrics.horizontalAdvance(text); };
        auto fault = [&](const QString& why) {
            faults << QStringLiteral("%1 shown as %2 from %3 to %4 in a view to %5 (%6)")
                          .arg(given, shown)
                          .arg(start)
                          .arg(end(shown))
                          .arg(viewEnd)
                          .arg(why);
        };
        if (metrics.horizontalAdvance(shown) > area.width() - 2 * margin)
            fault(QStringLiteral("cut by the painter"));
        const QString narrowest = AccountNode::shortest(given);
        if (end(shown) > viewEnd && (narrowest.isEmpty() || end(narrowest) <= viewEnd))
            fault(QStringLiteral("past the view's edge"));
        if (end(shown) > viewEnd && !narrowest.isEmpty() && shown != narrowest)
            fault(QStringLiteral("past the view's edge in more than its shortest form"));
        const qsizetype split = given.lastIndexOf(QStringLiteral(": "));
        if (split < 0) continue; // a plain name
        const QString figure = given.mid(split);
        if (!shown.endsWith(figure)) {
            fault(QStringLiteral("figure cut"));
            continue;
        }
        const QString name = given.left(split);
        const QString shownName = shown.chopped(figure.size());
        if (shownName == name) continue;
        if (!shownName.endsWith(ellipsis) || shownName.size() < 2 ||
            !name.startsWith(shownName.chopped(1))) {
            fault(QStringLiteral("name not its start"));
            continue;
        }
        if (end(given) <= viewEnd) fault(QStringLiteral("cut without need"));
        const QString longer = name.left(shownName.size()) + ellipsis + figure;
        if (shownName.size() < name.size() && end(longer) <= viewEnd)
            fault(QStringLiteral("cut further than the view needs"));
        if (tooltips && nodeTooltip(tree, node) != given) fault(QStringLiteral("tooltip"));
    }
    return faults;
}

// What is wrong with the column's width: narrower than the viewport, wider without a scroll
// range to its end, or wider than its widest node needs (no node's text fills its room).
QString columnFault(QTreeWidget* tree) {
    const int column = tree->header()->sectionSize(0);
    const int view = tree->viewport()->width();
    if (column < view) return QStringLiteral("column %1 < viewport %2").arg(column).arg(view);
    const int range = tree->horizontalScrollBar()->maximum();
    if (range != column - view)
        return QStringLiteral("scroll range %1 for column %2 in %3")
            .arg(range)
            .arg(column)
            .arg(view);
    if (column == view) return QString();
    const QFontMetricsF metrics(tree->font());
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (shownInTree(*it) && textRoom(tree, *it) - metrics.horizontalAdvance((*it)->text(0)) < 1)
            return QString();
    return QStringLiteral("column %1 wider than any node needs").arg(column);
}

// The main window over the fixture's ledger, shown at size (invalid: its default size) with
// the lists in a type of points.
MainForm& showTree(MainFormFixture& f, const QSize& size, int points) {
    MainForm& w = f.open(Periods::All, 2024);
    w.SetListFontSize(points);
    if (size.isValid()) w.resize(size);
    w.show();
    QCoreApplication::processEvents();
    return w;
}

// Every fault of the tree as it is drawn now, after the queued measures, "" for none.
QString treeFaults(QTreeWidget* tree, const QString& when) {
    QCoreApplication::processEvents();
    QStringList faults = faultyNodes(tree, true);
    if (const QString column = columnFault(tree); !column.isEmpty()) faults << column;
    return faults.isEmpty() ? QString() : when + QStringLiteral(": ") + faults.join(u"; ");
}

// A click on a node as the user gives it, the tree scrolled as it is.
void clickNode(QTreeWidget* tree, QTreeWidgetItem* node) {
    tree->scrollToItem(node);
    const QRect shown = tree->visualItemRect(node).intersected(tree->viewport()->rect());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, shown.center());
}

// A ledger with the figures a full-size ledger reaches, on nodes up to four levels deep, some
// with long names.
struct LongFiguresFixture : MainFormFixture {
    explicit LongFiguresFixture(bool decimals, int more = 0) {
        env.ctx.session.DotState = decimals ? QStringLiteral("1") : QStringLiteral("0");
        b.account("A-現金").account("A-銀行.外幣.美元帳戶").account("A-很長的名稱的外幣帳戶");
        b.account("E-交通費.火車.自強號").account("E-機車.保養.輪胎.米其林");
        b.account("I-遊戲.點數").account("E-餐飲費").account("Equity");
        b.entry("2024/01/02", "A-現金", "Equity", -98753237925)
            .entry("2024/01/03", "A-銀行.外幣.美元帳戶", "Equity", -132812111418)
            .entry("2024/01/03", "A-很長的名稱的外幣帳戶", "Equity", 100000)
            .entry("2024/01/04", "E-交通費.火車.自強號", "A-現金", 100551234)
            .entry("2024/01/05", "E-機車.保養.輪胎.米其林", "A-現金", -7522312345)
            .entry("2024/01/06", "I-遊戲.點數", "A-現金", -136471299)
            .entry("2024/01/07", "E-餐飲費", "A-現金", 10000000);
        for (int i = 0; i < more; ++i) {
            const QString name = QStringLiteral("E-雜支%1").arg(i);
            b.account(name).entry("2024/01/08", name, "A-現金", 100000000 + i);
        }
    }

    MainForm& show(const QSize& size, int points = 11) {
        // 11: MainFontSize as a start without stored settings reads it
        return showTree(*this, size, points);
    }
};

// The tree's worst case: one deep node of a long name holding a figure of ten digits, which
// cannot fit the view at the window's default size, beside nodes of short names and large
// figures which can when their names give way.
struct DeepNodeFixture : MainFormFixture {
    DeepNodeFixture() {
        env.ctx.session.DotState = QStringLiteral("1");
        b.account("A-現金").account("A-銀行.外幣.很長的名稱的外幣帳戶").account("E-機車.保養費用");
        b.account("E-餐飲費").account("I-薪資").account("Equity");
        b.entry("2024/01/02", "A-現金", "Equity", -91477948110)
            .entry("2024/01/03", "A-銀行.外幣.很長的名稱的外幣帳戶", "Equity", 100000000000)
            .entry("2024/01/04", "E-機車.保養費用", "A-現金", -7522312340)
            .entry("2024/01/05", "E-餐飲費", "A-現金", 351234567)
            .entry("2024/01/06", "I-薪資", "A-現金", -70312950);
    }

    MainForm& show(int points) { return showTree(*this, QSize(), points); }
};

} // namespace

class TreeLookTest : public QObject {
    Q_OBJECT
private slots:
    // Every node shown, every node expanded, at the default size and at 1024 by 768, with
    // decimals and without.
    void everyFigureWhole_data() {
        QTest::addColumn<QSize>("size"); // invalid: the window's default size
        QTest::addColumn<bool>("decimals");
        QTest::addColumn<int>("more"); // further accounts: enough make a vertical scroll bar
        QTest::newRow("default size, decimals") << QSize() << true << 0;
        QTest::newRow("1024x768, decimals") << QSize(1024, 768) << true << 0;
        QTest::newRow("1024x768, whole units") << QSize(1024, 768) << false << 0;
        QTest::newRow("1024x768, decimals, scroll bar") << QSize(1024, 768) << true << 60;
    }
    void everyFigureWhole() {
        QFETCH(QSize, size);
        QFETCH(bool, decimals);
        QFETCH(int, more);
        LongFiguresFixture f(decimals, more);
        MainForm& w = f.show(size);
        const QSize window = w.size();
        const QRect tree = w.Trv1->geometry();
        QCOMPARE(AccountNode::fullText(w.NodeByKey("A-銀行.外幣.美元帳戶")),
                 decimals ? QStringLiteral("美元帳戶: -1,328,121,114.18")
                          : QStringLiteral("美元帳戶: -1,328,121,114"));
        QCOMPARE(AccountNode::fullText(w.NodeByKey("E-機車.保養.輪胎.米其林")),
                 decimals ? QStringLiteral("米其林: -75,223,123.45")
                          : QStringLiteral("米其林: -75,223,123"));

        QStringList faults = faultyNodes(w.Trv1, true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY2(columnFault(w.Trv1).isEmpty(), qPrintable(columnFault(w.Trv1)));

        w.Trv1->expandAll();
        QCoreApplication::processEvents();
        faults = faultyNodes(w.Trv1, true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY2(columnFault(w.Trv1).isEmpty(), qPrintable(columnFault(w.Trv1)));
        // The tree scrolls inside its own place: the window and the tree keep their sizes.
        QCOMPARE(w.size(), window);
        QCOMPARE(w.Trv1->geometry(), tree);
    }

    // The column is as wide as the nodes shown need: it widens when the context menu
    // expands every node or a figure grows, and comes back to the viewport when they go.
    // Scrolled sideways, the tree stays there while the keys move between nodes.
    void columnFollowsTheNodesShown() {
        MainFormFixture f;
        f.env.ctx.session.DotState = QStringLiteral("1");
        f.b.account("A-現金").account("E-機車.保養.輪胎.米其林").account("E-餐飲費");
        f.b.account("Equity");
        f.b.entry("2024/01/05", "E-機車.保養.輪胎.米其林", "A-現金", -752231234);
        MainForm& w = f.open(Periods::All, 2024);
        w.SetListFontSize(11);
        w.resize(1024, 768);
        w.show();
        QCoreApplication::processEvents();
        QTreeWidget* tree = w.Trv1;
        // The roots and their children have room for their whole texts.
        QCOMPARE(tree->header()->sectionSize(0), tree->viewport()->width());
        QCOMPARE(tree->horizontalScrollBar()->maximum(), 0);

        w.MenuTools2_Open->trigger(); // 全部展開
        QCoreApplication::processEvents();
        QVERIFY2(tree->header()->sectionSize(0) > tree->viewport()->width(),
                 qPrintable(QString::number(tree->header()->sectionSize(0))));
        QVERIFY2(columnFault(tree).isEmpty(), qPrintable(columnFault(tree)));
        QStringList faults = faultyNodes(tree, true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // Scrolled to the figures' ends; a click on a node and a step up keep them in view.
        QScrollBar* sideways = tree->horizontalScrollBar();
        sideways->triggerAction(QAbstractSlider::SliderToMaximum);
        const int scrolled = sideways->value();
        QVERIFY(scrolled > 0);
        QTreeWidgetItem* node = w.NodeByKey("E-機車.保養.輪胎.米其林");
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
        QCOMPARE(w.SelectedNodeKey(), QStringLiteral("E-機車.保養.輪胎.米其林"));
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(w.SelectedNodeKey(), QStringLiteral("E-機車.保養.輪胎"));
        QCOMPARE(sideways->value(), scrolled);

        w.MenuTools2_Close->trigger(); // 全部閉合
        QCoreApplication::processEvents();
        QCOMPARE(tree->header()->sectionSize(0), tree->viewport()->width());
        QCOMPARE(tree->horizontalScrollBar()->maximum(), 0);

        // A figure that grows past the room of its node widens the column.
        f.b.entry("2024/02/01", "E-餐飲費", "A-現金", 9e15 - 1);
        w.UpdateTreeTotals();
        QCoreApplication::processEvents();
        QCOMPARE(AccountNode::fullText(w.NodeByKey("E-餐飲費")),
                 QStringLiteral("餐飲費: 89,999,999,999,999.99"));
        QVERIFY(tree->header()->sectionSize(0) > tree->viewport()->width());
        QVERIFY2(columnFault(tree).isEmpty(), qPrintable(columnFault(tree)));
        faults = faultyNodes(tree, true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // At every type size the settings offer, each figure ends inside the view as the tree
    // first shows, however wide the column is made for the deep node: as the window opens,
    // with the deep node expanded by the keys, after 全部展開, collapsed again, in a larger
    // window, with a narrower tree and after 全部閉合.
    void figuresInsideTheView_data() {
        QTest::addColumn<int>("points");
        for (const QString& size : SettingsFile::FontSizes())
            QTest::addRow("type size %s", qPrintable(size)) << size.toInt();
    }
    void figuresInsideTheView() {
        QFETCH(int, points);
        DeepNodeFixture f;
        MainForm& w = f.show(points);
        const QSize defaultSize = w.size();
        QTreeWidget* tree = w.Trv1;
        QTreeWidgetItem* deep = w.NodeByKey("A-銀行.外幣.很長的名稱的外幣帳戶");
        QCOMPARE(AccountNode::fullText(deep),
                 QStringLiteral("很長的名稱的外幣帳戶: 1,000,000,000.00"));
        QString faults = treeFaults(tree, QStringLiteral("as the window opens"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));

        // A click on a node without an account of its own goes back to the listed account:
        // the keys walk to the deep node's parents and expand them.
        clickNode(tree, w.NodeByKey("A-現金"));
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(w.SelectedNodeKey(), QStringLiteral("A-銀行"));
        QTest::keyClick(tree, Qt::Key_Right); // expands
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(w.SelectedNodeKey(), QStringLiteral("A-銀行.外幣"));
        QTest::keyClick(tree, Qt::Key_Right);
        QVERIFY(deep->parent()->isExpanded());
        faults = treeFaults(tree, QStringLiteral("deep node expanded"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // The deep node cannot fit: the column is wider than the view for it alone.
        QVERIFY2(tree->header()->sectionSize(0) > tree->viewport()->width(),
                 qPrintable(QStringLiteral("column %1 in a view of %2")
                                .arg(tree->header()->sectionSize(0))
                                .arg(tree->viewport()->width())));

        w.MenuTools2_Open->trigger(); // 全部展開
        faults = treeFaults(tree, QStringLiteral("全部展開"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));

        QCOMPARE(w.SelectedNodeKey(), QStringLiteral("A-銀行.外幣"));
        QTest::keyClick(tree, Qt::Key_Left); // collapses
        QVERIFY(!deep->parent()->isExpanded());
        faults = treeFaults(tree, QStringLiteral("deep node collapsed"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));

        w.resize(1024, 768);
        faults = treeFaults(tree, QStringLiteral("1024x768"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QTest::keyClick(tree, Qt::Key_Right);
        QVERIFY(deep->parent()->isExpanded());
        faults = treeFaults(tree, QStringLiteral("1024x768, deep node expanded"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));

        w.resize(defaultSize);
        faults = treeFaults(tree, QStringLiteral("default size again"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));

        // A narrower tree, as 一般設定's width of the tree leaves it.
        const QString widthBefore = f.env.ctx.session.Setting.TrvState;
        f.env.ctx.session.Setting.TrvState = QStringLiteral("15");
        w.AfterGeneralSettings(f.env.ctx.session.Setting.AccState, widthBefore, w.Liv1->font());
        QVERIFY(tree->viewport()->width() < defaultSize.width() * 15 / 100);
        faults = treeFaults(tree, QStringLiteral("narrower tree"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));

        w.MenuTools2_Close->trigger(); // 全部閉合
        faults = treeFaults(tree, QStringLiteral("全部閉合"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

QTEST_MAIN(TreeLookTest)
#include "tst_treelook.moc"
