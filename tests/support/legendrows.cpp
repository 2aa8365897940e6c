#include "support/legendrows.h"

#include <QFontMetrics>

#include "reports/pielegend.h"

QStringList LegendFaults(const PieLegend* legend, const QStringList& names,
                         const QStringList& shares) {
    if (!legend) return {QStringLiteral("no legend")};
    QStringList faults;
    if (legend->rowCount() != names.size())
        faults << QStringLiteral("%1 rows for %2 slices").arg(legend->rowCount()).arg(names.size());
    const QFontMetrics metrics(legend->font());
    const QString ellipsis(QChar(0x2026));
    for (int row = 0; row < std::min(int(names.size()), legend->rowCount()); ++row) {
        const QString& name = names[row];
        const QString share = shares.value(row);
        const QString whole = name + QLatin1Char(' ') + share;
        const QString shown = legend->shownText(row);
        const QRect room = legend->textRect(row);
        const int width = metrics.horizontalAdvance(shown);
        const QString cutName = shown.chopped(std::min(shown.size(), share.size() + 1));
        const bool nameCut = shown.endsWith(QLatin1Char(' ') + share) &&
                             cutName.endsWith(ellipsis) && name.startsWith(cutName.chopped(1));
        const bool shareOnly =
            shown == share &&
            metrics.horizontalAdvance(ellipsis + QLatin1Char(' ') + share) > room.width();
        // Narrower than the share itself: what fits of it.
        const bool shareCut =
            metrics.horizontalAdvance(share) > room.width() &&
            (shown.isEmpty() || (shown.endsWith(ellipsis) && share.startsWith(shown.chopped(1))));
        const bool fits =
            width <= room.width() && room.left() >= 0 && room.right() < legend->viewport()->width();
        const bool wholeFits = metrics.horizontalAdvance(whole) <= room.width();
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
