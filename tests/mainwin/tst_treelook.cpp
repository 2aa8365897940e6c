// What the account tree shows: every node's text ends inside the view, its figure whole, the
// name giving way first down to its first character; the tree takes the room its figures need
// within half the window, and a node whose shortest form does not fit even then shows its
// figure cut with "…" inside the view and whole in its tooltip.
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

bool shownInTree(const QTreeWidgetItem* node) {
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        if (!p->isExpanded()) return false;
    return true;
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

// The nodes shown, as drawn, whose text the painter cuts, whose text ends past the view's edge,
// whose figure is not the whole figure they were given where their shortest form would end
// inside the view (or is cut without "…" at its end), whose name is not the given one or its
// start with "…", whose name is cut where the whole text or a longer start of the name would end
// inside the view, or whose shortened text leaves the whole text out of the tooltip.
QStringList faultyNodes(QTreeWidget* tree, bool tooltips) {
    const QFontMetricsF metrics(tree->font());
    // The painter keeps a margin on either side of a text.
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
        if (end(shown) > viewEnd) fault(QStringLiteral("past the view's edge"));
        if (shown != given && tooltips && nodeTooltip(tree, node) != given)
            fault(QStringLiteral("tooltip"));
        const qsizetype split = given.lastIndexOf(QStringLiteral(": "));
        if (split < 0) continue; // a plain name
        const QString figure = given.mid(split);
        if (!shown.endsWith(figure)) {
            const QString narrowest = AccountNode::shortest(given);
            if (end(narrowest) <= viewEnd)
                fault(QStringLiteral("figure cut"));
            else if (!shown.endsWith(ellipsis) || !narrowest.startsWith(shown.chopped(1)))
                fault(QStringLiteral("figure cut without showing it"));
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
    }
    return faults;
}

// What is wrong with the column's width: other than the viewport's, or a sideways scroll range.
QString columnFault(QTreeWidget* tree) {
    const int column = tree->header()->sectionSize(0);
    const int view = tree->viewport()->width();
    if (column != view)
        return QStringLiteral("column %1 in a viewport of %2").arg(column).arg(view);
    const int range = tree->horizontalScrollBar()->maximum();
    if (range != 0) return QStringLiteral("sideways scroll range %1").arg(range);
    return QString();
}

// What is wrong with the tree's width in a window: narrower than the user's share of it, or
// wider than half of it.
QString treeWidthFault(const MainForm& w, const QString& share) {
    const int tree = w.Trv1->width();
    const int least = std::max(128, int(std::lround(w.width() * share.toDouble() / 100)));
    if (tree < least || tree > std::max(least, w.width() / 2))
        return QStringLiteral("tree %1 wide in a window of %2, share %3%")
            .arg(tree)
            .arg(w.width())
            .arg(share);
    return QString();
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

// A small household's ledger: everyday figures on a few accounts.
void smallTree(MainFormFixture& f) {
    f.env.ctx.session.DotState = QStringLiteral("1");
    LedgerBuilder& b = f.b;
    b.account("A-現金").account("A-銀行.活期").account("L-信用卡").account("I-薪資");
    b.account("E-餐飲費").account("E-交通費.捷運").account("Equity");
    b.entry("2024/01/02", "A-現金", "Equity", 2017567)
        .entry("2024/01/03", "A-銀行.活期", "Equity", 8823410)
        .entry("2024/01/04", "E-餐飲費", "L-信用卡", 1234550)
        .entry("2024/01/05", "I-薪資", "A-銀行.活期", -5600000)
        .entry("2024/01/06", "E-交通費.捷運", "L-信用卡", 128000);
}

// A full-size ledger's tree: hundreds of accounts up to four levels deep with the figures such a
// ledger reaches ("資產: -339,327,678.80", "車…: -10,055,156.57"), one of them far beyond.
void largeTree(MainFormFixture& f) {
    f.env.ctx.session.DotState = QStringLiteral("1");
    LedgerBuilder& b = f.b;
    b.account("A-現金").account("A-銀行.外幣.美元帳戶").account("L-信用卡").account("I-薪資");
    b.account("Equity");
    b.entry("2024/01/02", "A-銀行.外幣.美元帳戶", "Equity", -33932767880);
    b.entry("2024/01/03", "I-薪資", "L-信用卡", -13424192300);
    for (int i = 0; i < 150; ++i) {
        const QString car = QStringLiteral("E-車.保養.零件%1").arg(i, 3, 10, QChar(u'0'));
        const QString meal = QStringLiteral("E-餐飲費%1.午餐").arg(i, 3, 10, QChar(u'0'));
        b.account(car).account(meal);
        b.entry("2024/01/05", car, "A-現金", -1005515657 - i);
        b.entry("2024/01/06", meal, "A-現金", 2714356055 + i);
    }
    b.account("A-銀行.外幣.很長的名稱的外幣帳戶");
    b.entry("2024/01/07", "A-銀行.外幣.很長的名稱的外幣帳戶", "Equity", 9e15 - 1);
}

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

    // The tree takes the room its figures need: it widens when a figure grows past the room
    // of its node, within half the window, its column the viewport's; the user's share of
    // the width stays as it was.
    void treeFollowsItsFigures() {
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
        const QString share = f.env.ctx.session.Setting.TrvState;
        QString faults = treeFaults(tree, QStringLiteral("as the window opens"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));

        w.MenuTools2_Open->trigger(); // 全部展開
        faults = treeFaults(tree, QStringLiteral("全部展開"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        const int before = tree->width();

        f.b.entry("2024/02/01", "E-餐飲費", "A-現金", 9e13 - 1);
        w.UpdateTreeTotals();
        QCoreApplication::processEvents();
        QCOMPARE(AccountNode::fullText(w.NodeByKey("E-餐飲費")),
                 QStringLiteral("餐飲費: 899,999,999,999.99"));
        QVERIFY2(tree->width() > before, qPrintable(QString::number(tree->width())));
        faults = treeFaults(tree, QStringLiteral("a larger figure"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QVERIFY2(treeWidthFault(w, share).isEmpty(), qPrintable(treeWidthFault(w, share)));
        QCOMPARE(f.env.ctx.session.Setting.TrvState, share);
    }

    // On a small and a full-size tree, at the default size of type and a large one, in a
    // 1024 by 768 window: as the tree first shows and with every node expanded, each node's
    // text ends inside the view, its figure whole or, only where half the window cannot hold
    // even the name's first character and the figure, cut with "…" and whole in the tooltip.
    // On the small tree every figure is whole. The room taken is the tree's at this size:
    // 結束 stores the user's width of the tree as it was.
    void everyNodeInsideTheView_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("points");
        for (int points : {11, 24}) {
            QTest::addRow("small tree, %d", points) << false << points;
            QTest::addRow("large tree, %d", points) << true << points;
        }
    }
    void everyNodeInsideTheView() {
        QFETCH(bool, large);
        QFETCH(int, points);
        MainFormFixture f;
        large ? largeTree(f) : smallTree(f);
        const QString share = QStringLiteral("20");
        QVERIFY(f.env.settings.SaveSetting(QStringLiteral("Setting"), QStringLiteral("TrvState"),
                                           share));
        f.env.ctx.session.Setting.TrvState = share;
        MainForm& w = showTree(f, QSize(1024, 768), points);
        QTreeWidget* tree = w.Trv1;
        if (!large)
            QCOMPARE(AccountNode::fullText(w.NodeByKey("A-現金")),
                     QStringLiteral("現金: 20,175.67"));

        for (const char* when : {"as the window opens", "全部展開"}) {
            if (QByteArray(when) == "全部展開") w.MenuTools2_Open->trigger();
            const QString faults = treeFaults(tree, QString::fromUtf8(when));
            QVERIFY2(faults.isEmpty(), qPrintable(faults));
            QVERIFY2(treeWidthFault(w, share).isEmpty(), qPrintable(treeWidthFault(w, share)));
            if (large) continue;
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                const QString given = AccountNode::fullText(*it);
                const QString figure = given.mid(given.lastIndexOf(QStringLiteral(": ")));
                QVERIFY2((*it)->text(0).endsWith(figure),
                         qPrintable((*it)->text(0) + QStringLiteral(" for ") + given));
            }
        }

        w.File_Quit->trigger(); // 結束
        QVERIFY(w.RunEnded());
        QCOMPARE(f.env.ctx.session.Setting.TrvState, share);
        QCOMPARE(f.env.settings.GetSetting(QStringLiteral("Setting"), QStringLiteral("TrvState"),
                                           QString()),
                 share);
    }

    // At every type size the settings offer, each figure ends inside the view as the tree
    // first shows, the deep node's figure cut with "…" where half the window cannot hold it:
    // as the window opens,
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
        const QString share = f.env.ctx.session.Setting.TrvState;
        QVERIFY2(treeWidthFault(w, share).isEmpty(), qPrintable(treeWidthFault(w, share)));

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
        QVERIFY2(treeWidthFault(w, QStringLiteral("15")).isEmpty(),
                 qPrintable(treeWidthFault(w, QStringLiteral("15"))));
        faults = treeFaults(tree, QStringLiteral("narrower tree"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));

        w.MenuTools2_Close->trigger(); // 全部閉合
        faults = treeFaults(tree, QStringLiteral("全部閉合"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

QTEST_MAIN(TreeLookTest)
#include "tst_treelook.moc"
