#pragma once
// krwBaseDllReg: the registration frame every plug-in carries. FClassDll is
// the plug-in's report class, written once while the library loads; the
// exports ClassDll and Imprimir read it.
//
// A deliverable's library main registers its class with
//   KRW_REGISTRAR_CLASSE(TkrolORRelacaoCalculo);
// The macro only names the class; the frame stores it in FClassDll from its
// own load-time initialiser, which runs after every other static initialiser
// of the library: add_report_plugin() puts the frame's object last on the
// link line, and the loader runs a library's initialisers in link order. A
// plug-in that never uses the macro loads with FClassDll null.
#include <cstdint>

#include "report/Engine.h"

#define KRW_EXPORT extern "C" __attribute__((visibility("default")))

namespace krwBaseDllReg {

using TkrwBaseDllClass = Krwbasedll::TkrwBaseDllClass;

// Null until the library's load-time registration; never cleared.
extern const TkrwBaseDllClass* FClassDll;

// Defined by KRW_REGISTRAR_CLASSE in the deliverable's main file; absent
// (weak, null) in a library that registers nothing.
const TkrwBaseDllClass* ClasseRegistrada() __attribute__((weak));

}  // namespace krwBaseDllReg

KRW_EXPORT const Krwbasedll::TkrwBaseDllClass* ClassDll();
KRW_EXPORT void Imprimir(intptr_t report);

#define KRW_REGISTRAR_CLASSE(T)                                                   \
  const ::krwBaseDllReg::TkrwBaseDllClass* krwBaseDllReg::ClasseRegistrada() { \
    return &::Krwbasedll::ClassOf<T>(#T);                                        \
  }                                                                               \
  static_assert(true, "")
