/*
 * Checks the generated sounds as raw samples, so nothing has to be played. Each test gets its
 * clips from sounds() and calls ready() before reading their samples. One test compares the whole
 * set with a table of lengths and loop flags; others measure how the ends join, the pitch and the
 * number of bursts, and read an exported WAV back byte by byte. The helpers count in samples and
 * take 44100 Hz for granted, the rate the first test demands.
 */
#include "content/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace content {
namespace {

using platform::AudioClip;

float peakOf(const std::vector<float>& x) {
    float m = 0;
    for (float s : x) m = std::max(m, std::fabs(s));
    return m;
}

TEST(Sounds, EveryClipIsMadeOnceAudibleWithinFullScaleAndOfItsLength) {
    struct Expected {
        const char* name;
        bool loops;
        double minSeconds, maxSeconds;
    };
    // clang-format off
    const Expected expected[] = {
        //  name          loops  seconds from, to
        {"engineHum",     true,  0.5,  4},
        {"idle",          true,  0.5,  4},
        {"starter",       false, 1.0,  1.4},
        {"brakeSqueal",   true,  0.5,  4},
        {"click",         false, 0.02, 0.05},
        {"pump",          true,  0.5,  4},
        {"cameraClick",   false, 0.05, 0.4},
        {"radarBeep",     false, 0.15, 0.6},
        {"music",         true,  16,   24},
    };
    // clang-format on
    const auto all = sounds().all();
    // Rows are matched to clips by position, so the table must keep the order of all(). A fatal
    // check here keeps expected[i] in range.
    ASSERT_EQ(all.size(), std::size(expected));
    for (size_t i = 0; i < all.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        const AudioClip& clip = all[i].clip->ready();
        EXPECT_EQ(clip.name, e.name);
        EXPECT_EQ(all[i].loops, e.loops);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_GE(clip.duration(), e.minSeconds);
        EXPECT_LE(clip.duration(), e.maxSeconds);
        // The peak below can't reveal a NaN: std::max(m, NaN) returns m, so the bad sample would
        // be skipped.
        EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(),
                                [](float s) { return std::isfinite(s); }));
        float peak = peakOf(clip.samples);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.1f) << "audible";
    }
    EXPECT_EQ(sounds().engineHum(), sounds().engineHum()) << "synthesized once, then kept";
}

// A loop's last-to-first step must look like any other step around it; a one-shot starts and
// ends at rest. Either way the game hears no click.
TEST(Sounds, LoopsWrapWithoutAClickAndOneShotsStartAndEndAtRest) {
    for (const auto& entry : sounds().all()) {
        const std::vector<float>& x = entry.clip->ready().samples;
        SCOPED_TRACE(entry.clip->name);
        // Both 200-sample windows below need this length, and front() and back() need a clip that
        // isn't empty.
        ASSERT_GT(x.size(), 400u);
        if (!entry.loops) {
            EXPECT_LT(std::fabs(x.front()), 0.01f);
            EXPECT_LT(std::fabs(x.back()), 0.01f);
            continue;
        }
        const size_t n = x.size();
        // The largest step between neighbouring samples near either end, the yardstick for the
        // wrap.
        float local = 0;
        for (size_t i = 1; i < 200; ++i) {
            local = std::max(local, std::fabs(x[i] - x[i - 1]));
            local = std::max(local, std::fabs(x[n - i] - x[n - i - 1]));
        }
        EXPECT_LE(std::fabs(x.front() - x.back()), 1.25f * local);
        // Constant ends would pass the wrap check as 0 <= 0, so some movement is required.
        EXPECT_GT(local, 0.0f);
    }
}

// The strongest repetition between 40 and 100 Hz, found by autocorrelation.
double dominantLowPitch(const std::vector<float>& x) {
    const int rate = 44100, n = 16384;
    int bestLag = 0;
    double best = -1e9;
    // Lags run from 441 samples (100 Hz) to 1102 (about 40 Hz). The sum reads up to x[n + lag -
    // 1], so the clip needs at least 17486 samples, about 0.4 s.
    for (int lag = rate / 100; lag <= rate / 40; ++lag) {
        double sum = 0;
        for (int i = 0; i < n; ++i) sum += double(x[size_t(i)]) * x[size_t(i + lag)];
        if (sum > best) best = sum, bestLag = lag;
    }
    return double(rate) / bestLag;
}

// Stretches where the clip is louder than a tenth of its peak, at least 10 ms apart.
int burstsIn(const std::vector<float>& x) {
    // Being relative to the peak, the count doesn't depend on volume. A silent clip has threshold
    // 0 and counts as one burst.
    const float threshold = 0.1f * peakOf(x);
    int bursts = 0;
    size_t lastLoud = 0;
    bool any = false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::fabs(x[i]) < threshold) continue;
        // 441 samples are 10 ms. After a loud sample at 1000, one at 1441 continues the burst and
        // one at 1442 starts another, so the dips within each wave don't split a tone.
        if (!any || i - lastLoud > 441) ++bursts;
        any = true;
        lastLoud = i;
    }
    return bursts;
}

double zeroCrossingsPerSecond(const AudioClip& clip) {
    int crossings = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i)
        if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
    // A wave crosses zero twice per cycle, so halving gives cycles per second.
    return crossings / clip.duration() / 2;
}

TEST(Sounds, ClipsHaveTheirCharacter) {
    double hum = dominantLowPitch(sounds().engineHum()->ready().samples);
    // 55 to 70 Hz corresponds to a best lag of 630 to 801 samples.
    EXPECT_GE(hum, 55);
    EXPECT_LE(hum, 70);
    EXPECT_EQ(burstsIn(sounds().radarBeep()->ready().samples), 2);
    EXPECT_GT(zeroCrossingsPerSecond(sounds().brakeSqueal()->ready()), 1500) << "a high squeal";
    EXPECT_LT(zeroCrossingsPerSecond(sounds().idle()->ready()),
              zeroCrossingsPerSecond(sounds().engineHum()->ready()))
        << "the idle is the lower rumble";
}

TEST(Sounds, WritesSixteenBitWav) {
    const AudioClip& clip = sounds().click()->ready();
    const auto path = std::filesystem::temp_directory_path() / "reys_sounds_test_click.wav";
    ASSERT_TRUE(writeWav(clip, path));
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    std::filesystem::remove(path);

    // A 44-byte header, then two bytes per sample. The fixed offsets below rely on this size.
    ASSERT_EQ(bytes.size(), 44 + 2 * clip.samples.size());
    auto u32 = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    // Low byte first; the cast through uint16_t restores the sign, so FF FF reads as -1.
    auto s16 = [&](size_t at) { return int16_t(uint16_t(bytes[at] | bytes[at + 1] << 8)); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(24), 44100u);                   // sample rate
    EXPECT_EQ(s16(22), 1);                        // channels
    EXPECT_EQ(s16(34), 16);                       // bits
    EXPECT_EQ(u32(40), 2 * clip.samples.size());  // data bytes
    // Every 97th sample is compared, within one 16-bit step to allow for rounding.
    for (size_t i = 0; i < clip.samples.size(); i += 97)
        EXPECT_NEAR(s16(44 + 2 * i) / 32767.0, clip.samples[i], 1.0 / 32767) << i;
}

}  // namespace
}  // namespace content
