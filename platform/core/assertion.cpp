/*
 * Logs a failure, then either records it or stops the program. Living captures form a chain
 * through outer_, with gCapture as the innermost; fail adds the line to each of them, and aborts
 * only when there is none and NDEBUG is undefined.
 */
#include "platform/core/assertion.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"

namespace kz {

namespace {
AssertionCapture* gCapture = nullptr;

#ifdef NDEBUG
constexpr bool kStopOnFailure = false;
#else
constexpr bool kStopOnFailure = true;
#endif
}  // namespace

void Assertion::fail(std::string_view tag, std::string_view message) {
    Log::error(tag, message);
    if (gCapture) {
        std::string line(tag);
        line += ": ";
        line += message;
        for (AssertionCapture* c = gCapture; c; c = c->outer_) c->failures_.push_back(line);
        return;
    }
    if (kStopOnFailure) {
        // Straight to stderr: a log capture may be holding the lines back.
        std::fprintf(stderr, "assertion failed: %.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(message.size()), message.data());
        std::abort();
    }
}

AssertionCapture::AssertionCapture() : outer_(gCapture) {
    gCapture = this;
}

// Captures must end in reverse order of creation, since each puts back the one it found.
AssertionCapture::~AssertionCapture() {
    gCapture = outer_;
}

}  // namespace kz
