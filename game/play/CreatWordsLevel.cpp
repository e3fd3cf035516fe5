#include "game/play/CreatWordsLevel.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/play/ContorllerLevel.h"

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};

void Paint(ContorllerLevel& controller, engine::Color c) {
  if (controller.backWordText) controller.backWordText->color = c;
}

void PlayFound(engine::AudioSource* found) {
  if (found) found->Play();
}

// A board word of the level is never its extra word, even when an older
// file or a stored bank lists it as one: the board takes it.
bool IsALevelWord(const DataLevel* level, const std::u16string& word) {
  if (!level) return false;
  for (const auto& w : level->wordslevels)
    if (w && w->word == word) return true;
  return false;
}

bool IsAnExtraWord(const DataLevel* level, const std::u16string& word) {
  if (!level || word.empty()) return false;
  for (const auto& w : level->PrepositionalWords)
    if (w && w->word == word) return true;
  return false;
}

}  // namespace

WordCheck CreatWordsLevel::CheckCorrectWord(const std::u16string& word, int32_t levleNumber, int32_t /*seasonGame*/) {
  ContorllerLevel* controller = contorllerLevel;
  if (!controller) return tureWord;
  dataWords = controller->LoadWordsInGame;
  const engine::Color restingColour =
      controller->backWordText ? controller->backWordText->color : engine::Color{};
  const bool levelExists = levleNumber >= 0 && static_cast<size_t>(levleNumber) < controller->data.size() &&
                           controller->data[static_cast<size_t>(levleNumber)];
  DataLevel* level = levelExists ? controller->data[static_cast<size_t>(levleNumber)].get() : nullptr;

  // The board's rows first.
  ManagerSlot* board = managerSlot;
  const size_t rows = board ? board->levelWords.size() : 0;
  for (size_t k = 0; k < rows; ++k) {
    LevelWord* row = board->levelWords[k];
    if (!row || !row->fillItem) continue;
    if (row->word != word) {
      tureWord = kWordNotInLevel;
      Paint(*controller, kRed);
      continue;
    }
    // Found a moment ago, its letters not on the board yet, is found too.
    const bool markedFound = level && k < level->wordslevels.size() && level->wordslevels[k] &&
                             level->wordslevels[k]->isShowWord;
    if (!row->isShowWord && !markedFound) {
      TakeBoardWord(k, word, levleNumber);
      Paint(*controller, kGreen);
      tureWord = kWordNewOnBoard;
    } else {
      ShowRepeatNotice();
      tureWord = kWordFoundBefore;
    }
    break;
  }

  // Then the bank: the first unfound entry of this level with the word.
  auto& bank = controller->bankWord;
  auto& temp = controller->tempBankWord;
  const bool boardWord = IsALevelWord(level, word);
  bool banked = false;
  for (size_t i = 0; i < bank.size() && !boardWord; ++i) {
    const auto& entry = bank[i];
    if (!entry || !entry->additionalWords || entry->levelNumber != levleNumber) continue;
    if (entry->additionalWords->word != word || entry->additionalWords->isShowWord) continue;
    if (i >= temp.size() || !temp[i] || !temp[i]->additionalWords || temp[i]->additionalWords->isShowWord) continue;
    entry->additionalWords->isShowWord = true;
    temp[i]->additionalWords->isShowWord = true;
    PlayFound(audioCreatWord);
    if (controller->bankWordPos) engine::Tween::Rotate(*controller->bankWordPos, {0, 0, -65}, 0.5f);
    if (particleBankWord) particleBankWord->SetActive(true);
    listAdditionaWords.push_back(entry);
    if (particleBankWord) {
      const engine::Vec3 target = PosparticleBankWord ? PosparticleBankWord->position() : engine::Vec3{};
      engine::Tween::MoveLocal(*particleBankWord, target, 1).OnComplete([this] { ShowParticle(); });
    }
    Paint(*controller, kBlue);
    tureWord = kWordNewInBank;
    banked = true;
    controller->ConvertTheWordToCoin(static_cast<int32_t>(listAdditionaWords.size()));
    controller->progress.StoreBank(true);
    break;
  }

  // A bonus word of the level found before, waiting in the bank or turned
  // into coins already: a real word, so it is a repeat, not a non-word.
  if (!boardWord && !banked && IsAnExtraWord(level, word)) {
    if (controller->backWordText) controller->backWordText->color = restingColour;  // the rows did not hold it
    ShowRepeatNotice();
    tureWord = kWordFoundBefore;
  }

  controller->CountAdditionalWord();
  return tureWord;
}

void CreatWordsLevel::ShowRepeatNotice() {
  if (!panleMassege) return;
  engine::GameObject* notice = &panleMassege->gameObject();
  engine::Tween::Kill(*notice);
  engine::Tween::NewSequence()
      .Append(engine::Tween::Scale(*notice, 1, 0.2f).SetEase(engine::Ease::OutBack))
      .AppendInterval(1.4f)
      .Append(engine::Tween::Scale(*notice, 0, 0.2f))
      .SetTarget(*notice);
}

void CreatWordsLevel::TakeBoardWord(size_t k, const std::u16string& word, int32_t levleNumber) {
  ContorllerLevel* controller = contorllerLevel;
  ManagerSlot* board = managerSlot;
  if (!controller || !board) return;
  dataWords = controller->LoadWordsInGame;
  const bool levelExists = levleNumber >= 0 && static_cast<size_t>(levleNumber) < controller->data.size() &&
                           controller->data[static_cast<size_t>(levleNumber)];
  DataLevel* level = levelExists ? controller->data[static_cast<size_t>(levleNumber)].get() : nullptr;
  auto record = std::make_shared<DataWords>();
  ++count;
  PlayFound(audioCreatWord);
  board->ShowLetterInSlot(word, false);
  onLevelWordFound.Invoke(count);
  record->word = word;
  record->levelNumber = levleNumber;
  const size_t levelWords = level ? level->wordslevels.size() : 0;
  const bool lastWord = !(count >= 0 && static_cast<size_t>(count) < levelWords);
  if (!lastWord) {
    record->numberOfWords = count;
  } else {
    win = true;
    record->numberOfWords = 0;
  }
  if (level && k < level->wordslevels.size() && level->wordslevels[k]) level->wordslevels[k]->isShowWord = true;
  record->showWord = true;
  dataWords.push_back(record);
  controller->LoadWordsInGame = dataWords;
  if (lastWord && level)
    controller->StoreLastWordWithWin(levleNumber);
  else
    controller->progress.StoreFoundWords();
}

void CreatWordsLevel::TakeWordRevealedByHints(int32_t row) {
  ContorllerLevel* controller = contorllerLevel;
  ManagerSlot* board = managerSlot;
  if (!controller || !board || row < 0 || static_cast<size_t>(row) >= board->levelWords.size()) return;
  const LevelWord* shown = board->levelWords[static_cast<size_t>(row)];
  if (!shown || !shown->fillItem || shown->isShowWord || shown->word.empty()) return;
  const int32_t levleNumber = controller->levelNumber;
  // Found already, and its letters still on their way to the board.
  const size_t k = static_cast<size_t>(row);
  if (levleNumber >= 0 && static_cast<size_t>(levleNumber) < controller->data.size())
    if (const auto& level = controller->data[static_cast<size_t>(levleNumber)];
        level && k < level->wordslevels.size() && level->wordslevels[k] && level->wordslevels[k]->isShowWord)
      return;
  TakeBoardWord(k, shown->word, levleNumber);
}

void CreatWordsLevel::ShowParticle() {
  ContorllerLevel* controller = contorllerLevel;
  if (controller && controller->bankWordPos) engine::Tween::Rotate(*controller->bankWordPos, {0, 0, 0}, 0.5f);
  if (!particleBankWord) return;
  particleBankWord->SetActive(false);
  engine::Tween::MoveLocal(*particleBankWord, {0, 0, 0}, 0.1f);
}

void CreatWordsLevel::WriteState(nlohmann::ordered_json& out) const {
  out["count"] = count;
  out["tureWord"] = static_cast<int32_t>(tureWord);
  out["win"] = win;
  out["dataWords"] = dataWords.size();
  auto bank = nlohmann::ordered_json::array();
  for (const auto& a : listAdditionaWords)
    if (a && a->additionalWords) bank.push_back(engine::ToUtf8(a->additionalWords->word));
  out["listAdditionaWords"] = std::move(bank);
}
