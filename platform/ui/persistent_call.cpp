/*
 * Binds widget events to component operations by name. Loading checks the shape of the call at
 * once and leaves the target to a deferred step, which picks the component whose operation can
 * take the argument. Invoking looks the operation up again by name on the live component, chooses
 * between the fixed and the event's value, and checks it before the call. Dumping and copying
 * carry the same three fields.
 */
#include "platform/ui/persistent_call.h"

#include <set>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace kz {

namespace {

const std::set<std::string, std::less<>> kCallKeys = {"target", "operation", "value"};

// An Int event may feed a Float operation, but a Float event does not fit an Int one.
bool fits(OpInfo::Arg eventArg, OpInfo::Arg opArg) {
    return eventArg == opArg || (eventArg == OpInfo::Arg::Int && opArg == OpInfo::Arg::Float);
}

// Empty when the call can go to this operation, else why not.
std::string argumentMismatch(const OpInfo& op, const std::string& typeName, const Value& value,
                             OpInfo::Arg eventArg) {
    const std::string name = typeName + "." + op.name;
    // Only a fixed value is refused here; an event that carries a value can still call an
    // operation without arguments, and invoke drops the value.
    if (op.arg == OpInfo::Arg::None) {
        if (value.isNull()) return {};
        return "cannot take this call: " + name + " takes no argument, but the call gives " + value.toJson();
    }
    // A fixed value is judged by itself; what the event passes plays no part.
    if (!value.isNull()) {
        if (op.accepts(value)) return {};
        return "cannot take this call: " + name + " takes " + OpInfo::argName(op.arg) + ", not " +
               value.toJson();
    }
    // No fixed value, so the event's own kind has to fit.
    if (fits(eventArg, op.arg)) return {};
    return "cannot take this call: " + name + " takes " + OpInfo::argName(op.arg) +
           "; give the call a \"value\" (the event passes " +
           (eventArg == OpInfo::Arg::None ? std::string("none")
                                          : std::string("a ") + OpInfo::argName(eventArg)) +
           ")";
}

// Follows the base chain, so inherited operations are listed after the type's own.
std::string opsOf(const TypeInfo& info) {
    std::string out;
    for (const TypeInfo* t = &info; t; t = t->base)
        for (const OpInfo& op : t->ops) out += (out.empty() ? "" : ", ") + std::string(op.name);
    return out.empty() ? info.name + " has no operations" : info.name + " has: " + out;
}

}  // namespace

void PersistentCall::invoke(const Value& eventValue) const {
    Component* component = target.get();
    if (!component) {
        Log::warning("ui", "the call to \"" + operation + "\" has lost its target (destroyed); skipped");
        return;
    }
    const TypeInfo* info = TypeRegistry::of(*component);
    void* owner = info ? info->fromComponent(component) : nullptr;
    const OpInfo* op = info ? info->findOp(operation, owner) : nullptr;
    if (!op) {
        Log::error("ui", "\"" + World::pathOf(component->gameObject()) + "\" has no operation \"" +
                             operation + "\"");
        return;
    }
    const Value none;
    // The operation decides first, then the call, then the event: a fixed 2 wins over an event's
    // 5, and an operation without arguments gets null in either case.
    const Value& arg = op->arg == OpInfo::Arg::None ? none : value.isNull() ? eventValue : value;
    // The fields are public, so a call set up in code can arrive here without the checks made at
    // load.
    if (!op->accepts(arg)) {
        Log::error("ui", info->name + "." + operation + " takes " + OpInfo::argName(op->arg) + ", not " +
                             arg.toJson());
        return;
    }
    op->invoke(owner, arg);
}

namespace detail {

bool loadPersistentCall(PersistentCall& call, const Value& v, OpInfo::Arg eventArg, LoadContext& ctx) {
    call = {};
    if (!v.isObject()) {
        ctx.error(std::string("expected a call {\"target\": \"#id\", \"operation\": \"name\"}, got ") +
                  Value::kindName(v.kind()));
        return false;
    }
    // Errors are gathered rather than returned at once, so one load can report a bad key,
    // operation and value together.
    bool ok = true;
    for (const auto& [key, element] : v.members())
        if (!kCallKeys.count(key)) {
            FieldScope scope(ctx, "." + key);
            ctx.error("unknown key of a call (it has target, operation and value)");
            ok = false;
        }
    const Value* operation = v.find("operation");
    if (!operation || !operation->isString() || operation->asString().empty()) {
        FieldScope scope(ctx, ".operation");
        ctx.error("every call needs the name of an operation");
        ok = false;
    } else {
        call.operation = operation->asString();
    }
    if (const Value* value = v.find("value")) {
        // An array is checked against the operation once the target is known ([x, y] for a Vector2).
        if (value->isObject()) {
            // An object fits no argument kind, so it can be refused before the target is known.
            FieldScope scope(ctx, ".value");
            ctx.error("a call's value is a number, a bool, a string or [x, y]");
            ok = false;
        } else {
            call.value = *value;
        }
    }
    // Lives to the end of the function, so the errors below are reported under the target key.
    FieldScope scope(ctx, ".target");
    const Value* target = v.find("target");
    std::string ref;
    if (!target) {
        ctx.error("every call needs a target \"#id\"");
        return false;
    }
    if (!parseRefTarget(*target, ref, ctx)) return false;
    if (ref.empty() || ref.front() == '@') {
        ctx.error("a call's target is an object of the scene \"#id\", got " + target->toJson());
        return false;
    }
    // Tested only after the target, so its errors are reported too; a faulty call never gets as
    // far as the deferred step.
    if (!ok) return false;
    // The callback holds the call by reference, so the call must stay at the same address until
    // deferred references are resolved. It returns an empty string on success, otherwise the error
    // text.
    ctx.deferCheckedRef(std::move(ref), [&call, eventArg](GameObject& object, Component* component) {
        std::vector<Component*> candidates;
        if (component) {
            candidates.push_back(component);
        } else {
            // Without a named component the object's components are tried in order, leaving out
            // its Transform; a Transform named in the reference is still accepted above.
            for (const auto& c : object.components())
                if (!dynamic_cast<Transform*>(c.get())) candidates.push_back(c.get());
        }
        std::string mismatch;
        for (Component* c : candidates) {
            const TypeInfo* info = TypeRegistry::of(*c);
            if (!info) continue;
            void* owner = info->fromComponent(c);
            const OpInfo* op = info->findOp(call.operation, owner);
            if (!op) continue;
            // A component whose operation cannot take the argument does not end the search. If the
            // first one's operation takes a Vector2 and a later one's takes a Bool, a Bool event
            // binds to the later one.
            std::string why = argumentMismatch(*op, info->name, call.value, eventArg);
            if (why.empty()) {
                call.target = Ref<Component>(c);
                return std::string();
            }
            if (mismatch.empty()) mismatch = std::move(why);
        }
        // A found operation with the wrong argument says more than a missing one, so the first
        // such reason is reported ahead of the messages below.
        if (!mismatch.empty()) return mismatch;
        const TypeInfo* named = component ? TypeRegistry::of(*component) : nullptr;
        if (named) return "has no operation \"" + call.operation + "\" (" + opsOf(*named) + ")";
        return "has no component with an operation \"" + call.operation + "\"";
    });
    return true;
}

Value dumpPersistentCall(const PersistentCall& call, DumpContext& ctx) {
    Value::Members out;
    out.emplace_back("target", FieldCodec<Ref<Component>>::dump(call.target, ctx));
    out.emplace_back("operation", call.operation);
    // Left out when null, so a reloaded call again takes the event's value.
    if (!call.value.isNull()) out.emplace_back("value", call.value);
    return Value(std::move(out));
}

void copyPersistentCall(PersistentCall& dst, const PersistentCall& src, CopyContext& ctx) {
    // Only the target needs the copy context; the name and the value are plain data.
    FieldCodec<Ref<Component>>::copy(dst.target, src.target, ctx);
    dst.operation = src.operation;
    dst.value = src.value;
}

}  // namespace detail

}  // namespace kz
