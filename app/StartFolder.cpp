/*
 * Settles the working folder at start. ChooseStartFolder looks for the option and, if it is there,
 * hands the data folder to EnterStartFolder; failures are not thrown but travel as text in the
 * outcome, for StartFolderMessage to fill in.
 */
#include "app/StartFolder.h"

#include "res/StringTable.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <filesystem>
#include <string>
#include <system_error>

namespace tarvik {

QString DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tarvik Meter");
}

StartFolderOutcome EnterStartFolder(const QString& folder) {
    namespace fs = std::filesystem;
    StartFolderOutcome outcome;
    outcome.dataFolder = folder;
    const fs::path path = QFile::encodeName(folder).toStdString();
    std::error_code error;
    fs::create_directories(path, error);
    // One error code serves both steps, so a failed creation skips the change of folder and its
    // reason is the one reported.
    if (!error)
        fs::current_path(path, error);
    if (error)
        outcome.problem = QString::fromStdString(error.message());
    // Read back after the attempt, so after a failure it names the folder still in use.
    outcome.folder = QDir::currentPath();
    return outcome;
}

StartFolderOutcome ChooseStartFolder(const QStringList& arguments) {
    if (!arguments.contains(QLatin1String(kDataFolderOption)))
        return StartFolderOutcome{QDir::currentPath(), {}, {}};
    return EnterStartFolder(DataFolder());
}

QString StartFolderMessage(const StartFolderOutcome& outcome) {
    const std::string_view text = LoadString(IDS_CANT_USE_DATA_FOLDER);
    return QString::asprintf(std::string(text).c_str(), outcome.dataFolder.toUtf8().constData(),
                             outcome.problem.toUtf8().constData(),
                             outcome.folder.toUtf8().constData());
}

} // namespace tarvik
