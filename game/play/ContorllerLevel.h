#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "game/board/BoardHost.h"
#include "game/core/LevelCore.h"
#include "game/data/DataAdditionalWord.h"
#include "game/data/DataLevel.h"
#include "game/data/DeepCopy.h"
#include "game/data/LetterData.h"
#include "game/data/WorkingLevels.h"
#include "game/save/DataLetter.h"
#include "game/save/DataWords.h"
#include "game/save/Progress.h"
#include "game/save/ProgressCopy.h"
#include "game/core/WordCheck.h"

namespace engine {
class GameObject;
class Transform;
class Text;
class Image;
class VerticalLayoutGroup;
class AudioSource;
class Animator;
}  // namespace engine
struct InformtionWordsGame;
class CreatWordsLevel;
class ManagerSlot;
class Letter;
class LevelWord;
class DrawLineRenderer;
class IProfileSave;
class IProfileLoad;
class LevelCreator;

// The level in play: level number, coins, the working copy of the levels,
// the tray letters, the letters being selected and the extra-word bank. It
// restores the stored level at start and runs the win.
class ContorllerLevel : public engine::Component, public BoardHost {
  // Not cloned: its progress names below refer to its own progress.
  ENGINE_COMPONENT_NOCLONE(ContorllerLevel)
 public:
  // The player's progress; the scene builder hands it to whoever pays,
  // spends or stores. The level number, the coins, the season, the bank and
  // the found-word list below are its values under the level's own names.
  Progress progress;

  engine::GameObject* perfabsSpriteLetter = nullptr;
  engine::Transform* posLetetr = nullptr;
  InformtionWordsGame* informtionWordsGame = nullptr;
  // Where the levels are read from; without one, the database's own list.
  const LevelFile* levelFile = nullptr;
  // The daily puzzle's boards (a level file beside the pack), or none.
  const LevelFile* dailyFile = nullptr;
  // The board in play and its rules. Every view of the level listens to it;
  // the progress store is told each event.
  LevelCore core;
  engine::GameObject* trayGame = nullptr;
  CreatWordsLevel* creatWordsLevel = nullptr;
  engine::GameObject* perfabPlaceCorrectLetters = nullptr;
  engine::GameObject* boradCorrectLetters = nullptr;
  // The levels, each made when it is first asked for (see WorkingLevels).
  WorkingLevels data;
  // The daily puzzle's boards, made the same way.
  WorkingLevels daily;
  std::vector<std::shared_ptr<LetterData>> letterDatas;
  ManagerSlot* managerSlot = nullptr;
  engine::Text* wordTxet = nullptr;
  engine::Image* backWordText = nullptr;
  engine::GameObject* canvasWinPage = nullptr;
  engine::GameObject* winPage = nullptr;
  int32_t& levelNumber = progress.levelNumber;
  engine::VerticalLayoutGroup* verticalLayoutGroup = nullptr;
  engine::GameObject* point = nullptr;
  bool cilckButtonClose = false;
  std::vector<std::shared_ptr<DataAdditionalWord>>& bankWord = progress.bankWord;
  std::vector<std::shared_ptr<DataAdditionalWord>>& tempBankWord = progress.tempBankWord;
  int32_t bankWordNumber = 0;
  std::vector<Letter*> tempLetters;
  std::vector<engine::GameObject*> listOfLetterInScene;
  std::vector<engine::GameObject*> postionLetterInScene;
  std::vector<int32_t> x;
  int32_t& coin = progress.coin;
  int32_t& seasonNumberGame = progress.seasonGame;
  std::vector<LevelWord*> levelWords;
  engine::GameObject* bankWordPos = nullptr;
  engine::GameObject* ghandon = nullptr;
  engine::Text* textScore = nullptr;
  engine::AudioSource* audioLine = nullptr;
  engine::GameObject* particleBank = nullptr;
  engine::GameObject* lineAdditionalWords = nullptr;
  engine::GameObject* panleAdditionalWords = nullptr;
  engine::GameObject* buttonAdditionalWord = nullptr;
  engine::Text* textAdditionalWords = nullptr;
  std::shared_ptr<IProfileSave> SaveProfile;
  std::shared_ptr<IProfileLoad> LoadProfile;
  engine::GameObject* prtecleBouseCoin = nullptr;
  engine::Text* textNextLevel = nullptr;
  engine::Animator* ashghe = nullptr;
  engine::GameObject* lightAdditionalWord = nullptr;
  int32_t rewardLevel = 0;
  int32_t rewardAddition = 40;
  int32_t costOfLetters = 0;
  engine::GameObject* textTewardAddition = nullptr;
  engine::GameObject* postextTewardAdditionFrist = nullptr;
  engine::GameObject* postextTewardAdditionSecond = nullptr;

 private:
  std::vector<std::u16string> letters;
  std::vector<std::u16string> words;

 public:
  std::vector<std::shared_ptr<DataWords>>& LoadWordsInGame = progress.foundWords;
  std::vector<std::shared_ptr<DataLetter>> dataLetters;

 private:
  int32_t countT = 0;
  // Level index → its words before folding, kept when a level is folded.
  std::map<int32_t, std::vector<std::u16string>> spelledWords;

 public:
  std::vector<std::shared_ptr<DataAdditionalWord>> dataBankWords;

 private:
  int32_t additionalWordsNumber = 0;

 public:
  DrawLineRenderer* drawLineRenderer = nullptr;

  // Scene-set references: the tray positions' holder, the menu's start
  // label, the sounds, the buttons and pages of the shell and the tutorial
  // that the tray shows and hides.
  LevelCreator* levelCreator = nullptr;
  engine::Text* textBtnStart = nullptr;
  engine::AudioSource* audioSourceClickButton = nullptr;
  engine::AudioSource* audioSourceMusicWin = nullptr;
  engine::AudioSource* audioGamePlay = nullptr;
  engine::GameObject* hintButton = nullptr;
  engine::GameObject* moveButton = nullptr;
  engine::GameObject* settingButton = nullptr;
  engine::GameObject* settingButtonBack = nullptr;
  engine::GameObject* toolbar = nullptr;
  engine::GameObject* diplayeButtonHelpeTutorialMove = nullptr;
  engine::GameObject* panleTutorial = nullptr;
  // The tutorial's touch gate for the first level: while the level number is
  // 0 the tray takes touch only while it is true.
  const bool* showTutorial = nullptr;

  // The released word's outcome, shown over the word label: a copy of the
  // label (`wordOutcome`, its background and text) that shakes for a
  // non-word, flies to the bank for an extra word and swells for a board
  // word; before the bank button is shown, `bankBadge` stands in for it.
  engine::GameObject* wordOutcome = nullptr;
  engine::Image* wordOutcomeBack = nullptr;
  engine::Text* wordOutcomeText = nullptr;
  engine::GameObject* bankBadge = nullptr;
  // The outcome's mark on the copy of the label, shown while `outcomeMarks`
  // (a setting) is on; the picture of each outcome's mark.
  engine::Image* wordOutcomeMark = nullptr;
  bool outcomeMarks = true;
  static const char* OutcomeMark(WordCheck outcome);
  // The win page's "+N" beside its coin: the reward the level paid.
  engine::Text* textRewardWin = nullptr;
  // The level in play ("Stage 12") and the price of one hint letter on the
  // hint button, kept up to date while a level is in play.
  engine::Text* textLevelInPlay = nullptr;
  engine::Text* textHintPrice = nullptr;
  engine::Text* textCellHintPrice = nullptr;
  // The payout beside the bank on the level page: its waiting count out of
  // ten and what it pays; the bank page's count, bar (scaled along X from
  // its left end) and payout button.
  engine::Text* textPayoutCount = nullptr;
  engine::Text* textPayoutCoins = nullptr;
  engine::Text* textBankPageCount = nullptr;
  engine::GameObject* bankPageBar = nullptr;
  engine::GameObject* buttonBankPayout = nullptr;
  engine::Text* textBankPayout = nullptr;
  // The bank page's list of the bonus words found on the board in play.
  engine::Text* textBankPageWords = nullptr;

  // Going up: the layers above listen.
  engine::Event<int32_t> onLevelLoading;  // the stored level is being built (its number)
  engine::Event<> onWin;                  // the win page opens
  engine::Event<> onLettersRotated;       // the move button dealt the letters anew
  engine::Event<> onToolbarClosed;        // the move button closed the toolbar
  engine::Event<int64_t> onDayWon;        // a daily board was won (its day number)

  // The daily puzzle. A day's board is played on the level page like a
  // level, from the daily set, and never moves the campaign: `levelNumber`
  // stays the campaign's level while it is open.
  bool HasDailyBoards() const { return !daily.empty(); }
  // The board of day `day` in the daily set: the same for every player.
  int32_t DailyIndex(int64_t day) const;
  // Opens the board of `day` on the level page (tray and board) and returns
  // false when there is no daily set.
  bool OpenDay(int64_t day);
  // Leaves the day's board: the campaign's level is what the page builds next.
  void CloseDay();
  bool PlayingDay() const { return dayInPlay_ >= 0; }
  // What winning the board in play paid: the level's reward, or what the
  // day's win paid (nothing for a day won before).
  int32_t RewardOfBoardInPlay() const {
    if (!PlayingDay()) return rewardLevel;
    return progress.lastDailyPayout.paid ? progress.lastDailyPayout.coins : 0;
  }
  int64_t DayInPlay() const { return dayInPlay_; }
  // The board in play: the campaign's level, or the day's index in the
  // daily set; and its key in the store.
  int32_t BoardInPlay() const;
  BoardKey KeyInPlay() const;
  // Today's day number on the local clock.
  static int64_t Today();

  void Awake() override;
  void Start() override;
  // The swipe input, then the bank glow.
  void Update() override;

  void GetGameDataFromDatabase();
  void ReplaceAWithAleph(int32_t levleNumber);
  // A level word as the level file spells it (with "آ"), for the board to
  // show; matching uses the folded word. Empty when there is no such word.
  std::u16string SpelledWord(int32_t levleNumber, size_t wordIndex) const override;
  // The board word of a level whose bare letters are `bare`, as written;
  // empty when there is none.
  std::u16string WrittenBoardWord(int32_t levleNumber, const std::u16string& bare) const;
  void RemoveRepityWordsLevel(int32_t levleNumber);
  void LoadDataGame();
  void LoadWordLevel();
  void LoadDataLetter();
  void WinLevel(int32_t levelNumber, int32_t count, int32_t seasonGame);
  void ShowparticlesWin();
  void Score(int32_t coins);
  void PosScore(int32_t coins);
  // The coin counter runs up from `from` to the coins in hand.
  void CountScoreUp(int32_t from, float seconds);
  void CheckFullTextWord(const std::u16string& wordtext);

  // The letter tray.
  void InitLetterTrayLevel(int32_t LevelNumber);
  void ArrangeTheThreeLettersInTriangle(int32_t levelNumber);
  void ArrangeTheFourLettersInlozenge(int32_t levelNumber);
  void ArrangeTheFiveLettersInPentagon(int32_t levelNumber);
  void ArrangeTheSixLettersInACircle(int32_t levelNumber);
  void ArrangeLettersInCircle(int32_t levelNumber);
  void CreatedlettersInTray(int32_t levelNumber, engine::Vec3 Pos, int32_t i);
  // Bound to the move button: gather the letters, deal them out anew, spin.
  void RotateLettersInScene();
  engine::Routine OffRotateLettersInScene();
  engine::Routine MoveLetter();
  void Shuffle(std::vector<engine::Vec2>& list);

  // The swipe and the selection line.
  void touchInput();
  void DrawLine(engine::Vec3 touchPosition, bool isTouchedAnyLetter, engine::Color color);
  void DrawLineBack(bool HadTouchedAnyLetter, engine::Color color, const engine::RaycastHit2D& hit2D);
  std::u16string MergeLetter(const std::vector<std::u16string>& letter) const;
  // Shows what the released word (in display form) turned out to be.
  void ShowWordOutcome(WordCheck outcome, const std::u16string& word, const std::u16string& shown);
  engine::Routine ResetParametrsAfterUserFingerUp();
  // True when a press at this world point belongs to the tray: the tray is
  // uncovered and no part of the interface (a button, a page) is there to
  // take the press.
  bool TrayTakesPointerAt(engine::Vec3 world);
  // True when a button (or a part of one) is under the world point.
  bool OnButton(engine::Vec3 world);
  // True while the level in play is not won and no page, dialog or the win
  // page lies over the tray.
  bool TrayUncovered();
  void ResetScaleOfLetter();
  void ResetLine();
  void ResetLinePonit();
  // The selected letters of the swipe in progress, in selection order.
  const std::vector<std::u16string>& SelectedLetters() const { return words; }
  // Letters tapped one by one wait as a word: a tap on the word label sends
  // it, and so does a pause this long without a press.
  static constexpr float kTapSendPause = 1.5f;
  bool TappedWordWaiting() const { return tapWord_; }
  // Drops the word being tapped, unjudged (the letters moved, a page came).
  void ClearTappedWord();

  // The extra-word bank.
  void LoadDataBankWord();
  void ConvertTheWordToCoin(int32_t count);
  void CountAdditionalWord();
  void SizelineAdditionalWords();
  void TurnExtraWordsIntoCoins();
  void ShowPageAdditionalWords();
  // The bonus words found on the board in play, as the level writes them,
  // in the level's order.
  std::vector<std::u16string> FoundBonusWordsWritten() const;
  // The bank page's list in display form, or a line saying none is found yet.
  static std::u16string BankPageWordLines(const std::vector<std::u16string>& words);
  void ShowBankButton(int32_t levelNumber);
  // The bar's share of a conversion for `waiting` words: full at ten.
  static float BankBarFill(int32_t waiting);

  // The win check, for a board just built or opened again: a board found
  // complete opens its win page.
  void WinCheck();
  // True when every word of the board in play is found.
  bool LevelCompleted() const;

  // The level index a stored progress record should carry now: the current
  // level, or the next one once the current level has been won, so that a
  // record written between a win and the next level never moves stored
  // progress back.
  int32_t ResumeLevelIndex() const { return progress.ResumeLevelIndex(); }

  // The first level from `from` on that can be won (see Winnable.h); each
  // level passed over is logged once, with the reason. The level count when
  // none is left: every level is done.
  int32_t NextPlayableLevel(int32_t from) const;

  template <class T>
  static auto DeepCopy(const T& item) {
    return DeepCopyGraph(item);
  }

  // The board's host.
  const WorkingLevels& Levels() const override { return PlayingDay() ? daily : data; }
  const std::vector<std::shared_ptr<LetterData>>& LetterPictures() const override { return letterDatas; }
  int32_t LevelInPlay() const override { return BoardInPlay(); }
  int32_t CoinsInHand() const override { return coin; }
  void PrepareLevel(int32_t n) override;
  void RestoreFoundWords() override { LoadWordLevel(); }
  const LevelCore& Core() const override { return core; }
  void HintPressed() override;
  void RevealHintLetter() override;
  // A chosen cell costs twice a hint letter: the player picks the letter.
  int32_t ChosenCellPrice() const override { return 2 * costOfLetters; }
  void RevealChosenCell(int32_t row, int32_t cell) override;

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;

 private:
  // The level `n` of the working copy, or nullptr (with a log line naming
  // `what`) when there is no such level.
  DataLevel* WorkingLevel(int32_t n, const char* what) const;
  void CreateProfileStores();
  // Clears the mark of one waiting word in the bank's second copy.
  void ClearWaitingMark(const std::shared_ptr<DataAdditionalWord>& entry);
  void ScaleLetter(engine::GameObject& letter, float scale, float duration);
  // Puts the line, the label and the letters back for the next swipe.
  void ClearSwipe();
  // The bank's count and payout as the page and the payout button show them.
  void ShowBankState(int32_t waiting);
  // The level and hint-price labels, set again only when what they show
  // changes.
  void ShowPlayLabels();
  // The finished board shows a moment before the win card opens over it.
  engine::Routine OpenWinCard(int32_t wonLevel, uint32_t serial);
  void SetWinShade(float alpha);

  // A swipe is in progress: it started on the tray (see TrayTakesPointerAt).
  bool swipeOn_ = false;
  // A press and release on one letter, without the finger going onto
  // anything else, is a tap: the letter is added to (or, when it was the
  // last, taken off) the word that waits for the next tap.
  void BeginPress(engine::Vec3 world);
  bool EndPressAsTap(engine::Vec3 world);
  void WaitOnTappedWord();
  // The selected letters judged, as a released swipe is.
  void JudgeSelection(engine::Vec3 lineEnd);
  void DropFingerPoint();
  engine::Vec3 LastLetterPoint(engine::Vec3 otherwise) const;
  bool OnWordLabel(engine::Vec3 world) const;
  bool tapWord_ = false;
  // The hint letter being told is a chosen cell's (its own price).
  bool revealingChosenCell_ = false;
  engine::GameObject* pressedObject_ = nullptr;
  bool pressDragged_ = false;
  size_t lettersAtPress_ = 0;
  float tapIdle_ = 0;
  // The reset after a judged word is still to come (its routine's serial).
  bool resetPending_ = false;
  uint32_t resetSerial_ = 0;
  int64_t shownLevel_ = -1;
  int32_t shownPrice_ = -1;
  // Each win's card; a card still waiting for an older win does not open.
  uint32_t winCardSerial_ = 0;
  // The day whose board is open, or -1 while the campaign is in play.
  int64_t dayInPlay_ = -1;
  // The store's side of the core's events.
  void OnRowFound(const LevelCore::FoundRow& found);
  void OnBonusWord(const std::u16string& word);
  void OnHintLetter(const LevelCore::HintCell& hint);
  // The win page comes when the last word's letters show.
  engine::Routine WinAfterReveal(uint32_t serial);
  uint32_t winSerial_ = 0;
  // The bank's found words of the board in play, once the bank is read.
  void RestoreBonusFromBank();
  // The spelled words of the daily set's boards, apart from the levels'.
  std::map<int32_t, std::vector<std::u16string>> spelledDayWords_;
  // The win layer's shade as the scene made it (negative: not read yet).
  float winShadeAlpha_ = -1;
  // Whether board `n` of the campaign (or of the daily set) can be won,
  // judged once a run; the first judgement of a board that cannot be won is
  // logged.
  bool CanBeWon(bool day, int32_t n) const;
  mutable std::map<std::pair<bool, int32_t>, bool> canBeWon_;
  // The last day's board looked up, and its index.
  mutable int64_t dailyDay_ = INT64_MIN;
  mutable int32_t dailyIndex_ = -1;
};
