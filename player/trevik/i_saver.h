#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/assets/field_context.h"
#include "platform/assets/fields.h"
#include "platform/assets/value.h"
#include "platform/core/log.h"
#include "platform/core/vector2.h"
#include "platform/store/store.h"

namespace Trevik {

// What a saver can keep: ints, floats, strings, bools, 2D vectors and any
// plain struct reflected with KZ_FIELDS (as its JSON text). Anything else is a
// compile error rather than a value silently lost.
template <class T>
concept Savable = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, std::string> ||
    std::same_as<T, bool> || std::same_as<T, kz::Vector2> ||
    (kz::Reflected<T> && !std::derived_from<T, kz::Component>);

// Typed storage of settings under keys the saver builds from local names.
// Calls chain: saver.Save("a", 1).Save("b", 2.0f).
class ISaver {
public:
    virtual ~ISaver() = default;

    template <Savable T>
    ISaver& Save(std::string_view key, const T& value) {
        write(key, encode(value));
        return *this;
    }

    // Calls `callback` with the stored value. Nothing happens when the key is
    // absent; a value that does not read as a T is left alone with a warning,
    // so the caller keeps what it has.
    template <Savable T, class Callback>
    requires std::invocable<Callback&, const T&> ISaver& Load(std::string_view key, Callback&& callback) {
        const std::optional<kz::StoreValue> stored = read(key);
        if (!stored) return *this;
        if (std::optional<T> value = decode<T>(*stored))
            callback(*value);
        else
            kz::Log::warning("Trevik", "the stored \"" + GetKey(key) + "\" is no " +
                                           kz::FieldCodec<T>::label() + "; kept the current value");
        return *this;
    }

    // The store key a local name stands for.
    virtual std::string GetKey(std::string_view localKey) const = 0;

protected:
    virtual void write(std::string_view key, const kz::StoreValue& value) = 0;
    virtual std::optional<kz::StoreValue> read(std::string_view key) const = 0;

private:
    // The shortest text that reads back as the same float.
    static std::string floatText(float x) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
        return std::string(buffer, static_cast<size_t>(result.ptr - buffer));
    }
    static std::optional<float> parseFloat(std::string_view text) {
        float x = 0.0f;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return x;
    }

    template <class T>
    static kz::StoreValue encode(const T& value) {
        if constexpr (std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, std::string>) {
            return value;
        } else if constexpr (std::same_as<T, bool>) {
            return value ? 1 : 0;
        } else if constexpr (std::same_as<T, kz::Vector2>) {
            return floatText(value.x) + ":" + floatText(value.y);
        } else {
            kz::DumpContext ctx;
            return kz::FieldCodec<T>::dump(value, ctx).toJson();
        }
    }

    template <class T>
    static std::optional<T> decode(const kz::StoreValue& stored) {
        if constexpr (std::same_as<T, bool>) {
            const auto* n = std::get_if<std::int32_t>(&stored);
            return n ? std::optional<bool>(*n != 0) : std::nullopt;
        } else if constexpr (std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, std::string>) {
            using Held = std::conditional_t<std::same_as<T, int>, std::int32_t, T>;
            const auto* held = std::get_if<Held>(&stored);
            return held ? std::optional<T>(*held) : std::nullopt;
        } else {
            const auto* text = std::get_if<std::string>(&stored);
            if (!text) return std::nullopt;
            if constexpr (std::same_as<T, kz::Vector2>) {
                const std::string_view all(*text);
                const size_t colon = all.find(':');
                if (colon == std::string_view::npos) return std::nullopt;
                const std::optional<float> x = parseFloat(all.substr(0, colon));
                const std::optional<float> y = parseFloat(all.substr(colon + 1));
                return x && y ? std::optional<kz::Vector2>(kz::Vector2(*x, *y)) : std::nullopt;
            } else {
                kz::Value json;
                std::string error;
                if (!kz::Value::parseJson(*text, json, error)) return std::nullopt;
                T value{};
                kz::LoadContext ctx("store");
                if (!kz::FieldCodec<T>::load(value, json, ctx) || !ctx.errors().empty()) return std::nullopt;
                return value;
            }
        }
    }
};

}  // namespace Trevik
