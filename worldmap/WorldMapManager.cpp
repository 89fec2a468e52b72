#include "worldmap/WorldMapManager.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "hud/InfoTouchText.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"

namespace {

using ST = WorldMapSelectable::SelectableType;

}  // namespace

const std::array<WorldMapManager::LayoutEntry, WorldMapManager::LAYOUT_COUNT>& WorldMapManager::Layout() {
    static const std::array<LayoutEntry, LAYOUT_COUNT> layout{{
        {ST::PRODUCTION_1, -1, 149, 110},
        {ST::PRODUCTION_2, -1, 273, 66},
        {ST::WEAPON_SHOP, -1, 284, 375},
        {ST::STORAGE, -1, 112, 275},
        {ST::SHOP, -1, 451, 149},
        {ST::HOME, -1, 456, 305},
        {ST::LEVEL_ZONE, 0, 793, 103},
        {ST::LEVEL_ZONE, 1, 988, 360},
        {ST::LEVEL_ZONE, 2, 712, 459},
        {ST::LEVEL_ZONE, 3, 1523, 106},
        {ST::LEVEL_ZONE, 4, 961, 774},
        {ST::LEVEL_ZONE, 5, 717, 889},
        {ST::LEVEL_ZONE, 6, 1250, 937},
        {ST::LEVEL_ZONE, 7, 1813, 312},
        {ST::LEVEL_ZONE, 8, 1653, 764},
        {ST::LEVEL_ZONE, 9, 1803, 930},
    }};
    return layout;
}

void WorldMapManager::Create() {
    worldMapSelectables.clear();
    defaultScale = GameManager::instance ? GameManager::instance->GetDefaultScale() : 1.0f;
    const float zoom = INITIAL_SCALE_MULTIPLIER * defaultScale;
    cityScale = {zoom, zoom, 1};
    cityPosition = {0, 0, 0};
    if (InputControlManager* icm = InputControlManager::instance)
        icm->Register(this, 0, 0, static_cast<float>(engine::Screen::Width()),
                      static_cast<float>(engine::Screen::Height()), InputControlManager::WORLD_MAP_Z);
}

void WorldMapManager::Dispose() {
    if (InputControlManager* icm = InputControlManager::instance) icm->Unregister(this);
}

void WorldMapManager::Update(float dt) {}

WorldMapSelectable* WorldMapManager::GetSelectableByID(WorldMapSelectable::SelectableType st) const {
    for (const engine::ObjectHandle& h : worldMapSelectables) {
        const engine::SceneObject* object = h.Get();
        if (!object) continue;
        if (auto* selectable = object->GetComponent<WorldMapSelectable>();
            selectable && selectable->selectableType == st)
            return selectable;
    }
    return nullptr;
}

int WorldMapManager::GetClosestLayoutIndex(float x, float y, bool productionUnlocked) {
    int best = -1;
    float bound = HIT_BOUND;
    for (int i = 0; i < LAYOUT_COUNT; ++i) {
        const LayoutEntry& e = Layout()[static_cast<size_t>(i)];
        const float w = e.type == ST::PRODUCTION_2 && !productionUnlocked ? LOCKED_PRODUCTION_WEIGHT : 1.0f;
        const float dx = e.x - x, dy = e.y + TOUCH_OFFSET_Y - y;
        const float d = w * (dx * dx + dy * dy);
        if (d < bound) {
            best = i;
            bound = d;
        }
    }
    return best;
}

engine::Vec2 WorldMapManager::ScreenToMap(float px, float py) const {
    return {(px - cityPosition.x) / cityScale.x, (py - cityPosition.y) / cityScale.y};
}

bool WorldMapManager::IsAreaUnlocked(int zone) {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    if (!pd || zone < 0 || zone >= static_cast<int>(LevelProgressManager::areaUnlockBorders.size()))
        return false;
    if (pd->totalStarsCollected < LevelProgressManager::areaUnlockBorders[static_cast<size_t>(zone)])
        return false;
    if (zone > 0) return true;
    const TutorialManager* tm = gm->GetTutorialManager();
    return tm && tm->HasTutorialQuestSolved(TutorialData::TutorialQuest::TUTORIAL_QUEST_SELL_FOOD);
}

bool WorldMapManager::OnClick(float x, float y, int touchID) {
    GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    if (!gm || !pd) return true;
    const engine::Vec2 m = ScreenToMap(x, y);
    const int index = GetClosestLayoutIndex(m.x, m.y, pd->productionUnlocked);
    if (index < 0) return true;
    const LayoutEntry& e = Layout()[static_cast<size_t>(index)];
    if (e.zone < 0) return true;
    if (IsAreaUnlocked(e.zone))
        gm->CreateMenuLevelSelect(e.zone);
    else
        ShowLockedTip(e);
    if (SoundManager* sound = gm->GetSoundManager()) sound->PlaySFX(SoundManager::SFX::ENTER_BUILDING);
    return true;
}

void WorldMapManager::ShowLockedTip(const LayoutEntry& e) {
    auto* tip = PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT);
    if (!tip) return;
    const std::string text =
        e.zone > 0 ? GameTexts::GetText("COLLECT_STARS_TO_UNLOCK") : GameTexts::GetText("AREA_NOT_AVAILABLE");
    const int border = LevelProgressManager::areaUnlockBorders[static_cast<size_t>(e.zone)];
    tip->Create(GameTexts::Replace(text, "$NUMBER", HUDManager::GetNumberText(border)), "",
                cityPosition.x + e.x * cityScale.x,
                cityPosition.y + e.y * cityScale.y + defaultScale * LOCKED_TIP_OFFSET, TIP_Z);
    tip->SetAutoTimeout(LOCKED_TIP_SECONDS);
    tip->Object().transform.localPosition = {0, 0, 0};
    tip->Object().transform.localScale = {1, 1, 1};
}
