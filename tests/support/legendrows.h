#pragma once
// What a report pie's legend draws of its rows.
#include <QStringList>

class PieLegend;

// The rows whose drawn text does not show the slice's share whole, or runs past the room the
// legend gives it: "row: drawn (width in room)". A row's text may give way only in its name,
// from its end ("…"), and only where the whole label does not fit; the share alone only where
// not even "… share" fits, and what fits of it only where the share alone does not. `names`
// and `shares` are the slices' as given.
QStringList LegendFaults(const PieLegend* legend, const QStringList& names,
                         const QStringList& shares);

// The texts the rows draw at the legend's present width.
QStringList ShownLegendRows(const PieLegend* legend);
