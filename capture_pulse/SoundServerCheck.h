#pragma once
// Why the sound input failed, for standard error: the window shows the old message of the
// failed step, and a user still needs to tell a sound server that is not there from a device
// that another program holds. The server is the one behind Qt Multimedia's audio input on this
// platform, and the one the server's own capture service reads from; both ask it here.
#include <cstdint>
#include <optional>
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

// An input as the server describes it.
struct ServerSource {
    std::string name;        // what --device and the settings take
    std::string description; // for people
    std::uint8_t channels = 0;
};

// The input named `name`, or the server's default input for an empty name, asked on a
// connection of its own; none when the server has no such input or does not answer. A monitor
// of an output counts as none: Qt Multimedia lists none either, and the shots come from inputs.
std::optional<ServerSource> FindServerSource(const std::string& name);

// Says on standard error that the server cannot be reached, when `problem` (SoundServerProblem's
// answer) says so; whether it answers.
bool TellIfUnreachable(const std::string& problem);

// Says on standard error that there is no input named `name`, or no default input for an empty
// name.
void TellNoInput(const std::string& name);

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
