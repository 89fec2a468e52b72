#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

namespace engine {
class SceneObject;
}

// The cloud layer of the world map: up to nine clouds with their shadows drift over the map in a
// slowly turning wind, fading in and out. Clouds and shadows are children of the map holder, so
// they scroll and zoom with the map and stop while it is hidden.
//
// The component of objects made from PrefabFactory::WORLD_MAP_WEATHER; the engine runs its
// per-frame work while the map is active.
class WorldMapWeather : public engine::Behaviour {
public:
    // Full opacity of a cloud and its shadow; clouds on the map at most.
    static constexpr float MAX_ALPHA = 0.81f;
    static constexpr int MAX_CLOUDS = 9;
    // The lower-left corner where the buildings stand stays clear of clouds up to this x and y.
    static constexpr float CLEAR_CORNER = 500;
    // Least distance between the ground points of two clouds.
    static constexpr float MIN_CLOUD_DISTANCE = 250;
    // Seconds of fading in and of fading out.
    static constexpr float FADE_SECONDS = 3;
    // Radians per second the wind turns towards its target.
    static constexpr float WIND_TURN_SPEED = 0.02f;

    // One cloud and its shadow.
    struct CloudData {
        engine::ObjectHandle cloud, cloudShadow;
        // Ground point in map units (the shadow stands there) and the cloud's height above it.
        float x = 0, y = 0, h = 0;
        float maxLifeTime = 0, lifeTime = 0;
        // Map units per second, and the turn added to the wind, radians.
        float speed = 0, angleOffset = 0;
        bool deleteMe = false;

        // Moves the cloud one frame of dt seconds in wind direction a (radians; 0 is up the map,
        // pi/2 to the right), ages it and sets the opacity of its fades.
        void Update(float dt, float a);
        // Opacity at the current age.
        float Alpha() const;
    };

    // --- life cycle ---
    // Starts the weather on p (the map holder) for an area of w x h map units: nine attempts to
    // place a cloud that is shown at once.
    void Create(engine::SceneObject* p, float w, float h);
    // One attempt to add a cloud at a random point: none in the clear corner or within
    // MIN_CLOUD_DISTANCE of another. instant: fully shown at once and 3 s into its life.
    // Answers whether a cloud was added.
    bool CreateCloud(bool instant);
    // Whether a cloud may stand at ground point (x, y) beside the clouds there are.
    bool IsFreeSpot(float x, float y) const;

    // --- per frame ---
    // Moves and ages the clouds, removes those at the end of their life, tries one new cloud when
    // there are fewer than the most, and turns the wind.
    void Update(float dt) override;

    std::vector<CloudData> clouds;
    engine::ObjectHandle parent;
    float width = 0, height = 0;
    // Wind direction and the direction it turns towards, radians.
    float windAngle = 0, targetWindAngle = 0;
    int maxClouds = MAX_CLOUDS;

private:
    void TurnWind(float dt);
};
