#pragma once

#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseComponent.h"

// One line of text: white over a dark grey outline, left-aligned, as high as the text measures
// when it is made. Takes no input and sends nothing; what it shows changes only by its setters.
//
// Made from PrefabFactory::COMPONENT_TEXT; the panel calls Create, then AppendComponent.
class ComponentText : public BaseComponent {
public:
    // The text scale of the widget's mesh.
    static constexpr float TEXT_DEFAULT_SCALE = 12;

    // --- life cycle ---
    // The line `text` at font size fs; s is kept and not used. Height = the measured text height.
    void Create(const std::string& text, float fs, float s);

    // --- setters ---
    // Replaces the text; the height is not measured again.
    void SetText(const std::string& text);
    // The mesh's font size becomes the whole number fs; fontSize keeps its value.
    void SetFontSize(float fs);
    // Face colour c1 and outline colour c2 (0..1 channels, made 32-bit colours).
    void SetColor(engine::Color c1, engine::Color c2);
    // When the text measures wider than maxWidth reference pixels, fontSize becomes the whole part of
    // fontSize / (width / maxWidth) and the mesh takes it; one pass, no second measure.
    void ScaleDownTextWidth(float maxWidth);

    float GetHeight() override { return height; }

    // --- state ---
    // The text object.
    engine::ObjectHandle headerText;
    // Measured text height at Create, reference pixels.
    float height = 0;
    // Given to Create; not used.
    float spacer = 0;
    // Font size given to Create (or lowered by ScaleDownTextWidth).
    float fontSize = 0;
};
