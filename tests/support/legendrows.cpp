/*
 * Test checks on a report chart's pie, all made on the widgets at their present geometry.
 * LegendFaults compares each legend row's drawn text with the name and share it was given, and
 * accepts only the allowed shortenings. ShownLegendRows and LegendShares read the legend back, as
 * texts and as numbers. DrawnPieShares grabs the chart and counts the pixels of each palette
 * colour outside the legend to measure the disc itself. NoteFault checks the note's box against
 * the viewport, against the text laid out in it, and against a visible legend.
 */
#include "support/legendrows.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>

#include "reports/pielegend.h"
#include "reports/reportchart.h"

QStringList LegendFaults(const PieLegend* legend, const QStringList& names,
                         const QStringList& shares) {
    // A null legend is a fault, not an empty list, so a missing legend never passes.
    if (!legend) return {QStringLiteral("no legend")};
    QStringList faults;
    if (legend->rowCount() != names.size())
        faults << QStringLiteral("%1 rows for %2 slices").arg(legend->rowCount()).arg(names.size());
    const QFontMetrics metrics(legend->font());
    const QString ellipsis(QChar(0x2026));
    // Only rows present both in the legend and in `names` are checked; any extra rows or slices
    // show only as the count fault above.
    for (int row = 0; row < std::min(int(names.size()), legend->rowCount()); ++row) {
        const QString& name = names[row];
        const QString share = shares.value(row);
        const QString whole = name + QLatin1Char(' ') + share;
        const QString shown = legend->shownText(row);
        const QRect room = legend->textRect(row);
        const int width = metrics.horizontalAdvance(shown);
        // The drawn text less " share" at its end, e.g. "Food… 12.5%" with share "12.5%" loses six
        // characters and leaves "Food…"; min keeps chopped() in range when the share is longer
        // than the drawn text.
        const QString cutName = shown.chopped(std::min(shown.size(), share.size() + 1));
        // The name was cut from its end: the text before the ellipsis ("Food") must begin the
        // given name ("Food and drink").
        const bool nameCut = shown.endsWith(QLatin1Char(' ') + share) &&
                             cutName.endsWith(ellipsis) && name.startsWith(cutName.chopped(1));
        // The share alone is accepted only when even "… share" is wider than the row's room.
        const bool shareOnly =
            shown == share &&
            metrics.horizontalAdvance(ellipsis + QLatin1Char(' ') + share) > room.width();
        // Narrower than the share itself: what fits of it.
        const bool shareCut =
            metrics.horizontalAdvance(share) > room.width() &&
            (shown.isEmpty() || (shown.endsWith(ellipsis) && share.startsWith(shown.chopped(1))));
        // The drawn width must fit its room, and the room must lie within the viewport
        // horizontally.
        const bool fits =
            width <= room.width() && room.left() >= 0 && room.right() < legend->viewport()->width();
        const bool wholeFits = metrics.horizontalAdvance(whole) <= room.width();
        // A row passes when it fits and is either the whole "name share" text or, where that does
        // not fit, one of the three shortenings; otherwise e.g. "2: Food… 12.5% (80 in 90)".
        if (!fits || !(shown == whole || (!wholeFits && (nameCut || shareOnly || shareCut))))
            faults << QStringLiteral("%1: %2 (%3 in %4)")
                          .arg(row)
                          .arg(shown)
                          .arg(width)
                          .arg(room.width());
    }
    return faults;
}

QStringList ShownLegendRows(const PieLegend* legend) {
    QStringList shown;
    for (int row = 0; legend && row < legend->rowCount(); ++row)
        shown << legend->shownText(row);
    return shown;
}

QList<double> DrawnPieShares(ReportChart& chart) {
    const QImage shown = chart.grab().toImage();
    const PieLegend* legend = chart.legend();
    // The legend's box in chart coordinates; with no visible legend it is an empty QRect, which
    // contains no pixel, so nothing is skipped.
    const QRect legendRect = legend && legend->isVisible()
                                 ? QRect(legend->mapTo(&chart, QPoint(0, 0)), legend->size())
                                 : QRect();
    // The last palette colour is never counted, and slices beyond the palette are not measured.
    const int slices = std::min(chart.sliceCount(), int(ChartPalette.size()) - 1);
    QList<qint64> pixels(slices, 0);
    qint64 all = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (legendRect.contains(x, y)) continue;
            const QRgb pixel = shown.pixel(x, y);
            // A pixel counts for the first slice whose colour matches exactly; blended edge pixels
            // match none and are left out of both the slice and the total.
            for (int i = 0; i < slices; ++i)
                if (pixel == ChartPalette[size_t(i)].rgb()) {
                    ++pixels[i];
                    ++all;
                    break;
                }
        }
    QList<double> shares;
    // Without a matched pixel the result is empty, which avoids dividing by zero.
    if (all == 0) return shares;
    // Shares are of the counted pixels only, so they sum to 100: 300 and 100 pixels give 75 and
    // 25.
    for (qint64 n : pixels)
        shares << 100.0 * double(n) / double(all);
    return shares;
}

QList<double> LegendShares(const PieLegend* legend) {
    QList<double> shares;
    for (int row = 0; legend && row < legend->rowCount(); ++row) {
        // The last space-separated word of the row, e.g. "Food 12.5%" gives "12.5%"; text that
        // does not parse reads as 0.
        QString share = legend->rowText(row).section(QLatin1Char(' '), -1);
        share.chop(1); // "%"
        shares << share.toDouble();
    }
    return shares;
}

QString NoteFault(const ReportChart& chart) {
    const QLabel* note = chart.pieNote();
    if (!note || !note->isVisible() || note->text().isEmpty()) return QStringLiteral("no note");
    const QRect rect(note->mapTo(&chart, QPoint(0, 0)), note->size());
    const QRect inside = chart.viewport()->geometry();
    // The lines as the label lays its text out in its own width.
    const int wrap = note->wordWrap() ? int(Qt::TextWordWrap) : 0;
    // A very tall box limits the layout by width only, so the returned height is what the wrapped
    // text needs.
    const QRect text = note->fontMetrics().boundingRect(QRect(0, 0, note->width(), 100000),
                                                        int(Qt::AlignCenter) | wrap, note->text());
    QStringList faults;
    if (!inside.contains(rect))
        faults << QStringLiteral("outside the chart (%1,%2 %3x%4)")
                      .arg(rect.x())
                      .arg(rect.y())
                      .arg(rect.width())
                      .arg(rect.height());
    // A text box larger than the label means part of the note is clipped.
    if (text.width() > note->width() || text.height() > note->height())
        faults << QStringLiteral("text %1x%2 in %3x%4")
                      .arg(text.width())
                      .arg(text.height())
                      .arg(note->width())
                      .arg(note->height());
    const PieLegend* legend = chart.legend();
    if (legend && legend->isVisible() &&
        rect.intersects(QRect(legend->mapTo(&chart, QPoint(0, 0)), legend->size())))
        faults << QStringLiteral("under the legend");
    // Faults joined by "; ", so an empty string means the note passed every check.
    return faults.join(QStringLiteral("; "));
}
