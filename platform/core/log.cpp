/*
 * Turns each message into an entry, stores a copy in every active capture and prints it to stderr
 * unless something silences it. Captures form a stack linked through outer_, with gCapture
 * pointing at the innermost. They must therefore be destroyed in the reverse order of their
 * creation.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace kz {

namespace {
LogCapture* gCapture = nullptr;
bool gEcho = true;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::info(std::string_view tag, std::string_view message) {
    write(LogLevel::Info, tag, message);
}
void Log::warning(std::string_view tag, std::string_view message) {
    write(LogLevel::Warning, tag, message);
}
void Log::error(std::string_view tag, std::string_view message) {
    write(LogLevel::Error, tag, message);
}

void Log::setEcho(bool echo) {
    gEcho = echo;
}

std::string Log::format(const LogEntry& entry) {
    std::string line = levelName(entry.level);
    line += ' ';
    line += entry.tag;
    line += ": ";
    line += entry.message;
    return line;
}

void Log::write(LogLevel level, std::string_view tag, std::string_view message) {
    LogEntry entry{level, std::string(tag), std::string(message)};
    // One silent capture anywhere in the chain stops the printing, even when a capture inside it
    // echoes; the entry is still stored in all of them.
    bool echo = gEcho;
    for (LogCapture* c = gCapture; c; c = c->outer_) {
        // Making room before the push keeps the size at 4096 or below: a full capture loses its
        // oldest line.
        if (c->entries_.size() == LogCapture::kMaxEntries) c->entries_.pop_front();
        c->entries_.push_back(entry);
        echo = echo && c->echo_;
    }
    if (echo) std::fprintf(stderr, "%s\n", format(entry).c_str());
}

LogCapture::LogCapture(bool echo) : echo_(echo), outer_(gCapture) {
    gCapture = this;
}

LogCapture::~LogCapture() {
    // Captures are scoped, so the innermost one is always the one going away.
    gCapture = outer_;
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::count(LogLevel level) const {
    // Only lines still held are counted, not those pushed out by newer ones or cleared.
    size_t n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}

}  // namespace kz
