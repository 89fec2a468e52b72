#pragma once

#include "core/GameManager.h"
#include "engine/scene/Component.h"

// The screen in front while a loading state other than the intro runs. It paces the loading
// state machine by granting its steps, has the game manager dispose of what the new state
// replaces once the view is covered, and removes itself when the loading has ended.
//
// So far it draws nothing and grants a step in every frame; the cover point is its first frame.
class LoadingScreen : public engine::Behaviour {
public:
    // --- life cycle ---
    // Set-up for the state ls with a progress bar of ms steps; skipFadeIn opens fully covered.
    // Called by the game manager right after the object was made.
    void Init(GameManager::LoadingState ls, int ms, bool skipFadeIn);
    // The loading has ended: uncover the view, then remove the screen.
    void StartFadeOut();
    // Destroys its own object.
    void Dispose();

    // --- per frame ---
    // Covers, grants the next step, or removes the screen after its fade-out.
    void Update(float dt) override;

    // The state it was made for.
    GameManager::LoadingState loadingState = GameManager::LoadingState::NONE;
    // Step count of the progress bar.
    int maxSteps = 29;
    // Covering the view (no grants yet); uncovering it after the loading ended.
    bool isFadeIn = false;
    bool isFadeOut = false;
    // The view is covered and the replaced content has been disposed.
    bool hasSplash = false;
};
