#pragma once
// The device services (the daily reminder, the alarm companions, store and
// web sign-in) and the crossword mode, with their pages.
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/device/DeviceServices.h"

namespace engine {
class InputField;
class GameObject;
class Scene;
}  // namespace engine
class ServicePages;
class LoginManager;
class BazaarLogin;
class ContorllerLevel;

namespace scene_parts {

// The shipped crossword levels.
std::string DefaultCrosswordsPath();

struct ServicesSetup {
  ServicesSetup() = default;
  explicit ServicesSetup(std::string dataFolder) : dataDir(std::move(dataFolder)) {}
  std::string dataDir;         // where reminders are kept; empty: none are
  std::string crosswordsPath;  // empty: the shipped file
  std::string notifier = "notify-send";  // shows a due reminder on the desktop
  bool waitForNotifier = false;          // tests wait for it to finish
  engine::DeviceServices device;         // the platform's own reminders and store sign-in
  // Whose progress a solved crossword pays its coins into; none: no coins.
  ContorllerLevel* contorllerLevel = nullptr;
};

// Builds the services and both pages under `canvas`. When the main menu page
// (`pageSelectLevel`) exists already, its buttons to both pages are added to
// it; otherwise AddServiceButtons can add them later.
ServicePages& BuildServices(engine::Scene& scene, engine::GameObject& canvas, const ServicesSetup& setup);

struct SignInParts {
  engine::GameObject* page = nullptr;
  LoginManager* loginManager = nullptr;
  BazaarLogin* bazaarLogin = nullptr;
};
// The sign-in page ("pageSignIn", hidden) and its components; its back
// button closes it through `pages`.
SignInParts BuildSignInPage(engine::Scene& scene, engine::GameObject& canvas, ServicePages& pages);
// The crossword page ("pageCrossword", hidden), its data and its
// components. A missing or damaged data file is logged and leaves the mode
// without levels.
engine::GameObject& BuildCrosswordPage(engine::Scene& scene, engine::GameObject& canvas, ServicePages& pages,
                                       const std::string& crosswordsPath);

// Lets the contact page ("contaut", made with the settings) say what became
// of each link pressed: its links go through a reporter to the opener the
// page had. Nothing happens when there is no contact page.
void AddContactFeedback(engine::Scene& scene);

// "buttonSignIn" and "buttonCrossword" on `menuPage`, bound to the pages.
void AddServiceButtons(engine::Scene& scene, engine::GameObject& menuPage, ServicePages& pages);

// How a text field is drawn: the sign-in fields' look by default.
struct FieldLook {
  float width = 760;
  float padding = 34;
  float fontSize = 50;
  int characterLimit = 64;
  bool caret = true;
};
engine::InputField& TextField(engine::Scene& scene, engine::GameObject& page, const std::string& name,
                              const std::u16string& placeholder, engine::Vec3 at, const FieldLook& look);

}  // namespace scene_parts
