#include "reports/reportchart.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include "reports/pielegend.h"
#include "rules/setup/settingsfile.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>

#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>
#include <utility>

const std::array<QColor, 14> ChartPalette = {
    QColor(255, 160, 160), QColor(255, 160, 50),  QColor(255, 255, 64), QColor(180, 255, 180),
    QColor(192, 255, 255), QColor(180, 180, 255), QColor(160, 98, 122), QColor(128, 5, 5),
    QColor(128, 80, 0),    QColor(10, 128, 10),   QColor(10, 100, 100), QColor(0, 0, 112),
    QColor(128, 0, 128),   QColor(0, 0, 0)};

namespace {
constexpr int Margin = 2;      // around the chart
constexpr qreal PieSize = 0.7; // of the plot's shorter side, the chart's own choice
constexpr int ValueTicks = 5;  // of a new value axis
} // namespace

ReportChart::ReportChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setBackgroundRoundness(0);
    chart()->setMargins(QMargins(Margin, Margin, Margin, Margin));
    // The pie's legend stands in the plot's right part, under the title: it follows the plot.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeLegend(); });
}

namespace {
// The labels shrink to fit no further than the smallest type a list can have: smaller, they
// could not be read.
double smallestPoints() {
    return SettingsFile::FontSizes().first().toDouble();
}

// Why no pie can show these amounts as parts of their total; empty where one can, or where
// there is nothing to show.
QString noPieReason(const QList<double>& values) {
    if (values.isEmpty()) return QString();
    bool negative = false;
    bool positive = false;
    double total = 0;
    for (double value : values) {
        negative |= value < 0;
        positive |= value > 0;
        total += value;
    }
    if (negative && positive) return QStringLiteral("有正有負，無法畫圓餅圖");
    if (total <= 0) return QStringLiteral("合計非正數，無法畫圓餅圖");
    return QString();
}

// Slice i of a pie: the palette's colour for the first ones, the chart's own after them.
QPieSlice* paletteSlice(qsizetype i, const QString& label, double value) {
    // Chart labels take markup: a name such as "<b>x" is shown as typed.
    auto* slice = new QPieSlice(label.toHtmlEscaped(), value);
    if (i < qsizetype(ChartPalette.size())) {
        slice->setColor(ChartPalette[size_t(i)]);
        slice->setBorderColor(Qt::white);
    }
    return slice;
}
} // namespace

void ReportChart::ShowPie(const QString& rowLabel, const QStringList& sliceNames,
                          const QStringList& sliceShares, const QList<double>& values) {
    QStringList sliceLabels;
    for (qsizetype i = 0; i < sliceNames.size(); ++i)
        sliceLabels << PieLegend::label(sliceNames[i], sliceShares.value(i));
    // A disc split otherwise than the legend would say something false: amounts that no disc
    // can split draw none, and the note says why. The slices stay, sized 0, for their colours.
    const QString noPie = noPieReason(values);
    QList<double> sizes = values;
    if (!noPie.isEmpty()) sizes.fill(0.0);
    // Another month shows about as many slices: the slices and their legend markers are
    // kept and take the new labels and sizes, as building sixty slices and markers again
    // costs most of a redraw. Only the difference is added or removed, at once: every
    // announced change of the slice count builds all the legend's markers again. A slice's
    // colour depends only on its place.
    if (m_pie) {
        const QList<QPieSlice*> slices = m_pie->slices();
        const qsizetype kept = std::min(slices.size(), sizes.size());
        if (kept < slices.size()) {
            // The series has no call that removes several slices; taken quietly, they are
            // announced together to the pie's drawing and its legend, as a removal is.
            const QList<QPieSlice*> gone = slices.mid(kept);
            {
                const QSignalBlocker quiet(m_pie);
                for (QPieSlice* slice : gone)
                    m_pie->take(slice);
            }
            emit m_pie->removed(gone);
            emit m_pie->countChanged();
            qDeleteAll(gone);
        }
        for (qsizetype i = 0; i < kept; ++i)
            slices[i]->setLabel(sliceLabels.value(i).toHtmlEscaped());
        // Each new value would lay the whole pie out again: the values go in unannounced,
        // and the last one announced lays it out once with all of them. Sizes that add up to
        // 0 the series does not lay out, keeping the angles it had: such a pie goes hidden and
        // unannounced, and is laid out from all its sizes when it shows again.
        const bool quietAll = !noPie.isEmpty();
        for (qsizetype i = 0; i < kept; ++i) {
            const QSignalBlocker quiet(slices[i]);
            if (quietAll || i + 1 < kept) slices[i]->setValue(sizes[i]);
        }
        if (kept > 0 && !quietAll) {
            QPieSlice* last = slices[kept - 1];
            const double value = sizes[kept - 1];
            if (last->value() == value) {
                const QSignalBlocker quiet(last);
                last->setValue(value + 1);
            }
            last->setValue(value);
        }
        QList<QPieSlice*> added;
        for (qsizetype i = kept; i < sizes.size(); ++i)
            added << paletteSlice(i, sliceLabels.value(i), sizes[i]);
        if (!added.isEmpty()) m_pie->append(added);
        m_pie->setVisible(noPie.isEmpty());
        m_noPie = noPie;
        m_values = values;
        m_labels = sliceLabels;
        m_names = sliceNames;
        m_shares = sliceShares;
        m_coloured = int(std::min<qsizetype>(values.size(), qsizetype(ChartPalette.size())));
        showLegend();
        SetRowLabel(rowLabel);
        settle();
        return;
    }
    QChart* c = chart();
    clearChart();
    m_pie = new QPieSeries(c);
    m_values = values;
    m_labels = sliceLabels;
    m_names = sliceNames;
    m_shares = sliceShares;
    m_coloured = int(std::min<qsizetype>(values.size(), qsizetype(ChartPalette.size())));
    for (qsizetype i = 0; i < sizes.size(); ++i)
        m_pie->append(paletteSlice(i, sliceLabels.value(i), sizes[i]));
    m_pie->setVisible(noPie.isEmpty());
    m_noPie = noPie;
    // The chart's own legend lays every label out as rich text several times per pass, though
    // only the ten or so in view are seen: ours lays out and draws only those. Hidden before
    // the slices come, it never lays them out.
    c->legend()->setVisible(false);
    c->addSeries(m_pie);
    showLegend();
    SetRowLabel(rowLabel);
    settle();
}

void ReportChart::settle() {
    // The chart lays itself out and marks what it draws again only when its posted requests
    // come, after the window has drawn what else changed: taken now, the pie is drawn in that
    // same pass rather than in a second one after it.
    QCoreApplication::sendPostedEvents(chart(), QEvent::LayoutRequest);
    if (scene()) QCoreApplication::sendPostedEvents(scene(), QEvent::MetaCall);
}

void ReportChart::showLegend() {
    if (!m_legend) {
        m_legend = new PieLegend(viewport());
        // In the type and colours the chart's own legend had.
        QLegend* own = chart()->legend();
        m_legend->setFont(own->font());
        QPalette palette = m_legend->palette();
        palette.setColor(QPalette::Text, own->labelColor());
        m_legend->setPalette(palette);
    }
    QList<QColor> colours;
    for (const QPieSlice* slice : m_pie->slices())
        colours << slice->brush().color();
    m_legend->SetRows(m_names, m_shares, colours);
    m_legend->setVisible(!m_labels.isEmpty());
    if (!m_note && !m_noPie.isEmpty()) {
        m_note = new QLabel(viewport());
        m_note->setFont(m_legend->font());
        QPalette palette = m_note->palette();
        palette.setColor(QPalette::WindowText, m_legend->palette().color(QPalette::Text));
        m_note->setPalette(palette);
        m_note->setTextFormat(Qt::PlainText);
        m_note->setAlignment(Qt::AlignCenter);
        // Where even half of it has no room, it takes more lines rather than lose its end.
        m_note->setWordWrap(true);
    }
    if (m_note) {
        m_note->setText(m_noPie);
        m_note->setVisible(!m_noPie.isEmpty());
    }
    placeLegend();
}

void ReportChart::placeLegend() {
    if (!m_legend || !m_pie) return;
    const QRectF plot = chart()->plotArea();
    if (plot.isEmpty()) return;
    // As wide as its widest label, up to two fifths of the plot, as the chart's own legend; but
    // wide enough for every share, which is what a legend is read for.
    const int height = int(plot.height());
    const int width =
        std::min(std::max(std::min(m_legend->widthFor(height), int(plot.width()) * 2 / 5),
                          m_legend->leastWidthFor(height)),
                 int(plot.width()));
    // The pie is centred and sized in the plot left of the legend, as it was beside the chart's
    // own legend; the plot and the title keep their place, so the chart is not laid out again.
    const qreal left = plot.width() - width;
    const qreal position = left / 2 / plot.width();
    const qreal size =
        PieSize * std::min(left, plot.height()) / std::min(plot.width(), plot.height());
    if (m_pie->horizontalPosition() != position) m_pie->setHorizontalPosition(position);
    if (m_pie->pieSize() != size) m_pie->setPieSize(size);
    m_legend->setGeometry(int(plot.right()) - width, int(plot.top()), width, int(plot.height()));
    // The note stands where the pie would, in the room left of the legend and clear of it. Short
    // of room it breaks after its comma, where it reads best, before anywhere else.
    if (m_note && m_note->isVisibleTo(this)) {
        const int gap = m_note->fontMetrics().averageCharWidth();
        const int room = std::max(int(left) - 2 * gap, 0);
        const QString comma = QStringLiteral("，");
        m_note->setText(m_note->fontMetrics().horizontalAdvance(m_noPie) <= room
                            ? m_noPie
                            : QString(m_noPie).replace(comma, comma + QLatin1Char('\n')));
        const int lines = std::min(m_note->heightForWidth(room), int(plot.height()));
        m_note->setGeometry(int(plot.left()) + gap, int(plot.center().y()) - lines / 2, room,
                            lines);
    }
}

int ReportChart::WholeLegendWidth(int height) {
    if (!m_pie || !m_legend || m_names.isEmpty()) return 0;
    // The plot's height and the chart's margins beside it are those of a layout at that
    // height; the legend takes at most two fifths of the plot (placeLegend).
    QChart* c = chart();
    const QSizeF size = c->size();
    const qreal width = std::max<qreal>(size.width(), 100);
    c->resize(QSizeF(width, height));
    if (c->layout()) c->layout()->activate();
    const QRectF plot = c->plotArea();
    const int legend = m_legend->widthFor(int(plot.height()));
    const int margins = int(std::ceil(width - plot.width()));
    c->resize(size);
    if (c->layout()) c->layout()->activate();
    return margins + (5 * legend + 1) / 2 + 1;
}

void ReportChart::clearChart() {
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    m_pie = nullptr;
    m_values.clear();
    m_labels.clear();
    m_names.clear();
    m_shares.clear();
    m_noPie.clear();
    if (m_note) m_note->hide();
    m_coloured = 0;
    m_bars = nullptr;
    m_rows = nullptr;
    m_labelPoints = 0;
    m_labelsWidth = -1;
    m_knownWidth = -1;
}

void ReportChart::SetRowLabel(const QString& label) {
    m_rowLabel = label;
    chart()->setTitle(label.toHtmlEscaped());
}

QString ReportChart::rowLabel() const {
    return m_rowLabel;
}

int ReportChart::sliceCount() const {
    return m_pie ? int(m_pie->count()) : 0;
}

QString ReportChart::sliceLabel(int i) const {
    return m_labels.value(i);
}

double ReportChart::sliceValue(int i) const {
    return m_values.value(i);
}

std::optional<QColor> ReportChart::sliceColour(int i) const {
    if (!m_pie || i < 0 || i >= m_coloured) return std::nullopt;
    return m_pie->slices().at(i)->color();
}

void ReportChart::MakeRowChart() {
    QChart* c = chart();
    clearChart();
    m_bars = new QBarSeries(c);
    for (const char* name : {"C1", "C2"}) {
        auto* set = new QBarSet(QString::fromLatin1(name));
        for (int r = 0; r < 12; ++r)
            set->append(0.0);
        m_bars->append(set);
    }
    c->addSeries(m_bars);
    m_rows = new QBarCategoryAxis(c);
    m_rowTexts.clear();
    for (int r = 1; r <= 12; ++r)
        m_rowTexts << QStringLiteral("R%1").arg(r);
    m_rows->append(m_rowTexts);
    c->addAxis(m_rows, Qt::AlignBottom);
    m_bars->attachAxis(m_rows);
    auto* values = new QValueAxis(c);
    // Whole currency units, grouped as every other figure of the program is.
    values->setLabelFormat(QStringLiteral("%.0f"));
    c->setLocalizeNumbers(true);
    c->setLocale(QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
    c->addAxis(values, Qt::AlignLeft);
    m_bars->attachAxis(values);
    c->legend()->setVisible(false);
    c->legend()->setAlignment(Qt::AlignBottom);
    if (m_legend) m_legend->hide();
}

void ReportChart::SetSeriesNames(const QString& first, const QString& second) {
    if (!m_bars) return;
    const QStringList names{first, second};
    for (int i = 0; i < 2; ++i)
        m_bars->barSets().at(i)->setLabel(names[i].toHtmlEscaped());
    QLegend* legend = chart()->legend();
    legend->setVisible(!first.isEmpty() || !second.isEmpty());
    // A series without a name (no second account chosen) has no bars to name.
    for (QLegendMarker* marker : legend->markers(m_bars))
        marker->setVisible(!marker->label().isEmpty());
}

QString ReportChart::seriesName(int series) const {
    if (!m_bars || series < 1 || series > 2 || !chart()->legend()->isVisible()) return QString();
    return m_bars->barSets().at(series - 1)->label();
}

void ReportChart::SetRowText(int row, const QString& label) {
    if (!m_rows || row < 1 || row > 12) return;
    if (m_rowTexts[row - 1] != label) {
        m_knownWidth = -1;
        m_labelsWidth = -1;
    }
    m_rowTexts[row - 1] = label;
    if (m_holds > 0)
        m_fitHeld = true;
    else
        fitRowLabels();
}

ReportChart::Hold::Hold(ReportChart& chart) : m_chart(chart) {
    ++m_chart.m_holds;
}

ReportChart::Hold::~Hold() {
    if (--m_chart.m_holds > 0) return;
    const bool range = std::exchange(m_chart.m_rangeHeld, false);
    const bool fit = std::exchange(m_chart.m_fitHeld, false);
    if (range) m_chart.fitValueRange();
    if (range || fit) m_chart.fitRowLabels();
}

void ReportChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // A window that lays itself out during a hold fits the labels once, to the last size.
    if (m_holds > 0)
        m_fitHeld = true;
    else
        fitRowLabels();
}

QStringList ReportChart::cutLabels() const {
    // The chart cuts a label that does not fit with "..." as it lays its axes out.
    QChart* c = chart();
    if (c->layout()) {
        c->layout()->invalidate();
        c->layout()->activate();
    }
    QStringList cut;
    if (!scene()) return cut;
    for (QGraphicsItem* item : scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (!text || !text->isVisible()) continue;
        const QString drawn = text->toPlainText();
        if (drawn.endsWith(QStringLiteral("..."))) cut << drawn.chopped(3);
    }
    return cut;
}

bool ReportChart::rowLabelCut(const QStringList& cut) const {
    for (const QString& part : cut)
        for (const QString& label : m_rows->categories())
            if (label.startsWith(part) && label != part) return true;
    return false;
}

QStringList ReportChart::shorterRowTexts() const {
    QStringList shown = m_rowTexts;
    for (QString& text : shown)
        if (text.endsWith(QStringLiteral("月"))) text.chop(1);
    return shown;
}

int ReportChart::RowLabelsWidth(int height) {
    if (!m_rows) return 0;
    // Measured with the values as set: values held back until a hold ends would leave the
    // value axis of the figures shown before, and the width measured beside it.
    if (std::exchange(m_rangeHeld, false)) {
        fitValueRange();
        m_fitHeld = true;
    }
    if (m_labelsWidth >= 0 && m_labelsHeight == height) return m_labelsWidth;
    // Laid out at trial widths with the labels in their shorter form and the smallest type
    // they take; the chart then takes its own size and labels again.
    QChart* c = chart();
    const QSizeF size = c->size();
    const QFont font = m_rows->labelsFont();
    QAbstractAxis* values = c->axes(Qt::Vertical).value(0);
    const QFont valuesFont = values ? values->labelsFont() : font;
    const QStringList categories = m_rows->categories();
    QFont small = font;
    small.setPointSizeF(
        std::min(m_labelPoints > 0 ? m_labelPoints : font.pointSizeF(), smallestPoints()));
    m_rows->setLabelsFont(small);
    if (values) values->setLabelsFont(small);
    m_rows->setCategories(shorterRowTexts());
    auto fits = [&](int width) {
        c->resize(QSizeF(width, height));
        return !rowLabelCut(cutLabels());
    };
    // The narrowest width, to the pixel, so that it is the same whatever was measured before.
    // The room the labels get follows the chart's width more than the value axis' figures:
    // the width last found is tried first, and confirmed by two layouts; the trial widths are
    // searched again only when it no longer fits or one pixel less fits too.
    int wide = -1;
    if (m_knownWidth > 0 && m_knownPoints == small.pointSizeF() && fits(m_knownWidth) &&
        !fits(m_knownWidth - 1))
        wide = m_knownWidth;
    if (wide < 0) {
        int narrow = 0; // known too narrow
        wide = 4096;    // known wide enough (or the widest tried)
        for (int w = 256; w < wide; w *= 2) {
            if (fits(w)) {
                wide = w;
                break;
            }
            narrow = w;
        }
        while (wide - narrow > 1) {
            const int middle = (narrow + wide) / 2;
            (fits(middle) ? wide : narrow) = middle;
        }
        m_knownWidth = wide;
        m_knownPoints = small.pointSizeF();
    }
    m_rows->setLabelsFont(font);
    if (values) values->setLabelsFont(valuesFont);
    m_rows->setCategories(categories);
    c->resize(size);
    m_labelsWidth = wide;
    m_labelsHeight = height;
    return wide;
}

void ReportChart::fitRowLabels() {
    if (!m_rows) return;
    // Labels too wide for their room: month labels are shown without "月" ("10", not
    // "1..."), then in a smaller type, as are the figures of the value axis.
    QFont font = m_rows->labelsFont();
    if (m_labelPoints <= 0) m_labelPoints = font.pointSizeF();
    font.setPointSizeF(m_labelPoints);
    m_rows->setLabelsFont(font);
    m_rows->setCategories(m_rowTexts);
    QAbstractAxis* values = chart()->axes(Qt::Vertical).value(0);
    if (values) values->setLabelsFont(font);
    auto monthCut = [this](const QStringList& cut) { return rowLabelCut(cut); };
    auto figureCut = [](const QStringList& cut) {
        static const QRegularExpression figure(QStringLiteral("^-?[\\d,.]+$"));
        for (const QString& part : cut)
            if (figure.match(part).hasMatch()) return true;
        return false;
    };
    // Each look at the drawn labels lays the chart out: it is looked at again only after a
    // change.
    QStringList cut = cutLabels();
    if (monthCut(cut)) {
        m_rows->setCategories(shorterRowTexts());
        cut = cutLabels();
    }
    // The value axis' figures take their width from the months' room: they shrink alike.
    QFont rowsFont = font;
    while (monthCut(cut) && rowsFont.pointSizeF() - 0.5 >= smallestPoints()) {
        rowsFont.setPointSizeF(rowsFont.pointSizeF() - 0.5);
        m_rows->setLabelsFont(rowsFont);
        if (values) values->setLabelsFont(rowsFont);
        cut = cutLabels();
    }
    QFont valuesFont = rowsFont;
    while (values && figureCut(cut) && valuesFont.pointSizeF() - 0.5 >= smallestPoints()) {
        valuesFont.setPointSizeF(valuesFont.pointSizeF() - 0.5);
        values->setLabelsFont(valuesFont);
        cut = cutLabels();
    }
}

void ReportChart::SetValue(int row, int series, double value) {
    if (!m_bars || row < 1 || row > 12 || series < 1 || series > 2) return;
    m_bars->barSets().at(series - 1)->replace(row - 1, value);
    if (m_holds > 0) {
        m_rangeHeld = true;
        return;
    }
    fitValueRange();
    fitRowLabels(); // the value axis' figures changed
}

void ReportChart::fitValueRange() {
    if (!m_bars) return;
    // The value axis follows the values shown, on round steps.
    double low = 0, high = 0;
    for (QBarSet* set : m_bars->barSets())
        for (int r = 0; r < set->count(); ++r) {
            low = std::min(low, set->at(r));
            high = std::max(high, set->at(r));
        }
    const double top = high > low ? high : low + 1;
    // The round steps are found from the number of ticks an axis has: by an axis apart from
    // the chart, from a new axis' number each time rather than from the one the figures shown
    // before left, and the chart's axis takes them at once.
    QValueAxis nice;
    nice.setTickCount(ValueTicks);
    nice.setRange(low, top);
    nice.applyNiceNumbers();
    for (QAbstractAxis* axis : chart()->axes(Qt::Vertical)) {
        auto* values = qobject_cast<QValueAxis*>(axis);
        const auto steps = [values] {
            return values ? std::tuple(values->min(), values->max(), values->tickCount())
                          : std::tuple(0.0, 0.0, 0);
        };
        const auto before = steps();
        if (values) {
            values->setRange(nice.min(), nice.max());
            values->setTickCount(nice.tickCount());
        } else {
            axis->setRange(low, top);
        }
        // Other figures on the axis may take another width.
        if (!values || steps() != before) m_labelsWidth = -1;
    }
}

QString ReportChart::rowText(int row) const {
    return m_rows && row >= 1 && row <= 12 ? m_rowTexts.value(row - 1) : QString();
}

double ReportChart::value(int row, int series) const {
    if (!m_bars || row < 1 || row > 12 || series < 1 || series > 2) return 0;
    return m_bars->barSets().at(series - 1)->at(row - 1);
}
