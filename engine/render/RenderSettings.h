#pragma once

#include <initializer_list>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Readers for the settings the drawing components share. Like ReadSetting, each leaves the
// member alone when the key is missing or the value does not fit.

// A colour: [r, g, b] or [r, g, b, a] of numbers (0..1, above 1 brightens), or {"r","g","b","a"}.
void ReadColorSetting(const ComponentSettings& settings, const char* key, Color& out);
// A pair: [x, y] or {"x", "y"}.
void ReadVec2Setting(const ComponentSettings& settings, const char* key, Vec2& out);
// An enumeration member: its number, or its name from `names` (index = value).
template <class E>
void ReadEnumSetting(const ComponentSettings& settings, const char* key, E& out,
                     std::initializer_list<const char*> names);
// The Renderer base: "visible" (bool) and "maskInteraction" ("NONE" | "VISIBLE_INSIDE_MASK" |
// "VISIBLE_OUTSIDE_MASK" or 0 | 1 | 2).
void ReadRendererSettings(const ComponentSettings& settings, Renderer& renderer);

// Index of the name in names, or -1 when the setting is neither a listed name nor an in-range number.
int EnumSettingIndex(const ComponentSettings& value, std::initializer_list<const char*> names);

template <class E>
void ReadEnumSetting(const ComponentSettings& settings, const char* key, E& out,
                     std::initializer_list<const char*> names) {
    auto it = settings.find(key);
    if (it == settings.end()) return;
    const int index = EnumSettingIndex(*it, names);
    if (index >= 0) out = static_cast<E>(index);
}

} // namespace engine
