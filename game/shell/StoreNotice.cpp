/*
 * Tells the player, through a banner and a badge, what became of saved progress. Start turns the
 * repair report and the record's origin into a notice that closes itself. Update then polls the
 * store's fault: a new one opens the banner, and its end brings a short saved-again note. Three
 * countdowns share the one banner, so a leftover count could close a later message early.
 */
#include "game/shell/StoreNotice.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/play/StageLabel.h"
#include "game/save/Progress.h"

namespace {
constexpr float kStartNoticeSeconds = 12;
constexpr float kSavedNoteSeconds = 4;
constexpr float kUnfoldedSeconds = 6;  // the not-saving notice in full, before it folds
}  // namespace

std::u16string StoreNotice::NotSavingTitle() { return u"پیشرفت فعلاً ذخیره نمی‌شود"; }

std::u16string StoreNotice::FaultReason(engine::StoreFault fault) {
  using engine::StoreFault;
  switch (fault) {
    case StoreFault::ReadOnly: return u"پروندهٔ ذخیره یا پوشهٔ آن فقط‌خواندنی است.";
    case StoreFault::Full: return u"فضای حافظهٔ دستگاه پر است.";
    case StoreFault::Locked: return u"برنامهٔ دیگری پروندهٔ ذخیره را قفل کرده است.";
    case StoreFault::Damaged: return u"پروندهٔ ذخیره آسیب دیده است.";
    case StoreFault::Io: return u"حافظهٔ دستگاه در خواندن یا نوشتن خطا داد.";
    case StoreFault::None:
    case StoreFault::Other: break;
  }
  return u"نوشتن در پروندهٔ ذخیره ممکن نشد.";
}

std::u16string StoreNotice::CloseWarning() { return u"پیشرفت هنوز ذخیره نشده است!"; }

std::u16string StoreNotice::BadgeText() { return NotSavingTitle(); }

// Only one message is told, and the first match wins: the record's own fate, then a rebuilt file,
// then a file that could not be rebuilt, then saves taken back. The level is an index, so 0 reads
// as level 1.
StoreNotice::Lines StoreNotice::StartLines(const engine::StoreRepair& repair, RecordOrigin origin, bool takenBack,
                                           int32_t level, int32_t coins) {
  const std::u16string where =
      u"مرحلهٔ " + engine::ToPersianDigits(level + 1LL) + u" با " + engine::ToPersianDigits(coins) + u" سکه";
  switch (origin) {
    case RecordOrigin::LastGood: {
      // The record comes back from its copy; other values a rebuild could
      // not read are lost.
      bool otherLost = false;
      // The record's own key does not count as a loss here, since that record came back from its
      // copy.
      for (const std::string& key : repair.missedKeys) otherLost = otherLost || key != SaveDataLevel::kKey;
      return {otherLost ? u"بخشی از پیشرفت از دست رفت" : u"پیشرفت ذخیره‌شده آسیب دیده بود",
              u"آخرین نسخهٔ سالم برگشت: " + where + u"."};
    }
    case RecordOrigin::Lost:
      return {u"پیشرفت ذخیره‌شده آسیب دیده بود", u"نسخهٔ سالمی نماند؛ بازی از مرحلهٔ ۱ آغاز می‌شود."};
    case RecordOrigin::Stored:
    case RecordOrigin::FirstRun:
      break;
  }
  const std::u16string rebuilt = u"پروندهٔ ذخیره آسیب دیده بود و بازسازی شد";
  // After a rebuild, a missing record means progress could not be read, not that the player is
  // new. A plain first run falls through and says nothing.
  if (repair.rebuilt && origin == RecordOrigin::FirstRun)
    return {rebuilt, u"پیشرفت خوانده نشد؛ بازی از مرحلهٔ ۱ آغاز می‌شود."};
  if (repair.rebuilt && repair.keysMissed > 0)
    return {rebuilt, u"بخشی از داده‌ها از دست رفت؛ " + where + u" ماند."};
  if (repair.rebuilt) return {rebuilt, u"پیشرفت شما سالم ماند: " + where + u"."};
  if (!repair.problem.empty())
    return {u"پروندهٔ ذخیره آسیب دیده است", u"بازسازی آن ممکن نشد؛ ممکن است پیشرفت ذخیره نشود."};
  if (takenBack) return {u"پیشرفت بار پیش اکنون ذخیره شد", u"آنچه ذخیره نشده بود ذخیره شد: " + where + u"."};
  return {};
}

void StoreNotice::Start() {
  Hide();
  if (badge) badge->SetActive(false);
  // Without a progress object the origin counts as Stored, so only messages about the file or
  // saves taken back can appear.
  const RecordOrigin origin = progress ? progress->recordOrigin : RecordOrigin::Stored;
  const Lines lines = StartLines(engine::Prefs::Repair(), origin, !engine::Prefs::TakenBack().empty(),
                                 progress ? progress->levelNumber : 0, progress ? progress->coin : 0);
  if (lines.title.empty()) return;
  Show(lines.title, lines.detail);
  startNoticeLeft_ = kStartNoticeSeconds;
}

void StoreNotice::Update() {
  const float dt = engine::Time::deltaTime;
  const engine::StoreFault fault = engine::Prefs::Fault();
  if (fault != engine::StoreFault::None) {
    // Comparing with the last fault told opens the banner once per reason: ReadOnly turning into
    // Full opens it again, while an unchanged fault only runs the fold countdown.
    if (fault != shownFault_) {
      // Told in full when saving stops (or fails for a new reason), then
      // folded into the badge, which stays while it is true.
      shownFault_ = fault;
      // These counts stand still during a fault. A start notice with 2 seconds left would
      // otherwise resume afterwards and close the 4-second saved note halfway.
      startNoticeLeft_ = savedNoteLeft_ = 0;
      Expand();
    } else if (unfoldedLeft_ > 0 && (unfoldedLeft_ -= dt) <= 0) {
      Fold();
    }
    return;
  }
  if (shownFault_ != engine::StoreFault::None) {
    // Writing works again and what waited is stored.
    shownFault_ = engine::StoreFault::None;
    unfoldedLeft_ = 0;
    if (badge) badge->SetActive(false);
    Show(u"پیشرفت دوباره ذخیره می‌شود", u"همهٔ آنچه ذخیره نشده بود، ذخیره شد.");
    savedNoteLeft_ = kSavedNoteSeconds;
    return;
  }
  // Testing for time left first makes Hide run once, on the frame the count runs out, and not on
  // each later frame.
  if (savedNoteLeft_ > 0 && (savedNoteLeft_ -= dt) <= 0) Hide();
  if (startNoticeLeft_ > 0 && (startNoticeLeft_ -= dt) <= 0) Hide();
}

void StoreNotice::Close() {
  // The not-saving notice folds into the badge: it stays as long as it is true.
  if (shownFault_ != engine::StoreFault::None) {
    Fold();
    return;
  }
  startNoticeLeft_ = savedNoteLeft_ = 0;
  Hide();
}

// Needs shownFault_ set beforehand, as Update does. Each call gives the strip its full six seconds
// again.
void StoreNotice::Expand() {
  if (shownFault_ == engine::StoreFault::None) return;
  if (badge) badge->SetActive(false);
  Show(NotSavingTitle(), FaultReason(shownFault_));
  unfoldedLeft_ = kUnfoldedSeconds;
}

// Reached from the countdown or from Close; clearing the count keeps Update from folding a second
// time.
void StoreNotice::Fold() {
  unfoldedLeft_ = 0;
  Hide();
  if (badge) badge->SetActive(true);
}

// The members keep the text in reading order for WriteState, while the labels get the shaped form.
void StoreNotice::Show(const std::u16string& title, const std::u16string& detail) {
  title_ = title;
  detail_ = detail;
  if (textTitle) textTitle->text = engine::ShapePersian(title);
  if (textReason) textReason->text = engine::ShapePersian(detail);
  if (banner) banner->SetActive(true);
}

void StoreNotice::Hide() {
  title_.clear();
  detail_.clear();
  if (banner) banner->SetActive(false);
}

void StoreNotice::WriteState(nlohmann::ordered_json& out) const {
  out["shown"] = banner && banner->activeSelf();
  out["folded"] = badge && badge->activeSelf();
  out["title"] = engine::ToUtf8(title_);
  out["detail"] = engine::ToUtf8(detail_);
  // Read live from the store, so it can differ from the title until the next Update takes in the
  // change.
  out["fault"] = engine::FaultWords(engine::Prefs::Fault());
}
