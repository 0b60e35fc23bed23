/*
 * Builds the SVG text of a card layout. The sheet is the layout plus a 150-unit margin on each
 * side, at 1,000 units to the inch, with a white background. Each button becomes a rectangle and
 * its caption, centred in one or two lines. Red crosses then mark the two located corners. Layout
 * Y grows upward, so every Y passes through FromTop before it is written.
 */
#include "takeoff/template/template_card.h"

#include <QStringList>

namespace tallyfox {
namespace {

// Card units from the top, as SVG counts them; the card's Y grows upward.
int FromTop(const TTemplateLayout& layout, int y) { return layout.Height - y; }

// A caption in at most two lines of whole words.
QStringList CaptionLines(const QString& caption) {
  // With an odd word count the first line takes the extra word: "Delete Last Point" gives "Delete
  // Last" and "Point", since half is (3 + 1) / 2 = 2.
  const QStringList words = caption.split(u' ');
  if (words.size() == 1) return words;
  const qsizetype half = (words.size() + 1) / 2;
  return {words.mid(0, half).join(u' '), words.mid(half).join(u' ')};
}

// A cross over a located corner, with its number.
QString CornerMark(int x, int y, const QString& label, int labelX, int labelY) {
  // The cross is centred on (x, y), with both strokes 120 long: x - 60 to x + 60 across, and y -
  // 60 to y + 60 down.
  return QString("  <path d=\"M %1 %2 h 120 M %3 %4 v 120\" stroke=\"#c00000\" stroke-width=\"6\"/>\n"
                 "  <text x=\"%5\" y=\"%6\" font-size=\"40\" fill=\"#c00000\">%7</text>\n")
      .arg(x - 60)
      .arg(y)
      .arg(x)
      .arg(y - 60)
      .arg(labelX)
      .arg(labelY)
      .arg(label);
}

}  // namespace

QString TemplateCardSvg(const TTemplateLayout& layout, bool vertical) {
  constexpr int kMargin = 150;
  // Horizontal: 3400 + 300 = 3700 and 900 + 300 = 1200, which gives the "3.7in" by "1.2in" the
  // card test expects.
  const int width = layout.Width + 2 * kMargin;
  const int height = layout.Height + 2 * kMargin;
  // The viewBox starts at -150, so card unit 0 sits 150 units in from the sheet's edge.
  QString svg = QString(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1in\" height=\"%2in\" "
                    "viewBox=\"%3 %3 %4 %5\" font-family=\"sans-serif\">\n"
                    "  <title>Tallyfox XL command card (%6)</title>\n"
                    "  <rect x=\"%3\" y=\"%3\" width=\"%4\" height=\"%5\" fill=\"white\"/>\n")
                    .arg(width / 1000.0)
                    .arg(height / 1000.0)
                    .arg(-kMargin)
                    .arg(width)
                    .arg(height)
                    .arg(vertical ? "vertical" : "horizontal");
  for (const TTemplateButton& button : layout.Buttons) {
    const int left = button.Left;
    const int top = FromTop(layout, button.Top);
    const int w = button.Right - button.Left;
    // In card units Top is the larger Y, so Top - Bottom is the positive height.
    const int h = button.Top - button.Bottom;
    svg += QString("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#eef3fa\" stroke=\"black\" "
                   "stroke-width=\"8\"/>\n")
               .arg(left)
               .arg(top)
               .arg(w)
               .arg(h);
    const QStringList lines = CaptionLines(QString::fromLatin1(TemplateCommandCaption(button.Command)));
    const int lineHeight = 70;
    // Example: a two-line caption in a 400-high button starts at top + 200 - 35 + 22 = top + 187,
    // and the second line follows at top + 257.
    int baseline = top + h / 2 - (lines.size() - 1) * lineHeight / 2 + 22;
    for (const QString& line : lines) {
      svg += QString("  <text x=\"%1\" y=\"%2\" font-size=\"62\" text-anchor=\"middle\">%3</text>\n")
                 .arg(left + w / 2)
                 .arg(baseline)
                 .arg(line);
      baseline += lineHeight;
    }
  }
  // SVG Y = Height is the card's bottom edge, so corner "1" is the lower left.
  svg += CornerMark(0, layout.Height, "1", -kMargin + 10, layout.Height + 60);
  // SVG Y = 0 is the card's top edge, so corner "2" is the upper right.
  svg += CornerMark(layout.Width, 0, "2", layout.Width + 30, -40);
  svg += "</svg>\n";
  return svg;
}

}  // namespace tallyfox
