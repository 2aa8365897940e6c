#pragma once
// What a report pie's legend draws of its rows.
#include <QList>
#include <QString>
#include <QStringList>

class PieLegend;
class ReportChart;

// The rows whose drawn text does not show the slice's share whole, or runs past the room the
// legend gives it: "row: drawn (width in room)". A row's text may give way only in its name,
// from its end ("…"), and only where the whole label does not fit; the share alone only where
// not even "… share" fits, and what fits of it only where the share alone does not. `names`
// and `shares` are the slices' as given.
QStringList LegendFaults(const PieLegend* legend, const QStringList& names,
                         const QStringList& shares);

// The texts the rows draw at the legend's present width.
QStringList ShownLegendRows(const PieLegend* legend);

// How the chart draws its disc: each slice's part of it in percent, counted in pixels of its
// palette colour left of the legend; empty where no slice is drawn. Slices 1 to 13 only: the
// 14th colour is the title's black.
QList<double> DrawnPieShares(ReportChart& chart);

// The shares the legend gives its rows, in percent ("266.%" reads 266).
QList<double> LegendShares(const PieLegend* legend);

// What keeps the chart's note on a pie it cannot draw from being read whole: "" when it is
// shown whole inside the chart, beside the legend and clear of it.
QString NoteFault(const ReportChart& chart);
