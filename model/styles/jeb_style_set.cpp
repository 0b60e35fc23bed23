/*
 * Holds the style list in fSetList, loaded from the file that style_file_place picks, then cleaned
 * and renumbered. fSavedLines and fSavedFile keep the list as last loaded or written. A save
 * therefore writes only the edits made here, merged into the file as it is at that moment. The
 * selection and the default are kept as line numbers, fSelected and fDefaultStyleIndex, and are
 * decoded into fCurrent and fDefault. After a merged save, TakeSavedLines moves both line numbers
 * to the matching lines of the new list. ExecuteWith runs the editor, selects the editor's style
 * and saves.
 */
#include "model/styles/jeb_style_set.h"

#include <QFileInfo>
#include <algorithm>

#include "model/styles/style_file_place.h"
#include "model/styles/style_list_cleaning.h"
#include "model/styles/style_set_merge.h"
#include "platform/base/exception.h"
#include "platform/base/file_lock.h"
#include "platform/text/text_file.h"

namespace tallyfox {
namespace {

const QString kDefaultCaption = QStringLiteral("Default");
constexpr int kGroupImage = 0;
constexpr int kStyleImage = 1;
// The palette's width beyond its longest caption, in pixels.
constexpr int kPaletteFrameWidth = 68;

// The first line, group or style, whose index is `value`; -1 when none.
int FindIndexLine(const text::StringList& list, int value) {
  // The lines are scanned in order and the first match wins, so a duplicated index never reaches
  // any later line that carries it.
  for (int i = 0; i < list.Count(); ++i) {
    const QString& line = list.Strings(i);
    if ((IsStyleLine(line) || IsGroupLine(line)) && StyleLineIndex(line, i) == value) return i;
  }
  return -1;
}

// Characters of the widest palette caption line: a caption with blanks is
// shown on two lines, broken at its last blank within the first half (its
// first blank when there is none); a caption without blanks on one line.
int PaletteCaptionChars(const text::StringList& list) {
  // The longest caption with a blank and the longest caption without one are kept apart, because
  // only the first kind is split over two lines.
  QString withBlank, withoutBlank;
  for (int i = 0; i < list.Count(); ++i) {
    if (!IsStyleLine(list.Strings(i))) continue;
    const QString caption = StyleLineName(list.Strings(i)).trimmed().toString();
    QString& longest = caption.contains(u' ') ? withBlank : withoutBlank;
    if (caption.size() > longest.size()) longest = caption;
  }
  int chars = static_cast<int>(withoutBlank.size());
  if (!withBlank.isEmpty()) {
    // The search goes back from the middle. "Wall finish" (11 chars) splits at 4, giving 5 and 6
    // chars, so the result is 6. For "Concrete x" no blank lies at or before 5, so it splits at 8,
    // giving 9.
    qsizetype split = withBlank.lastIndexOf(u' ', withBlank.size() / 2);
    if (split < 0) split = withBlank.indexOf(u' ');
    chars = std::max<int>({chars, static_cast<int>(split + 1), static_cast<int>(withBlank.size() - split - 1)});
  }
  return chars;
}

QStringList LinesOf(const text::StringList& list) {
  QStringList lines;
  lines.reserve(list.Count());
  for (int i = 0; i < list.Count(); ++i) lines << list.Strings(i);
  return lines;
}

// The line of `lines` that is line `line` of `before`: the one with its
// identity, else the first with its index; `line` itself when none is.
int SameLine(const text::StringList& before, int line, const text::StringList& lines) {
  // A line number outside the old list cannot be mapped and is returned as it is.
  if (line < 0 || line >= before.Count()) return line;
  const QString& wanted = before.Strings(line);
  // A match by identity must also be of the same kind, style or group.
  if (const QString identity = StyleLineIdentity(wanted); !identity.isEmpty()) {
    for (int i = 0; i < lines.Count(); ++i) {
      const QString& candidate = lines.Strings(i);
      if (IsStyleLine(candidate) == IsStyleLine(wanted) && StyleLineIdentity(candidate) == identity) return i;
    }
  }
  const int found = FindIndexLine(lines, StyleLineIndex(wanted, line));
  return found >= 0 ? found : line;
}

}  // namespace

TJebStyleSet::TJebStyleSet() = default;

// When the file is missing, the default set is used, marked as saved, and true is returned.
bool TJebStyleSet::LoadStyleSets() {
  const QString file = StyleFileToRead(fStyleFile, ShareStyles);
  // A link counts as there, so that a dangling one is reported, not passed
  // over; so does a named pipe or a folder, which the load refuses.
  const QFileInfo info(file);
  if (file.isEmpty() || !(info.exists() || info.isSymLink())) {
    SetDefaultStyleSet(fSetList);
    fSetList.SetEncoding(text::TextEncoding::Utf8);
    MarkSaved();
    return true;
  }
  fSetList.LoadFromFile(file);
  // MarkSaved runs even when the cleaning reports too few lines, so later saves compare against
  // the cleaned lines.
  const bool cleaned = CleanAndRenumberStyles(fSetList);
  MarkSaved();
  return cleaned;
}

void TJebStyleSet::MarkSaved() {
  fSavedLines = LinesOf(fSetList);
  fSavedFile = fStyleFile;
}

bool TJebStyleSet::HasStyles() const {
  for (int i = 0; i < fSetList.Count(); ++i)
    if (IsStyleLine(fSetList.Strings(i))) return true;
  return false;
}

void TJebStyleSet::SaveStyleSets() {
  // With no file, or with shared styles that may not be written, the edits are dropped by
  // reloading.
  if (fStyleFile.isEmpty() || (ShareStyles && !AllowWriting)) {
    LoadStyleSets();
    return;
  }
  const QStringList mine = LinesOf(fSetList);
  const bool sameFile = fSavedFile == fStyleFile;
  // A changed file name always writes. For the same file, nothing is written when there is no edit
  // since the last load or save.
  if (sameFile && !HasStyleEdits(fSavedLines, mine)) return;
  const QString target = StyleFileForWriting(fStyleFile, ShareStyles);
  // The refusal is checked before the lock is taken.
  if (const QString refusal = SharedStyleFileRefusal(target); !refusal.isEmpty()) {
    throw text::EFCreateError(target, refusal);
  }
  // The lock object lives until the function ends, covering the read, the merge and the write.
  const CompanionFileLock lock(target);
  if (!lock.Held()) throw text::EFCreateError(target, lock.Refusal());
  // The file as it is now: the user's copy once there is one, else the
  // file it copies.
  const QString current = StyleFileToRead(fStyleFile, ShareStyles);
  TStyleStringList saved;
  QStringList conflicts;
  // A merge happens only when saving to the file the set came from and that file is a regular
  // file. Otherwise the list is written whole.
  if (sameFile && QFileInfo(current).isFile()) {
    TStyleStringList file;
    file.LoadFromFile(current);
    // The file is cleaned as a load would clean it, so its lines compare with fSavedLines.
    CleanAndRenumberStyles(file);
    // This is a three-way merge: the lines as last saved, this process's lines and the file's
    // present lines.
    const TStyleMerge merged = MergeStyleEdits(fSavedLines, mine, LinesOf(file));
    for (const QString& line : merged.Lines) saved.Add(line);
    saved.SetEncoding(file.Encoding());
    conflicts = merged.Conflicts;
  } else {
    saved.Assign(fSetList);
    saved.SetEncoding(fSetList.Encoding());
  }
  saved.SaveToFile(target);
  // The written lines become the set and the new baseline.
  TakeSavedLines(saved);
  if (!conflicts.isEmpty() && OnSaveConflict) {
    // The conflict names are quoted and joined: A and B give "A", "B".
    OnSaveConflict(QStringLiteral("Another program also changed %1 in %2. The changes made here were kept.")
                       .arg(u'"' + conflicts.join(QStringLiteral("\", \"")) + u'"', target));
  }
}

void TJebStyleSet::TakeSavedLines(const TStyleStringList& saved) {
  // When the lines are identical, the line numbers stay valid and only the baseline is reset.
  if (LinesOf(saved) == LinesOf(fSetList)) return MarkSaved();
  // Both lines are mapped before Assign, because SameLine reads the old list.
  const int defaultLine = SameLine(fSetList, fDefaultStyleIndex, saved);
  const int selectedLine = SameLine(fSetList, fSelected, saved);
  fSetList.Assign(saved);
  fSetList.SetEncoding(saved.Encoding());
  fDefaultStyleIndex = defaultLine;
  fSelected = selectedLine;
  DecodeDefault();
  DecodeSelected();
  MarkSaved();
}

void TJebStyleSet::SetStyleIndex(int value) {
  if (value < 0) return;
  const int line = FindIndexLine(fSetList, value);
  // An index that no line carries selects the default line.
  fSelected = line >= 0 ? line : fDefaultStyleIndex;
  DecodeSelected();
}

QString TJebStyleSet::GetPointText(int StyleIndex) const {
  const int i = FindIndexLine(fSetList, StyleIndex);
  if (i < 0) return {};
  const QString& line = fSetList.Strings(i);
  // The value after the next one: a style's PointText; nothing for a group.
  return StyleLineField(line, IsStyleLine(line) ? sfPointText : 2).toString();
}

void TJebStyleSet::RestoreSelection(const TStyleSelection& selection) {
  // The values are put back without decoding, exactly as they were given.
  fSelected = selection.Line;
  fStyleName = selection.StyleName;
  fCurrent = selection.Style;
}

bool TJebStyleSet::Execute(std::exception_ptr* saveFailure) { return ExecuteWith(Editor, saveFailure); }

bool TJebStyleSet::ExecuteWith(const TStyleEditor& editor, std::exception_ptr* saveFailure) {
  if (!editor) return false;
  // The file is reread before the editor runs, so the edits start from what others saved.
  if (ShareStyles) ReloadSharedFile();
  // It stays -1 unless the editor sets it, and SetStyleIndex ignores a negative value, so the
  // selection is then unchanged.
  int selected = -1;
  if (!editor(*this, selected)) return false;
  SetStyleIndex(selected);
  try {
    SaveStyleSets();
  } catch (const Exception&) {
    // Only Exception is caught. With `saveFailure`, true is still returned, because the accepted
    // edits stay in memory.
    if (!saveFailure) throw;
    *saveFailure = std::current_exception();
  }
  return true;
}

void TJebStyleSet::ReloadSharedFile() {
  // This checks fStyleFile itself, not the personal copy that LoadStyleSets may read.
  if (fStyleFile.isEmpty() || !QFileInfo(fStyleFile).isFile()) return;
  TStyleStringList kept;
  kept.Assign(fSetList);
  kept.SetEncoding(fSetList.Encoding());
  // A snapshot of the list and its baseline, so a load that returns false or throws can restore
  // both together. A baseline that did not match the list would misjudge the next save's edits.
  const QStringList keptSaved = fSavedLines;
  const QString keptFile = fSavedFile;
  bool loaded = false;
  try {
    loaded = LoadStyleSets();
  } catch (const Exception&) {
  }
  if (!loaded) {
    fSetList.Assign(kept);
    fSetList.SetEncoding(kept.Encoding());
    fSavedLines = keptSaved;
    fSavedFile = keptFile;
  }
}

void TJebStyleSet::DecodeSelected() {
  // An out-of-range line leaves fCurrent and fStyleName as they were.
  if (fSelected < 0 || fSelected >= fSetList.Count()) return;
  const QString& line = fSetList.Strings(fSelected);
  fCurrent = DecodeStyleLine(line, fSelected);
  fStyleName = StyleLineName(line).toString();
}

void TJebStyleSet::DecodeDefault() {
  if (fDefaultStyleIndex < 0 || fDefaultStyleIndex >= fSetList.Count()) return;
  fDefault = DecodeStyleLine(fSetList.Strings(fDefaultStyleIndex), fDefaultStyleIndex);
}

std::vector<TStyleMenuEntry> TJebStyleSet::CreateMenuEntries() {
  std::vector<TStyleMenuEntry> entries;
  int parent = -1;
  for (int i = 0; i < fSetList.Count(); ++i) {
    const QString& line = fSetList.Strings(i);
    if (IsGroupLine(line)) {
      const QString caption = GroupCaption(line);
      // The first line and a "Default" group get no submenu. Their styles go to the top menu,
      // where parent is -1.
      if (i == 0 || caption == kDefaultCaption) {
        parent = -1;
        continue;
      }
      entries.push_back({true, caption, kGroupImage, StyleLineIndex(line, i), -1});
      // Parent is this submenu's position in `entries`.
      parent = static_cast<int>(entries.size()) - 1;
    } else if (IsStyleLine(line)) {
      const QString caption = StyleCaption(line);
      entries.push_back({false, caption, kStyleImage, StyleLineIndex(line, i), parent});
      // A top-level "Default" style becomes both the default and the selection; when there are
      // several, the last one wins.
      if (caption == kDefaultCaption && parent == -1) {
        fDefaultStyleIndex = i;
        fSelected = i;
      }
    }
  }
  DecodeDefault();
  DecodeSelected();
  return entries;
}

void TJebStyleSet::CreatePalette(TJebStylePaletteTarget& thePalette, int letterWidth) {
  thePalette.Clear();
  // An empty list leaves the palette cleared and fStylePaletteWidth as it was.
  if (fSetList.IsEmpty()) return;
  // With a letter width of 8 and 12 caption chars, the width is 68 + 96 = 164.
  fStylePaletteWidth = kPaletteFrameWidth + letterWidth * PaletteCaptionChars(fSetList);
  thePalette.SetPaletteWidth(fStylePaletteWidth);
  for (int i = 0; i < fSetList.Count(); ++i) {
    const QString& line = fSetList.Strings(i);
    if (IsGroupLine(line)) {
      thePalette.AddGroup(StyleLineName(line).toString(), StyleLineIndex(line, i));
    } else if (IsStyleLine(line)) {
      thePalette.AddStyle(StyleLineName(line).toString(), DecodeStyleLine(line, i));
    }
  }
}

std::vector<TStyleListEntry> TJebStyleSet::ListEntries() const {
  std::vector<TStyleListEntry> entries;
  for (int i = 0; i < fSetList.Count(); ++i) {
    const QString& line = fSetList.Strings(i);
    if (IsGroupLine(line)) {
      entries.push_back({true, GroupCaption(line), StyleLineIndex(line, i)});
    } else if (IsStyleLine(line)) {
      entries.push_back({false, StyleCaption(line), StyleLineIndex(line, i)});
    }
  }
  return entries;
}

void TJebStyleSet::CreateList(text::StringList& theList) const {
  theList.Clear();
  for (const TStyleListEntry& entry : ListEntries()) {
    // Each entry's index object is handed over through a unique_ptr.
    theList.AddObject(entry.Caption, std::make_unique<TStyleListIndex>(entry.Index));
  }
}

}  // namespace tallyfox
