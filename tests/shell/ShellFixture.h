#pragma once
// The game scene on a pack of many small levels, started on a stored level,
// with what the shell's tests look at.
#include <string>

#include "engine/core/GameObject.h"
#include "game/save/SaveDataLevel.h"
#include "game/shell/ManagerLevel.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/WinBoard.h"

// `count` levels; even levels hold three letters, odd ones four, so that the
// tray tells which level is built.
inline InformtionWordsGame ManyLevels(int count) {
  InformtionWordsGame db;
  for (int i = 0; i < count; ++i)
    db.dataLevels.push_back(i % 2 == 0 ? MakeLevel(u"باد", {u"باد", u"اب"}) : MakeLevel(u"کتاب", {u"کتاب", u"تاب"}));
  AddLetterPictures(db, u"ابتدک");
  return db;
}

class ShellFixture : public PlayFixture {
 protected:
  // Starts a run on the stored level `index` with `coins`.
  void StartOn(int index, int levels, int coins = 100) {
    SaveProgress(index, coins);
    StartScene(ManyLevels(levels));
  }
  ManagerLevel& Flow() { return *scene_->FindComponent<ManagerLevel>(); }
  bool Active(const std::string& name) { return Named(name).activeInHierarchy(); }
  // Wins the current level: every word found through the word check, and
  // the moment until the win page comes.
  void WinCurrent() {
    FindEveryBoardWord(Controller());
    Steps(kWinShowsAfterFrames);
  }
  void Seconds(float s) { Steps(static_cast<int>(s * 60 + 0.5f)); }
};
