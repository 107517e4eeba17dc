#include "PoleceniaWefo.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "Ustawienia.h"
#include "platform/Host.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/pliki/Pliki.h"
#include "wefo/KlientWefo.h"
#include "wefo/Wefo.h"
#include "wefo/WefoCertyfikaty.h"

namespace {
const char kUzycie[] =
    "Użycie: wefo token ustaw|usun --katalog FOLDER | wefo certyfikat dodaj|lista [CEL RODZAJ PLIK] --katalog FOLDER [--biuro FOLDER] | "
    "wefo numer-sprawdz NUMER [--katalog FOLDER] | wefo zaloguj [--srodowisko test|demo|prod] --katalog FOLDER | "
    "wefo stan --katalog FOLDER | wefo wyslij PLIK.xml ... --katalog FOLDER | wefo upo NUMER-SESJI --katalog FOLDER | "
    "wefo pobierz --od DD.MM.RRRR --do DD.MM.RRRR [--rodzaj zakup|sprzedaz] --katalog FOLDER.";
// Polls of one invoice's status before the command gives up waiting.
constexpr int kOdpytan = 60;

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
  if (!dodaj && !(w.slowa.size() == 2 && w.slowa[1] == "lista")) throw BladWykonania(kUzycie);
  OtworzFirmeHosta(w);
  bool biuro = w.ma("biuro");
  if (biuro) Host().ustawZmienna("KatalogBiura", Wartosc(w.opcja("biuro")));
  if (dodaj) {
    std::string c = cel(w.slowa[2]), r = rodzaj(w.slowa[3]);
    if (!WefoCertyfikaty::zapisz(c, r, "", biuro, w.slowa[4])) return 1;
    out << "Zapisano " << WefoCertyfikaty::sciezkaCertyfikatu(c, r, "", biuro).string() << "\n";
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
  // The host closes with the command: the session ends when the company asks for it.
  Wefo::zakoncz();
  return ok ? 0 : 1;
}

int stan(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1) throw BladWykonania(kUzycie);
  klientFirmy(w);
  out << KlientWefo::stan().tekst();
  return 0;
}

// ---------------------------------------------------------------- sending, receipts, downloading

std::string pole(const Wartosc& o, const char* nazwa) { return o.jestObiekt() ? o.obiekt()->wyslij(nazwa).tekstLub("") : ""; }
int kodPola(const Wartosc& o) { return o.jestObiekt() ? o.obiekt()->wyslij("nStatusCode").calkowitaLub(0) : 0; }
// The system's descriptions break lines as CR LF; the console wants LF.
std::string wiersze(std::string t) {
  for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.erase(p, 1);
  return t;
}
std::string trzyCyfry(int kod) {
  char t[8];
  std::snprintf(t, sizeof t, "%03d", kod);
  return t;
}

// Sends the files in one online session and waits for the system's word on each.
int wyslij(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() < 2) throw BladWykonania(kUzycie);
  klientFirmy(w);
  if (!KlientWefo::obiekt()) throw BladWykonania(KlientWefo::Niedostepny);
  std::string kod, wersja;
  std::vector<std::string> pliki(w.slowa.begin() + 1, w.slowa.end());
  for (const auto& p : pliki) {
    if (!std::filesystem::is_regular_file(p)) throw BladWykonania("Nie ma pliku faktury \"" + p + "\".");
    auto f = Wefo::wczytajZPliku(p, true);
    if (!f || f->kodSystemowy.empty()) throw BladWykonania("Plik \"" + p + "\" nie jest fakturą ustrukturyzowaną w znanym schemacie.");
    // One session takes invoices of one form only.
    if (!kod.empty() && (f->kodSystemowy != kod || f->wersjaSchemy != wersja))
      throw BladWykonania("Faktury w różnych schematach (" + kod + " " + wersja + ", " + f->kodSystemowy + " " + f->wersjaSchemy +
                          ") trzeba wysłać osobno.");
    kod = f->kodSystemowy;
    wersja = f->wersjaSchemy;
  }
  OknaZWejscia okna(std::cin, out);
  const Wartosc o[] = {Wartosc(kod), Wartosc(wersja)};
  std::string sesja = KlientWefo::wyslij("OpenOnlineSession", o).tekstLub("");
  if (sesja.empty()) {
    Wefo::zakoncz();
    return 1;
  }
  out << "Sesja: " << sesja << "\n";
  std::vector<std::pair<std::string, std::string>> wyslane;
  bool ok = true;
  for (const auto& p : pliki) {
    const Wartosc a[] = {Wartosc(sesja), Wartosc(std::filesystem::absolute(p).string())};
    std::string ref = KlientWefo::wyslij("SendOnlineSessionInvoice", a).tekstLub("");
    if (ref.empty()) {
      out << p << ": nie wysłano\n";
      ok = false;
      continue;
    }
    wyslane.emplace_back(p, ref);
  }
  const Wartosc z[] = {Wartosc(sesja)};
  KlientWefo::wyslij("CloseOnlineSession", z);
  for (const auto& [p, ref] : wyslane) {
    const Wartosc a[] = {Wartosc(sesja), Wartosc(ref)};
    Wartosc f;
    for (int i = 0; i < kOdpytan; ++i) {
      if (i) std::this_thread::sleep_for(std::chrono::seconds(1));
      f = KlientWefo::wyslij("GetSessionInvoice", a);
      if (!f.jestObiekt() || KlientWefo::statusKoncowy(kodPola(f))) break;
    }
    if (!f.jestObiekt()) {
      out << p << ": " << ref << ", stan nieznany\n";
      ok = false;
      continue;
    }
    const int k = kodPola(f);
    const std::string numer = pole(f, "cWefoNumber");
    out << p << ": " << ref << ", " << trzyCyfry(k) << " " << wiersze(pole(f, "cStatusDescription"));
    out << (numer.empty() ? "" : ", numer Wefo " + numer) << "\n";
    ok = ok && k >= 200 && k <= 299 && !numer.empty();
  }
  Wefo::zakoncz();
  return ok ? 0 : 1;
}

// Saves the receipt of every invoice of a session that has its number.
int upo(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania(kUzycie);
  klientFirmy(w);
  if (!KlientWefo::obiekt()) throw BladWykonania(KlientWefo::Niedostepny);
  const std::string sesja = w.slowa[1];
  OknaZWejscia okna(std::cin, out);
  const Wartosc s[] = {Wartosc(sesja)};
  Wartosc stan = KlientWefo::wyslij("GetSessionStatus", s);
  if (!stan.jestObiekt()) {
    Wefo::zakoncz();
    return 1;
  }
  out << "Sesja " << sesja << ": " << trzyCyfry(kodPola(stan)) << " " << wiersze(pole(stan, "cStatusDescription")) << "\n";
  Wartosc lista = KlientWefo::wyslij("GetSessionInvoices", s);
  if (!lista.jestTablica()) {
    Wefo::zakoncz();
    return 1;
  }
  const std::filesystem::path folder = Host().KatalogDanych() / "Wefo";
  bool ok = true;
  int zapisane = 0;
  for (const auto& f : lista.tablica()) {
    const std::string numer = pole(f, "cWefoNumber"), ref = pole(f, "cReferenceNumber");
    if (numer.empty()) {
      out << ref << ": " << trzyCyfry(kodPola(f)) << " " << wiersze(pole(f, "cStatusDescription")) << ", bez UPO\n";
      continue;
    }
    // The number names the file only once it is one.
    if (!Wefo::poprawnyNumerWefo(numer)) {
      out << ref << ": nieprawidłowy numer Wefo \"" << numer << "\", UPO pominięto\n";
      ok = false;
      continue;
    }
    const Wartosc a[] = {Wartosc(sesja), Wartosc(ref)};
    Wartosc x = KlientWefo::wyslij("GetUpo", a);
    if (x.tekstLub("").empty()) {
      out << ref << ": nie pobrano UPO\n";
      ok = false;
      continue;
    }
    std::filesystem::create_directories(folder);
    const auto plik = PlikWFolderze(folder, "UPO_" + numer + ".xml");
    ZapiszPlikAtomowo(plik, x.tekst());
    out << "UPO faktury " << numer << ": " << plik.string() << "\n";
    ++zapisane;
  }
  if (lista.tablica().empty()) out << "Sesja nie zawiera faktur.\n";
  Wefo::zakoncz();
  return ok ? 0 : 1;
}

// Downloads the company's invoices of a range into the data folder's e-invoice folder.
int pobierz(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1 || !w.ma("od") || !w.ma("do")) throw BladWykonania(kUzycie);
  const std::string rola = Lower(w.opcja("rodzaj", "zakup"));
  if (rola != "zakup" && rola != "sprzedaz") throw BladWykonania("Podaj rodzaj faktur: zakup albo sprzedaz, podano: \"" + w.opcja("rodzaj") + "\".");
  klientFirmy(w);
  const Data od = DataOpcji(w, "od"), do_ = DataOpcji(w, "do");
  if (do_ < od) throw BladWykonania("Data końcowa " + do_.dtoc() + " jest wcześniejsza niż początkowa " + od.dtoc() + ".");
  if (!KlientWefo::obiekt()) throw BladWykonania(KlientWefo::Niedostepny);
  OknaZWejscia okna(std::cin, out);
  const Wartosc a[] = {Wartosc(rola == "zakup" ? "Subject2" : "Subject1"), Wartosc(od), Wartosc(do_)};
  Wartosc lista = KlientWefo::wyslij("InvoicesExport", a);
  if (!lista.jestTablica()) {
    Wefo::zakoncz();
    return 1;
  }
  bool ok = true;
  int nowe = 0;
  for (const auto& f : lista.tablica()) {
    const std::string numer = pole(f, "cWefoNumber");
    if (!Wefo::poprawnyNumerWefo(numer)) {
      out << "Nieprawidłowy numer Wefo \"" << numer << "\": fakturę pominięto\n";
      ok = false;
      continue;
    }
    const auto plik = Wefo::plikNumeru(numer);
    // The package brings the invoices; one it lacks is fetched alone.
    if (!std::filesystem::exists(plik)) {
      const Wartosc n[] = {Wartosc(numer)};
      std::string xml = KlientWefo::wyslij("GetInvoice", n).tekstLub("");
      if (xml.empty()) {
        out << numer << ": nie pobrano\n";
        ok = false;
        continue;
      }
      ZapiszPlikAtomowo(plik, xml);
      ++nowe;
    }
    out << numer << ": " << plik.string() << "\n";
  }
  out << "Faktur: " << lista.tablica().size() << "\n";
  Wefo::zakoncz();
  return ok ? 0 : 1;
}
}  // namespace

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
  throw BladWykonania(kUzycie);
}
