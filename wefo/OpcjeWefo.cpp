/*
 * Builds and runs two options pages: the company's Wefo settings with its live connection, and the
 * office's certificates. On each, tworzPola creates the fields and must run before wczytaj fills
 * them and zapisz stores them. The company page leaves a slot of Pole null when its field does not
 * apply, so shared steps test for that. Its connection fields come from KlientWefo::stan through
 * odswiez, which also runs after a session starts or ends. The environment chosen on the page may
 * differ from the stored one until zapisz, and the client follows only the stored one.
 */
#include "OpcjeWefo.h"

#include "KlientWefo.h"
#include "Wefo.h"
#include "WefoCertyfikaty.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
// An event of the page: an error is shown and logged, never passed on.
BlokPtr akcjaWefo(std::function<void()> f) {
  return UtworzBlok([f = std::move(f)](Argumenty) {
    try {
      f();
    } catch (const std::exception& e) {
      // Recorded before the message is shown, since the message refers the user to the diagnostics
      // log.
      Diagnostyka::raportujBlad(e);
      Niepowodzenie(std::string("Nie udało się wykonać operacji Wefo: ") + e.what() +
                    " Spróbuj ponownie; szczegóły zapisano w dzienniku diagnostyki.");
    }
    return Wartosc();
  });
}

// A session's button at the page's right, its event guarded as every other.
std::shared_ptr<PrzyciskZIkona> przyciskSesji(Kontrolka* strona, int y, const char* tekst, int ikona, const char* pomoc, std::function<void()> f) {
  // Fields end at x = 395, so the button starts just past them. Its height of 55 spans its own row
  // and the one above, which take y to y + 20 and y + 30 to y + 50.
  auto p = Nowy<PrzyciskZIkona>(strona, Punkt{400, y}, Rozmiar{175, 55}, tekst, Wartosc(ikona));
  p->helpLink = Wartosc(pomoc);
  p->ustawSlot("activate", akcjaWefo(std::move(f)));
  p->create();
  return p;
}

// The framework's network edition, where the program has one.
bool wersjaSieciowa() {
  // Looked up by name at run time; a program that has not registered the class counts as not being
  // the network edition.
  Klasa* k = Rejestr::instancja().klasa("SIEC");
  return k && k->wyslij("wersjaSieciowa").logicznaLub(false);
}

constexpr const char* kNapisAplikacji = "Uruchom aplikację";
constexpr const char* kHintKlucza = "Wybierz klucz prywatny odpowiadający certyfikatowi";

struct SlotCertyfikatu {
  int slot;
  const char* cel;
  const char* rodzaj;
};
// The order matters as well as the slot: the office page pairs its Pole[1] to Pole[4] with these
// entries by position, so reordering them would swap files between its fields.
constexpr SlotCertyfikatu kCertyfikaty[] = {{OpcjeWefo::CertyfikatUwierzytelnienia, "Uwierzytelnienie", "crt"},
                                            {OpcjeWefo::KluczUwierzytelnienia, "Uwierzytelnienie", "key"},
                                            {OpcjeWefo::CertyfikatOffline, "Offline", "crt"},
                                            {OpcjeWefo::KluczOffline, "Offline", "key"}};

// A field that was not built reads the same as an empty one; callers that need the difference test
// the pointer first.
std::string tekstPola(const std::shared_ptr<Pole>& p) { return p ? p->PobierzDana().tekstLub("") : ""; }

// A labelled certificate or key field with its hint line under it, as both pages lay them out.
// `opis` names it to a screen reader and in messages: the pages hold two pairs captioned alike.
std::shared_ptr<Pole> poleCertyfikatu(Kontrolka* strona, int& y, const char* etykieta, const char* opis, const char* rodzaj, const char* nazwa,
                                      const char* podpowiedz) {
  // Uses two rows, the field and its hint, and moves y down by 60 for the caller.
  utworz<Napis>(strona, Punkt{10, y}, etykieta);
  auto p = Nowy<PoleCertyfikatu>(strona, Punkt{120, y}, Rozmiar{275, 20}, rodzaj);
  if (std::string(rodzaj) == "CERTIFICATE")
    p->ustawSlot("bPrzetworzWystawce", UtworzBlok([](Argumenty a) {
                   return Wartosc(PoleCertyfikatu::przetworzWystawce(arg(a, 0).tekstLub(""), arg(a, 1).tekstLub("")));
                 }));
  p->create();
  p->nazwa = nazwa;
  p->etykieta = opis;
  y -= 30;
  utworz<Napis>(strona, Punkt{120, y}, podpowiedz);
  y -= 30;
  return p;
}

std::shared_ptr<Pole> poleTylkoDoOdczytu(Kontrolka* strona, int y, const char* etykieta, const char* nazwa) {
  // Here y is passed by value and the caller steps it, because tworzPola also places a session
  // button on some of these rows.
  utworz<Napis>(strona, Punkt{10, y}, etykieta);
  auto p = utworz<PoleTekstowe>(strona, Punkt{120, y}, Rozmiar{275, 20}, 100);
  p->disable();
  p->nazwa = nazwa;
  p->etykieta = etykieta;
  return p;
}
}  // namespace

// ---------------------------------------------------------------- e-invoice page

int OpcjeWefo::count() {
  // Must be kept in step with the rows tworzPola lays out, each header counted as one. The 3 are
  // the token header, the token and the certificate header; the 7 are the application header and
  // its line, the connection header and its four fields. The network edition adds one notice.
  // Otherwise four certificate fields of two rows and the offline header make 9, plus two notices
  // when gFirma is set. Without diagnostics and gFirma that is 3 + 7 + 9 = 19.
  int n = 3 + (Diagnostyka::wlaczona() ? 1 : 0) + 7;
  if (wersjaSieciowa()) return n + 1;
  return n + 9 + (Host().zmienna("gFirma").pusta() ? 0 : 2);
}

void OpcjeWefo::tworzPola(int& y) {
  // Clears fields from an earlier build, so that a slot not filled below is null and not a
  // leftover.
  Pole = {};
  if (Diagnostyka::wlaczona()) {
    utworz<Napis>(this, Punkt{10, y}, "Środowisko");
    // The height includes the opened list: starting 180 below the row and 200 high, its top edge
    // is at y + 20, level with an ordinary field of height 20.
    auto s = Nowy<PoleZwijane>(this, Punkt{120, y - 180}, Rozmiar{275, 200});
    s->create();
    s->nazwa = "Srodowisko";
    s->etykieta = "Środowisko";
    s->ustawSlot("itemSelected", akcjaWefo([this] { zmianaSrodowiska(); }));
    // The item's value is the host, not the displayed name, so tekstPola on this field can be
    // compared directly with Wefo::wybraneSrodowisko.
    for (const auto& e : SrodowiskaWefo()) s->addItem(e.nazwa, Wartosc(e.host));
    Pole[Srodowisko] = s;
    y -= 30;
  }
  y = header(y, "Token");
  utworz<Napis>(this, Punkt{10, y}, "Token");
  // The same 116 characters that poprawnie requires of a token that is not empty.
  auto token = Nowy<PoleTekstowe>(this, Punkt{120, y}, Rozmiar{275, 20}, 116);
  token->unReadable = true;
  token->create();
  token->nazwa = "Token";
  token->etykieta = "Token";
  Pole[Token] = token;
  y -= 30;

  y = header(y, "Certyfikat uwierzytelnienia");
  // In the network edition the four certificate slots stay null: wczytaj and zapisz skip them, and
  // rozpocznij sends NIL in place of the paths.
  if (wersjaSieciowa()) {
    utworz<Napis>(this, Punkt{10, y}, "Certyfikaty należy wprowadzić w aplikacji Serwer w edycji użytkownika dla każdego użytkownika osobno.");
    y -= 30;
  } else {
    if (!Host().zmienna("gFirma").pusta()) {
      utworz<Napis>(this, Punkt{10, y}, "Certyfikat główny biura należy wprowadzić w Biurze Rachunkowym, w Opcjach Wefo");
      y -= 30;
      utworz<Napis>(this, Punkt{10, y}, "lub w przypadku kontroli użytkowników w edycji użytkownika dla każdego użytkownika osobno.");
      y -= 30;
    }
    Pole[CertyfikatUwierzytelnienia] = poleCertyfikatu(this, y, "Certyfikat", "Certyfikat uwierzytelnienia", "CERTIFICATE", "CertyfikatUwierzytelnienia",
                              "Wybierz certyfikat publiczny używany do uwierzytelnienia");
    Pole[KluczUwierzytelnienia] = poleCertyfikatu(this, y, "Klucz prywatny", "Klucz prywatny uwierzytelnienia", "PRIVATE KEY", "KluczUwierzytelnienia", kHintKlucza);
    y = header(y, "Certyfikat offline");
    Pole[CertyfikatOffline] = poleCertyfikatu(this, y, "Certyfikat", "Certyfikat offline", "CERTIFICATE", "CertyfikatOffline", "Wybierz certyfikat publiczny używany do trybu offline");
    Pole[KluczOffline] = poleCertyfikatu(this, y, "Klucz prywatny", "Klucz prywatny offline", "PRIVATE KEY", "KluczOffline", kHintKlucza);
  }

  y = header(y, "Aplikacja");
  oNapis = utworz<Napis>(this, Punkt{10, y}, kNapisAplikacji);
  y -= 30;
  // The link is made by odswiez once the client's state is known. Clearing the pointer here keeps
  // odswiez from destroying a link of an earlier build.
  oHyperLacze = nullptr;

  y = header(y, "Połączenie");
  Pole[Adres] = poleTylkoDoOdczytu(this, y, "Adres", "Adres");
  y -= 30;
  // Placed on the second connection row so that it reaches up beside the address; the closing
  // button does the same for the code and the description.
  oRozpocznij = przyciskSesji(this, y, "Rozpocznij", ikony::Rozpocznij, "Naciśnij jeśli chcesz rozpocząć sesję", [this] { rozpocznij(); });
  Pole[Identyfikator] = poleTylkoDoOdczytu(this, y, "Identyfikator", "Identyfikator");
  y -= 30;
  Pole[Kod] = poleTylkoDoOdczytu(this, y, "Kod", "Kod");
  y -= 30;
  oZakoncz = przyciskSesji(this, y, "Zakończ", ikony::Zakoncz, "Naciśnij jeśli chcesz zakończyć sesję", [this] { zakoncz(); });
  Pole[Opis] = poleTylkoDoOdczytu(this, y, "Opis", "Opis");
  y -= 30;
}

void OpcjeWefo::wczytaj() {
  if (Pole[Srodowisko]) {
    // An unknown or empty setting is production, as the module reads it.
    std::string host = Wefo::wybraneSrodowisko();
    bool znany = false;
    for (const auto& e : SrodowiskaWefo()) znany = znany || host == e.host;
    // If the stored host was not recognised, the page now differs from it, so zapisz will treat
    // production as a change and store it.
    Pole[Srodowisko]->UstawDana(Wartosc(znany ? host : std::string(HostProdukcjiWefo)), false);
  }
  odswiez();
  // Remembered so that zapisz writes the token only when the user has changed it.
  tokenWczytany_ = Wefo::token();
  Pole[Token]->UstawDana(Wartosc(tokenWczytany_));
  for (const auto& c : kCertyfikaty)
    if (Pole[c.slot]) Pole[c.slot]->UstawDana(Wartosc(WefoCertyfikaty::wczytaj(c.cel, c.rodzaj, "", false)));
}

bool OpcjeWefo::poprawnie() {
  std::string t = tekstPola(Pole[Token]);
  // An empty token is allowed, since a company may sign in with a certificate instead.
  if (!t.empty() && t.size() != 116) {
    Niepowodzenie("Token powinien mieć długość 116 znaków");
    return false;
  }
  return true;
}

// Without the environment list the page stands for the stored environment, so comparisons with it
// find no change.
std::string OpcjeWefo::srodowiskoStrony() const { return Pole[Srodowisko] ? tekstPola(Pole[Srodowisko]) : Wefo::wybraneSrodowisko(); }

// Stores the environment, then the token, then the certificates. A failure in the first two
// returns at once and leaves what follows unwritten.
bool OpcjeWefo::zapisz() {
  bool zmianaSrodowiska = false;
  if (Pole[Srodowisko]) {
    std::string nowe = tekstPola(Pole[Srodowisko]);
    zmianaSrodowiska = nowe != Wefo::wybraneSrodowisko();
    auto u = BiezaceUstawieniaFirmy();
    if (zmianaSrodowiska && (!u || !u->zapisz("WEFO_SRO", Wartosc(nowe)))) {
      Niepowodzenie(KlientWefo::UstawieniaZajete);
      return false;
    }
  }
  if (tekstPola(Pole[Token]) != tokenWczytany_) {
    if (!Wefo::ustawToken(tekstPola(Pole[Token]))) return false;
    tokenWczytany_ = tekstPola(Pole[Token]);
  }
  // A session opened with another authentication certificate or key must end.
  bool zmiana = false;
  // This comparison has to come before the loop that stores the fields; afterwards the stored
  // values would match the page and no change would be seen. Offline certificates are left out
  // because they do not affect the open session.
  for (const auto& c : kCertyfikaty)
    if (Pole[c.slot] && std::string(c.cel) == "Uwierzytelnienie" &&
        tekstPola(Pole[c.slot]) != WefoCertyfikaty::wczytaj(c.cel, c.rodzaj, "", false))
      zmiana = true;
  for (const auto& c : kCertyfikaty)
    if (Pole[c.slot]) WefoCertyfikaty::zapisz(c.cel, c.rodzaj, "", false, tekstPola(Pole[c.slot]));
  // The client is tested first because zakoncz would otherwise report it as unavailable in the
  // middle of saving. The session is ended before the client is moved to another environment
  // below.
  if (zmiana && KlientWefo::obiekt()) zakoncz();
  // The live client follows the environment only once it is saved.
  if (zmianaSrodowiska && KlientWefo::obiekt()) {
    const Wartosc a[] = {Wartosc(srodowiskoStrony())};
    KlientWefo::wyslij("ensureInitialized", a);
    odswiez();
  }
  return true;
}

void OpcjeWefo::odswiez() {
  // The old link is removed on every refresh, as the application address may have changed or be
  // gone; only the last branch creates a new one.
  if (oHyperLacze) {
    oHyperLacze->destroy();
    oHyperLacze = nullptr;
  }
  // Before the variable is declared there is nothing to ask, and the fields keep their contents.
  if (!KlientWefo::zadeklarowany()) return;
  // The client works in the stored environment: a choice on the page reaches it only when saved.
  KlientWefo::Stan stan = KlientWefo::stan();
  if (!stan.gotowy) {
    Pole[Adres]->UstawDana(Wartosc("brak"));
    for (int i : {Identyfikator, Kod, Opis}) Pole[i]->UstawDana(Wartosc(""));
    oNapis->ustawNapis("Brak aplikacji");
    return;
  }
  // The simulator has no taxpayer application: nothing to open.
  if (stan.aplikacja.rfind("https://", 0) != 0) {
    oNapis->ustawNapis(KlientWefo::BezAplikacji);
    Pole[Adres]->UstawDana(Wartosc(stan.adres));
    Pole[Identyfikator]->UstawDana(Wartosc(stan.identyfikator));
    Pole[Kod]->UstawDana(Wartosc(stan.kod()));
    Pole[Opis]->UstawDana(Wartosc(stan.opis()));
    return;
  }
  oNapis->ustawNapis(kNapisAplikacji);
  oHyperLacze = Nowy<HyperLacze>(this, LayoutManager::flowPos(*oNapis), stan.aplikacja);
  oHyperLacze->create();
  // Beside its caption: Tab reaches it before the connection's fields.
  if (Pole[Adres]) oHyperLacze->przeniesPrzed(*Pole[Adres]);
  Pole[Adres]->UstawDana(Wartosc(stan.adres));
  Pole[Identyfikator]->UstawDana(Wartosc(stan.identyfikator));
  Pole[Kod]->UstawDana(Wartosc(stan.kod()));
  Pole[Opis]->UstawDana(Wartosc(stan.opis()));
}

void OpcjeWefo::zmianaSrodowiska() {
  // Choosing the stored environment again brings back the client's real state after a preview of
  // another one.
  if (srodowiskoStrony() == Wefo::wybraneSrodowisko()) {
    odswiez();
    return;
  }
  // Not saved yet: the page shows where it will connect, the client stays where it is.
  if (oHyperLacze) {
    oHyperLacze->destroy();
    oHyperLacze = nullptr;
  }
  Pole[Adres]->UstawDana(Wartosc(Wefo::environmentToUrl(srodowiskoStrony())));
  // Code and description belong to the client's session in the stored environment, so they are not
  // shown beside another environment's address.
  for (int i : {Kod, Opis}) Pole[i]->UstawDana(Wartosc(""));
}

bool OpcjeWefo::rozpocznij() {
  if (!KlientWefo::obiekt()) {
    Niepowodzenie(KlientWefo::Niedostepny);
    return false;
  }
  // The displayed code tells whether access exists: "200" is not zero, so there is nothing to
  // start, while "000" parses to zero and lets the sign-in go on.
  auto kod = Liczba::parsuj(AllTrim(tekstPola(Pole[Kod])));
  if (kod && !kod->zero()) {
    Powiadomienie("Uzyskano dostęp do Wefo");
    return false;
  }
  if (srodowiskoStrony() != Wefo::wybraneSrodowisko()) {
    Powiadomienie("Wybrane środowisko zostanie użyte po zapisaniu ustawień. Zapisz ustawienia, aby rozpocząć w nim sesję.");
    return false;
  }
  // A field that is not on the page is passed as NIL, an empty one as an empty text.
  auto sciezka = [this](int i) { return Pole[i] ? Wartosc(tekstPola(Pole[i])) : Wartosc(); };
  // The values come from the page, so a token or path typed but not yet saved is what the client
  // receives.
  const Wartosc a[] = {Wartosc(), Wartosc(tekstPola(Pole[Token])), sciezka(CertyfikatUwierzytelnienia), sciezka(KluczUwierzytelnienia)};
  KlientWefo::wyslij("ensureAuthenticated", a);
  odswiez();
  // True means that the sign-in was attempted; its outcome shows only in the fields odswiez has
  // just filled.
  return true;
}

void OpcjeWefo::zakoncz() {
  // The session lives in the client's library: only a live client can end it.
  if (!KlientWefo::obiekt()) {
    Niepowodzenie(KlientWefo::Niedostepny);
    return;
  }
  // Sent before odswiez, so that the refreshed code and description reflect the ended session.
  KlientWefo::wyslij("TerminateAuthSession");
  odswiez();
}

void OpcjeWefo::enable() {
  oRozpocznij->enable();
  oZakoncz->enable();
  // The buttons and the token are switched here explicitly, before the base class does its part;
  // tworzPola must have created them.
  Pole[Token]->enable();
  OpcjeCustom::enable();
  invalidateRect();
}

void OpcjeWefo::disable(bool b) {
  oRozpocznij->disable();
  oZakoncz->disable();
  Pole[Token]->disable();
  OpcjeCustom::disable(b);
  invalidateRect();
}

// ---------------------------------------------------------------- office certificates

void OpcjeWefoCertyfikatyBiura::tworzPola(int& y) {
  // All four slots are filled without conditions, which is why wczytaj and zapisz below use them
  // without a null test.
  Pole = {};
  y = header(y, "Certyfikat uwierzytelnienia");
  Pole[CertyfikatUwierzytelnienia] = poleCertyfikatu(this, y, "Certyfikat", "Certyfikat uwierzytelnienia", "CERTIFICATE", "CertyfikatUwierzytelnienia",
                            "Wybierz certyfikat publiczny używany do uwierzytelnienia");
  Pole[KluczUwierzytelnienia] = poleCertyfikatu(this, y, "Klucz prywatny", "Klucz prywatny uwierzytelnienia", "PRIVATE KEY", "KluczUwierzytelnienia", kHintKlucza);
  y = header(y, "Certyfikat offline");
  Pole[CertyfikatOffline] = poleCertyfikatu(this, y, "Certyfikat", "Certyfikat offline", "CERTIFICATE", "CertyfikatOffline", "Wybierz certyfikat publiczny używany do trybu offline");
  Pole[KluczOffline] = poleCertyfikatu(this, y, "Klucz prywatny", "Klucz prywatny offline", "PRIVATE KEY", "KluczOffline", kHintKlucza);
}

void OpcjeWefoCertyfikatyBiura::wczytaj() {
  for (int i = 1; i <= 4; ++i) {
    const auto& c = kCertyfikaty[i - 1];
    // The final true selects the office's certificates; the company page passes false for its own.
    Pole[i]->UstawDana(Wartosc(WefoCertyfikaty::wczytaj(c.cel, c.rodzaj, "", true)));
  }
}

bool OpcjeWefoCertyfikatyBiura::zapisz() {
  // Each file on its own: the store reports what failed, the rest is saved.
  for (int i = 1; i <= 4; ++i) {
    const auto& c = kCertyfikaty[i - 1];
    WefoCertyfikaty::zapisz(c.cel, c.rodzaj, "", true, tekstPola(Pole[i]));
  }
  return true;
}

// ---------------------------------------------------------------- by name

std::shared_ptr<OpcjeCustom> UtworzStroneOpcjiWefo(OknoOpcji& okno, std::string_view nazwa) {
  // Names are compared without regard to case, and an unknown one gives nullptr. A new page has to
  // be added here, in NazwyStronOpcjiWefo and in the registrations at the end.
  if (RownyBezWielkosci(nazwa, "OpcjeWefo")) return okno.ustawStrone<OpcjeWefo>();
  if (RownyBezWielkosci(nazwa, "OpcjeWefoCertyfikatyBiura")) return okno.ustawStrone<OpcjeWefoCertyfikatyBiura>();
  return nullptr;
}

std::vector<std::string> NazwyStronOpcjiWefo() { return {"OpcjeWefo", "OpcjeWefoCertyfikatyBiura"}; }

namespace {
// A null control becomes NIL, so that an absent field still holds its place in the array made by
// tablicaPol.
Wartosc obiekt(const std::shared_ptr<Kontrolka>& k) { return k ? Wartosc(ObiektPtr(k)) : Wartosc(); }

template <class T>
Wartosc tablicaPol(const T& pola) {
  Tablica t;
  // Slot 0 is left out; the first element is Pole[1].
  for (size_t i = 1; i < pola.size(); ++i) t.push_back(obiekt(pola[i]));
  return Wartosc(std::move(t));
}

template <class T>
void protokol(Definicja<T>& d) {
  // Shared by both pages, so a type passed here needs a Pole container and a static count.
  ProtokolStronyOpcji(d);
  d.metoda("scope", [](T&, Argumenty) { return Wartosc("USTAW"); })
      .metoda("Pole", [](T& o, Argumenty) { return tablicaPol(o.Pole); })
      .metodaKlasy("count", &T::count);
}

Rejestracja<OpcjeWefo> gOpcjeWefo("OpcjeWefo", "OpcjeCustom", "Wefo", [](Definicja<OpcjeWefo>& d) {
  using T = OpcjeWefo;
  protokol(d);
  d.metoda("odswiez", &T::odswiez)
      .metoda("zmianaSrodowiska", &T::zmianaSrodowiska)
      .metoda("rozpocznij", &T::rozpocznij)
      .metoda("zakoncz", &T::zakoncz)
      .odczyt("oHyperLacze", &T::oHyperLacze)
      .odczyt("oNapis", &T::oNapis)
      .odczyt("oRozpocznij", &T::oRozpocznij)
      .odczyt("oZakoncz", &T::oZakoncz);
});

Rejestracja<OpcjeWefoCertyfikatyBiura> gBiuro("OpcjeWefoCertyfikatyBiura", "OpcjeCustom", "Wefo",
                                              protokol<OpcjeWefoCertyfikatyBiura>);
}  // namespace
