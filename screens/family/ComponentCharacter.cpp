/*
 * Builds a hero's card for the family screen and keeps it in step with the hero's record. Create
 * works out the sizes, makes the sprites, texts and five buttons, and notes the values it has
 * drawn; Update then compares those notes with the record each frame and redoes just the parts
 * that differ. Create has to run before Update, which reads the display hero made there. Level and
 * experience are outside this loop: Update leaves them as Create drew them. Button clicks are sent
 * on as game events carrying the hero, weapon or crafting item concerned.
 */
#include "screens/family/ComponentCharacter.h"

#include <cmath>

#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "core/SpriteResourceManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "state/CraftingManager.h"
#include "state/HeroUpgradeData.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/MenuText.h"
#include "ui/ShinyFX.h"

namespace {

using namespace familywidgets;
using EventType = GameEventManager::EventType;
using Attr = HeroUpgradeData::Attributes;

// Indexed by slot, in the same order as kSlotCategory and the cases of SelectedItemID; a change of
// order in one has to be made in all three.
const char* const kSlotDefaultIcon[3] = {"GFX/Crafting/icon_craft_tool", "GFX/Crafting/icon_craft_weapon",
                                         "GFX/Crafting/icon_craft_armor"};
const CraftingData::Category kSlotCategory[3] = {
    CraftingData::Category::HELPER, CraftingData::Category::WEAPON, CraftingData::Category::ARMOR};

// Rounds to the nearest whole number, with halves going to the even neighbour in the default
// rounding mode: 12.5 shows as 12 and 13.5 as 14. No weapon counts as 0.
int RoundedDamage(const WeaponData* w) { return w ? static_cast<int>(std::nearbyint(w->GetDamage())) : 0; }

// Slots other than 0 and 1 fall through to the armour choice, so callers keep to 0..2.
int SelectedItemID(const HeroUpgradeData& h, int slot) {
    switch (slot) {
        case 0:
            return h.heroHelperSelectedID;
        case 1:
            return h.weaponImprovementSelectedID;
        default:
            return h.armorImprovementSelectedID;
    }
}

// Adds the attribute's own regeneration to what the shared REGENERATION attribute gives, which is
// why a rise in REGENERATION alters both the life and the endurance line.
std::string PerSecond(const HeroUpgradeData& h, Attr a) {
    const float r = HeroUpgradeData::GetRegeneration(a, h.GetAttribute(a)) +
                    HeroUpgradeData::GetRegeneration(Attr::REGENERATION, h.GetAttribute(Attr::REGENERATION));
    // The rate is handed over as whole hundredths: 1.256 becomes 126, where a bare cast would cut
    // it to 125.
    std::string text = "+" + HUDManager::GetNumberText2Digits100(static_cast<int>(std::nearbyint(r * 100)));
    if (!GameManager::CHINESE_VERSION) text += GameTexts::GetText("PER_SECOND_SHORT");
    return text;
}

}  // namespace

// Decides between two arrangements by whether a full-size portrait and three attribute columns fit
// side by side. With c = 1 a column is 192 wide and the portrait 280.8, so the limit is 856.8.
// Below it the portrait shrinks, and the third column goes once even that is too wide.
ComponentCharacter::Layout ComponentCharacter::ComputeLayout(float w, float s, float c) {
    const float a = 96 + 96 * c;
    const float p0 = 0.9f * c;
    const float q = 80 * c;
    Layout l;
    if (w < 312 * p0 + 3 * a) {
        // Shrinks the portrait by the height of the level row. For c = 1 the scale is 0.9 * 232 /
        // 312, about 0.669, so the portrait takes 208.8; with s = 16 the height is 80 + 208.8 -
        // 28.8 = 260.
        l.portraitScale = p0 * (312 - q) / 312;
        l.height = q + 312 * l.portraitScale - 2 * s * p0;
        // For c = 1 the limit is 576 + 208.8 = 784.8: a card 800 wide keeps three columns, one 780
        // wide shows two.
        l.attributesShown = w < 3 * a + 312 * l.portraitScale ? 2 : 3;
    } else {
        l.portraitScale = p0;
        // Here the 64 * c high slot row and the full-size portrait set the height: for c = 1 and s
        // = 16 that is 64 + 280.8 - 28.8 = 316.
        l.height = 64 * c + 312 * p0 - 2 * s * p0;
        l.attributesShown = 3;
    }
    return l;
}

// Looks the record up on every call instead of keeping a pointer. The result is null without a
// player record, so each caller checks it.
HeroUpgradeData* ComponentCharacter::Hero() const {
    PlayerData* pd = Record();
    return pd ? pd->GetHeroUpgradeData(heroID) : nullptr;
}

void ComponentCharacter::Create(HeroData::HeroID id, float w, float s, float sc) {
    spacer = s;
    scale = sc > 0 ? sc : 1;
    // Has to be set before the first call of Hero(), which looks the record up by this id.
    heroID = id;
    width = w;
    heroData = std::make_unique<HeroData>();
    heroData->Create(id, 0, 0);
    const HeroUpgradeData* hero = Hero();
    const int points = hero ? hero->improvementsAvailable : 0;
    // Notes what is about to be drawn, so that the first Update finds no difference and leaves the
    // new texts alone. Without a record the notes stay at 0.
    visualImprovementsAvailable = points;
    if (hero) {
        visualHealthChecksum = hero->GetAttribute(Attr::LIFE) + hero->GetAttribute(Attr::REGENERATION);
        visualStaminaChecksum = hero->GetAttribute(Attr::ENDURANCE) + hero->GetAttribute(Attr::REGENERATION);
        visualCritChecksum = hero->GetAttribute(Attr::COMBAT);
    }

    const float c = (GameManager::GetAspectRatioCorrection() + 1) * 0.5f;
    aspectCorrection = c;
    // These three repeat the formulas in ComputeLayout; change them together, or the columns and
    // the level row no longer match the computed height and column count.
    const float a = 96 + 96 * c;
    const float p0 = 0.9f * c;
    const float q = 80 * c;
    const Layout layout = ComputeLayout(w, s, c);
    portraitScale = layout.portraitScale;
    height = layout.height;
    attributesShown = layout.attributesShown;
    const float P = portraitScale;
    const float H = height;
    engine::SceneObject* self = &Object();
    const float tz = InputControlManager::SCROLLABLE_MENU_Z + 1;

    // Portrait.
    static const char* const kPortraits[3] = {"kid_312", "dad_312", "mom_312"};
    // The range check keeps a unit outside 0..2 from reading past the end of kPortraits.
    const int unit = static_cast<int>(heroData->heroUnitID);
    std::string portrait = "GFX/Menu/portrait_";
    if (unit >= 0 && unit < 3) portrait += kPortraits[unit];
    heroPortrait = MakeSprite(portrait, self, {156 * P - s * p0, 64 * c - s * p0, -0.1f}, P);

    // Level row.
    const float x0 = s + 312 * P - 2 * s * p0;
    // Keeps 116 plus the spacer free to the right of the level frame for the icon and number of
    // unspent points.
    const float w2 = w - x0 - s - 116;
    const float yl = H - q + s / 2;
    // The stored level counts from 0, so level 0 is shown as 1.
    const int level = hero ? hero->level : 0;
    const std::string levelNumber = HUDManager::GetNumberText(level + 1);
    levelText = MakeText(
        self, GameManager::CHINESE_VERSION ? levelNumber : GameTexts::GetText("LEVEL") + " " + levelNumber,
        GameManager::GetDefaultH3Size() * 0.9f, {x0 + w2 / 2, yl + q / 2, -0.4f},
        engine::TextAnchor::MIDDLE_CENTER, engine::TextAlignment::CENTER,
        PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB);
    const float barH = (q - 16) / 32;
    levelBarOuter = MakeSprite("GFX/Menu/level_bar_bg_32", self, {x0 + 40, yl + 8, -0.1f},
                               engine::Vec3{(w2 - 80) / 32, barH, 1});
    // The fill is the share of the level's experience already earned: 30 of 120 gives a quarter of
    // the outer bar's width. A missing record or a maximum of 0 gives an empty bar instead of a
    // division by zero.
    const float xpMax = hero ? static_cast<float>(hero->GetMaxLevelXp()) : 1;
    const float xp = hero && xpMax > 0 ? static_cast<float>(hero->levelXp) / xpMax : 0;
    levelBarInner = MakeSprite("GFX/Menu/level_bar_yellow_32", self, {x0 + 40, yl + 8, -0.2f},
                               engine::Vec3{(w2 - 80) * xp / 32, barH, 1});
    // The frame stands behind the fill: its stand-in art has no window to show the fill through.
    levelHolder = MakeBar(self, {"Menu/level_bar_224x72"}, w2, q, {x0, yl, -0.05f});
    improvementsIcon =
        MakeSprite("GFX/Menu/icon_level_64", self, {x0 + w2 + 64 * c, yl + q / 2, -0.1f}, 0.7f * c);
    improvementsText = MakeText(self, HUDManager::GetNumberText(points), GameManager::GetDefaultH2Size(),
                                {x0 + w2 + 96 * c, yl + q / 2, -0.1f}, engine::TextAnchor::MIDDLE_LEFT,
                                engine::TextAlignment::LEFT, PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB);
    improvementsBarBG = MakeBar(self, {"HUD/default_bar_fade_144x64"}, 164, 64, {x0 + w2, yl + 6, 0});
    if (engine::SceneObject* bg = improvementsBarBG.Get()) bg->transform.localScale = {c, c, 1};

    // Attribute columns.
    const float k = 64 * c / 104;
    // Columns beyond attributesShown are not made and their handles stay empty; UpdateAttribute
    // refuses those indices.
    for (int i = 0; i < attributesShown; ++i) {
        const float xi = x0 + static_cast<float>(i) * a;
        const auto u = static_cast<size_t>(i);
        attributeIconBG[u] =
            MakeSprite("GFX/Menu/icons_char_button_96", self, {xi + 32 * c, H / 2 + 12, -0.1f}, k);
        attributeIcon[u] = MakeSprite(GetAttributeImage(i), self, {xi + 32 * c, H / 2 + 12, -0.2f}, k);
        // Both texts start at the origin because their final place depends on their measured
        // heights, known once they exist.
        attributeText[u] = MakeText(self, GetAttributeText(i), GameManager::GetDefaultH2Size(), {0, 0, -0.1f},
                                    engine::TextAnchor::MIDDLE_LEFT, engine::TextAlignment::LEFT,
                                    PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB);
        attributeDesc[u] = MakeText(self, GetAttributeDescText(i), GameManager::GetDefaultH3Size() * 0.75f,
                                    {0, 0, -0.1f}, engine::TextAnchor::MIDDLE_LEFT,
                                    engine::TextAlignment::LEFT, PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB);
        // Stacks the two lines downwards: the description's top edge lies 2 below the value's
        // bottom edge, whatever the font heights.
        const float hv = Measured(attributeText[u]).y;
        const float hd = Measured(attributeDesc[u]).y;
        MenuText::Place(attributeText[u], {xi + s / 2 + 64 * c, H / 2 + 8 + 32 * c - hv / 2 - 6, -0.1f});
        MenuText::Place(attributeDesc[u], {xi + s / 2 + 64 * c, H / 2 + 8 + 32 * c - hv - hd / 2 - 8, -0.1f});
    }

    // Buttons row.
    const float cw = (w - x0) / 2 - 16;
    const float ch = 104 * c;
    confirmButtonWidth = cw;
    confirmButtonHeight = ch;
    detailButton = MakeBarButton(self, {x0, -16, -0.1f}, BLUE_BAR, cw, ch, scale, tz, 0.15f);
    // Unspent points decide both the button's label and whether it gets the glow.
    const bool improve = points >= 1;
    detailButtonText =
        MakeText(detailButton.bar.Get(), GameTexts::GetText(improve ? "CHARACTER_IMPROVE" : "CHARACTER_VIEW"),
                 GameManager::GetDefaultH3Size() * 0.85f, {cw / 2, ch / 2, -0.1f},
                 engine::TextAnchor::MIDDLE_CENTER, engine::TextAlignment::CENTER);
    if (PurchaseDefaultButton* b = detailButton.Get()) {
        b->SetClickEvent(EventType::GAME_EVENT_SHOW_HERO_SHEET, id);
        if (detailButtonText.Get()) b->AddSwitchableComponent(detailButtonText.Get());
    }
    if (improve) {
        hasShiny = true;
        const float xs[3] = {cw / 4, cw / 2, 3 * cw / 4};
        for (size_t i = 0; i < 3; ++i)
            if (auto* fx = PrefabFactory::CreateWith<ShinyFX>(PrefabFactory::SHINY_FX)) {
                fx->Create(1.9f, 0.8f);
                fx->Object().SetParent(detailButton.bar.Get());
                // Behind the bar, so that the glow frames the label instead of covering it.
                fx->Object().transform.localPosition = {xs[i], ch / 2, 0.05f};
                // An effect that could not be created leaves its handle empty, and Update skips
                // it.
                shinyFX[i] = fx->Object().Handle();
            }
    }

    weaponButton = MakeBarButton(self, {x0 + cw + 32, -16, -0.1f}, BLUE_BAR, cw, ch, scale, tz, 0.15f);
    visualWeaponID = hero ? hero->weaponSelectedID : 0;
    visualWeaponDamage = RoundedDamage(heroData->weapon);
    // The offset 47.2 is what PlaceWeaponRow computes from the default icon size: 192 * 0.45 / 2 +
    // 4.
    weaponButtonText = MakeText(weaponButton.bar.Get(), HUDManager::GetNumberText(visualWeaponDamage),
                                GameManager::GetDefaultH3Size() * 0.85f, {cw / 2 + 47.2f, ch / 2, -0.1f},
                                engine::TextAnchor::MIDDLE_CENTER, engine::TextAlignment::CENTER,
                                PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB);
    // Made without its picture and at a provisional place; PlaceWeaponRow below supplies both.
    weaponButtonIcon = MakeSprite("", weaponButton.bar.Get(), {0, ch / 2, -0.1f}, wepaonIconScale);
    if (PurchaseDefaultButton* b = weaponButton.Get()) {
        b->SetClickEvent(EventType::GAME_EVENT_SHOW_UPGRADE_WEAPON, heroData->weapon);
        if (weaponButtonText.Get()) b->AddSwitchableComponent(weaponButtonText.Get());
    }
    PlaceWeaponRow();

    // Equipment slots, below the portrait.
    UpdateCategoryAvailable();
    // A third of the portrait's width less the spacer, so the slots line up under it: with s = 16
    // and P = 0.9 each is 88.8 wide.
    const float sw = (312 - s) * P / 3;
    const float sh = 64 * c;
    for (int i = 0; i < 3; ++i) {
        const auto u = static_cast<size_t>(i);
        equipmentButton[u] = MakeBarButton(self, {-s / 2 + static_cast<float>(i) * sw, -16, -0.1f}, BLUE_BAR,
                                           sw, sh, scale, tz, 0.18f);
        equipmentIcon[u] =
            MakeSprite(kSlotDefaultIcon[i], equipmentButton[u].bar.Get(), {sw / 2, sh / 2, -0.1f}, 0.5f * P);
        if (PurchaseDefaultButton* b = equipmentButton[u].Get()) {
            if (equipmentIcon[u].Get()) b->AddSwitchableComponent(equipmentIcon[u].Get());
            b->SetDisabledClickText(GameTexts::GetText("INFO_CRAFTING_ITEM_NOT_PRODUCED"));
        }
        SetEnabled(equipmentButton[u], equipmentCategoryAvailable[u]);
        CraftingManager* cm = Crafting();
        // Without a record or crafting manager the slot counts as empty and keeps its default
        // icon.
        SetSlot(i, hero && cm ? cm->GetCraftingByID(SelectedItemID(*hero, i)) : nullptr);
    }
}

// Puts an item, or null for an empty slot, into slot i. The pointer is remembered because Update
// compares against it to notice a new choice. Clicking an empty slot opens the dialog on the first
// unlocked item of its category.
void ComponentCharacter::SetSlot(int i, CraftingData* item) {
    const auto u = static_cast<size_t>(i);
    equipmentCraftingData[u] = item;
    if (item)
        SetSprite(equipmentIcon[u], "GFX/" + item->gfxSmall, CRAFT_ICON_SCALE * portraitScale);
    else
        SetSprite(equipmentIcon[u], kSlotDefaultIcon[i], 0.5f * portraitScale);
    if (PurchaseDefaultButton* b = equipmentButton[u].Get())
        b->SetClickEvent(EventType::GAME_EVENT_SHOW_CRAFTING_MENU_FROM_CHARACTER,
                         item ? item : firstEquippable[u], heroID);
}

// Centres icon and damage number as a pair, 8 apart. The text sits 47.2 right of the middle and
// the icon half the text's width plus 4 left of it, so the margins at both ends are equal. It
// measures the text as it stands, so a new number must be set before the call.
void ComponentCharacter::PlaceWeaponRow() {
    const float cw = confirmButtonWidth;
    const float ch = confirmButtonHeight;
    const float tw = Measured(weaponButtonText).x;
    MenuText::Place(weaponButtonText, {cw / 2 + weaponIconSize * wepaonIconScale / 2 + 4, ch / 2, -0.1f});
    engine::SceneObject* icon = weaponButtonIcon.Get();
    if (!icon) return;
    icon->transform.localPosition = {cw / 2 - tw / 2 - 4, ch / 2, -0.1f};
    auto* renderer = icon->GetComponent<engine::SpriteRenderer>();
    SpriteResourceManager* srm = GM() ? GM()->GetSRM() : nullptr;
    // With no weapon or no sprite manager the picture is cleared, so the previous weapon's icon
    // does not linger.
    if (renderer)
        renderer->sprite = srm && heroData->weapon ? srm->GetWeapon(heroData->weapon->gfxFileIcon) : nullptr;
}

// Starts from all false and null, so without a crafting manager every slot counts as unavailable.
// It fills just the two arrays; the buttons' enabled state and click targets are applied by Create
// and SetSlot.
void ComponentCharacter::UpdateCategoryAvailable() {
    equipmentCategoryAvailable = {};
    firstEquippable = {};
    CraftingManager* cm = Crafting();
    if (!cm) return;
    for (CraftingData& cd : cm->craftingList) {
        if (!cd.unlocked) continue;
        for (size_t i = 0; i < 3; ++i)
            if (cd.category == kSlotCategory[i] && !equipmentCategoryAvailable[i]) {
                equipmentCategoryAvailable[i] = true;
                // Points into the manager's own list, so it holds only as long as the list keeps
                // its elements in place. The first match in list order wins.
                firstEquippable[i] = &cd;
            }
    }
}

std::string ComponentCharacter::GetAttributeImage(int v) const {
    switch (v) {
        case 0:
            return "GFX/Menu/icons_chara_heart_96";
        case 1:
            return "GFX/Menu/icons_chara_energy_96";
        default:
            return "GFX/Menu/icons_chara_crit2_96";
    }
}

std::string ComponentCharacter::GetAttributeText(int v) const {
    const HeroUpgradeData* h = Hero();
    if (!h) return "";
    switch (v) {
        case 0:
            return HUDManager::GetNumberText(h->GetAttribute(Attr::LIFE));
        case 1:
            return HUDManager::GetNumberText(h->GetAttribute(Attr::ENDURANCE));
        default:
            // Each combat point is worth a tenth of a percent: 15 points give 1.5.
            return "+ " +
                   HUDManager::GetNumberText1Digit(static_cast<float>(h->GetAttribute(Attr::COMBAT)) * 0.1f) +
                   "%";
    }
}

std::string ComponentCharacter::GetAttributeDescText(int v) const {
    const HeroUpgradeData* h = Hero();
    if (!h) return "";
    switch (v) {
        case 0:
            return PerSecond(*h, Attr::LIFE);
        case 1:
            return PerSecond(*h, Attr::ENDURANCE);
        default:
            return "";
    }
}

void ComponentCharacter::UpdateAttribute(int i) {
    // Update asks for column 2 even on a narrow card that shows two columns; this check turns that
    // into a no-op.
    if (i < 0 || i >= attributesShown) return;
    const auto u = static_cast<size_t>(i);
    MenuText::SetText(attributeText[u], GetAttributeText(i));
    MenuText::SetText(attributeDesc[u], GetAttributeDescText(i));
}

void ComponentCharacter::Update(float dt) {
    HeroUpgradeData* hero = Hero();
    // Leaves the card as last drawn while there is no record.
    if (!hero) return;
    const int regen = hero->GetAttribute(Attr::REGENERATION);
    // The sum stands for both attributes the column shows, so a rise in either one triggers the
    // redraw.
    if (hero->GetAttribute(Attr::LIFE) + regen != visualHealthChecksum) {
        UpdateAttribute(0);
        visualHealthChecksum = hero->GetAttribute(Attr::LIFE) + regen;
    }
    if (hero->GetAttribute(Attr::ENDURANCE) + regen != visualStaminaChecksum) {
        UpdateAttribute(1);
        visualStaminaChecksum = hero->GetAttribute(Attr::ENDURANCE) + regen;
    }
    if (hero->GetAttribute(Attr::COMBAT) != visualCritChecksum) {
        UpdateAttribute(2);
        visualCritChecksum = hero->GetAttribute(Attr::COMBAT);
    }

    if (hero->improvementsAvailable != visualImprovementsAvailable) {
        visualImprovementsAvailable = hero->improvementsAvailable;
        MenuText::SetText(improvementsText, HUDManager::GetNumberText(visualImprovementsAvailable));
        // Once the last point is spent the glow is told to shrink away and the button offers
        // viewing instead of improving.
        if (visualImprovementsAvailable <= 0) {
            for (const engine::ObjectHandle& h : shinyFX)
                if (engine::SceneObject* o = h.Get())
                    if (auto* fx = o->GetComponent<ShinyFX>()) fx->SetForceScaleDown();
            MenuText::SetText(detailButtonText, GameTexts::GetText("CHARACTER_VIEW"));
        }
    }

    if (hero->weaponSelectedID != visualWeaponID) {
        visualWeaponID = hero->weaponSelectedID;
        WeaponManager* wm = GM() ? GM()->GetWeaponManager() : nullptr;
        heroData->weapon = wm ? wm->GetWeaponByID(visualWeaponID) : nullptr;
        // The click event carries the weapon pointer, so it has to be set again or the button
        // would still open the previous weapon's card.
        if (PurchaseDefaultButton* b = weaponButton.Get())
            b->SetClickEvent(EventType::GAME_EVENT_SHOW_UPGRADE_WEAPON, heroData->weapon);
        // Needed here for the new icon, since the damage check below does nothing when both
        // weapons round to the same number.
        PlaceWeaponRow();
    }
    const int damage = RoundedDamage(heroData->weapon);
    if (damage != visualWeaponDamage) {
        visualWeaponDamage = damage;
        MenuText::SetText(weaponButtonText, HUDManager::GetNumberText(damage));
        // Comes after the new text, because a wider or narrower number shifts the icon.
        PlaceWeaponRow();
    }

    const WeaponData* weapon = heroData->weapon;
    if (weapon && weapon->level >= 0) {
        const float c = aspectCorrection;
        // A weapon at GetMaxLevel() - 1 gets no badge however much is in stock: with a maximum of
        // 10, level 8 can still show it and level 9 cannot.
        if (weapon->CanAffordUpgrade() && weapon->level < weapon->GetMaxLevel() - 1) {
            // The badge is created at scale 0 the first time it is needed and then kept; later it
            // just shrinks to 0 and grows again.
            if (!hasWeaponUpgradeBadge) {
                weaponUpgradeBadge =
                    MakeSprite("GFX/HUD/new_level2", weaponButton.bar.Get(),
                               {confirmButtonWidth - 56 * c, confirmButtonHeight - 20 * c, -0.1f}, 0);
                hasWeaponUpgradeBadge = true;
            }
            // At 6 per second the badge takes a sixth of a second to grow in full, and the clamp
            // keeps a long frame from overshooting.
            weaponUpgradeBatchStatus = std::min(weaponUpgradeBatchStatus + 6 * dt, 1.0f);
        } else if (hasWeaponUpgradeBadge) {
            weaponUpgradeBatchStatus = std::max(weaponUpgradeBatchStatus - 6 * dt, 0.0f);
        }
        if (engine::SceneObject* badge = weaponUpgradeBadge.Get()) {
            const float bs = weaponUpgradeBatchStatus * 0.5f * c;
            badge->transform.localScale = {bs, bs, 1};
        }
    }

    CraftingManager* cm = Crafting();
    // Compares item pointers, so a slot is redrawn when the hero's choice changes and not on every
    // frame.
    for (int i = 0; i < 3; ++i) {
        CraftingData* item = cm ? cm->GetCraftingByID(SelectedItemID(*hero, i)) : nullptr;
        if (item != equipmentCraftingData[static_cast<size_t>(i)]) SetSlot(i, item);
    }
}

void ComponentCharacter::Dispose() {
    DisposeButton(detailButton);
    DisposeButton(weaponButton);
    for (BarButton& b : equipmentButton) DisposeButton(b);
}

// Passes the call to the buttons alone; one that does not exist comes back as null and is skipped.
// Hide mirrors this, so a new button has to be added to both lists and to Dispose.
void ComponentCharacter::Show() {
    for (PurchaseDefaultButton* b : {detailButton.Get(), weaponButton.Get(), equipmentButton[0].Get(),
                                     equipmentButton[1].Get(), equipmentButton[2].Get()})
        if (b) b->Show();
}

void ComponentCharacter::Hide() {
    for (PurchaseDefaultButton* b : {detailButton.Get(), weaponButton.Get(), equipmentButton[0].Get(),
                                     equipmentButton[1].Get(), equipmentButton[2].Get()})
        if (b) b->Hide();
}
