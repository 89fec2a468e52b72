#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/TextLayout.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Math.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Which point of the text's box sits at the object's position.
enum class TextAnchor : int {
    UPPER_LEFT = 0,
    UPPER_CENTER = 1,
    UPPER_RIGHT = 2,
    MIDDLE_LEFT = 3,
    MIDDLE_CENTER = 4,
    MIDDLE_RIGHT = 5,
    LOWER_LEFT = 6,
    LOWER_CENTER = 7,
    LOWER_RIGHT = 8,
};

// A UTF-8 text drawn at its object.
//
// Size convention: one line of a text is fontSize / 10 local units tall, so in world units
// fontSize * object scale / 10; size 40 on an object of world scale 12.25 is about 49 pixels
// tall. Lines are lineSpacing times that apart. Glyphs are rasterised at that final pixel size
// (fontSize * |world scale y| / 10, rounded) so they stay crisp, and the picture is kept until
// the text, face, size, colours or wrapping change. Below 8 pixels or above 512 the text is
// rasterised at that limit and scaled.
//
// Bounds are measured on demand, headless too (no window needed), from the current world scale.
// A face whose font file is missing logs one error and draws nothing.
//
// Template settings: "text", "face" ("LATIN" | "CHINESE"), "outlined", "fontSize", "anchor"
// ("UPPER_LEFT" ... "LOWER_RIGHT"), "alignment" ("LEFT" | "CENTER" | "RIGHT"), "wrapWidth",
// "lineSpacing", "color", "outlineColor", "autoSize", "minFontSize", "maxFontSize",
// "autoSizeBox" [w, h], and the Renderer's "visible" and "maskInteraction".
class TextMesh : public Renderer {
public:
    TextMesh();
    ~TextMesh() override;

    // --- what is written ---
    // UTF-8; '\n' starts a new line.
    std::string text;
    FontFace face = FontFace::LATIN;
    // Draws an outline of outlineColor under the glyphs (about a sixteenth of the line height).
    bool outlined = false;
    // Line height in tenths of a local unit (see the size convention above). Ignored with autoSize.
    float fontSize = 40;
    // Colour and opacity of the glyphs, 0..1.
    Color color;
    // Colour and opacity of the outline, 0..1.
    Color outlineColor{0, 0, 0, 1};

    // --- layout ---
    TextAnchor anchor = TextAnchor::MIDDLE_CENTER;
    // Placement of each line inside the text's box.
    TextAlignment alignment = TextAlignment::CENTER;
    // Width in local units (before the object's scale) at which lines wrap; 0: no wrapping.
    float wrapWidth = 0;
    // Distance between line tops as a multiple of the line height, 0..10.
    float lineSpacing = 1;
    // On: the largest size in minFontSize..maxFontSize whose box fits autoSizeBox is used.
    bool autoSize = false;
    float minFontSize = 10;
    float maxFontSize = 40;
    // Local units; a side of 0 is not limited.
    Vec2 autoSizeBox;

    // --- measuring ---
    // Sets the text and measures it at once.
    void SetText(std::string utf8);
    // Box of the lines in local units, placed by the anchor; 0 x 0 at the origin when empty.
    Rect LocalBounds() const;
    // Bounding box of LocalBounds under the object's current world matrix.
    Rect WorldBounds() const;
    // The size in use: fontSize, or the size autoSize chose.
    float EffectiveFontSize() const;
    // Number of laid-out lines (0 for an empty text).
    int LineCount() const;

    // --- drawing (for the render system) ---
    struct Picture {
        std::shared_ptr<const Image> image;
        // Where the image goes in local units (lower-left corner and size).
        Rect localRect;
        // Opacity the image is drawn with, 0..1.
        float alpha = 1;
    };
    // Brings layout and picture up to date for a world y scale; null when nothing shows.
    const Picture* Prepare(float worldScaleY);

    void ApplySettings(const ComponentSettings& settings) override;

private:
    struct LayoutKey {
        bool hasText = false;
        FontFace face = FontFace::LATIN;
        int minPixels = 0, maxPixels = 0;
        int wrapPixels = 0;
        int boxW = 0, boxH = 0;
        float lineSpacing = 1;
        TextAlignment alignment = TextAlignment::CENTER;
        bool autoSize = false;
        bool operator==(const LayoutKey&) const = default;
    };
    struct PictureKey {
        uint64_t layoutVersion = 0;
        bool outlined = false;
        std::array<uint8_t, 8> colors{};
        bool operator==(const PictureKey&) const = default;
    };

    // Lays out for this world y scale when anything that shapes the lines changed.
    void Refresh(float worldScaleY) const;
    float CurrentWorldScaleY() const;

    mutable TextLayout layout_;
    mutable LayoutKey layoutKey_;
    mutable std::string layoutText_;
    mutable bool hasLayout_ = false;
    mutable uint64_t layoutVersion_ = 0;
    // World pixels per local unit the layout is read with.
    mutable float scale_ = 1;
    PictureKey pictureKey_;
    Picture picture_;
    Rect pictureBoxRect_;
    uint32_t registryIndex_ = 0;
};

} // namespace engine
