#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtCharts/QChartView>
#include <array>
#include <optional>

class PieLegend;
class QLabel;
class QPieSeries;
class QBarSeries;
class QBarCategoryAxis;

// Fill colours of pie slices 1 to 14; later slices keep the chart's own colours.
extern const std::array<QColor, 14> ChartPalette;

// The report windows' chart, with only what they use of it: a pie of one row (the
// statements window) or twelve rows of two series (the yearly window). Slices and bars
// receive numbers, never shown texts.
class ReportChart : public QChartView {
public:
    explicit ReportChart(QWidget* parent = nullptr);

    // ---- Pie of one row --------------------------------------------------------------
    // Slice i gets ChartPalette[i] for i < 14; a slice's label is its name and its share
    // (PieLegend::label). Only amounts of which none is negative and whose total is above 0
    // make a disc; for others the chart draws none and a note says why, while the legend still
    // lists every slice in its colour.
    void ShowPie(const QString& rowLabel, const QStringList& sliceNames,
                 const QStringList& sliceShares, const QList<double>& values);
    void SetRowLabel(const QString& label);
    QString rowLabel() const;
    int sliceCount() const;
    QString sliceLabel(int i) const;                // i from 0
    double sliceValue(int i) const;                 // the value as given
    std::optional<QColor> sliceColour(int i) const; // nullopt: the chart's own colour
    // The pie's legend, right of the pie: a row per slice. Null before the first pie.
    const PieLegend* legend() const { return m_legend; }
    // The line that says why no disc is drawn; null before the first such pie.
    const QLabel* pieNote() const { return m_note; }
    // The width at which the legend, at the given height of the chart, shows every label whole
    // beside the pie; 0 without slices. Measured by laying the chart out at that height.
    int WholeLegendWidth(int height);

    // ---- Twelve rows of two series -----------------------------------------------------
    // Rows "R1".."R12" and two series "C1" and "C2", all values 0.
    void MakeRowChart();
    // Month labels too wide for the chart are shown without their "月", then in a smaller type
    // down to the smallest a list can have; rowText gives the label as set.
    void SetRowText(int row, const QString& label);   // row 1..12
    void SetValue(int row, int series, double value); // series 1 or 2
    // The legend names the two series; empty names hide it.
    void SetSeriesNames(const QString& first, const QString& second);
    QString seriesName(int series) const; // as the legend shows it, "" without one
    QString rowText(int row) const;
    double value(int row, int series) const;
    // The narrowest width, at the given height, at which the twelve row labels read whole in
    // their shorter form and the smallest type a list can have; 0 without rows. Measured by laying
    // the chart out, once per height and change of the labels or values.
    int RowLabelsWidth(int height);

    // The row texts and values set and the sizes taken while a hold lasts lay the chart out
    // once, when the outermost hold ends: a layout pass costs more than all twelve rows'
    // figures.
    class Hold {
    public:
        explicit Hold(ReportChart& chart);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        ReportChart& m_chart;
    };

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void clearChart();
    void showLegend();  // the pie's rows into its legend
    void placeLegend(); // right of the pie, the pie moved and sized to leave it room
    void settle();      // the chart's posted layout and redraw requests, taken now
    PieLegend* m_legend = nullptr;
    QLabel* m_note = nullptr; // why no disc is drawn, shown only then
    QString m_noPie;          // that reason, empty while a disc is drawn
    void fitValueRange();
    void fitRowLabels();
    int m_holds = 0;
    bool m_rangeHeld = false;                       // values changed during a hold
    bool m_fitHeld = false;                         // row texts changed during a hold
    QStringList cutLabels() const;                  // drawn labels cut short, without their "..."
    bool rowLabelCut(const QStringList& cut) const; // a row label among them
    QStringList shorterRowTexts() const;            // the labels without their "月"
    int m_labelsWidth = -1;                         // RowLabelsWidth, -1 unknown
    int m_labelsHeight = -1;                        // the height it was measured at
    int m_knownWidth = -1;   // the width RowLabelsWidth last searched for, -1 unknown
    qreal m_knownPoints = 0; // the type it was searched for in
    QStringList m_rowTexts;
    double m_labelPoints = 0; // the month labels' own size, before any fitting
    QPieSeries* m_pie = nullptr;
    QString m_rowLabel;
    QStringList m_labels;   // as given (shown escaped)
    QStringList m_names;    // of the slices, as given
    QStringList m_shares;   // of the slices, as given
    QList<double> m_values; // as given, a negative one included
    int m_coloured = 0;
    QBarSeries* m_bars = nullptr;
    QBarCategoryAxis* m_rows = nullptr;
};
