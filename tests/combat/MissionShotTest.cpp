// The first stage of the first area in the whole game, started the way the stage run option
// starts it: loot of every family, an explosion, a death splash and floating numbers are put on
// the field, and the drawn frame shows them where the squad stands.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/NumberFX.h"
#include "combat/playfield/PlayfieldManager.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/ImageFile.h"
#include "tests/core/GameTestSupport.h"

namespace {

using LT = LootData::LootType;
using FXType = PlayfieldFX::FXType;

struct Rgb {
    int r, g, b;
};

// Pixels near the colour (each channel within the tolerance), counting every pixel.
int Count(const engine::Image& image, Rgb c, int tolerance = 8) {
    int n = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        n += std::abs(image.rgba[i] - c.r) <= tolerance && std::abs(image.rgba[i + 1] - c.g) <= tolerance &&
             std::abs(image.rgba[i + 2] - c.b) <= tolerance;
    return n;
}

// The placeholder colour of a loot family's tier (tiers 1 to 4 brighten by an eighth each).
Rgb Tier(Rgb family, int tier) {
    const float k = 0.75f + 0.125f * static_cast<float>(tier);
    auto ch = [k](int v) { return std::min(255, static_cast<int>(static_cast<float>(v) * k)); };
    return {ch(family.r), ch(family.g), ch(family.b)};
}

class MissionShotTest : public gametest::GameTest {};

TEST_F(MissionShotTest, LootOfEveryFamilyAnExplosionAndFloatingNumbersShowOnTheField) {
    GameManager* gm = Start();
    ASSERT_NE(gm, nullptr);
    gm->startLevelRequest = std::pair{0, 0};
    StepUntil([gm] { return gm->showMenuLegal; });
    AnswerLegal(gm);
    StepUntil([gm] { return gm->showPlayfield && !gm->isLoading; }, 5000);
    for (int i = 0; i < 30; ++i) Step();
    PlayfieldManager* pf = gm->playfieldManager.Get();
    LootManager* loot = gm->lootManager.Get();
    FXManager* fx = gm->fxManager.Get();
    ASSERT_TRUE(pf && loot && fx && pf->squad);
    Squad& sq = *pf->squad;
    // The hero panels at the right edge would cover the row's last item: the controls fade out.
    pf->SetControlElementsVisibility(false);

    // A row of loot above the squad, one of each family and of the other kinds.
    const LT row[] = {
        LT::FLESH_2, LT::FISH_3,  LT::VEGGY_1,    LT::COMMANDER_4,   LT::SPORE_2,
        LT::EGG_3,   LT::CRYSTAL, LT::ALIEN_TECH, LT::CRAFTING_RARE, LT::COMMANDER_REWARD_RECIPE};
    // Far enough apart that no bounce makes two of them overlap; seeded for the same bounces.
    engine::Random::Seed(17);
    for (int i = 0; i < 10; ++i)
        loot->Create(row[i], sq.x - 630 + 140.0f * static_cast<float>(i), sq.y + 260, 40, 0);
    // Once the loot has settled: an explosion going off, a splash of a dying veggy and the
    // numbers of three heroes.
    for (int i = 0; i < 150; ++i) Step();
    fx->AddExplosion(FXType::EXPLOSION, sq.x + 420, sq.y - 60, 0, 150);
    if (NumberFX* n = NumberFX::Make()) n->CreateDamageNumber(sq.squadData[0], -30.7f, 1);
    if (NumberFX* n = NumberFX::Make()) {
        n->SetIsEnergy();
        n->CreateDamageNumber(sq.squadData[1], -45, 1);
    }
    if (NumberFX* n = NumberFX::Make()) n->CreateDamageNumber(sq.squadData[2], 12.9f, 1);
    for (int i = 0; i < 9; ++i) Step();
    fx->AddFX(FXType::DEATH_SPLASH_VEGGY, sq.x - 430, sq.y - 40, 0, 0);
    for (int i = 0; i < 9; ++i) Step();

    engine::RenderSystem render;
    render.Build();
    const std::string file = base + "/mission_effects.png";
    ASSERT_TRUE(render.SaveOffscreen(file, 1920, 1080));
    if (const char* keep = std::getenv("QUORBEL_KEEP_SHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    const std::optional<engine::Image> shot = engine::ImageFile::Load(file);
    ASSERT_TRUE(shot);

    // Each family in its own colour: meat, fish, veggies, commander, spores, eggs; and the
    // crystal, the tech and the rare material.
    const std::pair<const char*, Rgb> looks[] = {
        {"meat", Tier({215, 70, 70}, 2)},   {"fish", Tier({70, 130, 230}, 3)},
        {"veggy", Tier({90, 185, 60}, 1)},  {"commander", Tier({160, 75, 210}, 4)},
        {"spore", Tier({200, 215, 70}, 2)}, {"egg", Tier({240, 225, 175}, 3)},
        {"crystal", {80, 230, 240}},        {"tech", {120, 225, 150}},
        {"rare material", {80, 140, 240}},  {"recipe", {235, 195, 60}},
    };
    for (const auto& [name, colour] : looks) EXPECT_GT(Count(*shot, colour), 400) << name;
    EXPECT_GT(Count(*shot, {245, 150, 50}, 10), 2000) << "the explosion and its ring";
    EXPECT_GT(Count(*shot, {105, 190, 55}, 10), 1000) << "the veggy splash";
    // The numbers: +30 in pink, +45 in green, 12 in dark orange, each outlined in black.
    EXPECT_GT(Count(*shot, {250, 172, 184}, 12), 40) << "a healed hero";
    EXPECT_GT(Count(*shot, {140, 242, 153}, 12), 40) << "an energised hero";
    EXPECT_GT(Count(*shot, {191, 76, 25}, 12), 40) << "a hurt hero";
}

}  // namespace
