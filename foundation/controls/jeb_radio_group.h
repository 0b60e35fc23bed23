#pragma once
// Button radio groups: a radio-group panel that makes one button per line of
// its Items, the button's tag being the line's index. A change of the lines
// rebuilds the buttons when their number changes and otherwise only renames
// them, so the down button stays down.

#include "foundation/controls/jeb_rg_panel.h"
#include "platform/ui/buttons.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace tallyfox {

// What both groups share; Panel is the panel they derive from, Button the
// kind of button they make.
template <typename Panel, typename Button>
class TJebRadioGroupOf : public Panel {
 public:
  using typename Panel::TNotifyEvent;

  explicit TJebRadioGroupOf(QWidget* parent = nullptr) : Panel(parent) {}

  const QStringList& Items() const { return items_; }
  void SetItems(const QStringList& items) {
    items_ = items;
    ItemsChanged();
  }
  void SetItem(int index, const QString& text) {
    if (index < 0 || index >= items_.size()) return;
    items_[index] = text;
    ItemsChanged();
  }

  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool allow) {
    if (allow == allowAllUp_) return;
    allowAllUp_ = allow;
    RefreshButtons();
  }
  bool Flat() const { return flat_; }
  void SetFlat(bool flat) {
    if (flat == flat_) return;
    flat_ = flat;
    RefreshButtons();
  }

  // The button's enabled state; true for an index outside the buttons.
  bool getButtonEnabled(int index) const {
    const Button* button = ButtonAt(index);
    return button == nullptr || button->isEnabled();
  }
  void setButtonEnabled(int index, bool enabled) {
    if (Button* button = ButtonAt(index)) button->setEnabled(enabled);
  }

  TNotifyEvent OnClick;

 protected:
  Button* ButtonAt(int index) const {
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
  }
  const std::vector<Button*>& GroupButtons() const { return buttons_; }

  // Gives a new or refreshed button the group's settings.
  virtual void ConfigureButton(Button& button) { button.setCheckable(true); }
  // Handles a click of a group button.
  virtual void ButtonClicked(Button& button) = 0;

  // The click rule both kinds share: the button's tag when it is now down or
  // all-up is off, else -1; then OnClick.
  void SelectClicked(Button& button) {
    const bool down = button.isChecked();
    this->SetItemIndex(down || !allowAllUp_ ? ui::WidgetTag(button) : -1);
    this->ShowItemIndex();
    if (OnClick) OnClick(this);
  }

  void RebuildButtons() {
    for (QWidget* child : this->ChildControls()) delete child;
    buttons_.clear();
    for (int i = 0; i < items_.size(); ++i) MakeButton(i);
    this->ArrangeButtons();
  }

  // Adds a line and its button, and nothing else: the caller arranges.
  Button& AppendItem(const QString& text) {
    items_ << text;
    return MakeButton(static_cast<int>(items_.size()) - 1);
  }

  void RefreshButtons() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
      buttons_[i]->setText(items_[static_cast<int>(i)]);
      ConfigureButton(*buttons_[i]);
    }
  }

 private:
  Button& MakeButton(int i) {
    auto* button = new Button(this);
    ui::SetWidgetTag(*button, i);
    button->setText(items_[i]);
    ConfigureButton(*button);
    button->setChecked(this->ItemIndex() == i);
    QObject::connect(button, &QAbstractButton::clicked, this, [this, button] { ButtonClicked(*button); });
    button->show();
    buttons_.push_back(button);
    return *button;
  }

  void ItemsChanged() {
    if (items_.size() != static_cast<qsizetype>(buttons_.size())) {
      RebuildButtons();
    } else {
      RefreshButtons();
    }
  }

  QStringList items_;
  std::vector<Button*> buttons_;
  bool allowAllUp_ = false;
  bool flat_ = false;
};

// A radio group of speed buttons.
class TJebRadioGroup : public TJebRadioGroupOf<TJebRGPanel, ui::SpeedButton> {
 public:
  using TJebRadioGroupOf::TJebRadioGroupOf;

 protected:
  void ConfigureButton(ui::SpeedButton& button) override;
  void ButtonClicked(ui::SpeedButton& button) override { SelectClicked(button); }
};

// A radio group of glow buttons, in columns, with images and owner drawing.
class TJebAdvRadioGroup : public TJebRadioGroupOf<TJebAdvRGPanel, ui::GlowButton> {
 public:
  // A click asks first; clearing allowChange refuses it.
  using TButtonClickEvent = std::function<void(QObject* sender, bool& allowChange)>;

  using TJebRadioGroupOf::TJebRadioGroupOf;

  void SetColumns(int columns) override;
  const ui::ImageList* ImageList() const { return imageList_; }
  void SetImageList(const ui::ImageList* images);
  ui::GlowButton::Layout Layout() const { return layout_; }
  void SetLayout(ui::GlowButton::Layout layout);
  void SetOnOwnerDrawButton(ui::GlowButton::OwnerDraw draw);
  // Passes the style to every button, and to those made later.
  void SetComponentStyle(int style);
  // Adds one line and its button at the end, in time independent of the
  // number of buttons: the others stay where they are when that is where
  // arranging them would put them (the panel has grown by the new button's
  // row), else all are arranged.
  void AddItem(const QString& text);
  ui::GlowButton* getButton(int index) const { return ButtonAt(index); }

  TButtonClickEvent OnButtonClick;

 protected:
  void ConfigureButton(ui::GlowButton& button) override;
  void ButtonClicked(ui::GlowButton& button) override;

 private:
  const ui::ImageList* imageList_ = nullptr;
  ui::GlowButton::Layout layout_ = ui::GlowButton::Layout::GlyphLeft;
  ui::GlowButton::OwnerDraw ownerDraw_;
  int componentStyle_ = 0;
};

}  // namespace tallyfox
