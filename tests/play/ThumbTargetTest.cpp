// Every button a player can press on a phone takes a fingertip's press: a
// square of 44 CSS px around its centre reaches that button and no other,
// upright on the common phones and, in a level, held sideways too.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/DailyPuzzle.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/ScreenRect.h"

namespace {

struct Phone {
  int w, h;  // CSS px
};
// Upright: the narrowest common phone and two of the most common ones.
const Phone kUpright[] = {{360, 800}, {390, 844}, {412, 915}};
// Sideways, where a level plays: the same phones and the smallest the
// browser page lets play sideways.
const Phone kSideways[] = {{800, 360}, {844, 390}, {915, 412}, {810, 385}};

std::string Label(Phone p) { return std::to_string(p.w) + "x" + std::to_string(p.h); }

engine::Button* ButtonAt(engine::GameObject* g) {
  for (; g; g = g->parent())
    if (auto* b = g->GetComponent<engine::Button>()) return b;
  return nullptr;
}

bool Collapsed(const engine::GameObject& g) {
  for (const engine::GameObject* p = &g; p; p = p->parent())
    if (std::abs(p->transform().localScale.x) < 1e-5f || std::abs(p->transform().localScale.y) < 1e-5f) return true;
  return false;
}

class ThumbTargetTest : public PlayFixture {
 protected:
  void Turn(Phone p) {
    phone_ = p;
    engine::Input::SetFrame(testsupport::NoInput(engine::ReferenceWidthFor(p.w, p.h)));
    Steps(2);
  }
  // CSS px per reference-screen unit: the screen fits the phone's width
  // upright (a phone is narrower than the screen's shape), its height
  // sideways.
  float CssPerUnit() const {
    const float refW = engine::ReferenceWidthFor(phone_.w, phone_.h);
    return std::min(phone_.w / refW, phone_.h / engine::Camera::kScreenHeight);
  }
  bool PressReaches(engine::Vec3 screen, const engine::Button& b) {
    return ButtonAt(engine::EventSystem::HitTest(*scene_, engine::EventSystem::ScreenToWorld(screen))) == &b;
  }
  // Looks at every button that shows now and is not under a page over it:
  // presses at the centre and the corners of a 44 px square around it all
  // reach it. A press at its centre that another button takes is a fault
  // too. `where` names the state for the messages.
  void EveryButtonTakesAThumb(const std::string& where) {
    const float half = 22 / CssPerUnit();
    std::vector<engine::Button*> buttons;
    for (size_t i = 0; i < scene_->roots().size(); ++i) Collect(*scene_->roots()[i], buttons);
    for (engine::Button* b : buttons) {
      engine::GameObject& g = b->gameObject();
      const engine::Vec3 c = engine::EventSystem::ScreenCentre(g);
      engine::GameObject* top = engine::EventSystem::HitTest(*scene_, engine::EventSystem::ScreenToWorld(c));
      if (!top) continue;  // off the screen, or scrolled out of its window
      engine::Button* atCentre = ButtonAt(top);
      if (atCentre != b) {
        // Under a page or a shade, it is not pressable now; but the margin
        // of another button around its picture must not take its centre.
        const ScreenBox seen = ScreenRect(*top);
        const bool covered = seen.x0 <= c.x && c.x <= seen.x1 && seen.y0 <= c.y && c.y <= seen.y1;
        EXPECT_TRUE(covered) << where << ": a press at the centre of " << g.name << " goes to "
                             << top->name << " beside it";
        continue;
      }
      checked_.insert(g.name);
      for (float dx : {-half, half})
        for (float dy : {-half, half})
          EXPECT_TRUE(PressReaches({c.x + dx, c.y + dy, 0}, *b))
              << where << ": " << g.name << " misses a press " << dx * CssPerUnit() << "," << dy * CssPerUnit()
              << " CSS px from its centre, which goes to "
              << [&] {
                   auto* o = engine::EventSystem::HitTest(*scene_, engine::EventSystem::ScreenToWorld({c.x + dx, c.y + dy, 0}));
                   return o ? o->Path() : std::string("nothing");
                 }();
    }
  }
  void Collect(engine::GameObject& g, std::vector<engine::Button*>& out) {
    if (!g.activeSelf() || Collapsed(g)) return;
    // A typing keyboard's keys sit closer than a fingertip, as on any phone.
    if (g.name == "keyboard") return;
    if (auto* b = g.GetComponent<engine::Button>(); b && b->interactable) out.push_back(b);
    for (const auto& child : g.children()) Collect(*child, out);
  }
  // Opens with a press, waits until what it opens has come to rest, looks.
  void Open(const std::string& button, const std::string& where) {
    Click(button);
    Steps(90);
    EveryButtonTakesAThumb(where);
  }
  // Closes with a press and waits until what it closes has gone.
  void Close(const std::string& button) {
    Click(button);
    Steps(90);
  }
  void ExpectChecked(std::initializer_list<const char*> names) {
    for (const char* n : names) EXPECT_TRUE(checked_.count(n)) << n << " was looked at";
  }

  Phone phone_{390, 844};
  std::set<std::string> checked_;
};

InformtionWordsGame BigLevel() {
  return PackAfter(11, MakeLevel(u"کتابدار", {u"کتاب", u"دار", u"باد", u"تاب", u"کار", u"دربار"}));
}

TEST_F(ThumbTargetTest, UprightEveryButtonOfTheMenuAndItsPagesTakesAThumb) {
  wheelSpunToday_ = false;  // the wheel opens first
  SaveProgress(11, 500);
  StartScene(BigLevel());
  for (Phone p : kUpright) {
    SCOPED_TRACE(Label(p));
    Turn(p);
    Steps(200);  // the wheel slides in
    EveryButtonTakesAThumb("wheel");
  }
  Click("spinerButton");
  Steps(420);  // the spin, then its closer can be pressed
  for (Phone p : kUpright) {
    SCOPED_TRACE(Label(p));
    Turn(p);
    EveryButtonTakesAThumb("wheel spun");
  }
  wheelSpunToday_ = true;  // and is spun: the menu comes back to the front
  Restart();
  Steps(60);
  for (Phone p : kUpright) {
    SCOPED_TRACE(Label(p));
    Turn(p);
    EveryButtonTakesAThumb("menu");
    Open("buttonSignIn", "sign-in");
    Close("buttonBackSignIn");
    Open("buttonContact", "contact");
    Close("buttonCloseContaut");
    Open("buttonTransfer", "transfer");
    Open("buttonExportCode", "the code to copy");
    Close("buttonBackTransfer");
    Open("buttonImportCode", "a code to paste");
    Close("buttonBackImport");
    Close("pageTransferClose");
    Open("buttonCrossword", "crossword");
    Close("buttonBackCrossword");
    scene_->FindComponent<DailyPuzzle>()->OpenCalendar();
    Steps(60);
    EveryButtonTakesAThumb("calendar");
    Close("buttonCloseCalendar");
  }
  ExpectChecked({"spinerButton", "startLevel", "buttonLevel", "buttonCoinFree", "buttonSignIn", "buttonContact",
                 "buttonTransfer", "buttonCrossword", "loginButton", "buttonBackSignIn", "buttonCloseContaut",
                 "buttonTelegram", "pageTransferClose", "buttonImportFile", "buttonCopyCode", "buttonCheckImport",
                 "buttonBackCrossword", "buttonCloseCalendar"});
  // The days that can be played (today and the days before it this month).
  EXPECT_TRUE(std::any_of(checked_.begin(), checked_.end(), [](const std::string& n) { return n.rfind("calendarDay_", 0) == 0; }));
}

TEST_F(ThumbTargetTest, UprightAndSidewaysEveryButtonOfTheLevelsPagesTakesAThumb) {
  std::vector<Phone> phones(std::begin(kUpright), std::end(kUpright));
  phones.insert(phones.end(), std::begin(kSideways), std::end(kSideways));
  SaveProgress(11, 500);
  Play(BigLevel());
  Named("ghandon").SetActive(true);
  for (Phone p : phones) {
    SCOPED_TRACE(Label(p));
    Turn(p);
    Named("buttonAdditionalWord").SetActive(true);  // as when ten words wait
    EveryButtonTakesAThumb("level");
    Open("settingButton", "toolbar");
    Open("buttonExitLevel", "leave the level?");
    Close("buttonNoExitLevel");
    Close("settingButtonBack");
    Open("ghandon", "bank page");
    Close("buttonClosePanelAdditionalWords");
    Controller().coin = 0;
    Open("hintButton", "too few coins");
    Close("buttonCloseLowCoin");
    Controller().coin = 500;
  }
  ExpectChecked({"hintButton", "moveButton", "ghandon", "buttonAdditionalWord", "settingButton", "musicButton",
                 "SoundButton", "buttonExitLevel", "settingButtonBack", "buttonYesExitLevel", "buttonNoExitLevel",
                 "buttonClosePanelAdditionalWords", "buttonCloseLowCoin"});
}

TEST_F(ThumbTargetTest, UprightAndSidewaysTheWelcomesButtonsTakeAThumb) {
  std::vector<Phone> phones(std::begin(kUpright), std::end(kUpright));
  phones.insert(phones.end(), std::begin(kSideways), std::end(kSideways));
  Play(PackAfter(0, MakeLevel(u"باد", {u"باد", u"اب"})));
  Steps(200);  // the welcome comes 2 s after the level opens
  for (Phone p : phones) {
    SCOPED_TRACE(Label(p));
    Turn(p);
    EveryButtonTakesAThumb("welcome");
  }
  Click("buttonNextOne");
  Steps(90);
  for (Phone p : phones) {
    SCOPED_TRACE(Label(p));
    Turn(p);
    EveryButtonTakesAThumb("welcome's second page");
  }
  ExpectChecked({"buttonNextOne", "buttonClosePageTwo"});
}

}  // namespace
