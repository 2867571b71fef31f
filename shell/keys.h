#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the store. Nothing survives a scene load but these, so each
// component reads what it needs when it starts and writes a key the moment its value changes.
struct Keys {
    // The challenge series and the menu.
    static constexpr std::string_view kDifficulty = "sl";  // int, 0..2 from toggles, 0..4 from the drop-down
    static constexpr std::string_view kQuest = "save";     // int, current quest of the series, from 1
    static constexpr std::string_view kLives = "hp";       // int, 0..3
    static constexpr std::string_view kCanReward =
        "canreward";                                           // int flag, the video life is still available
    static constexpr std::string_view kNewSeries = "new";      // int flag, the difficulty panel is still due
    static constexpr std::string_view kMaxQuest = "maxq";      // int, best quest reached
    static constexpr std::string_view kVillageBest = "score";  // int
    static constexpr std::string_view kPieSurvivalBest = "surv";  // int
    static constexpr std::string_view kFriendHuntBest = "surv1";  // int
    static constexpr std::string_view kRoseQuest = "roseQuest";   // int flag
    static constexpr std::string_view kThirst = "zhazhda";        // float, chooses an ending
    static constexpr std::string_view kBadEnding = "end0";        // int flag
    static constexpr std::string_view kGoodEnding = "end1";       // int flag

    // Completed series at a difficulty level: "recint0", "recint1", ...
    static std::string completions(int level);
    // The five record times of the records panel: "recmin0".."recmin4", "recsec0".."recsec4".
    static std::string recordMinutes(int index);
    static std::string recordSeconds(int index);
    // Makes button `index` of the records panel usable: "slzh0", ...
    static std::string recordUnlocked(int index);

    // Money, shop and settings.
    static constexpr std::string_view kMoney = "money";           // int
    static constexpr std::string_view kFirstShopVisit = "first";  // int flag, the completion bonus is due
    static constexpr std::string_view kChosenSkin =
        "skinP";  // int, the one key the shop and the skin views share
    static constexpr std::string_view kQuality = "quality";             // int, 0..3
    static constexpr std::string_view kLookSensitivity = "sens0";       // float
    static constexpr std::string_view kShootLookSensitivity = "sens1";  // float
    static constexpr std::string_view kLanguage = "Language";           // string, "Russian" or "English"
    static constexpr std::string_view kRussian = "Russian";             // the two values of kLanguage
    static constexpr std::string_view kEnglish = "English";
    static constexpr std::string_view kMusicVolume = "settings.music";      // float, 0..1
    static constexpr std::string_view kEffectsVolume = "settings.effects";  // float, 0..1
    static constexpr std::string_view kLookScale = "settings.look";  // float, multiplies every look control
    // int, 0 or 1; absent: as the game was launched
    static constexpr std::string_view kFullScreen = "settings.fullscreen";
    static constexpr std::string_view kLanguageChosen = "lng";  // int, 1 once a language button was pressed
    static constexpr std::string_view kReviewCounter = "otz";   // int
    static constexpr std::string_view kAnnouncementClosed = "zor4";  // int flag
    // Skin `index` is bought: "skinBuy0", ...
    static std::string skinBought(int index);

    // Controller settings: a local name followed directly by its owner's suffix.
    static constexpr std::string_view kSensitivitySlider = "sensivitySlider";
    static constexpr std::string_view kSmoothHorizontalSlider = "cameraSpeedSmoothHorizontalSlider";
    static constexpr std::string_view kSmoothVerticalSlider = "cameraSpeedSmoothVerticalSlider";
    static constexpr std::string_view kSensitivityOwner = "SensivitySetup";
    static constexpr std::string_view kCurrentInputType = "currentInputType";
    static constexpr std::string_view kInputTypeOwner = "InputTypeSetup";
    static std::string controllerSetting(std::string_view localName, std::string_view owner);

    // The values the series keys hold after a reset.
    static constexpr int kFullLives = 3;
    static constexpr int kFirstQuest = 1;

    // A fresh series: three lives, quest 1, the video life available again and the difficulty panel due.
    // Giving up in the menu or in the series, and completing it, all come here.
    static void resetSeries();
    // Whether the series is where a reset leaves it: at quest 1 with the difficulty panel still due.
    static bool seriesIsFresh();
    // Every key of the game, so that afterwards every reader gets its default (a fresh installation).
    static void eraseAll();
};

// The scenes the code loads, by their names in the build list; every other scene is reached by a level
// trigger. Names, not build indices, so that a scene added to the list moves nothing.
struct SceneNames {
    static constexpr std::string_view kMenu = "menu";
    static constexpr std::string_view kNewSeries = "new_series";
    static constexpr std::string_view kSeries = "series";
};
