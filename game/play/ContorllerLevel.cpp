#include "game/play/ContorllerLevel.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/calendar/PersianCalendar.h"
#include "engine/core/Clock.h"
#include "engine/text/PersianShaper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Renderers.h"
#include "engine/physics/Physics2D.h"
#include "engine/text/Utf.h"
#include "engine/gfx/Fade.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/data/InformtionWordsGame.h"
#include "game/core/Winnable.h"
#include "game/data/Spelling.h"
#include "game/play/CreatWordsLevel.h"
#include "game/play/Letter.h"
#include "game/play/StageLabel.h"
#include "game/save/SaveLetter.h"

namespace {

// A label kept in display form (joined presentation forms, reversed), shown
// after the number without the shaper.
const std::u16string kEndOfStageLabel = u"  ﻪﻠﺣﺮﻣ ﻥﺎﯾﺎﭘ";
const std::u16string kStageLabel = u"ﻪﻠﺣﺮﻣ";

// The finished board shows this long under a barely tinted win layer, then
// the card opens and the shade deepens.
constexpr double kWinCardDelay = 0.8;
constexpr float kWinCardOpenSeconds = 0.3f;
constexpr float kWinShadeWhileBoardShows = 0.03f;

bool InRange(int32_t n, size_t size) { return n >= 0 && static_cast<size_t>(n) < size; }

}  // namespace

DataLevel* ContorllerLevel::WorkingLevel(int32_t n, const char* what) const {
  const WorkingLevels& set = Levels();
  if (!InRange(n, set.size()) || !set[static_cast<size_t>(n)]) {
    engine::Log::Warning(std::string(PlayingDay() ? "daily board " : "level ") + std::to_string(n) + ": " + what +
                         ": there is no such level (" + std::to_string(set.size()) + " levels)");
    return nullptr;
  }
  return set[static_cast<size_t>(n)].get();
}

void ContorllerLevel::Awake() {
  GetGameDataFromDatabase();
  if (ashghe) ashghe->SetBool("walk in", true);
  progress.Load();
  // A stored level that cannot be won is never played: the next one is.
  if (InRange(levelNumber, data.size())) levelNumber = NextPlayableLevel(levelNumber);
  // The store hears every event of the board in play, one transaction each.
  core.onRowFound.Add([this](const LevelCore::FoundRow& found) { OnRowFound(found); });
  core.onBonusWord.Add([this](const std::u16string& word) { OnBonusWord(word); });
  core.onHintLetter.Add([this](const LevelCore::HintCell& hint) { OnHintLetter(hint); });
  core.onWin.Add([this] { StartRoutine(WinAfterReveal(++winSerial_)); });
}

int32_t ContorllerLevel::BoardInPlay() const { return PlayingDay() ? DailyIndex(dayInPlay_) : levelNumber; }

BoardKey ContorllerLevel::KeyInPlay() const {
  return PlayingDay() ? BoardKey::Day(dayInPlay_) : BoardKey::Level(levelNumber);
}

int64_t ContorllerLevel::Today() { return engine::DayNumber(engine::Clock::Now()); }

int32_t ContorllerLevel::DailyIndex(int64_t day) const {
  const int64_t n = static_cast<int64_t>(daily.size());
  if (n == 0) return -1;
  if (day == dailyDay_) return dailyIndex_;
  const auto first = static_cast<int32_t>(((day % n) + n) % n);
  // A board that cannot be won gives the day to the next one in the set
  // (the same for every player); a set with none to win keeps the day's own.
  int32_t index = first;
  for (int64_t k = 0; k < n; ++k) {
    const auto at = static_cast<int32_t>((first + k) % n);
    if (CanBeWon(true, at)) {
      index = at;
      break;
    }
  }
  dailyDay_ = day;
  dailyIndex_ = index;
  return index;
}

bool ContorllerLevel::CanBeWon(bool day, int32_t n) const {
  const auto key = std::pair{day, n};
  if (const auto it = canBeWon_.find(key); it != canBeWon_.end()) return it->second;
  const WorkingLevels& set = day ? daily : data;
  std::string why;
  if (!InRange(n, set.size()))
    why = "there is no such board";
  else if (const auto& level = set[static_cast<size_t>(n)]; !level)
    why = "it cannot be read";
  else {
    std::vector<size_t> rowCells;
    if (managerSlot)
      for (const LevelWord* row : managerSlot->levelWords)
        rowCells.push_back(row ? std::min(row->letters.size(), row->slot.size()) : 0);
    why = WhyLevelCannotBeWon(*level, rowCells);
  }
  canBeWon_[key] = why.empty();
  if (!why.empty())
    engine::Log::Warning(std::string(day ? "daily board " : "level ") + std::to_string(n) + " cannot be played: " + why +
                       "; it is passed over");
  return why.empty();
}

int32_t ContorllerLevel::NextPlayableLevel(int32_t from) const {
  const auto count = static_cast<int32_t>(data.size());
  int32_t n = std::max(from, 0);
  while (n < count && !CanBeWon(false, n)) ++n;
  if (n != from && from >= 0 && from < count)
    engine::Log::Info("moving on from level " + std::to_string(from) + " to " +
                      (n < count ? "level " + std::to_string(n) : std::string("the end of the levels")));
  return n;
}

void ContorllerLevel::PrepareLevel(int32_t n) {
  ReplaceAWithAleph(n);
  const DataLevel* level = WorkingLevel(n, "opening the board");
  if (!level) {
    core.Close();
    return;
  }
  // The core takes the words as the file spells them; it matches in bare
  // letters itself.
  DataLevel spelled = *level;
  spelled.wordslevels.clear();
  for (size_t k = 0; k < level->wordslevels.size(); ++k) {
    auto w = std::make_shared<Word>();
    const std::u16string written = SpelledWord(n, k);
    w->word = !written.empty() ? written : level->wordslevels[k] ? level->wordslevels[k]->word : std::u16string();
    spelled.wordslevels.push_back(std::move(w));
  }
  core.Open(KeyInPlay(), spelled);
}

bool ContorllerLevel::OpenDay(int64_t day) {
  if (daily.empty()) return false;
  dayInPlay_ = day;
  // A win card of this board says only what this board paid.
  progress.lastDailyPayout = {};
  const int32_t index = DailyIndex(day);
  InitLetterTrayLevel(index);
  if (managerSlot) managerSlot->SeparationOfLettersFromWords(index);
  if (creatWordsLevel) creatWordsLevel->win = core.Won();
  ShowPlayLabels();
  return true;
}

void ContorllerLevel::CloseDay() {
  if (!PlayingDay()) return;
  dayInPlay_ = -1;
  core.Close();
  if (creatWordsLevel) {
    creatWordsLevel->count = 0;
    creatWordsLevel->win = false;
  }
}

void ContorllerLevel::OnRowFound(const LevelCore::FoundRow& found) {
  const auto& rows = core.Rows();
  if (found.row < 0 || static_cast<size_t>(found.row) >= rows.size()) return;
  if (DataLevel* level = WorkingLevel(BoardInPlay(), "a found word"))
    if (static_cast<size_t>(found.row) < level->wordslevels.size() && level->wordslevels[static_cast<size_t>(found.row)])
      level->wordslevels[static_cast<size_t>(found.row)]->isShowWord = true;
  progress.today = Today();
  progress.StoreFoundWord(core.Key(), rows[static_cast<size_t>(found.row)].word, found.foundCount,
                          found.completesBoard, rewardLevel);
}

void ContorllerLevel::OnBonusWord(const std::u16string& word) {
  progress.today = Today();
  auto entry = progress.StoreBonusWord(core.Key(), word);
  if (creatWordsLevel) {
    if (entry) creatWordsLevel->listAdditionaWords.push_back(entry);
    ConvertTheWordToCoin(static_cast<int32_t>(creatWordsLevel->listAdditionaWords.size()));
  }
}

void ContorllerLevel::OnHintLetter(const LevelCore::HintCell& hint) {
  progress.today = Today();
  // After the last word the win is already stored: the record keeps the
  // level the player resumes at, or a quit now would bring the win (and its
  // reward) back at the next start.
  progress.StoreHintLetter(core.Key(), hint.row, hint.cell, hint.letter,
                           revealingChosenCell_ ? ChosenCellPrice() : costOfLetters);
  Score(coin);
}

void ContorllerLevel::RevealHintLetter() { core.RevealHintLetter(); }

void ContorllerLevel::RevealChosenCell(int32_t row, int32_t cell) {
  if (coin < ChosenCellPrice()) return;
  revealingChosenCell_ = true;
  core.RevealCell(row, cell);
  revealingChosenCell_ = false;
}

engine::Routine ContorllerLevel::WinAfterReveal(uint32_t serial) {
  // The last word's letters take this long to show on the board.
  co_await engine::WaitForSeconds(0.2);
  if (serial != winSerial_ || !core.Won()) co_return;
  WinLevel(BoardInPlay(), core.FoundCount(), seasonNumberGame);
}

void ContorllerLevel::RestoreBonusFromBank() {
  if (!core.IsOpen() || core.Key().IsDay()) return;
  const int32_t level = static_cast<int32_t>(core.Key().number);
  for (const auto& entry : progress.BankEntriesOf(level))
    if (entry && entry->levelNumber == level && entry->additionalWords && entry->additionalWords->isShowWord)
      core.RestoreBonus(spelling::BareLetters(entry->additionalWords->word));
}

void ContorllerLevel::GetGameDataFromDatabase() {
  if (!informtionWordsGame) return;
  // Only the level played is copied now; the others when they are built.
  data = levelFile ? WorkingLevels::Of(*levelFile) : WorkingLevels::CopiesOf(informtionWordsGame->dataLevels);
  if (dailyFile) daily = WorkingLevels::Of(*dailyFile);
  if (InRange(levelNumber, data.size())) ReplaceAWithAleph(levelNumber);
  for (const auto& row : informtionWordsGame->letterDatas) letterDatas.push_back(row);
}

void ContorllerLevel::ReplaceAWithAleph(int32_t levleNumber) {
  DataLevel* level = WorkingLevel(levleNumber, "folding alef with madda");
  if (!level) return;
  // Folding twice must not lose the spelling kept the first time.
  auto& kept = PlayingDay() ? spelledDayWords_ : spelledWords;
  if (!kept.contains(levleNumber)) {
    std::vector<std::u16string> spelled;
    for (const auto& w : level->wordslevels) spelled.push_back(w ? w->word : std::u16string());
    kept[levleNumber] = std::move(spelled);
  }
  // Matched in the bare letters a tray spells: آب as اب, بی‌قرار without
  // its ZWNJ, لطفاً without its tanwin.
  for (const auto& w : level->wordslevels)
    if (w) w->word = spelling::BareLetters(w->word);
  RemoveRepityWordsLevel(levleNumber);
}

std::u16string ContorllerLevel::SpelledWord(int32_t levleNumber, size_t wordIndex) const {
  const auto& kept = PlayingDay() ? spelledDayWords_ : spelledWords;
  auto it = kept.find(levleNumber);
  if (it == kept.end() || wordIndex >= it->second.size()) return {};
  return it->second[wordIndex];
}

std::u16string ContorllerLevel::WrittenBoardWord(int32_t levleNumber, const std::u16string& bare) const {
  if (levleNumber != BoardInPlay()) return {};
  const int32_t k = core.RowOf(bare);
  return k < 0 ? std::u16string() : core.Rows()[static_cast<size_t>(k)].written;
}

void ContorllerLevel::RemoveRepityWordsLevel(int32_t levleNumber) {
  DataLevel* level = WorkingLevel(levleNumber, "dropping extra words that are board words");
  if (!level) return;
  // Only a board word itself leaves the extra list: the word check finds it
  // on the board. A real word inside a board word (خر in خرما) is a bonus
  // word like any other; dropping it showed the player a real word refused.
  auto& list = level->PrepositionalWords;
  std::erase_if(list, [&](const std::shared_ptr<Word>& extra) {
    if (!extra) return false;
    return std::any_of(level->wordslevels.begin(), level->wordslevels.end(),
                       [&](const std::shared_ptr<Word>& w) { return w && w->word == extra->word; });
  });
}

void ContorllerLevel::Start() {
  CreateProfileStores();
  if (InRange(levelNumber, data.size())) {
    LoadDataGame();
  } else {
    // Every level is done: nothing to build, but the menu still shows the
    // player's coins.
    Score(coin);
  }
  if (levelNumber == 5)
    for (engine::GameObject* letter : listOfLetterInScene)
      if (letter)
        if (auto* area = letter->GetComponent<engine::BoxCollider2D>()) area->SetEnabled(false);
}

void ContorllerLevel::LoadDataGame() {
  onLevelLoading.Invoke(levelNumber);
  if (textBtnStart) textBtnStart->text = StageLabel(levelNumber);
  if (managerSlot) managerSlot->CreatedSlotLetters(levelNumber);
  if (LevelCompleted()) {
    // Every word of the level was stored found but its win was not (stored
    // by an older build, or a save between the last word and the win wrote
    // this level again): the win is stored now, paid once, and its page
    // opens when the player opens the level from the menu.
    progress.StoreWin(levelNumber, rewardLevel, false);
  } else {
    WinLevel(levelNumber, creatWordsLevel ? creatWordsLevel->count : 0, seasonNumberGame);
  }
  LoadDataBankWord();
  RestoreBonusFromBank();
  LoadDataLetter();
  Score(coin);
  ShowBankButton(levelNumber);
  if (textScore) textScore->text = engine::ToPersianDigits(coin);
  SizelineAdditionalWords();
  CheckFullTextWord(wordTxet ? wordTxet->text : std::u16string());
}

void ContorllerLevel::LoadWordLevel() {
  ManagerSlot* board = managerSlot;
  // The stored progress of the board comes back into the core, and the
  // board shows what the core holds: found rows whole, hint letters alone.
  const Progress::BoardProgress stored = progress.StoredBoard(core.Key());
  for (const auto& word : stored.found) core.RestoreFound(word);
  for (const auto& hint : stored.hints)
    if (!core.RestoreHintCell(hint.row, hint.cell, hint.letter))
      engine::Log::Warning(core.Key().Name() + ": hint letter at row " + std::to_string(hint.row) + ", cell " +
                           std::to_string(hint.cell) + " is not on the board; not shown");
  for (const auto& word : stored.bonus) core.RestoreBonus(word);
  core.SettleRestored();
  const auto& rows = core.Rows();
  DataLevel* level = WorkingLevel(BoardInPlay(), "restoring found words");
  for (size_t k = 0; k < rows.size(); ++k) {
    if (rows[k].found) {
      if (board) board->ShowLetterInSlotInLoadWord(rows[k].word, true, BoardInPlay());
      if (level && k < level->wordslevels.size() && level->wordslevels[k]) level->wordslevels[k]->isShowWord = true;
      continue;
    }
    for (size_t c = 0; c < rows[k].shown.size(); ++c)
      if (rows[k].shown[c] && board) board->SlowLetterInHintINLoad(static_cast<int32_t>(k), static_cast<int32_t>(c));
  }
  if (creatWordsLevel) creatWordsLevel->count = core.FoundCount();
}

bool ContorllerLevel::LevelCompleted() const { return core.IsOpen() && core.Won(); }

void ContorllerLevel::WinCheck() { WinLevel(BoardInPlay(), core.FoundCount(), seasonNumberGame); }

void ContorllerLevel::HintPressed() {
  for (engine::GameObject* letter : listOfLetterInScene)
    if (letter)
      if (auto* area = letter->GetComponent<engine::BoxCollider2D>()) area->SetEnabled(true);
}

void ContorllerLevel::LoadDataLetter() {
  auto stored = SaveLetter::LoadLetterLevel();
  if (!stored) return;
  dataLetters = std::move(*stored);
}

void ContorllerLevel::WinLevel(int32_t levelNumber, int32_t count, int32_t /*seasonGame*/) {
  DataLevel* level = WorkingLevel(levelNumber, "win check");
  if (!level || levelNumber != BoardInPlay() || !core.Won() || count != core.FoundCount()) return;
  if (creatWordsLevel) creatWordsLevel->count = 0;
  // The win layer comes over the level at once, so that nothing beneath it
  // takes the pointer, but barely tinted: the finished board shows a moment
  // before the card opens over it.
  if (canvasWinPage) canvasWinPage->SetActive(true);
  SetWinShade(kWinShadeWhileBoardShows);
  if (winPage) {
    engine::Tween::Kill(*winPage);
    winPage->transform().localScale = {0, 0, 0};
    winPage->SetActive(true);
  }
  if (audioGamePlay) audioGamePlay->Stop();
  StartRoutine(OpenWinCard(levelNumber, ++winCardSerial_));
  if (PlayingDay()) {
    // The day's win was stored with its last word; the card says what it
    // paid (nothing for a day won before).
    const int32_t paid = RewardOfBoardInPlay();
    if (textNextLevel) textNextLevel->text = engine::ShapePersian(u"معمای " + engine::PersianCalendar::DayAndMonth(dayInPlay_));
    if (textRewardWin) textRewardWin->text = u"+" + engine::ToPersianDigits(paid);
    if (textScore) textScore->text = engine::ToPersianDigits(std::max<int64_t>(0, int64_t{coin} - paid));
    onDayWon.Invoke(dayInPlay_);
    return;
  }
  // Usually stored already, with the level's last word.
  progress.StoreWin(levelNumber, rewardLevel, false);
  if (textNextLevel) textNextLevel->text = engine::ToPersianDigits(levelNumber + 1LL) + kEndOfStageLabel;
  if (textRewardWin) textRewardWin->text = u"+" + engine::ToPersianDigits(rewardLevel);
  // The counter shows the coins before the reward; it runs up when the
  // reward's coin reaches it.
  if (textScore) textScore->text = engine::ToPersianDigits(std::max<int64_t>(0, int64_t{coin} - rewardLevel));
  if (creatWordsLevel) creatWordsLevel->AddAdditionaWordLevel();
}

engine::Routine ContorllerLevel::OpenWinCard(int32_t wonLevel, uint32_t serial) {
  co_await engine::WaitForSeconds(kWinCardDelay);
  // The level moved on, or its win layer went, while the board showed.
  if (serial != winCardSerial_ || wonLevel != BoardInPlay() || !canvasWinPage || !canvasWinPage->activeInHierarchy())
    co_return;
  if (prtecleBouseCoin) prtecleBouseCoin->SetActive(true);
  if (canvasWinPage)
    if (auto* shade = canvasWinPage->GetComponent<engine::Image>()) {
      const float full = winShadeAlpha_ >= 0 ? winShadeAlpha_ : shade->color.a;
      engine::Tween::To([shade] { return shade->color.a; }, [shade](float a) { shade->color.a = a; }, full,
                        kWinCardOpenSeconds)
          .SetTarget(*canvasWinPage);
    }
  if (!winPage) co_return;
  auto opened = [this] {
    ShowparticlesWin();
    onWin.Invoke();
  };
  // With less motion the card does not swell open: it fades in whole.
  if (engine::Tween::Shortened()) {
    winPage->transform().localScale = {1, 1, 1};
    engine::SetOpacity(*winPage, 0);
    engine::FadeTo(*winPage, 1, kWinCardOpenSeconds).OnComplete(opened);
    co_return;
  }
  engine::RestoreOpacity(*winPage);
  // The coin flight starts from the open card, where its coin and amount are.
  engine::Tween::Scale(*winPage, engine::Vec3{1, 1, 1}, kWinCardOpenSeconds).OnComplete(opened);
}

void ContorllerLevel::SetWinShade(float alpha) {
  auto* shade = canvasWinPage ? canvasWinPage->GetComponent<engine::Image>() : nullptr;
  if (!shade) return;
  if (winShadeAlpha_ < 0) winShadeAlpha_ = shade->color.a;
  engine::Tween::Kill(*canvasWinPage);
  shade->color.a = alpha;
}

void ContorllerLevel::ShowPlayLabels() {
  // A day's board shows its date where a level shows its number.
  const int64_t shown = PlayingDay() ? -2 - dayInPlay_ : levelNumber;
  if (textLevelInPlay && shownLevel_ != shown) {
    shownLevel_ = shown;
    textLevelInPlay->text = PlayingDay() ? engine::ShapePersian(engine::PersianCalendar::DayAndMonth(dayInPlay_))
                                         : engine::ToPersianDigits(levelNumber + 1LL) + u" " + kStageLabel;
  }
  if (shownPrice_ != costOfLetters) {
    shownPrice_ = costOfLetters;
    if (textHintPrice) textHintPrice->text = engine::ToPersianDigits(costOfLetters);
    if (textCellHintPrice) textCellHintPrice->text = engine::ToPersianDigits(ChosenCellPrice());
  }
}

void ContorllerLevel::ShowparticlesWin() {
  if (audioSourceMusicWin) audioSourceMusicWin->Play();
}

void ContorllerLevel::Score(int32_t coins) {
  if (textScore) textScore->text = engine::ToPersianDigits(coins);
}

void ContorllerLevel::CountScoreUp(int32_t from, float seconds) {
  if (!textScore) return;
  engine::GameObject& counter = textScore->gameObject();
  auto shown = std::make_shared<float>(static_cast<float>(from));
  engine::Text* text = textScore;
  // Once the counter shows the total (the level flow writes it when the
  // next level comes), it never counts back from it.
  const int32_t* total = &coin;
  engine::Tween::To([shown] { return *shown; },
                    [shown, text, total](float v) {
                      *shown = v;
                      if (text->text == engine::ToPersianDigits(*total)) return;
                      text->text = engine::ToPersianDigits(static_cast<long long>(v + 0.5f));
                    },
                    static_cast<float>(coin), seconds)
      .SetEase(engine::Ease::Linear)
      .SetTarget(counter)
      .OnComplete([this] { Score(coin); });
}

void ContorllerLevel::PosScore(int32_t coins) {
  if (textScore) textScore->text = engine::ToPersianDigits(coins);
  if (!textTewardAddition) return;
  textTewardAddition->SetActive(false);
  const engine::Vec3 target =
      postextTewardAdditionFrist ? postextTewardAdditionFrist->transform().position() : textTewardAddition->transform().position();
  engine::GameObject* label = textTewardAddition;
  engine::Tween::Move(*label, target, 0.01f).OnComplete([label] { label->SetActive(true); });
}

void ContorllerLevel::CheckFullTextWord(const std::u16string& wordtext) {
  if (verticalLayoutGroup) verticalLayoutGroup->SetEnabled(!wordtext.empty());
}

void ContorllerLevel::WriteState(nlohmann::ordered_json& out) const {
  using nlohmann::ordered_json;
  auto wordsOf = [](const std::vector<std::shared_ptr<Word>>& list) {
    ordered_json arr = ordered_json::array();
    for (const auto& w : list)
      if (w) arr.push_back({{"word", engine::ToUtf8(w->word)}, {"isShowWord", w->isShowWord}});
    return arr;
  };
  auto bankOf = [](const std::vector<std::shared_ptr<DataAdditionalWord>>& list) {
    ordered_json arr = ordered_json::array();
    for (const auto& a : list)
      if (a && a->additionalWords)
        arr.push_back({{"word", engine::ToUtf8(a->additionalWords->word)}, {"levelNumber", a->levelNumber}});
    return arr;
  };
  out["levelNumber"] = levelNumber;
  out["coin"] = coin;
  out["seasonNumberGame"] = seasonNumberGame;
  out["rewardLevel"] = rewardLevel;
  out["rewardAddition"] = rewardAddition;
  out["costOfLetters"] = costOfLetters;
  out["cilckButtonClose"] = cilckButtonClose;
  out["data"] = data.size();
  out["dayInPlay"] = dayInPlay_;
  out["tappedWordWaiting"] = tapWord_;
  auto foundBonus = ordered_json::array();
  for (const auto& w : core.FoundBonusWords()) foundBonus.push_back(engine::ToUtf8(w));
  out["foundBonus"] = std::move(foundBonus);
  if (const WorkingLevels& set = Levels(); InRange(BoardInPlay(), set.size()) && set[static_cast<size_t>(BoardInPlay())]) {
    const DataLevel& level = *set[static_cast<size_t>(BoardInPlay())];
    ordered_json current = ordered_json::object();
    current["stagesLetter"] = engine::ToUtf8(std::u16string(level.stagesLetter.begin(), level.stagesLetter.end()));
    current["wordslevels"] = wordsOf(level.wordslevels);
    current["PrepositionalWords"] = wordsOf(level.PrepositionalWords);
    out["currentLevel"] = std::move(current);
  } else {
    out["currentLevel"] = nullptr;
  }
  out["letterDatas"] = letterDatas.size();
  out["bankWord"] = bankOf(bankWord);
  out["tempBankWord"] = bankOf(tempBankWord);
  std::u16string selected;
  for (const auto& w : words) selected += w;
  out["words"] = engine::ToUtf8(selected);
  out["LoadWordsInGame"] = LoadWordsInGame.size();
  out["dataLetters"] = dataLetters.size();
  out["listOfLetterInScene"] = listOfLetterInScene.size();
  auto tray = ordered_json::array();
  for (const Letter* letter : tempLetters) {
    if (!letter) continue;
    const engine::Vec3 p = letter->transform().position();
    tray.push_back({{"myletter", engine::ToUtf8(std::u16string(1, letter->myletter))},
                    {"id", letter->id},
                    {"IsClicked", letter->IsClicked},
                    {"x", p.x},
                    {"y", p.y}});
  }
  out["tray"] = std::move(tray);
  out["additionalWordsNumber"] = additionalWordsNumber;
  out["resumeLevelIndex"] = ResumeLevelIndex();
  out["wordTxet"] = wordTxet ? ordered_json(engine::ToUtf8(wordTxet->text)) : ordered_json(nullptr);
  out["textScore"] = textScore ? ordered_json(engine::ToUtf8(textScore->text)) : ordered_json(nullptr);
  out["winPageOpen"] = winPage ? winPage->activeInHierarchy() : false;
}
