#include "platform/registry/key_tree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace tallyfox::registry {
namespace {

constexpr auto kFormat = "tallyfox-registry";
constexpr int kVersion = 1;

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
  return std::find_if(items.begin(), items.end(), [&](const auto& item) { return SameName(item.name, name); });
}

// The store file is written by hand, linear in its size, as QJsonDocument's
// indented form writes it (members in name order, four spaces a level), so
// files read and written by either are alike byte for byte.
class StoreWriter {
 public:
  explicit StoreWriter(QByteArray& out) : out_(out) {}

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
    if (key.access != access::kAllAccess) {
      member("access");
      out_ += QByteArray::number(key.access);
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
    if (!first) out_ += '\n';
    Indent(level);
    out_ += '}';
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
          out_ += text.mid(i, pair ? 2 : 1).toUtf8();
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

  void ValueObject(const Value& value, int level) {
    out_ += "{\n";
    Indent(level + 1);
    out_ += "\"data\": \"";
    out_ += value.data.toHex();
    out_ += "\",\n";
    Indent(level + 1);
    out_ += "\"name\": ";
    String(value.name);
    out_ += ",\n";
    Indent(level + 1);
    out_ += "\"type\": ";
    out_ += QByteArray::number(value.type);
    out_ += '\n';
    Indent(level);
    out_ += '}';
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

  QByteArray& out_;
};

// A JSON number that is a whole number within 32 bits unsigned.
std::optional<std::uint32_t> ReadUint32(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  if (!(number >= 0 && number <= 4294967295.0) || std::floor(number) != number) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

std::optional<QByteArray> ReadHex(const QJsonValue& value) {
  if (!value.isString()) return std::nullopt;
  const QString text = value.toString();
  if (text.size() % 2 != 0) return std::nullopt;
  for (const QChar c : text) {
    if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F')) return std::nullopt;
  }
  return QByteArray::fromHex(text.toLatin1());
}

std::optional<Value> ValueFromJson(const QJsonValue& json) {
  if (!json.isObject()) return std::nullopt;
  const QJsonObject object = json.toObject();
  const std::optional<std::uint32_t> type = ReadUint32(object.value("type"));
  const std::optional<QByteArray> data = ReadHex(object.value("data"));
  if (!object.value("name").isString() || !type || !data) return std::nullopt;
  return Value{object.value("name").toString(), *type, *data};
}

bool KeyFromJson(const QJsonValue& json, bool isRoot, KeyNode& key) {
  if (!json.isObject()) return false;
  const QJsonObject object = json.toObject();
  if (!isRoot) {
    const QJsonValue name = object.value("name");
    if (!name.isString() || name.toString().isEmpty() || name.toString().contains(u'\\')) return false;
    key.name = name.toString();
  }
  if (object.contains("access")) {
    const std::optional<std::uint32_t> granted = ReadUint32(object.value("access"));
    if (!granted) return false;
    key.access = *granted;
  }
  const QJsonValue values = object.value("values");
  const QJsonValue subkeys = object.value("keys");
  if ((!values.isUndefined() && !values.isArray()) || (!subkeys.isUndefined() && !subkeys.isArray())) return false;
  // Names seen so far, case-folded: the duplicate check stays linear in the
  // number of names, so a key with 100,000 subkeys loads in one pass.
  const QJsonArray valueItems = values.toArray();
  const QJsonArray subkeyItems = subkeys.toArray();
  QSet<QString> seen;
  seen.reserve(std::max(valueItems.size(), subkeyItems.size()));
  const auto isNew = [&seen](const QString& name) {
    const qsizetype before = seen.size();
    seen.insert(name.toCaseFolded());
    return seen.size() != before;
  };
  key.values.reserve(valueItems.size());
  for (const QJsonValue& item : valueItems) {
    std::optional<Value> value = ValueFromJson(item);
    if (!value || !isNew(value->name)) return false;
    key.values.push_back(std::move(*value));
  }
  seen.clear();
  key.subkeys.reserve(subkeyItems.size());
  for (const QJsonValue& item : subkeyItems) {
    KeyNode subkey;
    if (!KeyFromJson(item, false, subkey) || !isNew(subkey.name)) return false;
    key.subkeys.push_back(std::move(subkey));
  }
  return true;
}

}  // namespace

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QByteArray Utf16Bytes(const QString& text, bool withNull) {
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
  for (const QStringView part : path.split(u'\\', Qt::SkipEmptyParts)) parts << part.toString();
  return parts;
}

QByteArray WriteStoreFile(const KeyNode& root) {
  QByteArray out;
  StoreWriter writer(out);
  out += "{\n    \"format\": ";
  writer.String(QString::fromLatin1(kFormat));
  out += ",\n    \"root\": ";
  writer.Key(root, true, 1);
  out += ",\n    \"version\": ";
  out += QByteArray::number(kVersion);
  out += "\n}\n";
  return out;
}

std::optional<KeyNode> ReadStoreFile(const QByteArray& bytes) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject file = document.object();
  if (file.value("format").toString() != QLatin1String(kFormat) || file.value("version") != QJsonValue(kVersion)) {
    return std::nullopt;
  }
  KeyNode root;
  if (!KeyFromJson(file.value("root"), true, root)) return std::nullopt;
  return root;
}

}  // namespace tallyfox::registry
