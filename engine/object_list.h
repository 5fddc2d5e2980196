// Children of an object, or the world's roots, in hierarchy order: the objects they own, in one
// contiguous array whose front can be taken off and put back in constant time (the array keeps a
// gap before its first object), so moving every child of one parent to another, first to last or
// last to first, costs nothing per move. An empty list allocates nothing: most objects are leaves.
// Inserting or erasing anywhere else moves the objects after it, as a vector does, and like a
// vector's, iterators and references go stale when the list changes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {

class Object;

class ObjectList {
public:
    using value_type = std::unique_ptr<Object>;
    using iterator = value_type*;
    using const_iterator = const value_type*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    size_t size() const { return items_.size() - head_; }
    bool empty() const { return size() == 0; }
    value_type& operator[](size_t i) { return items_[head_ + i]; }
    const value_type& operator[](size_t i) const { return items_[head_ + i]; }

    value_type& front() { return items_[head_]; }
    value_type& back() { return items_.back(); }
    const value_type& front() const { return items_[head_]; }
    const value_type& back() const { return items_.back(); }

    iterator begin() { return items_.data() + head_; }
    iterator end() { return items_.data() + items_.size(); }
    const_iterator begin() const { return items_.data() + head_; }
    const_iterator end() const { return items_.data() + items_.size(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    void push_back(value_type object) { items_.push_back(std::move(object)); }

    // Puts `object` before `at`; returns where it now is.
    iterator insert(const_iterator at, value_type object) {
        const size_t i = static_cast<size_t>(at - begin());
        if (i == 0 && head_ > 0) {
            items_[--head_] = std::move(object);
            return begin();
        }
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_ + i), std::move(object));
        return begin() + i;
    }

    // Removes the (moved-from or owning) entry at `at`; returns the one after it.
    iterator erase(const_iterator at) {
        const size_t i = static_cast<size_t>(at - begin());
        if (i == 0) {
            items_[head_++].reset();
            if (head_ == items_.size()) {
                clear();
            } else if (head_ >= kCompactAt && head_ * 2 > items_.size()) {
                // The gap is past half the array: close it, so the array never grows without end.
                items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
                head_ = 0;
            }
            return begin();
        }
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(head_ + i));
        return begin() + i;
    }

    // Removes every entry `drop` holds true for, keeping the others in order; returns how many.
    template <class Pred>
    size_t erase_if(Pred drop) {
        auto kept =
            std::remove_if(items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end(), drop);
        const size_t gone = static_cast<size_t>(items_.end() - kept);
        items_.erase(kept, items_.end());
        if (empty()) clear();
        return gone;
    }

    void clear() {
        items_.clear();
        head_ = 0;
    }

private:
    static constexpr size_t kCompactAt = 16;
    std::vector<value_type> items_;
    size_t head_ = 0;  // items_[0, head_) are empty: taken off the front
};

}  // namespace engine
