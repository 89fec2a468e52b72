#pragma once

#include "engine/scene/Component.h"

// The engine's demo scene (`--demo`): placeholder sprites at several depths, a text in each
// face, and a panel that changes colour when clicked or tapped. It proves the window, the
// screenshots and the input path without the game.
class DemoClickTarget : public engine::Behaviour {
public:
    // Colours the panel cycles through, one step per click.
    static constexpr int COLOR_COUNT = 3;
    // Clicks or taps received so far.
    int clicks = 0;

    void Update(float dt) override;
};

// Registers the demo's components with the template registry.
void RegisterDemoComponents();
// Builds the demo scene from its template.
void BuildDemoScene();
