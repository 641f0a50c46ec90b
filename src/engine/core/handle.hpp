#pragma once
// Weak handles. Whatever outlives a call (a field, a capture, a routine's local, a map entry)
// refers to a Trackable through a Handle, which reads as empty once its target is destroyed.

#include <functional>
#include <memory>

namespace eng {

/// Base of everything a Handle may point at. Not copyable: identity is the point.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<void> lifetime() const { return life_; }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

/// Refers to a T without owning it; empty once the T is destroyed (or never set).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : ptr_(target) {  // NOLINT(google-explicit-constructor): handles are made freely
        if (target) life_ = static_cast<const Trackable*>(target)->lifetime();
    }
    Handle(T& target) : Handle(&target) {}  // NOLINT(google-explicit-constructor)

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : ptr_(other.get()) {  // NOLINT(google-explicit-constructor)
        if (ptr_) life_ = other.lifetime();
    }

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    std::weak_ptr<void> lifetime() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

/// A callback that calls `member` on `target` while the target lives and does nothing after:
/// what an object hands to whatever may outlive it (a tween, a worker, a store).
template <class T, class Member>
auto whileAlive(const Handle<T>& target, Member member) {
    return [target, member] {
        if (T* t = target.get()) std::invoke(member, *t);
    };
}

}  // namespace eng
