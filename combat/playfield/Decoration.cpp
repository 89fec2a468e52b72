/*
 * Gives map props their picture, drawing depth and see-through fading. Create looks the prop's
 * type up in a fixed table, loads its picture and places the object at a depth taken from its
 * ground line, y plus zOrderOffset. Update then hands the squad's position and the aliens to
 * UpdateFade, which lowers the prop's opacity while the squad or an alien stands close behind that
 * same line and raises it again afterwards. Both steps depend on numbers copied from the table, so
 * Create has to run before the first Update.
 */
#include "combat/playfield/Decoration.h"

#include <algorithm>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "core/GameManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/SpriteLoader.h"

namespace {

using DecorationType = Decoration::DecorationType;

}  // namespace

// The table is a function-local static: it is built on the first call, and the returned reference
// stays valid for later calls, so callers need no copy of the whole table.
const std::vector<Decoration::SpriteRow>& Decoration::SpriteRows() {
    // Besides the type and the picture path, a row carries the zOrderOffset and maxDist that
    // Create copies into the prop. A maxDist of 0 switches fading off for that type, whatever its
    // offset is. Types may share a picture: ALIEN_BOX_1 shows the same one as BARREL_1. A type
    // added to the enum needs a row here, or its props are created without a sprite. The order of
    // the rows does not matter as long as no type is listed twice.
    static const std::vector<SpriteRow> rows = {
        {DecorationType::BUSH_1, "GFX/Map/objects/object_bush_01", 10, 100},
        {DecorationType::FENCE_1, "GFX/Map/objects/object_fence_01", 0, 0},
        {DecorationType::TREE_1, "GFX/Map/objects/object_tree_01", 32, 200},
        {DecorationType::TREE_2, "GFX/Map/objects/object_tree_02", 32, 200},
        {DecorationType::TREE_3, "GFX/Map/objects/object_tree_03", 20, 200},
        {DecorationType::BUSH_SMALL_1, "GFX/Map/objects/object_bush_small_01", 0, 0},
        {DecorationType::BUSH_SMALL_2, "GFX/Map/objects/object_bush_small_02", 0, 0},
        {DecorationType::BUSH_SMALL_3, "GFX/Map/objects/object_bush_small_03", 0, 0},
        {DecorationType::BUSH_SMALL_4, "GFX/Map/objects/object_bush_small_04", 0, 0},
        {DecorationType::TREE_TRUNK_1, "GFX/Map/objects/object_tree_trunk_01", 0, 0},
        {DecorationType::TREE_TRUNK_2, "GFX/Map/objects/object_tree_trunk_02", 0, 0},
        {DecorationType::TREE_TRUNK_3, "GFX/Map/objects/object_tree_trunk_03", 0, 0},
        {DecorationType::TREE_TRUNK_4, "GFX/Map/objects/object_tree_trunk_04", 0, 0},
        {DecorationType::LOGS_1, "GFX/Map/objects/object_logs_01", 0, 0},
        {DecorationType::LOGS_2, "GFX/Map/objects/object_logs_02", 0, 0},
        {DecorationType::ROCK_1, "GFX/Map/objects/object_rock_01", 0, 0},
        {DecorationType::ROCK_2, "GFX/Map/objects/object_rock_02", 0, 0},
        {DecorationType::ROCK_3, "GFX/Map/objects/object_rock_03", 0, 0},
        {DecorationType::BARREL_1, "GFX/Map/objects/object_barrel_01", 0, 0},
        {DecorationType::BARREL_2, "GFX/Map/objects/object_barrel_02", 0, 0},
        {DecorationType::BARREL_BIG_1, "GFX/Map/objects/object_barrel_big_01", 0, 0},
        {DecorationType::BOILER_1, "GFX/Map/objects/object_boiler_01", 50, 250},
        {DecorationType::CART_1, "GFX/Map/objects/object_cart_01", 0, 0},
        {DecorationType::FARMHOUSE_1, "GFX/Map/objects/object_farmhouse_01", 0, 0},
        {DecorationType::FORKLIFTER_1, "GFX/Map/objects/object_forklifter_01", 0, 0},
        {DecorationType::GRAIN_1, "GFX/Map/objects/object_grain_01", 0, 0},
        {DecorationType::GRAIN_2, "GFX/Map/objects/object_grain_02", 0, 0},
        {DecorationType::GRAINFIELD_1, "GFX/Map/objects/object_grainfield_01", 0, 0},
        {DecorationType::SAWMILL_1, "GFX/Map/objects/object_sawmill_01", 40, 200},
        {DecorationType::SCARECROW_1, "GFX/Map/objects/object_scarecrow_01", 0, 0},
        {DecorationType::SKULL_1, "GFX/Map/objects/object_skull_01", 0, 0},
        {DecorationType::TINSHACK_1, "GFX/Map/objects/object_tinshack_01", 0, 0},
        {DecorationType::TRACTOR_1, "GFX/Map/objects/object_tractor_01", 0, 0},
        {DecorationType::WAREHOUSE_1, "GFX/Map/objects/object_warehouse_01", 2, 250},
        {DecorationType::WATERTOWER_1, "GFX/Map/objects/object_watertower_01", 0, 0},
        {DecorationType::LOO_1, "GFX/Map/objects/object_loo_01", 0, 0},
        {DecorationType::BOAT_1, "GFX/Map/objects/object_boat_01", 0, 0},
        {DecorationType::COAL_1, "GFX/Map/objects/object_coal_01", 0, 0},
        {DecorationType::COAL_SLIDE_1, "GFX/Map/objects/object_coal_slide_01", 0, 0},
        {DecorationType::COAL_SLIDE_2, "GFX/Map/objects/object_coal_slide_02", 0, 0},
        {DecorationType::CRATE_1, "GFX/Map/objects/object_crate_01", 0, 0},
        {DecorationType::CRATE_2, "GFX/Map/objects/object_crate_02", 0, 0},
        {DecorationType::FACTORY_FLOOR_1, "GFX/Map/objects/object_factory_floor_01", 200, 0},
        {DecorationType::FACTORY_FLOOR_2, "GFX/Map/objects/object_factory_floor_02", 200, 0},
        {DecorationType::FACTORY_WALL_1, "GFX/Map/objects/object_factory_wall_01", 0, 0},
        {DecorationType::FACTORY_WALL_2, "GFX/Map/objects/object_factory_wall_02", 0, 0},
        {DecorationType::FACTORY_WALL_3, "GFX/Map/objects/object_factory_wall_03", 0, 0},
        {DecorationType::FACTORY_WALL_4, "GFX/Map/objects/object_factory_wall_04", 0, 0},
        {DecorationType::MINE_CAR_1, "GFX/Map/objects/object_mine_car_01", 0, 0},
        {DecorationType::PIPES_1, "GFX/Map/objects/object_pipes_01", 0, 0},
        {DecorationType::UFO_WRECK_1, "GFX/Map/objects/object_ufo_wreck_01", 0, 0},
        {DecorationType::UFO_WRECKAGE_1, "GFX/Map/objects/object_ufo_wreckage_01", 0, 0},
        {DecorationType::UFO_WRECKAGE_2, "GFX/Map/objects/object_ufo_wreckage_02", 0, 0},
        {DecorationType::UFO_WRECKAGE_3, "GFX/Map/objects/object_ufo_wreckage_03", 0, 0},
        {DecorationType::UFO_WRECKAGE_4, "GFX/Map/objects/object_ufo_wreckage_04", 0, 0},
        {DecorationType::UFO_WRECKAGE_5, "GFX/Map/objects/object_ufo_wreckage_05", 0, 0},
        {DecorationType::RAIL_WAGON_1, "GFX/Map/objects/object_rail_wagon_01", 0, 0},
        {DecorationType::TRAINSTATION_1, "GFX/Map/objects/object_trainstation_01", 124, 350},
        {DecorationType::SWITCH_SIGNAL_1, "GFX/Map/objects/object_switch_signal_01", 0, 0},
        {DecorationType::PLANKS_1, "GFX/Map/objects/swamp/object_planks_01", 200, 0},
        {DecorationType::REED_1, "GFX/Map/objects/swamp/object_reed_01", 0, 0},
        {DecorationType::REED_2, "GFX/Map/objects/swamp/object_reed_02", 0, 0},
        {DecorationType::RUBBER_DUCK_1, "GFX/Map/objects/swamp/object_rubber_duck_01", 0, 0},
        {DecorationType::RUBBER_DUCK_2, "GFX/Map/objects/swamp/object_rubber_duck_02", 0, 0},
        {DecorationType::SUN_UMBREALLA_1, "GFX/Map/objects/object_sun_umbrella_01", 0, 0},
        {DecorationType::CROP_CIRCLE_1, "GFX/Map/objects/object_crop_circle_01", 350, 0},
        {DecorationType::CARROT_1, "GFX/Map/objects/object_carrot_01", 100, 0},
        {DecorationType::CARROT_2, "GFX/Map/objects/object_carrot_02", 100, 0},
        {DecorationType::GOODS_1, "GFX/Map/objects/object_goods_01", 0, 0},
        {DecorationType::GOODS_2, "GFX/Map/objects/object_goods_02", 0, 0},
        {DecorationType::MARKET_CART_1, "GFX/Map/objects/object_market_cart_01", 0, 0},
        {DecorationType::MARKET_CART_2, "GFX/Map/objects/object_market_cart_02", 0, 0},
        {DecorationType::MARKET_STALL_1, "GFX/Map/objects/object_market_stall_01", 32, 150},
        {DecorationType::MARKET_STALL_2, "GFX/Map/objects/object_market_stall_02", 0, 0},
        {DecorationType::MARKET_STALL_3, "GFX/Map/objects/object_market_stall_03", 32, 250},
        {DecorationType::MARKET_STALL_4, "GFX/Map/objects/object_market_stall_04", 0, 0},
        {DecorationType::MARKET_STALL_5, "GFX/Map/objects/object_market_stall_05", 0, 0},
        {DecorationType::POTATOES_1, "GFX/Map/objects/object_potatoes_01", 100, 0},
        {DecorationType::PUMPKINS_1, "GFX/Map/objects/object_pumpkins_01", 120, 0},
        {DecorationType::SPIKES_1, "GFX/Map/objects/object_spikes_01", 0, 0},
        {DecorationType::SPIKES_2, "GFX/Map/objects/object_spikes_02", 0, 0},
        {DecorationType::SWAMP_BUSH_1, "GFX/Map/objects/swamp/object_swamp_bush_01", 0, 0},
        {DecorationType::SWAMP_HUT_1, "GFX/Map/objects/swamp/object_swamphutt_01", 36, 250},
        {DecorationType::SWAMP_HUT_2, "GFX/Map/objects/swamp/object_swamphutt_02", 80, 350},
        {DecorationType::SWAMP_HUT_PANKS_1, "GFX/Map/objects/swamp/object_swamphutt_planks_01", 188, 0},
        {DecorationType::SWAMP_ROCK_1, "GFX/Map/objects/swamp/object_swamp_rock_01", 0, 0},
        {DecorationType::SWAMP_TREE_1, "GFX/Map/objects/swamp/object_swamp_tree_01", 0, 0},
        {DecorationType::SWAMP_TREE_2, "GFX/Map/objects/swamp/object_swamp_tree_02", 0, 0},
        {DecorationType::SWAMP_TREE_3, "GFX/Map/objects/swamp/object_swamp_tree_03", 0, 0},
        {DecorationType::SWAMP_TREE_4, "GFX/Map/objects/swamp/object_swamp_tree_04", 0, 0},
        {DecorationType::SWAMP_TREE_5, "GFX/Map/objects/swamp/object_swamp_tree_05", 0, 0},
        {DecorationType::SWAMP_TREE_6, "GFX/Map/objects/swamp/object_swamp_tree_06", 260, 0},
        {DecorationType::SWAMP_GRASS_1, "GFX/Map/objects/swamp/object_swamp_grass_01", 0, 0},
        {DecorationType::UFO_WALL_HORIZONTAL_1, "GFX/Map/objects/mothership/object_ufowall_hor_L", 20, 100},
        {DecorationType::UFO_WALL_HORIZONTAL_2, "GFX/Map/objects/mothership/object_ufowall_hor_M1", 20, 100},
        {DecorationType::UFO_WALL_HORIZONTAL_3, "GFX/Map/objects/mothership/object_ufowall_hor_M2", 20, 100},
        {DecorationType::UFO_WALL_HORIZONTAL_4, "GFX/Map/objects/mothership/object_ufowall_hor_R", 20, 100},
        {DecorationType::UFO_WALL_VERTICAL_1, "GFX/Map/objects/mothership/object_ufowall_ver_B", 0, 0},
        {DecorationType::UFO_WALL_VERTICAL_2, "GFX/Map/objects/mothership/object_ufowall_ver_M1", 0, 0},
        {DecorationType::UFO_WALL_VERTICAL_3, "GFX/Map/objects/mothership/object_ufowall_ver_M2", 0, 0},
        {DecorationType::UFO_WALL_VERTICAL_4, "GFX/Map/objects/mothership/object_ufowall_ver_T", 0, 0},
        {DecorationType::TRAIN_WAGON_1, "GFX/Map/objects/object_train_wagon_01", 40, 200},
        {DecorationType::UFO_CHAMBER_1, "GFX/Map/objects/mothership/object_ufo_chamber_01", 12, 120},
        {DecorationType::UFO_CHAMBER_2, "GFX/Map/objects/mothership/object_ufo_chamber_02", 8, 100},
        {DecorationType::UFO_COMMAND_CENTER_1, "GFX/Map/objects/mothership/object_ufo_command_center_01", 132,
         0},
        {DecorationType::UFO_DATA_TRANSMITTER_1, "GFX/Map/objects/mothership/object_ufo_data_transmitter_01",
         0, 0},
        {DecorationType::UFO_LAMPPOST_1, "GFX/Map/objects/mothership/object_ufo_lamppost_01", 0, 0},
        {DecorationType::UFO_RADIO_1, "GFX/Map/objects/mothership/object_ufo_radio_01", 0, 0},
        {DecorationType::UFO_SCREEN_1, "GFX/Map/objects/mothership/object_ufo_screen_01", 0, 0},
        {DecorationType::UFO_TERMINAL_1, "GFX/Map/objects/mothership/object_ufo_terminal_01", 0, 0},
        {DecorationType::UFO_TERMINAL_2, "GFX/Map/objects/mothership/object_ufo_terminal_02", 0, 0},
        {DecorationType::UFO_TERMINAL_3, "GFX/Map/objects/mothership/object_ufo_terminal_03", 0, 0},
        {DecorationType::UFO_VESSEL_1, "GFX/Map/objects/mothership/object_ufo_vessel_01", 0, 0},
        {DecorationType::ALIENTRASH_1, "GFX/Map/objects/object_alientrash_01", 0, 0},
        {DecorationType::ALIENTRASH_2, "GFX/Map/objects/object_alientrash_02", 0, 0},
        {DecorationType::ALIENTRASH_3, "GFX/Map/objects/object_alientrash_03", 0, 0},
        {DecorationType::ALIEN_BOX_1, "GFX/Map/objects/object_barrel_01", 0, 0},
        {DecorationType::GRAINFIELD_ROW_1, "GFX/Map/objects/object_grainfield_row_01", 0, 0},
        {DecorationType::GRAINFIELD_ROW_2, "GFX/Map/objects/object_grainfield_row_02", 0, 0},
        {DecorationType::GRAINFIELD_ROW_3, "GFX/Map/objects/object_grainfield_row_03", 0, 0},
        {DecorationType::DESTRUCTED_ENERGY, "GFX/MissionObjects/object_mission_destroy_energy2", 0, 0},
        {DecorationType::DESTRUCTED_PC, "GFX/MissionObjects/object_mission_destroy_pc2", 0, 0},
        {DecorationType::DESTRUCTED_RADIO, "GFX/MissionObjects/object_mission_destroy_radio2", 0, 0},
        {DecorationType::DESTRUCTED_SLAVERY_POD, "GFX/MissionObjects/object_mission_destroy_slavery_pod2", 0,
         0},
        {DecorationType::DESTRUCTED_STATUE, "GFX/MissionObjects/object_mission_destroy_statue2", 0, 0},
        {DecorationType::DESTRUCTED_CONVERTER, "GFX/MissionObjects/object_mission_destroy_converter2", 0, 0},
        {DecorationType::DESTRUCTED_SCARECROW, "GFX/Destroyed/object_scarecrow_01_destroyed", 0, 0},
        {DecorationType::DESTRUCTED_TRACTOR, "GFX/Destroyed/object_tractor_01_destroyed", 0, 0},
        {DecorationType::DESTRUCTED_ALIENTRASH, "GFX/Destroyed/object_alientrash_03_destroyed", 0, 0},
        {DecorationType::DESTRUCTED_MARKET_CART_1, "GFX/Destroyed/object_market_cart_01_destroyed", 0, 0},
        {DecorationType::DESTRUCTED_MARKET_CART_2, "GFX/Destroyed/object_market_cart_02_destroyed", 0, 0},
        {DecorationType::DESTRUCTED_MINE_CAR, "GFX/Destroyed/object_mine_car_01_destroyed", 0, 0},
        {DecorationType::DESTRUCTED_UMBRELLA, "GFX/Destroyed/object_sun_umbrella_01_destroyed", 0, 0},
        {DecorationType::DESTRUCTED_RADIO_STATION, "GFX/Destroyed/object_ufo_radio_01_destroyed", 0, 0},
        {DecorationType::DESTRUCTED_CART_1, "GFX/Destroyed/object_cart_01_destroyed", 0, 0},
        {DecorationType::DESTRUCTED_BOAT, "GFX/Destroyed/object_boat_01_destroyed", 0, 0},
        {DecorationType::DESTRUCTED_RAIL_WAGON, "GFX/Destroyed/object_rail_wagon_01_destroyed", 0, 0},
        {DecorationType::DESTRUCTED_GOODS_1, "GFX/Destroyed/object_goods_01_destroyed", 0, 0},
    };
    return rows;
}

// Searches from the top and returns a copy of the first match, so a second row for the same type
// would have no effect. The scan may walk the whole table, but Create does it once per prop and
// the updates work from the copied numbers.
Decoration::SpriteRow Decoration::GetSpriteRow(DecorationType dt) {
    const std::vector<SpriteRow>& rows = SpriteRows();
    auto it = std::find_if(rows.begin(), rows.end(), [dt](const SpriteRow& r) { return r.type == dt; });
    // An unlisted type yields an empty path and two zeros, which Create turns into a prop with no
    // sprite, no depth offset and no fading, rather than a failure.
    return it != rows.end() ? *it : SpriteRow{dt, {}, 0, 0};
}

// Sets the values that fading and depth rely on, so a further call on the same object starts it
// afresh with a new type, place and full opacity. A null p is accepted: the object then keeps its
// present scene parent, and Update leaves its opacity alone.
void Decoration::Create(PlayfieldManager* p, DecorationType dt, float px, float py) {
    parent = p;
    x = px;
    y = py;
    decorationType = dt;
    const SpriteRow row = GetSpriteRow(dt);
    // Must be set before the position below, because GetZOrder adds it to y.
    zOrderOffset = row.zOrderOffset;
    maxDist = row.maxDist;
    // An empty path never reaches the loader; the sprite simply stays null.
    mySprite = row.path.empty() ? nullptr : engine::SpriteLoader::Get().LoadSprite(row.path);
    // A template without a sprite renderer is tolerated, here and in UpdateFade: the prop still
    // gets its place and its fade state but shows no picture of its own.
    if (auto* r = Object().GetComponent<engine::SpriteRenderer>()) {
        r->sprite = mySprite;
        // The colour is reset together with alpha below. UpdateFade writes the colour only when
        // alpha changes, so a faded colour left from earlier use would otherwise stay on screen
        // next to an alpha of 1.
        r->color = {1, 1, 1, 1};
    }
    // The parent is attached before the local transform is written, so the position and scale
    // below are relative to the map holder and replace whatever the object had before.
    if (p) Object().SetParent(p->mapHolder.Get());
    Object().transform.localPosition = {x, y, GetZOrder(y)};
    Object().transform.localScale = {1, 1, 1};
    alpha = 1;
}

// Depth is taken at the ground line, not at the prop's own y: a prop at y 500 with an offset of 32
// is sorted like an object at 532. UpdateFade uses the same sum, so a change to one must be made
// in both, or props would fade for units drawn in front of them.
float Decoration::GetZOrder(float py) const { return PlayfieldManager::GetObjectZOrder(py + zOrderOffset); }

// Collects the positions for UpdateFade. The test of maxDist comes first so that props that never
// fade, the larger part of the table, cost almost nothing per frame.
void Decoration::Update(float dt) {
    if (maxDist <= 0 || !parent) return;
    const Squad* squad = parent->squad.Get();
    // With no squad there is nothing to measure from, so the prop keeps the opacity it has.
    if (!squad) return;
    const GameManager* gm = GameManager::instance;
    // Without a game manager the alien list is passed as null, and the squad alone decides the
    // fade.
    UpdateFade(dt, squad->x, squad->y, gm ? gm->alienManager.Get() : nullptr);
}

// Moves the opacity one step for a frame of dt seconds. Positions come in as arguments and a null
// alien manager is allowed, so the rule works without a playfield. It repeats the maxDist test
// because it can be called without going through Update.
void Decoration::UpdateFade(float dt, float squadX, float squadY, const AlienManager* aliens) {
    if (maxDist <= 0) return;
    // Behind the prop means a y greater than this line; on the line itself does not count.
    const float ry = y + zOrderOffset;
    // Distances are compared squared, which saves a square root for every alien tested.
    const float maxDistSq = maxDist * maxDist;
    const float dx = squadX - x;
    const float dy = squadY - ry;
    // RANGE_MOD_Y weights the vertical part, so the fading zone is an ellipse: it reaches maxDist
    // sideways but maxDist / sqrt(RANGE_MOD_Y) upwards. The factor multiplies the square, not dy
    // itself, and the alien test below has to weight its distance in the same way.
    const float d2 = dx * dx + GameManager::RANGE_MOD_Y * dy * dy;
    // Take a prop at (400, 500) with offset 32 and maxDist 200, so its line is at 532 and the
    // limit is 40000. A squad at (460, 552) is 60 across and 20 behind, giving 3600 + 400 x
    // RANGE_MOD_Y to compare with that limit. At (460, 520) the squad is in front of the line, and
    // the prop stays solid for it however close it is.
    bool fadeOut = squadY > ry && d2 < maxDistSq;
    // Aliens behind the prop only count while the squad is near, so a map full of trees does
    // not test every alien against every tree.
    if (!fadeOut && d2 < ALIEN_TEST_RANGE_SQ && aliens) {
        for (const engine::Ref<Alien>& a : aliens->alienList) {
            const Alien* alien = a.Get();
            // An entry whose alien no longer exists resolves to null and is skipped, so the list
            // need not be tidied before this runs.
            if (!alien) continue;
            const AlienData& ad = alien->alienData;
            const float ax = ad.x - x;
            const float ay = ad.y - ry;
            // Distance is measured from the alien to the prop, not to the squad, with the same
            // line and limit as above.
            if (ad.y > ry && ax * ax + ay * ay * GameManager::RANGE_MOD_Y < maxDistSq) {
                fadeOut = true;
                // One alien is enough; further ones would not make the fade faster or deeper.
                break;
            }
        }
    }
    // Remembered so that the renderer is touched only when this frame really changed the opacity.
    const float before = alpha;
    if (fadeOut) {
        // Opacity falls by 1 per second, so a 0.05 s frame takes 1 down to 0.95. The max stops a
        // long frame from going below MIN_ALPHA, and the prop never vanishes completely.
        if (alpha > MIN_ALPHA) alpha = std::max(alpha - dt, MIN_ALPHA);
    } else if (alpha < 1) {
        // Recovery runs at the same rate from wherever the fade had got to, so a unit stepping in
        // and out causes no jump. A step from 0.98 with dt 0.05 ends at exactly 1, not 1.03.
        alpha = std::min(alpha + dt, 1.0f);
    }
    // Exact comparison works here because a prop resting at either limit is not assigned at all.
    // Most frames therefore skip the component lookup.
    if (alpha != before)
        if (auto* r = Object().GetComponent<engine::SpriteRenderer>()) r->color = {1, 1, 1, alpha};
}
