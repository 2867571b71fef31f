/*
 * Finds the known name nearest to a mistyped one. ClosestName takes candidates one at a time,
 * skips those whose length rules them out, and keeps another only when nameDistance is strictly
 * lower than the best so far.
 */
#include "platform/core/closest_name.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kz {

namespace {
bool sameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}
}  // namespace

// Optimal string alignment: the edit distance with swaps, over three rows.
size_t nameDistance(std::string_view a, std::string_view b) {
    const size_t width = b.size() + 1;
    std::vector<size_t> rows(3 * width);
    const auto row = [&](size_t i) { return rows.data() + (i % 3) * width; };
    for (size_t j = 0; j < width; ++j) row(0)[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t* cur = row(i);
        // Modulo 3, i + 2 is row i - 1 and i + 1 is row i - 2, written so that the index never
        // goes below zero.
        const size_t* prev = row(i + 2);
        const size_t* prev2 = row(i + 1);
        cur[0] = i;
        for (size_t j = 1; j < width; ++j) {
            const size_t cost = sameLetter(a[i - 1], b[j - 1]) ? 0 : 1;
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
            // A swap of neighbours extends the result from before both letters: "form" to "from"
            // costs 1 instead of two replacements.
            if (i > 1 && j > 1 && sameLetter(a[i - 1], b[j - 2]) && sameLetter(a[i - 2], b[j - 1]))
                cur[j] = std::min(cur[j], prev2[j - 2] + 1);
        }
    }
    return row(a.size())[b.size()];
}

size_t typoAllowance(std::string_view name) {
    // The division drops the remainder: 3 letters allow 1 edit, 8 letters allow 3.
    return 1 + name.size() / 4;
}

// Starting one above the limit lets a candidate exactly at the limit still count as better.
ClosestName::ClosestName(std::string_view name, size_t maxDistance)
    : name_(name), limit_(maxDistance), bestDistance_(maxDistance + 1) {}

bool ClosestName::consider(std::string_view candidate) {
    if (name_.empty() || name_.size() > kMaxLength || candidate.size() > kMaxLength) return false;
    // The difference in length alone already costs that many edits.
    const size_t gap = std::max(name_.size(), candidate.size()) - std::min(name_.size(), candidate.size());
    if (gap > limit_ || gap >= bestDistance_) return false;
    const size_t d = nameDistance(name_, candidate);
    if (d >= bestDistance_) return false;
    bestDistance_ = d;
    best_ = candidate;
    return true;
}

std::string didYouMean(std::string_view suggestion) {
    return suggestion.empty() ? std::string() : " (did you mean \"" + std::string(suggestion) + "\"?)";
}

}  // namespace kz
