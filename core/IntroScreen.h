#pragma once

#include <array>
#include <string>

#include "core/InputControlElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// The story intro shown instead of the loading screen while the loading state INTRO runs: eight
// illustrated scenes on a fixed 34-second timeline, each faded in and out through black, with a
// text box of story text in six of them and the intro music under all of them. Two taps skip it:
// the first shows the hint, a second one in the lower right after the hint's first second ends it.
// Once over it grants the loading steps in every frame, until the first load disposes it.
//
// Positions are in reference units (screen pixels divided by the default scale) under one content
// holder, origin at the lower left.
class IntroScreen : public engine::Behaviour, public InputControlElement {
public:
    static constexpr float TEXT_FADE_SPEED = 3;
    static constexpr float BOX_SCALE = 1;
    static constexpr float FADE_IN_SPEED = 4;
    static constexpr float FADE_OUT_SPEED = 4;
    // Start of scene s is entry s - 1, its end entry s; seconds since the intro began.
    static constexpr std::array<float, 10> SCENE_STARTS = {0,      4,      7.75f,  11.5f, 13.65f,
                                                           17.75f, 21.55f, 25.65f, 34,    99};
    static constexpr int MAX_SCENES = 8;

    // --- life cycle ---
    // Builds the screen, starts scene 1 and takes every tap first.
    void Init();
    // Destroys the screen's object and leaves the input router; when the first load begins.
    void Dispose();
    void StartFadeOut() {
        isFadeOut = true;
        fadeOutState = 0;
    }
    void OnDestroy() override;

    // --- queries ---
    bool IsOver() const { return introOver; }
    static float Ease(float v) { return 1 - (1 - v) * (1 - v); }
    static float EaseInvert(float v) { return v * v; }
    static float SceneStart(int s) { return SCENE_STARTS[static_cast<size_t>(Clamp(s) - 1)]; }
    static float SceneEnd(int s) { return SCENE_STARTS[static_cast<size_t>(Clamp(s))]; }

    // --- per frame ---
    void Update(float dt) override;

    // --- the scene script ---
    void CreateScene(int s);
    void UpdateScene(int s, float t, float dt);
    void RemoveScene(int s);

    // --- input: taps skip; nothing is consumed ---
    bool OnClick(float x, float y, int touchID) override;
    bool OnMoveStop(float, float, int) override { return false; }
    bool OnPress(float, float, int) override { return true; }
    bool OnPressCanceled(float, float, int) override { return false; }
    bool OnMove(float, float, float, int) override { return false; }
    bool OnPinchZoom(float, float, float) override { return false; }
    bool OnHold(float, float, int) override { return false; }

    // --- state ---
    engine::ObjectHandle contentHolder, backgroundFill, fadeOverlay, textBox, textBoxText, skipText;
    engine::ObjectHandle s1bg, s1earth, s1ufo;
    float s1scale = 1, ufoTargetX = 0, ufoTargetY = 0, ufoX = 0, ufoY = 0;
    engine::ObjectHandle s2bg, s2c1, s2c2, s2c3, s2c4, s2alien;
    float maxBGScaleS2 = 1;
    engine::ObjectHandle s3bgBox, s3bgOverlay, s3c1, s3alien;
    engine::ObjectHandle s4bg, s4c1Background, s4c1Foreground, s4c1arm1, s4c1arm2, s4fx;
    engine::ObjectHandle s5bgBox, s5bgOverlay, s5c1, s5c1fx, s5alien, s5alienB1, s5alienB2;
    int visualFXFrame = 1;
    float s5boxHeight = 0, s5boxWidth = 0;
    engine::ObjectHandle s6bg, s6c1, s6c1t1;
    engine::ObjectHandle s7bg, s7c1, s7c2, s7c2arm1, s7c2arm2, s7c3, s7bgFront, s7bgBottom, s7bgBlack;
    engine::ObjectHandle s8bg;
    float s8Scale = 1;

    // Seconds since the skip hint appeared; the hint is shown.
    float skipTimer = 0;
    bool skip = false;
    bool isFadeIn = false;
    bool isFadeOut = false;
    bool introOver = false;
    float fadeOutState = 0;
    float fadeInState = 0;
    // Seconds since the intro began.
    float introStatus = 0;
    engine::Color fadeColor{0, 0, 0, 1};
    float scale = 1, scaledWidth = 0, scaledHeight = 0, notchBorder = 0;
    int currentScene = 1;

    float textBoxMaxWidth = 0, textBoxX = 0, textBoxY = 0, textBoxTextHeight = 0, textBoxTextWidth = 0;
    float textBoxBorderWidth = 0, textBoxBorderHeight = 0, textBoxWidth = 0, textBoxHeight = 0;
    bool textAlignCenter = false;
    std::string textBoxTextString;
    float textOpacity = 0;
    bool hasTextBox = false;

private:
    static int Clamp(int s) { return s < 1 ? 1 : (s > MAX_SCENES + 1 ? MAX_SCENES + 1 : s); }
    // A sprite on its own object under parent (the content holder when null).
    engine::ObjectHandle MakeSprite(const std::string& path, engine::ObjectHandle parent,
                                    engine::Vec3 position, engine::Vec2 localScale, float alpha = 1);
    // A nine-tile box of the variation, w x h, under the content holder.
    engine::ObjectHandle MakeBox(const std::string& variation, float w, float h, engine::Vec3 position);
    void LayoutTextBox(int s);
    void SetFade(float alpha);
    void ApplyTextOpacity();
    void ApplySkipColours(float alpha);
    bool registered_ = false;
};
