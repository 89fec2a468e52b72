/*
 * Caches a text's layout and its picture, and converts between local units and layout pixels.
 * Refresh reduces the settings to a key in whole pixels and lays the text out again only when that
 * key or the text differs; the size queries and Prepare call it first. Prepare then redraws the
 * picture only when the layout version, outline flag or baked colours differ. A line box is font
 * size / 10 local units tall, and scale_ is the number of layout pixels per local unit.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr int kMinLayoutPixels = 8;
constexpr int kMaxLayoutPixels = 512;

// Pixels per local unit to lay a text of this size out with: the world scale, held so that a
// line stays within kMinLayoutPixels..kMaxLayoutPixels (tiny or huge texts are then scaled).
float LayoutScale(float worldScale, float size) {
    if (!std::isfinite(worldScale)) worldScale = 0;
    const float pixels = size * worldScale / 10;
    // Callers pass a finite size above 0. Size 100 at scale 0.5 would be 5 pixels, so the result
    // is 0.8, giving 8; at scale 100 it would be 1000, so the result is 51.2, giving 512.
    if (pixels < kMinLayoutPixels) return kMinLayoutPixels * 10 / size;
    if (pixels > kMaxLayoutPixels) return kMaxLayoutPixels * 10 / size;
    return worldScale;
}

int ToPixels(float units) {
    // Written as a negation so that NaN also gives 0. The cap below keeps the conversion within
    // int range.
    if (!(units > 0)) return 0;
    return static_cast<int>(std::nearbyint(std::min(units, 1.0e8f)));
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::nearbyint((std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f) * 255));
}

// Lower-left corner of a w x h box placed by the anchor.
Vec2 BoxOrigin(TextAnchor anchor, float w, float h) {
    // The anchor point is the local origin and y points up, so upper anchors hang the box below
    // it. MIDDLE_CENTER with 40 x 10 gives -20, -5.
    switch (anchor) {
    case TextAnchor::UPPER_LEFT:
        return {0, -h};
    case TextAnchor::UPPER_CENTER:
        return {-w / 2, -h};
    case TextAnchor::UPPER_RIGHT:
        return {-w, -h};
    case TextAnchor::MIDDLE_LEFT:
        return {0, -h / 2};
    case TextAnchor::MIDDLE_CENTER:
        return {-w / 2, -h / 2};
    case TextAnchor::MIDDLE_RIGHT:
        return {-w, -h / 2};
    case TextAnchor::LOWER_LEFT:
        return {0, 0};
    case TextAnchor::LOWER_CENTER:
        return {-w / 2, 0};
    case TextAnchor::LOWER_RIGHT:
        return {-w, 0};
    }
    return {0, 0};
}

} // namespace

TextMesh::TextMesh() { RendererRegistry::Get().AddDrawable(this, DrawKind::TEXT, &registryIndex_); }

TextMesh::~TextMesh() { RendererRegistry::Get().RemoveDrawable(registryIndex_); }

float TextMesh::CurrentWorldScaleY() const {
    const SceneObject* object = Handle().Get();
    // The absolute value lets a mirrored object use the same layout as an unmirrored one.
    return object ? std::fabs(object->WorldMatrix().ScaleY()) : 1.0f;
}

void TextMesh::Refresh(float worldScaleY) const {
    // With autoSize the scale follows the largest size, so it stays fixed while smaller sizes are
    // tried.
    const float size = autoSize ? maxFontSize : fontSize;
    LayoutKey key;
    float scale = 1;
    // An unusable size is handled like empty text: the key keeps hasText false and the layout ends
    // up empty.
    if (!text.empty() && std::isfinite(size) && size > 0) {
        scale = LayoutScale(std::fabs(worldScaleY), size);
        key.hasText = true;
        key.face = face;
        // Font size 200 at scale 1.5 gives 30 pixels.
        key.maxPixels = std::clamp(ToPixels(size * scale / 10), 1, FontLibrary::kMaxPixelSize);
        key.minPixels = key.maxPixels;
        if (autoSize) {
            // Held to size at most, so the search range cannot be inverted.
            const float smallest = std::isfinite(minFontSize) ? std::min(minFontSize, size) : size;
            key.minPixels = std::clamp(ToPixels(smallest * scale / 10), 1, key.maxPixels);
            key.boxW = ToPixels(autoSizeBox.x * scale);
            key.boxH = ToPixels(autoSizeBox.y * scale);
        }
        key.wrapPixels = ToPixels(wrapWidth * scale);
        key.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1;
        key.alignment = alignment;
        key.autoSize = autoSize;
    }
    // Stored even when the layout is reused: size 100 at scales 1 and 1.02 both round to 10
    // pixels, but converting back to local units needs the current scale.
    scale_ = scale;
    if (hasLayout_ && key == layoutKey_ && (!key.hasText || text == layoutText_)) return;
    layoutText_ = key.hasText ? text : std::string();

    const auto compute = [&](int pixels) {
        return layout_.Compute(layoutText_, key.face, pixels, key.wrapPixels, key.lineSpacing, key.alignment);
    };
    if (!key.hasText) {
        compute(1);
    } else if (!key.autoSize) {
        compute(key.maxPixels);
    } else {
        // A box side of 0 or less sets no limit in that direction.
        const auto fits = [&]() {
            return (key.boxW <= 0 || layout_.Width() <= key.boxW) &&
                   (key.boxH <= 0 || layout_.Height() <= key.boxH);
        };
        // Largest fitting pixel size; the smallest when none fits.
        int lo = key.minPixels, hi = key.maxPixels, best = key.minPixels;
        bool fontOk = true;
        // Binary search, relying on larger sizes taking more room. For 8 to 20 with 13 the largest
        // that fits, it tries 14, 10, 12, 13.
        while (lo <= hi && fontOk) {
            const int mid = lo + (hi - lo) / 2;
            fontOk = compute(mid);
            if (fits()) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // The last size tried may have been too large, and layout_ must hold the chosen one.
        if (fontOk && layout_.PixelSize() != best) compute(best);
    }
    // Saved after a failed compute too, so a missing font is not requested again until the key or
    // text changes.
    layoutKey_ = key;
    hasLayout_ = true;
    // Part of the picture key, so a new layout forces Prepare to redraw the image.
    ++layoutVersion_;
}

void TextMesh::SetText(std::string utf8) {
    text = std::move(utf8);
    Refresh(CurrentWorldScaleY());
}

Rect TextMesh::LocalBounds() const {
    Refresh(CurrentWorldScaleY());
    const float w = layout_.Width() / scale_;
    const float h = layout_.Height() / scale_;
    const Vec2 origin = BoxOrigin(anchor, w, h);
    return {origin.x, origin.y, w, h};
}

Rect TextMesh::WorldBounds() const {
    const SceneObject* object = Handle().Get();
    return (object ? object->WorldMatrix() : Affine{}).ApplyBounds(LocalBounds());
}

float TextMesh::EffectiveFontSize() const {
    Refresh(CurrentWorldScaleY());
    if (layout_.Lines().empty()) return autoSize ? maxFontSize : fontSize;
    // Reverses the conversion in Refresh: 30 pixels at scale 1.5 is font size 200.
    return layout_.PixelSize() * 10 / scale_;
}

int TextMesh::LineCount() const {
    Refresh(CurrentWorldScaleY());
    return static_cast<int>(layout_.Lines().size());
}

const TextMesh::Picture* TextMesh::Prepare(float worldScaleY) {
    Refresh(worldScaleY);
    if (layout_.Lines().empty() || layout_.Width() <= 0) return nullptr;

    const auto clampAlpha = [](float a) { return std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 0.0f; };
    // Opacity goes on the texture, so a fade does not redraw the glyphs: bake the colours with
    // their alphas relative to the larger one.
    const float alpha =
        outlined ? std::max(clampAlpha(color.a), clampAlpha(outlineColor.a)) : clampAlpha(color.a);
    // Also guards the divisions below. Alphas 0.5 for the face and 0.25 for the outline give 0.5
    // here and are baked as 1 and 0.5, so fading both together keeps the key.
    if (alpha <= 0) return nullptr;
    PictureKey key;
    key.layoutVersion = layoutVersion_;
    key.outlined = outlined;
    // Compared as bytes, and the image is drawn from these same bytes, so a change too small to
    // alter a byte causes no redraw.
    key.colors = {ToByte(color.r),        ToByte(color.g),
                  ToByte(color.b),        ToByte(clampAlpha(color.a) / alpha),
                  ToByte(outlineColor.r), ToByte(outlineColor.g),
                  ToByte(outlineColor.b), ToByte(clampAlpha(outlineColor.a) / alpha)};
    if (!picture_.image || !(key == pictureKey_)) {
        const auto& c = key.colors;
        const Color faceColor = Color::FromBytes(c[0], c[1], c[2], c[3]);
        const Color edgeColor = Color::FromBytes(c[4], c[5], c[6], c[7]);
        picture_.image = layout_.Rasterize(outlined, faceColor, edgeColor, pictureBoxRect_);
        pictureKey_ = key;
    }
    if (!picture_.image) return nullptr;

    const float w = layout_.Width() / scale_;
    const float h = layout_.Height() / scale_;
    const Vec2 origin = BoxOrigin(anchor, w, h);
    const Rect& t = pictureBoxRect_;
    // Flips from y-down pixels to y-up units. With origin.y -30, h 30, scale 2, t.y -4 and t.h 68,
    // the top is 2 and the lower edge -32.
    const float top = origin.y + h - t.y / scale_;
    picture_.localRect = {origin.x + t.x / scale_, top - t.h / scale_, t.w / scale_, t.h / scale_};
    picture_.alpha = alpha;
    // Points at a member that the next Prepare overwrites.
    return &picture_;
}

void TextMesh::ApplySettings(const ComponentSettings& settings) {
    // Fields are only stored here; the next Refresh or Prepare notices changes through its key.
    ReadRendererSettings(settings, *this);
    ReadSetting(settings, "text", text);
    ReadEnumSetting(settings, "face", face, {"LATIN", "CHINESE"});
    ReadSetting(settings, "outlined", outlined);
    ReadSetting(settings, "fontSize", fontSize);
    ReadColorSetting(settings, "color", color);
    ReadColorSetting(settings, "outlineColor", outlineColor);
    ReadEnumSetting(settings, "anchor", anchor,
                    {"UPPER_LEFT", "UPPER_CENTER", "UPPER_RIGHT", "MIDDLE_LEFT", "MIDDLE_CENTER",
                     "MIDDLE_RIGHT", "LOWER_LEFT", "LOWER_CENTER", "LOWER_RIGHT"});
    ReadEnumSetting(settings, "alignment", alignment, {"LEFT", "CENTER", "RIGHT"});
    ReadSetting(settings, "wrapWidth", wrapWidth);
    ReadSetting(settings, "lineSpacing", lineSpacing);
    ReadSetting(settings, "autoSize", autoSize);
    ReadSetting(settings, "minFontSize", minFontSize);
    ReadSetting(settings, "maxFontSize", maxFontSize);
    ReadVec2Setting(settings, "autoSizeBox", autoSizeBox);
}

} // namespace engine
