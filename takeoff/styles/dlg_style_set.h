#pragma once
// The style-set dialog: the editor frame over OK and Cancel. OK writes the
// editor's tree back into the list before the dialog closes; Cancel leaves
// the list as it was.

#include "foundation/dialogs/dlg_base.h"
#include "model/styles/jeb_style_set.h"
#include "takeoff/styles/frm_style_set.h"

namespace tallyfox {

namespace ui {
class ImageList;
}

class TdlgStyleSet : public TdlgBase {
 public:
  explicit TdlgStyleSet(QWidget* parent = nullptr);

  TfrmStyleSet* StyleFrame() const { return frmStyleSet1; }
  void SetList(text::StringList* list) { frmStyleSet1->SetSetList(list); }
  void SetImages(const ui::ImageList* images) { frmStyleSet1->SetTreeImages(images); }
  void SetStyleImages(const ui::ImageList* images) { frmStyleSet1->SetImageList(images); }
  int StyleIndex() const { return frmStyleSet1->StyleIndex(); }
  void SetFillStyleHelpContext(int context) { frmStyleSet1->FillStyleHelpContext = context; }

  // Set in the constructor's body: the form's event filter may look at
  // them while they are being made.
  TfrmStyleSet* frmStyleSet1 = nullptr;
  QWidget* pnlBottom = nullptr;

 protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceButtons();
};

// The editor TJebStyleSet::Execute runs: the style-set dialog over `parent`,
// freed in every case.
TJebStyleSet::TStyleEditor StyleSetDialogEditor(QWidget* parent, const ui::ImageList* Images,
                                                const ui::ImageList* StyleImages);

// Runs the style-set dialog on the set: true when OK was pressed; the
// editor's style is then selected and the set saved (a failed save raises).
bool Execute(TJebStyleSet& set, QWidget* parent, const ui::ImageList* Images, const ui::ImageList* StyleImages);

}  // namespace tallyfox
