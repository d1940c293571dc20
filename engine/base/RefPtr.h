#pragma once
// A member that keeps one reference to an engine object.
#include <utility>

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : ptr_(object) {
        if (ptr_) ptr_->retain();
    }  // NOLINT: implicit by design
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
    ~RefPtr() {
        if (ptr_) ptr_->release();
    }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.ptr_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = ptr_;
            ptr_ = other.ptr_;
            other.ptr_ = nullptr;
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
        T* old = ptr_;
        ptr_ = object;
        if (old) old->release();
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }  // NOLINT: reads like a raw pointer

private:
    T* ptr_ = nullptr;
};

}  // namespace engine
