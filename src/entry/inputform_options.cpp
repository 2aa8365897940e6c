// The entry window's remembered options and its width: the narrow window shows the main
// area, the wide one also the reminder and fee options.
#include "entry/inputform.h"

#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/runtime.h"
#include "platform/settingsstore.h"
#include "store/appcontext.h"

namespace {

const QString Section = QStringLiteral("InputForm");
const QString MoreCaption = QStringLiteral("更多功能 >>");
const QString LessCaption = QStringLiteral("<< 關閉");
constexpr int NarrowTwips = 8145;
constexpr int WideTwips = 11745;

} // namespace

void InputForm::loadOptions() {
    const SettingsStore& settings = m_ctx.services.settings();
    auto read = [&](QAction* item, bool fallback) {
        const QString text =
            settings.GetSetting(Section, item->objectName(), Runtime::boolText(fallback));
        // A stored text that does not read as a Boolean keeps the default.
        item->setChecked(Runtime::toBool(text).value_or(fallback));
    };
    read(Clear_Type0, false);
    read(Clear_Type1, true);
    read(Clear_Type2, true);
    read(Clear_Type3, true);
    read(Clear_Type4, true);
    read(Clear_Type5, true);
    read(Set_Amount, false);
    read(Set_Note, false);
    read(Set_ExchangeRate, false);
    // The stored caption of 更多 says the width: any caption but 更多's is the wide window.
    const QString stored = settings.GetSetting(Section, QStringLiteral("More"), MoreCaption);
    m_wide = stored != MoreCaption;
    Command3->setText(stored);
    applyWidth();
}

void InputForm::saveOptions() {
    SettingsStore& settings = m_ctx.services.settings();
    // One rewrite of the file for the whole close.
    const SettingsBatch once(settings, m_ctx.services.prompts());
    for (QAction* item : {Clear_Type0, Clear_Type1, Clear_Type2, Clear_Type3, Clear_Type4,
                          Clear_Type5, Set_Amount, Set_Note, Set_ExchangeRate})
        SaveSettingQuietly(settings, Section, item->objectName(),
                           Runtime::boolText(item->isChecked()));
    SaveSettingQuietly(settings, Section, QStringLiteral("More"), Command3->text());
}

bool InputForm::isWide() const {
    return m_wide;
}

void InputForm::applyWidth() {
    if (QWidget* wideArea = findChild<QWidget*>(QStringLiteral("WideArea")))
        wideArea->setVisible(isWide());
    const int width = Runtime::twipsToPixels(isWide() ? WideTwips : NarrowTwips);
    setMinimumWidth(width);
    fitHeight(width);
}

void InputForm::fitHeight(int width) {
    // The height the rows ask for at this width, so that none is squeezed onto another.
    ensurePolished(); // the sizes of the style and font it is shown with
    // The least height follows what is shown now: the hidden wide area's must not hold the
    // narrow window at the wide one's height.
    layout()->activate();
    const int wanted = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    resize(width, std::max(wanted, minimumHeight()));
}

void InputForm::Command3_Click() {
    setWide(!m_wide);
}

void InputForm::setWide(bool wide) {
    m_wide = wide;
    Command3->setText(wide ? LessCaption : MoreCaption);
    if (!wide) {
        turnOffHiddenOptions();
        setMinimumWidth(0);
    }
    applyWidth();
}

// ---- Options of the wide area ---------------------------------------------------------------

// What the narrow window hides is never stored unseen: narrowing turns every option of the
// wide area off, and a window opened on an entry that carries one opens wide. Each option
// is its button and the checked state of that button which means off.
std::array<std::pair<QAbstractButton*, bool>, 2> InputForm::hiddenOptions() const {
    return {{{Option1, true},   // 不提醒
             {Check2, false}}}; // 扣手續費
}

bool InputForm::hiddenOptionOn() const {
    const auto options = hiddenOptions();
    return std::any_of(options.begin(), options.end(),
                       [](const auto& o) { return o.first->isChecked() != o.second; });
}

void InputForm::turnOffHiddenOptions() {
    for (const auto& [button, off] : hiddenOptions())
        button->setChecked(off);
}

void InputForm::showHiddenOptions() {
    if (!m_wide && hiddenOptionOn()) setWide(true);
}
