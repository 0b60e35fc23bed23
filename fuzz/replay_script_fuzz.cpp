// The replay-script reader either reads a script or raises its own error,
// and a script read writes as text that reads back to the same script.
#include "fuzz/fuzz_input.h"
#include "tabletserver/replay_script.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox::tablet;
  ReplayScript script;
  try {
    script = ReadReplayScript(tallyfox::fuzz::Utf8Text(data, size));
  } catch (const EReplayScriptError&) {
    return 0;
  }
  const ReplayScript back = ReadReplayScript(ReplayScriptText(script));
  if (!(back.axes == script.axes) || back.steps != script.steps) std::abort();
  return 0;
}
