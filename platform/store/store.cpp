/*
 * Serves reads from a map and gathers changes for a backend to commit in one transaction. Setters
 * and deleteKey change the map and record the key in dirty_, while deleteAll sets clearPending_.
 * flush, reached from save, endFrame and the destructor, turns these into StoreChanges and forgets
 * them only after a successful commit. When a file cannot be used, opening falls back to a memory
 * backend, so the caller still gets a working store.
 */
#include "platform/store/store.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/store/detail/memory_store_backend.h"
#include "platform/store/detail/sqlite_store_backend.h"
#include "platform/store/detail/store_file_backup.h"

namespace kz {

namespace {

constexpr std::string_view kTag = "store";

Store* gCurrent = nullptr;

// Floats compare by bits, so that -0 replaces 0 and a NaN written twice is written once.
bool sameValue(const StoreValue& a, const StoreValue& b) {
    // An int 1 and a float 1 differ, so a write that changes only the type is still stored.
    if (a.index() != b.index()) return false;
    if (auto x = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

std::string memoryOnly(const std::filesystem::path& file, std::string_view what) {
    std::string message = file.string();
    message += ' ';
    message += what;
    message += "; progress is kept in memory only this session";
    return message;
}

}  // namespace

Store::Store(std::unique_ptr<detail::StoreBackend> backend, ValueMap values)
    : backend_(std::move(backend)), values_(std::move(values)) {}

Store::~Store() {
    // Runs while backend_ and values_ are still alive, as members are destroyed after this body.
    flush();
    if (gCurrent == this) gCurrent = nullptr;
}

std::unique_ptr<Store> Store::openMemory() {
    return std::unique_ptr<Store>(new Store(std::make_unique<detail::MemoryStoreBackend>(), {}));
}

std::unique_ptr<Store> Store::openFile(const std::filesystem::path& file) {
    using Status = detail::SqliteStoreBackend::OpenStatus;
    std::error_code ec;
    // Failing that, the open below fails and says why.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    auto opened = detail::SqliteStoreBackend::open(file);
    if (opened.status == Status::Unavailable) {
        Log::warning(kTag, memoryOnly(file, "cannot be opened (" + opened.reason + ")"));
        return openMemory();
    }
    if (opened.status == Status::Corrupt) {
        std::string corrupt = "is corrupt (" + opened.reason + ")";
        std::string moveError;
        auto backup = detail::moveAside(file, moveError);
        if (!backup) {
            // The damaged file may be the only copy of the player's progress: never replace it.
            Log::warning(kTag, memoryOnly(file, corrupt + " and was left in place, " + moveError));
            return openMemory();
        }
        corrupt += "; moved it to " + backup->string();
        // The old name is free now, so a new database can be made there. This result replaces the
        // first, so a second failure reports its own reason.
        opened = detail::SqliteStoreBackend::open(file);
        if (opened.status != Status::Ok) {
            Log::warning(
                kTag, memoryOnly(file, corrupt + ", but a new file cannot be made (" + opened.reason + ")"));
            return openMemory();
        }
        Log::warning(kTag, file.string() + ' ' + corrupt + " and started on defaults");
    }

    ValueMap values;
    values.reserve(opened.entries.size());
    for (auto& [key, value] : opened.entries) values.emplace(std::move(key), std::move(value));
    return std::unique_ptr<Store>(new Store(std::move(opened.backend), std::move(values)));
}

// An empty variable counts as unset. With HOME=/home/u and XDG_DATA_HOME=data the result is
// /home/u/.local/share/kuzdra.
std::filesystem::path Store::defaultDataDir() {
    std::filesystem::path base;
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        Log::warning(kTag,
                     "neither XDG_DATA_HOME nor HOME is set; keeping progress in the working directory");
        return ".";
    }
    std::filesystem::path dir = base / "kuzdra";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::warning(kTag, "cannot create " + dir.string() + ": " + ec.message());
    return dir;
}

namespace {
// Where writes go while no store is current: memory only, never a file.
Store& fallback() {
    // Built on first use, so it exists whenever a caller or the reset hook asks for it.
    static std::unique_ptr<Store> store = Store::openMemory();
    return *store;
}

// The hook empties the fallback too, or values written with no store installed would survive a
// reset. An installed store is merely detached, neither flushed nor destroyed.
const bool kCurrentReset = registerGlobalReset([] {
    gCurrent = nullptr;
    fallback().deleteAll();
});
}  // namespace

Store& Store::current() {
    return gCurrent ? *gCurrent : fallback();
}

void Store::setCurrent(Store* store) {
    gCurrent = store;
}

int Store::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto number = std::get_if<std::int32_t>(&it->second);
    return number ? *number : defaultValue;
}

void Store::setInt(std::string_view key, int value) {
    write(key, StoreValue(std::in_place_type<std::int32_t>, value));
}

float Store::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto real = std::get_if<float>(&it->second);
    return real ? *real : defaultValue;
}

void Store::setFloat(std::string_view key, float value) {
    write(key, StoreValue(std::in_place_type<float>, value));
}

std::string Store::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    auto text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

void Store::setString(std::string_view key, std::string_view value) {
    // in_place_type builds the std::string from the view; that conversion is explicit, so
    // StoreValue(value) would not compile.
    write(key, StoreValue(std::in_place_type<std::string>, value));
}

bool Store::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<StoreValue> Store::value(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_) result.push_back(entry.first);
    std::sort(result.begin(), result.end());
    return result;
}

// An absent key leaves nothing to write. A present one enters dirty_ after leaving the map, which
// is how flush recognises a deletion.
void Store::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    markDirty(key);
}

void Store::deleteAll() {
    values_.clear();
    // Earlier key changes are moot once a wipe is pending. After deleteAll and setInt("a", 1),
    // flush sends the wipe and one write.
    dirty_.clear();
    clearPending_ = true;
}

void Store::save() {
    flush();
}

void Store::endFrame() {
    flush();
}

void Store::write(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (sameValue(it->second, value)) {
        // An equal value adds no work. A key that was already dirty stays so, and flush still
        // writes it.
        return;
    } else {
        it->second = std::move(value);
    }
    markDirty(key);
}

void Store::markDirty(std::string_view key) {
    // Looking up by view first means a key changed repeatedly between flushes builds its string
    // once.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void Store::flush() {
    if (!clearPending_ && dirty_.empty()) return;
    detail::StoreChanges changes;
    changes.clearAll = clearPending_;
    changes.writes.reserve(dirty_.size());
    // Each write borrows its key from dirty_ and its value from values_, so neither container may
    // change until commit returns. Just the current state is sent: a key set three times gives one
    // write, and one set then deleted gives a null.
    for (const auto& key : dirty_) {
        auto it = values_.find(key);
        changes.writes.push_back({key, it == values_.end() ? nullptr : &it->second});
    }
    std::string error;
    if (!backend_->commit(changes, error)) {
        if (!writeFailing_)
            Log::warning(kTag,
                         "cannot write " + backend_->name() + " (" + error +
                             "); changes are kept in memory and written again at the end of the next frame");
        writeFailing_ = true;
        // dirty_ and clearPending_ are kept, so the next flush retries with the values held by
        // then: if writing a=1 fails and a=2 is set, the retry writes 2. This relies on a failed
        // commit having applied nothing.
        return;
    }
    if (writeFailing_) Log::info(kTag, "writing " + backend_->name() + " works again");
    writeFailing_ = false;
    dirty_.clear();
    clearPending_ = false;
}

}  // namespace kz
