// A swipe belongs to the tray only while nothing lies over it: under the win
// page, a dialog or a panel the letters take nothing, and nothing is judged
// or stored.
#include <functional>

#include "engine/input/Input.h"
#include "engine/text/Utf.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventSystem.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/SavedWords.h"
#include "tests/play/PlayFixture.h"

namespace {

// Eight plain levels before the one played, so that it is past the levels
// with guides and shows the bank button.
constexpr int32_t kPlayed = 10;

InformtionWordsGame PackPlayedAt(std::shared_ptr<DataLevel> played) { return PackAfter(kPlayed, std::move(played)); }

// The tray ا ب ر: بار = 1 0 2, ابر = 0 1 2, را = 2 0 (an extra word).
std::shared_ptr<DataLevel> TwoWords() { return MakeLevel(u"ابر", {u"بار", u"ابر"}, {u"را"}); }

class CoveredTrayTest : public PlayFixture {
 protected:
  void PlayTwoWords(int32_t coins = 100) {
    SaveProgress(kPlayed, coins);
    Play(PackPlayedAt(TwoWords()));
  }
  size_t StoredFinds() {
    auto stored = SavedWords::LoadWordLevel();
    return stored ? stored->size() : 0;
  }
  size_t StoredBankFinds() {
    size_t n = 0;
    if (auto stored = SaveDataBankWord::LoadTempBankWordLevel())
      for (const auto& e : *stored) n += e && e->additionalWords && e->additionalWords->isShowWord;
    return n;
  }
  // A swipe made while something covers the tray: no letter is taken while
  // the finger moves, and its release judges and stores nothing.
  void ExpectSwipeTakesNothing(const std::vector<int>& path, const std::string& what) {
    SCOPED_TRACE(what);
    const WordCheck before = static_cast<WordCheck>(State()["tureWord"].get<int32_t>());
    const size_t finds = StoredFinds(), bank = StoredBankFinds();
    Drag(path);
    EXPECT_EQ(Selected(), u"");
    EXPECT_TRUE(Line().points.empty());
    EXPECT_TRUE(Controller().wordTxet->text.empty());
    for (size_t i = 0; i < Controller().tempLetters.size(); ++i) EXPECT_FALSE(LetterAt(static_cast<int>(i)).IsClicked);
    Release();
    Steps(12);
    EXPECT_EQ(State()["tureWord"].get<int32_t>(), static_cast<int32_t>(before));
    EXPECT_EQ(StoredFinds(), finds);
    EXPECT_EQ(StoredBankFinds(), bank);
    EXPECT_TRUE(Words().listAdditionaWords.empty());
  }
  nlohmann::ordered_json State() {
    nlohmann::ordered_json s;
    Words().WriteState(s);
    return s;
  }
};

// The win page, in the moment the finished board shows and once its card
// is open: the extra word and the board word swiped beneath it take nothing.
TEST_F(CoveredTrayTest, UnderTheWinPageASwipeTakesNothingAndStoresNothing) {
  PlayTwoWords();
  Swipe({1, 0, 2});
  Swipe({0, 1, 2});  // the last word: the win
  ASSERT_TRUE(Controller().canvasWinPage->activeInHierarchy());
  ASSERT_LT(Controller().winPage->transform().localScale.x, 0.01f) << "the card is still to open";
  const int32_t coins = Controller().coin;
  const auto stored = engine::Prefs::GetString("SaveWord");
  ExpectSwipeTakesNothing({2, 0}, "while the finished board shows");
  Steps(60);
  ASSERT_FLOAT_EQ(Controller().winPage->transform().localScale.x, 1);
  ExpectSwipeTakesNothing({2, 0}, "with the card open");
  ExpectSwipeTakesNothing({1, 0, 2}, "a board word with the card open");
  EXPECT_EQ(engine::Prefs::GetString("SaveWord"), stored);
  EXPECT_EQ(Controller().coin, coins);
  // The next level takes swipes again.
  Click("buttonNextLevel");
  Steps(70);
  ASSERT_EQ(Controller().levelNumber, kPlayed + 1);
  Swipe({0, 1, 2});  // دست on the tray د س ت
  EXPECT_EQ(State()["tureWord"].get<int32_t>(), kWordNewOnBoard);
}

struct Cover {
  const char* name;
  int32_t coins;
  std::function<void(CoveredTrayTest&)> open;
  const char* close;  // the button that takes the page away
};
void PrintTo(const Cover& c, std::ostream* os) { *os << c.name; }

class CoveredTrayPages : public CoveredTrayTest, public ::testing::WithParamInterface<Cover> {
 public:
  void Press(const std::string& button) { Click(button); }
  void Key(engine::KeyCode k) {
    engine::InputState in;
    in.keyDown[static_cast<int>(k)] = in.keyHeld[static_cast<int>(k)] = true;
    testsupport::PointerFrame(*scene_, in);
    Steps(60);
  }
};

TEST_P(CoveredTrayPages, UnderAPageASwipeTakesNothingUntilThePageCloses) {
  const Cover& cover = GetParam();
  PlayTwoWords(cover.coins);
  cover.open(*this);
  ExpectSwipeTakesNothing({2, 0}, "an extra word");
  ExpectSwipeTakesNothing({1, 0, 2}, "a board word");
  EXPECT_FALSE(Row(0).isShowWord);
  Click(cover.close);
  Steps(60);
  Swipe({2, 0});
  EXPECT_EQ(State()["tureWord"].get<int32_t>(), kWordNewInBank) << "the uncovered tray takes swipes again";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CoveredTrayPages,
    ::testing::Values(
        Cover{"SettingsLeaveLevel", 100,
              [](CoveredTrayTest& t) {
                auto& p = static_cast<CoveredTrayPages&>(t);
                p.Press("settingButton");
                p.Press("buttonExitLevel");
              },
              "buttonNoExitLevel"},
        Cover{"BackKeyLeaveLevel", 100,
              [](CoveredTrayTest& t) { static_cast<CoveredTrayPages&>(t).Key(engine::KeyCode::Escape); },
              "buttonNoExitLevel"},
        Cover{"BankPanel", 100, [](CoveredTrayTest& t) { static_cast<CoveredTrayPages&>(t).Press("ghandon"); },
              "buttonClosePanelAdditionalWords"},
        Cover{"LowCoinPage", 30, [](CoveredTrayTest& t) { static_cast<CoveredTrayPages&>(t).Press("hintButton"); },
              "buttonCloseLowCoin"}),
    [](const ::testing::TestParamInfo<Cover>& info) { return std::string(info.param.name); });

// A page that comes over the tray while the finger is down (one that opens
// on its own, as the daily wheel does) ends the swipe: nothing is judged.
TEST_F(CoveredTrayTest, APageOpeningDuringASwipeEndsItUnjudged) {
  PlayTwoWords();
  Drag({2, 0});
  ASSERT_EQ(Selected(), u"را");
  Controller().panleAdditionalWords->SetActive(true);
  Hold(TrayLetter(0).transform().position());
  EXPECT_EQ(Selected(), u"");
  EXPECT_TRUE(Line().points.empty());
  Controller().panleAdditionalWords->SetActive(false);
  Hold(TrayLetter(1).transform().position());
  EXPECT_EQ(Selected(), u"") << "the rest of that swipe is not taken up again";
  Release();
  Steps(12);
  EXPECT_EQ(State()["tureWord"].get<int32_t>(), kWordNotChecked);
  EXPECT_EQ(StoredBankFinds(), 0u);
}

// The gate must not keep the tray from a real swipe: in play nothing of the
// interface lies over a letter, whatever the tray's shape, with the bank and
// its payout shown.
class UncoveredTray : public PlayFixture, public ::testing::WithParamInterface<std::u16string> {};

TEST_P(UncoveredTray, NothingOfTheInterfaceLiesOverALetter) {
  const std::u16string letters = GetParam();
  SaveProgress(kPlayed, 100);
  Play(PackPlayedAt(MakeLevel(letters, {letters})));
  Controller().buttonAdditionalWord->SetActive(true);
  ASSERT_EQ(Controller().listOfLetterInScene.size(), letters.size());
  for (size_t i = 0; i < letters.size(); ++i) {
    const engine::Vec3 at = TrayLetter(static_cast<int>(i)).transform().position();
    const engine::GameObject* over = engine::EventSystem::HitTest(*scene_, at);
    EXPECT_EQ(over, nullptr) << "letter " << i << " lies under " << over->Path();
  }
  Controller().buttonAdditionalWord->SetActive(false);
  std::vector<int> all;
  for (size_t i = 0; i < letters.size(); ++i) all.push_back(static_cast<int>(i));
  Swipe(all);
  EXPECT_TRUE(Row(0).isShowWord);
}

INSTANTIATE_TEST_SUITE_P(Shapes, UncoveredTray,
                         ::testing::Values(u"ابر", u"ابرد", u"ابردس", u"ابردست", u"ابردستک", u"ابردستکم"),
                         [](const ::testing::TestParamInfo<std::u16string>& info) {
                           return "Letters" + std::to_string(info.param.size());
                         });

}  // namespace
