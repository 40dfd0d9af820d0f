#pragma once
// Callback lists. Listeners may be added or removed while the list is being raised: a listener added during a raise
// is not called in that raise; one removed during a raise is not called after its removal.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // Returns an id for Remove. Listeners run in the order added.
    Id Add(Fn fn) {
        Id id = ++next_;
        entries_.push_back({id, std::make_shared<Fn>(std::move(fn))});
        return id;
    }
    Id operator+=(Fn fn) { return Add(std::move(fn)); }
    void Remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                it->fn.reset();
                entries_.erase(it);
                return;
            }
    }
    void Clear() {
        for (auto& e : entries_) e.fn.reset();
        entries_.clear();
    }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void Invoke(Args... args) {
        // Copy the shared listeners; a removed one has its pointee reset so it is skipped.
        std::vector<std::weak_ptr<Fn>> snapshot;
        snapshot.reserve(entries_.size());
        for (auto& e : entries_) snapshot.push_back(e.fn);
        for (auto& w : snapshot)
            if (auto f = w.lock(); f && *f) (*f)(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Fn> fn;
    };
    std::vector<Entry> entries_;
    Id next_ = 0;
};

}  // namespace engine
