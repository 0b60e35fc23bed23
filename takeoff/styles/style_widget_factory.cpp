/*
 * Supplies the single factory that maps the style widget interfaces onto the palette, fill
 * display, legend and dialogs. The two image lists are built on first request and then cached for
 * as long as the factory lives. StyleWidgets hands out a function-local static instance.
 */
#include <memory>

#include "takeoff/styles/dlg_fill_style.h"
#include "takeoff/styles/dlg_style_set.h"
#include "takeoff/styles/fill_style_display.h"
#include "takeoff/styles/style_images.h"
#include "takeoff/styles/style_legend.h"
#include "takeoff/styles/style_palette.h"
#include "takeoff/styles/style_widgets.h"

namespace tallyfox {
namespace {

constexpr int kStyleImageSize = 24;
constexpr int kTreeImageSize = 20;

class TStyleWidgetFactory : public IStyleWidgetFactory {
 public:
  IStylePalette* CreatePalette(QWidget* parent) override { return new TJebStylePalette(parent); }
  IFillStyleDisplay* CreateFillStyleDisplay(QWidget* parent) override { return new TFillStyleDisplay(parent); }
  IStyleLegend* CreateStyleLegend(QObject* owner) override { return new TStyleLegendDlg(owner); }
  bool ChooseFillPattern(QWidget* owner, const TFillPatternRequest& request, int& FillPattern) override {
    // The qualified name calls the free function, not this member, so the call does not recurse.
    return tallyfox::ChooseFillPattern(owner, request, FillPattern);
  }
  void InstallStyleEditor(TJebStyleSet& set, QWidget* parent, const ui::ImageList* Images,
                          const ui::ImageList* StyleImages) override {
    set.Editor = StyleSetDialogEditor(parent, Images, StyleImages);
  }
  const ui::ImageList& StyleImages() override {
    // Built once at 24 pixels; the returned reference stays valid while the factory lives.
    if (!fStyleImages) fStyleImages = CreateStyleImages(kStyleImageSize);
    return *fStyleImages;
  }
  const ui::ImageList& StyleTreeImages() override {
    if (!fTreeImages) fTreeImages = CreateStyleTreeImages(kTreeImageSize);
    return *fTreeImages;
  }

 private:
  std::unique_ptr<ui::ImageList> fStyleImages;
  std::unique_ptr<ui::ImageList> fTreeImages;
};

}  // namespace

IStyleWidgetFactory& StyleWidgets() {
  // A function-local static is built on the first call and destroyed at program exit.
  static TStyleWidgetFactory factory;
  return factory;
}

}  // namespace tallyfox
