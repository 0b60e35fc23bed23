#pragma once
// The record of one spreadsheet cell's takeoff, apart from its points, and
// its one-line text form, the cell-info string:
//   address=MinX,MaxX,MinY,MaxY,LineColor,TabletAction,PointStyle,LineStyle,
//           FillStyle,Rounding,Scale,Factor,LineWidth,DrawingIndex,Style,
//           RoundUp,Units,DualScale,ScaleSkew,ScaleY,FactorY
// Reading never fails: a missing or unconvertible field takes its default.

#include "model/base/takeoff_kinds.h"
#include "model/records/point_list.h"

#include <QString>

#include <memory>

namespace tallyfox {

// Where a record that belongs to a cell list finds its points: the point
// list of the list's current line, looked up on every use, so that the
// record never holds on to a list the cell list has freed.
class TPointListSource {
 public:
  virtual TJebPointList* CurrentPointList() const = 0;

 protected:
  ~TPointListSource() = default;
};

class TJebCustomCellInfo {
 public:
  // The format version written.
  static constexpr int kVersion = 3;

  // A stand-alone record that owns its point list.
  explicit TJebCustomCellInfo(int DefaultUnits);
  // A record of a cell list: its points are the list's current line's.
  TJebCustomCellInfo(int DefaultUnits, const TPointListSource& source);
  TJebCustomCellInfo(const TJebCustomCellInfo&) = delete;
  TJebCustomCellInfo& operator=(const TJebCustomCellInfo&) = delete;
  virtual ~TJebCustomCellInfo() = default;

  // The values after the 13th, each preceded by a comma.
  virtual QString MakeExtraString() const = 0;
  // Drops the point list (a stand-alone record frees it) and resets every
  // field.
  virtual void Initialize(int DefaultUnits);
  // Copies the values and replaces the points with a copy of the source's.
  virtual void assign(const TJebCustomCellInfo& source);
  // Reads the address and the values; returns the text after the last value
  // consumed.
  virtual QString ExtractFromString(int version, const QString& text);
  virtual QString MakeCellInfoString(int version) const;
  // The string of a new cell at the address, from the present values.
  virtual QString MakeDefaultString(int version, const QString& address) const;

  // The record's points; none for a stand-alone record until it is given
  // some, and none for a list's record while the list has no current cell.
  TJebPointList* pointlist() const;
  // Gives a stand-alone record its point list; a list's record ignores it.
  void SetOwnedPointList(std::unique_ptr<TJebPointList> points);
  bool OwnsPointList() const { return fSource == nullptr; }

  QString CellRef;
  double MinX = -1, MaxX = -1, MinY = -1, MaxY = -1;
  int LineColor = 0;
  TTabletAction TabletAction = taNone;
  TOrskPointStyle PointStyle = orskpsCross;
  int LineStyle = 0;
  int FillStyle = 0;
  int Rounding = 0;
  bool RoundUp = false;
  QString Scale;
  double Factor = 0;
  int Units = 0;
  int LineWidth = 1;
  int Style = 1;
  bool StyleModified = false;
  int DrawingIndex = -1;
  bool DualScale = false;
  double ScaleSkew = 0;
  QString ScaleY;
  double FactorY = 0;

 protected:
  // The 13 base values, comma-separated; the kind is written as 0 in the
  // default string.
  QString MakeBaseValues(bool defaultKind) const;

 private:
  void ResetFields(int DefaultUnits);

  const TPointListSource* fSource = nullptr;
  std::unique_ptr<TJebPointList> fOwnedPoints;
};

class TJebCellInfo : public TJebCustomCellInfo {
 public:
  explicit TJebCellInfo(int DefaultUnits);
  TJebCellInfo(int DefaultUnits, const TPointListSource& source);

  QString MakeExtraString() const override;
  void Initialize(int DefaultUnits) override;
  QString ExtractFromString(int version, const QString& text) override;
  QString MakeDefaultString(int version, const QString& address) const override;
};

// Fill styles of version 1 strings: 0 becomes 52, 1 becomes 0, n becomes n-1.
int RemapVersion1FillStyle(int fillStyle);

}  // namespace tallyfox
