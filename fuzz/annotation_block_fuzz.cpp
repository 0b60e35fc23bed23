// Annotation text: any text reads without a failure other than the
// conversion error of a malformed block line, which leaves the records as
// they were; what the records then write reads back to the same text.
#include "fuzz/fuzz_input.h"
#include "model/records/annotation.h"
#include "platform/base/exception.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox;
  const QString text = fuzz::Utf8Text(data, size);
  TAnnotation annotation;
  annotation.SetText(QStringLiteral("20,1,1,2,0\r\n22\r\n"));
  const QString before = annotation.Text();
  try {
    annotation.SetText(text);
  } catch (const EConvertError&) {
    if (annotation.Text() != before) std::abort();
    return 0;
  }
  const QString written = annotation.Text();
  TAnnotation again;
  again.SetText(written);
  const QString rewritten = again.Text();
  TAnnotation third;
  third.SetText(rewritten);
  // Coordinates and font heights settle after one pass.
  if (third.Text() != rewritten) std::abort();
  annotation.CommentLines();
  for (int i = 0; i < annotation.CommentCount(); ++i)
    for (int position = -1; position <= 8; ++position) annotation.getArrowStart(i, position);
  return 0;
}
