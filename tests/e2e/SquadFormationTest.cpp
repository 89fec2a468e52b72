// The squad in the real program, headless: the first stage of the first area loads through the
// game's own start-up, a drag on the stick walks the daughter to the right and the mother and the
// father follow in formation behind her; with two training dummies placed ahead of her, the space
// key makes her attack the nearer one; the keys 3, 2 and 1 move the selection to the father, the
// mother and back. Checked on the game's state and on screenshots.
//
// The dummies come from the combat tutorial's drill, which this run does not start, so a driver
// object of the test puts the two on the field the way the drill does (an alien view with its
// model, in the alien manager's list). The aliens of the stage arrive meanwhile, far off.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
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
#include "tests/e2e/MissionLanding.h"
#include "tests/e2e/ShotPixels.h"
#include "ui/MenuSprites.h"

namespace {

using shots::PixelAt;
using shots::Rgb;
using PT = ProjectileTypes::ProjectileType;

// The input starts 2 s after the drone has set the family down (the controls are in by then):
// the walk, then the attack and the keys. When the driver puts the dummies down, and the
// screenshots. Set from the landing before the run.
double dragAt = 0;
double kDummiesAt = 0, kFormationShot = 0, kAttackShot = 0, kDadSelectedShot = 0;
void TimeFromLanding(double landedAt) {
    dragAt = landedAt + 2;
    kFormationShot = dragAt + 1.3;
    kDummiesAt = dragAt + 2.6;
    kAttackShot = dragAt + 3.2;
    kDadSelectedShot = dragAt + 3.9;
}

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
    // The dummies' positions in the frame the daughter's axe was first seen (the followers' blows
    // knock them about), and which of them was nearer to her then.
    Pos nearAtAxe, farAtAxe;
    engine::ObjectHandle nearerAtAxe;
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
        // Every projectile is recorded once, in the frame in which it is first seen.
        if (const ProjectileManager* pm = gm->projectileManager.Get())
            for (const engine::Ref<Projectile>& p : pm->projectileList)
                if (const Projectile* view = p.Get();
                    view &&
                    seen.insert({view->Object().Handle().Index(), view->Object().Handle().Generation()})
                        .second) {
                    record->shots.push_back({now, view->projectileData});
                    if (view->projectileData.pType == PT::AXE && !record->nearerAtAxe.IsValid())
                        NoteDummies(*sq);
                }
    }

private:
    void NoteDummies(const Squad& sq) {
        const auto at = [](engine::ObjectHandle h) {
            const engine::SceneObject* o = h.Get();
            const Alien* a = o ? o->GetComponent<Alien>() : nullptr;
            return a ? Pos{a->alienData.x, a->alienData.y} : Pos{};
        };
        record->nearAtAxe = at(record->nearDummy);
        record->farAtAxe = at(record->farDummy);
        const HeroData& kid = sq.squadData[0];
        const auto d2 = [&](Pos p) {
            return (p.x - kid.x) * (p.x - kid.x) + 1.44f * (p.y - kid.y) * (p.y - kid.y);
        };
        record->nearerAtAxe =
            d2(record->nearAtAxe) <= d2(record->farAtAxe) ? record->nearDummy : record->farDummy;
    }
    // A training dummy at (x, y): its view object with its model in the alien list.
    static engine::ObjectHandle Place(const GameManager& gm, engine::SceneObject* holder, float x, float y,
                                      Pos& at) {
        AlienData ad;
        ad.kind = AlienData::AlienKind::DUMMY_SMALL;
        ad.x = x;
        ad.y = y;
        // Enough life that no blow of the fight fells one before the test is done with it.
        ad.hp = ad.maxHp = 1e6f;
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::ALIEN);
        object->SetParent(holder);
        Alien* alien = object->GetComponent<Alien>();
        alien->Create(ad, gm.alienManager.Get());
        gm.alienManager.Get()->alienList.push_back(engine::Ref<Alien>(alien));
        at = {x, y};
        return object->Handle();
    }
    bool placed = false;
    std::set<std::pair<uint32_t, uint32_t>> seen;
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
    const double landedAt = e2e::LandingTime();
    ASSERT_GT(landedAt, 0) << "the drone set the family down";
    TimeFromLanding(landedAt);
    const auto at = [](double t) { return "@" + std::to_string(dragAt + t) + "s "; };
    const std::string script =
        "# the legal consent of the first start\n"
        "@2.8s tap 1230 322\n"
        "# walk right with the stick from the lower left\n" +
        at(0) + "drag 400 300 1000 300 1.5s\n" +
        "# attack, then the father, the mother and the daughter again\n" + at(3) + "key space\n" + at(3.5) +
        "key 3\n" + at(4.1) + "key 2\n" + at(4.3) + "key 1\n";
    engine::RunOptions options = Options(script, dragAt + 4.5, {});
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
    ASSERT_LT(record.missionAt, dragAt) << "the mission is shown before the drag";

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
        if (s.data.pType == PT::AXE && s.at < dragAt + 3.5) axes.push_back(s);
    ASSERT_EQ(axes.size(), 1u);
    EXPECT_NEAR(axes[0].at, dragAt + 3, 0.05);
    EXPECT_EQ(axes[0].data.target, record.nearerAtAxe) << "the dummy nearer to her when she swung";
    EXPECT_NEAR(axes[0].data.startX, record.daughterAtAttack.x, 1);
    EXPECT_NEAR(axes[0].data.startY, record.daughterAtAttack.y, 1);
    const Pos target = axes[0].data.target == record.nearDummy ? record.nearAtAxe : record.farAtAxe;
    // Aimed at the dummy where it stood when she swung; it may have stepped a little in that frame.
    EXPECT_NEAR(axes[0].data.endX, target.x, 4);
    // The followers fight on their own: the mother walks up and swings her pin at a dummy.
    bool momHit = false;
    for (const FiredShot& s : record.shots)
        momHit = momHit || (ProjectileData::GetHeroDD(s.data.pType) == HeroData::HeroID::MOM &&
                            (s.data.target == record.nearDummy || s.data.target == record.farDummy));
    EXPECT_TRUE(momHit);

    // The keys 3, 2 and 1 move the selection: the daughter, the father, the mother, the daughter.
    ASSERT_EQ(record.selections.size(), 4u);
    const int order[] = {0, 2, 1, 0};
    const double times[] = {-1, dragAt + 3.5, dragAt + 4.1, dragAt + 4.3};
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
