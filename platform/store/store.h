#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace kz {

namespace detail {
class StoreBackend;
}

static_assert(sizeof(int) == sizeof(std::int32_t), "stored ints are 32-bit");

// One stored value: a 32-bit int, a 32-bit float or a UTF-8 string.
using StoreValue = std::variant<std::int32_t, float, std::string>;

// The persistent key-value store of progress, records and settings.
// Reads are served from memory. Writes are durable once the frame that made them ends (endFrame) or at
// save(); a crash or power cut loses at most the current frame. Keys are any UTF-8 strings.
// A read of an absent key, or of a key held as another type, returns the reader's default.
// Main thread only; no call throws.
class Store {
public:
    // File name of the progress store inside the data directory.
    static constexpr std::string_view kDefaultFileName = "progress.db";

    // Opens or creates the store file (and its directory). A corrupt file is moved aside to
    // "<file>.corrupt-YYYYMMDD-HHMMSS" and the store starts on defaults; a file that cannot be opened
    // is left untouched and the store runs in memory. Each of these logs one warning. Never null.
    static std::unique_ptr<Store> openFile(const std::filesystem::path& file);
    // A store that writes nothing anywhere (tests, the sim's --memory-store). Never null.
    static std::unique_ptr<Store> openMemory();
    // $XDG_DATA_HOME/kuzdra, else $HOME/.local/share/kuzdra, else "."; created if missing.
    static std::filesystem::path defaultDataDir();

    // The store gameplay uses: the installed one, else a process-wide in-memory store.
    static Store& current();
    // Installs the store current() returns. Non-owning: the caller keeps it alive; nullptr uninstalls.
    static void setCurrent(Store* store);

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // Writes what is still pending and uninstalls itself if it is current().
    ~Store();

    // Absent, or not an int: defaultValue.
    int getInt(std::string_view key, int defaultValue) const;
    // Absent, or not an int: 0.
    int getInt(std::string_view key) const { return getInt(key, 0); }
    void setInt(std::string_view key, int value);

    // Absent, or not a float: defaultValue. Ints are not converted.
    float getFloat(std::string_view key, float defaultValue = 0) const;
    void setFloat(std::string_view key, float value);

    // Absent, or not a string: defaultValue. Bytes are returned exactly as they were set.
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    void setString(std::string_view key, std::string_view value);

    // True for a key of any type.
    bool hasKey(std::string_view key) const;
    // The value of any type, for tools and sim expectations; nullopt when absent.
    std::optional<StoreValue> value(std::string_view key) const;
    // Every key, sorted bytewise.
    std::vector<std::string> keys() const;

    void deleteKey(std::string_view key);
    // Afterwards every reader gets its default.
    void deleteAll();

    // Makes every write so far durable now.
    void save();
    // Called by the frame loop after every frame: makes that frame's writes durable in one
    // transaction, and does nothing when nothing changed. A failed write is logged once per run of
    // failures; the values stay in memory and are written at the next call that succeeds.
    void endFrame();

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>>;

    Store(std::unique_ptr<detail::StoreBackend> backend, ValueMap values);

    void write(std::string_view key, StoreValue value);
    void markDirty(std::string_view key);
    void flush();

    std::unique_ptr<detail::StoreBackend> backend_;
    ValueMap values_;
    // Keys set or deleted since the last successful write; their current state goes to the backend.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
    bool clearPending_ = false;
    bool writeFailing_ = false;
};

}  // namespace kz
