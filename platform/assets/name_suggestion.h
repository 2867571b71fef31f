#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kz {

// The candidate nearest to `key` (case-blind edit distance) among those a few typos away or sharing at
// least half of it as a prefix; empty when none is. For "did you mean" in load errors.
std::string closestName(std::string_view key, const std::vector<std::string>& candidates);
// ` (did you mean "candidate"?)`, or empty for an empty candidate.
std::string didYouMean(std::string_view candidate);

}  // namespace kz
