/*
 * Keeps one season card in step with the player's level and the loaded pack, and answers a tap
 * with a note that fades out. Update runs the note's timer first, then redraws labels and colours
 * only when the level or the pack's size has changed. The texts and the open test rest on
 * LastHeld, which cuts the season to the levels loaded. Indexes count from 0 and are shown plus
 * one.
 */
#include "game/shell/SeasonGame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"

namespace {

// Warm ink on the card's cream for an open season; a locked one is washed
// grey, its picture dimmed, so the eye reads it as out of reach.
constexpr engine::Color kTitleInk = engine::Color::FromBytes(70, 50, 30);
constexpr engine::Color kLevelsInk = engine::Color::FromBytes(90, 60, 30);
constexpr engine::Color kProgressInk = engine::Color::FromBytes(20, 110, 100);
constexpr engine::Color kLockedInk = engine::Color::FromBytes(62, 58, 60);
// The same on a dark picture.
constexpr engine::Color kLightTitleInk = engine::Color::FromBytes(255, 248, 230);
constexpr engine::Color kLightLevelsInk = engine::Color::FromBytes(236, 228, 210);
constexpr engine::Color kLightProgressInk = engine::Color::FromBytes(150, 228, 212);
constexpr engine::Color kLightLockedInk = engine::Color::FromBytes(206, 206, 214);
constexpr engine::Color kLockedCard = engine::Color::FromBytes(160, 158, 166);
constexpr engine::Color kNoteBack = engine::Color::FromBytes(255, 255, 255);
constexpr engine::Color kNoteInk = engine::Color::FromBytes(255, 248, 230);
constexpr float kNoteFade = 0.4f;  // the last part of its time, the note fades out

std::u16string Digits(int64_t n) { return engine::ToPersianDigits(n); }

void SetColor(engine::Graphic* g, engine::Color c) {
  if (g) g->color = c;
}

}  // namespace

// With no level pointer the player counts as being at index 0, so a season starting there can
// still be open.
int32_t SeasonGame::Level() const { return levelInPlay ? *levelInPlay : 0; }

int64_t SeasonGame::LastHeld() const {
  const int64_t count = levels ? static_cast<int64_t>(levels->size()) : 0;
  // With no pack this gives -1, below a season starting at 0. A season ending at index 99 with 60
  // levels loaded ends at 59.
  return std::min<int64_t>(lastLevel, count - 1);
}

bool SeasonGame::IsOpen() const { return LastHeld() >= firstLevel && Level() >= firstLevel; }

std::u16string SeasonGame::TapMessage() const {
  // Asked first, so a season with nothing loaded never names an opening level.
  if (LastHeld() < firstLevel) return u"مرحله‌های این فصل به‌زودی می‌آید";
  if (Level() < firstLevel) return u"از مرحلهٔ " + Digits(firstLevel + 1LL) + u" باز می‌شود";
  return u"مرحلهٔ " + Digits(firstLevel + 1LL) + u" تا " + Digits(LastHeld() + 1);
}

void SeasonGame::SayLevels() {
  if (noteText) noteText->text = engine::ShapePersian(TapMessage());
  noteLeft_ = kNoteSeconds;
  // An earlier note may have been half faded, so a repeated tap restores full alpha.
  ShowNoteAlpha(1);
  if (note) note->SetActive(true);
}

void SeasonGame::HideNote() {
  noteLeft_ = 0;
  if (note) note->SetActive(false);
}

void SeasonGame::ShowNoteAlpha(float alpha) {
  if (noteBack) noteBack->color = {kNoteBack.r, kNoteBack.g, kNoteBack.b, alpha};
  if (noteText) noteText->color = {kNoteInk.r, kNoteInk.g, kNoteInk.b, alpha};
}

void SeasonGame::Update() {
  // Alpha stays 1 until 0.4 seconds remain; 0.2 left gives 0.5.
  if (noteLeft_ > 0) {
    noteLeft_ -= engine::Time::deltaTime;
    if (noteLeft_ <= 0) HideNote();
    else ShowNoteAlpha(std::min(1.f, noteLeft_ / kNoteFade));
  }

  const int32_t level = Level();
  const int64_t count = levels ? static_cast<int64_t>(levels->size()) : 0;
  // The remembered count starts at -1, so the first pass draws. Changing only lightInk or the
  // season's bounds later does not redraw.
  if (level == shownLevel_ && count == shownCount_) return;
  shownLevel_ = level;
  shownCount_ = count;
  const int64_t last = LastHeld();
  const bool empty = last < firstLevel;
  const bool open = IsOpen();
  const int64_t held = empty ? 0 : last - firstLevel + 1;
  // With firstLevel 10 and ten levels held, level 13 gives 3 won, level 25 gives 10 and level 4
  // gives 0. An empty season has held at 0, so the clamp's bounds stay in order.
  const int64_t won = std::clamp<int64_t>(int64_t{level} - firstLevel, 0, held);
  if (levelsLabel)
    levelsLabel->text = empty ? engine::ShapePersian(u"به‌زودی")
                              : engine::ShapePersian(u"مرحلهٔ " + Digits(firstLevel + 1LL) + u" تا " + Digits(last + 1));
  if (progressLabel)
    progressLabel->text = empty  ? std::u16string()
                          : open ? engine::ShapePersian(Digits(won) + u" از " + Digits(held))
                                 : engine::ShapePersian(u"هنوز باز نشده");
  const engine::Color locked = lightInk ? kLightLockedInk : kLockedInk;
  SetColor(titleLabel, open ? (lightInk ? kLightTitleInk : kTitleInk) : locked);
  SetColor(levelsLabel, open ? (lightInk ? kLightLevelsInk : kLevelsInk) : locked);
  SetColor(progressLabel, open ? (lightInk ? kLightProgressInk : kProgressInk) : locked);
  SetColor(cardImage, open ? engine::Color::White() : kLockedCard);
  if (lockSign) lockSign->SetActive(!open);
}
