#pragma once
// Where the engine's warnings go. The engine links no widgets: it hands each
// warning to a sink, and the window layer adapts the sink to the platform's
// message dialog. Tests record the warnings instead of showing them.

#include <QString>

#include <vector>

namespace tallyfox {

// The kinds and buttons the engine and the model use; the window layer maps
// them onto the message dialog's own.
enum class EngineMessageType { Warning, Error };
enum class EngineMessageButtons { OK };

struct EngineMessage {
  QString text;
  EngineMessageType type = EngineMessageType::Warning;
  EngineMessageButtons buttons = EngineMessageButtons::OK;
  int helpContext = 0;

  bool operator==(const EngineMessage&) const = default;
};

class WarningSink {
 public:
  virtual ~WarningSink() = default;
  // Shows the message and returns once the user has closed it.
  virtual void ShowMessage(const EngineMessage& message) = 0;

  // A warning with the OK button and no help context.
  void Warning(const QString& text) { ShowMessage({text, EngineMessageType::Warning, EngineMessageButtons::OK, 0}); }
};

// Keeps every message in order; for tests and headless runs.
class RecordingWarningSink : public WarningSink {
 public:
  void ShowMessage(const EngineMessage& message) override { messages.push_back(message); }

  std::vector<EngineMessage> messages;
};

}  // namespace tallyfox
