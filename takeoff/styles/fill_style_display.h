#pragma once
// A fill pattern shown in a colour, with a small button at its right that
// asks the owner (OnLookup) to let the user choose another pattern.

#include "foundation/controls/paint_box.h"
#include "takeoff/styles/style_widgets.h"

namespace tallyfox {

namespace ui {
class SpeedButton;
}

class TFillStyleDisplay : public TPaintBox, public IFillStyleDisplay {
 public:
  explicit TFillStyleDisplay(QWidget* parent = nullptr);

  QWidget* Widget() override { return this; }
  int FillPattern() const override { return fFillPattern; }
  void SetFillPattern(int Pattern) override;
  int LineColor() const override { return fLineColor; }
  void SetLineColor(int Color) override;

  int BorderWidth() const { return fBorderWidth; }
  void SetBorderWidth(int width);
  int BevelWidth() const { return fBevelWidth; }
  void SetBevelWidth(int width);
  ui::SpeedButton* LookupButton() const { return fButton; }
  // Where the pattern is shown.
  QRect DisplayRect() const { return fDisplayRect; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Arrange();
  void Paint();

  ui::SpeedButton* fButton;
  int fLineColor = 0;
  int fFillPattern = 0;
  int fBorderWidth = 0;
  int fBevelWidth = 1;
  QRect fDisplayRect;
};

}  // namespace tallyfox
