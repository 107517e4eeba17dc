#include "EdycjaDanychFirmy.h"
#include "WejsciePolecen.h"

#include <algorithm>
#include <cctype>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Bledy.h"
#include "ksiegi/Skroty.h"

namespace {
enum Zakladka { Identyfikacja = 1, Adres, Dochodowy, Vat, EFaktury, Ksiegi };
const char* const kZakladki[] = {"", "Dane identyfikacyjne", "Adres i kontakt", "Podatek dochodowy", "VAT", "E-faktury", "Ustawienia ksiąg"};

// The form of income tax, stored as PKPIR and RYCZALT.
enum Forma { Brak = 0, Ksiega = 1, Ryczalt = 2 };

// The dates the obligation to issue invoices in the national e-invoice system
// starts (ustawa z 16 czerwca 2023 r. o zmianie ustawy o podatku od towarów i
// usług, Dz.U. 2023 poz. 1598, as amended by the act of 5 August 2025,
// Dz.U. 2025 poz. 1203): the taxpayers whose sales with tax exceeded 200 mln zł
// in 2024, everyone else, and those whose invoiced sales stay within
// 10 000 zł a month. The second is the default of a company of this program.
const Data kWefoDuzi(2026, 2, 1), kWefoPozostali(2026, 4, 1), kWefoNajmniejsi(2027, 1, 1);

constexpr int kSzerokosc = 780, kWysokosc = 470, kXPola = 290, kWiersz = 30;

using skroty::T;

bool tak(const std::string& t) {
  std::string l = Lower(AllTrim(t));
  return l == "tak" || l == "t" || l == "1" || l == "true" || l == ".t.";
}
bool nie(const std::string& t) {
  std::string l = Lower(AllTrim(t));
  return l.empty() || l == "nie" || l == "n" || l == "0" || l == "false" || l == ".f.";
}

const char* const kRzymskie[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

std::string dokumentow(int n) {
  int d = n % 10, s = n % 100;
  const char* w = n == 1 ? "dokument" : (d >= 2 && d <= 4 && !(s >= 12 && s <= 14)) ? "dokumenty" : "dokumentów";
  return std::to_string(n) + " " + w;
}

std::string sprawdzEmail(const std::string& t) {
  auto m = t.find('@');
  bool dobry = m != std::string::npos && m > 0 && t.find('.', m) != std::string::npos && t.find('.', m) + 1 < t.size() &&
               t.find(' ') == std::string::npos && t.find('@', m + 1) == std::string::npos;
  return dobry ? "" : "Adres e-mail ma postać nazwa@domena.pl, podano: \"" + t + "\".";
}

bool sameCyfry(const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; }
}  // namespace

// One row of the form: a stored field and its control (or the row of marks
// of a text holding a mark per quarter or per month).
struct EdycjaDanychFirmy::Wiersz {
  enum Typ { Tekst, Znacznik, Data, Wybor, Znaki };
  std::string tabela;  // FIRMA, USTAW, or empty for a row not stored as itself
  std::string pole, etykieta;
  int zakladka = Identyfikacja;
  Typ typ = Tekst;
  int dlugosc = 0;
  std::vector<std::pair<std::string, Wartosc>> wybory = {};
  int ile = 0;         // Znaki: 4 quarters or 12 months
  char znak = 'X';     // Znaki: the mark, and what stands for none
  char bezZnaku = ' ';
  // The check of a text typed; the message, empty when right.
  std::function<std::string(const std::string&)> sprawdz = {};
  // When the row can be changed, and what to say when it cannot.
  std::function<bool()> dostepny = {};
  std::string niedostepny = {};
  std::shared_ptr<::Pole> p = {};
  std::vector<std::shared_ptr<PoleZaznaczenia>> znaki = {};
};

EdycjaDanychFirmy::EdycjaDanychFirmy() : OknoEdycji(nullptr, {kSzerokosc, kWysokosc}) {}

std::vector<OpisPolaFirmy> EdycjaDanychFirmy::pola() const {
  std::vector<OpisPolaFirmy> w;
  for (const auto& r : wiersze_)
    w.push_back({r->pole, r->etykieta, kZakladki[r->zakladka]});
  return w;
}

void EdycjaDanychFirmy::ustaw(const std::string& pole, const Wartosc& w) {
  if (auto* p = dynamic_cast<::Pole*>(kontrolka(pole))) p->UstawDana(w);
}

void EdycjaDanychFirmy::TworzPola() {
  rok_ = RokKsiegowy();
  using W = Wiersz;
  auto wiersz = [&](W w) {
    auto r = std::make_shared<W>(std::move(w));
    wiersze_.push_back(r);
    return r;
  };
  auto forma = [this] { return static_cast<int>(wartosc("OPODATKOWANIE").calkowitaLub(0)); };
  auto znacznik = [this](const char* p) { return [this, p] { return wartosc(p).logicznaLub(false); }; };
  const std::string ksiega = "dotyczy firmy prowadzącej podatkową księgę przychodów i rozchodów (OPODATKOWANIE=ksiega)";
  const std::string ryczalt = "dotyczy firmy na ryczałcie od przychodów ewidencjonowanych (OPODATKOWANIE=ryczalt)";
  const std::string vat = "dotyczy czynnego podatnika VAT (VAT=tak)";

  // ---- identification
  wiersz({"FIRMA", "NAZWA", "Nazwa skrócona", Identyfikacja, W::Tekst, 200});
  wiersz({"FIRMA", "NAZWAPELNA", "Nazwa pełna", Identyfikacja, W::Tekst, 200});
  wiersz({"FIRMA", "NIP", "NIP", Identyfikacja, W::Tekst, 20, {}, 0, 'X', ' ',
          [](const std::string& t) { return t.empty() ? std::string() : NIP::sprawdz(t); }});
  wiersz({"FIRMA", "NIP_KOD", "Prefiks VAT UE", Identyfikacja, W::Tekst, 2, {}, 0, 'X', ' ', [](const std::string& t) {
            bool dobry = t.empty() || (t.size() == 2 && std::isalpha(static_cast<unsigned char>(t[0])) &&
                                       std::isalpha(static_cast<unsigned char>(t[1])));
            return dobry ? std::string() : "Prefiks VAT UE to dwie litery kodu kraju, np. PL.";
          }});
  wiersz({"FIRMA", "REGON", "REGON", Identyfikacja, W::Tekst, 14, {}, 0, 'X', ' ',
          [](const std::string& t) { return t.empty() ? std::string() : REGON::sprawdz(t); }});
  wiersz({"FIRMA", "KRS", "Numer KRS", Identyfikacja, W::Tekst, 10, {}, 0, 'X', ' ', [](const std::string& t) {
            return t.empty() || (t.size() == 10 && sameCyfry(t)) ? std::string() : "Numer KRS ma 10 cyfr, podano: \"" + t + "\".";
          }});
  wiersz({"FIRMA", "BDO", "Numer BDO", Identyfikacja, W::Tekst, 9, {}, 0, 'X', ' ', [](const std::string& t) {
            return t.empty() || sameCyfry(t) ? std::string() : "Numer rejestrowy BDO składa się z cyfr (do 9), podano: \"" + t + "\".";
          }});
  wiersz({"FIRMA", "EORI", "Numer EORI", Identyfikacja, W::Tekst, 17, {}, 0, 'X', ' ', [](const std::string& t) {
            bool dobry = t.empty() || (t.size() >= 3 && t.size() <= 17 && std::isalpha(static_cast<unsigned char>(t[0])) &&
                                       std::isalpha(static_cast<unsigned char>(t[1])));
            for (char c : t) dobry = dobry && std::isalnum(static_cast<unsigned char>(c));
            return dobry ? std::string() : "Numer EORI to kod kraju (np. PL) i do 15 liter lub cyfr, podano: \"" + t + "\".";
          }});
  wiersz({"FIRMA", "STATUSPOD", "Status podatnika", Identyfikacja, W::Wybor, 0,
          {{"", Wartosc("")},
           {"w likwidacji", Wartosc("L")},
           {"w restrukturyzacji", Wartosc("R")},
           {"w upadłości", Wartosc("U")},
           {"przedsiębiorstwo w spadku", Wartosc("S")}}});

  // ---- address
  wiersz({"FIRMA", "KRAJ", "Kraj", Adres, W::Tekst, 60});
  wiersz({"FIRMA", "ULICA", "Ulica", Adres, W::Tekst, 60});
  wiersz({"FIRMA", "NRDOMU", "Numer domu", Adres, W::Tekst, 10});
  wiersz({"FIRMA", "NRLOKALU", "Numer lokalu", Adres, W::Tekst, 10});
  wiersz({"FIRMA", "KOD", "Kod pocztowy", Adres, W::Tekst, 10, {}, 0, 'X', ' ',
          [this](const std::string& t) { return KodPocztowy::sprawdz(t, T(wartosc("KRAJ"))); }});
  wiersz({"FIRMA", "MIEJSCOWOS", "Miejscowość", Adres, W::Tekst, 60});
  wiersz({"FIRMA", "ADRES_KOR", "Adres do korespondencji", Adres, W::Tekst, 200});
  wiersz({"FIRMA", "EMAIL", "E-mail", Adres, W::Tekst, 60, {}, 0, 'X', ' ',
          [](const std::string& t) { return t.empty() ? std::string() : sprawdzEmail(t); }});
  wiersz({"FIRMA", "TELEFON", "Telefon", Adres, W::Tekst, 60});
  wiersz({"FIRMA", "RACHUNEK", "Rachunek bankowy", Adres, W::Tekst, 42, {}, 0, 'X', ' ',
          [](const std::string& t) { return t.empty() ? std::string() : RachunekBankowy::sprawdz(t); }});

  // ---- income tax
  wiersz({"", "OPODATKOWANIE", "Forma opodatkowania", Dochodowy, W::Wybor, 0,
          {{"Podatkowa księga przychodów i rozchodów", Wartosc(Ksiega)},
           {"Ryczałt od przychodów ewidencjonowanych", Wartosc(Ryczalt)},
           {"Bez księgi i ewidencji przychodów", Wartosc(Brak)}}});
  wiersz({"FIRMA", "R_PKPIR", "Wzór księgi", Dochodowy, W::Wybor, 0,
          {{"domyślny dla roku", Wartosc(0)},
           {"1 – z kosztami reprezentacji i reklamy", Wartosc(1)},
           {"2 – bez kosztów reprezentacji i reklamy", Wartosc(2)},
           {"3 – z kosztami działalności badawczo-rozwojowej", Wartosc(3)},
           {"4 – z kosztami B+R, nowa numeracja kolumn", Wartosc(4)}},
          0, 'X', ' ', {}, [forma] { return forma() == Ksiega; }, ksiega});
  wiersz({"FIRMA", "INW_GRUDZ", "Spis z natury z 31 grudnia w dochodzie", Dochodowy, W::Znacznik, 0, {}, 0, 'X', ' ', {},
          [forma] { return forma() == Ksiega; }, ksiega});
  wiersz({"FIRMA", "KGW", "Koło gospodyń wiejskich", Dochodowy, W::Znacznik, 0, {}, 0, 'X', ' ', {},
          [forma] { return forma() == Ksiega; }, ksiega});
  wiersz({"FIRMA", "RYCZ_KW", "Ryczałt kwartalnie", Dochodowy, W::Znaki, 0, {}, 4, 'X', ' ', {},
          [forma] { return forma() == Ryczalt; }, ryczalt});
  wiersz({"FIRMA", "POWROT_PK", "Powrót z ryczałtu na księgę", Dochodowy, W::Znacznik, 0, {}, 0, 'X', ' ', {},
          [forma] { return forma() == Ryczalt; }, ryczalt});
  wiersz({"FIRMA", "POWROT_D", "Data powrotu na księgę", Dochodowy, W::Data, 0, {}, 0, 'X', ' ', {},
          [forma, this] { return forma() == Ryczalt && wartosc("POWROT_PK").logicznaLub(false); },
          "dotyczy powrotu z ryczałtu na księgę (POWROT_PK=tak)"});
  wiersz({"FIRMA", "KAS_PIT", "Kasowy PIT", Dochodowy, W::Znacznik, 0, {}, 0, 'X', ' ', {},
          [forma] { return forma() != Brak; }, "dotyczy firmy prowadzącej księgę albo ewidencję przychodów"});
  wiersz({"FIRMA", "ZAWIESZ", "Zawieszenie działalności", Dochodowy, W::Znaki, 0, {}, 12, 'X', ' '});

  // ---- VAT
  wiersz({"FIRMA", "VAT", "Czynny podatnik VAT", Vat, W::Znacznik});
  auto jestVat = znacznik("VAT");
  wiersz({"FIRMA", "VAT_KW", "VAT kwartalnie", Vat, W::Znaki, 0, {}, 4, 'X', ' ', {}, jestVat, vat});
  wiersz({"FIRMA", "KAS_VAT", "Metoda kasowa VAT", Vat, W::Znacznik, 0, {}, 0, 'X', ' ', {}, jestVat, vat});
  wiersz({"FIRMA", "M_KASR", "Miesiące metody kasowej", Vat, W::Znaki, 0, {}, 12, 'T', 'N', {},
          [this] { return wartosc("VAT").logicznaLub(false) && wartosc("KAS_VAT").logicznaLub(false); },
          "dotyczy metody kasowej VAT (KAS_VAT=tak)"});
  wiersz({"FIRMA", "VAT_JPK", "Oznaczenia JPK_VAT w ewidencjach", Vat, W::Znacznik, 0, {}, 0, 'X', ' ', {}, jestVat, vat});
  wiersz({"FIRMA", "VAT_JPK0Z", "Sprzedaż 0% i zwolniona bez pytania", Vat, W::Znacznik, 0, {}, 0, 'X', ' ', {}, jestVat, vat});
  wiersz({"FIRMA", "VAT_OD0EZ", "Zakupy bez odliczenia w ewidencji", Vat, W::Znacznik, 0, {}, 0, 'X', ' ', {}, jestVat, vat});
  wiersz({"FIRMA", "KS_ROZR", "Księguj rozrachunki", Vat, W::Znacznik});
  wiersz({"FIRMA", "VAT_ROZR", "VAT podlega rozrachunkowi", Vat, W::Znacznik, 0, {}, 0, 'X', ' ', {}, znacznik("KS_ROZR"),
          "dotyczy firmy księgującej rozrachunki (KS_ROZR=tak)"});
  wiersz({"FIRMA", "VAT_ROZR_D", "VAT w rozrachunku do dnia", Vat, W::Data, 0, {}, 0, 'X', ' ', {},
          [this] { return wartosc("KS_ROZR").logicznaLub(false) && wartosc("VAT_ROZR").logicznaLub(false); },
          "dotyczy VAT podlegającego rozrachunkowi (VAT_ROZR=tak)"});

  // ---- e-invoices
  auto wefo = znacznik("WEFO");
  const std::string tylkoWefo = "dotyczy wysyłania faktur do Wefo (WEFO=tak)";
  wiersz({"USTAW", "WEFO", "Wysyłanie faktur do Wefo", EFaktury, W::Znacznik});
  wiersz({"USTAW", "WEFO_OBOW", "Obowiązek e-faktur", EFaktury, W::Wybor, 0,
          {{"", Wartosc(0)},
           {"od 01.02.2026 – sprzedaż w 2024 r. ponad 200 mln zł", Wartosc(1)},
           {"od 01.04.2026 – pozostali podatnicy", Wartosc(2)},
           {"od 01.01.2027 – faktury do 10 000 zł miesięcznie", Wartosc(3)}},
          0, 'X', ' ', {}, wefo, tylkoWefo});
  wiersz({"USTAW", "WEFO_DATA", "Faktury do Wefo od dnia", EFaktury, W::Data, 0, {}, 0, 'X', ' ', {}, wefo, tylkoWefo});
  wiersz({"USTAW", "FDR_EMAIL", "E-mail w nagłówku faktury", EFaktury, W::Znacznik});
  wiersz({"USTAW", "FDR_TEL", "Telefon w nagłówku faktury", EFaktury, W::Znacznik});

  // ---- what the registers and the entry editor ask of the company
  // Where the register puts a revenue entry: in its booking month (which the
  // entry editor keeps in the revenue's month), or by the revenue date itself.
  wiersz({"FIRMA", "DATA_UP", "Przychód w ewidencji", Ksiegi, W::Wybor, 0,
          {{"w miesiącu księgowania", Wartosc(0)}, {"według daty sprzedaży", Wartosc(1)}}, 0, 'X', ' ', {},
          [forma] { return forma() == Ryczalt; }, ryczalt});
  wiersz({"USTAW", "PKPIRFP", "Faktury do paragonów (FP) w przychodzie", Ksiegi, W::Znacznik});
  wiersz({"USTAW", "DUPL_ZBDS", "Duplikaty: pomijaj dokumenty sprzedaży", Ksiegi, W::Znacznik});
  wiersz({"USTAW", "DUPL_ZBDZ", "Duplikaty: pomijaj dokumenty zakupu", Ksiegi, W::Znacznik});

  // The controls, tab by tab, top down in the order of the rows.
  Kontrolka* a = drawingArea();
  zakladki = Nowy<GrupaZakladek>(a, Punkt{5, 40}, Rozmiar{kSzerokosc - 10, kWysokosc - 45});
  zakladki->create();
  for (int z = Identyfikacja; z <= Ksiegi; ++z) zakladki->dodajZakladke(kZakladki[z]);
  const int gora = zakladki->zakladki()[0]->currentSize().wys - 35;
  std::vector<int> y(Ksiegi + 1, gora);
  rozmiarPol(static_cast<int>(wiersze_.size()));
  int slot = 1;
  for (auto& r : wiersze_) {
    Kontrolka* s = zakladki->zakladki()[static_cast<size_t>(r->zakladka - 1)].get();
    int& yy = y[static_cast<size_t>(r->zakladka)];
    Nowy<Napis>(s, Punkt{10, yy}, r->etykieta, Rozmiar{kXPola - 15, 20})->create();
    switch (r->typ) {
      case W::Tekst: {
        const int szer = std::min(kSzerokosc - kXPola - 30, 40 + 7 * std::min(r->dlugosc, 60));
        r->p = Nowy<PoleTekstowe>(s, Punkt{kXPola, yy}, Rozmiar{szer, 20}, r->dlugosc);
        break;
      }
      case W::Znacznik:
        r->p = Nowy<PoleZaznaczenia>(s, Punkt{kXPola, yy}, "", Rozmiar{20, 20});
        break;
      case W::Data:
        r->p = Nowy<PoleDaty>(s, Punkt{kXPola, yy});
        break;
      case W::Wybor: {
        auto z = Nowy<PoleZwijane>(s, Punkt{kXPola, yy}, Rozmiar{380, 20});
        for (const auto& [napis, v] : r->wybory) z->addItem(napis, v);
        r->p = z;
        break;
      }
      case W::Znaki: {
        // The months in one row, by their numbers; the quarters by theirs.
        const int krok = r->ile == 4 ? 60 : 40;
        for (int i = 0; i < r->ile; ++i) {
          std::string n = r->ile == 4 ? std::string(kRzymskie[i]) + " kw." : std::to_string(i + 1);
          // Each box as wide as its step: "12" needs all of it in the dialog font.
          auto z = Nowy<PoleZaznaczenia>(s, Punkt{kXPola + i * krok, yy}, n, Rozmiar{krok - 1, 20});
          z->etykieta = r->etykieta + " " + n;
          z->nazwa = r->pole + std::to_string(i + 1);
          z->ustawSlot("selected", UtworzBlok([this](Argumenty) {
                         odswiezDostepnosc();
                         return Wartosc();
                       }));
          z->create();
          r->znaki.push_back(z);
        }
        ustawPole(slot++, r->znaki.front());
        yy -= kWiersz;
        continue;
      }
    }
    r->p->etykieta = r->etykieta;
    r->p->nazwa = r->pole;
    if (r->typ == W::Znacznik) r->p->ustawSlot("selected", UtworzBlok([this, p = r->pole](Argumenty) {
                                                  if (p == "WEFO" && wartosc("WEFO").logicznaLub(false) && wartosc("WEFO_DATA").dataLub().pusta()) {
                                                    ustaw("WEFO_DATA", Wartosc(kWefoPozostali));
                                                  }
                                                  if (p == "KAS_VAT") zmianaMetodyKasowej();
                                                  if (p == "VAT") zmianaStatusuVat();
                                                  odswiezDostepnosc();
                                                  return Wartosc();
                                                }));
    if (r->typ == W::Wybor)
      r->p->ustawSlot("itemSelected", UtworzBlok([this, p = r->pole](Argumenty) {
                        if (p == "WEFO_OBOW") {
                          const int t = static_cast<int>(wartosc("WEFO_OBOW").calkowitaLub(0));
                          if (t) ustaw("WEFO_DATA", Wartosc(t == 1 ? kWefoDuzi : t == 2 ? kWefoPozostali : kWefoNajmniejsi));
                        }
                        odswiezDostepnosc();
                        return Wartosc();
                      }));
    r->p->create();
    ustawPole(slot++, r->p);
    yy -= kWiersz;
  }
  zakladki->wybierz(Identyfikacja);
  if (auto* p = kontrolka("NAZWA")) p->setInputFocus();
}

// The registers settle by the cash method in the months marked, whatever the
// switch says (art. 21 ust. 1 ustawy o VAT: from the period the taxpayer
// chose): switching it on marks the months from the accounting month to
// December, switching it off unmarks them; the months before stay as they
// were settled.
void EdycjaDanychFirmy::zmianaMetodyKasowej() {
  const bool kasowa = wartosc("KAS_VAT").logicznaLub(false);
  const int od = RokKsiegowy() == rok_ ? MiesiacKsiegowy() : 1;
  for (const auto& r : wiersze_)
    if (r->pole == "M_KASR")
      for (size_t i = static_cast<size_t>(std::max(od, 1)) - 1; i < r->znaki.size(); ++i) r->znaki[i]->UstawDana(Wartosc(kasowa));
  odswiezDostepnosc();
}

// A company that becomes a VAT payer keeps its registers as one made a
// payer does: with the JPK_VAT markings, which sort each document into the
// sales and the purchase register by its side of the return.
void EdycjaDanychFirmy::zmianaStatusuVat() {
  // Only what the user switches on: the window's filling leaves the row as it was.
  auto it = wejscie_.find("FIRMA.VAT");
  if (it != wejscie_.end() && !it->second.logicznaLub(false) && wartosc("VAT").logicznaLub(false)) ustaw("VAT_JPK", Wartosc(true));
  odswiezDostepnosc();
}

Kontrolka* EdycjaDanychFirmy::kontrolka(const std::string& pole) const {
  for (const auto& r : wiersze_)
    if (r->pole == pole) return r->typ == Wiersz::Znaki ? static_cast<Kontrolka*>(r->znaki.front().get()) : r->p.get();
  return nullptr;
}

Wartosc EdycjaDanychFirmy::wartosc(const std::string& pole) const {
  for (const auto& r : wiersze_) {
    if (r->pole != pole) continue;
    if (r->typ == Wiersz::Znaki) {
      std::string t;
      bool jest = false;
      for (const auto& z : r->znaki) {
        bool tak = z->PobierzDana().logicznaLub(false);
        jest = jest || tak;
        t += tak ? r->znak : r->bezZnaku;
      }
      // Nothing marked is stored as nothing, as a new company's row has it.
      return Wartosc(jest ? t : std::string());
    }
    if (!r->p) return {};
    Wartosc w = r->p->PobierzDana();
    if (r->typ == Wiersz::Tekst) return Wartosc(T(w));
    if (r->typ == Wiersz::Znacznik) return Wartosc(w.logicznaLub(false));
    return w;
  }
  return {};
}

void EdycjaDanychFirmy::WypelnijPola() {
  auto firma = BiezacaFirma();
  auto ustawienia = BiezaceUstawieniaFirmy();
  if (!firma || !ustawienia) throw BladUzytkownika("Najpierw otwórz firmę (Firma → Otwórz firmę…).");
  firma->odswiez();
  for (auto& r : wiersze_) {
    if (r->tabela.empty()) continue;
    Wartosc w = r->tabela == "FIRMA" ? firma->pole(r->pole, rok_) : ustawienia->pole(r->pole);
    if (r->typ == Wiersz::Znaki) {
      std::string t = w.tekstLub("");
      for (size_t i = 0; i < r->znaki.size(); ++i)
        r->znaki[i]->UstawDana(Wartosc(i < t.size() && std::toupper(static_cast<unsigned char>(t[i])) == r->znak));
    } else if (r->typ == Wiersz::Tekst) {
      // The account is kept without blanks and shown in its groups.
      r->p->UstawDana(Wartosc(r->pole == "RACHUNEK" ? RachunekBankowy::pogrupuj(T(w)) : T(w)));
    } else if (r->typ == Wiersz::Znacznik) {
      r->p->UstawDana(Wartosc(w.logicznaLub(false)));
    } else if (r->typ == Wiersz::Wybor) {
      // A stored value the list does not know stays as it is, shown by itself.
      auto* z = static_cast<PoleZwijane*>(r->p.get());
      Wartosc v = w.jestTekst() ? Wartosc(T(w)) : Wartosc(w.calkowitaLub(0));
      bool znany = false;
      for (const auto& e : z->elementy()) znany = znany || e.wartosc == v;
      if (!znany) z->addItem(v.jestTekst() ? v.tekst() : StrTrim(v), v);
      z->UstawDana(v);
    } else {
      r->p->UstawDana(w);
    }
  }
  const bool pkpir = firma->pkpir(rok_), ryczalt = firma->ryczalt(rok_);
  ustaw("OPODATKOWANIE", Wartosc(ryczalt ? Ryczalt : pkpir ? Ksiega : Brak));
  // The obligation is what the company chose, never guessed from the day it
  // sends from: that day says nothing of its sales in 2024.
  odswiezDostepnosc();
  wejscie_ = stan();
}

void EdycjaDanychFirmy::odswiezDostepnosc() {
  for (auto& r : wiersze_) {
    if (!r->dostepny) continue;
    const bool d = r->dostepny();
    if (r->p) d ? r->p->enable() : r->p->disable();
    for (auto& z : r->znaki) d ? z->enable() : z->disable();
  }
}

std::map<std::string, Wartosc> EdycjaDanychFirmy::stan() const {
  std::map<std::string, Wartosc> s;
  for (const auto& r : wiersze_) {
    if (r->tabela.empty()) continue;
    Wartosc w = wartosc(r->pole);
    if (r->pole == "RACHUNEK") w = Wartosc(RachunekBankowy::normalizuj(w.tekstLub("")));
    if (r->pole == "NIP_KOD" || r->pole == "EORI") w = Wartosc(Upper(w.tekstLub("")));
    s[r->tabela + "." + r->pole] = w;
  }
  const int f = static_cast<int>(wartosc("OPODATKOWANIE").calkowitaLub(0));
  s["FIRMA.PKPIR"] = Wartosc(f == Ksiega);
  s["FIRMA.RYCZALT"] = Wartosc(f == Ryczalt);
  // The payer's line of transfers follows the address.
  auto t = [&](const char* p) { return s["FIRMA." + std::string(p)].tekstLub(""); };
  std::string ulica = KontrahentDokumentu::zbudujAdres(t("ULICA"), t("NRDOMU"), t("NRLOKALU"));
  std::string miasto = KontrahentDokumentu::zbudujAdres({}, {}, {}, t("KOD"), t("MIEJSCOWOS"));
  s["FIRMA.ADRES"] = Wartosc(ulica.empty() || miasto.empty() ? ulica + miasto : ulica + ", " + miasto);
  return s;
}

bool EdycjaDanychFirmy::SaZmiany() { return stan() != wejscie_; }

void EdycjaDanychFirmy::blad(const std::string& pole, const std::string& komunikat) {
  for (const auto& r : wiersze_)
    if (r->pole == pole) zakladki->wybierz(r->zakladka);
  NieprawidlowePole(komunikat, kontrolka(pole));
}

bool EdycjaDanychFirmy::PolaWypelnione() {
  if (T(wartosc("NAZWA")).empty()) {
    blad("NAZWA", "Podaj nazwę firmy.");
    return false;
  }
  for (const auto& r : wiersze_) {
    if (!r->sprawdz) continue;
    if (std::string b = r->sprawdz(T(wartosc(r->pole))); !b.empty()) {
      blad(r->pole, b);
      return false;
    }
  }
  const Data powrot = wartosc("POWROT_D").dataLub();
  if (kontrolka("POWROT_D")->isEnabled() && !powrot.pusta() && powrot.rok() != rok_) {
    blad("POWROT_D", "Data powrotu na księgę przychodów i rozchodów musi przypadać w roku " + std::to_string(rok_) + ".");
    return false;
  }
  if (wartosc("WEFO").logicznaLub(false) && wartosc("WEFO_DATA").dataLub().pusta()) {
    blad("WEFO_DATA", "Podaj dzień, od którego faktury są wysyłane do Wefo.");
    return false;
  }
  // Without its months the method is switched on in name only: the registers follow the months.
  if (kontrolka("M_KASR")->isEnabled() && wartosc("M_KASR").tekstLub("").empty()) {
    blad("M_KASR", "Zaznacz miesiące, w których firma rozlicza VAT metodą kasową.");
    return false;
  }
  return zgodaNaZmianeRozliczen(stan());
}

bool EdycjaDanychFirmy::zgodaNaZmianeRozliczen(const std::map<std::string, Wartosc>& nowy) {
  auto ile = [this](const std::string& warunek) {
    KontekstZbioru k;
    int n = 0;
    for (bool b = XQL("FROM DZIENNIK WHERE ROK={1} AND " + warunek, {Wartosc(rok_)}); b; b = XQLNEXT()) ++n;
    XQLCLOSE();
    return n;
  };
  // A setting switched off while the year holds documents it placed: what they were, and what becomes of them.
  struct Skutek {
    const char* pole;
    const char* warunek;
    const char* tekst;
  };
  static const Skutek skutki[] = {
      {"FIRMA.PKPIR", "KSIEGA>=7 AND KSIEGA<=17",
       " w kolumnach podatkowej księgi przychodów i rozchodów. Po zmianie formy opodatkowania nie będą one ujęte w księdze. Czy "
       "zmienić formę opodatkowania?"},
      {"FIRMA.RYCZALT", "KSIEGA>17",
       " ze stawkami ryczałtu. Po zmianie formy opodatkowania nie będą one ujęte w ewidencji przychodów. Czy zmienić formę "
       "opodatkowania?"},
      {"FIRMA.VAT", "REJESTR>=1",
       " w rejestrach VAT. Firma przestanie być czynnym podatnikiem VAT, a wprowadzane dokumenty nie będą trafiać do rejestrów "
       "VAT. Czy zmienić status podatnika VAT?"},
  };
  for (const Skutek& s : skutki) {
    const bool bylo = wejscie_.at(s.pole).logicznaLub(false);
    if (!bylo || nowy.at(s.pole).logicznaLub(false)) continue;
    if (int n = ile(s.warunek))
      if (!Pytanie("W roku " + std::to_string(rok_) + " zaksięgowano " + dokumentow(n) + s.tekst)) return false;
  }
  return true;
}

bool EdycjaDanychFirmy::ZapiszZmiany() {
  const auto s = stan();
  std::vector<std::pair<std::string, Wartosc>> firma, ustawienia;
  for (const auto& [k, v] : s) {
    auto it = wejscie_.find(k);
    if (it != wejscie_.end() && it->second == v) continue;
    const auto kropka = k.find('.');
    (k.substr(0, kropka) == "FIRMA" ? firma : ustawienia).emplace_back(k.substr(kropka + 1), v);
  }
  if (firma.empty() && ustawienia.empty()) return true;
  if (!ZapiszDaneFirmy(firma, ustawienia, rok_)) {
    Niepowodzenie("Nie można zapisać danych firmy – rekord jest używany na innym stanowisku.");
    return false;
  }
  wejscie_ = s;
  // What the modules read of the year follows at once.
  OdswiezZmienneFirmy();
  return true;
}

std::string EdycjaDanychFirmy::tekst(const std::string& pole) const {
  for (const auto& r : wiersze_) {
    if (r->pole != pole) continue;
    if (r->typ == Wiersz::Znaki) {
      std::string t;
      for (size_t i = 0; i < r->znaki.size(); ++i)
        if (r->znaki[i]->PobierzDana().logicznaLub(false)) t += (t.empty() ? "" : ", ") + std::string(kRzymskie[i]);
      return t.empty() ? "-" : t;
    }
    if (r->typ == Wiersz::Znacznik) return wartosc(pole).logicznaLub(false) ? "tak" : "nie";
    std::string t = AllTrim(r->p->PobierzZawartosc());
    if (r->typ == Wiersz::Data && wartosc(pole).dataLub().pusta()) t.clear();
    return t.empty() ? "-" : t;
  }
  return {};
}

void EdycjaDanychFirmy::wpisz(SterownikOkien& s, const std::string& nazwa, const std::string& tekstWejscia) {
  std::string pole = Upper(AllTrim(nazwa)), t = tekstWejscia;
  // The two flags of the form are one choice in the window.
  if (pole == "PKPIR" || pole == "RYCZALT") {
    const int ta = pole == "PKPIR" ? Ksiega : Ryczalt;
    if (!tak(t) && !nie(t)) throw BladWykonania("Pole " + pole + " przyjmuje wartość tak albo nie, podano: \"" + tekstWejscia + "\".");
    const int biezaca = static_cast<int>(wartosc("OPODATKOWANIE").calkowitaLub(0));
    if (tak(t)) t = std::to_string(ta);
    else if (biezaca == ta) t = std::to_string(Brak);
    else return;
    pole = "OPODATKOWANIE";
  }
  std::shared_ptr<Wiersz> r;
  for (const auto& w : wiersze_)
    if (w->pole == pole) r = w;
  if (!r) {
    std::vector<std::string> nazwy = {"PKPIR", "RYCZALT"};
    for (const auto& w : wiersze_) nazwy.push_back(w->pole);
    throw BladWykonania("Okno „Dane firmy” nie ma pola " + nazwa + "." + PodpowiedzNazw(nazwa, nazwy, false) +
                        " Pola okna: ksiegowosc firma pokaz --katalog FOLDER.");
  }
  zakladki->wybierz(r->zakladka);
  const std::string opis = "„" + r->etykieta + "” (" + r->pole + ")";
  if (r->dostepny && !r->dostepny())
    throw BladWykonania("Pola " + opis + " nie można teraz zmienić: " + r->niedostepny + ".");
  try {
    switch (r->typ) {
      case Wiersz::Tekst:
        s.wpisz(*r->p, t);
        break;
      case Wiersz::Data: {
        const std::string d = AllTrim(t);
        if (d.empty() || d == "-") {
          r->p->UstawDana(Wartosc(Data()), true);
          break;
        }
        s.wpisz(*r->p, DataPolecenia("Pole " + opis, tekstWejscia).dtoc());
        break;
      }
      case Wiersz::Znacznik:
        if (!tak(t) && !nie(t)) throw BladWykonania("Pole " + opis + " przyjmuje wartość tak albo nie, podano: \"" + tekstWejscia + "\".");
        s.zaznacz(*r->p, tak(t));
        break;
      case Wiersz::Wybor: {
        auto* z = static_cast<PoleZwijane*>(r->p.get());
        const std::string szukany = Lower(AllTrim(t));
        // The form by its usual words, too.
        std::string alias = szukany == "ksiega" || szukany == "księga" || szukany == "pkpir" ? "1"
                            : szukany == "ryczalt" || szukany == "ryczałt"                  ? "2"
                            : szukany == "brak" || szukany == "nie"                          ? "0"
                                                                                             : "";
        int trafiony = 0, trafien = 0;
        for (int i = 0; i < z->ileElementow(); ++i) {
          const auto& e = z->elementy()[static_cast<size_t>(i)];
          const std::string v = e.wartosc.jestTekst() ? Lower(e.wartosc.tekst()) : StrTrim(e.wartosc);
          if (Lower(e.tekst) == szukany || v == szukany || (pole == "OPODATKOWANIE" && v == alias)) {
            trafiony = i + 1;
            trafien = 1;
            break;
          }
          if (!szukany.empty() && Lower(e.tekst).find(szukany) != std::string::npos) {
            trafiony = i + 1;
            ++trafien;
          }
        }
        if (trafien != 1) {
          std::string lista;
          for (const auto& e : z->elementy())
            if (!e.tekst.empty()) lista += (lista.empty() ? "" : "; ") + e.tekst;
          throw BladWykonania("Pole " + opis + " przyjmuje jedną z wartości: " + lista + "; podano: \"" + tekstWejscia + "\".");
        }
        s.wybierz(*z, trafiony);
        break;
      }
      case Wiersz::Znaki: {
        // "tak" (all), "nie" (none), the marks in order ("XX--", "TTTNNN…") or
        // a list of numbers ("2,3,4").
        std::vector<bool> z(static_cast<size_t>(r->ile), false);
        std::string u = Upper(AllTrim(t));
        const std::string bledna = "Pole " + opis + " przyjmuje tak, nie, numery " +
                                   (r->ile == 4 ? "kwartałów (np. 2,3,4)" : "miesięcy (np. 6,7)") + " albo znak " + r->znak +
                                   " lub - dla każdego " + (r->ile == 4 ? "kwartału" : "miesiąca") + "; podano: \"" + tekstWejscia + "\".";
        if (tak(u)) {
          std::fill(z.begin(), z.end(), true);
        } else if (!nie(u) && u != "-") {
          bool liczby = u.find_first_not_of("0123456789, ;") == std::string::npos;
          if (liczby) {
            for (const auto& n : Podziel(StrTran(u, ";", ","), ",")) {
              auto l = Liczba::parsuj(AllTrim(n));
              if (!l || !l->calkowitaWartosc() || l->calkowita() < 1 || l->calkowita() > r->ile) throw BladWykonania(bledna);
              z[static_cast<size_t>(l->calkowita() - 1)] = true;
            }
          } else {
            if (static_cast<int>(u.size()) != r->ile) throw BladWykonania(bledna);
            for (size_t i = 0; i < u.size(); ++i) {
              if (u[i] == r->znak || u[i] == 'X' || u[i] == '+') z[i] = true;
              else if (u[i] != '-' && u[i] != '.' && u[i] != ' ' && u[i] != 'N') throw BladWykonania(bledna);
            }
          }
        }
        for (size_t i = 0; i < z.size(); ++i) s.zaznacz(*r->znaki[i], z[i]);
        break;
      }
    }
  } catch (const BladSterownika&) {
    throw BladWykonania("Pole " + opis + " nie przyjmuje wartości \"" + tekstWejscia + "\".");
  }
}

void ZarejestrujDaneFirmy() {}

namespace {
Rejestracja<EdycjaDanychFirmy> rDaneFirmy("EdycjaDanychFirmy", "OknoEdycji", "ProgramyWspolne", [](Definicja<EdycjaDanychFirmy>& d) {
  d.konstruktor([](Argumenty) {
     auto o = std::make_shared<EdycjaDanychFirmy>();
     o->Init(std::string(EdycjaDanychFirmy::kTytul) + " – rok " + std::to_string(RokKsiegowy()));
     return o;
   }).metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace
