#include "windowparts/listfont.h"

#include <QAbstractItemView>
#include <QFont>
#include <QWidget>

#include "platform/desktop/columnwidths.h"
#include "platform/runtime.h"
#include "platform/settingsstore.h"
#include "store/settingoptions.h"

void ApplyLedgerListFont(QWidget* list, const SettingsStore& store) {
    // The settings window shows the option's fallback when the key is missing: confirming it
    // unchanged then leaves the size as it was. The number the value starts with, as every
    // reading of the settings takes it.
    const double points = Runtime::leadingNumber(SettingOptions::read(store, u"MainFontSize"));
    // The texts of its cells stand apart at any size it takes.
    SpaceCellTexts(qobject_cast<QAbstractItemView*>(list));
    if (!(points > 0)) return;
    QFont f = list->font();
    f.setPointSizeF(points);
    list->setFont(f);
}
