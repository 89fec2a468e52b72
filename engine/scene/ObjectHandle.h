#pragma once

#include <cstdint>
#include <limits>

namespace engine {

class SceneObject;

// Generation-checked reference to a scene object. Once the object's destruction has taken
// effect (the end of the frame it was destroyed in), IsValid() is false and Get() is null.
class ObjectHandle {
public:
    constexpr ObjectHandle() = default;
    constexpr ObjectHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    bool IsValid() const;
    SceneObject* Get() const;
    SceneObject* operator->() const { return Get(); }
    explicit operator bool() const { return IsValid(); }
    constexpr bool operator==(const ObjectHandle&) const = default;

    constexpr uint32_t Index() const { return index_; }
    constexpr uint32_t Generation() const { return generation_; }

private:
    uint32_t index_ = std::numeric_limits<uint32_t>::max();
    uint32_t generation_ = 0;
};

// A component reached through its object's handle: valid exactly as long as the object is.
// Components are never removed from a live object, so the pointer stays good while the handle does.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(ObjectHandle object, T* component) : object_(object), component_(component) {}
    // Takes the component's own object handle.
    explicit Ref(T* component);

    template <class U>
    Ref(const Ref<U>& other) : object_(other.Object()), component_(other.Raw()) {}

    bool IsValid() const { return component_ != nullptr && object_.IsValid(); }
    T* Get() const { return IsValid() ? component_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const Ref& o) const { return object_ == o.object_ && component_ == o.component_; }

    void Reset() { *this = Ref(); }
    ObjectHandle Object() const { return object_; }
    // The stored pointer without the liveness check; only for conversions between Refs.
    T* Raw() const { return component_; }

private:
    ObjectHandle object_;
    T* component_ = nullptr;
};

} // namespace engine
