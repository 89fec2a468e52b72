#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

// The process-wide sound output: SDL_mixer on the real device, or the null device for
// headless runs and tests. Every playing AudioSource owns one mixer channel. Main thread only;
// the mixer's own thread only raises a per-channel "finished" flag that Update handles.
//
// The null device opens no SDL audio at all. It keeps its own clock, advanced by Update, ends
// and wraps sources by their clips' lengths (read from the file headers), and records every
// start and stop in Events() so that tests can see what played.
class AudioSystem {
public:
    // What the null device records.
    struct Event {
        enum class Action : int {
            PLAY = 0,  // Play() or UnPause() was called (also for a clip that plays as silence)
            STOP = 1,  // Stop(), a clip change or the source's destruction ended a playing source
            END = 2,   // a clip that does not loop reached its end (or SetTime moved past it)
            PAUSE = 3, // Pause() held a playing source
        };
        Action action = Action::PLAY;
        // Resource path of the clip; empty when the source had no clip.
        std::string clipPath;
        // True when nothing sounds: no clip, or a clip that is not loaded.
        bool missing = false;
        // AudioSource::Id() of the source.
        uint32_t sourceId = 0;
        // Effective volume 0..1 (0 while muted).
        float volume = 0;
        bool loop = false;
        // Position in the clip in seconds: where it starts (PLAY) or where it stopped.
        float clipTime = 0;
        // Device clock in seconds (Time()) when it happened.
        double time = 0;
    };

    static constexpr int kFrequency = 44100;
    // Mixing channels allocated at start; more are added in steps when all are taken.
    static constexpr int kMinChannels = 32;
    static constexpr int kMaxChannels = 256;
    // The event list keeps at most this many; the oldest half goes when it is full.
    static constexpr size_t kMaxEvents = 65536;

    static AudioSystem& Get();

    // --- life cycle ---
    // Opens the real device (44.1 kHz stereo) or, with nullDevice, the null device. If the
    // real device cannot be opened, logs one line and uses the null device. Re-initialising
    // shuts down first. Clears the clip cache and the event list.
    void Init(bool nullDevice);
    // Stops every source, frees every clip's samples and closes the device. Sources and clips
    // that live on stay silent; load clips again after the next Init.
    void Shutdown();
    bool IsInitialized() const { return initialized_; }
    // True on the null device (also after a fallback); false when uninitialised.
    bool IsNullDevice() const { return initialized_ && nullDevice_; }

    // --- per frame ---
    // Once per frame with the frame time in seconds. Handles channels that finished; on the
    // null device, first advances its clock and ends sources whose clip has run out.
    void Update(float dt);
    // Device clock in seconds since Init: the null device's sum of frame times, or the
    // monotonic wall clock on the real device (which plays in real time, whatever the frames do).
    double Time() const;

    // --- clips ---
    // The cached clip of a resource path under the current assets root; see AudioClip::Load.
    AudioClipPtr LoadClip(std::string_view resourcePath);

    // --- inspection ---
    // What the null device recorded since Init or ClearEvents, oldest first.
    const std::vector<Event>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Mixing channels allocated (at least kMinChannels once initialised).
    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    // Channels owned by a playing source.
    int BusyChannelCount() const;
    // Volume last given to a channel's mixer, 0..128; -1 for a channel that does not exist.
    int ChannelVolume(int channel) const;

private:
    friend class AudioSource;

    struct Channel {
        AudioSource* owner = nullptr;
        int volume = 128;
        // Real device: the tail of a looping clip started past its beginning; when it ends,
        // the whole clip loops.
        bool loopTail = false;
        // Real device: the part of the clip the mixer plays (it points into the clip's samples).
        std::unique_ptr<Mix_Chunk> view;
        AudioClipPtr clip;
    };

    AudioSystem();
    ~AudioSystem();

    // --- for AudioSource ---
    // A free channel for the source, or -1 (one log line) when all kMaxChannels are taken.
    int AcquireChannel(AudioSource& owner);
    // Silences the channel and gives it back.
    void ReleaseChannel(int channel);
    // Starts the clip on the channel at a position in seconds (0 <= start < length). False
    // when the mixer refuses (one log line) or the clip has no samples.
    bool StartChannel(int channel, const AudioClipPtr& clip, double start, bool loop);
    // Silences the channel, keeping it owned.
    void HaltChannel(int channel);
    void SetChannelVolume(int channel, float volume);
    void Record(Event event);

    bool OpenMixer();
    // Grows the channel table by a step; false at kMaxChannels.
    bool AddChannels();
    void HandleFinished(int channel);
    void LoadSamples(AudioClip& clip, const std::string& fileName) const;

    bool initialized_ = false;
    bool nullDevice_ = true;
    double nullTime_ = 0;
    int64_t startTicks_ = 0;
    int frequency_ = kFrequency;
    int frameBytes_ = 4;
    std::vector<Channel> channels_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<Event> events_;
};

} // namespace engine
