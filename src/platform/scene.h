#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine.h"
#include "platform/scene_object.h"

namespace platform {

class Engine;
class PhysicsWorld;
class PhysicsComponent;
class Camera;

// A template ("prefab"): fills a fresh root object with its children and components.
using Prefab = std::function<void(SceneObject& root)>;

// One scene: a forest of objects, the components in creation order, the routines and the physics
// world. Built by a scene builder, replaced as a whole on a scene switch.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    // Leaves first, if that has not happened yet.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }  // -1 for scenes loaded only by name
    Engine& engine() const { return *engine_; }
    PhysicsWorld& physics() const { return *physics_; }

    // A new root object (or child of parent), shown, at the origin.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Builds a copy of the template at the position, unrotated; its components wake at once.
    SceneObject& instantiate(const Prefab& prefab, Vec3 position, SceneObject* parent = nullptr);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // Shown objects only, as the game looks them up.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Every object (shown or hidden), depth first in scene order.
    void forEachObject(const std::function<void(SceneObject&)>& fn) const;

    // The view: the shown object tagged "MainCamera" with a Camera, if any.
    Camera* mainCamera() const;

    // Lifecycle, driven by the engine.
    void beginBuild() { ++building_; }
    void endBuild();
    bool building() const { return building_ > 0; }
    void beginFrame() { ++frame_; }
    void runPendingStarts();
    void fixedUpdate();
    void update(bool paused = false);
    void runRoutines(double dt);
    void finishFrame();  // deferred destroys
    // The scene's goodbye: routines stop, nothing wakes or starts any more, every woken
    // component gets OnDestroy and the physics world stops answering. The objects and their
    // memory stay until the scene is destroyed, so a process about to end can skip freeing them.
    void leave();
    bool left() const { return left_; }

    void startRoutine(Component& owner, Routine routine);

    long frame() const { return frame_; }

private:
    friend class SceneObject;
    friend class Component;
    void registerComponent(Component& c);
    void compactLists();
    void enlist(std::vector<Component*>& started);
    void objectActivated(SceneObject& o);
    void wakePending();
    void wake(Component& c);
    void queueDestroy(SceneObject& o);
    void destroyNow(SceneObject& o);
    void unregisterSubtree(SceneObject& o);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;  // creation order; null once destroyed
    // Whether each object of the scene is active in the hierarchy, by SceneObject::shownAt_: a
    // copy of the objects' own flags, side by side.
    std::vector<uint8_t> shown_;
    // A component in a list that is walked often, with where its object's flag sits in shown_:
    // the hidden ones are passed over without touching them.
    struct Listed {
        Component* component;  // null once destroyed
        uint32_t shownAt;
    };
    // The started components whose Update and FixedUpdate may do something, in creation order.
    // A component joins when it starts and drops out at the end of the frame in which its class
    // was found to leave the hook to the default.
    std::vector<Listed> updaters_;
    std::vector<Listed> fixedUpdaters_;
    std::vector<Listed> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> destroyQueue_;
    struct RoutineEntry {
        Routine routine;
        Component* owner;
        std::weak_ptr<int> ownerAlive;
        long lastWaitFrame;
    };
    std::vector<RoutineEntry> routines_;
    int building_ = 0;
    long frame_ = 0;
    bool compactNeeded_ = false;
    bool wakeNeeded_ = false;  // a component was added or an object shown since the last wake
    bool left_ = false;
};

}  // namespace platform
