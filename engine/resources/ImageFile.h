#pragma once

#include <optional>
#include <string>

#include "engine/resources/Sprite.h"

namespace engine {

// Image files on disk, read and written through SDL_image (initialised at first use).
class ImageFile {
public:
    // Largest width or height accepted from a file, in pixels.
    static constexpr int kMaxSize = 8192;

    // Decodes any format SDL_image reads into RGBA8 with a fresh image id. Nothing for a missing
    // file (no log line); a file that exists but cannot be decoded, or is larger than kMaxSize,
    // writes one error line.
    static std::optional<Image> Load(const std::string& fileName);
    // Writes a PNG; false and one error line on failure.
    static bool SavePng(const Image& image, const std::string& fileName);
};

} // namespace engine
