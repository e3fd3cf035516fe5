/*
 * Plays a text script against an App on the null backend, one command a line. Run hands each line
 * to Execute, which splits it into words and acts; a line that fails throws Error, which Run turns
 * into a message and an exit code. Commands that play the game change held_, the input as it now
 * stands, and Step feeds it to the app frame by frame, dropping the one-frame edges after each.
 * Other commands set the clock, restart the app, or print and check the scene's state and the log
 * lines gathered by the constructor's sink.
 */
#include "engine/automation/Driver.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Describe.h"
#include "engine/text/Utf.h"
#include "engine/core/Log.h"
#include "engine/gfx/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
using json = nlohmann::ordered_json;

// Runs of white space count as one gap, so no word is ever empty. Arguments that may hold spaces
// are taken with RestAfter instead.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The rest of the line after the first n words, as typed.
std::string RestAfter(const std::string& line, size_t words) {
  // For "expect-text Title Well done " with words = 2, the loop steps over "expect-text" and
  // "Title" and the result is "Well done": inner spaces stay, trailing ones go. A line with too
  // few words gives an empty string.
  size_t pos = 0;
  for (size_t i = 0; i < words; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return "";
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return "";
  }
  pos = line.find_first_not_of(" \t", pos);
  if (pos == std::string::npos) return "";
  std::string rest = line.substr(pos);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
  return rest;
}

// Code 2 is for a line that cannot be carried out, such as bad usage or an unknown object. Callers
// pass 1 for an expectation that does not hold, a button that is disabled or cannot be pressed,
// and a failed screenshot.
[[noreturn]] void Fail(int line, const std::string& msg, int code = 2) {
  throw Driver::Error{line, msg, code};
}

double Number(const std::string& s, int line, const char* what) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character that does not fit, so "1.5s" leaves p short of the end
  // and is refused. It also accepts "inf" and "nan", which the isfinite test keeps out.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
    Fail(line, std::string("bad number for ") + what + ": '" + s + "'");
  return v;
}

int Integer(const std::string& s, int line, const char* what) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // "3.5" stops at the point and a value too large for int sets ec, so both are refused rather
  // than cut down.
  if (ec != std::errc() || p != s.data() + s.size()) Fail(line, std::string("bad integer for ") + what + ": '" + s + "'");
  return v;
}

// n counts the command word too: "wait 2" has n = 2.
void Need(const std::vector<std::string>& w, size_t n, int line, const char* usage) {
  if (w.size() != n) Fail(line, std::string("usage: ") + usage);
}

json DescribeObject(GameObject& g) {
  json o;
  o["name"] = g.name;
  o["path"] = g.Path();
  o["active"] = g.activeInHierarchy();
  if (g.tag != "Untagged") o["tag"] = g.tag;
  o["position"] = Describe(g.transform().position());
  o["scale"] = Describe(g.transform().localScale);
  // Rounded to three decimals so that float noise stays out of the output: 89.99996 is written as
  // 90.
  o["angle"] = std::round(g.transform().localEulerAngles.z * 1000.0) / 1000.0;
  json comps = json::array();
  for (auto& c : g.components()) {
    json cj;
    cj["type"] = c->TypeName();
    if (!c->enabled) cj["enabled"] = false;
    c->DescribeVisible(cj);
    comps.push_back(std::move(cj));
  }
  o["components"] = std::move(comps);
  return o;
}
}  // namespace

Driver::Driver(App& app, NullBackend& backend, std::ostream& out) : app_(app), backend_(backend), out_(out) {
  Log::SetSink([this](std::string_view line) { log_.emplace_back(line); });
}

// The sink holds this driver's address, so it must be taken down before log_ is destroyed.
Driver::~Driver() { Log::SetSink({}); }

json Driver::Tree(Scene& scene) {
  json all = json::array();
  // The array is flat; only each object's path tells where it sits in the hierarchy.
  scene.ForEachObject([&](GameObject& g) { all.push_back(DescribeObject(g)); });
  return all;
}

json Driver::State(Scene& scene) {
  json out = json::object();
  for (Component* c : scene.Components()) {
    if (!c->HasState()) continue;
    json s = json::object();
    c->WriteState(s);
    std::string key = c->TypeName();
    // Components of one type would overwrite each other, so the second gets "Type#2", the third
    // "Type#3", in the order of scene.Components(). Those without state are skipped above and take
    // no number, so a change in that order changes the keys scripts use.
    for (int n = 2; out.contains(key); ++n) key = std::string(c->TypeName()) + "#" + std::to_string(n);
    out[key] = std::move(s);
  }
  return out;
}

std::vector<GameObject*> Driver::TrayLetters(Scene& scene) { return scene.FindWithTag("Letter", false); }

// Input and frame time go through the backend as in App::Run. Held buttons, held keys and the
// pointer position stay in held_ between calls, so a press lasts over several script lines until
// something releases it.
void Driver::Step(int frames) {
  for (int i = 0; i < frames && app_.IsRunning(); ++i) {
    backend_.next = held_;
    InputState in;
    backend_.PollFrame(in);
    app_.Frame(in, backend_.NextFrameDelta());
    // Edges last one frame only.
    held_.pointerDown = held_.pointerUp = false;
    for (auto& k : held_.keyDown) k = false;
    for (auto& k : held_.keyUp) k = false;
    held_.typed.clear();
  }
}

// Scripts and letters give world positions, while the input state holds screen ones.
void Driver::PointerAt(Vec3 world) { held_.pointerPosition = EventSystem::WorldToScreen(world); }

// A click is what a finger does: press at the centre of the button's
// rectangle on the screen, release there a frame later. Whatever is drawn on
// top at that place gets the press, so a covered or dead button fails here
// as it would fail a player.
void Driver::Click(const std::string& name, int ln) {
  GameObject* g = FindVisible(name, ln, true);
  auto* b = g->GetComponent<Button>();
  if (!b) Fail(ln, "object '" + name + "' is not a button");
  if (!b->enabled || !b->interactable) Fail(ln, "button '" + name + "' is disabled", 1);
  // A click makes its own press and release, so it cannot start while an earlier press is still
  // held.
  if (held_.pointerHeld) Fail(ln, "click while the pointer is down");
  const Vec3 at = EventSystem::ScreenCentre(*g);
  GameObject* hit = EventSystem::HitTest(app_.scene(), EventSystem::ScreenToWorld(at));
  bool onButton = false;
  // The hit may be a child of the button, such as its label, so the walk goes up through the
  // parents until it meets g. With no hit the loop does not run and the click fails as going to
  // nothing.
  for (GameObject* h = hit; h && !onButton; h = h->parent()) {
    if (h == g) onButton = true;
    else if (h->GetComponent<Button>()) break;  // another button inside it takes the press
  }
  if (!onButton)
    Fail(ln, "button '" + name + "' cannot be pressed: the press at its centre goes to " +
                 (hit ? "'" + hit->Path() + "'" : std::string("nothing")),
         1);
  held_.pointerPosition = at;
  held_.pointerDown = held_.pointerHeld = true;
  Step(1);
  held_.pointerHeld = false;
  held_.pointerUp = true;
  Step(1);
}

// With mustBeActive false a hidden object is returned as well; only a missing one fails.
GameObject* Driver::FindVisible(const std::string& name, int line, bool mustBeActive) {
  GameObject* g = app_.scene().Find(name, true);
  if (!g) Fail(line, "no object named '" + name + "'");
  if (mustBeActive && !g->activeInHierarchy()) Fail(line, "object '" + name + "' is hidden");
  return g;
}

void Driver::Execute(const std::string& rawLine, int ln) {
  const auto w = Split(rawLine);
  if (w.empty() || w[0][0] == '#') return;
  const std::string& cmd = w[0];
  if (cmd == "wait") {
    Need(w, 2, ln, "wait SECONDS");
    const double s = Number(w[1], ln, "SECONDS");
    if (s < 0) Fail(ln, "wait needs a time of 0 or more seconds");
    // As many frames as `frames` takes at most, at 60 a second.
    constexpr double kMostSeconds = std::numeric_limits<int>::max() / 60.0;
    if (s > kMostSeconds) Fail(ln, "wait needs at most " + std::to_string(std::numeric_limits<int>::max() / 60) + " seconds");
    // Rounded to the nearest frame: 0.5 gives 30, 0.01 gives 1 (from 0.6) and 0.005 gives none
    // (from 0.3). The limit above keeps the product within int.
    Step(static_cast<int>(std::lround(s * 60)));
  } else if (cmd == "frames") {
    Need(w, 2, ln, "frames N");
    const int n = Integer(w[1], ln, "N");
    if (n < 0) Fail(ln, "frames needs 0 or more");
    Step(n);
  } else if (cmd == "click") {
    if (w.size() < 2) Fail(ln, "usage: click OBJECT");
    Click(RestAfter(rawLine, 1), ln);
  } else if (cmd == "pointer") {
    if (w.size() < 2) Fail(ln, "usage: pointer down X Y | pointer move X Y | pointer up");
    if (w[1] == "down" || w[1] == "move") {
      Need(w, 4, ln, "pointer down|move X Y");
      const Vec3 p{static_cast<float>(Number(w[2], ln, "X")), static_cast<float>(Number(w[3], ln, "Y")), 0};
      PointerAt(p);
      if (w[1] == "down") {
        held_.pointerDown = true;
        held_.pointerHeld = true;
      } else if (!held_.pointerHeld) {
        Fail(ln, "pointer move while the pointer is up");
      }
      Step(1);
    } else if (w[1] == "up") {
      Need(w, 2, ln, "pointer up");
      if (!held_.pointerHeld) Fail(ln, "pointer up while the pointer is up");
      held_.pointerHeld = false;
      held_.pointerUp = true;
      Step(1);
    } else {
      Fail(ln, "unknown pointer action '" + w[1] + "'");
    }
  } else if (cmd == "swipe" || cmd == "trace") {
    // A swipe goes straight from letter to letter; a trace as a finger draws
    // one round the tray: out from each letter, along an arc outside the
    // ring and in to the next, so that it never crosses a third letter.
    const bool round = cmd == "trace";
    if (w.size() < 2) Fail(ln, "usage: " + cmd + " I J ...");
    std::vector<int> idx;
    for (size_t i = 1; i < w.size(); ++i) idx.push_back(Integer(w[i], ln, "letter index"));
    auto letters = TrayLetters(app_.scene());
    // All indices are checked before the press, so a bad one fails with the pointer still up. It
    // also proves that the tray is not empty, which the division for the centre below relies on.
    for (int i : idx)
      if (i < 0 || i >= static_cast<int>(letters.size()))
        Fail(ln, "no tray letter " + std::to_string(i) + " (the tray has " + std::to_string(letters.size()) + ")");
    Vec3 centre{};
    for (GameObject* l : letters) centre = centre + l->transform().position();
    centre = centre * (1.f / static_cast<float>(letters.size()));
    float ring = 0;
    for (GameObject* l : letters) {
      const Vec3 d = l->transform().position() - centre;
      ring = std::max(ring, std::sqrt(d.x * d.x + d.y * d.y));
    }
    // ring is the distance of the farthest letter from the centre. A ring of 1 puts the arc at
    // radius 2; the added 0.3 keeps the radius above 0 when a single letter makes ring 0.
    const float outside = ring * 1.7f + 0.3f;
    auto angleOf = [&centre](Vec3 p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
    auto onCircle = [&centre](float angle, float radius) {
      return Vec3{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0};
    };
    constexpr int kRest = 3, kTravel = 4;
    Vec3 at = letters[static_cast<size_t>(idx[0])]->transform().position();
    PointerAt(at);
    held_.pointerDown = held_.pointerHeld = true;
    // The first of these frames carries the press; in the others the finger just rests on the
    // letter.
    Step(kRest);
    for (size_t k = 1; k < idx.size(); ++k) {
      // Positions are read again: letters may move while the finger travels.
      letters = TrayLetters(app_.scene());
      // Only the upper bound can have changed since the first check, as the indices themselves
      // stay the same.
      if (idx[k] >= static_cast<int>(letters.size())) Fail(ln, "the tray changed during the swipe");
      const Vec3 to = letters[static_cast<size_t>(idx[k])]->transform().position();
      std::vector<Vec3> path;
      if (!round) {
        // The steps are 1/4, 2/4, 3/4 and 1, so the last point is the letter itself.
        for (int f = 1; f <= kTravel; ++f) path.push_back(Lerp(at, to, static_cast<float>(f) / kTravel));
      } else {
        const float from = angleOf(at);
        // Brought into -π to π so that the arc takes the shorter way round: from 3 to -3 radians
        // the difference is -6, and adding a full turn makes it about 0.28.
        float turn = angleOf(to) - from;
        while (turn > 3.14159265f) turn -= 6.2831853f;
        while (turn < -3.14159265f) turn += 6.2831853f;
        for (int f = 1; f <= 3; ++f) path.push_back(Lerp(at, onCircle(from, outside), f / 3.f));
        // About one step for each 0.3 radians, and at least two: a turn of 1.6 takes 5 steps of
        // 0.32, while 0.5 would give 1 and is raised to 2.
        const int steps = std::max(2, static_cast<int>(std::fabs(turn) / 0.3f));
        for (int f = 1; f <= steps; ++f) path.push_back(onCircle(from + turn * static_cast<float>(f) / steps, outside));
        for (int f = 1; f <= 3; ++f) path.push_back(Lerp(onCircle(from + turn, outside), to, f / 3.f));
      }
      for (const Vec3& p : path) {
        PointerAt(p);
        Step(1);
      }
      Step(kRest);
      // The next leg starts where the finger really is, even if the letter has moved since.
      at = to;
    }
    held_.pointerHeld = false;
    held_.pointerUp = true;
    Step(1);
  } else if (cmd == "tap") {
    // Taps tray letters one after another: a press and release on each,
    // the finger lifted between them.
    if (w.size() < 2) Fail(ln, "usage: tap I J ...");
    for (size_t k = 1; k < w.size(); ++k) {
      const int i = Integer(w[k], ln, "letter index");
      // Read again for each tap, since the tap before may have changed the tray. An index is
      // therefore checked only when its turn comes, after the earlier taps have been played.
      const auto letters = TrayLetters(app_.scene());
      if (i < 0 || i >= static_cast<int>(letters.size()))
        Fail(ln, "no tray letter " + std::to_string(i) + " (the tray has " + std::to_string(letters.size()) + ")");
      PointerAt(letters[static_cast<size_t>(i)]->transform().position());
      held_.pointerDown = held_.pointerHeld = true;
      Step(2);
      held_.pointerHeld = false;
      held_.pointerUp = true;
      // One frame carries the release and two more pass with the pointer up before the next tap.
      Step(3);
    }
  } else if (cmd == "key") {
    Need(w, 3, ln, "key escape down|up");
    if (w[1] != "escape" && w[1] != "backspace" && w[1] != "return")
      Fail(ln, "unknown key '" + w[1] + "' (escape, backspace, return)");
    const KeyCode k = w[1] == "escape" ? KeyCode::Escape : w[1] == "backspace" ? KeyCode::Backspace : KeyCode::Return;
    const int i = static_cast<int>(k);
    if (w[2] == "down") {
      // Step clears keyDown after one frame, but keyHeld stays set until a "key ... up" line.
      held_.keyDown[i] = held_.keyHeld[i] = true;
    } else if (w[2] == "up") {
      held_.keyHeld[i] = false;
      held_.keyUp[i] = true;
    } else {
      Fail(ln, "key state must be down or up, not '" + w[2] + "'");
    }
    Step(1);
  } else if (cmd == "type") {
    // The whole text arrives in a single frame, and Step then clears it.
    held_.typed = RestAfter(rawLine, 1);
    Step(1);
  } else if (cmd == "clock") {
    Need(w, 2, ln, "clock ISO-TIME");
    auto t = Clock::ParseIso(w[1]);
    if (!t) Fail(ln, "bad time '" + w[1] + "' (use YYYY-MM-DDTHH:MM:SS)");
    // No frame runs here, so the scene first steps with the new time at the next command that
    // steps frames.
    Clock::Set(*t);
  } else if (cmd == "restart") {
    Need(w, 1, ln, "restart");
    // Emptied first, so that a pointer or key held in the old run does not carry over into the new
    // scene.
    held_ = InputState{};
    app_.Restart();
  } else if (cmd == "tree") {
    out_ << Tree(app_.scene()).dump() << "\n";
  } else if (cmd == "state") {
    out_ << State(app_.scene()).dump() << "\n";
  } else if (cmd == "log") {
    for (size_t i = logMark_; i < log_.size(); ++i) out_ << log_[i] << "\n";
    // Later `log` and `expect-log` lines look only at what was logged after this point. expect-log
    // does not move the mark, so several of them can match the same lines.
    logMark_ = log_.size();
  } else if (cmd == "echo") {
    out_ << RestAfter(rawLine, 1) << "\n";
  } else if (cmd == "window") {
    // The output turns or is resized: the scene lays itself out for the
    // new shape on the next frame.
    Need(w, 3, ln, "window WIDTH HEIGHT");
    const int ww = Integer(w[1], ln, "WIDTH"), wh = Integer(w[2], ln, "HEIGHT");
    if (ww < 1 || wh < 1 || ww > 16384 || wh > 16384) Fail(ln, "window needs a size from 1 to 16384 pixels a side");
    backend_.outputWidth = ww;
    backend_.outputHeight = wh;
    Step(1);
  } else if (cmd == "screenshot") {
    Need(w, 2, ln, "screenshot FILE");
    std::string error;
    if (!backend_.SaveScreenshot(app_.scene(), w[1], error)) Fail(ln, "screenshot failed: " + error, 1);
  } else if (cmd == "expect-active") {
    Need(w, 3, ln, "expect-active OBJECT true|false");
    if (w[2] != "true" && w[2] != "false") Fail(ln, "expect-active needs true or false");
    GameObject* g = FindVisible(w[1], ln, false);
    const bool want = w[2] == "true";
    if (g->activeInHierarchy() != want)
      Fail(ln, "expected '" + w[1] + "' to be " + (want ? "shown" : "hidden"), 1);
  } else if (cmd == "expect-text") {
    if (w.size() < 2) Fail(ln, "usage: expect-text OBJECT TEXT");
    GameObject* g = FindVisible(w[1], ln, false);
    auto* t = g->GetComponent<Text>();
    if (!t) Fail(ln, "object '" + w[1] + "' has no text");
    // The object's name must be one word here, because the rest of the line is the wanted text;
    // click takes the whole rest as the name.
    const std::string want = RestAfter(rawLine, 2);
    const std::string have = ToUtf8(t->text);
    if (have != want) Fail(ln, "expected text of '" + w[1] + "' to be '" + want + "', it is '" + have + "'", 1);
  } else if (cmd == "expect-state") {
    if (w.size() < 3) Fail(ln, "usage: expect-state JSON-POINTER JSON-VALUE");
    json want;
    try {
      // The value may contain spaces, and a wanted string needs its JSON quotes.
      want = json::parse(RestAfter(rawLine, 2));
    } catch (const std::exception& e) {
      Fail(ln, std::string("bad JSON value: ") + e.what());
    }
    json state = State(app_.scene());
    json::json_pointer ptr;
    try {
      ptr = json::json_pointer(w[1]);
    } catch (const std::exception& e) {
      Fail(ln, "bad JSON pointer '" + w[1] + "'");
    }
    // Asked first because operator[] on a json that is not const adds a null at a missing place
    // instead of reporting it.
    if (!state.contains(ptr)) Fail(ln, "state has nothing at " + w[1], 1);
    // ordered_json compares objects key by key in order, so a wanted object must list its keys in
    // the order WriteState adds them.
    if (state[ptr] != want)
      Fail(ln, "expected " + w[1] + " to be " + want.dump() + ", it is " + state[ptr].dump(), 1);
  } else if (cmd == "expect-log") {
    if (w.size() < 2) Fail(ln, "usage: expect-log TEXT");
    const std::string want = RestAfter(rawLine, 1);
    bool found = false;
    for (size_t i = logMark_; i < log_.size() && !found; ++i) found = log_[i].find(want) != std::string::npos;
    if (!found) Fail(ln, "no log line since the last `log` contains '" + want + "'", 1);
  } else {
    Fail(ln, "unknown command '" + cmd + "'");
  }
}

int Driver::Run(std::istream& script, std::ostream& err) {
  std::string line;
  int n = 0;
  while (std::getline(script, line)) {
    // Blank lines and # lines count too, so the number in an error matches the script as an editor
    // shows it.
    ++n;
    try {
      Execute(line, n);
    } catch (const Error& e) {
      err << "script line " << e.line << ": " << e.message << "\n";
      // The first failing line ends the script; the lines after it are not run.
      return e.exitCode;
    }
    // Once the game has asked to quit, the remaining lines are skipped and the run still returns
    // 0.
    if (App::QuitRequested()) break;
  }
  return 0;
}

}  // namespace engine
