/*
 * Keeps the links of the object tree consistent and works out world placement from them. SetParent
 * moves an object between a parent's child list and the scene's root list. World values are not
 * stored: each query walks the parent pointers upwards, so a changed local transform shows at
 * once, at the cost of one step per ancestor. Attaching a component and asking for destruction
 * both end in the Scene.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

SceneObject::~SceneObject() = default;

ObjectHandle Component::Handle() const { return object_ ? object_->Handle() : ObjectHandle(); }

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    // The owner is set and the component stored before the scene hears of it, so Handle() and
    // GetComponent already work inside OnComponentAdded.
    component->object_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    Scene::Get().OnComponentAdded(*this, *raw);
    return raw;
}

// Leaves the object in neither a child list nor the root list; SetParent links it again right
// after.
void SceneObject::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Climbs from the new parent; meeting this object means a loop, which would keep the upward
    // walks from ending.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;

    // Taken before the links change, because WorldMatrix follows parent_.
    Affine world = keepWorld ? WorldMatrix() : Affine{};
    Scene& scene = Scene::Get();
    if (parent_) {
        DetachFromParent();
    } else {
        scene.RemoveRoot(this);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        // A child of a dying object dies with it.
        if (parent->IsDestroyPending()) scene.MarkPending(*this);
    } else {
        scene.roots_.push_back(this);
    }
    if (keepWorld) {
        // Keep position and depth exactly; rotation and scale as far as the parent allows.
        Affine parentWorld = parent ? parent->WorldMatrix() : Affine{};
        // Undoes the parent's 2x2 part by its inverse. With a parent turned 90 degrees (a 0, b 1,
        // c -1, d 0) det is 1, and an offset of dx 0, dy 5 gives local x 5, y 0. A parent
        // flattened by a zero scale has no inverse, so the local values then stay as they were.
        float det = parentWorld.a * parentWorld.d - parentWorld.b * parentWorld.c;
        if (det != 0 && parentWorld.sz != 0) {
            float dx = world.tx - parentWorld.tx, dy = world.ty - parentWorld.ty;
            transform.localPosition.x = (parentWorld.d * dx - parentWorld.c * dy) / det;
            transform.localPosition.y = (-parentWorld.b * dx + parentWorld.a * dy) / det;
            transform.localPosition.z = (world.tz - parentWorld.tz) / parentWorld.sz;
            transform.localRotation = world.RotationDegrees() - parentWorld.RotationDegrees();
            float psx = parentWorld.ScaleX(), psy = parentWorld.ScaleY();
            if (psx != 0) transform.localScale.x = world.ScaleX() / psx;
            if (psy != 0) transform.localScale.y = world.ScaleY() / psy;
            transform.localScale.z = world.sz / parentWorld.sz;
        }
    }
}

SceneObject* SceneObject::FindChild(const std::string& childName) const {
    for (SceneObject* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::Destroy() { Scene::Get().MarkPending(*this); }

bool SceneObject::IsDestroyPending() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->destroyPending_) return true;
    return false;
}

Affine SceneObject::WorldMatrix() const {
    Affine m = transform.LocalMatrix();
    // Each ancestor is multiplied on the left, so the object's own map applies first and the
    // root's last.
    for (const SceneObject* p = parent_; p; p = p->parent_) m = p->transform.LocalMatrix() * m;
    return m;
}

Vec3 SceneObject::WorldPosition() const {
    Affine m = WorldMatrix();
    return {m.tx, m.ty, m.tz};
}

void SceneObject::SetWorldPosition(Vec3 p) {
    if (!parent_) {
        transform.localPosition = p;
        return;
    }
    Affine pw = parent_->WorldMatrix();
    float det = pw.a * pw.d - pw.b * pw.c;
    float dx = p.x - pw.tx, dy = p.y - pw.ty;
    if (det != 0) {
        transform.localPosition.x = (pw.d * dx - pw.c * dy) / det;
        transform.localPosition.y = (-pw.b * dx + pw.a * dy) / det;
    }
    if (pw.sz != 0) transform.localPosition.z = (p.z - pw.tz) / pw.sz;
}

Vec3 SceneObject::LossyScale() const {
    Vec3 s{1, 1, 1};
    for (const SceneObject* o = this; o; o = o->parent_) {
        // Rotation is ignored and signs survive: scales of -2 and 3 give -6.
        s.x *= o->transform.localScale.x;
        s.y *= o->transform.localScale.y;
        s.z *= o->transform.localScale.z;
    }
    return s;
}

} // namespace engine
