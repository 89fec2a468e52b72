/*
 * Assembles the shop from its boxes and removes an offer's box when that offer is withdrawn.
 * InitComponents fills column 1 with cash cases, weapons, recipes, materials and the picture, and
 * column 0 with special offers, crystals and free gifts; the order of the calls is the order in
 * the column. The shop keeps handles to the boxes, not pointers, so OnEventReceived resolves and
 * tests each one before using it.
 */
#include "screens/shop/MenuShop.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/shop/MenuComponentCashCase.h"
#include "screens/shop/MenuComponentCraftCase.h"
#include "screens/shop/MenuComponentDiamonds.h"
#include "screens/shop/MenuComponentFreeOffers.h"
#include "screens/shop/MenuComponentOffers.h"
#include "screens/shop/MenuComponentSpecialOffer.h"
#include "screens/shop/ShopRules.h"
#include "state/PlayerData.h"
#include "state/SpecialOffer.h"
#include "ui/MenuComponentMenuImage.h"

namespace {

using EventType = GameEventManager::EventType;
using SelectableType = WorldMapSelectable::SelectableType;

// A box from its template, set up by `prepare`, built in column mc and appended to it.
template <class T, class F>
T* AddBox(MenuShop& shop, const std::string& path, int mc, const std::string& box, F&& prepare,
          engine::ObjectHandle* handle = nullptr) {
    // The order matters: the selectable type and `prepare` must come before CreateWithBox, because
    // boxes such as the offers read those settings while they build their contents. The handle is
    // written only on success, so a template that fails leaves it as it was.
    auto* panel = PrefabFactory::CreateWith<T>(path);
    if (!panel) return nullptr;
    panel->SetWorldMapSelectable(SelectableType::SHOP);
    prepare(*panel);
    panel->CreateWithBox(&shop, mc, box, MenuShop::BOX_START_HEIGHT);
    shop.AddComponent(&panel->Object(), mc);
    if (handle) *handle = panel->Object().Handle();
    return panel;
}

}  // namespace

void MenuShop::InitComponents() {
    ScrollableMenu::InitComponents();
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    // The loop below only appends, so handles from an earlier run would otherwise stay in the
    // list.
    offers.clear();
    // Only asks whether there is anything to sell, so that no empty weapon or recipe box is added.
    // The box itself queries the same rule again for its cards.
    const bool weapons =
        pd && gm->GetWeaponManager() && !ShopRules::WeaponsOnSale(*gm->GetWeaponManager(), *pd).empty();
    const bool recipes =
        pd && gm->GetRecipeManager() && !ShopRules::RecipesOnSale(*gm->GetRecipeManager(), *pd).empty();
    const std::string& beige = MenuBaseComponent::MENU_BOX_BEIGE;
    // A generic lambda, so one do-nothing `prepare` fits every box type that needs no set-up.
    auto none = [](auto&) {};

    AddBox<MenuComponentCashCase>(*this, PrefabFactory::MENU_COMPONENT_CASH_CASE, 1, beige, none,
                                  &cashCasePanel);
    if (weapons)
        AddBox<MenuComponentOffers>(
            *this, PrefabFactory::MENU_COMPONENT_OFFERS, 1, beige,
            [](MenuComponentOffers& p) { p.ShowWeapons(); }, &weaponsPanel);
    if (recipes)
        AddBox<MenuComponentOffers>(
            *this, PrefabFactory::MENU_COMPONENT_OFFERS, 1, beige,
            [](MenuComponentOffers& p) { p.ShowRecipes(); }, &recipesPanel);
    AddBox<MenuComponentCraftCase>(*this, PrefabFactory::MENU_COMPONENT_CRAFT_CASE, 1, beige, none,
                                   &craftCasePanel);
    // The picture has no box around it and so bypasses AddBox. The pointer is kept because its
    // height is updated only after both columns are filled, just before the menu's own height.
    MenuComponentMenuImage* picture = nullptr;
    if ((picture =
             PrefabFactory::CreateWith<MenuComponentMenuImage>(PrefabFactory::MENU_COMPONENT_MENU_IMAGE))) {
        picture->SetImageName(PICTURE);
        picture->CreateWithoutBox(this, 1, PICTURE_START_HEIGHT);
        AddComponent(&picture->Object(), 1);
        picturePanel = picture->Object().Handle();
    }

    // The loop runs by reference because the element's address goes to SetSpecialOffer; a copy
    // would have an address that is not in the record's list. Offers that are not running get no
    // box.
    if (pd)
        for (SpecialOffer& so : pd->specialOffers) {
            if (!so.running) continue;
            // A fresh handle for each offer: if the box could not be made it stays invalid and is
            // not listed.
            engine::ObjectHandle h;
            AddBox<MenuComponentSpecialOffer>(
                *this, PrefabFactory::MENU_COMPONENT_SPECIAL_OFFER, 0,
                MenuBaseComponent::MENU_BOX_SPECIAL_OFFER,
                [&so](MenuComponentSpecialOffer& p) { p.SetSpecialOffer(&so); }, &h);
            if (h.IsValid()) offers.push_back(h);
        }
    AddBox<MenuComponentDiamonds>(*this, PrefabFactory::MENU_COMPONENT_DIAMONDS, 0, beige, none,
                                  &diamondsPanel);
    AddBox<MenuComponentFreeOffers>(*this, PrefabFactory::MENU_COMPONENT_FREE_OFFERS, 0, beige, none,
                                    &freeOffersPanel);

    if (picture) picture->UpdateHeight();
    UpdateHeight(1);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

// Clears the scroll speeds only; the scroll position itself is not changed here.
void MenuShop::ResetScrollPosition() {
    for (float& s : scrollSpeed) s = 0;
}

void MenuShop::Dispose() {
    ScrollableMenu::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

void MenuShop::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (ge.eventType != EventType::GAME_EVENT_REMOVE_SPECIAL_OFFER) return;
    const SpecialOffer* so = ge.eventObject.As<SpecialOffer>();
    if (!so) return;
    // The match goes through the box's Offer, so the event has to arrive while the offer can still
    // be found in the record's list.
    for (auto it = offers.begin(); it != offers.end(); ++it) {
        engine::SceneObject* o = it->Get();
        const auto* box = o ? o->GetComponent<MenuComponentSpecialOffer>() : nullptr;
        if (box && box->Offer() == so) {
            // Column 0 is where InitComponents put the offer boxes. The return must follow the
            // erase, which invalidates the iterator; one event therefore removes at most one box.
            RemoveComponent(o, 0);
            offers.erase(it);
            return;
        }
    }
}
