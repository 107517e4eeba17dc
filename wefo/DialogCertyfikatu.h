#pragma once
// The window that asks for a system certificate, its private key and the
// key's password, as both the sign-in and the offline signature ask: the
// three fields from the top of a window of the given height, the link to
// the taxpayer application and "OK" / "Anuluj" at the bottom. The password
// is kept as typed: blanks around it belong to it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/rdzen/Ikony.h"

class Kontrolka;
class Okno;
class Pole;
class PrzyciskZIkona;
struct Punkt;
struct Rozmiar;

struct DaneCertyfikatu {
  std::string certyfikat, klucz, haslo;
};

struct OpisDialoguCertyfikatu {
  std::string tytul;
  int wysokosc = 170;
  std::string certyfikat, klucz;  // the files the fields start with
  std::string aplikacja;          // where the link leads
};

// The files and the password; nullopt when the dialog was cancelled.
std::optional<DaneCertyfikatu> DialogCertyfikatu(const OpisDialoguCertyfikatu& opis);

// The check behind its "OK": the password, or nullopt after the message for
// the first empty field, which gets the focus (the dialog stays open).
std::optional<std::string> SprawdzDialogCertyfikatu(Okno& okno, Pole& certyfikat, Pole& klucz, Pole& haslo);

// A button of the module's dialogs; its action runs inside the event
// boundary, so a failure is told and the dialog stays.
std::shared_ptr<PrzyciskZIkona> PrzyciskDialogu(Kontrolka* rodzic, const Punkt& p, const Rozmiar& r, const char* napis, ikony::Ikona ikona,
                                                int skrot, std::function<void()> f);
