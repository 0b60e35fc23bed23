#pragma once
// Draws a cell's comments, arrows and highlights on a canvas, mapping
// their drawing points with the annotation's OffsetScalePointEvent. It
// holds the drawing state the annotation's owner sets before each drawing.

#include "model/records/annotation.h"
#include "platform/gfx/canvas.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

namespace tallyfox {

class TAnnotationPainter {
 public:
  int LineColor = 0;            // the colour in use while drawing
  bool CellAnnotation = false;  // comments and highlights take LineColor
  bool CADCanvas = false;       // the owner's flag; drawing comments clears it
  double Zoom = 1.0;            // factor on comment font sizes
  double Scale = 0;             // drawing scale in per cent, for arrowheads
  int DpiX = 0;                 // horizontal dots per inch of the target
  int ScreenPixelsPerInch = 96;
  // What a fixed screen pixel is on the canvas (1 on the screen, more on a
  // printed page): pen widths, box margins, arrowheads and hatch cells
  // scale with it.
  int PagePixel = 1;
  // On a printed page, the area its comments are kept within: a comment
  // running out of it is moved in, and one wider than it is wrapped to its
  // width first. Empty: comments stand where they are.
  QRect KeepWithin;

  // All comments, then all arrows, then all highlights; nothing without the
  // annotation's OffsetScalePointEvent. Each comment keeps the box it was
  // drawn in. The annotation's selected record is drawn in the selection
  // colour (magenta, cyan for a magenta record); an arrow's head and a
  // highlight's fill keep their own colour.
  void Draw(TAnnotation& annotation, gfx::Canvas& canvas);
};

// Replaces the annotation's records with those the lines hold. Unlike
// setting its Text, an annotation whose block holds a line with an action
// that is not an integer is left out and the others are kept, so a drawing
// never fails on one bad block.
void SetTextForDrawing(TAnnotation& annotation, const QStringList& lines);

// A font of the font value's family (Arial when the system has none of it) and
// style at the size in pixels.
QFont FontOfSpec(const TFontSpec& spec, int pixelSize);
// The font value's font at `points` on a canvas of `ppi` pixels per inch.
QFont FontOfSpecAt(const TFontSpec& spec, double points, int ppi);

}  // namespace tallyfox
