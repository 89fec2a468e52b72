/*
 * Owns the scene objects in generation-counted slots and drives their behaviours. CreateObject
 * fills a slot, OnComponentAdded lists each new behaviour, Update and Broadcast walk that list,
 * and EndFrame runs the destruction hooks and frees what MarkPending queued. The behaviour and
 * pending lists hold handles that are checked before use, so freeing an object need not search
 * them.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Scene& Scene::Get() {
    static Scene scene;
    return scene;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        // A reused slot keeps the generation Free raised: with slot 3 freed at generation 1, the
        // new object gets handle (3, 2) and an old (3, 1) no longer resolves.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object.reset(new SceneObject());
    SceneObject* obj = slot.object.get();
    obj->name = std::move(name);
    obj->handle_ = ObjectHandle(index, slot.generation);
    obj->creationOrder_ = nextObjectOrder_++;
    ++liveCount_;
    roots_.push_back(obj);
    if (parent) obj->SetParent(parent, false);
    return obj;
}

SceneObject* Scene::Resolve(ObjectHandle handle) const {
    // A default handle has the largest uint32_t as index, so it fails here and resolves to null.
    if (handle.Index() >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.Index()];
    if (slot.generation != handle.Generation()) return nullptr;
    return slot.object.get();
}

SceneObject* Scene::Find(const std::string& name) const {
    // Pushed in reverse so the first root is popped first: roots A (children B, C) and D are
    // visited A, B, C, D. Inactive and pending objects are matched too.
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->name == name) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

void Scene::OnComponentAdded(SceneObject& owner, Component& component) {
    component.creationOrder_ = nextComponentOrder_++;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        BehaviourEntry entry{b, owner.Handle()};
        // Listed before Awake runs, so behaviours that Awake adds come later in the list, matching
        // creation order.
        behaviours_.push_back(entry);
        if (batchDepth_ > 0) {
            awaitingAwake_.push_back(entry);
        } else {
            b->Awake();
        }
    }
}

void Scene::EndCreationBatch() {
    // An unmatched call does nothing, and an inner one only lowers the depth: going from 2 to 1
    // returns, going from 1 to 0 runs the hooks.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Awake may open batches of its own (a behaviour instantiating a template); those run
    // their hooks themselves, so take the list before walking it.
    std::vector<BehaviourEntry> waiting;
    waiting.swap(awaitingAwake_);
    for (const BehaviourEntry& e : waiting)
        if (e.object.IsValid()) e.behaviour->Awake();
}

void Scene::Update(float dt) {
    deltaTime_ = dt;
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copy: Update may add behaviours and reallocate the list.
        const BehaviourEntry e = behaviours_[i];
        SceneObject* obj = Resolve(e.object);
        if (!obj || obj->IsDestroyPending() || !e.behaviour->enabled || !obj->ActiveInHierarchy()) continue;
        e.behaviour->Update(dt);
    }
}

void Scene::Broadcast(Notice notice) {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        const BehaviourEntry e = behaviours_[i];
        SceneObject* obj = Resolve(e.object);
        if (!obj || obj->IsDestroyPending() || !obj->ActiveInHierarchy()) continue;
        switch (notice) {
            case Notice::PAUSE: e.behaviour->OnApplicationPause(true); break;
            case Notice::RESUME: e.behaviour->OnApplicationPause(false); break;
            case Notice::FOCUS_GAINED: e.behaviour->OnApplicationFocus(true); break;
            case Notice::FOCUS_LOST: e.behaviour->OnApplicationFocus(false); break;
            case Notice::QUIT: e.behaviour->OnApplicationQuit(); break;
        }
    }
}

void Scene::MarkPending(SceneObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pending_.push_back(object.Handle());
}

void Scene::EndFrame() {
    // Destruction hooks may destroy more objects; keep going until nothing is pending.
    while (!pending_.empty()) {
        std::vector<ObjectHandle> batch;
        batch.swap(pending_);
        for (ObjectHandle h : batch) {
            SceneObject* obj = Resolve(h);
            // Null when an ancestor earlier in the batch already took this object with it, after
            // its hooks ran.
            if (!obj) continue;
            // Hooks of the whole subtree first, parent before children, then free it.
            std::vector<SceneObject*> subtree{obj};
            // Breadth first. The vector grows while it is walked, so the loop uses an index;
            // push_back could invalidate iterators.
            for (size_t i = 0; i < subtree.size(); ++i)
                for (SceneObject* c : subtree[i]->children_) subtree.push_back(c);
            for (SceneObject* o : subtree)
                for (auto& c : o->components_)
                    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->OnDestroy();
            Free(obj);
        }
    }
    // Compacted once per frame, not per freed object; remove_if keeps the remaining entries in
    // creation order.
    if (behavioursDirty_) {
        behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                         [](const BehaviourEntry& e) { return !e.object.IsValid(); }),
                          behaviours_.end());
        behavioursDirty_ = false;
    }
    ++frameCount_;
}

void Scene::RemoveRoot(SceneObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::Free(SceneObject* object) {
    object->DetachFromParent();
    // Children go first; copy since freeing a child edits the list.
    std::vector<SceneObject*> children = object->children_;
    for (SceneObject* c : children) Free(c);
    RemoveRoot(object);
    Slot& slot = slots_[object->handle_.Index()];
    // Raised before the object is destroyed, so handles to it already resolve to null while its
    // destructor and those of its components run.
    ++slot.generation;
    std::unique_ptr<SceneObject> dead = std::move(slot.object);
    freeSlots_.push_back(object->handle_.Index());
    --liveCount_;
    behavioursDirty_ = true;
    dead.reset();
}

void Scene::Clear() {
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) root->Destroy();
    EndFrame();
    pending_.clear();
    awaitingAwake_.clear();
    behaviours_.clear();
    batchDepth_ = 0;
    // Slots, their generations and the creation order counters are kept, so handles from before
    // the clear stay stale and order numbers are not reused.
    frameCount_ = 0;
    deltaTime_ = 0;
}

// --- ObjectHandle ---

bool ObjectHandle::IsValid() const { return Scene::Get().Resolve(*this) != nullptr; }

SceneObject* ObjectHandle::Get() const { return Scene::Get().Resolve(*this); }

} // namespace engine
