#pragma once
// "Locate Command Template": the user digitises the card's two reference
// corners with the Point button, each after its instruction; the second
// closes the dialog with OK. Only Cancel can be pressed. While it runs,
// presses over the card are not tested as commands.

#include "takeoff/scale/dlg_digitizer_base.h"

#include <QString>

#include <functional>

namespace tallyfox {

class TdlgLocateTemplate : public Tdlg_Digitizer_Base {
 public:
  explicit TdlgLocateTemplate(QWidget* parent = nullptr);

  bool VerticalTemplate = false;
  QString RegisterMsg1Horiz;
  QString RegisterMsg2Horiz;
  QString RegisterMsg1Vert;
  QString RegisterMsg2Vert;
  // Tablet counts.
  TJebRealPoint LocatePoint0{-1, -1};
  TJebRealPoint LocatePoint1{-1, -1};

 protected:
  void FormShow() override;
  void FormClose() override;
  void PointDigitized(const TJebRealPoint& point) override;

 private:
  const QString& Message(int step) const;

  std::function<void(const struct TMyPacket&, bool, bool&, QObject*)> fPreviousTestCommand;
  bool fHoldsTestCommand = false;
};

}  // namespace tallyfox
