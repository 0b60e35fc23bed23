#pragma once
// The project texts exchanged with the add-in: the project header, which
// the control writes and reads, and the project data, which it reads (the
// project's titles and its drawing records) and whose text before the
// marker it keeps. The header is "//Drawing Data//", "Source=XL", then
// name=value lines, every line ended by CR LF; names are read ignoring case
// and the first line with a name holds its value.

#include "model/records/drawing_list.h"

#include <QString>

namespace tallyfox {

// The settings a new project starts from.
struct TProjectDefaults {
  int DefaultUnits = 1;
  int DefaultLengthRounding = 0;
  bool DefaultRoundUp = false;
  bool UseDualScaleDefault = false;
  bool DualScaleDefault = false;
  bool DefaultUseDrawings = false;
  QString ReportTitle1;
  QString ReportTitle2;
  QString ReportTitle3;
};

// The takeoff side of a project: its titles, the version of its texts, its
// defaults and its drawings.
class TProjectTakeoff {
 public:
  virtual QString Job() const = 0;
  virtual void SetJob(const QString& value) = 0;
  virtual QString Location() const = 0;
  virtual void SetLocation(const QString& value) = 0;
  virtual QString Measurement() const = 0;
  virtual void SetMeasurement(const QString& value) = 0;
  virtual int Version() const = 0;
  virtual void SetVersion(int value) = 0;
  virtual void SetUseDrawingNames(bool value) = 0;
  virtual TProjectDefaults Defaults() const = 0;
  // The project's drawings; none without a takeoff window.
  virtual TJebDrawingList* drawinglist() const = 0;

 protected:
  ~TProjectTakeoff() = default;
};

class TProjectHeader {
 public:
  // The version of the texts this control writes.
  static constexpr int kVersion = 3;

  explicit TProjectHeader(TProjectTakeoff& takeoff) : fTakeoff(takeoff) {}

  // The header of the current project; `LastDrawing` is the current cell's
  // drawing.
  QString GetDefaultHeader(int LastDrawing) const;
  // Reads a header, or starts a new project when the text has no marker;
  // then empties the drawings.
  void SetDefaultHeader(const QString& text);
  // The text before the marker of the last project data read.
  const QString& GetDefaultData() const { return fDefaultHeader; }
  // Reads a project data text: the titles and, when its version is above
  // 1, its drawing records. The project names its drawings when it holds
  // more than one, unless the last header said whether it does. A record
  // count beyond the records present raises text::EStringListError and
  // loads no record.
  void SetDefaultData(const QString& text);
  // Takes the project's units, captions, rounding and dual-scale values from
  // the defaults; a project without measured cells also takes the default
  // use of drawing names (a new project, the control's start).
  void ApplyProjectDefaults();
  // The defaults a new project would start from now.
  TProjectDefaults Defaults() const { return fTakeoff.Defaults(); }
  // The setup dialog's OK: the project takes each default that differs from
  // `before` (what the user changed there) and keeps its own values of the
  // others; its use of drawing names, which an open project changes in the
  // drawing manager only, stays.
  void ApplyChangedDefaults(const TProjectDefaults& before);

  // Captions hold no line breaks: they are removed.
  const QString& PrintCaption(int i) const { return fPrintCaption[i - 1]; }
  void SetPrintCaption(int i, const QString& caption);

  bool fProjectUseDrawingNames = false;
  int fLastDrawing = -1;
  bool fDualScale = false;
  int fDwgMgrTab = 0;
  int fProjectUnits = 1;
  int fProjectLengthRounding = 0;
  bool fProjectRoundUp = false;
  bool fUseDualScaleProject = false;
  bool fDualScaleProject = false;
  bool fShowPrintTitleDialog = true;
  bool fUpdateRequired = false;

 private:
  void EmptyDrawings();

  TProjectTakeoff& fTakeoff;
  // The last header put carried "UseDrawingNames".
  bool fDrawingNamesStated = false;
  QString fPrintCaption[3];
  QString fDefaultHeader;
};

}  // namespace tallyfox
