#include "windowparts/listfont.h"

#include "platform/desktop/windowroutines.h"
#include "store/settingoptions.h"

void ApplyLedgerListFont(QWidget* list, const SettingsStore& store) {
    // The settings window shows the option's fallback when the key is missing: confirming it
    // unchanged then leaves the size as it was.
    ApplyListFontSize(list, store, SettingOptions::fallback(u"MainFontSize"));
}
