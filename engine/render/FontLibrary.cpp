/*
 * Hands out one SDL_ttf font per face, opened on first use and resized in place. Font starts
 * SDL_ttf, opens the face's file and sets the size; a failure to start or open is remembered, so
 * it is not retried on each call. Because a face has a single font object, asking for another size
 * also changes the font behind pointers returned earlier.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    entries_[static_cast<int>(FontFace::LATIN)].path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    entries_[static_cast<int>(FontFace::CHINESE)].path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

FontLibrary::~FontLibrary() {
    for (Entry& e : entries_)
        if (e.font) TTF_CloseFont(e.font);
    // Comes after the loop because fonts must be closed before SDL_ttf shuts down.
    if (ttfStarted_) TTF_Quit();
}

FontLibrary::Entry& FontLibrary::EntryOf(FontFace face) {
    const int i = static_cast<int>(face);
    return entries_[i >= 0 && i < static_cast<int>(entries_.size()) ? i : 0];
}

TTF_Font* FontLibrary::Font(FontFace face, int pixelSize) {
    if (!ttfStarted_) {
        if (ttfFailed_) return nullptr;
        if (TTF_Init() != 0) {
            ttfFailed_ = true;
            Log::Error(std::string("Font engine failed to start : ") + TTF_GetError());
            return nullptr;
        }
        ttfStarted_ = true;
    }
    Entry& e = EntryOf(face);
    if (e.failed) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (!e.font) {
        e.font = TTF_OpenFont(e.path.c_str(), pixelSize);
        if (!e.font) {
            e.failed = true;
            Log::Error("Font missing : " + e.path);
            return nullptr;
        }
        e.pixelSize = pixelSize;
    } else if (e.pixelSize != pixelSize) {
        // On failure the recorded size stays, so the next request for the new size tries again.
        if (TTF_SetFontSize(e.font, pixelSize) != 0) return nullptr;
        e.pixelSize = pixelSize;
    }
    if (TTF_GetFontOutline(e.font) != 0) TTF_SetFontOutline(e.font, 0);
    return e.font;
}

void FontLibrary::SetFontFile(FontFace face, std::string path) {
    Entry& e = EntryOf(face);
    // Closing invalidates the pointers Font returned for this face. Clearing failed below lets a
    // face whose file was missing be tried again.
    if (e.font) TTF_CloseFont(e.font);
    e.font = nullptr;
    e.pixelSize = 0;
    e.failed = false;
    e.path = std::move(path);
}

const std::string& FontLibrary::FontFile(FontFace face) const {
    const int i = static_cast<int>(face);
    return entries_[i >= 0 && i < static_cast<int>(entries_.size()) ? i : 0].path;
}

} // namespace engine
