#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kz {

struct JsonSite;

// A parsed scene value (the JSON data model), kept free of any parser type so
// component headers stay light.
class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };
    using Array = std::vector<Value>;
    using Members = std::vector<std::pair<std::string, Value>>;  // file order kept

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<int64_t>(i)) {}
    Value(int64_t i) : data_(i) {}
    Value(double d) : data_(d) {}
    Value(float f) : data_(static_cast<double>(f)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Members m) : data_(std::move(m)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    bool asBool() const { return std::get<bool>(data_); }
    int64_t asInt() const { return std::get<int64_t>(data_); }
    // Ints read as numbers too.
    double asNumber() const { return isInt() ? static_cast<double>(asInt()) : std::get<double>(data_); }
    const std::string& asString() const { return std::get<std::string>(data_); }
    const Array& asArray() const { return std::get<Array>(data_); }
    Array& asArray() { return std::get<Array>(data_); }
    const Members& members() const { return std::get<Members>(data_); }
    Members& members() { return std::get<Members>(data_); }

    // A member of an object value; null when absent or not an object.
    const Value* find(std::string_view key) const;
    void set(std::string key, Value value);

    // "number", "string", ... for error messages.
    static const char* kindName(Kind kind);

    // JSON text (members in order, shortest round-trip numbers); `indent` < 0 is compact.
    std::string toJson(int indent = -1) const;
    // Parses JSON text; on failure returns false, leaves `out` as it was and
    // gives a message with line and column, and `site` (when given) where.
    static bool parseJson(std::string_view text, Value& out, std::string& error, JsonSite* site = nullptr);

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Members> data_;
};

// Where a JSON parse stopped: the keys and array indices down to the value
// being read, and the document as far as it had been read.
struct JsonSite {
    using Step = std::variant<std::string, size_t>;
    std::vector<Step> path;
    Value partial;
    // "objects[1].components[0].fields.speed"; steps before `from` left out.
    std::string formatPath(size_t from = 0) const;
};

}  // namespace kz
