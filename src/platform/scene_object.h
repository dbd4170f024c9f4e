#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

class Scene;
class RigidBody;

// A node of a scene: name, tag, shown flag, local placement and components. z is depth: it
// orders drawing (farther = larger z) and takes part in vector arithmetic; physics ignores it.
class SceneObject {
public:
    SceneObject(Scene& scene, SceneObject* parent, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Scene& scene() const { return *scene_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // A new child, shown, at the parent's origin.
    SceneObject& createChild(std::string childName);

    // Shown state. "Shown" means active in the hierarchy: this object and all its ancestors.
    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // Placement relative to the parent (rotation in degrees, counter-clockwise).
    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(float degrees);
    // Placement in the world (or on the canvas, for interface elements).
    Vec3 position() const;
    float rotation() const;
    void setPosition(Vec3 p);
    void setRotation(float degrees);
    // A point of this object's own axes in world coordinates, and back.
    Vec2 toWorld(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        if constexpr (std::is_same_v<T, RigidBody>) {
            return body_;  // looked up on every move
        } else if constexpr (std::is_final_v<T>) {
            // Nothing derives from a final class: its exact type is the only match, and
            // comparing types is much cheaper than a cast that searches the class tree.
            for (auto& c : components_) {
                Component& each = *c;
                if (typeid(each) == typeid(T)) return static_cast<T*>(&each);
            }
            return nullptr;
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object's and its descendants' components of type T, depth first, in order.
    template <class T>
    std::vector<T*> getAllInChildren() const {
        std::vector<T*> out;
        collectInChildren<T>(out);
        return out;
    }
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->getInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first descendant (depth first) with this name, shown or hidden.
    SceneObject* findDescendant(std::string_view childName) const;
    // Removed at the end of the frame, with its children.
    void destroy();
    bool destroyed() const { return destroyed_; }

    // A weak reference that reads null once the object is gone.
    std::weak_ptr<int> aliveToken() const {
        if (!alive_) alive_ = std::make_shared<int>(0);  // most objects are never referred to
        return alive_;
    }

private:
    friend class Scene;
    friend class PhysicsWorld;
    // Placement written by the physics step: no body is moved in return.
    void setWorldPlacementFromPhysics(Vec2 p, float degrees);
    // position() and rotation() in one walk up the tree.
    void worldPlacement(Vec3& p, float& degrees) const;
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    void markTransformChanged();
    template <class T>
    void collectInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->collectInChildren<T>(out);
    }

    Scene* scene_;
    SceneObject* parent_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    uint32_t shownAt_ = 0;  // where the scene keeps a copy of activeInHierarchy_
    bool destroyed_ = false;
    RigidBody* body_ = nullptr;           // the first RigidBody among the components
    int subtreeBodies_ = 0;               // RigidBody components here and in the descendants
    mutable std::shared_ptr<int> alive_;  // made when first asked for
};

// Holds a scene object without owning it; reads null after the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(SceneObject* o) : object_(o), alive_(o ? o->aliveToken() : std::weak_ptr<int>{}) {}
    SceneObject* get() const { return alive_.expired() ? nullptr : object_; }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    SceneObject* object_ = nullptr;
    std::weak_ptr<int> alive_;
};

}  // namespace platform
