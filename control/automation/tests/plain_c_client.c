/* A client of the control written in plain C, as any program that follows
   COM's calling sequence is: its own declarations of GUID, VARIANT, BSTR and
   DISPPARAMS and of the interfaces as tables of function pointers, no header
   of this project, linked with nothing but the C library: no Qt until the
   control library brings it. It loads the control library, finds the COM
   runtime's C exports (CoInitializeEx, SysAllocString, ...) in the process
   where the library brought them, joins the single-threaded apartment, gets
   the class object, creates the control and runs a count on the tablet the
   environment names, with the calls an add-in makes before a takeoff.

     plain_c_client CONTROL_LIBRARY EXPECTED_COUNT

   Prints the result code and the count; exits 0 when the takeoff was
   accepted (code 1) with the expected count. */

#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <uchar.h>

typedef int32_t HRESULT;
typedef char16_t OLECHAR;
typedef OLECHAR* BSTR;

typedef struct {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
} GUID;

typedef struct {
  uint16_t vt;
  uint16_t reserved[3];
  union {
    int32_t lVal;
    double dblVal;
    BSTR bstrVal;
    void* byref;
    void* record[2];
  } value;
} VARIANT;

typedef struct {
  VARIANT* args; /* last argument first */
  int32_t* namedIds;
  uint32_t argCount;
  uint32_t namedCount;
} DISPPARAMS;

/* IClassFactory. */
typedef struct ClassFactory ClassFactory;
typedef struct {
  HRESULT (*QueryInterface)(ClassFactory* self, const GUID* iid, void** object);
  uint32_t (*AddRef)(ClassFactory* self);
  uint32_t (*Release)(ClassFactory* self);
  HRESULT (*CreateInstance)(ClassFactory* self, void* outer, const GUID* iid, void** object);
  HRESULT (*LockServer)(ClassFactory* self, int32_t lock);
} ClassFactoryVtbl;
struct ClassFactory {
  const ClassFactoryVtbl* vtbl;
};

/* IITallyfox_IF: IDispatch's seven slots, then the members in order; the
   client needs only the first three takeoffs. */
typedef struct Control Control;
typedef struct {
  HRESULT (*QueryInterface)(Control* self, const GUID* iid, void** object);
  uint32_t (*AddRef)(Control* self);
  uint32_t (*Release)(Control* self);
  HRESULT (*GetTypeInfoCount)(Control* self, uint32_t* count);
  HRESULT (*GetTypeInfo)(Control* self, uint32_t index, uint32_t locale, void** info);
  HRESULT (*GetIDsOfNames)(Control* self, const GUID* iid, OLECHAR** names, uint32_t count, uint32_t locale,
                           int32_t* ids);
  HRESULT (*Invoke)(Control* self, int32_t id, const GUID* iid, uint32_t locale, uint16_t flags,
                    DISPPARAMS* params, VARIANT* result, void* exception, uint32_t* argError);
  HRESULT (*digitize_Area)(Control* self, double* area, int32_t* result);
  HRESULT (*digitize_ContLen)(Control* self, double* length, int32_t* result);
  HRESULT (*digitize_Count)(Control* self, double* count, int32_t* result);
} ControlVtbl;
struct Control {
  const ControlVtbl* vtbl;
};

/* The COM runtime's exports. */
static HRESULT (*CoInitializeEx)(void* reserved, uint32_t flags);
static void (*CoUninitialize)(void);
static BSTR (*SysAllocString)(const OLECHAR* text);
static void (*SysFreeString)(BSTR text);

static const GUID kNullGuid = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
static const GUID kIClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
static const GUID kControlClsid = {0x259EB433, 0x2699, 0x4D2C, {0xA2, 0x52, 0x90, 0x1C, 0x33, 0x02, 0x02, 0x69}};
static const GUID kControlIid = {0xAEC3B22A, 0xEB0D, 0x4E89, {0x9E, 0x13, 0x66, 0xF7, 0x38, 0x5E, 0xF1, 0xB1}};

enum { kApartmentThreaded = 2, kVtBstr = 8, kMethod = 1, kPropertyPut = 4 };
enum { kDispidLoad = 0xE7, kDispidSRC = 0xC9, kDispidPropertyPut = -3 };

/* A count cell B2 of Sheet1 without points, at 1" = 1' (factor 12). */
static const OLECHAR kCountCell[] =
    u"//Drawing Data//\r\n1,Sheet1=1,1\"=1',12,,XL\r\n"
    u"2,B2=0,0,0,0,255,2,3,0,1,0,1\"=1',12,1,0,1,0,1,0,0,,0\r\n";

/* Sets `function` to the library's export `name`; false when there is none. */
static int Find(void* library, const char* name, void* function) {
  void* found = dlsym(library, name);
  memcpy(function, &found, sizeof found);
  if (found == NULL) fprintf(stderr, "plain_c_client: no export %s\n", name);
  return found != NULL;
}

static int Failed(const char* step, HRESULT hr) {
  fprintf(stderr, "plain_c_client: %s failed: 0x%08X\n", step, (unsigned)hr);
  return 1;
}

/* Invokes a method or puts a property with one text argument. */
static HRESULT InvokeWithText(Control* control, int32_t id, uint16_t flags, const OLECHAR* text) {
  VARIANT argument;
  memset(&argument, 0, sizeof argument);
  argument.vt = kVtBstr;
  argument.value.bstrVal = SysAllocString(text);
  int32_t named = kDispidPropertyPut;
  DISPPARAMS params = {&argument, &named, 1, flags == kPropertyPut ? 1u : 0u};
  uint32_t argError = 0;
  const HRESULT hr = control->vtbl->Invoke(control, id, &kNullGuid, 0, flags, &params, NULL, NULL, &argError);
  SysFreeString(argument.value.bstrVal);
  return hr;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: plain_c_client CONTROL_LIBRARY EXPECTED_COUNT\n");
    return 2;
  }
  const double expected = atof(argv[2]);
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "plain_c_client: %s\n", dlerror());
    return 1;
  }
  HRESULT (*getClassObject)(const GUID*, const GUID*, void**) = NULL;
  if (!Find(library, "CoInitializeEx", &CoInitializeEx) || !Find(library, "CoUninitialize", &CoUninitialize) ||
      !Find(library, "SysAllocString", &SysAllocString) || !Find(library, "SysFreeString", &SysFreeString) ||
      !Find(library, "DllGetClassObject", &getClassObject)) {
    return 1;
  }
  HRESULT hr = CoInitializeEx(NULL, kApartmentThreaded);
  if (hr != 0) return Failed("CoInitializeEx", hr);
  ClassFactory* factory = NULL;
  hr = getClassObject(&kControlClsid, &kIClassFactory, (void**)&factory);
  if (hr != 0) return Failed("DllGetClassObject", hr);
  Control* control = NULL;
  hr = factory->vtbl->CreateInstance(factory, NULL, &kControlIid, (void**)&control);
  if (hr != 0) return Failed("CreateInstance", hr);

  /* The add-in's order: the cell first, then its stored geometry. */
  hr = InvokeWithText(control, kDispidSRC, kPropertyPut, u"Sheet1!$B$2");
  if (hr != 0) return Failed("SRC", hr);
  hr = InvokeWithText(control, kDispidLoad, kMethod, kCountCell);
  if (hr != 0) return Failed("Load", hr);
  double count = -1;
  int32_t code = 0;
  hr = control->vtbl->digitize_Count(control, &count, &code);
  if (hr != 0) return Failed("digitize_Count", hr);
  printf("code %d count %g\n", (int)code, count);

  control->vtbl->Release(control);
  factory->vtbl->Release(factory);
  CoUninitialize();
  return code == 1 && count == expected ? 0 : 1;
}
