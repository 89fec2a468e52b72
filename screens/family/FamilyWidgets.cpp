/*
 * Builds and changes the small scene objects of the family screens. Callers get handles instead of
 * pointers, and the helpers look the object up again at each use, so a handle whose object is gone
 * turns most calls into no-ops. Text, sprites and bars are finished in one call, while a bar
 * button joins two objects: the purchase button and the bar inside it. Its enabled look runs
 * through the button's cost setting. A button must be disposed while its object can still be
 * found, which is why DestroyButton does both in order.
 */
#include "screens/family/FamilyWidgets.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/TiledBar.h"

namespace familywidgets {

GameManager* GM() { return GameManager::instance; }
PlayerData* Record() { return GM() ? GM()->GetPlayerData() : nullptr; }
CraftingManager* Crafting() { return GM() ? GM()->GetCraftingManager() : nullptr; }
TutorialManager* Tutorials() { return GM() ? GM()->GetTutorialManager() : nullptr; }

void PlaySound(SoundManager::SFX sfx) {
    if (GM())
        if (SoundManager* sound = GM()->GetSoundManager()) sound->PlaySFX(sfx);
}

engine::ObjectHandle MakeText(engine::SceneObject* parent, const std::string& text, float fs, engine::Vec3 p,
                              engine::TextAnchor anchor, engine::TextAlignment alignment,
                              const std::string& path, float wrap, engine::Color face,
                              engine::Color outline) {
    MenuText::Style style;
    style.anchor = anchor;
    style.alignment = alignment;
    style.face = face;
    style.outline = outline;
    style.fontSize = fs;
    style.wrapWidth = wrap;
    // An empty path stands for the plain text template, so callers with no special font can leave
    // it out.
    return MenuText::Make(path.empty() ? PrefabFactory::EMPTY_TEXT_PREFAB : path, parent, text, style, p,
                          GameManager::DEFAULT_TEXT_SIZE);
}

engine::Vec2 Measured(const engine::ObjectHandle& text) {
    return MenuText::Measure(text, GameManager::DEFAULT_TEXT_SIZE);
}

engine::ObjectHandle MakeSprite(const std::string& path, engine::SceneObject* parent, engine::Vec3 p,
                                float s) {
    return MakeSprite(path, parent, p, engine::Vec3{s, s, 1});
}

// A missing sprite comes back as an empty handle, which the other helpers accept without a test by
// the caller.
engine::ObjectHandle MakeSprite(const std::string& path, engine::SceneObject* parent, engine::Vec3 p,
                                engine::Vec3 s) {
    engine::SceneObject* o = MenuSprites::MakeSprite(path, parent, p, s);
    return o ? o->Handle() : engine::ObjectHandle();
}

engine::ObjectHandle MakeBar(engine::SceneObject* parent, const std::vector<std::string>& sheets, float w,
                             float h, engine::Vec3 p) {
    auto* bar = PrefabFactory::CreateWith<TiledBar>(PrefabFactory::TILED_BAR);
    // Without the template the caller gets an empty handle; MakeBarButton relies on this and puts
    // an empty node in the bar's place.
    if (!bar) return {};
    bar->Create(sheets, w, h, 0);
    bar->Object().SetParent(parent);
    bar->Object().transform.localPosition = p;
    bar->Object().transform.localScale = {1, 1, 1};
    return bar->Object().Handle();
}

// The scale is written even if the object has no sprite renderer; a gone object is left alone.
void SetSprite(const engine::ObjectHandle& sprite, const std::string& path, float s) {
    engine::SceneObject* o = sprite.Get();
    if (!o) return;
    if (auto* renderer = o->GetComponent<engine::SpriteRenderer>())
        renderer->sprite = MenuSprites::Load(path);
    o->transform.localScale = {s, s, 1};
}

void SetActive(const engine::ObjectHandle& h, bool active) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(active);
}

// Clears the caller's handle as well, so a second call on the same handle does nothing.
void Destroy(engine::ObjectHandle& h) {
    if (engine::SceneObject* o = h.Get()) o->Destroy();
    h = {};
}

PurchaseDefaultButton* BarButton::Get() const {
    engine::SceneObject* o = object.Get();
    return o ? o->GetComponent<PurchaseDefaultButton>() : nullptr;
}

// Assembles the button from the outside in: the object is placed, the bar becomes its child, and
// CreateDynamic then takes that bar as content. The bar can be registered as switchable only after
// that, and the button ends up enabled.
BarButton MakeBarButton(engine::SceneObject* parent, engine::Vec3 p, const std::vector<std::string>& sheets,
                        float w, float h, float ts, float tz, float extraSize) {
    BarButton b;
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::PURCHASE_DEFAULT_BUTTON);
    auto* button = object ? object->GetComponent<PurchaseDefaultButton>() : nullptr;
    // An object without the button component is of no use, so it is destroyed rather than left in
    // the scene, and the result stays empty.
    if (!button) {
        if (object) object->Destroy();
        return b;
    }
    object->SetParent(parent);
    object->transform.localPosition = p;
    object->transform.localScale = {1, 1, 1};
    b.object = object->Handle();
    b.bar = MakeBar(object, sheets, w, h, {0, 0, 0});
    // CreateDynamic needs a content node even if the bar could not be made; an empty one keeps the
    // button working without a picture.
    engine::SceneObject* content = b.bar.Get() ? b.bar.Get() : MenuSprites::MakeEmpty(object, {0, 0, 0});
    button->CreateDynamic(content, w, h, ts, tz);
    button->SetContentHolderExtraSizeMultiplier(extraSize);
    if (b.bar.Get()) button->AddSwitchableComponent(b.bar.Get());
    // The price is 0 and the conditional currency alone decides whether the button is payable;
    // SetEnabled switches it the same way.
    button->SetCosts(0, PlayerData::Currency::CONDITIONAL_ALWAYS_ENABLED);
    return b;
}

void SetEnabled(const BarButton& b, bool enabled) {
    if (PurchaseDefaultButton* button = b.Get())
        button->SetCosts(0, enabled ? PlayerData::Currency::CONDITIONAL_ALWAYS_ENABLED
                                    : PlayerData::Currency::CONDITIONAL_ALWAYS_DISABLED);
}

void DisposeButton(BarButton& b) {
    if (PurchaseDefaultButton* button = b.Get()) button->Dispose();
}

void DestroyButton(BarButton& b) {
    // Disposing comes first because it finds the button through b.object, which the next line
    // clears.
    DisposeButton(b);
    Destroy(b.object);
    // The bar is a child of the button's object and goes with it, so its handle is just emptied.
    b.bar = {};
}

std::string CombatPortrait(int heroID) {
    switch (heroID) {
        case 0:
            return "GFX/CombatHUD/UI_portrait_kid";
        case 1:
            return "GFX/CombatHUD/UI_portrait_dad";
        case 2:
            return "GFX/CombatHUD/UI_portrait_mom";
        default:
            return "GFX/CombatHUD/packleader_3";
    }
}

}  // namespace familywidgets
