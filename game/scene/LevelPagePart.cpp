#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/play/ContorllerLevel.h"
#include "game/scene/SceneParts.h"

namespace scene_parts {

void BuildLevelPage(engine::Scene& scene, engine::GameObject& levelPage, ContorllerLevel& controller) {
  // The word being built, over a background whose colour tells the outcome
  // of the last word; its layout is on only while the label holds text.
  engine::GameObject& back = UiObject(scene, levelPage, "backWordText", {520, 110}, {0, -20, 0});
  engine::Image& backImage = AddImage(back, "word_label_bg");
  backImage.color = engine::Color{0.54509807f, 0.27058825f, 0.07450981f, 1};
  backImage.raycastTarget = false;  // a label: a swipe may start on it
  controller.backWordText = &backImage;
  engine::GameObject& layout = UiObject(scene, back, "verticalLayoutGroup", {520, 110});
  auto& vertical = layout.AddComponent<engine::VerticalLayoutGroup>();
  vertical.childAlignment = engine::TextAnchor::MiddleCenter;
  controller.verticalLayoutGroup = &vertical;
  engine::GameObject& word = UiObject(scene, layout, "wordTxet", {500, 100});
  controller.wordTxet = &AddText(word, u"", 72);

  // The released word's outcome, drawn over the label.
  engine::GameObject& outcome = UiObject(scene, levelPage, "wordOutcome", {520, 110}, {0, -20, 0});
  controller.wordOutcomeBack = &AddImage(outcome, "word_label_bg");
  controller.wordOutcomeBack->raycastTarget = false;
  controller.wordOutcomeText = &AddText(UiObject(scene, outcome, "wordOutcomeText", {500, 100}), u"", 72);
  // The outcome's mark at the label's left end, where the word ends.
  engine::GameObject& mark = UiObject(scene, outcome, "wordOutcomeMark", {84, 84}, {-290, 0, 0});
  controller.wordOutcomeMark = &AddImage(mark, "mark_board_word");
  controller.wordOutcomeMark->raycastTarget = false;
  mark.SetActive(false);
  outcome.SetActive(false);
  controller.wordOutcome = &outcome;

  // The coin counter.
  engine::GameObject& coins = UiObject(scene, levelPage, "canvesScroe", {260, 100}, {380, 880, 0});
  UiObject(scene, coins, "coinIcon", {90, 90}, {80, 0, 0}).AddComponent<engine::Image>().sprite =
      engine::PictureRef{"coin"};
  engine::GameObject& score = UiObject(scene, coins, "textScore", {160, 90}, {-40, 0, 0});
  controller.textScore = &AddText(score, u"۰", 56);

  // The level in play, in the top bar between the settings button and the
  // coins.
  engine::GameObject& stage = UiObject(scene, levelPage, "textLevelInPlay", {320, 90}, {70, 885, 0});
  controller.textLevelInPlay = &AddText(stage, u"", 50);
  controller.textLevelInPlay->bold = true;
  controller.textLevelInPlay->color = engine::Color::FromBytes(255, 236, 179);

  // The floating reward label and its start position.
  engine::GameObject& from = UiObject(scene, levelPage, "postextTewardAdditionFrist", {10, 10}, {380, 780, 0});
  controller.postextTewardAdditionFrist = &from;
  controller.postextTewardAdditionSecond =
      &UiObject(scene, levelPage, "postextTewardAdditionSecond", {10, 10}, {380, 880, 0});
  engine::GameObject& reward = UiObject(scene, levelPage, "textTewardAddition", {200, 80}, {380, 780, 0});
  AddText(reward, u"", 48);
  reward.SetActive(false);
  controller.textTewardAddition = &reward;
}

void BuildWinPage(engine::Scene& scene, engine::GameObject& canvas, ContorllerLevel& controller) {
  // A lighter shade than the dialogs': the finished board reads through it.
  engine::GameObject& layer = Shade(scene, canvas, "canvasWinPage");
  layer.GetComponent<engine::Image>()->color.a = 0.45f;
  controller.canvasWinPage = &layer;

  // The card lies over the tray, which has done its work, so that the
  // finished board stays in sight above it.
  engine::GameObject& page = UiObject(scene, layer, "winPage", {760, 660}, {0, -420, 0});
  AddImage(page, "panel");
  page.transform().localScale = {0, 0, 0};
  controller.winPage = &page;

  engine::GameObject& title = UiObject(scene, page, "textNextLevel", {680, 120}, {0, 230, 0});
  controller.textNextLevel = &AddText(title, u"", 68);

  // The reward: the coin, and what it is worth right beside it.
  engine::GameObject& coins = UiObject(scene, page, "prtecleBouseCoin", {170, 170}, {40, 60, 0});
  AddImage(coins, "coin").raycastTarget = false;
  controller.prtecleBouseCoin = &coins;
  engine::GameObject& reward = UiObject(scene, page, "textRewardWin", {240, 130}, {-165, 60, 0});
  controller.textRewardWin = &AddText(reward, u"", 88);
  controller.textRewardWin->bold = true;
  controller.textRewardWin->alignment = engine::TextAnchor::MiddleRight;
  controller.textRewardWin->color = engine::Color::FromBytes(110, 60, 8);

  ButtonObject(scene, page, "buttonNextLevel", "button_next", {400, 150}, {0, -200, 0});

  page.SetActive(false);
  layer.SetActive(false);
}

}  // namespace scene_parts
