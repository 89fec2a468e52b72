#pragma once

#include <string>

#include "engine/scene/ObjectHandle.h"
#include "ui/BaseComponent.h"

class MenuBaseComponent;

// A header of the shop's offer boxes: the title on the left and a countdown on the right, on one
// line. The countdown text is rebuilt only when its whole-second value changes.
class ComponentTimerHeader : public BaseComponent {
public:
    // Title txt at font size fs for panel p, spacing s, width w (reference pixels); the title's
    // outline colour is `titleOutline`.
    void Build(MenuBaseComponent* p, const std::string& txt, float fs, float s, float w,
               bool darkTitleOutline);
    // Recomputes the countdown and sets its text when the second has changed.
    void Update(float dt) override;
    float GetHeight() override { return height; }
    // Replaces the title.
    void SetText(const std::string& text);

    // Seconds left, never negative.
    virtual int GetTimer() const = 0;
    // The countdown's text for t seconds.
    virtual std::string GetTimerText(int t) const = 0;

    engine::ObjectHandle headerText, timerText;
    // Measured title height, reference pixels.
    float height = 0;
    float baseHeight = 0;
    float width = 0;
    float spacer = 0;
    std::string timerTextString, headerTextString;
    float fontSize = 0;
    // Seconds last shown.
    int visualTimer = 0;
};
