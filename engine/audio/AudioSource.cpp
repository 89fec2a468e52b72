/*
 * Turns play, pause and seek calls into mixer channel use and keeps the playback position by clock
 * arithmetic, not by asking the mixer. While playing, the position is offset_ plus the time since
 * runStart_; otherwise it is offset_ alone. Runs start in Begin and mostly end in Finish, which
 * gives the channel back and rewinds. AudioSystem calls back when a clip ends, a loop restarts or
 * the system shuts down.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Main thread only, like every source.
uint32_t g_nextSourceId = 1;

} // namespace

using Action = AudioSystem::Event::Action;

AudioSource::AudioSource() : id_(g_nextSourceId++) {}

// The system holds a raw pointer to the channel's owner, so the channel must be given back before
// this object goes.
AudioSource::~AudioSource() { Finish(Action::STOP); }

double AudioSource::ClipLength() const { return clip_ ? clip_->length_ : 0.0; }

double AudioSource::Position() const {
    switch (state_) {
    case State::STOPPED:
    case State::PAUSED:
        return offset_;
    case State::PLAYING: {
        const double length = ClipLength();
        // With offset 1.5 s and 3 s elapsed in a 2 s clip, the sum is 4.5: a looping run reports
        // 0.5, another stops at 2.
        const double p = offset_ + std::max(0.0, AudioSystem::Get().Time() - runStart_);
        if (runLoop_ && length > 0) return std::fmod(p, length);
        return std::min(p, length);
    }
    }
    return offset_;
}

bool AudioSource::ReachedEnd() const {
    return state_ == State::PLAYING && !runLoop_ &&
           offset_ + (AudioSystem::Get().Time() - runStart_) >= ClipLength();
}

float AudioSource::GetTime() const { return static_cast<float>(Position()); }

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    // Must run before clip_ changes, so that the STOP event carries the old clip's path and
    // position.
    Finish(Action::STOP);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through to the mixer.
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (channel_ >= 0) AudioSystem::Get().SetChannelVolume(channel_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (channel_ >= 0) AudioSystem::Get().SetChannelVolume(channel_, EffectiveVolume());
}

void AudioSource::Play() {
    if (!AudioSystem::Get().IsInitialized()) return;
    switch (state_) {
    case State::STOPPED:
        Begin(offset_);
        return;
    case State::PLAYING:
        Begin(0);
        return;
    case State::PAUSED:
        UnPause();
        return;
    }
}

// Takes over the current loop setting, for a resume as well as a fresh start. A source that
// already owns a channel reuses it, since StartChannel halts it first.
void AudioSource::Begin(double start) {
    AudioSystem& system = AudioSystem::Get();
    runLoop_ = loop;
    const double length = ClipLength();
    const bool audible = clip_ && clip_->IsLoaded();
    // A start at the full length wraps to 0, so a looping source does not end at once.
    if (audible && runLoop_) start = std::fmod(start, length);
    // Recorded before the checks below, so a PLAY that makes no sound still shows in the events.
    Record(Action::PLAY, start);

    auto silence = [this, &system] {
        if (channel_ >= 0) system.ReleaseChannel(channel_);
        channel_ = -1;
        state_ = State::STOPPED;
        offset_ = 0;
    };
    if (!audible) {
        silence();
        return;
    }
    // Play after SetTime to the end lands here: PLAY and END are recorded back to back and the
    // source rewinds.
    if (!runLoop_ && start >= length) {
        silence();
        Record(Action::END, length);
        return;
    }
    if (channel_ < 0) channel_ = system.AcquireChannel(*this);
    if (channel_ < 0) {
        silence();
        return;
    }
    system.SetChannelVolume(channel_, EffectiveVolume());
    if (!system.StartChannel(channel_, clip_, start, runLoop_)) {
        silence();
        return;
    }
    state_ = State::PLAYING;
    offset_ = start;
    // Read after the channel has started, so the time spent starting it does not count as played.
    runStart_ = system.Time();
}

void AudioSource::Finish(Action action) {
    const bool active = state_ != State::STOPPED;
    // Taken before the state and offset are reset, or the event would report 0.
    const double at = Position();
    if (channel_ >= 0) AudioSystem::Get().ReleaseChannel(channel_);
    channel_ = -1;
    state_ = State::STOPPED;
    offset_ = 0;
    if (active) Record(action, at);
}

void AudioSource::Stop() { Finish(Action::STOP); }

void AudioSource::Pause() {
    if (state_ != State::PLAYING) return;
    // Must come before the state change, because a paused source's position is offset_ itself.
    offset_ = Position();
    state_ = State::PAUSED;
    // A paused source gives its channel back; UnPause starts a view at the held position.
    AudioSystem::Get().ReleaseChannel(channel_);
    channel_ = -1;
    Record(Action::PAUSE, offset_);
}

void AudioSource::UnPause() {
    if (state_ != State::PAUSED || !AudioSystem::Get().IsInitialized()) return;
    state_ = State::STOPPED;
    Begin(offset_);
}

// On a 2 s clip, SetTime(5) gives 1 when looping and 2 when not. A stopped or paused source goes
// by `loop`, which its next run will use, a playing one by the setting it started with.
void AudioSource::SetTime(float seconds) {
    double t = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    const bool looping = state_ == State::PLAYING ? runLoop_ : loop;
    const double length = ClipLength();
    if (length <= 0) {
        t = 0;
    } else if (looping) {
        t = std::fmod(t, length);
    } else {
        t = std::min(t, length);
    }
    if (state_ != State::PLAYING) {
        offset_ = t;
        return;
    }
    AudioSystem& system = AudioSystem::Get();
    if (!runLoop_ && t >= length) {
        // Moves the clock first so that Finish records the END at the clip's end, not at the
        // position before the jump.
        offset_ = t;
        runStart_ = system.Time();
        Finish(Action::END);
        return;
    }
    if (!system.StartChannel(channel_, clip_, t, runLoop_)) {
        Finish(Action::STOP);
        return;
    }
    offset_ = t;
    runStart_ = system.Time();
}

void AudioSource::Record(Action action, double clipTime) const {
    AudioSystem::Event event;
    event.action = action;
    event.clipPath = clip_ ? clip_->Path() : std::string();
    event.missing = !clip_ || !clip_->IsLoaded();
    event.sourceId = id_;
    event.volume = EffectiveVolume();
    event.loop = runLoop_;
    event.clipTime = static_cast<float>(clipTime);
    AudioSystem::Get().Record(std::move(event));
}

void AudioSource::OnClipEnded() { Finish(Action::END); }

// Counts from 0 again when the whole clip takes over from the tail, so the position follows the
// late restart.
void AudioSource::OnLoopRestarted() {
    offset_ = 0;
    runStart_ = AudioSystem::Get().Time();
}

// Only forgets the channel: Shutdown halts the mixer and clears the channel list itself right
// after.
void AudioSource::OnShutdown() {
    channel_ = -1;
    state_ = State::STOPPED;
    offset_ = 0;
}

// A "clip" that is absent or not a string keeps the current one. Volume and mute go through their
// setters, so clamping applies and a playing channel follows at once.
void AudioSource::ApplySettings(const ComponentSettings& settings) {
    if (auto it = settings.find("clip"); it != settings.end() && it->is_string()) {
        const std::string path = it->get<std::string>();
        SetClip(path.empty() ? nullptr : AudioClip::Load(path));
    }
    float volume = volume_;
    ReadSetting(settings, "volume", volume);
    SetVolume(volume);
    bool mute = mute_;
    ReadSetting(settings, "mute", mute);
    SetMute(mute);
    ReadSetting(settings, "loop", loop);
    ReadSetting(settings, "playOnAwake", playOnAwake);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

// The destructor calls Finish again, which then finds the source stopped and records nothing more.
void AudioSource::OnDestroy() { Finish(Action::STOP); }

} // namespace engine
