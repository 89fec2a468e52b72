/*
 * Caches sprites and sheets by path in two maps and fetches two atlases through asynchronous
 * requests. LoadDishes and LoadWeapons lower a flag and store a request; Update polls it, takes
 * the atlas when it is done and raises the flag. GetDish and GetWeapon only read the atlas, so
 * they give null until Update has delivered one.
 */
#include "core/SpriteResourceManager.h"

#include "engine/resources/AsyncLoader.h"
#include "engine/resources/SpriteLoader.h"

void SpriteResourceManager::Init() {
    resourceMap.clear();
    resourceMapMultiple.clear();
}

engine::SpritePtr SpriteResourceManager::Load(const std::string& path) {
    auto it = resourceMap.find(path);
    if (it != resourceMap.end()) return it->second;
    engine::SpritePtr sprite = engine::SpriteLoader::Get().LoadSprite(path);
    resourceMap.emplace(path, sprite);
    return sprite;
}

const std::vector<engine::SpritePtr>& SpriteResourceManager::LoadAll(const std::string& path) {
    auto it = resourceMapMultiple.find(path);
    if (it == resourceMapMultiple.end())
        it = resourceMapMultiple.emplace(path, engine::SpriteLoader::Get().LoadSheet(path)).first;
    // The reference points into the map: adding other sheets leaves it valid, but DeleteAll for
    // this path or Init destroys the list behind it.
    return it->second;
}

void SpriteResourceManager::Delete(const std::string& path) { resourceMap.erase(path); }

void SpriteResourceManager::DeleteAll(const std::string& path) { resourceMapMultiple.erase(path); }

void SpriteResourceManager::LoadDishes() {
    dishesLoaded = false;
    // A repeated call replaces the pending request, so Update picks up only the newest.
    dishesRequest_ = engine::AsyncLoader::Get().LoadAtlasAsync("dishes");
}

void SpriteResourceManager::LoadWeapons() {
    weaponsLoaded = false;
    weaponsRequest_ = engine::AsyncLoader::Get().LoadAtlasAsync("weapons");
}

engine::SpritePtr SpriteResourceManager::GetDish(const std::string& name) const {
    return dishesAtlas ? dishesAtlas->GetSprite(name) : nullptr;
}

engine::SpritePtr SpriteResourceManager::GetWeapon(const std::string& name) const {
    return weaponsAtlas ? weaponsAtlas->GetSprite(name) : nullptr;
}

void SpriteResourceManager::Update(float) {
    // A finished load sets its flag whether or not the atlas was found, so loading never stalls.
    if (dishesRequest_ && dishesRequest_->IsDone()) {
        dishesAtlas = dishesRequest_->Atlas();
        dishesLoaded = true;
        // Dropping the request makes this block run once per load and not every frame.
        dishesRequest_.reset();
    }
    if (weaponsRequest_ && weaponsRequest_->IsDone()) {
        weaponsAtlas = weaponsRequest_->Atlas();
        weaponsLoaded = true;
        weaponsRequest_.reset();
    }
}
