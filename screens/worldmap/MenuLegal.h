#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class MenuComponentLegal;

// The legal-consent screen of a first start: an overlay without exit button that an outside tap
// does not close. The first load waits until its panel has been disposed.
//
// So far the screen holds one panel with one line of text that accepts on a tap anywhere.
class MenuLegal : public engine::Behaviour {
public:
    // --- life cycle ---
    // Builds the screen's one panel, which takes taps at input depth tz. The width share s and
    // the offset share o of the screen width are kept; the column count c is not used yet.
    void Create(float tz, float s, float o, int c);
    // The same without the exit button (the legal screen's way).
    void CreateWithNoExit(float tz, float s, float o);
    // Disposes the panel and destroys the screen's object.
    void Dispose();

    // Input depth of the screen; its panel registers here.
    float touchBaseZ = 0;
    // Width share and offset share of the screen width.
    float widthShare = 1;
    float offsetShare = 0;
    // No exit button is shown.
    bool dontShowExit = false;
    // The panel, a child object.
    engine::Ref<MenuComponentLegal> legalComponent;
};
