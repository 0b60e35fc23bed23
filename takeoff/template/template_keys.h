#pragma once
// The takeoff window's own keys in its settings section ("Main"): the card's
// corners, orientation and switches, the trace resolution and the drawing
// names default. One reader and one writer, used by the window and the
// fuzz target, so the rules below hold wherever the keys are read.
//
// Reading: "Template Enabled" is read only when "Template Enabled while
// Digitizing" is false. Applying: the corners first (as whole counts), then
// the orientation, then the enabled state (which takes only on a located
// card, and is left to the tablet's open state when enabled while
// digitizing). Writing: "Template Enabled" is true only for an enabled card that is
// not enabled while digitizing.

#include <cstdint>

namespace tallyfox {

class TJebCustomTemplateInterface;
class TJebSaver;

struct TWindowTemplateKeys {
  bool UseDrawingNames = false;
  bool VerticalTemplate = false;
  std::int32_t Left = -1;
  std::int32_t Bottom = -1;
  std::int32_t Right = -1;
  std::int32_t Top = -1;
  bool EnabledWhileDigitizing = false;
  bool Enabled = false;
  std::int32_t TraceResolution = 50;
};

// Reads the keys from the saver's open section, in the order of the struct.
TWindowTemplateKeys RestoreWindowTemplateKeys(TJebSaver& saver);
// Writes them: "Trace Resolution", "Template Enabled while Digitizing", "Use
// Drawing Names", "Template Enabled", "Vertical Template", then the corners.
void SaveWindowTemplateKeys(TJebSaver& saver, const TWindowTemplateKeys& keys);

// Gives the card its restored corners, orientation and enabled state.
void ApplyTemplateKeys(const TWindowTemplateKeys& keys, TJebCustomTemplateInterface& card);
// The card's keys, the corners rounded to whole counts.
void TakeTemplateKeys(const TJebCustomTemplateInterface& card, TWindowTemplateKeys& keys);

}  // namespace tallyfox
