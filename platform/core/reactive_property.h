#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/event.h"
#include "platform/core/log.h"

namespace kz {

// A value that tells its subscribers when it changes. Handlers take the value
// by copy for scalars (float, int, bool, enums) and by const reference
// otherwise; they run synchronously in subscription order, with the rules of
// Event: a handler on a destroyed engine object is skipped and dropped, one
// removed while notifying is not called afterwards, one added while notifying
// is first called by the next change.
//
// Only a change notifies: writing the value it already holds does nothing, so a
// settings screen may write every frame. A handler may write again; that write
// takes effect at once, and once the current round of handlers ends the
// subscribers are told again with the newest value, until a round ends with no
// further change. So every subscriber's last call carries the final value. A
// chain of handlers that keep changing the value stops after kMaxRounds rounds
// with a warning, and the value stays at its last write.
//
// A copy takes the value only, never the subscriptions.
template <class T>
requires(std::copyable<T> && std::equality_comparable<T>) class ReactiveProperty {
public:
    using Arg = std::conditional_t<std::is_scalar_v<T>, T, const T&>;
    static constexpr int kMaxRounds = 16;

    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty& other) : value_(other.value_) {}
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& value() const { return value_; }

    // Stores `v`; true when it differed from the value held (and so notified or,
    // from inside a handler, will notify once the current round ends).
    bool set(T v) {
        if (v == value_) return false;
        value_ = std::move(v);
        rewritten_ = true;
        if (notifying_) return true;
        notifying_ = true;
        for (int round = 0;; ++round) {
            if (round == kMaxRounds) {
                Log::warning("core", "ReactiveProperty: handlers kept changing the value for " +
                                         std::to_string(kMaxRounds) + " rounds; stopped notifying");
                break;
            }
            // A copy: a handler's write must not change what the rest of this round is told.
            const T told = value_;
            rewritten_ = false;
            changed_.invoke(told);
            if (!rewritten_ || value_ == told) break;
        }
        notifying_ = false;
        return true;
    }

    // Subscriptions by object and member (dropped when an engine object is
    // destroyed) or free function; removal is by the same pair.
    template <class C>
    void subscribe(C* target, void (C::*method)(Arg)) {
        changed_.add(target, method);
    }
    template <class C>
    void unsubscribe(C* target, void (C::*method)(Arg)) {
        changed_.remove(target, method);
    }
    void subscribe(void (*function)(Arg)) { changed_.add(function); }
    void unsubscribe(void (*function)(Arg)) { changed_.remove(function); }
    size_t subscriberCount() const { return changed_.size(); }

private:
    T value_{};
    Event<Arg> changed_;
    bool notifying_ = false;
    bool rewritten_ = false;  // written since the current round began
};

}  // namespace kz
