#pragma once

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"

// The text objects of the widgets: made from a text template, styled, parented and scaled in one
// call, and measured in the widget's reference pixels (the mesh's bounds times the text scale).
class MenuText {
public:
    // The widgets' looks: a white face over a dark grey outline, or over a black one for headers,
    // the labels of choice widgets and of full-width buttons.
    static constexpr engine::Color FACE_WHITE{1, 1, 1, 1};
    static constexpr engine::Color OUTLINE_DARK_GREY = engine::Color::FromBytes(26, 26, 26, 255);
    static constexpr engine::Color OUTLINE_BLACK{0, 0, 0, 1};

    // How a text is set up; one default row plus what differs.
    struct Style {
        engine::TextAnchor anchor = engine::TextAnchor::MIDDLE_LEFT;
        engine::TextAlignment alignment = engine::TextAlignment::LEFT;
        engine::Color face = FACE_WHITE;
        engine::Color outline = OUTLINE_DARK_GREY;
        // false keeps the template's outline colour (plain texts).
        bool setOutline = true;
        float fontSize = 40;
        // Line width in text units at which the text wraps; 0: one line sized to the text.
        float wrapWidth = 0;
    };

    // A new object from the text template at path (PrefabFactory paths and number tokens), child of
    // parent at local position p and uniform scale s, showing text in style st. An empty handle
    // (logged by the factory) when the template is missing or carries no text mesh.
    static engine::ObjectHandle Make(const std::string& path, engine::SceneObject* parent,
                                     const std::string& text, const Style& st, engine::Vec3 p, float s);
    // A one-line text from EMPTY_TEXT_PREFAB at the left edge of parent, anchored at its left middle
    // and raised by half its measured height, so that it fills 0..height; `size` is its measured
    // size at scale s.
    struct Line {
        engine::ObjectHandle text;
        engine::Vec2 size;
    };
    static Line MakeLeftLine(engine::SceneObject* parent, const std::string& text, const Style& st, float s);
    // The mesh on a text object, or null when the object is gone or has none.
    static engine::TextMesh* Mesh(const engine::ObjectHandle& text);
    // The text's width and height in its parent's units: the mesh's measured bounds times s.
    // 0 x 0 without a mesh.
    static engine::Vec2 Measure(const engine::ObjectHandle& text, float s);
    // Replaces the text; nothing without a mesh.
    static void SetText(const engine::ObjectHandle& text, const std::string& value);
    // Face and outline colour; nothing without a mesh.
    static void SetColors(const engine::ObjectHandle& text, engine::Color face, engine::Color outline);
    // The mesh's font size becomes the whole number fs; nothing without a mesh.
    static void SetFontSize(const engine::ObjectHandle& text, float fs);
    // Fits a one-line text at scale s into maxWidth: when it measures wider, the font size becomes
    // ScaledDownFontSize and the mesh takes it. Returns the font size now in use (fs when it fits).
    static float ScaleDownToWidth(const engine::ObjectHandle& text, float s, float fs, float maxWidth);
    // The font size for a text of size fs measured `width` wide in a line of maxWidth: fs itself
    // when it fits (or the line has no width), else the whole part of fs / (width / maxWidth).
    static float ScaledDownFontSize(float fs, float width, float maxWidth);
    // Moves a text object that still exists.
    static void Place(const engine::ObjectHandle& text, engine::Vec3 p);

    // A colour given as floats made a 32-bit colour: each channel clamped to 0..1, times 255 and
    // rounded half to even (a NaN channel counts as 0).
    static engine::Color ToBytes(engine::Color c);
};
