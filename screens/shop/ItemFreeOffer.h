#pragma once

#include "core/GameEventReceiver.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "state/FreeOffer.h"
#include "ui/BaseItem.h"

// A free gift card of the shop. A collectable gift shows its picture, its amount and "free"; a
// locked one shows a video screen and "open", which asks for a rewarded video; once watched the
// card flips to its gift. Collecting pays the gift into the player record, sends it flying from
// the card and turns the button into a check mark. A new set of gifts flips every card over.
//
// The card shows the record's gift at its id (PlayerData::freeOffers[id]) and changes that
// record's state in place.
class ItemFreeOffer : public BaseItem, public GameEventReceiver {
public:
    static constexpr float TEXT_DEFAULT_SCALE = 12;
    // Flip and check-mark speeds, per second.
    static constexpr float SCALE_SPEED_UP = 6;
    static constexpr float SCALE_SPEED_DOWN = 6;
    static constexpr float SCALE_ICON_MAX_TIMER = 0.3f;
    // The background art's size and the button bar's height at that width.
    static constexpr float BG_WIDTH = 304;
    static constexpr float BG_HEIGHT = 232;
    static constexpr float BUTTON_BAR_HEIGHT = 112;

    // The card for gift fo, of w x h (reference pixels), box scale s, input depth tz.
    void Create(const FreeOffer& fo, float w, float h, float s, float tz);
    // The button leaves the input router and the card leaves the bus.
    void Dispose() override;
    // The flip and the check mark.
    void Update(float dt) override;
    // New sets, collecting and the video's progress (see the source).
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // The record's gift this card shows, or null.
    FreeOffer* Offer() const;

    engine::ObjectHandle offerBackgroundBox, offerGFX, offerText, button, buttonBar, buttonText, collectedGFX;
    // The gift as last shown.
    FreeOffer freeOffer;
    // Not set by the card.
    float textHeight = 0;
    float spacer = 4;
    // The box's scale.
    float scale = 1;
    // 112 x card width / 304, reference pixels.
    float buttonHeight = 0;
    float bgWidth = BG_WIDTH;
    float bgHeight = BG_HEIGHT;
    // Card width / 304.
    float imageScale = 1;
    // The card shows the locked or the collected look.
    bool visualAdBlock = false;
    bool visualCollected = false;
    // Flip progress, 1 fully shown.
    float swapItemState = 1;
    bool swapItemFadeIn = false;
    bool swapItemFadeOut = false;
    // Check-mark progress, 1 fully shown.
    float swapCollectedState = 0;
    bool swapCollectedFadeIn = false;
    bool swapCollectedFadeOut = false;
    // Not set by the card.
    engine::Vec3 rootElementPosition;

private:
    void Collect(FreeOffer& fo);
    // After a flip: picture, amount, button and background of the gift now in the record.
    void ShowGift();
    void SetBackground();
    void PlaceCollectedLook();
};
