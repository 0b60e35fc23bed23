/*
 * Holds the lookups over an in-memory key tree, the helpers for key paths and string data, and the
 * writer of the store file. Lookups go one path component at a time, and every name is matched
 * without regard to case through SameName. WriteStoreFile drives a StoreWriter over an Output that
 * reuses the caller's buffer. Output keeps that buffer sized to its whole capacity, tracks how
 * much is written, and trims the rest only when it is destroyed. So the file is complete only once
 * the Output has gone out of scope.
 */
#include "platform/registry/key_tree.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstring>

namespace tallyfox::registry {
namespace {

// An empty path gives `key` itself, and the first component with no match gives null. The const
// and non-const forms of Find share this one template.
template <typename Node>
Node* FindIn(Node& key, const QStringList& path) {
  Node* node = &key;
  for (const QString& part : path) {
    node = node->FindSubKey(part);
    if (node == nullptr) return nullptr;
  }
  return node;
}

template <typename Item>
auto FindByName(Item& items, QStringView name) {
  // Gives the first item whose name matches without regard to case, or end() when none does.
  return std::find_if(items.begin(), items.end(), [&](const auto& item) { return SameName(item.name, name); });
}

// Appends to a buffer kept at its full capacity, the bytes past the written
// ones spare: each append is a size check and a copy. The buffer's previous
// content gives way, and its memory is used again.
class Output {
 public:
  explicit Output(QByteArray& buffer) : buffer_(buffer) {
    // Clearing first means none of the old bytes count as written, since size_ starts at 0.
    buffer_.resize(0);
    buffer_.resize(buffer_.capacity());
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  // Cuts the spare bytes past the written ones, so the buffer is only right after this runs.
  ~Output() { buffer_.resize(size_); }

  Output& operator+=(char c) {
    *Room(1) = c;
    return *this;
  }
  Output& operator+=(const char* text) { return Append(text, static_cast<qsizetype>(std::strlen(text))); }
  Output& Append(const char* bytes, qsizetype count) {
    std::memcpy(Room(count), bytes, static_cast<std::size_t>(count));
    return *this;
  }
  void append(qsizetype count, char c) { std::memset(Room(count), c, static_cast<std::size_t>(count)); }
  // `count` bytes at the end, for the caller to fill.
  char* Room(qsizetype count) {
    // For example, with size_ 100, a buffer of 128 and count 40, 140 exceeds 128, so the buffer
    // grows to 140 and then to its new capacity.
    if (size_ + count > buffer_.size()) {
      buffer_.resize(size_ + count);  // grows the capacity as appends would
      buffer_.resize(buffer_.capacity());
    }
    // The pointer is taken after any resize because a resize may move the data.
    char* at = buffer_.data() + size_;
    size_ += count;
    return at;
  }

 private:
  QByteArray& buffer_;
  qsizetype size_ = 0;
};

// The store file is written by hand, linear in its size, as QJsonDocument's
// indented form writes it (members in name order, four spaces a level), so
// files read and written by either are alike byte for byte.
class StoreWriter {
 public:
  explicit StoreWriter(Output& out) : out_(out) {}

  void Key(const KeyNode& key, bool isRoot, int level) {
    out_ += "{\n";
    bool first = true;
    const auto member = [&](const char* name) {
      if (!first) out_ += ",\n";
      first = false;
      Indent(level + 1);
      out_ += '"';
      out_ += name;
      out_ += "\": ";
    };
    // Members go in name order (access, keys, name, values). "access" is left out when the key
    // grants all rights, which the reader takes as the default.
    if (key.access != access::kAllAccess) {
      member("access");
      Number(key.access);
    }
    if (!key.subkeys.empty()) {
      member("keys");
      Array(key.subkeys, level + 1, [this](const KeyNode& subkey, int at) { Key(subkey, false, at); });
    }
    if (!isRoot) {
      member("name");
      String(key.name);
    }
    if (!key.values.empty()) {
      member("values");
      Array(key.values, level + 1, [this](const Value& value, int at) { ValueObject(value, at); });
    }
    // The last member's line is closed only if a member was written; an empty key gives "{", a
    // line break, the indent and "}".
    if (!first) out_ += '\n';
    Indent(level);
    out_ += '}';
  }

  void Number(std::uint32_t number) {
    // The largest 32-bit number, 4294967295, has 10 digits, so the buffer always fits.
    char digits[10];
    const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), number);
    out_.Append(digits, end.ptr - digits);
  }

  void Indent(int level) { out_.append(4 * level, ' '); }

  void String(QStringView text) {
    out_ += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
      const char16_t c = text[i].unicode();
      if (c >= 0x80) {
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (QChar::isSurrogate(c) && !pair) {
          Escaped(c);
        } else {
          const QByteArray utf8 = text.mid(i, pair ? 2 : 1).toUtf8();
          out_.Append(utf8.constData(), utf8.size());
          if (pair) ++i;
        }
      } else if (c == u'"' || c == u'\\') {
        out_ += '\\';
        out_ += static_cast<char>(c);
      } else if (c < 0x20) {
        Control(c);
      } else {
        out_ += static_cast<char>(c);
      }
    }
    out_ += '"';
  }

 private:
  // The items one a line, one level in from the array's brackets.
  template <typename Item, typename WriteItem>
  void Array(const std::vector<Item>& items, int level, const WriteItem& write) {
    out_ += "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out_ += ",\n";
      Indent(level + 1);
      write(items[i], level + 1);
    }
    out_ += '\n';
    Indent(level);
    out_ += ']';
  }

  // The members go in name order: data, name, type.
  void ValueObject(const Value& value, int level) {
    out_ += "{\n";
    Indent(level + 1);
    out_ += "\"data\": \"";
    Hex(value.data);
    out_ += "\",\n";
    Indent(level + 1);
    out_ += "\"name\": ";
    String(value.name);
    out_ += ",\n";
    Indent(level + 1);
    out_ += "\"type\": ";
    Number(value.type);
    out_ += '\n';
    Indent(level);
    out_ += '}';
  }

  void Hex(const QByteArray& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Room for all the hex digits is taken at once, two per byte, and then filled in. For example,
    // byte 0x4A gives "4a", and empty data gives "".
    char* at = out_.Room(2 * bytes.size());
    for (const char byte : bytes) {
      *at++ = kHex[(static_cast<unsigned char>(byte) >> 4) & 0xf];
      *at++ = kHex[static_cast<unsigned char>(byte) & 0xf];
    }
  }

  void Control(char16_t c) {
    switch (c) {
      case u'\b': out_ += "\\b"; break;
      case u'\f': out_ += "\\f"; break;
      case u'\n': out_ += "\\n"; break;
      case u'\r': out_ += "\\r"; break;
      case u'\t': out_ += "\\t"; break;
      default: Escaped(c); break;
    }
  }

  void Escaped(char16_t c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out_ += kHex[(c >> shift) & 0xf];
  }

  Output& out_;
};

}  // namespace

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QByteArray Utf16Bytes(const QString& text, bool withNull) {
  // The raw UTF-16 code units are stored in host byte order, two bytes each. For example, "Hi"
  // gives 4 bytes, or 6 with the terminating null.
  QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  if (withNull) bytes.append(2, '\0');
  return bytes;
}

const KeyNode* KeyNode::FindSubKey(QStringView subName) const {
  const auto found = FindByName(subkeys, subName);
  return found == subkeys.end() ? nullptr : &*found;
}

KeyNode* KeyNode::FindSubKey(QStringView subName) {
  const auto found = FindByName(subkeys, subName);
  return found == subkeys.end() ? nullptr : &*found;
}

const Value* KeyNode::FindValue(QStringView valueName) const {
  const auto found = FindByName(values, valueName);
  return found == values.end() ? nullptr : &*found;
}

Value* KeyNode::FindValue(QStringView valueName) {
  const auto found = FindByName(values, valueName);
  return found == values.end() ? nullptr : &*found;
}

const KeyNode* KeyNode::Find(const QStringList& path) const { return FindIn(*this, path); }

KeyNode* KeyNode::Find(const QStringList& path) { return FindIn(*this, path); }

QStringList SplitKeyPath(QStringView path) {
  QStringList parts;
  // For example, "\A\\B\" gives the parts A and B.
  for (const QStringView part : path.split(u'\\', Qt::SkipEmptyParts)) parts << part.toString();
  return parts;
}

void WriteStoreFile(const KeyNode& root, QByteArray& file) {
  Output out(file);
  StoreWriter writer(out);
  // The top-level members are written in name order (format, root, version). The root key is at
  // level 1, so its own members are indented eight spaces.
  out += "{\n    \"format\": ";
  writer.String(QString::fromLatin1(kStoreFormat));
  out += ",\n    \"root\": ";
  writer.Key(root, true, 1);
  out += ",\n    \"version\": ";
  writer.Number(kStoreVersion);
  out += "\n}\n";
}

// Uses a fresh buffer, so no earlier memory is reused.
QByteArray WriteStoreFile(const KeyNode& root) {
  QByteArray file;
  WriteStoreFile(root, file);
  return file;
}

}  // namespace tallyfox::registry
