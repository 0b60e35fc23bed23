#pragma once
// A colour box: a drop-down list of named colours, each with its swatch,
// holding Windows colour values ($00BBGGRR). It offers the 16 standard and
// 4 extended colours, and "Custom..." which asks for any colour in a colour
// dialog (Qt's own, not the desktop's, so it looks and behaves the same
// everywhere). A colour that is none of those is shown as a custom entry
// and kept exactly; only the user's choice changes the value.

#include <QComboBox>

#include <functional>

namespace tallyfox {

class TColorBox : public QComboBox {
 public:
  explicit TColorBox(QWidget* parent = nullptr);

  int Selected() const { return selected_; }
  // Selects the colour without raising OnChange.
  void SetSelected(int color);
  // The colour's name, or its value as "#RRGGBB" when it has none.
  static QString ColorName(int color);

  // Raised when the user picks a colour.
  std::function<void(QObject* Sender)> OnChange;

 private:
  void Picked(int item);
  int FindColor(int color) const;
  void ShowColor(int color);

  int selected_ = 0;
  int customItem_ = -1;  // the item showing a colour without a name
};

}  // namespace tallyfox
