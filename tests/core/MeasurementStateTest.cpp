// The wave's generation, by which a view over the samples tells that the wave it shows has
// been replaced: every release, replacement and new length changes it, reads do not.
#include "core/MeasurementState.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(MeasurementState, EveryChangeOfTheWaveChangesItsGeneration) {
    MeasurementState state;
    std::uint64_t seen = state.WaveGeneration();
    const auto changed = [&] {
        const bool differs = state.WaveGeneration() != seen;
        seen = state.WaveGeneration();
        return differs;
    };
    ASSERT_TRUE(state.AllocateWave(16));
    EXPECT_TRUE(changed()) << "a new buffer";
    state.SetDataLength(16);
    EXPECT_TRUE(changed()) << "its length";
    state.SetDataLength(16);
    EXPECT_TRUE(changed()) << "the same length again: a recording that filled its buffer anew";
    (void)state.View();
    (void)state.SampleData();
    EXPECT_FALSE(changed()) << "reads";
    ASSERT_TRUE(state.AllocateWave(16));
    EXPECT_TRUE(changed()) << "a buffer of the same size";
    state.ReleaseWave();
    EXPECT_TRUE(changed()) << "no wave";
}

} // namespace
} // namespace tarvik
