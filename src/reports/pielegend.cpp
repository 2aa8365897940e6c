/*
 * Draws a pie's legend as a scrolling column of rows, each a colour square and a label. SetRows
 * stores the names, shares and colours, measures the widest labels once, and sets the scroll
 * range. Each paint draws only the rows that cross the dirty rectangle. The geometry helpers
 * derive each row's place from the font height, the viewport height and the scroll value, so a
 * resize or a font change must refit the scroll bar.
 */
#include "reports/pielegend.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int Pad = 4; // before the square, between square and text, after the text

constexpr QChar Ellipsis(0x2026);

// The label in `room` pixels. The share is what a legend is read for: the name gives way
// first, down to its "…" and then wholly; only a share wider than the room itself is cut.
QString fittedLabel(const QFontMetrics& metrics, const QString& name, const QString& share,
                    int room) {
    // Tried in order: the whole label, then the name cut with the share whole, then the share
    // alone, then the share cut.
    const QString whole = PieLegend::label(name, share);
    if (metrics.horizontalAdvance(whole) <= room) return whole;
    const QString tail = PieLegend::label(QString(), share);
    // The tail is " share", or empty when there is no share. For example, with room 100 and a tail
    // 40 wide, the name is cut to fit in 60.
    const int nameRoom = room - metrics.horizontalAdvance(tail);
    if (nameRoom >= metrics.horizontalAdvance(Ellipsis)) {
        QString cut = metrics.elidedText(name, Qt::ElideRight, nameRoom);
        // elidedText can return nothing when not even "…" fits with a letter, so at least the
        // ellipsis stands for the name.
        if (cut.isEmpty()) cut = QString(Ellipsis);
        if (metrics.horizontalAdvance(cut + tail) <= room) return cut + tail;
    }
    if (metrics.horizontalAdvance(share) <= room) return share;
    return metrics.elidedText(share, Qt::ElideRight, room);
}
} // namespace

PieLegend::PieLegend(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Drawn on the chart's own background.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

QString PieLegend::label(const QString& name, const QString& share) {
    // Without a share, the label is the name alone, with no trailing space.
    return share.isEmpty() ? name : name + QLatin1Char(' ') + share;
}

void PieLegend::SetRows(const QStringList& names, const QStringList& shares,
                        const QList<QColor>& colours) {
    m_names = names;
    m_shares = shares;
    m_colours = colours;
    // The widths only: a label is shaped and drawn when its row comes into view.
    const QFontMetrics metrics(font());
    m_widest = 0;
    m_leastWidest = 0;
    for (qsizetype row = 0; row < m_names.size(); ++row) {
        const QString share = m_shares.value(row);
        // Measured with the ellipsis standing for the name, this gives the least width at which
        // every share is still shown whole.
        m_widest = std::max(m_widest, metrics.horizontalAdvance(label(m_names[row], share)));
        m_leastWidest =
            std::max(m_leastWidest, metrics.horizontalAdvance(label(QString(Ellipsis), share)));
    }
    // The row count may have changed, and with it the scroll range.
    fitScrollBar();
    viewport()->update();
}

int PieLegend::rowCount() const {
    return int(m_names.size());
}

QString PieLegend::rowText(int row) const {
    if (row < 0 || row >= rowCount()) return QString();
    return label(m_names[row], m_shares.value(row));
}

QString PieLegend::shownText(int row) const {
    if (row < 0 || row >= rowCount()) return QString();
    return fittedLabel(fontMetrics(), m_names[row], m_shares.value(row), textWidth());
}

QColor PieLegend::rowColour(int row) const {
    return m_colours.value(row);
}

// Spaced and marked as the chart's own legend rows are.
int PieLegend::rowHeight() const {
    // Seven quarters of the font height: with a font 16 pixels high, a row is 28.
    return fontMetrics().height() * 7 / 4;
}

int PieLegend::squareSide() const {
    // Never under 4 pixels; with a font 16 high the square is 8.
    return std::max(4, fontMetrics().height() / 2);
}

int PieLegend::top() const {
    const int rows = rowCount() * rowHeight();
    const int room = viewport()->height();
    // Rows that fit are centred, so three rows of 28 in a viewport 200 high start at 58. Rows that
    // do not fit start above the viewport by the scroll value.
    return rows < room ? (room - rows) / 2 : -verticalScrollBar()->value();
}

QRect PieLegend::rowRect(int row) const {
    if (row < 0 || row >= rowCount()) return QRect();
    return QRect(0, top() + row * rowHeight(), viewport()->width(), rowHeight());
}

QRect PieLegend::textRect(int row) const {
    const QRect line = rowRect(row);
    if (line.isEmpty()) return line;
    return QRect(Pad + squareSide() + Pad, line.top(), textWidth(), line.height());
}

int PieLegend::textWidth() const {
    // With width 150 and square 8, the text gets 150 - 16 - 4 = 130. This is clamped to 0 in a
    // narrow viewport.
    return std::max(0, viewport()->width() - (Pad + squareSide() + Pad) - Pad);
}

int PieLegend::widthAround(int widest, int height) const {
    if (m_names.isEmpty()) return 0;
    // The scroll bar's width is counted only when the rows overflow the given height.
    const int bar = rowCount() * rowHeight() > height ? verticalScrollBar()->sizeHint().width() : 0;
    return Pad + squareSide() + Pad + widest + Pad + bar;
}

int PieLegend::widthFor(int height) const {
    return widthAround(m_widest, height);
}

int PieLegend::leastWidthFor(int height) const {
    return widthAround(m_leastWidest, height);
}

void PieLegend::fitScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(rowHeight());
    bar->setPageStep(std::max(rowHeight(), viewport()->height()));
    // With 70 rows of 28 and a viewport 280 high, the range ends at 1680. It is 0 when everything
    // fits.
    bar->setRange(0, std::max(0, rowCount() * rowHeight() - viewport()->height()));
}

void PieLegend::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    fitScrollBar();
}

void PieLegend::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // Row height, square and label widths all follow the font, so the rows are measured again.
    if (event->type() == QEvent::FontChange) SetRows(m_names, m_shares, m_colours);
}

void PieLegend::paintEvent(QPaintEvent* event) {
    if (m_names.isEmpty()) return;
    QPainter painter(viewport());
    painter.setFont(font());
    const QRect dirty = event->rect();
    const int height = rowHeight();
    const int side = squareSide();
    // When rows are centred, a dirty top above the first row gives a negative quotient, so it is
    // clamped to 0.
    const int first = std::max(0, (dirty.top() - top()) / height);
    for (int row = first; row < rowCount(); ++row) {
        const QRect line = rowRect(row);
        if (line.top() > dirty.bottom()) break;
        const QRect square(Pad, line.top() + (height - side) / 2, side, side);
        // A row without a colour of its own takes the text colour.
        painter.fillRect(square, m_colours.value(row, palette().color(QPalette::Text)));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(textRect(row), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         shownText(row));
    }
}
