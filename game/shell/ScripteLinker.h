#pragma once
#include "engine/core/Component.h"

struct InformtionWordsGame;
class ContorllerLevel;
class DrawLineRenderer;
class ManagerSlot;
class SlotLetter;
class CreatWordsLevel;
class ManagerLevel;
class Level;
class LevelCreator;
class SaveDataLevel;
class AudioGame;
class ScrollSeasonGame;
class SelectBackgruondeMainMune;
class ButtonSetting;
class AnimtionWin;
class TutorialGame;
class WheelOfLuck;

// The scene registry: every manager reaches the others through `instance`,
// which is set in the wake-up step, before any start-up step runs. The
// entries are references; the scene owns every component.
class ScripteLinker : public engine::Component {
  ENGINE_COMPONENT(ScripteLinker)
 public:
  static ScripteLinker* instance;

  ContorllerLevel* contorllerLevel = nullptr;
  ::InformtionWordsGame* InformtionWordsGame = nullptr;
  DrawLineRenderer* drawLineRenderer = nullptr;
  ManagerSlot* managerSlot = nullptr;
  SlotLetter* slotLetter = nullptr;
  ::CreatWordsLevel* CreatWordsLevel = nullptr;
  ManagerLevel* managerLevel = nullptr;
  Level* level = nullptr;
  LevelCreator* levelCreator = nullptr;
  ::SaveDataLevel* SaveDataLevel = nullptr;
  AudioGame* audioGame = nullptr;
  ScrollSeasonGame* scrollSeasonGame = nullptr;
  ::SelectBackgruondeMainMune* SelectBackgruondeMainMune = nullptr;
  ButtonSetting* buttonSetting = nullptr;
  AnimtionWin* animtionWin = nullptr;
  TutorialGame* tutorialGame = nullptr;
  WheelOfLuck* wheelOfLuck = nullptr;

  void Awake() override;
  void OnDestroy() override;
};
