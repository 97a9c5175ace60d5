/*
 * Translates between the "text|pattern|" filter strings and Qt's file dialogs, and splits a chosen
 * path into its names. ShownNameFilters translates the whole string first and then passes it to
 * QtNameFilters, so a translation must keep the bars and patterns intact.
 */
#include "ui/FileDialogFilter.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tarvik {
namespace {

// The description without a trailing "(patterns)" of its own: Qt reads the patterns from the
// last parentheses, so the description keeps only its words.
QString DescriptionWords(const QString& text) {
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    // With `open` at 0 the parentheses are the whole text, and cutting them would leave no
    // description.
    if (open > 0 && text.endsWith(QLatin1Char(')')))
        return text.left(open).trimmed();
    return text.trimmed();
}

QString QtPatterns(const QString& patterns) {
    QStringList out;
    // "*.wav; *.mp3" becomes "*.wav *.mp3", as Qt separates patterns by spaces.
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = p.trimmed();
        out << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

QStringList QtNameFilters(std::string_view filter) {
    const QStringList parts =
        QString::fromUtf8(filter.data(), qsizetype(filter.size())).split(QLatin1Char('|'));
    QStringList filters;
    // A closing "||" yields an empty description, which ends the list; an unpaired last part is
    // ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        const QString patterns = QtPatterns(parts[i + 1]);
        if (patterns.isEmpty())
            continue;
        filters << DescriptionWords(parts[i]) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

QStringList ShownNameFilters(const std::string& filter) {
    // Must stay a named variable: the string_view below points into its bytes.
    const QByteArray shown = QCoreApplication::translate("FileDialogs", filter.c_str()).toUtf8();
    return QtNameFilters(std::string_view(shown.constData(), std::size_t(shown.size())));
}

FileChoice MakeFileChoice(const QString& path) {
    const QFileInfo info(path);
    FileChoice choice;
    choice.path = info.absoluteFilePath().toStdString();
    choice.fileName = info.fileName().toStdString();
    choice.fileTitle = info.completeBaseName().toStdString();
    return choice;
}

} // namespace tarvik
