#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class Prompts;
class QDialog;
class QComboBox;
class QLabel;
class QStatusBar;
class QTreeView;
class QWidget;

// Small routines that windows of every subsystem share. The notification-area icon
// routines AddTrayIcon / RemoveTrayIcon live on TrayService (platform/tray.h), which
// owns their id counter and collection.

// Flat column headers that no longer act as buttons (no click sorting, no pressed look).
void FlattenListHeader(QTreeView* list);

// Takes the close command away from a top-level window: the title bar's close button is
// hidden and, because a window manager may ignore that hint, every close request (the window
// manager's, and close() too) and the Esc key are refused. The program still ends the window
// by code: accept(), reject() or done() of a dialog, or hide(), which send no close event.
// Calling it twice changes nothing.
void RemoveCloseCommand(QWidget* window);

// Widens the drop-down list of a combo box to its widest item + 20 pixels, measured in the
// combo's font, at most the screen width - 20; an existing wider list stays as it is and
// the combo box itself keeps its width. False for an empty combo box.
// screenWidth < 0: the width of the combo's screen (tests pass a width).
bool FitComboDropWidth(QComboBox* combo, int screenWidth = -1);

// Bounds the drop-down list of a combo box to `rows` visible items, a scroll bar beyond
// them, dropped below the box (above it where the screen has no room below) and inside the
// screen. The style would otherwise drop a pick-only list as tall as the screen, with the
// chosen item over the box.
void BoundDropHeight(QComboBox* combo, int rows);

// Shows text in a status-bar panel until the next listing replaces it.
void DrawPanelText(QLabel* panel, const QString& text);

// The folder picker: the chosen folder without a trailing "/", "" when cancelled.
QString BrowseForFolder(Prompts& prompts, const QString& title);

// Readies a dialog for its modal showing: centred over its parent's window when that is
// shown, else over the screen (a dialog that placed itself keeps its place); a fixed-size
// dialog gets no maximise button, which window managers otherwise offer.
void PlaceDialog(QDialog& dialog);
// Centres a window on the window it belongs to (its parent's window when that is shown,
// else the screen); a window that was moved already keeps its place.
void CentreOnOwner(QWidget& window);
// Shows a modeless window of the main window: centred on its owner the first time, then
// shown, raised and activated (a minimised one comes back in its normal state).
void ShowOwnedWindow(QWidget& window);
// Shows a hidden owner (the main window while the program starts) and paints it, so that a
// window opening next is centred on it instead of on a window not yet drawn.
void ShowOwnerFirst(QWidget& owner);
// The window a box or file dialog belongs to: the active modal window, else the active
// window, else `fallback`.
QWidget* OwnerWindow(QWidget* fallback);

// The wait cursor over work that takes a while: the screen is repainted first, so that no
// half-drawn window stays up while the work runs; the cursor comes back when it ends.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The width a window needs for its title to read whole beside the title bar's icon and
// buttons.
int TitleBarWidth(const QWidget& window);

// For a window whose own layout pass places its controls, the least width of one row: the
// controls at fixed places (`placed`) up to the rightmost edge of them, then those the pass
// keeps at the window's right edge (`atRight`), each `gap` after the one before, and `margin`
// to the edge. Narrower, the pass would lay one over another.
int LeastRowWidth(std::initializer_list<const QWidget*> placed,
                  std::initializer_list<const QWidget*> atRight, int gap, int margin);
// The least height of a list that still shows its header, `rows` rows in its own type and a
// sideways scroll bar.
int LeastListHeight(const QTreeView* list, int rows);

// Widens a window in the normal state to `width`, within its screen's width; a shown window
// keeps its middle where it was, inside the screen. A window as wide already keeps its width.
void WidenWithinScreen(QWidget& window, int width);
class SettingsStore;

// A stored whole number of a window's settings section; nullopt when the key is missing or
// holds anything else.
std::optional<int> StoredWholeNumber(const SettingsStore& store, const QString& section,
                                     const QString& key);

// A resizable window's place kept in a settings section: "Width" and "Height" in twips (the
// window's current size as default; never below 100 pixels, so that a window always opens
// where it can be grabbed), then "WinState", a stored 2 opening it maximised and any other
// value (a minimised 1 too) in the normal state. Values that are not whole numbers are
// ignored.
void LoadWindowPlacement(QWidget& window, const SettingsStore& store, const QString& section);
// Stores the size, or the fixed pair when the window is not in the normal state, then the state.
void SaveWindowPlacement(const QWidget& window, SettingsStore& store, const QString& section,
                         int closedWidthTwips, int closedHeightTwips);

class QPushButton;
// A label or a push button carrying its documented name as its object name. Buttons are
// not default buttons by themselves: Enter belongs to the window's own keys.
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text = QString());
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption);
// A window's status bar "StatusBar1" without a size grip, with one text panel across it
// (handed back in `text`).
QStatusBar* StatusLine(QWidget* parent, QLabel*& text);
