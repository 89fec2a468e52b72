#pragma once

#include <string>

#include "core/GameEventManager.h"
#include "core/SoundManager.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "screens/shop/ShopRules.h"
#include "ui/MenuText.h"

class BaseItem;
class DefaultButton;
class FreeOffer;
class SpecialOffer;
class ComponentBaseItemList;
class MenuBaseComponent;

// What the shop's boxes and cards share: the grid of three-wide cards, the buttons with a bar and a
// label, the tooltips of tapped cards, sounds and the clock.
namespace ShopCardParts {

// Reference size of the cards' text meshes.
constexpr float TEXT_DEFAULT_SCALE = 12;
// Button bar of every shop card, below "GFX/".
inline const std::string BAR = "HUD/default_blue_bar_128x88";
inline const std::string BAR_INACTIVE = "HUD/default_blue_bar_inactive_128x88";

// A white text over a black outline, centred on its position.
MenuText::Style Centered(float fs);
// The same, anchored at its left middle.
MenuText::Style Left(float fs);

// A grid without slot pictures for `cells` cards of itemW x itemH, appended as the box's next
// widget; null when its template is missing.
ComponentBaseItemList* AppendGrid(MenuBaseComponent& box, float itemW, float itemH, int cells,
                                  engine::ObjectHandle& handle);

// The parts of a button with a bar and a label.
struct LabelButton {
    engine::ObjectHandle button, bar, text;
};
// A plain DefaultButton, child of parent at p, whose content is a bar of barW x barH (variation 0
// of `variations`) with `label` at labelP, labelScale; its touch area is touchW x barH at touch
// scale ts and input depth tz; the content grows by `extra` while pressed.
LabelButton MakeLabelButton(engine::SceneObject* parent, engine::Vec3 p, float barW, float barH,
                            const std::string& label, float fs, engine::Vec3 labelP, float labelScale,
                            float touchW, float ts, float tz, float extra);

// A tooltip for a tapped card: anchored right of the card's centre, in front of every screen.
void ShowCardTooltip(const BaseItem& card, float cardScale, const ShopRules::Tip& tip);

// The DefaultButton on a handle, or null.
DefaultButton* ButtonOf(const engine::ObjectHandle& h);
// Shows or hides a button: its object and its touch area.
void SetButtonShown(const engine::ObjectHandle& h, bool shown);

// The special offers live in the player record's list, which may grow (and move) while the shop is
// open: the boxes keep an offer's place in the list and look it up anew at each use.
// The place of so in the list, or -1.
int IndexOfSpecialOffer(const SpecialOffer* so);
// The offer at place i, or null.
SpecialOffer* SpecialOfferAt(int i);
// The free gift at place i of the record's set, or null.
FreeOffer* FreeOfferAt(int i);

void Play(SoundManager::SFX sfx);
// Game clock in ticks; 0 without a game manager.
int64_t Now();
// Queues an event on the bus, if there is one.
void Send(GameEventManager::EventType et, GameEventManager::EventObject o = {},
          GameEventManager::EventObject o2 = {});

}  // namespace ShopCardParts
