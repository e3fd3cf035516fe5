// Level after level by the next-level button: what a finished level built
// (its tray letters, its rows, their tweens and routines, its extra words in
// the bank) goes or is used again when the next level opens, so the scene
// after many levels is the scene after a few. The scene owns every object,
// so a level's leftovers are no leak the sanitizer sees: they are counted.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "tests/play/PlayFixture.h"

namespace {

// One level's shape: its tray, and its board words as swipes over the tray
// (each word is the tray letters along its swipe).
struct Shape {
  std::u16string tray;
  std::vector<std::vector<int>> words;
};

// Four shapes, played round and round: trays of 3, 5, 8 and 4 letters (each
// way the tray is laid out), boards of one to three rows.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {u"بتد", {{0, 1, 2}}},
      {u"رسکمن", {{0, 1, 2, 3, 4}, {1, 0}}},
      {u"ابتدرسک", {{0, 1, 2, 3, 4, 5, 6}, {2, 3, 4}, {6, 5}}},
      {u"منوه", {{0, 1, 2, 3}, {3, 2}}},
  };
  return shapes;
}

std::u16string Spelled(const Shape& s, const std::vector<int>& path) {
  std::u16string word;
  for (int i : path) word += s.tray.at(static_cast<size_t>(i));
  return word;
}

constexpr int32_t kFirstPlayed = 10;  // past the guided first levels
constexpr int kRounds = 3;

// Plain levels up to the first one played, then the shapes `kRounds` times
// over, each with an extra word for the bank, then one level to go on to.
InformtionWordsGame RoundsOfShapes() {
  InformtionWordsGame db;
  for (int32_t i = 0; i < kFirstPlayed; ++i) db.dataLevels.push_back(MakeLevel(u"باد", {u"باد"}));
  for (int r = 0; r < kRounds; ++r)
    for (const Shape& s : Shapes()) {
      std::vector<std::u16string> words;
      for (const auto& path : s.words) words.push_back(Spelled(s, path));
      db.dataLevels.push_back(MakeLevel(s.tray, words, {Spelled(s, {1, 0, 2})}));
    }
  db.dataLevels.push_back(MakeLevel(u"دست", {u"دست"}));
  AddLetterPictures(db, u"ابتدرسکمنوهی");
  return db;
}

// What the scene holds with a level open and at rest.
struct Held {
  size_t objects = 0;
  size_t components = 0;
  size_t tweens = 0;
  size_t routines = 0;
  size_t trayObjects = 0;  // objects tagged as tray letters, hidden ones too
  size_t bankEntries = 0;
  bool operator==(const Held&) const = default;
};

void PrintTo(const Held& h, std::ostream* os) {
  *os << "{objects " << h.objects << ", components " << h.components << ", tweens " << h.tweens << ", routines "
      << h.routines << ", tray objects " << h.trayObjects << ", bank entries " << h.bankEntries << "}";
}

class LevelsPlayedTest : public PlayFixture {
 protected:
  Held Count() {
    Held h;
    scene_->ForEachObject([&h](engine::GameObject&) { ++h.objects; });
    const auto components = scene_->Components();
    h.components = components.size();
    for (const engine::Component* c : components) h.routines += c->RunningRoutines();
    h.tweens = scene_->Tweens().ActiveCount();
    for (const engine::GameObject* g : scene_->FindWithTag("Letter", true))
      h.trayObjects += g != Controller().perfabsSpriteLetter;  // the template every letter is made from
    h.bankEntries = Controller().bankWord.size();
    return h;
  }
  void Next() {
    Steps(40);  // the win page has grown into place
    Click("buttonNextLevel");
    Steps(70);  // the clouds, then the next level behind them
    Steps(180);  // the clouds gone and the tray at rest
  }
};

TEST_F(LevelsPlayedTest, AfterRoundsOfLevelsTheSceneHoldsWhatItHeldAfterTheFirst) {
  SaveProgress(kFirstPlayed, 100);
  Play(RoundsOfShapes());
  Steps(180);
  std::vector<Held> held;
  const size_t levels = Shapes().size() * kRounds;
  for (size_t n = 0; n < levels; ++n) {
    const Shape& shape = Shapes()[n % Shapes().size()];
    ASSERT_EQ(Controller().levelNumber, kFirstPlayed + static_cast<int32_t>(n));
    held.push_back(Count());
    // Only this level's letters are in the tray, none hidden behind it.
    ASSERT_EQ(Controller().listOfLetterInScene.size(), shape.tray.size()) << "level " << n;
    EXPECT_EQ(held.back().trayObjects, shape.tray.size()) << "level " << n;
    for (const auto& path : shape.words) Swipe(path);
    Next();
  }
  // Each shape again, rounds later: the same scene, to the object.
  for (size_t n = Shapes().size(); n < levels; ++n)
    EXPECT_EQ(held[n], held[n % Shapes().size()]) << "level " << n << " against level " << n % Shapes().size();
}

}  // namespace
