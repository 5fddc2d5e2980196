#include "engine/pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/world.h"

namespace {

using namespace engine;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapOnly = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapOnly = true;
#else
constexpr bool kHeapOnly = false;
#endif
#else
constexpr bool kHeapOnly = false;
#endif

uintptr_t At(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// A size no engine class has, so that its blocks come from a chunk of their own.
constexpr size_t kOdd = 1008;

TEST(PoolTest, BlocksAskedOneAfterAnotherLieOneAfterAnother) {
    if (kHeapOnly) GTEST_SKIP() << "under AddressSanitizer every block is a heap allocation";
    void* a = PoolAllocate(kOdd);
    void* b = PoolAllocate(kOdd);
    void* c = PoolAllocate(kOdd - 5);  // the same 16-byte step
    EXPECT_EQ(At(b), At(a) + kOdd);
    EXPECT_EQ(At(c), At(b) + kOdd);
    // A freed block is the next one given out for its size.
    PoolFree(b, kOdd);
    EXPECT_EQ(PoolAllocate(kOdd), b);
    for (void* p : {a, b, c}) PoolFree(p, kOdd);
}

TEST(PoolTest, EveryBlockHasTheAlignmentItsClassAsksFor) {
    struct alignas(64) Line {
        char bytes[192];
    };
    std::vector<std::pair<size_t, size_t>> sizes = {
        {1, 16}, {24, 16}, {sizeof(Line), alignof(Line)}, {4096, 16}, {100, 128}};
    for (auto [bytes, alignment] : sizes) {
        SCOPED_TRACE(bytes);
        std::vector<void*> blocks;
        for (int i = 0; i < 40; ++i) blocks.push_back(PoolAllocate(bytes, alignment));
        for (void* p : blocks) EXPECT_EQ(At(p) % alignment, 0u);
        for (void* p : blocks) PoolFree(p, bytes, alignment);
    }
    PoolFree(nullptr, 8);  // as delete of a null pointer: nothing
}

TEST(PoolTest, ObjectsAndComponentsComeFromThePoolAndGoBackToIt) {
    World w;
    Object* o = w.CreateObject("A");
    EXPECT_EQ(At(o) % alignof(Object), 0u);
    Component* c = o->AddComponent<Component>();
    w.Destroy(o);
    w.Step(1 / 60.0f);
    if (kHeapOnly) return;
    // Freed at the end of the frame: the next object and component take the same places.
    Object* again = w.CreateObject("B");
    EXPECT_EQ(again, o);
    EXPECT_EQ(again->AddComponent<Component>(), c);
}

}  // namespace
