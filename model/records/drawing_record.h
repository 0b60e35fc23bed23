#pragma once
// One drawing's record: the drawing name, "=" and 25 comma-separated values
//   DrawingIndex,OriginX,OriginY,Skew,Style,Units,Scale,Factor,Registered,
//   LineStyle,PointStyle,LineColor,LineWidth,FillStyle,Rounding,RoundUp,
//   IsDetail,Parent,Deleted,version,LastTakeoffCell,DualScale,ScaleSkew,
//   ScaleY,FactorY
// Reading never fails: a missing or unconvertible value takes its default.

#include "model/base/takeoff_kinds.h"

#include <QString>

namespace tallyfox {

struct TDrawingRecord {
  QString Name;
  int DrawingIndex = 0;
  int OriginX = 0, OriginY = 0;
  double Skew = 0;
  int Style = 0;
  int Units = 1;
  QString Scale;
  double Factor = 0;
  bool Registered = false;
  int LineStyle = 0;
  TOrskPointStyle PointStyle = orskpsCross;
  int LineColor = 0;
  int LineWidth = 1;
  int FillStyle = 4;
  int Rounding = 0;
  bool RoundUp = false;
  bool IsDetail = false;
  int Parent = -1;
  bool Deleted = false;
  int RecordVersion = 1;  // as read; the writer always writes 3
  QString LastTakeoffCell;
  bool DualScale = false;
  double ScaleSkew = 0;
  QString ScaleY;
  double FactorY = 0;
};

// The values a record holds, by their number in the record (1 to 25).
enum TDrawingValue {
  dvDrawingIndex = 1,
  dvOriginX = 2,
  dvOriginY = 3,
  dvSkew = 4,
  dvScale = 7,
  dvRegistered = 9,
  dvIsDetail = 17,
  dvParent = 18,
  dvDeleted = 19,
  dvDualScale = 22,
};

TDrawingRecord ReadDrawingRecordText(const QString& record);
QString MakeDrawingRecordText(const TDrawingRecord& drawing);

// The name part of a record: the text before the first "=".
QString DrawingRecordName(const QString& record);
// Value n (1-based) of a record as text; empty when the record has fewer.
QString DrawingRecordValue(const QString& record, int n);

// The record a new drawing starts with: "name=index" and 17 fixed values.
QString NewDrawingRecordText(const QString& name, int drawingIndex);

}  // namespace tallyfox
