/*
 * Breaks UTF-8 text into lines measured with SDL_ttf and turns those lines into one RGBA image.
 * Compute stores the text, wraps each paragraph into byte ranges, then sets tops, total size and
 * alignment offsets. Rasterize works from that stored state, so it needs an earlier successful
 * Compute. It renders lines as plain coverage, merges them into a face mask and an outline mask,
 * and applies colour last.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

// Decodes one UTF-8 code point at i; malformed bytes count as one replacement character each.
char32_t Decode(std::string_view s, size_t i, size_t& length) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
    // the ASCII test below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // Set before any return, so malformed input still advances the caller by one byte and its loop
    // ends.
    length = 1;
    if (c < 0x80) return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    // The last continuation byte sits at i + extra: a three-byte sequence at 4 needs index 6, so
    // at least 7 bytes of text.
    if (i + extra >= s.size()) return 0xFFFD;
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0xFFFD;
        // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    length = static_cast<size_t>(extra) + 1;
    return cp;
}

// Scripts written without spaces: a line may break before or after any of their characters.
bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Punctuation that must not start a line.
bool IsClosingPunctuation(char32_t cp) {
    static constexpr char32_t kClosing[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A,
                                            0xFF1B, 0x300D, 0x300F, 0x3011, 0xFF09, 0x2026};
    return std::find(std::begin(kClosing), std::end(kClosing), cp) != std::end(kClosing);
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A rendered line in ARGB8888, or null.
SurfacePtr RenderLine(TTF_Font* font, const std::string& line) {
    // White at full opacity leaves the glyph coverage in the alpha channel; the real colours are
    // mixed in by Rasterize.
    SurfacePtr s(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!s) return nullptr;
    // StampCoverage reads 32-bit pixels with alpha in the top byte. The conversion finishes before
    // reset frees the old surface, and a failed one leaves null.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return s;
}

// Merges a line's coverage into a mask (maximum, so overlapping lines do not add up).
void StampCoverage(const SDL_Surface& s, int left, int top, std::vector<uint8_t>& mask, int maskW,
                   int maskH) {
    for (int y = 0; y < s.h; ++y) {
        const int my = top + y;
        if (my < 0 || my >= maskH) continue;
        // The pitch counts bytes and may include padding, so the row offset is added before the
        // cast to 32-bit pixels.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch);
        uint8_t* out = mask.data() + static_cast<size_t>(my) * maskW;
        for (int x = 0; x < s.w; ++x) {
            const int mx = left + x;
            if (mx < 0 || mx >= maskW) continue;
            out[mx] = std::max(out[mx], static_cast<uint8_t>(row[x] >> 24));
        }
    }
}

// std::clamp passes NaN through, and converting NaN to a byte is undefined, so non-finite values
// become 0 here.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

} // namespace

int TextLayout::Measure(TTF_Font* font, size_t begin, size_t end) const {
    if (end <= begin) return 0;
    // SDL_ttf wants a null-terminated string, which a range inside text_ is not. The member buffer
    // keeps its capacity between the many measurements of a wrap.
    scratch_.assign(text_, begin, end - begin);
    int w = 0, h = 0;
    // A failed measurement counts as width 0, so wrapping treats that range as fitting.
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
    return w;
}

void TextLayout::WrapParagraph(TTF_Font* font, size_t begin, size_t end, int wrapWidth) {
    const auto isSpace = [&](size_t i) { return text_[i] == ' '; };
    const auto trimRight = [&](size_t from, size_t to) {
        while (to > from && isSpace(to - 1)) --to;
        return to;
    };
    const auto emit = [&](size_t b, size_t e) {
        Line line;
        line.begin = b;
        line.end = e;
        line.width = Measure(font, b, e);
        lines_.push_back(line);
    };

    // An empty paragraph measures 0 and takes this path too, so a blank line still gets an entry
    // and its height.
    if (wrapWidth <= 0 || Measure(font, begin, trimRight(begin, end)) <= wrapWidth) {
        emit(begin, trimRight(begin, end));
        return;
    }

    // Where a line may end: before a space, around CJK characters, at the paragraph's end.
    std::vector<size_t> breaks;
    // Offsets come out in ascending order. Adjacent CJK characters can list the same offset twice,
    // which only costs a repeated measurement.
    for (size_t i = begin; i < end;) {
        size_t len = 1;
        const char32_t cp = Decode(text_, i, len);
        if (cp == ' ') {
            breaks.push_back(i);
        } else if (IsCjk(cp)) {
            if (!IsClosingPunctuation(cp)) breaks.push_back(i);
            breaks.push_back(i + len);
        }
        i += len;
    }
    breaks.push_back(end);

    size_t start = begin;
    size_t next = 0; // first break to try
    // Greedy fill: the last break that fits wins. With "aaa bbb ccc", breaks 3, 7, 11 and room for
    // only two words, 3 and 7 fit and 11 does not; the line is bytes 0 to 7 and the next starts at
    // 8, past the space.
    while (start < end) {
        size_t lineEnd = start, resume = start;
        for (size_t k = next; k < breaks.size(); ++k) {
            if (breaks[k] <= start) continue;
            const size_t trimmed = trimRight(start, breaks[k]);
            // Only spaces lie before this break; accepting it would emit an empty line.
            if (trimmed == start) continue;
            // Measured from the line start rather than summed by word, so spaces and kerning
            // count. Later breaks are taken to be wider still.
            if (Measure(font, start, trimmed) > wrapWidth) break;
            lineEnd = trimmed;
            resume = breaks[k];
            next = k + 1;
        }
        if (lineEnd == start) {
            // Nothing fits up to a break: take as many characters as fit, at least one.
            size_t len = 1;
            Decode(text_, start, len);
            lineEnd = start + len;
            // The first character was taken unmeasured, so the line advances even if one glyph is
            // wider than wrapWidth. A sequence cannot run past end, since a line break is not a
            // continuation byte.
            while (lineEnd < end) {
                Decode(text_, lineEnd, len);
                if (Measure(font, start, lineEnd + len) > wrapWidth) break;
                lineEnd += len;
            }
            resume = lineEnd;
        }
        emit(start, lineEnd);
        start = resume;
        while (start < end && isSpace(start)) ++start;
    }
}

bool TextLayout::Compute(std::string_view text, FontFace face, int pixelSize, int wrapWidth,
                         float lineSpacing, TextAlignment alignment) {
    text_.assign(text);
    face_ = face;
    pixelSize_ = std::clamp(pixelSize, 1, FontLibrary::kMaxPixelSize);
    // Reset before the early returns, so empty text or a missing font leaves a 0 x 0 layout
    // without lines.
    width_ = height_ = 0;
    lines_.clear();
    if (text_.empty()) return true;
    TTF_Font* font = FontLibrary::Get().Font(face, pixelSize_);
    if (!font) {
        text_.clear();
        return false;
    }

    size_t begin = 0;
    // The comparison includes the text's size so that a trailing newline yields a last empty line:
    // "a\n" gives two lines.
    while (begin <= text_.size()) {
        size_t end = text_.find('\n', begin);
        if (end == std::string::npos) end = text_.size();
        size_t paragraphEnd = end;
        // Drops the carriage return of a CRLF ending, which would otherwise be measured and drawn.
        if (paragraphEnd > begin && text_[paragraphEnd - 1] == '\r') --paragraphEnd;
        WrapParagraph(font, begin, paragraphEnd, wrapWidth);
        begin = end + 1;
    }

    if (!std::isfinite(lineSpacing)) lineSpacing = 1;
    const float step = static_cast<float>(pixelSize_) * std::clamp(lineSpacing, 0.0f, 10.0f);
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Rounded from the index, not from the previous top, so errors do not add up: a step of
        // 22.4 gives 0, 22, 45, 67.
        lines_[i].top = static_cast<int>(std::nearbyint(static_cast<float>(i) * step));
        width_ = std::max(width_, lines_[i].width);
    }
    // Spacing adds nothing below the last line. lines_ cannot be empty here, because each
    // paragraph emits at least one line.
    height_ = lines_.back().top + pixelSize_;
    // A second pass, since alignment needs the final width_: a 60 pixel line in a 100 pixel box
    // starts at 20 centred and at 40 right-aligned.
    for (Line& line : lines_) {
        switch (alignment) {
        case TextAlignment::LEFT:
            line.x = 0;
            break;
        case TextAlignment::CENTER:
            line.x = (width_ - line.width) / 2;
            break;
        case TextAlignment::RIGHT:
            line.x = width_ - line.width;
            break;
        }
    }
    return true;
}

std::shared_ptr<Image> TextLayout::Rasterize(bool outlined, Color faceColor, Color outlineColor,
                                             Rect& textureRect) const {
    if (lines_.empty() || width_ <= 0) return nullptr;
    TTF_Font* font = FontLibrary::Get().Font(face_, pixelSize_);
    if (!font) return nullptr;

    struct Placed {
        SurfacePtr surface;
        int x = 0, y = 0;
        size_t line = 0;
        bool outline = false;
    };
    std::vector<Placed> placed;
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        // Blank lines have no pixels; their height is already in the tops of the lines after them.
        if (l.end <= l.begin) continue;
        text.assign(text_, l.begin, l.end - l.begin);
        SurfacePtr s = RenderLine(font, text);
        if (!s) continue;
        // Centres the surface on its line box: a 38 pixel surface at pixel size 32 starts 3 pixels
        // above the top.
        const int y = l.top + (pixelSize_ - s->h) / 2;
        placed.push_back({std::move(s), l.x, y, i, false});
    }
    if (outlined && !placed.empty()) {
        // Size 48 gives 3; size 8 rounds to 0 and is raised to 1.
        const int thickness = std::max(1, static_cast<int>(std::nearbyint(pixelSize_ / 16.0f)));
        TTF_SetFontOutline(font, thickness);
        const size_t faces = placed.size();
        // Room for one outline per face, so the reference f below is not invalidated by growth.
        placed.reserve(faces * 2);
        for (size_t i = 0; i < faces; ++i) {
            const Line& l = lines_[placed[i].line];
            text.assign(text_, l.begin, l.end - l.begin);
            SurfacePtr s = RenderLine(font, text);
            if (!s) continue;
            const Placed& f = placed[i];
            // Centre the outline on its face; that holds whatever padding the font engine adds.
            const int x = f.x - (s->w - f.surface->w) / 2;
            const int y = f.y - (s->h - f.surface->h) / 2;
            placed.push_back({std::move(s), x, y, f.line, true});
        }
        // The outline is a setting of the font object itself; left on, it would affect later
        // measuring and drawing with this font.
        TTF_SetFontOutline(font, 0);
    }

    // Starting from the layout box makes the image cover at least that box, and glyphs or outlines
    // reaching outside it extend it.
    int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
    for (const Placed& p : placed) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x + p.surface->w);
        y1 = std::max(y1, p.y + p.surface->h);
    }
    // The origin stays put, so a capped image loses its right or bottom part; StampCoverage skips
    // pixels beyond the edge.
    const int w = std::min(x1 - x0, kMaxTextureSide);
    const int h = std::min(y1 - y0, kMaxTextureSide);
    if (w <= 0 || h <= 0) return nullptr;

    std::vector<uint8_t> faceMask(static_cast<size_t>(w) * h, 0);
    std::vector<uint8_t> outlineMask(outlined ? faceMask.size() : 0, 0);
    for (const Placed& p : placed) {
        SDL_Surface& s = *p.surface;
        if (SDL_MUSTLOCK(&s) && SDL_LockSurface(&s) != 0) continue;
        StampCoverage(s, p.x - x0, p.y - y0, p.outline ? outlineMask : faceMask, w, h);
        if (SDL_MUSTLOCK(&s)) SDL_UnlockSurface(&s);
    }

    const float fr = Clamp01(faceColor.r), fg = Clamp01(faceColor.g), fb = Clamp01(faceColor.b);
    const float fa = Clamp01(faceColor.a);
    const float orr = Clamp01(outlineColor.r), og = Clamp01(outlineColor.g), ob = Clamp01(outlineColor.b);
    const float oa = Clamp01(outlineColor.a);
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    image->id = Image::NextId();
    image->rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < faceMask.size(); ++i) {
        const float af = faceMask[i] / 255.0f * fa;
        // The outline shows only through what the face leaves open: full coverage of both with
        // face alpha 0.5 and outline alpha 1 gives 0.5 each, opaque in total.
        const float ao = outlined ? outlineMask[i] / 255.0f * oa * (1 - af) : 0.0f;
        const float a = af + ao;
        float r = fr, g = fg, b = fb;
        // Colours are stored unpremultiplied, hence the division by a, which is above 0 whenever
        // ao is. Uncovered pixels keep the face colour at alpha 0.
        if (ao > 0) {
            r = (fr * af + orr * ao) / a;
            g = (fg * af + og * ao) / a;
            b = (fb * af + ob * ao) / a;
        }
        uint8_t* px = image->rgba.data() + i * 4;
        px[0] = static_cast<uint8_t>(std::nearbyint(r * 255));
        px[1] = static_cast<uint8_t>(std::nearbyint(g * 255));
        px[2] = static_cast<uint8_t>(std::nearbyint(b * 255));
        px[3] = static_cast<uint8_t>(std::nearbyint(a * 255));
    }
    textureRect = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                   static_cast<float>(h)};
    return image;
}

} // namespace engine
