#include "reports/pielegend.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {
constexpr int Pad = 4; // before the square, between square and text, after the text
} // namespace

PieLegend::PieLegend(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Drawn on the chart's own background.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void PieLegend::SetRows(const QStringList& labels, const QList<QColor>& colours) {
    m_labels = labels;
    m_colours = colours;
    // The width only: a label is shaped and drawn when its row comes into view.
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (const QString& label : m_labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    m_widest = int(std::ceil(widest));
    fitScrollBar();
    viewport()->update();
}

int PieLegend::rowCount() const {
    return int(m_labels.size());
}

QString PieLegend::rowText(int row) const {
    return m_labels.value(row);
}

QColor PieLegend::rowColour(int row) const {
    return m_colours.value(row);
}

// Spaced and marked as the chart's own legend rows are.
int PieLegend::rowHeight() const {
    return fontMetrics().height() * 7 / 4;
}

int PieLegend::squareSide() const {
    return std::max(4, fontMetrics().height() / 2);
}

int PieLegend::top() const {
    const int rows = rowCount() * rowHeight();
    const int room = viewport()->height();
    return rows < room ? (room - rows) / 2 : -verticalScrollBar()->value();
}

QRect PieLegend::rowRect(int row) const {
    if (row < 0 || row >= rowCount()) return QRect();
    return QRect(0, top() + row * rowHeight(), viewport()->width(), rowHeight());
}

int PieLegend::widthFor(int height) const {
    if (m_labels.isEmpty()) return 0;
    const int bar = rowCount() * rowHeight() > height ? verticalScrollBar()->sizeHint().width() : 0;
    return Pad + squareSide() + Pad + m_widest + Pad + bar;
}

void PieLegend::fitScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(rowHeight());
    bar->setPageStep(std::max(rowHeight(), viewport()->height()));
    bar->setRange(0, std::max(0, rowCount() * rowHeight() - viewport()->height()));
}

void PieLegend::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    fitScrollBar();
}

void PieLegend::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) SetRows(m_labels, m_colours);
}

void PieLegend::paintEvent(QPaintEvent* event) {
    if (m_labels.isEmpty()) return;
    QPainter painter(viewport());
    painter.setFont(font());
    const QRect dirty = event->rect();
    const int height = rowHeight();
    const int side = squareSide();
    const int first = std::max(0, (dirty.top() - top()) / height);
    const int textLeft = Pad + side + Pad;
    const int textWidth = std::max(0, viewport()->width() - textLeft - Pad);
    for (int row = first; row < rowCount(); ++row) {
        const QRect line = rowRect(row);
        if (line.top() > dirty.bottom()) break;
        const QRect square(Pad, line.top() + (height - side) / 2, side, side);
        painter.fillRect(square, m_colours.value(row, palette().color(QPalette::Text)));
        const QString text = fontMetrics().elidedText(m_labels[row], Qt::ElideRight, textWidth);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(textLeft, line.top(), textWidth, height),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}
