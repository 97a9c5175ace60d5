/*
 * Turns a message's kind and string number into a single line of text and writes it to standard
 * error.
 */
#include "cli/Console.h"

#include "res/StringTable.h"
#include "res/Translate.h"

namespace tarvik::cli {

std::string_view KindName(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return "error";
    case MessageKind::Warning:
        return "warning";
    case MessageKind::Information:
        return "question";
    }
    // A value outside the listed kinds is reported as an error.
    return "error";
}

std::string KindPrefix(MessageKind kind) {
    std::string word;
    switch (kind) {
    case MessageKind::Error:
        word = TranslateText("Console", "error");
        break;
    case MessageKind::Warning:
        word = TranslateText("Console", "warning");
        break;
    case MessageKind::Information:
        word = TranslateText("Console", "question");
        break;
    }
    return word + ": ";
}

std::string MessageText(const Message& message) {
    return std::string(LoadString(message.id));
}

// With prefix "a.wav: " and an error kind, the English line starts "a.wav: error: " and ends with
// the message's text.
std::string MessageLine(const Message& message, std::string_view prefix) {
    std::string line(prefix);
    line += KindPrefix(message.kind);
    line += MessageText(message);
    return line;
}

void PrintMessage(const Console& console, const Message& message, std::string_view prefix) {
    console.err << MessageLine(message, prefix) << '\n' << std::flush;
}

// The separator is part of the prefix, so callers join it without checking the count: one file
// gives an empty string, two give "a.wav: ".
std::string FilePrefix(const std::string& file, std::size_t fileCount) {
    return fileCount > 1 ? file + ": " : std::string();
}

} // namespace tarvik::cli
