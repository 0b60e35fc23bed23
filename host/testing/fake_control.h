#pragma once
// A stand-in for the control in the host's tests: an IDispatch that takes
// any member name, records every call in order and answers from a few
// tables:
//   "SRC=\"Sheet1!A1\""          a put
//   "Load(\"//Drawing...\")"      a method or get with its arguments
// Texts are recorded as JSON strings; by-reference arguments with "&".
// Properties in `texts` are got and put (a get of one with arguments is a
// wrong parameter count); puts of other members are only recorded; DrawingCount and
// DrawingInfo answer from `drawings`; the four takeoffs return
// `takeoffResult` and, on 1, write `quantity` into their argument; a member
// in `failures` fails with its HRESULT and description.

#include "host/addin/control_dispatch.h"
#include "host/testing/qt_printers.h"
#include "platform/com/object.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace tallyfox::host::testing {

class FakeControl final : public com::Object<com::IDispatch> {
 public:
  QStringList calls;
  QMap<QString, QString> texts{{"SRC", ""}, {"DefaultHeader", ""}, {"DefaultData", ""}, {"DrawingData", ""}};
  QStringList drawings;
  com::LONG takeoffResult = 1;
  double quantity = 0;
  QMap<QString, std::pair<com::HRESULT, QString>> failures;
  // Answers of other members with a result, by name.
  QMap<QString, std::function<void(com::VARIANT* result)>> answers;
  // Runs at each recorded call, with the member's name.
  std::function<void(const QString& name)> onCall;

  com::HRESULT GetTypeInfoCount(com::UINT* count) override {
    *count = 0;
    return com::S_OK;
  }
  com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo**) override { return com::E_NOTIMPL; }
  com::HRESULT GetIDsOfNames(com::REFIID, com::LPOLESTR* names, com::UINT, com::LCID, com::DISPID* ids) override {
    const QString name = QString::fromUtf16(names[0]);
    if (name == "Unknown") return com::DISP_E_UNKNOWNNAME;
    if (!names_.contains(name)) names_.append(name);
    *ids = static_cast<com::DISPID>(names_.indexOf(name) + 1);
    return com::S_OK;
  }
  com::HRESULT Invoke(com::DISPID id, com::REFIID, com::LCID, com::WORD flags, com::DISPPARAMS* params,
                      com::VARIANT* result, com::EXCEPINFO* exception, com::UINT*) override {
    const QString name = names_.value(id - 1);
    const bool put = (flags & com::DISPATCH_PROPERTYPUT) != 0;
    QStringList args;
    for (com::UINT i = params->cArgs; i-- > 0;) {
      const com::VARIANT& arg = params->rgvarg[i];
      args.append(((arg.vt & com::VT_BYREF) != 0 ? "&" : "") + VariantScriptText(arg));
    }
    if (put) {
      if (texts.contains(name) && (params->cArgs != 1 || params->rgvarg[0].vt != com::VT_BSTR)) {
        return com::DISP_E_BADPARAMCOUNT;
      }
      calls.append(name + "=" + args.join(' '));
    } else {
      if (texts.contains(name) && !args.isEmpty()) return com::DISP_E_BADPARAMCOUNT;
      calls.append(name + "(" + args.join(", ") + ")");
    }
    if (onCall) onCall(name);
    if (failures.contains(name)) {
      *exception = com::EXCEPINFO{};
      exception->scode = failures[name].first;
      exception->bstrSource = com::AllocBstr(u"TallyfoxXL.ITallyfox_IF");
      exception->bstrDescription = com::AllocBstr(failures[name].second);
      return com::DISP_E_EXCEPTION;
    }
    if (put) {
      if (texts.contains(name)) texts[name] = com::BstrToQString(params->rgvarg[0].bstrVal);
    } else if (texts.contains(name)) {
      SetText(result, texts[name]);
    } else if (name == "DrawingCount") {
      SetLong(result, static_cast<com::LONG>(drawings.size()));
    } else if (name == "DrawingInfo") {
      SetText(result, drawings.value(params->rgvarg[0].lVal));
    } else if (name.startsWith("digitize_") && params->cArgs == 1 && params->rgvarg[0].vt == (com::VT_BYREF | com::VT_VARIANT)) {
      if (takeoffResult == 1) {
        com::VARIANT* argument = params->rgvarg[0].pvarVal;
        com::VariantClear(argument);
        argument->vt = com::VT_R8;
        argument->dblVal = quantity;
      }
      SetLong(result, takeoffResult);
    } else if (answers.contains(name) && result != nullptr) {
      answers[name](result);
    }
    return com::S_OK;
  }

 private:
  static void SetText(com::VARIANT* result, const QString& text) {
    if (result == nullptr) return;
    result->vt = com::VT_BSTR;
    result->bstrVal = com::AllocBstr(text);
  }
  static void SetLong(com::VARIANT* result, com::LONG value) {
    if (result == nullptr) return;
    result->vt = com::VT_I4;
    result->lVal = value;
  }

  QStringList names_;
};

}  // namespace tallyfox::host::testing
