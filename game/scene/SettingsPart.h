#pragma once

namespace engine {
class Scene;
class GameObject;
}  // namespace engine
class ScripteLinker;
class GameOptions;

namespace scene_parts {

// The settings and dialogs: the level page's settings button and toolbar
// with the music, sound and exit buttons; the exit-level and close-game
// dialogs over a shared backdrop; the contact page and the main menu's
// button to it. Built last, so that it can find the pages, panels and
// buttons the other parts made by name and hand them to the settings
// component.
void BuildSettings(engine::Scene& scene, engine::GameObject& canvas, ScripteLinker& linker);
// The play settings page (larger text, less motion, the left hand's layout,
// marks beside colours) and its buttons on the menu and the level toolbar;
// after BuildSettings, which makes the toolbar.
GameOptions& BuildGameOptions(engine::Scene& scene, engine::GameObject& canvas, ScripteLinker& linker);

}  // namespace scene_parts
