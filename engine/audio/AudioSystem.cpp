#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/resources/Assets.h"

namespace engine {

namespace {

// Raised when the mixer stops a channel: on the mixer's thread when a clip runs out, or on
// ours inside Mix_HaltChannel. Only the main thread reads and clears it.
std::array<std::atomic<bool>, AudioSystem::kMaxChannels> g_channelFinished;

void SDLCALL OnChannelFinished(int channel) {
    if (channel >= 0 && channel < AudioSystem::kMaxChannels) g_channelFinished[channel].store(true);
}

void ClearFinishedFlags() {
    for (std::atomic<bool>& flag : g_channelFinished) flag.store(false);
}

int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr std::string_view kSoundExtensions[] = {".ogg", ".wav"};
constexpr int kChannelStep = 16;
// Mixer buffer in frames: about 23 ms at 44.1 kHz.
constexpr int kBufferFrames = 1024;

} // namespace

AudioSystem& AudioSystem::Get() {
    // Never destroyed: sources owned by static objects still give their channels back at exit.
    static AudioSystem* const system = new AudioSystem();
    return *system;
}

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Sound is off: no audio device (") + SDL_GetError() + ")");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        Log::Error(std::string("Sound is off: the audio device did not open (") + Mix_GetError() + ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency > 0 ? frequency : kFrequency;
    frameBytes_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * std::max(1, channels));
    Mix_ChannelFinished(OnChannelFinished);
    return true;
}

void AudioSystem::Init(bool nullDevice) {
    if (initialized_) Shutdown();
    events_.clear();
    clips_.clear();
    channels_.clear();
    ClearFinishedFlags();
    nullTime_ = 0;
    frequency_ = kFrequency;
    frameBytes_ = 4;
    nullDevice_ = nullDevice || !OpenMixer();
    startTicks_ = SteadyNanoseconds();
    initialized_ = true;
    while (ChannelCount() < kMinChannels && AddChannels()) {
    }
}

void AudioSystem::Shutdown() {
    if (!initialized_) return;
    for (Channel& c : channels_)
        if (c.owner) c.owner->OnShutdown();
    if (!nullDevice_) {
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
    }
    // The mixer reads neither views nor samples any more.
    channels_.clear();
    for (auto& entry : clips_) entry.second->ReleaseSamples();
    clips_.clear();
    if (!nullDevice_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    ClearFinishedFlags();
    initialized_ = false;
    nullDevice_ = true;
}

double AudioSystem::Time() const {
    if (!initialized_) return 0;
    if (nullDevice_) return nullTime_;
    return static_cast<double>(SteadyNanoseconds() - startTicks_) * 1e-9;
}

void AudioSystem::Update(float dt) {
    if (!initialized_) return;
    if (nullDevice_) {
        if (std::isfinite(dt) && dt > 0) nullTime_ += dt;
        for (int ch = 0; ch < ChannelCount(); ++ch) {
            AudioSource* owner = channels_[ch].owner;
            if (owner && owner->ReachedEnd()) owner->OnClipEnded();
        }
        return;
    }
    for (int ch = 0; ch < ChannelCount(); ++ch)
        if (g_channelFinished[ch].exchange(false)) HandleFinished(ch);
}

void AudioSystem::HandleFinished(int channel) {
    Channel& c = channels_[channel];
    if (!c.owner) return;
    if (c.loopTail) {
        // The tail from the start position is done; from here the whole clip loops. The
        // restart waits for this frame, so the seam can be up to a frame late.
        const AudioClipPtr clip = c.clip;
        if (StartChannel(channel, clip, 0, true)) {
            channels_[channel].owner->OnLoopRestarted();
            return;
        }
    }
    c.owner->OnClipEnded();
}

bool AudioSystem::AddChannels() {
    const int count = ChannelCount();
    if (count >= kMaxChannels) return false;
    const int grown = std::min(count + kChannelStep, kMaxChannels);
    if (!nullDevice_) Mix_AllocateChannels(grown);
    channels_.resize(static_cast<size_t>(grown));
    return true;
}

int AudioSystem::AcquireChannel(AudioSource& owner) {
    if (!initialized_) return -1;
    int free = -1;
    for (int ch = 0; ch < ChannelCount() && free < 0; ++ch)
        if (!channels_[ch].owner) free = ch;
    if (free < 0) {
        const int first = ChannelCount();
        if (!AddChannels()) {
            Log::Error("No free sound channel: all " + std::to_string(kMaxChannels) + " are playing");
            return -1;
        }
        free = first;
    }
    channels_[free].owner = &owner;
    return free;
}

void AudioSystem::HaltChannel(int channel) {
    if (channel < 0 || channel >= ChannelCount()) return;
    if (!nullDevice_) {
        // The finished callback runs inside the halt; drop the flag it raises, since this
        // stop is ours and the channel may start again at once.
        Mix_HaltChannel(channel);
        g_channelFinished[channel].store(false);
    }
    channels_[channel].loopTail = false;
}

void AudioSystem::ReleaseChannel(int channel) {
    if (channel < 0 || channel >= ChannelCount()) return;
    HaltChannel(channel);
    Channel& c = channels_[channel];
    c.owner = nullptr;
    c.clip.reset();
}

bool AudioSystem::StartChannel(int channel, const AudioClipPtr& clip, double start, bool loop) {
    if (channel < 0 || channel >= ChannelCount()) return false;
    // The halt takes the mixer's lock, so past it the mixer thread is done with the view.
    HaltChannel(channel);
    Channel& c = channels_[channel];
    c.clip = clip;
    if (nullDevice_) return true;
    if (!clip || !clip->chunk_) return false;

    // Seeking: the mixer plays a chunk from its first byte, so play a view that starts at the
    // frame nearest below the position and ends with the clip. It borrows the clip's samples.
    const Mix_Chunk& whole = *clip->chunk_;
    const uint64_t frames = whole.alen / static_cast<uint64_t>(frameBytes_);
    uint64_t first = static_cast<uint64_t>(std::max(0.0, std::floor(start * frequency_)));
    if (first >= frames) return false;
    const uint64_t skip = first * static_cast<uint64_t>(frameBytes_);
    if (!c.view) c.view = std::make_unique<Mix_Chunk>();
    c.view->allocated = 0;
    c.view->abuf = whole.abuf + skip;
    c.view->alen = static_cast<Uint32>(whole.alen - skip);
    c.view->volume = whole.volume;
    // A view loops only itself, so a loop that starts past 0 plays the tail once and then
    // loops the whole clip (HandleFinished).
    c.loopTail = loop && first > 0;
    Mix_Volume(channel, c.volume);
    if (Mix_PlayChannel(channel, c.view.get(), loop && first == 0 ? -1 : 0) < 0) {
        Log::Error("Sound could not start: " + clip->Path() + " (" + Mix_GetError() + ")");
        c.loopTail = false;
        return false;
    }
    return true;
}

void AudioSystem::SetChannelVolume(int channel, float volume) {
    if (channel < 0 || channel >= ChannelCount()) return;
    const int mixerVolume = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    channels_[channel].volume = mixerVolume;
    if (!nullDevice_) Mix_Volume(channel, mixerVolume);
}

int AudioSystem::BusyChannelCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [](const Channel& c) { return c.owner != nullptr; }));
}

int AudioSystem::ChannelVolume(int channel) const {
    if (channel < 0 || channel >= ChannelCount()) return -1;
    return channels_[channel].volume;
}

void AudioSystem::Record(Event event) {
    if (!initialized_ || !nullDevice_) return;
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    event.time = Time();
    events_.push_back(std::move(event));
}

AudioClipPtr AudioSystem::LoadClip(std::string_view resourcePath) {
    // Keyed by root and path: tests and tools switch the assets root within one run.
    std::string key = Assets::Root();
    key += '\n';
    key += resourcePath;
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;

    std::shared_ptr<AudioClip> clip(new AudioClip(std::string(resourcePath)));
    clips_.emplace(std::move(key), clip);
    if (!Assets::IsSafeResourcePath(resourcePath)) {
        Log::Error("Sound path rejected: " + std::string(resourcePath));
        return clip;
    }
    for (std::string_view ext : kSoundExtensions) {
        if (Assets::Exists(resourcePath, ext)) {
            LoadSamples(*clip, Assets::FullPath(resourcePath, ext));
            break;
        }
    }
    return clip;
}

void AudioSystem::LoadSamples(AudioClip& clip, const std::string& fileName) const {
    if (!initialized_ || nullDevice_) {
        // Headless: the length is all that matters, and the headers tell it.
        const std::optional<double> length = AudioFileInfo::FileLength(fileName);
        if (!length) {
            Log::Error("Sound file could not be read: " + fileName);
        } else if (!(*length > 0) || !std::isfinite(*length)) {
            Log::Error("Sound file has no samples: " + fileName);
        } else {
            clip.length_ = *length;
        }
        return;
    }
    SDL_RWops* file = SDL_RWFromFile(fileName.c_str(), "rb");
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (!chunk) {
        Log::Error("Sound file could not be decoded: " + fileName + " (" + Mix_GetError() + ")");
        return;
    }
    const uint64_t frames = chunk->alen / static_cast<uint64_t>(frameBytes_);
    if (frames == 0) {
        Mix_FreeChunk(chunk);
        Log::Error("Sound file has no samples: " + fileName);
        return;
    }
    clip.chunk_ = chunk;
    clip.length_ = static_cast<double>(frames) / frequency_;
}

} // namespace engine
