#include "platform/window/window_runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/ads/simulated_ads.h"
#include "platform/app/application.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/input_system.h"
#include "platform/app/quit_signals.h"
#include "platform/window/audio_mixer.h"
#include "platform/window/frame_stats.h"
#include "platform/window/png_file.h"
#include "platform/window/sdl_input.h"
#include "platform/window/startup_times.h"
#include "platform/window/window.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/sim/sim_recorder.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_world.h"

namespace kz {

namespace {

using Clock = std::chrono::steady_clock;

// How long the full-screen advert stays before a rewarded video counts as watched.
constexpr float kAdvertSeconds = 5.0f;
// A long stall (a breakpoint, a dragged window) is not played as one huge step.
constexpr double kLongestFrame = 0.1;

const char* kNoDisplay =
    "kuzdra: no display found (DISPLAY and WAYLAND_DISPLAY are unset)\n"
    "  play headless:     kuzdra sim 0 --seconds 10\n"
    "  render offscreen:  SDL_VIDEODRIVER=offscreen kuzdra --seconds 2 --screenshot menu.png\n";

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

std::unique_ptr<Store> openStore(const WindowOptions& o) {
    if (o.game.dataDir) return Store::openFile(*o.game.dataDir / Store::kDefaultFileName);
    // Screenshots and scripts are tools' runs: the player's progress stays untouched
    // (a script or a replayed recording starts by rewriting the store).
    if (o.screenshot || o.memoryStore || o.game.script) return nullptr;
    return Store::openFile(Store::defaultDataDir() / Store::kDefaultFileName);
}

// The game's frame loop around a SimWorld: every frame it is stepped is drawn,
// presented and followed by the events that arrived meanwhile.
class WindowGame {
public:
    WindowGame(const WindowOptions& options, Window& window, GlRenderer& renderer, SimWorld& world,
               StartupTimes& startup)
        : o_(options),
          window_(window),
          renderer_(renderer),
          world_(world),
          startup_(startup),
          fullScreen_(window.fullscreen()) {}

    void afterFrame() {
        World& w = world_.world();
        syncFullScreen();
        if (window_.refreshSize()) Screen::setSize(window_.width(), window_.height());
        renderer_.render(w, window_.width(), window_.height());
        window_.setVSync(Application::vSync());
        window_.present();
        // A capture run's frame times are the whole cost of drawing each frame.
        renderer_.finishFrame(o_.screenshot.has_value());
        // Out of focus the game plays on but keeps quiet, as phones do in the background.
        const AudioSystem* audio = w.findService<AudioSystem>();
        mixer_.update(audio ? audio->voices() : std::vector<MixVoice>{},
                      !events_.focused() || (audio && audio->paused()));
        const Clock::time_point done = Clock::now();
        stats_.add(seconds(done - frameStart_), renderer_.drawCalls());
        if (!firstPresented_) {
            firstPresented_ = true;
            startup_.mark("first frame", done);
            if (o_.stats) std::printf("startup: %s\n", startup_.summary().c_str());
        }
        pace(done);
        frameStart_ = Clock::now();
        InputSystem& input = w.service<InputSystem>();
        if (!events_.pump(window_, input, w.service<SimulatedAds>())) Application::Quit();
        signals_.poll();
        events_.applyCursor(window_, input);
    }

    // A change gameplay made since the last frame is applied; then the window's real
    // state (F11, a refusal) is what Screen reports.
    void syncFullScreen() {
        if (Screen::fullScreen() != fullScreen_) window_.setFullscreen(Screen::fullScreen());
        fullScreen_ = window_.fullscreen();
        Screen::setFullScreen(fullScreen_);
    }

    // Real time since the last frame began, for the next one.
    float realFrameTime() const {
        return static_cast<float>(std::clamp(seconds(Clock::now() - lastStep_), 0.0, kLongestFrame));
    }
    void stepReal() {
        const float dt = realFrameTime();
        lastStep_ = Clock::now();
        world_.stepBy(dt);
    }
    void markStep() { lastStep_ = Clock::now(); }

    AudioMixer& mixer() { return mixer_; }
    const FrameStats& stats() const { return stats_; }

private:
    // Real-time play never runs faster than its frame rate, even where the driver ignores vertical sync.
    void pace(Clock::time_point done) {
        if (o_.screenshot) return;  // fixed frame time: as fast as it draws
        if (refreshRate_ < 0) refreshRate_ = window_.refreshRate();
        const int rate = FramePacer::frameRate(Application::targetFrameRate(),
                                               Application::vSync() && window_.vSyncOn(), refreshRate_);
        const Clock::duration wait = pacer_.wait(done, rate);
        if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
    }

    const WindowOptions& o_;
    Window& window_;
    GlRenderer& renderer_;
    SimWorld& world_;
    StartupTimes& startup_;
    SdlInput events_;
    // After SDL's start-up, which installs handlers of its own.
    QuitSignals signals_;
    AudioMixer mixer_;
    FrameStats stats_;
    FramePacer pacer_;
    int refreshRate_ = -1;  // read once the first frame is presented
    Clock::time_point frameStart_ = Clock::now();
    Clock::time_point lastStep_ = Clock::now();
    bool firstPresented_ = false;
    bool fullScreen_;  // the window's state as last reported to Screen
};

}  // namespace

int runWindow(const WindowOptions& o) {
    const bool capture = o.screenshot.has_value();
    std::optional<SimScript> script;
    if (o.game.script) {
        script = SimScript::load(*o.game.script);
        if (!script->ok()) {
            std::fprintf(stderr, "%s", script->formatErrors().c_str());
            return 2;
        }
    }

    StartupTimes startup(o.launched);
    // Read from the cache, or drawn on a first launch, while the window and its context open.
    FontAtlasLoad fonts(std::filesystem::path(KZ_FONT_DIR) / "DejaVuSans.ttf");
    Window window;
    std::string error;
    if (!window.open({o.width, o.height, o.fullscreen, capture}, error)) {
        std::fprintf(stderr, "kuzdra: %s\n", error.c_str());
        return 1;
    }
    if (!capture && !std::getenv("SDL_VIDEODRIVER") && !std::strcmp(window.driver(), "offscreen")) {
        // SDL found no screen and fell back to drawing where nobody sees it.
        std::fprintf(stderr, "%s", kNoDisplay);
        return 1;
    }
    startup.mark("window");
    GlRenderer renderer;
    if (!renderer.init(fonts, error)) {
        std::fprintf(stderr, "kuzdra: cannot start the renderer: %s\n", error.c_str());
        return 1;
    }
    startup.mark("renderer");

    SimWorld::Options worldOptions;
    worldOptions.assetsRoot = o.game.assetsRoot;
    worldOptions.seed = o.game.seed;
    worldOptions.dt = o.game.dt;
    worldOptions.store = openStore(o);
    SimWorld world(std::move(worldOptions));
    if (o.game.quiet) Log::setEcho(false);
    LogCapture log(/*echo=*/true);
    Screen::setSize(window.width(), window.height());
    Screen::setFullScreen(window.fullscreen());
    Application::setOpensBrowser(!capture);
    world.world().service<SimulatedAds>().setAdvertSeconds(capture ? 0.0f : kAdvertSeconds);

    WindowGame game(o, window, renderer, world, startup);
    if (!game.mixer().open(error)) Log::info("audio", "playing without sound: " + error);
    world.afterFrame = [&game] { game.afterFrame(); };
    if (!world.loadScene(o.game.scene)) {
        std::fprintf(stderr, "kuzdra: cannot load scene \"%s\":\n%s", o.game.scene.c_str(),
                     world.errors().c_str());
        return 2;
    }
    startup.mark("scene");

    std::ofstream recordFile;
    std::optional<SimRecorder> recorder;
    if (o.record) {
        recordFile.open(*o.record, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            std::fprintf(stderr, "kuzdra: cannot write the recording to %s\n", o.record->string().c_str());
            return 2;
        }
        recorder.emplace(world, recordFile, SimRecorder::Session{o.game.scene, o.game.seed});
    }

    // The first frame, where the scene wakes (unless the script starts it), and
    // any script run at the fixed frame time.
    if (!script || !script->startsScene()) world.step();
    int expectations = 0;
    std::string failure;
    const bool passed = !script || playScript(world, *script, log, failure, expectations);
    game.markStep();
    const double end = o.seconds.value_or(0.0) - 1e-9;
    while (passed && !Application::quitRequested()) {
        if (capture || o.seconds) {
            if (world.time() >= end) break;
        }
        capture ? world.step() : game.stepReal();
    }

    int code = 0;
    if (!passed) {
        std::fprintf(stderr, "kuzdra: FAILED %s\n", failure.c_str());
        code = 1;
    }
    if (capture) {
        // The last frame again, read back before anything presents over it.
        renderer.render(world.world(), window.width(), window.height());
        if (!writePng(*o.screenshot, window.width(), window.height(),
                      renderer.readPixels(window.width(), window.height()))) {
            std::fprintf(stderr, "kuzdra: cannot write %s\n", o.screenshot->string().c_str());
            code = code ? code : 1;
        }
    }
    if (recorder) recorder->finish();
    world.afterFrame = nullptr;
    if (o.stats) std::printf("stats: %s\n", game.stats().summary().c_str());
    return code;
}

}  // namespace kz
