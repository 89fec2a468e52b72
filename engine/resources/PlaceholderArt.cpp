#include "engine/resources/PlaceholderArt.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/resources/SpriteManifest.h"

namespace engine {

namespace {

// Space between the outline and the label, in pixels.
constexpr int kPadding = 2;
constexpr int kMaxFontSize = 48;
constexpr int kMinFontSize = 8;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// The label font, opened once at first use. SDL_ttf counts its initialisations, so this one
// coexists with text rendering elsewhere; it is never shut down before exit.
class LabelFont {
public:
    static TTF_Font* Get() {
        static LabelFont instance;
        return instance.font_;
    }
    ~LabelFont() {
        if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
    }

private:
    LabelFont() {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Placeholder labels off : TTF_Init failed : ") + TTF_GetError());
            return;
        }
        font_ = TTF_OpenFont(PlaceholderArt::kFontFile, kMaxFontSize);
        if (!font_) {
            Log::Error(std::string("Placeholder labels off : ") + TTF_GetError());
            return;
        }
        TTF_SetFontHinting(font_, TTF_HINTING_NORMAL);
    }
    TTF_Font* font_ = nullptr;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void FillRect(Image& image, PixelRect r, PlaceholderArt::Tint tint) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, image.width), y1 = std::min(r.y + r.h, image.height);
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = &image.rgba[(size_t(y) * image.width + x0) * 4];
        for (int x = x0; x < x1; ++x, p += 4) {
            p[0] = tint[0];
            p[1] = tint[1];
            p[2] = tint[2];
            p[3] = 255;
        }
    }
}

// Paints every pixel of the rectangle inside the image with the colour colourAt(x, y) gives, or
// makes it transparent where it gives none.
template <class ColourAt>
void Paint(Image& image, PixelRect r, ColourAt colourAt) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, image.width), y1 = std::min(r.y + r.h, image.height);
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = &image.rgba[(size_t(y) * image.width + x0) * 4];
        for (int x = x0; x < x1; ++x, p += 4) {
            const PlaceholderArt::Tint* c = colourAt(x, y);
            if (!c) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            p[0] = (*c)[0];
            p[1] = (*c)[1];
            p[2] = (*c)[2];
            p[3] = 255;
        }
    }
}

// The ellipse inside the rectangle, with its outline; a ring leaves its inner part (to 60 % of
// the radii) transparent, outlined as well. Pixels outside the shape become transparent.
void FillShape(Image& image, PixelRect r, PlaceholderArt::Tint tint, SpriteManifest::Shape shape,
               bool outline) {
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    const float rx = r.w * 0.5f, ry = r.h * 0.5f;
    const float edge = outline ? PlaceholderArt::kOutline : 0;
    const bool ring = shape == SpriteManifest::Shape::RING;
    const PlaceholderArt::Tint dark = PlaceholderArt::Darker(tint);
    Paint(image, r, [&](int x, int y) -> const PlaceholderArt::Tint* {
        const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
        // Distance to the rim in pixels, roughly: positive inside.
        const float d = (1 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
        const float inner = ring ? std::sqrt(dx * dx + dy * dy) / 0.6f : 0;
        const float dInner = ring ? (inner - 1) * 0.6f * std::min(rx, ry) : edge + 1;
        if (d < 0 || dInner < 0) return nullptr;
        return d < edge || dInner < edge ? &dark : &tint;
    });
}

// A border along the rectangle's edges, a twenty-fifth of its smaller side wide (at least 3
// pixels) and outlined on both sides; the middle stays transparent.
void FillFrame(Image& image, PixelRect r, PlaceholderArt::Tint tint) {
    const int width = std::max(3, std::min(r.w, r.h) / 25);
    const PlaceholderArt::Tint dark = PlaceholderArt::Darker(tint);
    Paint(image, r, [&](int x, int y) -> const PlaceholderArt::Tint* {
        const int d = std::min(std::min(x - r.x, r.x + r.w - 1 - x), std::min(y - r.y, r.y + r.h - 1 - y));
        if (d >= width) return nullptr;
        return d < PlaceholderArt::kOutline / 2 + 1 || d >= width - 1 ? &dark : &tint;
    });
}

// A five-pointed star inside the rectangle, point upwards, its points at 90 % of the half size and
// its inner corners at half the points' radius, with its outline; the rest becomes transparent.
void FillStar(Image& image, PixelRect r, PlaceholderArt::Tint tint) {
    constexpr float kPi = 3.14159265f;
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    const float outer = 0.9f * std::min(r.w, r.h) * 0.5f, inner = 0.5f * outer;
    std::array<std::pair<float, float>, 10> corners{};
    for (size_t k = 0; k < corners.size(); ++k) {
        const float angle = kPi / 2 - static_cast<float>(k) * kPi / 5;
        const float radius = k % 2 == 0 ? outer : inner;
        // Image rows run downwards.
        corners[k] = {cx + radius * std::cos(angle), cy - radius * std::sin(angle)};
    }
    const PlaceholderArt::Tint dark = PlaceholderArt::Darker(tint);
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, image.width), y1 = std::min(r.y + r.h, image.height);
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = &image.rgba[(size_t(y) * image.width + x0) * 4];
        for (int x = x0; x < x1; ++x, p += 4) {
            const float px = x + 0.5f, py = y + 0.5f;
            bool inside = false;
            float edge = 1e9f;
            for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const auto [ax, ay] = corners[i];
                const auto [bx, by] = corners[j];
                if ((ay > py) != (by > py) && px < (bx - ax) * (py - ay) / (by - ay) + ax) inside = !inside;
                const float dx = bx - ax, dy = by - ay;
                const float t =
                    std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
                edge = std::min(edge, std::hypot(px - ax - t * dx, py - ay - t * dy));
            }
            if (!inside) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            const PlaceholderArt::Tint& c = edge < PlaceholderArt::kOutline ? dark : tint;
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            p[3] = 255;
        }
    }
}

// Twelve rays from the middle of the rectangle that dim with the square of the way out and fade to
// nothing at 80 % of the half size; the gaps between them and everything further out are
// transparent.
void FillShine(Image& image, PixelRect r, PlaceholderArt::Tint tint) {
    constexpr float kPi = 3.14159265f;
    constexpr int kRays = 12;
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    const float reach = 0.8f * std::min(r.w, r.h) * 0.5f;
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, image.width), y1 = std::min(r.y + r.h, image.height);
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = &image.rgba[(size_t(y) * image.width + x0) * 4];
        for (int x = x0; x < x1; ++x, p += 4) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::hypot(dx, dy) / reach;
            const float turn = (std::atan2(dy, dx) + kPi) / (2 * kPi) * kRays;
            const bool ray = turn - std::floor(turn) < 0.5f;
            // The core glows all round; the rays carry the light outwards, dimming faster than the
            // way out, so that a large shine lights what lies far from its middle only faintly.
            const float light = d >= 1 ? 0 : (ray || d < 0.25f ? (1 - d) * (1 - d) : 0);
            p[0] = tint[0];
            p[1] = tint[1];
            p[2] = tint[2];
            p[3] = static_cast<uint8_t>(std::lround(255 * light));
        }
    }
}

void Outline(Image& image, PixelRect r, PlaceholderArt::Tint tint) {
    const int t = PlaceholderArt::kOutline;
    FillRect(image, {r.x, r.y, r.w, std::min(t, r.h)}, tint);
    FillRect(image, {r.x, r.y + r.h - t, r.w, std::min(t, r.h)}, tint);
    FillRect(image, {r.x, r.y, std::min(t, r.w), r.h}, tint);
    FillRect(image, {r.x + r.w - t, r.y, std::min(t, r.w), r.h}, tint);
}

// Code points of a UTF-8 string, each as its bytes.
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> points;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80 || points.empty()) points.emplace_back();
        points.back() += static_cast<char>(c);
    }
    return points;
}

bool Fits(TTF_Font* font, int size, const std::string& text, int maxW, int maxH) {
    int w = 0, h = 0;
    if (TTF_SetFontSize(font, size) != 0 || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return false;
    return w <= maxW && h <= maxH;
}

// The label as drawn and its font size: the largest size that shows the whole label, else the
// smallest size with the middle of the label cut out. Empty when nothing fits.
std::pair<std::string, int> FitLabel(TTF_Font* font, const std::string& label, int maxW, int maxH) {
    const int top = std::min(kMaxFontSize, maxH / 2);
    const int bottom = std::max(kMinFontSize, top / 3);
    if (top < kMinFontSize) return {};
    if (Fits(font, bottom, label, maxW, maxH)) {
        int lo = bottom, hi = top;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (Fits(font, mid, label, maxW, maxH))
                lo = mid;
            else
                hi = mid - 1;
        }
        return {label, lo};
    }
    const std::vector<std::string> points = CodePoints(label);
    for (size_t keep = points.size() - 1; keep >= 1; --keep) {
        const size_t head = (keep + 1) / 2, tail = keep / 2;
        std::string shortened;
        for (size_t i = 0; i < head; ++i) shortened += points[i];
        shortened += kEllipsis;
        for (size_t i = points.size() - tail; i < points.size(); ++i) shortened += points[i];
        if (Fits(font, bottom, shortened, maxW, maxH)) return {shortened, bottom};
    }
    return {};
}

void DrawLabel(Image& image, const PlaceholderArt::Panel& panel) {
    const PixelRect inner{panel.rect.x + PlaceholderArt::kOutline + kPadding,
                          panel.rect.y + PlaceholderArt::kOutline + kPadding,
                          panel.rect.w - 2 * (PlaceholderArt::kOutline + kPadding),
                          panel.rect.h - 2 * (PlaceholderArt::kOutline + kPadding)};
    if (panel.label.empty() || inner.w < kMinFontSize || inner.h < kMinFontSize) return;
    TTF_Font* font = LabelFont::Get();
    if (!font) return;
    auto [text, size] = FitLabel(font, panel.label, inner.w, inner.h);
    if (text.empty() || TTF_SetFontSize(font, size) != 0) return;

    const PlaceholderArt::Tint tint = panel.tint;
    const int luminance = (299 * tint[0] + 587 * tint[1] + 114 * tint[2]) / 1000;
    const PlaceholderArt::Tint ink =
        luminance > 150
            ? PlaceholderArt::Tint{uint8_t(tint[0] / 4), uint8_t(tint[1] / 4), uint8_t(tint[2] / 4)}
            : PlaceholderArt::Tint{255, 255, 255};
    SurfacePtr rendered(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{ink[0], ink[1], ink[2], 255}));
    if (!rendered) return;
    SurfacePtr glyphs(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!glyphs) return;

    const int left = inner.x + (inner.w - glyphs->w) / 2;
    const int top = inner.y + (inner.h - glyphs->h) / 2;
    const int x0 = std::max({left, inner.x, 0}), y0 = std::max({top, inner.y, 0});
    const int x1 = std::min({left + glyphs->w, inner.x + inner.w, image.width});
    const int y1 = std::min({top + glyphs->h, inner.y + inner.h, image.height});
    const auto* pixels = static_cast<const uint8_t*>(glyphs->pixels);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* src = pixels + size_t(y - top) * glyphs->pitch + size_t(x0 - left) * 4;
        uint8_t* dst = &image.rgba[(size_t(y) * image.width + x0) * 4];
        for (int x = x0; x < x1; ++x, src += 4, dst += 4) {
            const int a = src[3];
            for (int c = 0; c < 3; ++c) dst[c] = uint8_t((src[c] * a + dst[c] * (255 - a) + 127) / 255);
        }
    }
}

}  // namespace

Image PlaceholderArt::Draw(int width, int height, Tint background, const std::vector<Panel>& panels) {
    Image image;
    if (width < 1 || height < 1 || width > SpriteManifest::kMaxSize || height > SpriteManifest::kMaxSize)
        return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * height * 4);
    image.id = Image::NextId();
    FillRect(image, {0, 0, width, height}, background);
    for (const Panel& panel : panels) {
        if (panel.shape == SpriteManifest::Shape::RECT) {
            FillRect(image, panel.rect, panel.tint);
            if (panel.outline) Outline(image, panel.rect, Darker(panel.tint));
            DrawLabel(image, panel);
        } else if (panel.shape == SpriteManifest::Shape::STAR) {
            FillStar(image, panel.rect, panel.tint);
            // The label keeps to the square inside the star's inner corners.
            Panel inside = panel;
            const int w = static_cast<int>(panel.rect.w * 0.4f), h = static_cast<int>(panel.rect.h * 0.4f);
            inside.rect = {panel.rect.x + (panel.rect.w - w) / 2, panel.rect.y + (panel.rect.h - h) / 2, w,
                           h};
            DrawLabel(image, inside);
        } else if (panel.shape == SpriteManifest::Shape::SHINE) {
            FillShine(image, panel.rect, panel.tint);
        } else if (panel.shape == SpriteManifest::Shape::FRAME) {
            FillFrame(image, panel.rect, panel.tint);
        } else {
            FillShape(image, panel.rect, panel.tint, panel.shape, panel.outline);
            // The label keeps to the square inside the ellipse.
            Panel inside = panel;
            const int w = static_cast<int>(panel.rect.w * 0.7071f),
                      h = static_cast<int>(panel.rect.h * 0.7071f);
            inside.rect = {panel.rect.x + (panel.rect.w - w) / 2, panel.rect.y + (panel.rect.h - h) / 2, w,
                           h};
            if (panel.shape == SpriteManifest::Shape::DISC) DrawLabel(image, inside);
        }
    }
    return image;
}

PlaceholderArt::Tint PlaceholderArt::TintFor(std::string_view key) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : key) hash = (hash ^ c) * 16777619u;
    // HSV in whole numbers, so the colour is the same on every machine.
    const int hue = static_cast<int>(hash % 360);
    const int s = 110 + static_cast<int>((hash >> 9) % 31);
    const int v = 160 + static_cast<int>((hash >> 14) % 41);
    const int rem = (hue % 60) * 255 / 60;
    const int p = v * (255 - s) / 255;
    const int q = v * (255 - s * rem / 255) / 255;
    const int t = v * (255 - s * (255 - rem) / 255) / 255;
    auto rgb = [](int r, int g, int b) { return Tint{uint8_t(r), uint8_t(g), uint8_t(b)}; };
    switch (hue / 60) {
        case 0:
            return rgb(v, t, p);
        case 1:
            return rgb(q, v, p);
        case 2:
            return rgb(p, v, t);
        case 3:
            return rgb(p, q, v);
        case 4:
            return rgb(t, p, v);
        default:
            return rgb(v, p, q);
    }
}

PlaceholderArt::Tint PlaceholderArt::Darker(Tint tint) {
    return {uint8_t(tint[0] * 9 / 16), uint8_t(tint[1] * 9 / 16), uint8_t(tint[2] * 9 / 16)};
}

}  // namespace engine
