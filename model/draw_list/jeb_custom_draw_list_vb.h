#pragma once
// The engine bound to a drawing list: every scale, units and style value the
// engine asks for is read from and written to the drawing list, which hands
// it on to the current cell of the current drawing. A style set, when one is
// bound and in use, is the source of the style values. It also prints the
// style legend and the title block, and draws the sub-totals on the screen.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "model/records/drawing_list.h"
#include "model/draw_list/sub_total_stamps.h"
#include "model/print/print_draw_list.h"
#include "model/styles/jeb_style_set.h"

namespace tallyfox {

// One row of the printed style legend.
struct TLegendRow {
  int StyleIndex = 0;
  QString Caption;  // the style's name without its two leading blanks
  QPoint CaptionAt;
  QRect Swatch;
  TJebStyleInfo Style;
};

// One text of the printed title block, in a font that fits it wholly into
// its cell: the print font, or a smaller size of it for a text the print
// font would not fit.
struct TTitleBlockText {
  QString Text;
  QRect Clip;  // the cell less the inner margin on the right, and on the
              // left less the room a glyph may reach left of At
  QPoint At;   // top-left of the text
  QFont Font;
};

class TJebCustomDrawListVB : public TJebPrintDrawList {
 public:
  using TOSPreviewEvent =
      std::function<void(double dMinX, double dMinY, double dMaxX, double dMaxY, TJebCustomDrawList* Sender)>;

  explicit TJebCustomDrawListVB(WarningSink& warnings);

  // ---- What the view shows and where styles come from
  bool AllCells = false;
  // Style values come from the style set, while one is bound.
  bool UseStyles = false;
  // The project uses drawings: a drawing change updates the current
  // settings, new cells take the current drawing.
  bool UseDrawings = false;
  QString ReportTitle1, ReportTitle2, ReportTitle3;
  TOSPreviewEvent OnPreview;

  TJebStyleSet* StyleControl() const { return fStyleControl; }
  void SetStyleControl(TJebStyleSet* value) { fStyleControl = value; }
  // A set without a style gives nothing to take: the cells and drawings
  // keep their own look then.
  bool StylesInUse() const { return UseStyles && fStyleControl && fStyleControl->HasStyles(); }

  // The current style index, of the drawing list.
  int Style() const;
  // Sets the drawing list's style and the current cell's, which counts as
  // an edit when it changes.
  void SetStyle(int value);
  bool Hidden(int drawing) const;
  // The drawing list's whole text, one drawing record a line.
  QString DrawingData() const;

  // ---- The cell data text
  // Merges a cell data text into the cell AppendCell; an empty buffer
  // deletes that cell.
  virtual void Append(const QString& buffer, const QString& AppendCell);
  virtual QString compressDrawing() const = 0;

  // ---- The print preview
  // The preview turns the page: tablet X runs up the screen.
  bool Rotate() const { return fRotate; }
  void SetRotate(bool value) { fRotate = value; }
  // Draws every cell of the current drawing, each followed by its sub-totals
  // when PrintMeasure is on, turned when bRotate.
  virtual void NewPreview(bool bRotate);
  // Raises OnPreview with the extents of the drawing's cells and returns
  // true; with nothing to print shows "Nothing to print.", raises
  // OnCloseRequest for the preview form and returns false.
  bool PreviewPrep();
  TNotifyEvent OnCloseRequest;

  // ---- Printing around the takeoff
  // The legend: one row per distinct style of the current drawing's cells.
  // Leaves the drawing's last cell current and its style the set's.
  void PrintStyles(gfx::Canvas& theCanvas, const QRect& theRect, bool FullPage);
  std::vector<TLegendRow> LegendRows(const gfx::Canvas& theCanvas, const QRect& theRect, bool FullPage);
  // How high the legend's rows stand above the bottom of their rectangle
  // on a page canvas (its font and resolution); 0 without a legend.
  int LegendHeight(const gfx::Canvas& pageCanvas);
  // The title block: three title rows and a row of print scale, program
  // and date.
  void PrintTitleBlock(gfx::Canvas& theCanvas, const QRect& drawRect, int iSpace,
                       const QString& sScale) const override;
  // Every cell of the current drawing on the page, each with its sub-totals
  // when PrintMeasure is on.
  void PrintCellTakeoffs(double OffX, double OffY, int PageHeight, int OrgX, int OrgY, bool Rotate, double PixelX,
                         double PixelY) override;
  std::vector<TTitleBlockText> TitleBlockTexts(const gfx::Canvas& theCanvas, const QRect& drawRect, int iSpace,
                                               const QString& sScale) const;

  // ---- Engine operations
  void DrawSubTotal() override;
  // The hit radius: 15 tablet counts.
  double SetSelectRadius() override;
  void Empty() override;
  void Preview() override {}

  QString GetScale() const override;
  void SetScale(const QString& value) override;
  double GetFactor() const override;
  void SetFactor(double value) override;
  int GetUnits() const override;
  void SetUnits(int value) override;
  int GetLineColor() const override;
  TOrskPointStyle GetPointStyle() const override;
  void SetPointStyle(TOrskPointStyle value) override;
  int GetLineStyle() const override;
  void SetLineStyle(int value) override;
  int GetLineWidth() const override;
  void SetLineWidth(int value) override;
  int GetFillStyle() const override;
  void SetFillStyle(int value) override;

 protected:
  // A sub-total on the page, at the average coordinate less the print
  // origin, queued to be drawn after every figure.
  void PrintSubTotal();
  // Recomputes the current cell by its kind, raising OnSubCalculation for
  // every partial result.
  void RecalculateByKind();
  // The engine's measuring factors: a factor per inch of the paper, of
  // architectural or metric units.
  void SetAdjFactors(int units, double factor, double factorY);
  // The current cell measures by its own scale, and by its own Y scale when
  // it has dual scale, whichever cell the view had current.
  void MeasureAsCurrentCell(const TJebCellList& cells);

  bool fRotate = false;

  // The view's five style values, through the setters.
  void SetViewStyle(int FillStyle, int LineColor, int LineStyle, int LineWidth, TOrskPointStyle PointStyle);
  // The view's five style values from the style set.
  void TakeStyleSetValues();

 private:
  struct TQueuedSubTotal {
    QString Text;
    int Color = 0;
    QPoint Centre;
  };
  // Draws the queued sub-totals on the canvas and empties the queue: each on
  // its white box of `before` and `after` pixels of margin, moved off the
  // boxes placed before it, with leader lines `lineWidth` pixels wide.
  void DrawQueuedSubTotals(gfx::Canvas& canvas, int before, int after, int lineWidth);

  TJebStyleSet* fStyleControl = nullptr;
  TSubTotalStamps fSubTotals;
  std::vector<TQueuedSubTotal> fQueued;
};

}  // namespace tallyfox
