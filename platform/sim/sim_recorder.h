#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/ads/simulated_ads.h"
#include "platform/app/input_system.h"
#include "platform/core/vector2.h"

namespace kz {

class SimWorld;

// Writes a session as a sim script that plays it again: the input the game
// was handed (touches with their finger ids, keys, the mouse, sticks, the
// player's clicks on adverts), the length of every frame, and in a header
// the seed, the screen and the stored progress the session started from.
//   std::ofstream file("bug.sim");
//   SimRecorder recorder(world, file, {"0", 7});   // before the first frame
//   ... play ...                                   // recorder.finish() at the end
// It listens to the engine's input, never to the window's, so a recording
// made in the window replays headless (`kuzdra sim 0 --script bug.sim`).
// A script's own actions (calls, stored keys) are not input and are not recorded.
class SimRecorder {
public:
    struct Session {
        std::string scene;  // as given to the game: build index, name or file
        uint64_t seed = 0;
    };

    // Attach before the scene's first frame: the header is written at once.
    SimRecorder(SimWorld& world, std::ostream& out, Session session);
    ~SimRecorder();
    SimRecorder(const SimRecorder&) = delete;
    SimRecorder& operator=(const SimRecorder&) = delete;

    // Ends the recording with a closing comment and flushes it; the
    // destructor does it when it has not been done.
    void finish();

private:
    void onEvent(const InputSystem::InputEvent& event);
    void onAdvert(SimulatedAds::AdvertInput input);
    void beforeFrame(float seconds);
    // What the window sets directly rather than through events, when it changed.
    void writeChangedState();
    void checkScene();
    void writeStore();
    void line(const std::string& text);

    SimWorld& world_;
    std::ostream& out_;
    bool started_ = false;
    bool sceneChecked_ = false;
    bool finished_ = false;
    int screenWidth_ = 0, screenHeight_ = 0;
    Vector2 padMove_, padLook_;
    bool touchscreen_ = false;
};

}  // namespace kz
