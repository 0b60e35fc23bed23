#pragma once
// A command card laid on the tablet: the two corners the user digitised, the
// transform from tablet counts into card units that they give, the hit test
// and the packet test the takeoff window runs before a packet becomes a
// point. A subclass knows the card's layouts and what its commands do.
//
// Presses over the card are consumed only when a button is down: a command
// runs on the packet that brings a new button state over the card, the rest
// of that hold is consumed without effect, and a packet with no button down
// always goes on to the takeoff (so the window's button state returns to "no
// button" as it does off the card).

#include "model/base/real_point.h"
#include "takeoff/template/template_layouts.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace tallyfox {

class TJebButtonHandler;
class TJebTabletInterface;
struct TMyPacket;

class TJebCustomTemplateInterface : public QObject {
 public:
  using TJebNumericPadEvent = std::function<void(int KeyCode, QObject* Sender)>;
  using TNotifyEvent = std::function<void(QObject* Sender)>;

  explicit TJebCustomTemplateInterface(QObject* owner = nullptr);

  TJebRealPoint LowerLeft() const { return fLowerLeft; }
  TJebRealPoint UpperRight() const { return fUpperRight; }
  // A corner that differs in a coordinate replaces the stored one; when the
  // template is enabled the transform follows (corners that no longer locate
  // the card disable it).
  void SetLowerLeft(TJebRealPoint corner);
  void SetUpperRight(TJebRealPoint corner);

  // Known corners (none at -1) that do not coincide.
  bool TemplateLocated() const;
  bool NoTabletConnected() const;

  bool Enabled() const { return fEnabled; }
  // Changes nothing unless the template is located.
  void SetEnabled(bool enabled);

  bool VerticalTemplate() const { return fVerticalTemplate; }
  void SetVerticalTemplate(bool vertical) { fVerticalTemplate = vertical; }
  const TTemplateLayout& Layout() const { return TemplateLayout(fVerticalTemplate); }

  TJebTabletInterface* TabletInterface = nullptr;
  // Not owned; reads nullptr once the button table is gone.
  TJebButtonHandler* ButtonHandler() const;
  void SetButtonHandler(TJebButtonHandler* handler);

  // Places the card from its two located corners (tablet counts) and, with
  // `Enable`, enables it.
  void PositionCommandTemplate(bool Vertical, bool Enable, TJebRealPoint LocatePoint0, TJebRealPoint LocatePoint1);
  // Lets the user digitise the card's corners in the locate dialog; OK
  // places and enables the card, Cancel keeps everything as it was. Without a
  // tablet nothing happens. (Defined with the dialog, in the template's
  // widget library.)
  void LocateCommandTemplate(bool bVertical);

  // The card point under a tablet point; nothing when it lies beyond 32 bits.
  std::optional<std::pair<std::int32_t, std::int32_t>> TabletToTemplate(TJebRealPoint point) const;
  // The command under a tablet point: None beside every button.
  TTemplateCommand FindTemplateButton(TJebRealPoint point) const;
  // The packet test: bCommand true when the packet is the card's.
  void IsCommand(const TMyPacket& thePacket, bool Changed, bool& bCommand, QObject* Sender);

  TJebNumericPadEvent OnNumericPad;
  TNotifyEvent OnStopDigitizing;
  QString RegisterMsg1Horiz;
  QString RegisterMsg2Horiz;
  QString RegisterMsg1Vert;
  QString RegisterMsg2Vert;
  std::int32_t HelpContext = 0;
  QString HelpFile;
  QString INIFile;
  QString INISection;
  QString RegKey;
  bool UseRegistry = true;

  double Skew() const { return fSkew; }
  double Shrink() const { return fShrink; }

 protected:
  // Runs the command under a packet with a fresh press over the card.
  virtual void TemplateCommand(const TMyPacket& thePacket) = 0;
  // Prepares the tablet for the locate dialog.
  virtual void SetupLocateDialog() = 0;

 private:
  void SetCorner(TJebRealPoint& stored, TJebRealPoint corner);
  void ComputeTransform();

  TJebRealPoint fLowerLeft{-1, -1};
  TJebRealPoint fUpperRight{-1, -1};
  double fSkew = 0;
  double fShrink = 1;
  double fShrinkCos = 1;  // shrink * cos(skew)
  double fShrinkSin = 0;  // shrink * sin(skew)
  bool fVerticalTemplate = false;
  bool fEnabled = false;
  QPointer<QObject> fButtonHandler;
};

}  // namespace tallyfox
