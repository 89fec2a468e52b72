#include "screens/family/MenuComponentUpgrade.h"

#include "core/PrefabFactory.h"
#include "screens/family/ComponentUpgrade.h"

void MenuComponentUpgrade::AddComponents() {
    auto* card = PrefabFactory::CreateWith<ComponentUpgrade>(PrefabFactory::COMPONENT_UPGRADE);
    if (!card) return;
    card->SetWorldMapSelectable(selectableType);
    // The card is built in the panel's space before the panel stacks it.
    card->Object().SetParent(&Object());
    card->Object().transform.localPosition = {0, 0, -0.1f};
    card->Object().transform.localScale = {1, 1, 1};
    card->Create(this, recipeData, weaponData, width - 2 * innerSpacer, innerSpacer, scale);
    AppendComponent(card);
    upgradeComponent = card->Object().Handle();
}
