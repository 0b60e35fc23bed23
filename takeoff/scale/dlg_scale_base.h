#pragma once
// The scale dialog form: the drawing's units (English or Metric, and for
// English architectural or engineering scales), a standard scale chosen from
// the list, a factor typed by hand, or a known distance digitised on the
// tablet (through OnDigitizeScale). TdlgScale_v2 gives the list, the
// defaults and the dual-scale look; this base holds the controls, the values
// and the reactions to the user.
//
// Once shown the form posts itself WM_USER + 25 and completes its opening
// from the event loop: the entry selected then is the opening entry, and
// choosing it again after the factor changed asks before it replaces the
// factor.

#include "foundation/dialogs/dlg_base.h"
#include "platform/ui/guard_flag.h"
#include "platform/ui/posted_message.h"

#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tallyfox {

struct TScaleInfo;

class TdlgScale_base : public TdlgBase {
 public:
  // The modal result of the dialog that measured the scale.
  using TDigScaleClickEvent = std::function<int(TdlgScale_base& Sender)>;
  using TDigUnitChangeEvent = std::function<void(TdlgScale_base& Sender, int newUnits)>;

  static constexpr int WM_SHOWN = ui::WM_USER + 25;

  explicit TdlgScale_base(QWidget* parent = nullptr);

  QGroupBox* rgUnits;
  QRadioButton* rgUnitsEnglish;
  QRadioButton* rgUnitsMetric;
  QPushButton* btnDigScale;
  QPushButton* btnManual;
  QComboBox* cmbScale;
  QRadioButton* rbArch;
  QRadioButton* rbEng;
  QLabel* lblFactor;
  QPushButton* btnHelp;

  int Units() const { return fUnits; }
  const QString& Scale() const { return fScale; }
  double Factor() const { return fFactor; }
  double ScaleSkew = 0;
  bool DualScales() const { return fDualScales; }
  void SetDualScales(bool dual);
  bool XScale() const { return fXScale; }
  void SetXScale(bool xScale);
  // The second run of a dual scale.
  bool Phase_2 = false;
  TDigUnitChangeEvent OnChangeUnits;
  TDigScaleClickEvent OnDigitizeScale;

  // Fills the list with the standard scales of the units, largest factor
  // first, and selects Scale.
  virtual void FillScaleList(bool withNonstandard);
  // Takes the units' defaults after the user changed the units.
  virtual void UnitsChanged() = 0;
  // 0 sets the units' default; the list selects the factor's standard scale.
  virtual void SetFactor(double factor) = 0;
  // Empty sets the units' default.
  virtual void SetScale(const QString& scale) = 0;
  // Codes other than 1, 2 and 3 become 1.
  virtual void SetUnits(int units);
  virtual void UpdateDualScale() = 0;

 protected:
  void FormShow() override;
  void HandleMessage(ui::Message& message) override;

  void ShowFactor();
  // Selects `scale` in the list, else the entry `fallback` (-1: the last).
  void SelectScale(const QString& scale, int fallback);

  int fUnits = 1;
  QString fScale;
  double fFactor = 0;
  bool fDualScales = false;
  bool fXScale = false;
  int fOpeningIndex = -1;
  ui::InhibitFlag fInhibit;

 private:
  void CompleteOpening();
  void UserChangedUnits(int units);
  void cmbScaleSelect(int index);
  void TakeScale(const TScaleInfo& scale);
  void btnDigScaleClick();
  void btnManualClick();
};

}  // namespace tallyfox
