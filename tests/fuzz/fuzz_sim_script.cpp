/*
 * A libFuzzer target in which a broken rule traps, so the fuzzer records it as a crash with the
 * input that caused it.
 */
#include "platform/sim/sim_script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes must parse without crashing, and whatever parses must survive a
// trip through its canonical form unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kz::SimScript script = kz::SimScript::parse(text, "fuzz.sim");
    if (script.formatErrors().empty() != script.ok()) __builtin_trap();
    for (const kz::SimScriptError& e : script.errors()) {
        if (e.line < 1 || e.column < 1 || e.message.empty()) __builtin_trap();
    }
    for (const kz::SimCommand& command : script.commands()) {
        // Commands are checked even when other parts of the script had errors. Each must print as
        // text that parses to exactly one command, so no argument may split it.
        const kz::SimScript again = kz::SimScript::parse(command.toString(), "again.sim");
        if (!again.ok() || again.commands().size() != 1) __builtin_trap();
        const kz::SimCommand& copy = again.commands()[0];
        if (copy.verb != command.verb || copy.args != command.args) __builtin_trap();
    }
    return 0;
}
