#include "engine/child_index.h"

#include <cstring>
#include <limits>
#include <string>

#include "engine/object.h"

namespace engine {

namespace {

constexpr uint32_t kPlaces = 1u << 24;  // the low bits of a slot: a child's place + 1
constexpr size_t kHeader = 2;           // the slot count and the child count

// The top byte of the name's hash, never 0 so that a used slot is never 0; the low bits of the
// hash choose the slot.
uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 56) << 24 | kPlaces; }

uint64_t Mix(uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
    return x ^ (x >> 31);
}

uint64_t Load32(const char* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

// A hash of the name, inline: names are short (a few bytes), and the library's hash, a call
// away, cost as many instructions as the probe and the compare together. Eight bytes at a time,
// the last one to eight of them in at most two loads; the length is mixed in first, so that the
// overlapping loads and zero bytes do not make names of different lengths alike.
uint64_t HashName(std::string_view name) {
    const char* p = name.data();
    size_t n = name.size();
    uint64_t h = 0x9e3779b97f4a7c15u ^ n;
    for (; n > 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = Mix(h ^ w);
    }
    uint64_t last = 0;
    if (n >= 4)
        last = Load32(p) | Load32(p + n - 4) << 32;
    else if (n > 0)
        last = static_cast<uint64_t>(static_cast<unsigned char>(p[0])) << 16 |
               static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
               static_cast<unsigned char>(p[n - 1]);
    return Mix(h ^ last);
}

// Compares in words of eight bytes; names are short, and a library call would cost more than the
// compare itself.
bool SameBytes(const char* a, const char* b, size_t n) {
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    for (; n > 0; ++a, ++b, --n)
        if (*a != *b) return false;
    return true;
}

}  // namespace

bool ChildIndex::Build(const ObjectList& children) {
    const size_t n = children.size();
    size_t bytes = 0;
    for (auto& c : children) bytes += c->Name().size();
    if (n > kMostChildren || bytes > std::numeric_limits<uint32_t>::max()) return false;
    size_t slots = 32;
    while (slots < 2 * n) slots *= 2;
    words_.assign(kHeader + slots + n + (bytes + 3) / 4, 0);
    words_[0] = static_cast<uint32_t>(slots);
    words_[1] = static_cast<uint32_t>(n);
    uint32_t* table = words_.data() + kHeader;
    uint32_t* ends = table + slots;
    char* names = reinterpret_cast<char*>(ends + n);
    const size_t mask = slots - 1;
    size_t end = 0;
    for (size_t at = 0; at < n; ++at) {
        const std::string& own = children[at]->Name();
        if (!own.empty()) std::memcpy(names + end, own.data(), own.size());
        end += own.size();
        ends[at] = static_cast<uint32_t>(end);
        const uint64_t h = HashName(own);
        const uint32_t tag = TagOf(h);
        size_t i = static_cast<size_t>(h) & mask;
        // The first child of a name wins: a later one of the same name gets no slot.
        while (table[i] && !((table[i] & ~(kPlaces - 1)) == tag && NameAt(table[i]) == own))
            i = (i + 1) & mask;
        if (!table[i]) table[i] = tag | static_cast<uint32_t>(at + 1);
    }
    return true;
}

long ChildIndex::Find(std::string_view name) const {
    const uint32_t* table = words_.data() + kHeader;
    const size_t mask = words_[0] - 1;
    const uint32_t* ends = table + words_[0];
    const char* names = reinterpret_cast<const char*>(ends + words_[1]);
    const uint64_t h = HashName(name);
    const uint32_t tag = TagOf(h);
    for (size_t i = static_cast<size_t>(h) & mask; table[i]; i = (i + 1) & mask) {
        if ((table[i] & ~(kPlaces - 1)) != tag) continue;
        const size_t at = (table[i] & (kPlaces - 1)) - 1;
        const uint32_t begin = at ? ends[at - 1] : 0;
        if (ends[at] - begin == name.size() && SameBytes(names + begin, name.data(), name.size()))
            return static_cast<long>(at);
    }
    return -1;
}

std::string_view ChildIndex::NameAt(uint32_t slot) const {
    const uint32_t* ends = words_.data() + kHeader + words_[0];
    const char* names = reinterpret_cast<const char*>(ends + words_[1]);
    const size_t at = (slot & (kPlaces - 1)) - 1;
    const uint32_t begin = at ? ends[at - 1] : 0;
    return {names + begin, ends[at] - begin};
}

}  // namespace engine
