#pragma once

#include "core/GameManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// The screen in front while a loading state other than the intro runs. It fades the view to black
// and back, shows a splash picture, a progress bar and a loading hint, and paces the loading state
// machine: the next step is granted only once the bar has caught up with the current one. When
// its fade-in is half done (the view is black) it has the game manager dispose of what the new
// state replaces; after the state's last step it fades out and removes itself.
//
// Timeline: one second to cover the view (no grants), then granting while the bar rises by at
// most its full length per second, then one second to uncover the loaded view. A screen made with
// skipFadeIn opens fully black and clears to the splash in half a second.
class LoadingScreen : public engine::Behaviour {
public:
    // --- life cycle ---
    // Set-up for the state ls with a progress bar of ms steps; skipFadeIn opens fully covered,
    // with the splash already made. Called by the game manager right after the object was made.
    void Init(GameManager::LoadingState ls, int ms, bool skipFadeIn);
    // The loading has ended: uncover the view, then remove the screen.
    void StartFadeOut();
    // Destroys its own object (and so every sprite of the screen).
    void Dispose();

    // --- per frame ---
    // Raises the bar and grants steps, then runs the fade-in or the fade-out; dt in seconds.
    void Update(float dt) override;

    // --- objects of the screen (all children of contentHolder; empty until made) ---
    // Parent of every sprite, scaled by the default scale: its content is in reference pixels.
    engine::ObjectHandle contentHolder;
    // Never made; its removal does nothing.
    engine::ObjectHandle backgroundImage;
    // The splash picture, the game's logo (INITIAL only) and a screen-wide square behind them.
    engine::ObjectHandle titleImage, titleLogo, backgroundFill;
    // The progress bar's frame (a TiledBar) and its filling.
    engine::ObjectHandle backgroundBar, backgroundBarFill;
    // The hint text above the bar and the dark band behind bar and hint.
    engine::ObjectHandle loadingHint, loadingHintBar;
    bool loadingHintCreated = false;

    // The state it was made for.
    GameManager::LoadingState loadingState = GameManager::LoadingState::NONE;
    // The black overlay that covers the screen while fading.
    engine::ObjectHandle fadeOverlay;
    bool isFadeIn = false;
    bool isFadeOut = false;
    // The splash has been made (from the half fade-in on).
    bool hasSplash = false;
    // The splash has been taken down (from the half fade-out on).
    bool splashRemoved = false;
    // Progress of each fade, 0..1 (one second each); the overlay is black at 0.5.
    float fadeOutState = 0;
    float fadeInState = 0;
    // The overlay's colour: black with the current opacity.
    engine::Color fadeColor{0, 0, 0, 0};

    // --- layout, in reference pixels ---
    // GameManager::GetDefaultScale() at Init.
    float scale = 1;
    // Margin of the bar from the screen's edges.
    float spacer = 32;
    // The screen in reference pixels.
    float scaledWidth = 0;
    float scaledHeight = 0;
    // Height of the progress bar.
    float barHeight = 48;

    // --- progress ---
    // The shown progress, 0..1; never decreases.
    float currentPerc = 0;
    // Step count of the progress bar: the bar is full at this loading step.
    int maxSteps = 29;

private:
    void CreateSplash();
    void RemoveSplash();
    void SetOverlayAlpha(float a);
    // A sprite object under contentHolder.
    engine::ObjectHandle MakeSprite(const char* path, engine::Vec3 position, engine::Vec3 localScale,
                                    engine::Color color);
};
