#pragma once
// The size of type of every list: the main window's tree and entry list and the lists of every
// list window, read in one way so that all of them show the size the settings window shows.
class QWidget;
class SettingsStore;

// Gives `list` the size of type that setting MainFontSize holds, read as the settings window
// shows it (its fallback when missing); a value that holds no size leaves the list's type.
void ApplyLedgerListFont(QWidget* list, const SettingsStore& store);
