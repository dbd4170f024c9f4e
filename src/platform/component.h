#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;
class Collider;
class Engine;
class Scene;

// Behaviour attached to a scene object. The engine calls the hooks in the order of a frame:
// Awake when the object is created (or first shown, if it was created hidden), Start once before
// the first frame or physics step in which the object is shown, then FixedUpdate every physics
// step and Update every frame while the object is shown. Hidden objects get no calls.
class Component {
public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDestroy() {}
    // The object was shown or hidden (an ancestor's change counts), after it woke.
    virtual void OnShownChanged(bool /*shown*/) {}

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

private:
    template <class T>
    friend class Ref;
    friend class RefRecord;
    std::vector<SceneRef> sceneRefs_;
    friend class SceneObject;
    friend class Scene;
    friend class Collider;  // gives its private static body an owner
    SceneObject* object_ = nullptr;
    size_t registryIndex_ = 0;
    bool awoken_ = false;
    bool started_ = false;
};

// Gives a game component its class name for the console: REYS_COMPONENT(Zagruzka).
#define REYS_COMPONENT(Name) \
    std::string_view className() const override { return #Name; }

}  // namespace platform
