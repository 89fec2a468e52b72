#pragma once

#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/Component.h"

// The tooltip: a box with a headline and an optional description that grows in at a point of
// the screen and shrinks away on a tap, on request or after a time-out, then destroys its own
// object. The box itself is not drawn yet; the tooltip runs its growth and timing.
class InfoTouchText : public engine::Behaviour, public GameEventReceiver {
public:
    // Growth and shrink speed of status, per second.
    static constexpr float SCALE_SPEED = 7;

    // --- life cycle ---
    // Keeps the texts and the input depth tl, starts growing in and registers on the event bus.
    // The anchor (x, y) and the line width mWidth are not used yet: nothing is drawn and no
    // touch is taken.
    void Create(const std::string& h, const std::string& d, float x, float y, float tl, float mWidth = 0.4f);
    // Starts closing by itself d seconds of frame time later.
    void SetAutoTimeout(float d);
    // Starts closing unless it already is.
    void PrepareDispose();
    // Destroys the object and leaves the event bus.
    void Dispose();

    // --- per frame ---
    // Grows in, shrinks out (then disposes) and counts down the time-out; dt in seconds.
    void Update(float dt) override;

    // Ignores every event.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // The texts passed to Create.
    std::string headline;
    std::string description;
    // Input depth of the tooltip's touch element.
    float touchLayer = 0;
    // Growth: 0 invisible to maxScale full size.
    float status = 0;
    float maxScale = 1;
    // Growing; shrinking towards disposal.
    bool fadeIn = false;
    bool fadeOut = false;
    // Frames lived.
    int tickCounter = 0;
    // Automatic closing armed, and its seconds left.
    bool autoTimeOut = false;
    float autoTimeOutDelay = 0;
};
