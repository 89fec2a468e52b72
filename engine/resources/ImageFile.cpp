/*
 * Converts between image files and tightly packed RGBA pixels in memory, using SDL surfaces in
 * between. Load checks the file, decodes it, checks its size, converts the format and copies the
 * rows; SavePng wraps the existing pixels in a surface and writes them. Both set up the PNG
 * library first and release their surfaces through SurfacePtr on every return path.
 */
#include "engine/resources/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/platform/Log.h"

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// PNG support is initialised once per run, at the first image, and stays until exit.
void EnsureImageLibrary() {
    static bool done = false;
    if (done) return;
    // Set before the attempt, so a failed initialisation is logged once and not repeated.
    done = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Error(std::string("IMG_Init failed : ") + IMG_GetError());
}

} // namespace

std::optional<Image> ImageFile::Load(const std::string& fileName) {
    std::error_code ec;
    if (fileName.empty() || !std::filesystem::is_regular_file(fileName, ec)) return std::nullopt;
    EnsureImageLibrary();
    SurfacePtr loaded(IMG_Load(fileName.c_str()));
    if (!loaded) {
        Log::Error("Image read failed : " + fileName + " : " + IMG_GetError());
        return std::nullopt;
    }
    if (loaded->w < 1 || loaded->h < 1 || loaded->w > kMaxSize || loaded->h > kMaxSize) {
        Log::Error("Image read failed : " + fileName + " : size " + std::to_string(loaded->w) + "x" +
                   std::to_string(loaded->h) + " out of range");
        return std::nullopt;
    }
    // The decoded surface may be paletted or have another channel order; after this, four bytes
    // per pixel can be assumed.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Error("Image read failed : " + fileName + " : " + SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(size_t(image.width) * image.height * 4);
    const size_t rowBytes = size_t(image.width) * 4;
    // Copied row by row because a surface's pitch may exceed the pixel bytes. At width 3 a row
    // takes 12 bytes here, whatever the pitch of the source.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[y * rowBytes],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, rowBytes);
    image.id = Image::NextId();
    return image;
}

bool ImageFile::SavePng(const Image& image, const std::string& fileName) {
    if (image.width < 1 || image.height < 1 || image.rgba.size() != size_t(image.width) * image.height * 4) {
        Log::Error("Image write failed : " + fileName + " : empty or inconsistent image");
        return false;
    }
    EnsureImageLibrary();
    // The surface borrows the image's pixels without copying or freeing them, so the image must
    // outlive it. The const_cast only satisfies SDL's signature, as saving just reads.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32, image.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), fileName.c_str()) != 0) {
        Log::Error("Image write failed : " + fileName + " : " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
