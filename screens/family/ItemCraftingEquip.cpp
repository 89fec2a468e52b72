/*
 * Builds a portrait card with two layers that change together: a background and a hero portrait,
 * both two-state toggles. Create picks the pictures by hero, looks up what that hero carries in
 * the item's category and adds a badge for it, then sets the starting look through
 * SetVisualSelected. Later selection changes go through that same method, which keeps the flag and
 * both toggles in step. The badge is worked out once, so a change of equipment needs a new card to
 * show.
 */
#include "screens/family/ItemCraftingEquip.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/FamilyWidgets.h"
#include "state/CraftingManager.h"
#include "state/HeroUpgradeData.h"
#include "ui/MenuSprites.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using namespace familywidgets;

// The order of the pictures matters: a is variation 0, the plain look, and b is variation 1, the
// selected one.
engine::ObjectHandle MakeToggle(engine::SceneObject* parent, const char* a, const char* b, engine::Vec3 p,
                                engine::Vec3 s) {
    auto* t = PrefabFactory::CreateWith<ToggleSpritePrefab>(PrefabFactory::TOGGLE_SPRITE_PREFAB);
    if (!t) return {};
    t->Create(a);
    t->AddVariation(b);
    t->Object().SetParent(parent);
    t->Object().transform.localPosition = p;
    t->Object().transform.localScale = s;
    return t->Object().Handle();
}

ToggleSpritePrefab* Toggle(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<ToggleSpritePrefab>() : nullptr;
}

}  // namespace

void ItemCraftingEquip::Create(HeroData::HeroID id, CraftingData* cd, float w, float h, float tz, float s,
                               bool sel) {
    BaseItem::Create(w, h, tz);
    heroId = id;
    craftingData = cd;
    // The card art is scaled against a width of 256, so a card 128 wide draws it at 0.5. Height
    // does not enter, and the pictures keep their proportions.
    const float a = w / 256;
    engine::SceneObject* self = &Object();
    background = MakeToggle(self, "GFX/Crafting/button_craft_unselected_320",
                            "GFX/Crafting/button_craft_selected", {0.5f * w, 0.5f * h, 0}, {a, a, 1});
    // The pair for a card with nobody on it; the switch replaces both pictures together for a real
    // hero.
    const char* plain = "GFX/Crafting/UI_portrait_nonequip";
    const char* chosen = "GFX/Crafting/UI_portrait_nonequip_select";
    switch (id) {
        case HeroData::HeroID::DAUGHTER:
            plain = "GFX/CombatHUD/UI_portrait_kid";
            chosen = "GFX/Crafting/UI_portrait_kid_select";
            break;
        case HeroData::HeroID::DAD:
            plain = "GFX/CombatHUD/UI_portrait_dad";
            chosen = "GFX/Crafting/UI_portrait_dad_select";
            break;
        case HeroData::HeroID::MOM:
            plain = "GFX/CombatHUD/UI_portrait_mom";
            chosen = "GFX/Crafting/UI_portrait_mom_select";
            break;
        case HeroData::HeroID::NONE:
            break;
    }
    familyScale = {a, a, 1};
    heroSprite = MakeToggle(self, plain, chosen, {0.5f * w, 0.5f * h, -0.1f}, familyScale);

    // The badge of what this hero carries in the item's slot.
    PlayerData* pd = Record();
    CraftingManager* cm = Crafting();
    const HeroUpgradeData* hero = pd && id != HeroData::HeroID::NONE ? pd->GetHeroUpgradeData(id) : nullptr;
    if (hero && cd && cm) {
        // 0 stands for an empty slot; together with the test below it means no lookup and no
        // badge.
        int carried = 0;
        switch (cd->category) {
            case CraftingData::Category::ARMOR:
                carried = hero->armorImprovementSelectedID;
                break;
            case CraftingData::Category::WEAPON:
                carried = hero->weaponImprovementSelectedID;
                break;
            case CraftingData::Category::HELPER:
                carried = hero->heroHelperSelectedID;
                break;
            case CraftingData::Category::NONE:
                break;
        }
        if (const CraftingData* item = carried > 0 ? cm->GetCraftingByID(carried) : nullptr) {
            // The badge sits near the lower right corner: on a card 256 wide and 200 high at
            // (204.8, 20), drawn at 1.25.
            equipBackground = MakeSprite("GFX/Crafting/button_craft_equipped", self,
                                         {0.8f * w, 0.1f * h, -0.2f}, 1.25f * a);
            // Child of the badge, so its 0.33 multiplies with the badge's scale: at a width of 256
            // it comes to about 0.41.
            equipIcon = MakeSprite("GFX/" + item->gfxLarge, equipBackground.Get(), {0, 0, -0.1f}, 0.33f);
        }
    }
    // Has to come last, since both toggles must exist to take the look. It also plays the click,
    // so building a card is audible.
    SetVisualSelected(sel);
}

// The flag is set even when a toggle is missing, so the state stays right without its picture.
void ItemCraftingEquip::SetVisualSelected(bool v) {
    selected = v;
    if (ToggleSpritePrefab* t = Toggle(background)) t->SetVariation(v ? 1 : 0);
    if (ToggleSpritePrefab* t = Toggle(heroSprite)) t->SetVariation(v ? 1 : 0);
    PlaySound(SoundManager::SFX::KLICK);
}
