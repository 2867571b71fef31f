/*
 * Writes a running session out as script text, each line at the moment its cause happens, so the
 * order of lines is the order of play. The constructor writes the starting state first and only
 * then hooks the input events, the advert input and the world's frame callback. From there events
 * add their own lines, while state that raises no event is compared with its last written value
 * before each frame. finish() unhooks everything and writes the tail; it uses the world and the
 * stream, so both must outlive the recorder.
 */
#include "platform/sim/sim_recorder.h"

#include <charconv>
#include <string_view>
#include <type_traits>

#include "platform/app/key_code.h"
#include "platform/app/screen.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_world.h"

namespace kz {

namespace {

// A number that reads back as the same float: the float's shortest form
// when the script's double reading of it rounds back, else the double's.
std::string number(float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    // For 0.1f the buffer holds "0.1", which reads back as the double 0.1 and casts to the same
    // float, so 0.1 is written and not 0.10000000149011612. NaN is unequal to itself and so takes
    // the second choice.
    double back = 0.0;
    std::from_chars(buf, res.ptr, back);
    const double exact = static_cast<float>(back) == v ? back : static_cast<double>(v);
    return SimValue::ofFloat(exact).toString();
}

std::string point(Vector2 p) {
    return number(p.x) + " " + number(p.y);
}

std::string_view buttonName(int button) {
    // Indexed by button number, so the table needs an entry for every number below kButtonCount.
    // Other numbers give an empty name, for which eventLine returns no line.
    constexpr std::string_view kNames[] = {"Left", "Right", "Middle"};
    return button >= 0 && button < MouseState::kButtonCount ? kNames[button] : std::string_view();
}

// The script line of one input event; empty for one a script cannot name.
std::string eventLine(const InputSystem::InputEvent& event) {
    using IS = InputSystem;
    // The last branch takes whatever type the earlier ones did not name and reads its steps as a
    // scroll, so a new event type needs its own branch ahead of it.
    return std::visit(
        [](const auto& e) -> std::string {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, IS::KeyEvent>) {
                const std::string_view name = keyCodeName(e.key);
                if (name.empty()) return {};
                return std::string(e.down ? "keyboard down " : "keyboard up ") + std::string(name);
            } else if constexpr (std::is_same_v<E, IS::TouchEvent>) {
                const std::string finger = std::to_string(e.fingerId);
                switch (e.kind) {
                    case IS::TouchEvent::Kind::Down:
                        return "touch down " + finger + " " + point(e.position);
                    case IS::TouchEvent::Kind::Move:
                        return "touch move " + finger + " " + point(e.position);
                    case IS::TouchEvent::Kind::Up:
                        return "touch up " + finger + " " + point(e.position);
                    case IS::TouchEvent::Kind::Cancel:
                        return "touch cancel " + finger;
                }
                // Reached only when kind is none of the four above; the empty text means no line.
                return {};
            } else if constexpr (std::is_same_v<E, IS::MouseMoveEvent>) {
                return (e.relative ? "mouse by " : "mouse move ") + point(e.position);
            } else if constexpr (std::is_same_v<E, IS::MouseButtonEvent>) {
                const std::string_view name = buttonName(e.button);
                if (name.empty()) return {};
                return std::string(e.down ? "mouse down " : "mouse up ") + std::string(name);
            } else {
                return "mouse scroll " + point(e.steps);
            }
        },
        event);
}

std::string boolean(bool v) {
    return v ? "true" : "false";
}

}  // namespace

SimRecorder::SimRecorder(SimWorld& world, std::ostream& out, Session session)
    : world_(world), out_(out) {
    const std::string seed = std::to_string(session.seed);
    // The scene is only named in comments; a line break in it must not start a command.
    std::string scene = session.scene;
    // The cast keeps UTF-8 intact: where char is signed, a byte such as 0xC3 is negative and would
    // otherwise count as below 0x20.
    for (char& c : scene)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    line("# A session recorded with kuzdra --record. Play it again headless with");
    line("#   kuzdra sim " + scene + " --script FILE");
    line("# or in a window with kuzdra --scene " + scene + " --script FILE.");
    line("seed " + seed);
    const SimulatedAds& ads = world_.world().service<SimulatedAds>();
    line("ads seconds " + number(ads.advertSeconds()));
    writeStore();
    writeChangedState();
    InputSystem& input = world_.world().service<InputSystem>();
    input.eventQueued.add(this, &SimRecorder::onEvent);
    world_.world().service<SimulatedAds>().advertInput.add(this, &SimRecorder::onAdvert);
    // The lambda holds this, so the recorder must stay where it is and finish() must clear the
    // callback before the recorder goes away.
    world_.beforeFrame = [this](float seconds) { beforeFrame(seconds); };
}

SimRecorder::~SimRecorder() {
    finish();
}

void SimRecorder::finish() {
    // Lets the destructor call this again after an explicit finish() without a second closing
    // comment.
    if (finished_) return;
    finished_ = true;
    world_.beforeFrame = nullptr;
    // Looked up with findService, so a service that is no longer there is passed over.
    if (InputSystem* input = world_.world().findService<InputSystem>())
        input->eventQueued.remove(this, &SimRecorder::onEvent);
    if (SimulatedAds* ads = world_.world().findService<SimulatedAds>())
        ads->advertInput.remove(this, &SimRecorder::onAdvert);
    // Covers a session of one frame, where no second beforeFrame came to write the scene check.
    checkScene();
    line("# end of the session: " + std::to_string(world_.frames()) + " frames");
    out_.flush();
}

void SimRecorder::onEvent(const InputSystem::InputEvent& event) {
    if (std::string text = eventLine(event); !text.empty()) line(text);
}

void SimRecorder::onAdvert(SimulatedAds::AdvertInput input) {
    line(input == SimulatedAds::AdvertInput::Click ? "ads click" : "ads close");
}

// Changed state goes out ahead of the frame line, so a replay has it in place when that frame
// runs. The first call writes "start", the second the scene check and then "frame", later ones
// just "frame".
void SimRecorder::beforeFrame(float seconds) {
    writeChangedState();
    if (!started_) {
        started_ = true;
        line("start " + number(seconds));
        return;
    }
    checkScene();
    line("frame " + number(seconds));
}

// Once the first frame has run: a replay on another scene than the session's stops here.
void SimRecorder::checkScene() {
    if (sceneChecked_ || !started_) return;
    // Set before the name is looked at: a scene without a name gets no line, and no later frame
    // tries again.
    sceneChecked_ = true;
    const std::string& name = world_.scenes().activeSceneName();
    if (!name.empty()) line("expect scene " + SimValue::ofString(name).toString());
}

void SimRecorder::writeChangedState() {
    // The remembered size starts at 0 by 0, so the header gets a screen line for any real size.
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_) {
        screenWidth_ = Screen::width();
        screenHeight_ = Screen::height();
        line("screen " + std::to_string(screenWidth_) + " " + std::to_string(screenHeight_));
    }
    const InputSystem& input = world_.world().service<InputSystem>();
    // The assignment inside the argument stores the new value and hands it on to be written; the
    // next call compares against it.
    if (input.gamepadMove != padMove_) line("pad move " + point(padMove_ = input.gamepadMove));
    if (input.gamepadLook != padLook_) line("pad look " + point(padLook_ = input.gamepadLook));
    if (input.touchSupported != touchscreen_)
        line("touchscreen " + boolean(touchscreen_ = input.touchSupported));
}

// The progress the session started from, so that the replay starts there too.
void SimRecorder::writeStore() {
    // Comes before the keys, so that nothing already in the replay's store survives beside them.
    line("delete all");
    Store& store = world_.store();
    for (const std::string& key : store.keys()) {
        const std::optional<StoreValue> value = store.value(key);
        if (!value) continue;
        const std::string quoted = SimValue::ofString(key).toString();
        std::string text;
        if (const auto* i = std::get_if<int32_t>(&*value))
            text = "set int " + quoted + " " + std::to_string(*i);
        else if (const auto* f = std::get_if<float>(&*value))
            text = "set float " + quoted + " " + number(*f);
        else
            text =
                "set string " + quoted + " " + SimValue::ofString(std::get<std::string>(*value)).toString();
        // Text a script cannot hold (control characters, broken UTF-8) is left out, and said so.
        if (SimScript::parse(text, {}).ok())
            line(text);
        else
            line("# the stored key " + std::to_string(key.size()) +
                 " bytes long cannot be written in a script");
    }
}

void SimRecorder::line(const std::string& text) {
    out_ << text << '\n';
}

}  // namespace kz
