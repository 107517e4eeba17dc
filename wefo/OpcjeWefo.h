#pragma once
// The e-invoice pages of the host's options dialog, scope "USTAW": how the
// company talks to the national system (environment, remembered token,
// certificate files, the state of the API client's session), and the
// accounting office's own certificate files.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Rdzen.h"

class OpcjeWefo : public OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  // Rows: three always, one for the environment while diagnostics are on,
  // one notice in the network edition or the two certificate blocks (two
  // more lines for a company kept by an office), seven for the application
  // and the connection.
  static int count();
  int Count() const override { return count(); }
  std::string Scope() const override { return "USTAW"; }
  void tworzPola(int& y) override;
  void wczytaj() override;
  bool poprawnie() override;
  // False when the token could not be stored (the page has told why).
  bool zapisz() override;
  void enable() override;
  void disable(bool b = false) override;
  void odswiez();
  void zmianaSrodowiska();
  bool rozpocznij();
  void zakoncz();

  // Slots 1 to 12 (0 unused): 1-4 the connection, 6 the environment, 8-11
  // the certificate files, 12 the token; 5 and 7 stay empty.
  enum Slot : int {
    Adres = 1,
    Identyfikator = 2,
    Kod = 3,
    Opis = 4,
    Srodowisko = 6,
    CertyfikatUwierzytelnienia = 8,
    KluczUwierzytelnienia = 9,
    CertyfikatOffline = 10,
    KluczOffline = 11,
    Token = 12,
  };
  std::array<std::shared_ptr<::Pole>, 13> Pole;
  std::shared_ptr<HyperLacze> oHyperLacze;
  std::shared_ptr<Napis> oNapis;
  std::shared_ptr<PrzyciskZIkona> oRozpocznij;
  std::shared_ptr<PrzyciskZIkona> oZakoncz;

 private:
  std::string srodowiskoStrony() const;
  // The token as loaded: one this user's key cannot open loads empty and
  // must not be erased by a save that did not touch the field.
  std::string tokenWczytany_;
};

class OpcjeWefoCertyfikatyBiura : public OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  static int count() { return 10; }
  int Count() const override { return count(); }
  std::string Scope() const override { return "USTAW"; }
  void tworzPola(int& y) override;
  void wczytaj() override;
  bool poprawnie() override { return true; }
  bool zapisz() override;

  // Slots 1 to 4 (0 unused), in the order of the e-invoice page's certificate files.
  enum Slot : int {
    CertyfikatUwierzytelnienia = 1,
    KluczUwierzytelnienia = 2,
    CertyfikatOffline = 3,
    KluczOffline = 4,
  };
  std::array<std::shared_ptr<::Pole>, 5> Pole;
};

// The pages of this library by name, made inside an options dialog;
// nullptr for a name that is none of them.
std::shared_ptr<OpcjeCustom> UtworzStroneOpcjiWefo(OknoOpcji& okno, std::string_view nazwa);
std::vector<std::string> NazwyStronOpcjiWefo();
