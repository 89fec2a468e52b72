// Makes the combat tile maps: five TMX documents per area (50 in all) with their tile sets, the
// placeholder tile images the game's atlases and the Tiled editor both show, and the sprite
// manifest of the tile atlases and the decoration stand-ins.
//
//   make_maps [assets root] [--seed N]     (default: the build's asset folder and seed)
//
// Writes <root>/Maps/map_<area>_<n>.tmx, the .tsx tile sets and .png images beside them, and
// <root>/GFX/Map/map.sprites.json. Everything follows from the seed through a small integer
// generator of its own and whole-number geometry, so every run writes the same bytes and the
// committed files can be checked against a fresh run.
//
// What the maps hold, as the playfield reads them: orthogonal maps of 252-pixel tiles; the
// tile sets "base...", "overlay..." and "objects"; CSV layers "base" and "overlay" of plain tile
// numbers; tile objects with gid, x, y and width. Water is drawn with the overlay tiles whose
// water masks say where the water is; deep water lies only in clean rectangles inside ponds;
// swamp is swamp ground without overlay; mothership walls stand on the half-tile grid. Every map
// holds the mission markers its stages need (at least six), and the first map of the first area
// keeps the combat drill's ground open.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "combat/playfield/Decoration.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/MapManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;
using DecorationType = Decoration::DecorationType;
using Mission = LevelDataManager::LevelData::CommanderMissionType;

// Tile edge in playfield units, 252 according to the header above. The thirds used for water masks
// and the half-tile wall grid below both rely on it dividing evenly by 3 and by 2.
constexpr int T = PlayfieldManager::TILESIZE;
// Step of the wall grid, 126 for a 252 tile. Two wall cells span one map cell, so PlaceWalls works
// on a grid of 2w by 2h.
constexpr int HALF = T / 2;
constexpr uint64_t kDefaultSeed = 20260314;

// Tile-set images: 8 x 8 tiles of 252 pixels; the object set 20 columns of 128-pixel tiles.
constexpr int kSetColumns = 8;
// Tile count of one base or overlay set. It also spaces the first gids below, so changing it
// renumbers every overlay and object gid in the maps.
constexpr int kSetTiles = 64;
constexpr int kObjectTile = 128;
constexpr int kObjectColumns = 20;
// Highest decoration number that has a tile. Type v sits at tile v - 1, so a new type above 301
// needs this count raised before ObjectImage can draw it in a tile of its own.
constexpr int kObjectTiles = 301;
// First tile numbers of the three tile sets in every map.
constexpr int kBaseFirstGid = 1;
// With 64 tiles per set the overlay starts at gid 65 and the objects at 129. Overlay id 10 is
// therefore written as 74 and decoration type 3 as 131.
constexpr int kOverlayFirstGid = kBaseFirstGid + kSetTiles;
constexpr int kObjectFirstGid = kOverlayFirstGid + kSetTiles;

// --- a seeded generator of whole numbers (splitmix64) ---

class Rng {
public:
    // One stream feeds a whole map, so the order of draws is part of the result. Adding, removing
    // or moving a single draw changes everything chosen after it on that map.
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        // The state moves on by a fixed odd step and the lines below only mix a copy of it. The
        // sums and products are meant to wrap at 64 bits, which is well defined for unsigned
        // numbers.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in [lo, hi).
    int Range(int lo, int hi) {
        // The upper end is exclusive: Range(20, 29) gives 20 to 28. An empty range returns lo
        // without drawing, so the stream does not advance in that case.
        return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
    }
    // Range yields 0 to 99, so 0 percent never holds and 100 always does; both still consume one
    // draw.
    bool Chance(int percent) { return Range(0, 100) < percent; }

private:
    uint64_t state_;
};

// --- pictures ---

struct Rgba {
    // Colours are opaque unless told otherwise, while a fresh Canvas is zero throughout and so
    // fully transparent. Whatever a tile leaves unpainted stays see-through.
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Percentages under 100 darken and those above lighten. The clamp keeps a bright channel from
// wrapping: 214 at 135 percent would be 288 and becomes 255. Alpha is left alone.
Rgba Shade(Rgba c, int percent) {
    auto s = [percent](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * percent / 100, 0, 255)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

class Canvas {
public:
    // Pixels are stored row by row from the top, four bytes each. The widening to size_t comes
    // first so that the product is not computed in int.
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0) {}
    int Width() const { return w_; }
    int Height() const { return h_; }
    // A rectangle from the top-left corner, clipped to the canvas.
    void Fill(int x, int y, int w, int h, Rgba c) {
        // The clipping is to the whole canvas and not to one tile. A drawing that runs over its
        // tile's edge would paint into the neighbouring tile of the atlas, so the callers keep
        // their offsets small enough.
        for (int yy = std::max(y, 0); yy < std::min(y + h, h_); ++yy)
            for (int xx = std::max(x, 0); xx < std::min(x + w, w_); ++xx) {
                // The pixel is replaced, not blended, so later fills cover earlier ones and the
                // order of drawing decides what shows.
                uint8_t* p = &px_[(static_cast<size_t>(yy) * w_ + xx) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
    }
    // The four bands of thickness t lie inside the rectangle, so a frame drawn at a tile's own
    // size does not touch its neighbours.
    void Frame(int x, int y, int w, int h, int t, Rgba c) {
        Fill(x, y, w, t, c);
        Fill(x, y + h - t, w, t, c);
        Fill(x, y, t, h, c);
        Fill(x + w - t, y, t, h, c);
    }
    const std::vector<uint8_t>& Pixels() const { return px_; }

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

// PNG stores its numbers with the highest byte first, hence the shifts 24, 16, 8 and 0 whatever
// the byte order of the machine.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// A PNG chunk is length, type, data and checksum. The length counts the data alone, while the
// checksum covers type and data, which is why those two are first joined in body.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// An RGBA PNG; every row after the first is stored as the difference to the row above, which
// the flat placeholder art turns into long runs of zeros.
std::vector<uint8_t> EncodePng(const Canvas& c) {
    const size_t stride = static_cast<size_t>(c.Width()) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * c.Height());
    const std::vector<uint8_t>& px = c.Pixels();
    for (int y = 0; y < c.Height(); ++y) {
        const uint8_t* row = &px[stride * y];
        // Each row begins with its filter byte: 0 stores the row as it is, 2 stores differences to
        // the row above. The first row has none above it and takes 0.
        raw.push_back(y == 0 ? 0 : 2);
        // The cast makes the difference wrap at 256, as the Up filter requires. A 10 under a 250
        // gives -240, stored as 16; the decoder adds 250 and 16 and gets 266, which wraps back to
        // 10.
        for (size_t i = 0; i < stride; ++i)
            raw.push_back(static_cast<uint8_t>(y == 0 ? row[i] : row[i] - row[i - stride]));
    }
    // compressBound gives the worst-case size for the buffer. compress2 then writes the real
    // length back into size, and the resize cuts the unused tail off before it can reach the IDAT
    // chunk.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(size);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(c.Width()));
    PutU32(header, static_cast<uint32_t>(c.Height()));
    // The rest of the header after width and height: 8 bits per channel, colour type 6 for RGBA,
    // then the standard compression and filter methods and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

// --- the three looks of the land ---

enum class Theme : int { FARMLAND = 0, SWAMP = 1, MOTHERSHIP = 2 };

// Areas count from 0 here but from 1 in the file names. Swamp areas 3 and 7 are thus written as
// map_4_n and map_8_n, and the mothership starts at map_9_n.
Theme ThemeOf(int area) {
    if (area == 3 || area == 7) return Theme::SWAMP;
    if (area >= 8) return Theme::MOTHERSHIP;
    return Theme::FARMLAND;
}

// Ground ids (tile number + 1) the generator paints with: plain ground, its variants, paths.
constexpr int kGround[] = {1, 2, 3, 4};
// The painting code draws from these lists with their lengths written out, such as Range(0, 5)
// here and Range(0, 8) for the swamp ids. A list that grows or shrinks needs its Range changed
// with it.
constexpr int kGroundVariant[] = {7, 8, 9, 10, 11};
constexpr int kPath[] = {15, 16, 17, 18, 19};
constexpr int kSwampGround[] = {5, 6, 12, 13, 14, 20, 21, 22};
// Overlay ids of the flowers and stones strewn on farmland.
constexpr int kFlowers[] = {5, 6, 7, 8};

// The picture of a ground tile: its colour by theme and id.
Rgba GroundColour(Theme theme, int id) {
    // Ids that are in neither list get the plain colour, so the unused tiles of a set are still
    // filled. A path id is tested first and wins over the variant colour.
    const bool variant =
        std::find(std::begin(kGroundVariant), std::end(kGroundVariant), id) != std::end(kGroundVariant);
    const bool path = std::find(std::begin(kPath), std::end(kPath), id) != std::end(kPath);
    switch (theme) {
        case Theme::FARMLAND:
            return path ? Rgba{164, 132, 88} : variant ? Rgba{86, 138, 58} : Rgba{100, 154, 66};
        case Theme::SWAMP:
            return path ? Rgba{118, 100, 70} : variant ? Rgba{96, 104, 60} : Rgba{108, 116, 68};
        case Theme::MOTHERSHIP:
            return path ? Rgba{84, 78, 104} : variant ? Rgba{100, 104, 118} : Rgba{114, 118, 132};
    }
    return {};
}

// Paints tile t of the atlas, counted from 0 along the rows, while the ids in the maps are one
// higher. Tile 9 is id 10 and starts at (252, 252).
void DrawBaseTile(Canvas& c, Theme theme, int t) {
    const int id = t + 1;
    const int x0 = (t % kSetColumns) * T;
    const int y0 = (t / kSetColumns) * T;
    if (PlayfieldManager::IsSwampBaseID(id)) {
        // Swamp: dark mud with puddles, the same in every set, because it is swamp wherever no
        // overlay covers it.
        const Rgba mud{60, 76, 42};
        c.Fill(x0, y0, T, T, mud);
        // The puddles are placed by arithmetic on the id and not by the generator, so the pictures
        // are the same for any seed. The farthest one ends at 24 + 149 + 70 = 243 across and 204
        // down, inside the 252 tile.
        for (int k = 0; k < 3; ++k)
            c.Fill(x0 + 24 + ((id * 37 + k * 71) % 150), y0 + 30 + k * 70, 70, 34, Rgba{44, 60, 46});
        c.Frame(x0, y0, T, T, 2, Shade(mud, 85));
        return;
    }
    const Rgba ground = GroundColour(theme, id);
    c.Fill(x0, y0, T, T, ground);
    if (theme == Theme::MOTHERSHIP) {
        // Floor plates.
        c.Frame(x0 + 8, y0 + 8, T - 16, T - 16, 4, Shade(ground, 82));
        c.Fill(x0 + T / 2 - 2, y0 + 8, 4, T - 16, Shade(ground, 88));
    } else {
        // Six specks, alternately lighter and darker than the ground. The modulo keeps each start
        // at 231 or less, so a speck of 12 ends by 243 and stays in its own tile.
        for (int k = 0; k < 6; ++k) {
            const int sx = (id * 53 + k * 97) % (T - 20);
            const int sy = (id * 31 + k * 61) % (T - 20);
            c.Fill(x0 + sx, y0 + sy, 12, 12, Shade(ground, k % 2 ? 84 : 112));
        }
    }
    c.Frame(x0, y0, T, T, 2, Shade(ground, 92));
}

// Paints water, deep water or flowers, whichever the id stands for. An id that matches none of
// them leaves its tile transparent, so the ground below shows through.
void DrawOverlayTile(Canvas& c, Theme theme, int t) {
    const int id = t + 1;
    const int x0 = (t % kSetColumns) * T;
    const int y0 = (t / kSetColumns) * T;
    const bool swamp = theme == Theme::SWAMP;
    const Rgba water = swamp ? Rgba{74, 122, 112} : Rgba{64, 134, 214};
    const Rgba deep = swamp ? Rgba{38, 78, 74} : Rgba{28, 66, 150};
    const int third = T / 3;
    // A third of the tile is 84, and three of them fill 252 exactly, so water meets across tile
    // borders without a seam. Bit 4, for example, is column 1 of row 1 and paints the square at
    // (84, 84).
    if (const int mask = PlayfieldManager::GetWaterMask(id)) {
        // The water exactly where the mask says: bit 3 row + column, row 0 the top third.
        for (int bit = 0; bit < 9; ++bit)
            if (mask & (1 << bit))
                c.Fill(x0 + (bit % 3) * third, y0 + (bit / 3) * third, third, third, water);
        return;
    }
    if (PlayfieldManager::IsDeepWater(id) || PlayfieldManager::IsDeepWaterStart(id)) {
        c.Fill(x0, y0, T, T, deep);
        for (int k = 0; k < 3; ++k) c.Fill(x0 + 30 + k * 20, y0 + 50 + k * 70, 120, 6, Shade(deep, 135));
        return;
    }
    if (std::find(std::begin(kFlowers), std::end(kFlowers), id) != std::end(kFlowers)) {
        // Ids 5 to 8 pick one entry each through id - 5. The fourth, grey, is the stone among the
        // flowers.
        const Rgba petals[] = {{240, 220, 80}, {250, 250, 250}, {230, 120, 150}, {150, 150, 150}};
        for (int k = 0; k < 7; ++k)
            c.Fill(x0 + (id * 41 + k * 83) % (T - 16), y0 + (id * 29 + k * 59) % (T - 16), 14, 14,
                   petals[(id - 5) % 4]);
    }
}

// --- decoration looks: placeholder colour and size of each type ---

struct Look {
    // The manifest takes this size as it stands, while ObjectImage scales it down to fit a
    // 128-pixel tile.
    Rgba colour;
    int w, h;
};

// Tests run from top to bottom and the first match wins, so the listed numbers take precedence
// over the open ranges near the end. A type that appears nowhere still gets the sand-coloured
// default.
Look LookOf(int v) {
    auto in = [v](std::initializer_list<int> set) {
        return std::find(set.begin(), set.end(), v) != set.end();
    };
    if (in({3, 4, 5})) return {{40, 110, 50}, 220, 300};
    if (in({88, 89, 90, 91, 92, 93})) return {{54, 96, 60}, 230, 300};
    if (in({1, 83})) return {{84, 160, 70}, 150, 110};
    if (in({6, 7, 8, 9, 94, 61, 62})) return {{110, 176, 88}, 90, 80};
    if (in({10, 11, 12, 13, 14, 15})) return {{128, 88, 52}, 200, 90};
    if (in({16, 17, 18, 87})) return {{132, 132, 136}, 120, 90};
    if (in({19, 20, 21, 41, 42, 119, 120})) return {{222, 136, 44}, 80, 96};
    if (in({22, 24, 29, 32, 34, 35, 36, 58, 84, 85, 86})) return {{150, 84, 64}, 340, 300};
    if (in({23, 25, 33, 37, 49, 57, 103})) return {{196, 60, 52}, 190, 140};
    if (in({26, 27, 28, 68, 69, 79, 80, 190, 191, 192})) return {{214, 190, 80}, 230, 70};
    if (in({65, 70, 71, 72, 73, 74, 75, 76, 77, 78})) return {{212, 110, 170}, 220, 180};
    if (in({95, 96, 97, 98})) return {{122, 80, 170}, HALF, 150};
    if (in({99, 100, 101, 102})) return {{122, 80, 170}, 70, 150};
    if (in({104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114})) return {{60, 184, 196}, 130, 170};
    if (in({115, 116, 117})) return {{150, 200, 60}, 110, 90};
    if (in({51, 52, 53, 54, 55, 56})) return {{88, 88, 96}, 170, 110};
    if (in({38, 39, 40, 43, 44, 45, 46, 47, 48, 50})) return {{96, 110, 128}, 220, 110};
    if (v == static_cast<int>(DecorationType::MISSION_MARKER)) return {{230, 40, 40}, 80, 80};
    if (v >= 200 && v <= 217) return {{70, 66, 64}, 170, 110};
    if (v >= 250 && v <= 255) return {{240, 210, 60}, 130, 130};
    if (v >= 300) return {{240, 240, 240}, 120, 120};
    return {{180, 160, 120}, 120, 110};
}

// --- one map ---

struct Prop {
    DecorationType type;
    int x, y;  // ground point, playfield units (y up)
};

// Serves for the landing area, for the space already taken by props and for markers. Markers under
// comparison carry radius 0, because only their centres are measured.
struct Circle {
    int x, y, r;
};

// Plans one map in memory and then writes it as text. Build must run once before Tmx, which only
// reads the finished layers and props. Cells hold ids counted from 1, with 0 for an empty overlay
// cell; they become gids only on writing.
class MapPlan {
public:
    MapPlan(int area, int number, uint64_t seed) : area_(area), number_(number), rng_(seed) {}

    // The order of the steps matters. Ponds need an overlay that is still empty, swamp and flowers
    // avoid the water already laid, and walls, props and markers look for water and for each
    // other. Markers come last and have to fit into what is left.
    void Build() {
        theme_ = ThemeOf(area_);
        const bool tutorial = area_ == 0 && number_ == 1;
        // The first map of area 0 has a fixed size, so the drill rectangle below always lies in
        // the same place on it. Other maps are 20 to 28 cells wide and 14 to 20 high.
        w_ = tutorial ? 24 : rng_.Range(20, 29);
        h_ = tutorial ? 16 : rng_.Range(14, 21);
        base_.assign(static_cast<size_t>(w_ * h_), 0);
        overlay_.assign(static_cast<size_t>(w_ * h_), 0);
        // The middle of the map in playfield units with a free radius of 300. On the 24 by 16 map
        // this is (3024, 2016).
        centre_ = {w_ * T / 2, h_ * T / 2, 300};
        // Left, bottom, right and top of the ground to keep open. It lies wholly to the left of
        // that map's centre, which PlacePonds relies on when it picks a side.
        if (tutorial) drill_ = {{1450, 1050, 2600, 1950}};
        PaintGround();
        PlacePonds();
        if (theme_ == Theme::SWAMP) PaintSwamp();
        if (theme_ == Theme::FARMLAND) StrewFlowers();
        if (theme_ == Theme::MOTHERSHIP) PlaceWalls();
        PlaceProps();
        PlaceMarkers();
    }

    std::string Tmx() const {
        std::ostringstream o;
        const char* set = theme_ == Theme::SWAMP        ? "swamp"
                          : theme_ == Theme::MOTHERSHIP ? "mothership"
                                                        : "farmland";
        // Only two overlay sets exist, so mothership maps borrow the farmland one. They use it
        // just for ponds, as flowers are strewn on farmland alone.
        const char* overlaySet = theme_ == Theme::SWAMP ? "swamp" : "farmland";
        // The tile sets named here must exist in kTileSets under the same names. The layer ids 1
        // to 3 are used below, which makes 4 the next free one.
        o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          << "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
             "renderorder=\"right-down\" "
          << "width=\"" << w_ << "\" height=\"" << h_ << "\" tilewidth=\"" << T << "\" tileheight=\"" << T
          << "\" infinite=\"0\" nextlayerid=\"4\" nextobjectid=\"1\">\n"
          << " <tileset firstgid=\"" << kBaseFirstGid << "\" source=\"base_" << set << ".tsx\"/>\n"
          << " <tileset firstgid=\"" << kOverlayFirstGid << "\" source=\"overlay_" << overlaySet
          << ".tsx\"/>\n"
          << " <tileset firstgid=\"" << kObjectFirstGid << "\" source=\"objects.tsx\"/>\n";
        WriteLayer(o, 1, "base", base_, kBaseFirstGid);
        WriteLayer(o, 2, "overlay", overlay_, kOverlayFirstGid);
        o << " <objectgroup id=\"3\" name=\"objects\">\n";
        for (const Prop& p : props_) {
            // The document's point is the lower-left corner of the tile, y measured down.
            const int gid = kObjectFirstGid + static_cast<int>(p.type) - 1;
            // Moves the point from the middle of the prop's foot to the tile's left corner, 64 to
            // the left, and turns y over. On a map 16 cells high, a prop at y 1050 is written at
            // 4032 - 1050 = 2982.
            o << "  <object gid=\"" << gid << "\" x=\"" << p.x - kObjectTile / 2 << "\" y=\"" << h_ * T - p.y
              << "\" width=\"" << kObjectTile << "\"/>\n";
        }
        o << " </objectgroup>\n</map>\n";
        return o.str();
    }

private:
    // Cells in playfield rows (row 0 at the bottom); the layers are kept the same way and
    // turned to document rows when written.
    int& Base(int c, int r) { return base_[static_cast<size_t>(c + r * w_)]; }
    // Like Base, this does no bounds check, so a caller working near the edge has to ask InMap
    // first. A column outside the map would otherwise land in a neighbouring row.
    int& Over(int c, int r) { return overlay_[static_cast<size_t>(c + r * w_)]; }
    bool InMap(int c, int r) const { return c >= 0 && r >= 0 && c < w_ && r < h_; }

    static void WriteLayer(std::ostringstream& o, int id, const char* name, const std::vector<int>& ids,
                           int firstGid, int w, int h) {
        o << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << w << "\" height=\"" << h
          << "\">\n"
          << "  <data encoding=\"csv\">\n";
        // The document lists the top row first, while the layers keep the bottom row first. With
        // 16 rows, document row 0 is taken from row 15.
        for (int doc = 0; doc < h; ++doc) {
            const int r = h - 1 - doc;
            for (int c = 0; c < w; ++c) {
                const int v = ids[static_cast<size_t>(c + r * w)];
                // Gid 0 means an empty cell in TMX, so id 0 must stay 0 instead of being shifted.
                // Overlay id 48 becomes 47 + 65 = 112.
                o << (v > 0 ? v - 1 + firstGid : 0);
                // A comma follows each number but the very last, including those at the end of a
                // row, because the CSV data is one continuous list.
                if (c + 1 < w || doc + 1 < h) o << ',';
            }
            o << '\n';
        }
        o << "</data>\n </layer>\n";
    }
    void WriteLayer(std::ostringstream& o, int id, const char* name, const std::vector<int>& ids,
                    int firstGid) const {
        WriteLayer(o, id, name, ids, firstGid, w_, h_);
    }

    // A map point lies in the open ground the squad lands on or the combat drill uses.
    bool InClearZone(int x, int y, int margin) const {
        // Squared distances are compared, which avoids a root and keeps to whole numbers. With a
        // margin of 110 the radius is 410, and a point exactly that far away already counts as
        // outside.
        const int dx = x - centre_.x, dy = y - centre_.y;
        const int r = centre_.r + margin;
        if (dx * dx + dy * dy < r * r) return true;
        // Only the drill map has an entry here; on the others the list is empty and the circle
        // alone decides.
        for (const std::array<int, 4>& z : drill_)
            if (x > z[0] - margin && x < z[2] + margin && y > z[1] - margin && y < z[3] + margin) return true;
        return false;
    }
    // A cell lies wholly outside the clear zones.
    bool CellClear(int c, int r) const {
        // Tests nine points spaced 126 apart: corners, middles of the edges and the centre. The
        // far edges are included, so a cell that merely touches the open ground at one of these
        // points is refused too.
        for (int yy = r * T; yy <= (r + 1) * T; yy += T / 2)
            for (int xx = c * T; xx <= (c + 1) * T; xx += T / 2)
                if (InClearZone(xx, yy, 0)) return false;
        return true;
    }

    void PaintGround() {
        // Gives each cell a plain ground id first, so none stays 0 when the patches and the path
        // are painted over it.
        for (int r = 0; r < h_; ++r)
            for (int c = 0; c < w_; ++c) Base(c, r) = kGround[rng_.Range(0, 4)];
        // Patches of the variant ground.
        for (int n = rng_.Range(4, 8); n > 0; --n) {
            // The centre may lie on the edge, and InMap drops the part of the disc that falls
            // outside. A radius of 1 gives a cross of five cells, since the corners have distance
            // 1 + 1 = 2.
            const int cx = rng_.Range(0, w_), cy = rng_.Range(0, h_), rad = rng_.Range(1, 4);
            for (int r = cy - rad; r <= cy + rad; ++r)
                for (int c = cx - rad; c <= cx + rad; ++c)
                    if (InMap(c, r) && (c - cx) * (c - cx) + (r - cy) * (r - cy) <= rad * rad)
                        Base(c, r) = kGroundVariant[rng_.Range(0, 5)];
        }
        // A path across the map, through the landing point.
        const bool across = rng_.Chance(50);
        // The middle row or column contains the landing point. With 15 rows the centre is at y
        // 1890, and row 7 runs from 1764 to 2016.
        const int line = across ? h_ / 2 : w_ / 2;
        // Painted after the patches so that they cannot interrupt the path.
        for (int k = 0; k < (across ? w_ : h_); ++k)
            (across ? Base(k, line) : Base(line, k)) = kPath[rng_.Range(0, 5)];
    }

    // Ponds: full water with a shore ring, and deep water in the big ones.
    void PlacePonds() {
        // Gives none or one pond on the mothership and two or three elsewhere. The limit of 200
        // tries below ends the search on a cramped map, so this count is a goal and fewer ponds
        // may result.
        const int count = theme_ == Theme::MOTHERSHIP ? rng_.Range(0, 2) : rng_.Range(2, 4);
        for (int n = 0, tries = 0; n < count && tries < 200; ++tries) {
            // n rises only when a pond is drawn, so the big pond and the place beside the landing
            // point stay reserved until one has really been laid.
            const bool big = n == 0 && theme_ != Theme::MOTHERSHIP;
            const int iw = big ? rng_.Range(4, 7) : rng_.Range(2, 4);
            // Range(4, 5) can only yield 4, so a big pond is always four rows high and its deep
            // part two.
            const int ih = big ? rng_.Range(4, 5) : rng_.Range(2, 4);
            // The first pond lies beside the landing point, so the start of a mission shows water.
            const int cc = w_ / 2, cr = h_ / 2;
            // After 150 failed tries the first pond may lie anywhere, which leaves 50 tries for it
            // and the others.
            const bool near = n == 0 && tries < 150;
            // Ponds on the drill map go to the right, away from the drill ground on the left. The
            // random side is drawn only where there is no such ground.
            const bool right = drill_.empty() ? rng_.Chance(50) : true;
            // On the 24 by 16 map cc is 12, so a pond on the right starts at column 14 or 15.
            // Starting at 14, its shore begins at x 3276, only 252 from the centre and within the
            // radius of 300, so CellClear refuses it. Starting at 15 leaves 504.
            const int c0 = near ? (right ? cc + 2 + rng_.Range(0, 2) : cc - iw - 2 - rng_.Range(0, 2))
                                : rng_.Range(2, w_ - iw - 2);
            const int r0 = near ? cr - ih / 2 - rng_.Range(0, 2) : rng_.Range(2, h_ - ih - 2);
            // Keeps two cells free on each side: one for the shore ring and one more outside it.
            // The scan below therefore never leaves the map.
            if (c0 < 2 || r0 < 2 || c0 + iw + 2 > w_ || r0 + ih + 2 > h_) continue;
            // Apart from other water by a cell, and the shore clear of the open ground.
            bool free = true;
            // Looks at the pond and two cells around it. The overlay must be empty in the whole
            // area, but only the pond and its shore have to keep clear of the landing and drill
            // ground.
            for (int r = r0 - 2; r <= r0 + ih + 1 && free; ++r)
                for (int c = c0 - 2; c <= c0 + iw + 1 && free; ++c) {
                    const bool shore = r >= r0 - 1 && r <= r0 + ih && c >= c0 - 1 && c <= c0 + iw;
                    free = InMap(c, r) && Over(c, r) == 0 && (!shore || CellClear(c, r));
                }
            if (!free) continue;
            DrawPond(c0, r0, iw, ih, big);
            ++n;
        }
    }

    // The arguments describe the full water; the shore ring is drawn one cell outside it. The
    // caller must have made sure that this ring lies in the map, since nothing is checked here.
    void DrawPond(int c0, int r0, int iw, int ih, bool deep) {
        const int c1 = c0 + iw - 1, r1 = r0 + ih - 1;
        // Four tiles of full water, changed along the diagonals so that neighbouring cells differ
        // in id.
        const int full[] = {10, 11, 18, 19};
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) Over(c, r) = full[(c + r) % 4];
        for (int c = c0; c <= c1; ++c) {
            // Rows count upwards, so r1 + 1 is the shore above the pond, and its water must lie at
            // the bottom of the tile to join the pond. The ids alternate between 2 and 3 here and
            // between 26 and 27 below.
            Over(c, r1 + 1) = 2 + (c % 2);   // water in the bottom row
            Over(c, r0 - 1) = 26 + (c % 2);  // water in the top row
        }
        for (int r = r0; r <= r1; ++r) {
            Over(c0 - 1, r) = r % 2 ? 12 : 20;  // water in the right column
            Over(c1 + 1, r) = r % 2 ? 9 : 17;   // water in the left column
        }
        // The corners close the ring, in the order upper left, upper right, lower left and lower
        // right.
        Over(c0 - 1, r1 + 1) = 1;
        Over(c1 + 1, r1 + 1) = 4;
        Over(c0 - 1, r0 - 1) = 25;
        Over(c1 + 1, r0 - 1) = 28;
        if (deep) {
            // A clean rectangle: its start tile at the lower left, continuation tiles elsewhere,
            // a ring of full water around it.
            for (int r = r0 + 1; r <= r1 - 1; ++r)
                for (int c = c0 + 1; c <= c1 - 1; ++c) Over(c, r) = 48;
            // Must follow the loop, which has just filled this cell with the continuation tile. A
            // pond of 5 by 4 has 3 by 2 deep cells: this start tile and five continuation tiles.
            Over(c0 + 1, r0 + 1) = 59;
        }
        // Ducks on the water, reeds on the shore (neither has a collider).
        if (theme_ != Theme::MOTHERSHIP && rng_.Chance(60))
            props_.push_back({rng_.Chance(50) ? DecorationType::RUBBER_DUCK_1 : DecorationType::RUBBER_DUCK_2,
                              c0 * T + T / 2, r0 * T + T / 3});
        // One to three reeds, each on the left or right shore. They stand a quarter tile from the
        // outer edge, because the water of a shore tile lies on the side facing the pond.
        for (int k = rng_.Range(1, 4); k > 0; --k) {
            const int side = rng_.Range(0, 2);
            const int c = side ? c0 - 1 : c1 + 1;
            const int r = rng_.Range(r0, r1 + 1);
            props_.push_back({k % 2 ? DecorationType::REED_1 : DecorationType::REED_2,
                              c * T + (side ? T / 4 : 3 * T / 4), r * T + T / 2});
        }
        ponds_.push_back({c0 - 1, r0 - 1, c1 + 1, r1 + 1});
    }

    void PaintSwamp() {
        for (int n = rng_.Range(4, 7); n > 0; --n) {
            // Radius 1 or 2. The extra 1 in the test below makes the patches fuller than those of
            // PaintGround: radius 1 fills the whole square of nine, and radius 2 takes in cells
            // such as (2, 1) but not the corner (2, 2).
            const int cx = rng_.Range(1, w_ - 1), cy = rng_.Range(1, h_ - 1), rad = rng_.Range(1, 3);
            // Cells with an overlay are passed over, so ponds and their shores keep the ground
            // they had.
            for (int r = cy - rad; r <= cy + rad; ++r)
                for (int c = cx - rad; c <= cx + rad; ++c)
                    if (InMap(c, r) && Over(c, r) == 0 &&
                        (c - cx) * (c - cx) + (r - cy) * (r - cy) <= rad * rad + 1)
                        Base(c, r) = kSwampGround[rng_.Range(0, 8)];
        }
    }

    void StrewFlowers() {
        // Six to eleven attempts without a retry. A cell that holds water, a flower or swamp
        // ground is skipped, so fewer may appear.
        for (int n = rng_.Range(6, 12); n > 0; --n) {
            const int c = rng_.Range(0, w_), r = rng_.Range(0, h_);
            if (Over(c, r) == 0 && !PlayfieldManager::IsSwampBaseID(Base(c, r)))
                Over(c, r) = kFlowers[rng_.Range(0, 4)];
        }
    }

    // Water under a map point (or within `margin` of it).
    bool NearWater(int x, int y, int margin) const {
        // Samples a square of three by three points, margin apart. No tile can slip between them
        // as long as the margin is not above the tile size; the largest one in use is 220 against
        // 252. With margin 0 the step becomes 1 and a single point is tested.
        for (int yy = y - margin; yy <= y + margin; yy += std::max(margin, 1))
            for (int xx = x - margin; xx <= x + margin; xx += std::max(margin, 1)) {
                const int c = xx / T, r = yy / T;
                // The sign has to be tested on the coordinate itself. Whole-number division rounds
                // towards zero, so -100 / 252 is 0 and would pass for the first column.
                if (xx < 0 || yy < 0 || !InMap(c, r)) continue;
                // Shore tiles have a water mask and count as water as a whole, even on their dry
                // side. Flowers do not.
                const int id = overlay_[static_cast<size_t>(c + r * w_)];
                if (PlayfieldManager::GetWaterMask(id) != 0 || PlayfieldManager::IsDeepWater(id) ||
                    PlayfieldManager::IsDeepWaterStart(id))
                    return true;
            }
        return false;
    }
    // Two circles may touch but not overlap. The check runs over everything in taken_, so whoever
    // places something must enter it there for later props to respect it.
    bool Crowded(int x, int y, int r) const {
        for (const Circle& o : taken_) {
            const int dx = x - o.x, dy = y - o.y, d = r + o.r;
            if (dx * dx + dy * dy < d * d) return true;
        }
        return false;
    }

    // Mothership walls: straight runs on the half-tile grid, apart from each other.
    void PlaceWalls() {
        // One flag per half-tile cell, 2w by 2h. It is local because later steps see the walls
        // through taken_.
        std::vector<uint8_t> used(static_cast<size_t>(4 * w_ * h_), 0);
        auto cell = [&](int c, int r) -> uint8_t& { return used[static_cast<size_t>(c + r * 2 * w_)]; };
        // Aims at four to seven runs. A rejected run costs a try but not a count, and after 300
        // tries the map keeps what it has.
        for (int n = rng_.Range(4, 8), tries = 0; n > 0 && tries < 300; ++tries) {
            const bool horizontal = rng_.Chance(55);
            const int len = horizontal ? rng_.Range(3, 9) : rng_.Range(2, 7);
            // The limits keep the run two half cells from each edge, so that the neighbourhood
            // tested below stays on the grid.
            const int c0 = rng_.Range(2, 2 * w_ - 2 - (horizontal ? len : 1));
            const int r0 = rng_.Range(2, 2 * h_ - 2 - (horizontal ? 1 : len));
            bool free = c0 >= 2 && r0 >= 2;
            for (int k = 0; k < len && free; ++k) {
                const int c = horizontal ? c0 + k : c0, r = horizontal ? r0 : r0 + k;
                // Each piece needs the five by five half cells around it unused, which leaves two
                // empty half cells, or one tile, between separate runs. The run's own pieces do
                // not get in its way, as they are marked only once the whole run is accepted.
                for (int rr = r - 2; rr <= r + 2 && free; ++rr)
                    for (int cc = c - 2; cc <= c + 2 && free; ++cc)
                        free = cc >= 0 && rr >= 0 && cc < 2 * w_ && rr < 2 * h_ && !cell(cc, rr);
                free = free && !InClearZone(c * HALF, r * HALF, 150) && !NearWater(c * HALF, r * HALF, 160);
            }
            if (!free) continue;
            for (int k = 0; k < len; ++k) {
                const int c = horizontal ? c0 + k : c0, r = horizontal ? r0 : r0 + k;
                cell(c, r) = 1;
                const int first = static_cast<int>(horizontal ? DecorationType::UFO_WALL_HORIZONTAL_1
                                                              : DecorationType::UFO_WALL_VERTICAL_1);
                // The first and last pieces are the ends and those between alternate. A run of
                // five uses offsets 0, 2, 1, 2, 3, and a run of two just 0 and 3. This needs the
                // four wall types of a direction to have consecutive numbers.
                const int offset = k == 0 ? 0 : k == len - 1 ? 3 : 1 + k % 2;
                props_.push_back({static_cast<DecorationType>(first + offset), c * HALF, r * HALF});
                // Circles of 110 at steps of 126 overlap, so a run forms a closed band that no
                // later prop can be placed in.
                taken_.push_back({c * HALF, r * HALF + 40, 110});
            }
            --n;
        }
    }

    // Places n props of the given types at random, near the map's edge where asked.
    void Scatter(std::initializer_list<DecorationType> types, int lo, int hi, int radius, bool edge) {
        const std::vector<DecorationType> list(types);
        // The upper count is included by the + 1: with 14 and 22 the result is 14 to 22 props.
        // Each gets 80 attempts at a place and is left out if none fits, so a full map simply
        // holds fewer.
        for (int n = rng_.Range(lo, hi + 1); n > 0; --n) {
            const DecorationType type =
                list[static_cast<size_t>(rng_.Range(0, static_cast<int>(list.size())))];
            for (int tries = 0; tries < 80; ++tries) {
                // The ground point is kept 120 from the sides, 80 from the bottom and 260 from the
                // top, where a tall picture standing on it needs room.
                int x = rng_.Range(120, w_ * T - 120);
                int y = rng_.Range(80, h_ * T - 260);
                // In 70 of 100 attempts one coordinate is drawn again within a band two tiles
                // deep, 504 units, along a random side. The other attempts keep the free position,
                // so the middle of the map does not stay bare.
                if (edge && rng_.Chance(70)) {
                    const int band = 2 * T;
                    switch (rng_.Range(0, 4)) {
                        case 0:
                            x = rng_.Range(120, band);
                            break;
                        case 1:
                            x = rng_.Range(w_ * T - band, w_ * T - 120);
                            break;
                        case 2:
                            y = rng_.Range(80, band);
                            break;
                        default:
                            y = rng_.Range(h_ * T - band, h_ * T - 260);
                            break;
                    }
                }
                // The same radius serves as the distance from open ground, water and other props.
                // A large one such as 220 for buildings makes the place much harder to find.
                if (InClearZone(x, y, radius) || NearWater(x, y, radius) || Crowded(x, y, radius)) continue;
                props_.push_back({type, x, y});
                taken_.push_back({x, y, radius});
                break;
            }
        }
    }

    // Each call takes space from the ones after it, and each draws from the same stream. Changing
    // the order or the numbers of one line therefore moves all the props and markers that follow
    // on that map.
    void PlaceProps() {
        using D = DecorationType;
        switch (theme_) {
            case Theme::FARMLAND:
                Scatter({D::TREE_1, D::TREE_2, D::TREE_3}, 14, 22, 110, true);
                Scatter({D::BUSH_1, D::BUSH_SMALL_1, D::BUSH_SMALL_2, D::BUSH_SMALL_3, D::BUSH_SMALL_4}, 12,
                        20, 60, true);
                Scatter({D::TREE_TRUNK_1, D::TREE_TRUNK_2, D::ROCK_1, D::ROCK_2, D::ROCK_3}, 5, 9, 70, false);
                Scatter(
                    {D::FARMHOUSE_1, D::WAREHOUSE_1, D::SAWMILL_1, D::WATERTOWER_1, D::TINSHACK_1, D::LOO_1},
                    1, 3, 220, true);
                Scatter({D::FENCE_1, D::LOGS_1, D::LOGS_2, D::BOILER_1}, 3, 6, 150, false);
                Scatter({D::TRACTOR_1, D::CART_1, D::SCARECROW_1, D::FORKLIFTER_1}, 2, 4, 120, false);
                Scatter({D::GRAINFIELD_1, D::CARROT_1, D::PUMPKINS_1, D::POTATOES_1, D::GRAIN_1, D::GRAIN_2},
                        2, 4, 150, false);
                // Swamp and mothership areas never get here, so this adds the market and mine
                // props to areas 4, 5 and 6 only.
                if (area_ >= 4) {
                    Scatter({D::MARKET_STALL_1, D::MARKET_STALL_2, D::MARKET_STALL_3, D::MARKET_STALL_4,
                             D::MARKET_CART_1, D::MARKET_CART_2, D::GOODS_1, D::GOODS_2, D::SUN_UMBREALLA_1},
                            3, 6, 140, false);
                    Scatter({D::MINE_CAR_1, D::COAL_1, D::RAIL_WAGON_1, D::TRAIN_WAGON_1, D::CRATE_1}, 1, 3,
                            170, false);
                }
                Scatter({D::BARREL_1, D::BARREL_2, D::CRATE_1, D::CRATE_2}, 6, 12, 70, false);
                break;
            case Theme::SWAMP:
                Scatter({D::SWAMP_TREE_1, D::SWAMP_TREE_2, D::SWAMP_TREE_3, D::SWAMP_TREE_4, D::SWAMP_TREE_5},
                        14, 22, 110, true);
                Scatter({D::SWAMP_BUSH_1, D::SWAMP_GRASS_1, D::REED_1, D::REED_2}, 12, 18, 60, true);
                Scatter({D::SWAMP_ROCK_1, D::SKULL_1, D::LOGS_1, D::TREE_TRUNK_3}, 4, 7, 80, false);
                Scatter({D::SWAMP_HUT_1, D::SWAMP_HUT_2, D::SWAMP_TREE_6}, 1, 3, 220, true);
                Scatter({D::SWAMP_HUT_PANKS_1, D::PLANKS_1, D::BOAT_1}, 1, 3, 130, false);
                Scatter({D::BARREL_1, D::BARREL_2, D::CRATE_1, D::CRATE_2}, 6, 10, 70, false);
                break;
            case Theme::MOTHERSHIP:
                Scatter({D::UFO_CHAMBER_1, D::UFO_CHAMBER_2, D::UFO_LAMPPOST_1, D::UFO_SCREEN_1}, 6, 10, 90,
                        true);
                Scatter({D::UFO_TERMINAL_1, D::UFO_TERMINAL_2, D::UFO_TERMINAL_3, D::UFO_RADIO_1}, 4, 7, 90,
                        false);
                Scatter({D::UFO_VESSEL_1, D::UFO_COMMAND_CENTER_1, D::UFO_DATA_TRANSMITTER_1}, 1, 3, 190,
                        true);
                Scatter({D::FACTORY_FLOOR_1, D::FACTORY_FLOOR_2, D::PIPES_1, D::UFO_WRECKAGE_1,
                         D::UFO_WRECKAGE_2, D::UFO_WRECKAGE_3},
                        3, 6, 110, false);
                Scatter({D::ALIENTRASH_1, D::ALIENTRASH_2, D::ALIENTRASH_3}, 2, 4, 80, false);
                Scatter({D::ALIEN_BOX_1, D::ALIEN_BOX_2, D::CRATE_1, D::CRATE_2}, 6, 12, 70, false);
                break;
        }
    }

    // The most mission objects any stage on this map places; never fewer than six markers.
    int MarkersNeeded() const {
        // Reads the game's own level table, so the number of markers follows when a stage's target
        // changes. The maps have to be made again for that to take effect.
        LevelDataManager ldm;
        ldm.Init();
        int need = 6;
        for (int s = 0; s < LevelDataManager::STAGE_COUNT; ++s) {
            // Stages that are played on another map of the area do not matter here.
            if (MapManager::MAP_SELECTION[static_cast<size_t>(area_)][static_cast<size_t>(s)] != number_)
                continue;
            const LevelDataManager::LevelData* ld = ldm.GetLevelData(area_, s, 0);
            const int m = ld ? static_cast<int>(ld->commanderMissionType) : 0;
            // Two blocks of mission types count, each compared by its first and last number. A
            // type added between those ends is included without any change here, so the order of
            // the enum matters.
            const bool placesObjects = (m >= static_cast<int>(Mission::DESTROY_RADIO_STATION) &&
                                        m <= static_cast<int>(Mission::DESTROY_HUMAN_SLAVERY_PODS)) ||
                                       (m >= static_cast<int>(Mission::GUARD_RADIO_STATION) &&
                                        m <= static_cast<int>(Mission::GUARD_TOXIN_CONVERTER));
            // The largest demand decides, not the sum. Stages asking for 4 and 8 give 8, and a
            // lone 4 leaves the minimum of 6.
            if (placesObjects) need = std::max(need, ld->commanderTargetValue);
        }
        return need;
    }

    void PlaceMarkers() {
        const int need = MarkersNeeded();
        std::vector<Circle> markers;
        int placed = 0;
        // A spacing that shrinks when the map is crowded, so the count is always reached.
        for (int spacing = 420; placed < need && spacing >= 120; spacing -= 60) {
            for (int tries = 0; tries < 600 && placed < need; ++tries) {
                const int x = rng_.Range(360, w_ * T - 360);
                const int y = rng_.Range(360, h_ * T - 400);
                // Besides the spacing, Crowded sets a floor of its own: placed markers are entered
                // in taken_ with radius 90 and tested with 150, so two of them are never nearer
                // than 240.
                if (InClearZone(x, y, 0) || NearWater(x, y, 150) || Crowded(x, y, 150)) continue;
                bool apart = true;
                for (const Circle& m : markers) {
                    const int dx = x - m.x, dy = y - m.y;
                    apart = apart && dx * dx + dy * dy >= spacing * spacing;
                }
                if (!apart) continue;
                markers.push_back({x, y, 0});
                taken_.push_back({x, y, 90});
                props_.push_back({DecorationType::MISSION_MARKER, x, y});
                ++placed;
            }
        }
    }

    int area_, number_;
    Rng rng_;
    Theme theme_ = Theme::FARMLAND;
    int w_ = 0, h_ = 0;
    // Ids counted from 1, stored at c + r * w_ with the bottom row first. After PaintGround no
    // base cell is 0, while in the overlay 0 means empty.
    std::vector<int> base_, overlay_;
    std::vector<Prop> props_;
    // Space claimed by walls, scattered props and markers. Ducks and reeds are not entered.
    std::vector<Circle> taken_;
    std::vector<std::array<int, 4>> ponds_;
    Circle centre_{0, 0, 0};
    // Rectangles as left, bottom, right and top. PlacePonds also reads an empty list as a sign
    // that this is not the drill map.
    std::vector<std::array<int, 4>> drill_;
};

// --- tile sets and the manifest ---

std::string TileSetDocument(const std::string& name, int tile, int count, int columns,
                            const std::string& image, int iw, int ih) {
    // The image is named without a folder, so the picture must lie beside the document. Its width
    // has to be columns times tile for the tile numbers to match the drawings.
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<tileset version=\"1.10\" tiledversion=\"1.10.2\" name=\"" << name << "\" tilewidth=\"" << tile
      << "\" tileheight=\"" << tile << "\" tilecount=\"" << count << "\" columns=\"" << columns << "\">\n"
      << " <image source=\"" << image << "\" width=\"" << iw << "\" height=\"" << ih << "\"/>\n"
      << "</tileset>\n";
    return o.str();
}

struct TileSetFile {
    const char* tsx;     // tile-set document, named so the playfield recognises its kind
    const char* image;   // the atlas's resource name in the Maps folder
    const char* prefix;  // sprite-name prefix of its tiles
    // Chooses between DrawOverlayTile and DrawBaseTile in main.
    bool overlay;
    Theme theme;
};

// The first column has to agree with the names that MapPlan::Tmx puts together from "base_" or
// "overlay_" and the theme, or a map would refer to a set that is not written.
constexpr TileSetFile kTileSets[] = {
    {"base_farmland", "tiles_base_1", "tileset_farmland_base_01_", false, Theme::FARMLAND},
    {"base_swamp", "tiles_base_2", "tileset_swamp_base_01_", false, Theme::SWAMP},
    {"base_mothership", "tiles_base_3", "tileset_mothership_base_01_", false, Theme::MOTHERSHIP},
    {"overlay_farmland", "tiles_overlay_1", "tileset_farmland_overlay_01_", true, Theme::FARMLAND},
    {"overlay_swamp", "tiles_overlay_2", "tileset_swamp_overlay_01_", true, Theme::SWAMP},
};

Canvas ObjectImage() {
    // Rounds up: (301 + 19) / 20 gives 16 rows, the last one holding a single tile.
    const int rows = (kObjectTiles + kObjectColumns - 1) / kObjectColumns;
    Canvas c(kObjectColumns * kObjectTile, rows * kObjectTile);
    auto draw = [&c](int v) {
        const int t = v - 1;
        const int x0 = (t % kObjectColumns) * kObjectTile, y0 = (t / kObjectColumns) * kObjectTile;
        const Look look = LookOf(v);
        // Scales the look to the tile: 340 by 300 becomes 120 by 120. The lower limit of 24 keeps
        // small things visible, and the upper one keeps wide ones inside their tile.
        const int w = std::clamp(look.w * kObjectTile / 360, 24, kObjectTile);
        const int h = std::clamp(look.h * kObjectTile / 320, 24, kObjectTile);
        // Centred and standing on the bottom edge, which matches the way Tmx places the tile 64 to
        // the left of the prop's ground point.
        const int x = x0 + (kObjectTile - w) / 2, y = y0 + kObjectTile - h;
        c.Fill(x, y, w, h, look.colour);
        c.Frame(x, y, w, h, 3, Shade(look.colour, 60));
    };
    for (const Decoration::SpriteRow& row : Decoration::SpriteRows()) draw(static_cast<int>(row.type));
    // Types without a picture in the game still show in the editor.
    for (int v : {66, 118, 120, 250, 251, 252, 253, 254, 255, 300, 301}) draw(v);
    return c;
}

std::string Manifest() {
    std::ostringstream o;
    // The text starts with a // line, which plain JSON does not allow, so whatever reads the
    // manifest has to accept comments.
    o << "{\n  // Made by tools/make_maps: the tile-set atlases of the combat maps and the decoration "
         "stand-ins.\n"
      << "  \"atlases\": {\n";
    for (size_t i = 0; i < std::size(kTileSets); ++i) {
        const TileSetFile& ts = kTileSets[i];
        o << "    \"" << PlayfieldManager::TILESET_FOLDER << ts.image << "\": {\"cell\": [" << T << ", " << T
          << "], \"columns\": " << kSetColumns << ", \"pivot\": [0, 0], \"prefix\": \"" << ts.prefix
          << "\", \"count\": " << kSetTiles << "}" << (i + 1 < std::size(kTileSets) ? "," : "") << "\n";
    }
    o << "  },\n  \"sprites\": {\n";
    std::vector<std::string> seen;
    std::vector<std::string> lines;
    // Several types may share one picture. Its path is written once, with the size and colour of
    // the first row that names it, because a key may not appear twice in the object.
    for (const Decoration::SpriteRow& row : Decoration::SpriteRows()) {
        const std::string path(row.path);
        if (std::find(seen.begin(), seen.end(), path) != seen.end()) continue;
        seen.push_back(path);
        const Look look = LookOf(static_cast<int>(row.type));
        // A short label: the file name without its "object_" and with blanks.
        std::string label = path.substr(path.rfind('/') + 1);
        if (label.rfind("object_", 0) == 0) label.erase(0, 7);
        std::replace(label.begin(), label.end(), '_', ' ');
        std::ostringstream l;
        // The channels are turned into int because a stream would print a uint8_t as a character.
        l << "    \"" << path << "\": {\"size\": [" << look.w << ", " << look.h
          << "], \"pivot\": [0.5, 0], \"color\": [" << int(look.colour.r) << ", " << int(look.colour.g)
          << ", " << int(look.colour.b) << "], \"label\": \"" << label << "\"}";
        lines.push_back(l.str());
    }
    // The lines were collected first because skipped duplicates make it unknown inside the loop
    // above which one is last and must go without a comma.
    for (size_t i = 0; i < lines.size(); ++i) o << lines[i] << (i + 1 < lines.size() ? "," : "") << "\n";
    o << "  }\n}\n";
    return o.str();
}

bool WriteFile(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    // The error code keeps this call from throwing. If the folder could not be made, opening the
    // file fails and the function returns false.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Copies the bytes into a string so that pictures and text go through the same writing code.
bool WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    return WriteFile(file, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

// Returns 0 when everything was written, 1 when a file could not be written and 2 for wrong
// arguments, which are refused before anything is written.
int main(int argc, char** argv) {
    fs::path root = QUORBEL_ASSET_DIR;
    uint64_t seed = kDefaultSeed;
    bool rootGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A --seed without a value does not match here and, as it begins with a dash, ends in the
        // usage message.
        if (arg == "--seed" && i + 1 < argc) {
            const std::string value = argv[++i];
            // The whole text must be a number that fits 64 bits. For "12x" the conversion stops at
            // the x, so end falls short of the text's end and the value is refused; a minus sign
            // or an empty value fails as well.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || end != value.data() + value.size()) {
                engine::Log::Error("make_maps: --seed wants a whole number");
                return 2;
            }
        } else if (!arg.empty() && arg[0] != '-' && !rootGiven) {
            root = arg;
            rootGiven = true;
        } else {
            engine::Log::Error("Usage: make_maps [assets root] [--seed N]");
            return 2;
        }
    }
    const fs::path maps = root / "Maps";
    // The first file that cannot be written ends the run.
    auto write = [&root](const fs::path& file, const auto& bytes) {
        if (WriteFile(file, bytes)) return true;
        engine::Log::Error("make_maps: " + file.string() + " could not be written under " + root.string());
        return false;
    };

    for (const TileSetFile& ts : kTileSets) {
        // The canvas is 2016 by 2016 pixels and starts transparent, which the overlay sets need
        // for the parts they leave unpainted.
        Canvas c(kSetColumns * T, (kSetTiles / kSetColumns) * T);
        for (int t = 0; t < kSetTiles; ++t)
            ts.overlay ? DrawOverlayTile(c, ts.theme, t) : DrawBaseTile(c, ts.theme, t);
        const std::string image = std::string(ts.image) + ".png";
        if (!write(maps / image, EncodePng(c)) ||
            !write(maps / (std::string(ts.tsx) + ".tsx"),
                   TileSetDocument(ts.tsx, T, kSetTiles, kSetColumns, image, c.Width(), c.Height())))
            return 1;
    }
    const Canvas objects = ObjectImage();
    if (!write(maps / "objects.png", EncodePng(objects)) ||
        !write(maps / "objects.tsx", TileSetDocument("objects", kObjectTile, kObjectTiles, kObjectColumns,
                                                     "objects.png", objects.Width(), objects.Height())))
        return 1;

    for (int area = 0; area < LevelDataManager::AREA_COUNT; ++area)
        for (int n = 1; n <= MapManager::MAPS_PER_AREA; ++n) {
            // Each map has a generator of its own, so a change to one map's draws leaves the
            // others as they were. With seed 7, area 3 and map 2 the number is 7032. The added
            // part is far below 1000, so neighbouring seeds do not share maps.
            MapPlan plan(area, n, seed * 1000 + static_cast<uint64_t>(area * 10 + n));
            plan.Build();
            if (!write(maps / ("map_" + std::to_string(area + 1) + "_" + std::to_string(n) + ".tmx"),
                       plan.Tmx()))
                return 1;
        }
    if (!write(root / "GFX" / "Map" / "map.sprites.json", Manifest())) return 1;
    // The six tile sets are the five of kTileSets and the object set.
    engine::Log::Info("make_maps: 50 maps, 6 tile sets and the map sprites under " + root.string());
    return 0;
}
