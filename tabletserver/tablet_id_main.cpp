// tallyfox-tablet-id DEVICE: the tablet rule's test of an event device, run
// by udev. Prints "TALLYFOX_TABLET=1" when the tablet server takes the device
// (absolute X and Y with a tablet tool or digitizer key), which udev's own
// input classification counts as a mouse for a digitizer with a puck only;
// prints nothing for any other device. Exits 1 when the device cannot be
// opened, 2 on a wrong call.
#include "platform/privilege/privilege.h"
#include "tabletserver/evdev_decoder.h"
#include "tabletserver/evdev_device.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
  using namespace tallyfox::tablet;
  if (const QString refused = tallyfox::privilege::StartProgram(argc, argv); !refused.isEmpty()) {
    std::fprintf(stderr, "tallyfox-tablet-id: %s\n", qUtf8Printable(refused));
    return 2;
  }
  if (argc != 2) {
    std::fputs("usage: tallyfox-tablet-id DEVICE\n", stderr);
    return 2;
  }
  int error = 0;
  const std::unique_ptr<EvdevDevice> device = EvdevDevice::Open(QString::fromLocal8Bit(argv[1]), error);
  if (!device) return 1;
  EvdevTablet tablet;
  if (DescribeTablet(device->Description(), {}, tablet) != TabletFitness::NotATablet) std::puts("TALLYFOX_TABLET=1");
  return 0;
}
