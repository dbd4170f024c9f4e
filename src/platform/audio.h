#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"

namespace platform {

// A mono sound held in memory, samples in [-1, 1]. A clip may instead carry `make`, which
// produces its samples the first time they are needed: a mixer with a device asks for them when
// a source is given the clip, so a game without sound (headless) never synthesizes them.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    mutable std::vector<float> samples;
    std::function<std::vector<float>()> make;

    // The clip with its samples made. Main thread only.
    const AudioClip& ready() const {
        if (make && !made_) {
            samples = make();
            made_ = true;
        }
        return *this;
    }
    double duration() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }

private:
    mutable bool made_ = false;
};
using ClipPtr = std::shared_ptr<const AudioClip>;

enum class PlayState { Stopped, Playing, Paused };

class AudioMixer;

// A sound on an object: clip, loop, play/pause/stop, pitch (playback rate) and volume. Without an
// audio device (headless) the source keeps its state all the same, so tests can read it. Nothing
// advances a headless playback position unless a test calls AudioMixer::mix, so a one-shot clip
// that was started headless stays Playing until it is stopped.
class AudioSource : public Component {
public:
    ClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    bool music = false;  // heard at the music level, not the sound level (AudioMixer)

    // clip and loop are read on play() (and on every pitch or volume change).
    void play();  // from the start (or resumes a paused source from where it stood)
    void pause();
    void stop();
    void setPitch(float p);
    void setVolume(float v);  // kept within [0, 1]
    float pitch() const { return pitch_; }
    float volume() const { return volume_; }
    PlayState state() const;
    bool isPlaying() const { return state() == PlayState::Playing; }

    void Awake() override;
    void OnDestroy() override;
    // A hidden object's sound falls silent and picks up again when it is shown.
    void OnShownChanged(bool shown) override;
    ~AudioSource() override;

private:
    friend class AudioMixer;
    void pushToMixer(bool restart);
    void unregister();

    AudioMixer* mixer_ = nullptr;
    int voice_ = -1;
    PlayState state_ = PlayState::Stopped;
    bool hidden_ = false;
    float pitch_ = 1.0f, volume_ = 1.0f;
    // Set by the mixer (on the audio thread) when a one-shot clip has played to its end.
    std::atomic<bool> finished_{false};
};

// Mixes the playing sources in an SDL audio callback. Opened without a device when headless.
class AudioMixer {
public:
    explicit AudioMixer(bool withDevice);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool hasDevice() const;
    // Going to the background pauses every sound; coming back resumes them.
    void pauseDevice(bool paused);
    float masterVolume() const;
    void setMasterVolume(float v);
    // The player's two levels, 0 to 1: every music source is heard at the one, every other
    // source at the other, on top of its own volume.
    float soundLevel() const;
    float musicLevel() const;
    void setLevels(float sound, float music);

    // Frames per second of the output: the device's rate, 44100 without a device.
    int sampleRate() const;
    // Renders frames of mono samples as the device would hear them (tests, benchmarks).
    void mix(float* out, int frames);

    // Used by AudioSource.
    int addVoice(AudioSource& source);
    void removeVoice(int voice);
    void updateVoice(AudioSource& source, bool restart);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
