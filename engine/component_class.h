// What each class of component converts to, for the lookups of a component by type. A lookup asks
// every component it passes whether it is a T; asked of the language (dynamic_cast) each answer
// walks the class's bases and compares type names as text, and a scene's lookups ask millions of
// them. The answer depends only on the component's own (most derived) class and T, so each class
// keeps the answers it has been asked for: a few slots it finds by T's key, each holding where
// the T lies inside a component of that class, or that it is not one.
//
// The record of a class is made once a process, when its first component joins an object, and
// kept for the process's life. Answers are filled in by whichever thread first asks (a level may
// be built on a worker while the window opens) and read without a lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <type_traits>
#include <typeinfo>

#include "engine/component.h"

namespace engine {

class ComponentClass {
public:
    // The record of the class `type` names; the same one for every call with that type.
    static const ComponentClass* Of(const std::type_info& type);

    // `c`, a component of this class, as a T: what dynamic_cast<T*>(c) gives. All that is made
    // for each T is the key and a one-line cast; the search is shared (a lookup is in every
    // GetComponent<T>, and the browser build pays for each copy in download).
    template <class T>
    T* Cast(Component* c) const {
        return static_cast<T*>(Convert(c, &kKey<std::remove_cv_t<T>>, &Language<T>));
    }

private:
    using LanguageCast = void* (*)(Component*);
    template <class T>
    static void* Language(Component* c) {
        return dynamic_cast<T*>(c);
    }
    // `c` converted by what is kept for `key`, or by `cast` the first time (then kept).
    void* Convert(Component* c, const void* key, LanguageCast cast) const;

    // One per type asked about; only its address is used (a variable, not a constant, so that no
    // linker folds two of them into one).
    template <class T>
    static inline char kKey = 0;
    static constexpr std::ptrdiff_t kNotOne = std::numeric_limits<std::ptrdiff_t>::min();
    // A class is asked about a few dozen types at most; past three quarters full, the answers
    // not kept are asked of the language each time.
    static constexpr std::size_t kSlots = 64, kMostKept = kSlots * 3 / 4;

    static std::size_t SlotOf(const void* key) {
        // Keys are neighbouring bytes: a multiplicative hash spreads them over the slots.
        return static_cast<std::size_t>(
            (reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >>
            58);  // the top 6 bits: kSlots
    }
    bool Find(const void* key, std::ptrdiff_t& offset) const {
        for (std::size_t i = SlotOf(key), n = 0; n < kSlots; ++n, i = (i + 1) % kSlots) {
            const void* k = keys_[i].load(std::memory_order_acquire);
            if (!k) return false;
            if (k == key) {
                offset = offsets_[i];
                return true;
            }
        }
        return false;
    }
    void Remember(const void* key, std::ptrdiff_t offset) const;

    mutable std::mutex mutex_;  // for the writers only
    mutable std::size_t kept_ = 0;
    // A slot's offset is written before its key is published, so a reader that sees the key
    // sees the offset.
    mutable std::atomic<const void*> keys_[kSlots] = {};
    mutable std::ptrdiff_t offsets_[kSlots] = {};
};

// `c` as a T (nullptr when it is not one), as dynamic_cast<T*> answers.
template <class T>
T* ComponentAs(Component* c) {
    const ComponentClass* k = c->class_;
    return k ? k->Cast<T>(c) : dynamic_cast<T*>(c);
}

}  // namespace engine
