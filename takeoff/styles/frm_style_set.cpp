/*
 * Edits a TStyleTree through a tree view and a panel of style controls. Rebuild mirrors the model
 * into tree items: fItems maps each node to its item, and each item stores its node's address. A
 * change of current item selects that node in the model, and ShowNode reads the model's States to
 * show, enable and fill the panels. Control changes go back to the selected node through EditStyle
 * or ApplyText. The buttons run TStyleTree operations, and the node each one returns is selected
 * again after a full rebuild. fInhibitChanges is held while this code fills the controls itself,
 * so their change signals are not written back.
 */
#include "takeoff/styles/frm_style_set.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/controls/color_box.h"
#include "platform/ui/buttons.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/image_list.h"
#include "platform/ui/message_dialog.h"
#include "takeoff/styles/dlg_fill_style.h"
#include "takeoff/styles/fill_style_display.h"
#include "takeoff/styles/style_example_panel.h"
#include "takeoff/styles/style_images.h"

namespace tallyfox {
namespace {

// The combo's order is the value stored in PointStyle; the last entry, 12 (kCustomSymbol), shows
// the node's point text instead of a picture.
const char* const kPointStyleNames[] = {"Cross",    "X",        "Box",          "Circle",        "Triangle",
                                        "Diamond",  "Box Cross", "Box X",       "Circle Cross",  "Circle X",
                                        "Diamond Cross", "Diamond X", "Custom"};
// The index of each name is the value stored in LineStyle, and also the offset of its picture from
// kLineStyleImageBase.
const char* const kLineStyleNames[] = {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"};
constexpr int kCustomSymbol = 12;
// Point text is cut to three characters when editing finishes and when the preview is drawn.
constexpr int kPointTextLength = 3;
constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 8;
constexpr int kNodeRole = Qt::UserRole;
constexpr int kGroupImage = 0;
constexpr int kStyleImage = 1;

// Buttons start disabled; ShowNode enables them from the tree's states.
ui::SpeedButton* MakeButton(const char* name, const char* caption, QWidget* parent) {
  auto* button = new ui::SpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(QString::fromLatin1(caption));
  button->setCheckable(false);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setEnabled(false);
  return button;
}

}  // namespace

void TEnterKeepingEdit::keyPressEvent(QKeyEvent* event) {
  // Both Return and keypad Enter are swallowed; every other key gets the normal line-edit
  // handling.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

TfrmStyleSet::TfrmStyleSet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmStyleSet1"));
  // FillCombos fills the combos that CreateControls makes, so the two run in this order.
  CreateControls();
  FillCombos();
}

void TfrmStyleSet::CreateControls() {
  pnlMain = new QWidget(this);
  pnlMain->setObjectName(QStringLiteral("pnlMain"));
  // pnlMain has no layout; its resizes reach eventFilter, which places the tree and buttons
  // through LayoutMain.
  pnlMain->installEventFilter(this);
  StyleTreeView = new QTreeWidget(pnlMain);
  StyleTreeView->setObjectName(QStringLiteral("StyleTreeView"));
  StyleTreeView->setHeaderHidden(true);
  StyleTreeView->setIndentation(19);
  connect(StyleTreeView, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { ui::Guarded([&] { NodeSelected(item); }); });
  btnAddGroup = MakeButton("btnAddGroup", "Add &Group", pnlMain);
  btnAddStyle = MakeButton("btnAddStyle", "Add &Style", pnlMain);
  btnDelete = MakeButton("btnDelete", "&Delete", pnlMain);
  btnMoveUp = MakeButton("btnMoveUp", "Move &Up", pnlMain);
  btnMoveDown = MakeButton("btnMoveDown", "&Move Down", pnlMain);
  // Each button runs a TStyleTree member that returns the node to select afterwards; RunButton
  // leaves the view as it is when that result is null.
  const std::pair<ui::SpeedButton*, TStyleNode* (TStyleTree::*)()> buttons[] = {
      {btnAddGroup, &TStyleTree::AddGroup}, {btnAddStyle, &TStyleTree::AddStyle}, {btnDelete, &TStyleTree::Delete},
      {btnMoveUp, &TStyleTree::MoveUp},     {btnMoveDown, &TStyleTree::MoveDown}};
  for (const auto& [button, run] : buttons) {
    // The member pointer is copied into the lambda from the structured binding.
    connect(button, &QAbstractButton::clicked, this, [this, run = run] { ui::Guarded([&] { RunButton(run); }); });
  }

  pnlCaption = new QWidget(this);
  pnlCaption->setObjectName(QStringLiteral("pnlCaption"));
  auto* captionLayout = new QFormLayout(pnlCaption);
  edtCaption = new TEnterKeepingEdit(pnlCaption);
  edtCaption->setObjectName(QStringLiteral("edtCaption"));
  captionLayout->addRow(QStringLiteral("Caption:"), edtCaption);
  connect(edtCaption, &QLineEdit::textChanged, this, [this] { ui::Guarded([this] { CaptionChanged(); }); });
  pnlCaption->hide();

  pnlStyle = new QWidget(this);
  pnlStyle->setObjectName(QStringLiteral("pnlStyle"));
  auto* styleLayout = new QFormLayout(pnlStyle);
  ColorBox1 = new TColorBox(pnlStyle);
  ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
  styleLayout->addRow(QStringLiteral("Color:"), ColorBox1);
  // The fill display gets the new colour too, so the pattern is redrawn in the line colour.
  ColorBox1->OnChange = [this](QObject*) {
    EditStyle([this](TStyleNode& node) {
      node.LineColor = ColorBox1->Selected();
      FillStyleDisplay1->SetLineColor(node.LineColor);
    });
  };
  cmbPointStyle = new QComboBox(pnlStyle);
  cmbPointStyle->setObjectName(QStringLiteral("cmbPointStyle"));
  cmbPointStyle->setToolTip(QStringLiteral("Select Point Style"));
  styleLayout->addRow(QStringLiteral("Point:"), cmbPointStyle);
  // activated is emitted only when the user picks an entry, never by setCurrentIndex, so
  // ShowNode's filling does not come back here.
  connect(cmbPointStyle, &QComboBox::activated, this, [this](int index) {
    EditStyle([this, index](TStyleNode& node) {
      node.PointStyle = index;
      ShowPointText(index);
    });
  });
  lblPointText = new QLabel(QStringLiteral("Custom Text:"), pnlStyle);
  edtPointText = new TEnterKeepingEdit(pnlStyle);
  edtPointText->setObjectName(QStringLiteral("edtPointText"));
  styleLayout->addRow(lblPointText, edtPointText);
  connect(edtPointText, &QLineEdit::textChanged, this, [this] { ui::Guarded([this] { PointTextChanged(); }); });
  // Setting the shortened text emits textChanged, so PointTextChanged runs again with at most
  // three characters.
  connect(edtPointText, &QLineEdit::editingFinished, this,
          [this] { edtPointText->setText(edtPointText->text().left(kPointTextLength)); });
  cmbLineStyle = new QComboBox(pnlStyle);
  cmbLineStyle->setObjectName(QStringLiteral("cmbLineStyle"));
  cmbLineStyle->setToolTip(QStringLiteral("Select Line Style"));
  styleLayout->addRow(QStringLiteral("Line:"), cmbLineStyle);
  connect(cmbLineStyle, &QComboBox::activated, this,
          [this](int index) { EditStyle([index](TStyleNode& node) { node.LineStyle = index; }); });
  seWidth = new QSpinBox(pnlStyle);
  seWidth->setObjectName(QStringLiteral("seWidth"));
  seWidth->setRange(kMinWidth, kMaxWidth);
  seWidth->setValue(kMinWidth);
  styleLayout->addRow(QStringLiteral("Width:"), seWidth);
  // valueChanged also fires from ShowNode's setValue, and EditStyle drops that while
  // fInhibitChanges is held. fWidthBusy ignores a change that arrives while one is being applied.
  // Passing false skips the AllowEdit check, so the width is written whenever the spin box is not
  // read-only.
  connect(seWidth, &QSpinBox::valueChanged, this, [this](int value) {
    if (fWidthBusy.IsSet()) return;
    ui::BusyGuard busy(fWidthBusy);
    EditStyle([value](TStyleNode& node) { node.LineWidth = value; }, false);
  });
  FillStyleDisplay1 = new TFillStyleDisplay(pnlStyle);
  styleLayout->addRow(QStringLiteral("Fill:"), FillStyleDisplay1);
  // ShowNode's SetFillPattern also raises this, and EditStyle ignores it while fInhibitChanges is
  // held.
  FillStyleDisplay1->OnChange = [this](QObject*) {
    EditStyle([this](TStyleNode& node) { node.FillStyle = FillStyleDisplay1->FillPattern(); });
  };
  FillStyleDisplay1->OnLookup = [this](QObject*) { LookupFill(); };
  lblIndex = new QLabel(QStringLiteral("Index:"), pnlStyle);
  edtIndex = new QLineEdit(pnlStyle);
  edtIndex->setObjectName(QStringLiteral("edtIndex"));
  edtIndex->setReadOnly(true);
  styleLayout->addRow(lblIndex, edtIndex);
  lblIndex->hide();
  edtIndex->hide();
  pnlStyle->hide();

  pnlExample = new QWidget(this);
  pnlExample->setObjectName(QStringLiteral("pnlExample"));
  pnlExample->setFixedHeight(64);
  JebStyleExample1 = new TJebStyleExamplePanel(pnlExample);
  JebStyleExample1->setObjectName(QStringLiteral("JebStyleExample1"));
  JebStyleExample1->OnPaint = [this] { PaintExample(); };
  auto* exampleLayout = new QHBoxLayout(pnlExample);
  exampleLayout->addWidget(JebStyleExample1);
  pnlExample->hide();

  auto* right = new QVBoxLayout;
  right->addWidget(pnlCaption);
  right->addWidget(pnlStyle);
  right->addWidget(pnlExample);
  right->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(pnlMain, 1);
  layout->addLayout(right, 1);
}

void TfrmStyleSet::FillCombos() {
  // The icon size is read before refilling and then made square at that height.
  const int size = cmbPointStyle->iconSize().height();
  cmbPointStyle->clear();
  // Thirteen entries: indices 0 to 12 inclusive.
  for (int i = 0; i <= kCustomSymbol; ++i) {
    // The custom symbol has no picture.
    const bool picture = fImageList && i < kCustomSymbol && i < fImageList->Count();
    cmbPointStyle->addItem(picture ? fImageList->Icon(i) : QIcon(), QString::fromLatin1(kPointStyleNames[i]));
  }
  cmbLineStyle->clear();
  for (int i = 0; i < 5; ++i) {
    // Line pictures start at index 12; an image list shorter than 17 leaves the missing entries
    // without an icon.
    const bool picture = fImageList && kLineStyleImageBase + i < fImageList->Count();
    cmbLineStyle->addItem(picture ? fImageList->Icon(kLineStyleImageBase + i) : QIcon(),
                          QString::fromLatin1(kLineStyleNames[i]));
  }
  cmbPointStyle->setIconSize(QSize(size, size));
}

void TfrmStyleSet::SetImageList(const ui::ImageList* images) {
  fImageList = images;
  FillCombos();
  // ShowNode sets the selected node's values again in the refilled combos.
  ShowNode();
}

void TfrmStyleSet::SetTreeImages(const ui::ImageList* images) {
  fTreeImages = images;
  // Rebuilding keeps the selected node while the items get the new icons.
  Rebuild(fTree.Selected());
}

void TfrmStyleSet::Initialize() {
  fTree.Initialize();
  // Nothing is selected after loading, so ShowNode shows the states for no selection.
  Rebuild(nullptr);
}

void TfrmStyleSet::ReloadList() { fTree.ReloadList(); }

void TfrmStyleSet::SetAllowEdit(bool allow) {
  fTree.AllowEdit = allow;
  ShowNode();
}

void TfrmStyleSet::SelectNode(TStyleNode* node) {
  const auto found = fItems.find(node);
  // A node without an item, null included, clears the current item.
  StyleTreeView->setCurrentItem(found == fItems.end() ? nullptr : found->second);
}

QTreeWidgetItem* TfrmStyleSet::AddItem(TStyleNode& node, QTreeWidgetItem* parent) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(StyleTreeView);
  item->setText(0, node.Caption);
  // NodeSelected casts this integer back to the node; fItems maps in the other direction.
  item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
  const int image = node.IsGroup ? kGroupImage : kStyleImage;
  if (fTreeImages && image < fTreeImages->Count()) item->setIcon(0, fTreeImages->Icon(image));
  fItems[&node] = item;
  // Children are added depth first under their parent's item.
  for (int i = 0; i < node.Count(); ++i) AddItem(*node.Child(i), item);
  return item;
}

void TfrmStyleSet::Rebuild(TStyleNode* selected) {
  {
    // The view is cleared and refilled with its signals blocked and changes inhibited, so the
    // items that pass through current meanwhile never reach NodeSelected.
    ui::InhibitGuard inhibit(fInhibitChanges);
    const QSignalBlocker block(StyleTreeView);
    StyleTreeView->clear();
    fItems.clear();
    AddItem(*fTree.Root(), nullptr);
    StyleTreeView->expandAll();
  }
  // The model's selection is cleared to match the empty view. SelectNode's currentItemChanged then
  // reaches NodeSelected, which selects the node and calls ShowNode. With null nothing changes and
  // no signal comes, so ShowNode is called here.
  fTree.Select(nullptr);
  SelectNode(selected);
  if (!selected) ShowNode();
}

void TfrmStyleSet::NodeSelected(QTreeWidgetItem* item) {
  if (fInhibitChanges.IsSet()) return;
  fTree.Select(item ? reinterpret_cast<TStyleNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr);
  ShowNode();
}

void TfrmStyleSet::ShowNode() {
  const TStyleNodeStates states = fTree.States();
  pnlCaption->setVisible(states.CaptionShown);
  pnlStyle->setVisible(states.StyleShown);
  pnlExample->setVisible(states.StyleShown);
  edtCaption->setReadOnly(states.CaptionReadOnly);
  btnDelete->setEnabled(states.DeleteEnabled);
  btnMoveUp->setEnabled(states.MoveEnabled);
  btnMoveDown->setEnabled(states.MoveEnabled);
  btnAddGroup->setEnabled(states.AddEnabled);
  btnAddStyle->setEnabled(states.AddEnabled);
  for (QWidget* control : {static_cast<QWidget*>(ColorBox1), static_cast<QWidget*>(cmbPointStyle),
                           static_cast<QWidget*>(cmbLineStyle), static_cast<QWidget*>(FillStyleDisplay1)})
    control->setEnabled(states.PropertiesEnabled);
  seWidth->setReadOnly(states.ValuesReadOnly);
  edtIndex->setReadOnly(true);
  edtPointText->setReadOnly(states.ValuesReadOnly);

  const TStyleNode* node = fTree.Selected();
  // With nothing selected, the controls keep the last node's values and only the visibility and
  // enablement above change.
  if (!node) return;
  // Held so that the setText and setValue calls below are not written back to the node.
  ui::InhibitGuard inhibit(fInhibitChanges);
  edtCaption->setText(node->Caption);
  if (states.StyleShown) {
    // Values the controls cannot show are shown as near as they can; the
    // node keeps them until the user changes them.
    ColorBox1->SetSelected(node->LineColor);
    seWidth->setValue(std::clamp(node->LineWidth, kMinWidth, kMaxWidth));
    // For example, a stored PointStyle of 20 shows as Custom (12), and -3 shows as Cross (0).
    cmbPointStyle->setCurrentIndex(std::clamp(node->PointStyle, 0, kCustomSymbol));
    edtPointText->setText(node->PointText);
    // The combo's clamped index decides whether the custom-text row is shown, not the raw stored
    // value.
    ShowPointText(cmbPointStyle->currentIndex());
    FillStyleDisplay1->SetLineColor(node->LineColor);
    FillStyleDisplay1->SetFillPattern(node->FillStyle);
    cmbLineStyle->setCurrentIndex(std::clamp(node->LineStyle, 0, cmbLineStyle->count() - 1));
    edtIndex->setText(QString::number(node->StyleIndex));
  }
  // PaintExample reads the controls, so this repaint comes after they are filled.
  JebStyleExample1->update();
}

void TfrmStyleSet::ShowPointText(int PointStyle) {
  lblPointText->setVisible(PointStyle == kCustomSymbol);
  edtPointText->setVisible(PointStyle == kCustomSymbol);
}

template <typename Edit>
void TfrmStyleSet::EditStyle(Edit edit, bool needsAllowEdit) {
  ui::Guarded([&] {
    TStyleNode* node = fTree.Selected();
    // Only a selected style, never a group, is edited, and never while the code itself fills the
    // controls.
    if (!node || !fTree.IsStyle(*node) || fInhibitChanges.IsSet() || (needsAllowEdit && !fTree.AllowEdit)) return;
    edit(*node);
    JebStyleExample1->update();
  });
}

void TfrmStyleSet::CaptionChanged() {
  if (!ApplyText(*edtCaption, &TStyleTree::EditCaption, &TStyleNode::Caption)) return;
  TStyleNode* node = fTree.Selected();
  // The tree item's caption is updated in place, without a rebuild.
  if (const auto found = fItems.find(node); found != fItems.end()) found->second->setText(0, node->Caption);
}

void TfrmStyleSet::PointTextChanged() {
  if (ApplyText(*edtPointText, &TStyleTree::EditPointText, &TStyleNode::PointText)) JebStyleExample1->update();
}

// A refused text stays out of the node and out of the box, with a warning.
bool TfrmStyleSet::ApplyText(QLineEdit& box, QString (TStyleTree::*edit)(const QString&), QString TStyleNode::*kept) {
  TStyleNode* node = fTree.Selected();
  if (!node || fInhibitChanges.IsSet()) return false;
  // The tree returns an empty string when it accepts the text, and a message when it refuses it.
  const QString refusal = (fTree.*edit)(box.text());
  if (refusal.isEmpty()) return true;
  {
    // Blocked so that restoring the node's text does not run this edit again through textChanged.
    const QSignalBlocker block(&box);
    box.setText(node->*kept);
  }
  ui::MessageDlg(refusal, ui::MsgDlgType::Warning, ui::mbOK, 0);
  return false;
}

void TfrmStyleSet::RunButton(TStyleNode* (TStyleTree::*button)()) {
  // A click that arrives while a button's operation is still running is ignored.
  if (fBtnBusy.IsSet()) return;
  ui::BusyGuard busy(fBtnBusy);
  // Adding is decided before the call, so the focus can move to the new node's caption after the
  // rebuild.
  const bool adding = button == &TStyleTree::AddGroup || button == &TStyleTree::AddStyle;
  TStyleNode* selected = (fTree.*button)();
  if (!selected) return;
  Rebuild(selected);
  if (adding) edtCaption->setFocus();
}

void TfrmStyleSet::LookupFill() {
  TFillPatternRequest request;
  request.INIFile = INIFile;
  request.UseINI = true;
  request.HelpContext = FillStyleHelpContext;
  request.LineColor = FillStyleDisplay1->LineColor();
  request.FillPattern = FillStyleDisplay1->FillPattern();
  int pattern = request.FillPattern;
  // SetFillPattern raises OnChange, which writes the chosen pattern into the selected style
  // through EditStyle.
  if (ChooseFillPattern(this, request, pattern)) FillStyleDisplay1->SetFillPattern(pattern);
}

void TfrmStyleSet::PaintExample() {
  const TStyleNode* node = fTree.Selected();
  if (!node || !fTree.IsStyle(*node)) return;
  // The preview is drawn from the controls, not the node, so it shows the clamped values that the
  // controls show; max(0, ...) turns an empty combo's -1 into 0.
  TJebStyleExample& example = *JebStyleExample1;
  example.FillStyle = FillStyleDisplay1->FillPattern();
  example.LineColor = ColorBox1->Selected();
  example.PointStyle = static_cast<TOrskPointStyle>(std::max(0, cmbPointStyle->currentIndex()));
  example.LineStyle = std::max(0, cmbLineStyle->currentIndex());
  example.LineWidth = seWidth->value();
  example.PointText = edtPointText->text().left(kPointTextLength);
  JebStyleExample1->showExample();
}

bool TfrmStyleSet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pnlMain && event->type() == QEvent::Resize) LayoutMain();
  return QWidget::eventFilter(watched, event);
}

// The tree over two rows of buttons: Add Group, Add Style and Delete side
// by side from the left, Move Up and Move Down centred below them.
void TfrmStyleSet::LayoutMain() {
  // For pnlMain 256 by 300 with buttons 22 high: the tree is 240 wide, each button 80, the Move
  // row sits at y 270 and the Add row at y 248. The tree is 224 high from y 8, the Add buttons sit
  // at x 8, 88 and 168, and the Move buttons at x 48 and 128.
  const int treeWidth = pnlMain->width() - 16;
  const int buttonWidth = treeWidth / 3;
  const int buttonHeight = btnAddGroup->sizeHint().height();
  const int moveTop = pnlMain->height() - 8 - buttonHeight;
  const int addTop = moveTop - buttonHeight;
  // The tree ends 16 pixels above the Add row.
  StyleTreeView->setGeometry(8, 8, treeWidth, std::max(0, addTop - 16 - 8));
  const std::pair<ui::SpeedButton*, int> row[] = {{btnAddGroup, 0}, {btnAddStyle, 1}, {btnDelete, 2}};
  for (const auto& [button, column] : row) button->setGeometry(8 + column * buttonWidth, addTop, buttonWidth, buttonHeight);
  const int moveLeft = 8 + (treeWidth - 2 * buttonWidth) / 2;
  btnMoveUp->setGeometry(moveLeft, moveTop, buttonWidth, buttonHeight);
  btnMoveDown->setGeometry(moveLeft + buttonWidth, moveTop, buttonWidth, buttonHeight);
}

}  // namespace tallyfox
