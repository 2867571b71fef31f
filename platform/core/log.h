#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace kz {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string tag;
    std::string message;
};

// The engine's and the game's log. Lines go to stderr unless a capture is active
// or the output is silenced; every line is also kept by active captures.
class Log {
public:
    static void info(std::string_view tag, std::string_view message);
    static void warning(std::string_view tag, std::string_view message);
    static void error(std::string_view tag, std::string_view message);
    static void write(LogLevel level, std::string_view tag, std::string_view message);

    // Silences stderr output (the sim's --quiet); captures still see every line.
    static void setEcho(bool echo);

    // "warning tag: message", the form lines are printed and matched in.
    static std::string format(const LogEntry& entry);
};

// Collects the log lines written while it lives; captures nest. A capture
// kept for a whole session (the sim's `expect log`, the window) would grow
// with every scene load, so only the most recent kMaxEntries lines are kept.
class LogCapture {
public:
    static constexpr size_t kMaxEntries = 4096;

    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::deque<LogEntry>& entries() const { return entries_; }
    // True when some captured line's message contains the text.
    bool contains(std::string_view text) const;
    size_t count(LogLevel level) const;
    void clear() { entries_.clear(); }

private:
    friend class Log;
    std::deque<LogEntry> entries_;
    bool echo_;
    LogCapture* outer_;
};

}  // namespace kz
