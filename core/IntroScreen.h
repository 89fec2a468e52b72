#pragma once

#include "engine/scene/Component.h"

// The story intro shown instead of the loading screen while the loading state INTRO runs. Once
// it is over it grants the loading steps in every frame, until the first load disposes it.
//
// So far the intro has no scenes: it is over from the start.
class IntroScreen : public engine::Behaviour {
public:
    // --- life cycle ---
    // Builds the screen and starts the first scene; once, right after the object was made.
    void Init();
    // Destroys the screen's object; when the first load begins.
    void Dispose();
    // Starts the fade to black at the end of the intro.
    void StartFadeOut() { isFadeOut = true; }

    // --- queries ---
    // The last scene has ended; the intro grants loading steps from then on.
    bool IsOver() const { return introOver; }

    // --- per frame ---
    // Plays the scenes; once over, grants the next loading step.
    void Update(float dt) override;

    // The last scene has ended.
    bool introOver = true;
    // Fading to black at the end.
    bool isFadeOut = false;
};
