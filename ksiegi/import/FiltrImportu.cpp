// The filter of the staged documents' list: up to 17 criteria, made into one
// condition of the query language with every typed value bound, so that both
// storages select the same rows.
#include "PlanImportowania.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/PolePrzegladarki.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"

namespace {
std::string tekst(const Wartosc& w) { return AllTrim(w.jestLiczba() ? w.liczba().tekst() : w.tekstLub("")); }

// A typed text sought anywhere in a field: LIKE's own characters in it are
// taken literally.
std::string zawiera(const std::string& t) {
  std::string w = "%";
  for (char c : t) {
    if (c == '%' || c == '_' || c == '\\') w += '\\';
    w += c;
  }
  return w + "%";
}
}  // namespace

PlanImportowania::WarunekFiltra PlanImportowania::warunekFiltra(const Flagi& flagi, const Wartosci& v) {
  WarunekFiltra w{"ROK={1}", {Wartosc(RokKsiegowy())}};
  auto dodaj = [&](const std::string& warunek, const Wartosc& wartosc) {
    w.wartosci.push_back(wartosc);
    std::string n = "{" + std::to_string(w.wartosci.size()) + "}";
    std::string t = warunek;
    for (size_t p; (p = t.find("{}")) != std::string::npos;) t.replace(p, 2, n);
    w.tekst += " AND " + t;
  };
  auto dodajLike = [&](const char* pole, const std::string& szukany) {
    w.wartosci.push_back(Wartosc(zawiera(szukany)));
    w.wartosci.push_back(Wartosc("\\"));
    w.tekst += std::string(" AND ") + pole + " LIKE {" + std::to_string(w.wartosci.size() - 1) + "} ESCAPE {" +
               std::to_string(w.wartosci.size()) + "}";
  };
  auto wl = [&](int n) { return flagi[size_t(n - 1)]; };
  auto val = [&](int n) -> const Wartosc& { return v[size_t(n - 1)]; };
  auto liczba = [](const Wartosc& x) { return x.jestLiczba() ? x.liczba().calkowita() : static_cast<int64_t>(VALEX(x.tekstLub("")).calkowita()); };

  if (wl(MiesiacZaksiegowania)) dodaj("MIES_KS={}", Wartosc(static_cast<long long>(liczba(val(MiesiacZaksiegowania)))));
  if (wl(KolumnaKsiegi)) dodaj("KOLUMNA={}", Wartosc(FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(liczba(val(KolumnaKsiegi))))));
  // The register's condition is the register field's own, over numbers only.
  if (wl(RejestrVat)) w.tekst += " AND (" + PoleRejestru::filtr(static_cast<int>(liczba(val(RejestrVat))), true) + ")";
  if (wl(KontoKsiegowe) && !tekst(val(KontoKsiegowe)).empty() && tekst(val(KontoKsiegowe)) != "0") dodaj("KONTO={}", Wartosc(tekst(val(KontoKsiegowe))));
  if (wl(FormatKontaKs)) {
    // Three positions of the account, each a digit or "?" (any).
    std::string wzor = tekst(val(FormatKontaKs));
    if (wzor.size() < 3) wzor = std::string(3 - wzor.size(), '0') + wzor;
    std::string like;
    bool cyfra = false;
    for (char c : wzor.substr(0, 3)) {
      cyfra = cyfra || (c >= '0' && c <= '9');
      like += (c >= '0' && c <= '9') ? c : '_';
    }
    if (cyfra) dodaj("KONTO LIKE {}", Wartosc(like + "%"));
  }
  if (wl(Kontrahent)) dodaj("NAZWA_SKR={}", Wartosc(tekst(val(Kontrahent))));
  if (wl(OpisZdarzenia)) dodajLike("OPIS", tekst(val(OpisZdarzenia)));
  if (wl(Uwagi)) dodajLike("UWAGI", tekst(val(Uwagi)));
  if (wl(FormaPlatnosci)) dodaj("FORMA_P={}", Wartosc(tekst(val(FormaPlatnosci))));
  if (wl(DataOd) && val(DataOd).jestData()) dodaj("DATA>={}", val(DataOd));
  if (wl(DataDo) && val(DataDo).jestData()) dodaj("DATA<={}", val(DataDo));
  if (wl(Transakcja)) dodaj("TYP_FAKT={}", Wartosc(static_cast<long long>(liczba(val(Transakcja)))));
  if (wl(NumerDokumentu)) dodajLike("NUMER_DOK", tekst(val(NumerDokumentu)));
  if (wl(ZlyDlug)) dodaj("ZLY_DLUG={}", Wartosc(val(ZlyDlug).logicznaLub(false)));
  if (wl(RodzajRozrachunku)) dodaj("ROZL_TYP={}", Wartosc(static_cast<long long>(liczba(val(RodzajRozrachunku)) - 1)));
  if (wl(OznaczenieDokumentu)) dodaj("OZN_VAT={}", Wartosc(tekst(val(OznaczenieDokumentu))));
  if (wl(OznaczeniaSpecjalneVat)) {
    const auto znane = OznaczeniaVAT::znaneTagiPola();
    for (const auto& e : Podziel(tekst(val(OznaczeniaSpecjalneVat)), ","))
      for (const auto& z : znane)
        if (z == AllTrim(e)) {
          // The name comes from the known list, never from the typed text.
          w.tekst += " AND " + z + "={" + std::to_string(w.wartosci.size() + 1) + "}";
          w.wartosci.push_back(Wartosc(true));
          break;
        }
  }
  return w;
}

PlanImportowania& PlanImportowania::aktualizujFiltr(const std::optional<Flagi>& flagi, const std::optional<Wartosci>& wartosci) {
  // The stored criteria stay as the user chose them; only the condition is normalised.
  if (flagi) Zaznacznik = *flagi;
  if (wartosci) Filtr = *wartosci;
  if (!WorkSpace && !otworzTabele()) return *this;
  WarunekFiltra w = warunekFiltra(Zaznacznik, Filtr);
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    UstawFiltrSQL(w.tekst, w.wartosci);
    DbGoTop();
  }
  WorkSpace->odswiez();
  if (Przegladarka_) Przegladarka_->refreshAll();
  return *this;
}

PlanImportowania& PlanImportowania::ustawFiltr() {
  // Room for every row above the buttons, and the fields right of the longest box ("Oznaczenie dokumentu").
  auto okno = std::make_shared<OknoModalne>(this, Rozmiar{580, 585}, "Wybierz filtr");
  okno->create();
  Kontrolka* d = okno->drawingArea();
  int y = 555;
  std::array<std::shared_ptr<PoleZaznaczenia>, kKryteria + 1> pudla{};
  std::array<KontrolkaPtr, kKryteria + 1> pola{};
  auto wiersz = [&](int n, const std::string& napis, KontrolkaPtr pole, Wartosc pomocPudla = {}, Wartosc pomocPola = {}) {
    pudla[size_t(n)] = Nowy<PoleZaznaczenia>(d, Punkt{10, y}, napis);
    pudla[size_t(n)]->create(pomocPudla);
    // The box is ticked before its value is typed: Tab takes it first.
    pudla[size_t(n)]->przeniesPrzed(*pole);
    pole->create(pomocPola);
    pola[size_t(n)] = std::move(pole);
    y -= 30;
  };
  // A drop-down is placed so that its closed box sits on its row.
  auto zwijane = [&](std::initializer_list<std::pair<const char*, Wartosc>> el) {
    auto p = Nowy<PoleZwijane>(d, Punkt{170, y - 180}, Rozmiar{260, 200});
    for (const auto& [t, w] : el) p->addItem(t, w);
    return p;
  };
  auto kontrahent = Nowy<PolePrzegladarki>(d, Punkt{170, y}, Rozmiar{240, 20});
  kontrahent->Plik = "klient";
  kontrahent->Pola = {"NAZWA_SKR"};
  kontrahent->Opis = {"Nazwa skrócona"};
  kontrahent->Dlugosc = {25};
  kontrahent->Rekord = {Wartosc(std::string())};
  wiersz(Kontrahent, "Kontrahent", kontrahent, Wartosc(kPomocKontrahentPudlo), Wartosc(kPomocKontrahent));
  wiersz(MiesiacZaksiegowania, "Miesiąc zaksięgowania", Nowy<PoleWyboruMiesiaca>(d, Punkt{170, y - 180}, Rozmiar{260, 200}), Wartosc(kPomocMiesiacPudlo), Wartosc(kPomocMiesiac));
  utworz<Napis>(d, Punkt{10, y}, "Data dokumentu");
  y -= 30;
  wiersz(DataOd, "Od", Nowy<PoleDaty>(d, Punkt{170, y}));
  wiersz(DataDo, "Do", Nowy<PoleDaty>(d, Punkt{170, y}));
  wiersz(NumerDokumentu, "Numer dokumentu", Nowy<PoleTekstowe>(d, Punkt{170, y}, Rozmiar{260, 20}, 100));
  const bool ryczalt = UstawieniaFirmyRoku::ryczaltWRoku();
  wiersz(KolumnaKsiegi, PoleKsiegi::napis(ryczalt), Nowy<PoleKsiegi>(d, Punkt{170, y - 180}, Rozmiar{260, 200}, ryczalt), Wartosc(kPomocKolumnaPudlo), Wartosc(kPomocKolumna));
  auto rejestr = Nowy<PoleRejestru>(d, Punkt{170, y - 280}, Rozmiar{260, 300});
  rejestr->lWszystkieRejestry = true;
  rejestr->lFiltr = true;
  wiersz(RejestrVat, "Rejestr VAT", rejestr, Wartosc(kPomocRejestrPudlo), Wartosc(kPomocRejestr));
  auto typ = Nowy<PoleTypuTransakcji>(d, Punkt{170, y}, Rozmiar{260, 20});
  wiersz(Transakcja, "Transakcja", typ);
  typ->wszystkie();
  auto ozn = Nowy<PoleOznaczeniaDokumentuVAT>(d, Punkt{170, y}, Rozmiar{260, 20});
  wiersz(OznaczenieDokumentu, "Oznaczenie dokumentu", ozn);
  ozn->wszystkie();
  wiersz(ZlyDlug, "Zły dług", zwijane({{"Korekta VAT związana z nieterminową płatnością", Wartosc(true)}, {"Zwykły dokument", Wartosc(false)}}));
  wiersz(KontoKsiegowe, "Konto księgowe", Nowy<PoleKontaKsiegowego>(d, Punkt{170, y}, Rozmiar{240, 20}, "AUTO"), Wartosc(kPomocKontoPudlo), Wartosc(kPomocKonto));
  wiersz(FormatKontaKs, "Format konta ks", Nowy<PoleWybiorcze>(d, Punkt{170, y}, Rozmiar{90, 20}, 3), Wartosc(kPomocFormatKontaPudlo), Wartosc(kPomocFormatKonta));
  auto opis = Nowy<PoleOpisuZdarzenia>(d, Punkt{170, y}, Rozmiar{240, 20});
  wiersz(OpisZdarzenia, "Opis zdarzenia", opis);
  wiersz(FormaPlatnosci, "Forma płatności", Nowy<PoleFormyZaplaty>(d, Punkt{170, y}, Rozmiar{240, 20}));
  wiersz(RodzajRozrachunku, "Rodzaj rozrachunku", zwijane({{"Nie podlega rozrachunkom", Wartosc(1)}, {"Należność", Wartosc(2)}, {"Zobowiązanie", Wartosc(3)}}));
  wiersz(Uwagi, "Uwagi", Nowy<PoleTekstowe>(d, Punkt{170, y}, Rozmiar{260, 20}, 100));
  auto specjalne = Nowy<PrzyciskOznaczenSpecjalnychVAT>(d, Punkt{170, y}, Rozmiar{240, 20}, false);
  specjalne->lWszystkieOpcje = true;
  wiersz(OznaczeniaSpecjalneVat, "Ozn. dokumentu", specjalne);
  if (UstawieniaFirmyRoku::wczytaj().powrotNaKsiege) {
    pudla[KolumnaKsiegi]->disable();
    pola[KolumnaKsiegi]->disable();
  }
  for (size_t n = 1; n <= kKryteria; ++n) {
    if (n == Transakcja) typ->ustawTypTransakcji(Filtr[n - 1].calkowitaLub(0));
    else if (n == OznaczeniaSpecjalneVat) specjalne->ustawZawartosc(Filtr[n - 1].tekstLub(""));
    else if (auto* p = dynamic_cast<Pole*>(pola[n].get())) p->UstawDana(Filtr[n - 1]);
    pudla[n]->UstawDana(Wartosc(Zaznacznik[n - 1]));
  }
  pokazDialog(
      okno, oknoFiltru, "Wybierz filtr: OK",
      [this, pudla, pola, typ, specjalne] {
        Flagi z{};
        Wartosci v;
        for (size_t n = 1; n <= kKryteria; ++n) {
          z[n - 1] = pudla[n]->PobierzDana().logicznaLub(false);
          if (n == Transakcja) v[n - 1] = Wartosc(typ->pobierzTypTransakcji());
          else if (n == OznaczeniaSpecjalneVat) v[n - 1] = Wartosc(specjalne->pobierzZawartosc());
          else if (auto* p = dynamic_cast<Pole*>(pola[n].get())) v[n - 1] = p->PobierzDana();
        }
        aktualizujFiltr(z, v);
        return true;
      },
      185, Wartosc(kPomocOk), Wartosc(kPomocAnuluj));
  okno->ustawFokus(opis.get());
  return *this;
}
