/*
 * Keeps the widths that are the user's, for a tree view's columns and for a window. A list's
 * widths live in an OwnColumnWidths child of that list, found again by scanning its children. An
 * event filter on the header marks when a mouse button is down, and only resizes seen then are
 * stored. A window's widths are two dynamic properties: the width the program last widened it to,
 * and the user's width before that.
 */
#include "platform/desktop/ownwidths.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

OwnColumnWidths& OwnColumnWidths::of(QTreeView* list) {
    // Repeated calls share one object; a new one is a child of the list and is deleted with it.
    if (const OwnColumnWidths* own = find(list)) return *const_cast<OwnColumnWidths*>(own);
    return *new OwnColumnWidths(list);
}

const OwnColumnWidths* OwnColumnWidths::find(const QTreeView* list) {
    if (!list) return nullptr;
    for (QObject* child : list->children())
        if (auto* own = dynamic_cast<OwnColumnWidths*>(child)) return own;
    return nullptr;
}

OwnColumnWidths::OwnColumnWidths(QTreeView* list) : QObject(list), m_list(list) {
    QHeaderView* header = list->header();
    addColumns(header->count());
    connect(header, &QHeaderView::sectionCountChanged, this,
            [this](int, int count) { addColumns(count); });
    // Only a drag of a column's edge (or a double click on it) is the user's choice; every
    // other change of width is the program's.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (m_byHand && column >= 0 && column < m_widths.size()) m_widths[column] = size;
    });
    // Presses on the header land on its viewport, not on the header itself.
    header->viewport()->installEventFilter(this);
}

void OwnColumnWidths::addColumns(int count) {
    // A shrink drops the widths of removed columns; a growth from 3 to 5 adds columns 3 and 4 at
    // their present widths.
    if (count < m_widths.size()) m_widths.resize(count);
    for (int c = int(m_widths.size()); c < count; ++c)
        m_widths << m_list->columnWidth(c);
}

bool OwnColumnWidths::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_byHand = true;
        break;
    case QEvent::MouseButtonRelease:
        m_byHand = false;
        break;
    default:
        break;
    }
    // Returning false lets the header still handle the press, drag and double click.
    return false;
}

void OwnColumnWidths::takeWidths() {
    for (int c = 0; c < m_widths.size(); ++c)
        m_widths[c] = m_list->columnWidth(c);
}

void OwnColumnWidths::setWidth(int column, int width) {
    if (column >= 0 && column < m_widths.size()) m_widths[column] = width;
}

int OwnColumnWidths::width(int column) const {
    return column >= 0 && column < m_widths.size() ? m_widths[column] : 0;
}

namespace {
constexpr char ownWidthKey[] = "qivoOwnWidth";
constexpr char widenedWidthKey[] = "qivoWidenedWidth";
} // namespace

void NoteWidenedWindow(QWidget& window, int width) {
    // A window the user resized since it was last widened has the user's width again.
    if (window.property(widenedWidthKey).toInt() != window.width())
        window.setProperty(ownWidthKey, window.width());
    window.setProperty(widenedWidthKey, width);
}

void TakeWindowWidth(QWidget& window) {
    window.setProperty(ownWidthKey, QVariant());
    window.setProperty(widenedWidthKey, QVariant());
}

int OwnWindowWidth(const QWidget& window) {
    const QVariant widened = window.property(widenedWidthKey);
    const QVariant own = window.property(ownWidthKey);
    // Own 850, widened 1000: a width of 1000 stores 850, while a drag to 1100 stores 1100.
    if (widened.isValid() && own.isValid() && widened.toInt() == window.width()) return own.toInt();
    return window.width();
}
