#pragma once
#include <QList>
#include <QObject>

class QTreeView;
class QWidget;

// The widths of a list's columns that are the user's: those the list was given (designed
// widths, or stored ones taken with takeWidths) and those the user dragged a column's edge to.
// Widths the program fits to texts at a size of type, or narrows to the view, are never the
// user's: every fit starts afresh from these, and these are what a closing window stores.
class OwnColumnWidths : public QObject {
public:
    // The own widths of a list, made at first use from the widths its columns have then.
    static OwnColumnWidths& of(QTreeView* list);
    // Those of a list that has them, else nullptr.
    static const OwnColumnWidths* find(const QTreeView* list);
    // The widths the columns have now become their own (designed or stored widths just set).
    void takeWidths();
    // A column's own width.
    int width(int column) const;
    // A stored width given to a column becomes its own, as stored: the header may keep the
    // column wider, at the least width its font allows.
    void setWidth(int column, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OwnColumnWidths(QTreeView* list);
    void addColumns(int count);

    QTreeView* m_list;
    QList<int> m_widths;
    bool m_byHand = false; // a mouse button is down on the header
};

// A window's width is the user's until the program widens it for what it shows; a width it
// was widened to is never stored as the user's, so that it opens again as the user left it.
// Notes that the program widens `window` to `width` now.
void NoteWidenedWindow(QWidget& window, int width);
// Forgets any widening: the width the window has now (a stored one just loaded) is the user's.
void TakeWindowWidth(QWidget& window);
// The width to store: the window's own, or the one it had before the program widened it
// where its width is still the widened one.
int OwnWindowWidth(const QWidget& window);
