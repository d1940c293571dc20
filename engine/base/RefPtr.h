#pragma once
// A member that keeps one reference to an engine object.
#include <utility>

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _ptr(object) {
        if (_ptr) _ptr->retain();
    }  // NOLINT: implicit by design
    RefPtr(const RefPtr& other) : RefPtr(other._ptr) {}
    RefPtr(RefPtr&& other) noexcept : _ptr(other._ptr) { other._ptr = nullptr; }
    ~RefPtr() {
        if (_ptr) _ptr->release();
    }

    RefPtr& operator=(const RefPtr& other) {
        reset(other._ptr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = _ptr;
            _ptr = other._ptr;
            other._ptr = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Retains the new object before releasing the old one, so resetting to
    // the object already held is safe.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = _ptr;
        _ptr = object;
        if (old) old->release();
    }

    T* get() const { return _ptr; }
    T* operator->() const { return _ptr; }
    T& operator*() const { return *_ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    operator T*() const { return _ptr; }  // NOLINT: reads like a raw pointer

private:
    T* _ptr = nullptr;
};

}  // namespace engine
