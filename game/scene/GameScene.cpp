#include "game/scene/GameScene.h"

#include "engine/core/Log.h"

#include <filesystem>

#include <memory>

#include "BuildSettings.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/board/ManagerSlot.h"
#include "game/data/LevelFile.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"
#include "game/save/SaveDataLevel.h"
#include "game/scene/LevelDatabaseAsset.h"
#include "game/shell/DailyPuzzle.h"
#include "game/shell/SoundSettings.h"
#include "game/scene/LevelLayout.h"
#include "game/crossword/ContorllerCrossWords.h"
#include "game/scene/SceneParts.h"
#include "game/scene/ServicesPart.h"
#include "game/scene/SettingsPart.h"
#include "game/shell/GameOptions.h"
#include "game/scene/WheelPart.h"
#include "game/shell/AnimtionWin.h"
#include "game/shell/AudioGame.h"
#include "game/shell/ButtonSetting.h"
#include "game/shell/ContactUS.h"
#include "game/shell/ManagerLevel.h"
#include "game/shell/ScripteLinker.h"
#include "game/shell/SelectBackgruondeMainMune.h"
#include "game/tutorial/TutorialGame.h"
#include "game/wheel/WheelOfLuck.h"

using namespace scene_parts;

std::string DefaultLevelsPath() { return std::string(buildsettings::kAssetDir) + "/levels.json"; }

namespace {

engine::AudioSource& Source(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            const std::string& clip, bool loop) {
  auto& source = scene.CreateObject(name, &parent).AddComponent<engine::AudioSource>();
  source.clip = engine::AudioClip{clip};
  source.loop = loop;
  return source;
}

// The settings' buttons that the tray, the hint and the tutorial show and
// hide, handed to each of them under the same names.
template <class T>
void HandSettingsButtons(T& to, const ButtonSetting& settings) {
  to.hintButton = settings.hintButton;
  to.moveButton = settings.moveButton;
  to.settingButton = settings.settingButton;
  to.settingButtonBack = settings.settingButtonBack;
}

// Every manager gets the references it works with, once the registry knows
// them all, and the layers above listen to the events of the layers below.
// No part outside the scene builder reads the registry.
void HandReferences(const ScripteLinker& linker) {
  ContorllerLevel* controller = linker.contorllerLevel;
  CreatWordsLevel* words = linker.CreatWordsLevel;
  ManagerSlot* board = linker.managerSlot;
  ManagerLevel* flow = linker.managerLevel;
  ButtonSetting* settings = linker.buttonSetting;
  TutorialGame* tutorial = linker.tutorialGame;
  AudioGame* audio = linker.audioGame;
  if (controller) {
    controller->managerSlot = board;
    controller->creatWordsLevel = words;
    controller->levelCreator = linker.levelCreator;
    controller->textBtnStart = flow ? flow->textBtnStart : nullptr;
    if (audio) {
      controller->audioSourceClickButton = audio->audioSourceClickButton;
      controller->audioSourceMusicWin = audio->audioSourceMusicWin;
      controller->audioGamePlay = audio->audioGamePlay;
    }
    if (settings) {
      HandSettingsButtons(*controller, *settings);
      controller->toolbar = settings->toolbar;
      controller->onToolbarClosed.Add([settings] { settings->ToolbarClosed(); });
    }
    if (tutorial) {
      controller->diplayeButtonHelpeTutorialMove = tutorial->diplayeButtonHelpeTutorialMove;
      controller->panleTutorial = tutorial->panleTutorial;
      controller->showTutorial = &tutorial->showTutorial;
      controller->onLettersRotated.Add([tutorial] { tutorial->LettersRotated(); });
    }
    if (SelectBackgruondeMainMune* menu = linker.SelectBackgruondeMainMune)
      controller->onLevelLoading.Add([menu](int32_t n) { menu->ChangeBackgroundMainMune(n); });
    if (AnimtionWin* flight = linker.animtionWin) {
      flight->contorllerLevel = controller;
      controller->onWin.Add([flight] { flight->AnimtionWinCoin(); });
    }
  }
  // The views of the board in play listen to its core.
  if (controller && words) {
    controller->core.onRowFound.Add([words](const LevelCore::FoundRow& found) { words->ShowRowFound(found); });
    controller->core.onBonusWord.Add([words](const std::u16string&) { words->ShowBonusWord(); });
    controller->core.onRepeat.Add([words](const std::u16string&) { words->ShowRepeatNotice(); });
  }
  if (controller && board)
    controller->core.onHintLetter.Add([board](const LevelCore::HintCell& hint) { board->ShowHintLetter(hint.row, hint.cell); });
  if (words) {
    words->contorllerLevel = controller;
    words->managerSlot = board;
    words->audioCreatWord = audio ? audio->audioCreatWord : nullptr;
    if (tutorial) words->onLevelWordFound.Add([tutorial](int32_t count) { tutorial->ShowTutorialWord(count); });
  }
  if (board) {
    board->boardHost = controller;
    board->informtionWordsGame = linker.InformtionWordsGame;
    board->audioSourceClickButton = audio ? audio->audioSourceClickButton : nullptr;
    if (settings) {
      HandSettingsButtons(*board, *settings);
      board->panleMassegeLowCoin = settings->panleMassegeLowCoin;
      board->pageMassegeLowCoin = settings->pageMassegeLowCoin;
    }
    if (tutorial) board->onHintPressed.Add([tutorial] { tutorial->ClosePageTutorial(); });
  }
  if (flow) {
    flow->contorllerLevel = controller;
    flow->creatWordsLevel = words;
    flow->managerSlot = board;
    flow->audioGame = audio;
    flow->tutorialGame = tutorial;
  }
  // A day's win card closed goes back to the menu as leaving a level does.
  if (flow && settings) flow->onLeaveDay.Add([settings] { settings->ButtonYesExitLevel(); });
  if (settings) {
    settings->audioGame = audio;
    settings->contorllerLevel = controller;
    settings->managerLevel = flow;
    settings->managerSlot = board;
    settings->tutorialGame = tutorial;
    settings->wheelOfLuck = linker.wheelOfLuck;
    settings->progress = controller ? &controller->progress : nullptr;
  }
  if (tutorial) {
    tutorial->contorllerLevel = controller;
    tutorial->creatWordsLevel = words;
    if (settings) {
      HandSettingsButtons(*tutorial, *settings);
      tutorial->toolbar = settings->toolbar;
      tutorial->onToolbarClosed.Add([settings] { settings->ToolbarClosed(); });
    }
    tutorial->pageGameLevel = flow ? flow->pageGameLevel : nullptr;
  }
  if (linker.wheelOfLuck) {
    linker.wheelOfLuck->contorllerLevel = controller;
    linker.wheelOfLuck->progress = controller ? &controller->progress : nullptr;
    linker.wheelOfLuck->panelOwner = settings;
  }
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const GameConfig& config) {
  // The level file comes first: a bad one stops here, before the scene has
  // anything in it. Its levels are read as they are played; where each lies
  // is kept in the data folder from one start to the next.
  auto levels = LevelFile::Open(config.levelsPath.empty() ? DefaultLevelsPath() : config.levelsPath,
                                config.dataDir.empty() ? std::string() : config.dataDir + "/level-index");

  // The registry wakes first so that every other step finds it set.
  auto& linker = scene.CreateObject("ScripteLinker").AddComponent<ScripteLinker>();

  auto& asset = scene.CreateObject("InformtionWordsGame").AddComponent<LevelDatabaseAsset>();
  asset.file = std::move(levels);
  // The daily puzzle's boards are a level file of their own; a damaged one
  // costs the daily puzzle, never the game.
  auto& dailyAsset = scene.CreateObject("dailyBoards").AddComponent<LevelDatabaseAsset>();
  {
    std::string dailyPath = config.dailyPath;
    if (dailyPath.empty()) {
      std::error_code ec;
      const auto beside = std::filesystem::path(asset.file->path()).parent_path() / "daily.json";
      if (std::filesystem::is_regular_file(beside, ec)) dailyPath = beside.string();
    }
    if (!dailyPath.empty()) try {
        dailyAsset.file = LevelFile::Open(dailyPath, config.dataDir.empty() ? std::string() : config.dataDir + "/level-index");
      } catch (const std::exception& e) {
        engine::Log::Warning(std::string("the daily puzzle is not offered: ") + e.what());
      }
  }
  linker.InformtionWordsGame = &asset.file->tables();

  engine::GameObject& sounds = scene.CreateObject("audioGame");
  auto& audio = sounds.AddComponent<AudioGame>();
  audio.audioSourceMainMeun = &Source(scene, sounds, "audioSourceMainMeun", "music_menu", true);
  audio.audioSourceClickButton = &Source(scene, sounds, "audioSourceClickButton", "button_click", false);
  audio.audioSourceMusicWin = &Source(scene, sounds, "audioSourceMusicWin", "music_win", false);
  audio.audioCreatWord = &Source(scene, sounds, "audioCreatWord", "word_found", false);
  audio.audioGamePlay = &Source(scene, sounds, "audioGamePlay", "music_level", true);
  linker.audioGame = &audio;

  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  const MainMenuPage menu = BuildMainMenu(scene, canvas);
  engine::GameObject& levelPage = UiObject(scene, canvas, "pageGameLevel", {1080, 1920});

  // The level controller's start-up must run before the level flow's, so it
  // is added first among the managers.
  engine::GameObject& controllerObj = scene.CreateObject("contorllerLevel");
  auto& controller = controllerObj.AddComponent<ContorllerLevel>();
  controller.informtionWordsGame = &asset.file->tables();
  controller.levelFile = asset.file.get();
  controller.dailyFile = dailyAsset.file.get();
  controller.levelNumber = 0;
  controller.coin = 100;
  controller.seasonNumberGame = 0;
  controller.rewardLevel = 10;
  controller.costOfLetters = 40;
  controller.audioLine = &Source(scene, controllerObj, "audioLine", "letter_touch", false);
  linker.contorllerLevel = &controller;

  auto& board = scene.CreateObject("managerSlot").AddComponent<ManagerSlot>();
  BuildBoard(scene, levelPage, board);
  controller.managerSlot = &board;
  linker.managerSlot = &board;

  auto& words = scene.CreateObject("creatWordsLevel").AddComponent<CreatWordsLevel>();
  controller.creatWordsLevel = &words;
  linker.CreatWordsLevel = &words;

  BuildLevelPage(scene, levelPage, controller);
  BuildWinPage(scene, canvas, controller);

  engine::GameObject& character = UiObject(scene, levelPage, "ashghe", {240, 240}, {-400, 820, 0});  // wholly on the screen
  character.AddComponent<engine::Image>().sprite = engine::PictureRef{"character"};
  controller.ashghe = &character.AddComponent<engine::Animator>();

  linker.SaveDataLevel = &scene.CreateObject("SaveDataLevel").AddComponent<SaveDataLevel>();
  linker.SelectBackgruondeMainMune =
      &scene.CreateObject("SelectBackgruondeMainMune").AddComponent<SelectBackgruondeMainMune>();
  linker.animtionWin = &scene.CreateObject("animtionWin").AddComponent<AnimtionWin>();
  auto& flow = scene.CreateObject("managerLevel").AddComponent<ManagerLevel>();
  linker.managerLevel = &flow;
  flow.buttonLevel = menu.buttonLevel;  // the menu's start button, wired by the shell
  BuildPlay(scene, canvas, levelPage, PlayParts{linker, controller, words, board, flow});
  BuildShell(scene, canvas, levelPage, menu, ShellParts{linker, controller, flow});
  BuildTutorial(scene, canvas, linker, controller);
  BuildWheelOfLuck(scene, canvas, linker, config.dataDir);
  ServicesSetup services{config.dataDir};
  services.notifier = config.notifier;
  services.device = config.device;
  services.contorllerLevel = &controller;
  BuildServices(scene, canvas, services);
  DailyPuzzle& daily = BuildDaily(scene, canvas, menu, controller, flow);
  // Last: it finds what the other parts made by name.
  BuildSettings(scene, canvas, linker);
  GameOptions& options = BuildGameOptions(scene, canvas, linker);
  // Starting over clears the crossword's grid too.
  options.progressKeys.push_back(ContorllerCrossWords::kSaveKey);
  options.deviceAsksLessMotion = config.device.prefersLessMotion && config.device.prefersLessMotion();
  // Over everything else.
  BuildStoreNotice(scene, canvas, controller);
  if (auto* contact = scene.FindComponent<ContactUS>(); contact && config.device.urlOpener)
    contact->urlOpener = config.device.urlOpener;
  if (ButtonSetting* settings = linker.buttonSetting) {
    settings->clipboard = config.device.clipboard;
    settings->files = config.device.files;
  }
  AddContactFeedback(scene);
  // After every part: it moves what they made when the screen turns.
  auto& layout = scene.CreateObject("levelPageLayout").AddComponent<scene_parts::LevelPageLayout>();
  layout.levelPage = &levelPage;
  layout.canvas = &canvas;
  layout.clouds = scene.Find("canvasClouds");
  layout.backdrop = &scene_parts::BuildBackdrop(scene);
  layout.camera = scene.FindComponent<engine::Camera>();
  // The left hand's layout mirrors the buttons where this layout put them.
  options.laidOutX = [&layout](const engine::GameObject& g) -> std::optional<float> {
    if (const scene_parts::Placement* p = layout.view().Find(g.name)) return p->at.x;
    return std::nullopt;
  };
  HandReferences(linker);
  if (linker.buttonSetting) linker.buttonSetting->pageCalendar = daily.pageCalendar;
  // A found word buzzes where the device can, unless the sound is off.
  if (config.device.buzz)
    controller.core.onRowFound.Add([buzz = config.device.buzz](const LevelCore::FoundRow&) {
      if (SoundSettings::Load().sound) buzz();
    });
  // The player's music and sound switches, before anything plays.
  if (linker.buttonSetting) linker.buttonSetting->ApplyStoredSettings();
}
