#pragma once
// Why the sound input failed, for standard error: the window shows the old message of the
// failed step, and a user still needs to tell a sound server that is not there from a device
// that another program holds. Part of the Qt adapter: the server is the one behind Qt
// Multimedia's audio input on this platform.
#include <string>
#include <string_view>

namespace tarvik {

// Why the sound server cannot be reached, in its library's words ("Connection refused"), or
// empty when it answers. It asks without starting a server of its own, and gives up after a
// few seconds.
std::string SoundServerProblem();

// The name of the server's default input (the one `pactl set-default-source` sets), or empty
// when the server does not say.
std::string DefaultSourceName();

// "Tarvik Meter: sound input: " and `text`, the lead in the interface's language: the lines
// the sound input writes on standard error.
std::string SoundInputLine(std::string_view text);

// The line for standard error: the failed step, the device's own error when it gave one, and
// the server's problem, or that the server answered, so the device itself refused. The step and
// the device's error come in the interface's language, and the rest of the line follows it.
std::string SoundInputFailureLine(std::string_view step, std::string_view deviceError,
                                  const std::string& serverProblem);

// Writes the line for `step` (in the interface's language) on standard error, asking the server
// why.
void TellSoundInputFailure(std::string_view step, std::string_view deviceError = {});

} // namespace tarvik
