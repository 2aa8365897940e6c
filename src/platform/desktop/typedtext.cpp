#include "platform/desktop/typedtext.h"

#include <QKeyEvent>

// The line edit's own test of whether a key press inserts its text.
QString TypedText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return {};
    const QChar c = text.front();
    // Formatting characters come with Ctrl+Shift on some keyboards: they are typed.
    if (c.category() == QChar::Other_Format) return text;
    // Ctrl and Ctrl+Shift are shortcuts; Ctrl+Alt is AltGr, which types.
    const Qt::KeyboardModifiers held = event.modifiers();
    if (held == Qt::ControlModifier || held == (Qt::ShiftModifier | Qt::ControlModifier)) return {};
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse) return text;
    if (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) return text;
    return {};
}
