#include "combat/units/Squad.h"

#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Hero.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"

void Squad::CreateSquad(float targetX, float targetY, PlayfieldManager* pm) {
    parent = engine::Ref<PlayfieldManager>(pm);
    x = targetX;
    y = targetY;
    squadData[0].Create(HeroData::HeroID::DAUGHTER, x, y);
    squadData[1].Create(HeroData::HeroID::MOM, x + 30, y + 45);
    squadData[2].Create(HeroData::HeroID::DAD, x - 30, y + 45);
    droneData.x = targetX;
    droneData.y = targetY;
    selectedSquadMember = 0;
    SelectSquadMember(0);
    UpdateCentre();

    engine::SceneObject* holder = pm ? pm->mapHolder.Get() : nullptr;
    for (HeroData& hd : squadData) {
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::HERO);
        if (!object) continue;
        object->SetParent(holder);
        object->transform.localPosition = {hd.x, hd.y, 1};
        object->transform.localScale = {1, 1, 1};
        if (Hero* hero = object->GetComponent<Hero>()) {
            hero->Create(&hd, this);
            hd.unit = engine::Ref<Hero>(hero);
        }
    }
}

void Squad::Update(float dt) {
    if (!setDown_) {
        setDown_ = true;
        const GameManager* gm = GameManager::instance;
        if (PlayfieldManager* pf = parent.Get(); pf && !(gm && gm->IsTutorialRunning()))
            pf->SetControlElementsVisibility(true);
    }
    for (HeroData& hd : squadData) {
        if (Hero* hero = hd.unit.Get())
            hero->Object().transform.localPosition = {hd.x, hd.y + hd.h,
                                                      PlayfieldManager::GetObjectZOrder(hd.y)};
    }
    UpdateCentre();
}

void Squad::Move(float dx, float dy, float sqrDist) {
    if (sqrDist <= 25) return;
    for (HeroData& hd : squadData) {
        hd.x += dx;
        hd.y += dy;
    }
    if (std::abs(dx) >= 0.01f || std::abs(dy) >= 0.01f)
        squadData[static_cast<size_t>(selectedSquadMember)].angle = -std::atan2(dy, dx) + 1.5707964f;
    UpdateCentre();
}

int Squad::SelectSquadMember(float clickX, float clickY) { return -1; }

void Squad::SelectSquadMember(int m) {
    if (m < 0 || m > 2) return;
    selectedSquadMember = m;
    for (size_t i = 0; i < squadData.size(); ++i) squadData[i].isSelected = static_cast<int>(i) == m;
}

HeroData* Squad::GetSquadDataByID(HeroData::HeroID id) {
    for (HeroData& hd : squadData)
        if (hd.heroUnitID == id) return &hd;
    return nullptr;
}

void Squad::UpdateCentre() {
    x = (squadData[0].x + squadData[1].x + squadData[2].x) / 3;
    y = (squadData[0].y + squadData[1].y + squadData[2].y) / 3;
}
