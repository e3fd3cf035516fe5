#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/StoreFault.h"
#include "game/save/SaveDataLevel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Progress;

// The strip at the top of the screen that tells the player about the store.
// When saves cannot be stored (a read-only folder, a full disk, a lock, a
// damaged file) it says so and why; after a few seconds, or a tap, it folds
// into a small badge at the foot of the screen, which stays until writing
// works again (a tap on it opens the strip again); then the strip says that
// everything is stored. At start it tells what was recovered or lost when
// the store or the progress record was found damaged, or that saves a last
// run could not store are stored now; a tap closes that.
class StoreNotice : public engine::Component {
  ENGINE_COMPONENT(StoreNotice)
 public:
  engine::GameObject* banner = nullptr;
  engine::Text* textTitle = nullptr;
  engine::Text* textReason = nullptr;
  engine::GameObject* badge = nullptr;
  Progress* progress = nullptr;  // its Load tells where the record came from

  void Start() override;
  void Update() override;
  // The strip's button.
  void Close();
  // The badge's button: the not-saving strip again.
  void Expand();

  // The texts shown, as a reader reads them.
  static std::u16string NotSavingTitle();
  static std::u16string FaultReason(engine::StoreFault fault);
  static std::u16string BadgeText();
  // What a start tells; both empty when there is nothing to tell.
  struct Lines {
    std::u16string title, detail;
  };
  // `takenBack`: saves a last run could not store were taken back.
  static Lines StartLines(const engine::StoreRepair& repair, RecordOrigin origin, bool takenBack, int32_t level,
                          int32_t coins);
  // The line over the close-game question while saves wait.
  static std::u16string CloseWarning();

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;

 private:
  void Show(const std::u16string& title, const std::u16string& detail);
  void Hide();
  void Fold();
  engine::StoreFault shownFault_ = engine::StoreFault::None;
  std::u16string title_, detail_;
  float startNoticeLeft_ = 0;  // seconds a start notice still shows
  float savedNoteLeft_ = 0;    // seconds the "saved again" line still shows
  float unfoldedLeft_ = 0;     // seconds the not-saving strip shows before it folds
};
