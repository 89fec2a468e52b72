#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A node of the scene: name, transform, parent and children, active state, components.
// Made and freed only by the Scene; refer to it across frames through its ObjectHandle.
class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    Transform transform;

    ObjectHandle Handle() const { return handle_; }
    // Creation order over all objects of the run.
    uint64_t CreationOrder() const { return creationOrder_; }

    // --- hierarchy ---
    SceneObject* Parent() const { return parent_; }
    // Children in the order they were attached. Pointers are good for this frame only.
    const std::vector<SceneObject*>& Children() const { return children_; }
    // Re-parents (null: to the scene root). With keepWorld the world placement is kept;
    // otherwise the local transform is kept. Refuses to make an object its own ancestor.
    void SetParent(SceneObject* parent, bool keepWorld = false);
    // First child with that name, or null.
    SceneObject* FindChild(const std::string& childName) const;

    // --- active state ---
    bool ActiveSelf() const { return active_; }
    // Active itself and through every ancestor; only such objects are updated and drawn.
    bool ActiveInHierarchy() const;
    void SetActive(bool active) { active_ = active; }

    // --- destruction ---
    // Marks this object and its children; destruction takes effect at the end of the frame.
    void Destroy();
    // True once Destroy was called on it or an ancestor (until the end of the frame frees it).
    bool IsDestroyPending() const;

    // --- world transform ---
    Affine WorldMatrix() const;
    Vec3 WorldPosition() const;
    // Moves the object so its world position becomes p (depth included).
    void SetWorldPosition(Vec3 p);
    // Product of the scales up the hierarchy (x, y and z).
    Vec3 LossyScale() const;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds an already made component (from the template registry).
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    Ref<T> GetRef() const {
        return Ref<T>(handle_, GetComponent<T>());
    }
    // This object's first component of type T, else the first in its subtree (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* child : children_) {
            if (!includeInactive && !child->ActiveSelf()) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (SceneObject* child : children_) child->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    SceneObject() = default;
    Component* Attach(std::unique_ptr<Component> component);
    void DetachFromParent();

    ObjectHandle handle_;
    uint64_t creationOrder_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyPending_ = false;
};

template <class T>
Ref<T>::Ref(T* component) : object_(component ? component->Handle() : ObjectHandle()), component_(component) {}

} // namespace engine
