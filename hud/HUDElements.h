#pragma once

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"

// The pieces the HUD, the tooltips and the fly-ins are built from: text objects of the templates
// with their look set in one call, measurement of a text at its drawn size, and looks reached
// through handles. Every operation accepts an object that no longer exists and then does nothing.
namespace hudelements {

// How a text is set up; the defaults are the HUD's number text (middle left, white on a black
// outline, size 48).
struct TextStyle {
    engine::TextAnchor anchor = engine::TextAnchor::MIDDLE_LEFT;
    engine::TextAlignment alignment = engine::TextAlignment::LEFT;
    float fontSize = 48;
    engine::Color face{1, 1, 1, 1};
    engine::Color outline{0, 0, 0, 1};
    // Line width in text units; 0: no wrapping.
    float wrapWidth = 0;
};

// A text from the template `path` (PrefabFactory resolves the number tokens and the regional
// variants), child of parent at local position p with scale (s, s, 1), showing `text`. The text is
// laid out after it is parented and scaled, so that its measurements are those of its drawn size.
// Null (logged by the factory) when the template is missing.
engine::SceneObject* MakeText(const std::string& path, engine::SceneObject* parent, engine::Vec3 p, float s,
                              const TextStyle& style, const std::string& text);

// The text mesh on the object, or null.
engine::TextMesh* Mesh(engine::ObjectHandle h);
// Sets the text of the object's mesh.
void SetText(engine::ObjectHandle h, const std::string& text);
// Face and outline colours of the object's mesh.
void SetTextColors(engine::ObjectHandle h, engine::Color face, engine::Color outline);
// Size of the object's text in its parent's units: the measured bounds times the object's x and y
// scale (the "bounds times the text size" of the design). 0 x 0 when the object is gone.
engine::Vec2 MeasuredSize(engine::ObjectHandle h);

// Tint of the object's sprite renderer.
void SetSpriteColor(engine::ObjectHandle h, engine::Color c);
// Local position and scale of the object.
void Place(engine::ObjectHandle h, engine::Vec3 p);
void SetScale(engine::ObjectHandle h, engine::Vec3 s);
void SetActive(engine::ObjectHandle h, bool active);
// Destroys the object if it exists and clears the handle.
void DestroyObject(engine::ObjectHandle& h);

}  // namespace hudelements
