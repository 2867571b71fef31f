#include "platform/assets/value.h"

#include <algorithm>
#include <tuple>

#include <nlohmann/json.hpp>

namespace kz {

namespace {

using Json = nlohmann::ordered_json;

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

namespace {
// Deepest nesting of arrays and objects, strings skipped; a linear pre-scan
// that lets the parser run without a per-event callback.
int nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// nlohmann's out_of_range.406: a number beyond a double.
constexpr int kNumberOverflow = 406;

// Builds a Value straight from the parser's events, so a failure knows the
// path to the value it stopped in and how much of the document was read.
class ValueBuilder {
public:
    explicit ValueBuilder(std::string_view text) : text_(text) {}

    bool null() { return put(Value()); }
    bool boolean(bool b) { return put(Value(b)); }
    bool number_integer(Json::number_integer_t i) { return put(Value(static_cast<int64_t>(i))); }
    bool number_unsigned(Json::number_unsigned_t u) {
        if (u > static_cast<uint64_t>(INT64_MAX)) return put(Value(static_cast<double>(u)));
        return put(Value(static_cast<int64_t>(u)));
    }
    bool number_float(Json::number_float_t d, const Json::string_t&) { return put(Value(d)); }
    bool string(Json::string_t& s) { return put(Value(std::move(s))); }
    bool binary(Json::binary_t&) { return put(Value()); }
    bool start_object(std::size_t) { return open(Value(Value::Members{})); }
    bool key(Json::string_t& k) {
        stack_.back()->members().emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(k)),
                                              std::forward_as_tuple());
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Value(Value::Array{})); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        if (e.id == kNumberOverflow) {
            // The parser's message for it has no place, so give one.
            const size_t start = position >= token.size() ? position - token.size() : 0;
            error_ = "parse error at " + lineAndColumn(start) + ": number " + token + " is out of range";
        } else {
            // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> the useful tail.
            std::string what = e.what();
            auto at = what.find("parse error");
            error_ = at == std::string::npos ? what : what.substr(at);
        }
        return false;
    }

    Value& root() { return root_; }
    const std::string& error() const { return error_; }

    // The keys and indices down to the value being read when the parse stopped.
    std::vector<JsonSite::Step> path() const {
        std::vector<JsonSite::Step> steps;
        for (size_t i = 0; i < stack_.size(); ++i) {
            const Value& container = *stack_[i];
            // An open child container is already the array's last element; a scalar is not yet in.
            if (container.isArray())
                steps.emplace_back(container.asArray().size() - (i + 1 < stack_.size() ? 1 : 0));
            else if (!container.members().empty())
                steps.emplace_back(container.members().back().first);
        }
        return steps;
    }

private:
    // Values land where the parser stands: the root, the last key, or the end of an array.
    Value* slot(Value&& v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Value& container = *stack_.back();
        if (container.isArray()) {
            container.asArray().push_back(std::move(v));
            return &container.asArray().back();
        }
        Value& member = container.members().back().second;
        member = std::move(v);
        return &member;
    }
    bool put(Value&& v) {
        slot(std::move(v));
        return true;
    }
    bool open(Value&& v) {
        // A container's parent only grows once the container is closed, so the
        // pointers on the stack stay valid.
        stack_.push_back(slot(std::move(v)));
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    std::string lineAndColumn(size_t offset) const {
        offset = std::min(offset, text_.size());
        size_t line = 1, lineStart = 0;
        for (size_t i = 0; i < offset; ++i)
            if (text_[i] == '\n') ++line, lineStart = i + 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
    }

    std::string_view text_;
    Value root_;
    std::vector<Value*> stack_;
    std::string error_;
};

}  // namespace

std::string JsonSite::formatPath(size_t from) const {
    std::string out;
    for (size_t i = from; i < path.size(); ++i) {
        if (const auto* key = std::get_if<std::string>(&path[i]))
            out += (out.empty() ? "" : ".") + *key;
        else
            out += "[" + std::to_string(std::get<size_t>(path[i])) + "]";
    }
    return out;
}

bool Value::parseJson(std::string_view text, Value& out, std::string& error, JsonSite* site) {
    // Scene files are small; this keeps hostile input from exhausting the stack.
    if (nestingDepth(text) > kMaxDepth) {
        error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    ValueBuilder builder(text);
    if (!Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true,
                         true)) {
        error = builder.error();
        if (site) {
            site->path = builder.path();
            site->partial = std::move(builder.root());
        }
        return false;
    }
    out = std::move(builder.root());
    return true;
}

}  // namespace kz
