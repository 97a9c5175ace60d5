/*
 * Loads the translation files of one language and points two lookups at them: Qt's tr() through
 * installed translators, and the program's own texts through a callback. One process-wide record
 * owns the translators. Each load clears that record first, so a failed load ends in English and
 * not in the language before it. Qt is given the translators only if an application object exists
 * at the time of the call.
 */
#include "translation/InterfaceLanguage.h"

#include "res/StringTable.h"
#include "res/Translate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace tarvik {
namespace {

// ours is null exactly while language is English; qt may be null beside a loaded ours.
struct Loaded {
    std::unique_ptr<QTranslator> ours;
    std::unique_ptr<QTranslator> qt;
    std::string language{kEnglish};
};

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Beside the program (bin/../share/...: the build tree and the installed package alike), then
// where the package installs them.
QStringList TranslationFolders() {
    QStringList folders;
    // Resolving this link needs no application object, unlike
    // QCoreApplication::applicationDirPath().
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    const QString exe = program.canonicalFilePath();
    if (!exe.isEmpty())
        folders << QFileInfo(exe).absolutePath() +
                       QStringLiteral("/../share/tarvik-meter/translations");
    folders << QStringLiteral(TARVIK_TRANSLATIONS_DIR);
    return folders;
}

void Uninstall(Loaded& state) {
    // The callback goes first, so that no lookup is routed to a translator about to be destroyed.
    InstallTranslator({});
    for (std::unique_ptr<QTranslator>* t : {&state.ours, &state.qt}) {
        if (*t && QCoreApplication::instance())
            QCoreApplication::removeTranslator(t->get());
        t->reset();
    }
    state.language = std::string(kEnglish);
}

} // namespace

bool LoadInterfaceLanguage(const std::string& language, std::string* problem) {
    Loaded& state = State();
    Uninstall(state);
    if (language == kEnglish || language.empty())
        return true;
    auto ours = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("tarvik_") + Utf8(language);
    bool found = false;
    for (const QString& folder : TranslationFolders()) {
        if (ours->load(name, folder)) {
            found = true;
            break;
        }
    }
    if (!found) {
        if (problem)
            *problem = "no translation " + name.toStdString() + ".qm in " +
                       TranslationFolders().join(QStringLiteral(", ")).toStdString();
        return false;
    }
    // Qt's own texts (file dialogs, the buttons of message boxes); without them those stay
    // English and ours are still shown.
    auto qt = std::make_unique<QTranslator>();
    if (!qt->load(QStringLiteral("qtbase_") + Utf8(language),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qt.reset();
    if (QCoreApplication::instance()) {
        QCoreApplication::installTranslator(ours.get());
        if (qt)
            QCoreApplication::installTranslator(qt.get());
    }
    // Moving the pointers leaves the translators at their addresses, so those Qt was given above
    // stay valid; Qt does not own them.
    state.ours = std::move(ours);
    state.qt = std::move(qt);
    state.language = language;
    // Straight from our translator: the tool has no application object to ask.
    InstallTranslator([](const char* context, const char* source) {
        // Read afresh on each call, so no pointer is captured; a text without a translation gives
        // an empty string.
        const Loaded& loaded = State();
        return loaded.ours ? loaded.ours->translate(context, source).toStdString() : std::string();
    });
    return true;
}

std::string LoadedLanguage() {
    return State().language;
}

} // namespace tarvik
