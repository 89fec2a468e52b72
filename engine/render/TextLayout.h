#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Math.h"

namespace engine {

// How the lines of a text line up with each other.
enum class TextAlignment : int { LEFT = 0, CENTER = 1, RIGHT = 2 };

// Lines of a UTF-8 text at one pixel size, and their pixels. All numbers are pixels in a
// y-down box whose top-left is (0, 0): each line is a box pixelSize tall, lines are
// pixelSize * lineSpacing apart, and glyphs are centred on their line box. Lines break at
// '\n', and when wrapping at spaces or between CJK characters (a word longer than the wrap
// width breaks between letters).
class TextLayout {
public:
    struct Line {
        size_t begin = 0, end = 0; // byte range of the text, trailing spaces dropped
        int x = 0;                 // left edge after alignment
        int top = 0;               // top of the line box
        int width = 0;             // advance width
    };

    // Lays the text out; wrapWidth <= 0 means no wrapping. False (and an empty layout) when
    // the face's font is missing.
    bool Compute(std::string_view text, FontFace face, int pixelSize, int wrapWidth, float lineSpacing,
                 TextAlignment alignment);

    int PixelSize() const { return pixelSize_; }
    // Size of the box around all lines; 0 x 0 for an empty text.
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<Line>& Lines() const { return lines_; }

    // Draws the laid-out lines: face colour over an outline of outlineColor when outlined
    // (about pixelSize / 16 thick). Colours are clamped to 0..1 and baked in. textureRect
    // receives where the image lies in box pixels (it may reach past the box: descenders,
    // outline). Null when there is nothing to draw.
    std::shared_ptr<Image> Rasterize(bool outlined, Color faceColor, Color outlineColor,
                                     Rect& textureRect) const;

    // Longest texture side made, in pixels; longer texts are cut off.
    static constexpr int kMaxTextureSide = 8192;

private:
    int Measure(TTF_Font* font, size_t begin, size_t end) const;
    void WrapParagraph(TTF_Font* font, size_t begin, size_t end, int wrapWidth);

    std::string text_;
    FontFace face_ = FontFace::LATIN;
    int pixelSize_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<Line> lines_;
    mutable std::string scratch_;
};

} // namespace engine
