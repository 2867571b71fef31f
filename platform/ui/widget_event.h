#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/event.h"
#include "platform/ui/persistent_call.h"

namespace kz {

// A widget's event (a click, a new value). It holds two kinds of listeners:
// the calls the scene binds (persistent, see PersistentCall), and listeners
// gameplay adds at run time. Invoke calls the scene's calls first, in file
// order, then the run-time listeners in the order they were added.
// RemoveAllListeners takes off the run-time listeners only, so a scene's
// bindings outlive gameplay that resets its own.
template <class... Args>
class WidgetEvent {
    static_assert(sizeof...(Args) <= 1, "a widget event passes no value or one");

public:
    void Invoke(Args... args) {
        Value eventValue;
        if constexpr (sizeof...(Args) == 1) eventValue = detail::eventValueOf(args...);
        for (const PersistentCall& call : calls_) call.invoke(eventValue);
        listeners_.invoke(args...);
    }

    // A listener without identity (a lambda): only RemoveAllListeners takes it off.
    void AddListener(std::function<void(Args...)> listener) { listeners_.add(std::move(listener)); }
    template <class T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        listeners_.add(target, method);
    }
    template <class T>
    void RemoveListener(T* target, void (T::*method)(Args...)) {
        listeners_.remove(target, method);
    }
    void RemoveAllListeners() { listeners_.removeAll(); }

    int GetPersistentEventCount() const { return static_cast<int>(calls_.size()); }
    const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
    size_t listenerCount() const { return listeners_.size(); }

private:
    friend struct FieldCodec<WidgetEvent>;
    std::vector<PersistentCall> calls_;
    Event<Args...> listeners_;
};

// Scenes write an event as its list of calls: [{"target": "#id", "operation": "name"}, ...].
template <class... Args>
struct FieldCodec<WidgetEvent<Args...>> {
    static std::string label() { return "list of calls"; }
    static bool load(WidgetEvent<Args...>& f, const Value& v, LoadContext& ctx) {
        if (!v.isArray()) {
            ctx.error(std::string("expected a list of calls, got ") + Value::kindName(v.kind()));
            return false;
        }
        // Sized first: the calls resolve after the whole file is read.
        f.calls_.clear();
        f.calls_.resize(v.asArray().size());
        bool ok = true;
        for (size_t i = 0; i < f.calls_.size(); ++i) {
            FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            ok =
                detail::loadPersistentCall(f.calls_[i], v.asArray()[i], detail::eventArgOf<Args...>(), ctx) &&
                ok;
        }
        return ok;
    }
    static Value dump(const WidgetEvent<Args...>& f, DumpContext& ctx) {
        Value::Array out;
        for (const PersistentCall& call : f.calls_) out.push_back(detail::dumpPersistentCall(call, ctx));
        return Value(std::move(out));
    }
    static void copy(WidgetEvent<Args...>& d, const WidgetEvent<Args...>& s, CopyContext& ctx) {
        d.calls_.clear();
        d.calls_.resize(s.calls_.size());
        for (size_t i = 0; i < s.calls_.size(); ++i)
            detail::copyPersistentCall(d.calls_[i], s.calls_[i], ctx);
    }
};

}  // namespace kz
