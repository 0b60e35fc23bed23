// The COM runtime's text readers: a GUID it reads writes back to the same
// GUID, and a text converts to every automation type without a fault, a
// number it reads converting back to text it reads again.
#include "fuzz/fuzz_input.h"
#include "platform/com/guid_text.h"
#include "platform/com/variant.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox::com;
  const QString text = tallyfox::fuzz::Utf8Text(data, size);
  if (const std::optional<GUID> guid = GuidFromString(text)) {
    if (GuidFromString(GuidToString(*guid)) != guid) std::abort();
  }
  Variant source(text);
  for (const VARTYPE vt : {VT_I2, VT_I4, VT_I8, VT_UI4, VT_R8, VT_BOOL, VT_DISPATCH}) {
    Variant result;
    if (SUCCEEDED(VariantChangeType(&result, &source, 0, vt)) && vt != VT_BOOL) {
      Variant back;
      Variant again;
      if (FAILED(VariantChangeType(&back, &result, 0, VT_BSTR)) ||
          FAILED(VariantChangeType(&again, &back, 0, vt))) {
        std::abort();
      }
    }
  }
  return 0;
}
