#pragma once
// A locale's text of a number with a fixed count of decimals, as
// QLocale::toString(value, 'f', decimals) gives it. A calculation writes
// one such text per segment, tens of thousands on a repaint of large cells:
// where the locale writes Western digits with no grouping, the digits come
// from std::to_chars (exact, as Qt's are) and only the decimal point and
// minus sign from the locale, which is far cheaper than asking the locale
// for every number.

#include <QLocale>
#include <QString>

namespace tallyfox {

class FixedNumberText {
 public:
  FixedNumberText() : FixedNumberText(QLocale::c()) {}
  explicit FixedNumberText(const QLocale& locale);

  const QLocale& Locale() const { return fLocale; }
  QString Text(double value, int decimals) const;

 private:
  QLocale fLocale;
  bool fDirect = false;  // digits from std::to_chars
  QChar fPoint;
  QString fMinus;
};

}  // namespace tallyfox
