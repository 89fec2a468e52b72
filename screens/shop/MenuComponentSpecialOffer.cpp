/*
 * Shows one special offer and plays the fly-ins when it has been bought. The box stores the
 * offer's index and resolves it through Offer at each use, so code here has to cope with a null
 * result. AddComponents builds the panel, the text and the header, Update refreshes the panel
 * every frame, and the finish event starts the fly-ins and then deactivates the panel.
 */
#include "screens/shop/MenuComponentSpecialOffer.h"

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "hud/BoostSpawn.h"
#include "hud/CashSpawn.h"
#include "hud/CrystalSpawn.h"
#include "screens/shop/ComponentSpecialOfferBox.h"
#include "screens/shop/ComponentSpecialOfferHeader.h"
#include "screens/shop/ShopCardParts.h"
#include "screens/shop/ShopRules.h"
#include "state/PlayerData.h"
#include "state/SpecialOffer.h"
#include "ui/ComponentMultilineText.h"

namespace {

using EventType = GameEventManager::EventType;

// Height share of the box at which the fly-ins start.
constexpr float kFlyInHeight = 0.6f;
constexpr float kBoostScale = 2;

}  // namespace

// The pointer serves only to find the index and is not kept, so it cannot dangle when the list
// moves its elements.
void MenuComponentSpecialOffer::SetSpecialOffer(SpecialOffer* so) {
    specialOffer = ShopCardParts::IndexOfSpecialOffer(so);
}

SpecialOffer* MenuComponentSpecialOffer::Offer() const { return ShopCardParts::SpecialOfferAt(specialOffer); }

ComponentSpecialOfferBox* MenuComponentSpecialOffer::Panel() const {
    engine::SceneObject* o = specialOfferBox.Get();
    return o ? o->GetComponent<ComponentSpecialOfferBox>() : nullptr;
}

void MenuComponentSpecialOffer::Update(float dt) {
    MenuBaseComponent::Update(dt);
    if (ComponentSpecialOfferBox* p = Panel()) p->RefreshOffer();
}

void MenuComponentSpecialOffer::AddComponents() {
    SpecialOffer* so = Offer();
    // One spacer off each side, shared by all three parts: a width of 600 with a spacer of 10
    // leaves 580.
    const float w = width - 2 * innerSpacer;
    // The parts are appended from the bottom up, so changing the order of these blocks changes
    // their order on screen.
    if (auto* panel =
            PrefabFactory::CreateWith<ComponentSpecialOfferBox>(PrefabFactory::COMPONENT_SPECIAL_OFFER_BOX)) {
        panel->Create(this, so, innerSpacer, w);
        AppendComponent(panel);
        specialOfferBox = panel->Object().Handle();
    }
    if (auto* text =
            PrefabFactory::CreateWith<ComponentMultilineText>(PrefabFactory::COMPONENT_MULTILINE_TEXT)) {
        // With no offer, or a reason that has no text, the key is empty and is not looked up. The
        // text part is still made, just without words.
        const std::string key = so ? ShopRules::ReasonTextKey(so->specialOfferReason) : std::string();
        text->Create(key.empty() ? std::string() : GameTexts::GetText(key), GameManager::GetDefaultH3Size(),
                     w, innerSpacer);
        AppendComponent(text);
        descriptionText = text->Object().Handle();
    }
    if (auto* header = PrefabFactory::CreateWith<ComponentSpecialOfferHeader>(
            PrefabFactory::COMPONENT_SPECIAL_OFFER_HEADER)) {
        header->Create(this, so, GameManager::GetDefaultH1Size(), innerSpacer, w);
        AppendComponent(header);
        headerText = header->Object().Handle();
    }
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
    UpdateComponents();
}

void MenuComponentSpecialOffer::UpdateComponents() {
    ForceHeightCorrection();
    UpdateBasePositions();
}

void MenuComponentSpecialOffer::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

void MenuComponentSpecialOffer::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (ge.eventType != EventType::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH) return;
    const SpecialOffer* so = Offer();
    // Every offer box on the bus hears the finish event of every offer, so the pointers decide
    // which one answers. The null test has to stay: without it, a box whose offer is gone would
    // match an event whose object gives null as well.
    if (!so || ge.eventObject.As<SpecialOffer>() != so) return;
    const ShopRules::FlyInShares at = ShopRules::FlyInOf(so->specialOfferFlavor);
    // Start points are shares of the box: at a height of 200 the fly-ins start at 120, and a share
    // of 0.5 on a width of 600 puts x at 300.
    const float y = height * kFlyInHeight;
    if (auto* crystals = PrefabFactory::CreateWith<CrystalSpawn>(PrefabFactory::CRYSTAL_SPAWN)) {
        crystals->Object().transform.localPosition = {0, 0, -5};
        crystals->Object().transform.localScale = {1, 1, 1};
        // The crystals are tied to the box by its handle, while the cash and the boosts become its
        // children.
        crystals->SetBinding(Object().Handle());
        crystals->Create(at.crystals * width, y, so->crystals);
    }
    const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    if (auto* cash = PrefabFactory::CreateWith<CashSpawn>(PrefabFactory::CASH_SPAWN)) {
        cash->Object().SetParent(&Object());
        cash->Object().transform.localPosition = {0, 0, -5};
        cash->Object().transform.localScale = {1, 1, 1};
        cash->Create(at.cash * width, y, so->cashCases, pd ? pd->GetCashCaseValue() : 0);
    }
    if (auto* boosts = PrefabFactory::CreateWith<BoostSpawn>(PrefabFactory::BOOST_SPAWN)) {
        boosts->CreateBoosts(so->boosts);
        boosts->Object().SetParent(&Object());
        // CreateBoosts takes no start point, so it goes into the transform; crystals and cash sit
        // at the origin and get theirs through Create.
        boosts->Object().transform.localPosition = {at.boosts * width, y, -5};
        boosts->Object().transform.localScale = {kBoostScale, kBoostScale, 1};
    }
    // Does not depend on the fly-ins: the panel is deactivated even when none of them could be
    // created.
    if (ComponentSpecialOfferBox* p = Panel()) p->DeactivateOffer();
}
