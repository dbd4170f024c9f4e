#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "platform/engine.h"

namespace platform {

namespace {

constexpr int kDefaultRate = 44100;
constexpr int kBufferFrames = 1024;
// Volume changes glide over a few milliseconds, so a controller that sets the volume every frame
// does not make the sound crackle.
constexpr double kGainGlideSeconds = 0.004;
// A sum that passes this level is turned down (fast attack, slow release) until it fits; a
// moderate sum passes unchanged.
constexpr float kLimit = 0.85f;
constexpr double kLimiterAttackSeconds = 0.001, kLimiterReleaseSeconds = 0.2;
// What the limiter's attack lets through bends smoothly towards full scale above the knee.
constexpr float kClipKnee = kLimit;

float softClip(float x) {
    float a = std::fabs(x);
    if (a <= kClipKnee) return x;
    float room = 1.0f - kClipKnee;
    float bent = kClipKnee + room * std::tanh((a - kClipKnee) / room);
    return x < 0 ? -bent : bent;
}

}  // namespace

struct AudioMixer::Impl {
    // One slot of the voice table. The main thread writes slots and the audio thread reads and
    // advances them, both under `lock`.
    struct Voice {
        AudioSource* owner = nullptr;  // null: a free slot
        ClipPtr clip;
        bool loop = false;
        bool playing = false;
        float pitch = 1.0f;
        float volume = 1.0f;
        float gain = 1.0f;  // the volume actually applied, gliding towards `volume`
        bool music = false;
        double position = 0;  // in clip samples
    };

    std::mutex lock;
    std::vector<Voice> voices;
    std::atomic<float> master{1.0f};
    std::atomic<float> soundLevel{1.0f}, musicLevel{1.0f};
    SDL_AudioDeviceID device = 0;
    bool subsystem = false;
    int rate = kDefaultRate;
    float glide = 0;
    float attack = 0, release = 0;
    float envelope = 0;  // the limiter's view of the sum's level

    explicit Impl(bool withDevice) {
        if (withDevice) open();
        auto coefficient = [&](double seconds) {
            return float(1.0 - std::exp(-1.0 / (seconds * rate)));
        };
        glide = coefficient(kGainGlideSeconds);
        attack = coefficient(kLimiterAttackSeconds);
        release = coefficient(kLimiterReleaseSeconds);
        // The device opens paused; it starts calling back once all of the above is set.
        if (device) SDL_PauseAudioDevice(device, 0);
    }

    ~Impl() {
        // Closing waits for the audio thread, so nothing reads the voices after this.
        if (device) SDL_CloseAudioDevice(device);
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "reys: no audio (%s); the game plays silently\n", SDL_GetError());
            return;
        }
        subsystem = true;
        SDL_AudioSpec want{};
        want.freq = kDefaultRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = kBufferFrames;
        want.callback = &Impl::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // We resample ourselves, so any rate will do; SDL converts format and channels if the
        // device wants something other than mono floats.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (!device) {
            std::fprintf(stderr, "reys: no audio device (%s); the game plays silently\n",
                         SDL_GetError());
            // The subsystem stays up until the game ends: quitting it waits for SDL's thread
            // that watches for devices, which sleeps a tenth of a second at a time, and the
            // first frame would wait with it.
            return;
        }
        rate = have.freq > 0 ? have.freq : kDefaultRate;
    }

    static void callback(void* userdata, Uint8* stream, int bytes) {
        auto* self = static_cast<Impl*>(userdata);
        std::lock_guard guard(self->lock);
        self->mixLocked(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
    }

    void mixLocked(float* out, int frames) {
        std::fill(out, out + frames, 0.0f);
        for (Voice& v : voices)
            if (v.owner && v.playing) mixVoice(v, out, frames);
        float m = master.load(std::memory_order_relaxed);
        for (int i = 0; i < frames; ++i) {
            float x = out[i] * m;
            float level = std::fabs(x);
            envelope += (level > envelope ? attack : release) * (level - envelope);
            if (envelope > kLimit) x *= kLimit / envelope;
            out[i] = softClip(x);
        }
    }

    void mixVoice(Voice& v, float* out, int frames) {
        if (!v.clip || v.clip->samples.empty()) return;
        const float* data = v.clip->samples.data();
        const size_t n = v.clip->samples.size();
        const double length = double(n);
        const double step = double(v.pitch) * v.clip->sampleRate / rate;
        // A stopped rate holds the position without sounding (a frozen sample would be DC).
        if (!(step > 0) || !std::isfinite(step)) return;
        double pos = v.position;
        if (pos >= length) {
            if (!v.loop) return finish(v);
            pos = std::fmod(pos, length);
        }
        float gain = v.gain;
        const float level = (v.music ? musicLevel : soundLevel).load(std::memory_order_relaxed);
        const float target = v.volume * level;
        for (int i = 0; i < frames; ++i) {
            size_t i0 = size_t(pos);
            float frac = float(pos - double(i0));
            float s0 = data[i0];
            float s1 = i0 + 1 < n ? data[i0 + 1] : (v.loop ? data[0] : 0.0f);
            gain += (target - gain) * glide;
            out[i] += (s0 + (s1 - s0) * frac) * gain;
            pos += step;
            if (pos >= length) {
                if (!v.loop) {
                    v.gain = gain;
                    return finish(v);
                }
                pos -= length;
                if (pos >= length) pos = std::fmod(pos, length);
            }
        }
        v.gain = gain;
        v.position = pos;
    }

    static void finish(Voice& v) {
        v.playing = false;
        v.position = 0;
        v.owner->finished_.store(true, std::memory_order_release);
    }
};

AudioMixer::AudioMixer(bool withDevice) : impl_(std::make_unique<Impl>(withDevice)) {}

AudioMixer::~AudioMixer() {
    // Sources that outlive the mixer forget it rather than reach into freed memory.
    std::lock_guard guard(impl_->lock);
    for (Impl::Voice& v : impl_->voices) {
        if (!v.owner) continue;
        v.owner->mixer_ = nullptr;
        v.owner->voice_ = -1;
    }
}

bool AudioMixer::hasDevice() const { return impl_->device != 0; }

void AudioMixer::pauseDevice(bool paused) {
    if (impl_->device) SDL_PauseAudioDevice(impl_->device, paused ? 1 : 0);
}

float AudioMixer::masterVolume() const { return impl_->master.load(); }

float AudioMixer::soundLevel() const { return impl_->soundLevel.load(); }
float AudioMixer::musicLevel() const { return impl_->musicLevel.load(); }

void AudioMixer::setLevels(float sound, float music) {
    auto sane = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    impl_->soundLevel.store(sane(sound));
    impl_->musicLevel.store(sane(music));
}

void AudioMixer::setMasterVolume(float v) {
    impl_->master.store(std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f);
}

int AudioMixer::sampleRate() const { return impl_->rate; }

void AudioMixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard guard(impl_->lock);
    impl_->mixLocked(out, frames);
}

int AudioMixer::addVoice(AudioSource& source) {
    std::lock_guard guard(impl_->lock);
    auto& voices = impl_->voices;
    auto slot = std::find_if(voices.begin(), voices.end(), [](const auto& v) { return !v.owner; });
    if (slot == voices.end()) slot = voices.insert(voices.end(), Impl::Voice{});
    Impl::Voice& v = *slot;
    v = Impl::Voice{};
    v.owner = &source;
    v.clip = source.clip;
    v.loop = source.loop;
    v.pitch = source.pitch_;
    v.music = source.music;
    v.volume = source.volume_;
    v.gain = v.volume * (v.music ? impl_->musicLevel : impl_->soundLevel).load();
    v.playing = source.state_ == PlayState::Playing;
    source.finished_.store(false);
    return int(slot - voices.begin());
}

void AudioMixer::removeVoice(int voice) {
    ClipPtr released;  // the clip may be freed here, outside the lock
    std::lock_guard guard(impl_->lock);
    auto& voices = impl_->voices;
    if (voice < 0 || size_t(voice) >= voices.size()) return;
    released = std::move(voices[size_t(voice)].clip);
    voices[size_t(voice)] = Impl::Voice{};
}

void AudioMixer::updateVoice(AudioSource& source, bool restart) {
    // Samples are made here, on the main thread, before the audio thread can reach them.
    if (impl_->device && source.clip) source.clip->ready();
    ClipPtr released;
    std::lock_guard guard(impl_->lock);
    auto& voices = impl_->voices;
    if (source.voice_ < 0 || size_t(source.voice_) >= voices.size()) return;
    Impl::Voice& v = voices[size_t(source.voice_)];
    if (v.clip != source.clip) {
        released = std::move(v.clip);
        v.clip = source.clip;
    }
    v.loop = source.loop;
    v.pitch = source.pitch_;
    v.volume = source.volume_;
    v.music = source.music;
    if (restart) {
        v.position = 0;
        v.gain = v.volume * (v.music ? impl_->musicLevel : impl_->soundLevel).load();
        source.finished_.store(false);
    }
    switch (source.state_) {
        case PlayState::Playing:
            // A one-shot that has already ended stays ended until the next play().
            v.playing = !source.finished_.load() && !source.hidden_;
            break;
        case PlayState::Paused:
            v.playing = false;
            break;
        case PlayState::Stopped:
            v.playing = false;
            v.position = 0;
            source.finished_.store(false);
            break;
    }
}

// --- AudioSource ---

void AudioSource::play() {
    bool resume = state() == PlayState::Paused;
    state_ = PlayState::Playing;
    pushToMixer(!resume);
}

void AudioSource::pause() {
    if (state() != PlayState::Playing) return;
    state_ = PlayState::Paused;
    pushToMixer(false);
}

void AudioSource::stop() {
    state_ = PlayState::Stopped;
    pushToMixer(true);
}

void AudioSource::OnShownChanged(bool shown) {
    hidden_ = !shown;
    pushToMixer(false);
}

// A controller sets these every physics step, mostly to what they already are; only a change
// goes to the mixer (under its lock).
void AudioSource::setPitch(float p) {
    if (p == pitch_) return;
    pitch_ = p;
    pushToMixer(false);
}

void AudioSource::setVolume(float v) {
    v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (v == volume_) return;
    volume_ = v;
    pushToMixer(false);
}

PlayState AudioSource::state() const {
    if (state_ == PlayState::Playing && finished_.load(std::memory_order_acquire))
        return PlayState::Stopped;
    return state_;
}

void AudioSource::pushToMixer(bool restart) {
    if (mixer_) {
        mixer_->updateVoice(*this, restart);
    } else if (restart) {
        finished_.store(false);
    }
}

void AudioSource::unregister() {
    if (mixer_ && voice_ >= 0) mixer_->removeVoice(voice_);
    mixer_ = nullptr;
    voice_ = -1;
}

void AudioSource::Awake() {
    if (!mixer_) {
        mixer_ = &engine().audio();
        voice_ = mixer_->addVoice(*this);
    }
    if (playOnAwake) play();
}

void AudioSource::OnDestroy() { unregister(); }

AudioSource::~AudioSource() { unregister(); }

}  // namespace platform
