#pragma once

#include <array>
#include <string>

#include <SDL2/SDL_ttf.h>

namespace engine {

// The two type faces the game writes with.
enum class FontFace : int {
    LATIN = 0,   // DejaVu Sans: Latin and Cyrillic
    CHINESE = 1, // WenQuanYi Micro Hei
};

// Opens each face's font file once, on first use, and hands it out at a pixel size. Needs no
// video: measuring works headless. Main thread only.
class FontLibrary {
public:
    // The one library of the run; closes its fonts at exit.
    static FontLibrary& Get();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face set to pixelSize (its em height in pixels, clamped to 1..1024), outline off; or
    // null when its file cannot be opened (logged once per face until the file is changed).
    TTF_Font* Font(FontFace face, int pixelSize);
    // The file a face is read from. Setting it closes the open font; the next use opens the new file.
    void SetFontFile(FontFace face, std::string path);
    const std::string& FontFile(FontFace face) const;

    static constexpr int kMaxPixelSize = 1024;

private:
    FontLibrary();
    struct Entry {
        std::string path;
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        bool failed = false;
    };
    Entry& EntryOf(FontFace face);
    std::array<Entry, 2> entries_;
    bool ttfStarted_ = false;
    bool ttfFailed_ = false;
};

} // namespace engine
