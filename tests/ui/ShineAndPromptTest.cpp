// The shine behind rewards and highlights, and the blinking tap-to-continue prompt: their
// timelines at sampled times.

#include <cmath>

#include "core/PrefabFactory.h"
#include "engine/render/TextMesh.h"
#include "tests/ui/MenuTestSupport.h"
#include "ui/ShinyFX.h"
#include "ui/TabToContinue.h"

namespace {

class ShineAndPromptTest : public menutest::MenuTest {
protected:
    ShinyFX* Shine(float size) {
        engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::SHINY_FX);
        auto* s = o->GetComponent<ShinyFX>();
        s->Create(size, 0.8f);
        return s;
    }
    TabToContinue* Prompt(float delay) {
        engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::TAB_TO_CONTINUE);
        auto* p = o->GetComponent<TabToContinue>();
        p->Create(delay);
        return p;
    }
    // Frames of 1/60 s up to `seconds` since the start of the test's clock.
    void RunTo(float seconds) {
        while (clock + kDt / 2 < seconds) {
            Step();
            clock += kDt;
        }
    }
    float clock = 0;
};

TEST_F(ShineAndPromptTest, AShineGrowsPulsesTurnsAndShrinksOnRequestOrAtTheEndOfItsLife) {
    ShinyFX* shine = Shine(2);
    EXPECT_FLOAT_EQ(shine->baseScale, 1);
    EXPECT_EQ(shine->mySprite->sprite->name.find("FX_shine") != std::string::npos, true);
    EXPECT_FLOAT_EQ(shine->mySprite->color.a, 0.8f);
    RunTo(1);
    EXPECT_NEAR(shine->baseScale, 2, 1e-4f);
    EXPECT_NEAR(shine->scale.x, 2 * (1 + 0.15f * std::sin(1.0f)), 1e-3f);
    EXPECT_NEAR(shine->Object().transform.localRotation, 15, 1e-2f);
    // Shrunk away in 2 s, but kept; forced up it comes back.
    shine->SetForceScaleDown();
    RunTo(3);
    EXPECT_NEAR(shine->baseScale, 0, 1e-4f);
    const engine::ObjectHandle kept = shine->Object().Handle();
    RunTo(4);
    EXPECT_TRUE(kept.IsValid());
    shine->SetForceScaleUp();
    RunTo(5);
    EXPECT_NEAR(shine->baseScale, 1, 1e-3f);

    // A lifetime: full size at 3.5 s, shrinking from 6 s, gone about 13 s after its creation.
    clock = 0;
    ShinyFX* timed = Shine(7);
    timed->SetLifeTime(6);
    const engine::ObjectHandle h = timed->Object().Handle();
    struct Sample {
        float t, baseScale;
    };
    for (const Sample s :
         {Sample{2, 5.5f}, Sample{3.5f, 7}, Sample{6, 7}, Sample{9, 4}, Sample{12.9f, 0.1f}}) {
        RunTo(s.t);
        EXPECT_NEAR(timed->baseScale, s.baseScale, 0.02f) << s.t;
    }
    EXPECT_TRUE(h.IsValid());
    RunTo(13.1f);
    EXPECT_FALSE(h.IsValid());
}

TEST_F(ShineAndPromptTest, APromptWaitsGrowsBlinksAndShrinksAwayWhenRemoved) {
    TabToContinue* prompt = Prompt(1);
    const engine::TextMesh* text = prompt->headerText->GetComponent<engine::TextMesh>();
    EXPECT_EQ(text->text.rfind(">> ", 0), 0u);
    EXPECT_FLOAT_EQ(text->fontSize, 38);
    RunTo(0.9f);
    EXPECT_FLOAT_EQ(prompt->headerText->transform.localScale.x, 0);
    // After the delay it grows to full size in 0.25 s.
    RunTo(1.125f);
    EXPECT_NEAR(prompt->headerText->transform.localScale.x, 6, 0.85f);  // within a frame
    RunTo(1.3f);
    EXPECT_FLOAT_EQ(prompt->headerText->transform.localScale.x, 12);
    // The blink never lets the face below 0.4 or the outline below 0.2.
    float minFace = 1, minOutline = 1;
    for (int i = 0; i < 120; ++i) {
        Step();
        minFace = std::min(minFace, text->color.a);
        minOutline = std::min(minOutline, text->outlineColor.a);
    }
    EXPECT_NEAR(minFace, 0.4f, 0.01f);
    EXPECT_NEAR(minOutline, 0.2f, 0.01f);

    // Removed once shown: 0.125 s of shrinking, then gone.
    const engine::ObjectHandle h = prompt->Object().Handle();
    prompt->Remove();
    Steps(6);
    EXPECT_TRUE(h.IsValid());
    Steps(3);
    EXPECT_FALSE(h.IsValid());

    // Removed while waiting: gone at once.
    TabToContinue* waiting = Prompt(2);
    const engine::ObjectHandle w = waiting->Object().Handle();
    Steps(10);
    waiting->Remove();
    Step();
    EXPECT_FALSE(w.IsValid());

    // Reset while shrinking: back after the full delay.
    TabToContinue* again = Prompt(0.5f);
    Steps(60);
    again->Remove();
    Steps(2);
    again->ResetDelay();
    Steps(25);
    EXPECT_FLOAT_EQ(again->headerText->transform.localScale.x, 0);
    Steps(30);
    EXPECT_FLOAT_EQ(again->headerText->transform.localScale.x, 12);
}

}  // namespace
