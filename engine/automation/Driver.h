#pragma once
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/backend/null/NullBackend.h"

namespace engine {

// Runs an automation script against the app, one command a line:
//   wait SECONDS | frames N | click OBJECT | pointer down X Y | pointer move X Y
//   pointer up | swipe I J ... | trace I J ... (a swipe round the tray)
//   | tap I J ... (tray letters tapped one by one, lifted between)
//   key escape down|up | clock ISO-TIME | restart
//   tree | state | log | screenshot FILE | echo TEXT
//   expect-active OBJECT true|false | expect-text OBJECT TEXT
//   expect-state JSON-POINTER JSON-VALUE | expect-log TEXT
// Blank lines and lines starting with '#' are skipped.
class Driver {
 public:
  struct Error {
    int line;
    std::string message;
    int exitCode;  // 2: a bad command or argument, 1: an expectation failed
  };

  Driver(App& app, NullBackend& backend, std::ostream& out);
  ~Driver();
  // Runs the whole script; returns the process exit code (0 when all went well).
  int Run(std::istream& script, std::ostream& err);
  // Runs one command line; throws Error.
  void Execute(const std::string& line, int lineNumber);

  // Dumps, also used by tests.
  static nlohmann::ordered_json Tree(Scene& scene);
  static nlohmann::ordered_json State(Scene& scene);
  // Tray letters: active objects tagged "Letter", in hierarchy order.
  static std::vector<GameObject*> TrayLetters(Scene& scene);

  const std::vector<std::string>& AllLog() const { return log_; }

 private:
  void Step(int frames);
  void PointerAt(Vec3 world);
  void Click(const std::string& name, int line);
  GameObject* FindVisible(const std::string& name, int line, bool mustBeActive);
  App& app_;
  NullBackend& backend_;
  std::ostream& out_;
  std::vector<std::string> log_;
  size_t logMark_ = 0;
  InputState held_;  // what stays pressed between commands
};

}  // namespace engine
