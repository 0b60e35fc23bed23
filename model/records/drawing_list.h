#pragma once
// The drawings of a project: every line is one drawing's record and owns the
// drawing's cell list. One drawing is current; its record is decoded into
// the list's fields, and the drawing-level setters rewrite it when they
// change a value (a record they leave unchanged stays as stored). The style,
// scale and rounding values also reach through to the current cell of the
// current drawing. Drawing 0 is always "(none)" and always hidden; a detail
// shares its parent's origin, skew and registration.

#include "model/base/real_point.h"
#include "model/records/cell_list.h"
#include "model/records/drawing_record.h"
#include "platform/text/string_list.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace tallyfox {

class TJebCustomDrawingList : public text::StringList {
 public:
  TJebCustomDrawingList() = default;

  // While one lives, the value setters reach the current drawing's cells
  // only: the drawing's own values and its record stay as they are. A cell
  // shown at its own scale, or scaled on its own, passes its values through
  // the list so; only the user's scaling of a drawing changes the drawing.
  class CellValuesOnly {
   public:
    explicit CellValuesOnly(TJebCustomDrawingList& list) : list_(list) { ++list_.fCellValuesOnly; }
    ~CellValuesOnly() { --list_.fCellValuesOnly; }
    CellValuesOnly(const CellValuesOnly&) = delete;
    CellValuesOnly& operator=(const CellValuesOnly&) = delete;

   private:
    TJebCustomDrawingList& list_;
  };

  // Fired when DrawingNo changes to another drawing.
  std::function<void(TJebCustomDrawingList* Sender)> OnChangeDrawing;
  // Kept for the takeoff component; the list does not read it.
  bool UseDrawingInfo = false;

  // Position of the current drawing; -1 for none.
  int DrawingNo() const { return fDrawingNo; }
  // The largest DrawingIndex read or added so far; -1 for an empty list.
  int LastDrawingIndex() const { return fLastDrawingIndex; }
  // The decoded name of the current drawing.
  QString DrawingName() const { return fDrawing.Name; }

  // Appends a new drawing with a cell list of the version and makes it
  // current; returns its cell list.
  TJebCellList* AddDrawing(const QString& name, int version);
  TJebCellList* AddNewDrawing(const QString& name) { return AddDrawing(name, 3); }
  // Appends the record unchanged with a new cell list and makes it current.
  void AddDrawingString(const QString& record);
  // Gives the destination a copy of every record, each at the same position
  // with a new empty cell list; cells are not copied.
  void CopyDrawingInfo(TJebCustomDrawingList& destination) const;

  // The current drawing's cells; none without a current drawing.
  TJebCellList* celllist() const { return CellsAt(fDrawingNo); }
  int getCellCount(int i) const;
  QString getDrawingComments(int i) const;
  void setDrawingComments(int i, const QString& text);

  QString getDrawingName(int i) const;
  void setDrawingName(int i, const QString& name);
  // The name without its two trailing comma-separated numbers.
  QString GetDrawingBaseName(int i) const;
  int IndexOfDrawingName(const QString& name) const;
  int IndexOfDetail(const QString& name, int parent) const;
  // Position of the first record whose identifier is id; -1 when none.
  int IndexOfDrawingIndex(int id) const;
  // Position of the first drawing whose cells hold the address; -1 when none.
  int FindDrawingNo(const QString& address) const;
  int VisibleDrawingCount() const;
  // The drawing the add-in names for the visible index of drawing `i`: `i`
  // itself when it is shown, else the last shown drawing before it, or the
  // first after it when none is before.
  int ShownDrawingOf(int i) const { return VisibleToAbsolute(AbsoluteToVisible(i)); }

  // Drawing-level values. Getters give the current cell's value when there
  // is a current cell, else the drawing's own; setters store the drawing's
  // value, rewriting its record only when the value differs, and pass it on
  // to the current cell (but see CellValuesOnly).
  QString Scale() const;
  void SetScale(const QString& value);
  double Factor() const;
  void SetFactor(double value);
  QString ScaleY() const;
  void SetScaleY(const QString& value);
  double FactorY() const;
  void SetFactorY(double value);
  double ScaleSkew() const;
  void SetScaleSkew(double value);
  bool DualScale() const;
  void SetDualScale(bool value);
  int LineStyle() const;
  void SetLineStyle(int value);
  int LineColor() const;
  void SetLineColor(int value);
  int LineWidth() const;
  void SetLineWidth(int value);
  int FillStyle() const;
  void SetFillStyle(int value);
  TOrskPointStyle PointStyle() const;
  void SetPointStyle(TOrskPointStyle value);
  int Units() const { return fDrawing.Units; }

  // The drawing's own values.
  int Units_Dwg() const { return fDrawing.Units; }
  QString Scale_Dwg() const { return fDrawing.Scale; }
  double Factor_Dwg() const { return fDrawing.Factor; }
  double FactorY_Dwg() const { return fDrawing.FactorY; }
  QString ScaleY_Dwg() const { return fDrawing.ScaleY; }
  bool DualScale_Dwg() const { return fDrawing.DualScale; }
  int Rounding_Dwg() const { return fDrawing.Rounding; }
  bool RoundUp_Dwg() const { return fDrawing.RoundUp; }
  int LastUnits() const { return fDrawing.Units; }
  QString LastScale() const { return fDrawing.Scale; }
  double LastFactor() const { return fDrawing.Factor; }
  int LastRounding() const { return fDrawing.Rounding; }
  bool LastRoundUp() const { return fDrawing.RoundUp; }
  int LastFillStyle() const { return fDrawing.FillStyle; }
  int LastLineColor() const { return fDrawing.LineColor; }
  int LastLineStyle() const { return fDrawing.LineStyle; }
  int LastLineWidth() const { return fDrawing.LineWidth; }
  TOrskPointStyle LastPointStyle() const { return fDrawing.PointStyle; }

  bool Deleted() const { return fDrawing.Deleted; }
  void SetDeleted(bool value);
  bool IsDetail() const { return fDrawing.IsDetail; }
  void SetIsDetail(bool value);
  // The parent's position; set without rewriting the record.
  int Parent() const { return fDrawing.Parent; }
  void SetParent(int value) { fDrawing.Parent = value; }
  QString ParentName() const;
  QString LastTakeoffCell() const { return fDrawing.LastTakeoffCell; }
  // Origin, skew and registration of a detail are its parent's.
  TJebRealPoint Origin() const { return RealPoint(fDrawing.OriginX, fDrawing.OriginY); }
  // Rounded to integers, halves to even; a value beyond the integers is
  // ignored.
  void SetOrigin(TJebRealPoint value);
  double Skew() const { return fDrawing.Skew; }
  void SetSkew(double value);
  bool Registered() const { return fDrawing.Registered; }
  void SetRegistered(bool value);

  bool StyleModified() const;
  void SetStyleModified(bool value);
  bool HavePoints() const;
  bool MultipleScales() const;
  // Moves the current cell, with its points, to the drawing at the position.
  void ChangeDrawingIndex(int position);

  // The current drawing moves with its line; none when its line is deleted.
  void Delete(int index) override;
  void Clear() override;

  // Operations added to the string list, in this order.
  virtual void SetUnits(int value);
  virtual int GetCurrentUnits() const;
  virtual void SetStyle(int value);
  virtual void SetRounding(int value);
  virtual void SetRoundUp(bool value);
  virtual int Style() const;
  virtual int Rounding() const;
  virtual bool RoundUp() const;
  virtual bool getDrawingDualScale(int i) const = 0;
  virtual void ReadDrawingRecord(const QString& record) = 0;
  virtual void SetLastTakeoffCell(const QString& value);
  virtual QString getDrawingScale(int i) const = 0;
  virtual bool Hide() const = 0;
  virtual void SetHide(bool value) = 0;
  virtual bool getHidden(int i) const = 0;
  virtual QString getDrawingInfo(int i) const = 0;
  virtual void setDrawingInfo(int i, const QString& text) = 0;
  virtual int DrawingIndex() const = 0;
  // Takes a position: -1 for the defaults and no current drawing.
  virtual void SetDrawingIndex(int position) = 0;
  virtual void SetDrawingNo(int value);
  virtual void WriteDrawingRecord() = 0;
  virtual void ClearCellLists() = 0;
  virtual void Empty() = 0;
  virtual void LoadDrawingInfo(const QString& text) = 0;
  // Widens the caller's values by the extents of the current drawing's cells.
  virtual void MinMax(double& MinX, double& MaxX, double& MinY, double& MaxY);
  virtual void PurgePhantoms();
  virtual int VisibleToAbsolute(int visible) const;
  virtual int AbsoluteToVisible(int absolute) const;

 protected:
  bool InRange(int i) const { return HasIndex(i); }
  TJebCellList* CellsAt(int i) const { return InRange(i) ? text::ObjectAs<TJebCellList>(Objects(i)) : nullptr; }
  // There is a current cell, or at least a cell record (the cell decoded
  // last) of a current drawing with cells.
  TJebCellList* CurrentCellOwner() const;
  TJebCellList* CellRecordOwner() const;
  // Passes a value on to the current drawing's cells and rewrites its record.
  void Forward(const std::function<void(TJebCellList&)>& set);
  // Stores a value shared with the parent: in the parent's record for a
  // detail, then re-reads the detail.
  void SetShared(const std::function<void(TDrawingRecord&)>& set);
  void NoteDrawingIndex(int drawingIndex);
  template <typename T, typename Cells>
  T CellOrDrawing(T (Cells::*get)() const, T TDrawingRecord::*field) const;
  template <typename T, typename Cells>
  T RecordOrDrawing(T (Cells::*get)() const, T TDrawingRecord::*field) const;
  template <typename T, typename Cells, typename V>
  void SetAndForward(T TDrawingRecord::*field, void (Cells::*set)(V), std::type_identity_t<V> value);

  TDrawingRecord fDrawing;
  int fDrawingNo = -1;
  int fLastDrawingIndex = -1;
  // How many CellValuesOnly scopes are open.
  int fCellValuesOnly = 0;

 private:
  // IndexOfDrawingIndex's table, so that handing over a cell per drawing
  // does not read every record each time: each record's identifier (none
  // for a record without one) and the first position of each, as of
  // fIdentifiersRevision; only the lines changed since are read again.
  void UpdateIdentifiers() const;
  mutable std::vector<std::optional<std::int32_t>> fIdentifiers;
  mutable std::unordered_map<std::int32_t, int> fFirstOfIdentifier;
  mutable std::uint64_t fIdentifiersRevision = 0;
};

class TJebDrawingList : public TJebCustomDrawingList {
 public:
  TJebDrawingList();

  int GetCurrentUnits() const override;
  int Style() const override;
  int Rounding() const override;
  bool RoundUp() const override;
  bool getDrawingDualScale(int i) const override;
  void ReadDrawingRecord(const QString& record) override;
  QString getDrawingScale(int i) const override;
  bool Hide() const override { return Deleted(); }
  void SetHide(bool value) override;
  bool getHidden(int i) const override;
  QString getDrawingInfo(int i) const override;
  void setDrawingInfo(int i, const QString& text) override;
  int DrawingIndex() const override { return fDrawing.DrawingIndex; }
  void SetDrawingIndex(int position) override;
  void WriteDrawingRecord() override;
  void ClearCellLists() override;
  void Empty() override;
  // Replaces the record of the first drawing (not detail) of the text's
  // name, or appends the text as a new drawing.
  void LoadDrawingInfo(const QString& text) override;
  // A stored project's drawings: `count` texts from `first` on become the
  // records at positions 0, 1, 2 and so on, whatever their names, so that
  // drawings that share a name are all kept where the details' parents and
  // the cells' drawings find them.
  void LoadDrawingInfos(const text::StringList& texts, int first, int count);
  int VisibleToAbsolute(int visible) const override;
  int AbsoluteToVisible(int absolute) const override;
  virtual TJebCellList* getCells(int i) const { return CellsAt(i); }

 private:
  // The text's record and comments at the position (appended when it lies
  // past the end); the last drawing becomes current.
  void PlaceDrawingText(const QString& text, int position);
};

}  // namespace tallyfox
