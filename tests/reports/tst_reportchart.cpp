// The chart adapter: pie slices with the palette, negative slices, the twelve-row chart.
#include <QTest>

#include <QApplication>
#include <QLabel>

#include "reports/pielegend.h"
#include "reports/reportchart.h"
#include "support/legendrows.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>

#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
QStringList sliceNames(int n) {
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("支出項目%1 %2%").arg(i).arg(i * 0.1, 0, 'f', 1);
    return l;
}

QList<double> sliceSizes(int n) {
    QList<double> v;
    for (int i = 0; i < n; ++i)
        v << 10 + i;
    return v;
}

// Shows slices labelled "name share", the share after the last space (none without one).
void showPie(ReportChart& chart, const QString& rowLabel, const QStringList& labels,
             const QList<double>& values) {
    QStringList names, shares;
    for (const QString& label : labels) {
        const qsizetype space = label.lastIndexOf(QLatin1Char(' '));
        names << (space < 0 ? label : label.left(space));
        shares << (space < 0 ? QString() : label.mid(space + 1));
    }
    chart.ShowPie(rowLabel, names, shares, values);
}

// The colours of the slices as the pie draws them.
QList<QColor> drawnSliceColours(const ReportChart& chart) {
    QList<QColor> colours;
    if (auto* series = qobject_cast<QPieSeries*>(chart.chart()->series().value(0)))
        for (const QPieSlice* slice : series->slices())
            colours << slice->brush().color();
    return colours;
}

// Whether the legend's row is drawn in view with its colour square: a pixel of that colour
// within the row's rectangle, as the chart shows it.
bool rowSquareDrawn(ReportChart& chart, int row) {
    const PieLegend* legend = chart.legend();
    const QRect rect = legend->rowRect(row);
    if (!legend->viewport()->rect().contains(rect)) return false;
    const QImage shown = chart.grab().toImage();
    const QPoint origin = legend->viewport()->mapTo(&chart, rect.topLeft());
    const QRgb wanted = legend->rowColour(row).rgb();
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            if (shown.pixel(origin + QPoint(x, y)) == wanted) return true;
    return false;
}
// Twelve-row charts of that size, shown; false if one is not.
bool showRowCharts(std::initializer_list<ReportChart*> charts, QSize size) {
    for (ReportChart* chart : charts) {
        chart->resize(size);
        chart->MakeRowChart();
        chart->show();
    }
    for (ReportChart* chart : charts)
        if (!QTest::qWaitForWindowExposed(chart)) return false;
    return true;
}
} // namespace

class ReportChartTest : public QObject {
    Q_OBJECT
private slots:
    void pie() {
        ReportChart chart;
        QStringList labels;
        QList<double> values;
        for (int i = 0; i < 16; ++i) {
            labels << QStringLiteral("s%1").arg(i);
            values << (i == 1 ? -5.0 : double(i + 1));
        }
        showPie(chart, QStringLiteral("2024/3/10 資產狀況"), labels, values);
        QCOMPARE(chart.rowLabel(), QStringLiteral("2024/3/10 資產狀況"));
        QCOMPARE(chart.sliceCount(), 16);
        QCOMPARE(chart.sliceLabel(1), QStringLiteral("s1"));
        QCOMPARE(chart.sliceValue(1), -5.0);
        // Amounts of both signs make no disc; the slices keep their places, so the next slice
        // keeps colour 3.
        auto* series = qobject_cast<QPieSeries*>(chart.chart()->series().at(0));
        QVERIFY(series);
        QVERIFY(!series->isVisible());
        QCOMPARE(chart.sliceColour(0), std::optional<QColor>(QColor(255, 160, 160)));
        QCOMPARE(chart.sliceColour(2), std::optional<QColor>(QColor(255, 255, 64)));
        QCOMPARE(chart.sliceColour(13), std::optional<QColor>(QColor(0, 0, 0)));
        QVERIFY(!chart.sliceColour(14));

        chart.SetRowLabel(QStringLiteral("x"));
        QCOMPARE(chart.rowLabel(), QStringLiteral("x"));
        showPie(chart, QStringLiteral("empty"), {}, {});
        QCOMPARE(chart.sliceCount(), 0);
    }

    // A pie shown over another one draws exactly what a new chart draws with it: slices,
    // colours (the palette's and the chart's own beyond it), legend texts and title.
    void pieOverPie_data() {
        QTest::addColumn<QStringList>("firstLabels");
        QTest::addColumn<QList<double>>("firstValues");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<double>>("values");
        auto names = [](const QString& stem, int n) {
            QStringList l;
            for (int i = 0; i < n; ++i)
                l << QStringLiteral("%1%2 %3%").arg(stem).arg(i).arg(i * 3);
            return l;
        };
        auto sizes = [](int n, double step) {
            QList<double> v;
            for (int i = 0; i < n; ++i)
                v << 10 + i * step;
            return v;
        };
        QTest::newRow("same count, beyond the palette")
            << names(QStringLiteral("a"), 20) << sizes(20, 1) << names(QStringLiteral("b"), 20)
            << sizes(20, 7);
        QList<double> negative = sizes(20, 2);
        negative[3] = -40;
        QTest::newRow("same count, a slice turned negative")
            << names(QStringLiteral("a"), 20) << sizes(20, 1) << names(QStringLiteral("a"), 20)
            << negative;
        QList<double> lastKept = sizes(20, 1);
        lastKept[0] = 90;
        QTest::newRow("same count, only the first size changed")
            << names(QStringLiteral("a"), 20) << sizes(20, 1) << names(QStringLiteral("a"), 20)
            << lastKept;
        QTest::newRow("same count, markup in a name")
            << QStringList{QStringLiteral("x"), QStringLiteral("y")} << QList<double>{1, 2}
            << QStringList{QStringLiteral("<b>x"), QStringLiteral("y&amp;")} << QList<double>{2, 1};
        QTest::newRow("more slices") << names(QStringLiteral("a"), 5) << sizes(5, 1)
                                     << names(QStringLiteral("c"), 18) << sizes(18, 3);
        QTest::newRow("one slice fewer") << names(QStringLiteral("a"), 16) << sizes(16, 1)
                                         << names(QStringLiteral("c"), 15) << sizes(15, 3);
        QTest::newRow("one slice more, into the palette")
            << names(QStringLiteral("a"), 3) << sizes(3, 1) << names(QStringLiteral("c"), 4)
            << sizes(4, 3);
        QTest::newRow("from none")
            << QStringList() << QList<double>() << names(QStringLiteral("c"), 15) << sizes(15, 3);
        QTest::newRow("fewer slices") << names(QStringLiteral("a"), 18) << sizes(18, 1)
                                      << names(QStringLiteral("c"), 4) << sizes(4, 3);
        QTest::newRow("two slices fewer") << names(QStringLiteral("a"), 16) << sizes(16, 1)
                                          << names(QStringLiteral("c"), 14) << sizes(14, 3);
        QTest::newRow("many fewer, from beyond the palette into it")
            << names(QStringLiteral("a"), 40) << sizes(40, 1) << names(QStringLiteral("c"), 9)
            << sizes(9, 3);
        QList<double> lastNegative = sizes(12, 2);
        lastNegative.last() = -8;
        QTest::newRow("three fewer, the last one negative")
            << names(QStringLiteral("a"), 15) << sizes(15, 1) << names(QStringLiteral("a"), 12)
            << lastNegative;
        QTest::newRow("down to one slice") << names(QStringLiteral("a"), 6) << sizes(6, 1)
                                           << names(QStringLiteral("c"), 1) << sizes(1, 3);
        QTest::newRow("down to none")
            << names(QStringLiteral("a"), 5) << sizes(5, 1) << QStringList() << QList<double>();
        // A pie whose amounts no disc can show, after one that had its disc, and back.
        QTest::newRow("same count, every slice turned negative")
            << names(QStringLiteral("a"), 3) << sizes(3, 1) << names(QStringLiteral("a"), 3)
            << QList<double>{-10, -20, -5};
        QTest::newRow("one slice, turned negative")
            << names(QStringLiteral("a"), 1) << sizes(1, 1) << names(QStringLiteral("a"), 1)
            << QList<double>{-2000};
        QTest::newRow("fewer slices, both signs")
            << names(QStringLiteral("a"), 4) << sizes(4, 1) << names(QStringLiteral("a"), 2)
            << QList<double>{500, -800};
        QTest::newRow("both signs, then a true pie")
            << names(QStringLiteral("a"), 2) << QList<double>{500, -800}
            << names(QStringLiteral("a"), 3) << QList<double>{600, 250, 150};
        QTest::newRow("negative, then a true pie of the same sizes")
            << names(QStringLiteral("a"), 2) << QList<double>{-30, -10}
            << names(QStringLiteral("a"), 2) << QList<double>{30, 10};
    }
    void pieOverPie() {
        QFETCH(QStringList, firstLabels);
        QFETCH(QList<double>, firstValues);
        QFETCH(QStringList, labels);
        QFETCH(QList<double>, values);
        ReportChart redrawn;
        ReportChart fresh;
        for (ReportChart* chart : {&redrawn, &fresh}) {
            chart->resize(640, 420);
            chart->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&redrawn));
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        showPie(redrawn, QStringLiteral("01月"), firstLabels, firstValues);
        QCoreApplication::processEvents();
        // The pie is updated in place, whatever the change of its slice count: the slices it
        // keeps are the ones it had.
        auto slices = [](const ReportChart& chart) {
            auto* series = qobject_cast<QPieSeries*>(chart.chart()->series().value(0));
            return series ? series->slices() : QList<QPieSlice*>();
        };
        const QPointer<QPieSlice> first = slices(redrawn).value(0);
        showPie(redrawn, QStringLiteral("02月"), labels, values);
        if (!firstValues.isEmpty() && !values.isEmpty()) {
            QVERIFY2(first, "the pie was built again");
            QCOMPARE(slices(redrawn).value(0), first.data());
        }
        showPie(fresh, QStringLiteral("02月"), labels, values);
        QCoreApplication::processEvents();
        QCOMPARE(redrawn.sliceCount(), int(values.size()));
        for (int i = 0; i < values.size(); ++i) {
            QCOMPARE(redrawn.sliceLabel(i), labels[i]);
            QCOMPARE(redrawn.sliceValue(i), values[i]);
            QCOMPARE(redrawn.sliceColour(i), fresh.sliceColour(i));
        }
        QCOMPARE(redrawn.rowLabel(), QStringLiteral("02月"));
        QCOMPARE(redrawn.grab().toImage(), fresh.grab().toImage());
    }

    // The disc splits as the legend says where no amount is negative and the total is above 0;
    // otherwise there is no disc, and a note says why, whole, beside the legend, which lists
    // every slice. Whatever pie the chart showed before.
    void pieAgreesWithItsLegend_data() {
        QTest::addColumn<QList<double>>("before"); // the pie shown first, none if empty
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("note"); // empty where a disc is drawn
        const QString bothSigns = QStringLiteral("有正有負，無法畫圓餅圖");
        const QString notAboveZero = QStringLiteral("合計非正數，無法畫圓餅圖");
        const QList<QList<double>> befores = {
            {}, {5, 5, 5, 5}, {100}, {-3000, -1000}, {50000, -80000}};
        struct Case {
            const char* name;
            QList<double> values;
            QString note;
        };
        const QList<Case> cases = {
            {"all positive", {600, 250, 150}, QString()},
            {"positive and a zero", {300, 0, 100}, QString()},
            {"one slice", {42}, QString()},
            {"both signs, total above 0", {400, 100, -200}, bothSigns},
            {"both signs, total below 0", {50000, -80000}, bothSigns},
            {"all negative", {-1000, -3000}, notAboveZero},
            {"one negative", {-2000}, notAboveZero},
            {"zeros only", {0, 0}, notAboveZero},
        };
        for (const QList<double>& before : befores)
            for (const Case& c : cases) {
                QStringList first;
                for (double v : before)
                    first << QString::number(v);
                QTest::addRow("%s after (%s)", c.name, qPrintable(first.join(',')))
                    << before << c.values << c.note;
            }
    }
    void pieAgreesWithItsLegend() {
        QFETCH(QList<double>, before);
        QFETCH(QList<double>, values);
        QFETCH(QString, note);
        // Shares as the statements give them: cut to a tenth, 0.0% of a total not above 0.
        auto labelsOf = [](const QList<double>& amounts) {
            double total = 0;
            for (double v : amounts)
                total += v;
            QStringList labels;
            for (qsizetype i = 0; i < amounts.size(); ++i) {
                const double share = total > 0 ? std::trunc(amounts[i] * 1000 / total) / 10 : 0;
                labels << QStringLiteral("項目%1 %2%").arg(i).arg(share, 0, 'f', 1);
            }
            return labels;
        };
        ReportChart chart;
        chart.resize(560, 360);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        if (!before.isEmpty()) {
            showPie(chart, QStringLiteral("01月"), labelsOf(before), before);
            QCoreApplication::processEvents();
        }
        showPie(chart, QStringLiteral("02月"), labelsOf(values), values);
        QCoreApplication::processEvents();
        const QList<double> legend = LegendShares(chart.legend());
        QCOMPARE(legend.size(), values.size());
        QVERIFY(chart.legend()->isVisible());
        const QList<double> drawn = DrawnPieShares(chart);
        const QLabel* shownNote = chart.pieNote();
        if (note.isEmpty()) {
            QVERIFY(!shownNote || !shownNote->isVisible());
            QCOMPARE(drawn.size(), legend.size());
            for (qsizetype i = 0; i < legend.size(); ++i)
                QVERIFY2(std::abs(drawn[i] - legend[i]) <= 3,
                         qPrintable(QStringLiteral("slice %1: %2 drawn, %3 in the legend")
                                        .arg(i)
                                        .arg(drawn[i])
                                        .arg(legend[i])));
        } else {
            QVERIFY2(drawn.isEmpty(),
                     qPrintable(QStringLiteral("a disc of %1 slices drawn").arg(drawn.size())));
            QVERIFY(shownNote);
            QCOMPARE(shownNote->text().remove(QLatin1Char('\n')), note);
            const QString fault = NoteFault(chart);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // The pie's legend, right of the pie: a row per slice with the slice's label as typed and
    // the colour the slice is drawn in (the palette's, then the chart's own), labels whole.
    void legendRows_data() {
        QTest::addColumn<QStringList>("firstLabels");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("a new pie") << QStringList() << sliceNames(20);
        QTest::newRow("another month, more slices") << sliceNames(5) << sliceNames(20);
        QTest::newRow("another month, fewer slices") << sliceNames(40) << sliceNames(20);
        QStringList markup = sliceNames(20);
        markup[2] = QStringLiteral("<b>x&amp; 3.0%");
        QTest::newRow("markup in a name") << sliceNames(20) << markup;
    }
    void legendRows() {
        QFETCH(QStringList, firstLabels);
        QFETCH(QStringList, labels);
        ReportChart chart;
        chart.resize(720, 420);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        if (!firstLabels.isEmpty()) {
            showPie(chart, QStringLiteral("01月"), firstLabels,
                    sliceSizes(int(firstLabels.size())));
            QCoreApplication::processEvents();
        }
        showPie(chart, QStringLiteral("02月"), labels, sliceSizes(int(labels.size())));
        QCoreApplication::processEvents();
        const PieLegend* legend = chart.legend();
        QVERIFY(legend && legend->isVisible());
        QCOMPARE(legend->rowCount(), labels.size());
        const QList<QColor> drawn = drawnSliceColours(chart);
        for (int i = 0; i < labels.size(); ++i) {
            QCOMPARE(legend->rowText(i), labels[i]);
            QCOMPARE(legend->rowColour(i), drawn.value(i));
            if (i < int(ChartPalette.size())) QCOMPARE(legend->rowColour(i), ChartPalette[i]);
        }
        QVERIFY(rowSquareDrawn(chart, 0));
        // Beside the pie, inside the chart, with room for the longest label and its square.
        const QRect place(legend->mapTo(&chart, QPoint()), legend->size());
        QVERIFY(chart.rect().contains(place));
        // The pie, where the chart draws it (its centre at its place in the plot, its radius its
        // size of half the plot's shorter side), ends left of the legend.
        auto* series = qobject_cast<QPieSeries*>(chart.chart()->series().value(0));
        QVERIFY(series);
        const QRectF plot = chart.chart()->plotArea();
        const qreal pieRight = plot.left() + plot.width() * series->horizontalPosition() +
                               std::min(plot.width(), plot.height()) / 2 * series->pieSize();
        QVERIFY2(pieRight <= place.left(), qPrintable(QString::number(pieRight)));
        const QFontMetrics metrics(legend->font());
        for (const QString& label : labels)
            QVERIFY2(metrics.horizontalAdvance(label) + metrics.height() <
                         legend->viewport()->width(),
                     qPrintable(label));
    }

    // A legend short of room shortens the names of its labels and keeps their shares whole,
    // taking room from the pie for them; in a chart too narrow even for "… share", the share
    // alone, and in one narrower than a share, what fits of it. Slices of long and short names.
    void legendKeepsShares_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("whole"); // every label, name and share
        QTest::addColumn<bool>("sharesWhole");
        for (int width : {720, 420, 300, 200, 140, 90, 50})
            QTest::addRow("%d pixels", width) << width << (width == 720) << (width > 50);
    }
    void legendKeepsShares() {
        QFETCH(int, width);
        QFETCH(bool, whole);
        QFETCH(bool, sharesWhole);
        const QStringList names{QStringLiteral("台灣銀行活期儲蓄存款帳戶"), QStringLiteral("現金"),
                                QStringLiteral("郵局定期存款"), QStringLiteral("x")};
        const QStringList shares{QStringLiteral("68.8%"), QStringLiteral("21.9%"),
                                 QStringLiteral("9.1%"), QStringLiteral("0.2%")};
        ReportChart chart;
        chart.resize(width, 300);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.ShowPie(QStringLiteral("02月"), names, shares, {688, 219, 91, 2});
        QCoreApplication::processEvents();
        const PieLegend* legend = chart.legend();
        QVERIFY(legend && legend->isVisible());
        QVERIFY(chart.rect().contains(QRect(legend->mapTo(&chart, QPoint()), legend->size())));
        const QStringList faults = LegendFaults(legend, names, shares);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QStringList labels;
        for (int i = 0; i < names.size(); ++i)
            labels << names[i] + QLatin1Char(' ') + shares[i];
        const QStringList shown = ShownLegendRows(legend);
        QCOMPARE(shown == labels, whole);
        if (sharesWhole)
            for (int i = 0; i < names.size(); ++i)
                QVERIFY2(shown.value(i).endsWith(shares[i]), qPrintable(shown.value(i)));
    }

    // More rows than the legend's height: the wheel turned over it brings the last row into
    // view, drawn with its colour.
    void legendScrollsToLastRow() {
        ReportChart chart;
        chart.resize(560, 260);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const int count = 60;
        showPie(chart, QStringLiteral("02月"), sliceNames(count), sliceSizes(count));
        QCoreApplication::processEvents();
        const PieLegend* legend = chart.legend();
        QVERIFY(legend);
        QVERIFY(!rowSquareDrawn(chart, count - 1));
        QVERIFY(legend->verticalScrollBar()->isVisible());
        QWidget* wheelOver = legend->viewport();
        for (int turn = 0; turn < 200 && !rowSquareDrawn(chart, count - 1); ++turn) {
            const QPointF at = wheelOver->rect().center();
            QWheelEvent wheel(at, wheelOver->mapToGlobal(at), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(wheelOver, &wheel);
            QCoreApplication::processEvents();
        }
        QVERIFY(rowSquareDrawn(chart, count - 1));
        QCOMPARE(legend->rowText(count - 1), sliceNames(count).last());
        QVERIFY(!rowSquareDrawn(chart, 0));
    }

    // Month labels too wide for a narrow chart lose their "月", whether the chart was made
    // narrow during a hold or before its figures were set one by one.
    void twelveRowsFitted() {
        ReportChart held;
        ReportChart single;
        QVERIFY(showRowCharts({&held, &single}, QSize(640, 420)));
        auto fill = [](ReportChart& chart) {
            for (int m = 1; m <= 12; ++m) {
                chart.SetRowText(m, QStringLiteral("%1月").arg(m));
                chart.SetValue(m, 1, m * 123456.0);
                chart.SetValue(m, 2, -m * 2000.0);
            }
        };
        fill(held);
        {
            const ReportChart::Hold once(held);
            held.resize(260, 300);
        }
        single.resize(260, 300);
        fill(single);
        QCoreApplication::processEvents();
        auto shown = [](const ReportChart& chart) {
            auto* rows =
                qobject_cast<QBarCategoryAxis*>(chart.chart()->axes(Qt::Horizontal).value(0));
            return rows ? rows->categories() : QStringList();
        };
        QCOMPARE(shown(held).value(11), QStringLiteral("12"));
        QCOMPARE(shown(held), shown(single));
        QCOMPARE(held.grab().toImage(), single.grab().toImage());
    }

    // The width the month labels need follows the value axis of the figures as set, whether
    // they were set one by one or during a hold that has not ended yet (a window sizes itself
    // for a tab's figures within one): a width measured beside the axis of the figures shown
    // before is measured again. An empty year's axis leaves the labels no room at some low
    // heights, one of figures does.
    void rowLabelsWidthFollowsTheValues_data() {
        QTest::addColumn<double>("before"); // the largest figure shown first
        QTest::addColumn<double>("after");
        QTest::addColumn<bool>("held");
        QTest::newRow("figures after an empty year, held") << 0.0 << 1e9 << true;
        QTest::newRow("figures after an empty year, one by one") << 0.0 << 1e9 << false;
    }

    void rowLabelsWidthFollowsTheValues() {
        QFETCH(double, before);
        QFETCH(double, after);
        QFETCH(bool, held);
        auto fill = [](ReportChart& chart, double largest) {
            for (int m = 1; m <= 12; ++m) {
                chart.SetRowText(m, QStringLiteral("%1月").arg(m));
                chart.SetValue(m, 1, -largest * m / 12);
                chart.SetValue(m, 2, largest * m / 24);
            }
        };
        auto measuredAfresh = [&](double largest, int height) {
            ReportChart chart;
            chart.resize(400, 300);
            chart.MakeRowChart();
            chart.show();
            fill(chart, largest);
            return chart.RowLabelsWidth(height);
        };
        // A height at which the two axes leave the labels different room.
        int height = 0;
        for (int h = 100; h <= 400 && height == 0; h += 10)
            if (measuredAfresh(before, h) != measuredAfresh(after, h)) height = h;
        if (height == 0) QSKIP("the labels need the same width beside both axes at every height");
        const int wanted = measuredAfresh(after, height);

        ReportChart chart;
        chart.resize(400, 300);
        chart.MakeRowChart();
        chart.show();
        fill(chart, before);
        QCOMPARE(chart.RowLabelsWidth(height), measuredAfresh(before, height));
        if (held) {
            const ReportChart::Hold once(chart);
            fill(chart, after);
            QCOMPARE(chart.RowLabelsWidth(height), wanted);
        } else {
            fill(chart, after);
        }
        QCOMPARE(chart.RowLabelsWidth(height), wanted);
    }

    // Twelve rows' figures shown over others draw exactly what a new chart draws with them: the
    // value axis' range and steps, the labels, the bars.
    void rowsOverRows_data() {
        QTest::addColumn<QList<double>>("before"); // of both series, row by row
        QTest::addColumn<QList<double>>("after");
        auto months = [](double first, double step, double second) {
            QList<double> v;
            for (int m = 0; m < 12; ++m)
                v << first + m * step << second * (m % 3);
            return v;
        };
        const QList<double> zeros(24, 0.0);
        QTest::newRow("small after large") << months(900000, 12345, -40000) << months(100, 10, 35);
        QTest::newRow("large after small") << months(100, 10, 35) << months(900000, 12345, -40000);
        QTest::newRow("after zeros") << zeros << months(1200, 75, -300);
        QTest::newRow("zeros after figures") << months(1200, 75, -300) << zeros;
        QTest::newRow("negative after positive")
            << months(5000, 400, 800) << months(-9000, 350, -1500);
        QTest::newRow("ten steps after three") << months(0, 1, 0) << months(0, 10.5, 0);
        QTest::newRow("three steps after ten") << months(0, 10.5, 0) << months(0, 1, 0);
        // The axis' round steps are found from the number of steps it has: the figures before
        // would leave theirs.
        auto span = [](double low, double high) {
            QList<double> v(24, 0.0);
            v[0] = high;
            v[3] = low;
            return v;
        };
        QTest::newRow("both signs after positive") << span(0, 29550) << span(-49, 52647);
        QTest::newRow("small after both signs") << span(-88151, 34106) << span(0, 57);
        QTest::newRow("both signs after negative") << span(-52782, 0) << span(-222, 113);
        QTest::newRow("zeros after negative") << span(-58286, 0) << zeros;
    }
    void rowsOverRows() {
        QFETCH(QList<double>, before);
        QFETCH(QList<double>, after);
        ReportChart shown;
        ReportChart fresh;
        QVERIFY(showRowCharts({&shown, &fresh}, QSize(520, 340)));
        auto fill = [](ReportChart& chart, const QList<double>& values) {
            const ReportChart::Hold once(chart);
            for (int m = 1; m <= 12; ++m) {
                chart.SetRowText(m, QStringLiteral("%1月").arg(m));
                chart.SetValue(m, 1, values[2 * (m - 1)]);
                chart.SetValue(m, 2, values[2 * (m - 1) + 1]);
            }
        };
        fill(shown, before);
        QCoreApplication::processEvents();
        fill(shown, after);
        fill(fresh, after);
        QCoreApplication::processEvents();
        auto steps = [](const ReportChart& chart) {
            auto* values = qobject_cast<QValueAxis*>(chart.chart()->axes(Qt::Vertical).value(0));
            return values ? QStringLiteral("%1 to %2 in %3 steps")
                                .arg(values->min())
                                .arg(values->max())
                                .arg(values->tickCount() - 1)
                          : QString();
        };
        QCOMPARE(steps(shown), steps(fresh));
        QCOMPARE(shown.grab().toImage(), fresh.grab().toImage());
    }

    void twelveRows() {
        ReportChart chart;
        chart.MakeRowChart();
        QCOMPARE(chart.rowText(1), QStringLiteral("R1"));
        QCOMPARE(chart.value(12, 2), 0.0);
        for (int m = 1; m <= 12; ++m) {
            chart.SetRowText(m, QStringLiteral("%1月").arg(m));
            chart.SetValue(m, 1, m * 10.5);
        }
        chart.SetValue(3, 2, -7);
        QCOMPARE(chart.rowText(12), QStringLiteral("12月"));
        QCOMPARE(chart.value(2, 1), 21.0);
        QCOMPARE(chart.value(3, 2), -7.0);
        // A pie after the rows replaces them.
        showPie(chart, QStringLiteral("p"), {QStringLiteral("a")}, {1});
        QCOMPARE(chart.sliceCount(), 1);
        QCOMPARE(chart.rowText(1), QString());
    }
};

QTEST_MAIN(ReportChartTest)
#include "tst_reportchart.moc"
