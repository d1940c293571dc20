/*
 * Stores raw pointers and holds one reference for every slot, so an object listed twice is
 * retained twice and each removal gives one back. Adding retains the object before its pointer is
 * stored, and removing takes the pointer out before releasing, so a destructor triggered by the
 * release finds the array already up to date. Copying retains again, while moving, swapping and
 * sorting leave the counts of the transferred objects alone.
 */
#pragma once
// An array that retains its elements ("retained engine array").
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class RefVector {
public:
    using iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    ~RefVector() { clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new elements first, and the old ones are released when it goes
            // out of scope, so an object present in both arrays never drops to zero in between.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            items_.swap(other.items_);
        }
        return *this;
    }

    void pushBack(T* object) {
        if (!object) return;
        object->retain();
        items_.push_back(object);
    }
    void insert(size_t index, T* object) {
        if (!object) return;
        object->retain();
        // An index past the end appends: index 9 in an array of 3 becomes 3.
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), object);
    }
    void popBack() {
        if (items_.empty()) return;
        T* last = items_.back();
        items_.pop_back();
        last->release();
    }
    void erase(size_t index) {
        if (index >= items_.size()) return;
        T* object = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    // Removes the first occurrence; returns whether it was present.
    bool eraseObject(const T* object) {
        auto it = std::find(items_.begin(), items_.end(), object);
        if (it == items_.end()) return false;
        T* found = *it;
        items_.erase(it);
        found->release();
        return true;
    }
    void clear() {
        // The elements move to a local array first, so a destructor run by release() that reaches
        // back here sees an empty array and cannot disturb the loop.
        std::vector<T*> old;
        old.swap(items_);
        for (T* object : old) object->release();
    }
    void reserve(size_t n) { items_.reserve(n); }
    void swap(RefVector& other) noexcept { items_.swap(other.items_); }

    // Gives nullptr when out of range, while operator[] does no check and needs index < size().
    T* at(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    T* operator[](size_t index) const { return items_[index]; }
    T* front() const { return items_.empty() ? nullptr : items_.front(); }
    T* back() const { return items_.empty() ? nullptr : items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* object) const { return std::find(items_.begin(), items_.end(), object) != items_.end(); }
    // Index of the first occurrence, or -1.
    long getIndex(const T* object) const {
        auto it = std::find(items_.begin(), items_.end(), object);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }
    iterator begin() const { return items_.begin(); }
    iterator end() const { return items_.end(); }
    const std::vector<T*>& data() const { return items_; }

    // Reorders the elements without touching reference counts.
    template <typename Less>
    void stableSort(Less less) {
        std::stable_sort(items_.begin(), items_.end(), less);
    }

private:
    void retainAll() {
        for (T* object : items_) object->retain();
    }
    std::vector<T*> items_;
};

}  // namespace engine
