#include "foundation/controls/jeb_radio_group.h"

#include "platform/ui/image_list.h"

namespace tallyfox {

void TJebRadioGroup::ConfigureButton(ui::SpeedButton& button) {
  TJebRadioGroupOf::ConfigureButton(button);
  button.SetFlat(Flat());
}

void TJebAdvRadioGroup::SetColumns(int columns) {
  TJebAdvRGPanel::SetColumns(columns);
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
  for (ui::GlowButton* button : GroupButtons()) button->SetComponentStyle(style);
}

void TJebAdvRadioGroup::ConfigureButton(ui::GlowButton& button) {
  TJebRadioGroupOf::ConfigureButton(button);
  button.SetImages(imageList_);
  if (imageList_ != nullptr && imageList_->Count() > 0) button.SetImageIndex(0);
  button.SetGlyphLayout(layout_);
  button.SetOwnerDraw(ownerDraw_);
}

void TJebAdvRadioGroup::ButtonClicked(ui::GlowButton& button) {
  bool allowChange = true;
  if (OnButtonClick) OnButtonClick(this, allowChange);
  if (allowChange) {
    SelectClicked(button);
  } else {
    ShowItemIndex();
  }
}

}  // namespace tallyfox
