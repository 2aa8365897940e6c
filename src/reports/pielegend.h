#pragma once
#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QStringList>

// The legend of a report pie: a row per slice, its colour square and its label (the slice's
// name and its share), in a column of its own with a scroll bar when the rows do not fit. A pie
// has up to seventy slices of which about ten rows are seen: only the rows in view are measured
// and drawn, as plain text.
class PieLegend : public QAbstractScrollArea {
public:
    explicit PieLegend(QWidget* parent = nullptr);

    // A slice's label: its name, then its share.
    static QString label(const QString& name, const QString& share);

    void SetRows(const QStringList& names, const QStringList& shares, const QList<QColor>& colours);
    int rowCount() const;
    QString rowText(int row) const; // row from 0, the whole label
    // The label as the row draws it in the legend's present width: a name without room gives
    // way first, ending in "…", so that the share stays whole.
    QString shownText(int row) const;
    QColor rowColour(int row) const;
    // Where the row is drawn in the viewport, scrolled as it is; empty for no such row.
    QRect rowRect(int row) const;
    // Where a row's label is drawn, in the same coordinates.
    QRect textRect(int row) const;
    // The width that shows every label whole at the given height, with the scroll bar it needs
    // there; 0 without rows.
    int widthFor(int height) const;
    // The least width that shows every share whole, after as little as "…" of its name.
    int leastWidthFor(int height) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int rowHeight() const;
    int squareSide() const;
    int top() const; // the first row's top in the viewport: rows that fit are centred
    int textWidth() const;
    // The width of labels `widest` pixels wide, their squares and the scroll bar at `height`.
    int widthAround(int widest, int height) const;
    void fitScrollBar();
    QStringList m_names;
    QStringList m_shares;
    QList<QColor> m_colours;
    int m_widest = 0;      // the widest whole label's width, in the legend's type
    int m_leastWidest = 0; // the widest share after "… ", in the legend's type
};
