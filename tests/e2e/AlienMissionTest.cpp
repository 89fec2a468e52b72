// A whole mission in the real program, headless and seeded: the second stage of the first area
// runs for 180 seconds of game time while the space key keeps the daughter swinging her axe. The
// aliens of the stage arrive from the edges of the map, hunt and fight the squad, and die with
// their effects and loot. Checked on the game's state, recorded every frame by a driver object,
// and on screenshots: what the game drew for an alien, a dying alien and a piece of loot is found
// in the picture where the game put it, in the colours of its picture. The screenshots are taken
// when their moment first comes in the run (an alien in view, aliens at the squad, an alien dying
// beside loot), so the test holds however the mission's opening is timed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/Loot.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/PlayfieldFX.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Hero.h"
#include "combat/units/Projectile.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "state/PlayerData.h"
#include "tests/e2e/DrawnSprites.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ShotPixels.h"

namespace {

using PT = ProjectileTypes::ProjectileType;
using shots::Drawn;
using shots::DrawnAt;
using shots::OnScreen;
using shots::Overlap;
using shots::Rgb;

constexpr double kMissionSeconds = 180;
constexpr double kRunFor = 10 + kMissionSeconds;
// Each screenshot's moment must come within the mission (the drone sets the family down a few
// seconds after it is shown, and the time runs from then).
constexpr double kMomentsWithin = kMissionSeconds;
// An alien nearer a hero than this, in map units, is at the squad.
constexpr float kAtTheSquad = 150;
std::string Script() {
    std::string s = "# the legal consent of the first start: its \"yes\" button\n@2.8s tap 1230 322\n";
    s += "# the attack key twice a second for the whole mission\n";
    for (int i = 18; i < static_cast<int>(kRunFor * 2); ++i)
        s += "@" + std::to_string(i * 0.5) + "s key space\n";
    return s;
}

// The pictures of `drawn` that no picture of `over` covers, at least `minSize` pixels wide: the
// ones a screenshot must show in their own colour.
std::vector<Drawn> Clear(const std::vector<Drawn>& drawn, const std::vector<const std::vector<Drawn>*>& over,
                         float minSize = 0) {
    std::vector<Drawn> clear;
    for (const Drawn& d : drawn) {
        bool covered = d.x1 - d.x0 < minSize;
        for (const auto* list : over)
            for (const Drawn& o : *list) covered = covered || Overlap(o, d);
        if (!covered) clear.push_back(d);
    }
    return clear;
}

// What the game showed in a frame.
struct Frame {
    std::vector<Drawn> aliens, dying, loot;
    size_t effects = 0;
    // The nearest living alien to a hero, in map units.
    float nearest = 1e9f;
};

// A screenshot taken at the end of the first frame that shows what it is for.
struct Moment {
    std::string file;
    double at = -1;
    Frame frame;
    bool Taken() const { return at >= 0; }
};

struct Record {
    double missionAt = -1, firstInView = -1, firstHit = -1, firstKill = -1;
    int maxAlive = 0, killed = 0;
    size_t maxLoot = 0;
    float damageTaken = 0;
    int alienShots = 0;
    bool finite = true, outOfLife = false;
    Moment arrive, fight, death;
};

class MissionDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float /*dt*/) override {
        const GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading || !gm->showPlayfield) return;
        const PlayfieldManager* pf = gm->playfieldManager.Get();
        const Squad* sq = pf ? pf->squad.Get() : nullptr;
        const AlienManager* am = gm->alienManager.Get();
        if (!sq || !am || !gm->projectileManager || !gm->lootManager || !gm->fxManager) return;
        Record& r = *record;
        if (r.missionAt < 0) r.missionAt = now;

        int alive = 0;
        Frame frame;
        frame.effects = gm->fxManager->fxList.size();
        for (const auto& ref : am->alienList) {
            const Alien* a = ref.Get();
            if (!a) continue;
            const AlienData& ad = a->alienData;
            r.finite = r.finite && std::isfinite(ad.x) && std::isfinite(ad.y) && std::isfinite(ad.h);
            if (const auto d = DrawnAt(a->alienSprite); d && OnScreen(*d))
                (ad.isDead ? frame.dying : frame.aliens).push_back(*d);
            if (ad.isDead) continue;
            ++alive;
            for (const HeroData& hd : sq->squadData)
                frame.nearest = std::min(frame.nearest, std::hypot(hd.x - ad.x, hd.y - ad.y));
        }
        for (const auto& ref : gm->lootManager->lootList)
            if (const Loot* l = ref.Get())
                if (const auto d = DrawnAt(l->lootSprite); d && OnScreen(*d)) frame.loot.push_back(*d);
        // The heroes' figures, drawn over whatever lies behind them on the field.
        std::vector<Drawn> over;
        for (const HeroData& hd : sq->squadData)
            if (const Hero* hero = hd.unit.Get())
                if (const auto d = DrawnAt(hero->heroSprite)) over.push_back(*d);
        // A dying alien while it is still drawn; its fade ends in a picture of no opacity.
        std::erase_if(frame.dying, [](const Drawn& d) { return d.alpha < 0.2f; });
        const bool inView = !frame.aliens.empty();
        // Dying aliens that no living alien, loot or hero covers, and grown loot that none of them
        // covers: loot and aliens share colours in these stand-in pictures, so only what
        // lies clear is looked for in the picture.
        const std::vector<Drawn> allLoot = frame.loot;
        frame.loot = Clear(frame.loot, {&frame.aliens, &frame.dying}, 24);
        frame.dying = Clear(frame.dying, {&frame.aliens, &allLoot, &over});
        r.maxAlive = std::max(r.maxAlive, alive);
        if (inView && r.firstInView < 0) r.firstInView = now;
        if (am->aliensKilled > r.killed && r.firstKill < 0) r.firstKill = now;
        r.killed = am->aliensKilled;
        r.maxLoot = std::max(r.maxLoot, gm->lootManager->lootList.size());
        for (size_t i = 0; i < sq->squadData.size(); ++i) {
            const HeroData& hd = sq->squadData[i];
            if (lastLife_[i] > 0 && hd.life < lastLife_[i]) {
                r.damageTaken += lastLife_[i] - hd.life;
                if (r.firstHit < 0) r.firstHit = now;
            }
            lastLife_[i] = hd.life;
            r.outOfLife = r.outOfLife || hd.outOfLife;
        }
        for (const auto& p : gm->projectileManager->projectileList)
            if (const Projectile* v = p.Get()) {
                const auto t = v->projectileData.pType;
                if (t > PT::ALIEN_START && t < PT::ALIEN_END &&
                    std::find(seenShots_.begin(), seenShots_.end(), p.Object()) == seenShots_.end()) {
                    seenShots_.push_back(p.Object());
                    ++r.alienShots;
                }
            }

        // Each screenshot at the end of the first frame that shows its moment: an alien in view
        // while all are still away from the squad; several in view with one at the squad after a
        // hero was hurt; an alien in its death with an effect on the field and loot on the ground.
        if (now > r.missionAt + kMomentsWithin) return;
        const bool moments[] = {
            inView && frame.nearest > kAtTheSquad,
            frame.aliens.size() >= 3 && frame.nearest < kAtTheSquad && r.firstHit >= 0,
            !frame.dying.empty() && frame.effects > 0 && !frame.loot.empty(),
        };
        Moment* const of[] = {&r.arrive, &r.fight, &r.death};
        for (size_t i = 0; i < std::size(of); ++i) {
            if (of[i]->Taken() || !moments[i]) continue;
            of[i]->at = now;
            of[i]->frame = frame;
            engine::App::Current()->RequestScreenshot(of[i]->file);
        }
    }

private:
    float lastLife_[3] = {};
    std::vector<engine::ObjectHandle> seenShots_;
};

// How many of the pictures show in the screenshot: at least a fifth of each box in its colour.
int CountSeen(const engine::Image& shot, const std::vector<Drawn>& drawn) {
    int n = 0;
    for (const Drawn& d : drawn) n += shots::Share(shot, d, d.colour, 2) >= 0.2 ? 1 : 0;
    return n;
}

class AlienMissionTest : public e2e::InProcessRunTest {
protected:
    AlienMissionTest() : InProcessRunTest("quorbel-aliens-") {}
};

TEST_F(AlienMissionTest, AliensArriveFightTheSquadAndDieWithTheirEffectsAndLoot) {
    engine::RunOptions options = Options(Script(), kRunFor, {});
    options.level = std::pair{1, 2};
    options.skipTutorials = true;
    options.seed = 21;
    Record r;
    r.arrive.file = Shot("arrive");
    r.fight.file = Shot("fight");
    r.death.file = Shot("death");
    ASSERT_EQ(
        Run(options,
            [&r] {
                engine::Scene::Get().CreateObject("MissionDriver")->AddComponent<MissionDriver>()->record =
                    &r;
            }),
        0);
    // The whole mission ran, and the stage kept sending aliens that the squad killed.
    ASSERT_GT(r.missionAt, 3);
    ASSERT_LT(r.missionAt, kRunFor - kMissionSeconds) << "the mission starts in the first seconds";
    EXPECT_TRUE(r.finite) << "no alien position became NaN or infinite";
    EXPECT_GE(r.maxAlive, 15);
    EXPECT_GE(r.killed, 40);
    EXPECT_GE(r.maxLoot, 10u);
    // They came from out of view, then reached the squad and hurt it, with blows and shots.
    EXPECT_GT(r.firstInView, r.missionAt + 3);
    EXPECT_GT(r.firstHit, r.firstInView);
    EXPECT_GT(r.damageTaken, 100);
    EXPECT_GT(r.alienShots, 5);

    // Every moment came, in the order of a fight.
    ASSERT_TRUE(r.arrive.Taken()) << "no alien came into view away from the squad within " << kMomentsWithin
                                  << " s of the mission's start";
    ASSERT_TRUE(r.fight.Taken()) << "no three aliens in view with one at the hurt squad within "
                                 << kMomentsWithin << " s of the mission's start";
    ASSERT_TRUE(r.death.Taken()) << "no alien died in view with an effect and loot on the field within "
                                 << kMomentsWithin << " s of the mission's start";
    EXPECT_LT(r.arrive.at, r.fight.at);

    const engine::Image arrive = Load("arrive"), fight = Load("fight"), death = Load("death");
    // Arriving: an alien in view, drawn where the game put it.
    EXPECT_GE(CountSeen(arrive, r.arrive.frame.aliens), 1);
    // Fighting: several aliens in view, at least two of them in the picture.
    EXPECT_GE(CountSeen(fight, r.fight.frame.aliens), 2);
    // Dying: an alien in its death and loot on the ground, both in the picture.
    EXPECT_GE(CountSeen(death, r.death.frame.dying), 1);
    EXPECT_GE(CountSeen(death, r.death.frame.loot), 1);
}

}  // namespace
