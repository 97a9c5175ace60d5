#pragma once
// Watches the largest single allocation the code under test asks for, so that a test can show
// that a count or length read from a file never turns into a reservation beyond the file.
#include <cstddef>

namespace tarvik::testing {

class LargestAllocation {
public:
    LargestAllocation();  // starts watching, from zero
    ~LargestAllocation(); // stops watching
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    std::size_t Bytes() const;
};

} // namespace tarvik::testing
