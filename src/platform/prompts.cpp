/*
 * Turns the "desc|patterns" filter form into the items of a Qt file dialog and back. fileTypes
 * pairs each description with its patterns, qtFilter joins their shown texts with ";;", and
 * typePatterns maps the shown item a dialog returns back to its patterns. saveFile asks the
 * subclass's dialog, takes the filter's first type when none is reported, and adds that type's
 * extension to a name without a dot.
 */
#include "platform/prompts.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace {
struct FileType {
    QString shown;    // as the dialog lists it: "CSV檔案 (*.csv)"
    QString patterns; // as the filter has them: "*.csv"
};

// An odd trailing part (a description with no patterns) is dropped: "A|*.a;*.b|B" gives one type,
// shown as "A (*.a *.b)" with patterns "*.a;*.b".
QList<FileType> fileTypes(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QList<FileType> types;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        // The shown text separates patterns with spaces, while the type keeps the filter's ";"
        // form.
        patterns.replace(u';', u' ');
        // A description that shows its patterns already ("Qivo備份 (*.qvk)") would show them
        // twice: the patterns that count are the filter's own.
        QString description = parts.at(i).trimmed();
        if (description.endsWith(u')')) {
            const qsizetype open = description.lastIndexOf(u'(');
            if (open >= 0) description = description.left(open).trimmed();
        }
        types.append(
            {description + QLatin1String(" (") + patterns.simplified() + u')', parts.at(i + 1)});
    }
    // A lone part without "|" is both shown and matched as it is; an empty filter gives no types.
    if (parts.size() == 1 && !parts.first().isEmpty())
        types.append({parts.first(), parts.first()}); // a bare pattern list
    return types;
}
} // namespace

QString Prompts::qtFilter(const QString& filter) {
    QStringList out;
    for (const FileType& type : fileTypes(filter))
        out.append(type.shown);
    return out.join(QLatin1String(";;"));
}

QString Prompts::typePatterns(const QString& filter, const QString& shownType) {
    for (const FileType& type : fileTypes(filter))
        if (type.shown == shownType) return type.patterns;
    return QString();
}

QString Prompts::typeExtension(const QString& patterns) {
    const QString first = patterns.section(u';', 0, 0).trimmed();
    if (!first.startsWith(QLatin1String("*."))) return QString();
    const QString extension = first.mid(2);
    if (extension.contains(u'*') || extension.contains(u'?')) return QString();
    return extension;
}

QString Prompts::withTypeExtension(const QString& path, const QString& patterns) {
    const QString extension = typeExtension(patterns);
    if (extension.isEmpty() || path.isEmpty()) return path;
    // Only the file name is checked, so a dot in a folder name does not stop the extension being
    // added.
    if (QFileInfo(path).fileName().contains(u'.')) return path;
    return path + u'.' + extension;
}

QString Prompts::saveFile(const QString& title, const QString& filter, const QString& defaultName,
                          QString* chosenType) {
    QString type;
    const QString path = askSaveFile(title, filter, defaultName, type);
    if (path.isEmpty()) return QString();
    // With the filter "A|*.a|B|*.b", the first item "A (*.a)" maps back to the patterns "*.a".
    if (type.isEmpty())
        type = typePatterns(filter, qtFilter(filter).section(QLatin1String(";;"), 0, 0));
    if (chosenType) *chosenType = type;
    return withTypeExtension(path, type);
}
