/*
 * Writes and reads the project header. GetDefaultHeader writes the marker line, "Source=XL", and
 * name=value entries, each ending in CR LF. SetDefaultHeader reads those entries back, with the
 * project defaults filling any gaps. SetDefaultData reads the project data text and loads the
 * drawing records after the records marker. SetDefaultHeader records whether the drawing-names
 * entry was present, and SetDefaultData relies on that, so the header must be read first. Each
 * setter empties the drawing list.
 */
#include "control/project/project_header.h"

#include "control/project/drawing_data_text.h"
#include "control/project/name_value_lines.h"
#include "platform/text/string_list.h"

#include <QStringView>

namespace tallyfox {
namespace {

// This line separates the project entries from the drawing records in a project data text.
constexpr QStringView kRecordsMarker = u"//Drawing Data Part 2//";

QString Flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

class THeaderWriter {
 public:
  void Line(QStringView line) {
    fText += line;
    fText += u"\r\n";
  }
  void Entry(QStringView name, const QString& value) {
    fText += name;
    fText += u'=';
    // Values are stripped of CR and LF so that each entry stays one line; names are written as
    // given.
    Line(StripLineBreaks(value));
  }
  void Entry(QStringView name, int value) { Entry(name, QString::number(value)); }
  // Flags are written as "1" or "0". On reading, IsOne takes only "1" as true.
  void Entry(QStringView name, bool value) { Entry(name, Flag(value)); }
  const QString& Text() const { return fText; }

 private:
  QString fText;
};

// The drawing records: the lines after the records marker line, or the
// text's lines from the first when it has none.
int FirstRecordLine(const text::StringList& lines) {
  for (int i = 0; i < lines.Count(); ++i) {
    if (lines.Strings(i) == kRecordsMarker) return i + 1;
  }
  return 0;
}

}  // namespace

void TProjectHeader::SetPrintCaption(int i, const QString& caption) {
  // Captions count from 1, so caption 1 is stored at index 0. Only 1 to 3 fit.
  fPrintCaption[i - 1] = StripLineBreaks(caption);
}

QString TProjectHeader::GetDefaultHeader(int LastDrawing) const {
  const TJebDrawingList* drawings = fTakeoff.drawinglist();
  THeaderWriter header;
  header.Line(kDrawingDataMarker);
  header.Line(u"Source=XL");
  header.Entry(u"Job", fTakeoff.Job());
  header.Entry(u"Location", fTakeoff.Location());
  header.Entry(u"Measurement", fTakeoff.Measurement());
  header.Entry(u"Version", kVersion);
  header.Entry(u"LastDrawing", LastDrawing);
  header.Entry(u"Last Manager Tab", fDwgMgrTab);
  header.Entry(u"DualScale", fDualScale);
  header.Entry(u"ProjectUnits", fProjectUnits);
  // -1 stands for a missing drawing list.
  header.Entry(u"DrawingCount", drawings ? drawings->Count() : -1);
  header.Entry(u"UseDrawingNames", fProjectUseDrawingNames);
  header.Entry(u"DefaultLengthRounding", fProjectLengthRounding);
  header.Entry(u"DefaultRound Up", fProjectRoundUp);
  header.Entry(u"DefaultUseDualScale", fUseDualScaleProject);
  header.Entry(u"DefaultDualScale", fDualScaleProject);
  // When all three captions are empty, only ShowPrintTitleDialog=1 is written. On reading, the
  // missing captions take the defaults' report titles.
  if (fPrintCaption[0].isEmpty() && fPrintCaption[1].isEmpty() && fPrintCaption[2].isEmpty()) {
    header.Entry(u"ShowPrintTitleDialog", true);
  } else {
    header.Entry(u"PrintCaption1", fPrintCaption[0]);
    header.Entry(u"PrintCaption2", fPrintCaption[1]);
    header.Entry(u"PrintCaption3", fPrintCaption[2]);
    header.Entry(u"ShowPrintTitleDialog", fShowPrintTitleDialog);
  }
  return header.Text();
}

void TProjectHeader::SetDefaultHeader(const QString& text) {
  if (const std::optional<QString> data = TextAfterMarkerLine(text)) {
    const TProjectDefaults defaults = fTakeoff.Defaults();
    const TNameValueLines values(*data);
    fProjectUseDrawingNames = values.IsOne(u"UseDrawingNames");
    // An entry that is present counts as stated even when it is "0". SetDefaultData then leaves
    // the flag alone.
    fDrawingNamesStated = values.Value(u"UseDrawingNames").has_value();
    fTakeoff.SetJob(values.String(u"Job"));
    fTakeoff.SetLocation(values.String(u"Location"));
    fTakeoff.SetMeasurement(values.String(u"Measurement"));
    fTakeoff.SetVersion(values.Integer(u"Version", 0));
    fLastDrawing = values.Integer(u"LastDrawing", -1);
    // A header saved by an older version marks the project as needing an update.
    fUpdateRequired = fTakeoff.Version() < kVersion;
    fDualScale = values.IsOne(u"DualScale");
    fDwgMgrTab = values.Integer(u"Last Manager Tab", 0);
    fProjectUnits = values.Integer(u"ProjectUnits", defaults.DefaultUnits);
    fProjectLengthRounding = values.Integer(u"DefaultLengthRounding", defaults.DefaultLengthRounding);
    // Only exactly 1 counts: "DefaultRound Up=2" gives false, and an absent entry takes the
    // default.
    fProjectRoundUp = values.Integer(u"DefaultRound Up", defaults.DefaultRoundUp ? 1 : 0) == 1;
    fUseDualScaleProject = values.Integer(u"DefaultUseDualScale", defaults.UseDualScaleDefault ? 1 : 0) == 1;
    fDualScaleProject = values.Integer(u"DefaultDualScale", defaults.DualScaleDefault ? 1 : 0) == 1;
    SetPrintCaption(1, values.Value(u"PrintCaption1").value_or(defaults.ReportTitle1));
    SetPrintCaption(2, values.Value(u"PrintCaption2").value_or(defaults.ReportTitle2));
    SetPrintCaption(3, values.Value(u"PrintCaption3").value_or(defaults.ReportTitle3));
    // An absent entry gives false here, while a text with no marker gets true.
    fShowPrintTitleDialog = values.IsOne(u"ShowPrintTitleDialog");
  } else {
    fProjectUseDrawingNames = false;
    fDrawingNamesStated = false;
    fTakeoff.SetJob(QString());
    fTakeoff.SetLocation(QString());
    fTakeoff.SetMeasurement(QString());
    fTakeoff.SetVersion(kVersion);
    fLastDrawing = -1;
    fDualScale = false;
    ApplyProjectDefaults();
    fDwgMgrTab = 0;
    fShowPrintTitleDialog = true;
  }
  // Both branches pass the names flag to the takeoff, then empty the drawing list.
  fTakeoff.SetUseDrawingNames(fProjectUseDrawingNames);
  EmptyDrawings();
}

void TProjectHeader::SetDefaultData(const QString& text) {
  const qsizetype marker = text.indexOf(kDrawingDataMarker);
  if (marker < 0) {
    // Without a marker, the whole text is kept as the header and nothing else is read.
    fDefaultHeader = text;
    return;
  }
  // The header keeps only the part before the marker, but the values are read from the whole text.
  fDefaultHeader = text.left(marker);
  const TNameValueLines values(text);
  fTakeoff.SetJob(values.String(u"Job"));
  fTakeoff.SetLocation(values.String(u"Location"));
  fTakeoff.SetMeasurement(values.String(u"Measurement"));
  fTakeoff.SetVersion(values.Integer(u"Version", 0));
  fLastDrawing = values.Integer(u"LastDrawing", -1);
  // A header that says whether the project names its drawings holds; the
  // drawing count decides only for one that does not.
  if (!fDrawingNamesStated) fProjectUseDrawingNames = values.Integer(u"DrawingCount", 1) > 1;
  EmptyDrawings();
  fUpdateRequired = fTakeoff.Version() < kVersion;

  TJebDrawingList* drawings = fTakeoff.drawinglist();
  // Data at version 1 or lower, or a missing list, carries no records. The list stays empty.
  if (fTakeoff.Version() <= 1 || !drawings) return;
  text::StringList lines;
  lines.SetText(text);
  const int first = FirstRecordLine(lines);
  const int count = values.Integer(u"DrawingCount", 0);
  // Every record must be there before any is loaded.
  if (count > lines.Count() - first) {
    throw text::EStringListError(
        lines.Count(), QStringLiteral("The project data names %1 drawings but holds %2.")
                           .arg(count)
                           .arg(lines.Count() - first));
  }
  drawings->LoadDrawingInfos(lines, first, count);
  // A last drawing that is absent (-1) or out of range selects drawing 0. With no drawings,
  // nothing is selected.
  if (count > 0) drawings->SetDrawingIndex(fLastDrawing >= 0 && fLastDrawing < count ? fLastDrawing : 0);
}

void TProjectHeader::ApplyProjectDefaults() {
  const TProjectDefaults defaults = fTakeoff.Defaults();
  fProjectUnits = defaults.DefaultUnits;
  SetPrintCaption(1, defaults.ReportTitle1);
  SetPrintCaption(2, defaults.ReportTitle2);
  SetPrintCaption(3, defaults.ReportTitle3);
  fProjectLengthRounding = defaults.DefaultLengthRounding;
  fProjectRoundUp = defaults.DefaultRoundUp;
  fUseDualScaleProject = defaults.UseDualScaleDefault;
  fDualScaleProject = defaults.DualScaleDefault;
  int cells = 0;
  if (const TJebDrawingList* drawings = fTakeoff.drawinglist()) {
    for (int i = 0; i < drawings->Count(); ++i) cells += drawings->getCellCount(i);
  }
  // The default for drawing names applies only while no drawing holds a cell, so a project with
  // cells keeps its setting.
  if (cells == 0) fProjectUseDrawingNames = fTakeoff.Defaults().DefaultUseDrawings;
}

void TProjectHeader::ApplyChangedDefaults(const TProjectDefaults& before) {
  const TProjectDefaults now = fTakeoff.Defaults();
  // Only fields whose default has changed are replaced. With DefaultUnits 2 both before and after,
  // fProjectUnits stays at 5. If the default moves from 2 to 3, it becomes 3.
  auto take = [](auto& value, const auto& was, const auto& is) {
    if (is != was) value = is;
  };
  take(fProjectUnits, before.DefaultUnits, now.DefaultUnits);
  take(fProjectLengthRounding, before.DefaultLengthRounding, now.DefaultLengthRounding);
  take(fProjectRoundUp, before.DefaultRoundUp, now.DefaultRoundUp);
  take(fUseDualScaleProject, before.UseDualScaleDefault, now.UseDualScaleDefault);
  take(fDualScaleProject, before.DualScaleDefault, now.DualScaleDefault);
  const QString was[3] = {before.ReportTitle1, before.ReportTitle2, before.ReportTitle3};
  const QString is[3] = {now.ReportTitle1, now.ReportTitle2, now.ReportTitle3};
  for (int i = 0; i < 3; ++i) {
    // Changed titles go through SetPrintCaption, so their line breaks are stripped.
    if (is[i] != was[i]) SetPrintCaption(i + 1, is[i]);
  }
}

void TProjectHeader::EmptyDrawings() {
  // Without a drawing list there is nothing to empty.
  if (TJebDrawingList* drawings = fTakeoff.drawinglist()) drawings->Empty();
}

}  // namespace tallyfox
