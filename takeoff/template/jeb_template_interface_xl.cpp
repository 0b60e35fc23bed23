/*
 * Handles presses on the 13-button command card. TemplateCommand maps a packet's point to a
 * command through the card's own FindTemplateButton, and RunCommand turns that command into its
 * event. A hit runs the command and then plays "SystemAsterisk". A miss plays "SystemError" and
 * runs nothing. SetupLocateDialog gives the tablet the card's button handler, and it runs before
 * the locate dialog opens.
 */
#include "takeoff/template/jeb_template_interface_xl.h"

#include "platform/sound/sound.h"
#include "takeoff/tablet/jeb_tablet_interface.h"

namespace tallyfox {
namespace {

// The numeric-pad keys of the card's key buttons.
constexpr int kBackspaceKey = 8;
constexpr int kSubtractKey = 109;

}  // namespace

TJebTemplateInterfaceXL::TJebTemplateInterfaceXL(QObject* owner) : TJebCustomTemplateInterface(owner) {}

void TJebTemplateInterfaceXL::TemplateCommand(const TMyPacket& thePacket) {
  // The packet's tablet X and Y go through the card's placement, and a point beside every button
  // yields None.
  const TTemplateCommand command = FindTemplateButton(RealPoint(thePacket.pkX, thePacket.pkY));
  if (command == TTemplateCommand::None) {
    sound::CurrentSoundPlayer().PlayAlias(QStringLiteral("SystemError"));
    return;
  }
  RunCommand(command);
  sound::CurrentSoundPlayer().PlayAlias(QStringLiteral("SystemAsterisk"));
}

void TJebTemplateInterfaceXL::RunCommand(TTemplateCommand command) {
  // Unassigned events are skipped, so a hit with no handler still plays the asterisk.
  const auto raise = [this](const TNotifyEvent& event) {
    if (event) event(this);
  };
  switch (command) {
    case TTemplateCommand::Close: raise(OnClose); break;
    case TTemplateCommand::Arc: raise(OnArc); break;
    case TTemplateCommand::Circle: raise(OnCircle); break;
    case TTemplateCommand::Rectangle: raise(OnRectangle); break;
    case TTemplateCommand::Stop: raise(OnStopDigitizing); break;
    case TTemplateCommand::Suspend: raise(OnSuspend); break;
    // Delete Last Point has no event of its own: it reaches OnNumericPad as key 8, like a typed
    // backspace.
    case TTemplateCommand::DeleteLastPoint:
      if (OnNumericPad) OnNumericPad(kBackspaceKey, this);
      break;
    case TTemplateCommand::Count: raise(OnCount); break;
    case TTemplateCommand::SecLine: raise(OnSecLine); break;
    case TTemplateCommand::ContLine: raise(OnContLine); break;
    case TTemplateCommand::Area: raise(OnArea); break;
    // Negative goes to OnNumericPad as key 109, in the same way as Delete Last Point.
    case TTemplateCommand::Negative:
      if (OnNumericPad) OnNumericPad(kSubtractKey, this);
      break;
    case TTemplateCommand::ChangeDrawing: raise(OnChangeDrawing); break;
    case TTemplateCommand::None: break;
  }
}

void TJebTemplateInterfaceXL::SetupLocateDialog() {
  // With either pointer null, the tablet keeps whatever handler it had.
  if (TabletInterface != nullptr && ButtonHandler() != nullptr) TabletInterface->SetButtonHandler(ButtonHandler());
}

}  // namespace tallyfox
