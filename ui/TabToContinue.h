#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// The blinking ">> Continue" prompt under a dialog: it waits for its delay, grows in, blinks, and
// shrinks away when the player goes on. The component of objects made from
// PrefabFactory::TAB_TO_CONTINUE; the caller makes the object, calls Create at once, then parents
// and places it.
class TabToContinue : public engine::Behaviour {
public:
    // Text scale at full size, growth per second, and the factor of the blink clock in sin(4 t).
    static constexpr float TEXT_DEFAULT_SCALE = 12;
    static constexpr float SCALE_SPEED = 4;
    static constexpr float BLINK_SPEED = 4;

    // --- life cycle ---
    // The prompt, invisible, shown after d seconds.
    void Create(float d);
    // Shows the prompt anew for the next part of a dialog: after the full delay, growing again. The
    // blink clock runs on.
    void ResetDelay();
    // Destroys the prompt at once while it waits for its delay (it was never seen), else shrinks it
    // away (0.125 s) and then destroys it.
    void Remove();

    // --- per frame ---
    // Delay, growth or shrink, and the blink; dt in seconds.
    void Update(float dt) override;

    // --- state (declaration order of the design) ---
    engine::ObjectHandle headerText;
    // The delay and the seconds of it left.
    float maxDelay = 0;
    float delay = 0;
    // Growth of the text, 0 to 1.
    float status = 0;
    bool fadeIn = false;
    bool fadeOut = false;
    // The text's face and outline colours.
    engine::Color faceColor{1, 1, 1, 0};
    engine::Color bgColor{0, 0, 0, 0};
    engine::Vec3 scale{0, 0, 1};
    // The blink clock, seconds.
    float alpha = 0;
    bool triggerDestroy = false;
};
