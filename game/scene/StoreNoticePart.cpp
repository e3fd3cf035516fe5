#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Graphic.h"
#include "game/play/ContorllerLevel.h"
#include "game/scene/SceneParts.h"
#include "game/shell/StoreNotice.h"

namespace scene_parts {

// Built last, so that it lies over every page and dialog; a strip across
// the top, below the level page's corner buttons, and its folded badge.
void BuildStoreNotice(engine::Scene& scene, engine::GameObject& canvas, ContorllerLevel& controller) {
  auto& notice = scene.CreateObject("storeNotice").AddComponent<StoreNotice>();
  notice.progress = &controller.progress;
  engine::GameObject& banner = ButtonObject(scene, canvas, "storeNoticeBanner", "panel", {1000, 190}, {0, 700, 0});
  ButtonOf(banner).onClick.Add([&notice] { notice.Close(); });
  engine::Text& title = AddText(UiObject(scene, banner, "textStoreNoticeTitle", {940, 70}, {0, 40, 0}), u"", 46);
  title.color = engine::Color::FromBytes(170, 30, 20);
  title.bold = true;
  engine::Text& reason = AddText(UiObject(scene, banner, "textStoreNoticeReason", {940, 70}, {0, -40, 0}), u"", 36);
  reason.color = engine::Color::FromBytes(70, 40, 20);
  banner.SetActive(false);
  // The badge lies at the foot of the screen, below the tray and between
  // the menu's buttons and the screen's edge.
  engine::GameObject& badge = ButtonObject(scene, canvas, "storeNoticeBadge", "season_note", {500, 70}, {0, -922, 0});
  ButtonOf(badge).onClick.Add([&notice] { notice.Expand(); });
  engine::Text& badgeText =
      AddText(UiObject(scene, badge, "textStoreNoticeBadge", {460, 60}, {0, 0, 0}), engine::ShapePersian(StoreNotice::BadgeText()), 34);
  badgeText.color = engine::Color::FromBytes(255, 205, 110);
  badge.SetActive(false);
  notice.badge = &badge;
  notice.banner = &banner;
  notice.textTitle = &title;
  notice.textReason = &reason;
}

}  // namespace scene_parts
