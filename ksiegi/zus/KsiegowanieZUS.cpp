#include "KsiegowanieZUS.h"

#include <algorithm>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/TrybyEdycjiWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/EdycjaWspolnika.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "ksiegi/Skroty.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
const char* const kWspolnik = "WSPOLNIK";
using skroty::T;
using PoleBiezacegoRekordu::logiczna;

struct Rodzaj {
  const char* tytul;
  const char* numer;
  const char* opis;
};
const Rodzaj kRodzaje[] = {
    {"Księgowanie ZUS Ubezpieczenie Społeczne", "ZUS ", "Składki ZUS (Ub. społ.) miesiąca "},
    {"Księgowanie ZUS Fundusz Pracy", "ZUS FP ", "Składki ZUS (Fundusz Pracy) miesiąca "},
    {"Księgowanie ZUS zdrowotne", "ZUS zdrowotne ", "Składki ZUS (Ub. zdrow.) miesiąca "},
};

// The health contribution is booked from 2022 on, when it stopped reducing the tax itself.
bool zdrowotneKsiegowane() { return RokKsiegowy() >= 2022; }

std::vector<std::shared_ptr<EdycjaWpisu>>& edytory() {
  static std::vector<std::shared_ptr<EdycjaWpisu>> e;
  return e;
}

Wartosc zapytaj(Obiekt& o, const char* co, const std::vector<Wartosc>& a) { return o.wyslij(co, Argumenty(a.data(), a.size())); }

// The contribution data of a person and year, answered by name; NIL when none.
Wartosc daneZUS(const std::string& pesel, int rok) {
  Klasa* k = Rejestr::instancja().klasa("ZUSWspolnika");
  if (!k) throw BladUzytkownika("Moduł składek ZUS wspólników nie jest dostępny w tym programie.");
  return zapytaj(*k, "wczytaj", {Wartosc(pesel), Wartosc(rok)});
}
Liczba kwota(const Wartosc& dane, const char* co, int miesiac) {
  return dane.jestObiekt() ? zapytaj(*dane.obiekt(), co, {Wartosc(miesiac)}).liczbaLub(Liczba(0)) : Liczba(0);
}
Data dataZaplaty(const Wartosc& dane, int miesiac) {
  return dane.jestObiekt() ? zapytaj(*dane.obiekt(), "dataZaplaty", {Wartosc(miesiac)}).dataLub() : Data();
}

// Runs with WSPOLNIK open in a work area of its own; the selected area comes back after.
template <class F>
auto zWspolnikami(F f) {
  KontekstZbioru k;
  OTWORZZBIOR(kWspolnik);
  struct Zamknij {
    ~Zamknij() { ZamknijZbior(); }
  } zamknij;
  return f();
}
}  // namespace

KsiegowanieZUS::KsiegowanieZUS() { init(); }

std::shared_ptr<KsiegowanieZUS> KsiegowanieZUS::otworz(Kontrolka* rodzic) {
  auto z = std::make_shared<KsiegowanieZUS>();
  if (z->aWspolnik.empty()) return z;
  if (!rodzic) {
    z->Ksieguj(false);
    return z;
  }
  KsiegowanieZUS* k = z.get();
  auto m = std::make_shared<MenuPodreczne>(rodzic);
  m->addItem("Księguj bez DW", akcja([k] { WykonajZdarzenie("Księgowanie ZUS", [k] { k->Ksieguj(false); }); }));
  m->addItem("Księguj z DW", akcja([k] { WykonajZdarzenie("Księgowanie ZUS", [k] { k->Ksieguj(true); }); }));
  m->popUp(rodzic, {0, 0});
  return z;
}

bool KsiegowanieZUS::saWspolnicy() {
  const bool sa = zWspolnikami([] {
    DbGoTop();
    return !Eof();
  });
  if (!sa)
    Niepowodzenie(
        "Nie ma podanych żadnych wspólników. Wprowadź wspólników w Kartoteki → Wspólnicy. Jako wspólnika możesz wprowadzić siebie ze 100% "
        "udziałem.");
  return sa;
}

bool KsiegowanieZUS::init() {
  aWspolnik.clear();
  if (!saWspolnicy()) return false;
  zWspolnikami([this] {
    for (DbGoTop(); !Eof(); DbSkip()) {
      bool udzialy = false;
      for (int m = 1; m <= 12 && !udzialy; ++m) {
        const std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
        for (const std::string& pole : {"UDZIAL" + mm, "NAUDZ" + mm, "NAUDZ" + mm + "E"})
          if (PoleIstnieje(pole) && !FieldGet(pole).liczbaLub(Liczba(0)).zero()) udzialy = true;
      }
      if (udzialy) aWspolnik.emplace_back(RecNo(), T(FieldGet("NAZWISKO")) + " " + T(FieldGet("IMIE")));
    }
    return 0;
  });
  if (aWspolnik.empty()) {
    Niepowodzenie("Nie istnieje wspólnik dla którego zdefiniowano jakiekolwiek udziały.");
    return false;
  }
  return true;
}

void KsiegowanieZUS::Ksieguj(bool dw) {
  // The dialog's buttons act on this object, so it lives while its dialog
  // may: until the next posting starts (never from inside its own handler).
  static std::shared_ptr<Obiekt> trzymany;
  if (auto ja = weak_from_this().lock()) trzymany = ja;
  const bool wielu = aWspolnik.size() > 1;
  const int h = wielu ? 100 : 70;
  // Wide enough for its title to stand whole in the title bar.
  oDialog = std::make_shared<OknoModalne>(nullptr, Rozmiar{380, h},
                                          wielu ? "Wybór wspólnika i miesiąca księgowania ZUS" : "Wybór miesiąca księgowania ZUS");
  oDialog->create();
  Kontrolka* d = oDialog->drawingArea();
  utworz<Napis>(d, Punkt{10, h - 30}, "Okres księgowy");
  pMiesiac = Nowy<PoleWyboruMiesiaca>(d, Punkt{110, h - 30}, Rozmiar{220, 20});
  pMiesiac->nazwa = pMiesiac->etykieta = "Okres księgowy";
  pMiesiac->create(Wartosc("Wybierz miesiąc księgowania ZUS"));
  pMiesiac->UstawDana(Wartosc(MiesiacKsiegowy()));
  pWspolnik.reset();
  if (wielu) {
    utworz<Napis>(d, Punkt{10, h - 60}, "Wspólnik");
    pWspolnik = Nowy<PoleZwijane>(d, Punkt{110, h - 240}, Rozmiar{220, 200});
    pWspolnik->nazwa = pWspolnik->etykieta = "Wspólnik";
    pWspolnik->create(Wartosc("Wybierz wspólnika, dla którego chcesz księgować ZUS"));
    for (size_t i = 0; i < aWspolnik.size(); ++i) pWspolnik->addItem(aWspolnik[i].second, Wartosc(static_cast<int>(i + 1)));
    pWspolnik->wybierz(1);
  }
  auto ok = utworz<PrzyciskZIkona>(d, Punkt{80, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->helpLink = Wartosc(wielu ? "Naciśnij jeśli chcesz zaksięgować ZUS dla danego wspólnika" : "Naciśnij jeśli chcesz zaksięgować ZUS");
  ok->ustawSlot("activate", akcja([this, dw] {
                  WykonajZdarzenie("Księgowanie ZUS: OK", [&] {
                    const int miesiac = pMiesiac->PobierzDana().calkowitaLub(MiesiacKsiegowy());
                    const int i = pWspolnik ? std::max(1, pWspolnik->wybrany()) : 1;
                    const long rekord = aWspolnik[static_cast<size_t>(i - 1)].first;
                    // The dialog goes first: the postings' messages and editors appear without it.
                    oDialog->zatwierdz();
                    KsiegujZUSWspolnika(miesiac, rekord, dw);
                  });
                }));
  auto anuluj = utworz<PrzyciskZIkona>(d, Punkt{190, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->helpLink = Wartosc("Naciśnij jeśli chcesz anulować księgowanie ZUS");
  anuluj->ustawSlot("activate", akcja([this] { oDialog->anuluj(); }));
  oDialog->show();
}

KsiegowanieZUS& KsiegowanieZUS::KsiegujZUSWspolnika(int miesiac, long rekord, bool dw) {
  auto wynik = KsiegujZUS(miesiac, rekord, kSpoleczne, dw);
  if (!wynik) return *this;
  bool cos = *wynik;
  cos = KsiegujZUS(miesiac, rekord, kFunduszPracy, dw).value_or(false) || cos;
  if (zdrowotneKsiegowane()) cos = KsiegujZUS(miesiac, rekord, kZdrowotne, dw).value_or(false) || cos;
  if (!cos) {
    std::string tekst = zdrowotneKsiegowane()
                            ? "Nie można zaksięgować miesięcznych składek ZUS na ubezpieczenie społeczne, zdrowotne oraz Funduszu Pracy, gdyż ich suma w "
                              "tym miesiącu jest równa zeru lub ustawiono nie księgowanie stawek do PKPiR"
                            : "Nie można zaksięgować miesięcznych składek ZUS na ubezpieczenie społeczne oraz Funduszu Pracy, gdyż ich suma w tym "
                              "miesiącu jest równa zeru lub ustawiono nie księgowanie stawek do PKPiR";
    // Which of the two it is: the card's boxes (off on a new card) or the amounts.
    bool wylaczone = false;
    zWspolnikami([&] {
      DbGoto(rekord);
      wylaczone = !Eof() && !logiczna("PKPIR") && (!zdrowotneKsiegowane() || !logiczna("PKPIR_Z"));
      return 0;
    });
    const std::string zakladka = "„" + EdycjaWspolnika::zakladkaZUS() + "”";
    tekst += wylaczone ? ".\r\n\r\nNa karcie wspólnika (Kartoteki → Wspólnicy, zakładka " + zakladka +
                             ") nie zaznaczono „Księguj składki na ubezpieczenia społeczne”" +
                             (zdrowotneKsiegowane() ? " ani „Księguj składkę zdrowotną”" : "") +
                             "; nowa karta ma je wyłączone."
                       : ".\r\n\r\nSkładki do zaksięgowania w tym miesiącu są równe zeru: sprawdź je w Księgi → Składki ZUS wspólników…";
    Niepowodzenie(tekst);
  }
  return *this;
}

std::optional<bool> KsiegowanieZUS::KsiegujZUS(int miesiac, long rekord, int rodzaj, bool dw, bool cicho, ZrodloWierszyPtr obszar) {
  const int rok = RokKsiegowy();
  struct Zbior {
    std::string pesel;
    bool tenSamMiesiac = false;
    std::vector<std::string> osoby;  // counted persons whose own flags allow this kind
  } z;
  const bool jest = zWspolnikami([&] {
    DbGoto(rekord);
    if (Eof()) return false;
    z.pesel = T(FieldGet("PESEL"));
    z.tenSamMiesiac = logiczna("SKLADKI");
    return true;
  });
  if (!jest) return std::nullopt;
  const Wartosc dane = daneZUS(z.pesel, rok);
  if (dane.nil()) {
    if (!cicho)
      Niepowodzenie(
          "Nie odnaleziono odpowiednich danych dla właściciela/wspólnika niezbędnych do księgowania. Sprawdź czy dla właściciela/wspólnika "
          "wprowadzony jest prawidłowo numer PESEL " +
          z.pesel + " w roku " + std::to_string(rok) + ".\r\n\r\nJeśli rozpoczynasz pracę z programem:\r\n1. Tylko dla stycznia zaksięguj "
          "dokumenty wprowadzając je ręcznie przez Dokumenty → Wprowadzanie dokumentów księgowych.\r\n2. Lub wprowadź dane roku " +
          std::to_string(rok - 1) + " i uzupełnij składki właściciela/wspólnika (Księgi → Składki ZUS wspólników…).");
    return std::nullopt;
  }
  // The contributions booked in a month are of that month or of the one before.
  int miesiacSkladek = miesiac, rokSkladek = rok;
  if (!z.tenSamMiesiac && --miesiacSkladek == 0) {
    miesiacSkladek = 12;
    rokSkladek = rok - 1;
  }
  Data data;
  if (z.tenSamMiesiac) {
    data = OSTATNIDZIENMIESIACA(rokSkladek, miesiacSkladek);
  } else if (dane.obiekt()->wyslij("nRok").calkowitaLub(0) == rokSkladek) {
    data = dataZaplaty(dane, miesiacSkladek);
  } else {
    const Wartosc poprzednie = daneZUS(z.pesel, rokSkladek);
    data = !poprzednie.nil() ? dataZaplaty(poprzednie, miesiacSkladek)
                             : Data::utworz(rok, miesiac, dataZaplaty(dane, 1).dzien()).value_or(OSTATNIDZIENMIESIACA(rok, miesiac));
  }
  // The partner and the collaborating persons counted with him, each by the flags of his own row.
  zWspolnikami([&] {
    for (DbGoTop(); !Eof(); DbSkip()) {
      const bool liczony = RecNo() == rekord || (OsobaWspolpracujaca::toOsobaWspolpracujaca(T(FieldGet("KOD_T_UB"))) &&
                                                 OsobaWspolpracujaca::doliczDo(z.pesel));
      if (!liczony) continue;
      const bool tak = rodzaj == kSpoleczne ? logiczna("PKPIR") : rodzaj == kFunduszPracy ? !logiczna("FP_PIT") : rodzaj == kZdrowotne && logiczna("PKPIR_Z");
      if (tak) z.osoby.push_back(T(FieldGet("PESEL")));
    }
    return 0;
  });
  Liczba spoleczne(0), fundusz(0), zdrowotne(0);
  for (const auto& pesel : z.osoby) {
    if (rodzaj == kFunduszPracy) {
      if (Klasa* k = Rejestr::instancja().klasa("ZUSWspolnika"))
        fundusz += zapytaj(*k, "funduszPracyDoKsiegowania", {Wartosc(pesel), Wartosc(rok), Wartosc(miesiac)}).liczbaLub(Liczba(0));
      continue;
    }
    const Wartosc d = pesel == z.pesel ? dane : daneZUS(pesel, rok);
    if (rodzaj == kSpoleczne) spoleczne += kwota(d, "ubezpieczenieSpoleczneDoKsiegowania", miesiac);
    if (rodzaj == kZdrowotne) zdrowotne += kwota(d, "ubezpieczenieZdrowotneDoKsiegowania", miesiac);
  }
  return proceduraKsiegowania(rodzaj, dw, cicho, z.pesel, data, std::move(obszar), rokSkladek, miesiacSkladek, spoleczne, fundusz, zdrowotne);
}

bool KsiegowanieZUS::proceduraKsiegowania(int rodzaj, bool dw, bool cicho, const std::string& pesel, const Data& dataZaplaty,
                                          ZrodloWierszyPtr obszar, int rokSkladek, int miesiacSkladek, const Liczba& spoleczne,
                                          const Liczba& fundusz, const Liczba& zdrowotne) {
  if (rodzaj < kSpoleczne || rodzaj > kZdrowotne) return false;
  const Liczba kwota = rodzaj == kSpoleczne ? spoleczne : rodzaj == kFunduszPracy ? fundusz : zdrowotne;
  if (kwota.zero()) return false;
  const Rodzaj& r = kRodzaje[rodzaj - 1];
  std::shared_ptr<EdycjaWpisu> e;
  if (cicho) {
    e = std::make_shared<EdycjaWpisuDyskretnaBezKsiegowania>();
    e->init(r.tytul, std::move(obszar), 0, nullptr, dataZaplaty);
  } else {
    e = std::make_shared<EdycjaWpisu>();
    e->init(r.tytul, nullptr, 0, nullptr, dataZaplaty);
  }
  const std::string miesiac = Lower(T(Host().zmienna("MiesiacE")[static_cast<size_t>(miesiacSkladek)]));
  e->niePodlegaRozliczeniu();
  e->ustawKontrahenta(Wartosc(KartotekaKontrahentowSpecjalnych::pobierz("Księgowanie ZUS", true)));
  e->celKontrahenta = "Księgowanie ZUS";
  // The card of the partner kept for ZUS says where the contributions go (its
  // default account and so the book column), as when the user picks it.
  e->zmianaKontrahenta();
  e->ustawNumerDokumentu(r.numer + miesiac + " " + std::to_string(rokSkladek));
  e->ustawOpis(r.opis + miesiac);
  e->ustawKwoty(Wartosc::nowaTablica());
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru(false);
  e->ustawDate(dataZaplaty);
  e->ustawDateZdarzeniaGospodarczego(dataZaplaty);
  e->ustawDateKsiegowania(dataZaplaty);
  e->WlaczeniePol();
  if (dw) e->automatycznieWprowadzDowodWewnetrzny(Wartosc());
  // The persons' amounts are added first and the sum rounded once.
  e->ustawKwote(Zaokraglij(kwota, 2));
  e->ustawPESEL(pesel);
  if (cicho) return static_cast<EdycjaWpisuDyskretna&>(*e).zapiszIZamknij();
  e->show();
  auto& l = edytory();
  std::erase_if(l, [](const std::shared_ptr<EdycjaWpisu>& o) { return o->status() != 1; });
  l.push_back(e);
  return true;
}

std::vector<std::shared_ptr<EdycjaWpisu>> KsiegowanieZUS::otwarteEdytory() {
  auto& l = edytory();
  std::erase_if(l, [](const std::shared_ptr<EdycjaWpisu>& o) { return o->status() != 1; });
  return l;
}

// ---------------------------------------------------------------- by name

namespace {
Rejestracja<KsiegowanieZUS> rKsiegowanie("KsiegowanieZUS", "", "Ksiegi", [](Definicja<KsiegowanieZUS>& d) {
  using K = KsiegowanieZUS;
  // A month not given is January; a kind not given, the Labour Fund.
  d.konstruktor(&K::otworz)
      .metoda("Ksieguj", &K::Ksieguj)
      .metoda("KsiegujZUSWspolnika", &K::KsiegujZUSWspolnika, domyslnie(1))
      .metodaKlasy("KsiegujZUS", &K::KsiegujZUS, domyslnie(1, Wartosc(), K::kFunduszPracy))
      .metodaKlasy("proceduraKsiegowania", &K::proceduraKsiegowania)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace
