/*
 * Builds the style palette as a scroll area whose content widget holds a vertical stack of groups,
 * each a header button over a radio group of owner-drawn style buttons. Groups pass header and
 * style clicks to the palette through their callbacks; the palette then expands the clicked group,
 * collapses the rest and keeps a single style button down across all groups. A group's height
 * comes from UpdateHeight: header plus gap when collapsed, plus the buttons' panel when expanded.
 * After any group height changes, Restack must run: it lays the groups top to bottom at the
 * viewport width and sizes the content to their sum.
 */
#include "takeoff/styles/style_palette.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionToolButton>

#include <algorithm>
#include <numeric>

#include "foundation/controls/jeb_radio_group.h"
#include "model/style_paint/style_paint.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/buttons.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/screen_facts.h"

namespace tallyfox {
namespace {

constexpr int kMinHeaderHeight = 20;
constexpr int kGap = 4;  // below the header and below the group
constexpr int kSwatchWidth = 64;
constexpr int kSwatchInset = 3;

// With buttons 30 high the header is max(15, 20) = 20; with buttons 50 high it is 25.
int HeaderHeightFor(int buttonHeight) { return std::max(buttonHeight / 2, kMinHeaderHeight); }

}  // namespace

// ---- TJebStylePaletteGroup

TJebStylePaletteGroup::TJebStylePaletteGroup(QWidget* parent)
    : QWidget(parent), fHeader(new ui::GlowButton(this)), fButtons(new TJebAdvRadioGroup(this)) {
  fHeader->setObjectName(QStringLiteral("btnGroup"));
  fHeader->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The width here is the group's initial width; resizeEvent later makes the header and buttons
  // follow the group's real width.
  fHeader->setGeometry(0, 0, width(), HeaderHeightFor(fHeader->height()));
  connect(fHeader, &QAbstractButton::clicked, this, [this] {
    ui::Guarded([this] {
      if (OnGroupButtonClick) OnGroupButtonClick(GroupIndex(), this);
    });
  });
  fButtons->setObjectName(QStringLiteral("rgStyles"));
  fButtons->SetVertical(true);
  fButtons->SetAllowAllUp(true);
  fButtons->SetFlat(false);
  fButtons->SetBevelInner(bvNone);
  fButtons->SetBevelOuter(bvNone);
  fButtons->SetBorderStyle(bsNone);
  fButtons->setGeometry(0, fHeader->height() + kGap, width(), 0);
  // Records which item was down before the click, so StyleClicked can put it back when the click
  // leaves every button up (AllowAllUp is on).
  fButtons->OnButtonClick = [this](QObject*, bool&) { fDownItem = fButtons->ItemIndex(); };
  fButtons->OnClick = [this](QObject*) { StyleClicked(fButtons->ItemIndex()); };
  fButtons->SetLayout(ui::GlowButton::Layout::GlyphRight);
  fButtons->SetOnOwnerDrawButton(
      [this](ui::GlowButton& button, QPainter& painter, const QRect& rect) { PaintStyleButton(button, painter, rect); });
  // A new group starts collapsed, so its height is the header plus kGap.
  UpdateHeight();
}

// Each style adds one button and moves none, so a group of thousands of
// styles fills in linear time.
void TJebStylePaletteGroup::AddItem(const QString& StyleCaption, const TJebStyleInfo& StyleInfo) {
  fStyles.push_back(StyleInfo);
  // The panel grows before the button is added, and fStyles already counts the new style: the
  // third style with 20-pixel buttons makes the panel 60 high.
  fButtons->resize(fButtons->width(), NumItems() * fButtonHeight);
  fButtons->AddItem(StyleCaption.trimmed());
  UpdateHeight();
}

void TJebStylePaletteGroup::PaintStyleButton(ui::GlowButton& button, QPainter& painter, const QRect& rect) {
  QStyleOptionToolButton option;
  option.initFrom(&button);
  option.subControls = QStyle::SC_ToolButton;
  option.state |= QStyle::State_Raised | QStyle::State_AutoRaise;
  // A checked or pressed button draws sunken, so the selected style reads as down.
  if (button.isChecked() || button.isDown()) option.state |= QStyle::State_On | QStyle::State_Sunken;
  button.style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, &button);

  // For a rect 200 wide and 30 high at the origin, the swatch spans x 133 to 196 and y 3 to 26;
  // the caption area runs from x 3 and is 127 wide, ending 3 pixels before the swatch.
  const QRect swatch(rect.right() - kSwatchInset - kSwatchWidth + 1, rect.top() + kSwatchInset, kSwatchWidth,
                     rect.height() - 2 * kSwatchInset);
  painter.setPen(button.palette().color(QPalette::ButtonText));
  painter.drawText(QRect(rect.left() + kSwatchInset, rect.top(), swatch.left() - 2 * kSwatchInset, rect.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, button.text());
  // When the button is too small for a swatch, the caption is still drawn but the swatch is
  // skipped.
  if (swatch.width() <= 0 || swatch.height() <= 0) return;
  // The swatch is painted off screen at the current screen's pixels per inch, then copied onto the
  // button at the swatch's corner.
  gfx::Canvas canvas(swatch.width(), swatch.height());
  canvas.SetFont(button.font());
  PaintStyleSwatch(canvas, QRect(0, 0, swatch.width(), swatch.height()), Style(ui::WidgetTag(button)),
                   ui::CurrentScreen().pixelsPerInch);
  painter.drawImage(swatch.topLeft(), canvas.Image());
}

void TJebStylePaletteGroup::StyleClicked(int item) {
  // A negative item means the click left no button down.
  if (item < 0) {
    // Only a click on the down button puts every button up, while its style
    // stays selected: it stays down.
    item = fDownItem;
    // Nothing was down before the click either, so no style is reported.
    if (item < 0) return;
    fButtons->SetItemIndex(item);
  }
  // The event carries the style's StyleIndex, not the button's position in the group.
  if (OnStyleButtonClick) OnStyleButtonClick(Style(item).StyleIndex, this);
}

bool TJebStylePaletteGroup::CheckSetStyle(int StyleIndex) {
  // Each call first collapses the group and clears its selection, so running it over every group
  // leaves only the group holding the index expanded.
  ClearSelection();
  fHeader->setChecked(false);
  SetShowStyles(false);
  // Stops at the first style with the index; a later duplicate in the same group is never
  // selected.
  for (int i = 0; i < NumItems(); ++i) {
    if (fStyles[static_cast<std::size_t>(i)].StyleIndex != StyleIndex) continue;
    fButtons->SetItemIndex(i);
    fHeader->setChecked(true);
    SetShowStyles(true);
    return true;
  }
  return false;
}

void TJebStylePaletteGroup::ClearSelection() { fButtons->SetItemIndex(-1); }

QString TJebStylePaletteGroup::GroupCaption() const { return fHeader->text(); }
void TJebStylePaletteGroup::SetGroupCaption(const QString& caption) { fHeader->setText(caption); }
// The group index is kept as the header's widget tag, and the header click passes it to
// OnGroupButtonClick.
int TJebStylePaletteGroup::GroupIndex() const { return ui::WidgetTag(*fHeader); }
void TJebStylePaletteGroup::SetGroupIndex(int index) { ui::SetWidgetTag(*fHeader, index); }

void TJebStylePaletteGroup::SetShowStyles(bool show) {
  fShowStyles = show;
  UpdateHeight();
}

int TJebStylePaletteGroup::ButtonHeight() const { return fHeader->height(); }

void TJebStylePaletteGroup::SetButtonHeight(int height) {
  fButtonHeight = height;
  // The header height follows from the button height; the buttons' panel is then placed below the
  // header and sized for every item.
  fHeader->resize(fHeader->width(), HeaderHeightFor(height));
  fButtons->setGeometry(0, fHeader->height() + kGap, fButtons->width(), height * NumItems());
  // Lays out the buttons already present at the new height.
  fButtons->ArrangeButtons();
  UpdateHeight();
}

void TJebStylePaletteGroup::SetImageList(const ui::ImageList* images) { fButtons->SetImageList(images); }

void TJebStylePaletteGroup::SetComponentStyle(int style) {
  fComponentStyle = style;
  fHeader->SetComponentStyle(style);
  fButtons->SetComponentStyle(style);
}

// The style buttons of a collapsed group are hidden, so that their panel
// growing with each added style does not arrange them all each time.
void TJebStylePaletteGroup::UpdateHeight() {
  const int header = fHeader->height();
  fButtons->setVisible(fShowStyles);
  // Header 20 with five 20-pixel styles: expanded 20 + 100 + 4 = 124, collapsed 24.
  resize(width(), fShowStyles ? header + fButtons->height() + kGap : header + kGap);
}

void TJebStylePaletteGroup::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the widths follow the group; heights are set by UpdateHeight and SetButtonHeight.
  fHeader->resize(event->size().width(), fHeader->height());
  fButtons->resize(event->size().width(), fButtons->height());
}

// ---- TJebStylePalette

TJebStylePalette::TJebStylePalette(QWidget* parent) : QScrollArea(parent), fContent(new QWidget) {
  setObjectName(QStringLiteral("StylePalette"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Restack sets the content size itself, so the area scrolls once the groups are taller than the
  // viewport.
  setWidgetResizable(false);
  setWidget(fContent);
}

void TJebStylePalette::Clear() {
  // Each group is deleted outright, then Restack shrinks the content to zero height.
  for (TJebStylePaletteGroup* group : fGroups) delete group;
  fGroups.clear();
  Restack();
}

void TJebStylePalette::AddGroup(const QString& ButtonCaption, int ButtonIndex) {
  auto* group = new TJebStylePaletteGroup(fContent);
  group->SetGroupCaption(ButtonCaption);
  group->SetGroupIndex(ButtonIndex);
  // The callbacks capture this; each group is a child of fContent, which the palette owns.
  group->OnGroupButtonClick = [this](int index, QObject*) { GroupClicked(index); };
  group->OnStyleButtonClick = [this](int index, QObject* sender) { StyleClicked(index, sender); };
  // A new group copies the palette's current images, button height and look, so groups added after
  // those setters match the older ones.
  group->SetImageList(fImageList);
  group->SetButtonHeight(fButtonHeight);
  group->SetComponentStyle(fComponentStyle);
  group->show();
  fGroups.push_back(group);
  Restack();
}

void TJebStylePalette::AddStyle(const QString& StyleCaption, const TJebStyleInfo& StyleInfo) {
  // Styles that come before any group go into a group with no caption and index -1.
  if (fGroups.empty()) AddGroup(QString(), -1);
  fGroups.back()->AddItem(StyleCaption, StyleInfo);
  Restack();
}

void TJebStylePalette::SetPaletteWidth(int Width) {
  fButtonWidth = Width;
  resize(Width, height());
  // The parent panel takes the same width unless the parent is a top-level window.
  if (QWidget* panel = parentWidget(); panel && !panel->isWindow()) panel->resize(Width, panel->height());
  Restack();
}

void TJebStylePalette::SetSelectedStyle(int StyleIndex) {
  fSelectedStyle = StyleIndex;
  for (TJebStylePaletteGroup* group : fGroups) group->CheckSetStyle(StyleIndex);
  Restack();
}

void TJebStylePalette::SetButtonHeight(int Height) {
  fButtonHeight = Height;
  for (TJebStylePaletteGroup* group : fGroups) group->SetButtonHeight(Height);
  Restack();
}

void TJebStylePalette::SetImageList(const ui::ImageList* Images) {
  fImageList = Images;
  for (TJebStylePaletteGroup* group : fGroups) group->SetImageList(Images);
}

void TJebStylePalette::SetComponentStyle(int Style) {
  fComponentStyle = Style;
  for (TJebStylePaletteGroup* group : fGroups) group->SetComponentStyle(Style);
}

bool TJebStylePalette::VerticalScrollBarVisible() const { return verticalScrollBar()->isVisible(); }

int TJebStylePalette::GroupsHeight() const {
  return std::accumulate(fGroups.begin(), fGroups.end(), 0,
                         [](int sum, const TJebStylePaletteGroup* group) { return sum + group->height(); });
}

void TJebStylePalette::GroupClicked(int GroupIndex) {
  // Every group whose index matches expands, including one already expanded; every other group
  // collapses.
  for (TJebStylePaletteGroup* group : fGroups) group->SetShowStyles(group->GroupIndex() == GroupIndex);
  Restack();
  // The palette takes the groups' total height before OnGroupSelect runs, so the handler sees the
  // new size.
  resize(width(), GroupsHeight());
  if (OnGroupSelect) OnGroupSelect(this);
}

void TJebStylePalette::StyleClicked(int StyleIndex, QObject* group) {
  fSelectedStyle = StyleIndex;
  // One style button is down in the whole palette.
  for (TJebStylePaletteGroup* other : fGroups) {
    // The group that reported the click keeps its own button down.
    if (other != group) other->ClearSelection();
  }
  if (OnStyleSelect) OnStyleSelect(StyleIndex, this);
}

void TJebStylePalette::Restack() {
  // Uses the viewport width so the groups fit beside the vertical scroll bar when it shows.
  const int width = viewport()->width();
  int top = 0;
  for (TJebStylePaletteGroup* group : fGroups) {
    group->setGeometry(0, top, width, group->height());
    top += group->height();
  }
  fContent->resize(width, top);
}

void TJebStylePalette::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // A resize changes the viewport width, so the groups are laid out again.
  Restack();
}

}  // namespace tallyfox
