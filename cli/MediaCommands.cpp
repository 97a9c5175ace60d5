/*
 * Each command here replaces the running process with tarvik-cli-media, which gets the argument
 * vector that KeepArguments stored and parses it afresh. KeepArguments therefore has to run first.
 * On success nothing returns; a return value of 1 means the program could not be started.
 */
#include "cli/MediaCommands.h"

#include "cli/ListenVerb.h"
#include "cli/PlotVerb.h"
#include "cli/RecordVerb.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>

namespace tarvik::cli {
namespace {

char** arguments = nullptr;

// The folder tarvik-cli itself was started from, with its final '/'; "" when unknown.
std::string OwnFolder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    // readlink writes no terminating null, so the length comes from n.
    const std::string own(path, static_cast<std::size_t>(n));
    // "/usr/bin/tarvik-cli" gives "/usr/bin/".
    return own.substr(0, own.rfind('/') + 1);
}

// Beside the tool in a build folder; where the installation puts it otherwise.
std::string MediaProgram() {
    const std::string folder = OwnFolder();
    const std::string beside = folder + "tarvik-cli-media";
    if (::access(beside.c_str(), X_OK) == 0)
        return beside;
    return folder + TARVIK_MEDIA_FROM_BIN;
}

int HandOver(const Console& console) {
    // execv discards this process's memory, so text still buffered here would be lost.
    console.out << std::flush;
    console.err << std::flush;
    const std::string program = MediaProgram();
    // Used when no arguments were kept: the program then starts with its name alone.
    char* fallback[] = {const_cast<char*>("tarvik-cli"), nullptr};
    ::execv(program.c_str(), arguments != nullptr ? arguments : fallback);
    // Reached only when execv failed, with the reason in errno.
    console.err << "tarvik-cli: cannot run " << program << ": " << std::strerror(errno) << '\n'
                << std::flush;
    return 1;
}

} // namespace

void KeepArguments(char** argv) {
    arguments = argv;
}

int RunInMediaProgram(const Console& console) {
    return HandOver(console);
}

int RunRecord(const CliOptions&, const Console& console) {
    return HandOver(console);
}

int RunDevices(const CliOptions&, const Console& console) {
    return HandOver(console);
}

int RunListen(const CliOptions&, const Console& console) {
    return HandOver(console);
}

int RunPlot(const CliOptions&, const Console& console) {
    return HandOver(console);
}

} // namespace tarvik::cli
