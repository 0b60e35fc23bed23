/*
 * Gives the two radio groups their own button settings and click handling on top of the shared
 * template. The glow-button group keeps its image list, layout, owner drawing and style.
 * ConfigureButton applies them to new buttons, and the setters apply them to the existing ones.
 */
#include "foundation/controls/jeb_radio_group.h"

#include "platform/ui/image_list.h"

namespace tallyfox {

void TJebRadioGroup::ConfigureButton(ui::SpeedButton& button) {
  TJebRadioGroupOf::ConfigureButton(button);
  // Set at every configure, so SetFlat's RefreshButtons reaches every button.
  button.SetFlat(Flat());
}

void TJebAdvRadioGroup::SetColumns(int columns) {
  TJebAdvRGPanel::SetColumns(columns);
  // A new column count rebuilds every button, not only its geometry.
  RebuildButtons();
}

void TJebAdvRadioGroup::SetImageList(const ui::ImageList* images) {
  imageList_ = images;
  for (ui::GlowButton* button : GroupButtons()) ConfigureButton(*button);
}

void TJebAdvRadioGroup::SetLayout(ui::GlowButton::Layout layout) {
  layout_ = layout;
  for (ui::GlowButton* button : GroupButtons()) button->SetGlyphLayout(layout);
}

void TJebAdvRadioGroup::SetOnOwnerDrawButton(ui::GlowButton::OwnerDraw draw) {
  ownerDraw_ = std::move(draw);
  for (ui::GlowButton* button : GroupButtons()) button->SetOwnerDraw(ownerDraw_);
}

void TJebAdvRadioGroup::SetComponentStyle(int style) {
  componentStyle_ = style;
  for (ui::GlowButton* button : GroupButtons()) button->SetComponentStyle(style);
}

void TJebAdvRadioGroup::AddItem(const QString& text) {
  ui::GlowButton& added = AppendItem(text);
  const int count = static_cast<int>(GroupButtons().size());
  // Cell geometry depends on the count. Example: with two columns, three buttons to four keeps two
  // rows, so the first three stay put. Two to three adds a row and halves the cell height, so all
  // are arranged, unless the panel has grown.
  const auto standsRight = [this, count](int i) { return GroupButtons()[i]->geometry() == CellGeometry(i, count); };
  if (count > 1 && !(standsRight(0) && standsRight(count - 2))) return ArrangeButtons();
  added.setGeometry(CellGeometry(count - 1, count));
}

void TJebAdvRadioGroup::ConfigureButton(ui::GlowButton& button) {
  TJebRadioGroupOf::ConfigureButton(button);
  button.SetImages(imageList_);
  // Image 0 is chosen only when the list has images.
  if (imageList_ != nullptr && imageList_->Count() > 0) button.SetImageIndex(0);
  button.SetGlyphLayout(layout_);
  button.SetOwnerDraw(ownerDraw_);
  button.SetComponentStyle(componentStyle_);
}

void TJebAdvRadioGroup::ButtonClicked(ui::GlowButton& button) {
  bool allowChange = true;
  if (OnButtonClick) OnButtonClick(this, allowChange);
  if (allowChange) {
    SelectClicked(button);
  } else {
    // A refused click has already toggled the button; ShowItemIndex puts its down state back.
    ShowItemIndex();
  }
}

}  // namespace tallyfox
