#pragma once
// The size of type of the lists that show the ledger: the main window's tree and entry list,
// the journal and the report windows.
class QWidget;
class SettingsStore;

// Gives `list` the size of type that setting MainFontSize holds, read as the settings window
// shows it (its fallback when missing); a value that holds no size leaves the list's type.
void ApplyLedgerListFont(QWidget* list, const SettingsStore& store);
