// A parent's index of its children by name, for parents with many children. A lookup touches
// three small arrays of the index and none of the children: a slot chosen by the name's hash, the
// two ends of the candidate's name among the names kept here, and those bytes. So finding every
// child of a parent in turn walks the names forwards, whatever the children's memory looks like,
// and a scene of 100,000 objects is searched in a few megabytes instead of in all its objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object_list.h"

namespace engine {

class ChildIndex {
public:
    // The most children an index takes; a parent with more is scanned.
    static constexpr size_t kMostChildren = (1u << 24) - 1;

    bool Built() const { return !words_.empty(); }
    // Indexes `children` as they are now; the index is right until they or their names change.
    // False, and nothing built, past kMostChildren or 4 GiB of names.
    bool Build(const ObjectList& children);
    // Forgets the index; its array is kept for the next build.
    void Clear() { words_.clear(); }
    // The place among the indexed children of the first one named `name`; -1: none is.
    long Find(std::string_view name) const;

private:
    // The name of the child a used slot holds.
    std::string_view NameAt(uint32_t slot) const;
    // One array, so that the index costs its parent one vector and a build one allocation:
    //   2 words           the number of slots S and of children N
    //   S words           the slots: open addressing, S a power of two, at most half full; the
    //                     top byte of the name's hash (its low bit set, so that a used slot is
    //                     never 0) over the child's place + 1; 0 is a free slot
    //   N words           where each child's name ends in the names
    //   the rest          the children's names back to back, in the children's order
    std::vector<uint32_t> words_;
};

}  // namespace engine
