#pragma once
// What tells a list cell's drawn width from that of another text, for the lists that fit their
// columns of figures by measuring a few rows only.

#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/desktop/columnwidths.h"
#include "platform/desktop/windowroutines.h"
#include "store/ledger.h"

// The length of fixed fields' trimmed texts and their shape (see TextShapeOf).
struct TextShape {
    int length = 0;
    quint64 shape = TextShapeSeed; // a hash of the characters so far
};

// Adds a field to a shape from its bytes when each is ASCII (one character each); false when
// the text must be decoded to know it.
template <int N> bool addShape(TextShape& text, const FixedText<N>& field) {
    int length = 0;
    int kept = 0;
    quint64 shape = text.shape;
    quint64 keptShape = shape;
    for (char c : field.bytes()) {
        if (c == '\0') continue;
        if (uchar(c) >= 0x80) return false;
        ++length;
        shape = AddToTextShape(shape, char16_t(c));
        if (c != ' ') {
            kept = length;
            keptShape = shape;
        }
    }
    text.length += kept;
    text.shape = keptShape;
    return true;
}

// The rows of a column of amounts that hold its widest text, found from the figures without
// formatting them: on each side of zero the figure farthest from it has the most digits and
// separators, so no figure on that side is wider. A zero (its decimals shown where other
// figures are whole), a row without a figure and a figure that is no number stand for
// themselves.
class FigureRows {
public:
    // `figure`: none for a row that shows no figure.
    void add(int row, std::optional<double> figure) {
        if (!figure) {
            keep(m_plain, row);
        } else if (!std::isfinite(*figure)) {
            keep(m_noNumber[std::isnan(*figure) ? 0 : *figure > 0 ? 1 : 2], row);
        } else if (*figure == 0) {
            keep(m_zero, row);
        } else if (*figure > 0 ? *figure > m_high : *figure < m_low) {
            (*figure > 0 ? m_high : m_low) = *figure;
            (*figure > 0 ? m_top : m_bottom) = row;
        }
    }
    // In the order of the rows.
    QList<int> rows() const {
        QList<int> found;
        for (int r :
             {m_top, m_bottom, m_zero, m_plain, m_noNumber[0], m_noNumber[1], m_noNumber[2]})
            if (r >= 0) found << r;
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    static void keep(int& first, int row) {
        if (first < 0) first = row;
    }
    double m_high = 0;
    double m_low = 0;
    int m_top = -1;
    int m_bottom = -1;
    int m_zero = -1;
    int m_plain = -1;
    int m_noNumber[3] = {-1, -1, -1}; // not a number, infinite, minus infinite
};
