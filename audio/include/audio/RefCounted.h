#pragma once

#include <utility>

namespace audio {

// Intrusive reference count shared by the device, streams and effects: the object is deleted
// when its last reference is released.
class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void ref() { ++count_; }
    void unref()
    {
        if (--count_ == 0)
            delete this;
    }
    int refCount() const { return count_; }

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

private:
    int count_ = 0;
};

// Holds one reference for as long as it lives; copies add one each.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* p) : p_(p)
    {
        if (p_)
            p_->ref();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.p_) {}
    RefPtr(RefPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(p_, other.p_);
        return *this;
    }

    void reset()
    {
        if (p_)
            std::exchange(p_, nullptr)->unref();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& other) const { return p_ == other.p_; }

private:
    T* p_ = nullptr;
};

} // namespace audio
