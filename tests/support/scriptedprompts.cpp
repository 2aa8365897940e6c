/*
 * Answers the program's boxes and dialogs from replies a test queued beforehand, recording every
 * box shown. The answer, answerText and answerPath calls append to one queue in the order the
 * boxes will come. A box that needs a reply appends its ShownBox to `shown`, then take checks that
 * the front of the queue holds the kind that box expects. Faults go through fail, which records
 * them in `failures` and reports them to onFailure or, by default, to the running test. clear
 * empties both the record and the queue.
 */
#include "scriptedprompts.h"

#include <QTest>

namespace {
// E.g. question box "Save?".
QString describe(const ShownBox& box) {
    return box.kind + QLatin1String(" box \"") + box.text + QLatin1String("\"");
}

// Replies allowed per button set: Ok to a Yes/No question does not fit.
bool fitsButtons(Prompts::Answer a, Prompts::Buttons b) {
    using A = Prompts::Answer;
    switch (b) {
    case Prompts::Buttons::YesNo:
        return a == A::Yes || a == A::No;
    case Prompts::Buttons::YesNoCancel:
        return a == A::Yes || a == A::No || a == A::Cancel;
    case Prompts::Buttons::OkCancel:
        return a == A::Ok || a == A::Cancel;
    }
    // Reached only for a button value the switch does not list.
    return false;
}
} // namespace

void ScriptedPrompts::answer(Answer a) {
    m_queue.append(Scripted(a));
}

void ScriptedPrompts::answerText(std::optional<QString> text) {
    m_queue.append(Scripted(std::move(text)));
}

void ScriptedPrompts::answerPath(const QString& path, const QString& type) {
    m_queue.append(Scripted(PathAnswer{path, type}));
}

QStringList ScriptedPrompts::texts() const {
    QStringList out;
    for (const ShownBox& box : shown)
        out.append(box.text);
    return out;
}

QStringList ScriptedPrompts::texts(const QString& kind) const {
    QStringList out;
    for (const ShownBox& box : shown)
        if (box.kind == kind) out.append(box.text);
    return out;
}

void ScriptedPrompts::clear() {
    shown.clear();
    m_queue.clear();
}

void ScriptedPrompts::fail(const QString& message) {
    failures.append(message);
    if (onFailure)
        onFailure(message);
    else
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

// A missing or wrong kind of reply fails and returns nullopt; a reply of the wrong kind stays at
// the front of the queue, so it also meets the boxes that follow.
template <typename T> std::optional<T> ScriptedPrompts::take(const ShownBox& box) {
    if (m_queue.isEmpty()) {
        fail(QLatin1String("Unexpected ") + describe(box) + QLatin1String(": no scripted answer"));
        return std::nullopt;
    }
    if (!std::holds_alternative<T>(m_queue.first())) {
        fail(QLatin1String("Unexpected ") + describe(box) +
             QLatin1String(": the next scripted answer is for another kind of box"));
        return std::nullopt;
    }
    return std::get<T>(m_queue.takeFirst());
}

QString ScriptedPrompts::takePath(const ShownBox& box) {
    const auto a = take<PathAnswer>(box);
    return a ? a->path : QString();
}

void ScriptedPrompts::information(const QString& text, const QString& title) {
    // Boxes with only OK are recorded with a placeholder button set and take nothing from the
    // queue.
    shown.append({QStringLiteral("information"), text, title, Buttons::YesNo, {}, {}});
}

void ScriptedPrompts::warning(const QString& text, const QString& title) {
    shown.append({QStringLiteral("warning"), text, title, Buttons::YesNo, {}, {}});
}

void ScriptedPrompts::plain(const QString& text, const QString& title) {
    shown.append({QStringLiteral("plain"), text, title, Buttons::YesNo, {}, {}});
}

Prompts::Answer ScriptedPrompts::question(const QString& text, Buttons buttons,
                                          const QString& title) {
    shown.append({QStringLiteral("question"), text, title, buttons, {}, {}});
    const auto a = take<Answer>(shown.last());
    // Without a usable reply the question returns Cancel; a reply that does not fit the buttons
    // has already been taken.
    if (!a) return Answer::Cancel;
    if (!fitsButtons(*a, buttons)) {
        fail(QLatin1String("Scripted answer does not match the buttons of ") +
             describe(shown.last()));
        return Answer::Cancel;
    }
    return *a;
}

std::optional<QString> ScriptedPrompts::input(const QString& prompt, const QString& title,
                                              const QString& defaultText) {
    shown.append({QStringLiteral("input"), prompt, title, Buttons::OkCancel, defaultText, {}});
    // The outer optional says whether a reply was taken; the inner one is nullopt when the script
    // asked for Cancel.
    const auto a = take<std::optional<QString>>(shown.last());
    // Like the real box: an empty answer is no answer.
    if (!a || !*a || (*a)->isEmpty()) return std::nullopt;
    return **a;
}

std::optional<QString> ScriptedPrompts::password(const QString& prompt, const QString& title) {
    shown.append({QStringLiteral("password"), prompt, title, Buttons::OkCancel, {}, {}});
    const auto a = take<std::optional<QString>>(shown.last());
    if (!a || !*a || (*a)->isEmpty()) return std::nullopt;
    return **a;
}

QString ScriptedPrompts::openFile(const QString& title, const QString& filter,
                                  const QString& defaultName) {
    // File dialogs record their title as both text and title, with the default name and filter.
    shown.append(
        {QStringLiteral("openFile"), title, title, Buttons::OkCancel, defaultName, filter});
    return takePath(shown.last());
}

QString ScriptedPrompts::askSaveFile(const QString& title, const QString& filter,
                                     const QString& defaultName, QString& chosenType) {
    shown.append(
        {QStringLiteral("saveFile"), title, title, Buttons::OkCancel, defaultName, filter});
    const auto a = take<PathAnswer>(shown.last());
    // An empty path means Cancel, and any scripted type is then ignored.
    if (!a || a->path.isEmpty()) return QString();
    if (!a->type.isEmpty()) {
        // chosenType is what typePatterns returns for the scripted type in this filter; an empty
        // result is a fault, but the path is still returned.
        chosenType = typePatterns(filter, a->type);
        if (chosenType.isEmpty())
            fail(QLatin1String("Scripted file type \"") + a->type +
                 QLatin1String("\" is not offered by ") + describe(shown.last()));
    }
    return a->path;
}

QString ScriptedPrompts::browseFolder(const QString& title) {
    // Folder dialogs take a path reply too; a type scripted with it is ignored.
    shown.append({QStringLiteral("browseFolder"), title, title, Buttons::OkCancel, {}, {}});
    return takePath(shown.last());
}
