// The guidance of the combat tutorial on the playfield: until the combat tutorial is cleared, a
// green marker pulses over the control the current lesson needs (the stick, the panel of the hero
// the drill asks for, the attack button it asks for), and pointing hands show the stick, the
// panels and the two attack buttons. The movement lesson sets the tutorial manager's
// tutorialMovementUsed.

#include <algorithm>
#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/MenuSprites.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using PL = TutorialPointer::PointerLocation;
using Mode = PlayfieldManager::TutorialPointerMode;

TutorialManager* Tutorials() {
    const GameManager* gm = GameManager::instance;
    return gm ? gm->tutorialManager.get() : nullptr;
}

// Pointers stand this far left of and below a panel, left of and above a button or the stick
// (reference pixels).
constexpr float kPointerAside = 16;
constexpr float kPanelPointerLeft = 172;
constexpr float kPointerAbove = 128;
// Depths of the pointers and of the marker, in front of the playfield.
constexpr float kPointerZ = -0.7f;
constexpr float kStickPointerZ = -0.5f;
constexpr float kMarkerZ = 2;
// Steps of the squad (map units per frame) that count as moving, and that advance the lesson; the
// seconds of movement that complete it.
constexpr float kMovingStep = 0.1f;
constexpr float kLessonStep = 1;
constexpr float kLessonTime = 0.5f;
// The push-the-stick demonstration: it starts pushing after 2 s, the hand shows after 1.5 s, the
// knob rises by up to 1.5 x 35 units, and the cycle restarts after 4.5 s.
constexpr float kDemoPushFrom = 2;
constexpr float kDemoPushLimit = 1.5f;
constexpr float kDemoPushSpeed = 35;
constexpr float kDemoRestart = 4.5f;
constexpr float kDemoHandFrom = 1.5f;
// Marker sizes over the stick, a panel, the attack button and the special-attack button.
constexpr float kStickMarkerScale = 2;
constexpr float kPanelMarkerScale = 1.3f;
constexpr float kAttackMarkerScale = 1.55f;
constexpr float kSpecialMarkerScale = 1.7f;
// The marker over a panel stands this far left of its centre.
constexpr float kPanelMarkerLeft = 60;

void Toggle(const engine::Ref<TutorialPointer>& p, bool on) {
    if (TutorialPointer* pointer = p.Get()) pointer->SetManualToggle(on);
}

void Place(const engine::Ref<TutorialPointer>& p, engine::Vec3 at) {
    if (TutorialPointer* pointer = p.Get()) pointer->Object().transform.localPosition = at;
}

}  // namespace

void PlayfieldManager::CreateTutorialGuidance() {
    const float s = scale;
    if (engine::SceneObject* marker = MenuSprites::MakeSprite("GFX/Dummy/tutorial_pointer", &Object(),
                                                              {0, 0, -0.1f}, {0, 0, 1}, {0.5f, 1, 0.5f, 1}))
        tutorialMarker = marker->Handle();
    const auto make = [&](float rot, PL pl, engine::Vec3 at) {
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::TUTORIAL_POINTER);
        TutorialPointer* pointer = object ? object->GetComponent<TutorialPointer>() : nullptr;
        if (!pointer) return engine::Ref<TutorialPointer>();
        pointer->Create(rot, pl);
        object->SetParent(&Object());
        object->transform.localPosition = at;
        object->transform.localScale = {s, s, 1};
        return engine::Ref<TutorialPointer>(pointer);
    };
    const auto atPanel = [&](size_t i) {
        return engine::Vec3{vSquadSelectX[i] - kPanelPointerLeft * s, vSquadSelectY[i] - kPointerAside * s,
                            kPointerZ};
    };
    const auto atButton = [&](size_t j) {
        return engine::Vec3{vPowerSelectX[j] - kPointerAside * s, vPowerSelectY[j] + kPointerAbove * s,
                            kPointerZ};
    };
    tutorialPointerKid = make(0, PL::FAMILY_DAUGHTER, atPanel(0));
    tutorialPointerMom = make(0, PL::FAMILY_MOM, atPanel(1));
    tutorialPointerDad = make(0, PL::FAMILY_DAD, atPanel(2));
    tutorialPointerNormal = make(270, PL::ATTACK_NORMAL, atButton(0));
    tutorialPointerSpecial = make(270, PL::ATTACK_SPECIAL, atButton(1));
    tutorialPointerController =
        make(270, PL::MOVEMENT_STICK,
             {vControllX - kPointerAside * s, vControllY + kPointerAbove * s, kStickPointerZ});
    if (TutorialPointer* p = tutorialPointerController.Get()) p->pointingRange = 0;
}

int PlayfieldManager::GetRequestedTutorialHero() const {
    const GameManager* gm = GameManager::instance;
    const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
    if (!am) return -1;
    // The drill keeps its hero as a hero id; the panels count squad positions.
    const int h = static_cast<int>(am->combatTutorialHeroSelect);
    return h <= 0 ? h : 3 - h;
}

bool PlayfieldManager::IsRequestedTutorialHeroSelected(int id) const {
    const Squad* sq = squad.Get();
    return sq && id == sq->selectedSquadMember;
}

void PlayfieldManager::UpdateMovementLesson(engine::Vec2 step, float dt) {
    TutorialManager* tm = Tutorials();
    if (!combatTutorialMode || !tm || tm->tutorialMovementUsed) return;
    tutorialPointerMode = Mode::NONE;
    const float s = scale;
    if (std::abs(step.x) > kMovingStep || std::abs(step.y) > kMovingStep) {
        if (std::abs(step.x) > kLessonStep || std::abs(step.y) > kLessonStep) {
            tutorialMovementProcess += dt;
            if (tutorialMovementProcess > kLessonTime) tm->tutorialMovementUsed = true;
        }
        Toggle(tutorialPointerController, false);
        return;
    }
    // Standing: the stick shows how it is pushed.
    float t = tutorialMarkerTimer;
    float d = t > kDemoPushFrom ? std::min(t - kDemoPushFrom, kDemoPushLimit) * kDemoPushSpeed : 0;
    if (t > kDemoRestart) t = tutorialMarkerTimer = 0;
    if (t > kDemoHandFrom) {
        Toggle(tutorialPointerController, true);
        Place(tutorialPointerController,
              {vControllX - kPointerAside * s, (1.5f * d + kPointerAbove) * s + vControllY, kStickPointerZ});
    } else {
        Toggle(tutorialPointerController, false);
    }
    PlaceKnob({0, d});
    tutorialMarkerScale = kStickMarkerScale;
    tutorialMarkerX = vControllX;
    tutorialMarkerY = vControllY + 1.2f * d * s;
    tutorialPointerMode = Mode::VIRTUAL_CONTROLLER;
}

void PlayfieldManager::UpdateTutorialMarker(float dt) {
    TutorialManager* tm = Tutorials();
    const Squad* sq = squad.Get();
    if (!tm || !sq) return;
    tutorialMarkerTimer += dt;
    // What the drill asks for, where the alien manager keeps it.
    const GameManager* gm = GameManager::instance;
    const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
    const bool special = am && am->combatTutorialSpecialPowerRequired;
    const int dummies = am ? am->combatTutorialDummysAvailable : 0;
    const int n = GetRequestedTutorialHero();
    const bool meetsAlien = sq->hasAlienCollision || sq->hasDummyAttackOpportunity;
    const bool dadDummy = n == 2 && dummies >= 1;
    if (tm->tutorialMovementUsed) {
        if (n == sq->selectedSquadMember) {
            tutorialPointerMode = Mode::ATTACK;
            const size_t button = special ? 1 : 0;
            tutorialMarkerX = vPowerSelectX[button];
            tutorialMarkerY = vPowerSelectY[button];
            tutorialMarkerScale = special ? kSpecialMarkerScale : kAttackMarkerScale;
            const bool prompt = meetsAlien || dadDummy;
            Toggle(special ? tutorialPointerNormal : tutorialPointerSpecial, false);
            Toggle(special ? tutorialPointerSpecial : tutorialPointerNormal, prompt);
        } else if (n >= 0 && n <= 2) {
            tutorialMarkerX = vSquadSelectX[static_cast<size_t>(n)] - kPanelMarkerLeft * scale;
            tutorialMarkerY = vSquadSelectY[static_cast<size_t>(n)];
            tutorialPointerMode = Mode::SQUAD;
            tutorialMarkerScale = kPanelMarkerScale;
            Toggle(tutorialPointerNormal, false);
            Toggle(tutorialPointerSpecial, false);
        }
    }
    if (tm->combatTutorialCleared) {
        tutorialPointerMode = Mode::NONE;
        combatTutorialMode = false;
        for (engine::Ref<TutorialPointer>* p : {&tutorialPointerDad, &tutorialPointerMom, &tutorialPointerKid,
                                                &tutorialPointerNormal, &tutorialPointerSpecial})
            if (TutorialPointer* pointer = p->Get()) pointer->TriggerRemoveMe();
    }
    engine::SceneObject* marker = tutorialMarker.Get();
    if (!marker) return;
    if (tutorialPointerMode == Mode::NONE) {
        marker->transform.localScale = {0, 0, 1};
        return;
    }
    const float w = std::sin(4 * tutorialMarkerTimer);
    float k = 0.1f, c = 0.1f;
    // Over the attack button the marker pulses only in colour until an alien or dummy is met.
    if (tutorialPointerMode == Mode::ATTACK && !sq->hasAlienCollision && !dadDummy) {
        k = 0;
        c = 0.05f;
    }
    const float size = (w * k + tutorialMarkerScale) * scale;
    marker->transform.localPosition = {tutorialMarkerX, tutorialMarkerY, kMarkerZ};
    marker->transform.localScale = {size, size, 1};
    if (auto* r = marker->GetComponent<engine::SpriteRenderer>())
        r->color = {0, 0.85f + w * c, 0, controlElementVisibility};
}
