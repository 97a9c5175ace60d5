#pragma once
// The widest texts of our own that the status line and the precise line can be given while the
// program runs, with their largest figures, so that the window can be laid out to hold them.
// A text that takes a new figure or a new reason belongs here too.
#include <string>
#include <vector>

namespace tarvik {

// Listening's lines: counts, misses with each reason, lost frames, a wave that could not be
// kept (with a path of a usual length; a longer one is read in the tooltip).
std::vector<std::string> ListeningStatusSamples();
// The precise figure, with its mark of disagreement.
std::vector<std::string> PreciseFigureSamples();
// The note beside it.
std::vector<std::string> PreciseNoteSamples();
// The line below it: each reason for doubt, with the shot from the other side.
std::vector<std::string> PreciseDoubtSamples();
// The skew in use beside that.
std::vector<std::string> PreciseSkewSamples();

} // namespace tarvik
