// The combat controls in the real program, on the first stage of the first area: a drag on the
// stick walks the selected hero (the daughter) to the right by the distance her top speed gives,
// measured on the screenshots against the map's dirt path; the space key fires her attack and a
// press on the special-attack button fires that, each button pulsing on the screen. Once headless
// with touches, and once in a window under Xvfb with the same input from the mouse.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/MissionLanding.h"
#include "tests/e2e/ShotPixels.h"

namespace {

using shots::PixelAt;
using shots::Rgb;

// The input, in game seconds from the drone's landing (the controls have faded in 2 s after it):
// the stick is pushed 400 pixels to the right over two seconds, then the attack key, then the
// special-attack button.
constexpr double kDragAfterLanding = 2.0, kDragFor = 2.0;
struct Timing {
    double dragAt, keyAt, specialAt;
    // The screenshots: before the drag, during it, after it, at the height of each button's pulse.
    double beforeShot, duringShot, afterShot, attackShot, specialShot;
    double runFor;
};
Timing TimingFrom(double landedAt) {
    const double d = landedAt + kDragAfterLanding;
    return {d, d + 3, d + 3.6, d - 0.1, d + 1, d + 2.6, d + 3.15, d + 3.75, d + 4};
}
// Written once the landing is known, before any run.
Timing kT{};

// The daughter's figure, the dirt path of the first map, the stick's ring and the knob showing her
// portrait, and the attack buttons of the axe.
constexpr Rgb kDaughter{236, 110, 150}, kPath{164, 132, 88}, kRing{235, 235, 235}, kKnob{250, 175, 205},
    kAttackButton{200, 90, 60};
// The view's zoom during a mission at 1920 x 1080.
constexpr float kZoom = 1.25f;

// The stick, pushed d pixels, asks for 8 d / 1.25 map units a second, up to the top speed of 276:
// from 43 pixels on, here after 43 / 400 of the drag. Until then her speed rises evenly.
float ExpectedWalk() {
    const float ramp = static_cast<float>(kDragFor) * (276.0f * kZoom / 8) / 400;
    return 276.0f * (static_cast<float>(kDragFor) - ramp) + 138.0f * ramp;
}

std::string Script(bool mouse) {
    const auto at = [](double t) { return "@" + std::to_string(t) + "s "; };
    std::string s = "# the legal consent of the first start: its \"yes\" button\n";
    s += mouse ? "@2.8s click 1230 322\n" : "@2.8s tap 1230 322\n";
    s += "# push the stick to the right from its rest\n";
    s += at(kT.dragAt) + (mouse ? "mousedrag" : "drag") + " 280 250 680 250 2s\n";
    s += "# the attack key, then the special-attack button\n" + at(kT.keyAt) + "key space\n";
    s += at(kT.specialAt) + (mouse ? "click 1400 140\n" : "hold 1400 140 0.1s\n");
    return s;
}

// Mean x of the pixels of a colour (every second pixel) inside a box, and how many there are.
std::pair<double, int> MeanX(const engine::Image& image, Rgb colour, int x0, int x1, int y0, int y1,
                             int tolerance = 6) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); y += 2)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); x += 2)
            if (shots::Near(PixelAt(image, x, y), colour, tolerance)) {
                sum += x;
                ++n;
            }
    return {n ? sum / n : -1, n};
}

// The middle of the dirt path where it crosses a row near the top, away from every figure.
double PathMiddle(const engine::Image& image, int y = 1000) {
    int x0 = -1, x1 = -1;
    for (int x = 0; x < image.width; ++x)
        if (shots::Near(PixelAt(image, x, y), kPath, 10)) {
            if (x0 < 0) x0 = x;
            x1 = x;
        }
    return x0 < 0 ? -1 : (x0 + x1) / 2.0;
}

// How tall the attack colour stands inside a box around a button (its weapon icon cuts out the
// middle, not the top and bottom).
int ButtonHeight(const engine::Image& image, int cx, int cy) {
    int y0 = 1 << 30, y1 = -1;
    for (int y = cy - 130; y <= cy + 130; ++y)
        for (int x = cx - 20; x <= cx + 20; ++x)
            if (y >= 0 && y < image.height && shots::Near(PixelAt(image, x, y), kAttackButton, 10)) {
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    return y1 < 0 ? 0 : y1 - y0 + 1;
}

// Checks the screenshots of a run: the daughter's walk against the path, the stick under the
// finger, both buttons' pulses.
void CheckShots(const std::vector<engine::Image>& shot) {
    ASSERT_EQ(shot.size(), 5u);
    for (const engine::Image& image : shot) {
        ASSERT_EQ(image.width, 1920);
        ASSERT_EQ(image.height, 1080);
    }
    const engine::Image &before = shot[0], &during = shot[1], &after = shot[2], &attack = shot[3],
                        &special = shot[4];

    // Her figure's place relative to the path, before and after: she walked right by the expected
    // distance (map units times the zoom on the screen).
    const auto [kidBefore, nBefore] = MeanX(before, kDaughter, 0, 1920, 150, 1000);
    const auto [kidAfter, nAfter] = MeanX(after, kDaughter, 0, 1920, 150, 1000);
    ASSERT_GT(nBefore, 300);
    ASSERT_GT(nAfter, 300);
    const double pathBefore = PathMiddle(before), pathAfter = PathMiddle(after);
    ASSERT_GT(pathBefore, 0);
    ASSERT_GT(pathAfter, 0);
    const double walked = ((kidAfter - pathAfter) - (kidBefore - pathBefore)) / kZoom;
    EXPECT_NEAR(walked, ExpectedWalk(), 0.06 * ExpectedWalk()) << "map units walked to the right";
    EXPECT_LT(pathAfter, pathBefore - 200) << "the view followed her";

    // During the drag the stick has grown by a fifth under the finger's start (its ring 220 pixels
    // across at rest) and its knob leans right.
    int ringLeft = 1 << 30, ringRight = -1;
    for (int x = 100; x < 460; ++x)
        if (shots::Near(PixelAt(during, x, 250), kRing, 8)) {
            ringLeft = std::min(ringLeft, x);
            ringRight = std::max(ringRight, x);
        }
    ASSERT_GE(ringRight, 0);
    EXPECT_NEAR((ringLeft + ringRight) / 2.0, 280, 4);
    EXPECT_NEAR(ringRight - ringLeft + 1, 1.2 * 220, 8);
    const auto [knobX, knobN] = MeanX(during, kKnob, 100, 460, 70, 430, 8);
    ASSERT_GT(knobN, 200);
    EXPECT_GT(knobX, 280 + 40) << "the knob leans toward the finger";
    const auto [knobRestX, knobRestN] = MeanX(after, kKnob, 100, 460, 70, 430, 8);
    ASSERT_GT(knobRestN, 200);
    EXPECT_NEAR(knobRestX, 280, 8) << "released, the knob is back in the middle";

    // The attack button pulses after the key, then the special-attack button after its press.
    const int attackRest = ButtonHeight(after, 1650, 140), specialRest = ButtonHeight(after, 1400, 140);
    EXPECT_NEAR(attackRest, 176, 6);
    EXPECT_NEAR(specialRest, 176, 6);
    EXPECT_GT(ButtonHeight(attack, 1650, 140), attackRest + 18);
    EXPECT_NEAR(ButtonHeight(attack, 1400, 140), specialRest, 3);
    EXPECT_GT(ButtonHeight(special, 1400, 140), specialRest + 18);
}

// What the headless run saw, read after it ended.
struct Record {
    double missionAt = -1;
    float kidBefore = 0, kidAfter = 0;
    // Each press the squad took (its button's pulse starting), as (game time, button), and the
    // daughter's energy in the frame before and the frame of it.
    struct Press {
        double at;
        size_t button;
        float energyBefore, energyAfter;
    };
    std::vector<Press> presses;
};

class ControlsDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float dt) override {
        const GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading || !gm->showPlayfield) return;
        const PlayfieldManager* pf = gm->playfieldManager.Get();
        const Squad* sq = pf ? pf->squad.Get() : nullptr;
        if (!sq) return;
        if (record->missionAt < 0) record->missionAt = now;
        if (std::abs(now - kT.beforeShot) < 0.5 * dt) record->kidBefore = sq->squadData[0].x;
        if (std::abs(now - kT.afterShot) < 0.5 * dt) record->kidAfter = sq->squadData[0].x;
        const float energy = sq->squadData[0].energy;
        for (size_t j = 0; j < PlayfieldManager::ACTION_BUTTONS; ++j) {
            const float t = pf->vPowerTriggerTimer[j];
            if (t > lastTimer[j]) record->presses.push_back({now, j, lastEnergy, energy});
            lastTimer[j] = t;
        }
        lastEnergy = energy;
    }

private:
    float lastTimer[PlayfieldManager::ACTION_BUTTONS] = {};
    float lastEnergy = 0;
};

std::vector<std::pair<std::string, double>> Shots() {
    return {{"before", kT.beforeShot},
            {"during", kT.duringShot},
            {"after", kT.afterShot},
            {"attack", kT.attackShot},
            {"special", kT.specialShot}};
}

class CombatControlsTest : public e2e::InProcessRunTest {
protected:
    CombatControlsTest() : InProcessRunTest("quorbel-controls-") {}
    void SetUp() override {
        InProcessRunTest::SetUp();
        const double landedAt = e2e::LandingTime();
        ASSERT_GT(landedAt, 0) << "the drone set the family down";
        kT = TimingFrom(landedAt);
    }
    std::vector<engine::Image> Images() const {
        std::vector<engine::Image> out;
        for (const auto& [name, at] : Shots()) out.push_back(Load(name));
        return out;
    }
};

TEST_F(CombatControlsTest, TheStickWalksTheHeroAndTheKeyAndButtonFire) {
    engine::RunOptions options = Options(Script(false), kT.runFor, Shots());
    options.skipTutorials = true;
    options.level = std::pair{1, 1};
    Record record;
    ASSERT_EQ(
        Run(options,
            [&record] {
                engine::Scene::Get().CreateObject("ControlsDriver")->AddComponent<ControlsDriver>()->record =
                    &record;
            }),
        0);
    ASSERT_GT(record.missionAt, 3);
    ASSERT_LT(record.missionAt, kT.beforeShot - 1) << "the controls have faded in before the drag";

    // The game's own account of the walk agrees with what the screenshots show.
    EXPECT_NEAR(record.kidAfter - record.kidBefore, ExpectedWalk(), 0.05 * ExpectedWalk());
    // The key fired the attack, then the button the special attack, each paid in energy; nothing
    // else was pressed.
    ASSERT_EQ(record.presses.size(), 2u);
    const Record::Press &attack = record.presses[0], &special = record.presses[1];
    EXPECT_EQ(attack.button, 0u);
    EXPECT_NEAR(attack.at, kT.keyAt, 0.02);
    EXPECT_LT(attack.energyAfter, attack.energyBefore - 1);
    EXPECT_EQ(special.button, 1u);
    EXPECT_NEAR(special.at, kT.specialAt + 1.0 / 60, 0.02) << "the finger presses in its second frame";
    EXPECT_LT(special.energyAfter, special.energyBefore - 1);

    CheckShots(Images());
}

TEST_F(CombatControlsTest, AWindowUnderXvfbTakesTheSameInputFromTheMouse) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::ofstream(dir / "input.txt") << Script(true);
    std::string cmd =
        "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -n 370 -s '-screen 0 1920x1080x24' \"" QUORBEL_BINARY_DIR
        "/quorbel\" --skip-intro --size 1920x1080 --fixed-dt 0.0166667 --seed 1 --level 1-1 --skip-tutorials "
        "--seconds " +
        std::to_string(kT.runFor) + " --data-dir \"" + (dir / "data").string() + "\" --log \"" +
        (dir / "run.log").string() + "\" --script \"" + (dir / "input.txt").string() + "\"";
    for (const auto& [name, at] : Shots())
        cmd += " --screenshot \"" + Shot(name) + "@" + std::to_string(at) + "\"";
    ASSERT_EQ(std::system((cmd + " >/dev/null 2>&1").c_str()), 0);
    CheckShots(Images());
}

}  // namespace
