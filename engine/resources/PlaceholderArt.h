#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteManifest.h"

namespace engine {

// Stand-in pictures for sprites that have no image file: tinted panels with a darker outline and
// a short label, so layouts come out right and screens stay legible. The output depends only on
// the arguments (and the installed label font): the same bytes on every run. Main thread only.
class PlaceholderArt {
public:
    using Tint = std::array<uint8_t, 3>;

    // One outlined, labelled rectangle of a placeholder image.
    struct Panel {
        // Pixels of the image, from its top-left corner; clipped to the image.
        PixelRect rect;
        // Fill colour; the outline is Darker(tint).
        Tint tint{};
        // Drawn centred, shrunk and shortened to fit; empty, or a panel too small, draws none.
        std::string label;
        // A disc or ring clears its rectangle to transparent and fills the ellipse inside it
        // (a ring leaves its middle 60 % open); a star fills a five-pointed star and a shine a
        // burst of fading rays likewise; the label is kept inside the shape (a shine has none).
        SpriteManifest::Shape shape = SpriteManifest::Shape::RECT;
        // Without it the panel is one flat tint, for pictures that are stretched far (an outline
        // stretched with them would become a thick band).
        bool outline = true;
    };

    // Outline width in pixels, inside each panel's rectangle.
    static constexpr int kOutline = 2;
    // The label font (DejaVu Sans Bold).
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // A width x height image (1..4096 each; otherwise empty) filled with `background`, then each
    // panel in order; opaque unless a panel has a shape other than a rectangle. Without the label font the
    // panels have no labels (one error line per run).
    static Image Draw(int width, int height, Tint background, const std::vector<Panel>& panels);

    // A tint from a stable hash of the key: mid-bright, moderately saturated, never random.
    static Tint TintFor(std::string_view key);
    // The outline colour of a tint: each channel at 9/16.
    static Tint Darker(Tint tint);
};

}  // namespace engine
