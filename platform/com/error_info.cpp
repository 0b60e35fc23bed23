/*
 * Provides a per-thread error object and converts between exceptions and failing result codes.
 * ErrorInfo stores a GUID, source, description, help file and help context, written through
 * ICreateErrorInfo and read back through IErrorInfo. SetErrorInfo and GetErrorInfo keep one such
 * object per thread, and GetErrorInfo takes it away so each error is read once.
 * ErrorFromCurrentException turns a caught exception into an error object plus an HRESULT, and
 * OleCheck does the reverse, so a failure can cross an interface call and be thrown again with its
 * code, message, source and help context.
 */
#include "platform/com/error_info.h"

#include "platform/com/object.h"

#include <array>
#include <exception>
#include <utility>

namespace tallyfox::com {
namespace {

class ErrorInfo final : public Object<IErrorInfo, ICreateErrorInfo> {
 public:
  HRESULT GetGUID(GUID* guid) override { return Give(guid_, guid); }
  HRESULT GetSource(BSTR* source) override { return GiveText(source_, source); }
  HRESULT GetDescription(BSTR* description) override { return GiveText(description_, description); }
  HRESULT GetHelpFile(BSTR* helpFile) override { return GiveText(helpFile_, helpFile); }
  HRESULT GetHelpContext(DWORD* helpContext) override { return Give(helpContext_, helpContext); }

  HRESULT SetGUID(REFIID guid) override { return Take(guid, guid_); }
  HRESULT SetSource(LPOLESTR source) override { return Take(TextOf(source), source_); }
  HRESULT SetDescription(LPOLESTR description) override { return Take(TextOf(description), description_); }
  HRESULT SetHelpFile(LPOLESTR helpFile) override { return Take(TextOf(helpFile), helpFile_); }
  HRESULT SetHelpContext(DWORD helpContext) override { return Take(helpContext, helpContext_); }

 private:
  // A null string is stored as an empty text.
  static QString TextOf(LPOLESTR text) { return text == nullptr ? QString() : QString::fromUtf16(text); }
  template <class T>
  static HRESULT Give(const T& value, T* out) {
    if (out == nullptr) {
      return E_POINTER;
    }
    *out = value;
    return S_OK;
  }
  // Each call allocates a fresh BSTR that the caller owns, so repeated reads give independent
  // copies.
  static HRESULT GiveText(const QString& value, BSTR* out) {
    if (out == nullptr) {
      return E_POINTER;
    }
    *out = AllocBstr(value);
    return S_OK;
  }
  template <class T>
  static HRESULT Take(T value, T& field) {
    field = std::move(value);
    return S_OK;
  }

  GUID guid_{};
  QString source_;
  QString description_;
  QString helpFile_;
  DWORD helpContext_ = 0;
};

// One slot per thread, so an error set on one thread is never seen by GetErrorInfo on another.
thread_local ComPtr<IErrorInfo> currentError;

struct CodeText {
  HRESULT code;
  const char* text;
};

// Texts for HResultText, searched in order; a code not listed here gets the hexadecimal form.
constexpr std::array kCodeTexts{
    CodeText{E_NOTIMPL, "Not implemented"},
    CodeText{E_NOINTERFACE, "Interface not supported"},
    CodeText{E_POINTER, "Invalid pointer"},
    CodeText{E_ABORT, "Operation aborted"},
    CodeText{E_FAIL, "Unspecified error"},
    CodeText{E_UNEXPECTED, "Catastrophic failure"},
    CodeText{E_OUTOFMEMORY, "Not enough memory"},
    CodeText{E_INVALIDARG, "The parameter is incorrect"},
    CodeText{CLASS_E_NOAGGREGATION, "Class does not support aggregation"},
    CodeText{CLASS_E_CLASSNOTAVAILABLE, "Class not available from this library"},
    CodeText{REGDB_E_CLASSNOTREG, "Class not registered"},
    CodeText{SELFREG_E_CLASS, "Error registering the class"},
    CodeText{CONNECT_E_NOCONNECTION, "No such connection"},
    CodeText{CONNECT_E_CANNOTCONNECT, "The sink does not support the event interface"},
    CodeText{MK_E_UNAVAILABLE, "Operation unavailable"},
    CodeText{CO_E_NOTINITIALIZED, "CoInitialize has not been called"},
    CodeText{CO_E_CLASSSTRING, "Invalid class string"},
    CodeText{CO_E_DLLNOTFOUND, "The server library could not be loaded"},
    CodeText{CO_E_ERRORINDLL, "Error in the server library"},
    CodeText{RPC_E_CHANGED_MODE, "Cannot change the thread mode after it is set"},
    CodeText{DISP_E_UNKNOWNINTERFACE, "Unknown interface"},
    CodeText{DISP_E_MEMBERNOTFOUND, "Member not found"},
    CodeText{DISP_E_PARAMNOTFOUND, "Parameter not found"},
    CodeText{DISP_E_TYPEMISMATCH, "Type mismatch"},
    CodeText{DISP_E_UNKNOWNNAME, "Unknown name"},
    CodeText{DISP_E_NONAMEDARGS, "No named arguments"},
    CodeText{DISP_E_BADVARTYPE, "Bad variable type"},
    CodeText{DISP_E_EXCEPTION, "Exception occurred"},
    CodeText{DISP_E_OVERFLOW, "Out of present range"},
    CodeText{DISP_E_BADINDEX, "Invalid index"},
    CodeText{DISP_E_BADPARAMCOUNT, "Invalid number of parameters"},
    CodeText{DISP_E_PARAMNOTOPTIONAL, "Parameter not optional"},
};

}  // namespace

extern "C" HRESULT SetErrorInfo(DWORD, IErrorInfo* info) {
  currentError = ComPtr<IErrorInfo>(info);
  return S_OK;
}

extern "C" HRESULT GetErrorInfo(DWORD, IErrorInfo** info) {
  if (info == nullptr) {
    return E_POINTER;
  }
  *info = currentError.Detach();
  return *info != nullptr ? S_OK : S_FALSE;
}

extern "C" HRESULT CreateErrorInfo(ICreateErrorInfo** info) {
  if (info == nullptr) {
    return E_POINTER;
  }
  *info = MakeObject<ErrorInfo>().Detach();
  return S_OK;
}

QString HResultText(HRESULT hr) {
  for (const CodeText& entry : kCodeTexts) {
    if (entry.code == hr) {
      return QString::fromLatin1(entry.text);
    }
  }
  // An unlisted code prints as eight uppercase hex digits of its unsigned value; 0x2A gives "OLE
  // error 0x0000002A".
  return QStringLiteral("OLE error 0x") +
         QString::number(static_cast<std::uint32_t>(hr), 16).rightJustified(8, u'0').toUpper();
}

void SetErrorDescription(const QString& description, const QString& source, DWORD helpContext) {
  ComPtr<ICreateErrorInfo> info;
  CreateErrorInfo(info.Out());
  info->SetDescription(Bstr(description).Get());
  info->SetSource(Bstr(source).Get());
  info->SetHelpContext(helpContext);
  // Published as IErrorInfo, the interface GetErrorInfo hands out, and it replaces any error
  // object the thread had.
  SetErrorInfo(0, info.Query<IErrorInfo>().Get());
}

HRESULT ErrorFromCurrentException(const QString& source) noexcept {
  try {
    try {
      // Rethrowing the exception being handled lets the catch clauses below sort it by type. With
      // no exception being handled, this rethrow calls std::terminate.
      throw;
    } catch (const EOleError& error) {
      SetErrorDescription(error.Message(), error.Source().isEmpty() ? source : error.Source(),
                          static_cast<DWORD>(error.HelpContext()));
      // A code that is not a failure cannot report one, so an EOleError carrying S_OK or S_FALSE
      // returns E_UNEXPECTED.
      return FAILED(error.ErrorCode()) ? error.ErrorCode() : E_UNEXPECTED;
    } catch (const Exception& error) {
      SetErrorDescription(error.Message(), source, static_cast<DWORD>(error.HelpContext()));
    } catch (const std::exception& error) {
      // Any other standard exception keeps its what() text, read as UTF-8; every exception except
      // EOleError returns E_UNEXPECTED.
      SetErrorDescription(QString::fromUtf8(error.what()), source);
    } catch (...) {
      SetErrorDescription(HResultText(E_UNEXPECTED), source);
    }
  } catch (...) {
    // Setting the description failed (no memory): the code alone must do.
  }
  return E_UNEXPECTED;
}

void OleCheck(HRESULT hr) {
  if (SUCCEEDED(hr)) {
    return;
  }
  ComPtr<IErrorInfo> info;
  QString message = HResultText(hr);
  QString source;
  DWORD helpContext = 0;
  // Consumes the error object the failing callee left; without one, the message is HResultText and
  // the source stays empty.
  if (GetErrorInfo(0, info.Out()) == S_OK) {
    Bstr description;
    Bstr origin;
    info->GetDescription(description.Out());
    info->GetSource(origin.Out());
    info->GetHelpContext(&helpContext);
    // An empty description keeps the text for the code.
    if (description.Length() > 0) {
      message = description.ToQString();
    }
    source = origin.ToQString();
  }
  // Carries the original hr, so a SafeCall further out returns the same code; a
  // CONNECT_E_NOCONNECTION, for example, comes back unchanged.
  throw EOleError(message, hr, source, static_cast<int>(helpContext));
}

}  // namespace tallyfox::com
