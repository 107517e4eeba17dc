#include "OpcjeImportowaniaFormatow.h"

#include "ksiegi/entry/OpcjeWpisu.h"
#include "ksiegi/import/readers/PlikWapro.h"
#include "platform/Funkcje.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/vuvaroza/NIP.h"

namespace {
constexpr int kWiersz = 30, kXPola = 260;

template <class T>
std::shared_ptr<T> wiersz(Kontrolka* strona, int y, const std::string& napis, const std::string& nazwa, std::shared_ptr<T> p) {
  Nowy<Napis>(strona, Punkt{10, y}, napis, Rozmiar{kXPola - 15, 20})->create();
  p->nazwa = nazwa;
  p->etykieta = napis;
  p->create();
  return p;
}
}  // namespace

void OpcjeImportowaniaFormatow::tworzPola(int& y) {
  y = header(y, "Importowanie – formaty plików");
  oErpKod = wiersz(this, y, "Strona kodowa plików Comarch ERP Klasyka", "ERP_KOD",
                   Nowy<PoleZwijane>(this, Punkt{kXPola, y}, Rozmiar{280, 20}));
  oErpKod->addItem("rozpoznawana w każdym pliku", Wartosc(0));
  oErpKod->addItem("Windows-1250", Wartosc(1));
  oErpKod->addItem("Mazovia", Wartosc(2));
  y -= kWiersz;
  oEppSymb = wiersz(this, y, "Rodzaje dokumentów EDI++ (oddzielone |)", "EPP_SYMB",
                    Nowy<PoleTekstowe>(this, Punkt{kXPola, y}, Rozmiar{280, 20}, 120));
  y -= kWiersz;
  oEppNumDok = wiersz(this, y, "Pole nagłówka EDI++ z numerem", "EPP_NUMDOK", Nowy<PoleLiczby>(this, Punkt{kXPola, y}, Rozmiar{60, 20}));
  oEppNumDok->Ustaw(3, 0);
  oEppNumDok->ukryjZero = true;
  y -= kWiersz;
  // A check box carries its own caption, as on the other pages.
  oEppPref = Nowy<PoleZaznaczenia>(this, Punkt{10, y}, "Numer EDI++ poprzedzony rodzajem", Rozmiar{kXPola + 100, 20});
  oEppPref->nazwa = "EPP_PREF";
  oEppPref->etykieta = oEppPref->napis();
  oEppPref->create();
  y -= kWiersz;
  oWaproNip = wiersz(this, y, "NIP-y firm z opisem WAPRO z wyróżnika", PlikWapro::KluczNIPowOpisu,
                     Nowy<PoleTekstowe>(this, Punkt{kXPola, y}, Rozmiar{280, 20}, 250));
  y -= kWiersz;
}

void OpcjeImportowaniaFormatow::wczytaj() {
  auto u = BiezaceUstawieniaFirmy();
  if (!u) return;
  const int kod = static_cast<int>(u->pole("ERP_KOD").calkowitaLub(0));
  oErpKod->UstawDana(Wartosc(kod == 1 || kod == 2 ? kod : 0));
  oEppSymb->UstawDana(Wartosc(AllTrim(u->pole("EPP_SYMB").tekstLub(""))));
  oEppNumDok->UstawDana(Wartosc(u->pole("EPP_NUMDOK").liczbaLub(Liczba(0))));
  oEppPref->UstawDana(Wartosc(u->pole("EPP_PREF").logicznaLub(false)));
  IniFile ini;
  ini.load(OpcjeWpisu::PlikUstawien());
  oWaproNip->UstawDana(Wartosc(AllTrim(ini.get(SekcjaImportu, PlikWapro::KluczNIPowOpisu))));
}

bool OpcjeImportowaniaFormatow::poprawnie() {
  // The reader compares the company's NIP as it is written: a wrong one would never match.
  for (const auto& n : Podziel(StrTran(AllTrim(oWaproNip->PobierzDana().tekstLub("")), ";", ","), ",")) {
    if (AllTrim(n).empty()) continue;
    if (std::string b = NIP::sprawdz(AllTrim(n)); !b.empty()) {
      Niepowodzenie(b);
      oWaproNip->setInputFocus();
      return false;
    }
  }
  return true;
}

bool OpcjeImportowaniaFormatow::zapisz() {
  auto u = BiezaceUstawieniaFirmy();
  if (!u || !u->zapisz({{"ERP_KOD", Wartosc(oErpKod->PobierzDana().calkowitaLub(0))},
                        {"EPP_SYMB", Wartosc(AllTrim(oEppSymb->PobierzDana().tekstLub("")))},
                        {"EPP_NUMDOK", Wartosc(oEppNumDok->PobierzDana().liczbaLub(Liczba(0)))},
                        {"EPP_PREF", Wartosc(oEppPref->PobierzDana().logicznaLub(false))}})) {
    Niepowodzenie("Nie można zapisać ustawień importu – rekord jest używany na innym stanowisku.");
    return false;
  }
  IniFile ini;
  ini.load(OpcjeWpisu::PlikUstawien());
  ini.update(SekcjaImportu, PlikWapro::KluczNIPowOpisu, AllTrim(oWaproNip->PobierzDana().tekstLub("")));
  ini.save(OpcjeWpisu::PlikUstawien());
  return true;
}
