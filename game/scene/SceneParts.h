#pragma once
// Pieces of the game scene, built in a deliberate order by BuildGameScene.
// Every object a component field refers to is named after that field.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
class Button;
class Image;
class Text;
}  // namespace engine
class ContorllerLevel;
class ManagerSlot;
class ScrollSeasonGame;
class SelectBackgruondeMainMune;
class TutorialGame;
class CreatWordsLevel;
class ManagerLevel;
class ScripteLinker;
class DailyPuzzle;

namespace scene_parts {

// An interface object under `parent` with a rectangle and a local position.
engine::GameObject& UiObject(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                             engine::Vec2 size, engine::Vec3 position = {});
engine::Image& AddImage(engine::GameObject& obj, const std::string& picture);
engine::Text& AddText(engine::GameObject& obj, const std::u16string& text, float fontSize);
// A picture and a button on `obj`, the picture first.
// A fingertip's square, 44 CSS px on the narrowest common phone held
// upright (360 px across the 1080-unit screen), with a little to spare.
// Every button takes presses over at least this much around its centre,
// however small its picture.
inline constexpr float kThumbUnits = 134;

engine::Button& AddButton(engine::GameObject& obj, const std::string& picture);
// An interface object that is a button showing `picture`.
engine::GameObject& ButtonObject(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                 const std::string& picture, engine::Vec2 size, engine::Vec3 at);
engine::Button& ButtonOf(engine::GameObject& obj);
// A full-screen shade that also keeps the pointer off what lies beneath.
engine::GameObject& Shade(engine::Scene& scene, engine::GameObject& parent, const std::string& name);

// The board: 20 word rows of 8 cells in two columns of ten, right to left.
inline constexpr int kBoardRows = 20;
inline constexpr int kCellsPerRow = 8;
void BuildBoard(engine::Scene& scene, engine::GameObject& levelPage, ManagerSlot& board);

// The word label, the coin counter and the win page, wired to the controller.
void BuildLevelPage(engine::Scene& scene, engine::GameObject& levelPage, ContorllerLevel& controller);
void BuildWinPage(engine::Scene& scene, engine::GameObject& canvas, ContorllerLevel& controller);

// The level in play: camera, tray, letter template, line, hint and move
// buttons, bank, repeat notice, low-coin page and the start button; also the
// tray positions' holder, the settings and the tutorial as the play needs them.
struct PlayParts {
  ScripteLinker& linker;
  ContorllerLevel& controller;
  CreatWordsLevel& words;
  ManagerSlot& board;
  ManagerLevel& flow;
};
void BuildPlay(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& levelPage, PlayParts parts);

// The main menu page, built before the level page so that it lies beneath
// it: backgrounds, title, season strip, start and free-coin buttons.
struct MainMenuPage {
  engine::GameObject* pageSelectLevel = nullptr;
  engine::GameObject* backgrounds[6] = {};
  ScrollSeasonGame* scrollSeasonGame = nullptr;
  engine::GameObject* buttonLevel = nullptr;
  engine::Button* startButton = nullptr;
  engine::Text* textBtnStart = nullptr;
  engine::GameObject* buttonCoinFree = nullptr;
  engine::Button* coinFreeButton = nullptr;
};
MainMenuPage BuildMainMenu(engine::Scene& scene, engine::GameObject& canvas);
// The daily puzzle's button and streak on the menu and the month's
// calendar page.
DailyPuzzle& BuildDaily(engine::Scene& scene, engine::GameObject& canvas, const MainMenuPage& menu,
                        ContorllerLevel& controller, ManagerLevel& flow);
void WireMainMenuBackgrounds(const MainMenuPage& menu, SelectBackgruondeMainMune& chooser);

// The level flow's pages and buttons, the seasons, the clouds, the bonus-coin
// flight and the final-level message; the menu is shown first.
struct ShellParts {
  ScripteLinker& linker;
  ContorllerLevel& controller;
  ManagerLevel& flow;
};
void BuildShell(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& levelPage,
                const MainMenuPage& menu, ShellParts parts);
// The tutorial's backdrop, pages and hands.
TutorialGame& BuildTutorial(engine::Scene& scene, engine::GameObject& canvas, ScripteLinker& linker,
                            ContorllerLevel& controller);

// The strip that tells the player when progress is not being saved, and at
// start what was recovered from a damaged store.
void BuildStoreNotice(engine::Scene& scene, engine::GameObject& canvas, ContorllerLevel& controller);

}  // namespace scene_parts
