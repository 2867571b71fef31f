#pragma once

namespace kz::test {

// Counts operator new calls between start and stop (this test program
// replaces the global allocation functions).
void startCountingAllocations();
long stopCountingAllocations();

}  // namespace kz::test
