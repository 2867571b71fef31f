#include "platform/sim/sim_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_verbs.h"
#include "platform/sim/sim_world.h"

namespace kz {

namespace {

constexpr double kFloatTolerance = 1e-4;

Value toValue(const SimValue& v) {
    switch (v.kind) {
        case SimValueKind::Int:
            return Value(v.asInt());
        case SimValueKind::Float:
            return Value(v.asNumber());
        case SimValueKind::Bool:
            return Value(v.asBool());
        default:
            return Value(v.asString());
    }
}

std::string describe(const std::optional<StoreValue>& v) {
    if (!v) return "absent";
    if (auto* i = std::get_if<int32_t>(&*v)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&*v)) return "float " + Value(static_cast<double>(*f)).toJson();
    return "string " + Value(std::get<std::string>(*v)).toJson();
}

bool sameStored(const std::optional<StoreValue>& stored, const SimValue& want) {
    if (!stored) return false;
    switch (want.kind) {
        case SimValueKind::Int: {
            auto* i = std::get_if<int32_t>(&*stored);
            return i && *i == want.asInt();
        }
        case SimValueKind::Float: {
            auto* f = std::get_if<float>(&*stored);
            return f && std::abs(static_cast<double>(*f) - want.asNumber()) <= kFloatTolerance;
        }
        default: {
            auto* s = std::get_if<std::string>(&*stored);
            return s && *s == want.asString();
        }
    }
}

bool sameValue(const Value& have, const SimValue& want) {
    switch (want.kind) {
        case SimValueKind::Int:
        case SimValueKind::Float:
            return have.isNumber() && std::abs(have.asNumber() - want.asNumber()) <= kFloatTolerance;
        case SimValueKind::Bool:
            return have.isBool() && have.asBool() == want.asBool();
        default:
            return have.isString() && have.asString() == want.asString();
    }
}

// Within kFloatTolerance counts as equal, so `<` and `>=` (and `>` and `<=`)
// are opposites.
bool compares(const Value& have, std::string_view op, double want) {
    if (!have.isNumber()) return false;
    const double x = have.asNumber();
    if (op == "<") return x < want - kFloatTolerance;
    if (op == "<=") return x <= want + kFloatTolerance;
    if (op == ">") return x > want + kFloatTolerance;
    return x >= want - kFloatTolerance;
}

bool logHas(const LogCapture& log, const std::string& text) {
    for (const LogEntry& e : log.entries())
        if (Log::format(e).find(text) != std::string::npos) return true;
    return false;
}

class Player {
public:
    Player(SimWorld& world, const LogCapture& log) : w_(world), log_(log) {}

    // False with `what` set when the command failed.
    bool run(const SimCommand& c, std::string& what, int& expectations) {
        const auto& a = c.args;
        const std::string& verb = c.verb;
        if (verb == "wait") return w_.advance(a[0].asNumber()), true;
        // Frames may already have carried the clock past the mark.
        if (verb == "at") return w_.advance(std::max(0.0, a[0].asNumber() - w_.time())), true;
        if (verb == "frames") return w_.step(static_cast<int>(a[0].asInt())), true;
        if (verb == "call") {
            Value arg = a.size() > 2 ? toValue(a[2]) : Value();
            return w_.call(a[0].asString(), a[1].asString(), arg, what);
        }
        if (verb == "set int")
            return w_.store().setInt(a[0].asString(), static_cast<int>(a[1].asInt())), true;
        if (verb == "set float")
            return w_.store().setFloat(a[0].asString(), static_cast<float>(a[1].asNumber())), true;
        if (verb == "set string") return w_.store().setString(a[0].asString(), a[1].asString()), true;
        if (verb == "delete key") return w_.store().deleteKey(a[0].asString()), true;
        if (verb == "delete all") return w_.store().deleteAll(), true;
        if (verb == "load") {
            if (a[0].kind == SimValueKind::Int)
                SceneManager::LoadScene(static_cast<int>(a[0].asInt()));
            else
                SceneManager::LoadScene(std::string_view(a[0].asString()));
            return true;
        }
        if (verb == "timescale") return Time::setTimeScale(static_cast<float>(a[0].asNumber())), true;
        if (verb == "log") return Log::info("script", a[0].asString()), true;
        if (verb == "waitUntil") return ++expectations, waitUntil(c, what);
        if (verb.rfind("expect ", 0) == 0) ++expectations;
        if (std::optional<bool> done = perform(c, what)) return *done;
        return unavailable(verb, what);
    }

private:
    // A verb of an engine module or a built-in expectation; nothing when this
    // build has neither.
    std::optional<bool> perform(const SimCommand& c, std::string& what) {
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
        const SimCommand condition = c.condition();
        bool available = true;
        const bool met = w_.advanceUntil(c.args[0].asNumber(), [&] {
            what.clear();
            const std::optional<bool> held = perform(condition, what);
            available = held.has_value();
            return !available || *held;
        });
        if (!available) return unavailable(condition.verb, what);
        if (met) return true;
        what = "not met within " + c.args[0].toString() + " s: " + what;
        return false;
    }

    std::optional<bool> expect(const SimCommand& c, std::string& what) {
        const auto& a = c.args;
        const std::string& verb = c.verb;
        if (verb == "expect active" || verb == "expect exists") {
            GameObject* go = w_.find(a[0].asString());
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
            bool same = a[0].kind == SimValueKind::Int ? s.activeSceneIndex() == a[0].asInt()
                                                       : s.activeSceneName() == a[0].asString();
            if (same) return true;
            what = "active scene is \"" + s.activeSceneName() + "\" (" +
                   std::to_string(s.activeSceneIndex()) + ")";
            return false;
        }
        if (verb == "expect log" || verb == "expect nolog") {
            bool has = logHas(log_, a[0].asString());
            if (has == (verb == "expect log")) return true;
            what = has ? "the log has it" : "no log line has it";
            return false;
        }
        if (verb == "expect field") {
            Value have = w_.field(a[0].asString(), a[1].asString(), what);
            if (!what.empty()) return false;
            // With a comparison the arguments are path, field, operator, value.
            const bool held =
                a.size() > 3 ? compares(have, a[2].asString(), a[3].asNumber()) : sameValue(have, a[2]);
            if (held) return true;
            what = "was " + have.toJson();
            return false;
        }
        return std::nullopt;
    }

    SimWorld& w_;
    const LogCapture& log_;
};

bool writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

bool playScript(SimWorld& world, const SimScript& script, const LogCapture& log, std::string& failure,
                int& expectations) {
    Player player(world, log);
    for (const SimCommand& c : script.commands()) {
        std::string what;
        if (player.run(c, what, expectations)) continue;
        char when[32];
        std::snprintf(when, sizeof when, "%.3f", world.time());
        failure = script.fileName() + ":" + std::to_string(c.line) + ": at t=" + when + "s: " + c.toString() +
                  ": " + what;
        return false;
    }
    return true;
}

int runSim(const SimOptions& options) {
    // A run that could not end (nan, inf, or billions of frames) is refused, not started.
    if (!(options.dt > 0.0f) || !(options.seconds >= 0.0) || !(options.seconds / options.dt <= 1e7)) {
        std::fprintf(stderr,
                     "sim: --dt must be above 0, --seconds at least 0, and a run at most 10000000 frames\n");
        return 2;
    }
    if (options.quiet) Log::setEcho(false);
    std::optional<SimScript> script;
    if (options.script) {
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
    // The first frame always runs: it is where the scene wakes.
    world.step();
    bool passed = !script || playScript(world, *script, log, failure, expectations);
    // The game's own quit (the menu's quit button) ends the run early.
    const double end = options.seconds - 1e-9;
    while (passed && world.time() < end && !Application::quitRequested()) world.step();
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
    std::printf("sim: %s ok: %d expectations, %.3f s in %lld frames\n",
                (name.empty() ? options.scene : name).c_str(), expectations, world.time(),
                static_cast<long long>(world.frames()));
    return 0;
}

}  // namespace kz
