// The registry store reader takes any bytes: it reads a store or refuses the
// file, and a store it reads writes back to a file that reads the same. It
// reads exactly the stores that a reader through QJsonDocument reads, to the
// same keys, so no file stored before changes its meaning.
#include "platform/registry/key_tree.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace tallyfox::registry;

// The store's rules applied to Qt's document of the file.
std::optional<std::uint32_t> Uint32(const QJsonValue& value) {
  // Only JSON numbers pass. The negated range test also refuses NaN, and the floor test refuses
  // fractions. For example, 3.5 and 4294967296 both give nullopt, while 0 and 4294967295 are
  // accepted.
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  if (!(number >= 0 && number <= 4294967295.0) || std::floor(number) != number) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

std::optional<QByteArray> Hex(const QJsonValue& value) {
  // The string must have an even length and contain only hex digits, so "0a1" is refused. An empty
  // string passes and decodes to empty data.
  if (!value.isString() || value.toString().size() % 2 != 0) return std::nullopt;
  for (const QChar c : value.toString()) {
    if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F')) return std::nullopt;
  }
  return QByteArray::fromHex(value.toString().toLatin1());
}

// Names are compared case-folded, so "Key" after "key" counts as a repeat. The result is true only
// when the insert grew the set.
bool IsNew(QSet<QString>& seen, const QString& name) {
  const qsizetype before = seen.size();
  seen.insert(name.toCaseFolded());
  return seen.size() != before;
}

// Only the root may lack a name. A subkey's name must be a non-empty string without a backslash.
// "access", "values" and "keys" may each be absent, but if present they must have the right type.
bool KeyOf(const QJsonValue& json, bool isRoot, KeyNode& key) {
  if (!json.isObject()) return false;
  const QJsonObject object = json.toObject();
  if (!isRoot) {
    const QJsonValue name = object.value("name");
    if (!name.isString() || name.toString().isEmpty() || name.toString().contains(u'\\')) return false;
    key.name = name.toString();
  }
  if (object.contains("access")) {
    const std::optional<std::uint32_t> granted = Uint32(object.value("access"));
    if (!granted) return false;
    key.access = *granted;
  }
  const QJsonValue values = object.value("values");
  const QJsonValue subkeys = object.value("keys");
  if ((!values.isUndefined() && !values.isArray()) || (!subkeys.isUndefined() && !subkeys.isArray())) return false;
  QSet<QString> seen;
  // A non-object item becomes an empty object here, so its missing name, type or data makes the
  // check below refuse it.
  for (const QJsonValue& item : values.toArray()) {
    const QJsonObject value = item.toObject();
    const std::optional<std::uint32_t> type = Uint32(value.value("type"));
    const std::optional<QByteArray> data = Hex(value.value("data"));
    if (!item.isObject() || !value.value("name").isString() || !type || !data) return false;
    if (!IsNew(seen, value.value("name").toString())) return false;
    key.values.push_back(Value{value.value("name").toString(), *type, *data});
  }
  // Values and subkeys are checked for repeats separately, so a value and a subkey may share a
  // name.
  seen.clear();
  for (const QJsonValue& item : subkeys.toArray()) {
    KeyNode subkey;
    if (!KeyOf(item, false, subkey) || !IsNew(seen, subkey.name)) return false;
    key.subkeys.push_back(std::move(subkey));
  }
  return true;
}

std::optional<KeyNode> ReadThroughQt(const QByteArray& bytes) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  // A parse error or a top level that is not an object refuses the file.
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject file = document.object();
  if (file.value("format").toString() != QLatin1String(kStoreFormat) ||
      file.value("version") != QJsonValue(kStoreVersion)) {
    return std::nullopt;
  }
  KeyNode root;
  if (!KeyOf(file.value("root"), true, root)) return std::nullopt;
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<KeyNode> root = ReadStoreFile(bytes);
  const std::optional<KeyNode> throughQt = ReadThroughQt(bytes);
  // The store reader and this reader must accept or refuse the same files.
  if (root.has_value() != throughQt.has_value()) std::abort();
  if (!root) return 0;
  const QByteArray written = WriteStoreFile(*root);
  // Writing both trees must give the same bytes, which is how the two readers are shown to have
  // read the same keys.
  if (WriteStoreFile(*throughQt) != written) std::abort();
  const std::optional<KeyNode> reread = ReadStoreFile(written);
  // The written file must read back and write out unchanged.
  if (!reread || WriteStoreFile(*reread) != written) std::abort();
  // Each top-level subkey read must be found by its name in the reread tree.
  for (const KeyNode& key : root->subkeys) {
    if (reread->Find({key.name}) == nullptr) std::abort();
  }
  return 0;
}
