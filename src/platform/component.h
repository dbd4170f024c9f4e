#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;
class Collider;
class Engine;
class Scene;
class PhysicsComponent;

// Behaviour attached to a scene object. The engine calls the hooks in the order of a frame:
// Awake when the object is created (or first shown, if it was created hidden), Start once before
// the first frame or physics step in which the object is shown, then FixedUpdate every physics
// step and Update every frame while the object is shown. Hidden objects get no calls.
//
// The default Update, FixedUpdate and trigger hooks note that the class leaves them alone, and
// the scene stops calling them from then on: an override must not call the default.
class Component {
public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& other);
    virtual void OnDestroy() {}
    // The object was shown or hidden (an ancestor's change counts), after it woke.
    virtual void OnShownChanged(bool /*shown*/) {}
    // Whether Update runs while the engine is paused (see Engine::setPaused).
    virtual bool updatesWhilePaused() const { return false; }

    // The game's own class name, for the console's `find`; engine components answer "".
    virtual std::string_view className() const { return {}; }

    // The scene references this component declared with REYS_REF, in declaration order.
    struct SceneRef {
        const char* name;
        const void* const* slot;  // the reference's pointer
        bool bound() const { return *slot != nullptr; }
    };
    const std::vector<SceneRef>& sceneRefs() const { return sceneRefs_; }

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;

    // The hooks a class leaves to the default, as far as the scene has found out.
    enum Hook : uint8_t {
        kUpdate = 1,
        kFixedUpdate = 2,
        kTriggerEnter = 4,
        kTriggerStay = 8,
        kTriggerExit = 16,
    };
    bool skips(Hook hook) const { return (unusedHooks_ & hook) != 0; }

    // This component as a body, shape or joint, or null: asked on every attach, show, hide and
    // destroy, where a dynamic_cast would search the class tree of every interface element.
    PhysicsComponent* asPhysics() const { return physicsSelf_; }

private:
    template <class T>
    friend class Ref;
    friend class RefRecord;
    std::vector<SceneRef> sceneRefs_;
    friend class SceneObject;
    friend class Scene;
    friend class Collider;  // gives its private static body an owner
    friend class PhysicsComponent;
    void hookUnused(Hook hook);

    SceneObject* object_ = nullptr;
    PhysicsComponent* physicsSelf_ = nullptr;  // set by PhysicsComponent itself
    size_t registryIndex_ = 0;
    // Places in the scene's per-phase lists.
    size_t updateSlot_ = 0, fixedSlot_ = 0;
    uint8_t unusedHooks_ = 0;
    bool awoken_ = false;
    bool started_ = false;
};

// Gives a game component its class name for the console: REYS_COMPONENT(Zagruzka).
#define REYS_COMPONENT(Name) \
    std::string_view className() const override { return #Name; }

}  // namespace platform
