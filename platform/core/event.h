#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace kz {

// A multicast event. Handlers run synchronously in subscription order; removal
// is by identity (object and member function, or free function). A handler on
// an engine object that has been destroyed is skipped and dropped, so an event
// never calls into a dead component. A handler may add or remove handlers,
// invoke the event again, or destroy the event itself: the invoke then ends.
template <class... Args>
class Event {
public:
    Event() = default;
    // A copy takes the handlers, not a running invoke's state.
    Event(const Event& other) : handlers_(other.live()) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            std::vector<Handler> copied = other.live();
            removeAll();
            (invoking_ > 0 ? pending_ : handlers_) = std::move(copied);
        }
        return *this;
    }
    // Destroyed by one of its own handlers, it hands the handlers to the
    // outermost invoke, which drops them once the calls running have returned.
    ~Event() {
        if (!frame_) return;
        Frame* outermost = frame_;
        for (Frame* f = frame_; f; f = f->outer) {
            f->gone = true;
            outermost = f;
        }
        outermost->graveyard = std::move(handlers_);
    }

    template <class T>
    void add(T* target, void (T::*method)(Args...)) {
        append(makeMember(target, method));
    }
    template <class T>
    void remove(T* target, void (T::*method)(Args...)) {
        removeKey(memberKey(target, method));
    }
    void add(void (*function)(Args...)) { append(makeFree(function)); }
    void remove(void (*function)(Args...)) { removeKey(freeKey(function)); }
    // Any other callable (a lambda that captures); it has no identity, so only
    // removeAll takes it off again.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> &&
             !std::is_convertible_v<F, void (*)(Args...)>) void add(F&& callable) {
        Handler h;
        h.call = std::forward<F>(callable);
        h.anonymous = true;
        append(std::move(h));
    }

    void removeAll() {
        pending_.clear();
        if (invoking_ == 0) {
            handlers_.clear();
            return;
        }
        // The running handler's function must outlive its call: marked, dropped after the invoke.
        for (Handler& h : handlers_) h.removed = true;
    }
    size_t size() const {
        return pending_.size() + static_cast<size_t>(std::count_if(
                                     handlers_.begin(), handlers_.end(), [](const Handler& h) { return !h.removed; }));
    }
    bool empty() const { return size() == 0; }

    // Handlers added while invoking wait for the next invoke; handlers removed
    // while invoking are not called if they have not run yet. Nothing is
    // copied or allocated: the list does not change shape while it runs.
    void invoke(Args... args) {
        Frame frame;
        frame.outer = frame_;
        frame_ = &frame;
        ++invoking_;
        for (size_t i = 0; i < handlers_.size(); ++i) {
            Handler& h = handlers_[i];
            if (h.removed) continue;
            if (h.isObject && !Object::resolve(h.owner)) {
                h.removed = true;
                continue;
            }
            h.call(args...);
            if (frame.gone) return;
        }
        frame_ = frame.outer;
        if (--invoking_ == 0) settle();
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
    // One running invoke, innermost first.
    struct Frame {
        Frame* outer = nullptr;
        bool gone = false;                // the event was destroyed by a handler
        std::vector<Handler> graveyard;  // its handlers, kept until the calls return
    };

    // Keys are made apart from handlers: removing builds no function.
    template <class T>
    static Key memberKey(T* target, void (T::*method)(Args...)) {
        static_assert(sizeof method <= sizeof(Key::method));
        Key key;
        key.target = target;
        std::memcpy(key.method, &method, sizeof method);
        return key;
    }
    static Key freeKey(void (*function)(Args...)) {
        Key key;
        key.target = reinterpret_cast<const void*>(function);
        return key;
    }
    template <class T>
    static Handler makeMember(T* target, void (T::*method)(Args...)) {
        Handler h;
        h.key = memberKey(target, method);
        h.call = [target, method](Args... args) { (target->*method)(args...); };
        if constexpr (std::is_base_of_v<Object, T>) {
            h.owner = static_cast<Object*>(target)->handle();
            h.isObject = true;
        }
        return h;
    }
    static Handler makeFree(void (*function)(Args...)) {
        Handler h;
        h.key = freeKey(function);
        h.call = function;
        return h;
    }
    void append(Handler h) { (invoking_ > 0 ? pending_ : handlers_).push_back(std::move(h)); }
    void removeKey(const Key& key) {
        // The latest matching subscription goes, as with multicast delegates.
        auto matches = [&](const Handler& h) { return !h.removed && !h.anonymous && h.key == key; };
        if (auto it = std::find_if(pending_.rbegin(), pending_.rend(), matches); it != pending_.rend()) {
            pending_.erase(std::next(it).base());
            return;
        }
        if (auto it = std::find_if(handlers_.rbegin(), handlers_.rend(), matches); it != handlers_.rend())
            it->removed = true;
        if (invoking_ == 0) settle();
    }
    // Drops what was removed and takes in what was added during the invokes.
    void settle() {
        std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
        for (Handler& h : pending_) handlers_.push_back(std::move(h));
        pending_.clear();
    }
    std::vector<Handler> live() const {
        std::vector<Handler> out;
        for (const Handler& h : handlers_)
            if (!h.removed) out.push_back(h);
        out.insert(out.end(), pending_.begin(), pending_.end());
        return out;
    }

    std::vector<Handler> handlers_;
    std::vector<Handler> pending_;  // added while invoking
    int invoking_ = 0;
    Frame* frame_ = nullptr;        // the innermost invoke running
};

}  // namespace kz
