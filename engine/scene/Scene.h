#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The one scene of the game: owns every scene object, runs the behaviours once per frame and
// applies destruction at the end of the frame. Main thread only.
class Scene {
public:
    static Scene& Get();

    // --- life cycle ---
    // Makes an empty active object at the origin, under parent (null: the scene root).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destroys every object at once (shutdown, tests), running their destruction hooks.
    void Clear();

    // --- lookup ---
    SceneObject* Resolve(ObjectHandle handle) const;
    // Root objects in the order they became roots. Good for this frame only.
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return liveCount_; }
    // First object with the name, searched depth first from the roots, or null.
    SceneObject* Find(const std::string& name) const;

    // --- per frame ---
    // Runs Update(dt) of every enabled behaviour on an active object, in creation order.
    // Behaviours made during the walk get their first Update next frame; objects whose
    // destruction is pending are skipped.
    void Update(float dt);
    // Applies every pending destruction (children with their parents); handles to them go stale.
    void EndFrame();
    // Sends an application notice to every enabled behaviour on an active object, in creation order.
    enum class Notice : int { PAUSE = 0, RESUME = 1, FOCUS_GAINED = 2, FOCUS_LOST = 3, QUIT = 4 };
    void Broadcast(Notice notice);
    // Frames completed by EndFrame since the start (or the last Clear).
    uint64_t FrameCount() const { return frameCount_; }
    // The frame time given to the running or the last Update, in seconds; 0 before the first.
    float DeltaTime() const { return deltaTime_; }

    // --- creation hooks ---
    // While a batch is open, creation hooks of new behaviours wait; closing the outermost
    // batch runs them in the order the behaviours were added. Templates use this so that a
    // behaviour's Awake sees the whole copied tree.
    void BeginCreationBatch() { ++batchDepth_; }
    void EndCreationBatch();

private:
    friend class SceneObject;
    Scene() = default;

    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };
    struct BehaviourEntry {
        Behaviour* behaviour;
        ObjectHandle object;
    };

    void OnComponentAdded(SceneObject& owner, Component& component);
    void MarkPending(SceneObject& object);
    void Free(SceneObject* object);
    void RemoveRoot(SceneObject* object);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<SceneObject*> roots_;
    std::vector<BehaviourEntry> behaviours_;
    std::vector<ObjectHandle> pending_;
    std::vector<BehaviourEntry> awaitingAwake_;
    size_t liveCount_ = 0;
    uint64_t nextObjectOrder_ = 1;
    uint64_t nextComponentOrder_ = 1;
    uint64_t frameCount_ = 0;
    float deltaTime_ = 0;
    int batchDepth_ = 0;
    bool behavioursDirty_ = false;
};

} // namespace engine
