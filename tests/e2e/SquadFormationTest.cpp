// The squad in the real program, headless: the first stage of the first area loads through the
// game's own start-up, a drag on the stick walks the daughter to the right and the mother and the
// father follow in formation behind her; with two training dummies placed ahead of her, the space
// key makes her attack the nearer one; the keys 3, 2 and 1 move the selection to the father, the
// mother and back. Checked on the game's state and on screenshots.
//
// Aliens do not spawn yet, so a driver object of the test puts the two dummies on the field the
// way the spawner will (an alien view with its model, in the alien manager's list), with a marker
// sprite each so that they show on the screenshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/Squad.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/App.h"
#include "engine/app/RunOptions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ShotPixels.h"
#include "ui/MenuSprites.h"

namespace {

using shots::PixelAt;
using shots::Rgb;
using PT = ProjectileTypes::ProjectileType;

// When the driver puts the dummies down, and the screenshots.
constexpr double kDummiesAt = 11.6;
constexpr double kFormationShot = 10.3;
constexpr double kAttackShot = 12.2;
constexpr double kDadSelectedShot = 12.9;

struct Pos {
    float x = 0, y = 0;
};

// A shot as the projectile manager got it, with the game time of the frame.
struct FiredShot {
    double at = 0;
    ProjectileData data;
};

// What the run saw, read after it ended.
struct Record {
    double missionAt = -1;
    // The heroes' map positions and the map holder's placement at the formation screenshot.
    std::array<Pos, 3> formation{};
    float holderX = 0, holderY = 0, scale = 1;
    // At the attack: the daughter's position, the dummies' objects and positions.
    Pos daughterAtAttack;
    engine::ObjectHandle nearDummy, farDummy;
    Pos nearAt, farAt;
    std::vector<FiredShot> shots;
    // The selection over time, as (time, index) at every change.
    std::vector<std::pair<double, int>> selections;
    // The father's map position and the holder at the screenshot after his selection.
    Pos dadAtShot;
    float holderXAtDad = 0, holderYAtDad = 0;
    bool selectedFlagsAgree = true;
};

class SquadDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float dt) override {
        const GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading || !gm->showPlayfield) return;
        PlayfieldManager* pf = gm->playfieldManager.Get();
        Squad* sq = pf ? pf->squad.Get() : nullptr;
        if (!sq) return;
        if (record->missionAt < 0) record->missionAt = now;
        engine::SceneObject* holder = pf->mapHolder.Get();

        if (record->selections.empty() || record->selections.back().second != sq->selectedSquadMember)
            record->selections.emplace_back(now, sq->selectedSquadMember);
        for (size_t i = 0; i < 3; ++i)
            if (sq->squadData[i].isSelected != (static_cast<int>(i) == sq->selectedSquadMember))
                record->selectedFlagsAgree = false;

        if (std::abs(now - kFormationShot) < 0.5 * dt) {
            for (size_t i = 0; i < 3; ++i) record->formation[i] = {sq->squadData[i].x, sq->squadData[i].y};
            record->holderX = holder->transform.localPosition.x;
            record->holderY = holder->transform.localPosition.y;
            record->scale = holder->transform.localScale.x;
        }
        if (!placed && now >= kDummiesAt) {
            placed = true;
            // Ahead of the daughter, who walked right: one 50 away, one 80 away a little higher.
            const HeroData& kid = sq->squadData[0];
            record->nearDummy = Place(*gm, holder, kid.x + 50, kid.y, record->nearAt);
            record->farDummy = Place(*gm, holder, kid.x + 80, kid.y + 10, record->farAt);
        }
        if (placed && record->daughterAtAttack.x == 0 && now >= 11.99)
            record->daughterAtAttack = {sq->squadData[0].x, sq->squadData[0].y};
        if (std::abs(now - kDadSelectedShot) < 0.5 * dt) {
            record->dadAtShot = {sq->squadData[2].x, sq->squadData[2].y};
            record->holderXAtDad = holder->transform.localPosition.x;
            record->holderYAtDad = holder->transform.localPosition.y;
        }
        if (const ProjectileManager* pm = gm->projectileManager.Get())
            for (size_t i = seen; i < pm->projectileList.size(); ++i)
                record->shots.push_back({now, pm->projectileList[i]});
        if (const ProjectileManager* pm = gm->projectileManager.Get()) seen = pm->projectileList.size();
    }

private:
    // A training dummy at (x, y): its view object with its model in the alien list, and a marker.
    static engine::ObjectHandle Place(const GameManager& gm, engine::SceneObject* holder, float x, float y,
                                      Pos& at) {
        AlienData ad;
        ad.kind = AlienData::AlienKind::DUMMY_SMALL;
        ad.x = x;
        ad.y = y;
        ad.hp = ad.maxHp = 1000;
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::ALIEN);
        Alien* alien = object->GetComponent<Alien>();
        alien->Create(ad, gm.alienManager.Get());
        gm.alienManager.Get()->alienList.push_back(engine::Ref<Alien>(alien));
        MenuSprites::MakeSprite("GFX/Dummy/alien_dummy3", holder,
                                {x, y + 40, PlayfieldManager::GetObjectZOrder(y)}, {0.5f, 0.5f, 1});
        at = {x, y};
        return object->Handle();
    }
    bool placed = false;
    size_t seen = 0;
};

// The mean x of the pixels of a colour in a screenshot (every second pixel), and their count.
std::pair<double, int> MeanX(const engine::Image& image, Rgb colour, int x0 = 0, int x1 = 1 << 30, int y0 = 0,
                             int y1 = 1 << 30) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); y += 2)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); x += 2)
            if (shots::Near(PixelAt(image, x, y), colour, 6)) {
                sum += x;
                ++n;
            }
    return {n ? sum / n : -1, n};
}

// The figures' placeholder colours and the selection marker's.
constexpr Rgb kDaughter{236, 110, 150}, kMom{240, 180, 60}, kDad{70, 150, 230}, kMarker{255, 235, 120};

class SquadFormationTest : public e2e::InProcessRunTest {
protected:
    SquadFormationTest() : InProcessRunTest("quorbel-squad-") {}
};

TEST_F(SquadFormationTest, TheFamilyWalksInFormationAttacksTheNearestDummyAndSwitchesHeroesByKey) {
    const std::string script =
        "# the legal consent of the first start\n"
        "@2.8s tap 1230 322\n"
        "# walk right with the stick from the lower left\n"
        "@9s drag 400 300 1000 300 1.5s\n"
        "# attack, then the father, the mother and the daughter again\n"
        "@12s key space\n"
        "@12.5s key 3\n"
        "@13.1s key 2\n"
        "@13.3s key 1\n";
    engine::RunOptions options = Options(script, 13.5, {});
    options.skipTutorials = true;
    options.level = std::pair{1, 1};
    options.screenshots = {
        {Shot("formation"), kFormationShot}, {Shot("attack"), kAttackShot}, {Shot("dad"), kDadSelectedShot}};
    Record record;
    EXPECT_EQ(Run(options,
                  [&record] {
                      engine::Scene::Get().CreateObject("SquadDriver")->AddComponent<SquadDriver>()->record =
                          &record;
                  }),
              0);
    ASSERT_GT(record.missionAt, 3);
    ASSERT_LT(record.missionAt, 9) << "the mission is shown before the drag";

    // Formation: the daughter leads to the right, the mother and the father follow behind her,
    // neither on top of her nor left far behind.
    const Pos kid = record.formation[0];
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Pos f = record.formation[i];
        EXPECT_LT(f.x, kid.x - 20) << "behind her";
        const float d = std::sqrt((f.x - kid.x) * (f.x - kid.x) + 1.44f * (f.y - kid.y) * (f.y - kid.y));
        EXPECT_GT(d, 60);
        EXPECT_LT(d, 250);
    }
    const engine::Image formation = Load("formation");
    const auto [kidX, kidN] = MeanX(formation, kDaughter);
    const auto [momX, momN] = MeanX(formation, kMom);
    const auto [dadX, dadN] = MeanX(formation, kDad);
    ASSERT_GT(kidN, 500);
    ASSERT_GT(momN, 300);
    ASSERT_GT(dadN, 300);
    EXPECT_GT(kidX, momX) << "on screen too";
    EXPECT_GT(kidX, dadX);
    EXPECT_NEAR(kidX, record.holderX + kid.x * record.scale, 60);

    // The space key: exactly one axe, from the daughter, at the nearer dummy.
    std::vector<FiredShot> axes;
    for (const FiredShot& s : record.shots)
        if (s.data.pType == PT::AXE && s.at < 12.5) axes.push_back(s);
    ASSERT_EQ(axes.size(), 1u);
    EXPECT_NEAR(axes[0].at, 12.0, 0.05);
    EXPECT_EQ(axes[0].data.target, record.nearDummy);
    EXPECT_NE(axes[0].data.target, record.farDummy);
    EXPECT_NEAR(axes[0].data.startX, record.daughterAtAttack.x, 1);
    EXPECT_NEAR(axes[0].data.startY, record.daughterAtAttack.y, 1);
    EXPECT_FLOAT_EQ(axes[0].data.endX, record.nearAt.x);
    // The followers fight on their own: the mother walks up and swings her pin at a dummy.
    bool momHit = false;
    for (const FiredShot& s : record.shots)
        momHit = momHit || (ProjectileData::GetHeroDD(s.data.pType) == HeroData::HeroID::MOM &&
                            (s.data.target == record.nearDummy || s.data.target == record.farDummy));
    EXPECT_TRUE(momHit);

    // The keys 3, 2 and 1 move the selection: the daughter, the father, the mother, the daughter.
    ASSERT_EQ(record.selections.size(), 4u);
    const int order[] = {0, 2, 1, 0};
    const double times[] = {-1, 12.5, 13.1, 13.3};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(record.selections[i].second, order[i]);
        if (times[i] > 0) {
            EXPECT_NEAR(record.selections[i].first, times[i], 0.05);
        }
    }
    EXPECT_TRUE(record.selectedFlagsAgree);

    // On screen: the attack pose of the daughter, and the marker under the father once he is selected.
    const engine::Image attack = Load("attack");
    EXPECT_GT(MeanX(attack, kDaughter).second, 500);
    const engine::Image dad = Load("dad");
    const int dadScreenX = static_cast<int>(record.holderXAtDad + record.dadAtShot.x * record.scale);
    const int dadScreenY = static_cast<int>(record.holderYAtDad + record.dadAtShot.y * record.scale);
    const auto [markX, markN] =
        MeanX(dad, kMarker, dadScreenX - 100, dadScreenX + 100, dadScreenY - 60, dadScreenY + 60);
    EXPECT_GT(markN, 50) << "the marker at the father's feet";
    EXPECT_NEAR(markX, dadScreenX, 40);
}

}  // namespace
