/*
 * Parses the override INI text into one DeviceOverride per section and picks out those that fit a
 * given device. ReadSection uses a SectionReader bound to one section to turn each key into a
 * typed value. It throws EDeviceOverridesError on the first value it cannot read, so a bad file
 * yields no overrides at all. OverridesFor walks the sections in file order and merges the
 * attributes of every match, so later sections win per attribute and per key code.
 */
#include "tabletserver/device_overrides.h"

#include "platform/base/whole_file.h"
#include "platform/ini/ini_document.h"

#include <libevdev/libevdev.h>
#include <linux/input.h>

#include <QRegularExpression>

#include <array>
#include <utility>

namespace tallyfox::tablet {
namespace {

// Bus names for MatchBus, compared without regard to case, with their linux/input.h bus numbers.
constexpr std::array<std::pair<const char*, std::uint16_t>, 5> kBuses{{
    {"usb", BUS_USB}, {"bluetooth", BUS_BLUETOOTH}, {"serial", BUS_RS232}, {"i2c", BUS_I2C}, {"virtual", BUS_VIRTUAL}}};

class SectionReader {
 public:
  // Holds references only, so the document and the section name must outlive the reader;
  // ReadSection keeps both alive for its whole run.
  SectionReader(const ini::IniDocument& document, const QString& section) : document_(document), section_(section) {}

  std::optional<QString> Value(const char* key) const { return document_.Value(section_, QString::fromLatin1(key)); }

  [[noreturn]] void Fail(const char* key, const QString& value) const {
    throw EDeviceOverridesError(
        QString("Tablet override [%1]: %2 \"%3\" cannot be read").arg(section_, QLatin1String(key), value));
  }

  // Decimal, or hexadecimal after "0x", within [min, max].
  std::int64_t Number(const char* key, const QString& text, std::int64_t min, std::int64_t max) const {
    const QString t = text.trimmed();
    bool ok = !t.isEmpty() && !t.startsWith('-') && !t.startsWith('+');
    // "0x1F" and "31" both read as 31. Empty or non-numeric text, or a value outside [min, max],
    // fails.
    const qlonglong value = t.startsWith("0x", Qt::CaseInsensitive) ? t.mid(2).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    if (!ok || value < min || value > max) Fail(key, text);
    return value;
  }

  std::optional<std::uint16_t> Id(const char* key) const {
    const std::optional<QString> text = Value(key);
    if (!text) return std::nullopt;
    return static_cast<std::uint16_t>(Number(key, *text, 0, 0xFFFF));
  }

  std::optional<std::uint16_t> Bus(const char* key) const {
    const std::optional<QString> text = Value(key);
    if (!text) return std::nullopt;
    for (const auto& [name, bus] : kBuses) {
      if (text->compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return bus;
    }
    Fail(key, *text);
  }

  std::uint16_t KeyCode(const char* key, const QString& text) const {
    const QString name = text.trimmed();
    // A leading digit means a raw code such as "256", checked against KEY_MAX; otherwise the text
    // is looked up as a libevdev key name.
    if (!name.isEmpty() && name.front().isDigit()) return static_cast<std::uint16_t>(Number(key, name, 0, KEY_MAX));
    const int code = libevdev_event_code_from_name(EV_KEY, name.toLatin1().constData());
    if (code < 0 || name.isEmpty()) Fail(key, text);
    return static_cast<std::uint16_t>(code);
  }

 private:
  const ini::IniDocument& document_;
  const QString& section_;
};

DeviceOverride ReadSection(const ini::IniDocument& document, const QString& section) {
  const SectionReader reader(document, section);
  DeviceOverride entry;
  entry.section = section;
  entry.matchName = reader.Value("MatchName");
  entry.matchBus = reader.Bus("MatchBus");
  entry.matchVendor = reader.Id("MatchVendor");
  entry.matchProduct = reader.Id("MatchProduct");
  // "100" splits into one part, so front and back are the same and both axes get 100. "100x80"
  // gives X 100 and Y 80, and three parts fail.
  if (const std::optional<QString> resolution = reader.Value("AttrResolution")) {
    const QStringList parts = resolution->split('x');
    if (parts.size() > 2) reader.Fail("AttrResolution", *resolution);
    entry.resolutionX = static_cast<std::int32_t>(reader.Number("AttrResolution", parts.front(), 1, 1000000));
    entry.resolutionY = static_cast<std::int32_t>(reader.Number("AttrResolution", parts.back(), 1, 1000000));
  }
  if (const std::optional<QString> map = reader.Value("AttrButtonMap")) {
    for (const QString& pair : map->split(';')) {
      // Empty pieces are skipped, so a trailing semicolon is allowed. A later pair for the same
      // key code replaces an earlier one.
      if (pair.trimmed().isEmpty()) continue;
      const QStringList parts = pair.split(':');
      if (parts.size() != 2) reader.Fail("AttrButtonMap", *map);
      entry.buttonMap[reader.KeyCode("AttrButtonMap", parts[0])] =
          static_cast<int>(reader.Number("AttrButtonMap", parts[1], 0, 31));
    }
  }
  return entry;
}

}  // namespace

bool DeviceOverride::Matches(const EvdevDeviceDescription& device) const {
  // Without this check, a section with no Match keys would match every device.
  if (!matchName && !matchBus && !matchVendor && !matchProduct) return false;
  if (matchName) {
    // The glob is compiled again on each call and compared without regard to case.
    const QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(*matchName),
                                  QRegularExpression::CaseInsensitiveOption);
    if (!glob.match(device.name).hasMatch()) return false;
  }
  return (!matchBus || *matchBus == device.bus) && (!matchVendor || *matchVendor == device.vendor) &&
         (!matchProduct || *matchProduct == device.product);
}

DeviceOverrides ReadDeviceOverrides(const QByteArray& bytes) {
  const ini::IniDocument document = ini::IniDocument::Parse(bytes);
  DeviceOverrides overrides;
  for (const QString& section : document.SectionNames()) overrides.push_back(ReadSection(document, section));
  return overrides;
}

DeviceOverrides ReadDeviceOverridesFile(const QString& path) {
  const WholeFile file = ReadWholeFile(path, kMaxDeviceOverridesBytes);
  // Only a missing file means no overrides; any other failure to read it throws.
  if (file.status == WholeFile::Status::Missing) return {};
  if (!file) {
    throw EDeviceOverridesError(QString("Tablet override file %1 cannot be read: %2").arg(path, file.reason));
  }
  return ReadDeviceOverrides(file.bytes);
}

AppliedOverrides OverridesFor(const DeviceOverrides& overrides, const EvdevDeviceDescription& device) {
  AppliedOverrides applied;
  for (const DeviceOverride& entry : overrides) {
    if (!entry.Matches(device)) continue;
    // Each attribute is taken over only when the section sets it, so a later section without
    // AttrResolution keeps an earlier section's value.
    if (entry.resolutionX) applied.resolutionX = entry.resolutionX;
    if (entry.resolutionY) applied.resolutionY = entry.resolutionY;
    for (const auto& [code, bit] : entry.buttonMap) applied.buttonMap[code] = bit;
  }
  return applied;
}

}  // namespace tallyfox::tablet
