/*
 * Builds a purchase button with a toggling icon inside it and ties both to a purchase at a cash
 * price. Create makes the objects from prefabs, parents them and keeps only handles. Dispose, Hide
 * and Show look the button up again through Button on each call and do nothing when none is found,
 * as before Create or after it failed.
 */
#include "ui/AdditionalItemSlot.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/ToggleSpritePrefab.h"

void AdditionalItemSlot::Create(GameEventManager::EventType et, WorldMapSelectable::SelectableType st,
                                int level, int64_t p, int a, float w, float h, float sc, float tz, float oy) {
    width = w;
    height = h;
    offsetY = oy;
    scale = sc;
    price = p;
    ap = a;
    eventType = et;
    selectableType = st;
    touchZ = tz;
    isAvailable = true;

    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::PURCHASE_DEFAULT_BUTTON);
    PurchaseDefaultButton* b = object ? object->GetComponent<PurchaseDefaultButton>() : nullptr;
    // An object without the button component is destroyed at once, and the handle is not set, so
    // nothing refers to it later.
    if (!b) {
        if (object) object->Destroy();
        return;
    }
    b->SetContentHolderExtraSizeMultiplier(EXTRA_SIZE);
    object->SetParent(&Object());
    object->transform.localPosition = {0, offsetY, -0.1f};
    // The shorter side decides, so the icon does not overflow the cell: 312 x 234 gives 234 / 156
    // = 1.5.
    const float k = std::min(w, h) / ICON_SIZE;
    object->transform.localScale = {k, k, 1};
    button = object->Handle();

    engine::SceneObject* icon = PrefabFactory::Create(PrefabFactory::TOGGLE_SPRITE_PREFAB);
    if (icon) {
        if (auto* toggle = icon->GetComponent<ToggleSpritePrefab>()) {
            toggle->Create(std::string("GFX/HUD/") + ICON_ACTIVE);
            toggle->AddVariation(std::string("GFX/HUD/") + ICON_INACTIVE);
        }
        icon->SetParent(object);
        icon->transform.localPosition = {width * 0.5f, height * 0.5f, 0};
        icon->transform.localScale = {1, 1, 1};
        slotIcon = icon->Handle();
    }

    // Shared ownership, because the button needs this data for taps that come after Create has
    // returned.
    auto purchase = std::make_shared<GameEventManager::ExtendedPurchaseObject>();
    purchase->selectableType = st;
    purchase->purchaseEventType = GameEventManager::EventType::GAME_EVENT_ADD_INVENTORY_SLOT;
    purchase->purchaseCashCost = p;
    purchase->purchaseCrystalsCashCost = 0;

    b->CreateDynamic(icon, width, height, scale, touchZ + 1);
    b->SetClickEvent(et, purchase);
    b->AddSwitchableComponent(icon);
    b->SetCosts(price, PlayerData::Currency::GOLD);
}

PurchaseDefaultButton* AdditionalItemSlot::Button() const {
    engine::SceneObject* object = button.Get();
    return object ? object->GetComponent<PurchaseDefaultButton>() : nullptr;
}

void AdditionalItemSlot::Dispose() {
    if (PurchaseDefaultButton* b = Button()) b->Dispose();
}

void AdditionalItemSlot::Hide() {
    if (PurchaseDefaultButton* b = Button()) b->Hide();
}

void AdditionalItemSlot::Show() {
    if (PurchaseDefaultButton* b = Button()) b->Show();
}
