#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kz {

// Programmer misuse the engine can step around: a call made where it is not
// allowed, whose caller then takes the safe form it documents (a deferred
// destroy or scene load). A debug build stops at it; a release build logs it
// as an error and carries on. Tests watch it with an AssertionCapture.
class Assertion {
public:
    static void fail(std::string_view tag, std::string_view message);
};

// Collects the failures raised while it lives, as "tag: message" lines, and
// keeps them from stopping the program; captures nest.
class AssertionCapture {
public:
    AssertionCapture();
    ~AssertionCapture();
    AssertionCapture(const AssertionCapture&) = delete;
    AssertionCapture& operator=(const AssertionCapture&) = delete;

    const std::vector<std::string>& failures() const { return failures_; }

private:
    friend class Assertion;
    std::vector<std::string> failures_;
    AssertionCapture* outer_;
};

}  // namespace kz
