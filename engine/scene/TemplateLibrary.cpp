/*
 * Turns JSON descriptions into trees of scene objects. Find loads and caches a file, Instantiate
 * looks it up there, and InstantiateFrom wraps the recursive Build in one creation batch of the
 * Scene, so that the components' creation hooks wait for the finished tree. Reading is lenient: a
 * field that is missing or of the wrong type falls back to its default, and a component entry
 * without a known type is skipped while the rest is still built.
 */
#include "engine/scene/TemplateLibrary.h"

#include "engine/data/Json.h"
#include "engine/platform/Log.h"
#include "engine/resources/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Each number is taken on its own: with fallback (1, 1, 1) the array [5, "x"] gives (5, 1, 1), and
// entries past the third are ignored.
Vec3 ReadVec3(const nlohmann::json& node, const char* key, Vec3 fallback) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array()) return fallback;
    float v[3] = {fallback.x, fallback.y, fallback.z};
    for (size_t i = 0; i < 3 && i < it->size(); ++i)
        if ((*it)[i].is_number()) v[i] = (*it)[i].get<float>();
    return {v[0], v[1], v[2]};
}

// "ui/DefaultButton" gives "DefaultButton"; a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TemplateLibrary& TemplateLibrary::Get() {
    static TemplateLibrary library;
    return library;
}

const nlohmann::json* TemplateLibrary::Find(const std::string& path) {
    auto it = cache_.find(path);
    if (it == cache_.end()) {
        std::optional<nlohmann::json> parsed;
        if (auto text = Assets::LoadText(path, ".json")) {
            std::optional<nlohmann::json> doc = Json::Parse<nlohmann::json>(*text);
            if (doc && doc->is_object()) parsed = std::move(doc);
        }
        // Later inserts do not move map entries, so the pointer given out stays good until
        // ClearCache, even when more templates are loaded meanwhile.
        it = cache_.emplace(path, std::move(parsed)).first;
    }
    return it->second ? &*it->second : nullptr;
}

bool TemplateLibrary::Exists(const std::string& path) { return Find(path) != nullptr; }

SceneObject* TemplateLibrary::Instantiate(const std::string& path) {
    const nlohmann::json* description = Find(path);
    if (!description) {
        Log::Error("Template not found : " + path);
        return nullptr;
    }
    return InstantiateFrom(*description, path);
}

// Also takes data that did not come through Find. Looking up a key in a JSON value that is not an
// object finds nothing, so such data yields one bare object with the defaults.
SceneObject* TemplateLibrary::InstantiateFrom(const nlohmann::json& description,
                                              const std::string& sourceName) {
    Scene& scene = Scene::Get();
    scene.BeginCreationBatch();
    SceneObject* root = Build(description, nullptr, sourceName, LastPart(sourceName));
    scene.EndCreationBatch();
    return root;
}

SceneObject* TemplateLibrary::Build(const nlohmann::json& node, SceneObject* parent,
                                    const std::string& sourceName, const std::string& defaultName) {
    // Only the root falls back to a name from the path; a child without a name is called "Child".
    std::string name = defaultName;
    if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();

    SceneObject* obj = Scene::Get().CreateObject(name, parent);
    obj->transform.localPosition = ReadVec3(node, "position", {0, 0, 0});
    obj->transform.localScale = ReadVec3(node, "scale", {1, 1, 1});
    if (auto it = node.find("rotation"); it != node.end() && it->is_number())
        obj->transform.localRotation = it->get<float>();
    if (auto it = node.find("active"); it != node.end() && it->is_boolean()) obj->SetActive(it->get<bool>());

    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (const auto& entry : *comps) {
            if (!entry.is_object()) continue;
            auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) {
                Log::Error("Template component without type : " + sourceName);
                continue;
            }
            std::unique_ptr<Component> component = ComponentRegistry::Get().Create(type->get<std::string>());
            if (!component) {
                Log::Error("Unknown component " + type->get<std::string>() + " in template : " + sourceName);
                continue;
            }
            // Settings go in before the component joins the scene: its creation hook runs with
            // them applied, after the whole tree exists.
            component->ApplySettings(ComponentSettings(entry));
            obj->AddComponent(std::move(component));
        }
    }
    // Runs after the component loop, so components reach the scene parent first, then child by
    // child in file order.
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array()) {
        for (const auto& child : *kids)
            if (child.is_object()) Build(child, obj, sourceName, "Child");
    }
    return obj;
}

}  // namespace engine
