// The extra-word bank on the level controller: restoring it, its count, bar
// and glow, and turning ten waiting words into coins.
#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"
#include "game/save/SaveDataBankWord.h"

namespace {

// Ten waiting words make one conversion, which pays 40 coins.
constexpr size_t kWordsPerConversion = 10;
constexpr int32_t kCoinsPerConversion = 40;
constexpr float kGlowDegreesPerSecond = 20;
constexpr float kBarSeconds = 1;

void PlayClick(engine::AudioSource* click) {
  if (click) click->Play();
}

}  // namespace

void ContorllerLevel::LoadDataBankWord() {
  if (auto stored = SaveDataBankWord::LoadBankWordLevel()) {
    dataBankWords = std::move(*stored);
    for (const auto& entry : dataBankWords) bankWord.push_back(entry);
  }
  auto temp = SaveDataBankWord::LoadTempBankWordLevel();
  if (!temp) return;
  dataBankWords = std::move(*temp);
  for (const auto& entry : dataBankWords) tempBankWord.push_back(DeepCopy(entry));
  progress.DropFinishedLevelsFromBank();
  CreatWordsLevel* checker = creatWordsLevel;
  if (!checker) return;
  for (const auto& entry : tempBankWord)
    if (entry && entry->additionalWords && entry->additionalWords->isShowWord) checker->listAdditionaWords.push_back(entry);
  ConvertTheWordToCoin(static_cast<int32_t>(checker->listAdditionaWords.size()));
}

void ContorllerLevel::ConvertTheWordToCoin(int32_t count) {
  additionalWordsNumber = count;
  if (textAdditionalWords) textAdditionalWords->text = engine::ToPersianDigits(count);
  if (lineAdditionalWords) engine::Tween::ScaleX(*lineAdditionalWords, static_cast<float>(count) / 100.f, kBarSeconds);
  PlayClick(audioSourceClickButton);
}

void ContorllerLevel::CountAdditionalWord() {
  CreatWordsLevel* checker = creatWordsLevel;
  const bool ready = checker && checker->listAdditionaWords.size() >= kWordsPerConversion;
  if (lightAdditionalWord) {
    lightAdditionalWord->SetActive(ready);
    if (ready) lightAdditionalWord->transform().localEulerAngles.z += kGlowDegreesPerSecond * engine::Time::deltaTime;
  }
  if (buttonAdditionalWord) buttonAdditionalWord->SetActive(ready);
}

void ContorllerLevel::SizelineAdditionalWords() {
  CreatWordsLevel* checker = creatWordsLevel;
  const size_t waiting = checker ? checker->listAdditionaWords.size() : 0;
  if (textAdditionalWords) textAdditionalWords->text = engine::ToPersianDigits(static_cast<long long>(waiting));
  const float fill = static_cast<float>(waiting) / 100.f;
  if (fill <= 1 && lineAdditionalWords) engine::Tween::ScaleX(*lineAdditionalWords, fill, kBarSeconds);
}

void ContorllerLevel::TurnExtraWordsIntoCoins() {
  CreatWordsLevel* checker = creatWordsLevel;
  const size_t n = checker ? checker->listAdditionaWords.size() : 0;
  PlayClick(audioSourceClickButton);
  if (n >= kWordsPerConversion) {
    progress.Pay(kCoinsPerConversion);
    additionalWordsNumber -= static_cast<int32_t>(kWordsPerConversion);
    if (textScore) textScore->text = engine::ToPersianDigits(coin);
    if (lineAdditionalWords)
      engine::Tween::ScaleX(*lineAdditionalWords, static_cast<float>(additionalWordsNumber), kBarSeconds);
    // Only the ten words paid for stop waiting; the second copy is what the
    // next start rebuilds the waiting list from.
    auto& waiting = checker->listAdditionaWords;
    for (size_t k = 0; k < kWordsPerConversion; ++k) ClearWaitingMark(waiting[k]);
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(kWordsPerConversion));
  }
  progress.StoreBank(false);
  // The coins are stored with the cleared bank that paid for them, so that
  // closing the game now loses neither.
  if (n >= kWordsPerConversion) progress.StoreProgress();
  SizelineAdditionalWords();
}

// A waiting word is an entry of the second copy (restored at start) or the
// bank entry found in this run, whose second copy sits at the same index.
void ContorllerLevel::ClearWaitingMark(const std::shared_ptr<DataAdditionalWord>& entry) {
  if (!entry) return;
  auto in = [&entry](const std::vector<std::shared_ptr<DataAdditionalWord>>& list) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), entry) - list.begin());
  };
  size_t i = in(tempBankWord);
  if (i == tempBankWord.size()) i = in(bankWord);
  if (i < tempBankWord.size() && tempBankWord[i] && tempBankWord[i]->additionalWords)
    tempBankWord[i]->additionalWords->isShowWord = false;
}

void ContorllerLevel::ShowPageAdditionalWords() {
  if (panleAdditionalWords) panleAdditionalWords->SetActive(true);
}

void ContorllerLevel::ShowBankButton(int32_t levelNumber) {
  if (levelNumber >= 8 && ghandon) ghandon->SetActive(true);
}
