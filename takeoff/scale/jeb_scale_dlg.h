#pragma once
// The scale dialog component: holds a drawing's units, scale name, factor and
// skew and runs the scale form with them, once for a single scale or for the
// horizontal scale of a dual scale (Execute_Int) and once more for its
// vertical scale (Execute_2). OK takes the form's values back and raises
// OnChangeScale; Cancel changes nothing. While the form runs, Units, Scale
// and Factor read the form's values.

#include "foundation/dialogs/jeb_base_dlg.h"
#include "takeoff/scale/dlg_scale_base.h"

#include <QString>

#include <functional>

namespace tallyfox {

class TJebScaleDlg_base : public TJebBaseDlg {
 public:
  using TDigScaleChangeEvent =
      std::function<void(QObject* Sender, const QString& newScale, double newFactor, int newUnits)>;
  using TDigUnitChangeEvent = TdlgScale_base::TDigUnitChangeEvent;
  using TDigScaleClickEvent = TdlgScale_base::TDigScaleClickEvent;

  explicit TJebScaleDlg_base(QObject* owner = nullptr);

  virtual int GetUnits() const;
  virtual QString GetScale() const;
  virtual double GetFactor() const;
  // Codes other than 1, 2 and 3 become 1.
  virtual void SetUnits(int units);
  // The vertical scale of a dual scale; 2 (Cancel) without a form.
  virtual int Execute_2();

  int Units() const { return GetUnits(); }
  QString Scale() const { return GetScale(); }
  void SetScale(const QString& scale) { fScale = scale; }
  double Factor() const { return GetFactor(); }
  void SetFactor(double factor) { fFactor = factor; }

  bool DualScales = false;
  bool OnScreen = false;
  double ScaleSkew = 0;
  // The horizontal scale of a dual scale.
  bool XScale = false;
  bool ShowHelpButton = true;
  TDigScaleChangeEvent OnChangeScale;
  TDigUnitChangeEvent OnChangeUnits;
  TDigScaleClickEvent OnDigitizeScale;

 protected:
  // Runs `form` with the component's values (the vertical run of a dual
  // scale with `phase2`); on OK takes its values back.
  int RunForm(TdlgScale_base& form, bool phase2);

  int fUnits = 1;
  QString fScale;
  double fFactor = 0;

 private:
  TdlgScale_base* fForm = nullptr;
};

class TJebScaleDlg_v2 : public TJebScaleDlg_base {
 public:
  using TJebScaleDlg_base::TJebScaleDlg_base;

  int Execute_Int() override;
  int Execute_2() override;
  // Then the units' default scale and factor.
  void SetUnits(int units) override;

 private:
  int Run(bool phase2);
};

}  // namespace tallyfox
