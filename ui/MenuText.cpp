/*
 * Creates text objects from templates, then measures, restyles and shrinks them through their
 * handles. Make applies the whole style and returns a handle, which the other operations resolve
 * to a mesh through Mesh on each call. An empty handle or one whose object is gone is therefore
 * tolerated: setters do nothing and Measure gives 0 x 0.
 */
#include "ui/MenuText.h"

#include <algorithm>
#include <cmath>

#include "core/PrefabFactory.h"

engine::ObjectHandle MenuText::Make(const std::string& path, engine::SceneObject* parent,
                                    const std::string& text, const Style& st, engine::Vec3 p, float s) {
    engine::SceneObject* object = PrefabFactory::Create(path);
    if (!object) return {};
    auto* mesh = object->GetComponent<engine::TextMesh>();
    if (!mesh) {
        // The object already exists at this point, so it is destroyed rather than left behind with
        // no handle to reach it.
        object->Destroy();
        return {};
    }
    // Parent and scale first: the mesh is measured at the size it is drawn.
    object->SetParent(parent);
    object->transform.localPosition = p;
    object->transform.localScale = {s, s, 1};
    mesh->anchor = st.anchor;
    mesh->alignment = st.alignment;
    mesh->color = st.face;
    // Without setOutline the template's own outline colour stays.
    if (st.setOutline) mesh->outlineColor = st.outline;
    mesh->fontSize = st.fontSize;
    mesh->autoSize = false;
    mesh->wrapWidth = st.wrapWidth;
    mesh->SetText(text);
    return object->Handle();
}

MenuText::Line MenuText::MakeLeftLine(engine::SceneObject* parent, const std::string& text, const Style& st,
                                      float s) {
    Style left = st;
    left.anchor = engine::TextAnchor::MIDDLE_LEFT;
    left.alignment = engine::TextAlignment::LEFT;
    Line line;
    line.text = Make(PrefabFactory::EMPTY_TEXT_PREFAB, parent, text, left, {0, 0, -0.1f}, s);
    line.size = Measure(line.text, s);
    Place(line.text, {0, line.size.y / 2, -0.1f});
    return line;
}

engine::TextMesh* MenuText::Mesh(const engine::ObjectHandle& text) {
    engine::SceneObject* object = text.Get();
    return object ? object->GetComponent<engine::TextMesh>() : nullptr;
}

// The scale is not read from the object, so s has to be the one the text was made with.
engine::Vec2 MenuText::Measure(const engine::ObjectHandle& text, float s) {
    const engine::TextMesh* mesh = Mesh(text);
    if (!mesh) return {0, 0};
    const engine::Rect bounds = mesh->LocalBounds();
    return {bounds.w * s, bounds.h * s};
}

void MenuText::SetText(const engine::ObjectHandle& text, const std::string& value) {
    if (engine::TextMesh* mesh = Mesh(text)) mesh->SetText(value);
}

void MenuText::SetColors(const engine::ObjectHandle& text, engine::Color face, engine::Color outline) {
    if (engine::TextMesh* mesh = Mesh(text)) {
        mesh->color = face;
        mesh->outlineColor = outline;
    }
}

void MenuText::SetFontSize(const engine::ObjectHandle& text, float fs) {
    if (engine::TextMesh* mesh = Mesh(text)) mesh->fontSize = std::trunc(fs);
}

float MenuText::ScaleDownToWidth(const engine::ObjectHandle& text, float s, float fs, float maxWidth) {
    const float width = Measure(text, s).x;
    // Text that fits keeps its mesh untouched; the returned size is the one now in use.
    if (width <= maxWidth) return fs;
    const float scaled = ScaledDownFontSize(fs, width, maxWidth);
    if (engine::TextMesh* mesh = Mesh(text)) mesh->fontSize = scaled;
    return scaled;
}

float MenuText::ScaledDownFontSize(float fs, float width, float maxWidth) {
    // The negated comparisons also catch NaN, and a maxWidth of 0 or less never reaches the
    // division.
    if (!(width > maxWidth) || !(maxWidth > 0)) return fs;
    // Size 40 at width 300 with 200 allowed gives 40 / 1.5 = 26.67, cut to 26; rounding up could
    // exceed the limit again.
    return std::trunc(fs / (width / maxWidth));
}

void MenuText::Place(const engine::ObjectHandle& text, engine::Vec3 p) {
    if (engine::SceneObject* object = text.Get()) object->transform.localPosition = p;
}

engine::Color MenuText::ToBytes(engine::Color c) {
    const auto channel = [](float v) {
        // NaN and infinities become 0 before the cast, since converting NaN to int is undefined.
        // Finite values are clamped, so 1.5 gives 255.
        const float clamped = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
        return static_cast<int>(std::nearbyint(clamped * 255));
    };
    return engine::Color::FromBytes(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}
