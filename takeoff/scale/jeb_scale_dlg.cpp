/*
 * Runs a scale form with the component's stored values and copies them back on OK. RunForm gives
 * the form the callbacks and values, and points fForm at the form for the whole run so the getters
 * read the form's live values. A local guard clears that pointer on every exit from RunForm.
 * TJebScaleDlg_v2 creates a new TdlgScale_v2 for each run, owned by a unique_ptr.
 */
#include "takeoff/scale/jeb_scale_dlg.h"

#include "model/base/units.h"
#include "platform/ui/modal_result.h"
#include "takeoff/scale/dlg_scale_v2.h"
#include "takeoff/scale/scale_defaults.h"

#include <QPushButton>
#include <QWidget>

#include <memory>

namespace tallyfox {

namespace {
int KnownUnits(int units) {
  return units == unArchitectural || units == unMetric || units == unEngineering ? units : unArchitectural;
}
}  // namespace

TJebScaleDlg_base::TJebScaleDlg_base(QObject* owner) : TJebBaseDlg(owner) {}

int TJebScaleDlg_base::GetUnits() const { return fForm != nullptr ? fForm->Units() : fUnits; }
QString TJebScaleDlg_base::GetScale() const { return fForm != nullptr ? fForm->Scale() : fScale; }
double TJebScaleDlg_base::GetFactor() const { return fForm != nullptr ? fForm->Factor() : fFactor; }
void TJebScaleDlg_base::SetUnits(int units) { fUnits = KnownUnits(units); }
int TJebScaleDlg_base::Execute_2() { return ui::mrCancel; }

int TJebScaleDlg_base::RunForm(TdlgScale_base& form, bool phase2) {
  form.OnDigitizeScale = OnDigitizeScale;
  form.OnChangeUnits = OnChangeUnits;
  form.SetHelpFile(HelpFile());
  form.SetHelpContext(HelpContext());
  form.SetShowHint(ShowHints());
  // Units go first, because SetScale and SetFactor choose their defaults and list entries from the
  // units.
  form.SetUnits(KnownUnits(fUnits));
  form.SetScale(fScale);
  form.SetFactor(fFactor);
  form.ScaleSkew = ScaleSkew;
  form.SetDualScales(DualScales);
  form.SetXScale(XScale);
  form.btnHelp->setVisible(ShowHelpButton);
  form.Phase_2 = phase2;

  fDialog = &form;
  fForm = &form;
  // The destructor clears both pointers on any exit, including an exception, so no pointer
  // outlives the form and the getters fall back to the stored values.
  struct Detach {
    TJebScaleDlg_base& dlg;
    ~Detach() {
      dlg.fDialog = nullptr;
      dlg.fForm = nullptr;
    }
  } detach{*this};
  const int result = TJebBaseDlg::Execute_Int();
  if (result == ui::mrOk) {
    fScale = form.Scale();
    fUnits = form.Units();
    fFactor = form.Factor();
    ScaleSkew = form.ScaleSkew;
    // OnChangeScale fires only on OK, after the stored values have taken the form's scale, factor,
    // units and skew.
    if (OnChangeScale) OnChangeScale(this, fScale, fFactor, fUnits);
  }
  return result;
}

int TJebScaleDlg_v2::Execute_Int() { return Run(false); }
int TJebScaleDlg_v2::Execute_2() { return Run(true); }

int TJebScaleDlg_v2::Run(bool phase2) {
  // The form's parent is the owner when the owner is a widget; otherwise the cast yields null.
  const auto form = std::make_unique<TdlgScale_v2>(qobject_cast<QWidget*>(parent()));
  return RunForm(*form, phase2);
}

void TJebScaleDlg_v2::SetUnits(int units) {
  TJebScaleDlg_base::SetUnits(units);
  const TScaleDefaults& defaults = ScaleDefaults(fUnits);
  // SetUnits overwrites the stored scale and factor with the units' defaults, so SetScale and
  // SetFactor must come after it to take effect.
  fScale = defaults.ChangedScale;
  fFactor = defaults.ChangedFactor;
}

}  // namespace tallyfox
