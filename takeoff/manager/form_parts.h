#pragma once
// What the drawing manager's two form classes build their controls with.

#include "platform/ui/exception_boundary.h"
#include "platform/ui/posted_message.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace tallyfox::dwg_mgr {

// The form posts it to itself to finish opening once it is on screen.
constexpr int WM_SHOWN = ui::WM_USER + 25;

// A control's handler inside the exception boundary.
template <typename Handler>
auto Safely(Handler handler) {
  return [handler](auto&&...) { ui::Guarded(handler); };
}

inline QPushButton* Button(const QString& name, const QString& caption, QWidget* parent, const QString& hint = {}) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  return button;
}

inline QCheckBox* CheckBox(const QString& name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

inline QLineEdit* Edit(const QString& name, QWidget* parent, const QString& text = {}) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

}  // namespace tallyfox::dwg_mgr
