#pragma once
// The style-set editor's tree without widgets: a root "Style Sets", the
// groups under it and each group's styles under the group. Initialize fills
// it from a style list, ReloadList writes it back whole; between the two the
// editor changes only the tree. The tree also decides what the editor's
// controls allow for the selected node, and runs its buttons.
//
// Style lines that stand before the first group stay under the root, before
// the groups, and are written back first. Values are kept as read, so a
// value the controls cannot show goes back to the file unchanged.

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

#include "platform/base/exception.h"
#include "platform/text/string_list.h"

namespace tallyfox {

class eStyleSetException : public Exception {
 public:
  using Exception::Exception;
};

class TStyleNode {
 public:
  QString Caption;
  int LineStyle = 0;
  int PointStyle = 0;
  QString PointText;
  int LineColor = 0;
  int LineWidth = 1;
  int FillStyle = 3;
  bool IsGroup = false;
  int StyleIndex = 0;
  // Unique across processes for a node added here; empty for one read from
  // a line without it (style_line.h).
  QString Identity;

  TStyleNode* Parent() const { return fParent; }
  int Count() const { return static_cast<int>(fChildren.size()); }
  TStyleNode* Child(int i) const { return fChildren[static_cast<std::size_t>(i)].get(); }
  // The node's place among its parent's children; -1 for the root.
  int Position() const;

 private:
  friend class TStyleTree;
  TStyleNode* fParent = nullptr;
  std::vector<std::unique_ptr<TStyleNode>> fChildren;
};

// What the editor's controls allow for the selected node.
struct TStyleNodeStates {
  bool CaptionShown = false;    // every node but the root
  bool StyleShown = false;      // the style values and the example
  bool CaptionReadOnly = true;
  bool DeleteEnabled = false;
  bool MoveEnabled = false;
  bool AddEnabled = false;
  bool PropertiesEnabled = false;  // colour, symbol, line and fill
  bool ValuesReadOnly = true;      // width and index
};

class TStyleTree {
 public:
  TStyleTree();

  text::StringList* SetList = nullptr;
  bool AllowEdit = true;

  TStyleNode* Root() const { return fRoot.get(); }
  TStyleNode* Selected() const { return fSelected; }
  void Select(TStyleNode* node) { fSelected = node; }
  // The highest group or style index seen or given.
  qint64 LastIndex() const { return fLastIndex; }

  // Fills the tree from SetList and selects nothing; AllowEdit becomes true.
  // Raises eStyleSetException "StringList not assigned" without a list.
  void Initialize();
  // Replaces SetList's lines with the tree.
  void ReloadList() const;
  // The selected style's index; -1 for a group or no selection.
  int StyleIndex() const;

  bool IsStyle(const TStyleNode& node) const { return &node != Root() && !node.IsGroup; }
  // The first group and the first style of the first group: their captions
  // stay, and they are neither deleted nor moved.
  bool IsFixed(const TStyleNode& node) const;
  TStyleNodeStates States() const;

  // Why a caption or custom text cannot be taken; empty when it can. A
  // caption holds no "=" or line break, a custom text no "," or line break.
  static QString CaptionRefusal(QStringView text);
  static QString PointTextRefusal(QStringView text);
  // The selected node's caption or custom text (its first three
  // characters); returns the refusal and changes nothing when refused.
  QString EditCaption(const QString& text);
  QString EditPointText(const QString& text);

  // The buttons; each returns the node selected afterwards (null when the
  // button did nothing). Adding is refused with eStyleSetException when no
  // index is left above LastIndex.
  TStyleNode* AddGroup();
  TStyleNode* AddStyle();
  TStyleNode* Delete();
  TStyleNode* MoveUp();
  TStyleNode* MoveDown();

 private:
  TStyleNode* Insert(TStyleNode& parent, int position, bool group);
  TStyleNode* FirstGroup() const;
  TStyleNode* Swap(TStyleNode& node, int otherPosition);
  int NextIndex();

  std::unique_ptr<TStyleNode> fRoot;
  TStyleNode* fSelected = nullptr;
  qint64 fLastIndex = -1;
};

}  // namespace tallyfox
