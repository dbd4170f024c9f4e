#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/component.h"

namespace platform {

// A component's reference to an object or component that scene content fills in. It reads like
// the plain pointer it holds; declared with REYS_REF, it also records itself on its component,
// so that a check can walk a scene and find references that content left unbound.
//
//     REYS_REF(platform::Label, textDolg);   // Label* textDolg, recorded as "textDolg"
template <class T, size_t N>
class RefArray;

template <class T>
class Ref {
public:
    Ref(Component* owner, const char* name) { record(owner, name); }
    // A copy is a plain value of the same pointer, recorded nowhere (a list of references built
    // for a loop, say); assigning one reference to another copies the pointer.
    Ref(const Ref& other) : ptr_(other.ptr_) {}
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        return *this;
    }

    Ref& operator=(T* p) {
        ptr_ = p;
        return *this;
    }
    operator T*() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    T* get() const { return ptr_; }

private:
    template <class U, size_t N>
    friend class RefArray;
    Ref() = default;  // an element of a RefArray, recorded by it
    void record(Component* owner, const char* name) {
        owner->sceneRefs_.push_back({name, reinterpret_cast<const void* const*>(&ptr_)});
    }

    T* ptr_ = nullptr;
};

// A numbered or named run of scene references (Gcar1 ... Gcar57, one city view per city code),
// each recorded under its own name. Its elements are references like those of REYS_REF.
//
//     platform::RefArray<platform::SceneObject, 58> Gcar{this, "Gcar", 1};  // Gcar[1] is "Gcar1"
template <class T, size_t N>
class RefArray {
public:
    // Elements first ... N-1 are recorded as the prefix and their number; those before first are
    // not scene references (a run numbered from 1 leaves [0] empty).
    RefArray(Component* owner, const char* prefix, size_t first = 0) {
        for (size_t i = first; i < N; ++i) record(owner, i, prefix + std::to_string(i));
    }
    // Element i is recorded as names[i] followed by the suffix ("STOLICA" + "Start").
    RefArray(Component* owner, const std::array<const char*, N>& names, const char* suffix = "") {
        for (size_t i = 0; i < N; ++i) record(owner, i, std::string(names[i]) + suffix);
    }
    RefArray(const RefArray&) = delete;
    RefArray& operator=(const RefArray&) = delete;

    Ref<T>& operator[](size_t i) { return refs_[i]; }
    const Ref<T>& operator[](size_t i) const { return refs_[i]; }
    static constexpr size_t size() { return N; }
    const Ref<T>* begin() const { return refs_; }
    const Ref<T>* end() const { return refs_ + N; }
    // The plain pointers, for code that takes an array of them.
    operator std::array<T*, N>() const {
        std::array<T*, N> out{};
        for (size_t i = 0; i < N; ++i) out[i] = refs_[i];
        return out;
    }

private:
    void record(Component* owner, size_t i, std::string name) {
        names_[i] = std::move(name);
        refs_[i].record(owner, names_[i].c_str());
    }

    Ref<T> refs_[N];
    std::array<std::string, N> names_;
};

// The record alone, for a reference that has to stay a plain pointer (code that takes its member
// pointer as `T* C::*`): REYS_REF_PTR(platform::SceneObject, Bank) declares
// `platform::SceneObject* Bank` and records it like REYS_REF does.
class RefRecord {
public:
    template <class T>
    RefRecord(Component* owner, const char* name, T* const* slot) {
        owner->sceneRefs_.push_back({name, reinterpret_cast<const void* const*>(slot)});
    }
};

}  // namespace platform

#define REYS_REF_PTR(Type, name) \
    Type* name = nullptr;        \
    [[no_unique_address]] ::platform::RefRecord name##Record_ { this, #name, &name }

#define REYS_REF(Type, name) \
    ::platform::Ref<Type> name { this, #name }
