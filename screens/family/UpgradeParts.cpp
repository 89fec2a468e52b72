/*
 * Builds and edits the small scene objects that the upgrade cards are made of. The sprite, bar and
 * button makers instantiate a prefab, attach it to a parent and then set its local position and
 * scale; labels go through MenuText with a style prepared here. Most makers return a handle, while
 * bars and buttons come back as a pointer that is null when the prefab yields nothing. The editing
 * helpers resolve the handle on each call and skip an object that is gone. No state is kept here:
 * atlas sprites, sounds and the player record are fetched from the game manager, which may be
 * absent.
 */
#include "screens/family/UpgradeParts.h"

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "core/SpriteResourceManager.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/TiledBar.h"

namespace {

// Alignment follows the anchor: MIDDLE_CENTER centres the lines, and every other anchor, a
// right-hand one included, gets left-aligned lines. The wrap width keeps its default unless the
// caller sets it afterwards, as MultiLabel does.
MenuText::Style StyleOf(float fs, engine::TextAnchor anchor, engine::Color face, engine::Color outline) {
    MenuText::Style style;
    style.anchor = anchor;
    style.alignment = anchor == engine::TextAnchor::MIDDLE_CENTER ? engine::TextAlignment::CENTER
                                                                  : engine::TextAlignment::LEFT;
    style.face = face;
    style.outline = outline;
    style.fontSize = fs;
    return style;
}

// Null both for an object that is gone and for one without a sprite renderer, so the tint and
// picture setters need only one check.
engine::SpriteRenderer* RendererOf(const engine::ObjectHandle& o) {
    engine::SceneObject* object = o.Get();
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::ObjectHandle AtlasSprite(engine::SpritePtr sprite, engine::SceneObject* parent, engine::Vec3 p,
                                 float s) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    // The empty handle stands for a prefab that could not be made; Move, SetActive and the other
    // helpers then do nothing with it.
    if (!object) return {};
    object->SetParent(parent);
    object->transform.localPosition = p;
    object->transform.localScale = {s, s, 1};
    // A null sprite is assigned as well, which leaves a placed object that can get its picture
    // later through SetSpritePath.
    if (auto* r = object->GetComponent<engine::SpriteRenderer>()) r->sprite = std::move(sprite);
    return object->Handle();
}

SpriteResourceManager* Sprites() { return GameManager::instance ? GameManager::instance->GetSRM() : nullptr; }

}  // namespace

engine::ObjectHandle UpgradeParts::Label(engine::SceneObject* parent, const std::string& text, float fs,
                                         engine::Vec3 p, engine::TextAnchor anchor) {
    return MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, parent, text, StyleOf(fs, anchor, WHITE, BLACK),
                          p, GameManager::DEFAULT_TEXT_SIZE);
}

engine::ObjectHandle UpgradeParts::MultiLabel(engine::SceneObject* parent, const std::string& text, float fs,
                                              float w, engine::Vec3 p, engine::Color face,
                                              engine::Color outline) {
    MenuText::Style style = StyleOf(fs, engine::TextAnchor::MIDDLE_LEFT, face, outline);
    // The wrap width counts before the text is scaled by DEFAULT_TEXT_SIZE, so a width in
    // reference pixels has to be divided by that size first: with a size of 0.5, a column of 300
    // pixels needs w = 600.
    style.wrapWidth = w;
    return MenuText::Make(PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, parent, text, style, p,
                          GameManager::DEFAULT_TEXT_SIZE);
}

engine::ObjectHandle UpgradeParts::NumberLabel(engine::SceneObject* parent, const std::string& text, float fs,
                                               engine::Vec3 p, engine::TextAnchor anchor) {
    return MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, parent, text,
                          StyleOf(fs, anchor, WHITE, BLACK), p, GameManager::DEFAULT_TEXT_SIZE);
}

engine::Vec2 UpgradeParts::Size(const engine::ObjectHandle& text) {
    return MenuText::Measure(text, GameManager::DEFAULT_TEXT_SIZE);
}

void UpgradeParts::Move(const engine::ObjectHandle& o, engine::Vec3 p) {
    if (engine::SceneObject* object = o.Get()) object->transform.localPosition = p;
}

void UpgradeParts::MoveX(const engine::ObjectHandle& o, float x) {
    // Only x changes, so a part can be shifted along its row while its y and z stay.
    if (engine::SceneObject* object = o.Get()) object->transform.localPosition.x = x;
}

void UpgradeParts::SetActive(const engine::ObjectHandle& o, bool active) {
    if (engine::SceneObject* object = o.Get()) object->SetActive(active);
}

void UpgradeParts::Destroy(engine::ObjectHandle& o) {
    if (engine::SceneObject* object = o.Get()) object->Destroy();
    // Clearing the caller's own handle turns a second call into a no-op.
    o = {};
}

engine::ObjectHandle UpgradeParts::Sprite(const std::string& path, engine::SceneObject* parent,
                                          engine::Vec3 p, float s) {
    // An empty path (a weapon without that ability) makes an object that shows nothing.
    return AtlasSprite(path.empty() ? nullptr : MenuSprites::Load(path), parent, p, s);
}

engine::ObjectHandle UpgradeParts::WeaponSprite(const std::string& name, engine::SceneObject* parent,
                                                engine::Vec3 p, float s) {
    SpriteResourceManager* srm = Sprites();
    // Without a manager or an atlas manager the object is still made, only without a picture, so
    // the layout code gets a handle as usual.
    return AtlasSprite(srm ? srm->GetWeapon(name) : nullptr, parent, p, s);
}

engine::ObjectHandle UpgradeParts::DishSprite(const std::string& name, engine::SceneObject* parent,
                                              engine::Vec3 p, float s) {
    SpriteResourceManager* srm = Sprites();
    return AtlasSprite(srm ? srm->GetDish(name) : nullptr, parent, p, s);
}

engine::Vec2 UpgradeParts::SpriteSize(const engine::ObjectHandle& o) { return MenuSprites::SizeOf(o.Get()); }

void UpgradeParts::SetSpriteColor(const engine::ObjectHandle& o, engine::Color c) {
    if (engine::SpriteRenderer* r = RendererOf(o)) r->color = c;
}

void UpgradeParts::SetSpritePath(const engine::ObjectHandle& o, const std::string& path) {
    // Only the renderer's sprite is replaced; the object's position, scale and tint stay as they
    // were.
    if (engine::SpriteRenderer* r = RendererOf(o)) r->sprite = MenuSprites::Load(path);
}

TiledBar* UpgradeParts::Bar(engine::SceneObject* parent, const std::vector<std::string>& sheets, float w,
                            float h, engine::Vec3 p) {
    auto* bar = PrefabFactory::CreateWith<TiledBar>(PrefabFactory::TILED_BAR);
    if (!bar) return nullptr;
    bar->Create(sheets, w, h, 0);
    // Place and scale are set after the parent because they are local values, measured in the
    // parent's space.
    bar->Object().SetParent(parent);
    bar->Object().transform.localPosition = p;
    bar->Object().transform.localScale = {1, 1, 1};
    return bar;
}

namespace {

// T must be a component that the prefab at path carries. The result is only placed: size, contents
// and click event are left to the caller, as WeaponSlotParts::MakeInfoButtons shows with
// CreateDynamic and SetClickEvent.
template <class T>
T* NewButtonFrom(const std::string& path, engine::SceneObject* parent, engine::Vec3 p) {
    auto* b = PrefabFactory::CreateWith<T>(path);
    if (!b) return nullptr;
    b->Object().SetParent(parent);
    b->Object().transform.localPosition = p;
    b->Object().transform.localScale = {1, 1, 1};
    return b;
}

}  // namespace

PurchaseDefaultButton* UpgradeParts::NewPurchaseButton(engine::SceneObject* parent, engine::Vec3 p) {
    return NewButtonFrom<PurchaseDefaultButton>(PrefabFactory::PURCHASE_DEFAULT_BUTTON, parent, p);
}

DefaultButton* UpgradeParts::NewButton(engine::SceneObject* parent, engine::Vec3 p) {
    return NewButtonFrom<DefaultButton>(PrefabFactory::DEFAULT_BUTTON, parent, p);
}

DefaultButton* UpgradeParts::ButtonOf(const engine::ObjectHandle& o) {
    engine::SceneObject* object = o.Get();
    return object ? object->GetComponent<DefaultButton>() : nullptr;
}

PurchaseDefaultButton* UpgradeParts::PurchaseButtonOf(const engine::ObjectHandle& o) {
    engine::SceneObject* object = o.Get();
    return object ? object->GetComponent<PurchaseDefaultButton>() : nullptr;
}

void UpgradeParts::DisposeAndDestroy(engine::ObjectHandle& o) {
    // Dispose has to come first: the button is found through the live object, and Destroy empties
    // the handle.
    if (DefaultButton* b = ButtonOf(o)) b->Dispose();
    Destroy(o);
}

std::string UpgradeParts::Text(const std::string& key) { return GameTexts::GetText(key); }

PlayerData* UpgradeParts::Record() {
    return GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
}

void UpgradeParts::Play(SoundManager::SFX sfx) {
    // Without a manager or a sound manager the effect is simply not played.
    if (GameManager::instance)
        if (SoundManager* sound = GameManager::instance->GetSoundManager()) sound->PlaySFX(sfx);
}
