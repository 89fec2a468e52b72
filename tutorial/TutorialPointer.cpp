#include "tutorial/TutorialPointer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/playfield/PlayfieldManager.h"
#include "core/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "state/CraftingManager.h"
#include "state/FoodProductionManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/MenuSprites.h"

namespace {

using PL = TutorialPointer::PointerLocation;
using TQ = TutorialData::TutorialQuest;

// The two recipes whose ingredients the early kitchen and level pointers look for.
constexpr int kFirstRecipe = 1;
constexpr int kThirdRecipe = 3;
// The first kitchen's production line.
constexpr int kFirstLine = 0;
// The difficulties beaten at which the world-map pointers guide the player without a quest.
constexpr int kFirstLoop = 1;
constexpr int kSecondLoop = 2;
// Productions after a mission from which the second loop sends the player back to a mission.
constexpr int kProductionsBeforeNextMission = 5;
// Slots of the first kitchen above which its exit pointer shows during the produce quest.
constexpr int kExitPointerSlots = 2;

bool Any(TQ q, std::initializer_list<TQ> of) { return std::find(of.begin(), of.end(), q) != of.end(); }

bool RecipeReady(const GameManager& gm, int id) {
    const RecipeData* rd = gm.recipeManager ? gm.recipeManager->GetRecipeByID(id) : nullptr;
    return rd && gm.warehouseManager && gm.warehouseManager->CheckWarehouseForRecipe(*rd);
}

// The squad member a family pointer stands for: the dad is the third, the mom the second.
int SquadIndexOf(PL pl) {
    if (pl == PL::FAMILY_DAD) return 2;
    if (pl == PL::FAMILY_MOM) return 1;
    return 0;
}

}  // namespace

// --- life cycle ---

void TutorialPointer::Create(float rot, PointerLocation pl) {
    rotation = rot;
    pointerLocation = pl;
    pointingRange = 25;
    arrowScale = {0, 0, 1};
    arrowPosition = {0, 0, 0};
    arrowTimer += rot / 450 * std::numbers::pi_v<float>;
    if (engine::SceneObject* old = arrow.Get()) old->Destroy();
    arrow = {};
    arrowComponent = {};
    if (engine::SceneObject* hand =
            MenuSprites::MakeSprite(HAND_SPRITE, &Object(), arrowPosition, arrowScale)) {
        hand->transform.localRotation = rot;
        arrow = hand->Handle();
        if (auto* renderer = hand->GetComponent<engine::SpriteRenderer>())
            arrowComponent = engine::Ref<engine::SpriteRenderer>(renderer);
    }
}

// --- per frame ---

void TutorialPointer::Update(float dt) {
    arrowTimer += dt;
    const float s = std::sin(SWING_SPEED * arrowTimer);
    const float a = rotation * std::numbers::pi_v<float> / 180;
    arrowPosition = {pointingRange * s * std::cos(a), pointingRange * s * std::sin(a), 0};

    if (moveOut) {
        arrowStatus = std::max(0.0f, arrowStatus - FADE_SPEED * dt);
        if (arrowStatus <= 0 && removeMe && !Object().IsDestroyPending()) Object().Destroy();
    } else {
        const float target = CheckVisibleCondition() ? 1.0f : 0.0f;
        const float step = FADE_SPEED * dt;
        arrowStatus = arrowStatus < target ? std::min(target, arrowStatus + step)
                                           : std::max(target, arrowStatus - step);
    }

    arrowScale = {HAND_SCALE * arrowStatus, HAND_SCALE * arrowStatus, 1};
    if (engine::SceneObject* hand = arrow.Get()) {
        hand->transform.localScale = arrowScale;
        hand->transform.localPosition = arrowPosition;
    }
}

// --- owner's controls ---

void TutorialPointer::SetManualToggle(bool b) {
    hasManualToggle = true;
    manualToggle = b;
}

void TutorialPointer::TriggerRemoveMe() {
    moveOut = true;
    removeMe = true;
}

// --- visibility ---

bool TutorialPointer::CheckVisibleCondition() const {
    if (hasManualToggle) return manualToggle;
    return VisibleByRule(pointerLocation, GatherFacts());
}

bool TutorialPointer::VisibleByRule(PointerLocation pl, const Facts& f) {
    const TQ q = f.quest;
    const int p = f.questProgress;
    const bool calm = q == TQ::TUTORIAL_QUEST_NONE && !f.resultScreen && !f.tutorialScreen;
    const int hd = f.highestDifficultyBeaten;
    const bool r1 = f.recipe1Ready, r3 = f.recipe3Ready;
    const bool afford = f.affordWeaponUpgrade;
    const int pm = f.postMissionProduction;
    switch (pl) {
        case PL::NONE:
        case PL::ATTACK_NORMAL:
        case PL::ATTACK_SPECIAL:
        case PL::MOVEMENT_STICK:
        case PL::FAMILY_INFO:
            return false;
        case PL::TUTORIAL_DIALOG:
            return true;
        case PL::LEVEL_SELECTION:
            return q == TQ::TUTORIAL_QUEST_START_LEVEL ||
                   (calm && hd == kFirstLoop && (!r1 || (f.upgradeWeaponsSolved && pm > 0))) ||
                   (calm && hd == kSecondLoop && ((!r1 && !r3) || pm >= kProductionsBeforeNextMission) &&
                    !afford);
        case PL::KITCHEN:
            return Any(q, {TQ::TUTORIAL_QUEST_PRODUCE_FOOD, TQ::TUTORIAL_QUEST_UPGRADE_RECIPES,
                           TQ::TUTORIAL_QUEST_NEW_RECIPE}) ||
                   (calm && hd == kFirstLoop && f.slotsAvailable >= 1 && r1 && f.craftTurretSolved &&
                    (!f.upgradeWeaponsSolved || pm <= 0)) ||
                   (calm && hd == kSecondLoop && f.slotsAvailable >= 2 &&
                    pm < kProductionsBeforeNextMission && (r1 || r3) && !afford);
        case PL::WORKSHOP:
            return Any(q, {TQ::TUTORIAL_QUEST_UPGRADE_WEAPONS, TQ::TUTORIAL_QUEST_NEW_WEAPON,
                           TQ::TUTORIAL_QUEST_CRAFT_TURRET}) ||
                   (calm && hd == kSecondLoop && afford);
        case PL::HOME:
            return calm && hd == kSecondLoop && f.heroImprovementAvailable && !afford && (r1 || r3) &&
                   f.slotsAvailable < 2;
        case PL::STORAGE:
            return q == TQ::TUTORIAL_QUEST_VISIT_STORAGE;
        case PL::SHOP:
            return q == TQ::TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT;
        case PL::FAMILY_DAD:
        case PL::FAMILY_MOM:
        case PL::FAMILY_DAUGHTER:
            return !f.tutorialScreen && f.tutorialMovementUsed && f.requestedHero == SquadIndexOf(pl) &&
                   !f.requestedHeroSelected;
        case PL::RECIPE_PRODUCE:
            return q == TQ::TUTORIAL_QUEST_PRODUCE_FOOD && r1 && f.freeSlot;
        case PL::RECIPE_PRODUCED_EXIT_BUILDING:
            return q == TQ::TUTORIAL_QUEST_PRODUCE_FOOD && f.storageSlots > kExitPointerSlots &&
                   (!r1 || !f.freeSlot);
        case PL::RECIPE_INFO:
            return q == TQ::TUTORIAL_QUEST_UPGRADE_RECIPES && p == 0 && !f.upgradeScreen;
        case PL::RECIPE_UPGRADE:
            return q == TQ::TUTORIAL_QUEST_UPGRADE_RECIPES && p == 0 && !f.confirmDialog;
        case PL::WEAPON_INFO:
            return Any(q, {TQ::TUTORIAL_QUEST_UPGRADE_WEAPONS, TQ::TUTORIAL_QUEST_NEW_WEAPON}) && p == 0 &&
                   !f.upgradeScreen;
        case PL::WEAPON_UPGRADE:
            return q == TQ::TUTORIAL_QUEST_UPGRADE_WEAPONS && p == 0 && !f.confirmDialog;
        case PL::WEAPON_SELECT:
            return q == TQ::TUTORIAL_QUEST_NEW_WEAPON && p == 0;
        case PL::FREE_PRODUCTION_SLOT:
            return !f.freeSlot;
        case PL::CRAFTING_INFO:
            return q == TQ::TUTORIAL_QUEST_CRAFT_TURRET && p == 0 && !f.droneUpgradeScreen;
        case PL::CRAFTING_BUY:
            return q == TQ::TUTORIAL_QUEST_CRAFT_TURRET && p == 0 && !f.confirmDialog && f.turretKnown &&
                   f.turretLevel == 0;
        case PL::CRAFTING_ASSIGN:
            return q == TQ::TUTORIAL_QUEST_CRAFT_TURRET && p == 0 && !f.equipScreen && f.turretKnown &&
                   f.turretLevel != 0;
    }
    return false;
}

TutorialPointer::Facts TutorialPointer::GatherFacts() {
    Facts f;
    GameManager* gm = GameManager::instance;
    if (!gm) return f;
    f.resultScreen = gm->showLevelResultScreen;
    f.upgradeScreen = gm->showMenuUpgrade;
    f.confirmDialog = gm->showMenuConfirm;
    f.droneUpgradeScreen = gm->showMenuDroneUpgrade;
    f.equipScreen = gm->showMenuEquip;
    if (const TutorialManager* tm = gm->tutorialManager.get()) {
        f.quest = tm->currentTutorialQuest;
        f.questProgress = tm->tutorialQuestProgress;
        f.tutorialScreen = tm->tutorialScreen;
        f.postMissionProduction = tm->postMissionProductionStarted;
        f.upgradeWeaponsSolved = tm->HasTutorialSolved(TutorialData::TutorialEvent::TUTORIAL_UPGRADE_WEAPONS);
        f.craftTurretSolved = tm->HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_CRAFT_TURRET);
        f.tutorialMovementUsed = tm->tutorialMovementUsed;
    }
    if (const PlayerData* pd = gm->playerData.get()) {
        f.highestDifficultyBeaten = pd->highestDifficultyBeaten;
        f.heroImprovementAvailable =
            std::any_of(pd->heroUpgradeData.begin(), pd->heroUpgradeData.end(),
                        [](const HeroUpgradeData& h) { return h.improvementsAvailable >= 1; });
    }
    f.recipe1Ready = RecipeReady(*gm, kFirstRecipe);
    f.recipe3Ready = RecipeReady(*gm, kThirdRecipe);
    if (const FoodProductionManager* fpm = gm->foodProductionManager.get()) {
        f.freeSlot = fpm->IsProductionSlotAvailable(kFirstLine);
        f.slotsAvailable = fpm->GetProductionSlotsAvailable(kFirstLine);
        if (!fpm->foodProductionStorageSlots.empty()) f.storageSlots = fpm->foodProductionStorageSlots[0];
    }
    if (const HintManager* hm = gm->hintManager.get())
        f.affordWeaponUpgrade = hm->CanAffordBestWeaponUpgrade();
    if (CraftingManager* cm = gm->craftingManager.get())
        if (const CraftingData* turret =
                cm->GetCraftingByType(CraftingData::CraftingType::HELPER_AUTO_TURRET)) {
            f.turretKnown = true;
            f.turretLevel = turret->level;
        }
    if (const PlayfieldManager* pf = gm->playfieldManager.Get()) {
        f.requestedHero = pf->GetRequestedTutorialHero();
        f.requestedHeroSelected = pf->IsRequestedTutorialHeroSelected(f.requestedHero);
    }
    return f;
}
