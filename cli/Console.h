#pragma once
// Where the subcommands write: results on standard output, messages on standard error, each
// message box of the window as one line "error: TEXT", "warning: TEXT" or "question: TEXT".
#include "core/Message.h"

#include <ostream>
#include <string>
#include <string_view>

namespace tarvik::cli {

struct Console {
    std::ostream& out;
    std::ostream& err;
};

// "error", "warning" or "question": the kind's name in JSON, the same in every language.
std::string_view KindName(MessageKind kind);

// "error: ", "warning: " or "question: " in the chosen language, the start of a message line.
std::string KindPrefix(MessageKind kind);

// The text of a message's string number.
std::string MessageText(const Message& message);

// "error: Can't open wave file" (both halves in the chosen language); `prefix` (a file name and ":
// " when several files are processed) goes in front.
std::string MessageLine(const Message& message, std::string_view prefix = {});

void PrintMessage(const Console& console, const Message& message, std::string_view prefix = {});

// The prefix for a file's lines: "NAME: " when several files are processed, else empty, as
// grep names files only when it was given more than one.
std::string FilePrefix(const std::string& file, std::size_t fileCount);

} // namespace tarvik::cli
