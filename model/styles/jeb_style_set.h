#pragma once
// The loaded style set and its current style. It owns the style list, loads
// and saves the style-set file, cleans and renumbers a loaded file, selects a
// style by its index and decodes it into the current-style values, and lays
// out the lists the user interface builds from it (menu, palette, list).

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "model/base/takeoff_kinds.h"
#include "model/styles/style_line.h"
#include "model/styles/style_string_list.h"

class QObject;

namespace tallyfox {

// What a palette offers the style set to fill it.
class TJebStylePaletteTarget {
 public:
  virtual ~TJebStylePaletteTarget() = default;
  virtual void Clear() = 0;
  // The group line's name part, brackets included.
  virtual void AddGroup(const QString& Name, int GroupIndex) = 0;
  // The style line's name part, its two leading blanks included.
  virtual void AddStyle(const QString& Name, const TJebStyleInfo& Info) = 0;
  // The palette, and its parent when that is a panel, take this width.
  virtual void SetPaletteWidth(int Width) = 0;
};

// One entry of the style menu, in menu order.
struct TStyleMenuEntry {
  bool Submenu = false;  // a group's submenu; else a style item
  QString Caption;
  int ImageIndex = 0;  // 0 a group, 1 a style
  int Tag = 0;         // the group index or StyleIndex
  int Parent = -1;     // the entry of the submenu that holds it; -1 the menu itself
};

// One line of the set as the lists show it.
struct TStyleListEntry {
  bool Group = false;
  QString Caption;  // without brackets or leading blanks
  int Index = 0;    // the group index or StyleIndex
};

// The object of a CreateList entry: its index.
class TStyleListIndex : public text::ListObject {
 public:
  explicit TStyleListIndex(int value) : Value(value) {}
  int Value;
};

// The selected line and its decoded values, to put back exactly.
struct TStyleSelection {
  int Line = 1;
  QString StyleName;
  TJebStyleInfo Style;
};

class TJebStyleSet {
 public:
  using TStyleMenuClick = std::function<void(int StyleIndex, QObject* Sender)>;
  using TNotifyEvent = std::function<void(QObject* Sender)>;
  // Lets the user edit SetList; true when the edits were accepted, with the
  // style to select (-1: none) in `selected`.
  using TStyleEditor = std::function<bool(TJebStyleSet& set, int& selected)>;

  TJebStyleSet();

  // ---- The set and its file
  TStyleStringList* SetList() { return &fSetList; }
  const TStyleStringList* SetList() const { return &fSetList; }
  const QString& StyleFile() const { return fStyleFile; }
  void SetStyleFile(const QString& value) { fStyleFile = value; }
  // Reads StyleFile, or the user's copy of the default (style_file_place.h);
  // the default set when it is empty or names no file. Then
  // drops every line that is neither a group nor a style line and renumbers
  // the styles. False when two lines or fewer remain. Raises
  // text::EFOpenError when the file exists but cannot be read; the set is
  // unchanged then.
  bool LoadStyleSets();
  // The set holds at least one style line.
  bool HasStyles() const;
  // Writes this process's edits of the set to StyleFile (or the user's copy
  // of the default, see style_file_place.h), and nothing when
  // it holds none: under the file's lock the file is read as it is now, the
  // groups and styles added, changed, moved or deleted here since the set
  // was last loaded or saved are made on it (style_set_merge.h), and the
  // result is written and becomes the set. A group or style that another
  // process changed too keeps the edit made here, and OnSaveConflict is told
  // once. Without a StyleFile, or when the styles are shared and writing is
  // not allowed, the edits are discarded by loading again. Raises
  // text::EFOpenError or text::EFCreateError when the file cannot be read or
  // written; the set in memory is unchanged then.
  void SaveStyleSets();

  // ---- The current style
  int StyleIndex() const { return fCurrent.StyleIndex; }
  // Selects the first line carrying `value` as its index (the default style
  // when none does) and decodes it; a negative value selects nothing.
  void SetStyleIndex(int value);
  const QString& StyleName() const { return fStyleName; }
  const TJebStyleInfo& CurrentStyle() const { return fCurrent; }
  int LineColor() const { return fCurrent.LineColor; }
  TOrskPointStyle PointStyle() const { return fCurrent.PointStyle; }
  int LineStyle() const { return fCurrent.LineStyle; }
  int LineWidth() const { return fCurrent.LineWidth; }
  int FillStyle() const { return fCurrent.FillStyle; }
  const QString& PointText() const { return fCurrent.PointText; }
  QString GetPointText(int StyleIndex) const;
  TStyleSelection Selection() const { return {fSelected, fStyleName, fCurrent}; }
  void RestoreSelection(const TStyleSelection& selection);

  // ---- Editing the set
  // Runs Editor (false without one). With ShareStyles on the file is read
  // again first, so that edits start from what others saved; the list in
  // memory stays when that fails. When the edits are accepted the editor's
  // style is selected and the set saved. A failed save raises, or with
  // `saveFailure` is stored there while Execute still returns true.
  bool Execute(std::exception_ptr* saveFailure = nullptr);
  bool ExecuteWith(const TStyleEditor& editor, std::exception_ptr* saveFailure = nullptr);
  TStyleEditor Editor;

  // ---- The default style (its StyleIndex is not used)
  int DefaultStyleIndex() const { return fDefaultStyleIndex; }
  const TJebStyleInfo& DefaultStyle() const { return fDefault; }

  // ---- Lists built from the set
  // The menu's entries. A "Default" group and the list's first group put
  // their styles directly into the menu; a "Default" style there becomes the
  // default and the selected style, and both are decoded.
  std::vector<TStyleMenuEntry> CreateMenuEntries();
  // Fills the palette; `letterWidth` is the width of "H" in the owner's font.
  void CreatePalette(TJebStylePaletteTarget& thePalette, int letterWidth);
  int StylePaletteWidth() const { return fStylePaletteWidth; }
  // One entry a group or style line, in order.
  std::vector<TStyleListEntry> ListEntries() const;
  // One entry a line: the caption with a TStyleListIndex of its index.
  void CreateList(text::StringList& theList) const;

  // ---- Stored for the editor and the window
  bool ShareStyles = false;
  bool AllowWriting = false;
  QString RegistryKey;
  QString INIFile;
  QString INISection;
  bool UseINI = false;
  int HelpContext = 0;
  QString HelpFile;
  TStyleMenuClick OnStyleMenuClick;
  TNotifyEvent OnChangeStyleClick;
  // Told, with the message to show, when a save kept edits made here over
  // another process's edits of the same groups or styles.
  std::function<void(const QString& Message)> OnSaveConflict;

 private:
  void DecodeSelected();
  void DecodeDefault();
  void ReloadSharedFile();
  // The set is as StyleFile holds it now (loaded or written).
  void MarkSaved();
  // Replaces the lines with a saved set's, keeping the selected and default
  // styles by their index.
  void TakeSavedLines(const TStyleStringList& saved);

  TStyleStringList fSetList;
  QString fStyleFile;
  int fDefaultStyleIndex = 1;
  int fSelected = 1;
  int fStylePaletteWidth = 0;
  // The lines as last loaded from or written to fSavedFile.
  QStringList fSavedLines;
  QString fSavedFile;

  QString fStyleName;
  TJebStyleInfo fCurrent;
  TJebStyleInfo fDefault;
};

}  // namespace tallyfox
