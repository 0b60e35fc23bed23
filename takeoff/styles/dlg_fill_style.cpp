/*
 * A picker dialog with an 8×7 grid painted into PaintBox1 and a right panel holding OK, Cancel and
 * a preview painted into PaintBox2. Cells map to patterns through PatternOfCell and CellOfPattern.
 * A mouse release on a cell, or Space or Enter on the cursor cell, calls SetFillPattern, which
 * moves the cursor and repaints both boxes. The grid's keys and mouse events reach it only through
 * the dialog's event filter. ChooseFillPattern sets the dialog up, runs it modally and returns the
 * pattern on OK.
 */
#include "takeoff/styles/dlg_fill_style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "foundation/controls/paint_box.h"
#include "model/style_paint/style_paint.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/modal_result.h"

namespace tallyfox {
namespace {

// Cell 0 stands for no fill (pattern 1) and cell 53 for solid (pattern 0); cells 1..52 hold
// patterns 2..53. Cells 54 and 55 of the 56 grid places are left empty.
constexpr int kColumns = 8;
constexpr int kRows = 7;
constexpr int kNoFillCell = 0;
constexpr int kSolidCell = 53;
constexpr int kNoFill = 1;
constexpr int kSolidFill = 0;
constexpr int kLastPattern = 53;
constexpr int kRightPanelWidth = 116;
constexpr int kStatusPanelWidth = 200;
constexpr int kBlack = 0;
constexpr int kMarkWidth = 3;

}  // namespace

TdlgFillStyle::TdlgFillStyle(QWidget* parent) : TdlgBase(parent) {
  PaintBox1 = new TPaintBox(this);
  pnlRight = new QWidget(this);
  lblSelected = new QLabel(QStringLiteral("Selected:"), pnlRight);
  pnlPreview = new QWidget(pnlRight);
  PaintBox2 = new TPaintBox(pnlPreview);
  StatusBar1 = new QStatusBar(this);
  setObjectName(QStringLiteral("dlgFillStyle"));
  setWindowTitle(QStringLiteral("Select Fill Pattern"));
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  pnlRight->setObjectName(QStringLiteral("pnlRight"));
  pnlRight->setAutoFillBackground(true);
  pnlRight->setBackgroundRole(QPalette::Window);
  PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  // Two empty labels of fixed width serve as the status panels.
  for (int i = 0; i < 2; ++i) {
    auto* panel = new QLabel(StatusBar1);
    panel->setFixedWidth(kStatusPanelWidth);
    StatusBar1->addWidget(panel);
  }

  btnOK->setParent(pnlRight);
  btnCancel->setParent(pnlRight);
  btnOK->move(8, 8);
  // The buttons are stacked 8 px apart at the top of the right panel. Each widget below is placed
  // from the bottom of the one above it, since geometry().bottom() + 1 is its y plus its height.
  btnCancel->move(8, btnOK->geometry().bottom() + 1 + 8);
  PaintBox1->setFocusPolicy(Qt::StrongFocus);
  // The dialog opens with the grid's keys at hand.
  PaintBox1->setFocus();
  setTabOrder(PaintBox1, btnOK);
  setTabOrder(btnOK, btnCancel);
  lblSelected->move(8, btnCancel->geometry().bottom() + 1 + 16);
  pnlPreview->setGeometry(8, lblSelected->geometry().bottom() + 1 + 4, kRightPanelWidth - 16, 60);
  // The preview box sits inside pnlPreview with a 2 px margin on every side.
  PaintBox2->setGeometry(2, 2, pnlPreview->width() - 4, pnlPreview->height() - 4);

  PaintBox1->OnPaint = [this] { PaintGrid(); };
  PaintBox2->OnPaint = [this] { PaintPreview(); };
  PaintBox1->setMouseTracking(true);
  // Mouse tracking keeps fLastMouse current on plain moves. The filter is what turns the grid's
  // keys and clicks into choices.
  PaintBox1->installEventFilter(this);

  PosSaver->SetIniSection(QStringLiteral("Fill Style Dialog"));
  PosSaver->SetUsePlacement(false);
  PosSaver->SetDefaultWidth(414);
  PosSaver->SetDefaultHeight(308);
  resize(414, 308);
}

void TdlgFillStyle::resizeEvent(QResizeEvent* event) {
  TdlgBase::resizeEvent(event);
  // Nothing to place until the constructor has made StatusBar1.
  if (!StatusBar1) return;
  const int statusHeight = StatusBar1->sizeHint().height();
  // Status bar along the bottom, right panel at the right edge, grid in the rest. At 414 wide, the
  // grid is 298 px and the panel starts at x = 298.
  const int clientHeight = height() - statusHeight;
  StatusBar1->setGeometry(0, clientHeight, width(), statusHeight);
  pnlRight->setGeometry(width() - kRightPanelWidth, 0, kRightPanelWidth, clientHeight);
  PaintBox1->setGeometry(0, 0, width() - kRightPanelWidth, clientHeight);
}

void TdlgFillStyle::SetFillPattern(int pattern) {
  fFillPattern = pattern;
  // A pattern with no cell is stored, but the cursor stays where it was.
  if (const int cell = CellOfPattern(pattern); cell >= 0) fCursorCell = cell;
  PaintBox1->update();
  PaintBox2->update();
}

int TdlgFillStyle::CellAt(QPoint point) const {
  // Cells are whole pixels wide and high, width/8 by height/7. For a grid 298×285, cells are
  // 37×40, and x = 296 (8×37) already lies outside.
  const int cw = PaintBox1->width() / kColumns, ch = PaintBox1->height() / kRows;
  if (cw <= 0 || ch <= 0 || point.x() < 0 || point.y() < 0) return -1;
  // Past the last column or row is outside the grid, not the next row.
  if (point.x() >= kColumns * cw || point.y() >= kRows * ch) return -1;
  const int cell = point.y() / ch * kColumns + point.x() / cw;
  // Cells 54 and 55 are the empty area, so a point there is outside too.
  return cell > kSolidCell ? -1 : cell;
}

int TdlgFillStyle::PatternOfCell(int cell) {
  if (cell == kNoFillCell) return kNoFill;
  if (cell == kSolidCell) return kSolidFill;
  // For example, cell 5 gives pattern 6.
  return cell + 1;
}

int TdlgFillStyle::CellOfPattern(int pattern) {
  if (pattern == kNoFill) return kNoFillCell;
  if (pattern == kSolidFill) return kSolidCell;
  // Patterns 2..53 give pattern − 1; a negative pattern or one above 53 has no cell.
  return pattern > kNoFill && pattern <= kLastPattern ? pattern - 1 : -1;
}

QRect TdlgFillStyle::CellRect(int cell) const {
  const int cw = PaintBox1->width() / kColumns, ch = PaintBox1->height() / kRows;
  // Row-major: cell 10 is column 2, row 1.
  return {cell % kColumns * cw, cell / kColumns * ch, cw, ch};
}

void TdlgFillStyle::PaintGrid() {
  gfx::Canvas& canvas = PaintBox1->Canvas();
  // White first, so that cell 0 (no fill) stays blank; the loop starts at cell 1.
  canvas.Image().fill(Qt::white);
  const int w = PaintBox1->width(), h = PaintBox1->height();
  const int cw = w / kColumns, ch = h / kRows;
  // Too small for cells: only the white fill is shown.
  if (cw <= 0 || ch <= 0) return;
  for (int cell = 1; cell <= kSolidCell; ++cell) {
    // The 1 px offset keeps each pattern off the grid line at its left and top.
    PaintFillPattern(canvas, CellRect(cell).adjusted(1, 1, 0, 0), PatternOfCell(cell), kBlack);
  }

  QPainter painter(&canvas.Image());
  // Cells 54 and 55: one empty area in the right panel's colour.
  painter.fillRect(QRect(6 * cw, 6 * ch, w - 6 * cw, h - 6 * ch), pnlRight->palette().color(QPalette::Window));
  painter.setPen(QPen(Qt::black, 1));
  for (int y = 0; y <= h; y += ch) painter.drawLine(0, y, w, y);
  for (int column = 0; column * cw <= w; ++column) {
    const int x = column * cw;
    // Column 7's line stops at row 6, so cells 54 and 55 show as one area.
    painter.drawLine(x, 0, x, column == 7 ? 6 * ch : h);
  }
  // The chosen pattern framed in the selection colour, inside the cell's lines.
  if (const int chosen = CellOfPattern(fFillPattern); chosen >= 0) {
    // Inset 1 + 3/2 = 2 keeps the 3 px pen inside the cell's lines.
    const int inset = 1 + kMarkWidth / 2;
    painter.setPen(QPen(palette().color(QPalette::Highlight), kMarkWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(CellRect(chosen).adjusted(inset, inset, -inset, -inset));
  }
  if (PaintBox1->hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(PaintBox1);
    // The focus rectangle sits inside the selection frame: 5 px in at the left and top, 4 px at
    // the right and bottom.
    focus.rect = CellRect(fCursorCell).adjusted(kMarkWidth + 2, kMarkWidth + 2, -kMarkWidth - 1, -kMarkWidth - 1);
    focus.backgroundColor = Qt::white;
    // The cell's picture is black on white whatever the theme.
    focus.palette.setColor(QPalette::WindowText, Qt::black);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, PaintBox1);
  }
}

void TdlgFillStyle::PaintPreview() {
  gfx::Canvas& canvas = PaintBox2->Canvas();
  canvas.Image().fill(pnlRight->palette().color(QPalette::Window));
  // A pattern outside 0..53 leaves the preview in the panel colour only.
  if (fFillPattern < 0 || fFillPattern > kLastPattern) return;
  // The preview uses the caller's colour, while the grid draws every pattern in black.
  PaintFillPattern(canvas, QRect(0, 0, canvas.Width(), canvas.Height()), fFillPattern, fLineColor);
}

bool TdlgFillStyle::GridKey(const QKeyEvent& key) {
  // Any modifier other than the keypad flag hands the key back, so keypad arrows and Enter still
  // work.
  if (key.modifiers() & ~Qt::KeypadModifier) return false;
  int cell = fCursorCell;
  switch (key.key()) {
    case Qt::Key_Left: cell = cell % kColumns > 0 ? cell - 1 : cell; break;
    case Qt::Key_Right: cell = cell % kColumns < kColumns - 1 ? cell + 1 : cell; break;
    case Qt::Key_Up: cell = cell >= kColumns ? cell - kColumns : cell; break;
    // Down may go past the last cell; the check below then keeps the cursor. For example, cell 47
    // + 8 = 55 is refused.
    case Qt::Key_Down: cell = cell + kColumns; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    // These keys choose the pattern at the cursor instead of moving it.
    case Qt::Key_Enter: SetFillPattern(PatternOfCell(fCursorCell)); return true;
    default: return false;
  }
  // The empty area at the bottom right holds no cell to move onto.
  if (cell <= kSolidCell) fCursorCell = cell;
  PaintBox1->update();
  return true;
}

bool TdlgFillStyle::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PaintBox1) {
    if (event->type() == QEvent::KeyPress) {
      bool handled = false;
      // The key is handled inside ui::Guarded, and only a key the grid used ends the event here.
      ui::Guarded([&] { handled = GridKey(*static_cast<QKeyEvent*>(event)); });
      if (handled) return true;
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      // Repaint so the focus rectangle is drawn or removed.
      PaintBox1->update();
    } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
      // The press point is recorded too, but only a release chooses, and it uses the release
      // point.
      fLastMouse = static_cast<QMouseEvent*>(event)->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      fLastMouse = static_cast<QMouseEvent*>(event)->position().toPoint();
      ui::Guarded([this] { GridClicked(); });
    }
  }
  return TdlgBase::eventFilter(watched, event);
}

void TdlgFillStyle::GridClicked() {
  const int cell = CellAt(fLastMouse);
  // A release outside the 54 cells changes nothing.
  if (cell < 0) return;
  SetFillPattern(PatternOfCell(cell));
}

bool ChooseFillPattern(QWidget* owner, const TFillPatternRequest& request, int& FillPattern) {
  TdlgFillStyle dialog(owner);
  dialog.SetINIFile(request.INIFile);
  dialog.SetINISection(request.INISection);
  dialog.SetUseINI(request.UseINI);
  dialog.SetRegKey(request.RegKey);
  dialog.SetHelpContext(request.HelpContext);
  dialog.SetHelpFile(request.HelpFile);
  dialog.SetLineColor(request.LineColor);
  // Set last, after the line colour, so the preview and the cursor cell start from the caller's
  // pattern.
  dialog.SetFillPattern(request.FillPattern);
  // On any result but OK, FillPattern is left as it was.
  if (dialog.ShowModal() != ui::mrOk) return false;
  FillPattern = dialog.FillPattern();
  return true;
}

}  // namespace tallyfox
