#pragma once

#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "core/SoundManager.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "state/PlayerData.h"

class CraftingManager;
class GameManager;
class PurchaseDefaultButton;
class TutorialManager;

namespace engine {
class SceneObject;
}

// The small building blocks the family, hero-sheet, equip and drone screens share: their texts at
// the screens' text scale, their sprites and bars, and the blue two-look purchase button whose bar
// is its content.
namespace familywidgets {

// The two looks of the screens' blue buttons: active and greyed.
inline const std::vector<std::string> BLUE_BAR{"HUD/default_blue_bar_128x88",
                                               "HUD/default_blue_bar_inactive_128x88"};

// The game manager's records, or null while there is none.
GameManager* GM();
PlayerData* Record();
CraftingManager* Crafting();
TutorialManager* Tutorials();
void PlaySound(SoundManager::SFX sfx);

// A text object from template path (EMPTY_TEXT_PREFAB, a number-text token or the multiline
// template), child of parent at p, scaled by the screens' text scale; white over a black outline
// unless told otherwise; wrap is the line width in text units (0: one line).
engine::ObjectHandle MakeText(engine::SceneObject* parent, const std::string& text, float fs, engine::Vec3 p,
                              engine::TextAnchor anchor = engine::TextAnchor::MIDDLE_LEFT,
                              engine::TextAlignment alignment = engine::TextAlignment::LEFT,
                              const std::string& path = "", float wrap = 0, engine::Color face = {1, 1, 1, 1},
                              engine::Color outline = {0, 0, 0, 1});
// The measured size of a text at the screens' text scale, reference pixels.
engine::Vec2 Measured(const engine::ObjectHandle& text);

// A sprite at the resource path, child of parent at p with uniform scale s; empty when the
// template is missing.
engine::ObjectHandle MakeSprite(const std::string& path, engine::SceneObject* parent, engine::Vec3 p,
                                float s);
engine::ObjectHandle MakeSprite(const std::string& path, engine::SceneObject* parent, engine::Vec3 p,
                                engine::Vec3 s);
// A tiled bar of the sheets (below "GFX/"), w x h, child of parent at p.
engine::ObjectHandle MakeBar(engine::SceneObject* parent, const std::vector<std::string>& sheets, float w,
                             float h, engine::Vec3 p);
// Shows sprite path on an existing sprite object and scales it uniformly by s.
void SetSprite(const engine::ObjectHandle& sprite, const std::string& path, float s);
void SetActive(const engine::ObjectHandle& h, bool active);
void Destroy(engine::ObjectHandle& h);

// A purchase button at p in parent whose content is a bar of the sheets, w x h, touch scale ts at
// input depth tz, anchored at its lower-left corner; the bar greys with the button. `button` and
// `bar` stay empty when a template is missing.
struct BarButton {
    engine::ObjectHandle object;
    engine::ObjectHandle bar;
    PurchaseDefaultButton* Get() const;
};
BarButton MakeBarButton(engine::SceneObject* parent, engine::Vec3 p, const std::vector<std::string>& sheets,
                        float w, float h, float ts, float tz, float extraSize);
// Enabled (always payable) or greyed (never payable).
void SetEnabled(const BarButton& b, bool enabled);
// Takes the button out of the input router; the object stays with its owner.
void DisposeButton(BarButton& b);
// Disposes the button and destroys its object (at the end of the frame).
void DestroyButton(BarButton& b);

// The portrait of the combat HUD for a hero; the pack leader's for anyone else.
std::string CombatPortrait(int heroID);

}  // namespace familywidgets
