// Where objects and components live: blocks of a few sizes, carved in the order they are asked
// for from chunks of their size. A scene builds its objects and components one after the other,
// so the frame's steps then walk memory forwards instead of all over the heap (at 100,000 objects
// the fetches, not the steps, are the cost). Freed blocks go back to their size's list and are
// taken again first; chunks are kept for the process's life.
//
// Under AddressSanitizer every block is a plain heap allocation, so that a use after free is
// still caught.
#pragma once

#include <cstddef>
#include <new>

namespace engine {

inline constexpr std::size_t kPoolAlignment = 64;  // a cache line

// Every block is aligned to kPoolAlignment when its size is a multiple of it, else to 16 bytes; an
// alignment the pool cannot give goes to the heap (and must be freed with the same alignment).
void* PoolAllocate(std::size_t bytes, std::size_t alignment = alignof(std::max_align_t));
void PoolFree(void* block, std::size_t bytes, std::size_t alignment = alignof(std::max_align_t));

// Class-scope allocation through the pool, for the classes that a scene holds many of.
#define ENGINE_POOLED_ALLOCATION                                                           \
    static void* operator new(std::size_t bytes) { return ::engine::PoolAllocate(bytes); } \
    static void* operator new(std::size_t bytes, std::align_val_t a) {                     \
        return ::engine::PoolAllocate(bytes, static_cast<std::size_t>(a));                 \
    }                                                                                      \
    static void operator delete(void* block, std::size_t bytes) {                          \
        ::engine::PoolFree(block, bytes);                                                  \
    }                                                                                      \
    static void operator delete(void* block, std::size_t bytes, std::align_val_t a) {      \
        ::engine::PoolFree(block, bytes, static_cast<std::size_t>(a));                     \
    }

}  // namespace engine
