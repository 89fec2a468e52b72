#pragma once
// A blueprint card's elements as drawn, read off the running program: its texts and its pictures
// in screen pixels, and the check that every text stays on the card, clear of the other texts,
// and either off a picture or wholly on it (a number on its plate), never across a picture's edge.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/ComponentBuyDroneUpgrade.h"
#include "screens/family/MenuBuyDroneUpgrade.h"
#include "screens/family/MenuComponentBuyDroneUpgrade.h"
#include "tests/e2e/ScreenProbe.h"

namespace e2e {

struct CardLayout {
    std::string name;
    Box card;
    std::vector<std::pair<std::string, Box>> texts, pictures;
};

// The card of the drone and crafting upgrade dialog while it is open, with the dialog in menu;
// null (and menu null) when it is not.
inline ComponentBuyDroneUpgrade* OpenUpgradeCard(GameManager& gm, MenuBuyDroneUpgrade*& menu) {
    menu = gm.showMenuDroneUpgrade ? ScreenOf<MenuBuyDroneUpgrade>(gm.menuDroneUpgrade) : nullptr;
    auto* panel = menu && !menu->componentList[0].empty()
                      ? menu->componentList[0][0].component->GetComponent<MenuComponentBuyDroneUpgrade>()
                      : nullptr;
    return panel ? panel->card.Get() : nullptr;
}

inline Box BoxOf(const engine::Rect& r) { return {r.x, r.y, r.w, r.h}; }

// The box a shown sprite covers on the object or, for a toggle sprite, its shown child.
inline std::optional<Box> SpriteBox(const engine::ObjectHandle& h) {
    const engine::SceneObject* o = h.Get();
    if (!o || !o->ActiveInHierarchy()) return std::nullopt;
    std::vector<engine::SpriteRenderer*> renderers;
    o->GetComponentsInChildren(renderers);
    for (const engine::SpriteRenderer* r : renderers) {
        if (!r->sprite || !r->Object().ActiveInHierarchy()) continue;
        const engine::Vec2 size = r->sprite->size, pivot = r->sprite->pivot;
        return BoxOf(
            r->Object().WorldMatrix().ApplyBounds({-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}));
    }
    return std::nullopt;
}

inline std::optional<Box> TextBox(const engine::ObjectHandle& h) {
    const engine::SceneObject* o = h.Get();
    const auto* mesh = o && o->ActiveInHierarchy() ? o->GetComponent<engine::TextMesh>() : nullptr;
    if (!mesh || mesh->text.empty()) return std::nullopt;
    return BoxOf(mesh->WorldBounds());
}

inline void AddText(CardLayout& l, const char* name, const engine::ObjectHandle& h) {
    if (auto b = TextBox(h)) l.texts.push_back({name, *b});
}
inline void AddPicture(CardLayout& l, const char* name, const engine::ObjectHandle& h) {
    if (auto b = SpriteBox(h)) l.pictures.push_back({name, *b});
}

inline bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
inline bool Inside(const Box& in, const Box& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

// A box made smaller by d pixels on every side.
inline Box Shrunk(const Box& b, float d) { return {b.x + d, b.y + d, b.w - 2 * d, b.h - 2 * d}; }

// Each text of the card stays on the card and clear of the others, and lies either off a picture
// or wholly on it, never across a picture's edge. A text's box is its full line height; leading
// (pixels of it, each side) may reach into a neighbour where the glyphs stay clear.
inline void ExpectTextsClear(const CardLayout& c, float leading = 0) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.card.w, 0);
    ASSERT_FALSE(c.texts.empty());
    for (size_t i = 0; i < c.texts.size(); ++i) {
        const auto& [name, line] = c.texts[i];
        const Box text = Shrunk(line, leading);
        EXPECT_TRUE(Inside(text, c.card)) << name << " " << text << " off the card " << c.card;
        for (size_t j = i + 1; j < c.texts.size(); ++j)
            EXPECT_FALSE(Overlap(text, Shrunk(c.texts[j].second, leading)))
                << name << " over " << c.texts[j].first;
        for (const auto& [picture, box] : c.pictures)
            EXPECT_TRUE(!Overlap(text, box) || Inside(text, box))
                << name << " " << text << " across the edge of the " << picture << " " << box;
    }
}

}  // namespace e2e
