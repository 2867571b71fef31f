#pragma once

#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace kz {

// A multicast event. Handlers run synchronously in subscription order; removal
// is by identity (object and member function, or free function). A handler on
// an engine object that has been destroyed is skipped and dropped, so an event
// never calls into a dead component.
template <class... Args>
class Event {
public:
    template <class T>
    void add(T* target, void (T::*method)(Args...)) {
        handlers_.push_back(makeMember(target, method));
    }
    template <class T>
    void remove(T* target, void (T::*method)(Args...)) {
        removeKey(makeMember(target, method).key);
    }
    void add(void (*function)(Args...)) { handlers_.push_back(makeFree(function)); }
    void remove(void (*function)(Args...)) { removeKey(makeFree(function).key); }
    // Any other callable (a lambda that captures); it has no identity, so only
    // removeAll takes it off again.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> &&
             !std::is_convertible_v<F, void (*)(Args...)>) void add(F&& callable) {
        Handler h;
        h.call = std::forward<F>(callable);
        h.anonymous = true;
        handlers_.push_back(std::move(h));
    }

    void removeAll() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

    // Handlers added while invoking wait for the next invoke; handlers removed
    // while invoking are not called if they have not run yet.
    void invoke(Args... args) {
        const size_t count = handlers_.size();
        ++invoking_;
        for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
            Handler& h = handlers_[i];
            if (h.removed) continue;
            if (h.isObject && !Object::resolve(h.owner)) {
                h.removed = true;
                continue;
            }
            // Copy: the handler may add to the list and move the vector.
            auto call = h.call;
            call(args...);
        }
        if (--invoking_ == 0) std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    }

private:
    struct Key {
        const void* target = nullptr;
        unsigned char method[sizeof(void(Object::*)()) * 2] = {};
        bool operator==(const Key& o) const {
            return target == o.target && std::memcmp(method, o.method, sizeof method) == 0;
        }
    };
    struct Handler {
        Key key;
        std::function<void(Args...)> call;
        Handle owner;
        bool isObject = false;
        bool anonymous = false;
        bool removed = false;
    };

    template <class T>
    static Handler makeMember(T* target, void (T::*method)(Args...)) {
        static_assert(sizeof method <= sizeof(Key::method));
        Handler h;
        h.key.target = target;
        std::memcpy(h.key.method, &method, sizeof method);
        h.call = [target, method](Args... args) { (target->*method)(args...); };
        if constexpr (std::is_base_of_v<Object, T>) {
            h.owner = static_cast<Object*>(target)->handle();
            h.isObject = true;
        }
        return h;
    }
    static Handler makeFree(void (*function)(Args...)) {
        Handler h;
        h.key.target = reinterpret_cast<const void*>(function);
        h.call = function;
        return h;
    }
    void removeKey(const Key& key) {
        // The latest matching subscription goes, as with multicast delegates.
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (!it->removed && !it->anonymous && it->key == key) {
                it->removed = true;
                break;
            }
        if (invoking_ == 0) std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    }

    std::vector<Handler> handlers_;
    int invoking_ = 0;
};

}  // namespace kz
