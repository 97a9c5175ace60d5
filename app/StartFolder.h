#pragma once
// The folder the program starts in, which holds the history (tarvik.dat). A start from a
// terminal keeps the working folder, the way files move between copies and the older program;
// the desktop entry passes --data-folder, because a desktop starts programs in the home folder
// and the history would lie there loose.
#include <QString>
#include <QStringList>

namespace tarvik {

inline constexpr char kDataFolderOption[] = "--data-folder";

// "Tarvik Meter" under the user's data folder: $XDG_DATA_HOME, by default ~/.local/share.
QString DataFolder();

struct StartFolderOutcome {
    QString folder;     // the working folder afterwards
    QString dataFolder; // the folder asked for; empty without --data-folder
    QString problem;    // why it could not be used; empty when nothing went wrong
};

// With --data-folder among `arguments`: creates the data folder when missing and makes it the
// working folder. Without it, or when that fails, the working folder stays as it was.
StartFolderOutcome ChooseStartFolder(const QStringList& arguments);

// Creates `folder` and its parents when missing and makes it the working folder.
StartFolderOutcome EnterStartFolder(const QString& folder);

// The warning shown when the data folder could not be used: string 32920 filled in.
QString StartFolderMessage(const StartFolderOutcome& outcome);

} // namespace tarvik
