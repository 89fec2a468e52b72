#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseComponent.h"

// A row of a label, an icon and a number: the label as ComponentText draws it, then the icon
// scaled to the label's height, then the number as the HUD formats numbers. Only the label changes
// after Create.
//
// Made from PrefabFactory::COMPONENT_VALUE_TEXT; the panel calls Create, then AppendComponent.
class ComponentValueText : public BaseComponent {
public:
    static constexpr float TEXT_DEFAULT_SCALE = 12;
    // Gap between label and icon, and between icon and number, reference pixels.
    static constexpr float ICON_GAP = 8;

    // --- life cycle ---
    // Label `text`, icon "GFX/" + iGfx at ies times the label's height, value v, font size fs; s is
    // kept and not used.
    void Create(const std::string& text, const std::string& iGfx, float ies, int64_t v, float fs, float s);

    // --- setters of the label (as ComponentText's) ---
    void SetText(const std::string& text);
    void SetFontSize(float fs);
    void SetColor(engine::Color c1, engine::Color c2);
    void ScaleDownTextWidth(float maxWidth);

    float GetHeight() override { return height; }

    // --- state ---
    engine::ObjectHandle headerText;
    engine::ObjectHandle valueText;
    engine::ObjectHandle icon;
    // Measured label height at Create, reference pixels.
    float height = 0;
    float spacer = 0;
    float iconExtraScale = 1;
    float fontSize = 0;
    std::string iconGfx;
    int64_t value = 0;
};
