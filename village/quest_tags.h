#pragma once

#include <string_view>

// The tags the quest tasks tell their tools and pieces apart by.
struct QuestTags {
    // The mop and the wheel rag: wipe dirt spots.
    static constexpr std::string_view kRag = "tryap";
    // The paintbrush: paints grass patches.
    static constexpr std::string_view kBrush = "brush";
    // Every grass patch of the painting quest.
    static constexpr std::string_view kGrassPatch = "grasscolor";
};
