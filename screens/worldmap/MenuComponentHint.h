#pragma once

#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "tutorial/HintManager.h"
#include "ui/MenuBaseComponent.h"

// The panel of the hint dialog: the hint's picture across the panel above its explaining text,
// with doubled gaps. It listens on the bus while it is built and acts on no event.
class MenuComponentHint : public MenuBaseComponent, public GameEventReceiver {
public:
    // The picture (below "GFX/") and text key of a hint; both empty for a value without one.
    struct HintContent {
        std::string image;
        std::string textKey;
    };
    static HintContent ContentOf(HintManager::GraphicalHint hint);

    // The picture's extra size and its shift, as a share of the inner spacer.
    static constexpr float PICTURE_OVERSCALE = 0.05f;
    static constexpr float PICTURE_SHIFT = 0.4f;
    // The picture's depth in its widget, behind the overlay's exit button.
    static constexpr float PICTURE_Z = 0.05f;

    // Text at the bottom, picture above it; registers on the bus.
    void AddComponents() override;
    // The widgets' disposal, then leaves the bus.
    void Dispose() override;
    void OnEventReceived(const GameEventManager::GameEvent& ge) override {}
    void SetHint(HintManager::GraphicalHint id) { hintID = id; }

    engine::ObjectHandle detailText;
    engine::ObjectHandle image;
    HintManager::GraphicalHint hintID = HintManager::GraphicalHint::NONE;
    std::string imageString;
    std::string detailTextString;
};
