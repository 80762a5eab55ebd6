#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace flx {

// A list of listeners called in the order they were added. add() returns a handle for remove();
// listeners added or removed during a dispatch take effect from the next dispatch on.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using Handle = unsigned;

    Handle add(Listener listener, bool once = false) {
        listeners_.push_back({++lastHandle_, std::move(listener), once});
        return lastHandle_;
    }
    Handle addOnce(Listener listener) { return add(std::move(listener), true); }

    void remove(Handle handle) {
        std::erase_if(listeners_, [&](const Entry& e) { return e.handle == handle; });
    }
    void removeAll() { listeners_.clear(); }
    bool has(Handle handle) const {
        return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.handle == handle; });
    }
    std::size_t size() const { return listeners_.size(); }

    void dispatch(Args... args) {
        const auto current = listeners_;
        std::erase_if(listeners_, [](const Entry& e) { return e.once; });
        for (const auto& entry : current)
            if (entry.listener) entry.listener(args...);
    }

private:
    struct Entry {
        Handle handle;
        Listener listener;
        bool once;
    };
    std::vector<Entry> listeners_;
    Handle lastHandle_ = 0;
};

} // namespace flx
