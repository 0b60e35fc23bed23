#pragma once
// The installation's settings of the maker's update server, read by the
// control and the support program alike from the machine hive, key
// "Software\Quenbridge\Update":
//   "Host"            the update server, "host[:port]" or "https://host[:port]"
//   "Major Location"  where major versions are downloaded from, an absolute
//                     http or https address
//   "User Name", "Password"  the update server's login
//   "Publisher Key"   the publisher's Ed25519 public key (PEM) that signs the
//                     installers
//   "Contact"         the support contact text of the update messages
//   "Reinstall Same Version"  a true value lets an update install the version
//                     that is installed again (never an older one)
// Nothing is built in: an installation that names no host has no update check.

#include <QByteArray>
#include <QString>

namespace tallyfox {

inline constexpr char kUpdateSettingsKey[] = "\\Software\\Quenbridge\\Update";

struct TUpdateSettings {
  QByteArray Host;
  QByteArray MajorLocation;
  QByteArray UserName;
  QByteArray Password;
  QByteArray PublisherKey;
  QString Contact;
  bool ReinstallSameVersion = false;

  bool HasServer() const { return !Host.isEmpty(); }

  // The settings of this machine; empty ones when the key is missing.
  static TUpdateSettings Read();
};

}  // namespace tallyfox
