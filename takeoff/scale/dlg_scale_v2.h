#pragma once
// The scale dialog form the system shows (help context 263): the standard
// scale list with a closing "Nonstandard" entry, the units' defaults, and the
// caption and locked units of the runs of a dual scale.

#include "takeoff/scale/dlg_scale_base.h"

namespace tallyfox {

class TdlgScale_v2 : public TdlgScale_base {
 public:
  explicit TdlgScale_v2(QWidget* parent = nullptr);

  void FillScaleList(bool withNonstandard) override;
  void UnitsChanged() override;
  void SetFactor(double factor) override;
  void SetScale(const QString& scale) override;
  void SetUnits(int units) override;
  // The units are chosen with the horizontal scale: the vertical run of a
  // dual scale cannot change them.
  void UpdateDualScale() override;

 protected:
  // The vertical run names its scale after its factor.
  void FormShow() override;

 private:
  void ShowScaleKinds();
};

}  // namespace tallyfox
