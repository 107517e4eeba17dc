#include "OknaPulpitu.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"

namespace {
const char* kModul = "Pulpit";

// The form's fields from the top: one row per field, 30 apart.
constexpr int kWiersz = 30, kGora = 45;

std::shared_ptr<PrzyciskZIkona> przycisk(Kontrolka* rodzic, Punkt p, const std::string& napis, std::function<void()> f) {
  auto b = Nowy<PrzyciskZIkona>(rodzic, p, Rozmiar{100, 26}, napis);
  b->ustawSlot("activate", UtworzBlok([f = std::move(f)](Argumenty) {
                 f();
                 return Wartosc();
               }));
  b->create();
  return b;
}

void etykieta(Kontrolka* rodzic, int y, const std::string& t) { Nowy<Napis>(rodzic, Punkt{10, y}, t, Rozmiar{155, 20})->create(); }

RejestracjaKlasy<KartotekaKontrahentow> rKontrahenci("KartotekaKontrahentow", "Plan", kModul, [](auto& d) {
  d.konstruktor([](Argumenty) {
    auto k = std::make_shared<KartotekaKontrahentow>();
    k->otworz();
    return k;
  });
});
RejestracjaKlasy<KartotekaKont> rKonta("KartotekaKont", "Plan", kModul, [](auto& d) {
  d.konstruktor([](Argumenty) {
    auto k = std::make_shared<KartotekaKont>();
    k->otworz();
    return k;
  });
});
}  // namespace

void ZarejestrujOknaPulpitu() {}

const OpisKartoteki& OpisKontrahentow() {
  static const OpisKartoteki o{"KLIENT", "Kontrahenci", "Kontrahent",
                               {{"NAZWA_SKR", "Nazwa skrócona", 20, true},
                                {"NAZWA_PEL", "Nazwa pełna", 40},
                                {"NIP", "NIP", 14},
                                {"ADRES", "Adres", 30},
                                {"KOD", "Kod pocztowy", 8},
                                {"MIASTO", "Miejscowość", 20},
                                {"KRAJ", "Kraj", 12}}};
  return o;
}

const OpisKartoteki& OpisKont() {
  static const OpisKartoteki o{"KONTA", "Konta", "Konto",
                               {{"KONTO", "Konto", 12, true}, {"NAZWA", "Nazwa", 40, true}, {"KONTO_KS", "Konto księgowe", 14}}};
  return o;
}

// ---- card files

EdycjaKartoteki::EdycjaKartoteki(const OpisKartoteki& o)
    : OknoEdycji(nullptr, {480, kGora + kWiersz * static_cast<int>(o.pola.size()) + 50}), opis_(o) {}

void EdycjaKartoteki::TworzPola() {
  rozmiarPol(static_cast<int>(opis_.pola.size()));
  int y = drawingArea()->currentSize().wys - kGora;
  int slot = 1;
  for (const auto& p : opis_.pola) {
    etykieta(drawingArea(), y, p.etykieta);
    int maks = XDLLENGTH(opis_.tabela, p.pole);
    auto f = Nowy<PoleTekstowe>(drawingArea(), Punkt{170, y}, Rozmiar{std::min(290, 60 + p.szerokosc * 6), 20}, maks);
    f->etykieta = p.etykieta;
    f->nazwa = p.pole;
    if (p.wymagane) f->wymagane();
    f->create();
    ustawPole(slot++, f);
    y -= kWiersz;
  }
  if (Pole(1)) Pole(1)->setInputFocus();
}

void EdycjaKartoteki::WypelnijPola() {
  if (!Rekord) return;
  for (size_t i = 0; i < opis_.pola.size(); ++i)
    PoleJako<::Pole>(static_cast<int>(i) + 1)->UstawDana(Wartosc(AllTrim(WorkSpace->wartoscPola(opis_.pola[i].pole).tekstLub(""))));
}

bool EdycjaKartoteki::PolaWypelnione() {
  for (size_t i = 0; i < opis_.pola.size(); ++i) {
    if (!opis_.pola[i].wymagane) continue;
    if (AllTrim(PoleJako<::Pole>(static_cast<int>(i) + 1)->PobierzDana().tekstLub("")).empty()) {
      NieprawidlowePole("Pole \"" + opis_.pola[i].etykieta + "\" musi być wypełnione.", static_cast<int>(i) + 1);
      return false;
    }
  }
  return true;
}

bool EdycjaKartoteki::ZapiszZmiany() {
  for (size_t i = 0; i < opis_.pola.size(); ++i)
    WorkSpace->ustawWartoscPola(opis_.pola[i].pole, PoleJako<::Pole>(static_cast<int>(i) + 1)->PobierzDana());
  return true;
}

Kartoteka::Kartoteka(const OpisKartoteki& o) : Plan(nullptr), opis_(o) {}

bool Kartoteka::otworz() {
  if (!Init({720, 420}, opis_.tytul, ZrodloObszaru::otworz(opis_.tabela))) return false;
  auto& p = *Przegladarka_;
  for (const auto& f : opis_.pola)
    p.addColumn(KompilujBlok("{|| AllTrim(FIELD->" + f.pole + ")}"), f.szerokosc, f.etykieta);
  p.ustawSlot("itemSelected", UtworzBlok([this](Argumenty) {
                Edytuj(opis_.tytulEdycji);
                return Wartosc();
              }));
  Ramka_->dodaj("Dodaj", {}, {}, UtworzBlok([this](Argumenty) {
                  nowy(opis_.tytulEdycji);
                  return Wartosc();
                }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::VK(0x2D));  // Insert
  Ramka_->dodaj("Popraw", {}, {}, UtworzBlok([this](Argumenty) {
                  Edytuj(opis_.tytulEdycji);
                  return Wartosc();
                }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(2));
  Ramka_->rozmiesc();
  p.refreshAll();
  p.setInputFocus();
  return true;
}

std::shared_ptr<OknoEdycji> Kartoteka::utworzOknoEdycji() {
  auto e = std::make_shared<EdycjaKartoteki>(opis_);
  // The form stays over its list.
  return e;
}

KartotekaKontrahentow::KartotekaKontrahentow() : Kartoteka(OpisKontrahentow()) {}
KartotekaKont::KartotekaKont() : Kartoteka(OpisKont()) {}

// ---- the new company

NowaFirma::NowaFirma(int rok) : OknoModalne(nullptr, {460, 210}, "Nowa firma"), rok_(rok) {}

std::shared_ptr<NowaFirma> NowaFirma::utworz(int rok) {
  auto o = std::make_shared<NowaFirma>(rok);
  o->zbuduj();
  return o;
}

void NowaFirma::zbuduj() {
  create();
  Kontrolka* a = drawingArea();
  int y = 170;
  etykieta(a, y, "Nazwa firmy");
  pNazwa = Nowy<PoleTekstowe>(a, Punkt{170, y}, Rozmiar{275, 20}, 200);
  pNazwa->etykieta = "Nazwa firmy";
  pNazwa->wymagane();
  pNazwa->create();
  y -= kWiersz;
  etykieta(a, y, "NIP");
  pNip = Nowy<PoleTekstowe>(a, Punkt{170, y}, Rozmiar{140, 20}, 20);
  pNip->etykieta = "NIP";
  pNip->create();
  y -= kWiersz;
  etykieta(a, y, "Rok obrachunkowy");
  pRok = Nowy<PoleLiczby>(a, Punkt{170, y}, Rozmiar{60, 20});
  pRok->Ustaw(4, 0);
  pRok->etykieta = "Rok obrachunkowy";
  pRok->create();
  pRok->UstawDana(Wartosc(rok_));
  y -= kWiersz;
  etykieta(a, y, "Przechowywanie danych");
  pDane = Nowy<PoleZwijane>(a, Punkt{170, y}, Rozmiar{275, 20});
  pDane->etykieta = "Przechowywanie danych";
  pDane->addItem("Baza SQLite (jeden plik)", Wartosc("SQL"));
  pDane->addItem("Pliki DBF w folderach lat", Wartosc("DBF"));
  pDane->create();
  pDane->UstawDana(Wartosc("SQL"));
  przycisk(a, Punkt{240, 10}, "OK", [this] { zatwierdz(); });
  przycisk(a, Punkt{350, 10}, "Anuluj", [this] { anuluj(); });
  pNazwa->setInputFocus();
}

void NowaFirma::zatwierdz() {
  if (fokus()) ustawFokus(nullptr);
  if (nazwaFirmy().empty()) {
    Niepowodzenie("Podaj nazwę firmy.");
    pNazwa->setInputFocus();
    return;
  }
  if (rok() < 1990 || rok() > 2100) {
    Niepowodzenie("Podaj rok obrachunkowy od 1990 do 2100.");
    pRok->setInputFocus();
    return;
  }
  OknoModalne::zatwierdz();
}

std::string NowaFirma::nazwaFirmy() const { return AllTrim(pNazwa->PobierzDana().tekstLub("")); }
std::string NowaFirma::nip() const { return AllTrim(pNip->PobierzDana().tekstLub("")); }
int NowaFirma::rok() const { return pRok->PobierzDana().calkowitaLub(0); }
bool NowaFirma::dbf() const { return pDane->PobierzDana().tekstLub("") == "DBF"; }

// ---- the year

WyborRoku::WyborRoku(const std::vector<int>& lata, int biezacy)
    : OknoModalne(nullptr, {320, 110}, "Rok obrachunkowy"), lata_(lata), biezacy_(biezacy) {}

std::shared_ptr<WyborRoku> WyborRoku::utworz(const std::vector<int>& lata, int biezacy) {
  auto o = std::make_shared<WyborRoku>(lata, biezacy);
  o->zbuduj();
  return o;
}

void WyborRoku::zbuduj() {
  create();
  Kontrolka* a = drawingArea();
  etykieta(a, 70, "Rok");
  pRok = Nowy<PoleZwijane>(a, Punkt{150, 70}, Rozmiar{150, 20});
  pRok->etykieta = "Rok";
  for (int r : lata_) pRok->addItem(std::to_string(r), Wartosc(r));
  pRok->create();
  pRok->UstawDana(Wartosc(biezacy_));
  przycisk(a, Punkt{100, 10}, "OK", [this] { zatwierdz(); });
  przycisk(a, Punkt{210, 10}, "Anuluj", [this] { anuluj(); });
  pRok->setInputFocus();
}

int WyborRoku::rok() const { return pRok->PobierzDana().calkowitaLub(0); }
