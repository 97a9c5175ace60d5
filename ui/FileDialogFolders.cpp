#include "ui/FileDialogFolders.h"

#include "res/StringTable.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tarvik {
namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Key(const std::string& kind) {
    // A dialog without a kind of its own shares one remembered folder with the others alike.
    return QStringLiteral("FileDialogs/") +
           (kind.empty() ? QStringLiteral("Other") : QString::fromStdString(kind));
}

} // namespace

QString StartFolder(const std::string& kind) {
    const QSettings settings(Text(kRegistryKey), Text(kAppName));
    const QString folder = settings.value(Key(kind)).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::currentPath();
}

void RememberFolder(const std::string& kind, const QString& chosenPath) {
    QSettings settings(Text(kRegistryKey), Text(kAppName));
    settings.setValue(Key(kind), QFileInfo(chosenPath).absolutePath());
}

} // namespace tarvik
