#include "ui/FileDialogFolders.h"

#include <QDir>
#include <QFileInfo>

namespace tarvik {
namespace {

std::string_view Name(const std::string& kind) {
    // A dialog without a kind of its own shares one remembered folder with the others alike.
    return kind.empty() ? std::string_view("Other") : std::string_view(kind);
}

} // namespace

QString StartFolder(SettingsStore& settings, const std::string& kind) {
    const QString folder =
        QString::fromStdString(ReadText(settings, settings::kFileDialogFolder, Name(kind)));
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::currentPath();
}

void RememberFolder(SettingsStore& settings, const std::string& kind, const QString& chosenPath) {
    WriteText(settings, settings::kFileDialogFolder,
              QFileInfo(chosenPath).absolutePath().toStdString(), Name(kind));
}

} // namespace tarvik
