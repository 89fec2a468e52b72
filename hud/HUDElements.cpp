/*
 * Builds text objects from templates and changes texts and sprites through handles. Each function
 * looks its object up anew at the call, so callers can keep a handle beyond the object's life: if
 * the object or the needed component is missing, setters do nothing and measuring gives 0 by 0.
 */
#include "hud/HUDElements.h"

#include <cmath>

#include "core/PrefabFactory.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace hudelements {

// Null only if the template cannot be created. One without a text is logged and returned all the
// same, placed and scaled but unstyled, so the caller still has an object to hold.
engine::SceneObject* MakeText(const std::string& path, engine::SceneObject* parent, engine::Vec3 p, float s,
                              const TextStyle& style, const std::string& text) {
    engine::SceneObject* object = PrefabFactory::Create(path);
    if (!object) return nullptr;
    object->SetParent(parent);
    object->transform.localPosition = p;
    object->transform.localScale = {s, s, 1};
    engine::TextMesh* mesh = object->GetComponent<engine::TextMesh>();
    if (!mesh) {
        engine::Log::Error("Text template without a text : " + path);
        return object;
    }
    mesh->anchor = style.anchor;
    mesh->alignment = style.alignment;
    mesh->fontSize = style.fontSize;
    mesh->color = style.face;
    mesh->outlined = true;
    mesh->outlineColor = style.outline;
    mesh->wrapWidth = style.wrapWidth;
    mesh->SetText(text);
    return object;
}

engine::TextMesh* Mesh(engine::ObjectHandle h) {
    engine::SceneObject* object = h.Get();
    return object ? object->GetComponent<engine::TextMesh>() : nullptr;
}

void SetText(engine::ObjectHandle h, const std::string& text) {
    if (engine::TextMesh* mesh = Mesh(h)) mesh->SetText(text);
}

void SetTextColors(engine::ObjectHandle h, engine::Color face, engine::Color outline) {
    if (engine::TextMesh* mesh = Mesh(h)) {
        mesh->color = face;
        mesh->outlineColor = outline;
    }
}

// The size in the parent's units: the text's bounds times the object's own scale, without the
// scales of its parents. Bounds 10 wide at scale 12.25 give 122.5; a mirrored scale of -2 gives
// 20, not -20.
engine::Vec2 MeasuredSize(engine::ObjectHandle h) {
    const engine::SceneObject* object = h.Get();
    const engine::TextMesh* mesh = Mesh(h);
    if (!object || !mesh) return {0, 0};
    const engine::Rect bounds = mesh->LocalBounds();
    return {bounds.w * std::fabs(object->transform.localScale.x),
            bounds.h * std::fabs(object->transform.localScale.y)};
}

void SetSpriteColor(engine::ObjectHandle h, engine::Color c) {
    if (engine::SceneObject* object = h.Get())
        if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) renderer->color = c;
}

// Relative to the parent, not a world position.
void Place(engine::ObjectHandle h, engine::Vec3 p) {
    if (engine::SceneObject* object = h.Get()) object->transform.localPosition = p;
}

void SetScale(engine::ObjectHandle h, engine::Vec3 s) {
    if (engine::SceneObject* object = h.Get()) object->transform.localScale = s;
}

void SetActive(engine::ObjectHandle h, bool active) {
    if (engine::SceneObject* object = h.Get()) object->SetActive(active);
}

// Takes the handle by reference and empties it, so the caller's own copy no longer refers to the
// object; other copies are left as they are.
void DestroyObject(engine::ObjectHandle& h) {
    if (engine::SceneObject* object = h.Get()) object->Destroy();
    h = {};
}

}  // namespace hudelements
