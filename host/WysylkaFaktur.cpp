#include "WysylkaFaktur.h"

#include <iostream>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "wefo/KlientWefo.h"
#include "wefo/Wefo.h"
#include "wefo/WysylkaWefo.h"
#include "wefo/WysylkaZaznaczonych.h"

namespace {

KluczDokumentu klucz(const std::string& e) {
  auto k = FakturySprzedazy::kluczZEtykiety(e);
  if (!k) throw BladWykonania("\"" + e + "\" nie jest numerem dokumentu (np. FA 1/03/2024).");
  if (!WysylkaWefo::stan(*k)) throw BladWykonania("Nie ma faktury " + k->etykieta() + ".");
  return *k;
}

// The company's client as the desktop makes it when a company opens; a
// sign-in it asks for is worked from standard input, and the session ends
// with the command when the company asks for that.
struct KlientPolecenia {
  KlientPolecenia() {
    if (!KlientWefo::zadeklarowany()) Wefo::inicjalizujZmienne();
    Wefo::inicjalizuj();
    if (!KlientWefo::obiekt()) throw BladWykonania(KlientWefo::Niedostepny);
  }
  ~KlientPolecenia() { Wefo::zakoncz(); }
};

std::string jednaLinia(std::string t) { return AllTrim(StrTran(StrTran(t, "\r\n", " "), "\n", " ")); }

}  // namespace

int FakturaWyslij(const WywolanieHosta& w, std::ostream& out) {
  const bool zaznaczone = w.ma("zaznaczone");
  if (!zaznaczone && w.slowa.size() != 2)
    throw BladWykonania("Podaj numer faktury: faktura wyslij --katalog FOLDER \"FA 1/03/2026\" albo faktura wyslij --katalog FOLDER "
                        "--zaznaczone [\"FA 1/03/2026\" …] [--interaktywnie].");
  std::vector<KluczDokumentu> klucze;
  for (size_t i = 1; i < w.slowa.size(); ++i) klucze.push_back(klucz(w.slowa[i]));
  if (zaznaczone && klucze.empty()) {
    // Nothing named: every invoice of the year not yet in the system, as the list marks them all.
    for (const auto& f : FakturySprzedazy::lista())
      if (f.wefoRef.empty()) klucze.push_back(f.klucz);
    if (klucze.empty()) throw BladWykonania("Brak faktur sprzedaży roku " + std::to_string(RokKsiegowy()) + " do wysłania do Wefo.");
  }
  KlientPolecenia klient;
  OknaZWejscia okna(std::cin, out);
  if (!zaznaczone) {
    const KluczDokumentu& k = klucze.front();
    auto p = WysylkaWefo::wyslijDokument(k);
    auto s = WysylkaWefo::stan(k);
    if (!p || !s) {
      out << "Faktura " << k.etykieta() << " nie została wysłana do Wefo.\n";
      return 1;
    }
    out << "Faktura " << AllTrim(s->faktura) << " (" << k.etykieta() << "): sesja " << s->sesRef << ", numer referencyjny " << s->refNum
        << ", status " << WysylkaWefo::kod3(p->kod) << " " << jednaLinia(p->opis) << "\n";
    if (p->numer.empty()) {
      out << "Faktura nie otrzymała numeru Wefo.\n";
      return 1;
    }
    out << "Numer Wefo: " << p->numer << "\n";
    return 0;
  }
  auto wiersze = WysylkaZaznaczonych::wyslij(klucze, !w.ma("interaktywnie"));
  if (!wiersze) {
    out << "Faktury nie zostały wysłane do Wefo.\n";
    return 1;
  }
  // The summary of the sending, one invoice a line.
  out << "Podsumowanie wysyłki do Wefo\n";
  if (!wiersze->empty()) out << "Numer referencyjny sesji: " << wiersze->front().sesja << "\n";
  bool wszystkie = true;
  for (const auto& r : *wiersze) {
    out << AllTrim(r.faktura) << " | " << (r.numer.empty() ? "-" : r.numer) << " | " << WysylkaWefo::kod3(r.kod) << " | " << jednaLinia(r.opis)
        << "\n";
    wszystkie = wszystkie && !r.numer.empty();
  }
  return wszystkie ? 0 : 1;
}

int FakturaUpo(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer faktury: faktura upo --katalog FOLDER --pdf PLIK \"FA 1/03/2026\".");
  const KluczDokumentu k = klucz(w.slowa[1]);
  auto s = WysylkaWefo::stan(k);
  KlientPolecenia klient;
  OknaZWejscia okna(std::cin, out);
  if (WysylkaWefo::upo(s->sesRef, s->refNum)) return 0;
  out << "Nie wydrukowano UPO faktury " << k.etykieta() << ".\n";
  return 1;
}
