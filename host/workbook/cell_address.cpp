/*
 * Converts between cell addresses and column and row indices: parsing accepts an optional "$"
 * before the letters and before the digits and ASCII letters of either case, and yields the
 * upper-case address without "$" that CellName builds from the indices.
 */
#include "host/workbook/cell_address.h"

namespace tallyfox::host {

std::optional<CellAddress> ParseCellName(QStringView text) {
  qsizetype at = 0;
  auto skipDollar = [&] {
    if (at < text.size() && text[at] == u'$') ++at;
  };
  skipDollar();
  int column = 0;
  const qsizetype lettersStart = at;
  // At most three letters are read, which keeps the column small; "AB" gives 1*26+2 = 28, so
  // column index 27.
  while (at < text.size() && at - lettersStart < 3 && text[at].isLetter() && text[at].unicode() < 128) {
    column = column * 26 + (text[at].toUpper().unicode() - 'A' + 1);
    ++at;
  }
  if (at == lettersStart || column > kMaxColumns) return std::nullopt;
  skipDollar();
  const qsizetype digitsStart = at;
  int row = 0;
  while (at < text.size() && at - digitsStart < 7 && text[at] >= u'0' && text[at] <= u'9') {
    row = row * 10 + (text[at].unicode() - '0');
    ++at;
  }
  if (at == digitsStart || at != text.size() || row < 1 || row > kMaxRows) return std::nullopt;
  return CellAddress{{}, CellName(column - 1, row - 1), column - 1, row - 1};
}

std::optional<CellAddress> ParseCellReference(QStringView text) {
  const qsizetype bang = text.lastIndexOf(u'!');
  if (bang <= 0) return std::nullopt;
  std::optional<CellAddress> address = ParseCellName(text.mid(bang + 1));
  if (address) address->sheet = text.left(bang).toString();
  return address;
}

QString CellName(int column, int row) {
  QString letters;
  // Bijective base 26: column 26 gives n = 27, whose last letter is 'A', then n = 1 gives 'A'
  // again, so "AA".
  for (int n = column + 1; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
  return letters + QString::number(row + 1);
}

}  // namespace tallyfox::host
