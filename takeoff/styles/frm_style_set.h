#pragma once
// The style-set editor: the tree of groups and styles on the left, the
// selected node's caption and look on the right, and buttons to add,
// delete and reorder. Initialize fills the tree from SetList; the user edits
// only the tree; ReloadList writes the whole tree back into SetList.

#include <QLineEdit>
#include <QWidget>

#include <unordered_map>

#include "model/styles/style_tree.h"
#include "platform/ui/guard_flag.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace tallyfox {

class TColorBox;
class TFillStyleDisplay;
class TJebStyleExamplePanel;

namespace ui {
class ImageList;
class SpeedButton;
}  // namespace ui

// A line edit that keeps Enter to itself, so that Enter after typing does
// not press the dialog's default button.
class TEnterKeepingEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class TfrmStyleSet : public QWidget {
 public:
  explicit TfrmStyleSet(QWidget* parent = nullptr);

  // Raises eStyleSetException "StringList not assigned" without a list.
  void Initialize();
  void ReloadList();
  // The selected style's index; -1 for a group or nothing selected.
  int StyleIndex() const { return fTree.StyleIndex(); }

  text::StringList* SetList() const { return fTree.SetList; }
  void SetSetList(text::StringList* list) { fTree.SetList = list; }
  bool AllowEdit() const { return fTree.AllowEdit; }
  void SetAllowEdit(bool allow);
  // The symbol and line pictures of the two combos (12 symbols, 5 lines).
  const ui::ImageList* ImageList() const { return fImageList; }
  void SetImageList(const ui::ImageList* images);
  // The tree's pictures: 0 a group, 1 a style.
  void SetTreeImages(const ui::ImageList* images);
  // The settings file of the fill-pattern dialog.
  QString INIFile;
  int FillStyleHelpContext = 0;
  TStyleNode* Root() const { return fTree.Root(); }
  TStyleTree& Tree() { return fTree; }
  // Selects the node in the tree view.
  void SelectNode(TStyleNode* node);

  QTreeWidget* StyleTreeView;
  QWidget* pnlMain;
  ui::SpeedButton* btnAddGroup;
  ui::SpeedButton* btnAddStyle;
  ui::SpeedButton* btnDelete;
  ui::SpeedButton* btnMoveUp;
  ui::SpeedButton* btnMoveDown;
  QWidget* pnlCaption;
  TEnterKeepingEdit* edtCaption;
  QWidget* pnlStyle;
  TColorBox* ColorBox1;
  QComboBox* cmbPointStyle;
  QLabel* lblPointText;
  TEnterKeepingEdit* edtPointText;
  QComboBox* cmbLineStyle;
  QSpinBox* seWidth;
  TFillStyleDisplay* FillStyleDisplay1;
  QLabel* lblIndex;
  QLineEdit* edtIndex;
  QWidget* pnlExample;
  TJebStyleExamplePanel* JebStyleExample1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void LayoutMain();
  void Rebuild(TStyleNode* selected);
  QTreeWidgetItem* AddItem(TStyleNode& node, QTreeWidgetItem* parent);
  void NodeSelected(QTreeWidgetItem* item);
  void ShowNode();
  void ShowPointText(int PointStyle);
  void FillCombos();
  // Runs an edit of the selected style while editing is allowed.
  template <typename Edit>
  void EditStyle(Edit edit, bool needsAllowEdit = true);
  void CaptionChanged();
  void PointTextChanged();
  // Hands the box's text to the tree; false when there is nothing to take
  // or the text is refused.
  bool ApplyText(QLineEdit& box, QString (TStyleTree::*edit)(const QString&), QString TStyleNode::*kept);
  void RunButton(TStyleNode* (TStyleTree::*button)());
  void LookupFill();
  void PaintExample();

  TStyleTree fTree;
  const ui::ImageList* fImageList = nullptr;
  const ui::ImageList* fTreeImages = nullptr;
  std::unordered_map<const TStyleNode*, QTreeWidgetItem*> fItems;
  ui::InhibitFlag fInhibitChanges;
  ui::BusyFlag fBtnBusy;
  ui::BusyFlag fWidthBusy;
};

}  // namespace tallyfox
