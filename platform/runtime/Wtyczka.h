#pragma once
// Libraries loaded when first needed. The code that needs a large outside
// library (poppler, tesseract, pango, libpq, libcurl) lives in a library of its
// own, so that a program that never reads a scan, renders a printout or talks
// to a server does not load them.
#include <string>

// The entry `symbol` of the library `biblioteka` (a file name such as
// "libPlatformaOcrSilnik.so"), looked for beside the library that holds
// `obok` (any function of the caller), then where the loader looks. Loaded
// once; throws BladWykonania, in Polish, when it cannot be loaded.
void* FunkcjaWtyczki(const std::string& biblioteka, const char* symbol, const void* obok);

// The engine a plug-in's entry `symbol` returns (`extern "C" T* symbol()`),
// its library loaded by the first call, once. The plug-ins lie beside the
// project's libraries, found through the one that loads them.
template <class T>
T& SilnikWtyczki(const char* biblioteka, const char* symbol) {
  static T* s = reinterpret_cast<T* (*)()>(FunkcjaWtyczki(biblioteka, symbol, reinterpret_cast<const void*>(&FunkcjaWtyczki)))();
  return *s;
}
