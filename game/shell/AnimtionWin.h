#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
class AudioSource;
}  // namespace engine

// The win celebration's bonus-coin flight: a coin and the level reward grow,
// fly to their end markers, and two seconds after the win the coin counter
// shows the new total.
class ContorllerLevel;

class AnimtionWin : public engine::Component {
  ENGINE_COMPONENT(AnimtionWin)
 public:
  engine::GameObject* bonusCoinin = nullptr;
  engine::Text* textNumberBonusCoin = nullptr;
  engine::GameObject* coin = nullptr;
  engine::GameObject* score = nullptr;
  engine::GameObject* posCoinEnd = nullptr;
  engine::GameObject* posScoreEnd = nullptr;
  engine::GameObject* posCoinStart = nullptr;
  engine::GameObject* posScoreStart = nullptr;
  engine::AudioSource* audioBounsCoin = nullptr;
  engine::GameObject* CoinFlib = nullptr;
  // Scene-set: the level whose reward and coins the flight shows.
  ContorllerLevel* contorllerLevel = nullptr;

  void AnimtionWinCoin();
  void ShowPrtecleBouseCoin();

 private:
  void MoveBuonsCoin();
  engine::Routine DeActiveObject();
  engine::Routine ReturnAnimtionWin();
};
