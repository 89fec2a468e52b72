#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays one clip at a time on a scene object. While it plays it owns one mixer channel; it
// gives the channel back when it stops, when its clip ends and when it is destroyed, so no
// channel outlives its source. Main thread only. The object's active state does not affect it.
//
// Template settings: "clip" (resource path; "" for none), "volume" (0..1), "loop", "mute",
// "playOnAwake".
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    // --- settings ---
    // Read when playback starts: a playing source keeps the looping it started with.
    bool loop = false;
    // Starts playing when the object is made (in Awake).
    bool playOnAwake = false;

    // Unique over the run, from 1; the null device's events name sources by it.
    uint32_t Id() const { return id_; }

    // Stops the source if it plays another clip and rewinds to 0. Null: no clip (silence).
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return clip_; }

    // 0..1, applied at once to a playing channel. Values outside are clamped; NaN is ignored.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Silences the source without losing its volume; it keeps playing and keeps time.
    void SetMute(bool mute);
    bool IsMuted() const { return mute_; }
    // What the mixer gets, 0..1: the volume, or 0 while muted.
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    // --- playback ---
    // Starts at the current position: 0 after SetClip, Stop or the clip's end, or what
    // SetTime set. A playing source starts again from 0; a paused one resumes. With no clip or
    // a clip that is not loaded nothing sounds and IsPlaying stays false (the null device still
    // records the PLAY, marked missing).
    void Play();
    // Stops and rewinds to 0.
    void Stop();
    // Holds the position; UnPause (or Play) goes on from there. A paused source is not playing
    // and owns no channel.
    void Pause();
    void UnPause();
    bool IsPlaying() const { return state_ == State::PLAYING; }
    bool IsPaused() const { return state_ == State::PAUSED; }

    // Playback position in seconds, 0 <= t <= clip length (below the length while looping).
    float GetTime() const;
    // Moves the position (seconds; negative or NaN is 0). A looping source wraps the value into
    // the clip, another clamps it to the length. A playing source jumps there at once, and one
    // that does not loop ends (END) when moved to the length.
    void SetTime(float seconds);

    // The mixer channel it owns while playing, or -1.
    int Channel() const { return channel_; }

    // --- component hooks ---
    void ApplySettings(const ComponentSettings& settings) override;
    void Awake() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    enum class State : int { STOPPED = 0, PLAYING = 1, PAUSED = 2 };

    double Position() const;
    double ClipLength() const;
    // Starts the channel at a position; ends the source when nothing can play.
    void Begin(double start);
    // Ends playback and rewinds; records the action when something was playing or paused.
    void Finish(AudioSystem::Event::Action action);
    void Record(AudioSystem::Event::Action action, double clipTime) const;

    // --- called by AudioSystem ---
    // The null device's clock or the mixer says the clip ran out.
    void OnClipEnded();
    // The real device finished the tail of a looping clip and loops it from 0.
    void OnLoopRestarted();
    // The system shut down under a live source.
    void OnShutdown();
    bool ReachedEnd() const;

    uint32_t id_ = 0;
    AudioClipPtr clip_;
    float volume_ = 1;
    bool mute_ = false;
    State state_ = State::STOPPED;
    int channel_ = -1;
    // The loop setting the current run started with.
    bool runLoop_ = false;
    // Position (s) at runStart_, or the held position while stopped or paused.
    double offset_ = 0;
    // Device clock (s) when the current run started.
    double runStart_ = 0;
};

} // namespace engine
