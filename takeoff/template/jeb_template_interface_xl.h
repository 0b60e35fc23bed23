#pragma once
// The spreadsheet's command card: 13 buttons in a horizontal or a vertical
// layout (template_layouts.h), each raising one event. A press over a
// button raises its event and plays "SystemAsterisk"; a press between the
// buttons plays "SystemError".

#include "takeoff/template/jeb_custom_template_interface.h"

namespace tallyfox {

class TJebTemplateInterfaceXL : public TJebCustomTemplateInterface {
 public:
  explicit TJebTemplateInterfaceXL(QObject* owner = nullptr);

  static constexpr int NumButtons = 13;

  TNotifyEvent OnArc;
  TNotifyEvent OnArea;
  TNotifyEvent OnChangeDrawing;
  TNotifyEvent OnCircle;
  TNotifyEvent OnClose;
  TNotifyEvent OnContLine;
  TNotifyEvent OnCount;
  TNotifyEvent OnRectangle;
  TNotifyEvent OnSecLine;
  TNotifyEvent OnSuspend;

  // Raises the command's event when it is assigned.
  void RunCommand(TTemplateCommand command);

 protected:
  void TemplateCommand(const TMyPacket& thePacket) override;
  // The card's button table, while it lives, becomes the tablet's.
  void SetupLocateDialog() override;
};

}  // namespace tallyfox
