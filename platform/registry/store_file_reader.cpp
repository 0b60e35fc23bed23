// Reads a store file straight into its keys, in one pass over the bytes: a
// hive of many thousand keys is read without a JSON document in between,
// which costs several times the file's size in memory.
//
// The JSON read is the one Qt's reader accepts (QJsonDocument::fromJson),
// so that every file stored before reads as it did: a UTF-8 byte order mark
// is skipped, strings may hold unescaped control characters, an unknown
// escape stands for its character, "\uXXXX" escapes keep lone surrogates,
// numbers are read as Qt reads them, containers nest at most 1,024 deep, and
// of two members of one name the last counts. Members the store does not
// know are read and ignored.

#include "platform/registry/key_tree.h"

#include <QHashFunctions>
#include <QVarLengthArray>

#include <cmath>

namespace tallyfox::registry {
namespace {

constexpr int kNestingLimit = 1024;

// A JSON number as Qt reads it: its value as a double.
struct Number {
  double value = 0;
};

// The name case-folded, as QString::toCaseFolded folds it; ASCII names,
// nearly all, are folded into `buffer` without a copy of their own.
QStringView Folded(const QString& name, QVarLengthArray<char16_t, 64>& buffer, QString& copy) {
  buffer.resize(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name[i].unicode();
    if (c >= 0x80) {
      copy = name.toCaseFolded();
      return copy;
    }
    buffer[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
  }
  return QStringView(buffer.constData(), buffer.size());
}

// Whether the names are unique without regard to case (compared
// case-folded). The table holds each name's index by the hash of its folded
// form: a hive key with 100,000 subkeys is checked without a folded copy of
// each name, and names are compared only where their hashes meet.
template <typename Item>
bool NamesAreUnique(const std::vector<Item>& items) {
  if (items.size() < 2) return true;
  std::size_t tableSize = 4;
  while (tableSize < 2 * items.size()) tableSize *= 2;
  // Eight bytes a slot, so that the table of a large key stays in the cache.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t index = 0;  // the item's index + 1; 0 for a free slot
  };
  std::vector<Slot> table(tableSize);
  QVarLengthArray<char16_t, 64> buffer;
  QVarLengthArray<char16_t, 64> otherBuffer;
  QString copy;
  QString otherCopy;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const QStringView folded = Folded(items[i].name, buffer, copy);
    const std::size_t hash = qHash(folded);
    const auto shortHash = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t at = hash & (tableSize - 1);; at = (at + 1) & (tableSize - 1)) {
      Slot& slot = table[at];
      if (slot.index == 0) {
        slot = Slot{shortHash, static_cast<std::uint32_t>(i + 1)};
        break;
      }
      if (slot.hash == shortHash && Folded(items[slot.index - 1].name, otherBuffer, otherCopy) == folded) return false;
    }
  }
  return true;
}

std::optional<std::uint32_t> Uint32Of(const std::optional<Number>& number) {
  if (!number) return std::nullopt;
  const double value = number->value;
  if (!(value >= 0 && value <= 4294967295.0) || std::floor(value) != value) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::optional<QByteArray> HexOf(const std::optional<QString>& text) {
  if (!text || text->size() % 2 != 0) return std::nullopt;
  for (const QChar c : *text) {
    if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F')) return std::nullopt;
  }
  return QByteArray::fromHex(text->toLatin1());
}

class StoreReader {
 public:
  StoreReader(const char* begin, const char* end) : p_(begin), end_(end) {}

  std::optional<KeyNode> File() {
    if (end_ - p_ > 3 && static_cast<unsigned char>(p_[0]) == 0xef && static_cast<unsigned char>(p_[1]) == 0xbb &&
        static_cast<unsigned char>(p_[2]) == 0xbf) {
      p_ += 3;
    }
    if (Token() != '{') return std::nullopt;
    std::optional<QString> format;
    std::optional<Number> version;
    std::optional<KeyNode> root;
    bool rootOk = false;
    const bool parsed = Object([&](QAnyStringView member) {
      if (member == u"format") return StringMember(format);
      if (member == u"version") return NumberMember(version);
      if (member == u"root") {
        root.emplace();
        return KeyMember(*root, true, rootOk);
      }
      return Any();
    });
    if (!parsed || !AtEnd() || format != QLatin1String(kStoreFormat) || !version || version->value != kStoreVersion || !rootOk) {
      return std::nullopt;
    }
    return root;
  }

 private:
  // Skips blanks; false at the end of the bytes.
  bool Space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    return p_ < end_;
  }

  bool AtEnd() { return !Space(); }

  // The next structural character, taken; 0 for anything else.
  char Token() {
    if (!Space()) return 0;
    const char c = *p_++;
    switch (c) {
      case '[': case '{': case ':': case ',': case ']': case '}': case '"': return c;
      default: return 0;
    }
  }

  bool Enter() { return ++depth_ <= kNestingLimit; }

  // An object whose "{" was taken: `member(name)` reads each member's value
  // (the name is valid only until the value is read).
  template <typename Member>
  bool Object(const Member& member) {
    if (!Enter()) return false;
    char token = Token();
    while (token == '"') {
      QString decoded;
      QAnyStringView name;
      if (!MemberName(name, decoded) || Token() != ':' || !Space() || !member(name)) return false;
      token = Token();
      if (token != ',') break;
      token = Token();
      if (token == '}') return false;
    }
    --depth_;
    return token == '}';
  }

  // An array whose "[" was taken: `item()` reads each item.
  template <typename Item>
  bool Array(const Item& item) {
    if (!Enter() || !Space()) return false;
    if (*p_ == ']') {
      ++p_;
    } else {
      for (;;) {
        if (!Space() || !item()) return false;
        const char token = Token();
        if (token == ']') break;
        if (token != ',') return false;
      }
    }
    --depth_;
    return true;
  }

  // Any value, read and dropped.
  bool Any() {
    switch (*p_++) {
      case 'n': return Literal("ull", 4);
      case 't': return Literal("rue", 4);
      case 'f': return Literal("alse", 5);
      case '"': return String(nullptr);
      case '[': return Array([this] { return Any(); });
      case '{': return Object([this](QAnyStringView) { return Any(); });
      case ',': case ']': case '}': return false;
      default: --p_; return ReadNumber(nullptr);
    }
  }

  // The rest of a literal whose first letter was taken; Qt asks for
  // `needed` bytes after that letter.
  bool Literal(const char* rest, qsizetype needed) {
    if (end_ - p_ < needed) return false;
    for (; *rest != '\0'; ++rest) {
      if (*p_++ != *rest) return false;
    }
    return true;
  }

  // A string member's value: `text` is set when it is a string, else reset.
  bool StringMember(std::optional<QString>& text) {
    text.reset();
    if (*p_ != '"') return Any();
    ++p_;
    return String(&text.emplace());
  }

  bool NumberMember(std::optional<Number>& number) {
    number.reset();
    const char c = *p_;
    if (c == '"' || c == '[' || c == '{' || c == 'n' || c == 't' || c == 'f' || c == ',' || c == ']' || c == '}') {
      return Any();
    }
    return ReadNumber(&number.emplace());
  }

  // The number at the cursor, scanned and converted as Qt does.
  bool ReadNumber(Number* number) {
    const char* start = p_;
    bool isInt = true;
    if (p_ < end_ && *p_ == '-') ++p_;
    if (p_ < end_ && *p_ == '0') {
      ++p_;
    } else {
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      for (; p_ < end_ && *p_ >= '0' && *p_ <= '9'; ++p_) isInt = isInt && *p_ == '0';
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      isInt = false;
      ++p_;
      if (p_ < end_ && (*p_ == '-' || *p_ == '+')) ++p_;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ >= end_) return false;
    const QByteArray text = QByteArray::fromRawData(start, p_ - start);
    bool ok = false;
    if (isInt) {
      const qlonglong whole = text.toLongLong(&ok);
      if (ok) {
        if (number != nullptr) number->value = static_cast<double>(whole);
        return true;
      }
    }
    const double value = text.toDouble(&ok);
    if (number != nullptr) number->value = value;
    return ok;
  }

  // A member's name, whose opening quote was taken: a plain one is looked at
  // where it is, others are decoded into `decoded`.
  bool MemberName(QAnyStringView& name, QString& decoded) {
    const char* start = p_;
    while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) < 0x80) ++p_;
    if (p_ < end_ && *p_ == '"') {
      name = QLatin1StringView(start, p_ - start);
      ++p_;
      return true;
    }
    p_ = start;
    if (!String(&decoded)) return false;
    name = decoded;
    return true;
  }

  // A string whose opening quote was taken, into `text` unless null.
  bool String(QString* text) {
    const char* start = p_;
    while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) < 0x80) ++p_;
    if (p_ < end_ && *p_ == '"') {
      if (text != nullptr) *text = QString::fromLatin1(start, p_ - start);
      ++p_;
      return true;
    }
    p_ = start;
    QString decoded;
    while (p_ < end_ && *p_ != '"') {
      char32_t c = 0;
      if (*p_ == '\\' ? !Escape(c) : !Utf8(c)) return false;
      if (text == nullptr) continue;
      if (QChar::requiresSurrogates(c)) {
        decoded.append(QChar(QChar::highSurrogate(c)));
        decoded.append(QChar(QChar::lowSurrogate(c)));
      } else {
        decoded.append(QChar(static_cast<char16_t>(c)));
      }
    }
    if (p_ >= end_) return false;
    ++p_;
    if (text != nullptr) *text = std::move(decoded);
    return true;
  }

  bool Escape(char32_t& c) {
    if (++p_ >= end_) return false;
    const unsigned char escaped = static_cast<unsigned char>(*p_++);
    switch (escaped) {
      case 'b': c = 0x8; return true;
      case 'f': c = 0xc; return true;
      case 'n': c = 0xa; return true;
      case 'r': c = 0xd; return true;
      case 't': c = 0x9; return true;
      case 'u': break;
      default: c = escaped; return true;  // '"', '\\', '/' and any other
    }
    if (end_ - p_ < 4) return false;
    c = 0;
    for (int i = 0; i < 4; ++i) {
      const char digit = *p_++;
      c <<= 4;
      if (digit >= '0' && digit <= '9') {
        c |= static_cast<char32_t>(digit - '0');
      } else if (digit >= 'a' && digit <= 'f') {
        c |= static_cast<char32_t>(digit - 'a' + 10);
      } else if (digit >= 'A' && digit <= 'F') {
        c |= static_cast<char32_t>(digit - 'A' + 10);
      } else {
        return false;
      }
    }
    return true;
  }

  // One UTF-8 character: no overlong form, no surrogate, nothing beyond U+10FFFF.
  bool Utf8(char32_t& c) {
    const unsigned char lead = static_cast<unsigned char>(*p_++);
    int more = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      c = lead;
      return true;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
      more = 1, c = lead & 0x1f, least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      more = 2, c = lead & 0x0f, least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      more = 3, c = lead & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (end_ - p_ < more) return false;
    for (int i = 0; i < more; ++i) {
      const unsigned char next = static_cast<unsigned char>(*p_++);
      if ((next & 0xc0) != 0x80) return false;
      c = (c << 6) | (next & 0x3f);
    }
    return c >= least && c <= 0x10ffff && !(c >= 0xd800 && c <= 0xdfff);
  }

  // A key's object as a member's value; `ok` tells whether it is a key.
  bool KeyMember(KeyNode& key, bool isRoot, bool& ok) {
    if (*p_ != '{') {
      ok = false;
      return Any();
    }
    ++p_;
    return Key(key, isRoot, ok);
  }

  bool Key(KeyNode& key, bool isRoot, bool& ok) {
    std::optional<QString> name;
    std::optional<Number> access;
    bool hasAccess = false;
    bool valuesOk = true;
    bool keysOk = true;
    const bool parsed = Object([&](QAnyStringView member) {
      if (member == u"name") return StringMember(name);
      if (member == u"access") {
        hasAccess = true;
        return NumberMember(access);
      }
      if (member == u"values") return List(key.values, valuesOk, [this](Value& value, bool& itemOk) {
          return ValueItem(value, itemOk);
        });
      if (member == u"keys") return List(key.subkeys, keysOk, [this](KeyNode& subkey, bool& itemOk) {
          return Key(subkey, false, itemOk);
        });
      return Any();
    });
    if (!parsed) return false;
    ok = valuesOk && keysOk;
    if (!isRoot) {
      ok = ok && name && !name->isEmpty() && !name->contains(u'\\');
      if (name) key.name = std::move(*name);
    }
    if (hasAccess) {
      const std::optional<std::uint32_t> granted = Uint32Of(access);
      ok = ok && granted;
      if (granted) key.access = *granted;
    }
    ok = ok && NamesAreUnique(key.values) && NamesAreUnique(key.subkeys);
    return true;
  }

  // An array of objects as a member's value, each read by `item` (whose "{"
  // was taken); `ok` tells whether the member is such an array of good items.
  template <typename Item, typename ReadItem>
  bool List(std::vector<Item>& items, bool& ok, const ReadItem& readItem) {
    items.clear();
    ok = *p_ == '[';
    if (!ok) return Any();
    ++p_;
    return Array([&] {
      if (*p_ != '{') {
        ok = false;
        return Any();
      }
      ++p_;
      bool itemOk = true;
      Item& item = items.emplace_back();
      if (!readItem(item, itemOk)) return false;
      ok = ok && itemOk;
      return true;
    });
  }

  bool ValueItem(Value& value, bool& ok) {
    std::optional<QString> name;
    std::optional<Number> type;
    std::optional<QString> data;
    const bool parsed = Object([&](QAnyStringView member) {
      if (member == u"name") return StringMember(name);
      if (member == u"type") return NumberMember(type);
      if (member == u"data") return StringMember(data);
      return Any();
    });
    if (!parsed) return false;
    const std::optional<std::uint32_t> typeNumber = Uint32Of(type);
    std::optional<QByteArray> bytes = HexOf(data);
    ok = name && typeNumber && bytes;
    if (ok) value = Value{std::move(*name), *typeNumber, std::move(*bytes)};
    return true;
  }

  const char* p_;
  const char* end_;
  int depth_ = 0;
};

}  // namespace

std::optional<KeyNode> ReadStoreFile(const QByteArray& bytes) {
  return StoreReader(bytes.constData(), bytes.constData() + bytes.size()).File();
}

}  // namespace tallyfox::registry
