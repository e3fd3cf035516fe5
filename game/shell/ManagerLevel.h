#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class CloudManager;
class ContorllerLevel;
class CreatWordsLevel;
class ManagerSlot;
class AudioGame;
class TutorialGame;

// The level flow and the main menu: opens the current level from the menu,
// and moves on to the next level behind the clouds when the player asks on
// the win page. When no level is left it shows the final-level message.
class ManagerLevel : public engine::Component {
  ENGINE_COMPONENT(ManagerLevel)
 public:
  engine::GameObject* buttonLevel = nullptr;
  engine::GameObject* pageSelectLevel = nullptr;
  engine::GameObject* pageGameLevel = nullptr;
  engine::GameObject* trayLetter = nullptr;
  engine::GameObject* boradGame = nullptr;
  engine::GameObject* boradWords = nullptr;
  engine::GameObject* boradSlot = nullptr;
  engine::GameObject* massegeFinalLevel = nullptr;
  engine::GameObject* contllerGame = nullptr;
  int32_t level = 0;
  engine::Text* textBtnStart = nullptr;
  engine::GameObject* buttonCoinFree = nullptr;
  engine::GameObject* canvesButton = nullptr;
  engine::GameObject* canvesScroe = nullptr;
  CloudManager* cloudManager = nullptr;

  // Scene-set references to the managers the flow drives.
  ContorllerLevel* contorllerLevel = nullptr;
  CreatWordsLevel* creatWordsLevel = nullptr;
  ManagerSlot* managerSlot = nullptr;
  AudioGame* audioGame = nullptr;
  TutorialGame* tutorialGame = nullptr;

 private:
  std::vector<engine::Vec2> posLetterInScene;

 public:
  void Start() override;
  void OpenLevel();
  void NextLevel();
  void PickingTable();
  void ClosePageEndLevel();
  // The daily puzzle of `day` on the level page, from the menu or the
  // calendar; the campaign's board is built again when its level opens.
  void OpenDay(int64_t day);
  // The day's win card was closed: back to the menu (see onLeaveDay).
  void LeaveDay();
  // Takes the tray's letters and the board's words away, for another board.
  void ClearBoardAndTray();
  // The day's board is left for the menu; the settings' leave-level path
  // listens.
  engine::Event<> onLeaveDay;

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;

 private:
  engine::Routine MoveCloudsPickingTable();
  engine::Routine ShowWelcomePage();
  void PlaceBoard();
  // Every row of the board hidden, its cells empty and on the plain
  // background.
  void HideBoardRows(ManagerSlot& board);
  // True when the level index `n` is past the last level of the level file.
  bool PastLastLevel(int64_t n) const;
  // The number of levels of the level file.
  int64_t LevelCount() const;
};
