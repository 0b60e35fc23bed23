/*
 * Renders the automation member table as ODL text for the control's type library. The parameter
 * and member helpers below turn each member into an attribute line and a method declaration, and
 * TypeLibraryText concatenates them into the body of a fixed template. That template also holds
 * the library, dual interface, empty event dispinterface and coclass, with the GUIDs and names
 * taken from the automation headers.
 */
#include "control/automation/type_library.h"

#include "control/automation/automation_interface.h"
#include "control/automation/member_info.h"
#include "platform/com/guid_text.h"

#include <QStringList>

namespace tallyfox {
namespace {

// Drops the first character of the GUID text and keeps the next 36, the bare 8-4-4-4-12 form that
// uuid() takes.
QString Uuid(const com::GUID& guid) { return com::GuidToString(guid).mid(1, 36); }

QString TypeText(std::string_view type) {
  // Only the spelling "LONG" is rewritten; any other type name is copied through unchanged.
  return type == "LONG" ? QStringLiteral("long") : QString::fromLatin1(type.data(), type.size());
}

// The attribute is picked by the numeric value of the direction, so the enum must run In, InOut,
// OutRetval. Every direction other than In is declared as a pointer, so an out-retval LONG named x
// becomes "[out, retval] long* x".
QString ParamText(const MemberParam& param) {
  static constexpr const char* kAttributes[] = {"[in] ", "[in, out] ", "[out, retval] "};
  const bool pointer = param.direction != ParamDirection::In;
  return QString::fromLatin1(kAttributes[static_cast<int>(param.direction)]) + TypeText(param.type) +
         QString::fromUtf16(pointer ? u"* " : u" ") + QString::fromLatin1(param.name.data(), param.name.size());
}

// Kinds 0 and 1 get no attribute, 2 gets propget and 3 propput. The id is printed in upper-case
// hex padded to eight digits, so 0xC9 becomes "0x000000C9".
QString MemberText(const MemberInfo& member) {
  static constexpr const char* kKindAttributes[] = {"", "", "propget, ", "propput, "};
  QStringList params;
  for (const MemberParam& param : member.Params()) {
    params << ParamText(param);
  }
  return QStringLiteral("    [%1id(0x%2)]\n    HRESULT _stdcall %3(%4);\n")
      .arg(QString::fromLatin1(kKindAttributes[static_cast<int>(member.kind)]),
           QString::number(member.id, 16).toUpper().rightJustified(8, u'0'),
           QString::fromLatin1(member.name.data(), member.name.size()), params.join(u", "));
}

}  // namespace

QString TypeLibraryText() {
  QString members;
  for (const MemberInfo& member : AutomationMembers()) {
    members += MemberText(member);
  }
  const QString library = QString::fromUtf16(kTypeLibraryName);
  // The multi-argument arg fills %1 to %7 in a single pass, so a "%" inside the member text is not
  // substituted again.
  return QStringLiteral(
             "[\n  uuid(%1),\n  version(1.0),\n  control\n]\n"
             "library %2\n{\n\n  importlib(\"stdole2.tlb\");\n\n"
             "  [\n    uuid(%3),\n    dual,\n    oleautomation\n  ]\n"
             "  interface IITallyfox_IF: IDispatch\n  {\n%4  };\n\n"
             "  [\n    uuid(%5)\n  ]\n  dispinterface IITallyfox_IFEvents\n  {\n    properties:\n    methods:\n  };\n\n"
             "  [\n    uuid(%6),\n    control\n  ]\n  coclass %7\n  {\n"
             "    [default] interface IITallyfox_IF;\n    [default, source] dispinterface IITallyfox_IFEvents;\n  };\n\n"
             "};\n")
      .arg(Uuid(kTallyfoxLibId), library, Uuid(IITallyfox_IF::iid), members, Uuid(kTallyfoxEventsIid),
           Uuid(kTallyfoxClsid), QString::fromUtf16(kTallyfoxCoclassName));
}

}  // namespace tallyfox
