#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/scene/ObjectHandle.h"

namespace engine {

class SceneObject;

// Settings of a component as a template gives them: a JSON object of named values.
using ComponentSettings = nlohmann::ordered_json;

// Anything attached to a scene object. Owned by its object; lives exactly as long as it.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is attached to. Valid for the component's whole life.
    SceneObject& Object() const { return *object_; }
    ObjectHandle Handle() const;
    // Creation order over all components of the run; draw order breaks depth ties with it.
    uint64_t CreationOrder() const { return creationOrder_; }

    // Applies the settings a template gives this component. Unknown settings are ignored;
    // a setting of the wrong type keeps the member's value. Runs before the component is
    // attached, so it must not touch Object(); work that needs the tree belongs in Awake.
    virtual void ApplySettings(const ComponentSettings& settings) {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    uint64_t creationOrder_ = 0;
};

// A game class on a scene object: gets a creation hook, a per-frame Update while it and all
// its ancestors are active, and a destruction hook.
class Behaviour : public Component {
public:
    // Off: no Update. The creation and destruction hooks still run.
    bool enabled = true;

    // Called once when the object is made; for a template, after the whole tree is copied
    // and every component's settings are applied.
    virtual void Awake() {}
    // Once per frame, in creation order, with the frame time in seconds.
    virtual void Update(float dt) {}
    // Called when the object's destruction takes effect, before the object is freed.
    virtual void OnDestroy() {}

    // Application notices, sent to every behaviour whose object is active. Paused: the app went
    // to the background (true) or came back (false). Focused: the window gained or lost focus.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    // The platform is about to end the program.
    virtual void OnApplicationQuit() {}
};

// Reads a setting when present and of a fitting type; leaves `out` alone otherwise.
template <class T>
void ReadSetting(const ComponentSettings& settings, const char* key, T& out) {
    auto it = settings.find(key);
    if (it == settings.end()) return;
    try {
        out = it->template get<T>();
    } catch (const nlohmann::json::exception&) {
    }
}

} // namespace engine
