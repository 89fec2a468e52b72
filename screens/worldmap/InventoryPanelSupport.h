#pragma once

#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/scene/ObjectHandle.h"

class ComponentBaseItemList;
class MenuBaseComponent;

// What the kitchen and storage panels share: their item grid and the gap above it, the close
// request of the confirm dialog they answer, their tooltips and sounds.
namespace InventoryPanelSupport {

// A grid from its template, created for panel p (width less the inner spacers, cells of
// itemW x itemH, cells places, slot sprites sig) and appended as the panel's next widget; null
// when the template is missing.
ComponentBaseItemList* AppendGrid(MenuBaseComponent& p, float itemW, float itemH, int cells,
                                  const std::vector<std::string>& sig, engine::ObjectHandle& handle,
                                  int addSlotOffsetY = 0);
// A gap of height h appended as the panel's next widget.
void AppendSpacer(MenuBaseComponent& p, float h, engine::ObjectHandle& handle);
// Asks the open confirm dialog to close.
void CloseConfirm();
// A tooltip with title and text at the screen point (x, y) that closes itself after `seconds`.
void ShowTooltip(const std::string& title, const std::string& text, float x, float y, float seconds);
// Plays a sound effect when the game's sound manager is up.
void Play(SoundManager::SFX sfx);

}  // namespace InventoryPanelSupport
