// The view onto the map: scrolling, the follow of the squad, zoom within limits, keeping the map
// on screen, the scripted glide, the screen shake and the depth order of standing things.

#include <algorithm>
#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "core/GameManager.h"
#include "engine/app/Screen.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "state/PlayerData.h"
#include "worldmap/WorldMapManager.h"

namespace {

// Seconds a scripted glide runs at most.
constexpr float kGlideTime = 2;
// A glide step shorter than this (squared, screen units) ends the glide.
constexpr float kGlideEndSq = 16;
// Strength from which a shake skips the minimum gap after the last one.
constexpr float kShakeForceStrength = 10;
constexpr float kShakeMinGap = 0.75f;

}  // namespace

void PlayfieldManager::UpdateView(float dt) {
    const int W = engine::Screen::Width();
    const int H = engine::Screen::Height();

    // 1. The candidate position: the glide, or the scroll speed.
    engine::Vec2 p;
    if (followTutorialCameraPosition > 0) {
        followTutorialCameraPosition -= dt;
        const engine::Vec2 step{(tutorialCameraPosition.x - cityPosition.x) * dt,
                                (tutorialCameraPosition.y - cityPosition.y) * dt};
        if (step.x * step.x + step.y * step.y < kGlideEndSq) followTutorialCameraPosition = 0;
        p = {cityPosition.x + step.x, cityPosition.y + step.y};
        // The player's scrolling takes over in the glide's last second.
        if ((std::abs(scrollSpeedX) > 1 || std::abs(scrollSpeedY) > 1) && followTutorialCameraPosition < 1)
            followTutorialCameraPosition = 0;
    } else {
        p = {cityPosition.x + scrollSpeedX, cityPosition.y + scrollSpeedY};
    }

    // 2. The zoom step towards the target.
    const float s0 = cityScale.x;
    float s = s0;
    const float maxStep = targetScaleSpeed * dt;
    if (targetScale > s)
        s = std::min(s + maxStep, targetScale);
    else if (targetScale < s)
        s = std::max(s - maxStep, targetScale);

    // 3. The map covers the screen, unless that needs more than twice the layout scale.
    const float fw = static_cast<float>(W);
    const float fh = static_cast<float>(H);
    if (totalWidth * s < fw && totalWidth > 0) {
        s = fw / totalWidth;
        targetScale = s;
    }
    if (s * totalHeight < fh && totalHeight > 0) {
        s = fh / totalHeight;
        targetScale = s;
    }
    if (s > 2 * scale) {
        s = 2 * scale;
        targetScale = s;
    }

    // 4. Zoom about the screen centre (whole-number halves).
    const float cx = static_cast<float>(W / 2);
    const float cy = static_cast<float>(H / 2);
    if (s > 0) {
        p.x -= (cx - p.x) * (s - s0) / s;
        p.y -= (cy - p.y) * (s - s0) / s;
    }

    // 5. Keep the map on the screen.
    const float lx = fw - totalWidth * s;
    const float ly = fh - totalHeight * s;
    if (p.x < lx)
        p.x = lx;
    else if (p.x > 0)
        p.x = 0;
    if (p.y < ly)
        p.y = ly;
    else if (p.y > 0)
        p.y = 0;

    // 6. The walk target stays under the steering finger while the map moves.
    if (moveMode == MoveMode::SQUAD && s > 0) {
        mapHoldX -= (p.x - cityPosition.x) / s;
        mapHoldY -= (p.y - cityPosition.y) / s;
    }

    // 7. The holder.
    cityPosition = {p.x, p.y, 0};
    cityScale = {s, s, 1};
    engine::SceneObject* holder = mapHolder.Get();
    if (!holder) return;
    holder->transform.localScale = cityScale;

    // 8. The shake's jitter grows from nothing at its start to its full strength at its end.
    if (screenShakeTimer > 0 && screenShakeMaxTimer > 0) {
        const float a = screenShakeIntensity * (screenShakeMaxTimer - screenShakeTimer) / screenShakeMaxTimer;
        const float jx = engine::Random::Range(-a, a);
        const float jy = engine::Random::Range(-a, a);
        holder->transform.localPosition = {cityPosition.x + jx, cityPosition.y + jy, 0};
    } else {
        holder->transform.localPosition = cityPosition;
    }
}

void PlayfieldManager::MoveCityPosition(float difX, float difY) {
    scrollSpeedX = difX;
    scrollSpeedY = difY;
}

void PlayfieldManager::AddTargetCityScale(float s, float speed) {
    targetScaleSpeed = speed;
    targetScale += s;
}

void PlayfieldManager::SetTutorialCameraPosition(float px, float py) {
    tutorialCameraPosition = {px, py, 0};
    followTutorialCameraPosition = kGlideTime;
}

void PlayfieldManager::ScreenShake(float t, float i) {
    const GameManager* gm = GameManager::instance;
    const float sigma = gm && gm->playerData ? gm->playerData->screenShake : 0;
    const float a = (1 + 2 * sigma) * i;
    if (a < screenShakeIntensity) return;
    if (i < kShakeForceStrength && screenShakeLastShake <= kShakeMinGap - sigma) return;
    screenShakeIntensity = a;
    screenShakeMaxTimer = screenShakeTimer = t * (1 + sigma);
    screenShakeLastShake = 0;
}

void PlayfieldManager::FollowSteering(engine::Vec2 v, engine::Vec2 u, engine::Vec2 m, float dt) {
    const Squad* sq = squad.Get();
    const float maxSpeed = sq && sq->currentMaxSpeed > 0 ? sq->currentMaxSpeed : Squad::MAX_SQUAD_SPEED;

    // 1. The gain rises with the step and halves when the direction turns.
    auto gain = [](float acc, float ui, float vi) {
        float g = std::clamp(acc + ui * 0.0166f * 0.25f, -1.0f, 1.0f);
        if ((g > 0 && vi < -20) || (g < 0 && vi > 20)) g *= 0.5f;
        return g;
    };
    camSpeedAccelatorX = gain(camSpeedAccelatorX, u.x, v.x);
    camSpeedAccelatorY = gain(camSpeedAccelatorY, u.y, v.y);

    // 2. The peak follows a rising speed at once and a falling one by 60 per second.
    const float r = 60 * dt;
    auto peak = [r](float pk, float vi) {
        if (vi > 0) return pk < vi ? vi : std::max(pk - r, vi);
        if (vi < 0) return pk > vi ? vi : std::min(pk + r, vi);
        return pk;
    };
    camSpeedPeakX = peak(camSpeedPeakX, v.x);
    camSpeedPeakY = peak(camSpeedPeakY, v.y);

    // 3. The look target shifts against the travel, so more of the map ahead shows.
    const float wm = static_cast<float>(engine::Screen::Width()) / cityScale.x;
    const float hm = static_cast<float>(engine::Screen::Height()) / cityScale.y;
    const float k = 1.1f / maxSpeed;
    const float tx = -cityPosition.x / cityScale.x + 0.5f * wm - 0.075f * wm * camSpeedPeakX * k;
    const float ty = -cityPosition.y / cityScale.y + 0.48f * hm - 0.15f * hm * camSpeedPeakY * k;

    // 4.-6. The correction per axis.
    auto correction = [dt](float e, float ui, float g) {
        const float err = e * dt * 6;
        if (ui > 0 && g > 0.25f) return g * err;
        if (ui <= 0 && g < -0.25f) return -g * err;
        return 0.25f * err;
    };
    const float corrX = correction(m.x - tx, u.x, camSpeedAccelatorX);
    const float corrY = correction(m.y - ty, u.y, camSpeedAccelatorY);
    MoveCityPosition(-corrX, -corrY);
}

void PlayfieldManager::FollowIdle(engine::Vec2 m, float dt) {
    // The view drifts while the look point is off the last walk target; the squad itself does not
    // move in an idle frame.
    if (mapHoldX != m.x || mapHoldY != m.y) {
        // The map point under the screen point (0.5 W, 0.48 H).
        const float cx = (0.5f * static_cast<float>(engine::Screen::Width()) - cityPosition.x) / cityScale.x;
        const float cy =
            (0.48f * static_cast<float>(engine::Screen::Height()) - cityPosition.y) / cityScale.y;
        MoveCityPosition(-(m.x - cx) * dt, -(m.y - cy) * dt);
    }
}

float PlayfieldManager::GetObjectZOrder(float y) { return WorldMapManager::OBJECT_Z + y * 0.01f; }

float PlayfieldManager::GetObjectZOrder(const AlienData& ad) {
    float lift = 0;
    if (ad.kind == AlienData::AlienKind::FISHY_1 && (ad.direction == 0 || ad.direction == 1 || ad.isBreeding))
        lift = ad.direction == 0 ? 16.0f : 32.0f;
    return WorldMapManager::OBJECT_Z + (ad.y - lift) * 0.01f;
}

float PlayfieldManager::GetObjectZOrder(float y, int id) {
    return WorldMapManager::OBJECT_Z + y * 0.01f + static_cast<float>(id % 100) * 0.0001f;
}

float PlayfieldManager::GetSurfaceZOrder() { return WorldMapManager::SURFACE_Z; }
