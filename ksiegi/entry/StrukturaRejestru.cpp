#include "StrukturaRejestru.h"

#include "ksiegi/lists/PasekMiesiecy.h"

#include "ksiegi/registers/EwidencjaVat.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/PoszerzanieOkna.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"

namespace {
// The VAT columns: table column, amount fields and rate code (0 for 0 % and exempt).
struct KolumnaVAT {
  int kolumna;
  const char *netto, *vat;
  int kod;
};
const KolumnaVAT kKolumny[] = {{3, "NETTO22", "VAT22", 22}, {4, "NETTO12", "VAT12", 12}, {5, "NETTO07", "VAT07", 7},
                               {6, "NETTO03", "VAT03", 3},   {7, "NETTO0", nullptr, 0},    {8, "NETTOZWOL", nullptr, 0},
                               {9, "NETTO81", "VAT81", 81}, {10, "NETTO82", "VAT82", 82}, {11, "NETTO83", "VAT83", 83},
                               {12, "NETTO84", "VAT84", 84}};

const char* const kOpisy[] = {"            Brutto", "  Nabycie    Netto", "               VAT", "     Udział %",
                              " Dostawa    Brutto", "    w        Netto", "strukturze     VAT"};

// A rate column's amount; a column the register keeps no VAT for has no field to read.
Liczba kwotaKolumny(const char* n) { return n ? PoleBiezacegoRekordu::kwota(n) : Liczba(0); }

std::string liczebnik(int q) {
  static const char* s[] = {"pierwszy", "drugi", "trzeci", "czwarty"};
  return q >= 1 && q <= 4 ? s[q - 1] : std::to_string(q);
}

std::string nazwaMiesiaca(int m) { return Host().zmienna("MiesiacE")[static_cast<size_t>(m)].tekstLub(std::to_string(m)); }

}  // namespace

bool StrukturaRejestru::kwartalny(int kwartal) { return kwartal >= 1 && kwartal <= 4 && UstawieniaFirmyRoku::kwartalyVat()[size_t(kwartal - 1)]; }

// Wide enough for twelve month buttons with every name whole.
StrukturaRejestru::StrukturaRejestru(Kontrolka* wlasciciel) : OknoModalne(wlasciciel, {870, 330}) {
  Tabela = Wartosc::nowaTablica();
  Wartosc_ = Wartosc::nowaTablica();
  for (int m = 1; m <= 12; ++m) {
    Tablica wiersze;
    for (int r = 1; r <= Wierszy; ++r) {
      Tablica k(Kolumn);
      k[0] = kOpisy[r - 1];
      wiersze.push_back(Wartosc(std::move(k)));
    }
    Tabela.tablica().push_back(Wartosc(std::move(wiersze)));
    Wartosc_.tablica().push_back(Wartosc::tablica({Liczba(0), Liczba(0), Liczba(0)}));
  }
}

void StrukturaRejestru::poszerz(int szerokosc) {
  if (!Przegladarka_ || !PoszerzOkno(*this, szerokosc, {Przegladarka_.get()})) return;
  if (Ramka_) Ramka_->setPos({(currentSize().szer - Ramka_->currentSize().szer) / 2, Ramka_->pozycja().y});
}

std::shared_ptr<StrukturaRejestru> StrukturaRejestru::nowa(Kontrolka* wlasciciel) {
  auto o = std::make_shared<StrukturaRejestru>(wlasciciel);
  o->zbuduj();
  return o;
}

void StrukturaRejestru::zbuduj() {
  Data data = PIERWSZYDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy());
  create();
  Kontrolka* obszar = drawingArea();

  Ramka_ = Nowy<Ramka>(obszar, Punkt{0, 280}, Rozmiar{0, 40});
  Ramka_->create();
  int n = 1;
  for (int m = 1; m <= 12; ++m) {
    int poczatek = m, q = KwartalMiesiaca(m);
    std::string napis;
    if (kwartalny(q)) {
      napis = "Kwartał " + Host().zmienna("Liczby_Rzymskie")[static_cast<size_t>(q)].tekstLub("");
      if (m == 4) {
        if (KwartalMiesiaca(4) == 2) m += 2;
      } else {
        m += 2;
      }
      if (m == 3 && KwartalMiesiaca(4) == 1) m = 4;
    } else {
      napis = nazwaMiesiaca(m);
    }
    auto b = Nowy<ProstyPrzycisk>(Ramka_.get(), Punkt{7 + (n - 1) * kSzerokoscMiesiaca, 10}, Rozmiar{kSzerokoscMiesiaca, 25}, napis);
    b->helpLink = PomocOkresu;
    b->ustawSlot("activate", akcja([this, poczatek] { wybierz(poczatek); }));
    b->create();
    Przycisk_[static_cast<size_t>(poczatek)] = b;
    ++n;
  }
  int c = n - 1;
  Ramka_->setPos({(currentSize().szer - (14 + c * kSzerokoscMiesiaca)) / 2, 280});
  Ramka_->setSize({14 + c * kSzerokoscMiesiaca, 40});

  const char* napisy[] = {"Razem brutto", "Razem netto", "Razem VAT"};
  for (int i = 0; i < 3; ++i) {
    Nowy<Napis>(obszar, Punkt{160 + 200 * i, 40}, napisy[i]);
    Pole[i] = Nowy<PoleLiczby>(obszar, Punkt{250 + 200 * i, 40}, Rozmiar{100, 20});
    Pole[i]->Ustaw(13, 2, true);
    Pole[i]->create(PomocSum + i);
    Pole[i]->disable();
  }
  struct {
    const char* napis;
    int x, szer, ikona, klawisz, pomoc;
    std::function<void()> f;
  } przyciski[] = {{"OK", 75, 100, ikony::Zatwierdz, 27, PomocOk, [this] { destroy(); }},
                   {"Drukuj", 185, 100, ikony::Drukuj, klawisz::F(5), PomocDrukowania, [this] { drukuj(); }},
                   {"Struktura według kwoty brutto", 295, 200, ikony::Rozlicz, klawisz::F(6), PomocStrukturyBrutto, [this] { wedlugbrutto(); }},
                   {"Struktura według rejestrów VAT", 505, 200, ikony::Rozlicz, klawisz::F(7), PomocStrukturyRejestrow, [this] { obliczenia(); }}};
  for (int i = 0; i < 4; ++i) {
    auto& p = przyciski[i];
    auto b = Nowy<PrzyciskZIkona>(obszar, Punkt{p.x, 10}, Rozmiar{p.szer, 25}, p.napis, Wartosc(p.ikona));
    b->ustawSkrotKlawiszowy(p.klawisz);
    b->helpLink = p.pomoc;
    b->ustawSlot("activate", akcja(p.f));
    b->create();
    Przycisk_[static_cast<size_t>(13 + i)] = b;
  }

  Przegladarka_ = Nowy<Przegladarka>(obszar, Punkt{10, 70}, Rozmiar{currentSize().szer - 20, 200});
  Przegladarka_->aArray = Tabela[1];
  struct {
    int kolumna;
    std::string tytul;
  } kolumny[] = {{1, ""},
                 {3, StawkiVAT::opis(22, data)},
                 {4, StawkiVAT::opis(12, data)},
                 {5, StawkiVAT::opis(7, data)},
                 {6, StawkiVAT::opis(3, data)},
                 {7, "0%"},
                 {8, "Zwolnione"},
                 {9, StawkiVAT::opis(81, data)},
                 {10, StawkiVAT::opis(82, data)},
                 {11, StawkiVAT::opis(83, data)},
                 {12, StawkiVAT::opis(84, data)}};
  Przegladarka* p = Przegladarka_.get();
  for (auto& k : kolumny) {
    int kol = k.kolumna;
    auto c = p->addColumn(UtworzBlok([p, kol](Argumenty) { return p->wiersz()[static_cast<size_t>(kol)]; }),
                          kol == 1 ? 18 : 13, k.tytul, kol == 1 ? "N" : "Z");
    // The row of shares stands out across the table.
    c->colorBlock = UtworzBlok([p, kol](Argumenty) {
      if (p->nPos == 4) return Wartosc::tablica({Wartosc(), 8});
      return kol == 1 ? Wartosc::tablica({Wartosc(), 15}) : Wartosc();
    });
  }
  p->create();
  // The table stands above the totals and the buttons: Tab reaches it first.
  p->przeniesPrzed(*Pole[RazemBrutto]);
  p->refreshAll();
  p->setLeftFrozen(1);
  // It opens on the period being worked in: the accounting month, or its quarter.
  const int m = std::clamp(MiesiacKsiegowy(), 1, 12), q = KwartalMiesiaca(m);
  Miesiac = kwartalny(q) ? q * 3 - 2 : m;
  show();
  obliczenia();
}

void StrukturaRejestru::wybierz(int miesiac) {
  if (miesiac < 1 || miesiac > 12) miesiac = 1;
  int q = KwartalMiesiaca(miesiac);
  setTitle(kwartalny(q) ? "Struktura rejestru na " + liczebnik(q) + " kwartał"
                        : "Struktura rejestru na miesiąc " + Lower(nazwaMiesiaca(miesiac)));
  Miesiac = miesiac;
  if (Przegladarka_) {
    Przegladarka_->aArray = Tabela[static_cast<size_t>(miesiac)];
    Przegladarka_->refreshAll();
  }
  for (int i = 0; i < 3; ++i)
    if (Pole[i]) Pole[i]->UstawDana(Wartosc_[static_cast<size_t>(miesiac)][static_cast<size_t>(i + 1)]);
}

StrukturaRejestru& StrukturaRejestru::obliczenia(std::optional<Liczba> kwota) {
  // The caller's area and record come back as they were, whatever the builder selects.
  KontekstZbioru kontekst;
  Data data = PIERWSZYDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy());
  Liczba nKwota = kwota.value_or(Liczba(0));
  // t[month][row][column], 0-based month, 1-based row and column as shown.
  std::array<std::array<std::array<Liczba, Kolumn + 1>, Wierszy + 1>, 12> t{};

  int obszar = EwidencjaVat::otworz();
  if (obszar > 0) {
    auto postep = std::make_shared<OknoPostepu>(this, static_cast<int>(RecCount()));
    postep->create();
    for (; !Eof(); DbSkip()) {
      int mies = FieldGet("MIES_VAT").calkowitaLub(0);
      int q = KwartalMiesiaca(std::clamp(mies, 1, 12));
      int p = kwartalny(q) ? q * 3 - 2 : std::clamp(mies, 1, 12);
      if (KontoKsiegoweStruktura::struktura()) {
        int rejestr = FieldGet("REJESTR").calkowitaLub(0);
        auto& m = t[static_cast<size_t>(p - 1)];
        for (const auto& k : kKolumny) {
          Liczba netto = kwotaKolumny(k.netto), vat = kwotaKolumny(k.vat);
          if (rejestr >= 2 && rejestr <= 7) {
            m[1][k.kolumna] += netto + vat;
            m[2][k.kolumna] += netto;
            if (k.vat) m[3][k.kolumna] += vat;
          } else if (rejestr == 1) {
            m[5][k.kolumna] += netto + vat;
          }
        }
      }
      postep->zrob();
    }
    postep->destroy();
  }

  for (auto& m : t) {
    Liczba A(0), S(0);
    for (int c = 3; c <= Kolumn; ++c) {
      A += m[1][c];
      S += m[5][c];
    }
    // A month without acquisitions has no proportions to spread by.
    for (int c = 3; c <= Kolumn; ++c) m[4][c] = A.zero() ? Liczba(0) : m[1][c] / A;
    for (const auto& k : kKolumny) {
      int c = k.kolumna;
      m[5][c] = S * m[4][c];
      Liczba r = k.kod ? StawkiVAT::wartosc(k.kod, data) : Liczba(0);
      m[7][c] = k.kod && !(r + Liczba(100)).zero() ? m[5][c] * r / (r + Liczba(100)) : Liczba(0);
      m[6][c] = m[5][c] - m[7][c];
    }
    if (!nKwota.zero())
      for (const auto& k : kKolumny) {
        int c = k.kolumna;
        m[5][c] = nKwota * m[4][c];
        if (k.kod) {
          Liczba b = StawkiVAT::wartoscBrutto(k.kod, data);
          m[6][c] = b.zero() ? Liczba(0) : m[5][c] / b;
          m[7][c] = m[5][c] - m[6][c];
        } else {
          m[6][c] = m[5][c];
        }
      }
  }

  for (size_t i = 0; i < 12; ++i) {
    auto& m = t[i];
    Liczba brutto(0), netto(0), vat(0);
    for (const auto& k : kKolumny) {
      brutto += m[5][k.kolumna];
      netto += m[6][k.kolumna];
      if (k.kod) vat += m[7][k.kolumna];
    }
    Wartosc_.tablica()[i] = Wartosc::tablica({brutto, netto, vat});
    Wartosc miesiac = Tabela[i + 1];
    for (int r = 1; r <= Wierszy; ++r) {
      Tablica& w = miesiac[static_cast<size_t>(r)].tablica();
      for (const auto& k : kKolumny) {
        Liczba x = r == 4 ? m[4][k.kolumna] * Liczba(100) : m[r][k.kolumna];
        w[static_cast<size_t>(k.kolumna - 1)] = (!k.kod && (r == 3 || r == 7)) ? Wartosc("") : Wartosc(x);
      }
    }
  }

  if (obszar > 0) ZamknijZbior();
  kontekst.przywroc();
  wybierz(Miesiac);
  return *this;
}

void StrukturaRejestru::wedlugbrutto() {
  oknoBrutto = std::make_shared<OknoModalne>(this, Rozmiar{260, 75}, "Wprowadź kwotę brutto");
  oknoBrutto->create();
  Kontrolka* o = oknoBrutto->drawingArea();
  Nowy<Napis>(o, Punkt{10, 45}, "Kwota brutto");
  poleBrutto = Nowy<PoleLiczby>(o, Punkt{100, 45}, Rozmiar{150, 20});
  poleBrutto->Ustaw(13, 2, true);
  poleBrutto->create(PomocKwotyBrutto);
  std::weak_ptr<OknoModalne> okno = oknoBrutto;
  auto ok = Nowy<PrzyciskZIkona>(o, Punkt{25, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", akcja([this, okno] {
                  obliczenia(poleBrutto->PobierzDana().liczbaLub(0));
                  if (auto w = okno.lock()) w->destroy();
                }));
  ok->create();
  auto anuluj = Nowy<PrzyciskZIkona>(o, Punkt{135, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->ustawSlot("activate", akcja([okno] {
                      if (auto w = okno.lock()) w->destroy();
                    }));
  anuluj->create();
  oknoBrutto->show();
  poleBrutto->setInputFocus();
}

void StrukturaRejestru::drukuj() { DrukujStrukture(Wartosc(Miesiac), Tabela, Wartosc_); }

namespace {
Rejestracja<StrukturaRejestru> rStruktura("StrukturaRejestru", "OknoModalne", "Ksiegi", [](Definicja<StrukturaRejestru>& d) {
  using S = StrukturaRejestru;
  d.konstruktor([](Argumenty) { return S::nowa(); })
      .metoda("wybierz", &S::wybierz, domyslnie(1))
      .metoda("obliczenia", &S::obliczenia)
      .metoda("wedlugbrutto", &S::wedlugbrutto)
      .odczyt("Tabela", &S::Tabela)
      .odczyt("Wartosc", &S::Wartosc_)
      .odczyt("Miesiac", &S::Miesiac)
      .odczyt("Przegladarka", &S::Przegladarka_);
});
}  // namespace
