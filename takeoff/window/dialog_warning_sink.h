#pragma once
// Shows the engine's warnings in the platform's message dialog; the takeoff
// windows hand it to the draw lists they create.

#include "model/engine/warning_sink.h"

namespace tallyfox {

class TDialogWarningSink : public WarningSink {
 public:
  void ShowMessage(const EngineMessage& message) override;
};

}  // namespace tallyfox
