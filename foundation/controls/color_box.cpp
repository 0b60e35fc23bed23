/*
 * A combo box of Windows colour values. Item 0 is "Custom..." with no data; the twenty named
 * colours follow, each with a swatch and its value as item data. A colour not in the list gets one
 * extra entry inserted right after "Custom...", and that entry is reused for any later unnamed
 * colour. A user's activation goes through Picked, which takes the item's value or asks the colour
 * dialog, stores it with SetSelected and then raises OnChange. Calling SetSelected directly only
 * updates the shown item.
 */
#include "foundation/controls/color_box.h"

#include "platform/gfx/color.h"
#include "platform/ui/exception_boundary.h"

#include <QColorDialog>
#include <QPixmap>

#include <array>
#include <utility>

namespace tallyfox {
namespace {

// The standard colours, then the extended ones.
constexpr std::array<std::pair<int, const char*>, 20> kNamedColors = {{
    {0x000000, "Black"},       {0x000080, "Maroon"},   {0x008000, "Green"},   {0x008080, "Olive"},
    {0x800000, "Navy"},        {0x800080, "Purple"},   {0x808000, "Teal"},    {0x808080, "Gray"},
    {0xC0C0C0, "Silver"},      {0x0000FF, "Red"},      {0x00FF00, "Lime"},    {0x00FFFF, "Yellow"},
    {0xFF0000, "Blue"},        {0xFF00FF, "Fuchsia"},  {0xFFFF00, "Aqua"},    {0xFFFFFF, "White"},
    {0xC0DCC0, "Money Green"}, {0xF0CAA6, "Sky Blue"}, {0xF0FBFF, "Cream"},   {0xA4A0A0, "Medium Gray"},
}};
constexpr int kCustomChoice = 0;  // the "Custom..." item
const QString kCustomText = QStringLiteral("Custom...");

QIcon Swatch(int color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(QColor::fromRgb(gfx::ColorToARGB(color)));
  return QIcon(pixmap);
}

// Packs the colour back as $00BBGGRR with red in the low byte: QColor(255,0,0) gives 0x0000FF, the
// table's "Red".
int WindowsColor(const QColor& color) { return color.red() | color.green() << 8 | color.blue() << 16; }

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
  addItem(kCustomText, QVariant());
  for (const auto& [color, name] : kNamedColors) addItem(Swatch(color), QString::fromLatin1(name), color);
  // selected_ starts at 0, so a new box shows Black at item 1.
  setCurrentIndex(FindColor(selected_));
  // activated fires only on the user's choice, not on setCurrentIndex, so SetSelected and
  // ShowColor never reach Picked.
  connect(this, &QComboBox::activated, this, [this](int item) { ui::Guarded([&] { Picked(item); }); });
}

QString TColorBox::ColorName(int color) {
  for (const auto& [value, name] : kNamedColors) {
    if (value == color) return QString::fromLatin1(name);
  }
  // Example: 0x123456 holds red 0x56, green 0x34 and blue 0x12, so it is named "#563412".
  return QColor::fromRgb(gfx::ColorToARGB(color)).name().toUpper();
}

int TColorBox::FindColor(int color) const {
  for (int i = 0; i < count(); ++i) {
    // Items without data, "Custom..." among them, are skipped. The first match wins, so a named
    // colour always finds its named item.
    if (itemData(i).isValid() && itemData(i).toInt() == color) return i;
  }
  return -1;
}

void TColorBox::ShowColor(int color) {
  int item = FindColor(color);
  // The first unnamed colour inserts the custom entry at index 1, moving the named colours down
  // one. Later unnamed colours overwrite that entry, so there is at most one.
  if (item < 0) {
    if (customItem_ < 0) {
      customItem_ = kCustomChoice + 1;
      insertItem(customItem_, QString(), QVariant());
    }
    setItemIcon(customItem_, Swatch(color));
    setItemText(customItem_, ColorName(color));
    setItemData(customItem_, color);
    item = customItem_;
  }
  setCurrentIndex(item);
}

void TColorBox::SetSelected(int color) {
  selected_ = color;
  ShowColor(color);
}

void TColorBox::Picked(int item) {
  if (item == kCustomChoice) {
    QColorDialog dialog(QColor::fromRgb(gfx::ColorToARGB(selected_)), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling leaves "Custom..." current, so the stored colour is shown again and OnChange is
    // not raised.
    if (dialog.exec() != QDialog::Accepted) {
      ShowColor(selected_);
      return;
    }
    SetSelected(WindowsColor(dialog.selectedColor()));
  } else {
    SetSelected(itemData(item).toInt());
  }
  // Raised after the value is stored, even when the user picks the colour already selected.
  if (OnChange) OnChange(this);
}

}  // namespace tallyfox
