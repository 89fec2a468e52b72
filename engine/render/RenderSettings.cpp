/*
 * Reads colours, pairs, enumeration members and the shared renderer settings from a component's
 * settings. Colours and pairs are built in a local copy and stored only once each part present has
 * been accepted, so one bad part leaves the member wholly unchanged. EnumSettingIndex does the
 * matching for the ReadEnumSetting template, which ReadRendererSettings uses.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

namespace engine {

namespace {

// Tests for NaN and infinity after the conversion to float, and leaves out untouched on refusal.
bool ReadFloat(const ComponentSettings& value, float& out) {
    if (!value.is_number()) return false;
    const float f = value.get<float>();
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

} // namespace

void ReadColorSetting(const ComponentSettings& settings, const char* key, Color& out) {
    auto it = settings.find(key);
    if (it == settings.end()) return;
    // Starts from the current colour, so three numbers keep the old alpha. [1, "x", 0] sets red in
    // the copy, fails on the second entry and changes nothing.
    Color c = out;
    if (it->is_array()) {
        if (it->size() < 3 || it->size() > 4) return;
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        for (size_t i = 0; i < it->size(); ++i)
            if (!ReadFloat((*it)[i], *channels[i])) return;
    } else if (it->is_object()) {
        const char* names[] = {"r", "g", "b", "a"};
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        for (int i = 0; i < 4; ++i) {
            auto ch = it->find(names[i]);
            if (ch != it->end() && !ReadFloat(*ch, *channels[i])) return;
        }
    } else {
        return;
    }
    out = c;
}

void ReadVec2Setting(const ComponentSettings& settings, const char* key, Vec2& out) {
    auto it = settings.find(key);
    if (it == settings.end()) return;
    Vec2 v = out;
    if (it->is_array()) {
        if (it->size() != 2 || !ReadFloat((*it)[0], v.x) || !ReadFloat((*it)[1], v.y)) return;
    } else if (it->is_object()) {
        auto x = it->find("x");
        auto y = it->find("y");
        if (x != it->end() && !ReadFloat(*x, v.x)) return;
        if (y != it->end() && !ReadFloat(*y, v.y)) return;
    } else {
        return;
    }
    out = v;
}

// With three names, the integer 2 gives 2 while 3 gives -1, as does a floating-point 2.0.
int EnumSettingIndex(const ComponentSettings& value, std::initializer_list<const char*> names) {
    const int count = static_cast<int>(names.size());
    if (value.is_number_integer()) {
        const auto n = value.get<long long>();
        return n >= 0 && n < count ? static_cast<int>(n) : -1;
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        int i = 0;
        for (const char* name : names) {
            if (s == name) return i;
            ++i;
        }
    }
    return -1;
}

void ReadRendererSettings(const ComponentSettings& settings, Renderer& renderer) {
    ReadSetting(settings, "visible", renderer.visible);
    // The names must stand in the order of the MaskInteraction values, since the index is cast to
    // the enumeration.
    ReadEnumSetting(settings, "maskInteraction", renderer.maskInteraction,
                    {"NONE", "VISIBLE_INSIDE_MASK", "VISIBLE_OUTSIDE_MASK"});
}

} // namespace engine
