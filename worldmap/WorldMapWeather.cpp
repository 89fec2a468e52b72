/*
 * Keeps a drifting set of clouds, each paired with a ground shadow, over the world map. Creation
 * seeds the set at full opacity; after that each frame moves and fades every cloud, removes the
 * expired ones, tries to add one replacement and turns the wind. All clouds share one wind angle,
 * which each bends by its own small offset.
 */
#include "worldmap/WorldMapWeather.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"
#include "worldmap/WorldMapManager.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kCloudZ = WorldMapManager::SURFACE_Z - 255;
constexpr float kShadowZ = WorldMapManager::SURFACE_Z - 240;

void SetAlpha(engine::ObjectHandle h, float a) {
    if (engine::SceneObject* o = h.Get())
        if (auto* renderer = o->GetComponent<engine::SpriteRenderer>()) renderer->color.a = a;
}

void Place(engine::ObjectHandle h, engine::Vec3 p) {
    if (engine::SceneObject* o = h.Get()) o->transform.localPosition = p;
}

}  // namespace

// The fade-out test comes first and is clamped at zero, so a frame that overshoots the lifetime
// can't give a negative opacity.
float WorldMapWeather::CloudData::Alpha() const {
    if (lifeTime >= maxLifeTime - FADE_SECONDS)
        return MAX_ALPHA * std::max((maxLifeTime - lifeTime) / FADE_SECONDS, 0.0f);
    if (lifeTime <= FADE_SECONDS) return MAX_ALPHA * lifeTime / FADE_SECONDS;
    return MAX_ALPHA;
}

void WorldMapWeather::CloudData::Update(float dt, float a) {
    // The heading is measured from the +y axis: 0 moves a cloud along +y, a quarter turn along +x.
    const float theta = angleOffset + a;
    x += std::sin(theta) * speed * dt;
    y += std::cos(theta) * speed * dt;
    // x and y are the ground point where the shadow lies; the cloud is drawn h above it.
    Place(cloud, {x, y + h, kCloudZ});
    Place(cloudShadow, {x, y, kShadowZ});
    lifeTime += dt;
    // Opacity has reached 0 by this point, so the removal isn't visible.
    if (lifeTime >= maxLifeTime) deleteMe = true;
    SetAlpha(cloud, Alpha());
    SetAlpha(cloudShadow, Alpha());
}

void WorldMapWeather::Create(engine::SceneObject* p, float w, float h) {
    parent = p ? p->Handle() : engine::ObjectHandle{};
    width = w;
    height = h;
    windAngle = 2.1991148f;
    maxClouds = MAX_CLOUDS;
    targetWindAngle = engine::Random::Range(0.0f, kTwoPi);
    clouds.clear();
    // Each pass is a single attempt, so the map may start with fewer than maxClouds; Update fills
    // the gap later.
    for (int i = 0; i < maxClouds; ++i) CreateCloud(true);
}

// Checked only at spawn, between ground points; clouds may drift closer together or into the
// corner afterwards.
bool WorldMapWeather::IsFreeSpot(float x, float y) const {
    if (x <= CLEAR_CORNER && y <= CLEAR_CORNER) return false;
    return std::none_of(clouds.begin(), clouds.end(), [&](const CloudData& c) {
        const float dx = c.x - x, dy = c.y - y;
        return dx * dx + dy * dy < MIN_CLOUD_DISTANCE * MIN_CLOUD_DISTANCE;
    });
}

bool WorldMapWeather::CreateCloud(bool instant) {
    const float x = engine::Random::Range(0.0f, width), y = engine::Random::Range(0.0f, height);
    if (!IsFreeSpot(x, y)) return false;
    CloudData c;
    c.x = x;
    c.y = y;
    c.h = static_cast<float>(160 + engine::Random::Range(0, 40));
    const float size = 1.8f + engine::Random::Range(0.0f, 0.4f);
    const std::string picture =
        "GFX/Worldmap/worldmap_fx_cloud_0" + std::to_string(engine::Random::Range(1, 5));
    engine::SceneObject* holder = parent.Get();
    if (engine::SceneObject* o =
            MenuSprites::MakeSprite(picture, holder, {x, y + c.h, kCloudZ}, {size, size, 1}))
        c.cloud = o->Handle();
    if (engine::SceneObject* o =
            MenuSprites::MakeSprite(picture + "_shadow", holder, {x, y, kShadowZ}, {size, size, 1}))
        c.cloudShadow = o->Handle();
    // Starting at the end of the fade-in makes Alpha() return MAX_ALPHA from the first update.
    c.lifeTime = instant ? FADE_SECONDS : 0;
    c.maxLifeTime = 20 + engine::Random::Range(0.0f, 10.0f);
    c.speed = 15 + engine::Random::Range(0.0f, 15.0f);
    c.angleOffset = engine::Random::Range(-0.3f, 0.3f);
    const float alpha = instant ? MAX_ALPHA : 0;
    SetAlpha(c.cloud, alpha);
    SetAlpha(c.cloudShadow, alpha);
    clouds.push_back(c);
    return true;
}

void WorldMapWeather::Update(float dt) {
    for (size_t i = 0; i < clouds.size();) {
        CloudData& c = clouds[i];
        c.Update(dt, windAngle);
        if (c.deleteMe) {
            if (engine::SceneObject* o = c.cloud.Get()) o->Destroy();
            if (engine::SceneObject* o = c.cloudShadow.Get()) o->Destroy();
            // The next cloud slides into slot i, so i stays put; c must not be used after this.
            clouds.erase(clouds.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    // At most one attempt per frame, made after the loop because push_back may move the elements.
    if (static_cast<int>(clouds.size()) < maxClouds) CreateCloud(false);
    TurnWind(dt);
}

// The angle never wraps: going from 6.0 to 0.2 turns back through 5.8 radians. Reaching the target
// draws a new one.
void WorldMapWeather::TurnWind(float dt) {
    const float step = WIND_TURN_SPEED * dt;
    if (windAngle < targetWindAngle) {
        windAngle += step;
        if (windAngle >= targetWindAngle) targetWindAngle = engine::Random::Range(0.0f, kTwoPi);
    }
    if (targetWindAngle < windAngle) {
        windAngle -= step;
        if (windAngle <= targetWindAngle) targetWindAngle = engine::Random::Range(0.0f, kTwoPi);
    }
}
