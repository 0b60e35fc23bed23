#pragma once
// The measurement engine behind every takeoff view. It works on one cell at a
// time, the current cell of the current drawing of its drawing list: it
// appends a point line for every digitised point and draws the new piece at
// once, keeps the cell's extents, selects, moves and deletes points, switches
// the current cell by spreadsheet address, converts tablet counts to inches
// or centimetres, and computes the cell's count, length or area.
//
// The class is abstract: a concrete draw list binds it to a drawing list it
// owns, supplies the view's fit and screen mapping and reads and writes the
// cell data text. The drawing steps are virtual; the bodies here keep only
// the state of the figure being digitised, and the rendering layer draws.

#include "model/base/real_point.h"
#include "model/base/tablet_axis.h"
#include "model/base/takeoff_kinds.h"
#include "model/engine/counted_lines.h"
#include "model/engine/fixed_number_text.h"
#include "model/engine/line_kinds.h"
#include "model/engine/same_bits.h"
#include "model/engine/three_point_arc.h"
#include "model/engine/view_size.h"
#include "model/engine/warning_sink.h"
#include "model/geometry/gkernel.h"
#include "model/records/annotation.h"
#include "model/records/draw_action.h"
#include "model/records/drawing_list.h"
#include "model/records/point_list.h"
#include "platform/base/exception.h"

#include <QLocale>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tallyfox {

// Raised by the length and area calculations when a tablet resolution is
// 0, and for a sub-total that is no finite number where it must be one.
class eJebCalcEngineException : public Exception {
 public:
  using Exception::Exception;
};

class TJebCustomDrawList {
 public:
  using TNotifyEvent = std::function<void(TJebCustomDrawList* Sender)>;

  // The engine's warnings go to the sink, which must outlive the engine.
  explicit TJebCustomDrawList(WarningSink& warnings);
  TJebCustomDrawList(const TJebCustomDrawList&) = delete;
  TJebCustomDrawList& operator=(const TJebCustomDrawList&) = delete;
  virtual ~TJebCustomDrawList() = default;

  // ---- Life cycle and loading
  // Clears the cells of every drawing (the drawings stay) and reads a cell
  // data text with no cell address.
  virtual void Load(const QString& buffer);
  // The view's own scale back to 1; no sheet, cell address or reference.
  void Clear();
  virtual void Empty();
  virtual void ClearCellLists();
  // Reads the lines of a cell data text into the drawing list, merged into
  // the cell AppendCell when one is given. The lines are views of the
  // caller's text: what a reader keeps beyond the call it must copy.
  virtual void ParseDrawing(std::span<const QStringView> theList, const QString& AppendCell) = 0;

  // ---- Editing the current cell
  // Appends one point line to the current cell and draws it at once.
  void addPoint(double X, double Y, TDrawAction theAction);
  virtual void TestPoint(double X, double Y);
  void DeleteSelectedPoint();
  virtual void DeletePoint(double X, double Y);
  void DeleteAll();
  void DeleteLast();
  void DeleteAnnotation(int StartPoint);
  void ChangeSelectedPointXY(TJebRealPoint value);
  QString getAnnotateLine(int iLine, bool& bReturn);
  TDrawAction getAction(int iLine);

  // ---- Cell address
  // "Sheet1!$A$1" gives the sheet "Sheet1" and the address "A1".
  static void ParseCellRef(const QString& sCellRef, QString& sSheet, QString& sRowCol);
  const QString& SRC() const { return fSRC; }
  // The sheet part of the current cell reference.
  const QString& Sheet() const { return fSheet; }
  void SetSRC(const QString& value);
  virtual void ChangeSRC(const QString& newSRC);

  // ---- Coordinates: tablet counts to inches (English units) or
  // centimetres (metric units) and back
  RXYCoord makeRXY(const QString& sLine) const;
  RXYCoord PointRXY(TJebRealPoint thePoint) const;
  RXYCoord LongPointRXY(QPoint thePoint) const;
  void unRXY(double rX, double rY, double& dX, double& dY) const;
  static void ParsePointLine(const QString& sLine, TJebRealPoint& point, TDrawAction& action);
  virtual QPoint PointToScreen(double X, double Y) const = 0;
  virtual int XToScreen(double X) const = 0;
  virtual int YToScreen(double Y) const = 0;
  virtual void GrowExtentsX(int X);
  virtual void GrowExtentsY(int Y);
  virtual void AddCellExtents(double& MinX, double& MaxX, double& MinY, double& MaxY);
  virtual void AddCircleExtents(int X, int Y, int Rad) = 0;
  virtual double SetSelectRadius() = 0;

  // ---- Calculations; each recalculates the current cell and returns a
  // status code
  int CalcCount();
  int CalcSecLength();
  int CalcContLength();
  int CalcArea(bool ShowErrors);
  double LineLength(int iIndex, bool bNegative);
  virtual double RoundValue(double value);
  CircleEq ArcSetupCountPoint(int& iCount, double& Angle_P1, double& Angle_P3, double& Angle_Delta, RXYCoord P1,
                              RXYCoord P2, RXYCoord P3) const;
  CircleEq ArcSetupPoint(int& iCount, double& Angle_P1, double& Angle_Delta, RXYCoord P1, RXYCoord P2,
                         RXYCoord P3) const;
  // The arc that ends at line i, through lines i - 2, i - 1 and i.
  ThreePointArc ArcFromLines(int i) const;

  // ---- Drawing steps (tablet counts). The bodies here keep the figure
  // state; the rendering layer overrides them and draws.
  virtual void Draw() = 0;
  virtual void DrawTakeoff() {}
  virtual void DrawSubTotal() = 0;
  virtual void ClearCanvas() {}
  virtual void MoveToPoint(double X, double Y);
  virtual void DrawCountPoint(double X, double Y);
  virtual void DrawNextLine(double X, double Y, bool bNegative);
  virtual void SetArcPoint(double X, double Y);
  virtual void DrawArcEnd(double X, double Y, int i, bool bNegative);
  virtual void DrawCircleFrom3(double X, double Y, bool bFill, bool bNegative);
  virtual void RectFrom3Points(double X, double Y, bool bFill, bool bWhite);
  virtual void DrawPointMarker(double X, double Y, bool bSelected);
  virtual void Preview() = 0;

  // ---- Operations of the concrete draw list
  virtual void ApplySettings() = 0;
  virtual void ChangeDrawingIndex(int iNewIndex) = 0;
  virtual int ChangeStyle(int iNewStyle) = 0;
  virtual QString ExtDrawingName(const QString& newSRC) = 0;

  // ---- Properties
  TJebPointList* CurrentList() const {
    const TJebCellList* cells = CurrentCells();
    return cells ? cells->pointlist() : nullptr;
  }
  TJebCustomDrawingList* drawinglist() const { return fDrawingList; }
  // The renderer of the cell's comments, highlights and arrows; it maps its
  // points with PointToScreen.
  TAnnotation& Annotation() { return fAnnotation; }
  void SetDrawingList(TJebCustomDrawingList* value) { fDrawingList = value; }
  const ViewSize* LinkedControl() const { return fLinkedControl; }
  void SetLinkedControl(const ViewSize* value);

  pTAxis XAxis() const { return fXAxis; }
  void SetXAxis(pTAxis value) { fXAxis = value; }
  pTAxis YAxis() const { return fYAxis; }
  void SetYAxis(pTAxis value) { fYAxis = value; }
  double XRes() const { return fXRes; }
  void SetXRes(double value) { fXRes = value; }
  double YRes() const { return fYRes; }
  void SetYRes(double value) { fYRes = value; }
  double AdjFactor() const { return fAdjFactor; }
  void SetAdjFactor(double value) { fAdjFactor = value; }
  double AdjFactorY() const { return fAdjFactorY; }
  void SetAdjFactorY(double value) { fAdjFactorY = value; }
  int NumDecimals() const { return fNumDecimals; }
  // The results' texts, when not yet written, keep the decimals they were
  // calculated with.
  void SetNumDecimals(int value) {
    digAreaString();
    digLengthString();
    digSegmentString();
    fNumDecimals = value;
  }
  bool PrintMeasure() const { return fPrintMeasure; }
  void SetPrintMeasure(bool value) { fPrintMeasure = value; }
  bool Negative() const { return fNegative; }
  void SetNegative(bool value) { fNegative = value; }
  TDrawAction LastDrawAction() const { return fLastDrawAction; }
  void SetLastDrawAction(TDrawAction value) { fLastDrawAction = value; }
  int Version() const { return fVersion; }
  void SetVersion(int value) { fVersion = value; }
  bool Redraw() const { return bRedraw; }
  void SetRedraw(bool value) { bRedraw = value; }
  TJebRealPoint StartPoint() const { return fStartPoint; }
  void SetStartPoint(TJebRealPoint value) { fStartPoint = value; }
  const QString& Job() const { return fJob; }
  void SetJob(const QString& value) { fJob = value; }
  const QString& Location() const { return fLocation; }
  void SetLocation(const QString& value) { fLocation = value; }
  const QString& Measurement() const { return fMeasurement; }
  void SetMeasurement(const QString& value) { fMeasurement = value; }
  const QString& AppProgram() const { return fProgram; }
  void SetAppProgram(const QString& value) { fProgram = value; }
  const QString& SheetDescription() const { return fSheetDescription; }
  void SetSheetDescription(const QString& value);

  bool ShowPoints() const { return fShowPoints; }
  void SetShowPoints(bool value);
  TTabletAction ShowPointAction() const { return fShowPointAction; }
  void SetShowPointAction(TTabletAction value) { fShowPointAction = value; }
  int SelectedPoint() const { return fSelectedPoint; }
  void SetSelectedPoint(int value) { fSelectedPoint = value; }
  int SelectedPolyStart() const { return fSelectedPolyStart; }
  void SetSelectedPolyStart(int value) { fSelectedPolyStart = value; }
  int SelectedPolyEnd() const { return fSelectedPolyEnd; }
  void SetSelectedPolyEnd(int value) { fSelectedPolyEnd = value; }
  bool PointSelected() const { return fSelectedPoint != -1; }
  int PointCount() const;
  TDrawAction SelectedPointType() const;
  TJebRealPoint SelectedPointXY() const;

  // Values of the current cell, or of the engine when there is no drawing
  // list.
  bool DualScale() const;
  QString Scale() const { return GetScale(); }
  QString YScale() const;
  void SetYScale(const QString& value);
  double Factor() const { return GetFactor(); }
  double FactorY() const;
  void SetFactorY(double value);
  double ScaleSkew() const;
  void SetScaleSkew(double value);
  int Units() const { return GetUnits(); }
  int Rounding() const { return GetRounding(); }
  bool RoundUp() const { return GetRoundUp(); }
  int LineColor() const { return GetLineColor(); }
  TOrskPointStyle PointStyle() const { return GetPointStyle(); }
  int LineStyle() const { return GetLineStyle(); }
  int LineWidth() const { return GetLineWidth(); }
  int FillStyle() const { return GetFillStyle(); }
  TTabletAction TabletAction() const;
  void SetTabletAction(TTabletAction value);

  // ---- Results
  // The results' texts are written when first asked for after the
  // calculation that set them, from the values it left.
  double digArea() const { return fArea; }
  const QString& digAreaString() const { return TextOf(fAreaText); }
  double digLength() const { return fLength; }
  const QString& digLengthString() const { return TextOf(fLengthText); }
  // The takeoff window restarts the running length and area of a cell.
  void SetdigLength(double value) {
    fLength = value;
    fLengthText.Write(ResultText(value));
  }
  void SetdigArea(double value) {
    fArea = value;
    fAreaText.Write(ResultText(value));
  }
  double digSubTotal() const { return fSubTotal; }
  const QString& digSubTotalString() const { return fSubTotalString; }
  // Raises the calculation's error when the last sub-total overflowed: its
  // figure's points lie too far apart, or the scale is too large, for a
  // number to come out.
  void CheckSubTotalIsFinite() const;
  // The last segment's length.
  const QString& digSegmentString() const { return TextOf(fSegmentText); }
  TJebRealPoint digAveCoord() const { return fAveCoord; }
  // The point lines of the current cell that are not comment or
  // highlighter lines.
  double digCount() const;
  QString digCountString() const;
  // What CalcCount counted: the counted and deducted points.
  double CalcCountResult() const { return fCount; }
  const QString& CalcCountResultString() const { return fCountString; }

  // ---- Events
  TNotifyEvent OnSetEdit;
  TNotifyEvent OnStatusChange;
  // Raised for every sub-total while PrintMeasure is set; a handler reads
  // the results and must not change the cell's points.
  TNotifyEvent OnSubCalculation;
  TNotifyEvent OnGetStyle;
  TNotifyEvent OnChangeCell;
  TNotifyEvent OnChangeLastPoint;

 public:
  // Property accessors the concrete draw list replaces.
  virtual QString GetScale() const;
  virtual void SetScale(const QString& value);
  virtual double GetFactor() const;
  virtual void SetFactor(double value);
  virtual int GetUnits() const;
  virtual void SetUnits(int value);
  virtual int GetRounding() const;
  virtual void SetRounding(int value);
  virtual bool GetRoundUp() const = 0;
  virtual void SetRoundUp(bool value) = 0;
  virtual int GetLineColor() const;
  virtual void SetLineColor(int value);
  virtual TOrskPointStyle GetPointStyle() const;
  virtual void SetPointStyle(TOrskPointStyle value);
  virtual int GetLineStyle() const;
  virtual void SetLineStyle(int value);
  virtual int GetLineWidth() const;
  virtual void SetLineWidth(int value);
  virtual int GetFillStyle() const;
  virtual void SetFillStyle(int value);

 protected:
  void setEdit();
  static void Raise(const TNotifyEvent& event, TJebCustomDrawList* sender);
  WarningSink& Warnings() const { return fWarnings; }
  // The current drawing's cells, when there is a drawing list.
  TJebCellList* CurrentCells() const { return fDrawingList ? fDrawingList->celllist() : nullptr; }
  // The cell list when it has a current cell.
  static TJebCellList* WithCurrentCell(TJebCellList* cells);
  // A value of the current cell, or the fallback without one.
  template <typename T>
  T CellValue(T (TJebCustomCellList::*get)() const, T fallback) const {
    const TJebCellList* cells = WithCurrentCell(CurrentCells());
    return cells ? (cells->*get)() : fallback;
  }
  // Sets a value of the current cell when there is one and it differs.
  template <typename T, typename Cells, typename V>
  void SetCellValue(T (TJebCustomCellList::*get)() const, void (Cells::*set)(V), T value) {
    TJebCellList* cells = WithCurrentCell(CurrentCells());
    if (!cells || (cells->*get)() == value) return;
    (cells->*set)(value);
    setEdit();
  }
  // The value as a result text: fixed, NumDecimals decimals, the user's
  // decimal separator as it stood when the calculation's first text was
  // written.
  QString ResultText(double value) const;
  // The figure state after a step that ends at the screen point p: p is the
  // last point, and the point count of the list (the current cell's) starts
  // again at 1 or grows by 1. The drawing steps share them with the
  // rendering layer, which has mapped the point already.
  void FigureStartsAt(QPoint p, TJebPointList* list);
  void FigureGrowsTo(QPoint p, TJebPointList* list);

  TJebCustomDrawingList* fDrawingList = nullptr;
  int fLastX = 0, fLastY = 0;
  int fArcX = 0, fArcY = 0;
  QString fSRC, fSheet;
  double fDrawScale = 1.0;
  int fVersion = 0;
  bool bRedraw = false;
  int fUnits = 0;
  QString fScale, fScaleY;
  double fFactor = 0, fFactorY = 0, fScaleSkew = 0;
  bool fDualScale = false;
  int fLineColor = 0;
  double fSlopeX = 0, fSlopeY = 0;
  double fSelectRad = 0;

 private:
  // ---- Calculation helpers (jeb_draw_list_calc.cpp)
  struct FigureBounds {
    double MinX, MinY, MaxX, MaxY;
  };
  struct LengthRun;
  // Tablet counts to inches or centimetres under one units code and the
  // axes' units.
  struct CountConversion {
    static constexpr double kCentimetresPerInch = 2.54;
    double xRes, yRes;
    int xScale, yScale;  // 0 as it is, -1 divided by 2.54, 1 times 2.54
    // The same bits convert alike.
    bool operator==(const CountConversion& other) const { return SameBits(*this, other); }
    RXYCoord operator()(TJebRealPoint p) const {
      double x = p.X / xRes;
      double y = p.Y / yRes;
      if (xScale < 0) x /= kCentimetresPerInch;
      else if (xScale > 0) x *= kCentimetresPerInch;
      if (yScale < 0) y /= kCentimetresPerInch;
      else if (yScale > 0) y *= kCentimetresPerInch;
      return {x, y};
    }
  };
  // What is kept of the arc that ends at an arc's end line: the arc through
  // that line and the two before it, which the lengths measure and whose
  // point count the area estimates, and the points the area traced along
  // the arc from `from` through `middle`, `from` first.
  struct LineArc {
    ThreePointArc arc;
    bool traced = false;
    RXYCoord from{}, middle{};
    std::vector<RXYCoord> points;
  };
  CountConversion Conversion() const { return Conversion(Units()); }
  CountConversion Conversion(int units) const {
    CountConversion c{fXRes, fYRes, 0, 0};
    if (units == 1 || units == 3) {
      if (fXAxis->axUnits == 2) c.xScale = -1;
      if (fYAxis->axUnits == 2) c.yScale = -1;
    } else if (units == 2) {
      if (fXAxis->axUnits == 1) c.xScale = 1;
      if (fYAxis->axUnits == 1) c.yScale = 1;
    }
    return c;
  }
  void CheckResolution() const {
    if (fXRes * fYRes == 0) [[unlikely]]
      RaiseNoResolution();
  }
  [[noreturn]] static void RaiseNoResolution();
  // Takes the current cell's decoded lines and looks up what converts their
  // points, the arcs' density and, for lengths, the segments' rounding, once
  // per calculation. Areas round no segment.
  void DecodeLines(bool lengths = true);
  // Brings the converted lines up to date with the list: only the lines
  // changed since the last conversion, unless the list, its conversion or
  // the arcs' density changed.
  void ConvertLines(const TJebPointList* list);
  // Converts lines first to last again and forgets what was worked out
  // from them.
  void ConvertChangedLines(int first, int last);
  // Finds the closed figures again that changed lines first to last may
  // have changed, started or ended.
  void FindClosedFigures(int first, int last);
  // The last line whose arc passes through line `line`'s point.
  int LastArcThrough(int line) const { return std::min(line + 2, LineCount() - 1); }
  // Measures the kept closed figure that holds changed lines first to last
  // again when only their points changed, it holds no arc line and no arc
  // after it passes through them; false when more changed, and nothing is
  // measured.
  bool MeasureKeptFigureAgain(int first, int last);
  // Sets `area` to the area of the closed figure from the move s to the
  // close e, not yet deducted, as CalcArea would measure it; false when
  // CalcArea would warn of it or not measure it as one figure. `estimate` is
  // the points CalcArea estimates for it. What its measure before summed up
  // to line `unchanged` (s, or a line of the figure as it was measured) is
  // taken up again while its least coordinates stay. `Sides` gives the
  // sides of each of its lines.
  template <class Sides>
  bool ClosedFigureArea(int s, int e, int unchanged, int estimate, double& area);
  class FigureSides;
  class PlainSides;
  // Passes lines lo to e of the figure that starts at line s, from what its
  // points before line lo gave: writes each line's prefix, the sides summed
  // relative to `relative`, and gives what all of them gave.
  struct FigurePrefix;
  template <class Sides>
  FigurePrefix PassFigureLines(int s, int lo, int e, FigurePrefix before, RXYCoord relative);
  // The last arc middle of the figure that starts at line s before `line`;
  // -1 when there is none.
  int ArcMiddleBefore(int s, int line) const;
  int LineCount() const { return static_cast<int>(fConverted.actions.size()); }
  TJebRealPoint LinePoint(int i) const { return (*fLines)[static_cast<std::size_t>(i)].Point; }
  TDrawAction LineAction(int i) const { return fConverted.actions[static_cast<std::size_t>(i)]; }
  std::span<const TDrawAction> ConvertedActions() const { return fConverted.actions; }
  RXYCoord LineRXY(int i) const { return fConverted.points[static_cast<std::size_t>(i)]; }
  // The arc kept for the arc end line i (2 or more), found now if it is
  // not kept.
  LineArc& LineArcAt(int i);
  double SkewedLength(RXYCoord P1, RXYCoord P2) const;
  double SegmentLength(int i, bool bNegative);
  void AddSegment(int iIndex, bool bNegative);
  // Hands the last segment's length to its text, written when read.
  void FlushSegmentText();
  double CircleSum(const ThreePointArc& arc, double from, double sweep, int chords) const;
  double ArcLength(int i, LengthRun& run);
  void CirclePerimeter(int i, LengthRun& run);
  void RectanglePerimeter(int i, LengthRun& run);
  void LengthSubTotal(int i, LengthRun& run);
  // The area of the figure of lines s to e, about p points; `arcs` when
  // they hold arc lines.
  double PolygonArea(int s, int p, int e, bool arcs, bool ShowErrors);
  // The area of a figure's accepted polygon, negated when the figure is
  // deducted; raises its sub-total.
  double FigureArea(bool deducted, double area);
  void WarnTooManyAreaPoints();
  void WarnAreaError(GeomError error);
  // A circle or rectangle that ends at a `last` line after `points` points
  // other than 2.
  void WarnShapePoints(TDrawAction last, int points);
  // Adds the areas of the closed figure that starts at line i, which
  // CalcArea has started, and of those that follow it line for line to
  // `area`, passing their lines; returns the last one's close, or -1 when no
  // such figure starts at line i. Every move is asked for, in order, from
  // the start of the calculation on.
  int ClosedFigureAreas(int i, double& area);
  // The points of lines s to e as the area measures them, arcs traced.
  const std::vector<RXYCoord>& TracedFigurePoints(int s, int e);
  // `from`, the points traced along the arc from `from` through `middle` to
  // the point of line i, and that point; kept until the arc or `from` or
  // `middle` changes.
  const std::vector<RXYCoord>& TracedArc(int i, RXYCoord from, RXYCoord middle);
  double RectangleArea(int s);
  double CircleArea(int s);
  // Raises the figure's sub-total; only called while measurements are
  // printed.
  void AreaSubTotal(double a);
  // The box only places sub-total labels: it is reset and grows only while
  // they are printed.
  void ResetFigureBounds() {
    if (fPrintMeasure) fBounds = {1E37, 1E37, -1E37, -1E37};
  }
  // The annotation's lines are no part of the figure a sub-total stands by.
  void GrowFigureBounds(int i) {
    if (fPrintMeasure && i >= 0 && i < LineCount() && !IsAnnotationLine(LineAction(i))) GrowBoundsTo(LinePoint(i));
  }
  void GrowBoundsTo(TJebRealPoint p);
  double ArcPointsPerUnit() const { return ArcPointsPerUnit(Units()); }
  static double ArcPointsPerUnit(int units) { return units == 2 ? 20 : 50; }

  // ---- Editing helpers (jeb_draw_list_base.cpp)
  // A value of the drawing list unless it is empty or 0, else the engine's.
  template <typename T>
  T DrawingValue(T (TJebCustomDrawingList::*get)() const, const T& own) const;
  // A changed value goes to the drawing list and the engine.
  template <typename T, typename V>
  void ChangeDrawingValue(const T& current, void (TJebCustomDrawingList::*set)(V), T& own, const T& value);
  struct ExtentAxis {
    double (TJebCustomCellList::*min)() const;
    void (TJebCustomCellList::*setMin)(double);
    double (TJebCustomCellList::*max)() const;
    void (TJebCustomCellList::*setMax)(double);
  };
  // Widens the current cell's extents along one axis for a new point.
  void GrowExtents(int coordinate, const ExtentAxis& axis, int below, int above);
  void DrawNewPiece(TDrawAction theAction, double X, double Y, int line);
  void MarkRange(int first, int last, bool bSelected);

  WarningSink& fWarnings;
  TAXIS fAxisX{}, fAxisY{};
  pTAxis fXAxis = &fAxisX;
  pTAxis fYAxis = &fAxisY;
  double fXRes = 0, fYRes = 0;
  const ViewSize* fLinkedControl = nullptr;
  int fSelectedPoint = -1, fSelectedPolyStart = -1, fSelectedPolyEnd = -1;
  TDrawAction fLastDrawAction = daNone;
  double fAdjFactor = 0, fAdjFactorY = 0;
  double fSubTotal = 0;
  QString fSubTotalString;
  // A result's text, or the value it is to be written from when first
  // read: a calculation whose texts no one reads formats none.
  struct ResultTextSlot {
    QString text;
    double value = 0;
    bool pending = false;
    void WriteWhenRead(double result) {
      value = result;
      pending = true;
    }
    void Write(QString result) {
      text = std::move(result);
      pending = false;
    }
    void Clear() { Write(QString()); }
  };
  const QString& TextOf(ResultTextSlot& slot) const {
    if (slot.pending) slot.Write(ResultText(slot.value));
    return slot.text;
  }
  double fArea = 0;
  mutable ResultTextSlot fAreaText;
  double fCount = 0;
  QString fCountString;
  double fLength = 0;
  mutable ResultTextSlot fLengthText;
  TJebRealPoint fAveCoord{};
  int fNumDecimals = 2;
  mutable ResultTextSlot fSegmentText;
  // The last segment's length, while its text is not yet handed to
  // fSegmentText.
  double fLastSegment = 0;
  bool fSegmentPending = false;
  bool fPrintMeasure = false;
  QString fMeasurement, fProgram, fJob, fLocation, fSheetDescription;
  bool fShowPoints = false;
  TTabletAction fShowPointAction = taNone;
  TJebRealPoint fStartPoint{};
  bool fNegative = false;
  FigureBounds fBounds{};
  // The calculation's view of the current cell: its point list's decoded
  // lines (which the list keeps, so OnSubCalculation handlers must leave the
  // cell's points alone), how their points convert to inches or
  // centimetres, how its segments round, and the arcs' traced points per
  // unit.
  const std::vector<TPointLine>* fLines = nullptr;
  CountConversion fConversion{1, 1, 0, 0};
  // A move or deducted move, plain points (ones the area only counts and
  // boxes) or arcs, and a close, whose polygon PolygonError accepts and
  // which has no more points than an area takes: all the area does with it
  // is the sum, worked out once until one of its lines changes.
  struct ClosedFigure {
    int first;            // the move
    std::uint16_t lines;  // the close, counted from the move
    bool deducted;
    bool arcs;  // it holds arc lines, whose traced points its points move
    double area;  // ClosedPolygonArea of its points, not yet deducted
    int Last() const { return first + lines; }
  };
  // Of a closed figure's lines before one of its lines: the points CalcArea
  // estimates for them, how many points they give, the points' least
  // coordinates and the sum of the sides between them relative to the
  // figure's least coordinates.
  struct FigurePrefix {
    RXYCoord least;
    double sides;
    int estimate;
    int points;
  };
  // The lines' actions and converted points, kept from one calculation to
  // the next while the list, the conversion and the arcs' density stay;
  // a changed line is converted again, and what was worked out from it is
  // forgotten.
  struct ConvertedLines {
    const TJebPointList* list = nullptr;
    std::uint64_t revision = 0;
    CountConversion conversion{1, 1, 0, 0};
    double arcDensity = 0;
    std::vector<TDrawAction> actions;
    std::vector<RXYCoord> points;
    // By line: the arc that ends there, once a calculation asked for it.
    std::vector<std::unique_ptr<LineArc>> arcs;
    // The closed figures the area measures as they stand, in line order,
    // up to date but for the lines from figuresStale.first to .last, of
    // which only the points changed unless figureActionsChanged.
    std::vector<ClosedFigure> figures;
    // By line of a closed figure: what its area summed before the line's
    // points; at the figure's move, its least coordinates.
    std::vector<FigurePrefix> prefixes;
    TJebPointList::LineRange figuresStale{INT_MAX, -1};
    // A line's action changed, or lines came or went.
    bool figureActionsChanged = false;
  };
  ConvertedLines fConverted;
  // The next of the closed figures CalcArea may reach.
  std::size_t fNextClosedFigure = 0;
  // The figures FindClosedFigures found; its room is kept from call to call.
  std::vector<ClosedFigure> fFoundFigures;
  struct {
    int units = 1, rounding = 0;
    bool up = false;
  } fSegmentRounding;
  double fArcDensity = 0;
  // One area figure's points; its room is kept from figure to figure.
  std::vector<RXYCoord> fAreaPoints;
  // The user's number format, looked up again for the first result text of
  // each calculation only: a calculation whose texts no one asks for does
  // no locale work.
  mutable FixedNumberText fResultText;
  mutable bool fResultLocaleChecked = false;
  mutable CountedLines fCountedLines;
  TAnnotation fAnnotation;
};

}  // namespace tallyfox
