// Any "Main" section restored into the command card, then any packets
// through its packet test: nothing crashes or overflows, an enabled card is
// always a located one, and a packet with no button down is never the
// card's. The input is the settings text, a NUL byte, then packets of 12
// bytes (buttons, X, Y).
#include "foundation/settings/jeb_saver.h"
#include "platform/sound/silent_player.h"
#include "takeoff/tablet/jeb_tablet_interface.h"
#include "takeoff/template/jeb_template_interface_xl.h"
#include "takeoff/template/template_keys.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox;
  static QTemporaryDir folder;
  static sound::SilentPlayer silent;
  static sound::ScopedSoundPlayer useSilent(silent);
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype end = input.indexOf('\0');
  const QByteArray settings = end < 0 ? input : input.left(end);
  const QByteArray packets = end < 0 ? QByteArray() : input.mid(end + 1);

  // Nothing holds the file between runs, so each run reads it afresh.
  const QString path = folder.filePath("settings.ini");
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write("[Main]\n" + settings);
  }
  TJebTemplateInterfaceXL card;
  {
    QObject owner;
    owner.setObjectName("Main");
    TJebSaver saver(&owner);
    saver.SetIniName(path);
    saver.SetIniSection("Main");
    saver.SetUseRegistry(false);
    saver.OpenFiles();
    ApplyTemplateKeys(RestoreWindowTemplateKeys(saver), card);
    saver.closeFiles(true);
  }
  if (card.Enabled() && !card.TemplateLocated()) std::abort();
  card.SetEnabled(true);

  std::uint32_t previous = 0;
  for (qsizetype at = 0; at + 12 <= packets.size(); at += 12) {
    TMyPacket packet;
    std::memcpy(&packet.pkButtons, packets.constData() + at, 4);
    std::memcpy(&packet.pkX, packets.constData() + at + 4, 4);
    std::memcpy(&packet.pkY, packets.constData() + at + 8, 4);
    bool command = false;
    card.IsCommand(packet, packet.pkButtons != previous, command, nullptr);
    previous = packet.pkButtons;
    if (command && packet.pkButtons == 0) std::abort();
  }
  return 0;
}
