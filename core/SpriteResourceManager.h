#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/resources/AsyncRequest.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Component.h"

// The game's shared sprite cache: single sprites and whole sheets by resource path, loaded on
// first use and handed out again afterwards, and the two content atlases "dishes" and "weapons",
// which load asynchronously behind the loading screen.
class SpriteResourceManager : public engine::Behaviour {
public:
    // Single sprites by path; an entry may hold no sprite, for a path where nothing was found.
    std::map<std::string, engine::SpritePtr> resourceMap;
    // All sprites of a sheet by path, in the sheet's order; an empty list is cached like any other.
    std::map<std::string, std::vector<engine::SpritePtr>> resourceMapMultiple;
    // The atlases once loaded; none while loading or when the atlas does not exist.
    engine::SpriteAtlasPtr dishesAtlas;
    engine::SpriteAtlasPtr weaponsAtlas;
    // Set when the atlas load has finished, found or not (false while it runs).
    bool dishesLoaded = false;
    bool weaponsLoaded = false;

    // --- life cycle ---
    // Empties both caches. Called once right after the object is made.
    void Init();

    // --- sprites ---
    // The cached sprite of the path, loading it on the first call; a miss is cached too.
    engine::SpritePtr Load(const std::string& path);
    // The cached sub-sprites of a sheet, loading them on the first call.
    const std::vector<engine::SpritePtr>& LoadAll(const std::string& path);
    // Forget a path, so that the next load reads it again.
    void Delete(const std::string& path);
    void DeleteAll(const std::string& path);

    // --- atlases ---
    // Start the asynchronous loads; the flags rise in a later frame.
    void LoadDishes();
    void LoadWeapons();
    // A sprite of the atlas by name, or none (unknown name, or atlas not loaded).
    engine::SpritePtr GetDish(const std::string& name) const;
    engine::SpritePtr GetWeapon(const std::string& name) const;

    // Watches the running atlas loads.
    void Update(float dt) override;

private:
    engine::AsyncRequestPtr dishesRequest_;
    engine::AsyncRequestPtr weaponsRequest_;
};
