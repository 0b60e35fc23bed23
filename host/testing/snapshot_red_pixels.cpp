// snapshot_red_pixels PNG: prints how many pixels of the picture are red,
// the colour a takeoff is drawn in by default, so that the host's script
// tests can tell a drawn takeoff from an empty or squashed view.
#include <QColor>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: snapshot_red_pixels PNG\n");
    return 2;
  }
  const QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull()) {
    std::fprintf(stderr, "snapshot_red_pixels: cannot read the picture \"%s\"\n", argv[1]);
    return 1;
  }
  long long red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() >= 200 && c.green() <= 80 && c.blue() <= 80) ++red;
    }
  }
  std::printf("%lld\n", red);
  return 0;
}
