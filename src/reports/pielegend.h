#pragma once
#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QStringList>

// The legend of a report pie: a row per slice, its colour square and its label, in a column of
// its own with a scroll bar when the rows do not fit. A pie has up to seventy slices of which
// about ten rows are seen: only the rows in view are measured and drawn, as plain text.
class PieLegend : public QAbstractScrollArea {
public:
    explicit PieLegend(QWidget* parent = nullptr);

    void SetRows(const QStringList& labels, const QList<QColor>& colours);
    int rowCount() const;
    QString rowText(int row) const; // row from 0
    QColor rowColour(int row) const;
    // Where the row is drawn in the viewport, scrolled as it is; empty for no such row.
    QRect rowRect(int row) const;
    // The width that shows every label whole at the given height, with the scroll bar it needs
    // there; 0 without rows.
    int widthFor(int height) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int rowHeight() const;
    int squareSide() const;
    int top() const; // the first row's top in the viewport: rows that fit are centred
    void fitScrollBar();
    QStringList m_labels;
    QList<QColor> m_colours;
    int m_widest = 0; // the widest label's width, in the legend's type
};
