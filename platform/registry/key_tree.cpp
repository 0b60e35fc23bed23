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

QJsonObject KeyToJson(const KeyNode& key, bool isRoot) {
  QJsonObject object;
  if (!isRoot) object.insert("name", key.name);
  if (key.access != access::kAllAccess) object.insert("access", static_cast<qint64>(key.access));
  QJsonArray values;
  for (const Value& value : key.values) {
    values.append(QJsonObject{{"name", value.name},
                              {"type", static_cast<qint64>(value.type)},
                              {"data", QString::fromLatin1(value.data.toHex())}});
  }
  if (!values.isEmpty()) object.insert("values", values);
  QJsonArray subkeys;
  for (const KeyNode& subkey : key.subkeys) subkeys.append(KeyToJson(subkey, false));
  if (!subkeys.isEmpty()) object.insert("keys", subkeys);
  return object;
}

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
  QSet<QString> seen;
  const auto isNew = [&seen](const QString& name) {
    const qsizetype before = seen.size();
    seen.insert(name.toCaseFolded());
    return seen.size() != before;
  };
  for (const QJsonValue& item : values.toArray()) {
    std::optional<Value> value = ValueFromJson(item);
    if (!value || !isNew(value->name)) return false;
    key.values.push_back(std::move(*value));
  }
  seen.clear();
  for (const QJsonValue& item : subkeys.toArray()) {
    KeyNode subkey;
    if (!KeyFromJson(item, false, subkey) || !isNew(subkey.name)) return false;
    key.subkeys.push_back(std::move(subkey));
  }
  return true;
}

}  // namespace

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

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
  const QJsonObject file{{"format", kFormat}, {"version", kVersion}, {"root", KeyToJson(root, true)}};
  return QJsonDocument(file).toJson(QJsonDocument::Indented);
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
