/*
 * Keeps one record per component type and converts components by remembered byte offsets. Convert
 * tries Find without a lock; on a miss it runs the language cast and hands the result, failures
 * included, to Remember, which fills a slot under the record's mutex.
 */
#include "engine/component_class.h"

#include <memory>
#include <unordered_map>

namespace engine {

const ComponentClass* ComponentClass::Of(const std::type_info& type) {
    // By the type's record itself: two records of one type (from two libraries) only make two
    // classes that give the same answers.
    static std::mutex mutex;
    static auto* classes =
        new std::unordered_map<const std::type_info*,
                               std::unique_ptr<ComponentClass>>();  // never freed
    std::lock_guard lock(mutex);
    // Records are held by pointer, so the addresses handed out stay valid when the map rehashes.
    std::unique_ptr<ComponentClass>& k = (*classes)[&type];
    if (!k) k = std::make_unique<ComponentClass>();
    return k.get();
}

void* ComponentClass::Convert(Component* c, const void* key, LanguageCast cast) const {
    std::ptrdiff_t offset = 0;
    if (!Find(key, offset)) {
        void* t = cast(c);
        offset = t ? static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(t) -
                                                 reinterpret_cast<std::uintptr_t>(c))
                   : kNotOne;
        Remember(key, offset);
        return t;
    }
    if (offset == kNotOne) return nullptr;
    return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(c) +
                                   static_cast<std::uintptr_t>(offset));
}

void ComponentClass::Remember(const void* key, std::ptrdiff_t offset) const {
    std::lock_guard lock(mutex_);
    // Stopping at 48 of 64 slots guarantees a free one, which the unbounded probe below needs in
    // order to end.
    if (kept_ >= kMostKept) return;
    for (std::size_t i = SlotOf(key);; i = (i + 1) % kSlots) {
        const void* k = keys_[i].load(std::memory_order_relaxed);
        if (k == key) return;  // another thread was first
        if (k) continue;
        offsets_[i] = offset;
        keys_[i].store(key, std::memory_order_release);
        ++kept_;
        return;
    }
}

}  // namespace engine
