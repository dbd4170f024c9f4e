#include "platform/scene.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine),
      name_(std::move(name)),
      buildIndex_(buildIndex),
      physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
    // Components say goodbye first; the world then frees every Box2D object at once.
    leave();
    roots_.clear();
    physics_.reset();
}

void Scene::leave() {
    if (left_) return;
    left_ = true;
    physics_->beginTeardown();
    routines_.clear();
    pendingAwake_.clear();  // nothing wakes or starts any more
    pendingStart_.clear();
    for (auto& root : roots_) unregisterSubtree(*root);
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, parent, std::move(name));
    SceneObject& ref = *object;
    if (parent) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

SceneObject& Scene::instantiate(const Prefab& prefab, Vec3 position, SceneObject* parent) {
    beginBuild();
    SceneObject& root = createObject("Clone", parent);
    root.setPosition(position);
    if (prefab) prefab(root);
    endBuild();
    return root;
}

void Scene::endBuild() {
    if (--building_ > 0) return;
    building_ = 0;
    physics_->realizePending();
    wakePending();
}

void Scene::registerComponent(Component& c) {
    c.registryIndex_ = components_.size();
    components_.push_back(&c);
    if (PhysicsComponent* p = c.asPhysics()) physics_->add(*p);
    pendingAwake_.push_back({&c, c.object().shownAt_});
    wakeNeeded_ = true;
    if (!building()) {
        physics_->realizePending();
        wakePending();
    }
}

void Scene::objectActivated(SceneObject&) {
    wakeNeeded_ = true;
    if (!building()) wakePending();
}

void Scene::wake(Component& c) {
    c.awoken_ = true;
    c.Awake();
    pendingStart_.push_back(&c);
}

// Wakes every waiting component whose object is shown; Awake may create further objects,
// which wake in turn. Only a new component or an object shown can wake anything, so a pass in
// which neither happened is the last: the many hidden components of a screen are looked at once,
// by their objects' flags in shown_ (the components themselves are not touched).
void Scene::wakePending() {
    while (wakeNeeded_) {
        wakeNeeded_ = false;
        std::vector<Listed> waiting;
        waiting.swap(pendingAwake_);
        for (const Listed& e : waiting) {
            if (!e.component) continue;
            if (shown_[e.shownAt] && !e.component->object().destroyed()) {
                wake(*e.component);
            } else {
                pendingAwake_.push_back(e);
            }
        }
    }
}

void Scene::runPendingStarts() {
    wakePending();
    if (pendingStart_.empty()) return;
    std::vector<Component*> ready;
    std::vector<Component*> waiting;
    for (Component* c : pendingStart_) {
        if (!c) continue;
        if (c->object().activeInHierarchy()) {
            ready.push_back(c);
        } else {
            waiting.push_back(c);
        }
    }
    pendingStart_ = std::move(waiting);
    // Creation order, whatever order they woke in.
    std::sort(ready.begin(), ready.end(),
              [](Component* a, Component* b) { return a->registryIndex_ < b->registryIndex_; });
    std::vector<Component*> started;
    for (Component* c : ready) {
        if (c->started_ || c->object().destroyed()) continue;
        c->started_ = true;
        c->Start();
        started.push_back(c);
    }
    enlist(started);
}

// Puts components that have just started into the per-phase lists, in creation order. Only a
// started component gets any Update or FixedUpdate, so the many that never start (the hidden
// panels of a screen, say) cost the frame nothing.
void Scene::enlist(std::vector<Component*>& started) {
    if (started.empty()) return;
    std::erase(started, nullptr);
    auto byCreation = [](const Component* a, const Component* b) {
        return a->registryIndex_ < b->registryIndex_;
    };
    auto merge = [&](std::vector<Listed>& list, size_t Component::*slot) {
        std::erase_if(list, [](const Listed& e) { return !e.component; });
        size_t middle = list.size();
        for (Component* c : started) list.push_back({c, c->object().shownAt_});
        std::inplace_merge(
            list.begin(), list.begin() + std::ptrdiff_t(middle), list.end(),
            [&](const Listed& a, const Listed& b) { return byCreation(a.component, b.component); });
        for (size_t i = 0; i < list.size(); ++i) list[i].component->*slot = i;
    };
    merge(updaters_, &Component::updateSlot_);
    merge(fixedUpdaters_, &Component::fixedSlot_);
}

// Components added during the pass wait for the next one.
void Scene::fixedUpdate() {
    size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        const Listed e = fixedUpdaters_[i];
        if (!e.component || !shown_[e.shownAt]) continue;
        if (e.component->started_ && !e.component->skips(Component::kFixedUpdate))
            e.component->FixedUpdate();
    }
}

void Scene::update(bool paused) {
    size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        const Listed e = updaters_[i];
        if (!e.component || !shown_[e.shownAt]) continue;
        if (paused && !e.component->updatesWhilePaused()) continue;
        if (e.component->started_ && !e.component->skips(Component::kUpdate)) e.component->Update();
    }
}

void Scene::startRoutine(Component& owner, Routine routine) {
    if (routine.done()) return;
    routines_.push_back({std::move(routine), &owner, owner.object().aliveToken(), frame_});
}

void Scene::runRoutines(double dt) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto& r = routines_[i];
        if (r.ownerAlive.expired() || r.routine.done()) continue;
        if (r.lastWaitFrame >= frame_) continue;  // started or resumed this frame
        if (!r.owner->object().activeInHierarchy() || r.owner->object().destroyed()) continue;
        r.routine.tick(dt);
        // The vector may have grown while the routine ran.
        routines_[i].lastWaitFrame = frame_;
    }
    std::erase_if(routines_,
                  [](const RoutineEntry& r) { return r.ownerAlive.expired() || r.routine.done(); });
}

void Scene::queueDestroy(SceneObject& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    destroyQueue_.push_back(&o);
}

void Scene::finishFrame() {
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> queue;
        queue.swap(destroyQueue_);
        // An object whose ancestor goes too leaves with it: only the topmost are taken out.
        std::erase_if(queue, [](SceneObject* o) {
            for (SceneObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyed_) return true;
            return false;
        });
        for (SceneObject* o : queue) destroyNow(*o);
    }
    if (compactNeeded_) compactLists();
}

void Scene::compactLists() {
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    auto compact = [](std::vector<Listed>& list, Component::Hook hook, size_t Component::*slot) {
        std::erase_if(list,
                      [hook](const Listed& e) { return !e.component || e.component->skips(hook); });
        for (size_t i = 0; i < list.size(); ++i) list[i].component->*slot = i;
    };
    compact(updaters_, Component::kUpdate, &Component::updateSlot_);
    compact(fixedUpdaters_, Component::kFixedUpdate, &Component::fixedSlot_);
    compactNeeded_ = false;
}

void Scene::unregisterSubtree(SceneObject& o) {
    for (auto& child : o.children_) unregisterSubtree(*child);
    for (auto& c : o.components_) {
        if (c->awoken_) c->OnDestroy();
        if (PhysicsComponent* p = c->asPhysics()) physics_->remove(*p);
        if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c.get())
            components_[c->registryIndex_] = nullptr;
        for (auto [list, slot] :
             {std::pair{&updaters_, c->updateSlot_}, std::pair{&fixedUpdaters_, c->fixedSlot_}}) {
            if (slot < list->size() && (*list)[slot].component == c.get())
                (*list)[slot].component = nullptr;
        }
        // Only a component that has not woken waits to wake, and only one that has woken but
        // not started waits to start.
        if (!c->awoken_) {
            for (Listed& e : pendingAwake_)
                if (e.component == c.get()) e.component = nullptr;
        } else if (!c->started_)
            std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(),
                         static_cast<Component*>(nullptr));
    }
    compactNeeded_ = true;
}

void Scene::destroyNow(SceneObject& o) {
    unregisterSubtree(o);
    for (SceneObject* p = o.parent_; p; p = p->parent_) p->subtreeBodies_ -= o.subtreeBodies_;
    auto& siblings = o.parent_ ? o.parent_->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const std::unique_ptr<SceneObject>& p) { return p.get() == &o; });
    // Whatever of the subtree a goodbye queued goes with it now.
    std::erase_if(destroyQueue_, [&](SceneObject* q) {
        for (SceneObject* p = q; p; p = p->parent_)
            if (p == &o) return true;
        return false;
    });
    if (it != siblings.end()) siblings.erase(it);
}

namespace {
void walk(const SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    fn(const_cast<SceneObject&>(o));
    for (auto& child : o.children()) walk(*child, fn);
}

// A template rather than a std::function: the console and the road spots look objects up
// every frame.
template <class Match>
SceneObject* findShown(const std::vector<std::unique_ptr<SceneObject>>& list, const Match& match) {
    for (auto& o : list) {
        if (!o->activeInHierarchy()) continue;
        if (match(*o)) return o.get();
        if (auto* found = findShown(o->children(), match)) return found;
    }
    return nullptr;
}
}  // namespace

void Scene::forEachObject(const std::function<void(SceneObject&)>& fn) const {
    for (auto& root : roots_) walk(*root, fn);
}

SceneObject* Scene::find(std::string_view name) const {
    return findShown(roots_, [&](const SceneObject& o) { return o.name == name; });
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    return findShown(roots_, [&](const SceneObject& o) { return o.tag == tag; });
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.tag == tag) out.push_back(&o);
    });
    return out;
}

Camera* Scene::mainCamera() const {
    SceneObject* o = findWithTag("MainCamera");
    return o ? o->get<Camera>() : nullptr;
}

}  // namespace platform
