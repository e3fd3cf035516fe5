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

// The scene registry, the scene builder's own notebook. As the builder
// (game/scene) makes each manager it notes it here; later steps of the build
// look up what earlier ones made, and HandReferences (game/scene/
// GameScene.cpp) reads it once at the end to hand every component the
// references it works with and to connect the events going up. The builder
// passes the registry by reference, and there is no global way to it: the
// managers get their references handed to them.
//
// The entries are plain references; the scene owns every component. Some
// are noted but read by no one (drawLineRenderer, level, SaveDataLevel,
// scrollSeasonGame), and slotLetter is never set.
class ScripteLinker : public engine::Component {
  ENGINE_COMPONENT(ScripteLinker)
 public:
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
};
