#include "engine/pool.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_PASS_THROUGH 1
#endif
#endif

// Sizes in steps of 16 bytes up to 2 KiB; a block of a size that is a multiple of 64 is aligned
// to 64 (chunks are, and its blocks follow one another), which an Object needs.
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kClasses = kLargest / kStep;
// A size's first chunk is small, so that sizes few blocks use cost little; each next one doubles.
constexpr std::size_t kFirstChunk = 4096, kLastChunk = 256 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused rest of the newest chunk
    char* end = nullptr;
    std::size_t chunk = kFirstChunk;
};

class Pool {
public:
    void* Allocate(std::size_t bytes) {
        SizeClass& c = classes_[(bytes - 1) / kStep];
        const std::size_t size = ((bytes - 1) / kStep + 1) * kStep;
        std::lock_guard lock(mutex_);  // a level may be built on a worker while the window opens
        if (FreeBlock* b = c.free) {
            c.free = b->next;
            return b;
        }
        if (static_cast<std::size_t>(c.end - c.next) < size) {
            std::size_t chunk = c.chunk;
            while (chunk < size) chunk *= 2;
            c.next = static_cast<char*>(::operator new (chunk, std::align_val_t{kPoolAlignment}));
            c.end = c.next + chunk / size * size;
            if (c.chunk < kLastChunk) c.chunk *= 2;
        }
        void* b = c.next;
        c.next += size;
        return b;
    }

    void Free(void* block, std::size_t bytes) {
        SizeClass& c = classes_[(bytes - 1) / kStep];
        std::lock_guard lock(mutex_);
        c.free = new (block) FreeBlock{c.free};
    }

private:
    std::mutex mutex_;
    SizeClass classes_[kClasses];
};

Pool& ThePool() {
    static Pool* pool = new Pool();  // never freed: objects may outlive static destructors
    return *pool;
}

// Whether the pool holds blocks of this size and alignment.
bool Pooled([[maybe_unused]] std::size_t bytes, [[maybe_unused]] std::size_t alignment) {
#ifdef ENGINE_POOL_PASS_THROUGH
    return false;
#else
    return bytes > 0 && bytes <= kLargest &&
           (alignment <= kStep || (alignment <= kPoolAlignment && bytes % alignment == 0));
#endif
}

}  // namespace

void* PoolAllocate(std::size_t bytes, std::size_t alignment) {
    if (Pooled(bytes, alignment)) return ThePool().Allocate(bytes);
    return ::operator new (bytes, std::align_val_t{std::max(alignment, kStep)});
}

void PoolFree(void* block, std::size_t bytes, std::size_t alignment) {
    if (!block) return;
    if (Pooled(bytes, alignment)) return ThePool().Free(block, bytes);
    ::operator delete (block, std::align_val_t{std::max(alignment, kStep)});
}

}  // namespace engine
