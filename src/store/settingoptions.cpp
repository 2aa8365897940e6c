/*
 * Turns the one table of "Setting" options into values: each function walks All in table order,
 * finding a key, giving its fallback, reading it from the store, filling the mirrors, or
 * collecting the values that decide figures. Options whose mirror is nullptr are skipped by every
 * mirror function and are reached only through read.
 */
#include "store/settingoptions.h"

#include "platform/settingsstore.h"

namespace {

QString text(const char* latin1) {
    // An empty fallback such as "" becomes a null QString, not an empty one.
    return *latin1 ? QString::fromLatin1(latin1) : QString();
}

} // namespace

SettingMirrors::SettingMirrors() {
    for (const SettingOption& o : SettingOptions::All)
        if (o.mirror) this->*o.mirror = text(o.fallback);
}

namespace SettingOptions {

const SettingOption* find(QStringView key) {
    for (const SettingOption& o : All)
        if (key == QLatin1String(o.key)) return &o;
    return nullptr;
}

QString fallback(QStringView key) {
    const SettingOption* o = find(key);
    Q_ASSERT(o);
    return o ? text(o->fallback) : QString();
}

QString read(const SettingsStore& store, QStringView key) {
    return store.GetSetting(Section, key.toString(), fallback(key));
}

void readMirrors(const SettingsStore& store, SettingMirrors& mirrors) {
    for (const SettingOption& o : All)
        if (o.mirror)
            mirrors.*o.mirror = store.GetSetting(Section, QLatin1String(o.key), text(o.fallback));
}

// DotState comes first, then one part per option with a mirror and a non-empty ValuePart: AccState
// "11" with {1, 1} adds "1", while WholeValue {0, -1} adds the whole value through mid.
QStringList figureValues(const Session& session) {
    QStringList values{session.DotState};
    for (const SettingOption& o : All)
        if (o.figures.length != 0 && o.mirror)
            values << (session.Setting.*o.mirror).mid(o.figures.from, o.figures.length);
    return values;
}

} // namespace SettingOptions
