/*
 * Shows one free gift and moves it between locked, collectable and collected, driven by bus events
 * and two animations. The gift in the player record is the authority: handlers look it up by id
 * and change its state there, while the card keeps a copy of what it last showed. A flip shrinks
 * the background to zero width, ShowGift swaps the content at that moment, and the background
 * grows back. A second progress value trades the button for the check mark. Update must run for
 * either animation to advance.
 */
#include "screens/shop/ItemFreeOffer.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/BoostSpawn.h"
#include "hud/CashSpawn.h"
#include "hud/CrystalSpawn.h"
#include "hud/HUDManager.h"
#include "screens/shop/ShopCardParts.h"
#include "screens/shop/ShopRules.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"

namespace {

using EventType = GameEventManager::EventType;
using State = FreeOffer::FreeOfferState;
using Reward = FreeOffer::FreeOfferReward;
namespace Parts = ShopCardParts;

constexpr float kPictureScale = 0.8f;
constexpr float kAmountFontSize = 42;
constexpr float kLabelFontSize = 34;
constexpr float kCheckScale = 0.7f;
constexpr float kButtonOverScale = 0.1f;
constexpr float kBoostScale = 2;

std::string Background(bool locked) {
    return locked ? "GFX/HUD/bg_shop_green_304x232" : "GFX/HUD/bg_shop_304x232";
}

// Internal debug builds skip the video: the click sends the event that normally reports a watched
// one, so the gift unlocks directly.
EventType LockedEvent() {
    return GameManager::DEBUG_INTERNAL_VERSION ? EventType::GAME_EVENT_COLLECT_AD_FREE_GIFT
                                               : EventType::GAME_EVENT_START_AD_FREE_GIFT;
}

void ShowSprite(const engine::ObjectHandle& h, const std::string& path) {
    if (engine::SceneObject* o = h.Get())
        if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->sprite = MenuSprites::Load(path);
}

void SetActive(const engine::ObjectHandle& h, bool on) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(on);
}

}  // namespace

// Looked up afresh on each call instead of keeping a pointer, so callers must handle null.
FreeOffer* ItemFreeOffer::Offer() const { return Parts::FreeOfferAt(id); }

void ItemFreeOffer::Create(const FreeOffer& fo, float w, float h, float s, float tz) {
    BaseItem::Create(w, h, tz);
    buttonHeight = BUTTON_BAR_HEIGHT * w / BG_WIDTH;
    freeOffer = fo;
    id = fo.id;
    scale = s;
    imageScale = w / BG_WIDTH;
    // A new card starts fully turned to its gift, with no flip pending.
    swapItemState = 1;
    visualAdBlock = fo.freeOfferState == State::AD_BLOCKED;
    visualCollected = fo.freeOfferState == State::COLLECTED;
    // A gift collected earlier shows its check mark at once, without the animation.
    swapCollectedState = visualCollected ? 1 : 0;

    engine::SceneObject* bg = MenuSprites::MakeSprite(Background(visualAdBlock), &Object(),
                                                      {0, buttonHeight + 4, 0}, {imageScale, imageScale, 1});
    if (bg) {
        offerBackgroundBox = bg->Handle();
        // The picture and amount are children of the background, so they narrow with it during a
        // flip, and their positions are in the art's own 304 x 232 units.
        if (engine::SceneObject* pic = MenuSprites::MakeSprite("GFX/Shop/" + ShopRules::FreeOfferPicture(fo),
                                                               bg, {BG_WIDTH / 2, BG_HEIGHT / 2, -0.1f},
                                                               {kPictureScale, kPictureScale, 1}))
            offerGFX = pic->Handle();
        offerText = MenuText::Make(
            PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, bg, "\u00d7 " + HUDManager::GetNumberText(fo.amount),
            Parts::Centered(kAmountFontSize), {BG_WIDTH / 2, 36, -0.2f}, TEXT_DEFAULT_SCALE);
        SetActive(offerText, !visualAdBlock);
    }
    const Parts::LabelButton b = Parts::MakeLabelButton(
        &Object(), {0, 0, -0.1f}, w, buttonHeight, GameTexts::GetText(visualAdBlock ? "OPEN" : "FREE"),
        kLabelFontSize, {(w - 8) / 2, buttonHeight / 2, -0.1f}, TEXT_DEFAULT_SCALE * imageScale, w, s, tz + 1,
        kButtonOverScale);
    button = b.button;
    buttonBar = b.bar;
    buttonText = b.text;
    // The label and the event must agree: "OPEN" asks for the video and "FREE" collects. ShowGift
    // switches both together for the same reason.
    if (DefaultButton* db = Parts::ButtonOf(button))
        db->SetClickEvent(visualAdBlock ? LockedEvent() : EventType::GAME_EVENT_COLLECT_FREE_OFFER, id);
    if (engine::SceneObject* check = MenuSprites::MakeSprite("GFX/MissionObjects/check", &Object(),
                                                             {w / 2, buttonHeight / 2, -0.1f}, {1, 1, 1}))
        collectedGFX = check->Handle();
    // Needs the button and the check mark to exist already, since it sets the transforms of both.
    PlaceCollectedLook();
    if (visualCollected) Parts::SetButtonShown(button, false);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void ItemFreeOffer::Dispose() {
    if (DefaultButton* b = Parts::ButtonOf(button)) b->Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

// Derives both looks from one progress value, so the check mark grows exactly as the button
// shrinks. The button scales from its corner, so it is shifted to keep its centre still: on a
// 304-wide card at progress 0.25 it moves by 38 and its half width is 114, which again gives 152.
void ItemFreeOffer::PlaceCollectedLook() {
    const float st = swapCollectedState;
    if (engine::SceneObject* check = collectedGFX.Get())
        check->transform.localScale = {kCheckScale * st, kCheckScale * st, 1};
    if (engine::SceneObject* b = button.Get()) {
        b->transform.localScale = {1 - st, 1 - st, 1};
        b->transform.localPosition = {st * width / 2, st * buttonHeight / 2, -0.1f};
    }
}

void ItemFreeOffer::Update(float dt) {
    // At 6 per second a fade takes about a sixth of a second, so a whole flip lasts about a third.
    const float step = dt * SCALE_SPEED_UP;
    // Growing is handled before shrinking, so a flip that reaches zero in this call starts to grow
    // in the next one.
    if (swapItemFadeIn) {
        swapItemState = std::min(1.0f, swapItemState + step);
        if (swapItemState >= 1) swapItemFadeIn = false;
    }
    if (swapItemFadeOut) {
        swapItemState = std::max(0.0f, swapItemState - dt * SCALE_SPEED_DOWN);
        if (swapItemState <= 0) {
            swapItemFadeOut = false;
            swapItemFadeIn = true;
            // The content changes while the background has zero width, so the player does not see
            // the swap.
            ShowGift();
        }
    }
    if (engine::SceneObject* bg = offerBackgroundBox.Get()) {
        // The offset keeps the flip centred: at progress 0.5 and image scale 1 the background is
        // 152 wide and starts at 76, leaving its centre at 152.
        bg->transform.localPosition = {imageScale * (bgWidth - bgWidth * swapItemState) / 2, buttonHeight + 4,
                                       0};
        bg->transform.localScale = {imageScale * swapItemState, imageScale, 1};
    }
    // If both flags are set, the fade-in runs first. The transforms are touched only while a fade
    // is running.
    if (swapCollectedFadeIn || swapCollectedFadeOut) {
        if (swapCollectedFadeIn) {
            swapCollectedState = std::min(1.0f, swapCollectedState + step);
            if (swapCollectedState >= 1) swapCollectedFadeIn = false;
        } else {
            swapCollectedState = std::max(0.0f, swapCollectedState - dt * SCALE_SPEED_DOWN);
            if (swapCollectedState <= 0) swapCollectedFadeOut = false;
        }
        PlaceCollectedLook();
    }
}

void ItemFreeOffer::ShowGift() {
    const FreeOffer* fo = Offer();
    // With no gift at this id the card keeps its former content, and the flip still completes.
    if (!fo) return;
    freeOffer = *fo;
    ShowSprite(offerGFX, "GFX/Shop/" + ShopRules::FreeOfferPicture(*fo));
    visualAdBlock = fo->freeOfferState == State::AD_BLOCKED;
    visualCollected = fo->freeOfferState == State::COLLECTED;
    DefaultButton* b = Parts::ButtonOf(button);
    // A collected gift matches neither branch: its button and amount stay as they are, while the
    // picture and background are still refreshed.
    if (visualAdBlock) {
        Parts::SetButtonShown(button, true);
        SetActive(offerText, false);
        MenuText::SetText(buttonText, GameTexts::GetText("OPEN"));
        if (b) b->SetClickEvent(LockedEvent(), id);
    } else if (fo->freeOfferState == State::COLLECTABLE) {
        Parts::SetButtonShown(button, true);
        SetActive(offerText, true);
        MenuText::SetText(offerText, "x " + HUDManager::GetNumberText(fo->amount));
        MenuText::SetText(buttonText, GameTexts::GetText("FREE"));
        if (b) b->SetClickEvent(EventType::GAME_EVENT_COLLECT_FREE_OFFER, id);
    }
    SetBackground();
}

void ItemFreeOffer::SetBackground() { ShowSprite(offerBackgroundBox, Background(visualAdBlock)); }

void ItemFreeOffer::OnEventReceived(const GameEventManager::GameEvent& ge) {
    // The payload kind is checked before it is read as a number, because events with other
    // payloads arrive here too.
    const bool mine =
        ge.eventObject.GetKind() == GameEventManager::EventObject::Kind::Int && ge.eventObject.AsInt() == id;
    switch (ge.eventType) {
        // Applies to each card whatever its id. The check mark shrinks while the card flips, and
        // the button stays hidden until ShowGift decides what it offers.
        case EventType::GAME_EVENT_UPDATE_FREE_OFFERS:
            if (const FreeOffer* fo = Offer()) freeOffer = *fo;
            swapCollectedFadeIn = false;
            swapCollectedFadeOut = true;
            swapItemFadeIn = false;
            swapItemFadeOut = true;
            Parts::SetButtonShown(button, false);
            break;
        // The state test makes a repeated click harmless: Collect leaves the gift COLLECTED, so a
        // second event pays nothing.
        case EventType::GAME_EVENT_COLLECT_FREE_OFFER:
            if (FreeOffer* fo = Offer(); mine && fo && fo->freeOfferState == State::COLLECTABLE) Collect(*fo);
            break;
        // The button is hidden while the video is requested, and a failure or close brings it
        // back.
        case EventType::GAME_EVENT_START_AD_FREE_GIFT:
            if (mine) Parts::SetButtonShown(button, false);
            break;
        case EventType::GAME_EVENT_FAIL_AD_FREE_GIFT:
        case EventType::GAME_EVENT_CLOSE_AD_FREE_GIFT:
            if (mine) Parts::SetButtonShown(button, true);
            break;
        case EventType::GAME_EVENT_COLLECT_AD_FREE_GIFT:
            // Only a locked gift is unlocked: a video cannot make a collected gift collectable again.
            if (FreeOffer* fo = Offer(); mine && fo && fo->freeOfferState == State::AD_BLOCKED) {
                // The record changes at once, but the card keeps its locked look until the flip
                // reaches its midpoint.
                fo->freeOfferState = State::COLLECTABLE;
                swapItemFadeIn = false;
                swapItemFadeOut = true;
                Parts::Play(SoundManager::SFX::FREE_OFFER_FLIP);
            }
            break;
        default:
            break;
    }
}

// Pays the reward into the player record, then starts the matching burst, so a missing spawn
// prefab costs the animation and not the reward. The caller must have checked that the gift is
// COLLECTABLE.
void ItemFreeOffer::Collect(FreeOffer& fo) {
    GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    // Leaves before any state changes, so the gift remains collectable when there is no player
    // record.
    if (!pd) return;
    const engine::Vec2 centre{width / 2, buttonHeight + 4 + (height - buttonHeight) / 2};
    // Read once, so the cash paid and the cash shown in the burst come from the same figure.
    const int64_t caseValue = pd->GetCashCaseValue();
    auto cashBurst = [&](int pieces, int64_t value) {
        if (auto* cash = PrefabFactory::CreateWith<CashSpawn>(PrefabFactory::CASH_SPAWN)) {
            cash->Object().SetParent(&Object());
            cash->Object().transform.localPosition = {0, 0, -5};
            cash->Object().transform.localScale = {1, 1, 1};
            cash->Create(centre.x, centre.y, pieces, value);
        }
    };
    switch (fo.freeOfferReward) {
        case Reward::BOOST:
            pd->AddBoosts(fo.amount);
            if (auto* boosts = PrefabFactory::CreateWith<BoostSpawn>(PrefabFactory::BOOST_SPAWN)) {
                boosts->CreateBoosts(fo.amount);
                boosts->Object().SetParent(&Object());
                boosts->Object().transform.localPosition = {centre.x, centre.y, -5};
                boosts->Object().transform.localScale = {kBoostScale, kBoostScale, 1};
            }
            break;
        case Reward::CASH_POUCH: {
            const int64_t pouch = ShopRules::CashPouchValue(caseValue);
            // Three pouches worth 500 each add 1500, and the burst gets 3 pieces of 500.
            pd->AddCash(fo.amount * pouch);
            cashBurst(fo.amount, pouch);
            break;
        }
        case Reward::CASH_CASE:
            pd->AddCash(caseValue);
            cashBurst(1, caseValue);
            break;
        case Reward::CRYSTALS:
            pd->AddCrystals(fo.amount);
            if (auto* crystals = PrefabFactory::CreateWith<CrystalSpawn>(PrefabFactory::CRYSTAL_SPAWN)) {
                crystals->Object().transform.localPosition = {0, 0, -5};
                crystals->Object().transform.localScale = {1, 1, 1};
                crystals->SetBinding(Object().Handle());
                crystals->Create(width * 0.5f * scale, centre.y, fo.amount);
            }
            break;
        case Reward::NONE:
            break;
    }
    // Reached for Reward::NONE as well: such a gift pays nothing but still counts as collected.
    fo.freeOfferState = State::COLLECTED;
    freeOffer = fo;
    visualCollected = true;
    // A fade-out left running would resume once the fade-in had finished and shrink the check mark
    // again.
    swapCollectedFadeOut = false;
    swapCollectedFadeIn = true;
    if (DefaultButton* b = Parts::ButtonOf(button)) b->Hide();
    // Collecting advances the tutorial only while its current quest is the one about visiting the
    // shop and collecting a gift.
    if (TutorialManager* tm = gm->GetTutorialManager())
        if (tm->currentTutorialQuest ==
            TutorialData::TutorialQuest::TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT)
            tm->AddQuestProgress(1);
}
