/*
 * Picks the known name closest to a misspelled one by counting letter edits against each
 * candidate, and words the result as a hint for an error message.
 */
#include "platform/assets/name_suggestion.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace kz {

namespace {

bool sameLetter(char a, char b) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Case-blind Levenshtein distance.
size_t distance(std::string_view a, std::string_view b) {
    // One row of the edit table is enough: `diagonal` keeps the upper-left value that the update
    // of row[j] would overwrite.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (sameLetter(a[i - 1], b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

size_t commonPrefix(std::string_view a, std::string_view b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && sameLetter(a[n], b[n])) ++n;
    return n;
}

}  // namespace

std::string closestName(std::string_view key, const std::vector<std::string>& candidates) {
    std::string best;
    size_t bestDistance = SIZE_MAX;
    // A 4-letter key allows 2 edits and a 12-letter key 4. The prefix test below lets "pos" find
    // "position", 5 edits away.
    const size_t typoLimit = std::max<size_t>(2, key.size() / 3);
    for (const std::string& name : candidates) {
        const size_t d = distance(key, name);
        // A few typos, or the start of the name written out (a shortened field name).
        const bool near = d <= typoLimit || commonPrefix(key, name) * 2 >= key.size();
        // The strict comparison keeps the earlier candidate on a tie.
        if (near && d < bestDistance) best = name, bestDistance = d;
    }
    return best;
}

std::string didYouMean(std::string_view candidate) {
    return candidate.empty() ? std::string() : " (did you mean \"" + std::string(candidate) + "\"?)";
}

}  // namespace kz
