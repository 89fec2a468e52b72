/*
 * Positions and animates the flying drone from a small state record handed in by pointer. Create
 * builds four stacked picture parts and a shadow as child objects and keeps handles to them, so
 * later code looks a part up again and skips it when it is gone. DroneData::Update forwards to
 * Drone::Update, which reads position and height from the record, sets frames and offsets, runs
 * the dust puffs and fades the parts near aliens. The stored arms and body frames and blastTimer
 * are shared by the setters and Update: during a blast SetArms and SetBody only store their value.
 */
#include "combat/units/Drone.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/DustFX.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"

namespace {

// Depth of each part relative to the body.
constexpr float kBodyZ = 0, kBackgroundZ = 0.1f, kRotorZ = -0.1f, kArmsZ = -0.2f;
// Aliens closer than this (squared, vertical weighted) under a low drone make it see-through.
constexpr float kSeeThroughRange2 = 90000;
constexpr float kSeeThroughHeight = 300;

engine::SpriteRenderer* RendererOf(engine::ObjectHandle h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// --- DroneData ---

void DroneData::Create(float px, float py) {
    x = px;
    y = py;
    h = DRONE_FLIGHT_HEIGHT;
    visualOffsetY = DRONE_HEIGHT_OFFSET;
    droneUnitSpriteBody = "Drone/Unit_drone_torso";
    droneUnitSpriteBackground = "Drone/Unit_drone_mechanics";
    droneUnitSpriteRotor = "Drone/Unit_drone_rotor";
    droneUnitSpriteArms = "Drone/Unit_drone_arms";
}

void DroneData::SetUnit(Drone* u) { unit = u ? engine::Ref<Drone>(u) : engine::Ref<Drone>(); }

void DroneData::Update(float dt) {
    if (Drone* d = unit.Get()) d->Update(dt);
}

// --- Drone ---

void Drone::Create(DroneData* dd, Squad* p) {
    parent = p ? engine::Ref<Squad>(p) : engine::Ref<Squad>();
    // Held as a plain pointer and read in Update, so the record has to outlive the updates of this
    // view.
    droneData = dd;
    // The sign is turned here: parts sit at h - visualOffsetY, so the stored -76 lifts them, to
    // 115 + 76 = 191 at cruising height.
    visualOffsetY = dd ? -dd->visualOffsetY : -DroneData::DRONE_HEIGHT_OFFSET;
    if (dd) {
        tilesDroneBody = MenuSprites::LoadSheet("GFX/" + dd->droneUnitSpriteBody);
        tilesDroneBackground = MenuSprites::LoadSheet("GFX/" + dd->droneUnitSpriteBackground);
        tilesDroneRotor = MenuSprites::LoadSheet("GFX/" + dd->droneUnitSpriteRotor);
        tilesDroneArms = MenuSprites::LoadSheet("GFX/" + dd->droneUnitSpriteArms);
    }
    // Parts start at the height for h = 0, and Update lifts them. A part that could not be made
    // gives an empty handle, which later code skips.
    auto part = [&](const char* name, float z) {
        engine::SceneObject* o = MenuSprites::MakeSprite("", &Object(), {0, -visualOffsetY, z}, {1, 1, 1});
        if (!o) return engine::ObjectHandle{};
        o->name = name;
        return o->Handle();
    };
    // Drawn back to front: mechanics, body, rotor, arms.
    backgroundSprite = part("DroneBackground", kBackgroundZ);
    bodySprite = part("DroneBody", kBodyZ);
    rotorSprite = part("DroneRotor", kRotorZ);
    armsSprite = part("DroneArms", kArmsZ);
    ShowFrame(bodySprite, tilesDroneBody, 1);
    ShowFrame(backgroundSprite, tilesDroneBackground, 1);
    ShowFrame(rotorSprite, tilesDroneRotor, 1);
    ShowFrame(armsSprite, tilesDroneArms, 1);
    if (engine::SceneObject* s = MenuSprites::MakeSprite("", &Object(), {0, SHADOW_OFFSET_Y, 0.1f},
                                                         {0.6f, 0.5f, 1}, {1, 1, 1, 0.6f})) {
        s->name = "DroneShadow";
        if (engine::SpriteRenderer* r = s->GetComponent<engine::SpriteRenderer>())
            r->sprite = MenuSprites::LoadCached("GFX/Dummy/shadow");
        shadowSprite = s->Handle();
    }
    fxList.clear();
    // alpha starts at 0, so a new drone is invisible and Update fades it in over about a second.
    Tint(alpha);
}

void Drone::ShowFrame(engine::ObjectHandle part, const std::vector<engine::SpritePtr>& sheet, int frame) {
    engine::SpriteRenderer* r = RendererOf(part);
    if (!r) return;
    // Frames count from 1; the sheets here hold them from index 0.
    const int i = frame - 1;
    // A frame outside the sheet, or an empty sheet, clears the picture instead of reading past the
    // end.
    r->sprite = i >= 0 && i < static_cast<int>(sheet.size()) ? sheet[static_cast<size_t>(i)] : nullptr;
}

void Drone::Tint(float a) {
    for (engine::ObjectHandle hdl : {bodySprite, backgroundSprite, rotorSprite, armsSprite})
        if (engine::SpriteRenderer* r = RendererOf(hdl)) r->color = {1, 1, 1, a};
}

void Drone::Update(float dt) {
    const Squad* sq = parent.Get();
    if (!sq || !droneData) return;
    const float h = droneData->h;
    spawnNextFX -= dt;
    animationTimer += dt;

    // Two frames of 0.1 s: at 0.35 s the remainder 0.15 gives 1 + 1 = frame 2. The min below
    // catches a quotient that rounds up to 2.
    const int rotor = 1 + static_cast<int>(std::fmod(animationTimer, 0.2f) / 0.1f);
    const int mechanics = 1 + static_cast<int>(std::fmod(animationTimer, 0.6f) / 0.3f);
    ShowFrame(rotorSprite, tilesDroneRotor, std::min(rotor, 2));
    ShowFrame(backgroundSprite, tilesDroneBackground, std::min(mechanics, 2));

    const std::pair<engine::ObjectHandle, float> parts[] = {
        {bodySprite, kBodyZ}, {backgroundSprite, kBackgroundZ}, {rotorSprite, kRotorZ}, {armsSprite, kArmsZ}};
    for (const auto& [hdl, z] : parts)
        if (engine::SceneObject* o = hdl.Get()) o->transform.localPosition = {0, h - visualOffsetY, z};
    const float k = h / DroneData::DRONE_FLIGHT_HEIGHT * 0.2f + 0.4f;
    if (engine::SceneObject* s = shadowSprite.Get()) s->transform.localScale = {k, k, 1};

    if (blastTimer > 0) {
        blastTimer -= dt;
        // Runs once, as the timer crosses 0, and brings back the arms and body stored last,
        // including values set during the blast.
        if (blastTimer <= 0) {
            ShowFrame(bodySprite, tilesDroneBody, static_cast<int>(body));
            ShowFrame(armsSprite, tilesDroneArms, static_cast<int>(arms));
        }
    }

    const GameManager* gm = GameManager::instance;
    PlayfieldManager* pf = sq->parent.Get();
    if (spawnNextFX < 0 && !sq->hideDrone && pf) {
        if (engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::DUST_FX)) {
            o->SetParent(pf->mapHolder.Get());
            o->transform.localPosition = {droneData->x, droneData->y,
                                          PlayfieldManager::GetObjectZOrder(droneData->y)};
            o->transform.localScale = {1, 1, 1};
            if (DustFX* fx = o->GetComponent<DustFX>()) {
                fx->Create(DustFX::DustStyle::DRONE, -75, 280, h);
                fxList.emplace_back(fx);
            } else {
                o->Destroy();
            }
        }
        // Set even when no puff could be made, so a failure is retried after the pause and not on
        // the next frame.
        spawnNextFX = RandomRange::Real(0.1f, 0.5f);
    }
    for (engine::Ref<DustFX>& fx : fxList) {
        DustFX* d = fx.Get();
        if (!d) continue;
        d->Update(dt);
        if (d->removeMe) {
            d->Dispose();
            d->Object().Destroy();
        }
    }
    // Erased after the loop, as erasing inside it would upset the iteration. The test takes both
    // an empty reference and removeMe, so it works whether or not Destroy empties the reference at
    // once.
    std::erase_if(fxList, [](const engine::Ref<DustFX>& fx) {
        const DustFX* d = fx.Get();
        return !d || d->removeMe;
    });

    bool alienClose = false;
    const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
    if (am && droneData->y - sq->y < kSeeThroughHeight) {
        for (const engine::Ref<Alien>& a : am->alienList) {
            const Alien* alien = a.Get();
            if (!alien) continue;
            const AlienData& ad = alien->alienData;
            // Compares ground y plus flight height on both sides. The factor 1.44 is 1.2 squared,
            // so the range is 300 sideways but 250 up or down.
            const float dx = ad.x - droneData->x, dy = (ad.y + ad.h) - (droneData->y + h);
            if (dx * dx + 1.44f * dy * dy < kSeeThroughRange2) {
                alienClose = true;
                break;
            }
        }
    }
    const float before = alpha;
    if (alienClose) {
        // Fades by 1 per second, so full opacity reaches 0.5 in half a second; a value already at
        // or below 0.5 stays.
        if (alpha > 0.5f) alpha = std::max(alpha - dt, 0.5f);
    } else if (alpha < 1) {
        alpha = std::min(alpha + dt, 1.0f);
    }
    if (alpha != before) Tint(alpha);
}

void Drone::SetArms(DroneData::DroneArms a) {
    arms = a;
    if (blastTimer <= 0) ShowFrame(armsSprite, tilesDroneArms, static_cast<int>(a));
}

void Drone::SetBody(DroneData::DroneBody b) {
    body = b;
    if (blastTimer <= 0) ShowFrame(bodySprite, tilesDroneBody, static_cast<int>(b));
}

void Drone::SetBlast(float t) {
    // Uses ShowFrame and not the setters, so the stored arms and body survive. t has to be above
    // 0: Update restores the frames only when a positive timer runs out.
    ShowFrame(bodySprite, tilesDroneBody, static_cast<int>(DroneData::DroneBody::BLAST));
    ShowFrame(armsSprite, tilesDroneArms, static_cast<int>(DroneData::DroneArms::BLAST));
    blastTimer = t;
}

void Drone::SetVisibility(bool t) {
    for (engine::ObjectHandle hdl : {bodySprite, backgroundSprite, rotorSprite, armsSprite, shadowSprite})
        if (engine::SceneObject* o = hdl.Get()) o->SetActive(t);
}

void Drone::SetMovementVector(float difX, float difY) {
    const GameManager* gm = GameManager::instance;
    const float ft = gm ? gm->GetFrameTime() : 0;
    // Sum of both components, not the straight length: 3 and 4 over 0.02 s give 350. Without a
    // frame time the speed is 0, which avoids a division by zero.
    movementSpeed = ft > 0 ? (std::abs(difX) + std::abs(difY)) / ft : 0;
    movementVector = {difX, difY};
}
