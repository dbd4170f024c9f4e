/*
 * Keeps a tree of scene objects consistent as objects gain components, are shown or hidden, and
 * move. Placement is stored relative to the parent, so world values are worked out by walking up
 * the tree on each request. Two derived values are kept up to date instead: the shown flag,
 * mirrored in the scene's shown_, and the count of bodies in each subtree. Changes through the
 * public setters travel down to the bodies, while the physics step writes placement without that
 * echo. Waking and destruction are handed to the scene.
 */
#include "platform/scene_object.h"

#include <cassert>

#include "platform/physics.h"
#include "platform/scene.h"

namespace platform {

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

void Component::Update() { hookUnused(kUpdate); }
void Component::FixedUpdate() { hookUnused(kFixedUpdate); }
void Component::OnTriggerEnter(Collider&) { hookUnused(kTriggerEnter); }
void Component::OnTriggerStay(Collider&) { hookUnused(kTriggerStay); }
void Component::OnTriggerExit(Collider&) { hookUnused(kTriggerExit); }

// Reached when a class leaves a hook to its default, so the first call reveals that the hook does
// nothing. An override that calls the base version sets the same bit. For the two per-frame hooks
// the scene then compacts its lists in finishFrame.
void Component::hookUnused(Hook hook) {
    unusedHooks_ |= hook;
    if (object_ && (hook == kUpdate || hook == kFixedUpdate))
        object_->scene().compactNeeded_ = true;
}

namespace {
// A world offset in the axes of a parent turned by `degrees`. Most parents stand unturned, and
// turning back by -0 would still work out a cosine and a sine.
Vec2 intoTurned(Vec2 offset, float degrees) {
    return degrees == 0 ? offset : offset.rotated(-degrees);
}
}  // namespace

SceneObject::SceneObject(Scene& scene, SceneObject* parent, std::string name_)
    : name(std::move(name_)), scene_(&scene), parent_(parent) {
    activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    // The index stays valid for the object's whole life because shown_ only grows.
    shownAt_ = uint32_t(scene.shown_.size());
    scene.shown_.push_back(activeInHierarchy_ ? 1 : 0);
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::createChild(std::string childName) {
    return scene_->createObject(std::move(childName), this);
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    if (auto* body = c->asPhysics() ? dynamic_cast<RigidBody*>(c.get()) : nullptr) {
        if (!body_) body_ = body;
        // Each ancestor counts this body too; destroyNow subtracts the subtree's count from the
        // ancestors again.
        for (SceneObject* o = this; o; o = o->parent_) ++o->subtreeBodies_;
    }
    components_.push_back(std::move(c));
    // Must come last: outside a build this can run Awake at once, which may already look up the
    // component or move the body.
    scene_->registerComponent(ref);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    refreshActive(parentActive);
}

void SceneObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged flag ends the descent, since nothing below can change either. Showing a child
    // of a hidden parent stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->shown_[shownAt_] = now ? 1 : 0;
    for (auto& c : components_) {
        if (PhysicsComponent* p = c->asPhysics(); p && p->realized()) p->setEnabled(now);
        if (c->awoken_) c->OnShownChanged(now);
    }
    // Outside a build, this object's components wake before its children are marked shown.
    if (now) scene_->objectActivated(*this);
    for (auto& child : children_) child->refreshActive(now);
}

void SceneObject::worldPlacement(Vec3& p, float& degrees) const {
    if (!parent_) {
        p = localPosition_;
        degrees = localRotation_;
        return;
    }
    parent_->worldPlacement(p, degrees);
    // Uses the parent's angle, before the own one is added. With a parent at (10, 0) turned 90
    // degrees, local (2, 0) becomes (0, 2) and lands at (10, 2).
    Vec2 r = Vec2(localPosition_.x, localPosition_.y).rotated(degrees);
    p = {p.x + r.x, p.y + r.y, p.z + localPosition_.z};
    degrees += localRotation_;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    Vec3 p;
    float degrees = 0;
    worldPlacement(p, degrees);
    return p;
}

float SceneObject::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

Vec2 SceneObject::toWorld(Vec2 local) const {
    Vec3 p;
    float degrees = 0;
    worldPlacement(p, degrees);
    Vec2 r = local.rotated(degrees);
    return {p.x + r.x, p.y + r.y};
}

Vec2 SceneObject::toLocal(Vec2 world) const {
    Vec3 p;
    float degrees = 0;
    worldPlacement(p, degrees);
    return intoTurned(world - p.xy(), degrees);
}

void SceneObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markTransformChanged();
}

void SceneObject::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    markTransformChanged();
}

void SceneObject::setPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    Vec3 pp;
    float pr = 0;
    parent_->worldPlacement(pp, pr);
    Vec2 local = intoTurned({p.x - pp.x, p.y - pp.y}, pr);
    setLocalPosition({local.x, local.y, p.z - pp.z});
}

void SceneObject::setWorldPlacementFromPhysics(Vec2 p, float degrees) {
    if (!parent_) {
        // Written directly, because the setters would teleport the body through
        // markTransformChanged. Depth keeps its value.
        localPosition_.x = p.x;
        localPosition_.y = p.y;
        localRotation_ = degrees;
        return;
    }
    Vec3 pp;
    float pr = 0;
    parent_->worldPlacement(pp, pr);
    Vec2 local = intoTurned({p.x - pp.x, p.y - pp.y}, pr);
    localPosition_.x = local.x;
    localPosition_.y = local.y;
    localRotation_ = degrees - pr;
}

void SceneObject::setRotation(float degrees) {
    setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

// A body moved by code follows its object at once; bodies of descendants follow too.
void SceneObject::markTransformChanged() {
    if (subtreeBodies_ == 0) return;
    if (body_ && body_->body()) {
        Vec3 p = position();
        body_->teleport(p.xy(), rotation());
    }
    // Goes down only if bodies remain beyond the object's own: with a count of 1 and body_ set,
    // the children are skipped.
    if (subtreeBodies_ > (body_ ? 1 : 0))
        for (auto& child : children_) child->markTransformChanged();
}

SceneObject* SceneObject::findDescendant(std::string_view childName) const {
    for (auto& child : children_) {
        if (child->name == childName) return child.get();
        if (auto* found = child->findDescendant(childName)) return found;
    }
    return nullptr;
}

void SceneObject::destroy() { scene_->queueDestroy(*this); }

}  // namespace platform
