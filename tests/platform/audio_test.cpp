#include "platform/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"

namespace platform {
namespace {

// A clip whose every sample says where it is: sample i is (i + 1) / 2000.
ClipPtr rampClip(int n = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    for (int i = 0; i < n; ++i) clip->samples.push_back(float(i + 1) / 2000.0f);
    return clip;
}

ClipPtr constantClip(float value, int n = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->samples.assign(size_t(n), value);
    return clip;
}

class AudioTest : public ::testing::Test {
protected:
    AudioSource& makeSource(ClipPtr clip, bool loop = false, bool playOnAwake = false) {
        // Fields set during the build are in place when the source wakes.
        scene.beginBuild();
        auto& source = scene.createObject("Sound").add<AudioSource>();
        source.clip = std::move(clip);
        source.loop = loop;
        source.playOnAwake = playOnAwake;
        scene.endBuild();
        return source;
    }

    std::vector<float> mix(int frames) {
        std::vector<float> out(size_t(frames), -9.0f);
        engine.audio().mix(out.data(), frames);
        return out;
    }

    Engine engine{EngineConfig{.headless = true}};
    Scene scene{engine, "audio", -1};
};

TEST_F(AudioTest, OneShotPlaysItsClipOnceThenReportsStoppedAndRestartsFromTheTop) {
    ClipPtr clip = rampClip();
    AudioSource& source = makeSource(clip, false, /*playOnAwake=*/true);
    ASSERT_FALSE(engine.audio().hasDevice());
    ASSERT_EQ(engine.audio().sampleRate(), 44100);
    EXPECT_EQ(source.state(), PlayState::Playing);

    std::vector<float> out = mix(999);
    for (int i = 0; i < 999; ++i) ASSERT_FLOAT_EQ(out[size_t(i)], clip->samples[size_t(i)]) << i;
    EXPECT_EQ(source.state(), PlayState::Playing);

    out = mix(11);
    EXPECT_FLOAT_EQ(out[0], clip->samples[999]);
    EXPECT_EQ(source.state(), PlayState::Stopped);
    for (int i = 1; i < 11; ++i) EXPECT_EQ(out[size_t(i)], 0.0f) << "after the end, frame " << i;

    // Neither a volume change nor a pause brings an ended clip back; play() does, from the top.
    source.setVolume(0.5f);
    source.pause();
    EXPECT_EQ(source.state(), PlayState::Stopped);
    EXPECT_EQ(mix(1)[0], 0.0f);
    source.setVolume(1.0f);
    source.play();
    EXPECT_EQ(source.state(), PlayState::Playing);
    EXPECT_FLOAT_EQ(mix(1)[0], clip->samples[0]);
}

// The player's two levels: music sources at the music level, every other at the sound level,
// on top of each source's own volume.
TEST_F(AudioTest, MusicAndSoundAreHeardAtTheirOwnLevels) {
    AudioSource& sound = makeSource(constantClip(0.2f), true);
    AudioSource& music = makeSource(constantClip(0.1f), true);
    music.music = true;
    sound.play();
    music.play();
    engine.audio().setLevels(0.5f, 0.0f);
    mix(20000);  // the gains glide to their new level
    EXPECT_NEAR(mix(1)[0], 0.1f, 1e-3f);
    engine.audio().setLevels(0.0f, 1.0f);
    mix(20000);
    EXPECT_NEAR(mix(1)[0], 0.1f, 1e-3f);
    engine.audio().setLevels(2.0f, std::nanf(""));  // kept within 0..1
    EXPECT_EQ(engine.audio().soundLevel(), 1.0f);
    EXPECT_EQ(engine.audio().musicLevel(), 0.0f);
}

TEST_F(AudioTest, PauseHoldsThePlaceAndStopRewinds) {
    ClipPtr clip = rampClip();
    AudioSource& source = makeSource(clip);
    EXPECT_EQ(source.state(), PlayState::Stopped);
    EXPECT_EQ(mix(4), std::vector<float>(4, 0.0f)) << "a source that was never played";

    source.play();
    mix(100);
    source.pause();
    EXPECT_EQ(source.state(), PlayState::Paused);
    EXPECT_EQ(mix(50), std::vector<float>(50, 0.0f));
    source.play();
    EXPECT_EQ(source.state(), PlayState::Playing);
    EXPECT_FLOAT_EQ(mix(1)[0], clip->samples[100]) << "resumes where it was paused";

    source.stop();
    EXPECT_EQ(source.state(), PlayState::Stopped);
    EXPECT_EQ(mix(50), std::vector<float>(50, 0.0f));
    source.pause();
    EXPECT_EQ(source.state(), PlayState::Stopped) << "pausing a stopped source does nothing";
    source.play();
    EXPECT_FLOAT_EQ(mix(1)[0], clip->samples[0]) << "stop rewound it";

    // play() on a playing source starts it again from the top.
    mix(20);
    source.play();
    EXPECT_FLOAT_EQ(mix(1)[0], clip->samples[0]);
}

TEST_F(AudioTest, PitchScalesThePlaybackRate) {
    struct Case {
        float pitch;
        int framesToEnd;  // of a 1000-sample clip
        float secondFrame;
    };
    ClipPtr clip = rampClip();
    const auto& c = clip->samples;
    for (Case k : {Case{1.0f, 1000, c[1]}, Case{2.0f, 500, c[2]},
                   Case{0.5f, 2000, (c[0] + c[1]) / 2}, Case{4.0f, 250, c[4]}}) {
        SCOPED_TRACE(k.pitch);
        AudioSource& source = makeSource(clip);
        source.setPitch(k.pitch);
        source.play();
        std::vector<float> out = mix(k.framesToEnd - 1);
        EXPECT_FLOAT_EQ(out[1], k.secondFrame) << "read between samples";
        EXPECT_EQ(source.state(), PlayState::Playing);
        mix(1);
        EXPECT_EQ(source.state(), PlayState::Stopped);
        source.object().destroy();
        scene.finishFrame();
    }
}

TEST_F(AudioTest, LoopingSourceWrapsAndKeepsPlaying) {
    ClipPtr clip = rampClip();
    AudioSource& source = makeSource(clip, /*loop=*/true, true);
    std::vector<float> out = mix(2500);
    EXPECT_EQ(source.state(), PlayState::Playing);
    for (int i : {0, 998, 999, 1000, 1001, 1999, 2000, 2499})
        EXPECT_FLOAT_EQ(out[size_t(i)], clip->samples[size_t(i % 1000)]) << i;

    // Between the last and the first sample the read interpolates across the wrap.
    source.setPitch(0.5f);
    source.play();
    out = mix(2000);
    EXPECT_FLOAT_EQ(out[1999], (clip->samples[999] + clip->samples[0]) / 2);
    EXPECT_EQ(source.state(), PlayState::Playing);
}

TEST_F(AudioTest, VolumesScaleAndALoudSumIsLimitedSmoothly) {
    AudioSource& a = makeSource(constantClip(0.2f), true);
    AudioSource& b = makeSource(constantClip(0.1f), true, true);
    a.setVolume(0.5f);
    a.play();
    EXPECT_FLOAT_EQ(mix(1)[0], 0.2f);  // 0.2 * 0.5 + 0.1
    engine.audio().setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(mix(1)[0], 0.1f);
    engine.audio().setMasterVolume(1.0f);
    b.setVolume(7.0f);
    EXPECT_EQ(b.volume(), 1.0f) << "volume stays within [0, 1]";
    b.setVolume(0.0f);
    // A change while playing glides over a few milliseconds instead of stepping.
    std::vector<float> out = mix(2000);
    EXPECT_GT(out[0], 0.1f);
    EXPECT_NEAR(out[1999], 0.1f, 1e-4f);
    b.setVolume(1.0f);
    mix(2000);

    // Up to seven loud sources: a moderate sum passes unchanged; a loud one is turned down to
    // just under full scale, from its very first frame, rather than squashed or clipped flat.
    for (int extra = 0; extra < 5; ++extra) {
        makeSource(constantClip(0.5f), true, true);
        out = mix(8000);
        float peak = *std::max_element(out.begin(), out.end());
        SCOPED_TRACE(0.2f + 0.5f * float(extra + 1));
        if (extra == 0) {
            EXPECT_NEAR(out.back(), 0.7f, 1e-5f);
        } else {
            EXPECT_LT(peak, 1.0f);
            EXPECT_GT(out.back(), 0.8f);
        }
        mix(20000);  // the limiter lets go again
    }
}

TEST_F(AudioTest, HeadlessSourcesKeepStateAndParametersAndDestroyedOnesFallSilent) {
    AudioSource& engineHum = makeSource(constantClip(0.3f), true, true);
    AudioSource& starter = makeSource(constantClip(0.2f), false);

    // Nothing mixes a headless game, so a one-shot stays Playing until it is stopped.
    starter.play();
    starter.setPitch(1.7f);
    starter.setVolume(0.4f);
    EXPECT_EQ(starter.state(), PlayState::Playing);
    EXPECT_FLOAT_EQ(starter.pitch(), 1.7f);
    EXPECT_FLOAT_EQ(starter.volume(), 0.4f);
    starter.pause();
    EXPECT_EQ(starter.state(), PlayState::Paused);
    starter.stop();
    EXPECT_EQ(starter.state(), PlayState::Stopped);
    EXPECT_TRUE(engineHum.isPlaying());
    engine.enterBackground();
    engine.enterForeground();
    EXPECT_TRUE(engineHum.isPlaying());

    EXPECT_FLOAT_EQ(mix(1)[0], 0.3f);
    engineHum.object().destroy();
    scene.finishFrame();
    EXPECT_EQ(mix(8), std::vector<float>(8, 0.0f));
}

// The audio thread mixes while the game changes its sources; a sanitizer build checks the
// locking, every build checks that the output stays sane.
TEST_F(AudioTest, MixingOnAnotherThreadWhileSourcesChange) {
    std::atomic<bool> done{false};
    std::atomic<bool> sane{true};
    std::atomic<int> mixes{0};
    std::thread audioThread([&] {
        std::vector<float> out(256);
        while (!done) {
            engine.audio().mix(out.data(), int(out.size()));
            for (float s : out)
                if (!std::isfinite(s) || std::fabs(s) > 1.0f) sane = false;
            ++mixes;
            // A device asks again only when its buffer has drained.
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
    while (mixes == 0) std::this_thread::yield();  // the mixer is running
    ClipPtr clip = rampClip(300);
    std::vector<AudioSource*> live;
    const int mixesBefore = mixes;
    for (int round = 0; round < 300 || (mixes < mixesBefore + 50 && round < 100000); ++round) {
        AudioSource& s = makeSource(clip, round % 2 == 0, true);
        s.setPitch(0.5f + float(round % 7));
        s.setVolume(float(round % 3) / 2.0f);
        if (round % 5 == 0) s.pause();
        if (round % 4 == 0) s.stop();
        live.push_back(&s);
        if (live.size() > 20) {
            (void)live.front()->state();
            live.front()->object().destroy();
            live.erase(live.begin());
        }
        scene.finishFrame();
    }
    done = true;
    audioThread.join();
    EXPECT_TRUE(sane);
}

}  // namespace
}  // namespace platform
