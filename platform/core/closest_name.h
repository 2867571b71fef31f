#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kz {

// Edits that turn one name into the other: inserting, deleting or replacing a
// letter, or swapping two neighbours, each costs one. Letters compare without
// case: "target" is no edit from "Target".
size_t nameDistance(std::string_view a, std::string_view b);

// How far a mistyped name may be from the one meant: one edit, and one more
// for every four letters.
size_t typoAllowance(std::string_view name);

// The nearest of the names offered one by one to a mistyped name, for "did you
// mean" hints. Ties keep the first offered; names longer than kMaxLength are
// never compared, which keeps a hostile input from costing quadratic time.
class ClosestName {
public:
    static constexpr size_t kMaxLength = 64;

    ClosestName(std::string_view name, size_t maxDistance);
    explicit ClosestName(std::string_view name) : ClosestName(name, typoAllowance(name)) {}

    // True when `candidate` is nearer than every name offered before and within the limit.
    bool consider(std::string_view candidate);
    // The nearest name offered; empty when none was near enough.
    const std::string& best() const { return best_; }
    // Edits from the name to best(); above the limit while there is none.
    size_t distance() const { return bestDistance_; }

private:
    std::string name_;
    size_t limit_;
    size_t bestDistance_;
    std::string best_;
};

// The candidate nearest to `name` within `maxDistance` edits (typoAllowance by
// default); empty when none is. `candidates` is any range of strings.
template <class Range>
std::string closestName(std::string_view name, const Range& candidates, size_t maxDistance) {
    ClosestName nearest(name, maxDistance);
    for (const auto& candidate : candidates) nearest.consider(candidate);
    return nearest.best();
}
template <class Range>
std::string closestName(std::string_view name, const Range& candidates) {
    return closestName(name, candidates, typoAllowance(name));
}

// " (did you mean \"name\"?)", or nothing for no suggestion: the ending of an "unknown name" message.
std::string didYouMean(std::string_view suggestion);

}  // namespace kz
