/*
 * Lays out a radio-group panel's child buttons and paints its bevels. The panel keeps the selected
 * index and sets each button's down state by comparing its tag with it. The base class lays cells
 * in one line through LineCell. The speed-button panel uses that line directly. The glow-button
 * panel uses a grid once it has two or more columns.
 */
#include "foundation/controls/jeb_rg_panel.h"

#include "platform/ui/buttons.h"

#include <QPainter>
#include <QResizeEvent>
#include <qdrawutil.h>

namespace tallyfox {
namespace {

template <typename Button>
std::vector<QAbstractButton*> ChildButtons(const QWidget& panel) {
  std::vector<QAbstractButton*> buttons;
  for (QObject* child : panel.children()) {
    // Only children of the given button type count, so other child widgets never take part in
    // selection.
    if (auto* button = dynamic_cast<Button*>(child)) buttons.push_back(button);
  }
  return buttons;
}

}  // namespace

TJebRGPanel_Base::TJebRGPanel_Base(QWidget* parent) : QFrame(parent) {}

void TJebRGPanel_Base::SetItemIndex(int value) {
  if (value == itemIndex_) return;
  // OnChanging runs before the index is stored, so ItemIndex still gives the old value there.
  if (OnChanging) OnChanging(value, this);
  itemIndex_ = value;
  ShowItemIndex();
  UpdateFontColors();
  if (OnChange) OnChange(this);
}

void TJebRGPanel_Base::ShowItemIndex() {
  // An index that no tag equals leaves every button up.
  for (QAbstractButton* button : Buttons()) button->setChecked(ui::WidgetTag(*button) == itemIndex_);
}

void TJebRGPanel_Base::SetVertical(bool vertical) {
  if (vertical == vertical_) return;
  vertical_ = vertical;
  ArrangeButtons();
}

void TJebRGPanel_Base::SetBevelInner(TBevelCut cut) {
  bevelInner_ = cut;
  Rearrange();
}

void TJebRGPanel_Base::SetBevelOuter(TBevelCut cut) {
  bevelOuter_ = cut;
  Rearrange();
}

void TJebRGPanel_Base::SetBevelWidth(int width) {
  bevelWidth_ = width;
  Rearrange();
}

void TJebRGPanel_Base::SetBorderWidth(int width) {
  borderWidth_ = width;
  Rearrange();
}

void TJebRGPanel_Base::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  Rearrange();
}

void TJebRGPanel_Base::Rearrange() {
  ArrangeButtons();
  update();
}

int TJebRGPanel_Base::BorderInset() const {
  return (bevelInner_ + bevelOuter_) * bevelWidth_ + (borderStyle_ == bsSingle ? borderWidth_ : 0);
}

std::vector<QWidget*> TJebRGPanel_Base::ChildControls() const {
  std::vector<QWidget*> controls;
  for (QObject* child : children()) {
    if (child->isWidgetType()) controls.push_back(static_cast<QWidget*>(child));
  }
  return controls;
}

// Every direct child widget counts, so a null slot still takes a cell of the count.
void TJebRGPanel_Base::ArrangeInLine(const std::vector<QWidget*>& cells) {
  const int n = static_cast<int>(cells.size());
  for (int i = 0; i < n; ++i) {
    if (cells[i] != nullptr) cells[i]->setGeometry(LineCell(i, n));
  }
}

QRect TJebRGPanel_Base::LineCell(int i, int n) const {
  const int b = BorderInset();
  const int across = (vertical_ ? width() : height()) - 2 * b;
  const int along = (vertical_ ? height() : width()) - 2 * b;
  // Example: horizontal, width 100, inset 1, three cells: along is 98 and cell is 32. The cells
  // start at 1, 33 and 65, and the last is 34 long.
  const int cell = along / n;
  const int start = b + cell * i;
  const int length = i == n - 1 ? along - cell * (n - 1) : cell;
  return vertical_ ? QRect(b, start, across, length) : QRect(start, b, length, across);
}

void TJebRGPanel_Base::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // Arranged before OnResize, so the handler sees the buttons in their new places.
  ArrangeButtons();
  if (OnResize) OnResize(this);
}

void TJebRGPanel_Base::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  QRect ring = rect();
  const auto drawCut = [&](TBevelCut cut) {
    if (cut == bvLowered || cut == bvRaised) {
      qDrawShadePanel(&painter, ring, palette(), cut == bvLowered, bevelWidth_);
    }
    // Any cut but bvNone takes bevelWidth, so bvSpace leaves room without drawing.
    if (cut != bvNone) ring.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
  };
  drawCut(bevelOuter_);
  // The single border only takes room here; it is not drawn.
  if (borderStyle_ == bsSingle) ring.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  drawCut(bevelInner_);
}

void TJebRGPanel::ArrangeButtons() {
  std::vector<QWidget*> cells = ChildControls();
  for (QWidget*& cell : cells) {
    // Children that are not speed buttons keep their slot but are not moved.
    if (dynamic_cast<ui::SpeedButton*>(cell) == nullptr) cell = nullptr;
  }
  ArrangeInLine(cells);
}

std::vector<QAbstractButton*> TJebRGPanel::Buttons() const { return ChildButtons<ui::SpeedButton>(*this); }

void TJebRGPanel::UpdateFontColors() {
  // Colours are set only here, so turning ChangeFontColor on takes effect at the next index
  // change.
  if (!ChangeFontColor()) return;
  for (QAbstractButton* button : Buttons()) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, ui::WidgetTag(*button) == ItemIndex() ? Qt::red : Qt::black);
    button->setPalette(palette);
  }
}

void TJebAdvRGPanel::SetColumns(int columns) {
  columns_ = columns;
  ArrangeButtons();
}

void TJebAdvRGPanel::ArrangeButtons() {
  const std::vector<QWidget*> cells = ChildControls();
  const int n = static_cast<int>(cells.size());
  // Every child widget takes a cell, not only glow buttons.
  for (int i = 0; i < n; ++i) cells[i]->setGeometry(CellGeometry(i, n));
}

QRect TJebAdvRGPanel::CellGeometry(int i, int n) const {
  if (columns_ < 2) return LineCell(i, n);
  const int b = BorderInset();
  // With fewer buttons than columns, the buttons share the full width.
  const int k = std::min(columns_, n);
  const int rows = (n + k - 1) / k;  // a partial last row still inside the panel
  const int cellWidth = (width() - 2 * b) / k;
  const int cellHeight = (height() - 2 * b) / rows;
  // Example: five buttons, two columns: three rows, and button 4 sits in column 0 of row 2.
  return QRect(b + cellWidth * (i % k), b + cellHeight * (i / k), cellWidth, cellHeight);
}

std::vector<QAbstractButton*> TJebAdvRGPanel::Buttons() const { return ChildButtons<ui::GlowButton>(*this); }

}  // namespace tallyfox
