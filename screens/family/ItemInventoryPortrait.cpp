/*
 * Builds a hero's portrait card: the id picks the picture, and the card's width alone sets its
 * size and place.
 */
#include "screens/family/ItemInventoryPortrait.h"

#include "screens/family/UpgradeParts.h"

const char* ItemInventoryPortrait::PortraitFor(HeroData::HeroID id) {
    switch (id) {
        case HeroData::HeroID::DAUGHTER:
            return "GFX/Menu/portrait_kid_320x224";
        case HeroData::HeroID::DAD:
            return "GFX/Menu/portrait_dad_320x224";
        case HeroData::HeroID::MOM:
            return "GFX/Menu/portrait_mom_320x224";
        case HeroData::HeroID::NONE:
            return "";
    }
    return "";
}

void ItemInventoryPortrait::Create(HeroData::HeroID id, float w, float h, float tz, float s) {
    BaseItem::Create(w, h, tz);
    heroId = id;
    touchScale = s;
    // One factor from the width serves both axes, so the picture keeps its proportions whatever h
    // is; w = 256 gives 0.85.
    familyScale = {0.85f * w / 256, 0.85f * w / 256, 1};
    heroSprite = UpgradeParts::Sprite(PortraitFor(id), &Object(), {0.5f * width, -4 * w / 256, 0}, 1);
    if (engine::SceneObject* o = heroSprite.Get()) o->transform.localScale = familyScale;
}
