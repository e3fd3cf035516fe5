// The settings' progress transfer: the player's progress out as a code or a
// file, and back in on another device.
#include <algorithm>
#include <exception>
#include <limits>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Clipboard.h"
#include "engine/device/FileExchange.h"
#include "engine/store/Files.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/play/ContorllerLevel.h"
#include "game/save/ProfileSaverBinary.h"
#include "game/save/Progress.h"
#include "game/shell/AudioGame.h"
#include "game/shell/ButtonSetting.h"

namespace pt = progress_transfer;

// Compared as string views, so the characters count and not the pointers; renaming a key on one
// side alone stops the build.
static_assert(std::string_view(pt::kMusicKey) == SoundSettings::kMusicKey &&
                  std::string_view(pt::kSoundKey) == SoundSettings::kSoundKey,
              "the transfer writes the sound switches under the settings' own keys");

namespace {

void Show(engine::GameObject* obj, bool value) {
  if (obj) obj->SetActive(value);
}

bool Shown(const engine::GameObject* obj) { return obj && obj->activeInHierarchy(); }

// A folder path inside a Persian line keeps its own left-to-right order;
// without the isolate its leading "/" jumps to the far end.
std::u16string LeftToRight(const std::u16string& path) { return u"\u2066" + path + u"\u2069"; }

// The label receives the shaped form, which no longer reads as plain text. Callers therefore
// assign the logical string to a member within the same call, and TransferState reports that
// member.
void SetText(engine::Text* text, const std::u16string& logical) {
  if (text) text->text = engine::ShapePersian(logical);
}

void PlayClick(AudioGame* audio) {
  if (audio && audio->audioSourceClickButton) audio->audioSourceClickButton->Play();
}

// The desktop's files, in the data folder, when the platform hands none.
engine::FolderFileExchange DataFolderFiles() { return engine::FolderFileExchange(ProfileSaverBinary::DataFolder()); }

// A code shown on two lines, so that it fits the page at a readable size.
std::u16string TwoLines(const std::string& code) {
  // Rounded up, so an odd length puts the extra character on the first line: 9 characters split
  // into 5 and 4. The break exists only in the label; exportedCode_ stays in one piece for the
  // clipboard.
  const size_t half = (code.size() + 1) / 2;
  return engine::FromUtf8(code.substr(0, half)) + u"\n" + engine::FromUtf8(code.substr(half));
}

const engine::Color kFaultColor{0.75f, 0.1f, 0.1f, 1};
const engine::Color kNoteColor{0.1f, 0.25f, 0.3f, 1};

}  // namespace

// Shows the backdrop and at most one of the four pages. A null page matches none of them and hides
// them all, but the backdrop still comes on, so a caller that wants everything closed must hide it
// afterwards.
void ButtonSetting::ShowTransferPage(engine::GameObject* page) {
  Show(panleTransfer, true);
  for (engine::GameObject* p : {pageTransfer, pageExportCode, pageImportCode, pageImportConfirm}) Show(p, p == page);
}

void ButtonSetting::OpenTransferPage() {
  PlayClick(audioGame);
  pendingImport_.reset();
  ShowTransferPage(pageTransfer);
}

void ButtonSetting::CloseTransferPage() {
  PlayClick(audioGame);
  pendingImport_.reset();
  // A file picked before the close may still arrive; with the flag down, TakePickedFile ignores it
  // instead of raising the question over the menu.
  waitingForFile_ = false;
  ShowTransferPage(nullptr);
  // Has to follow ShowTransferPage, which has just switched the backdrop on.
  Show(panleTransfer, false);
}

void ButtonSetting::ShowExportCode() {
  PlayClick(audioGame);
  if (!progress) return;
  // Built from the progress in memory and the switches as they stand now, then kept, because
  // CopyExportCode sends this string and not the label's two lines.
  exportedCode_ = pt::EncodeCode(pt::CurrentRecord(*progress, soundSettings.music, soundSettings.sound));
  if (textTransferCode) textTransferCode->text = TwoLines(exportedCode_);  // Latin: drawn as it is
  if (textExportNote) textExportNote->color = kNoteColor;
  SetText(textExportNote, exportNote_ = u"این کد را در دستگاه دیگر، در «وارد کردن کد» بچسبانید.");
  ShowTransferPage(pageExportCode);
}

void ButtonSetting::CopyExportCode() {
  PlayClick(audioGame);
  if (exportedCode_.empty()) return;
  // Without a clipboard this is false, just as when the platform refuses the text, and the note
  // then asks the player to write the code down by hand.
  const bool copied = clipboard && clipboard->SetText(exportedCode_);
  if (textExportNote) textExportNote->color = copied ? kNoteColor : kFaultColor;
  SetText(textExportNote, exportNote_ = copied ? u"کد کپی شد." : u"کپی نشد؛ کد را از روی صفحه بنویسید.");
}

void ButtonSetting::ExportFile() {
  PlayClick(audioGame);
  if (!progress) return;
  const std::string file = pt::CurrentFile(*progress, soundSettings.music, soundSettings.sound);
  // The file and the code are made from the same progress. The code is shown whatever happens to
  // the file, since the failure note below tells the player to keep the code above it.
  exportedCode_ = pt::EncodeCode(pt::CurrentRecord(*progress, soundSettings.music, soundSettings.sound));
  if (textTransferCode) textTransferCode->text = TwoLines(exportedCode_);
  std::string where;
  // A local that must live as long as the reference `out`, which may be bound to it.
  engine::FolderFileExchange own = DataFolderFiles();
  engine::FileExchange& out = files ? *files : own;
  // `where` has three uses: after a failure it goes to the log, after a success it is the path
  // written, and a success that leaves it empty is reported as a download.
  const bool offered = out.Offer(pt::kFileName, file, where);
  if (textExportNote) textExportNote->color = offered ? kNoteColor : kFaultColor;
  if (!offered) {
    engine::Log::Warning("progress file not written: " + where);
    SetText(textExportNote, exportNote_ = u"پرونده نوشته نشد؛ کد بالا را نگه دارید.");
  } else if (where.empty()) {
    SetText(textExportNote, exportNote_ = u"پروندهٔ پیشرفت دانلود شد.");
  } else {
    engine::Log::Info("progress file written: " + where);
    SetText(textExportNote, exportNote_ = u"پروندهٔ پیشرفت نوشته شد: " + LeftToRight(engine::FromUtf8(where)));
  }
  ShowTransferPage(pageExportCode);
}

void ButtonSetting::OpenImportCode() {
  PlayClick(audioGame);
  pendingImport_.reset();
  if (inputTransferCode) {
    inputTransferCode->text.clear();
    inputTransferCode->Focus();
  }
  ShowImportMessage(u"", false);
  ShowTransferPage(pageImportCode);
}

// Without the label nothing is recorded either, so importMessage_ stays in step with what was last
// put on the screen.
void ButtonSetting::ShowImportMessage(const std::u16string& message, bool fault) {
  if (!textImportMessage) return;
  textImportMessage->color = fault ? kFaultColor : kNoteColor;
  SetText(textImportMessage, importMessage_ = message);
}

// Fills the field and clears the old message, but parses nothing; the text is judged when
// CheckImportCode reads the field, so the player can still edit it.
void ButtonSetting::PasteImportCode() {
  PlayClick(audioGame);
  const std::optional<std::string> text = clipboard ? clipboard->GetText() : std::nullopt;
  if (!text) {
    ShowImportMessage(u"چیزی برای چسباندن نیست؛ کد را در کادر بنویسید یا بچسبانید.", true);
    return;
  }
  if (inputTransferCode) inputTransferCode->text = engine::FromUtf8(*text);
  ShowImportMessage(u"", false);
}

// Two routes: with a platform exchange the choice is made later and TakePickedFile collects it,
// while the data folder's exchange is asked and read within this one call.
void ButtonSetting::ImportFile() {
  PlayClick(audioGame);
  ShowTransferPage(pageImportCode);
  if (files) {
    waitingForFile_ = true;
    files->Pick(pt::kFileName);
    ShowImportMessage(u"پروندهٔ پیشرفت را انتخاب کنید…", false);
    return;
  }
  engine::FolderFileExchange own = DataFolderFiles();
  own.Pick(pt::kFileName);
  const auto picked = own.TakePicked();
  // Either there is no result at all, or there is one without text that carries the problem; both
  // show the player the folder that was searched.
  if (!picked || !picked->text) {
    engine::Log::Warning("progress file not read: " + (picked ? picked->problem : std::string("nothing picked")));
    ShowImportMessage(u"پروندهٔ «" + engine::FromUtf8(pt::kFileName) + u"» در پوشهٔ بازی پیدا نشد: " +
                          LeftToRight(engine::FromUtf8(ProfileSaverBinary::DataFolder())),
                      true);
    return;
  }
  AskImport(pt::Parse(*picked->text, {}));
}

// Meant to be called repeatedly while a pick is open. No result yet leaves waitingForFile_ set for
// the next call; once a result comes the flag drops first, so it is handled a single time.
void ButtonSetting::TakePickedFile() {
  if (!waitingForFile_ || !files) return;
  const auto picked = files->TakePicked();
  if (!picked) return;
  waitingForFile_ = false;
  if (!picked->text) {
    if (!picked->problem.empty()) engine::Log::Warning("progress file not read: " + picked->problem);
    // No text and no problem means the player chose nothing, which is a plain note; a named
    // problem is shown in the fault colour.
    ShowImportMessage(picked->problem.empty() ? u"پرونده‌ای انتخاب نشد." : u"پرونده خوانده نشد.", !picked->problem.empty());
    return;
  }
  AskImport(pt::Parse(*picked->text, {}));
}

void ButtonSetting::CheckImportCode() {
  PlayClick(audioGame);
  const std::string text = inputTransferCode ? engine::ToUtf8(inputTransferCode->text) : std::string();
  AskImport(pt::Parse(text, {}));
}

// Pasted codes and both kinds of file end up here. The argument is taken by value because the
// level check may turn it into a fault, and a good one is moved into pendingImport_.
void ButtonSetting::AskImport(pt::Parsed parsed) {
  // The pack this device has decides which levels exist.
  if (parsed.ok() && contorllerLevel) {
    const int64_t count = static_cast<int64_t>(contorllerLevel->data.size());
    // An empty pack gives nothing to compare with, so the level is then left unchecked here.
    if (count > 0) {
      pt::Limits limits;
      limits.levelCount = static_cast<int32_t>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
      // Levels count from zero: with 500 levels in the pack, 499 passes and 500 is refused.
      if (parsed.record.level >= limits.levelCount) {
        const bool file = parsed.fromFile;
        parsed.error = pt::Error::OutOfRange;
        parsed.message = pt::MessageFor(parsed.error, u"مرحله");
        parsed.detail = "level " + std::to_string(parsed.record.level) + " is past the pack's " +
                        std::to_string(count) + (file ? " (file)" : "");
      }
    }
  }
  if (!parsed.ok()) {
    engine::Log::Warning("progress import refused: " + parsed.detail);
    // A refusal also drops any earlier record, so a later yes cannot import something other than
    // what was last checked.
    pendingImport_.reset();
    ShowImportMessage(parsed.message, true);
    ShowTransferPage(pageImportCode);
    return;
  }
  // A reference into `parsed`, so the question has to be worded before the move below empties it.
  // The level is shown counted from one: index 41 reads as 42.
  const pt::Record& r = parsed.record;
  SetText(textImportConfirm, confirmText_ = u"پیشرفت این دستگاه با مرحلهٔ " + engine::ToPersianDigits(r.level + 1) + u" و " +
                                 engine::ToPersianDigits(r.coins) + u" سکه جایگزین می‌شود. ادامه می‌دهید؟");
  pendingImport_ = std::move(parsed);
  ShowTransferPage(pageImportConfirm);
}

// Goes back to the import page with the field untouched, so the same code can be corrected or
// checked again.
void ButtonSetting::ButtonNoImport() {
  PlayClick(audioGame);
  pendingImport_.reset();
  ShowTransferPage(pageImportCode);
}

void ButtonSetting::ButtonYesImport() {
  PlayClick(audioGame);
  if (!pendingImport_) return;
  // What this device had is kept beside the store, should the player want
  // it back: the file that "read file" takes, under another name.
  if (progress) {
    // Written before Store and the restart, while `progress` still holds the old values. The name
    // is fixed, so a later import replaces this copy.
    const std::string backup = ProfileSaverBinary::DataFolder() + "/progress-before-import.txt";
    try {
      engine::WriteFileAtomically(backup, pt::CurrentFile(*progress, soundSettings.music, soundSettings.sound));
      engine::Log::Info("progress before the import kept in " + backup);
    } catch (const std::exception& e) {
      // A failed backup is logged and does not stop the import the player has agreed to.
      engine::Log::Warning(std::string("progress before the import not kept: ") + e.what());
    }
  }
  std::string problem;
  if (!pt::Store(*pendingImport_, problem)) engine::Log::Warning("progress import: " + problem);
  pendingImport_.reset();
  // Every part of the game reads the progress as it starts.
  engine::App::RequestRestart();
}

// The page is worked out from what is visible, not from a stored value. Shown looks at the whole
// hierarchy, so a page under a hidden parent counts as closed. Texts are given in reading order.
nlohmann::ordered_json ButtonSetting::TransferState() const {
  nlohmann::ordered_json t = nlohmann::ordered_json::object();
  std::string page = "closed";
  if (Shown(pageTransfer)) page = "choices";
  if (Shown(pageExportCode)) page = "export";
  if (Shown(pageImportCode)) page = "import";
  if (Shown(pageImportConfirm)) page = "confirm";
  t["page"] = page;
  t["code"] = exportedCode_;
  t["exportNote"] = engine::ToUtf8(exportNote_);
  t["importMessage"] = engine::ToUtf8(importMessage_);
  t["confirm"] = engine::ToUtf8(confirmText_);
  t["waitingForFile"] = waitingForFile_;
  return t;
}
