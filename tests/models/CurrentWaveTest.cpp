#include "models/CurrentWave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tarvik {
namespace {

using Kind = WaveNotice::Kind;

class CurrentWaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        subscription_ = wave_.Notices().Subscribe([this](const WaveNotice& n) {
            notices_.push_back(n.kind);
            // What a view may read in the notice.
            readable_.push_back(wave_.Readable());
        });
    }

    // A 16-bit stereo wave of `frames` silent frames put into the state, as a load does.
    void FillState(std::uint32_t frames) {
        MeasurementState& state = wave_.state;
        state.header.nChannels = 2;
        state.header.wBitsPerSample = 16;
        state.header.nSamplesPerSec = 44100;
        state.header.nBlockAlign = 4;
        ASSERT_TRUE(state.AllocateWave(frames * 4u));
        std::memset(state.SampleData(), 0, frames * 4u);
        state.SetDataLength(frames * 4u);
    }

    ShotMeasurement Failed() const {
        ShotMeasurement shot;
        shot.threshold.message = Message{1, MessageKind::Error};
        return shot;
    }

    CurrentWave wave_;
    std::vector<Kind> notices_;
    std::vector<bool> readable_;
    Subscription subscription_;
};

TEST_F(CurrentWaveTest, AWaveBeingFilledIsNotReadableUntilAnnounced) {
    FillState(100);
    EXPECT_FALSE(wave_.Readable());
    wave_.Replaced();
    EXPECT_TRUE(wave_.Readable());
    wave_.Replaced(); // the same wave: nothing new to tell
    EXPECT_EQ(notices_, std::vector<Kind>{Kind::WaveChanged});
    EXPECT_EQ(readable_, std::vector<bool>{true});
    // Released by a command that goes on to fill another: unreadable until told.
    wave_.state.ReleaseWave();
    EXPECT_FALSE(wave_.Readable());
    wave_.Replaced();
    EXPECT_EQ(notices_, (std::vector<Kind>{Kind::WaveChanged, Kind::WaveChanged}));
    EXPECT_FALSE(wave_.Readable()); // none is the current wave now
}

TEST_F(CurrentWaveTest, AnAnalysisBelongsToItsWaveAndStaysTheLastOne) {
    FillState(100);
    wave_.Replaced();
    wave_.state.settings.Noise = 7;
    wave_.Analysed(Failed(), 100, 1.5);
    ASSERT_TRUE(wave_.LastAnalysis());
    EXPECT_EQ(wave_.LastAnalysis()->noise, 7u);
    EXPECT_EQ(wave_.LastAnalysis()->skipMs, 100u);
    EXPECT_EQ(wave_.LastAnalysis()->skew, 1.5);
    EXPECT_FALSE(wave_.LastAnalysis()->shot.Measured());
    EXPECT_EQ(wave_.CurrentAnalysis(), &*wave_.LastAnalysis());
    // A recording fills the buffer: nothing of it is read, and the analysis is of another wave.
    wave_.Withdrawn();
    EXPECT_EQ(wave_.CurrentAnalysis(), nullptr);
    FillState(50);
    EXPECT_FALSE(wave_.Readable());
    wave_.Replaced();
    EXPECT_TRUE(wave_.Readable());
    EXPECT_EQ(wave_.CurrentAnalysis(), nullptr);
    EXPECT_TRUE(wave_.LastAnalysis()) << "still the last figure measured";
    EXPECT_EQ(notices_, (std::vector<Kind>{Kind::WaveChanged, Kind::Analysed, Kind::WaveChanged,
                                           Kind::WaveChanged}));
    EXPECT_EQ(readable_, (std::vector<bool>{true, true, false, true}));
}

TEST_F(CurrentWaveTest, AHeardShotIsMeasuredFromItsFirstFrame) {
    wave_.state.settings.Skip = 250;
    FillState(10);
    wave_.Replaced();
    EXPECT_EQ(wave_.SkipMs(), 250u);
    const std::vector<std::uint8_t> frames(40, 0);
    WaveView heard{frames.data(), static_cast<std::uint32_t>(frames.size()), wave_.state.header};
    ASSERT_TRUE(wave_.TakeHeardShot(heard));
    EXPECT_TRUE(wave_.IsHeardShot());
    EXPECT_EQ(wave_.SkipMs(), 0u);
    EXPECT_TRUE(wave_.Readable());
    // A loaded wave after it is measured after the settings' skip again.
    FillState(10);
    wave_.Replaced();
    EXPECT_FALSE(wave_.IsHeardShot());
    EXPECT_EQ(wave_.SkipMs(), 250u);
}

} // namespace
} // namespace tarvik
