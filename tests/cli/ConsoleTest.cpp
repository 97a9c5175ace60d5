/*
 * Checks that a message id and its kind are printed as one line on standard error, with the kind's
 * word before the text, and that standard output stays empty.
 */
#include "cli/Console.h"

#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tarvik::cli {
namespace {

TEST(ConsoleTest, MessagesBecomeLinesOnStandardError) {
    std::ostringstream out, err;
    const Console console{out, err};
    PrintMessage(console, Message{IDS_CANT_OPEN_RECORD, MessageKind::Error});
    // The prefix, here a file name, goes in front of the kind's word.
    PrintMessage(console, Message{IDS_CANT_LOAD_WAVE, MessageKind::Warning}, "b.wav: ");
    EXPECT_EQ(err.str(), "error: Can't open record device\nb.wav: warning: Can't load wave file\n");
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace tarvik::cli
