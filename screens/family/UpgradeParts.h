#pragma once

#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"
#include "core/SoundManager.h"
#include "state/PlayerData.h"

class DefaultButton;
class PurchaseDefaultButton;
class TiledBar;

// The building blocks that the upgrade card, its slots and the weapon cards share: labels at the
// text scale, sprites, bars, and lookups of the game manager's services that tolerate a missing
// manager (tests build only what they need).
class UpgradeParts {
public:
    // White on black.
    static constexpr engine::Color WHITE{1, 1, 1, 1};
    static constexpr engine::Color BLACK{0, 0, 0, 1};
    // The bars of the card's buttons.
    static inline const std::string BAR_BLUE = "HUD/default_blue_bar_128x88";
    static inline const std::string BAR_BLUE_INACTIVE = "HUD/default_blue_bar_inactive_128x88";
    static inline const std::string BAR_RED = "HUD/default_red_bar2_120x88";

    // A one-line label from EMPTY_TEXT_PREFAB (or the template at path), child of parent at p,
    // scaled by GameManager::DEFAULT_TEXT_SIZE: left middle pivot, left-aligned, white on black.
    static engine::ObjectHandle Label(engine::SceneObject* parent, const std::string& text, float fs,
                                      engine::Vec3 p,
                                      engine::TextAnchor anchor = engine::TextAnchor::MIDDLE_LEFT);
    // A wrapped text of wrap width w (text units) from EMPTY_MULTILINE_TEXT_PREFAB, left middle pivot.
    static engine::ObjectHandle MultiLabel(engine::SceneObject* parent, const std::string& text, float fs,
                                           float w, engine::Vec3 p, engine::Color face = WHITE,
                                           engine::Color outline = BLACK);
    // A number text from EMPTY_NUMBER_TEXT_PREFAB at text scale.
    static engine::ObjectHandle NumberLabel(engine::SceneObject* parent, const std::string& text, float fs,
                                            engine::Vec3 p, engine::TextAnchor anchor);
    // Measured size of a label at the text scale, reference pixels; 0 x 0 when gone.
    static engine::Vec2 Size(const engine::ObjectHandle& text);
    static void Move(const engine::ObjectHandle& o, engine::Vec3 p);
    static void MoveX(const engine::ObjectHandle& o, float x);
    static void SetActive(const engine::ObjectHandle& o, bool active);
    static void Destroy(engine::ObjectHandle& o);

    // A sprite loaded straight from its path, child of parent at p with uniform scale s.
    static engine::ObjectHandle Sprite(const std::string& path, engine::SceneObject* parent, engine::Vec3 p,
                                       float s);
    // A sprite of the weapon or the dish atlas; an object without a picture when the name is unknown.
    static engine::ObjectHandle WeaponSprite(const std::string& name, engine::SceneObject* parent,
                                             engine::Vec3 p, float s);
    static engine::ObjectHandle DishSprite(const std::string& name, engine::SceneObject* parent,
                                           engine::Vec3 p, float s);
    // The own pixel size of the sprite an object shows.
    static engine::Vec2 SpriteSize(const engine::ObjectHandle& o);
    // Tint of a sprite object.
    static void SetSpriteColor(const engine::ObjectHandle& o, engine::Color c);
    // Swaps the picture of a sprite object for the one at path.
    static void SetSpritePath(const engine::ObjectHandle& o, const std::string& path);

    // A bar of the given sheets, w x h, child of parent at p.
    static TiledBar* Bar(engine::SceneObject* parent, const std::vector<std::string>& sheets, float w,
                         float h, engine::Vec3 p);
    // A new purchase button or plain button object, child of parent at p with scale 1.
    static PurchaseDefaultButton* NewPurchaseButton(engine::SceneObject* parent, engine::Vec3 p);
    static DefaultButton* NewButton(engine::SceneObject* parent, engine::Vec3 p);
    // The button on an object, or null when it is gone.
    static DefaultButton* ButtonOf(const engine::ObjectHandle& o);
    static PurchaseDefaultButton* PurchaseButtonOf(const engine::ObjectHandle& o);
    // Disposes the button on the object (it leaves the input router) and destroys the object.
    static void DisposeAndDestroy(engine::ObjectHandle& o);

    // A plain text of a key.
    static std::string Text(const std::string& key);
    // The player record, or null.
    static PlayerData* Record();
    static void Play(SoundManager::SFX sfx);
};
