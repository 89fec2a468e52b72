// The level result screen's layout as the player sees it at 1920 x 1080: for each row layout, both
// modes and each kind of headline, the drawn parts of the boxes, stars, labels, headline, drone
// and decorations stay inside the frame and clear of one another, and the shine behind the stars
// stays below the world map's top bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "hud/LevelResultScreen.h"
#include "state/LevelProgressManager.h"
#include "state/LootStorage.h"
#include "tests/hud/HudTestSupport.h"
#include "ui/ShinyFX.h"
#include "ui/TiledBar.h"

namespace hudtest {
namespace {

using RM = LevelResultScreen::ResultMode;
using LT = LootData::LootType;

// Screen rectangles may share an edge; anything more is an overlap.
constexpr float kTouch = 0.5f;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.Right() - kTouch && b.x < a.Right() - kTouch && a.y < b.Top() - kTouch &&
           b.y < a.Top() - kTouch;
}

bool Inside(const engine::Rect& in, const engine::Rect& outer, float slack = kTouch) {
    return in.x >= outer.x - slack && in.Right() <= outer.Right() + slack && in.y >= outer.y - slack &&
           in.Top() <= outer.Top() + slack;
}

// A text's line box reaches a little beyond its glyphs (the room of accents and descenders).
constexpr float kLineSlack = 2;

std::string Show(const engine::Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " .. " + std::to_string(r.Right()) +
           ", " + std::to_string(r.Top()) + "]";
}

const engine::Sprite* SpriteOf(engine::ObjectHandle h) {
    const engine::SceneObject* o = h.Get();
    const auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r && r->sprite && r->sprite->image ? r->sprite.get() : nullptr;
}

// The pixels of a sprite's picture that are not fully transparent, in screen pixels (objects that
// are neither turned nor mirrored). Empty for an object without a picture.
engine::Rect DrawnRect(engine::ObjectHandle h) {
    const engine::Sprite* s = SpriteOf(h);
    if (!s) return {};
    const engine::Image& image = *s->image;
    const int left = static_cast<int>(s->textureRect.x), top = static_cast<int>(s->textureRect.y);
    const int w = static_cast<int>(s->textureRect.w), hgt = static_cast<int>(s->textureRect.h);
    int u0 = w, u1 = -1, v0 = hgt, v1 = -1;  // v counts rows from the top
    for (int v = 0; v < hgt; ++v)
        for (int u = 0; u < w; ++u)
            if (image.rgba[(size_t(top + v) * image.width + size_t(left + u)) * 4 + 3] > 0) {
                u0 = std::min(u0, u);
                u1 = std::max(u1, u);
                v0 = std::min(v0, v);
                v1 = std::max(v1, v);
            }
    if (u1 < 0) return {};
    const engine::SceneObject* o = h.Get();
    const engine::Vec3 p = o->WorldPosition(), sc = o->LossyScale();
    const float px = s->pivot.x * s->size.x, py = s->pivot.y * s->size.y;
    return {p.x + (static_cast<float>(u0) - px) * sc.x, p.y + (static_cast<float>(hgt - 1 - v1) - py) * sc.y,
            static_cast<float>(u1 - u0 + 1) * sc.x, static_cast<float>(v1 - v0 + 1) * sc.y};
}

engine::Rect TextRect(engine::ObjectHandle h) {
    const engine::SceneObject* o = h.Get();
    const auto* t = o ? o->GetComponent<engine::TextMesh>() : nullptr;
    return t ? t->WorldBounds() : engine::Rect{};
}

// Farthest reach of a shine's drawn pixels from its middle, in screen pixels, at its full size and
// the top of its pulse.
float ShineReach(engine::ObjectHandle h) {
    const engine::Sprite* s = SpriteOf(h);
    const engine::SceneObject* o = h.Get();
    const auto* fx = o ? o->GetComponent<ShinyFX>() : nullptr;
    if (!s || !fx || !o->Parent()) return 0;
    const engine::Image& image = *s->image;
    float far = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgba[(size_t(y) * image.width + size_t(x)) * 4 + 3] > 0)
                far = std::max(far, std::hypot(std::abs(x + 0.5f - image.width * 0.5f) + 0.5f,
                                               std::abs(y + 0.5f - image.height * 0.5f) + 0.5f));
    return far * fx->baseTargetScale * (1 + ShinyFX::PULSE) * o->Parent()->LossyScale().x;
}

class ResultLayoutTest : public HudTest {
protected:
    LevelResultScreen* Screen() const {
        engine::SceneObject* o = gm->levelResultScreen.Get();
        return o && !o->IsDestroyPending() ? o->GetComponent<LevelResultScreen>() : nullptr;
    }
};

struct Case {
    const char* name;
    RM mode;
    int stacks;                  // loot stacks, each of its own kind where the kinds suffice
    bool crystals, tech, craft;  // the extra boxes
    bool commander;              // a commander's crystal reward
    int score, previousScore;    // of 100 / 200 / 300 for the stars
    std::vector<int> rows;
};

const Case kCases[] = {
    {"four boxes, three stars won", RM::LEVEL, 3, true, false, false, false, 300, 0, {4}},
    {"five boxes, one star won", RM::LEVEL, 4, true, false, false, false, 150, 0, {3, 2}},
    {"eight boxes with the commander's, no star", RM::LEVEL, 5, false, true, true, true, 50, 0, {4, 4}},
    {"fifteen boxes, time up with a star from before",
     RM::LEVEL,
     15,
     false,
     false,
     false,
     false,
     50,
     150,
     {5, 5, 5}},
    {"twenty-two boxes, two of three stars new", RM::LEVEL, 19, true, true, true, false, 300, 150, {8, 8, 6}},
    {"the drone's harvest in one row", RM::DRONE, 2, true, true, false, false, 0, 0, {4}},
    {"the drone's harvest in two rows", RM::DRONE, 5, true, true, false, false, 0, 0, {4, 3}},
    {"the drone's harvest in three rows", RM::DRONE, 20, true, false, false, false, 0, 0, {7, 7, 7}},
};

TEST_F(ResultLayoutTest, EveryRowLayoutKeepsItsPartsInsideTheFrameAndApart) {
    const LT kinds[] = {LT::FLESH_1, LT::FLESH_2, LT::FLESH_3, LT::FLESH_4, LT::FISH_1,  LT::FISH_2,
                        LT::FISH_3,  LT::FISH_4,  LT::VEGGY_1, LT::VEGGY_2, LT::VEGGY_3, LT::VEGGY_4,
                        LT::SPORE_1, LT::SPORE_2, LT::SPORE_3, LT::EGG_1,   LT::EGG_2,   LT::EGG_3};
    constexpr int kKinds = static_cast<int>(sizeof(kinds) / sizeof(kinds[0]));
    const float barBottom = static_cast<float>(engine::Screen::Height()) - hud->GetHudHeight();

    int stage = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case on a stage of its own, so that its stars from before are its own.
        ++stage;
        LevelDataManager::LevelData* ld = gm->levelDataManager->GetLevelData(0, stage);
        ASSERT_NE(ld, nullptr);
        ld->commanderLootType = LevelDataManager::LevelData::CommanderLootType::DIAMONDS;
        ld->commanderLootID = 2;
        std::vector<LootStorage> loot;
        for (int i = 0; i < c.stacks; ++i) loot.emplace_back(kinds[i % kKinds], 10 + 37 * i);
        pd->currentLevelArea = 0;
        pd->currentLevelStage = stage;
        pd->currentLevelStarScore = {100, 200, 300};
        if (c.mode == RM::LEVEL) {
            if (c.previousScore > 0)
                gm->levelProgressManager->UpdateAndGetRewards(0, stage, pd->GetStarValue(c.previousScore),
                                                              c.previousScore, *pd, 0);
            pd->currentLevelScore = c.score;
            pd->levelStorage = loot;
            pd->currentLevelCrystalsCollected = c.crystals ? 12 : 0;
            pd->currentLevelTechCollected = c.tech ? 3 : 0;
            pd->currentLevelCraftingNormalCollected = c.craft ? 2 : 0;
            pd->currentLevelCommanderDefeated = c.commander;
            pd->currentLevelRewardAvailable = true;
        } else {
            pd->offlineHarvestStorage = loot;
            pd->offlineHarvestCrystalLoot = c.crystals ? 25 : 0;
            pd->offlineHarvestTechLoot = c.tech ? 4 : 0;
            pd->offlineHarvestAvailable = true;
        }
        Steps(3);
        LevelResultScreen* s = Screen();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->resultMode, c.mode);
        EXPECT_EQ(s->lootBoxRowCount, c.rows);
        Steps(240);  // faded in; every box, star and label popped in

        const float k = s->scale;
        const engine::Rect frame{s->minBoxX * k, 128 * k, s->minBoxWidth * k, (s->scaledHeight - 224) * k};
        EXPECT_LE(frame.Top(), barBottom + kTouch) << "the frame reaches under the top bar";

        // The boxes and what they hold.
        std::vector<engine::Rect> boxes;
        for (engine::ObjectHandle h : s->lootBoxArray) {
            const engine::Rect box = DrawnRect(h);
            ASSERT_GT(box.w, 0);
            EXPECT_TRUE(Inside(box, frame)) << "box " << Show(box) << " frame " << Show(frame);
            for (engine::SceneObject* part : h.Get()->Children()) {
                const bool text = part->GetComponent<engine::TextMesh>() != nullptr;
                const engine::Rect r = text ? TextRect(part->Handle()) : DrawnRect(part->Handle());
                EXPECT_TRUE(Inside(r, box, text ? kLineSlack : kTouch))
                    << part->name << " " << Show(r) << " box " << Show(box);
            }
            for (const engine::Rect& other : boxes)
                EXPECT_FALSE(Overlap(box, other)) << Show(box) << " over " << Show(other);
            boxes.push_back(box);
        }

        // The stars and the labels under them.
        std::vector<engine::Rect> stars, labels;
        for (size_t i = 0; i < 3; ++i) {
            if (s->starIcon[i].IsValid()) stars.push_back(DrawnRect(s->starIcon[i]));
            if (s->starIconFull[i].IsValid()) stars.push_back(DrawnRect(s->starIconFull[i]));
            if (s->starRewardCollectedIcon[i].IsValid())
                labels.push_back(DrawnRect(s->starRewardCollectedIcon[i]));
            if (s->starRewardIcon[i].IsValid()) labels.push_back(DrawnRect(s->starRewardIcon[i]));
            if (s->starRewardText[i].IsValid()) labels.push_back(TextRect(s->starRewardText[i]));
            if (s->starIconFullFX[i].IsValid()) {
                const float reach = ShineReach(s->starIconFullFX[i]);
                EXPECT_GT(reach, 0);
                EXPECT_LT(At(s->starIconFullFX[i]).y + reach, barBottom) << "star " << i << "'s shine";
            }
        }
        EXPECT_EQ(stars.empty(), c.mode == RM::DRONE);
        for (const engine::Rect& label : labels) {
            EXPECT_TRUE(Inside(label, frame)) << Show(label);
            for (const engine::Rect& star : stars)
                EXPECT_FALSE(Overlap(label, star)) << Show(label) << " " << Show(star);
            for (const engine::Rect& box : boxes)
                EXPECT_FALSE(Overlap(label, box)) << Show(label) << " " << Show(box);
        }

        // The headline, the drone and the decorations beside the stars.
        std::vector<engine::Rect> above = stars;
        if (s->droneIcon.IsValid()) above.push_back(DrawnRect(s->droneIcon));
        for (engine::ObjectHandle h : {s->starDecorationLeft, s->starDecorationRight}) {
            const engine::SceneObject* o = h.Get();
            const auto* bar = o ? o->GetComponent<TiledBar>() : nullptr;
            ASSERT_NE(bar, nullptr);
            const engine::Vec3 p = o->WorldPosition();
            const float w = bar->GetWidth() * k, ht = bar->GetHeight() * k;
            const engine::Rect r =
                o->LossyScale().x < 0 ? engine::Rect{p.x - w, p.y, w, ht} : engine::Rect{p.x, p.y, w, ht};
            if (w <= 0) continue;
            EXPECT_TRUE(Inside(r, frame)) << "decoration " << Show(r);
            for (const engine::Rect& star : stars) EXPECT_FALSE(Overlap(r, star)) << "decoration " << Show(r);
            above.push_back(r);
        }
        const engine::Rect headline = TextRect(s->headlineText);
        ASSERT_GT(headline.w, 0);
        EXPECT_TRUE(Inside(headline, frame)) << "headline " << Show(headline);
        for (const engine::Rect& r : above) EXPECT_FALSE(Overlap(headline, r)) << "headline over " << Show(r);
        for (const engine::Rect& r : above)
            for (const engine::Rect& box : boxes) EXPECT_FALSE(Overlap(r, box)) << Show(r) << " over box";
        for (const engine::Rect& r : labels)
            EXPECT_FALSE(Overlap(headline, r)) << "headline over " << Show(r);

        // The continue button below the frame.
        const engine::Vec3 button = At(s->continueButton);
        EXPECT_LE(button.y + 112 * k, frame.y + kTouch);

        // Closed, ready for the next case.
        Tap(button.x + 40, button.y + 40);
        StepUntil([&] { return !gm->showLevelResultScreen; });
        ASSERT_FALSE(pd->currentLevelRewardAvailable || pd->offlineHarvestAvailable);
        Steps(2);
    }
}

}  // namespace
}  // namespace hudtest
