#include "cli/CliRun.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
    int status = 0;
    {
        const std::vector<std::string> args(argv + 1, argv + argc);
        status = tarvik::cli::RunCli(args, tarvik::cli::Console{std::cout, std::cerr});
    }
    // Qt Multimedia closes its sound-server connection in a static destructor at exit. With
    // the server still sending (a shot string ended by --shots while the range stays loud),
    // PulseAudio's client library can abort in that teardown, after every result has been
    // written, and the script sees a crash instead of the status. Everything of the tool's own
    // is gone by now, so the process ends without the libraries' teardown.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}
