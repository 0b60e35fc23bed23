#pragma once
// The cells of one drawing: every line is one cell's cell-info string and
// owns that cell's point list. One cell is current; its line is decoded into
// the list's record, and the setters rewrite the line whenever a value
// changes.

#include "model/records/cell_info.h"
#include "platform/text/string_list.h"

#include <QString>

#include <memory>

namespace tallyfox {

class TJebCustomCellList : public text::StringList, public TPointListSource {
 public:
  TJebCustomCellList();
  ~TJebCustomCellList() override;

  // The decoded current cell.
  TJebCellInfo& CellInfo() { return *fCellInfo; }
  const TJebCellInfo& CellInfo() const { return *fCellInfo; }

  // The current line, -1 for none. Accepts -1 up to Count() - 1 and raises
  // eCellRefException otherwise; a chosen line is decoded and its point
  // list's Index set to 0.
  int CellIndex() const { return fCellIndex; }
  void SetCellIndex(int value);
  // Makes the first line with the address (ignoring case) current; -1 and
  // no current cell when there is none.
  int findCellInfo(const QString& address);

  int Version() const { return fVersion; }
  void SetVersion(int value) { fVersion = value; }
  QString DrawingComments;

  QString CellString() const;
  void SetCellString(const QString& value);

  // Getters return the record's value; setters do nothing when the value is
  // the record's, else store it and rewrite the current line.
  QString CellRef() const { return fCellInfo->CellRef; }
  void SetCellRef(const QString& value);
  TTabletAction TabletAction() const { return fCellInfo->TabletAction; }
  void SetTabletAction(TTabletAction value);
  int LineColor() const { return fCellInfo->LineColor; }
  TOrskPointStyle PointStyle() const { return fCellInfo->PointStyle; }
  int LineStyle() const { return fCellInfo->LineStyle; }
  int LineWidth() const { return fCellInfo->LineWidth; }
  int FillStyle() const { return fCellInfo->FillStyle; }
  int Style() const { return fCellInfo->Style; }
  void SetStyle(int value);
  int Rounding() const { return fCellInfo->Rounding; }
  void SetRounding(int value);
  QString Scale() const { return fCellInfo->Scale; }
  void SetScale(const QString& value);
  double Factor() const { return fCellInfo->Factor; }
  void SetFactor(double value);
  QString ScaleY() const { return fCellInfo->ScaleY; }
  void SetScaleY(const QString& value);
  double FactorY() const { return fCellInfo->FactorY; }
  void SetFactorY(double value);
  double ScaleSkew() const { return fCellInfo->ScaleSkew; }
  void SetScaleSkew(double value);
  bool DualScale() const { return fCellInfo->DualScale; }
  void SetDualScale(bool value);
  int Units() const { return fCellInfo->Units; }
  void SetUnits(int value);
  double MinX() const { return fCellInfo->MinX; }
  void SetMinX(double value);
  double MaxX() const { return fCellInfo->MaxX; }
  void SetMaxX(double value);
  double MinY() const { return fCellInfo->MinY; }
  void SetMinY(double value);
  double MaxY() const { return fCellInfo->MaxY; }
  void SetMaxY(double value);

  // The current cell's point list; none without a current cell.
  TJebPointList* pointlist() const {
    return HasCurrentCell() ? text::ObjectAs<TJebPointList>(Objects(fCellIndex)) : nullptr;
  }
  TJebPointList* CurrentPointList() const override { return pointlist(); }

  // Operations added to the string list, in this order.
  virtual int DrawingIndex() const = 0;
  virtual void SetDrawingIndex(int value) = 0;
  virtual void SetLineColor(int value);
  // Replaces the current line's point list (the old one is freed).
  virtual void Setpointlist(std::unique_ptr<TJebPointList> value);
  virtual void SetPointStyle(TOrskPointStyle value);
  virtual void SetLineStyle(int value);
  virtual void SetLineWidth(int value);
  virtual void SetFillStyle(int value);
  // Rewrites the current line from the record.
  virtual void UpdateCellString();
  // Adds a copy of the other list's current cell under a new address.
  virtual void AddCell(TJebCustomCellList& other, const QString& address);
  virtual void extractCellInfo();
  // Appends a new cell with the present record values and makes it current.
  virtual void newCellInfo(const QString& address);
  // Removes every cell whose address is "**" or whose kind is taNone.
  virtual void PurgePhantoms();
  // How many cells hold a takeoff (the cells PurgePhantoms keeps), the cell
  // at `except` left out.
  int MeasuredCellCount(const QString& except) const;
  virtual void setScaleInfo(int Units, const QString& Scale, double Factor) = 0;
  virtual void setRoundingInfo(int Rounding, bool RoundUp) = 0;

  void setStyleInfo(int FillStyle, int LineColor, int LineStyle, int LineWidth, TOrskPointStyle PointStyle);
  // Sets the extents from the current point list's bounding box.
  void updateMinMax();

  // From another cell list: its current record and points into this list's
  // current cell; from any other list the lines only.
  void Assign(const text::StringList& source) override;
  // Frees the line's point list; the current cell moves with its line and is
  // none when its line is deleted.
  void Delete(int index) override;
  // Frees every point list; no cell is current, the record keeps its values.
  void Clear() override;

 protected:
  // Stores the value and rewrites the current line when it differs.
  template <typename T, typename V>
  void Change(T& field, const V& value) {
    if (field == value) return;
    field = value;
    UpdateCellString();
  }

 private:
  bool HasCurrentCell() const { return HasIndex(fCellIndex); }
  [[noreturn]] static void RaiseBadIndex(int index);

  std::unique_ptr<TJebCellInfo> fCellInfo;
  int fCellIndex = 0;
  int fVersion = 3;
};

class TJebCellList final : public TJebCustomCellList {
 public:
  int DrawingIndex() const override { return CellInfo().DrawingIndex; }
  // Does nothing while the current cell has no address.
  void SetDrawingIndex(int value) override;
  // The style setters also mark the cell's style as changed.
  void SetLineColor(int value) override;
  void SetPointStyle(TOrskPointStyle value) override;
  void SetLineStyle(int value) override;
  void SetLineWidth(int value) override;
  void SetFillStyle(int value) override;
  void setScaleInfo(int Units, const QString& Scale, double Factor) override;
  void setRoundingInfo(int Rounding, bool RoundUp) override;

  bool RoundUp() const { return CellInfo().RoundUp; }
  void SetRoundUp(bool value);
  bool StyleModified() const { return CellInfo().StyleModified; }
  void SetStyleModified(bool value);

 private:
  void MarkStyleChange(bool changes);
};

}  // namespace tallyfox
