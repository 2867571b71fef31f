/*
 * Runs a scene for a given time, optionally driven by a script, and turns the outcome into an exit
 * code: 0 for a pass, 1 for a failed command, 2 for a refused setup or a dump that could not be
 * written. runSim builds the world and the log capture, then playScript hands the commands to
 * Player one by one and stops at the first failure. Player carries out the plain verbs itself and
 * passes the others to module handlers, then to the built-in expectations. The reason for a
 * failure travels up through the string `what`, which must be empty when a command begins.
 */
#include "platform/sim/sim_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_verbs.h"
#include "platform/sim/sim_world.h"

namespace kz {

namespace {

// The type comes first in the text because sameStored compares types too: int 3 and float 3 are
// different stored values.
std::string describe(const std::optional<StoreValue>& v) {
    if (!v) return "absent";
    if (auto* i = std::get_if<int32_t>(&*v)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&*v)) return "float " + Value(static_cast<double>(*f)).toJson();
    return "string " + Value(std::get<std::string>(*v)).toJson();
}

// The kinds must agree before the values are compared, so a wanted Int never matches a stored
// float, even an equal one. An absent key matches nothing.
bool sameStored(const std::optional<StoreValue>& stored, const SimValue& want) {
    if (!stored) return false;
    switch (want.kind) {
        case SimValueKind::Int: {
            auto* i = std::get_if<int32_t>(&*stored);
            return i && *i == want.asInt();
        }
        case SimValueKind::Float: {
            auto* f = std::get_if<float>(&*stored);
            // Needs a tolerance because the stored value is a float: 0.1f widens to about
            // 0.1000000015, which is not the double 0.1.
            return f && std::abs(static_cast<double>(*f) - want.asNumber()) <= kSimTolerance;
        }
        default: {
            auto* s = std::get_if<std::string>(&*stored);
            return s && *s == want.asString();
        }
    }
}

// Searches each captured entry as Log formats it, so the text may match any part of the finished
// line and not just the message.
bool logHas(const LogCapture& log, const std::string& text) {
    for (const LogEntry& e : log.entries())
        if (Log::format(e).find(text) != std::string::npos) return true;
    return false;
}

// Keeps references only, so the world and the log capture must outlive it.
class Player {
public:
    Player(SimWorld& world, const LogCapture& log) : w_(world), log_(log) {}

    // False with `what` set when the command failed.
    bool run(const SimCommand& c, std::string& what, int& expectations) {
        // The arguments are read by index with no check here, so their number and kinds must
        // already be right for the verb.
        const auto& a = c.args;
        const std::string& verb = c.verb;
        // In this form the comma runs the call for its effect and then yields true: such a verb
        // cannot fail.
        if (verb == "wait") return w_.advance(a[0].asNumber()), true;
        // Frames may already have carried the clock past the mark.
        if (verb == "at") return w_.advance(std::max(0.0, a[0].asNumber() - w_.time())), true;
        if (verb == "frames") {
            // The quit flag is tested before each step, so a quit in the third of 100 frames
            // leaves the other 97 unrun.
            for (int64_t i = 0; i < a[0].asInt() && !Application::quitRequested(); ++i) w_.step();
            return true;
        }
        if (verb == "start")
            return w_.stepBy(a.empty() ? w_.dt() : static_cast<float>(a[0].asNumber())), true;
        if (verb == "frame") return w_.stepBy(static_cast<float>(a[0].asNumber())), true;
        if (verb == "call") {
            // Without a third argument the method is called with a default Value.
            Value arg = a.size() > 2 ? simToValue(a[2]) : Value();
            return w_.call(a[0].asString(), a[1].asString(), arg, what);
        }
        if (verb == "call static")
            return w_.callStatic(a[0].asString(), a.size() > 1 ? simToValue(a[1]) : Value(), what);
        if (verb == "set field") return w_.setField(a[0].asString(), a[1].asString(), simToValue(a[2]), what);
        if (verb == "set int")
            return w_.store().setInt(a[0].asString(), static_cast<int>(a[1].asInt())), true;
        if (verb == "set float")
            return w_.store().setFloat(a[0].asString(), static_cast<float>(a[1].asNumber())), true;
        if (verb == "set string") return w_.store().setString(a[0].asString(), a[1].asString()), true;
        if (verb == "delete key") return w_.store().deleteKey(a[0].asString()), true;
        if (verb == "delete all") return w_.store().deleteAll(), true;
        if (verb == "load") return load(a[0], what);
        if (verb == "timescale") return Time::setTimeScale(static_cast<float>(a[0].asNumber())), true;
        if (verb == "seed") return Random::InitState(static_cast<uint64_t>(a[0].asInt())), true;
        if (verb == "screen")
            return Screen::setSize(static_cast<int>(a[0].asInt()), static_cast<int>(a[1].asInt())), true;
        if (verb == "log") return Log::info("script", a[0].asString()), true;
        // Counted before the wait starts. The condition inside it goes straight to perform, not
        // through run, so one waitUntil adds one expectation however many frames it tests.
        if (verb == "waitUntil") return ++expectations, waitUntil(c, what);
        // A prefix test, so expectations handled by an engine module are counted as well as the
        // built-in ones.
        if (verb.rfind("expect ", 0) == 0) ++expectations;
        // Three outcomes: true or false from whatever knew the verb, and no value when nothing
        // did, which becomes the "not available" failure.
        if (std::optional<bool> done = perform(c, what)) return *done;
        return unavailable(verb, what);
    }

private:
    // A build index or name is checked against the build list now and loads at
    // the end of the frame, as in the game; a scene file loads at once.
    bool load(const SimValue& scene, std::string& what) {
        const BuildList& build = w_.scenes().buildList();
        if (scene.kind == SimValueKind::Int) {
            if (scene.asInt() < build.count())
                return SceneManager::LoadScene(static_cast<int>(scene.asInt())), true;
            what = "no scene has build index " + scene.toString() + "; the build list has " +
                   std::to_string(build.count());
            return false;
        }
        const std::string& name = scene.asString();
        // The ending alone decides between the two routes: a name ending in .json is loaded
        // through the world and never looked up in the build list.
        if (name.ends_with(".json")) {
            if (w_.loadScene(name)) return true;
            what = "cannot load it:\n" + w_.errors();
            return false;
        }
        if (build.indexOf(name) >= 0) return SceneManager::LoadScene(std::string_view(name)), true;
        what = "no scene in the build list is named \"" + name + "\"";
        return false;
    }

    // A verb of an engine module or a built-in expectation; nothing when this
    // build has neither.
    std::optional<bool> perform(const SimCommand& c, std::string& what) {
        // Modules are asked first, so a handler for a verb that expect also knows takes its place.
        if (const SimVerbHandler* handler = findSimVerbHandler(c.verb)) return handler->run(w_, c, what);
        return expect(c, what);
    }

    static bool unavailable(const std::string& verb, std::string& what) {
        what = "\"" + verb + "\" is not available in this build yet";
        return false;
    }

    // Steps frames until the condition holds, as its expectation would see it.
    // Holds and keys stay as they are, since nothing here touches the input.
    bool waitUntil(const SimCommand& c, std::string& what) {
        // Built once, before the loop, since the same condition is tested over and over.
        const SimCommand condition = c.condition();
        bool available = true;
        const bool met = w_.advanceUntil(c.args[0].asNumber(), [&] {
            // Cleared for each try: "expect field" takes any text left in it as a failed read, so
            // one miss would spoil all later tries. The text of the last try stays for the timeout
            // message.
            what.clear();
            const std::optional<bool> held = perform(condition, what);
            available = held.has_value();
            // A condition nobody can test also ends the wait, at once and not after the full time.
            return !available || *held;
        });
        // Must come before the test of met, which is true in this case as well.
        if (!available) return unavailable(condition.verb, what);
        // A quit ends the script where it is, not as a failure.
        if (met || Application::quitRequested()) return true;
        // Joins the time limit with the last try's reason, as in "not met within 2 s: the log has
        // it".
        what = "not met within " + c.args[0].toString() + " s: " + what;
        return false;
    }

    // Returns no value for a verb it does not know, which is different from false, an expectation
    // that did not hold. On false, `what` says what was found instead.
    std::optional<bool> expect(const SimCommand& c, std::string& what) {
        const auto& a = c.args;
        const std::string& verb = c.verb;
        if (verb == "expect active" || verb == "expect exists") {
            GameObject* go = w_.find(a[0].asString());
            // A missing object counts as not active, so "expect active" with false passes both for
            // an inactive object and for a path that leads nowhere.
            bool have = verb == "expect active" ? go && go->activeInHierarchy() : go != nullptr;
            if (have == a[1].asBool()) return true;
            what = std::string(have ? "was " : "was not ") + (verb == "expect active" ? "active" : "there");
            if (!go) what += " (no object at that path)";
            return false;
        }
        if (verb == "expect key") {
            auto stored = w_.store().value(a[0].asString());
            if (sameStored(stored, a[1])) return true;
            what = "stored " + describe(stored);
            return false;
        }
        if (verb == "expect nokey") {
            auto stored = w_.store().value(a[0].asString());
            if (!stored) return true;
            what = "stored " + describe(stored);
            return false;
        }
        if (verb == "expect scene") {
            const SceneManager& s = w_.scenes();
            // An Int argument is compared with the build index, anything else with the scene's
            // name.
            bool same = a[0].kind == SimValueKind::Int ? s.activeSceneIndex() == a[0].asInt()
                                                       : s.activeSceneName() == a[0].asString();
            if (same) return true;
            what = "active scene is \"" + s.activeSceneName() + "\" (" +
                   std::to_string(s.activeSceneIndex()) + ")";
            return false;
        }
        if (verb == "expect log" || verb == "expect nolog") {
            bool has = logHas(log_, a[0].asString());
            // One test serves both verbs: for "expect log" the right side is true and the text
            // must be there, for "expect nolog" it is false and the text must not.
            if (has == (verb == "expect log")) return true;
            what = has ? "the log has it" : "no log line has it";
            return false;
        }
        if (verb == "expect field") {
            Value have = w_.field(a[0].asString(), a[1].asString(), what);
            // A failed read shows only as text in `what`, so the string has to be empty on entry;
            // playScript and waitUntil see to that. With a comparison, a field that is not a
            // number does not hold.
            if (!what.empty()) return false;
            // With a comparison the arguments are path, field, operator, value.
            const bool held =
                a.size() > 3 ? have.isNumber() && simNumberHolds(have.asNumber(), {a.begin() + 2, a.end()})
                             : simSameValue(have, a[2]);
            if (held) return true;
            what = "was " + have.toJson();
            return false;
        }
        if (verb == "expect volume") {
            const float volume = AudioListener::volume();
            if (simNumberHolds(volume, a)) return true;
            what = "the volume was " + SimValue::ofFloat(volume).toString();
            return false;
        }
        if (verb == "expect paused") {
            // Paused is what the pause menu does: timed gameplay frozen.
            const bool paused = Time::timeScale() == 0.0f;
            if (paused == a[0].asBool()) return true;
            what = paused ? "the time scale was 0"
                          : "the time scale was " + SimValue::ofFloat(Time::timeScale()).toString();
            return false;
        }
        return std::nullopt;
    }

    SimWorld& w_;
    const LogCapture& log_;
};

bool writeFile(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps the line ends as they are on every platform. If the file does not open,
    // the stream is in a failed state, the write does nothing and the result is false.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// `failure` is set only when the result is false. `expectations` is added to, not reset, so the
// caller sets it to zero.
bool playScript(SimWorld& world, const SimScript& script, const LogCapture& log, std::string& failure,
                int& expectations) {
    Player player(world, log);
    for (const SimCommand& c : script.commands()) {
        // The game quitting (its quit button, the window closed, a signal) ends the script.
        if (Application::quitRequested()) break;
        // A fresh string for each command, so no text from an earlier one is taken for an error.
        std::string what;
        if (player.run(c, what, expectations)) continue;
        char when[32];
        std::snprintf(when, sizeof when, "%.3f", world.time());
        // Puts file, line and game time in front of the command and its reason, for example
        // "bug.sim:12: at t=1.500s: ".
        failure = script.fileName() + ":" + std::to_string(c.line) + ": at t=" + when + "s: " + c.toString() +
                  ": " + what;
        return false;
    }
    return true;
}

int runSim(const SimOptions& options) {
    // A run that could not end (nan, inf, or billions of frames) is refused, not started.
    if (!(options.dt > 0.0f) || !(options.seconds >= 0.0) || !(options.seconds / options.dt <= 1e7)) {
        // The tests above are negated because every ordered comparison with NaN is false, so a NaN
        // fails them and lands here. At a dt of 0.02 the frame limit allows 200000 seconds.
        std::fprintf(stderr,
                     "sim: --dt must be above 0, --seconds at least 0, and a run at most 10000000 frames\n");
        return 2;
    }
    if (options.quiet) Log::setEcho(false);
    std::optional<SimScript> script;
    if (options.script) {
        // Loaded before the world is built, so a script with errors ends the run before any scene
        // is touched.
        script = SimScript::load(*options.script);
        if (!script->ok()) {
            std::fprintf(stderr, "%s", script->formatErrors().c_str());
            return 2;
        }
    }
    SimWorld::Options worldOptions;
    worldOptions.assetsRoot = options.assetsRoot;
    worldOptions.seed = options.seed;
    worldOptions.dt = options.dt;
    // Only a data directory puts the store in a file; otherwise the store option keeps its
    // default.
    if (options.dataDir) worldOptions.store = Store::openFile(*options.dataDir / Store::kDefaultFileName);
    SimWorld world(std::move(worldOptions));
    // From the start, so `expect log` sees what loading and waking wrote.
    LogCapture log(/*echo=*/true);
    if (!world.loadScene(options.scene)) {
        std::fprintf(stderr, "sim: cannot load scene \"%s\":\n%s", options.scene.c_str(),
                     world.errors().c_str());
        return 2;
    }

    int expectations = 0;
    std::string failure;
    // The first frame always runs: it is where the scene wakes (a script may run it itself).
    if (!script || !script->startsScene()) world.step();
    bool passed = !script || playScript(world, *script, log, failure, expectations);
    // The game's own quit (the menu's quit button) ends the run early.
    const double end = options.seconds - 1e-9;
    while (passed && world.time() < end && !Application::quitRequested()) world.step();
    // Written before the result is looked at, so a failed script leaves a dump of the state it
    // stopped in.
    if (options.dump && !writeFile(*options.dump, world.dump().toJson(2) + "\n")) {
        std::fprintf(stderr, "sim: cannot write the dump to %s\n", options.dump->string().c_str());
        return 2;
    }
    if (!passed) {
        std::fprintf(stderr, "sim: FAILED %s\n", failure.c_str());
        return 1;
    }
    // A scene loaded by path has no build-list name.
    const std::string& name = world.scenes().activeSceneName();
    // Names the scene active at the end, which differs from the one asked for if a load happened
    // on the way.
    std::printf("sim: %s ok: %d expectations, %.3f s in %lld frames\n",
                (name.empty() ? options.scene : name).c_str(), expectations, world.time(),
                static_cast<long long>(world.frames()));
    return 0;
}

}  // namespace kz
