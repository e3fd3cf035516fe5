#include "game/scene/GameScene.h"

#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/ui/Canvas.h"

void BuildGameScene(engine::Scene& scene, const GameConfig&) {
  scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
  scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
}
