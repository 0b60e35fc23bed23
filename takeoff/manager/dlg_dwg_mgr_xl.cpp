/*
 * Builds the drawings page's tree of named drawings and details, and lets the user add, rename,
 * hide, show, scale and register drawings in the form's working TJebDrawingList. Each tree node
 * keeps its drawing number and image in item data. Selecting a node sets fDrawingIndex and the
 * list's current drawing; the base class then fills the property panel, and UpdateCommands enables
 * the commands that apply. Naming happens in the edtName box: StartNaming, or focus entering the
 * box, sets fNaming, and AcceptName, CancelName or leaving the box clears it. A change to which
 * drawings are listed rebuilds the whole tree through LoadDrawingTree and then shows the
 * properties again.
 */
#include "takeoff/manager/dlg_dwg_mgr.h"

#include "platform/base/exception.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "takeoff/manager/drawing_names.h"
#include "takeoff/manager/drawing_tree_rows.h"
#include "takeoff/manager/drawing_visibility.h"
#include "takeoff/manager/form_parts.h"
#include "takeoff/scale/dlg_register_2.h"
#include "takeoff/tablet/jeb_tablet_interface.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tallyfox {

using namespace dwg_mgr;

namespace {

// Each node's drawing number. The root stores -1, so it never matches a drawing in NodeOf or in
// the clash search.
constexpr int kDrawingNoRole = Qt::UserRole;
// The node's image code, as set by SetNodeImage. UpdateCommands reads it back to tell a drawing, a
// detail and a hidden node apart.
constexpr int kImageRole = Qt::UserRole + 1;

// MarkClashingNames treats a non-empty tooltip as the sign that a node is already marked.
const QString kClashingNameHint =
    QStringLiteral("Another drawing has this name: give each a name of its own.");

const QString kClearDrawingsQuestion = QStringLiteral(
    "Continuing with changing the will clear all drawings from the drawing list.\n"
    "Press OK to continue, Cancel to abort.");
const QString kRegisterFirstQuestion = QStringLiteral(
    "Before scaling a dual scale drawing, the drawing should be registered.\n"
    "Press OK to continue, Cancel to abort and register the drawing.");
const QString kVerticalRegistration = QStringLiteral(
    "The two points lie on a vertical line, so they give the drawing no direction.\n"
    "Register the drawing with the two ends of a horizontal line.");

// Thrown by LoadDrawingTree when the form has no drawing list.
class eDrawingNameException : public Exception {
 public:
  using Exception::Exception;
};

// The tree's images: the root, a shown drawing, a shown detail, a hidden one.
QIcon TreeImage(int image) {
  // Indexed by the image code, so the order must follow the root, drawing, detail and hidden
  // codes. Callers pass only 0 to kTreeImageCount - 1.
  static const QColor colors[] = {QColor(0x80, 0x80, 0x80), QColor(0x20, 0x60, 0xC0), QColor(0x20, 0xA0, 0x60),
                                  QColor(0xC0, 0xC0, 0xC0)};
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(colors[image]);
  // A detail gets a smaller square, so it stands apart from a drawing at the same colour depth.
  painter.drawRect(image == dtiDetail ? QRect(4, 4, 9, 9) : QRect(2, 1, 11, 13));
  return QIcon(pixmap);
}

}  // namespace

TdlgDwgMgr_XL::TdlgDwgMgr_XL(QWidget* parent) : TdlgDwgMgr_Base(parent) {
  // Drawings() static_casts the list to TJebDrawingList, which only holds because this constructor
  // creates one.
  fDrawingList = std::make_unique<TJebDrawingList>();
  // Drawn once: a project's tree may hold many thousand nodes.
  for (int image = 0; image < kTreeImageCount; ++image) fTreeImages[static_cast<std::size_t>(image)] = TreeImage(image);

  // The tree and its side buttons sit in pnlDrawingsTop, so ShowDrawingsTop(false) hides them
  // together.
  pnlTree = new QWidget(pnlDrawingsTop);
  pnlTree->setObjectName(QStringLiteral("pnlTree"));
  auto* treeLayout = new QHBoxLayout(pnlTree);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  tvDrawings = new QTreeWidget(pnlTree);
  tvDrawings->setObjectName(QStringLiteral("tvDrawings"));
  tvDrawings->setHeaderHidden(true);
  treeLayout->addWidget(tvDrawings, 1);
  auto* side = new QVBoxLayout;
  btnAddDwg = Button(QStringLiteral("btnAddDwg"), QStringLiteral("Add Dwg"), pnlTree);
  btnAddDetail = Button(QStringLiteral("btnAddDetail"), QStringLiteral("Add Detail"), pnlTree);
  btnHide = Button(QStringLiteral("btnHide"), QStringLiteral("Hide"), pnlTree);
  btnShowAll = Button(QStringLiteral("btnShowAll"), QStringLiteral("Show All"), pnlTree);
  btnHideAll = Button(QStringLiteral("btnHideAll"), QStringLiteral("Hide All"), pnlTree,
                          QStringLiteral("Hide all drawings w/o takeoffs"));
  for (QPushButton* button : {btnAddDwg, btnAddDetail, btnHide, btnShowAll, btnHideAll}) side->addWidget(button);
  side->addStretch();
  treeLayout->addLayout(side);
  pnlDrawingsTop->layout()->addWidget(pnlTree);

  // The name row stays hidden until a drawing node is selected or naming starts.
  pnlName = new QWidget(pnlDrawingsTop);
  pnlName->setObjectName(QStringLiteral("pnlName"));
  auto* nameLayout = new QHBoxLayout(pnlName);
  nameLayout->setContentsMargins(0, 0, 0, 0);
  edtName = new QLineEdit(pnlName);
  edtName->setObjectName(QStringLiteral("edtName"));
  edtName->setToolTip(QStringLiteral("Enter new drawing name or modify existing drawing name"));
  // One character more than a name may hold: a longer name pasted in shows
  // as too long and is refused, never cut to fit.
  edtName->setMaxLength(kDrawingNameMaxLength + 1);
  btnAccept = Button(QStringLiteral("btnAccept"), QStringLiteral("Accept"), pnlName,
                         QStringLiteral("Accept new or modified drawing name"));
  btnCancelName = Button(QStringLiteral("btnCancelName"), QStringLiteral("Cancel"), pnlName,
                             QStringLiteral("Cancel new or modified drawing name"));
  // The two take no focus, so that reaching them does not leave the name
  // box, which cancels the entry.
  btnAccept->setFocusPolicy(Qt::NoFocus);
  btnCancelName->setFocusPolicy(Qt::NoFocus);
  // Accept and Cancel are enabled only while fNaming is set; UpdateCommands keeps them that way.
  btnAccept->setEnabled(false);
  btnCancelName->setEnabled(false);
  nameLayout->addWidget(edtName, 1);
  nameLayout->addWidget(btnAccept);
  nameLayout->addWidget(btnCancelName);
  pnlDrawingsTop->layout()->addWidget(pnlName);
  pnlName->hide();
  // The filter lets Enter accept the name and lets focus entering or leaving the box start or
  // cancel naming.
  edtName->installEventFilter(this);

  connect(tvDrawings, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* node, QTreeWidgetItem* previous) {
            // currentItemChanged passes the new and previous nodes, so the call is wrapped here
            // rather than through Safely.
            ui::Guarded([&] { NodeChanging(node, previous); });
          });
  connect(btnAddDwg, &QPushButton::clicked, this, Safely([this] { StartNaming(false); }));
  connect(btnAddDetail, &QPushButton::clicked, this, Safely([this] { StartNaming(true); }));
  connect(edtName, &QLineEdit::textEdited, this, Safely([this] { EnterNameBox(); }));
  connect(btnAccept, &QPushButton::clicked, this, Safely([this] { AcceptName(); }));
  connect(btnCancelName, &QPushButton::clicked, this, Safely([this] { CancelName(); }));
  connect(btnHide, &QPushButton::clicked, this, Safely([this] { HideOrShowClick(); }));
  connect(btnHideAll, &QPushButton::clicked, this, Safely([this] { HideAllClick(); }));
  connect(btnShowAll, &QPushButton::clicked, this, Safely([this] { ShowAllClick(); }));
  connect(mnuShowHidden, &QAction::triggered, this, Safely([this] { ShowHiddenClick(); }));
  connect(cbDrawingNames, &QCheckBox::clicked, this, Safely([this] { DrawingNamesClick(); }));
  connect(btnScale, &QPushButton::clicked, this, Safely([this] { ScaleClick(); }));
  connect(mnuScale, &QAction::triggered, this, Safely([this] { ScaleClick(); }));
  connect(btnRegister, &QPushButton::clicked, this, Safely([this] { RegisterClick(); }));
  // Keeps the earlier restoring handler and runs it first. The commands are then enabled again for
  // the restored layout.
  PosSaver->SetRestoring([this, base = PosSaver->Restoring()](QObject* sender) {
    base(sender);
    UpdateCommands();
  });
}

TdlgDwgMgr_XL::~TdlgDwgMgr_XL() {
  // Empties the working list before the unique_ptr destroys it.
  if (fDrawingList) fDrawingList->Clear();
}

TJebDrawingList& TdlgDwgMgr_XL::Drawings() const { return static_cast<TJebDrawingList&>(*fDrawingList); }

bool TdlgDwgMgr_XL::UseDrawingNames() const { return cbDrawingNames->isChecked(); }

void TdlgDwgMgr_XL::SetUseDrawingNames(bool value) {
  cbDrawingNames->setChecked(value);
  // Switching names on or off also changes which panels the drawings page shows.
  ApplyDrawingNamesLayout();
}

bool TdlgDwgMgr_XL::EnableUseDrawingNames() const { return cbDrawingNames->isEnabled(); }
void TdlgDwgMgr_XL::SetEnableUseDrawingNames(bool value) { cbDrawingNames->setEnabled(value); }

QString TdlgDwgMgr_XL::getDrawingInfo(int DrawingNo) const { return Drawings().getDrawingInfo(DrawingNo); }

void TdlgDwgMgr_XL::setDrawingInfo(int DrawingNo, const QString& Value) {
  Drawings().setDrawingInfo(DrawingNo, Value);
}

// ---- Showing

void TdlgDwgMgr_XL::FormShow() {
  // A new showing never continues an unfinished add.
  fAddDwg = false;
  fAddView = false;
  TdlgDwgMgr_Base::FormShow();
  // Without names, drawing 0 is the only one the cell can use.
  if (!UseDrawingNames()) fDrawingIndex = 0;
  fCellDrawingNo = fDrawingIndex;
  ApplyDrawingNamesLayout();
  // The posted message reaches the form once it is on screen; the header says the deferred start
  // then runs PageSwitch.
  ui::PostMessage(this, WM_SHOWN);
}

void TdlgDwgMgr_XL::PageSwitch() {
  TdlgDwgMgr_Base::PageSwitch();
  // The tree work below matters only on the drawings page (tab 1).
  if (VisibleTab() != 1) return;
  if (fRoot) fRoot->setExpanded(true);
  // Reselecting the node fires NodeChanging, which shows the row and the properties of
  // fDrawingIndex.
  if (UseDrawingNames()) SelectDrawingNode(fDrawingIndex);
  FocusTree();
  ShowDrawingProperties();
}

void TdlgDwgMgr_XL::FocusTree() {
  // The tree is hidden when names are off, and then it takes no focus.
  if (tvDrawings->isVisible()) tvDrawings->setFocus();
}

// ---- The tree

void TdlgDwgMgr_XL::SetNodeImage(QTreeWidgetItem* node, int image) const {
  node->setData(0, kImageRole, image);
  // The raw code is stored unchanged, but the icon index is clamped, so a code outside 0 to
  // kTreeImageCount - 1 still gets an image.
  node->setIcon(0, fTreeImages[static_cast<std::size_t>(std::clamp(image, 0, kTreeImageCount - 1))]);
}

void TdlgDwgMgr_XL::LoadDrawingTree() {
  fAddDwg = false;
  fAddView = false;
  if (!fDrawingList) throw eDrawingNameException(QStringLiteral("DrawingList not assigned"));
  if (fNaming) EndNaming();
  // Blocked so that clearing and refilling do not call NodeChanging for each node. The rebuild is
  // silent and ends with no node selected.
  const QSignalBlocker blocker(tvDrawings);
  tvDrawings->clear();
  fRoot = new QTreeWidgetItem(tvDrawings, {QStringLiteral("Drawing Names")});
  fRoot->setData(0, kDrawingNoRole, -1);
  SetNodeImage(fRoot, dtiRoot);
  // With a single drawing the tree holds only the root.
  if (fDrawingList->Count() > 1) {
    QTreeWidgetItem* drawing = nullptr;
    for (const TDrawingTreeRow& row : DrawingTreeRows(*fDrawingList, ShowHidden())) {
      // A detail hangs under the most recent drawing row, so DrawingTreeRows must list each detail
      // after its drawing.
      auto* node = new QTreeWidgetItem(row.IsDetail ? drawing : fRoot, {row.Name});
      node->setData(0, kDrawingNoRole, row.DrawingNo);
      SetNodeImage(node, row.ImageIndex);
      if (!row.IsDetail) drawing = node;
    }
  }
  tvDrawings->expandAll();
  // No node is current, so the property panel stays as the last NodeSelected or
  // ShowDrawingProperties left it until the caller shows it again.
  tvDrawings->setCurrentItem(nullptr);
  MarkClashingNames();
  UpdateCommands();
  btnCancel->setFocus();
}

void TdlgDwgMgr_XL::MarkClashingNames() {
  const std::vector<int> clashing = ClashingDrawings(*fDrawingList);
  // Only a node whose mark changes is touched: each change makes the tree
  // measure the node again.
  for (QTreeWidgetItemIterator it(tvDrawings); *it; ++it) {
    if (*it == fRoot) continue;
    // binary_search needs ClashingDrawings to return the drawing numbers in ascending order.
    const bool clash = std::binary_search(clashing.begin(), clashing.end(), (*it)->data(0, kDrawingNoRole).toInt());
    // Skips a node whose red mark already matches. For example, a clashing node that already
    // carries the hint is left as it is.
    if (clash == !(*it)->toolTip(0).isEmpty()) continue;
    (*it)->setToolTip(0, clash ? kClashingNameHint : QString());
    (*it)->setForeground(0, clash ? QBrush(Qt::red) : QBrush());
  }
}

QTreeWidgetItem* TdlgDwgMgr_XL::SelectedNode() const {
  QTreeWidgetItem* node = tvDrawings->currentItem();
  return node != fRoot ? node : nullptr;
}

int TdlgDwgMgr_XL::CommandDrawing() const {
  // Without names every command acts on drawing 0. With names it is the selected node's drawing,
  // or -1 when nothing or only the root is selected.
  if (!UseDrawingNames()) return 0;
  const QTreeWidgetItem* node = SelectedNode();
  return node ? node->data(0, kDrawingNoRole).toInt() : -1;
}

void TdlgDwgMgr_XL::UpdateCommands() {
  TdlgDwgMgr_Base::UpdateCommands();
  const bool names = UseDrawingNames();
  const QTreeWidgetItem* node = names ? SelectedNode() : nullptr;
  // With no node, the image counts as the root's, so Add Detail is off and the button reads
  // "Hide".
  const int image = node ? node->data(0, kImageRole).toInt() : dtiRoot;
  const QTreeWidgetItem* parent = node ? node->parent() : nullptr;
  // A detail is hidden and shown with its drawing while that is hidden.
  const bool hideable = node && (parent == fRoot || (parent && parent->data(0, kImageRole).toInt() == dtiDrawing));
  const bool several = fDrawingList->Count() > 1;
  btnAddDwg->setEnabled(names && !fNaming);
  btnAddDetail->setEnabled(names && !fNaming && image == dtiDrawing);
  btnHide->setEnabled(hideable);
  btnHide->setText(image == dtiHidden ? QStringLiteral("Show") : QStringLiteral("Hide"));
  // Hide All is offered only while hidden drawings are listed.
  btnHideAll->setEnabled(names && several && ShowHidden());
  btnShowAll->setEnabled(names && several);
  btnAccept->setEnabled(fNaming);
  btnCancelName->setEnabled(fNaming);
  // OK waits until the name entry is accepted or cancelled.
  btnOK->setEnabled(!fNaming);
}

QTreeWidgetItem* TdlgDwgMgr_XL::NodeOf(int DrawingNo) const {
  for (QTreeWidgetItemIterator it(tvDrawings); *it; ++it) {
    // A linear scan that returns the first node with the number.
    if (*it != fRoot && (*it)->data(0, kDrawingNoRole).toInt() == DrawingNo) return *it;
  }
  return nullptr;
}

void TdlgDwgMgr_XL::SelectDrawingNode(int DrawingNo) {
  if (QTreeWidgetItem* node = NodeOf(DrawingNo)) tvDrawings->setCurrentItem(node);
}

void TdlgDwgMgr_XL::NodeChanging(QTreeWidgetItem* node, QTreeWidgetItem* previous) {
  // A "(none)" node cannot be selected. Selection goes back to the previous node, with signals
  // blocked so this handler is not entered again.
  if (node && node->text(0) == QStringLiteral("(none)")) {
    const QSignalBlocker blocker(tvDrawings);
    tvDrawings->setCurrentItem(previous);
    return;
  }
  // Moving to another node drops an unfinished name entry.
  if (fNaming) CancelName();
  NodeSelected(node);
}

void TdlgDwgMgr_XL::NodeSelected(QTreeWidgetItem* node) {
  const bool nameRow = node != nullptr && node != fRoot;
  // The name, property and button rows appear only for a drawing node, never for the root or for
  // no selection.
  pnlName->setVisible(nameRow);
  edtName->setText(node ? node->text(0) : QString());
  pnlProperties->setVisible(nameRow);
  pnlButtonRow->setVisible(nameRow);
  ShowDrawingProperties();
}

void TdlgDwgMgr_XL::ShowDrawingProperties() {
  // Without names the index stays 0.
  fDrawingIndex = 0;
  if (UseDrawingNames()) {
    QTreeWidgetItem* node = tvDrawings->currentItem();
    if (node == nullptr || node == fRoot) {
      // Nothing selected: nothing to show, nothing to act on, and the
      // current cell keeps its drawing.
      fDrawingIndex = fCellDrawingNo;
      if (!fNaming) pnlName->hide();
      pnlProperties->hide();
      pnlButtonRow->hide();
      UpdateCommands();
      return;
    }
    fDrawingIndex = node->data(0, kDrawingNoRole).toInt();
  } else {
    pnlProperties->show();
    pnlButtonRow->show();
  }
  // Makes the chosen drawing the list's current one, which FillDrawingProperties reads.
  fDrawingList->SetDrawingIndex(fDrawingIndex);
  FillDrawingProperties();
  UpdateCommands();
}

// ---- Naming

bool TdlgDwgMgr_XL::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtName) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter accepts; it must not reach the default button, Cancel.
        ui::Guarded([this] { AcceptName(); });
        return true;
      }
    } else if (event->type() == QEvent::FocusIn) {
      ui::Guarded([this] { EnterNameBox(); });
    } else if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Focus lost to another window or to a popup, such as the refusal message AcceptName shows,
      // keeps the entry open. Any other move away cancels it.
      if (fNaming && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        ui::Guarded([this] { CancelName(); });
      }
    }
  }
  return TdlgDwgMgr_Base::eventFilter(watched, event);
}

void TdlgDwgMgr_XL::StartNaming(bool detail) {
  // A detail needs a selected node to be its parent.
  if (detail && SelectedNode() == nullptr) return;
  fAddDwg = !detail;
  fAddView = detail;
  edtName->clear();
  pnlName->show();
  edtName->setFocus();
  // Called directly as well, because setFocus sends no FocusIn when the box already has focus.
  // EnterNameBox ignores a second call.
  EnterNameBox();
}

void TdlgDwgMgr_XL::EnterNameBox() {
  if (fNaming) return;
  fNaming = true;
  UpdateCommands();
}

void TdlgDwgMgr_XL::EndNaming() {
  fNaming = false;
  fAddDwg = false;
  fAddView = false;
  UpdateCommands();
}

void TdlgDwgMgr_XL::AcceptName() {
  if (!fNaming) return;
  // A name is kept without the blanks around it, which no reader can see.
  const QString name = edtName->text().trimmed();
  QTreeWidgetItem* selected = SelectedNode();
  const int selectedNo = selected ? selected->data(0, kDrawingNoRole).toInt() : -1;
  // A rename needs a selected drawing, so Enter in the box with nothing selected does nothing.
  if (!fAddDwg && selectedNo < 0) return;
  TJebDrawingList& list = Drawings();

  // For a new drawing both stay -1. For a new detail, parent is the selected drawing. For a
  // rename, self is the drawing, and parent is that drawing's parent when it is a detail, so
  // siblings are checked.
  int parent = -1;
  int self = -1;
  if (fAddView) {
    parent = selectedNo;
  } else if (!fAddDwg) {
    self = selectedNo;
    const TDrawingRecord record = ReadDrawingRecordText(list.Strings(self));
    if (record.IsDetail) parent = record.Parent;
  }
  // An empty string means the name is accepted; anything else is the reason it is refused.
  const QString refusal = CheckDrawingName(list, name, parent, self);
  if (!refusal.isEmpty()) {
    ui::MessageDlg(refusal, ui::MsgDlgType::Warning, ui::mbOK, 0);
    edtName->setFocus();
    // The entry stays open with the refused name, so it can be corrected.
    return;
  }

  int added = -1;
  if (fAddDwg || fAddView) {
    list.AddNewDrawing(name);
    // AddNewDrawing leaves the new drawing current, so its number and the settings below go to it.
    added = list.DrawingNo();
    if (fAddView) {
      // Parent first: setting it does not rewrite the record, IsDetail does.
      list.SetParent(parent);
      list.SetIsDetail(true);
    }
    // Applied to the current drawing, which is the one just added.
    ApplyInitialSettings();
    auto* node = new QTreeWidgetItem(fAddView ? selected : fRoot, {name});
    node->setData(0, kDrawingNoRole, added);
    SetNodeImage(node, fAddView ? dtiDetail : dtiDrawing);
    node->parent()->setExpanded(true);
  } else {
    list.setDrawingName(self, name);
    selected->setText(0, name);
  }
  while (static_cast<int>(fCellCounts.size()) < list.Count()) fCellCounts.push_back(0);
  EndNaming();
  MarkClashingNames();
  FocusTree();
  if (added >= 0) {
    // Selecting the new node runs NodeChanging. fNaming is already false, so nothing is cancelled.
    SelectDrawingNode(added);
  } else {
    NodeSelected(selected);
  }
}

void TdlgDwgMgr_XL::CancelName() {
  if (!fNaming) return;
  EndNaming();
  // Puts the node's stored name back into the box.
  NodeSelected(tvDrawings->currentItem());
  FocusTree();
}

// ---- Hide and show

void TdlgDwgMgr_XL::HideOrShowClick() {
  // Ignores clicks that arrive while a rebuild is in progress.
  if (fIgnoreLBChange) return;
  QTreeWidgetItem* node = SelectedNode();
  if (node == nullptr) return;
  const int drawingNo = node->data(0, kDrawingNoRole).toInt();
  TJebDrawingList& list = Drawings();
  list.SetDrawingIndex(drawingNo);
  // A hidden node is shown again; any other node is hidden.
  const bool hide = node->data(0, kImageRole).toInt() != dtiHidden;
  if (list.Hide() == hide) return;
  list.SetHide(hide);
  // While hidden drawings are listed, only the node's image changes. Otherwise the node leaves the
  // tree, and the properties fall back to the cell's drawing.
  if (ShowHidden()) {
    SetNodeImage(node, hide ? dtiHidden : list.IsDetail() ? dtiDetail : dtiDrawing);
    NodeSelected(node);
  } else {
    fIgnoreLBChange = true;
    LoadDrawingTree();
    fIgnoreLBChange = false;
    ShowDrawingProperties();
  }
}

void TdlgDwgMgr_XL::HideAllClick() {
  if (fDrawingList->Count() > 1) {
    fIgnoreLBChange = true;
    // The cell-count callback lets HideAllDrawings keep drawings with takeoffs, as the button's
    // hint says.
    HideAllDrawings(Drawings(), [this](int i) { return GetCellCount(i); });
    LoadDrawingTree();
  }
  // Reset outside the branch, so the flag is always clear afterwards.
  fIgnoreLBChange = false;
  ShowDrawingProperties();
  FocusTree();
}

void TdlgDwgMgr_XL::ShowAllClick() {
  if (fDrawingList->Count() > 1) {
    fIgnoreLBChange = true;
    ShowAllDrawings(Drawings());
    LoadDrawingTree();
  }
  fIgnoreLBChange = false;
  ShowDrawingProperties();
  FocusTree();
}

void TdlgDwgMgr_XL::ShowHiddenClick() {
  // Rebuilds with or without hidden drawings, following the menu choice.
  LoadDrawingTree();
  fRoot->setExpanded(true);
  ShowDrawingProperties();
}

// ---- Use Drawing Names

void TdlgDwgMgr_XL::DrawingNamesClick() {
  // Asks only when names are being switched off while the form is on screen and more than one
  // drawing exists. Cancel re-checks the box and changes nothing.
  if (!cbDrawingNames->isChecked() && isVisible() && fDrawingList->Count() > 1) {
    if (ui::MessageDlg(kClearDrawingsQuestion, ui::MsgDlgType::Warning, ui::mbOK | ui::mbCancel, 0) != ui::mrOk) {
      cbDrawingNames->setChecked(true);
      return;
    }
    fDrawingList->Empty();
    // Drawing 0 takes the initial settings as an added drawing does.
    ApplyInitialSettings();
    fDrawingIndex = 0;
    // Only drawing 0 remains, so only its cell count is kept.
    if (fCellCounts.size() > 1) fCellCounts.resize(1);
    LoadDrawingTree();
  }
  ApplyDrawingNamesLayout();
  if (VisibleTab() == 1) ShowDrawingProperties();
  UpdateCommands();
}

void TdlgDwgMgr_XL::ApplyDrawingNamesLayout() {
  const bool names = UseDrawingNames();
  // Without names the tree's panel goes, and the property panel and the button row rise to the top.
  ShowDrawingsTop(names);
  pnlTree->setVisible(names);
  if (!names) {
    pnlName->hide();
    pnlProperties->show();
    pnlButtonRow->show();
  }
}

// ---- Scale and registration

void TdlgDwgMgr_XL::ScaleClick() {
  const int target = CommandDrawing();
  // CanScale refuses a drawing with takeoff cells.
  if (!CanScale(target)) return;
  fDrawingIndex = target;
  TJebDrawingList& list = Drawings();
  list.SetDrawingIndex(fDrawingIndex);
  // An unregistered dual-scale drawing needs confirmation; Cancel stops before any scaling.
  if (list.DualScale_Dwg() && !list.Registered() &&
      ui::MessageDlg(kRegisterFirstQuestion, ui::MsgDlgType::Warning, ui::mbOK | ui::mbCancel, 0) != ui::mrOk) {
    return;
  }
  // The drawing number is kept across the callback and the rebuild. The rebuild clears the
  // selection, so the drawing's node is selected again afterwards.
  const int drawingNo = fDrawingIndex;
  if (fOnScaleDrawing) fOnScaleDrawing(DrawingUnits(), this);
  LoadDrawingTree();
  fDrawingIndex = drawingNo;
  if (UseDrawingNames()) SelectDrawingNode(drawingNo);
  ShowDrawingProperties();
  FocusTree();
}

void TdlgDwgMgr_XL::RegisterClick() {
  const int target = CommandDrawing();
  if (target < 0) return;
  // Registration needs a tablet to read the two points from.
  if (fTabletInterface == nullptr) throw Exception(QStringLiteral("There is no tablet to register the drawing on."));
  fDrawingIndex = target;
  TJebDrawingList& list = Drawings();
  list.SetDrawingIndex(fDrawingIndex);
  TdlgRegister_2 dialog(this);
  dialog.SetINIFile(INIFile());
  dialog.SetINISection(QStringLiteral("Register Drawing"));
  dialog.SetUseINI(UseINI());
  dialog.TabletInterface = fTabletInterface;
  dialog.SetButtonHandler(fButtonHandler);
  if (fTabletInterface) dialog.SetResolution(fTabletInterface->Resolution());
  // Registration changes only on OK. The status line below is refreshed in every case.
  if (dialog.ShowModal() == ui::mrOk) {
    const TJebRealPoint p0 = dialog.RegisterPoint0;
    const TJebRealPoint p1 = dialog.RegisterPoint1;
    // Equal X values would divide by zero in the skew below.
    if (p1.X == p0.X) {
      ui::MessageDlg(kVerticalRegistration, ui::MsgDlgType::Warning, ui::mbOK, 0);
    } else {
      list.SetOrigin(p0);
      // The skew is the angle of the line from p0 to p1, in radians. For example, p0 (0, 0) and p1
      // (10, 10) give atan(1), about 0.785.
      list.SetSkew(std::atan((p1.Y - p0.Y) / (p1.X - p0.X)));
      list.SetRegistered(true);
    }
  }
  ShowRegistration();
  FocusTree();
}

}  // namespace tallyfox
