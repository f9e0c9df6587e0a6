// The game's start as text: JSON, read without trusting it.
#include <cmath>
#include <nlohmann/json.hpp>

#include "content/Scenes/GameStart.h"

namespace content {

namespace {

using nlohmann::json;
using platform::input::Input;

// An event is a list of six values known only by position: kind, phase, down, code, x, y. EventOf
// reads the same positions, so a change of order must be made in both. Kind and phase are stored
// as their enum numbers, so renumbering either enum changes what stored events mean.
json EventJson(const Input::Event& e) {
  return json::array({int(e.kind), int(e.phase), e.down, e.code, e.position.x, e.position.y});
}

// Reverses EventJson. A wrong shape or value throws, and the catch in ReadGameStart turns that
// into a refused start.
Input::Event EventOf(const json& j) {
  if (!j.is_array() || j.size() != 6) throw std::out_of_range("an input event");
  const int kind = j.at(0).get<int>(), phase = j.at(1).get<int>(), code = j.at(3).get<int>();
  // Tested while the values are still plain integers, so the casts below never make an enum from a
  // number outside the accepted range.
  if (!Input::EventInRange(kind, phase, code)) throw std::out_of_range("an input event");
  Input::Event e{};
  e.kind = Input::EventKind(kind);
  e.phase = platform::input::TouchPhase(phase);
  e.down = j.at(2).get<bool>();
  e.code = code;
  e.position = {j.at(4).get<float>(), j.at(5).get<float>()};
  return e;
}

template <size_t N>
json Flags(const std::array<bool, N>& flags) {
  return json(std::vector<bool>(flags.begin(), flags.end()));
}

// The length must match exactly, since a flag's index is what says which button or key it belongs
// to; a shorter or longer list is refused rather than filled up or cut.
template <size_t N>
std::array<bool, N> FlagsOf(const json& j) {
  if (!j.is_array() || j.size() != N) throw std::out_of_range("a list of held buttons or keys");
  std::array<bool, N> flags{};
  for (size_t i = 0; i < N; ++i) flags[i] = j.at(i).get<bool>();
  return flags;
}

}  // namespace

std::string WriteGameStart(const GameStart& start) {
  // A default json value is null, so the explicit arrays make a start without touches or events
  // write [] for them.
  json touches = json::array(), queued = json::array();
  // A touch's phase is not written: ReadGameStart gives each restored finger the same one.
  for (const platform::input::Touch& t : start.input.touches)
    touches.push_back(json::array({t.fingerId, t.position.x, t.position.y}));
  for (const Input::Event& e : start.queued) queued.push_back(EventJson(e));
  // The library turns a braced list into an object only when each element is a pair beginning with
  // a string. The outer list therefore becomes an object, while the mouse's two numbers become an
  // array.
  const json input = {{"touches", touches},
                      {"mouse", {start.input.mousePosition.x, start.input.mousePosition.y}},
                      {"buttons", Flags(start.input.mouseButtons)},
                      {"keys", Flags(start.input.keys)},
                      {"focus", start.input.hasFocus},
                      {"mousePresent", start.input.mousePresent},
                      {"touchSupported", start.input.touchSupported},
                      {"queued", queued}};
  const json out = {{"mode", start.mode},
                    {"gameTime", start.gameTime},
                    {"realTime", start.realTime},
                    {"timeScale", start.timeScale},
                    {"deltaTime", start.deltaTime},
                    {"unscaledDeltaTime", start.unscaledDeltaTime},
                    {"screen", {start.screenWidth, start.screenHeight}},
                    {"settings", start.settings},
                    {"greenBlood", start.greenBlood},
                    {"highScores", start.highScores},
                    {"language", start.language},
                    {"lastDraws", start.lastDraws},
                    {"input", input}};
  // Written without indentation and, as the library's default object type sorts its keys, with the
  // same text for the same start.
  return out.dump();
}

std::optional<GameStart> ReadGameStart(std::string_view text, std::string& why) {
  // The last argument turns parse exceptions off: malformed text gives a discarded value, which is
  // not an object, so one test refuses both broken text and valid JSON of another kind, such as
  // [1].
  const json in = json::parse(text, nullptr, false);
  if (!in.is_object()) {
    why = "the game's start is not a JSON object";
    return std::nullopt;
  }
  // The library throws on a missing field or one of another type: each is a damaged start.
  try {
    GameStart start;
    start.mode = in.at("mode").get<std::string>();
    start.gameTime = in.at("gameTime").get<double>();
    start.realTime = in.at("realTime").get<double>();
    start.timeScale = in.at("timeScale").get<float>();
    start.deltaTime = in.at("deltaTime").get<float>();
    start.unscaledDeltaTime = in.at("unscaledDeltaTime").get<float>();
    start.screenWidth = in.at("screen").at(0).get<int>();
    start.screenHeight = in.at("screen").at(1).get<int>();
    start.settings = in.at("settings").get<std::map<std::string, bool>>();
    start.greenBlood = in.at("greenBlood").get<bool>();
    start.highScores = in.at("highScores").get<std::map<std::string, int>>();
    start.language = in.at("language").get<std::string>();
    start.lastDraws = in.at("lastDraws").get<std::map<std::string, std::array<int, 2>>>();
    const json& input = in.at("input");
    for (const json& t : input.at("touches")) {
      // Tested before the push, so exactly kMaxTouches fingers are accepted and one more refuses
      // the whole start.
      if (start.input.touches.size() == size_t(Input::kMaxTouches)) throw std::out_of_range("too many fingers");
      // These fingers were already down when the game began, so they come back as resting and not
      // as new touches.
      start.input.touches.push_back(
          {t.at(0).get<int>(), platform::input::TouchPhase::Stationary, {t.at(1).get<float>(), t.at(2).get<float>()}});
    }
    start.input.mousePosition = {input.at("mouse").at(0).get<float>(), input.at("mouse").at(1).get<float>()};
    start.input.mouseButtons = FlagsOf<Input::kMouseButtons>(input.at("buttons"));
    start.input.keys = FlagsOf<size_t(platform::input::Key::Count)>(input.at("keys"));
    start.input.hasFocus = input.at("focus").get<bool>();
    start.input.mousePresent = input.at("mousePresent").get<bool>();
    start.input.touchSupported = input.at("touchSupported").get<bool>();
    for (const json& e : input.at("queued")) start.queued.push_back(EventOf(e));
    // The finite tests matter after narrowing: 1e300 is a valid double, but as a timeScale it
    // becomes an infinite float and is refused. Zero is allowed for the running times and for the
    // scale.
    const bool times = std::isfinite(start.gameTime) && std::isfinite(start.realTime) && start.gameTime >= 0 &&
                       start.realTime >= 0 && std::isfinite(start.timeScale) && start.timeScale >= 0 &&
                       std::isfinite(start.deltaTime) && std::isfinite(start.unscaledDeltaTime);
    // Each side must lie in 1 to 65535, so 0 and 65536 are both refused.
    const bool screen = start.screenWidth > 0 && start.screenWidth <= UINT16_MAX && start.screenHeight > 0 &&
                        start.screenHeight <= UINT16_MAX;
    if (!times || !screen) {
      // The times are looked at first: when both a time and the screen size are wrong, the message
      // names the time.
      why = std::string("the game's start holds ") + (times ? "a screen size" : "a time") + " out of range";
      return std::nullopt;
    }
    return start;
  } catch (const std::exception& e) {
    // Catches the library's exceptions and those of EventOf, FlagsOf and the finger limit alike; a
    // bad event reads "the game's start is damaged (an input event)".
    why = std::string("the game's start is damaged (") + e.what() + ")";
    return std::nullopt;
  }
}

}  // namespace content
