/*
 * Runs the game scene frame by frame and checks what the settings toolbar, the switches, the
 * dialogs, the wheel panel and the contact page do to it. A test stores a progress record, starts
 * the scene on the small level pack, presses named objects or feeds key frames, steps the time
 * their animations need, then reads object state, audio volumes and stored values. Anything the
 * scene reads at start, such as stored switches, the clock or the wheel's day, has to be in place
 * before the scene starts. Input, the quit request and the clock live outside the scene, so the
 * base fixture puts them back around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/device/UrlOpener.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/board/SlotLetter.h"
#include "game/save/ProfileSaverBinary.h"
#include "game/save/SaveDataLevel.h"
#include "game/shell/AudioGame.h"
#include "game/shell/ButtonSetting.h"
#include "game/shell/ContactUS.h"
#include "game/shell/ManagerLevel.h"
#include "game/tutorial/TutorialGame.h"
#include "game/wheel/State.h"
#include "game/wheel/WheelOfLuck.h"
#include "tests/support/WinBoard.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Pointer.h"

namespace {

// Three four-letter levels; the first holds two words.
InformtionWordsGame Pack() {
  // Level numbers count from zero, so the many tests that start on 1 play باد: three tray letters,
  // with باد as the first row of the board.
  InformtionWordsGame db;
  db.dataLevels.push_back(MakeLevel(u"کتاب", {u"کتاب", u"تاب"}));
  db.dataLevels.push_back(MakeLevel(u"باد", {u"باد", u"اب"}));
  db.dataLevels.push_back(MakeLevel(u"درست", {u"درست", u"دست"}));
  // These are the seven distinct letters of the words above; a level added with another letter
  // needs that letter here too.
  AddLetterPictures(db, u"کتابدرس");
  return db;
}

// Stands in for the platform's opener: it records the addresses in the order they are asked for
// and reports success, so a test can compare the whole list and no browser starts.
class FakeOpener : public engine::UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// Fixture for a whole scene. The helpers return references into the running scene, so one taken
// before a new StartOn or a restart must not be used after it.
class SettingsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Input::SetFrame(engine::InputState{});
    engine::App::ClearQuit();
  }
  // The input frame and the quit request are cleared on both sides of a test, so a key left down
  // or a requested quit cannot reach the next one. Real time comes back only after the base
  // teardown, which still runs on the test's clock.
  void TearDown() override {
    engine::Input::SetFrame(engine::InputState{});
    engine::App::ClearQuit();
    SceneFixture::TearDown();
    engine::Clock::UseRealTime();
    ProfileSaverBinary::UseDataFolder("");
  }

  // A run that starts on the stored level `index` with `coins`.
  void StartOn(int index, int coins = 100) {
    // Written before the scene starts, because the start is what picks the stored level and coins
    // up.
    SaveProgress(index, coins);
    StartScene(Pack());
  }
  void OpenLevel() {
    Press("buttonLevel");
    Steps(1);
  }

  ButtonSetting& Settings() { return *Linker().buttonSetting; }
  ManagerLevel& Flow() { return *scene_->FindComponent<ManagerLevel>(); }
  AudioGame& Audio() { return *Linker().audioGame; }
  // Throws with the name instead of handing back null, so a renamed object fails the test
  // readably. Tests also use it on objects that are switched off, so the lookup has to find
  // inactive ones too.
  engine::GameObject& Named(const std::string& name) {
    engine::GameObject* obj = scene_->Find(name);
    if (!obj) throw std::runtime_error("no object " + name);
    return *obj;
  }
  // Asks about the object together with its parents. Tests use activeSelf() instead where the
  // object's own flag matters, as for a button on a page that is hidden at that moment.
  bool Shown(const std::string& name) { return Named(name).activeInHierarchy(); }
  // Presses a button as the player does: it must be shown and enabled.
  void Press(const std::string& name) {
    // A failed ASSERT ends only this helper, not the calling test, which goes on with the failure
    // already recorded; later failures may just follow from this one.
    ASSERT_TRUE(TapAtRest(Named(name)));
  }
  // Turns seconds into frames at 60 a second, so 0.75 gives 45. The added half rounds to the
  // nearest frame; without it a product just under a whole number would be cut one frame short.
  void Seconds(float s) { Steps(static_cast<int>(s * 60 + 0.5f)); }
  // Whether `action` starts the click sound.
  template <class F>
  bool Clicks(F action) {
    // Stopped first so that a click still sounding from an earlier press cannot count for this
    // action.
    Audio().audioSourceClickButton->Stop();
    action();
    return Audio().audioSourceClickButton->isPlaying();
  }
  // Holds Escape for `frames` frames. The key counts as held in each of them but as going down
  // only in the first, like a real key. The empty input set at the end is seen at the next step,
  // so the release takes effect there.
  void HoldBackKey(int frames) {
    engine::InputState in;
    in.keyHeld[static_cast<int>(engine::KeyCode::Escape)] = true;
    for (int i = 0; i < frames; ++i) {
      in.keyDown[static_cast<int>(engine::KeyCode::Escape)] = i == 0;
      engine::Input::SetFrame(in);
      scene_->Step(1.f / 60);
    }
    engine::Input::SetFrame(engine::InputState{});
  }
  // The raw text rather than parsed values, so comparing it also catches a change in the record's
  // format or key order.
  std::string StoredProgress() { return engine::Prefs::GetString("SaveData"); }
};

TEST_F(SettingsTest, TheToolbarOpensOnceAndClosesOnce) {
  StartOn(1);  // a level without tutorial pages
  OpenLevel();
  ButtonSetting& s = Settings();
  EXPECT_TRUE(Shown("settingButton"));
  EXPECT_FALSE(Named("settingButtonBack").activeSelf());

  EXPECT_TRUE(Clicks([&] { Press("settingButton"); }));
  EXPECT_TRUE(s.onButton);
  EXPECT_FALSE(Named("settingButton").activeSelf());
  EXPECT_TRUE(Named("settingButtonBack").activeSelf());
  Seconds(0.75f);
  // The scale settles with z at 0 when the toolbar opens this way; after No on the exit dialog it
  // is expected at (1, 1, 1). The comparison is exact, so the animation must end on its target and
  // not near it.
  EXPECT_EQ(s.toolbar->transform().localScale, (engine::Vec3{1, 1, 0}));
  EXPECT_EQ(s.settingButtonBack->transform().localScale, (engine::Vec3{1, 1, 0}));

  // A second press only clicks.
  EXPECT_TRUE(Clicks([&] { s.ActiveButtonsSetting(); }));
  // The method was called directly because settingButton is hidden by now and Press would fail.
  // The ten frames give a wrongly restarted opening time to show up as a changed scale.
  Steps(10);
  EXPECT_TRUE(s.onButton);
  EXPECT_EQ(s.toolbar->transform().localScale, (engine::Vec3{1, 1, 0}));

  EXPECT_TRUE(Clicks([&] { Press("settingButtonBack"); }));
  EXPECT_FALSE(s.onButton);
  EXPECT_TRUE(Named("settingButton").activeSelf());
  EXPECT_FALSE(Named("settingButtonBack").activeSelf());
  Seconds(0.5f);
  EXPECT_EQ(s.toolbar->transform().localScale, (engine::Vec3{0, 0, 0}));

  // Closing a closed toolbar clicks and changes nothing.
  EXPECT_TRUE(Clicks([&] { s.DeactiveButtonsSetting(); }));
  EXPECT_FALSE(s.onButton);
  EXPECT_TRUE(Named("settingButton").activeSelf());
  EXPECT_FALSE(Named("settingButtonBack").activeSelf());
}

// What the switches say, and what every source of the scene must be set to
// by them: the three musics play while both are on, every other sound while
// sound is on.
struct Switches {
  bool music, sound;
};

// Adds the two switches to the fixture. ExpectSwitches compares the running scene with a wanted
// state and ExpectStored compares the saved values, so a test can tell a switch that was not
// applied from one that was not saved.
class SwitchTest : public SettingsTest {
 protected:
  // The level with its toolbar open, where the switches are.
  void OpenToolbar() {
    OpenLevel();
    Press("settingButton");
    Seconds(0.75f);
  }
  // Presses whichever of a switch and its crossed-out mark is shown.
  void Toggle(char which) {
    // The crossed-out mark being active means the switch is off, and then the mark takes the
    // press. 'M' is music and any other character is sound. The toolbar has to be open, since
    // Press needs a shown button.
    if (which == 'M') Press(Named("banMusicButton").activeSelf() ? "banMusicButton" : "musicButton");
    else Press(Named("banSoundButton").activeSelf() ? "banSoundButton" : "SoundButton");
  }
  // Every source's volume and both switches' looks, and what is stored.
  void ExpectSwitches(Switches want, const std::string& when) {
    SCOPED_TRACE(when);
    ButtonSetting& s = Settings();
    EXPECT_EQ(s.banMusicButton->activeSelf(), !want.music);
    EXPECT_EQ(s.musicButton->interactable, want.music);
    EXPECT_EQ(s.banSoundButton->activeSelf(), !want.sound);
    EXPECT_EQ(s.SoundButton->interactable, want.sound);
    // The loop below picks sources up from the scene, so a new effect is checked without a change
    // here. A new music must be added to this list, or it would be expected to play while music is
    // off.
    const engine::AudioSource* musics[] = {Audio().audioSourceMainMeun, Audio().audioGamePlay,
                                           Audio().audioSourceMusicWin};
    int sources = 0;
    for (engine::Component* c : scene_->Components())
      if (auto* source = dynamic_cast<engine::AudioSource*>(c)) {
        ++sources;
        const bool music = std::find(std::begin(musics), std::end(musics), source) != std::end(musics);
        // Sound rules over music. With music on and sound off each source is expected at 0, though
        // the music switch still looks on; with music off and sound on the three musics are at 0
        // and the others at 1.
        const bool heard = want.sound && (want.music || !music);
        EXPECT_EQ(source->volume, heard ? 1.f : 0.f) << source->gameObject().Path();
      }
    // Keeps the loop from passing because it found few sources or none: 5 + 1 + 2 + 1 = 9.
    EXPECT_GE(sources, 9) << "the game's five, the letter touch, the wheel's two and the bonus coin";
  }
  void ExpectStored(Switches want) {
    EXPECT_EQ(engine::Prefs::GetString("SettingMusic"), want.music ? "1" : "0");
    EXPECT_EQ(engine::Prefs::GetString("SettingSound"), want.sound ? "1" : "0");
  }
};

TEST_F(SwitchTest, AFirstRunHasMusicAndSoundOn) {
  StartOn(1);
  ExpectSwitches({true, true}, "at start");
  // The defaults apply without being written: a missing key means on, and starting the game alone
  // must not create one.
  EXPECT_FALSE(engine::Prefs::HasKey("SettingMusic"));
  EXPECT_FALSE(engine::Prefs::HasKey("SettingSound"));
  OpenToolbar();
  ExpectSwitches({true, true}, "in the level");
}

TEST_F(SwitchTest, SoundOffSilencesEveryEffectAndLeavesTheMusicSwitch) {
  StartOn(1);
  OpenToolbar();
  Press("SoundButton");
  ExpectSwitches({true, false}, "sound off");
  EXPECT_TRUE(Shown("musicButton")) << "the music switch still says on";
  EXPECT_FALSE(Named("banMusicButton").activeSelf());
  // Music off while silent, then sound on: the music stays off.
  Press("musicButton");
  Press("banSoundButton");
  // The music was switched off while nothing could be heard, so only now, with sound back, does it
  // show that the press was kept.
  ExpectSwitches({false, true}, "music off, sound on");
  EXPECT_EQ(Audio().audioGamePlay->volume, 0);
  EXPECT_EQ(Audio().audioSourceClickButton->volume, 1);
}

// Every order of up to three presses on the two switches, then a restart on
// the same data: the same marks and volumes come back, and a press after the
// restart is kept as well.
TEST_F(SwitchTest, EveryOrderOfSwitchingIsKeptAcrossARestart) {
  // Builds the orders from the bits of a counter, bit k choosing the k-th press. Length 2 with
  // bits = 1 has bit 0 set and bit 1 clear, which gives "SM".
  std::vector<std::string> orders;
  for (int length = 1; length <= 3; ++length)
    for (int bits = 0; bits < (1 << length); ++bits) {
      std::string order;
      for (int k = 0; k < length; ++k) order += (bits >> k & 1) ? 'S' : 'M';
      orders.push_back(order);
    }
  // 2 + 4 + 8 orders for the lengths 1, 2 and 3.
  ASSERT_EQ(orders.size(), 14u);
  for (const std::string& order : orders) {
    SCOPED_TRACE(order);
    // Each order needs an empty store, or the switches left by the previous one would be its
    // starting point. The store is closed before its folder goes, and dir_ is pointed at the new
    // folder before the store opens again.
    CloseStore();
    folder_.reset();
    dir_ = folder_.emplace().path();
    OpenStore();
    StartOn(1);
    const std::string progress = StoredProgress();
    OpenToolbar();
    Switches want{true, true};
    for (char press : order) {
      // `want` is flipped along with the press. For "MSM" music flips twice and sound once, ending
      // at music on and sound off.
      Toggle(press);
      (press == 'M' ? want.music : want.sound) ^= true;
    }
    ExpectSwitches(want, "after the presses");
    ExpectStored(want);
    EXPECT_EQ(StoredProgress(), progress) << "the progress record keeps its format and value";

    Restart();
    // Checked before the toolbar is opened, so the stored switches must be applied when the scene
    // starts and not when the switches are first shown.
    ExpectSwitches(want, "on the menu after the restart");
    OpenToolbar();
    ExpectSwitches(want, "in the level after the restart");
    Toggle('M');
    Toggle('S');
    want.music ^= true, want.sound ^= true;
    ExpectSwitches(want, "pressed after the restart");
    Restart();
    ExpectSwitches(want, "after a second restart");
    ExpectStored(want);
  }
}

// A stored value other than "1" or "0" counts as on, leaves the preferences and is kept among the
// damaged entries with its text. The valid "0" beside it must still be obeyed, so one bad value
// does not reset the other switch.
TEST_F(SwitchTest, ADamagedStoredSwitchIsSetAsideAndIsOn) {
  engine::Prefs::SetString("SettingMusic", "loud");
  engine::Prefs::SetString("SettingSound", "0");
  StartOn(1);
  EXPECT_TRUE(LogHas("SettingMusic: stored value \"loud\" is not 1 (on) or 0 (off)"));
  ExpectSwitches({true, false}, "at start");
  EXPECT_FALSE(engine::Prefs::HasKey("SettingMusic"));
  ASSERT_EQ(store_->Damaged().size(), 1u);
  EXPECT_EQ(store_->Damaged()[0].text, "loud");
}

TEST_F(SettingsTest, LeavingALevelShowsTheMenuAndTheNextOpeningRebuildsIt) {
  StartOn(1, 70);
  OpenLevel();
  ASSERT_EQ(Controller().levelNumber, 1);
  ASSERT_EQ(Words().CheckCorrectWord(u"باد", 1, 0), 1);
  Seconds(1);  // revealed
  ASSERT_TRUE(Row(0).isShowWord);
  // Taken after the word was found, so the comparison further down shows that leaving the level
  // writes nothing over the progress.
  const std::string stored = StoredProgress();
  std::vector<std::weak_ptr<void>> letters;
  // The list holds plain pointers and is emptied on leaving, so it cannot tell whether the letters
  // were destroyed. The weak tokens can: they expire with their objects.
  for (engine::GameObject* letter : Controller().listOfLetterInScene) letters.push_back(letter->LifeToken());
  ASSERT_EQ(letters.size(), 3u);

  Press("settingButton");
  Seconds(0.75f);
  Press("buttonExitLevel");
  EXPECT_TRUE(Shown("panleCloseGame"));
  EXPECT_TRUE(Shown("exitLevel"));
  EXPECT_FALSE(Flow().canvesScroe->activeSelf());
  // The dialog is shown at once but still slides in; the wait lets it come to rest before its
  // buttons are pressed.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Named("exitLevel").transform().localPosition.y, 1);

  EXPECT_TRUE(Clicks([&] { Press("buttonYesExitLevel"); }));
  // The label counts from one, so level 1 reads ۲. The word is spelled in joined letter forms in
  // display order, which is how the text component holds it.
  EXPECT_EQ(Flow().textBtnStart->text, u"۲ ﻪﻠﺣﺮﻣ");
  EXPECT_TRUE(Controller().cilckButtonClose);
  EXPECT_TRUE(Controller().listOfLetterInScene.empty());
  EXPECT_TRUE(Controller().tempLetters.empty());
  // Leaving clears the board itself. That makes the found word seen after the next opening proof
  // of a rebuild and not a leftover.
  EXPECT_FALSE(Row(0).isShowWord);
  for (SlotLetter* cell : Row(0).letters) {
    EXPECT_FALSE(cell->IsShowLetter);
    EXPECT_FALSE(cell->haveLetter);
  }
  EXPECT_FALSE(Settings().onButton);
  EXPECT_TRUE(Shown("pageSelectLevel"));
  EXPECT_FALSE(Named("pageGameLevel").activeSelf());
  EXPECT_TRUE(Shown("buttonLevel"));
  EXPECT_TRUE(Shown("buttonCoinFree"));
  EXPECT_TRUE(Named("settingButton").activeSelf());
  EXPECT_FALSE(Named("settingButtonBack").activeSelf());
  EXPECT_FALSE(Shown("panleCloseGame"));
  EXPECT_FALSE(Linker().tutorialGame->panleTutorial->activeSelf());
  EXPECT_TRUE(Audio().audioSourceMainMeun->isPlaying());
  EXPECT_FALSE(Audio().audioGamePlay->isPlaying()) << "the level music goes with the level";
  Seconds(0.5f);
  // The dialog's panel was hidden at the press, but the box is switched off only later, so it is
  // checked after the wait.
  EXPECT_FALSE(Named("exitLevel").activeSelf());
  EXPECT_EQ(Settings().toolbar->transform().localScale, (engine::Vec3{0, 0, 0}));
  // The tray letters are gone, and nothing stored has changed.
  for (const auto& gone : letters) EXPECT_TRUE(gone.expired());
  EXPECT_EQ(StoredProgress(), stored);

  // The rebuild path: the same level with its found word back on the board.
  Press("buttonLevel");
  Steps(1);
  EXPECT_EQ(Controller().levelNumber, 1);
  EXPECT_TRUE(Shown("pageGameLevel"));
  EXPECT_FALSE(Shown("pageSelectLevel"));
  EXPECT_EQ(Controller().listOfLetterInScene.size(), 3u);
  EXPECT_EQ(Row(0).word, u"باد");
  EXPECT_TRUE(Row(0).isShowWord);
  for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(Row(0).letters.at(k)->IsShowLetter) << k;
  EXPECT_EQ(Words().count, 1);
}

// The toolbar opened and closed once, then the hint or the move button: the
// settings button must still open the toolbar (and reach the exit dialog).
TEST_F(SettingsTest, TheSettingsButtonStillOpensTheToolbarAfterAHintOrAMove) {
  // Each button gets its own scene, so the second pass does not start with a toolbar the first one
  // left open.
  for (const char* button : {"hintButton", "moveButton"}) {
    SCOPED_TRACE(button);
    StartOn(1);
    OpenLevel();
    Press("settingButton");
    Seconds(0.75f);
    Press("settingButtonBack");
    Seconds(0.5f);
    Press(button);
    Seconds(1.5f);
    Press("settingButton");
    EXPECT_TRUE(Settings().onButton);
    Seconds(0.75f);
    Press("buttonExitLevel");
    EXPECT_TRUE(Shown("exitLevel"));
  }
}

TEST_F(SettingsTest, NoOnTheExitDialogKeepsTheLevel) {
  StartOn(1);  // a level without tutorial pages
  OpenLevel();
  Press("settingButton");
  Seconds(0.75f);
  Press("buttonExitLevel");
  Seconds(0.5f);
  EXPECT_TRUE(Clicks([&] { Press("buttonNoExitLevel"); }));
  EXPECT_FALSE(Shown("panleCloseGame"));
  EXPECT_FALSE(Controller().cilckButtonClose);
  EXPECT_TRUE(Named("pageGameLevel").activeSelf());
  Seconds(0.5f);
  EXPECT_FALSE(Named("exitLevel").activeSelf());
  // Y 1000 is the resting place away from the screen; the dialog slides between there and 1.
  EXPECT_FLOAT_EQ(Named("exitLevel").transform().localPosition.y, 1000);
  Seconds(0.3f);  // the toolbar's 0.75 s are over
  // 0.5 s and 0.3 s make 0.8 s since No, just past the 0.75 s the toolbar needs. It was open
  // before the dialog, so it has to come back open.
  EXPECT_EQ(Settings().toolbar->transform().localScale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(Controller().listOfLetterInScene.size(), 3u);
}

// The coin counter hides under the leave-level dialog; it must be there
// again on the menu after Yes, and in the level after No.
TEST_F(SettingsTest, TheCoinCounterComesBackAfterTheLeaveLevelDialog) {
  StartOn(1, 70);
  ASSERT_TRUE(Shown("canvesScroe")) << "the menu shows the coins";
  OpenLevel();
  Press("settingButton");
  Seconds(0.75f);
  Press("buttonExitLevel");
  Seconds(0.5f);
  Press("buttonYesExitLevel");
  Seconds(0.5f);
  EXPECT_TRUE(Shown("pageSelectLevel"));
  EXPECT_TRUE(Shown("canvesScroe")) << "back on the menu";
  // Same 70 coins as at the start, in Persian digits: the counter must return with its value and
  // not merely be visible.
  EXPECT_EQ(Controller().textScore->text, u"۷۰");

  OpenLevel();
  EXPECT_TRUE(Shown("canvesScroe"));
  Press("settingButton");
  Seconds(0.75f);
  Press("buttonExitLevel");
  Seconds(0.5f);
  Press("buttonNoExitLevel");
  EXPECT_TRUE(Shown("pageGameLevel"));
  EXPECT_TRUE(Shown("canvesScroe")) << "still in the level";
}

TEST_F(SettingsTest, TheBackKeyInALevelAsksToGoBackToTheMenu) {
  StartOn(1);
  OpenLevel();
  // Thirty frames are half a second of holding, so the dialog has to survive the key staying down
  // and not only a short tap.
  HoldBackKey(30);
  EXPECT_TRUE(Shown("exitLevel"));
  EXPECT_FALSE(Named("pageMassageCloseGame").activeSelf()) << "the game is closed from the menu";
  Seconds(0.5f);
  Press("buttonNoExitLevel");
  EXPECT_TRUE(Shown("pageGameLevel"));
  EXPECT_TRUE(Shown("canvesScroe"));
  Seconds(0.8f);
  // The counterpart of pressing No with the toolbar open: the dialog came from the key here, so No
  // must not open a toolbar the player had closed.
  EXPECT_EQ(Settings().toolbar->transform().localScale, (engine::Vec3{0, 0, 0})) << "the toolbar was not open";
  EXPECT_FALSE(Shown("exitLevel"));

  HoldBackKey(1);
  Seconds(0.5f);
  Press("buttonYesExitLevel");
  EXPECT_TRUE(Shown("pageSelectLevel"));
  EXPECT_FALSE(Named("pageGameLevel").activeSelf());
  EXPECT_TRUE(Controller().cilckButtonClose);
  Seconds(0.5f);

  // On the menu the back key asks whether to close the game.
  HoldBackKey(1);
  EXPECT_TRUE(Shown("pageMassageCloseGame"));
  EXPECT_FALSE(Named("exitLevel").activeSelf());
}

// Leaving from the win page would leave it over the menu: there the back
// key still asks whether to close the game.
TEST_F(SettingsTest, OverTheWinPageTheBackKeyAsksToCloseTheGame) {
  StartOn(1);
  OpenLevel();
  FindEveryBoardWord(Controller());
  Steps(kWinShowsAfterFrames);
  ASSERT_TRUE(Shown("canvasWinPage"));
  HoldBackKey(1);
  EXPECT_FALSE(Named("exitLevel").activeSelf());
  EXPECT_TRUE(Shown("pageMassageCloseGame"));
  EXPECT_TRUE(Shown("canvasWinPage"));
}

TEST_F(SettingsTest, TheBackKeyHoldsTheCloseGameDialogAndNoSendsItAway) {
  StartOn(0);
  EXPECT_FALSE(Shown("panleCloseGame"));
  HoldBackKey(1);
  EXPECT_TRUE(Shown("panleCloseGame"));
  EXPECT_TRUE(Shown("pageMassageCloseGame"));
  EXPECT_FALSE(Named("exitLevel").activeSelf());
  HoldBackKey(40);  // every frame held starts the slide to world Y 1 again
  EXPECT_TRUE(Shown("pageMassageCloseGame"));
  Steps(30);  // released: the last slide ends there, and the box stays
  EXPECT_TRUE(Shown("pageMassageCloseGame"));
  EXPECT_NEAR(Named("pageMassageCloseGame").transform().position().y, 1, 1e-3);

  Press("buttonNoCloseGame");
  EXPECT_FALSE(Named("panleCloseGame").activeSelf());
  EXPECT_FALSE(Named("pageMassageCloseGame").activeSelf());
  // The box is already inactive here, yet it still has to reach world Y 1500 within these 18
  // frames, ready for the next slide in.
  Seconds(0.3f);
  EXPECT_NEAR(Named("pageMassageCloseGame").transform().position().y, 1500, 1e-2);
  EXPECT_FALSE(engine::App::QuitRequested());
}

TEST_F(SettingsTest, YesSavesLevelAndCoinsWithSeasonZeroAndQuits) {
  // The last value is not zero, so the seasonGame of 0 expected below cannot simply be what was
  // stored before.
  SaveProgress(2, 55, 4);
  StartScene(Pack());
  // Differs from the stored 55, so finding 80 in the record shows that the coins in play are
  // saved.
  Controller().coin = 80;
  HoldBackKey(1);
  Press("buttonYesCloseGame");
  EXPECT_EQ(StoredProgress(), R"({"Coin":80,"levelNumber":2,"seasonGame":0})");
  EXPECT_TRUE(engine::App::QuitRequested());
}

TEST_F(SettingsTest, QuittingOnTheWinPageKeepsTheNextLevelStored) {
  StartOn(0, 30);
  OpenLevel();
  Controller().rewardLevel = 10;
  FindEveryBoardWord(Controller());
  Steps(kWinShowsAfterFrames);
  // 30 coins and a reward of 10 make 40, and level 0 becomes 1: the win is stored as soon as its
  // page shows. Quitting from that page must then leave the record alone and not put the won level
  // back.
  ASSERT_EQ(StoredProgress(), R"({"Coin":40,"levelNumber":1,"seasonGame":0})");
  HoldBackKey(1);
  Press("buttonYesCloseGame");
  EXPECT_EQ(StoredProgress(), R"({"Coin":40,"levelNumber":1,"seasonGame":0})");

  // The next run opens the next level, not the won one.
  Restart();
  EXPECT_EQ(Controller().levelNumber, 1);
  EXPECT_EQ(Row(0).word, u"باد");
  EXPECT_FALSE(Row(0).isShowWord);
}

TEST_F(SettingsTest, QuittingAfterMovingOnStoresTheLevelInPlay) {
  StartOn(0, 30);
  OpenLevel();
  FindEveryBoardWord(Controller());
  Steps(kWinShowsAfterFrames);
  // Moves on from the win page to the next level, so the level in play and the stored one agree
  // again before the quit.
  Flow().PickingTable();
  Steps(1);
  ASSERT_EQ(Controller().levelNumber, 1);
  Settings().ButtonYesCloseGame();
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, 1);
}

TEST_F(SettingsTest, TheWheelPanelOpensASecondAfterStartOnAnUnpaidDay) {
  wheelSpunToday_ = false;
  // A fixed time, so the day the wheel checks does not depend on when the test runs.
  engine::Clock::Set(*engine::Clock::ParseIso("2024-02-14T10:00:00"));
  StartOn(0);
  engine::GameObject& panel = Named("panleWheelOfLuck");
  // 58 frames and then 60 enclose one second at 60 frames a second, leaving a frame of slack for
  // where the wait begins.
  Steps(58);
  EXPECT_FALSE(panel.activeSelf());
  Steps(2);
  EXPECT_TRUE(panel.activeSelf());
  Seconds(1);
  EXPECT_NEAR(Named("pageWheel").transform().position().y, 0, 1e-3);
}

TEST_F(SettingsTest, TheWheelPanelStaysClosedWhenTodayIsPaid) {
  engine::Clock::Set(*engine::Clock::ParseIso("2024-02-14T10:00:00"));  // day 45
  ProfileSaverBinary::UseDataFolder(dir_.string());
  // The record is keyed by the day of the year: 31 days of January and 14 of February give 45. It
  // must be saved before the scene starts, as the wheel reads it there.
  ProfileSaverBinary().Save({{"45", 45}});
  StartOn(0);
  ASSERT_TRUE(scene_->FindComponent<WheelOfLuck>()->isSave);
  // Well past the one second after which the panel opens on an unpaid day.
  Seconds(3);
  EXPECT_FALSE(Named("panleWheelOfLuck").activeSelf());
}

TEST_F(SettingsTest, ThePayoutClosesThePanelFromTheSettingsComponent) {
  wheelSpunToday_ = false;
  engine::Clock::Set(*engine::Clock::ParseIso("2024-02-14T10:00:00"));
  StartOn(0);
  Seconds(1.1f);
  ASSERT_TRUE(Named("panleWheelOfLuck").activeSelf());
  const size_t before = Settings().RunningRoutines();
  WheelOfLuck& wheel = *scene_->FindComponent<WheelOfLuck>();
  // Leaves the reward state directly, without a spin. Exactly one more routine on the settings
  // component shows that this component runs the delayed closing.
  wheel.stateReward->OnExit(&wheel.gameObject());
  EXPECT_EQ(Settings().RunningRoutines(), before + 1);
  Seconds(4);
  EXPECT_FALSE(Named("panleWheelOfLuck").activeSelf());
}

TEST_F(SettingsTest, TheLowCoinAndExtraWordPanelsClose) {
  StartOn(1, 0);
  OpenLevel();
  Board().HintShowLetter(u"");  // no coins: the low-coin page opens
  Seconds(0.3f);
  ASSERT_TRUE(Shown("panleMassegeLowCoin"));
  Press("buttonCloseLowCoin");
  EXPECT_FALSE(Shown("panleMassegeLowCoin"));
  Seconds(0.5f);
  // The panel is hidden at the press while the page inside still shrinks, so its height is read
  // only after the animation.
  EXPECT_FLOAT_EQ(Named("pageMassegeLowCoin").transform().localScale.y, 0);

  // Opened by hand, because only the closing button is under test.
  Controller().panleAdditionalWords->SetActive(true);
  EXPECT_TRUE(Clicks([&] { Press("buttonClosePanelAdditionalWords"); }));
  EXPECT_FALSE(Controller().panleAdditionalWords->activeSelf());
}

TEST_F(SettingsTest, TheContactPageOpensEachAddressAndClosesInTwoSteps) {
  StartOn(0);
  FakeOpener opener;
  // The component gets a plain pointer to a local object, so the address buttons may be pressed
  // only while this test body runs.
  scene_->FindComponent<ContactUS>()->urlOpener = &opener;

  Press("buttonContact");
  EXPECT_TRUE(Shown("panleCoutact"));
  EXPECT_TRUE(Shown("contaut"));
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Named("contaut").transform().localPosition.y, 0);

  Press("buttonEitaa");
  Press("buttonRubika");
  Press("buttonTelegram");
  // Compares the whole list, so a wrong order, a repeated opening or a missing one fails as well.
  EXPECT_EQ(opener.opened, (std::vector<std::string>{buildsettings::kContactEitaa, buildsettings::kContactRubika,
                                                     buildsettings::kContactTelegram}));

  Press("buttonCloseContaut");
  EXPECT_FALSE(Named("contaut").activeSelf());
  EXPECT_TRUE(Named("panleCoutact").activeSelf());
  // With the frame of the press this makes 29, one short of half a second, and two more make 31.
  // The page goes at once and the panel behind it only after that half second.
  Steps(28);  // and the frame the press landed in
  EXPECT_TRUE(Named("panleCoutact").activeSelf());
  Steps(2);
  EXPECT_FALSE(Named("panleCoutact").activeSelf());
  EXPECT_FLOAT_EQ(Named("contaut").transform().localPosition.y, 1000);
}

}  // namespace
