// Writes the printable command cards into a folder:
//   write_template_cards FOLDER
#include "takeoff/template/template_card.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
  // Exactly one argument, the folder; any other count prints the usage and exits with 2, while a
  // file that cannot be opened exits with 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_template_cards FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // Horizontal card first, then vertical; if the vertical file cannot be opened, the horizontal
  // one is already written and stays.
  for (const bool vertical : {false, true}) {
    QFile file(folder + (vertical ? "/command-card-vertical.svg" : "/command-card-horizontal.svg"));
    if (!file.open(QIODevice::WriteOnly)) {
      std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(file.fileName()));
      return 1;
    }
    file.write(tallyfox::TemplateCardSvg(tallyfox::TemplateLayout(vertical), vertical).toUtf8());
  }
  return 0;
}
