#pragma once
// The action of one point line. Its ordinal is the first field of the line,
// so the order of the values is part of every stored takeoff.

#include <QStringView>

#include <cstdint>

namespace tallyfox {

enum TDrawAction : std::uint8_t {
  daNone,            // a point with no figure role
  daMove,            // first point of a run of straight segments
  daPoint,           // a counted point
  daLine,            // next vertex
  daClose,           // vertex that ends the figure
  daNegMove,         // first point of a deducted figure
  daArc2,            // middle point of a three-point arc
  daArc3,            // end point of a three-point arc
  daCircle1,         // circle through three points: first point
  daCircle2,         //   second point
  daCircle3,         //   third point
  daRect1,           // rectangle from three points: first point
  daRect2,           //   second point
  daRect3,           //   third point
  daNegCircle1,      // first point of a deducted circle
  daNegRect1,        // first point of a deducted rectangle
  daArc0,            // pending states of the takeoff window,
  daCircle0,         //   never held in point lines
  daRect0,
  daCloseArea,       // unused
  daAnnotateStart,   // anchor of a comment
  daAnnotateLine,    // one text line of a comment
  daAnnotateEnd,     // end of a comment
  daHighlightStart,  // first point of a highlighter stroke
  daHighlightLine,   // next point of a stroke
  daHighlightEnd,    // last point of a stroke
  daNegPoint,        // a deducted counted point
  daAnnotateFont,    // font of a comment
  daArrowStart,      // first point of an arrow
  daArrowPoint,      // next point of an arrow
  daArrowEnd,        // end of an arrow
  daCircleCtr,       // centre of a circle given by centre and radius point
  daCircleRad,       // point on that circle
};

inline constexpr int kLastDrawAction = daCircleRad;

// The action of the ordinal; daNone for one that names no action.
constexpr TDrawAction DrawActionFromOrdinal(std::int64_t ordinal) {
  return ordinal >= 0 && ordinal <= kLastDrawAction ? static_cast<TDrawAction>(ordinal) : daNone;
}

// The action whose ordinal the text holds; daNone for text that is not an
// integer or names no action.
TDrawAction DrawActionFromText(QStringView text);

}  // namespace tallyfox
