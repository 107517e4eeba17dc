// "Ewidencja dokumentów zaksięgowanych" on both storages: the filter's
// criteria (hostile values among them) as one table, their description,
// storno over the VAT register kinds, each window's own refresh, and the
// dziennik command.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/registers/UlgaNaZleDlugi.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/magazyn/PlanFaktur.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/PolePrzegladarki.h"
#include "platform/rdzen/PomocniczePolaFiltrow.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/runtime/Bledy.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "support/Bledy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

class Dziennik : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"VAT", true}});
    // Documents that differ in what the criteria test; texts with quotes,
    // wildcards and a backslash to be matched literally.
    dok("FS 1/03", {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "700"}, {"OPIS", "Rabat 50% na biurka"}, {"REJESTR", 1}, {"NIP", "701-000-14-53"},
                    {"KRAJ", "PL"}, {"WST_UZYTK", "JAN"}, {"DATA", Data(2024, 3, 5)}, {"MIES_KS", 3}});
    dok("FZ 7/03", {{"NAZWA_SKR", "O'BRIEN"}, {"KONTO", "401"}, {"OPIS", "Meble O'Brien"}, {"REJESTR", 2}, {"NIP", "7010001453"},
                    {"KRAJ", "IE"}, {"WST_UZYTK", "ANNA"}, {"DATA", Data(2024, 3, 8)}, {"MIES_KS", 3}});
    dok("FZ 8/03", {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "411"}, {"OPIS", "Biurka_stare"}, {"REJESTR", 5}, {"NIP", ""}, {"KRAJ", "PL"},
                    {"WST_UZYTK", "JANINA"}, {"DATA", Data(2024, 3, 9)}, {"MIES_KS", 3}, {"ZLY_DLUG", true}});
    dok("RK 2/02", {{"NAZWA_SKR", "KASA"}, {"KONTO", "4"}, {"OPIS", "Opłata \\ skarbowa"}, {"REJESTR", 0}, {"DATA", Data(2024, 2, 20)},
                    {"MIES_KS", 2}, {"UWAGI", "pilne"}});
    dok("PK 1/02", {{"NAZWA_SKR", "BANK"}, {"KONTO", "1401"}, {"OPIS", "Prowizja"}, {"REJESTR", 0}, {"DATA", Data(2024, 2, 21)},
                    {"MIES_KS", 2}, {"WALUTA", "EUR"}});
  }

  void dok(const char* numer, std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("UID", Wartosc(std::string("U-") + numer));
    FieldPut("NUMER_DOK", Wartosc(numer));
    FieldPut("DZIEN", Wartosc(10));
    FieldPut("NETTO22", Wartosc(L("100.00")));
    FieldPut("VAT22", Wartosc(L("23.00")));
    FieldPut("BRUTTO", Wartosc(L("123.00")));
    FieldPut("K_10", Wartosc(L("100.00")));
    FieldPut("KSIEGA", Wartosc(10));
    FieldPut("ROZL_TYP", Wartosc(1));
    FieldPut("WARTOSC_R", Wartosc(L("123.00")));
    FieldPut("FORMA_P", Wartosc("przelew"));
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }

  std::shared_ptr<PlanDziennika> otworz() {
    auto p = std::dynamic_pointer_cast<PlanDziennika>(KlasaONazwie("PlanDziennika").nowy());
    EXPECT_TRUE(p);
    return p;
  }
  std::set<std::string> numery(PlanDziennika& p) {
    std::set<std::string> w;
    auto& b = *p.Przegladarka_;
    for (int k = 1; k <= b.colCount(); ++k)
      if (b.getColumn(k)->tytul == "Numer\rdokumentu")
        for (long n = 1; n <= b.ileWierszy(); ++n) w.insert(AllTrim(b.komorka(n, k).tekstLub("")));
    return w;
  }
  long wiersz(PlanDziennika& p, const std::string& numer) {
    auto& b = *p.Przegladarka_;
    for (int k = 1; k <= b.colCount(); ++k)
      if (b.getColumn(k)->tytul == "Numer\rdokumentu")
        for (long n = 1; n <= b.ileWierszy(); ++n)
          if (AllTrim(b.komorka(n, k).tekstLub("")) == numer) return n;
    ADD_FAILURE() << "brak wiersza " << numer;
    return 0;
  }
  // The journal's rows of that number, oldest first: {field values}.
  std::vector<Wartosc> pola(const std::string& numer, const char* pole) {
    KontekstZbioru k;
    std::vector<Wartosc> w;
    for (bool b = XQL("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2} ORDER BY ID", Wartosc(2024), Wartosc(numer)); b; b = XQLNEXT())
      w.push_back(FieldGet(pole));
    XQLCLOSE();
    return w;
  }

  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

TEST_P(Dziennik, KryteriaFiltruNaObuMagazynach) {
  auto p = otworz();
  EXPECT_EQ(p->title(), "Ewidencja dokumentów zaksięgowanych");
  const std::set<std::string> wszystkie = {"FS 1/03", "FZ 7/03", "FZ 8/03", "RK 2/02", "PK 1/02"};
  EXPECT_EQ(numery(*p), wszystkie);
  struct Przypadek {
    int n;
    Wartosc wartosc;
    std::set<std::string> zostaja;
  };
  const Przypadek przypadki[] = {
      {1, Wartosc(2), {"RK 2/02", "PK 1/02"}},
      {3, Wartosc(PoleRejestru::WszystkieZakupy), {"FZ 7/03", "FZ 8/03"}},
      {5, Wartosc("401"), {"FZ 7/03"}},
      {5, Wartosc("0"), wszystkie},  // no account chosen
      {6, Wartosc("4"), {"RK 2/02"}},
      {6, Wartosc("4?1"), {"FZ 7/03", "FZ 8/03"}},
      {6, Wartosc("??1"), {"FZ 7/03", "FZ 8/03", "PK 1/02"}},
      {6, Wartosc("?0?"), {"FS 1/03", "FZ 7/03", "RK 2/02", "PK 1/02"}},
      {6, Wartosc("???"), wszystkie},
      {7, Wartosc("O'BRIEN"), {"FZ 7/03"}},
      {7, Wartosc("MEBLEX' OR '1'='1"), {}},
      {8, Wartosc("biurka"), {"FS 1/03", "FZ 8/03"}},  // without regard to case
      {8, Wartosc("50%"), {"FS 1/03"}},
      {8, Wartosc("%"), {"FS 1/03"}},
      {8, Wartosc("_"), {"FZ 8/03"}},
      {8, Wartosc("\\"), {"RK 2/02"}},
      {8, Wartosc("o'b"), {"FZ 7/03"}},
      {9, Wartosc("pil"), {"RK 2/02"}},
      {11, Wartosc(Data(2024, 3, 8)), {"FZ 7/03", "FZ 8/03"}},
      {12, Wartosc(Data(2024, 2, 29)), {"RK 2/02", "PK 1/02"}},
      {14, Wartosc("fz "), {"FZ 7/03", "FZ 8/03"}},
      {14, Wartosc("' OR 1=1 --"), {}},
      {15, Wartosc(true), {"FZ 8/03"}},
      {16, Wartosc(2), wszystkie},  // receivables: ROZL_TYP 1
      {16, Wartosc(1), {}},
      {18, Wartosc("701-000-14-53"), {"FS 1/03", "FZ 7/03"}},  // dashes left out on both sides
      {18, Wartosc("0001453"), {"FS 1/03", "FZ 7/03"}},
      {18, Wartosc(""), {"FZ 8/03", "RK 2/02", "PK 1/02"}},
      {20, Wartosc("jan"), {"FS 1/03", "FZ 8/03"}},  // the author's name as typed, in capitals
      {23, Wartosc("P"), {}},
      {23, Wartosc("PL"), {"FS 1/03", "FZ 8/03"}},
      {26, Wartosc("EUR"), {"PK 1/02"}},
  };
  const long przed = ile("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)});
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::to_string(c.n) + " = " + StrTrim(c.wartosc));
    std::vector<bool> z(PlanDziennika::kKryteriow + 1, false);
    std::vector<Wartosc> f = p->Filtr;
    z[c.n] = true;
    f[c.n] = c.wartosc;
    p->aktualizujFiltr(&z, &f);
    EXPECT_EQ(numery(*p), c.zostaja);
  }
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)}), przed);

  // Criteria together; applied again they keep the prepared values.
  std::vector<bool> z(PlanDziennika::kKryteriow + 1, false);
  std::vector<Wartosc> f = p->Filtr;
  z[6] = z[7] = z[18] = true;
  f[6] = Wartosc("4");
  f[7] = Wartosc(" MEBLEX ");
  f[18] = Wartosc("701-000");
  p->aktualizujFiltr(&z, &f);
  EXPECT_EQ(numery(*p), std::set<std::string>{});
  EXPECT_EQ(p->Filtr[6], Wartosc("004"));
  EXPECT_EQ(p->Filtr[18], Wartosc("701000"));
  EXPECT_EQ(p->kryterium(), (std::vector<std::string>{"Format konta księgowego - 004", "Kontrahent - MEBLEX", "NIP - 701000"}));
  p->filtruj();
  EXPECT_EQ(p->Filtr[6], Wartosc("004"));

  // A mask that is not one is refused in words, and the filter stays.
  f[6] = Wartosc("4x");
  EXPECT_THROW(p->aktualizujFiltr(&z, &f), BladUzytkownika);
  EXPECT_EQ(p->Filtr[6], Wartosc("004"));
  z.assign(PlanDziennika::kKryteriow + 1, false);
  p->aktualizujFiltr(&z, &p->Filtr);
  EXPECT_EQ(numery(*p), wszystkie);
  EXPECT_TRUE(p->kryterium().empty());
  p->destroy();
}

TEST_P(Dziennik, OpisKryteriow) {
  auto p = otworz();
  std::vector<bool> z(PlanDziennika::kKryteriow + 1, false);
  std::vector<Wartosc> f = p->Filtr;
  for (int n : {1, 4, 11, 15, 16, 19, 25}) z[n] = true;
  f[1] = Wartosc(3);
  f[4] = Wartosc(2);
  f[16] = Wartosc(3);
  p->aktualizujFiltr(&z, &f);
  EXPECT_EQ(p->kryterium(),
            (std::vector<std::string>{"Miesiąc zaksięgowania - Marzec", "Miesiąc zaliczenia do VAT - Luty",
                                      "Data dokumentu od " + Data(2024, 3, 1).dtoc(), "Dokumenty oznaczone jako \"zły dług\"",
                                      "Zobowiązanie", "Zdrowotne - podlega", "Rok zaliczenia do VAT - 2024"}));
  p->destroy();
}

// Storno: a negated copy with its own UID; a choice that is off makes the
// copy neutral there; the source is never changed and is reversed once only.
TEST_P(Dziennik, StornoRejestrow) {
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  // A sale (register 1), all choices on.
  s_.wiersz(b, wiersz(*p, "FS 1/03"));
  ASSERT_TRUE(p->storno(true, true, true));
  EXPECT_EQ(dialogi_.ostatni(), "Został utworzony dokument stornujący.");
  EXPECT_EQ(pola("FS 1/03", "BRUTTO"), (std::vector<Wartosc>{Wartosc(L("123.00")), Wartosc(L("-123.00"))}));
  EXPECT_EQ(pola("FS 1/03", "VAT22")[1].liczbaLub(0), L("-23.00"));
  EXPECT_EQ(pola("FS 1/03", "K_10")[1].liczbaLub(0), L("-100.00"));
  EXPECT_EQ(pola("FS 1/03", "WARTOSC_R")[1].liczbaLub(0), L("-123.00"));
  EXPECT_EQ(pola("FS 1/03", "STORNO"), (std::vector<Wartosc>{Wartosc(false), Wartosc(true)}));
  EXPECT_EQ(pola("FS 1/03", "FORMA_P")[1].tekstLub("").substr(0, 7), "przelew");
  const auto uid = pola("FS 1/03", "UID");
  EXPECT_EQ(AllTrim(uid[0].tekstLub("")), "U-FS 1/03");
  EXPECT_FALSE(AllTrim(uid[1].tekstLub("")).empty());
  EXPECT_NE(AllTrim(uid[1].tekstLub("")), "U-FS 1/03");

  // Reversed already, or itself a reversal: refused in words.
  p->filtruj();
  s_.wiersz(b, wiersz(*p, "FS 1/03"));
  EXPECT_FALSE(p->storno(true, true, true));
  EXPECT_EQ(dialogi_.ostatni(), "Dokument FS 1/03 został już wystornowany.");
  EXPECT_EQ(pola("FS 1/03", "BRUTTO").size(), 2u);

  // A purchase (register 5) out of the book and settlements, left in the VAT registers.
  s_.wiersz(b, wiersz(*p, "FZ 8/03"));
  ASSERT_TRUE(p->storno(false, false, false));
  EXPECT_EQ(pola("FZ 8/03", "REJESTR"), (std::vector<Wartosc>{Wartosc(5), Wartosc(0)}));
  EXPECT_EQ(pola("FZ 8/03", "BRUTTO")[1].liczbaLub(0), L("-100.00"));  // the net only
  EXPECT_EQ(pola("FZ 8/03", "NETTO22")[1].liczbaLub(0), L("0"));
  EXPECT_EQ(pola("FZ 8/03", "KSIEGA")[1].calkowitaLub(-1), 0);
  EXPECT_EQ(pola("FZ 8/03", "K_10")[1].liczbaLub(0), L("0"));
  EXPECT_EQ(pola("FZ 8/03", "ROZL_TYP")[1].calkowitaLub(-1), 0);
  EXPECT_EQ(pola("FZ 8/03", "TERMIN_P")[1].dataLub(), Zegar::dzis());
  EXPECT_EQ(pola("FZ 8/03", "NETTO22")[0].liczbaLub(0), L("100.00"));

  // No register: only the VAT amounts zeroed, the gross negated.
  s_.wiersz(b, wiersz(*p, "RK 2/02"));
  ASSERT_TRUE(p->storno(false, true, true));
  EXPECT_EQ(pola("RK 2/02", "BRUTTO")[1].liczbaLub(0), L("-123.00"));
  EXPECT_EQ(pola("RK 2/02", "VAT22")[1].liczbaLub(0), L("0"));

  // Another workstation posting: nothing written, the user told.
  UstawOpcjeCzasuOczekiwania("0.05");
  auto inny = StanowiskoWProcesie::zatrzymanePo([] { SekcjaSieciowa::wejdz("Księgowanie dokumentów", true); });
  s_.wiersz(b, wiersz(*p, "FZ 7/03"));
  EXPECT_FALSE(p->storno(true, true, true));
  inny.zakoncz();
  EXPECT_EQ(dialogi_.ostatni(), "Nie można teraz stornować dokumentu FZ 7/03 – księgowanie trwa na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(pola("FZ 7/03", "BRUTTO").size(), 1u);
  p->destroy();
}

TEST_P(Dziennik, OknoStorna) {
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  s_.wiersz(b, wiersz(*p, "FZ 7/03"));
  s_.nacisnij(s_.znajdz(*p, "Storno"));
  ASSERT_TRUE(p->oknoStorna);
  auto& o = *p->oknoStorna;
  EXPECT_EQ(o.title(), "Storno");
  EXPECT_EQ(s_.znajdz(o, "Usunięcie z Podatkowej Księgi Przychodów i Rozchodów").napis(),
            "Usunięcie z Podatkowej Księgi Przychodów i Rozchodów");
  s_.nacisnij(s_.znajdz(o, "Anuluj"));
  EXPECT_FALSE(p->oknoStorna);
  EXPECT_EQ(pola("FZ 7/03", "BRUTTO").size(), 1u);
  s_.nacisnij(s_.znajdz(*p, "Storno"));
  s_.nacisnij(s_.znajdz(*p->oknoStorna, "OK"));
  EXPECT_FALSE(p->oknoStorna);
  EXPECT_EQ(pola("FZ 7/03", "BRUTTO"), (std::vector<Wartosc>{Wartosc(L("123.00")), Wartosc(L("-123.00"))}));
  p->destroy();
}

// "Filtry": the dialog shows the stored criteria; OK applies the ticked
// ones, "Anuluj" leaves the list as it was.
TEST_P(Dziennik, OknoFiltru) {
  auto p = otworz();
  s_.nacisnij(s_.znajdz(*p, "Filtry"));
  ASSERT_TRUE(p->oknoFiltru);
  auto& o = *p->oknoFiltru;
  EXPECT_EQ(o.title(), "Wybierz filtr");
  EXPECT_EQ(o.currentSize().wys, 435);  // 25 rows without the authors' rows, 13 a column
  auto* kontrahent = dynamic_cast<PolePrzegladarki*>(o.fokus());
  ASSERT_TRUE(kontrahent);  // the focus starts at the partner
  kontrahent->UstawDana(Wartosc("MEBLEX"));
  s_.zaznacz(s_.znajdz(o, "Kontrahent"));
  s_.nacisnij(s_.znajdz(o, "Anuluj"));
  EXPECT_FALSE(p->oknoFiltru);
  EXPECT_EQ(numery(*p).size(), 5u);

  s_.nacisnij(s_.znajdz(*p, "Filtry"));
  auto& o2 = *p->oknoFiltru;
  static_cast<PolePrzegladarki*>(o2.fokus())->UstawDana(Wartosc("MEBLEX"));
  s_.zaznacz(s_.znajdz(o2, "Kontrahent"));
  s_.nacisnij(s_.znajdz(o2, "OK"));
  EXPECT_FALSE(p->oknoFiltru);
  EXPECT_EQ(numery(*p), (std::set<std::string>{"FS 1/03", "FZ 8/03"}));
  EXPECT_EQ(p->kryterium(), std::vector<std::string>{"Kontrahent - MEBLEX"});

  // Opened again it shows what is in force.
  s_.nacisnij(s_.znajdz(*p, "Filtry"));
  EXPECT_EQ(static_cast<PolePrzegladarki*>(p->oknoFiltru->fokus())->PobierzDana(), Wartosc("MEBLEX"));
  s_.nacisnij(s_.znajdz(*p->oknoFiltru, "Anuluj"));

  // A period chosen beside the dates fills both and ticks them.
  s_.nacisnij(s_.znajdz(*p, "Filtry"));
  auto& o3 = *p->oknoFiltru;
  s_.zaznacz(s_.znajdz(o3, "Kontrahent"), false);
  s_.wybierz(s_.znajdz(o3, "Okres"), "Poprzedni miesiąc");
  s_.nacisnij(s_.znajdz(o3, "OK"));
  EXPECT_EQ(numery(*p), (std::set<std::string>{"RK 2/02", "PK 1/02"}));
  EXPECT_EQ(p->kryterium(), (std::vector<std::string>{"Data dokumentu od 01.02.2024", "Data dokumentu do 29.02.2024"}));
  p->destroy();
}

// The authors' rows of the filter are there only when the installation's
// option "PokazAutoraZmianTabelach" is set (off by default).
TEST_P(Dziennik, AutorzyWFiltrzeWedlugOpcji) {
  const struct {
    Wartosc opcja;  // NIL: not in the options file
    bool autorzy;
    int wysokosc;
  } przypadki[] = {
      {Wartosc(), false, 435},
      {Wartosc(true), true, 465},  // 27 rows, 14 a column
      {Wartosc(false), false, 435},
  };
  auto p = otworz();
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opcja.nil() ? "brak" : c.opcja.logiczna() ? "tak" : "nie");
    const Wartosc opcja[] = {c.opcja};
    if (!c.opcja.nil()) Host().obiekt("Opcje")->wyslij("_PokazAutoraZmianTabelach", opcja);
    s_.nacisnij(s_.znajdz(*p, "Filtry"));
    ASSERT_TRUE(p->oknoFiltru);
    auto& o = *p->oknoFiltru;
    EXPECT_EQ(o.currentSize().wys, c.wysokosc);
    for (const char* napis : {"Autor wpisu", "Autor ostatniej zmiany"})
      EXPECT_EQ(KomunikatBledu([&] { s_.znajdz(o, napis); }),
                c.autorzy ? "(bez błędu)" : std::string("W oknie nie ma kontrolki \"") + napis + "\".");
    s_.nacisnij(s_.znajdz(o, "Anuluj"));
  }
  p->destroy();
}

// "Wyszukaj": the next row whose partner or number holds the text, letters
// of any case, round to the top after the last; a text found nowhere leaves
// the row where it was.
TEST_P(Dziennik, Wyszukiwanie) {
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  const long fs = wiersz(*p, "FS 1/03"), fz = wiersz(*p, "FZ 8/03"), rk = wiersz(*p, "RK 2/02");
  s_.wiersz(b, fs);
  std::vector<long> znalezione;
  auto szukaj = [&](const char* pole, const char* tekst) {
    s_.wPetli([&, pole, tekst](Okno& o) {
      EXPECT_EQ(o.title(), "Wyszukiwanie");
      s_.wybierz(s_.znajdz(o, "Szukaj w"), pole);
      s_.wpisz(s_.znajdz(o, "Szukany tekst"), tekst);
      s_.nacisnij(s_.znajdz(o, "Szukaj"));
      znalezione.push_back(b.biezacy());
    });
  };
  for (int i = 0; i < 3; ++i) szukaj("Kontrahent", "meblex");
  szukaj("Numer dokumentu", "2/0");
  szukaj("Kontrahent", "Żaden");
  s_.wPetli([&](Okno& o) { s_.nacisnij(s_.znajdz(o, "Zamknij")); });
  s_.nacisnij(s_.znajdz(*p, "Wyszukaj"));
  EXPECT_EQ(znalezione, (std::vector<long>{fz, fs, fz, rk, rk}));
  EXPECT_EQ(dialogi_.ostatni(), "Nie znaleziono tekstu „Żaden” w polu „Kontrahent”.");
  EXPECT_TRUE(s_.wszystkoWykonane());
  p->destroy();
}

// "Faktura": the sales invoice behind the current document opens in the
// invoice list, on that invoice; a number no invoice has is said so.
TEST_P(Dziennik, FakturaDokumentu) {
  KartotekaKlientow::zapisz({.nazwaSkr = "ABC", .nazwaPel = "ABC Sp. z o.o.", .nip = "5260250995"});
  for (int i = 0; i < 2; ++i) {
    FakturaSprzedazy f;
    f.klucz.symbol = "FA";
    f.nazwaSkr = "ABC";
    f.dataFaktury = Data(2024, 3, 5);
    f.pozycje = {PozycjaFaktury{.nazwa = "Biurko", .jm = "szt.", .ilosc = L("1"), .cena = L("100"), .stawka = 22}};
    FakturySprzedazy::zapisz(f);
  }
  const KluczDokumentu drugi{2024, "FA ", 3, 2};
  dok(drugi.etykieta().c_str(), {{"NAZWA_SKR", "ABC"}, {"DATA", Data(2024, 3, 5)}, {"MIES_KS", 3}});
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  s_.wiersz(b, wiersz(*p, drugi.etykieta()));
  s_.nacisnij(s_.znajdz(*p, "Faktura"));
  auto o = std::dynamic_pointer_cast<FakturySprzedazyOkno>(p->oknoDokumentu);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->title(), "Faktury sprzedaży");
  EXPECT_EQ(o->biezacyKlucz(), drugi);
  s_.wiersz(b, wiersz(*p, "FZ 7/03"));
  s_.nacisnij(s_.znajdz(*p, "Faktura"));
  EXPECT_EQ(dialogi_.ostatni(), "Nie znaleziono faktury o numerze \"FZ 7/03\".");
  p->destroy();
  EXPECT_NE(o->status(), 1);
}

// The filter dialogs' periods, from the accounting month.
TEST(PomocniczePolaFiltrow, ZakresyOkresow) {
  struct Przypadek {
    int n, rok, miesiac;
    Data od, do_;
  };
  const Przypadek przypadki[] = {
      {1, 2024, 2, Data(2024, 2, 1), Data(2024, 2, 29)},  {2, 2024, 1, Data(2023, 12, 1), Data(2023, 12, 31)},
      {3, 2024, 6, Data(2024, 4, 1), Data(2024, 6, 30)},  {4, 2024, 2, Data(2023, 10, 1), Data(2023, 12, 31)},
      {4, 2024, 12, Data(2024, 7, 1), Data(2024, 9, 30)}, {5, 2024, 7, Data(2024, 1, 1), Data(2024, 12, 31)},
      {6, 2024, 7, Data(2023, 1, 1), Data(2023, 12, 31)},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(PomocniczePolaFiltrow::okresy()[static_cast<size_t>(p.n - 1)] + " " + std::to_string(p.miesiac));
    EXPECT_EQ(PomocniczePolaFiltrow::zakres(p.n, p.rok, p.miesiac), std::pair(p.od, p.do_));
  }
}

// "Zły dług": the kind follows the document; the dialog's OK acts on the
// document it was opened for even when the list has moved; a correction
// date outside the chosen year is refused.
TEST_P(Dziennik, ZlyDlug) {
  dok("FZ 9/03", {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "401"}, {"REJESTR", 2}, {"DATA", Data(2024, 3, 10)}, {"MIES_KS", 3},
                  {"TERMIN_P", Data(2024, 3, 20)}, {"GTU_01", true}});
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  s_.wiersz(b, wiersz(*p, "FZ 9/03"));
  s_.nacisnij(s_.znajdz(*p, "Zły dług"));
  ASSERT_TRUE(p->oknoZlegoDlugu);
  auto& o = *p->oknoZlegoDlugu;
  EXPECT_EQ(o.title(), "Korekta podatku naliczonego art. 89b ust.1 (in minus) [zły dług]");
  // The list moves meanwhile; the correction is still the one of FZ 9/03.
  s_.wiersz(b, wiersz(*p, "FS 1/03"));
  s_.nacisnij(s_.znajdz(o, "150 dni"));
  s_.nacisnij(s_.znajdz(o, "OK"));
  EXPECT_FALSE(p->oknoZlegoDlugu);
  EXPECT_EQ(dialogi_.ostatni(), "Został utworzony dokument \"zły dług\".");
  EXPECT_EQ(pola("FS 1/03", "BRUTTO").size(), 1u);
  ASSERT_EQ(pola("FZ 9/03", "BRUTTO").size(), 2u);
  EXPECT_EQ(pola("FZ 9/03", "BRUTTO")[1].liczbaLub(0), L("-123.00"));
  EXPECT_EQ(pola("FZ 9/03", "TYP_FAKT")[1].calkowitaLub(0), PoleTypuTransakcji::korektaPodatkuNaliczonegoArt89bUst1());
  EXPECT_EQ(pola("FZ 9/03", "MIES_KS")[1].calkowitaLub(0), 8);  // 20.03 + 150 days = 17.08
  EXPECT_EQ(pola("FZ 9/03", "DZIEN")[1].calkowitaLub(0), 17);
  EXPECT_EQ(pola("FZ 9/03", "MIES_VAT")[1].calkowitaLub(0), 8);
  EXPECT_EQ(pola("FZ 9/03", "GTU_01")[1], Wartosc(false));
  EXPECT_EQ(pola("FZ 9/03", "ROZL_TYP")[1].calkowitaLub(-1), 0);
  EXPECT_EQ(pola("FZ 9/03", "K_10")[1].liczbaLub(0), L("0"));  // the relief box was left off
  EXPECT_NE(AllTrim(pola("FZ 9/03", "UID")[1].tekstLub("")), "U-FZ 9/03");
  // The debtor's row carries the bad-debt mark and due date as the creditor's does.
  EXPECT_EQ(pola("FZ 9/03", "ZLY_DLUG")[1], Wartosc(true));
  EXPECT_EQ(pola("FZ 9/03", "ZLY_DLUG_D")[1].dataLub(), Data(2024, 3, 20));

  // A sale: marked as a bad debt with its due date; a date of another year is refused.
  s_.wiersz(b, wiersz(*p, "FS 1/03"));
  EXPECT_FALSE(p->zlyDlugDokumentu(2024, Data(2025, 1, 10), Data(2024, 3, 20), false));
  EXPECT_EQ(dialogi_.ostatni(),
            "Data korekty podatku " + Data(2025, 1, 10).dtoc() + " nie należy do roku 2024. Podaj datę z tego roku albo wybierz inny rok.");
  EXPECT_EQ(pola("FS 1/03", "BRUTTO").size(), 1u);
  ASSERT_TRUE(p->zlyDlugDokumentu(2024, Data(2024, 6, 18), Data(2024, 3, 20), true));
  EXPECT_EQ(pola("FS 1/03", "ZLY_DLUG")[1], Wartosc(true));
  EXPECT_EQ(pola("FS 1/03", "ZLY_DLUG_D")[1].dataLub(), Data(2024, 3, 20));
  EXPECT_EQ(pola("FS 1/03", "K_10")[1].liczbaLub(0), L("-100.00"));

  // In no register, for a company without the book or the lump-sum register: refused in words.
  s_.wiersz(b, wiersz(*p, "RK 2/02"));
  s_.nacisnij(s_.znajdz(*p, "Zły dług"));
  EXPECT_FALSE(p->oknoZlegoDlugu);
  EXPECT_EQ(dialogi_.ostatni(),
            "Funkcja zły dług powinna być wykorzystywana jedynie do dokumentów objętych VAT lub wprowadzanych do Podatkowej Księgi "
            "Przychodów i Rozchodów lub Ewidencji Przychodów");
  p->destroy();
}

// The dialog's relief box by the document's side: the creditor chooses
// (art. 26i ust. 1 ustawy o PIT, "może"), the debtor of a cost of the book
// has no choice (ust. 10, "jest obowiązany"), so its box is ticked and
// locked and its correction takes the cost back; a purchase outside the
// book (no column) has no income side to tick.
TEST_P(Dziennik, ZlyDlugDluznikaZawszeZUlgaWPodatkuDochodowym) {
  rokFirmy(2024, {{"VAT", true}, {"PKPIR", true}});
  OtworzObiektyFirmy();
  dok("FZ 10/03", {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "401"}, {"REJESTR", 5}, {"DATA", Data(2024, 3, 10)}, {"MIES_KS", 3},
                   {"TERMIN_P", Data(2024, 3, 20)}});
  dok("FZ 11/03", {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "221-5"}, {"REJESTR", 5}, {"KSIEGA", 0}, {"K_10", L("0")}, {"DATA", Data(2024, 3, 10)},
                   {"MIES_KS", 3}, {"TERMIN_P", Data(2024, 3, 20)}});
  auto p = otworz();
  auto ulga = [](Kontrolka& okno) -> Pole& {
    Pole* w = nullptr;
    DlaKazdej(okno, [&](Kontrolka& k) {
      if (auto* x = dynamic_cast<PoleZaznaczenia*>(&k); x && !w) w = x;
    });
    if (!w) throw std::runtime_error("brak pola ulgi");
    return *w;
  };
  struct Przypadek {
    const char* numer;
    bool zaznaczona, dostepna;
    const char* k10;
  };
  const Przypadek przypadki[] = {{"FS 1/03", false, true, nullptr}, {"FZ 10/03", true, false, "-100.00"}, {"FZ 11/03", false, true, "0"}};
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.numer);
    s_.wiersz(*p->Przegladarka_, wiersz(*p, c.numer));
    s_.nacisnij(s_.znajdz(*p, "Zły dług"));
    ASSERT_TRUE(p->oknoZlegoDlugu) << dialogi_.ostatni();
    auto& box = ulga(*p->oknoZlegoDlugu);
    EXPECT_EQ(box.PobierzDana().logicznaLub(false), c.zaznaczona);
    EXPECT_EQ(box.isEnabled(), c.dostepna);
    if (!c.k10) {
      s_.nacisnij(s_.znajdz(*p->oknoZlegoDlugu, "Anuluj"));
      continue;
    }
    s_.nacisnij(s_.znajdz(*p->oknoZlegoDlugu, "OK"));
    EXPECT_FALSE(p->oknoZlegoDlugu);
    ASSERT_EQ(pola(c.numer, "K_10").size(), 2u);
    EXPECT_EQ(pola(c.numer, "K_10")[1].liczbaLub(0), L(c.k10));
  }
  p->destroy();
}

// A document kept outside the settlements has no due date of its own: the
// entry window fills the field with its date. The dialog takes the due date
// typed in and proposes the 90th day after it (art. 89a ust. 1a ustawy o
// VAT): 01.04.2024 + 90 = 30.06.2024; a settled document's due date is fixed.
TEST_P(Dziennik, ZlyDlugTerminWpisanyWOknie) {
  dok("FS 4/03", {{"NAZWA_SKR", "ALFA"}, {"KONTO", "700"}, {"NIP", "7010001453"}, {"REJESTR", 1}, {"DATA", Data(2024, 3, 5)}, {"MIES_KS", 3},
                  {"TERMIN_P", Data(2024, 3, 5)}, {"ROZL_TYP", 0}, {"FORMA_P", ""}});
  dok("FS 5/03", {{"NAZWA_SKR", "ALFA"}, {"KONTO", "700"}, {"NIP", "7010001453"}, {"REJESTR", 1}, {"DATA", Data(2024, 3, 5)}, {"MIES_KS", 3},
                  {"TERMIN_P", Data(2024, 3, 20)}});
  auto p = otworz();
  s_.wiersz(*p->Przegladarka_, wiersz(*p, "FS 4/03"));
  s_.nacisnij(s_.znajdz(*p, "Zły dług"));
  ASSERT_TRUE(p->oknoZlegoDlugu);
  auto& o = *p->oknoZlegoDlugu;
  // The captions beside the fields are labels of their own: the fields by their captions.
  auto pole = [](Kontrolka& okno, const std::string& etykieta) -> Pole& {
    Pole* w = nullptr;
    DlaKazdej(okno, [&](Kontrolka& k) {
      if (auto* p = dynamic_cast<Pole*>(&k); p && !w && p->etykieta == etykieta) w = p;
    });
    if (!w) throw std::runtime_error("brak pola " + etykieta);
    return *w;
  };
  auto& termin = pole(o, "Termin płatności");
  auto& korekta = pole(o, "Data korekty podatku");
  EXPECT_TRUE(termin.isEnabled());
  s_.wpisz(termin, "01.04.2024");
  EXPECT_EQ(korekta.PobierzDana().dataLub(), Data(2024, 6, 30));
  s_.nacisnij(s_.znajdz(o, "Dzisiaj"));
  s_.nacisnij(s_.znajdz(o, "90 dni"));
  EXPECT_EQ(korekta.PobierzDana().dataLub(), Data(2024, 6, 30));
  s_.nacisnij(s_.znajdz(o, "OK"));
  EXPECT_FALSE(p->oknoZlegoDlugu);
  EXPECT_EQ(pola("FS 4/03", "ZLY_DLUG_D").back().dataLub(), Data(2024, 4, 1));
  EXPECT_EQ(pola("FS 4/03", "MIES_VAT").back().calkowitaLub(0), 6);

  s_.wiersz(*p->Przegladarka_, wiersz(*p, "FS 5/03"));
  s_.nacisnij(s_.znajdz(*p, "Zły dług"));
  ASSERT_TRUE(p->oknoZlegoDlugu);
  EXPECT_EQ(pole(*p->oknoZlegoDlugu, "Data korekty podatku").PobierzDana().dataLub(), Data(2024, 6, 18));
  EXPECT_FALSE(pole(*p->oknoZlegoDlugu, "Termin płatności").isEnabled());
  s_.nacisnij(s_.znajdz(*p->oknoZlegoDlugu, "Anuluj"));
  p->destroy();
}

// The "in minus" bad-debt correction, figures worked from the acts. Due
// date 31.01.2024: the 90 days after it (art. 89a ust. 1a ustawy o VAT, art.
// 26i ust. 1 ustawy o PIT) end on 30.04.2024 (29 + 31 + 30 days), so the
// correction belongs to April (art. 89a ust. 3, art. 89b ust. 1) and an
// earlier month is refused; 43 days in (14.03) too, and in April a day before
// the 90th (29.04), while the debt may still be paid in time. Only the part unpaid on
// the correction day is corrected (art. 89a ust. 1, 89b ust. 1): half of
// 123.00 paid leaves -50.00 net and -11.50 VAT. The creditor's relief lapses
// 3 years (VAT, art. 89a ust. 2) or 2 years (income tax, art. 26i) after
// the end of the invoice's year; the debtor's correction does not. The unpaid
// amount is corrected once: a second correction, on any later day, would
// take the same debt off the tax again, and is refused naming the first.
TEST_P(Dziennik, ZlyDlugPo90DniachITylkoNiezaplaconaCzesc) {
  rokFirmy(2024, {{"PKPIR", true}});
  const Data termin(2024, 1, 31);
  auto sprzedaz = [&](const char* numer, const Data& data, int rejestr = 1) {
    dok(numer, {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "700"}, {"NIP", "7010001453"}, {"REJESTR", rejestr}, {"KSIEGA", 7}, {"K_7", L("100.00")}, {"K_10", L("0")},
                {"DATA", data}, {"MIES_KS", 1}, {"TERMIN_P", termin}});
  };
  sprzedaz("FS 1/01", Data(2024, 1, 2));
  sprzedaz("FS 2/01", Data(2024, 1, 2));
  sprzedaz("FS 3/01", Data(2024, 1, 2));
  sprzedaz("FS 12/20", Data(2020, 12, 10));
  sprzedaz("R 12/21", Data(2021, 12, 10), 0);
  sprzedaz("R 1/01", Data(2024, 1, 2), 0);
  dok("FZ 1/01", {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "401"}, {"REJESTR", 5}, {"DATA", Data(2019, 1, 2)}, {"MIES_KS", 1},
                  {"TERMIN_P", termin}});
  auto zaplacono = [](const char* numer, const char* kwota) {
    ASSERT_TRUE(FunkcjeRozliczenia::dopiszZaplate({std::string("U-") + numer, "MEBLEX", numer, Data(2024, 1, 2)}, 2024, Data(2024, 2, 15),
                                                  L(kwota), "", 1));
  };
  zaplacono("FS 2/01", "61.50");
  zaplacono("FS 3/01", "123.00");
  auto p = otworz();
  struct Przypadek {
    const char* numer;
    Data korekta;
    std::string blad;  // empty: the correction is made
    const char *brutto, *netto, *vat;
  };
  const std::string zaWczesnie = ": 90 dni od terminu płatności 31.01.2024 upływa 30.04.2024, więc korektę ujmuje się najwcześniej w "
                                 "rozliczeniu za 04.2024 (";
  const Przypadek przypadki[] = {
      {"FS 1/01", Data(2024, 3, 14),
       "Korekty \"zły dług\" dokumentu FS 1/01 nie można ująć w rozliczeniu za 03.2024" + zaWczesnie + "art. 89a ust. 1a i 3 ustawy o VAT).",
       nullptr, nullptr, nullptr},
      {"FZ 1/01", Data(2024, 3, 29),
       "Korekty \"zły dług\" dokumentu FZ 1/01 nie można ująć w rozliczeniu za 03.2024" + zaWczesnie + "art. 89b ust. 1 ustawy o VAT).",
       nullptr, nullptr, nullptr},
      {"R 12/21", Data(2024, 3, 29),
       "Korekty \"zły dług\" dokumentu R 12/21 nie można ująć w rozliczeniu za 03.2024" + zaWczesnie + "art. 26i ustawy o PIT).",
       nullptr, nullptr, nullptr},
      // Within April only from the 90th day itself: the 29th is a day too early.
      {"FS 1/01", Data(2024, 4, 29),
       "Korekty \"zły dług\" dokumentu FS 1/01 nie można ująć z datą 29.04.2024: 90 dni od terminu płatności 31.01.2024 upływa 30.04.2024, "
       "więc korektę ujmuje się najwcześniej z tą datą (art. 89a ust. 1a i 3 ustawy o VAT).",
       nullptr, nullptr, nullptr},
      {"FZ 1/01", Data(2024, 4, 29),
       "Korekty \"zły dług\" dokumentu FZ 1/01 nie można ująć z datą 29.04.2024: 90 dni od terminu płatności 31.01.2024 upływa 30.04.2024, "
       "więc korektę ujmuje się najwcześniej z tą datą (art. 89b ust. 1 ustawy o VAT).",
       nullptr, nullptr, nullptr},
      {"FS 12/20", Data(2024, 4, 30),
       "Korekty \"zły dług\" dokumentu FS 12/20 z 10.12.2020 nie można już ująć: 3 lata od końca roku 2020 upłynęły 31.12.2023 (art. "
       "89a ust. 2 ustawy o VAT).",
       nullptr, nullptr, nullptr},
      {"R 12/21", Data(2024, 4, 30),
       "Korekty \"zły dług\" dokumentu R 12/21 z 10.12.2021 nie można już ująć: 2 lata od końca roku 2021 upłynęły 31.12.2023 (art. 26i "
       "ustawy o PIT).",
       nullptr, nullptr, nullptr},
      {"FS 3/01", Data(2024, 4, 30), "Dokument FS 3/01 został zapłacony do 30.04.2024 – nie ma nieuregulowanej kwoty do skorygowania.",
       nullptr, nullptr, nullptr},
      {"FS 1/01", Data(2024, 4, 30), "", "-123.00", "-100.00", "-23.00"},
      {"FS 2/01", Data(2024, 5, 6), "", "-61.50", "-50.00", "-11.50"},
      {"FZ 1/01", Data(2024, 4, 30), "", "-123.00", "-100.00", "-23.00"},
      {"R 1/01", Data(2024, 4, 30), "", "-123.00", "-100.00", "-23.00"},
      {"FS 1/01", Data(2024, 4, 30),
       "Korekta \"zły dług\" dokumentu FS 1/01 została już ujęta 30.04.2024 (brutto -123,00). Tej samej należności nie można skorygować "
       "drugi raz (art. 89a ust. 1 ustawy o VAT).",
       nullptr, nullptr, nullptr},
      {"FS 2/01", Data(2024, 7, 1),
       "Korekta \"zły dług\" dokumentu FS 2/01 została już ujęta 06.05.2024 (brutto -61,50). Tej samej należności nie można skorygować "
       "drugi raz (art. 89a ust. 1 ustawy o VAT).",
       nullptr, nullptr, nullptr},
      // The debtor's cost of the book was increased with it, whatever the switch (art. 26i ust. 10 ustawy o PIT).
      {"FZ 1/01", Data(2024, 5, 6),
       "Korekta \"zły dług\" dokumentu FZ 1/01 została już ujęta 30.04.2024 (brutto -123,00). Tego samego zobowiązania nie można "
       "skorygować drugi raz (art. 89b ust. 1 ustawy o VAT, art. 26i ust. 10 ustawy o PIT).",
       nullptr, nullptr, nullptr},
      {"R 1/01", Data(2024, 12, 31),
       "Korekta \"zły dług\" dokumentu R 1/01 została już ujęta 30.04.2024 (brutto -123,00). Tej samej należności nie można skorygować "
       "drugi raz (art. 26i ust. 1 ustawy o PIT).",
       nullptr, nullptr, nullptr},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.numer) + " " + c.korekta.dtoc());
    dialogi_.wyczysc();
    s_.wiersz(*p->Przegladarka_, wiersz(*p, c.numer));
    const size_t bylo = pola(c.numer, "BRUTTO").size();
    const bool zrobiona = p->zlyDlugDokumentu(2024, c.korekta, termin, false);
    EXPECT_EQ(zrobiona, c.blad.empty());
    if (!c.blad.empty()) {
      EXPECT_EQ(dialogi_.ostatni(), c.blad);
      EXPECT_EQ(pola(c.numer, "BRUTTO").size(), bylo);
      continue;
    }
    ASSERT_EQ(pola(c.numer, "BRUTTO").size(), bylo + 1);
    EXPECT_EQ(pola(c.numer, "BRUTTO").back().liczbaLub(0), L(c.brutto));
    EXPECT_EQ(pola(c.numer, "NETTO22").back().liczbaLub(0), L(c.netto));
    EXPECT_EQ(pola(c.numer, "VAT22").back().liczbaLub(0), L(c.vat));
    EXPECT_EQ(pola(c.numer, "MIES_VAT").back().calkowitaLub(0), c.korekta.miesiac());
    EXPECT_EQ(pola(c.numer, "ZLY_DLUG").back(), Wartosc(true));
  }
  // Without a due date nothing says when the 90 days end.
  s_.wiersz(*p->Przegladarka_, wiersz(*p, "FS 1/03"));
  EXPECT_FALSE(p->zlyDlugDokumentu(2024, Data(2024, 6, 18), Data(), false));
  EXPECT_EQ(dialogi_.ostatni(), "Dokument FS 1/03 nie ma terminu płatności. Podaj termin płatności: korekta \"zły dług\" przysługuje "
                                "dopiero po 90 dniach od jego upływu (art. 89a ust. 1a i 3 ustawy o VAT).");
  EXPECT_EQ(PlanDziennika::pierwszaDataUlgi(termin), Data(2024, 4, 30));
  p->destroy();
}

// Once the debt is paid, the journal's "Zły dług" on the corrected document
// makes the correction back (art. 89a ust. 4 ustawy o VAT), in the month of
// the payment: of 123,00 due on 31.01.2024 corrected on 30.04, half paid on
// 10.06 gives +61,50 (+50,00 net, +11,50 VAT) in June, the dialog proposing
// the payment's day; the other half paid on 20.07 gives the rest in July.
// Nothing paid since, it refuses as a second correction; on the correction's
// own row it says where the correction back is made. The debtor's side (art.
// 89b ust. 4) is marked as the increase of input VAT.
TEST_P(Dziennik, ZlyDlugPoZaplacie) {
  const Data termin(2024, 1, 31);
  dok("FS 6/01", {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "700"}, {"NIP", "7010001453"}, {"REJESTR", 1}, {"DATA", Data(2024, 1, 2)}, {"MIES_KS", 1}, {"TERMIN_P", termin}});
  dok("FZ 6/01", {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "401"}, {"REJESTR", 5}, {"DATA", Data(2024, 1, 3)}, {"MIES_KS", 1}, {"TERMIN_P", termin}});
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  auto zaplacono = [](const char* numer, const Data& d, const Data& dzien, const char* kwota) {
    ASSERT_TRUE(FunkcjeRozliczenia::dopiszZaplate({std::string("U-") + numer, "MEBLEX", numer, d}, 2024, dzien, L(kwota), "", 1));
  };
  for (const char* n : {"FS 6/01", "FZ 6/01"}) {
    s_.wiersz(b, wiersz(*p, n));
    ASSERT_TRUE(p->zlyDlugDokumentu(2024, Data(2024, 4, 30), termin, false)) << dialogi_.ostatni();
  }
  const std::string juz = "Korekta \"zły dług\" dokumentu FS 6/01 została już ujęta 30.04.2024 (brutto -123,00). Tej samej należności nie "
                          "można skorygować drugi raz (art. 89a ust. 1 ustawy o VAT).";
  s_.wiersz(b, wiersz(*p, "FS 6/01"));
  s_.nacisnij(s_.znajdz(*p, "Zły dług"));
  EXPECT_FALSE(p->oknoZlegoDlugu);
  EXPECT_EQ(dialogi_.ostatni(), juz);

  zaplacono("FS 6/01", Data(2024, 1, 2), Data(2024, 6, 10), "61.50");
  s_.wiersz(b, wiersz(*p, "FS 6/01"));
  s_.nacisnij(s_.znajdz(*p, "Zły dług"));
  ASSERT_TRUE(p->oknoZlegoDlugu) << dialogi_.ostatni();
  EXPECT_EQ(p->oknoZlegoDlugu->title(), "Korekta podatku należnego art. 89a ust.4 (in plus) [zły dług]");
  s_.nacisnij(s_.znajdz(*p->oknoZlegoDlugu, "OK"));
  EXPECT_FALSE(p->oknoZlegoDlugu);
  EXPECT_EQ(dialogi_.ostatni(), "Został utworzony dokument \"zły dług\" po zapłacie.");
  struct Wiersz {
    const char *brutto, *netto, *vat;
    int miesiac;
    Data zlyDlugD;
  };
  auto sprawdz = [&](const char* numer, const Wiersz& w) {
    EXPECT_EQ(pola(numer, "BRUTTO").back().liczbaLub(0), L(w.brutto));
    EXPECT_EQ(pola(numer, "NETTO22").back().liczbaLub(0), L(w.netto));
    EXPECT_EQ(pola(numer, "VAT22").back().liczbaLub(0), L(w.vat));
    EXPECT_EQ(pola(numer, "MIES_VAT").back().calkowitaLub(0), w.miesiac);
    EXPECT_EQ(pola(numer, "MIES_KS").back().calkowitaLub(0), w.miesiac);
    EXPECT_EQ(pola(numer, "ZLY_DLUG").back(), Wartosc(true));
    EXPECT_EQ(pola(numer, "ZLY_DLUG_D").back().dataLub(), w.zlyDlugD);
    EXPECT_EQ(pola(numer, "K_10").back().liczbaLub(0), L("0"));
  };
  sprawdz("FS 6/01", {"61.50", "50.00", "11.50", 6, Data(2024, 6, 10)});
  // Nothing more paid: a second correction back is refused as the first one's repeat.
  s_.nacisnij(s_.znajdz(*p, "Zły dług"));
  EXPECT_FALSE(p->oknoZlegoDlugu);
  EXPECT_EQ(dialogi_.ostatni(), juz);
  zaplacono("FS 6/01", Data(2024, 1, 2), Data(2024, 7, 20), "61.50");
  EXPECT_FALSE(p->zlyDlugPoZaplacie(2024, Data(2024, 7, 20), Data(2024, 8, 1)));
  EXPECT_EQ(dialogi_.ostatni(), "Korektę po zapłacie dokumentu FS 6/01 z 20.07.2024 ujmuje się w rozliczeniu za miesiąc zapłaty 07.2024, nie "
                                "wcześniej niż w dniu zapłaty (art. 89a ust. 4 ustawy o VAT); podano datę korekty 01.08.2024.");
  ASSERT_TRUE(p->zlyDlugPoZaplacie(2024, Data(2024, 7, 20))) << dialogi_.ostatni();
  sprawdz("FS 6/01", {"61.50", "50.00", "11.50", 7, Data(2024, 7, 20)});
  ASSERT_EQ(pola("FS 6/01", "BRUTTO").size(), 4u);

  // The correction's own row says where the correction back is made.
  p->Przegladarka_->refreshAll();
  for (long n = 1; n <= b.ileWierszy(); ++n) {
    s_.wiersz(b, n);
    if (p->WorkSpace->wartoscPola("STORNO").logicznaLub(false) && AllTrim(p->WorkSpace->wartoscPola("NUMER_DOK").tekstLub("")) == "FS 6/01")
      break;
  }
  s_.nacisnij(s_.znajdz(*p, "Zły dług"));
  EXPECT_FALSE(p->oknoZlegoDlugu);
  EXPECT_EQ(dialogi_.ostatni(), "Dokument FS 6/01 jest korektą \"zły dług\". Korektę po zapłacie tworzy się na korygowanym dokumencie FS 6/01, "
                                "do którego zapisano zapłatę.");

  // The debtor, paid whole: the input VAT deducted again, marked art. 89b ust. 4.
  zaplacono("FZ 6/01", Data(2024, 1, 3), Data(2024, 6, 5), "123.00");
  s_.wiersz(b, wiersz(*p, "FZ 6/01"));
  s_.nacisnij(s_.znajdz(*p, "Zły dług"));
  ASSERT_TRUE(p->oknoZlegoDlugu) << dialogi_.ostatni();
  EXPECT_EQ(p->oknoZlegoDlugu->title(), "Korekta podatku naliczonego art. 89b ust.4 (in plus) [zły dług]");
  s_.nacisnij(s_.znajdz(*p->oknoZlegoDlugu, "OK"));
  EXPECT_FALSE(p->oknoZlegoDlugu);
  sprawdz("FZ 6/01", {"123.00", "100.00", "23.00", 6, Data(2024, 6, 5)});
  EXPECT_EQ(pola("FZ 6/01", "TYP_FAKT").back().calkowitaLub(0), PoleTypuTransakcji::korektaPodatkuNaliczonegoArt89bUst4());
  p->destroy();
}

// The amounts put back once a corrected debt is paid (art. 89a ust. 4 and 89b
// ust. 4 ustawy o VAT, art. 26i ust. 3 ustawy o PIT): the paid share of what
// was unpaid at the correction, to the grosz; what earlier corrections put
// back is taken off, so that once all is paid the whole correction is turned
// exactly. 100,00 gross (81,30 net, 18,70 VAT) paid in thirds: 33,33 / 27,10
// / 6,23, then 33,33 / 27,09 / 6,24, then the rest 33,34 / 27,11 / 6,23.
TEST(ZlyDlug, KwotyKorektyPoZaplacie) {
  const std::vector<Liczba> minus = {L("-100.00"), L("-81.30"), L("-18.70")};
  const std::vector<Liczba> zero = {L("0"), L("0"), L("0")};
  struct Przypadek {
    const char* opis;
    std::vector<Liczba> wczesniej;
    const char *zaplacono, *niezaplacono;
    std::vector<Liczba> wynik;
  } const przypadki[] = {
      {"całość", zero, "100.00", "100.00", {L("100.00"), L("81.30"), L("18.70")}},
      {"jedna trzecia", zero, "33.33", "100.00", {L("33.33"), L("27.10"), L("6.23")}},
      {"druga trzecia", {L("33.33"), L("27.10"), L("6.23")}, "66.66", "100.00", {L("33.33"), L("27.09"), L("6.24")}},
      {"reszta", {L("66.66"), L("54.19"), L("12.47")}, "100.00", "100.00", {L("33.34"), L("27.11"), L("6.23")}},
      {"nadpłata", zero, "120.00", "100.00", {L("100.00"), L("81.30"), L("18.70")}},
      {"nic od korekty", zero, "0", "100.00", zero},
      {"poza rozrachunkami", zero, "0", "0", {L("100.00"), L("81.30"), L("18.70")}},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(KorektaZlegoDluguPoZaplacie(minus, p.wczesniej, L(p.zaplacono), L(p.niezaplacono)), p.wynik) << p.opis;
}

// The footer's totals are the documents' sums of the filter, read once:
// the window becoming active again reads no row for them; a document saved
// meanwhile is counted at the next asking. A row outside the registers adds
// its BRUTTO to the gross, nothing to the net and VAT.
TEST_P(Dziennik, SumyListyLiczoneRazNaZmianeDanych) {
  auto p = otworz();
  std::vector<bool> z(PlanDziennika::kKryteriow + 1, false);
  std::vector<Wartosc> f = p->Filtr;
  z[1] = true;
  f[1] = Wartosc(3);
  p->aktualizujFiltr(&z, &f);
  auto& b = *p->Przegladarka_;
  std::map<std::string, int> k;
  for (int i = 1; i <= b.colCount(); ++i) k[b.getColumn(i)->tytul] = i;
  for (const char* t : {"Brutto", "Netto", "VAT"}) EXPECT_TRUE(b.getColumn(k[t])->suma) << t;
  // March: FS 1/03, FZ 7/03, FZ 8/03.
  EXPECT_EQ(b.suma(k["Brutto"]), L("369.00"));
  EXPECT_EQ(b.suma(k["Netto"]), L("300.00"));
  p->setInputFocus();
  b.refreshAll();
  b.refreshFooter();
  const auto poFokusie = OdczytyDanych();
  EXPECT_EQ(b.suma(k["Brutto"]), L("369.00"));
  EXPECT_EQ(b.suma(k["VAT"]), L("69.00"));
  EXPECT_EQ(OdczytyDanych().zapytania, poFokusie.zapytania);
  EXPECT_EQ(OdczytyDanych().wiersze, poFokusie.wiersze);

  dok("RK 3/03", {{"NAZWA_SKR", "KASA"}, {"KONTO", "4"}, {"REJESTR", 0}, {"BRUTTO", Wartosc(L("50.00"))}, {"DATA", Data(2024, 3, 20)}, {"MIES_KS", 3}});
  FunkcjeKsiegowe::zmianaWDokumentachKsiegowych("DZIENNIK");
  p->setInputFocus();
  EXPECT_EQ(b.suma(k["Brutto"]), L("419.00"));
  EXPECT_EQ(b.suma(k["Netto"]), L("300.00"));
  p->destroy();
}

// Summaries of what the list shows: by book column and by account, the
// entered documents only when asked for and answered yes; "FP" left out.
TEST_P(Dziennik, Zestawienia) {
  dok("FS 5/03", {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "700"}, {"KSIEGA", 7}, {"K_10", Wartosc(L("0"))}, {"K_7", Wartosc(L("100.00"))},
                  {"REJESTR", 1}, {"DATA", Data(2024, 3, 12)}, {"MIES_KS", 3}});
  dok("FP 1/03", {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "700"}, {"KSIEGA", 7}, {"OZN_VAT", "FP"}, {"REJESTR", 1}, {"DATA", Data(2024, 3, 12)},
                  {"MIES_KS", 3}});
  wpis("WPISY", {{"UID", "U-W"}, {"NUMER_DOK", "FZ 1/W"}, {"NAZWA_SKR", "MEBLEX"}, {"KONTO", "401"}, {"KSIEGA", 10}, {"MIES_KS", 3},
                 {"NETTO22", Wartosc(L("10.00"))}, {"VAT22", Wartosc(L("2.30"))}, {"BRUTTO", Wartosc(L("12.30"))}});
  auto p = otworz();
  std::vector<bool> z(PlanDziennika::kKryteriow + 1, false);
  std::vector<Wartosc> f = p->Filtr;
  z[1] = true;
  f[1] = Wartosc(3);
  p->aktualizujFiltr(&z, &f);
  EXPECT_TRUE(p->saWprowadzone());
  auto zest = p->policzZestawienie(false);
  EXPECT_EQ(zest.przychody, (std::array<Liczba, 3>{L("123.00"), L("100.00"), L("23.00")}));
  EXPECT_EQ(zest.koszty, (std::array<Liczba, 3>{L("369.00"), L("300.00"), L("69.00")}));  // FS 1/03, FZ 7/03, FZ 8/03 in column 10
  EXPECT_EQ(zest.dochod, (std::array<Liczba, 3>{L("-246.00"), L("-200.00"), L("-46.00")}));
  // The entered FZ 1/W is in no VAT register: the book counts its gross, 12,30.
  zest = p->policzZestawienie(true);
  EXPECT_EQ(zest.koszty[1], L("312.30"));
  EXPECT_EQ(zest.koszty[0], L("381.30"));

  dialogi_.odpowiedz(false);
  s_.wybierzZMenu("~Ogólne");
  s_.nacisnij(s_.znajdz(*p, "Zestawienie"));
  EXPECT_EQ(dialogi_.ostatni(), "Czy w zestawieniu chcesz uwzględnić dokumenty jeszcze nie zaksięgowane?");
  ASSERT_TRUE(p->oknoZestawienia);
  EXPECT_EQ(p->oknoZestawienia->title(), "Zestawienie");
  s_.nacisnij(s_.znajdz(*p->oknoZestawienia, "OK"));
  EXPECT_FALSE(p->oknoZestawienia);

  const auto konta = p->policzWgKont();
  ASSERT_EQ(konta.size(), 3u);
  EXPECT_EQ(konta[0].konto, "401");
  EXPECT_EQ(konta[1].konto, "411");
  EXPECT_EQ(konta[2].konto, "700");
  EXPECT_EQ(konta[2].brutto, L("246.00"));  // FS 1/03 and FS 5/03; FP 1/03 left out

  // Nothing shown: "Brak danych".
  f[1] = Wartosc(12);
  p->aktualizujFiltr(&z, &f);
  p->zestawienieWgKontKsiegowych();
  EXPECT_EQ(dialogi_.ostatni(), "Brak danych");
  p->destroy();
}

TEST_P(Dziennik, PolecenieDziennik) {
  const std::string katalog = (f_ / "firma").string();
  // The same due date on a document kept outside the settlements, whose field
  // the entry window fills with its date, and on a settled one.
  dok("FS 2/03", {{"NAZWA_SKR", "ALFA"}, {"KONTO", "700"}, {"NIP", "7010001453"}, {"REJESTR", 1}, {"DATA", Data(2024, 3, 5)}, {"MIES_KS", 3},
                  {"TERMIN_P", Data(2024, 3, 20)}, {"ROZL_TYP", 0}, {"FORMA_P", ""}});
  dok("FS 3/03", {{"NAZWA_SKR", "ALFA"}, {"KONTO", "700"}, {"NIP", "7010001453"}, {"REJESTR", 1}, {"DATA", Data(2024, 3, 5)}, {"MIES_KS", 3},
                  {"TERMIN_P", Data(2024, 3, 20)}, {"ROZL_TYP", 1}});
  ZamknijWszystkieDane();
  auto w = wsparcie::uruchom({"dziennik", "--katalog", katalog, "--rok", "2024", "--filtr", "NAZWA_SKR=MEBLEX", "FORMAT_KONTA=4??"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("  Format konta księgowego - 4??\n  Kontrahent - MEBLEX\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("FZ 8/03"), std::string::npos);
  EXPECT_NE(w.out.find("Dokumentów: 1, razem brutto 123,00."), std::string::npos) << w.out;
  struct Przypadek {
    std::vector<std::string> a;
    std::string blad;
  };
  const Przypadek bledy[] = {
      {{"dziennik", "XYZ=1"}, "Nieznane kryterium XYZ. Kryteria: MIES_KS, KSIEGA, REJESTR, MIES_VAT, KONTO, FORMAT_KONTA, NAZWA_SKR, OPIS, "
                              "UWAGI, FORMA_P, OD, DO, TYP_FAKT, NUMER_DOK, ZLY_DLUG, ROZL_TYP, OZN_VAT, NIP, N_ZDROW, WST_UZYTK, "
                              "ZMI_UZYTK, OZNACZENIA, KRAJ, BEZ_OZN_VAT, ROK_VAT, WALUTA.\n"},
      {{"dziennik", "FORMAT_KONTA=4x"}, "Format konta księgowego podaj jako najwyżej trzy cyfry lub znaki „?”, np. 4?1; podano: „4x”.\n"},
      {{"dziennik", "OD=jutro"}, "OD wymaga daty DD.MM.RRRR albo RRRR-MM-DD, podano: \"jutro\".\n"},
      {{"dziennik", "DO=31.04.2024"}, "DO: „31.04.2024” nie jest prawidłową datą – taki dzień nie istnieje.\n"},
      {{"dziennik", "zly-dlug", "FZ 7/03", "--termin", "2024-02-30"}, "--termin: „2024-02-30” nie jest prawidłową datą – taki dzień nie istnieje.\n"},
      {{"dziennik", "storno", "FZ 9/09"}, "Nie ma zaksięgowanego dokumentu FZ 9/09 w roku 2024.\n"},
      {{"dziennik", "zly-dlug", "FZ 7/03"},
       "Dokument FZ 7/03 nie ma terminu płatności: podaj --termin DD.MM.RRRR albo datę korekty --data DD.MM.RRRR.\n"},
      {{"dziennik", "zly-dlug", "FZ 7/03", "--data", "2025-01-10", "--termin", "2024-03-20"},
       "Nie utworzono dokumentu stornującego dla FZ 7/03: Nie ma danych roku 2025.\r\nDokument źródłowy nie został zmieniony.\n"},
      // 20.03 + 90 days = 18.06: May is too early (art. 89a ust. 1a and 3 ustawy o VAT).
      {{"dziennik", "zly-dlug", "FS 1/03", "--data", "2024-05-02", "--termin", "2024-03-20"},
       "Korekty \"zły dług\" dokumentu FS 1/03 nie można ująć w rozliczeniu za 05.2024: 90 dni od terminu płatności 20.03.2024 upływa "
       "18.06.2024, więc korektę ujmuje się najwcześniej w rozliczeniu za 06.2024 (art. 89a ust. 1a i 3 ustawy o VAT).\n"},
      // June, but the day before the 90th.
      {{"dziennik", "zly-dlug", "FS 1/03", "--data", "2024-06-17", "--termin", "2024-03-20"},
       "Korekty \"zły dług\" dokumentu FS 1/03 nie można ująć z datą 17.06.2024: 90 dni od terminu płatności 20.03.2024 upływa "
       "18.06.2024, więc korektę ujmuje się najwcześniej z tą datą (art. 89a ust. 1a i 3 ustawy o VAT).\n"},
      {{"dziennik", "zly-dlug", "FS 2/03", "--data", "2024-07-01"},
       "Dokument FS 2/03 nie podlega rozrachunkom, więc nie ma własnego terminu płatności: podaj --termin DD.MM.RRRR (korekta \"zły "
       "dług\" przysługuje dopiero po 90 dniach od jego upływu).\n"},
      {{"dziennik", "zaplata", "FS 1/03", "--data", "2024-04-10", "--kwota", "200"},
       "Zapłata 200,00 przekracza kwotę pozostałą do zapłaty 123,00 PLN.\n"},
      {{"dziennik", "zaplata", "FS 1/03", "--data", "2024-04-10"},
       "Podaj numer dokumentu, datę i kwotę zapłaty: dziennik zaplata --katalog FOLDER NUMER --data DD.MM.RRRR --kwota K.\n"},
  };
  for (const auto& b : bledy) {
    SCOPED_TRACE(b.blad);
    auto a = b.a;
    a.insert(a.begin() + 1, {"--katalog", katalog, "--rok", "2024"});
    w = wsparcie::uruchom(a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, b.blad);
  }
  w = wsparcie::uruchom({"dziennik", "storno", "--katalog", katalog, "--rok", "2024", "FZ 7/03", "--pozostaw-w-ksiedze"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Wystornowano dokument FZ 7/03: O'BRIEN.\n");
  EXPECT_EQ(pola("FZ 7/03", "K_10"), (std::vector<Wartosc>{Wartosc(L("100.00")), Wartosc(L("0"))}));
  w = wsparcie::uruchom({"dziennik", "storno", "--katalog", katalog, "--rok", "2024", "FZ 7/03"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Dokument FZ 7/03 został już wystornowany.\n");
  // A payment on its day; half of the invoice stays unpaid and only that half is corrected.
  w = wsparcie::uruchom({"dziennik", "zaplata", "--katalog", katalog, "--rok", "2024", "FS 1/03", "--data", "2024-04-10", "--kwota", "61.50"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano zapłatę 61,50 PLN z 10.04.2024 do dokumentu FS 1/03: MEBLEX.\nZapłaty dokumentu FS 1/03:\n  10.04.2024" +
                       PadL("61,50", 14) + " PLN\nDo zapłaty: 61,50 PLN z 123,00.\n");
  w = wsparcie::uruchom({"dziennik", "zly-dlug", "--katalog", katalog, "--rok", "2024", "FS 1/03", "--data", "2024-07-01", "--termin", "2024-03-20"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Utworzono dokument \"zły dług\" do dokumentu FS 1/03: MEBLEX, z datą korekty " + Data(2024, 7, 1).dtoc() + ".\n");
  EXPECT_EQ(pola("FS 1/03", "BRUTTO").back().liczbaLub(0), L("-61.50"));
  EXPECT_EQ(pola("FS 1/03", "VAT22").back().liczbaLub(0), L("-11.50"));
  // Without --data the correction takes the first day allowed: the 90th after the due date.
  w = wsparcie::uruchom({"dziennik", "zly-dlug", "--katalog", katalog, "--rok", "2024", "FZ 8/03", "--termin", "2024-03-20"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Utworzono dokument \"zły dług\" do dokumentu FZ 8/03: MEBLEX, z datą korekty " + Data(2024, 6, 18).dtoc() + ".\n");
  // A settled document's own due date counts without --termin.
  w = wsparcie::uruchom({"dziennik", "zly-dlug", "--katalog", katalog, "--rok", "2024", "FS 3/03"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Utworzono dokument \"zły dług\" do dokumentu FS 3/03: ALFA, z datą korekty " + Data(2024, 6, 18).dtoc() + ".\n");
  EXPECT_EQ(pola("FS 3/03", "ZLY_DLUG_D").back().dataLub(), Data(2024, 3, 20));
}

// Another workstation un-posts the document the row stands on, before the
// action or while its window is open: every action on the row says where
// the document went and writes nothing (no reversal of a document no
// longer posted, no empty record), on every storage. Eight un-postings on
// another workstation, each with a list opened anew: 3 to 15 s.
TEST_P(Dziennik, DokumentOdksiegowanyNaInnymStanowisku) {
  dok("FZ 9/03", {{"NAZWA_SKR", "MEBLEX"}, {"KONTO", "401"}, {"REJESTR", 2}, {"DATA", Data(2024, 3, 10)}, {"MIES_KS", 3},
                  {"TERMIN_P", Data(2024, 3, 20)}});
  auto przenies = [](const char* z, const char* do_) {
    InneStanowisko::wykonaj([z, do_] {
      OTWORZZBIOR(z);
      UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 9/03")});
      DbGoTop();
      TransakcjaDanych t;
      if (Eof() || !FunkcjeKsiegowe::moveRecord(z, do_)) throw BladWykonania("nie przeniesiono FZ 9/03");
      t.zatwierdz();
      FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
    });
  };
  struct Przypadek {
    const char* przycisk;
    const char* wOknie;  // pressed in the action's window after the un-posting (nullptr: un-posted before the action)
  } przypadki[] = {{"Storno", nullptr},  {"Storno", "OK"}, {"Zły dług", nullptr}, {"Zły dług", "OK"},
                   {"Podgląd", nullptr}, {"Klonuj", nullptr}, {"Usuń", nullptr},  {"Odksięguj", nullptr}};
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.przycisk) + (c.wOknie ? " w oknie" : ""));
    if (ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 9/03")}) == 1) przenies("WPISY", "DZIENNIK");
    auto p = otworz();
    s_.wiersz(*p->Przegladarka_, wiersz(*p, "FZ 9/03"));
    dialogi_.wyczysc();
    if (!c.wOknie) przenies("DZIENNIK", "WPISY");
    s_.nacisnij(s_.znajdz(*p, c.przycisk));
    if (c.wOknie) {
      const bool storno = std::string(c.przycisk) == "Storno";
      auto o = storno ? p->oknoStorna : p->oknoZlegoDlugu;
      ASSERT_TRUE(o) << dialogi_.ostatni();
      if (!storno) s_.nacisnij(s_.znajdz(*o, "150 dni"));
      przenies("DZIENNIK", "WPISY");
      s_.nacisnij(s_.znajdz(*o, c.wOknie));
    }
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Dokument FZ 9/03 został odksięgowany na innym stanowisku. Lista została odświeżona."});
    EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)}), 5);
    EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 9/03")}), 1);
    EXPECT_EQ(numery(*p).count("FZ 9/03"), 0u);
    EXPECT_FALSE(p->oknoEdycji && p->oknoEdycji->status() == 1);
    p->destroy();
  }
}

// Marked rows are acted on by their documents, not by where they stood: one
// deleted elsewhere is told, the list is built again once at the end, and
// every other marked document is deleted or un-posted, none unmarked.
class DziennikZaznaczone : public Dziennik {
 protected:
  void zJednymUsunietymNaInnymStanowisku(const std::string& przycisk, const std::string& pytanie, long wDzienniku, long weWpisach) {
    auto p = otworz();
    auto& b = *p->Przegladarka_;
    for (const char* n : {"FS 1/03", "FZ 7/03", "FZ 8/03", "RK 2/02"}) s_.zaznaczWiersz(b, wiersz(*p, n));
    InneStanowisko::wykonaj([] {
      OTWORZZBIOR("DZIENNIK");
      UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 7/03")});
      DbGoTop();
      if (Eof() || !FunkcjeKsiegowe::usunDokumentKsiegowy("DZIENNIK")) throw BladWykonania("nie usunięto FZ 7/03");
    });
    dialogi_.odpowiedz(true);
    s_.nacisnij(s_.znajdz(*p, przycisk));
    EXPECT_EQ(dialogi_.teksty(),
              (std::vector<std::string>{pytanie, "Dokument FZ 7/03 został usunięty na innym stanowisku. Lista została odświeżona."}));
    EXPECT_EQ(numery(*p), (std::set<std::string>{"PK 1/02"}));
    EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)}), wDzienniku);
    EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), weWpisach);
    EXPECT_EQ(p->iloscZaznaczonych(), 0);
    p->destroy();
  }
};

TEST_P(DziennikZaznaczone, UsuniecieZJednymUsunietymNaInnymStanowisku) {
  zJednymUsunietymNaInnymStanowisku("Usuń", "Czy jesteś pewien, że chcesz usunąć wybrane dokumenty?", 1, 0);
}

TEST_P(DziennikZaznaczone, OdksiegowanieZJednymUsunietymNaInnymStanowisku) {
  zJednymUsunietymNaInnymStanowisku(
      "Odksięguj", "Dokumenty zostaną umieszczone w oknie wprowadzania dokumentów. Czy jesteś pewien, że chcesz odksięgować wybrane dokumenty?", 1,
      3);
}

// The row stood on deleted elsewhere, the list read anew (Ctrl+R): it stands
// on the row now in its place, so that the keys act at once.
TEST_P(Dziennik, OdswiezenieBezWierszaStajeNaSasiednim) {
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  const long n = wiersz(*p, "FZ 8/03");
  s_.wiersz(b, n);
  InneStanowisko::wykonaj([] {
    OTWORZZBIOR("DZIENNIK");
    UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 8/03")});
    DbGoTop();
    if (Eof() || !FunkcjeKsiegowe::usunDokumentKsiegowy("DZIENNIK")) throw BladWykonania("nie usunięto FZ 8/03");
  });
  s_.klawisz(b, klawisz::CtrlR);
  EXPECT_EQ(b.ileWierszy(), 4);
  EXPECT_EQ(b.biezacy(), std::min(n, 4L));
  EXPECT_FALSE(p->WorkSpace->eof());
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  p->destroy();
}

NA_TRZECH_MAGAZYNACH(Dziennik);
NA_TRZECH_MAGAZYNACH(DziennikZaznaczone);
}  // namespace
