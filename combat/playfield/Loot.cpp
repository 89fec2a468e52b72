/*
 * Draws one loot item. Create copies the model into the view, picks size and offset by type and
 * builds two child objects, the picture and its ground shadow. Update then runs the model first
 * and copies its position, height, scale and blink state to those children, so what is drawn
 * belongs to the step just taken. Removal is not decided here: the model raises removeMe and the
 * loot manager reads it after Update. Create has to run before the first Update, since the handles
 * are empty until then.
 */
#include "combat/playfield/Loot.h"

#include "combat/playfield/LootManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/playfield/SpriteFX.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

// The switch names each enumerator and has no default, so a compiler that checks enum switches can
// point at a type added without a picture. Paths do not mirror the enum names: VEGGY types use the
// veggie_B pictures, SPORE types the veggie_A ones.
const char* Loot::GetSpritePath(LootData::LootType lt) {
    using LT = LootData::LootType;
    switch (lt) {
        case LT::FLESH_1:
            return "GFX/Loot/Level/loot_drop_meat_01";
        case LT::FLESH_2:
            return "GFX/Loot/Level/loot_drop_meat_02";
        case LT::FLESH_3:
            return "GFX/Loot/Level/loot_drop_meat_03";
        case LT::FLESH_4:
            return "GFX/Loot/Level/loot_drop_meat_04";
        case LT::FISH_1:
            return "GFX/Loot/Level/loot_drop_fish_01";
        case LT::FISH_2:
            return "GFX/Loot/Level/loot_drop_fish_02";
        case LT::FISH_3:
            return "GFX/Loot/Level/loot_drop_fish_03";
        case LT::FISH_4:
            return "GFX/Loot/Level/loot_drop_fish_04";
        case LT::VEGGY_1:
            return "GFX/Loot/Level/loot_drop_veggie_B01";
        case LT::VEGGY_2:
            return "GFX/Loot/Level/loot_drop_veggie_B02";
        case LT::VEGGY_3:
            return "GFX/Loot/Level/loot_drop_veggie_B03";
        case LT::VEGGY_4:
            return "GFX/Loot/Level/loot_drop_veggie_B04";
        case LT::COMMANDER_1:
            return "GFX/Loot/Level/loot_drop_commander_01";
        case LT::COMMANDER_2:
            return "GFX/Loot/Level/loot_drop_commander_02";
        case LT::COMMANDER_3:
            return "GFX/Loot/Level/loot_drop_commander_03";
        case LT::COMMANDER_4:
            return "GFX/Loot/Level/loot_drop_commander_04";
        case LT::SPORE_1:
            return "GFX/Loot/Level/loot_drop_veggie_A01";
        case LT::SPORE_2:
            return "GFX/Loot/Level/loot_drop_veggie_A02";
        case LT::SPORE_3:
            return "GFX/Loot/Level/loot_drop_veggie_A03";
        case LT::EGG_1:
            return "GFX/Loot/Level/loot_drop_fishegg_01";
        case LT::EGG_2:
            return "GFX/Loot/Level/loot_drop_fishegg_02";
        case LT::EGG_3:
            return "GFX/Loot/Level/loot_drop_fishegg_03";
        case LT::COMMANDER_REWARD_CRYSTALS:
            return "GFX/Loot/Level/loot_reward_commander_01";
        case LT::COMMANDER_REWARD_TECH:
            return "GFX/Loot/Level/loot_reward_commander_02";
        case LT::COMMANDER_REWARD_TECH_WEAPON_AXE:
            return "GFX/Loot/Level/loot_reward_commander_02_axe";
        case LT::COMMANDER_REWARD_TECH_WEAPON_GUN:
            return "GFX/Loot/Level/loot_reward_commander_02_gun";
        case LT::COMMANDER_REWARD_TECH_WEAPON_PIN:
            return "GFX/Loot/Level/loot_reward_commander_02_rollpin";
        case LT::COMMANDER_REWARD_RECIPE:
            return "GFX/Loot/Level/loot_reward_commander_03";
        case LT::COMMANDER_REWARD_DUPLICATE_WEAPONS:
            return "GFX/Loot/Level/loot_reward_commander_04";
        case LT::CRYSTAL:
            return "GFX/Loot/Level/loot_drop_crystal";
        case LT::ALIEN_TECH:
            return "GFX/Loot/Level/loot_drop_alientech3";
        case LT::CRAFTING_NORMAL:
            return "GFX/Loot/Level/loot_drop_alientech_yellow";
        case LT::CRAFTING_RARE:
            return "GFX/Loot/Level/loot_drop_alientech_blue";
        case LT::CRAFTING_LEGENDARY:
            return "GFX/Loot/Level/loot_drop_alientech_purple";
        case LT::NONE:
        case LT::REGULAR_LOOT_END:
        case LT::COMMANDER_LOOT_START:
            break;
    }
    // Reached by NONE and the two range markers, and by a number cast to LootType that matches no
    // case.
    return "";
}

void Loot::Create(const LootData& ld, LootManager* p) {
    lootData = ld;
    // The assignment above also copied ld's own unit, so the link back to this view has to be set
    // after it.
    lootData.unit = engine::Ref<Loot>(this);
    parent = engine::Ref<LootManager>(p);
    visualOffsetY = 24;
    scaleMultiplier = 1;
    using LT = LootData::LootType;
    if (ld.lType == LT::ALIEN_TECH) {
        visualOffsetY = 12;
        scaleMultiplier = 0.9f;
    } else if (ld.lType == LT::CRAFTING_NORMAL || ld.lType == LT::CRAFTING_RARE ||
               ld.lType == LT::CRAFTING_LEGENDARY) {
        visualOffsetY = 12;
        scaleMultiplier = 0.8f;
    }
    // The item's picture comes straight from its file, the shared shadow through the cache.
    lootSprite = spritefx::MakeChild(*this, GetSpritePath(ld.lType), false);
    if (engine::SceneObject* s = lootSprite.Get()) {
        if (auto* r = s->GetComponent<engine::SpriteRenderer>()) mySprite = r->sprite;
        s->name = "LootSprite";
        // At height 0 the picture has the same y as the shadow, so a landed item rests on it. The
        // z values differ by 0.1 to keep the two at separate depths.
        s->transform.localPosition = {0, lootData.h - visualOffsetY, 0};
    }
    shadowSprite = spritefx::MakeChild(*this, "GFX/Loot/Level/loot_shadow_01", true);
    if (engine::SceneObject* s = shadowSprite.Get()) {
        s->name = "LootShadow";
        s->transform.localPosition = {0, -visualOffsetY, 0.1f};
    }
    // Stays false if the shadow could not be made, which spares Update the clean-up.
    hasShadow = shadowSprite.IsValid();
    visualBlinkState = false;
}

void Loot::Update(float dt) {
    lootData.Update(dt);
    const LootData& ld = lootData;
    // The z is worked out again on each step because y changes too, once the item flies to its
    // collector.
    Object().transform.localPosition = {ld.x, ld.y, PlayfieldManager::GetObjectZOrder(ld.y)};
    // Scale 0 hides picture and shadow during the delay. Afterwards a fully grown crafting item
    // shows at 0.85 * 0.8 = 0.68.
    const float s = ld.startDelay > 0 ? 0 : ld.scale * scaleMultiplier;
    if (engine::SceneObject* sprite = lootSprite.Get()) {
        sprite->transform.localPosition = {0, ld.h - visualOffsetY, 0};
        sprite->transform.localScale = {s, s, 1};
    }
    if (engine::SceneObject* shadow = shadowSprite.Get()) {
        // The shadow ignores h, so it stays at ground level while the picture rises and falls.
        shadow->transform.localPosition = {0, -visualOffsetY, 0.1f};
        shadow->transform.localScale = {s, s, 1};
    }

    // The colour is written only when the state flips. Collection turns the blink off, so an item
    // caught in its pale phase flies in full colour.
    const bool blink = !ld.collected && LootData::IsBlinking(ld.removeTimer);
    if (blink != visualBlinkState) {
        visualBlinkState = blink;
        engine::SceneObject* sprite = lootSprite.Get();
        if (auto* r = sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr)
            r->color = blink ? engine::Color{1, 0.9f, 0.9f, 0.5f} : engine::Color{1, 1, 1, 1};
    }

    // pulsing ends with the last bounce, and hasShadow makes this run once. An item taken in
    // mid-bounce keeps pulsing set, because the model skips its bounce code from then on, so its
    // shadow shrinks along with it during the flight.
    if (!ld.pulsing && hasShadow) {
        if (engine::SceneObject* shadow = shadowSprite.Get()) shadow->Destroy();
        shadowSprite = {};
        hasShadow = false;
    }
}
