#pragma once

#include <string_view>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"

class AlienManager;
class PlayfieldManager;

// A prop standing on the combat map (trees, bushes, rocks, farm buildings, vehicles, market
// stalls, swamp huts, mothership walls and terminals, wreckage). It shows its type's sprite at its
// ground point with the depth of that point, and turns half-transparent while the squad, or an
// alien near the squad, stands behind it.
//
// The playfield drives Update; the engine skips it (enabled is off).
class Decoration : public engine::Behaviour {
public:
    // The kinds of prop. A map object's type is its tile number minus the first number of the
    // object tile set, plus 1. 190 to 192 are the rows a grain field is split into, 200 to 217
    // the wrecks destroyed objects leave, 250 to 255 the mission objects, 300 and 301 plain
    // collider shapes.
    enum class DecorationType : int {
        NONE = 0,
        BUSH_1 = 1,
        FENCE_1 = 2,
        TREE_1 = 3,
        TREE_2 = 4,
        TREE_3 = 5,
        BUSH_SMALL_1 = 6,
        BUSH_SMALL_2 = 7,
        BUSH_SMALL_3 = 8,
        BUSH_SMALL_4 = 9,
        TREE_TRUNK_1 = 10,
        TREE_TRUNK_2 = 11,
        TREE_TRUNK_3 = 12,
        TREE_TRUNK_4 = 13,
        LOGS_1 = 14,
        LOGS_2 = 15,
        ROCK_1 = 16,
        ROCK_2 = 17,
        ROCK_3 = 18,
        BARREL_1 = 19,
        BARREL_2 = 20,
        BARREL_BIG_1 = 21,
        BOILER_1 = 22,
        CART_1 = 23,
        FARMHOUSE_1 = 24,
        FORKLIFTER_1 = 25,
        GRAIN_1 = 26,
        GRAIN_2 = 27,
        GRAINFIELD_1 = 28,
        SAWMILL_1 = 29,
        SCARECROW_1 = 30,
        SKULL_1 = 31,
        TINSHACK_1 = 32,
        TRACTOR_1 = 33,
        WAREHOUSE_1 = 34,
        WATERTOWER_1 = 35,
        LOO_1 = 36,
        BOAT_1 = 37,
        COAL_1 = 38,
        COAL_SLIDE_1 = 39,
        COAL_SLIDE_2 = 40,
        CRATE_1 = 41,
        CRATE_2 = 42,
        FACTORY_FLOOR_1 = 43,
        FACTORY_FLOOR_2 = 44,
        FACTORY_WALL_1 = 45,
        FACTORY_WALL_2 = 46,
        FACTORY_WALL_3 = 47,
        FACTORY_WALL_4 = 48,
        MINE_CAR_1 = 49,
        PIPES_1 = 50,
        UFO_WRECK_1 = 51,
        UFO_WRECKAGE_1 = 52,
        UFO_WRECKAGE_2 = 53,
        UFO_WRECKAGE_3 = 54,
        UFO_WRECKAGE_4 = 55,
        UFO_WRECKAGE_5 = 56,
        RAIL_WAGON_1 = 57,
        TRAINSTATION_1 = 58,
        SWITCH_SIGNAL_1 = 59,
        PLANKS_1 = 60,
        REED_1 = 61,
        REED_2 = 62,
        RUBBER_DUCK_1 = 63,
        RUBBER_DUCK_2 = 64,
        SUN_UMBREALLA_1 = 65,
        SCREWED_UP_MAP_FILE_XXX_1 = 66,
        CROP_CIRCLE_1 = 67,
        CARROT_1 = 68,
        CARROT_2 = 69,
        GOODS_1 = 70,
        GOODS_2 = 71,
        MARKET_CART_1 = 72,
        MARKET_CART_2 = 73,
        MARKET_STALL_1 = 74,
        MARKET_STALL_2 = 75,
        MARKET_STALL_3 = 76,
        MARKET_STALL_4 = 77,
        MARKET_STALL_5 = 78,
        POTATOES_1 = 79,
        PUMPKINS_1 = 80,
        SPIKES_1 = 81,
        SPIKES_2 = 82,
        SWAMP_BUSH_1 = 83,
        SWAMP_HUT_1 = 84,
        SWAMP_HUT_2 = 85,
        SWAMP_HUT_PANKS_1 = 86,
        SWAMP_ROCK_1 = 87,
        SWAMP_TREE_1 = 88,
        SWAMP_TREE_2 = 89,
        SWAMP_TREE_3 = 90,
        SWAMP_TREE_4 = 91,
        SWAMP_TREE_5 = 92,
        SWAMP_TREE_6 = 93,
        SWAMP_GRASS_1 = 94,
        UFO_WALL_HORIZONTAL_1 = 95,
        UFO_WALL_HORIZONTAL_2 = 96,
        UFO_WALL_HORIZONTAL_3 = 97,
        UFO_WALL_HORIZONTAL_4 = 98,
        UFO_WALL_VERTICAL_1 = 99,
        UFO_WALL_VERTICAL_2 = 100,
        UFO_WALL_VERTICAL_3 = 101,
        UFO_WALL_VERTICAL_4 = 102,
        TRAIN_WAGON_1 = 103,
        UFO_CHAMBER_1 = 104,
        UFO_CHAMBER_2 = 105,
        UFO_COMMAND_CENTER_1 = 106,
        UFO_DATA_TRANSMITTER_1 = 107,
        UFO_LAMPPOST_1 = 108,
        UFO_RADIO_1 = 109,
        UFO_SCREEN_1 = 110,
        UFO_TERMINAL_1 = 111,
        UFO_TERMINAL_2 = 112,
        UFO_TERMINAL_3 = 113,
        UFO_VESSEL_1 = 114,
        ALIENTRASH_1 = 115,
        ALIENTRASH_2 = 116,
        ALIENTRASH_3 = 117,
        MISSION_MARKER = 118,
        ALIEN_BOX_1 = 119,
        ALIEN_BOX_2 = 120,
        GRAINFIELD_ROW_1 = 190,
        GRAINFIELD_ROW_2 = 191,
        GRAINFIELD_ROW_3 = 192,
        DESTRUCTED_ENERGY = 200,
        DESTRUCTED_PC = 201,
        DESTRUCTED_RADIO = 202,
        DESTRUCTED_SLAVERY_POD = 203,
        DESTRUCTED_STATUE = 204,
        DESTRUCTED_CONVERTER = 205,
        DESTRUCTED_SCARECROW = 206,
        DESTRUCTED_TRACTOR = 207,
        DESTRUCTED_ALIENTRASH = 208,
        DESTRUCTED_MARKET_CART_1 = 209,
        DESTRUCTED_MARKET_CART_2 = 210,
        DESTRUCTED_MINE_CAR = 211,
        DESTRUCTED_UMBRELLA = 212,
        DESTRUCTED_RADIO_STATION = 213,
        DESTRUCTED_CART_1 = 214,
        DESTRUCTED_BOAT = 215,
        DESTRUCTED_RAIL_WAGON = 216,
        DESTRUCTED_GOODS_1 = 217,
        MISSION_DATA = 250,
        MISSION_CONVERTER = 251,
        MISSION_ENERGY = 252,
        MISSION_PC = 253,
        MISSION_RADIO = 254,
        MISSION_BOOTH = 255,
        GENERIC_RECT = 300,
        GENERIC_CIRCLE = 301,
    };

    // A type's picture: its sprite's resource path (empty: none), its depth offset and its fade
    // distance (0: it never fades).
    struct SpriteRow {
        DecorationType type = DecorationType::NONE;
        std::string_view path;
        float zOrderOffset = 0;
        float maxDist = 0;
    };

    // Lowest opacity of a faded prop, and the fade speed in opacity per second.
    static constexpr float MIN_ALPHA = 0.75f;
    // The alien test of the fading runs only while the squad is within this squared distance.
    static constexpr float ALIEN_TEST_RANGE_SQ = 250000;

    Decoration() { enabled = false; }

    // The picture of a type; a row without path for types that have none (also for values
    // outside the enumeration).
    static SpriteRow GetSpriteRow(DecorationType dt);
    // Every type with a picture, in enumeration order.
    static const std::vector<SpriteRow>& SpriteRows();

    // Sets the prop up: its type's sprite, depth offset and fade distance, placed under the
    // playfield's map holder at (x, y) with the depth of GetZOrder(y), fully opaque.
    void Create(PlayfieldManager* p, DecorationType dt, float px, float py);
    // Depth at ground height y: the object depth of y + zOrderOffset.
    float GetZOrder(float py) const;
    // The fading step against the playfield's squad and the mission's aliens.
    void Update(float dt) override;
    // The same against a squad centre and an alien manager (none: no aliens).
    void UpdateFade(float dt, float squadX, float squadY, const AlienManager* aliens);

    // The sprite of the type; null for types without one.
    engine::SpritePtr mySprite;
    // The playfield; it owns the prop's object through its map holder.
    PlayfieldManager* parent = nullptr;
    // Ground position in map units (y grows upwards).
    float x = 0;
    float y = 0;
    // Opacity, 0.75 to 1.
    float alpha = 1;
    // Added to y for depth and for the behind test; a larger offset stands further back.
    float zOrderOffset = 0;
    // Which prop this is.
    DecorationType decorationType = DecorationType::NONE;
    // Fade distance in map units; 0 never fades.
    float maxDist = 0;
    // Scratch mark of the playfield while it joins mothership walls into runs.
    bool tmpFlag = false;
};
