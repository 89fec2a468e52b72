/*
 * Builds the small pieces that the shop's boxes and cards have in common and looks up offers in
 * the player record. The builders create objects from prefabs, hang them below a parent and give
 * back handles or pointers; a missing prefab ends the work early and leaves the rest empty.
 * Lookups go through the game manager's singleton each time they are called and keep nothing
 * between calls, so a caller gets null, -1 or 0 when there is no manager or record.
 */
#include "screens/shop/ShopCardParts.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "hud/InfoTouchText.h"
#include "state/PlayerData.h"
#include "screens/worldmap/InventoryPanelSupport.h"
#include "ui/BaseItem.h"
#include "ui/DefaultButton.h"
#include "ui/TiledBar.h"

namespace ShopCardParts {

namespace {

// Tooltips take touches in front of every screen.
constexpr float kTooltipZ = -20;

}  // namespace

MenuText::Style Centered(float fs) {
    MenuText::Style st;
    st.anchor = engine::TextAnchor::MIDDLE_CENTER;
    st.alignment = engine::TextAlignment::CENTER;
    st.outline = MenuText::OUTLINE_BLACK;
    st.fontSize = fs;
    return st;
}

// Sets neither anchor nor alignment: the placement comes from the defaults of MenuText::Style, so
// a change of those defaults moves these texts too.
MenuText::Style Left(float fs) {
    MenuText::Style st;
    st.outline = MenuText::OUTLINE_BLACK;
    st.fontSize = fs;
    return st;
}

ComponentBaseItemList* AppendGrid(MenuBaseComponent& box, float itemW, float itemH, int cells,
                                  engine::ObjectHandle& handle) {
    return InventoryPanelSupport::AppendGrid(box, itemW, itemH, cells, {""}, handle);
}

// The label is a child of the bar and the bar a child of the button, so the text moves and grows
// with the bar. What was finished before a failure is returned: without a bar only the button
// handle is set.
LabelButton MakeLabelButton(engine::SceneObject* parent, engine::Vec3 p, float barW, float barH,
                            const std::string& label, float fs, engine::Vec3 labelP, float labelScale,
                            float touchW, float ts, float tz, float extra) {
    LabelButton out;
    engine::SceneObject* button = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON);
    if (!button) return out;
    button->SetParent(parent);
    button->transform.localPosition = p;
    button->transform.localScale = {1, 1, 1};
    out.button = button->Handle();
    auto* bar = PrefabFactory::CreateWith<TiledBar>(PrefabFactory::TILED_BAR);
    if (!bar) return out;
    bar->Create({BAR}, barW, barH, 0);
    bar->Object().SetParent(button);
    bar->Object().transform.localPosition = {0, 0, 0};
    out.bar = bar->Object().Handle();
    out.text = MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, &bar->Object(), label, Centered(fs), labelP,
                              labelScale);
    if (auto* b = button->GetComponent<DefaultButton>()) {
        b->CreateDynamic(&bar->Object(), touchW, barH, ts, tz);
        b->SetContentHolderExtraSizeMultiplier(extra);
        b->AddSwitchableComponent(&bar->Object());
    }
    return out;
}

void ShowCardTooltip(const BaseItem& card, float cardScale, const ShopRules::Tip& tip) {
    auto* info = PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT);
    if (!info) return;
    const engine::Vec3 at = card.Object().WorldPosition();
    // The card's sizes are unscaled, so half the size and the margin of 4 are multiplied by
    // cardScale. A card of 100 x 60 at scale 0.5 puts the tooltip 27 right of and 17 above the
    // card's position.
    info->Create(tip.headline, tip.description, at.x + (card.width * 0.5f + 4) * cardScale,
                 at.y + cardScale * (4 + card.height * 0.5f), kTooltipZ);
    // The target went into Create as world coordinates, so the object itself adds no offset or
    // scale of its own.
    info->Object().transform.localPosition = {0, 0, 0};
    info->Object().transform.localScale = {1, 1, 1};
}

DefaultButton* ButtonOf(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<DefaultButton>() : nullptr;
}

void SetButtonShown(const engine::ObjectHandle& h, bool shown) {
    engine::SceneObject* o = h.Get();
    if (!o) return;
    o->SetActive(shown);
    if (DefaultButton* b = o->GetComponent<DefaultButton>()) shown ? b->Show() : b->Hide();
}

// Compares addresses, not contents: so must point into the record's own list, and a copy of an
// offer gives -1.
int IndexOfSpecialOffer(const SpecialOffer* so) {
    const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    if (!pd || !so) return -1;
    for (size_t i = 0; i < pd->specialOffers.size(); ++i)
        if (&pd->specialOffers[i] == so) return static_cast<int>(i);
    return -1;
}

// The -1 of IndexOfSpecialOffer is turned away here, so its result can be passed in unchecked. Use
// the pointer at once and don't store it.
SpecialOffer* SpecialOfferAt(int i) {
    PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    if (!pd || i < 0 || i >= static_cast<int>(pd->specialOffers.size())) return nullptr;
    return &pd->specialOffers[static_cast<size_t>(i)];
}

FreeOffer* FreeOfferAt(int i) {
    PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    if (!pd || i < 0 || i >= static_cast<int>(pd->freeOffers.size())) return nullptr;
    return &pd->freeOffers[static_cast<size_t>(i)];
}

void Play(SoundManager::SFX sfx) { InventoryPanelSupport::Play(sfx); }

int64_t Now() { return GameManager::instance ? GameManager::Now() : 0; }

void Send(GameEventManager::EventType et, GameEventManager::EventObject o, GameEventManager::EventObject o2) {
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(et, std::move(o), std::move(o2));
}

}  // namespace ShopCardParts
