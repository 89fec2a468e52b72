// The HUD over the playfield, in the real program: the first stage of the first area, headless and
// seeded, with the squad walking about and fighting for most of a mission. In every frame the game
// draws, nothing of the map (ground, aliens, loot, floating numbers, effects, the squad) comes
// after anything of the HUD or of the playfield's controls (hero panels, action buttons, stick).
// And in the screenshots of the first frames where an alien or a piece of loot lies under the star
// bar at the top or under a hero panel at the right, the bar's half-dark plate darkens it and the
// panel hides it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "combat/playfield/Loot.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "tests/e2e/DrawnSprites.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ShotPixels.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using shots::Drawn;
using shots::Rgb;

constexpr double kRunFor = 120;
// An overlap must be at least this many pixels wide and high to be looked at.
constexpr float kMinOverlap = 24;

// The squad walks a round of short strides with the stick while the attack key keeps swinging.
std::string Script() {
    std::string s = "# the legal consent of the first start: its \"yes\" button\n@2.8s tap 1230 322\n";
    const int dirs[][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, -1}};
    int i = 0;
    for (double t = 10; t < kRunFor - 4; t += 3.5, ++i) {
        const int* d = dirs[i % 6];
        s += "@" + std::to_string(t) + "s drag 250 250 " + std::to_string(250 + d[0] * 150) + " " +
             std::to_string(250 + d[1] * 150) + " 3s\n";
        for (int k = 0; k < 6; ++k) s += "@" + std::to_string(t + k * 0.5) + "s key space\n";
    }
    return s;
}

bool Under(const engine::SceneObject* o, const engine::SceneObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

std::optional<Drawn> Intersection(const Drawn& a, const Drawn& b) {
    Drawn d = a;
    d.x0 = std::max(a.x0, b.x0);
    d.y0 = std::max(a.y0, b.y0);
    d.x1 = std::min(a.x1, b.x1);
    d.y1 = std::min(a.y1, b.y1);
    if (d.x1 - d.x0 < kMinOverlap || d.y1 - d.y0 < kMinOverlap) return std::nullopt;
    return d;
}

// A piece of the map under a piece of the HUD, seen in one frame.
struct Covered {
    std::string file;
    double at = -1;
    // The part of the map's picture that the HUD's covers, in the map picture's colour, and the
    // colour of the HUD's picture.
    Drawn under;
    Rgb hud;
    float hudAlpha = 1;
    bool Taken() const { return at >= 0; }
};

struct Record {
    double missionAt = -1;
    int framesChecked = 0, framesMapOverHud = 0;
    std::string firstMapOverHud;
    Covered top, panel;
};

class LayersDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float /*dt*/) override {
        const GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading || !gm->showPlayfield) return;
        const PlayfieldManager* pf = gm->playfieldManager.Get();
        const HUDManager* hud = gm->hudManager.Get();
        const AlienManager* am = gm->alienManager.Get();
        if (!pf || !hud || !am || !gm->lootManager || !pf->mapHolder.Get()) return;
        Record& r = *record;
        if (r.missionAt < 0) r.missionAt = now;
        CheckOrder(*pf, *hud, r);

        // What of the map could lie under the HUD: aliens and loot in view.
        std::vector<Drawn> onMap;
        for (const auto& ref : am->alienList)
            if (const Alien* a = ref.Get())
                if (const auto d = shots::DrawnAt(a->alienSprite); d && d->alpha > 0.99f) onMap.push_back(*d);
        for (const auto& ref : gm->lootManager->lootList)
            if (const Loot* l = ref.Get())
                if (const auto d = shots::DrawnAt(l->lootSprite); d && d->alpha > 0.99f) onMap.push_back(*d);

        const auto bar = shots::DrawnAt(hud->levelStarBarOuter);
        if (bar && !r.top.Taken()) Look(onMap, *bar, now, r.top);
        for (const auto& ref : pf->vSquadSelect) {
            const ToggleSpritePrefab* frame = ref.Get();
            const auto p = frame ? shots::DrawnAt(frame->Object().Handle()) : std::nullopt;
            // A panel while the controls fade in or out shows what lies behind it, as it should.
            if (p && p->alpha > 0.99f && !r.panel.Taken()) Look(onMap, *p, now, r.panel);
        }
    }

private:
    // Whether a map picture comes after a HUD or control picture in this frame's drawing order.
    void CheckOrder(const PlayfieldManager& pf, const HUDManager& hud, Record& r) {
        list_.Build(engine::Scene::Get());
        const engine::SceneObject* holder = pf.mapHolder.Get();
        bool hudSeen = false;
        std::string over;
        for (size_t i = 0; i < list_.Size() && over.empty(); ++i) {
            const engine::SceneObject* o = &list_[i].renderer->Object();
            if (Under(o, holder)) {
                if (hudSeen) over = o->name;
            } else if (Under(o, &hud.Object()) || Under(o, &pf.Object())) {
                hudSeen = true;
            }
        }
        ++r.framesChecked;
        if (over.empty()) return;
        if (r.framesMapOverHud++ == 0) r.firstMapOverHud = over;
    }

    void Look(const std::vector<Drawn>& onMap, const Drawn& hudPicture, double now, Covered& c) {
        for (const Drawn& d : onMap) {
            const auto part = Intersection(d, hudPicture);
            if (!part) continue;
            c.at = now;
            c.under = *part;
            c.hud = hudPicture.colour;
            c.hudAlpha = hudPicture.alpha;
            engine::App::Current()->RequestScreenshot(c.file);
            return;
        }
    }

    engine::DrawList list_;
};

// The colour of `over` at opacity `alpha` laid on `under`.
Rgb Blend(Rgb under, Rgb over, float alpha) {
    auto mix = [alpha](int u, int o) { return static_cast<int>(o * alpha + u * (1 - alpha) + 0.5f); };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b)};
}

class CombatLayersTest : public e2e::InProcessRunTest {
protected:
    CombatLayersTest() : InProcessRunTest("quorbel-layers-") {}
};

TEST_F(CombatLayersTest, TheHUDAndTheHeroPanelsAreDrawnOverEverythingOnTheMap) {
    engine::RunOptions options = Options(Script(), kRunFor, {});
    options.level = std::pair{1, 1};
    options.skipTutorials = true;
    options.seed = 2;
    Record r;
    r.top.file = Shot("top");
    r.panel.file = Shot("panel");
    ASSERT_EQ(
        Run(options,
            [&r] {
                engine::Scene::Get().CreateObject("LayersDriver")->AddComponent<LayersDriver>()->record = &r;
            }),
        0);
    ASSERT_GT(r.missionAt, 0);
    EXPECT_GT(r.framesChecked, 3000) << "most of the run shows the mission";
    EXPECT_EQ(r.framesMapOverHud, 0) << "first drawn over the HUD: " << r.firstMapOverHud;

    ASSERT_TRUE(r.top.Taken()) << "no alien or loot came under the star bar";
    ASSERT_TRUE(r.panel.Taken()) << "no alien or loot came under a hero panel";
    const engine::Image top = Load("top"), panel = Load("panel");
    // Under the star bar's half-dark plate the picture is darkened, never in its own colour.
    const Rgb darkened = Blend(r.top.under.colour, r.top.hud, r.top.hudAlpha);
    EXPECT_LT(shots::Share(top, r.top.under, r.top.under.colour, 4), 0.05) << "at " << r.top.at << " s";
    EXPECT_GT(shots::Share(top, r.top.under, darkened, 4), 0.2) << "at " << r.top.at << " s";
    // An opaque panel hides it: the panel's own colour shows where they overlap.
    EXPECT_LT(shots::Share(panel, r.panel.under, r.panel.under.colour, 4), 0.05)
        << "at " << r.panel.at << " s";
    EXPECT_GT(shots::Share(panel, r.panel.under, r.panel.hud, 4), 0.2) << "at " << r.panel.at << " s";
}

}  // namespace
