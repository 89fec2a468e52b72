// Terrain building: the two tile sets, the ground and overlay tiles, the decorations and the
// marker lists, the colliders of props, mothership walls and deep water, and the water and
// swamp masks.

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/playfield/PlayfieldManager.h"
#include "core/PrefabFactory.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/AsyncLoader.h"
#include "engine/scene/SceneObject.h"
#include "worldmap/WorldMapManager.h"

namespace {

using DecorationType = Decoration::DecorationType;
using ColliderStyle = DecorationCollider::ColliderStyle;

// The tile sets of an area: ground atlas and sprite prefix, overlay atlas and sprite prefix.
struct TileSets {
    // Atlas name, appended to TILESET_FOLDER to form the path that is loaded.
    const char* base;
    // Sprite name without its number. CreateLayer appends the zero-based tile number, so tile 4 of
    // the farmland set is "tileset_farmland_base_01_4".
    const char* baseTile;
    const char* overlay;
    const char* overlayTile;
};

constexpr TileSets kFarmland{"tiles_base_1", "tileset_farmland_base_01_", "tiles_overlay_1",
                             "tileset_farmland_overlay_01_"};
constexpr TileSets kSwamp{"tiles_base_2", "tileset_swamp_base_01_", "tiles_overlay_2",
                          "tileset_swamp_overlay_01_"};
// The mothership has a ground atlas of its own but shares the farmland overlay, so a change to
// that overlay shows in both.
constexpr TileSets kMothership{"tiles_base_3", "tileset_mothership_base_01_", "tiles_overlay_1",
                               "tileset_farmland_overlay_01_"};

// Gives nullptr for an area outside 0 to 9. The loaders then keep the names they already hold and
// request those again.
const TileSets* TileSetsOf(int area) {
    switch (area) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
        case 6:
            return &kFarmland;
        case 3:
        case 7:
            return &kSwamp;
        case 8:
        case 9:
            return &kMothership;
        default:
            return nullptr;
    }
}

// Has to name the same areas that TileSetsOf maps to kSwamp. It decides whether the water flag or
// the swamp flag can be raised for a level.
bool IsSwampArea(int area) { return area == 3 || area == 7; }

// The collider of a decoration type: shape, size and the offset of its centre from the
// object's point.
struct ColliderRow {
    DecorationType type;
    ColliderStyle style;
    // The offsets are added to the map object's point: a FENCE_1 at (100, 200) gets a 180 by 50
    // box centred on (100, 210).
    float w, h, ox, oy;
};

constexpr ColliderStyle B = ColliderStyle::BOX;
constexpr ColliderStyle C = ColliderStyle::CIRCLE;

// A type without a row simply gets no collider. Mothership walls are absent because
// CreateWallCollision builds their boxes from whole runs. CreateDecoration does not reach the rows
// of destructable types such as BARREL_1, since CreateDecorationObject returns false for them;
// those rows serve direct calls to CreateDecorationCollider.
constexpr ColliderRow kColliders[] = {
    {DecorationType::FENCE_1, B, 180, 50, 0, 10},
    {DecorationType::LOGS_1, B, 236, 60, 0, 20},
    {DecorationType::LOGS_2, B, 280, 120, 0, 70},
    {DecorationType::BARREL_1, C, 60, 60, 0, 30},
    {DecorationType::ALIEN_BOX_1, C, 60, 60, 0, 30},
    {DecorationType::BARREL_2, C, 60, 60, 0, 25},
    {DecorationType::BARREL_BIG_1, C, 220, 220, 0, 80},
    {DecorationType::BOILER_1, B, 180, 160, 0, 90},
    {DecorationType::CART_1, C, 110, 110, 20, 35},
    {DecorationType::FARMHOUSE_1, B, 350, 205, 0, 95},
    {DecorationType::FORKLIFTER_1, B, 220, 130, 0, 45},
    {DecorationType::GRAIN_2, C, 45, 45, 0, 20},
    {DecorationType::SAWMILL_1, B, 340, 180, 10, 95},
    {DecorationType::TINSHACK_1, C, 150, 150, -10, 45},
    {DecorationType::TRACTOR_1, C, 140, 140, 0, 50},
    {DecorationType::WAREHOUSE_1, B, 320, 200, -10, 90},
    {DecorationType::WATERTOWER_1, C, 140, 140, 0, 60},
    {DecorationType::LOO_1, B, 120, 110, 0, 30},
    {DecorationType::BOAT_1, B, 150, 70, 0, 25},
    {DecorationType::DESTRUCTED_BOAT, B, 150, 70, 0, 25},
    {DecorationType::COAL_1, C, 160, 160, 0, 60},
    {DecorationType::COAL_SLIDE_1, B, 240, 80, 0, 30},
    {DecorationType::COAL_SLIDE_2, B, 100, 100, 0, 30},
    {DecorationType::CRATE_1, B, 140, 70, 0, 25},
    {DecorationType::CRATE_2, C, 90, 90, 0, 35},
    {DecorationType::SWAMP_TREE_4, C, 90, 90, 0, 35},
    {DecorationType::FACTORY_WALL_1, B, 160, 60, 0, 25},
    {DecorationType::FACTORY_WALL_2, B, 60, 120, 0, 60},
    {DecorationType::FACTORY_WALL_3, B, 210, 60, 0, 30},
    {DecorationType::FACTORY_WALL_4, B, 200, 60, 0, 40},
    {DecorationType::MINE_CAR_1, C, 125, 125, -10, 45},
    {DecorationType::DESTRUCTED_MINE_CAR, C, 125, 125, -10, 45},
    {DecorationType::PIPES_1, B, 100, 40, 0, 20},
    {DecorationType::UFO_WRECK_1, C, 160, 150, 10, 75},
    {DecorationType::RAIL_WAGON_1, B, 160, 90, 0, 35},
    {DecorationType::DESTRUCTED_RAIL_WAGON, B, 160, 90, 0, 35},
    {DecorationType::TRAINSTATION_1, B, 470, 220, 0, 160},
    {DecorationType::SUN_UMBREALLA_1, C, 120, 120, 0, 60},
    {DecorationType::DESTRUCTED_UMBRELLA, C, 120, 120, 0, 60},
    {DecorationType::GOODS_1, C, 120, 120, -10, 58},
    {DecorationType::DESTRUCTED_GOODS_1, C, 120, 120, -10, 58},
    {DecorationType::GOODS_2, C, 120, 120, 0, 58},
    {DecorationType::MARKET_CART_1, B, 190, 110, 20, 40},
    {DecorationType::DESTRUCTED_MARKET_CART_1, B, 190, 110, 20, 40},
    {DecorationType::MARKET_CART_2, B, 128, 70, 0, 20},
    {DecorationType::DESTRUCTED_MARKET_CART_2, B, 128, 70, 0, 20},
    {DecorationType::MARKET_STALL_1, B, 220, 140, 0, 50},
    {DecorationType::MARKET_STALL_2, B, 160, 80, -10, 30},
    {DecorationType::MARKET_STALL_3, B, 250, 240, -10, 100},
    {DecorationType::MARKET_STALL_4, B, 220, 100, -10, 60},
    {DecorationType::SWAMP_HUT_1, B, 320, 220, -10, 100},
    {DecorationType::SWAMP_HUT_2, B, 330, 210, 0, 160},
    {DecorationType::SWAMP_ROCK_1, C, 90, 90, 0, 40},
    {DecorationType::DESTRUCTED_STATUE, C, 90, 90, 0, 40},
    {DecorationType::SWAMP_TREE_5, C, 140, 140, 0, 80},
    {DecorationType::SWAMP_TREE_6, C, 280, 280, 0, 170},
    {DecorationType::TRAIN_WAGON_1, B, 325, 120, -30, 55},
    {DecorationType::UFO_CHAMBER_1, C, 90, 90, -10, 25},
    {DecorationType::UFO_CHAMBER_2, C, 120, 120, 0, 35},
    {DecorationType::UFO_COMMAND_CENTER_1, C, 300, 300, 0, 105},
    {DecorationType::UFO_DATA_TRANSMITTER_1, C, 110, 110, -5, 30},
    {DecorationType::UFO_LAMPPOST_1, C, 110, 110, 0, 40},
    {DecorationType::UFO_RADIO_1, C, 80, 80, 0, 25},
    {DecorationType::ALIENTRASH_1, C, 80, 80, 0, 25},
    {DecorationType::DESTRUCTED_RADIO_STATION, C, 80, 80, 0, 25},
    {DecorationType::UFO_SCREEN_1, C, 110, 110, 0, 35},
    {DecorationType::ALIENTRASH_3, C, 110, 110, 0, 35},
    {DecorationType::DESTRUCTED_ALIENTRASH, C, 110, 110, 0, 35},
    {DecorationType::UFO_TERMINAL_1, C, 85, 85, 0, 25},
    {DecorationType::UFO_TERMINAL_2, C, 100, 100, 0, 25},
    {DecorationType::UFO_TERMINAL_3, C, 130, 130, 0, 45},
    {DecorationType::UFO_VESSEL_1, C, 250, 250, -5, 90},
    {DecorationType::ALIENTRASH_2, C, 80, 80, 0, 75},
    {DecorationType::DESTRUCTED_ENERGY, C, 125, 125, 0, 45},
    {DecorationType::DESTRUCTED_PC, C, 80, 80, 0, 35},
    {DecorationType::DESTRUCTED_RADIO, C, 100, 100, 0, 40},
    {DecorationType::DESTRUCTED_CONVERTER, C, 100, 100, 0, 40},
    {DecorationType::DESTRUCTED_SLAVERY_POD, B, 100, 135, 0, 60},
    {DecorationType::DESTRUCTED_TRACTOR, C, 140, 140, 0, 50},
    {DecorationType::MISSION_DATA, C, 110, 110, 0, 50},
    {DecorationType::MISSION_CONVERTER, C, 120, 120, 0, 50},
    {DecorationType::MISSION_ENERGY, C, 180, 180, 0, 60},
    {DecorationType::MISSION_PC, B, 130, 80, 0, 15},
    {DecorationType::MISSION_RADIO, C, 80, 80, 0, 30},
    {DecorationType::MISSION_BOOTH, B, 160, 95, 0, 35},
};

// These types count towards the random leaving-out in CreateDecoration. Like the half
// destructables below, they become entries in destructableMarkerList instead of decorations.
constexpr DecorationType kFullDestructables[] = {
    DecorationType::BARREL_1, DecorationType::BARREL_2,    DecorationType::CRATE_1,
    DecorationType::CRATE_2,  DecorationType::ALIEN_BOX_1, DecorationType::ALIEN_BOX_2,
};
constexpr DecorationType kHalfDestructables[] = {
    DecorationType::CART_1,          DecorationType::SCARECROW_1,  DecorationType::TRACTOR_1,
    DecorationType::BOAT_1,          DecorationType::MINE_CAR_1,   DecorationType::RAIL_WAGON_1,
    DecorationType::SUN_UMBREALLA_1, DecorationType::GOODS_1,      DecorationType::MARKET_CART_1,
    DecorationType::MARKET_CART_2,   DecorationType::ALIENTRASH_3,
};

// Relies on the wall types being consecutive in the enum. A value inserted between the two ends
// would be treated as a wall as well.
bool IsWall(DecorationType dt) {
    const int v = static_cast<int>(dt);
    return v >= static_cast<int>(DecorationType::UFO_WALL_HORIZONTAL_1) &&
           v <= static_cast<int>(DecorationType::UFO_WALL_VERTICAL_4);
}

// A row of the water-mask table: overlay ids and the sub-areas they cover.
struct WaterRow {
    int id;
    // Nine bits, one per sub-area: 511 sets all of them, 448 is 256 + 128 + 64 and sets three.
    int mask;
};
// The ids are those stored by CreateLayer, one higher than the number in the sprite name, so id 1
// is sprite 0 and id 0 means that the cell has no overlay tile.
constexpr WaterRow kWaterMasks[] = {
    {1, 256},  {2, 448},  {3, 448}, {4, 64}, {9, 73}, {17, 73}, {10, 511}, {11, 511}, {18, 511}, {19, 511},
    {12, 292}, {20, 292}, {25, 4},  {26, 7}, {27, 7}, {28, 1},  {33, 79},  {34, 295}, {35, 457}, {36, 484},
};

// The two deep-water sets overlap but differ. 43, 51 and 59 can begin a rectangle but do not
// extend one, while 40, 47 and 55 extend one but do not begin it. Ids count from one here too.
constexpr int kDeepWaterStart[] = {41, 42, 43, 48, 49, 50, 51, 56, 57, 58, 59};
constexpr int kDeepWaterContinue[] = {40, 41, 42, 47, 48, 49, 50, 55, 56, 57, 58};
constexpr int kSwampBase[] = {5, 6, 12, 13, 14, 20, 21, 22, 23, 24, 28, 29, 30, 31, 32};

template <size_t N>
bool Contains(const int (&set)[N], int v) {
    return std::find(std::begin(set), std::end(set), v) != std::end(set);
}

}  // namespace

// --- tile sets ---

void PlayfieldManager::LoadTilesets(int area) {
    // With an unknown area the names stay as they are, and the request below still goes out for
    // them.
    if (const TileSets* ts = TileSetsOf(area)) {
        tileSetName = ts->base;
        tileSetTileName = ts->baseTile;
    }
    // Both loaders clear this shared flag; PollTilesets sets it again once neither request is
    // outstanding.
    tilesetLoaded = false;
    // Lets CreateLayer report a missing atlas once more for the new set.
    loggedMissingBase_ = false;
    // Replaces any earlier ground request, whose result is then no longer picked up. bgMapAtlas
    // keeps its previous value until PollTilesets takes over the new atlas.
    baseRequest_ = engine::AsyncLoader::Get().LoadAtlasAsync(TILESET_FOLDER + tileSetName);
}

// The overlay counterpart of LoadTilesets. The two requests run independently and may finish in
// either order.
void PlayfieldManager::LoadOverlayTileset(int area) {
    if (const TileSets* ts = TileSetsOf(area)) {
        overlaySetName = ts->overlay;
        overlaySetTileName = ts->overlayTile;
    }
    tilesetLoaded = false;
    loggedMissingOverlay_ = false;
    overlayRequest_ = engine::AsyncLoader::Get().LoadAtlasAsync(TILESET_FOLDER + overlaySetName);
}

// Hands each finished atlas over and drops its request, so a request is consumed once. Calling
// this repeatedly is harmless, and with no request outstanding it just sets tilesetLoaded.
void PlayfieldManager::PollTilesets() {
    if (baseRequest_ && baseRequest_->IsDone()) {
        bgMapAtlas = baseRequest_->Atlas();
        baseRequest_.reset();
    }
    if (overlayRequest_ && overlayRequest_->IsDone()) {
        bgOverlayMapAtlas = overlayRequest_->Atlas();
        overlayRequest_.reset();
    }
    if (!IsTilesetPending()) tilesetLoaded = true;
}

bool PlayfieldManager::IsTilesetPending() const { return baseRequest_ || overlayRequest_; }

// --- tiles ---

void PlayfieldManager::CreateMap(int offset, int perc) {
    // Picks up an atlas that has finished since the last poll, so the tiles made below can already
    // use it.
    PollTilesets();
    if (!mapData) return;
    const int h = mapData->height;
    // Turns percentages into a half-open range of rows. Both ends are floored the same way, so
    // adjoining slices meet without a gap or an overlap: with 25 rows, (0, 50) covers rows 0 to 11
    // and (50, 50) covers rows 12 to 24.
    const int r0 = std::clamp(static_cast<int>(std::floor(h * offset / 100.0)), 0, h);
    const int r1 = std::clamp(static_cast<int>(std::floor(h * (offset + perc) / 100.0)), 0, h);
    CreateLayer(r0, r1, false);
    // An overlay offset of zero or less means that the map has no overlay layer.
    if (mapData->bgMapOverlayGidOffset > 0) CreateLayer(r0, r1, true);
}

// Builds rows r0 up to but not including r1 of one layer. The flag selects a matching set of
// source layer, offset, atlas, name prefix and target arrays, and these must stay paired: the ids
// written here are what the collider and mask steps read later.
void PlayfieldManager::CreateLayer(int r0, int r1, bool overlay) {
    const MapData& md = *mapData;
    const std::vector<int>& layer = overlay ? md.backgroundOverlayMap : md.backgroundMap;
    const int gidOffset = overlay ? md.bgMapOverlayGidOffset : md.bgMapGidOffset;
    const engine::SpriteAtlasPtr& atlas = overlay ? bgOverlayMapAtlas : bgMapAtlas;
    const std::string& prefix = overlay ? overlaySetTileName : tileSetTileName;
    std::vector<engine::ObjectHandle>& tiles = overlay ? bgMapOverlayTiles : bgMapTiles;
    std::vector<int>& ids = overlay ? bgMapOverlayTilesID : bgMapTilesID;
    const float z = overlay ? WorldMapManager::SURFACE_Z - 0.1f : WorldMapManager::SURFACE_Z;
    // A reference, so setting it below silences the message for later slices until the tile set is
    // requested again.
    bool& logged = overlay ? loggedMissingOverlay_ : loggedMissingBase_;
    if (!atlas && !logged) {
        // The ids still describe the terrain; only the pictures are missing.
        engine::Log::Error("Tile set " + (overlay ? overlaySetName : tileSetName) +
                           " has not arrived; its tiles are left out");
        logged = true;
    }
    engine::SceneObject* holder = mapHolder.Get();
    for (int r = r0; r < r1; ++r) {
        // Map data counts rows from the top and the playfield from the bottom: with a height of
        // 20, data row 0 becomes playfield row 19.
        const int row = md.height - 1 - r;
        for (int c = 0; c < md.width; ++c) {
            // Zero-based tile number. With an offset of 1, an entry of 5 gives 4, and an empty
            // entry of 0 gives -1 and is skipped, which leaves the cell's stored id untouched.
            const int t = layer[static_cast<size_t>(c + r * md.width)] - gidOffset;
            if (t < 0) continue;
            // The source is indexed by the map's width but the target by sizeX, so the playfield
            // size must match the map for the ids to land in the right cells.
            const size_t cell = static_cast<size_t>(c + row * sizeX);
            // Stored before the sprite is looked up, so water, swamp and deep water work even when
            // the picture is missing. The added one keeps 0 free for "no tile".
            ids[cell] = t + 1;
            engine::SpritePtr sprite = atlas ? atlas->GetSprite(prefix + std::to_string(t)) : nullptr;
            if (!sprite) continue;
            engine::SceneObject* tile = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
            if (!tile) continue;
            // Parented first, so that the position and scale set next are relative to the map
            // holder.
            tile->SetParent(holder);
            tile->transform.localPosition = {static_cast<float>(c * TILESIZE),
                                             static_cast<float>(row * TILESIZE), z};
            tile->transform.localScale = {1, 1, 1};
            if (auto* renderer = tile->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
            tiles[cell] = tile->Handle();
        }
    }
}

// The order matters. CreateMap fills the tile ids that the last three steps read, and
// CreateDecoration fills the list in which CreateWallCollision looks for walls. Deep water comes
// before the masks because it sets the overlay ids it covers to 0, and CreateSwampMap treats such
// cells as having no overlay.
void PlayfieldManager::BuildTerrain() {
    CreateMap(0, 100);
    CreateDecoration();
    CreateWallCollision();
    CreateDeepWaterCollision();
    CreateWaterMap();
    CreateSwampMap();
}

// --- decorations and markers ---

bool PlayfieldManager::IsFullDestructable(DecorationType dt) {
    return std::find(std::begin(kFullDestructables), std::end(kFullDestructables), dt) !=
           std::end(kFullDestructables);
}

bool PlayfieldManager::IsHalfDestructable(DecorationType dt) {
    return std::find(std::begin(kHalfDestructables), std::end(kHalfDestructables), dt) !=
           std::end(kHalfDestructables);
}

void PlayfieldManager::CreateDecoration() {
    if (!mapData) return;
    // Four of the first twelve barrels, crates and alien boxes may be left out (the numbers may
    // coincide), so a map plays a little differently each time.
    int leaveOut[4];
    for (int& n : leaveOut) n = engine::Random::Range(0, 12);
    int fullCount = 0;
    for (const MapData::MapObject& mo : mapData->mapObjects) {
        // Object ids are offset like tile ids, but types count from one: an id equal to the offset
        // is type 1.
        const auto dt = static_cast<DecorationType>(mo.id - mapData->mapObjectGidOffset + 1);
        if (IsFullDestructable(dt)) {
            // Counted even when the object is then left out, so the drawn numbers refer to
            // positions in map order. Draws of 3, 3, 7 and 9 drop three objects: the fourth,
            // eighth and tenth.
            const int n = fullCount++;
            if (std::find(std::begin(leaveOut), std::end(leaveOut), n) != std::end(leaveOut)) continue;
        }
        // A false result means that the object was only noted as a destructable marker, so no
        // fixed collider may be placed for it here.
        if (CreateDecorationObject(dt, mo.x, mo.y)) CreateDecorationCollider(dt, mo.x, mo.y);
    }
}

// Returns false for destructables, which are recorded for later, and true for everything handled
// here. The caller uses the result to decide about the collider.
bool PlayfieldManager::CreateDecorationObject(DecorationType dt, float x, float y) {
    if (IsFullDestructable(dt) || IsHalfDestructable(dt)) {
        // The marker holds floats, so the type travels as the third one and has to be cast back to
        // the enum by whoever reads it.
        destructableMarkerList.push_back({x, y, static_cast<float>(static_cast<int>(dt))});
        return false;
    }
    if (dt == DecorationType::MISSION_MARKER) {
        missionMarkerList.push_back({x, y});
        return true;
    }
    auto place = [this](DecorationType type, float px, float py) {
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DECORATION);
        Decoration* d = object ? object->GetComponent<Decoration>() : nullptr;
        if (!d) return;
        d->Create(this, type, px, py);
        decorationList.emplace_back(d);
    };
    // A grainfield is a single map object that expands into six rows, 48 units apart, cycling
    // through three types: k = 4 places GRAINFIELD_ROW_2 at y + 192.
    if (dt == DecorationType::GRAINFIELD_1) {
        const DecorationType rows[3] = {DecorationType::GRAINFIELD_ROW_1, DecorationType::GRAINFIELD_ROW_2,
                                        DecorationType::GRAINFIELD_ROW_3};
        for (int k = 0; k < 6; ++k) place(rows[k % 3], x, y + 48.0f * static_cast<float>(k));
        return true;
    }
    place(dt, x, y);
    return true;
}

// --- colliders ---

DecorationCollider* PlayfieldManager::CreateDecorationCollider(DecorationType dt, float x, float y) {
    const ColliderRow* row = std::find_if(std::begin(kColliders), std::end(kColliders),
                                          [dt](const ColliderRow& r) { return r.type == dt; });
    // Types without a table row, MISSION_MARKER among them, end here without a collider.
    if (row == std::end(kColliders)) return nullptr;
    return AddCollider(row->style, x + row->ox, y + row->oy, row->w, row->h);
}

// x and y are the centre of the box, not a corner; the wall and deep-water code work out their
// centres accordingly.
DecorationCollider* PlayfieldManager::CreateColliderBox(float x, float y, float width, float height) {
    return AddCollider(ColliderStyle::BOX, x, y, width, height);
}

// The one place where colliders are made, so each is parented to the map holder and entered in
// decorationColliderList. Returns nullptr, with nothing listed, if the prefab or its component is
// not available.
DecorationCollider* PlayfieldManager::AddCollider(ColliderStyle style, float x, float y, float w, float h) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DECORATION_COLLIDER);
    DecorationCollider* dc = object ? object->GetComponent<DecorationCollider>() : nullptr;
    if (!dc) return nullptr;
    object->SetParent(mapHolder.Get());
    // The object itself sits at the holder's origin with unit scale; the collider's place and size
    // are passed to Create instead.
    object->transform.localPosition = {0, 0, 0};
    object->transform.localScale = {1, 1, 1};
    dc->Create(style, x, y, w, h);
    decorationColliderList.emplace_back(dc);
    return dc;
}

// Joins neighbouring walls into long boxes. Walls are first sorted into a grid of half-tile cells;
// then each run along a row, or failing that up a column, gets one box, and its pieces are lined
// up exactly with the first.
void PlayfieldManager::CreateWallCollision() {
    const float h = TILESIZE / 2.0f;
    const int cols = 2 * sizeX;
    const int rows = 2 * sizeY;
    std::vector<Decoration*> grid(static_cast<size_t>(std::max(cols * rows, 0)), nullptr);
    auto cell = [&](int c, int r) -> Decoration*& { return grid[static_cast<size_t>(c + r * cols)]; };

    for (const engine::Ref<Decoration>& ref : decorationList) {
        Decoration* d = ref.Get();
        if (!d || !IsWall(d->decorationType)) continue;
        // Compared before the cast: a point far off the map has no int cell.
        const float fc = std::floor((d->x + h / 4) / h);
        // The added shares of a step absorb small placement errors. In y this rounds to the
        // nearest cell, so 2.5 h lands in cell 3; in x, with a quarter step added, 2.8 h lands in
        // cell 3 but 2.7 h in cell 2.
        const float fr = std::floor((d->y + h / 2) / h);
        // Written as a negated range test so that a NaN coordinate also takes this branch instead
        // of being cast to an index.
        if (!(fc >= 0 && fc < static_cast<float>(cols) && fr >= 0 && fr < static_cast<float>(rows))) {
            // Off the half-tile grid of the map: the wall stands alone.
            engine::Log::Error("Mothership wall at " + std::to_string(d->x) + ", " + std::to_string(d->y) +
                               " lies outside the map; it gets a box of its own");
            CreateColliderBox(d->x, d->y + 22, 168, 64);
            continue;
        }
        // If two walls fall into the same cell, the later one in the list takes it.
        cell(static_cast<int>(fc), static_cast<int>(fr)) = d;
        d->tmpFlag = true;
    }

    // Scans from low to high x and y, so the first wall met in a run is its left or lower end, and
    // the others are placed relative to it.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            Decoration* head = cell(c, r);
            if (!head || !head->tmpFlag) continue;
            head->tmpFlag = false;
            int n = 1;
            // Rows are tried before columns, so a corner wall with a neighbour to its right goes
            // to the horizontal run.
            for (int k = c + 1; k < cols && cell(k, r); ++k, ++n) {
                Decoration* w = cell(k, r);
                // Moves the scene object to a whole number of half tiles from the head and onto
                // its y, which closes small gaps in the picture. The head itself stays where it
                // is.
                w->Object().transform.localPosition = {head->x + static_cast<float>(n) * h, head->y,
                                                       head->GetZOrder(head->y)};
                w->tmpFlag = false;
            }
            if (n >= 2) {
                // Two walls give a width of 200, and each further one adds half a tile. The left
                // edge stays 40 left of the head whatever the length, which is why half the width
                // goes into the centre below.
                const float width = h * static_cast<float>(n - 2) + 200;
                CreateColliderBox(head->x - 40 + width / 2, head->y + 40.8f, width, 102);
                // Emptied so that a column crossing this run does not include its walls again.
                // What remains of that column forms a run of its own.
                for (int k = 0; k < n; ++k) cell(c + k, r) = nullptr;
                continue;
            }
            // Reached when the head has no neighbour to its right. A wall without one above it
            // either ends up here as a run of one.
            int m = 1;
            for (int k = r + 1; k < rows && cell(c, k); ++k, ++m) {
                Decoration* w = cell(c, k);
                const float wy = head->y + static_cast<float>(m) * h;
                // Depth is taken from each wall's own y, unlike in a horizontal run, where the
                // pieces all share the head's.
                w->Object().transform.localPosition = {head->x, wy, head->GetZOrder(wy)};
                w->tmpFlag = false;
            }
            // One wall gives 190 minus half a tile, two give 190, three give 190 plus half a tile.
            // The lower edge stays 10 below the head's point.
            const float v = h * static_cast<float>(m - 2) + 190;
            CreateColliderBox(head->x, head->y - 10 + v / 2, 168, v);
            for (int k = 0; k < m; ++k) cell(c, r + k) = nullptr;
        }
    }
}

// Covers deep water with rectangles. A start tile at column 2, row 1 that extends 4 tiles across
// and 3 up gives a box 3 by 2 tiles in size, centred at 4 tiles in x and 3.5 in y. The overlay ids
// it covers are used up, so this works once per filled map.
void PlayfieldManager::CreateDeepWaterCollision() {
    const float t = static_cast<float>(TILESIZE);
    // Returns a reference because the ids are both tested and cleared through it.
    auto id = [this](int c, int r) -> int& {
        return bgMapOverlayTilesID[static_cast<size_t>(c + r * sizeX)];
    };
    for (int i = 0; i < sizeY; ++i) {
        for (int j = 0; j < sizeX; ++j) {
            if (!IsDeepWaterStart(id(j, i))) continue;
            // Width is measured along the start tile's row and height along its column. The tiles
            // inside the rectangle are not tested, so the water is expected to be rectangular.
            int k = 1;
            while (j + k < sizeX && IsDeepWater(id(j + k, i))) ++k;
            int l = 1;
            while (i + l < sizeY && IsDeepWater(id(j, i + l))) ++l;
            // Clearing the whole rectangle keeps its other start tiles from producing further
            // boxes as the scan goes on.
            for (int rr = i; rr < i + l; ++rr)
                for (int cc = j; cc < j + k; ++cc) id(cc, rr) = 0;
            // One tile smaller than the rectangle each way, centred one tile higher.
            CreateColliderBox(static_cast<float>(j) * t + static_cast<float>(k) * t / 2,
                              static_cast<float>(i) * t + static_cast<float>(l) * t / 2 + t,
                              static_cast<float>(k - 1) * t, static_cast<float>(l - 1) * t);
        }
    }
}

// Tells whether a tile may extend a rectangle, not whether it is deep water of any kind: 43 gives
// false here but true in IsDeepWaterStart.
bool PlayfieldManager::IsDeepWater(int tileID) { return Contains(kDeepWaterContinue, tileID); }

bool PlayfieldManager::IsDeepWaterStart(int tileID) { return Contains(kDeepWaterStart, tileID); }

int PlayfieldManager::GetWaterMask(int overlayID) {
    for (const WaterRow& row : kWaterMasks)
        if (row.id == overlayID) return row.mask;
    // No row means no water, which also covers id 0, the empty cell.
    return 0;
}

bool PlayfieldManager::IsSwampBaseID(int baseID) { return Contains(kSwampBase, baseID); }

void PlayfieldManager::CreateWaterMap() {
    bool any = false;
    for (size_t i = 0; i < waterSplashMap.size(); ++i) {
        // Indexed in step with the overlay ids, which therefore need at least as many cells as the
        // splash map.
        waterSplashMap[i] = GetWaterMask(bgMapOverlayTilesID[i]);
        any = any || waterSplashMap[i] != 0;
    }
    // The masks are filled in swamp areas as well; only the flag is held back there.
    hasWaterTiles = any && !IsSwampArea(levelArea);
}

void PlayfieldManager::CreateSwampMap() {
    bool any = false;
    for (size_t i = 0; i < swampMap.size(); ++i) {
        // Any remaining overlay tile hides the swamp beneath it, so a cell counts only when its
        // overlay id is 0.
        swampMap[i] = bgMapOverlayTilesID[i] == 0 && IsSwampBaseID(bgMapTilesID[i]) ? SWAMP_FULL : 0;
        any = any || swampMap[i] != 0;
    }
    // Base ids are mere numbers within the current atlas, so the same ids can turn up in a
    // farmland or mothership map. The area check keeps those from raising the flag, though
    // swampMap itself is still filled.
    hasSwampTiles = any && IsSwampArea(levelArea);
}
