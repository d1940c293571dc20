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
    RefVector(const RefVector& other) : _items(other._items) { retainAll(); }
    RefVector(RefVector&& other) noexcept : _items(std::move(other._items)) { other._items.clear(); }
    ~RefVector() { clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            _items.swap(other._items);
        }
        return *this;
    }

    void pushBack(T* object) {
        if (!object) return;
        object->retain();
        _items.push_back(object);
    }
    void insert(size_t index, T* object) {
        if (!object) return;
        object->retain();
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, _items.size())), object);
    }
    void popBack() {
        if (_items.empty()) return;
        T* last = _items.back();
        _items.pop_back();
        last->release();
    }
    void erase(size_t index) {
        if (index >= _items.size()) return;
        T* object = _items[index];
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    // Removes the first occurrence; returns whether it was present.
    bool eraseObject(const T* object) {
        auto it = std::find(_items.begin(), _items.end(), object);
        if (it == _items.end()) return false;
        T* found = *it;
        _items.erase(it);
        found->release();
        return true;
    }
    void clear() {
        std::vector<T*> old;
        old.swap(_items);
        for (T* object : old) object->release();
    }
    void reserve(size_t n) { _items.reserve(n); }
    void swap(RefVector& other) noexcept { _items.swap(other._items); }

    T* at(size_t index) const { return index < _items.size() ? _items[index] : nullptr; }
    T* operator[](size_t index) const { return _items[index]; }
    T* front() const { return _items.empty() ? nullptr : _items.front(); }
    T* back() const { return _items.empty() ? nullptr : _items.back(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    bool contains(const T* object) const { return std::find(_items.begin(), _items.end(), object) != _items.end(); }
    // Index of the first occurrence, or -1.
    long getIndex(const T* object) const {
        auto it = std::find(_items.begin(), _items.end(), object);
        return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
    }
    iterator begin() const { return _items.begin(); }
    iterator end() const { return _items.end(); }
    const std::vector<T*>& data() const { return _items; }

    // Reorders the elements without touching reference counts.
    template <typename Less>
    void stableSort(Less less) {
        std::stable_sort(_items.begin(), _items.end(), less);
    }

private:
    void retainAll() {
        for (T* object : _items) object->retain();
    }
    std::vector<T*> _items;
};

}  // namespace engine
