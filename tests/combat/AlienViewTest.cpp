// The alien view: the frame it picks for each pose and facing and the mirrored side row, the walk
// cycle and the UFO's spin, the health bar's fill and fade, and the growth display of vegetables,
// eggs and hatchlings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/combat/AlienTestSupport.h"

namespace {

using combattest::AlienTest;
using Kind = AlienData::AlienKind;
using Sheet = std::vector<engine::SpritePtr>;

class AlienViewTest : public AlienTest {
protected:
    // A unit of the kind far from the squad; growing from `size` when size is above 0 (without
    // growing on by itself).
    Alien& Make(Kind k, float size = 0) {
        AlienData ad;
        ad.Create(k, 1, 600, 600);
        if (size > 0) ad.SetGrowth(size, 1, 0);
        Alien* view = aliens->CreateAlien(ad);
        aliens->AddAlien(view);
        return *view;
    }
    static engine::SpritePtr Shown(const Alien& a) { return a.alienSpriteRenderer.Get()->sprite; }
    static float Mirror(const Alien& a) { return a.alienSprite.Get()->transform.localScale.x; }
    // The frame the figure shows in the sheet, or -1.
    static int FrameIn(const Alien& a, const Sheet& sheet) {
        const auto it = std::find(sheet.begin(), sheet.end(), Shown(a));
        return it == sheet.end() ? -1 : static_cast<int>(it - sheet.begin());
    }
    // The frames shown over `seconds`, each change once, in order.
    static std::vector<int> FramesOver(Alien& a, const Sheet& sheet, float seconds) {
        std::vector<int> frames;
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            a.Update(kDt);
            const int f = FrameIn(a, sheet);
            if (frames.empty() || frames.back() != f) frames.push_back(f);
        }
        return frames;
    }
    static engine::Color ColorOf(engine::ObjectHandle h) {
        return h.Get()->GetComponent<engine::SpriteRenderer>()->color;
    }
};

TEST_F(AlienViewTest, TheFrameFollowsPoseAndFacingAndOnlyTheRightFacingMirrorsTheSideRow) {
    enum class Pose { STAND, ATTACK_START, ATTACK_END, KNOCKBACK };
    struct Case {
        Pose pose;
        int facing;
        Sheet Alien::*sheet;
        int frame;
        bool mirrored;
    };
    // Meat aliens: three walk frames, two attack frames and one knock-back frame per row (down, up,
    // side). An attack shows its facing, not the walking one, its steps 0.15 s each.
    const Case cases[] = {
        {Pose::STAND, 0, &Alien::tilesAlienSpriteWalk, 0, false},
        {Pose::STAND, 3, &Alien::tilesAlienSpriteWalk, 6, true},
        {Pose::STAND, 1, &Alien::tilesAlienSpriteWalk, 3, false},
        {Pose::STAND, 2, &Alien::tilesAlienSpriteWalk, 6, false},
        {Pose::ATTACK_START, 3, &Alien::tilesAlienSpriteAttack, 4, true},
        {Pose::ATTACK_START, 1, &Alien::tilesAlienSpriteAttack, 2, false},
        {Pose::ATTACK_END, 0, &Alien::tilesAlienSpriteAttack, 1, false},
        {Pose::ATTACK_END, 3, &Alien::tilesAlienSpriteAttack, 5, true},
        {Pose::KNOCKBACK, 1, &Alien::tilesAlienSpriteKnockback, 1, false},
        {Pose::KNOCKBACK, 3, &Alien::tilesAlienSpriteKnockback, 2, true},
        {Pose::KNOCKBACK, 2, &Alien::tilesAlienSpriteKnockback, 2, false},
    };
    Alien& a = Make(Kind::FLESHY_1);
    AlienData& ad = a.alienData;
    ad.hitTime = 1000;  // stunned: it stands wherever the test puts it
    for (const Case& c : cases) {
        SCOPED_TRACE("pose " + std::to_string(static_cast<int>(c.pose)) + " facing " +
                     std::to_string(c.facing));
        const bool attack = c.pose == Pose::ATTACK_START || c.pose == Pose::ATTACK_END;
        ad.direction = attack ? (c.facing + 1) % 4 : c.facing;
        ad.attackDirection = c.facing;
        ad.attackAnimationTime = c.pose == Pose::ATTACK_START ? 0.29f + kDt
                                 : c.pose == Pose::ATTACK_END ? 0.1f + kDt
                                                              : 0;
        ad.visualKnockback = c.pose == Pose::KNOCKBACK;
        a.Update(kDt);
        EXPECT_EQ(FrameIn(a, a.*c.sheet), c.frame);
        EXPECT_EQ(a.invertSpriteStatus, c.mirrored);
        EXPECT_FLOAT_EQ(Mirror(a), c.mirrored ? -1 : 1);
    }
    // A standing unit turns to where it struck once the attack is over.
    ad.visualKnockback = false;
    ad.direction = 0;
    ad.attackDirection = 2;
    ad.attackAnimationTime = kDt / 2;
    a.Update(kDt);
    EXPECT_EQ(ad.direction, 2);

    // The shield pose runs 3, 2, 1, 0 over its first and its last 0.4 s and holds 3 between.
    const float shield[][3] = {{4, 4, 3},     {3.85f, 4, 2}, {3.65f, 4, 0}, {2, 4, 3},       {0.35f, 4, 3},
                               {0.15f, 4, 1}, {0.05f, 4, 0}, {-0.1f, 4, 0}, {0.3f, 0.55f, 1}};
    for (const auto& s : shield) EXPECT_EQ(Alien::ShieldFrame(s[0], s[1]), s[2]) << s[0] << " of " << s[1];
}

TEST_F(AlienViewTest, AWalkerStepsThroughItsCycleAndAUfoSpinsTwelveFramesASecondFasterWhenFalling) {
    // Walking right, far from the squad: the side row mirrored, steps 0, 1, 0, 2.
    Alien& walker = Make(Kind::FLESHY_1);
    walker.alienData.targetX = 3800;
    walker.alienData.targetY = 600;
    const std::vector<int> walked = FramesOver(walker, walker.tilesAlienSpriteWalk, 1.5f);
    ASSERT_GE(walked.size(), 6u);
    EXPECT_EQ(std::vector<int>(walked.begin(), walked.begin() + 6), (std::vector<int>{6, 7, 6, 8, 6, 7}));
    EXPECT_FLOAT_EQ(Mirror(walker), -1);

    // A UFO uses the first row unmirrored, whichever way it flies, at 12 frames a second.
    Alien& ufo = Make(Kind::UFO_1);
    ufo.alienData.direction = 3;
    const std::vector<int> spun = FramesOver(ufo, ufo.tilesAlienSpriteWalk, 1);
    ASSERT_GE(spun.size(), 12u);
    for (size_t i = 0; i < spun.size(); ++i) EXPECT_EQ(spun[i], static_cast<int>(i % 6)) << i;
    EXPECT_LE(spun.size(), 13u);
    EXPECT_FLOAT_EQ(Mirror(ufo), 1);
    EXPECT_EQ(FramesOver(ufo, ufo.tilesAlienSpriteWalk, 0.4f).size(), 5u);

    // Shot down at half its height it spins about two and a half times as fast.
    ufo.alienData.hp = 0;
    ufo.alienData.h = AlienData::UFO_DEFAULT_HEIGHT / 2;
    const float before = ufo.ufoAnimationTimer;
    FramesOver(ufo, ufo.tilesAlienSpriteWalk, 0.4f);
    EXPECT_NEAR(ufo.ufoAnimationTimer - before, 0.4f * 2.5f, 0.05f);
}

TEST_F(AlienViewTest, TheBarShowsOnTheFirstHitFadesInOverAFifthOfASecondAndOutOverAThirdAfterDeath) {
    struct Case {
        Kind kind;
        float life;  // share of the maximum
        bool bar;
    };
    const Case cases[] = {{Kind::FLESHY_1, 1, false},
                          {Kind::FLESHY_1, 0.99f, true},
                          {Kind::MISSION_RADIO_STATION, 1, true},
                          {Kind::DESTRUCTABLE_BARREL_1, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Alien& a = Make(c.kind);
        a.alienData.hp = a.alienData.maxHp * c.life;
        a.Update(kDt);
        EXPECT_EQ(a.hasHealthBar, c.bar);
        EXPECT_EQ(a.healthBarOuter.IsValid(), c.bar);
    }

    Alien& a = Make(Kind::FLESHY_1);
    AlienData& ad = a.alienData;
    ad.hp = 0.5f * ad.maxHp;
    const float fill = Alien::DEFAULT_HEALTH_BAR_WIDTH * a.alienData.healthBarWidth - 6;
    struct Step {
        int frames;  // of 0.01 s since the hit
        float shown, fade;
    };
    // The fill eases down at 2 a second, the bar fades in at 5 a second.
    int frames = 0;
    for (const Step& s : {Step{10, 0.8f, 0.5f}, Step{20, 0.6f, 1}, Step{30, 0.5f, 1}}) {
        for (; frames < s.frames; ++frames) a.Update(0.01f);
        EXPECT_NEAR(a.visualHealthBarStatus, s.shown, 1e-3f) << s.frames;
        EXPECT_NEAR(a.healthBarFadeStatus, s.fade, 1e-3f) << s.frames;
        EXPECT_NEAR(a.healthBarInner.Get()->transform.localScale.x * 32, a.visualHealthBarStatus * fill,
                    1e-3f);
        EXPECT_NEAR(ColorOf(a.healthBarOuter).a, 0.75f * a.healthBarFadeStatus, 1e-5f);
        EXPECT_NEAR(ColorOf(a.healthBarInner).a, 0.75f * a.healthBarFadeStatus, 1e-5f);
    }
    EXPECT_TRUE(a.healthBarMaxStatusReached);

    // Dead, it fades out at 3 a second with the figure while the fill runs out.
    ad.hp = 0;
    for (int i = 0; i < 17; ++i) a.Update(0.01f);
    ASSERT_TRUE(ad.isDead);
    EXPECT_NEAR(a.healthBarFadeStatus, 0.49f, 1e-3f);
    EXPECT_NEAR(a.alphaFade, 0.49f, 1e-3f);
    EXPECT_NEAR(a.visualHealthBarStatus, 0.16f, 1e-3f);
    for (int i = 0; i < 17; ++i) a.Update(0.01f);
    EXPECT_FLOAT_EQ(a.healthBarFadeStatus, 0);
    EXPECT_FLOAT_EQ(a.visualHealthBarStatus, 0);
    EXPECT_FLOAT_EQ(ColorOf(a.alienSprite).a, 0);
}

TEST_F(AlienViewTest, AGrowingVeggyMovesOnOneStageAFrameAndDropsItsOverlayWhenGrown) {
    Alien& veg = Make(Kind::VEGGY_3, 0.15f);
    AlienData& ad = veg.alienData;
    ASSERT_TRUE(veg.alienOverlay.IsValid() && veg.alienUnderlay.IsValid());
    const auto overlayShows = [&] {
        const engine::SpritePtr shown =
            veg.alienOverlay.Get()->GetComponent<engine::SpriteRenderer>()->sprite;
        const Sheet& sheet = veg.tilesAlienSpriteOverlay;
        return static_cast<int>(std::find(sheet.begin(), sheet.end(), shown) - sheet.begin());
    };
    struct Step {
        float size;
        int stage;  // after the frame
        int overlay;
    };
    // Stages at 0.35, 0.575, 0.8 and 0.9; one stage a frame even when the size is past several.
    // The overlay shows the stage the frame began with.
    const Step steps[] = {{0.3f, 0, 0},  {0.35f, 1, 0}, {0.85f, 2, 1},
                          {0.85f, 3, 2}, {0.85f, 3, 3}, {0.95f, 4, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.size) + " to stage " + std::to_string(s.stage));
        ad.currentSize = s.size;
        const int before = veg.visualState;
        veg.Update(kDt);
        EXPECT_EQ(veg.visualState, s.stage);
        EXPECT_EQ(overlayShows(), s.overlay);
        // The grow sheet holds two frames a stage: the plain one and its blink.
        const int frame = FrameIn(veg, veg.tilesAlienSpriteGrow);
        EXPECT_TRUE(frame == 2 * before || frame == 2 * before + 1) << frame;
    }
    // Blinks: a fifth of a second on the blink frame, then the plain one until the next.
    veg.growBlinkTimer = 0.5f;
    veg.Update(0.1f);
    EXPECT_EQ(FrameIn(veg, veg.tilesAlienSpriteGrow), 8);
    veg.Update(0.25f);
    EXPECT_EQ(FrameIn(veg, veg.tilesAlienSpriteGrow), 9);
    veg.Update(0.2f);
    EXPECT_EQ(FrameIn(veg, veg.tilesAlienSpriteGrow), 9);
    EXPECT_GE(veg.growBlinkTimer, 0.5f) << "re-armed once below 0";
    EXPECT_LE(veg.growBlinkTimer, 1.5f);

    ad.currentSize = 1;
    veg.Update(kDt);
    EXPECT_FALSE(ad.isGrowing);
    EXPECT_FALSE(veg.hasGrowthOverlay);
    engine::Scene::Get().EndFrame();
    EXPECT_FALSE(veg.alienOverlay.IsValid());
    EXPECT_FALSE(veg.alienUnderlay.IsValid());
}

TEST_F(AlienViewTest, AGrowingUnitIsScaledAndLiftedByItsKindsCorrection) {
    struct Case {
        Kind kind;
        float size, d;  // d: how far the figure is lifted above its usual drop
        int frame;      // grow frame, -1 where the kind walks while it grows
    };
    const Case cases[] = {
        {Kind::VEGGY_3, 0.5f, 18 * 0.5f - 10, -1},
        {Kind::VEGGY_1, 0.5f, 40 * 0.5f - 16, -1},
        {Kind::EGG_1, 0.5f, 24 * 0.5f - 24, 0},
        {Kind::EGG_2, 0.95f, 24 * 0.95f - 24, 1},
        {Kind::FISHY_1, 0.5f, 56 * 0.5f - 56, -1},
        {Kind::FISHY_RANGED_1, 0.5f, 20 * 0.5f - 20, -1},
        {Kind::FLESHY_1, 0.5f, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Alien& a = Make(c.kind, c.size);
        a.alienData.hitTime = 1000;
        a.Update(kDt);
        a.Update(kDt);  // an egg shows its second stage from the frame after it reached 0.9
        const engine::Transform& base = a.alienBaseObject.Get()->transform;
        EXPECT_NEAR(base.localPosition.y, -a.visualOffsetY - c.d, 1e-4f);
        EXPECT_NEAR(base.localScale.x, c.size * a.scaleMultiplier, 1e-5f);
        if (c.frame >= 0) {
            EXPECT_EQ(FrameIn(a, a.tilesAlienSpriteGrow), c.frame);
        }
    }
}

}  // namespace
