// The playfield's touch controls: the stick, steering from the squad, the four action buttons,
// the keys, the per-frame steering with its camera follow, the buttons' pulses and the stick's
// size, the buttons' relayout after a settings change and the count of one- and two-handed taps.

#include <algorithm>
#include <cmath>

#include "combat/playfield/ControlRules.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "state/CraftingData.h"
#include "state/PlayerData.h"
#include "tutorial/HintManager.h"
#include "ui/MenuSprites.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

// Reference pixels: the stick's rest position and the reach of a press that grabs it (unscaled).
constexpr float kStickRestX = 280;
constexpr float kStickRestY = 250;
constexpr float kStickGrabRadiusSq = 128 * 128;
// A finger counts as held for this many control steps after its last input.
constexpr int kPressTicks = 2;
// The stick does not jump under a finger this close (squared pixels) to a hero panel or helper
// gauge, or to an action button.
constexpr float kPanelClearanceSq = 100 * 100;
constexpr float kButtonClearanceSq = 150 * 150;
// The knob leans at most this far out of the ring, and this much of the squad's velocity.
constexpr float kKnobReach = 50;
constexpr float kKnobSquadLean = 0.2f;
// Hero panels take a press within this half width and height (reference pixels), and this much
// further down (panels 0 and 1, then panel 2).
constexpr float kPanelHalfWidth = 132;
constexpr float kPanelHalfHeight = 76;
constexpr float kPanelExtraBelow[3] = {48, 48, 24};
// An action button takes a press within this radius (reference pixels), its x distance weighted.
constexpr float kButtonRadius = 128;
constexpr float kButtonXWeight = 0.8f;
// The buttons' anchor: this far from the right edge with the position setting at 0 (reference
// pixels; the setting moves it by 260 per unit), and this high.
constexpr float kButtonsRight = 80 + 440;
constexpr float kButtonsShift = 260;
constexpr float kButtonsY = 140;
// Offsets from the anchor: the ulti button, the helper button (as laid out at creation and after a
// settings change), the attack buttons' spacing.
constexpr float kUltiOffsetX = -280;
constexpr float kHelperOffsetX = -140;
constexpr float kHelperRelayoutOffsetX = -120;
constexpr float kHelperOffsetY = 200;
constexpr float kAttackSpacing = 250;
// Size factors of the attack buttons, and of the ulti and helper buttons.
constexpr float kAttackButtonSize = 1.1f;
constexpr float kPowerButtonSize = 1.2f;
// The weapon icon on an attack button: scale and opacity.
constexpr float kWeaponIconScale = 0.75f;
constexpr float kWeaponIconOpacity = 0.8f;
// The ulti and helper buttons' grow-in per second and their idle swell.
constexpr float kPowerGrowSpeed = 6;
constexpr float kIdleSwell = 0.05f;
constexpr float kIdleSwellSpeed = 4;
// Most size of the stick while held; it grows and shrinks by 1 per second.
constexpr float kStickMaxScale = 1.2f;
// A finger held this long (seconds) keeps moving the squad even with the stick at rest.
constexpr float kHoldMoveTime = 0.5f;
// The stick's velocity per pixel of deflection.
constexpr float kStickGain = 8;
// Controls and panels lie this much in front of the playfield.
constexpr float kControlZ = -0.1f;

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

bool ValidFinger(int id) { return id >= 0 && id < PlayfieldManager::MAX_FINGERS; }

const char* const kWeaponNames[3] = {"axe", "rollingpin", "gun"};

}  // namespace

// --- layout ---

void PlayfieldManager::CreateStick() {
    const float s = scale;
    vControllOriginX = vControllX = kStickRestX * s;
    vControllOriginY = vControllY = kStickRestY * s;
    vControllScale = 1;
    if (engine::SceneObject* ring =
            MenuSprites::MakeSprite("GFX/CombatHUD/UI_direction_ring", &Object(),
                                    {vControllX, vControllY, kControlZ}, {s, s, 1}, {1, 1, 1, 1}))
        virtualController = ring->Handle();
    // Variation = HeroID: the daughter (squad 0), the father (squad 2), the mother (squad 1).
    const Squad* sq = squad.Get();
    const auto icon = [&](size_t i) { return sq ? sq->squadData[i].GetCombatHUDIcon() : std::string(); };
    ToggleSpritePrefab* toggle = MakeToggle({icon(0), icon(2), icon(1)}, virtualController.Get(),
                                            {0, 0, kControlZ}, VIRTUAL_SELECT_SCALE);
    if (!toggle) return;
    virtualControllerSquadSelect = engine::Ref<ToggleSpritePrefab>(toggle);
    if (engine::SceneObject* bg =
            MenuSprites::MakeSprite("GFX/CombatHUD/UI_direction_button", &toggle->Object(), {0, 0, 0.1f},
                                    {1.1f, 1.1f, 1}, {1, 1, 1, 1}))
        virtualControllerSquadSelectBG = bg->Handle();
}

ToggleSpritePrefab* PlayfieldManager::MakeToggle(const std::vector<std::string>& variations,
                                                 engine::SceneObject* parent, engine::Vec3 p, float s) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::TOGGLE_SPRITE_PREFAB);
    ToggleSpritePrefab* toggle = object ? object->GetComponent<ToggleSpritePrefab>() : nullptr;
    if (!toggle || variations.empty()) {
        if (object) object->Destroy();
        return nullptr;
    }
    toggle->Create(variations[0]);
    for (size_t v = 1; v < variations.size(); ++v) toggle->AddVariation(variations[v]);
    object->SetParent(parent);
    object->transform.localPosition = p;
    object->transform.localScale = {s, s, 1};
    return toggle;
}

bool PlayfieldManager::PlaceButtonAnchor() {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    const float p = pd ? pd->actionButtonsPosition : 0;
    vPowerX = ScreenW() - (p * kButtonsShift + kButtonsRight) * scale;
    vPowerY = kButtonsY * scale;
    return pd && pd->actionButtonsInvert;
}

void PlayfieldManager::CreateActionButtons() {
    const bool inverted = PlaceButtonAnchor();
    const float s = scale;
    const Squad* sq = squad.Get();

    const auto make = [&](int j, const std::vector<std::string>& variations, float x, float y, float size,
                          float shown) {
        ToggleSpritePrefab* toggle = MakeToggle(variations, &Object(), {x, y, kControlZ}, shown);
        if (!toggle) return;
        toggle->SetOpacity(1);
        const size_t k = static_cast<size_t>(j);
        vPowers[k] = engine::Ref<ToggleSpritePrefab>(toggle);
        vPowerSelectX[k] = x;
        vPowerSelectY[k] = y;
        vPowerSelectScale[k] = size;
    };

    // Created in the order ulti, helper, attack, special attack.
    std::vector<std::string> ulti;
    for (const char* w : kWeaponNames)
        ulti.push_back(std::string("GFX/CombatHUD/UI_button_ulti_") + w + "_01");
    make(2, ulti, vPowerX + kUltiOffsetX * s, vPowerY, kPowerButtonSize, 0);

    std::vector<std::string> helper;
    for (size_t k = 0; k < 3; ++k) {
        const CraftingData* item = sq ? sq->squadData[k].heroHelperData : nullptr;
        helper.push_back("GFX/" +
                         (item ? item->GetHUDButtonGfx() : std::string("CombatHUD/UI_icon_utility_bubble")));
    }
    make(3, helper, vPowerX + kHelperOffsetX * s, vPowerY + kHelperOffsetY * s, kPowerButtonSize, 0);

    for (int j = 0; j < 2; ++j) {
        const std::string digit = j == 0 ? "1" : "2";
        std::vector<std::string> looks;
        for (const char* w : kWeaponNames)
            looks.push_back(std::string("GFX/CombatHUD/UI_button_attack_") + w + "_0" + digit);
        for (const char* w : kWeaponNames)
            looks.push_back(std::string("GFX/CombatHUD/UI_button_lowenergy_") + w + "_0" + digit);
        if (j == 1)
            for (const char* w : kWeaponNames)
                looks.push_back(std::string("GFX/CombatHUD/UI_button_overheat_") + w + "_02");
        const float x = vPowerX + kAttackSpacing * s * static_cast<float>(inverted ? j : 1 - j);
        make(j, looks, x, vPowerY, kAttackButtonSize, kAttackButtonSize * s);

        ToggleSpritePrefab* button = vPowers[static_cast<size_t>(j)].Get();
        if (!button) continue;
        const auto weaponIcon = [&](size_t k) {
            const WeaponData* w = sq ? sq->squadData[k].weapon : nullptr;
            return "GFX/Weapons/" + (w ? w->gfxFileIcon : std::string());
        };
        ToggleSpritePrefab* icon = MakeToggle({weaponIcon(0), weaponIcon(1), weaponIcon(2)},
                                              &button->Object(), {0, 0, kControlZ}, kWeaponIconScale);
        if (!icon) continue;
        icon->SetOpacity(kWeaponIconOpacity);
        vPowersWeaponIcon[static_cast<size_t>(j)] = engine::Ref<ToggleSpritePrefab>(icon);
    }
}

void PlayfieldManager::UpdateAttackButtonsPosition() {
    const bool inverted = PlaceButtonAnchor();
    const float s = scale;
    vPowerSelectX[2] = vPowerX + kUltiOffsetX * s;
    for (size_t j = 0; j < 2; ++j)
        vPowerSelectX[j] = vPowerX + kAttackSpacing * s * static_cast<float>(inverted ? j : 1 - j);
    // The helper button comes back 20 reference pixels further right than where it was created.
    vPowerSelectX[3] = vPowerX + kHelperRelayoutOffsetX * s;
    vPowerSelectY[3] = kButtonsY * s + kHelperOffsetY * s;
    for (size_t j = 0; j < ACTION_BUTTONS; ++j)
        if (ToggleSpritePrefab* button = vPowers[j].Get())
            button->Object().transform.localPosition = {vPowerSelectX[j], vPowerSelectY[j], kControlZ};
}

void PlayfieldManager::PlaceStick() {
    if (engine::SceneObject* ring = virtualController.Get())
        ring->transform.localPosition = {vControllX, vControllY, kControlZ};
}

void PlayfieldManager::PlaceKnob(engine::Vec2 p) {
    if (ToggleSpritePrefab* knob = virtualControllerSquadSelect.Get())
        knob->Object().transform.localPosition = {p.x, p.y, kControlZ};
}

void PlayfieldManager::CheckAttackTouches() {
    if (!ControlRules::TwoHandedHintDue(attackTouchOneCount, attackTouchMultiCount)) return;
    const GameManager* gm = GameManager::instance;
    if (gm && gm->hintManager) gm->hintManager->SetTriggerTwoHandedHint();
}

// --- per frame ---

// Keys, then every held finger that steers turns into squad movement and camera follow (without
// one the camera drifts back to the squad), then the buttons and the stick, then the movement
// lesson.
void PlayfieldManager::UpdateControlStep(float dt) {
    Squad* sq = squad.Get();
    if (!sq) return;
    UpdateControlKeys();
    const HeroData& selected = sq->Selected();
    const engine::Vec2 m{(sq->x + selected.x) * 0.5f, (sq->y + selected.y) * 0.5f};

    bool steered = false;
    engine::Vec2 step{0, 0};
    for (int k = 0; k < MAX_FINGERS; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (onPressTick[i] >= 1) {
            onPressTick[i] -= 1;
            lastPressT[i] += dt;
            if (k == moveModeInputID &&
                (moveMode == MoveMode::SQUAD || moveMode == MoveMode::VIRTUAL_CONTROLLER)) {
                engine::Vec2 d;
                engine::Vec2 v;
                if (moveMode == MoveMode::SQUAD) {
                    d = {(mapHoldX - m.x) / cityScale.x, (mapHoldY - m.y) / cityScale.y};
                    v = d;
                } else {
                    d = {(vControllCurrentX - vControllHoldX) / cityScale.x,
                         (vControllCurrentY - vControllHoldY) / cityScale.y};
                    v = d * kStickGain;
                }
                const float speed = Length(v);
                if (speed > sq->currentMaxSpeed) v = v * (sq->currentMaxSpeed / speed);
                engine::Vec2 u = v * dt;
                const float d2 = d.x * d.x + d.y * d.y;
                if (lastPressT[i] > kHoldMoveTime || d2 > 0) {
                    sq->Move(u.x, u.y, d2);
                    engine::Vec2 fv = v;
                    if (sq->hasAlienCollision) {
                        u = {0, 0};
                        fv = {0, 0};
                    } else if (tutorialPointerMode == TutorialPointerMode::ATTACK) {
                        tutorialPointerMode = TutorialPointerMode::NONE;
                    }
                    FollowSteering(fv, u, m, dt);
                    sq->lastSpeedX = u.x;
                    sq->lastSpeedY = u.y;
                }
                step = u;
                if (moveMode == MoveMode::SQUAD) {
                    targetScale = minCityScale + std::min(d2, 10.0f) / 10 * (maxCityScale - minCityScale);
                    PlaceKnob(v * kKnobSquadLean);
                } else {
                    const float reach = Length(d);
                    PlaceKnob(reach > kKnobReach ? d * (kKnobReach / reach) : d);
                }
                steered = true;
            }
            if (onPressTick[i] <= 0 && k == moveModeInputID) {
                moveMode = MoveMode::NONE;
                lastPressT[i] = 0;
            }
        } else if (k == moveModeInputID) {
            // The steering finger was released.
            PlaceKnob({0, 0});
            if (moveMode != MoveMode::SQUAD) targetScale = minCityScale;
            if (dynamicVirtualControllerJumpBackToOrigin) {
                vControllX = vControllOriginX;
                vControllY = vControllOriginY;
                PlaceStick();
            }
            moveModeInputID = -1;
        }
    }
    // Without a steering finger the squad stands: the lesson sees no step, whatever the distance
    // between the look point and the last walk target.
    if (!steered) FollowIdle(m, dt);
    UpdateActionButtons(dt);
    UpdateMovementLesson(step, dt);
}

void PlayfieldManager::UpdateActionButtons(float dt) {
    const Squad* sq = squad.Get();
    if (!sq) return;
    const HeroData& hd = sq->squadData[static_cast<size_t>(sq->selectedSquadMember)];
    const bool ultiReady = hd.IsUltiReady();
    const bool helperReady = hd.IsHelperReady();
    ultiScale = ultiReady ? std::min(ultiScale + kPowerGrowSpeed * dt, 1.0f) : 0;
    helperScale = helperReady ? std::min(helperScale + kPowerGrowSpeed * dt, 1.0f) : 0;

    const auto setScale = [&](size_t j, float v) {
        if (ToggleSpritePrefab* button = vPowers[j].Get()) button->Object().transform.localScale = {v, v, 1};
    };
    const float swell = 1 + kIdleSwell * std::sin(kIdleSwellSpeed * animationT);
    for (size_t j = 0; j < ACTION_BUTTONS; ++j) {
        if (vPowerTriggerTimer[j] > 0) {
            const float t = vPowerTriggerTimer[j] = std::max(vPowerTriggerTimer[j] - dt, 0.0f);
            float q = ControlRules::PulseFactor(t);
            if (j == 2 && !ultiReady) q = 0;
            if (j == 3 && !helperReady) q = 0;
            setScale(j, q * vPowerSelectScale[j] * scale);
        } else {
            // An idle button of any kind resets the ulti and helper buttons to their swell; a pulse
            // of one of those shows only while no later button is idle in the same frame.
            setScale(2, ultiReady ? vPowerSelectScale[2] * scale * ultiScale * swell : 0);
            setScale(3, helperReady ? vPowerSelectScale[3] * scale * helperScale * swell : 0);
        }
    }

    vControllScale = moveMode == MoveMode::VIRTUAL_CONTROLLER ? std::min(vControllScale + dt, kStickMaxScale)
                                                              : std::max(vControllScale - dt, 1.0f);
    if (engine::SceneObject* ring = virtualController.Get())
        ring->transform.localScale = {vControllScale * scale, vControllScale * scale, 1};
}

// Keys pressed in this frame; they count no attack taps.
void PlayfieldManager::UpdateControlKeys() {
    Squad* sq = squad.Get();
    if (!sq) return;
    const engine::Input& in = engine::Input::Get();
    if (in.GetKeyDown(engine::Key::Q) || in.GetKeyDown(engine::Key::SPACE)) {
        if (sq->AttackWithSelected()) {
            vPowerTriggerTimer[0] = VPOWER_TRIGGER_MAX;
            if (tutorialPointerMode == TutorialPointerMode::ATTACK)
                tutorialPointerMode = TutorialPointerMode::NONE;
        }
    }
    if (in.GetKeyDown(engine::Key::W) && sq->AttackSpecialWithSelected()) {
        vPowerTriggerTimer[1] = VPOWER_TRIGGER_MAX;
        if (tutorialPointerMode == TutorialPointerMode::ATTACK)
            tutorialPointerMode = TutorialPointerMode::NONE;
    }
    if (in.GetKeyDown(engine::Key::E) && sq->AttackUltiWithSelected())
        vPowerTriggerTimer[2] = VPOWER_TRIGGER_MAX;
    if (in.GetKeyDown(engine::Key::R) || in.GetKeyDown(engine::Key::D)) TryUseHelper(sq->selectedSquadMember);
    const engine::Key heroKeys[] = {engine::Key::ALPHA1, engine::Key::ALPHA2, engine::Key::ALPHA3};
    for (int i = 0; i < 3; ++i) {
        if (!in.GetKeyDown(heroKeys[i])) continue;
        SelectSquadMember(i);
        UpdateVSquadSelect();
    }
}

// --- touch input ---

bool PlayfieldManager::OnClick(float x, float y, int touchID) { return true; }

bool PlayfieldManager::OnPress(float x, float y, int touchID) {
    // The router delivers fingers 0 to 9; anything else has no slot and is ignored.
    if (!ValidFinger(touchID)) return true;
    onPressTick[static_cast<size_t>(touchID)] = kPressTicks;
    if (moveMode == MoveMode::NONE) {
        const engine::SceneObject* holder = mapHolder.Get();
        const engine::Vec3 hp = holder ? holder->transform.localPosition : cityPosition;
        const engine::Vec3 hs = holder ? holder->transform.localScale : cityScale;
        const float gx = vControllX - x, gy = vControllY - y;
        Squad* sq = squad.Get();
        const engine::Vec2 mp{(x - hp.x) / hs.x, (y - hp.y) / hs.y};
        const float qx = sq ? mp.x - sq->x : 0, qy = sq ? mp.y - sq->y : 0;
        int hero = -1;
        if (gx * gx + gy * gy < kStickGrabRadiusSq) {
            vControllHoldX = vControllX = vControllCurrentX = x;
            vControllHoldY = vControllY = vControllCurrentY = y;
            moveMode = MoveMode::VIRTUAL_CONTROLLER;
            moveModeInputID = touchID;
            PlaceStick();
        } else if (sq && qx * qx + qy * qy < 90000 && (hero = sq->SelectSquadMember(mp.x, mp.y)) >= 0) {
            moveModeInputID = touchID;
            mapHoldX = mp.x;
            mapHoldY = mp.y;
            moveMode = MoveMode::SQUAD;
            SelectSquadMember(hero);
            UpdateVSquadSelect();
        } else if (MayStickJumpTo(x, y)) {
            vControllX = vControllHoldX = vControllCurrentX = x;
            vControllY = vControllHoldY = vControllCurrentY = y;
            PlaceStick();
            moveMode = MoveMode::VIRTUAL_CONTROLLER;
            moveModeInputID = touchID;
        }
    }
    if (touchID == moveModeInputID && moveMode != MoveMode::NONE) return true;
    PressButtonsAndPanels(x, y);
    return true;
}

// The stick jumps under a finger in the lower left part of the screen, away from the panels, the
// helper gauges and the action buttons.
bool PlayfieldManager::MayStickJumpTo(float x, float y) const {
    const auto d2 = [&](float px, float py) { return (px - x) * (px - x) + (py - y) * (py - y); };
    const Squad* sq = squad.Get();
    for (size_t i = 0; i < 3; ++i) {
        if (d2(vSquadSelectX[i], vSquadSelectY[i]) < kPanelClearanceSq) return false;
        const bool hasHelperItem = sq && sq->squadData[i].heroHelperData;
        if (hasHelperItem && d2(vSquadHelperX[i], vSquadHelperY[i]) < kPanelClearanceSq) return false;
    }
    for (size_t j = 0; j < ACTION_BUTTONS; ++j)
        if (d2(vPowerSelectX[j], vPowerSelectY[j]) < kButtonClearanceSq) return false;
    const float s = scale;
    return x < 0.5f * ScreenW() && x > 50 * s && y > 5 * s && y < ScreenH() - 300 * s;
}

void PlayfieldManager::PressButtonsAndPanels(float x, float y) {
    Squad* sq = squad.Get();
    if (!sq) return;
    const float s = scale;
    int button = -1;
    float best = kButtonRadius * s * kButtonRadius * s;
    for (int j = 0; j < std::min(vPowersAmount, ACTION_BUTTONS); ++j) {
        const float dx = vPowerSelectX[static_cast<size_t>(j)] - x,
                    dy = vPowerSelectY[static_cast<size_t>(j)] - y;
        const float d = kButtonXWeight * dx * dx + dy * dy;
        if (d < best) {
            best = d;
            button = j;
        }
    }
    const auto countTap = [&] {
        if (tutorialPointerMode == TutorialPointerMode::ATTACK)
            tutorialPointerMode = TutorialPointerMode::NONE;
        if (moveMode != MoveMode::NONE)
            attackTouchMultiCount += 1;
        else
            attackTouchOneCount += 1;
    };
    switch (button) {
        case 0:
            if (sq->AttackWithSelected()) {
                vPowerTriggerTimer[0] = VPOWER_TRIGGER_MAX;
                countTap();
            }
            break;
        case 1:
            if (sq->AttackSpecialWithSelected()) {
                vPowerTriggerTimer[1] = VPOWER_TRIGGER_MAX;
                countTap();
            }
            break;
        case 2:
            if (sq->AttackUltiWithSelected()) vPowerTriggerTimer[2] = VPOWER_TRIGGER_MAX;
            break;
        case 3:
            if (TryUseHelper(sq->selectedSquadMember)) vPowerTriggerTimer[3] = VPOWER_TRIGGER_MAX;
            break;
        default:
            break;
    }

    int panel = -1;
    float nearest = 9999999;
    for (size_t i = 0; i < 3; ++i) {
        const float px = vSquadSelectX[i], py = vSquadSelectY[i];
        const bool hit = px - kPanelHalfWidth * s < x && x < px + kPanelHalfWidth * s &&
                         py - kPanelHalfHeight * s - kPanelExtraBelow[i] * s < y &&
                         y < py + kPanelHalfHeight * s;
        const float d = (px - x) * (px - x) + (py - y) * (py - y);
        if (hit && d < nearest) {
            nearest = d;
            panel = static_cast<int>(i);
        }
    }
    if (panel >= 0) {
        SelectSquadMember(panel);
        UpdateVSquadSelect();
    }
}

bool PlayfieldManager::OnPressCanceled(float x, float y, int touchID) { return true; }

bool PlayfieldManager::OnMove(float dx, float dy, float dt, int touchID) {
    if (!ValidFinger(touchID) || touchID != moveModeInputID) return true;
    if (moveMode == MoveMode::VIRTUAL_CONTROLLER) {
        vControllCurrentX += dx;
        vControllCurrentY += dy;
    } else if (moveMode == MoveMode::SQUAD) {
        mapHoldX += dx;
        mapHoldY += dy;
    }
    onPressTick[static_cast<size_t>(touchID)] = kPressTicks;
    return true;
}

bool PlayfieldManager::OnMoveStop(float dy, float dt, int touchID) { return true; }

bool PlayfieldManager::OnPinchZoom(float d, float dt, float tScale) {
    targetScale += d * dt;
    targetScaleSpeed = tScale;
    return true;
}

bool PlayfieldManager::OnHold(float x, float y, int touchID) {
    if (ValidFinger(touchID)) onPressTick[static_cast<size_t>(touchID)] = kPressTicks;
    return true;
}
