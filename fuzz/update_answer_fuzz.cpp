// The update answer readers on any reply or local version file.
#include "control/update/update_answer.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox;
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const TInquiryAnswer answer = ReadServerAnswer(text);
  // Names that come through are plain file names, or none.
  for (const QByteArray* name : {&answer.UpdFileName, &answer.MajorUpdFileName}) {
    if (!name->isEmpty() && !IsPlainFileName(*name)) std::abort();
  }
  (void)ReadLocalAnswer(text);
  (void)ReadAnswerFiles(text);
  return 0;
}
