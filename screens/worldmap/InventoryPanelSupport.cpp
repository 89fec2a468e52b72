/*
 * Helpers that create a prefab component, set it up and hand it on, plus two that go through the
 * global event bus and game manager. They keep no state of their own: grids and spacers are
 * appended to the caller's panel, so the order of calls is the order of the widgets. When a prefab
 * or a manager is missing, the helper does nothing.
 */
#include "screens/worldmap/InventoryPanelSupport.h"

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "hud/InfoTouchText.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/ComponentSpacer.h"
#include "ui/MenuBaseComponent.h"

namespace InventoryPanelSupport {

namespace {

// Tooltips take touches in front of every screen.
constexpr float kTooltipZ = -20;

}  // namespace

ComponentBaseItemList* AppendGrid(MenuBaseComponent& p, float itemW, float itemH, int cells,
                                  const std::vector<std::string>& sig, engine::ObjectHandle& handle,
                                  int addSlotOffsetY) {
    // On failure handle keeps its old value, so a caller reusing one should test the returned
    // pointer.
    auto* grid = PrefabFactory::CreateWith<ComponentBaseItemList>(PrefabFactory::COMPONENT_BASE_ITEM_LIST);
    if (!grid) return nullptr;
    grid->SetAdditionalItemSlotOffsetY(addSlotOffsetY);
    // One inner spacer comes off each side: a panel 600 wide with a spacer of 16 gives a grid 568
    // wide.
    grid->Create(&p, p.width - 2 * p.innerSpacer, itemW, itemH, p.innerSpacer, cells, p.scale, sig, 0);
    handle = grid->Object().Handle();
    p.AppendComponent(grid);
    return grid;
}

void AppendSpacer(MenuBaseComponent& p, float h, engine::ObjectHandle& handle) {
    auto* spacer = PrefabFactory::CreateWith<ComponentSpacer>(PrefabFactory::COMPONENT_SPACER);
    if (!spacer) return;
    spacer->Create(h);
    handle = spacer->Object().Handle();
    p.AppendComponent(spacer);
}

void CloseConfirm() {
    if (GameEventManager::instance)
        GameEventManager::instance->SendEvent(
            GameEventManager::EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START,
            InputControlManager::CONFIRM_SELECTION_Z);
}

void ShowTooltip(const std::string& title, const std::string& text, float x, float y, float seconds) {
    auto* tip = PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT);
    if (!tip) return;
    tip->Create(title, text, x, y, kTooltipZ);
    tip->SetAutoTimeout(seconds);
    // Set after Create, so these values replace any local position or scale it left.
    tip->Object().transform.localPosition = {0, 0, 0};
    tip->Object().transform.localScale = {1, 1, 1};
}

void Play(SoundManager::SFX sfx) {
    if (GameManager::instance)
        if (SoundManager* sm = GameManager::instance->GetSoundManager()) sm->PlaySFX(sfx);
}

}  // namespace InventoryPanelSupport
