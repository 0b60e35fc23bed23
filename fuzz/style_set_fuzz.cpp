// The style-set file reader: any bytes decode and read back from their own
// encoding, the lines survive a save and a load, cleaning leaves only group
// and style lines, and every lookup and list builder stays total.
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "model/styles/jeb_style_set.h"
#include "model/styles/style_list_cleaning.h"
#include "platform/text/text_file.h"

namespace {

using namespace tallyfox;

using fuzz::Lines;

// Clear resets the count, so after CreatePalette it holds only that call's groups and styles.
struct CountingPalette : TJebStylePaletteTarget {
  void Clear() override { count = 0; }
  void AddGroup(const QString&, int) override { ++count; }
  void AddStyle(const QString&, const TJebStyleInfo&) override { ++count; }
  void SetPaletteWidth(int) override {}
  int count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const text::DecodedText decoded = text::DecodeText(bytes);
  // Encoding the decoded text in its detected encoding and decoding again must give the same text.
  if (text::DecodeText(text::EncodeText(decoded.text, decoded.encoding)).text != decoded.text) std::abort();

  TJebStyleSet set;
  TStyleStringList& list = *set.SetList();
  list.SetFileText(decoded.text);
  const QStringList loaded = Lines(list);
  TStyleStringList reread;
  reread.SetFileText(list.FileText());
  // The list's own file text must reload to the same lines.
  if (Lines(reread) != loaded) std::abort();

  // After cleaning and renumbering, only group and style lines may remain.
  CleanAndRenumberStyles(list);
  for (int i = 0; i < list.Count(); ++i) {
    if (!IsGroupLine(list.Strings(i)) && !IsStyleLine(list.Strings(i))) std::abort();
  }

  // The indices -1 and 1000 fall outside small sets, so the lookups are exercised on indices they
  // cannot find.
  for (int index : {-1, 0, 1, 2, 3, 1000}) {
    set.SetStyleIndex(index);
    set.GetPointText(index);
  }
  const std::vector<TStyleMenuEntry> entries = set.CreateMenuEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int parent = entries[i].Parent;
    // Each entry's parent must come before it and must be a submenu; a negative parent means a
    // top-level entry.
    if (parent >= static_cast<int>(i) || (parent >= 0 && !entries[parent].Submenu)) std::abort();
  }
  CountingPalette palette;
  set.CreatePalette(palette, 7);
  text::StringList captions;
  set.CreateList(captions);
  // The palette and the caption list must each hold one entry per line of the cleaned list.
  if (palette.count != list.Count() || captions.Count() != list.Count()) std::abort();
  return 0;
}
