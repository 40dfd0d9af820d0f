#pragma once
// Weak handles: read as gone once their object has been removed (after the step or phase that destroyed it).
#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }
    // True from Destroy() on (before the object is actually removed).
    bool destroyPending() const { return destroyPending_; }

protected:
    friend class Engine;
    bool destroyPending_ = false;

private:
    std::shared_ptr<detail::Life> life_;
    std::uint64_t id_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : ptr_(p) {
        if (p) life_ = p->life();
    }
    template <class U>
    Handle(const Handle<U>& o) : ptr_(o.rawUnchecked()), life_(o.lifeUnchecked()) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    T* rawUnchecked() const { return ptr_; }
    const std::shared_ptr<detail::Life>& lifeUnchecked() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
