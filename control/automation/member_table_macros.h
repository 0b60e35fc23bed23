#pragma once
// Expansions of the automation member table (automation_members.h). A row
// is
//   X(DISPID, KIND, NAME, FAILURE, OPERATION, PARAMETER...)
// KIND: Method (no result), Function (a method with a result), Get, Put;
// FAILURE: Raises (a failure reaches the caller as a failing HRESULT),
// Shows or ShowsTakeoffHelp (a failure is shown in a message box with help
// context 0 or 376 and the member succeeds); OPERATION: the control form's
// operation the member forwards to; each PARAMETER is (DIRECTION, TYPE,
// NAME) with DIRECTION In, InOut or Retval (the logical result, last).

// Applies `m` to each parenthesised argument, separating the results with
// commas.
#define TALLYFOX_FOR_EACH(m, ...) __VA_OPT__(TALLYFOX_EXPAND(TALLYFOX_FOR_EACH_STEP(m, __VA_ARGS__)))
#define TALLYFOX_FOR_EACH_STEP(m, first, ...) \
  m first __VA_OPT__(, TALLYFOX_FOR_EACH_AGAIN TALLYFOX_PARENS(m, __VA_ARGS__))
#define TALLYFOX_FOR_EACH_AGAIN() TALLYFOX_FOR_EACH_STEP
#define TALLYFOX_PARENS ()
#define TALLYFOX_EXPAND(...) TALLYFOX_EXPAND4(TALLYFOX_EXPAND4(TALLYFOX_EXPAND4(TALLYFOX_EXPAND4(__VA_ARGS__))))
#define TALLYFOX_EXPAND4(...) TALLYFOX_EXPAND1(TALLYFOX_EXPAND1(TALLYFOX_EXPAND1(TALLYFOX_EXPAND1(__VA_ARGS__))))
#define TALLYFOX_EXPAND1(...) __VA_ARGS__

// The vtable name of a member: get_NAME and put_NAME for a property.
#define TALLYFOX_MEMBER_CPP_NAME(kind, name) TALLYFOX_MEMBER_CPP_NAME_##kind(name)
#define TALLYFOX_MEMBER_CPP_NAME_Method(name) name
#define TALLYFOX_MEMBER_CPP_NAME_Function(name) name
#define TALLYFOX_MEMBER_CPP_NAME_Get(name) get_##name
#define TALLYFOX_MEMBER_CPP_NAME_Put(name) put_##name

// One parameter declared in the vtable method: in/out and the result are
// pointers.
#define TALLYFOX_PARAM_DECL(direction, type, name) TALLYFOX_PARAM_TYPE_##direction(type) name
#define TALLYFOX_PARAM_TYPE_In(type) type
#define TALLYFOX_PARAM_TYPE_InOut(type) type*
#define TALLYFOX_PARAM_TYPE_Retval(type) type*

#define TALLYFOX_PARAM_NAME(direction, type, name) name
