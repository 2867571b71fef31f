#include "platform/assets/value.h"

#include <nlohmann/json.hpp>

namespace kz {

namespace {

using Json = nlohmann::ordered_json;

Value fromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
            return Value(j.get<int64_t>());
        case Json::value_t::number_unsigned: {
            auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT64_MAX)) return Value(static_cast<double>(u));
            return Value(static_cast<int64_t>(u));
        }
        case Json::value_t::number_float:
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const auto& e : j) a.push_back(fromJson(e));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            Value::Members m;
            m.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it) m.emplace_back(it.key(), fromJson(it.value()));
            return Value(std::move(m));
        }
        default:
            return Value();
    }
}

Json toJsonValue(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return v.asBool();
        case Value::Kind::Int:
            return v.asInt();
        case Value::Kind::Float:
            return v.asNumber();
        case Value::Kind::String:
            return v.asString();
        case Value::Kind::Array: {
            Json a = Json::array();
            for (const auto& e : v.asArray()) a.push_back(toJsonValue(e));
            return a;
        }
        case Value::Kind::Object: {
            Json o = Json::object();
            for (const auto& [k, e] : v.members()) o[k] = toJsonValue(e);
            return o;
        }
    }
    return nullptr;
}

// Scene files are small; this keeps hostile input from exhausting the stack.
constexpr int kMaxDepth = 64;

}  // namespace

const Value* Value::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const auto& [k, v] : members())
        if (k == key) return &v;
    return nullptr;
}

void Value::set(std::string key, Value value) {
    if (!isObject()) data_ = Members{};
    for (auto& [k, v] : members())
        if (k == key) {
            v = std::move(value);
            return;
        }
    members().emplace_back(std::move(key), std::move(value));
}

const char* Value::kindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "bool";
        case Kind::Int:
            return "integer";
        case Kind::Float:
            return "number";
        case Kind::String:
            return "string";
        case Kind::Array:
            return "array";
        case Kind::Object:
            return "object";
    }
    return "?";
}

std::string Value::toJson(int indent) const {
    return toJsonValue(*this).dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool Value::parseJson(std::string_view text, Value& out, std::string& error) {
    bool tooDeep = false;
    auto limit = [&](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth > kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    try {
        Json j = Json::parse(text.begin(), text.end(), limit, true, true);
        if (tooDeep) {
            error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        out = fromJson(j);
        return true;
    } catch (const Json::parse_error& e) {
        if (tooDeep) {
            error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> the useful tail.
        std::string what = e.what();
        auto at = what.find("parse error");
        error = at == std::string::npos ? what : what.substr(at);
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace kz
