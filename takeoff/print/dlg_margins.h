#pragma once
// "Page Margins": the left, top and right-and-bottom margins, each a quarter,
// a half or one inch, with the choices the printer cannot print disabled
// when shown. The choices persist in the settings file ("Print Margin
// Dialog").

#include "foundation/dialogs/dlg_base.h"

#include <QString>

#include <array>
#include <functional>

class QRadioButton;

namespace tallyfox {

class TdlgMargins : public TdlgBase {
 public:
  explicit TdlgMargins(QWidget* parent = nullptr);

  // Quarter, half and full inch of the groups "Left", "Top" and "Right and
  // Bottom".
  std::array<QRadioButton*, 3> rbLeft, rbTop, rbOther;

  // The printer's unprintable margins in printer pixels and its pixels per
  // inch; an eighth of an inch until the preview sets the printer's.
  int fOffset_L = 25, fOffSet_T = 25, fOffset_R = 25, fOffSet_B = 25;
  int fPPIX = 200, fPPIY = 200;

  // Inches: 0.25, 1 or otherwise 0.5. Margin_R serves right and bottom.
  double Margin_L() const;
  double Margin_T() const;
  double Margin_R() const;

  void RestoreMargins();
  void SaveMargins();

 protected:
  // Disables what the printer cannot print and moves a choice it cannot
  // print to the next larger one.
  void FormShow() override;

 private:
  // Each button with its settings key and whether it is the group's default.
  void ForEachChoice(const std::function<void(QRadioButton* button, const QString& key, bool half)>& f);
};

}  // namespace tallyfox
