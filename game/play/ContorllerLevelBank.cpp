// The extra-word bank on the level controller: restoring it, its count, bar
// and glow, and turning ten waiting words into coins.
#include <algorithm>
#include <cstdint>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"
#include "game/data/Spelling.h"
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

constexpr engine::Color kPayoutReady = engine::Color::White();
constexpr engine::Color kPayoutWaiting{0.62f, 0.62f, 0.62f, 0.75f};

}  // namespace

void ContorllerLevel::LoadDataBankWord() {
  progress.LoadBank();
  dataBankWords = bankWord;
  CreatWordsLevel* checker = creatWordsLevel;
  if (!checker) return;
  for (const auto& entry : tempBankWord)
    if (entry && entry->additionalWords && entry->additionalWords->isShowWord) checker->listAdditionaWords.push_back(entry);
  ConvertTheWordToCoin(static_cast<int32_t>(checker->listAdditionaWords.size()));
}

void ContorllerLevel::ConvertTheWordToCoin(int32_t count) {
  additionalWordsNumber = count;
  if (textAdditionalWords) textAdditionalWords->text = engine::ToPersianDigits(count);
  if (lineAdditionalWords) engine::Tween::ScaleX(*lineAdditionalWords, BankBarFill(count), kBarSeconds);
  ShowBankState(count);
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
  if (auto* payout = buttonBankPayout ? buttonBankPayout->GetComponent<engine::Button>() : nullptr;
      payout && payout->interactable != ready) {
    payout->interactable = ready;
    if (auto* image = buttonBankPayout->GetComponent<engine::Image>()) image->color = ready ? kPayoutReady : kPayoutWaiting;
  }
}

float ContorllerLevel::BankBarFill(int32_t waiting) {
  const float share = static_cast<float>(waiting) / static_cast<float>(kWordsPerConversion);
  return std::clamp(share, 0.f, 1.f);
}

void ContorllerLevel::ShowBankState(int32_t waiting) {
  // Progress towards the next payout: ten words fill it, and more than ten
  // still show it full.
  const int32_t towards = std::clamp<int32_t>(waiting, 0, static_cast<int32_t>(kWordsPerConversion));
  const std::u16string outOfTen =
      engine::ShapePersian(engine::ToPersianDigits(towards) + u" از " +
                           engine::ToPersianDigits(static_cast<long long>(kWordsPerConversion)));
  if (textPayoutCount) textPayoutCount->text = outOfTen;
  if (textBankPageCount) textBankPageCount->text = outOfTen;
  const std::u16string pays = engine::ShapePersian(engine::ToPersianDigits(kCoinsPerConversion) + u" سکه");
  if (textPayoutCoins) textPayoutCoins->text = pays;
  if (textBankPayout) textBankPayout->text = pays;
  if (bankPageBar) engine::Tween::ScaleX(*bankPageBar, BankBarFill(waiting), kBarSeconds);
}

void ContorllerLevel::SizelineAdditionalWords() {
  CreatWordsLevel* checker = creatWordsLevel;
  const size_t waiting = checker ? checker->listAdditionaWords.size() : 0;
  if (textAdditionalWords) textAdditionalWords->text = engine::ToPersianDigits(static_cast<long long>(waiting));
  const int32_t count = static_cast<int32_t>(std::min<size_t>(waiting, INT32_MAX));
  if (lineAdditionalWords) engine::Tween::ScaleX(*lineAdditionalWords, BankBarFill(count), kBarSeconds);
  ShowBankState(count);
}

void ContorllerLevel::TurnExtraWordsIntoCoins() {
  CreatWordsLevel* checker = creatWordsLevel;
  const size_t n = checker ? checker->listAdditionaWords.size() : 0;
  PlayClick(audioSourceClickButton);
  if (n >= kWordsPerConversion) {
    progress.Pay(kCoinsPerConversion);
    additionalWordsNumber -= static_cast<int32_t>(kWordsPerConversion);
    if (textScore) textScore->text = engine::ToPersianDigits(coin);
    if (lineAdditionalWords) engine::Tween::ScaleX(*lineAdditionalWords, BankBarFill(additionalWordsNumber), kBarSeconds);
    // Only the ten words paid for stop waiting; the second copy is what the
    // next start rebuilds the waiting list from.
    auto& waiting = checker->listAdditionaWords;
    for (size_t k = 0; k < kWordsPerConversion; ++k) ClearWaitingMark(waiting[k]);
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(kWordsPerConversion));
  }
  // The coins are stored with the cleared bank that paid for them, in one
  // transaction, so that closing the game now loses neither.
  if (n >= kWordsPerConversion)
    progress.StoreBankWithProgress();
  else
    progress.StoreBank();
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
  if (textBankPageWords) {
    const std::vector<std::u16string> found = FoundBonusWordsWritten();
    textBankPageWords->text = BankPageWordLines(found);
    // The words stand out; the line that says there are none yet does not.
    textBankPageWords->bold = !found.empty();
  }
  if (panleAdditionalWords) panleAdditionalWords->SetActive(true);
}

std::vector<std::u16string> ContorllerLevel::FoundBonusWordsWritten() const {
  // The core keeps the bare letters a tray spells; the page shows each word
  // as the level writes it (آب, not اب), in the level's own order, which a
  // restart keeps.
  const std::vector<std::u16string>& found = core.FoundBonusWords();
  std::vector<std::u16string> shown;
  std::vector<bool> listed(found.size(), false);
  const WorkingLevels& set = Levels();
  const int32_t board = BoardInPlay();
  if (board >= 0 && static_cast<size_t>(board) < set.size() && set[static_cast<size_t>(board)])
    for (const auto& extra : set[static_cast<size_t>(board)]->PrepositionalWords) {
      if (!extra) continue;
      const auto at = std::find(found.begin(), found.end(), spelling::BareLetters(extra->word));
      if (at == found.end() || listed[static_cast<size_t>(at - found.begin())]) continue;
      listed[static_cast<size_t>(at - found.begin())] = true;
      shown.push_back(extra->word);
    }
  for (size_t k = 0; k < found.size(); ++k)
    if (!listed[k]) shown.push_back(found[k]);
  return shown;
}

std::u16string ContorllerLevel::BankPageWordLines(const std::vector<std::u16string>& words) {
  if (words.empty()) return engine::ShapePersian(u"هنوز هیچ واژهٔ اضافه‌ای نیافته‌اید");
  // One paragraph; the label wraps it right to left.
  std::u16string joined;
  for (const std::u16string& w : words) {
    if (!joined.empty()) joined += u"، ";
    joined += w;
  }
  return engine::ShapePersian(joined);
}

void ContorllerLevel::ShowBankButton(int32_t levelNumber) {
  if (levelNumber >= 8 && ghandon) ghandon->SetActive(true);
}
