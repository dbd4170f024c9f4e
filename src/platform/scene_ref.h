#pragma once

#include "platform/component.h"

namespace platform {

// A component's reference to an object or component that scene content fills in. It reads like
// the plain pointer it holds; declared with REYS_REF, it also records itself on its component,
// so that a check can walk a scene and find references that content left unbound.
//
//     REYS_REF(platform::Label, textDolg);   // Label* textDolg, recorded as "textDolg"
template <class T>
class Ref {
public:
    Ref(Component* owner, const char* name) {
        owner->sceneRefs_.push_back({name, reinterpret_cast<const void* const*>(&ptr_)});
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    Ref& operator=(T* p) {
        ptr_ = p;
        return *this;
    }
    operator T*() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    T* get() const { return ptr_; }

private:
    T* ptr_ = nullptr;
};

}  // namespace platform

#define REYS_REF(Type, name) \
    ::platform::Ref<Type> name { this, #name }
