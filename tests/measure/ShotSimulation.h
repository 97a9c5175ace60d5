#pragma once
// Shots with a known flight time, rendered as a sound card would record them: a ringing
// impulse on each channel arriving at any time between samples, band-limited by an
// anti-alias filter, scaled by each sensor's gain, white noise added, rounded to 16 bits.
// The precise-timing tests and the accuracy table draw their shots from here.
#include "MeasureTestSupport.h"

#include <cstdint>
#include <random>

namespace tarvik::testing {

// The impulse of one sensor: (1 - e^(-t/rise)) e^(-t/decay) sin(2 pi f t) from its arrival.
struct Impulse {
    double frequencyHz = 4000;
    double riseS = 50e-6;
    double decayS = 0.5e-3;
};

struct ShotSpec {
    std::uint32_t rate = 48000;
    double snrDb = 30;      // channel 0's peak over the noise's standard deviation
    double arrival0 = 1500; // frames; channel 0's impulse begins here
    double flight = 100;    // frames from channel 0's impulse to channel 1's (signed)
    double skew = 0;        // frames the card adds to channel 1
    double gain1 = 1;       // channel 1's gain against channel 0's
    double peak = 8000;     // channel 0's peak, in sample units
    Impulse impulse0, impulse1;
    std::uint32_t frames = 4800;
    // Channel 1's sensor wired the other way round: its impulse with the opposite sign.
    bool inverted1 = false;
    // An echo of one channel's impulse (a reflection off the rest or the table): a copy of
    // it `echoDelayS` later at `echoGain` of its size.
    int echoChannel = 1;
    double echoGain = 0, echoDelayS = 0;
    // Mains hum on both channels, at this share of channel 0's peak, each at its own phase.
    double humShare = 0, humHz = 50;
    double humPhase0 = 0, humPhase1 = 0;
    // One channel driven past full scale: its impulse's peak this many times 32767 (0: none),
    // the samples clamped to 16 bits as the card's converter would.
    int overdriveChannel = 1;
    double overdrive = 0;
    // A single noise sample of this magnitude on channel `spikeChannel` at `spikeFrame`
    // (0 = none): the kind of sample that sets the threshold figure off early.
    int spike = 0;
    int spikeChannel = 0;
    std::uint32_t spikeFrame = 0;
};

struct SimulatedShot {
    TestWave wave;
    double noiseSigma = 0;         // sample units
    std::int32_t loudestNoise = 0; // largest noise magnitude of the wave (spike excluded)
};

// Renders one stereo 16-bit shot; the noise comes from `rng`.
SimulatedShot RenderShot(const ShotSpec& spec, std::mt19937& rng);

// The spread of shots the accuracy claims cover: impulses of 2-6 kHz with 10-100 us rise and
// 0.2-1 ms decay (the same on both sensors), gains up to 2 apart either way, speeds of
// 80-330 m/s over 0.1-1 m, arrivals anywhere between samples.
struct ShotDraw {
    ShotSpec spec;
    double speed = 0;    // m/s, the truth
    double distance = 0; // m
};
ShotDraw DrawShot(std::uint32_t rate, double snrDb, std::mt19937& rng);

} // namespace tarvik::testing
