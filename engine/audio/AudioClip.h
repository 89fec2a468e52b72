#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound loaded by resource path ("Sound/sfx/AxeHit_qb") from assets/<path>.ogg or .wav.
// Music and effects are both decoded whole into one mixer chunk in the device's format, so
// every source can play any clip and start it at any position.
//
// A clip whose file is missing is still a clip: it keeps its path, has length 0 and plays as
// silence. A missing file logs nothing (stand-in sounds may not exist yet); a file that exists
// but cannot be read or decoded logs one error line.
class AudioClip {
public:
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    // Loads through the audio system's cache: one clip per file for the whole run (until
    // AudioSystem::Shutdown). Never null. Load after AudioSystem::Init: before it, clips are
    // read like on the null device and stay silent on a real one.
    static AudioClipPtr Load(std::string_view resourcePath);

    // The resource path it was loaded by.
    const std::string& Path() const { return path_; }
    // False for a missing, unreadable or empty file: such a clip plays as silence.
    bool IsLoaded() const { return length_ > 0; }
    // Seconds of sound; 0 when not loaded.
    float Length() const { return static_cast<float>(length_); }

private:
    friend class AudioSystem;
    friend class AudioSource;
    explicit AudioClip(std::string path) : path_(std::move(path)) {}
    // Frees the decoded samples; the mixer must no longer play them.
    void ReleaseSamples();

    std::string path_;
    double length_ = 0;
    // Decoded samples in the mixer's format; null on the null device and after a shutdown.
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
