// FontInfo text: any text applies to a font without a failure, and the text
// the font then writes applies back to the same font.
#include "fuzz/fuzz_input.h"
#include "model/records/font_info.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox;
  TFontSpec font;
  FontInfoToFont(font, fuzz::Utf8Text(data, size));
  const QString written = FontToFontInfo(font);
  TFontSpec again;
  FontInfoToFont(again, written);
  if (FontToFontInfo(again) != written) std::abort();
  FontStyleToGPStyle(font.Style);
  return 0;
}
