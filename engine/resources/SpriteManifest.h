#pragma once

// The sprite manifest: every sprite, sprite sheet and sprite atlas the game loads, with its pixel
// size, pivot and slicing. Every file matching <assets>/GFX/**/*.sprites.json is read, in path
// order, and merged; a path listed twice is one error line and the first listing wins. A file
// that is not valid JSON is one error line and is skipped; so is each bad entry.
//
//   {
//     "sprites": {
//       "GFX/Demo/star": {"size": [96, 96], "pivot": [0.5, 0.5], "color": [230, 190, 40], "label": "*"}
//     },
//     "sheets": {
//       "GFX/Demo/digits": {"size": [400, 80], "cell": [80, 80], "count": 5},
//       "GFX/Demo/parts":  {"size": [64, 32], "cells": [{"name": "left", "rect": [0, 0, 32, 32]},
//                                                       {"name": "right", "rect": [32, 0, 32, 32]}]}
//     },
//     "atlases": {
//       "dishes":       {"cell": [128, 128], "sprites": ["dish_soup", "dish_burger"]},
//       "tiles_base_1": {"cell": [252, 252], "columns": 10, "prefix": "tile_", "count": 100}
//     }
//   }
//
// - Keys are resource paths without extension; an image file at <assets>/<path>.png replaces
//   the placeholder the engine draws otherwise.
// - "size" [w, h]: pixel size, 1..4096 each. Required for sprites and sheets.
// - "pivot" [x, y]: fraction of the size from the lower-left corner; default [0.5, 0.5]. Cells of
//   sheets and atlases inherit it unless a cell gives its own.
// - "color" [r, g, b] (0..255): placeholder tint; default a stable hash of the path.
// - "shape" ("RECT" | "DISC" | "RING" | "STAR" | "SHINE" | "FRAME"): the placeholder's outline in each cell;
//   default RECT. A disc or ring fills the ellipse inside its cell and leaves the rest transparent;
//   a star is a five-pointed star with its points at 90 % of the half size (the margin of an
//   outlined icon); a shine is a burst of rays that dim with the square of the way out and fade to
//   nothing at 80 % of the half size, as a soft light picture does; a frame is a border along the
//   cell's edges with its middle open.
// - "alpha" (0..255): opacity of the placeholder's pixels, for stand-ins of see-through pictures
//   (light, shadows); default 255.
// - "inset" [x, y]: the placeholder's panel keeps this many pixels clear on the left and right and
//   on the top and bottom of each cell, the margin transparent, for pictures that do not fill
//   their frame (an icon with room around it, a glow, a thin line); default [0, 0]. A cell too
//   small for it keeps a panel of at least one pixel.
// - "outline" (bool): false draws the placeholder as one flat tint, for pictures stretched far
//   (a list's background), whose outline would grow into a thick band; default true.
// - "label": placeholder label; default the last path component. On a sheet or atlas it labels
//   every cell instead (default: the index of a grid cell, the name of a listed one); a listed
//   cell may give its own "label".
// - Sheets: "cell" [w, h] slices the size left to right, top to bottom into sub-sprites named
//   <last path component>_0, _1, ...; "count" keeps only the first n. Or "cells": a list of
//   {"name", "rect": [x, y, w, h] (from the top-left corner), "pivot"}.
// - Atlases: sprites by name. "cell" [w, h] with the names of "sprites" and then "prefix" + 0 ..
//   "count"-1, laid out left to right, top to bottom in "columns" columns (default: size width /
//   cell width when "size" is given, else the smallest square grid). Or "cells" as for sheets.
//   "size" is optional: it defaults to the grid's or the cells' extent.
// - At most 4096 cells per entry; every cell lies inside the size; names are unique per entry.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/scene/Math.h"

namespace engine {

class SpriteManifest {
public:
    enum class Kind : int { SPRITE = 0, SHEET = 1, ATLAS = 2 };
    // Outline of a placeholder cell: the whole rectangle, the ellipse inside it, or a ring.
    enum class Shape : int { RECT = 0, DISC = 1, RING = 2, STAR = 3, SHINE = 4, FRAME = 5 };

    // One sub-sprite of a sheet or atlas.
    struct Cell {
        // Sprite name: <file>_<index> for grid sheets, the listed name otherwise.
        std::string name;
        // Pixels of the entry's image, from its top-left corner; inside the entry's size.
        PixelRect rect;
        // Fraction of the cell from its lower-left corner.
        Vec2 pivot{0.5f, 0.5f};
        // Placeholder label: the index for grid sheets, the name otherwise.
        std::string label;
    };

    struct Entry {
        Kind kind = Kind::SPRITE;
        // Resource path, the manifest key.
        std::string path;
        // Image size in pixels, 1..4096 each.
        int width = 0;
        int height = 0;
        // Fraction of the size from the lower-left corner (plain sprites).
        Vec2 pivot{0.5f, 0.5f};
        // Placeholder tint (0..255 per channel); none: derived from the path.
        std::optional<std::array<uint8_t, 3>> color;
        // Placeholder label; the last path component unless the manifest gives one.
        std::string label;
        // Placeholder outline of every cell.
        Shape shape = Shape::RECT;
        // Placeholder opacity, 0..255.
        uint8_t alpha = 255;
        // Transparent margin of the placeholder inside each cell, in pixels.
        int insetX = 0;
        int insetY = 0;
        // Placeholder panels drawn with their darker outline.
        bool outline = true;
        // Sheets and atlases: sub-sprites in order. Empty for plain sprites.
        std::vector<Cell> cells;
        // The manifest file that listed it, for messages.
        std::string source;
    };

    // Maximum width or height of an entry, in pixels.
    static constexpr int kMaxSize = 4096;
    // Maximum number of cells of one sheet or atlas.
    static constexpr int kMaxCells = 4096;

    // The last component of a resource path ("GFX/Demo/star" -> "star"): the default sprite name
    // and label.
    static std::string FileName(std::string_view path);

    // Forgets every entry and reads every *.sprites.json under <root>/GFX, in path order.
    void LoadFolder(const std::string& root);
    // Merges one manifest file's text; `source` names the file in messages. False (one error line)
    // if the text is not a JSON object (comments are allowed). Bad entries and duplicates each
    // write one error line.
    bool AddText(std::string_view text, const std::string& source);
    void Clear();

    // The entry for a resource path, or null. Good until the next LoadFolder, AddText or Clear.
    const Entry* Find(std::string_view path) const;
    size_t Count() const { return entries_.size(); }
    // Every listed path, in the order the entries were read.
    const std::vector<std::string>& Paths() const { return order_; }

private:
    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::string> order_;
};

}  // namespace engine
