// A registered field's value copied out of its component, for a snapshot of a puzzle: put back
// later, and compared with another copy of the same field. Fields whose type is a setting no move
// changes (bound actions, curves, templates, sound clips) are not held.
#pragma once

#include <concepts>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/action.h"
#include "engine/component.h"
#include "engine/curve.h"

namespace engine {

struct AudioClip;
struct Template;

class HeldValue {
public:
    virtual ~HeldValue() = default;
    // Writes the value back into the component it was copied from (a Component* as void*).
    virtual void PutBack(void* target) const = 0;
    // Whether `other`, a copy of the same field, holds the same value.
    virtual bool Same(const HeldValue& other) const = 0;
    // Whether the component it was copied from (a Component* as void*) holds it still: Same
    // against a fresh copy, without making one.
    virtual bool Holds(const void* target) const = 0;
    // Whether a fresh copy would be this one exactly, so that it can stand in for it: bit for bit
    // where == takes apart values as alike (0.0 and -0.0); false where that cannot be told.
    virtual bool Identical(const void* target) const = 0;
};

namespace detail {

template <class M>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class M>
bool IdenticalValues(const M& a, const M& b) {
    if constexpr (std::is_trivially_copyable_v<M>) {
        return std::memcmp(&a, &b, sizeof(M)) == 0;  // padding may differ: then not identical
    } else if constexpr (std::is_same_v<M, std::string>) {
        return a == b;
    } else if constexpr (IsVector<M>::value) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!IdenticalValues<typename M::value_type>(a[i], b[i])) return false;
        return true;
    } else {
        return false;
    }
}

// Whether values of M compare with ==; a vector does when its elements do (std::vector's own ==
// is declared for every element type, so the plain concept would say yes to all of them).
template <class M>
struct Comparable : std::bool_constant<std::equality_comparable<M>> {};
template <class T, class A>
struct Comparable<std::vector<T, A>> : Comparable<T> {};

template <class M>
inline constexpr bool kHeld = Comparable<M>::value&& std::is_copy_assignable_v<M> &&
                              !std::is_same_v<M, ActionList> && !std::is_same_v<M, Curve> &&
                              !std::is_same_v<M, Template> && !std::is_same_v<M, const AudioClip*>;

template <class T, class M, class Of>
class HeldField final : public HeldValue {
public:
    HeldField(M Of::*member, const M& value) : member_(member), value_(value) {}
    void PutBack(void* target) const override {
        T* self = static_cast<T*>(static_cast<Component*>(target));
        self->*member_ = value_;
    }
    bool Same(const HeldValue& other) const override {
        auto* o = dynamic_cast<const HeldField*>(&other);
        return o && o->member_ == member_ && o->value_ == value_;
    }
    bool Holds(const void* target) const override {
        const T* self = static_cast<const T*>(static_cast<const Component*>(target));
        return self->*member_ == value_;
    }
    bool Identical(const void* target) const override {
        const T* self = static_cast<const T*>(static_cast<const Component*>(target));
        return IdenticalValues<M>(self->*member_, value_);
    }

private:
    M Of::*member_;
    M value_;
};

}  // namespace detail

}  // namespace engine
