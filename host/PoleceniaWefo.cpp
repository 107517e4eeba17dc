#include "PoleceniaWefo.h"

#include <iostream>

#include "Ustawienia.h"
#include "platform/Host.h"
#include "platform/funkcje/Diagnostyka.h"
#include "wefo/KlientWefo.h"
#include "wefo/Wefo.h"
#include "wefo/ZadaniaWefo.h"
#include "wefo/WefoCertyfikaty.h"
#include "wefo/WizualizacjaFaktury.h"
#include "wefo/invoice/FA_VAT.h"
#include "platform/runtime/Bledy.h"

namespace {
const char kUzycie[] =
    "Użycie: wefo token ustaw|usun --katalog FOLDER | wefo certyfikat dodaj|usun|lista [CEL RODZAJ [PLIK]] --katalog FOLDER [--biuro FOLDER] | "
    "wefo numer-sprawdz NUMER [--katalog FOLDER] | wefo zaloguj [--srodowisko test|demo|prod] --katalog FOLDER | "
    "wefo stan --katalog FOLDER | wefo wyslij PLIK.xml ... --katalog FOLDER | wefo upo NUMER-SESJI --katalog FOLDER | "
    "wefo pobierz --od DD.MM.RRRR --do DD.MM.RRRR [--rodzaj zakup|sprzedaz] --katalog FOLDER | wefo czytaj PLIK.xml --katalog FOLDER | "
    "wefo wizualizacja PLIK.xml --katalog FOLDER --pdf PLIK.";


// The two purposes and two kinds the store keeps, as the user may type them.
std::string cel(const std::string& s) {
  std::string l = Lower(s);
  if (l == "uwierzytelnienie") return "Uwierzytelnienie";
  if (l == "offline") return "Offline";
  throw BladWykonania("Podaj cel certyfikatu: uwierzytelnienie albo offline, podano: \"" + s + "\".");
}

std::string rodzaj(const std::string& s) {
  std::string l = Lower(s);
  if (l == "crt" || l == "key") return l;
  throw BladWykonania("Podaj rodzaj pliku: crt albo key, podano: \"" + s + "\".");
}

int token(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2 || (w.slowa[1] != "ustaw" && w.slowa[1] != "usun")) throw BladWykonania(kUzycie);
  OtworzFirmeHosta(w);
  if (w.slowa[1] == "usun") {
    if (!Wefo::ustawToken("")) return 1;
    out << "Usunięto zapamiętany token autoryzacyjny.\n";
    return 0;
  }
  // The token comes on standard input: a command line is seen by every user of the machine.
  std::string t;
  std::getline(std::cin, t);
  t = AllTrim(t);
  if (t.size() != 116) throw BladWykonania("Token powinien mieć długość 116 znaków");
  if (!Wefo::ustawToken(t)) return 1;
  out << "Zapisano token autoryzacyjny.\n";
  return 0;
}

int certyfikat(const WywolanieHosta& w, std::ostream& out) {
  bool dodaj = w.slowa.size() == 5 && w.slowa[1] == "dodaj";
  bool usun = w.slowa.size() == 4 && w.slowa[1] == "usun";
  if (!dodaj && !usun && !(w.slowa.size() == 2 && w.slowa[1] == "lista")) throw BladWykonania(kUzycie);
  OtworzFirmeHosta(w);
  bool biuro = w.ma("biuro");
  if (biuro) Host().ustawZmienna("KatalogBiura", Wartosc(w.opcja("biuro")));
  if (dodaj) {
    std::string c = cel(w.slowa[2]), r = rodzaj(w.slowa[3]);
    if (!WefoCertyfikaty::zapisz(c, r, "", biuro, w.slowa[4])) return 1;
    out << "Zapisano " << WefoCertyfikaty::sciezkaCertyfikatu(c, r, "", biuro).string() << "\n";
    return 0;
  }
  // A pair is renewed by removing one half first: neither half is saved beside the other one's old partner.
  if (usun) {
    std::string c = cel(w.slowa[2]), r = rodzaj(w.slowa[3]);
    if (!WefoCertyfikaty::usun(c, r, "", biuro)) return 1;
    out << "Usunięto " << WefoCertyfikaty::sciezkaCertyfikatu(c, r, "", biuro).string() << "\n";
    return 0;
  }
  for (const char* c : {"Uwierzytelnienie", "Offline"})
    for (const char* r : {"crt", "key"}) {
      std::string p = WefoCertyfikaty::wczytaj(c, r, "", biuro);
      out << c << "." << r << ": " << (p.empty() ? "brak" : p) << "\n";
    }
  return 0;
}

int numer(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania(kUzycie);
  std::string blad = Wefo::bladNumeru(w.slowa[1]);
  if (!blad.empty()) {
    out << blad << "\n";
    return 1;
  }
  out << "Numer Wefo jest poprawny.\n";
  if (w.ma("katalog")) {
    OtworzFirmeHosta(w);
    out << (Wefo::naPodstawieNumeruStwierdzamZeJestToSprzedaz(w.slowa[1]) ? "Faktura sprzedaży firmy.\n" : "Faktura zakupu firmy.\n");
  }
  return 0;
}

// The environments as the user names them on the command line.
std::string srodowisko(const std::string& s) {
  std::string l = Lower(s);
  if (l == "prod") return HostProdukcjiWefo;
  if (l == "test" || l == "demo") {
    // Outside diagnostics every call of the client goes to production: the
    // user would be signed in there, not where asked.
    if (!Diagnostyka::wlaczona())
      throw BladWykonania("Środowisko " + l + " jest dostępne tylko z włączoną diagnostyką: dodaj opcję --diagnostyka.");
    return l == "test" ? HostTestuWefo : HostDemoWefo;
  }
  throw BladWykonania("Podaj środowisko: test, demo albo prod, podano: \"" + s + "\".");
}

// The company's client, made afresh as the desktop program makes it when a
// company opens. A session lives in the library, so one signed in earlier
// in this process is found again.
void klientFirmy(const WywolanieHosta& w) {
  OtworzFirmeHosta(w);
  if (!KlientWefo::zadeklarowany()) Wefo::inicjalizujZmienne();
  Wefo::inicjalizuj();
}

// The sign-in dialogs are worked from standard input, as the window command
// works its window; the token typed there is seen by no other user.
int zaloguj(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1) throw BladWykonania(kUzycie);
  std::string host = w.ma("srodowisko") ? srodowisko(w.opcja("srodowisko")) : "";
  klientFirmy(w);
  bool ok;
  {
    OknaZWejscia okna(std::cin, out);
    ok = KlientWefo::zaloguj(host);
  }
  out << KlientWefo::stan().tekst();
  // The host closes with the command, and with it the session it opened.
  Wefo::zakoncz(true);
  return ok ? 0 : 1;
}

int stan(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1) throw BladWykonania(kUzycie);
  klientFirmy(w);
  out << KlientWefo::stan().tekst();
  return 0;
}

// ---------------------------------------------------------------- sending, receipts, downloading

// The sign-in the jobs may need is worked from standard input, as zaloguj's.
int wyslij(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() < 2) throw BladWykonania(kUzycie);
  klientFirmy(w);
  bool ok;
  {
    OknaZWejscia okna(std::cin, out);
    ok = ZadaniaWefo::wyslijPliki(std::vector<std::string>(w.slowa.begin() + 1, w.slowa.end()), out);
  }
  Wefo::zakoncz(true);
  return ok ? 0 : 1;
}

int upo(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania(kUzycie);
  klientFirmy(w);
  bool ok;
  {
    OknaZWejscia okna(std::cin, out);
    ok = ZadaniaWefo::zapiszUpo(w.slowa[1], out);
  }
  Wefo::zakoncz(true);
  return ok ? 0 : 1;
}

int pobierz(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1 || !w.ma("od") || !w.ma("do")) throw BladWykonania(kUzycie);
  const std::string rodzaj = Lower(w.opcja("rodzaj", "zakup"));
  if (rodzaj != "zakup" && rodzaj != "sprzedaz")
    throw BladWykonania("Podaj rodzaj faktur: zakup albo sprzedaz, podano: \"" + w.opcja("rodzaj") + "\".");
  klientFirmy(w);
  const Data od = DataOpcji(w, "od"), do_ = DataOpcji(w, "do");
  bool ok;
  {
    OknaZWejscia okna(std::cin, out);
    ok = ZadaniaWefo::pobierzFaktury(rodzaj == "zakup", od, do_, out);
  }
  Wefo::zakoncz(true);
  return ok ? 0 : 1;
}

// ---------------------------------------------------------------- reading a received invoice

// The import fields of a received invoice, as the import would stage them.
int czytaj(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2 || !w.ma("katalog")) throw BladWykonania(kUzycie);
  auto firma = OtworzFirmeHosta(w);
  std::string komunikat;
  std::optional<ListaImportu> lista;
  try {
    lista = FA_VAT::importujPlik(w.slowa[1], &komunikat);
  } catch (const BladDanych& e) {
    throw BladWykonania("Nie wczytano pliku " + w.slowa[1] + ".\n\n" + e.what());
  }
  if (!lista) throw BladWykonania(komunikat);
  // Nothing to stage: the reader has told the user why (FA(1)).
  if (lista->empty()) return 1;
  out << OpisImportu(*lista);
  return 0;
}

// What the printout's codes carry, on the console: a printout without one says so.
void wypiszKody(const DaneWizualizacji& d, std::ostream& out) {
  if (d.kody.empty()) out << "Wizualizacja nie ma kodu weryfikującego.\n";
  for (const auto& k : d.kody) out << "Kod weryfikujący " << k.podpis << ": " << k.tresc << "\n";
}

// An invoice file laid out as the buyer sees it, with the code of its own bytes.
int wizualizacja(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2 || !w.ma("katalog")) throw BladWykonania(kUzycie);
  klientFirmy(w);
  auto d = DaneWizualizacjiPliku(w.slowa[1]);
  DrukujWizualizacjeFaktury(d.xml, d.nrWefo, d.kody);
  wypiszKody(d, out);
  return 0;
}

}  // namespace

int WizualizacjaFakturyHosta(const KluczDokumentu& k, std::ostream& out) {
  if (!KlientWefo::zadeklarowany()) Wefo::inicjalizujZmienne();
  Wefo::inicjalizuj();
  auto d = DaneWizualizacjiFaktury(k);
  DrukujWizualizacjeFaktury(d.xml, d.nrWefo, d.kody);
  wypiszKody(d, out);
  return 0;
}

int PolecenieWefo(const WywolanieHosta& w, std::ostream& out) {
  std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "token") return token(w, out);
  if (co == "certyfikat") return certyfikat(w, out);
  if (co == "numer-sprawdz") return numer(w, out);
  if (co == "zaloguj") return zaloguj(w, out);
  if (co == "stan") return stan(w, out);
  if (co == "wyslij") return wyslij(w, out);
  if (co == "upo") return upo(w, out);
  if (co == "pobierz") return pobierz(w, out);
  if (co == "czytaj") return czytaj(w, out);
  if (co == "wizualizacja") return wizualizacja(w, out);
  throw BladWykonania(kUzycie);
}
