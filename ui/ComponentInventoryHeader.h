#pragma once

#include <string>

#include "engine/scene/ObjectHandle.h"
#include "ui/BaseComponent.h"
#include "worldmap/WorldMapSelectable.h"

// The header line of a panel: one left-aligned line, white over a black outline, at the game's
// text scale, as high as the text measures when it is made. Takes no input and sends nothing.
//
// Made from PrefabFactory::COMPONENT_INVENTORY_HEADER; the panel calls Create with itself.
class ComponentInventoryHeader : public BaseComponent {
public:
    // --- life cycle ---
    // The header `text` at font size fs in panel p; s, w and st are kept for the panel.
    void Create(MenuBaseComponent* p, const std::string& text, float fs, float s, float w,
                WorldMapSelectable::SelectableType st);

    // Replaces the text; the height is not measured again.
    void SetText(const std::string& text);

    float GetHeight() override { return height; }

    // --- state ---
    engine::ObjectHandle headerText;
    // Measured text height at Create, reference pixels; baseHeight keeps the same value.
    float height = 0;
    float baseHeight = 0;
    // Given to Create.
    float width = 0;
    float spacer = 0;
    WorldMapSelectable::SelectableType selectableType = WorldMapSelectable::SelectableType::NONE;
    // Not used.
    float introBoxHeight = 0;
    float fontSize = 0;
};
