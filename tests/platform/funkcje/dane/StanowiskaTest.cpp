// Several workstations on one company: each child process is another
// workstation working on the same files at a chosen moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "platform/funkcje/dane/Magazyn.h"
#include "platform/funkcje/dbf/PlikDBF.h"
#include "platform/pliki/Pliki.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/InneStanowisko.h"
#include "support/PlikiZAwariami.h"
#include "support/Skroty.h"

namespace {
namespace fs = std::filesystem;
using wsparcie::L;

// Another workstation: forgets this process's handles, runs `f`, exits with its answer.
template <class F>
int naInnymStanowisku(F f) {
  pid_t p = fork();
  if (p == 0) {
    int kod = 99;
    try {
      ZapomnijDanePoFork();
      UstawOpcjeCzasuOczekiwania("0.05");
      kod = f();
    } catch (...) {
      kod = 98;
    }
    _exit(kod);
  }
  int st = 0;
  waitpid(p, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

class Stanowiska : public FirmaTestowa {
 protected:
  int64_t dokument(const char* tabela, const char* numer, const char* brutto = "10.00") {
    return wpis(tabela, {{"UID", std::string("UID-") + numer}, {"NUMER_DOK", numer}, {"BRUTTO", L(brutto)}});
  }
  // Stands on the entry of `tabela` with that document number (the area stays open).
  void stanNa(const char* tabela, const char* numer) {
    OTWORZZBIOR(tabela);
    UstawFiltrSQL("NUMER_DOK={1}", {Wartosc(numer)});
    DbGoTop();
    ASSERT_FALSE(Eof());
  }
  long ileDokumentu(const char* tabela, const char* numer) {
    return ile(std::string("FROM ") + tabela + " WHERE NUMER_DOK={1}", {Wartosc(numer)});
  }
  // A whole move on another workstation: 0 when it went through.
  static int przeniesGdzieIndziej(const char* z, const char* doTabeli, const char* numer) {
    return naInnymStanowisku([=] {
      DialogiSkryptowe d;
      OTWORZZBIOR(z);
      UstawFiltrSQL("NUMER_DOK={1}", {Wartosc(numer)});
      DbGoTop();
      return !Eof() && FunkcjeKsiegowe::moveRecord(z, doTabeli) ? 0 : 1;
    });
  }
};

TEST_P(Stanowiska, PrzyznanaBlokadaCzytaRekordNaNowo) {
  for (const char* n : {"A", "B", "C", "D"}) dokument("WPISY", n);
  for (bool przezGoto : {false, true}) {
    SCOPED_TRACE(przezGoto ? "DbGoto" : "DbSkip");
    OTWORZZBIOR("WPISY");
    DbGoTop();  // reads the first page ahead
    int64_t c = 0;
    if (przezGoto) {
      DbSkip(2);
      c = RecNo();
      DbGoTop();
      DbGoto(c);
    } else {
      DbSkip(2);
      c = RecNo();
    }
    // Not read yet here: the value is known from the writes before.
    Liczba przed = przezGoto ? L("111.00") : L("10.00");
    ASSERT_EQ(naInnymStanowisku([c] {
                OTWORZZBIOR("WPISY");
                DbGoto(c);
                if (!FORCERECLOCK()) return 1;
                FieldPut("BRUTTO", FieldGet("BRUTTO").liczba() + Liczba(100));
                RECUNLOCK();
                return 0;
              }),
              0);
    ASSERT_TRUE(FORCERECLOCK());
    EXPECT_EQ(FieldGet("BRUTTO").liczba(), przed + Liczba(100));
    FieldPut("BRUTTO", FieldGet("BRUTTO").liczba() + Liczba(1));
    RECUNLOCK();
    ZamknijZbior();
  }
  stanNa("WPISY", "C");
  EXPECT_EQ(FieldGet("BRUTTO").liczba(), L("212.00"));
}

TEST_P(Stanowiska, BlokadaRekorduPrzeniesionegoGdzieIndziejJestOdmowiona) {
  dokument("WPISY", "A");
  for (bool czekajac : {false, true}) {
    SCOPED_TRACE(czekajac ? "FORCERECLOCK" : "RECLOCK");
    if (czekajac) dokument("WPISY", "A");
    stanNa("WPISY", "A");
    ASSERT_EQ(przeniesGdzieIndziej("WPISY", "DZIENNIK", "A"), 0);
    // The row is gone (on DBF its record stays in the file, marked deleted):
    // the lock is refused, so no write made under it is acknowledged and lost.
    EXPECT_FALSE(czekajac ? FORCERECLOCK() : RECLOCK());
    ZamknijZbior();
  }
  EXPECT_EQ(ileDokumentu("DZIENNIK", "A"), 2);
}

TEST_P(Stanowiska, ZwolnienieBlokadyPlikuNieZwalniaRekordowInnegoObszaru) {
  int64_t r = dokument("WPISY", "A");
  OTWORZZBIOR("WPISY");
  DbGoto(r);
  ASSERT_TRUE(RECLOCK());
  OTWORZZBIOR("WPISY");
  ASSERT_TRUE(FORCEFILELOCK());
  FILEUNLOCK();
  auto inny = [r] {
    return naInnymStanowisku([r] {
      OTWORZZBIOR("WPISY");
      DbGoto(r);
      return RECLOCK() ? 1 : 0;
    });
  };
  EXPECT_EQ(inny(), 0);
  ZamknijZbior();
  RECUNLOCK();
  EXPECT_EQ(inny(), 1);
}

TEST_P(Stanowiska, KsiegowanieCzekaNaBlokadeRekordu) {
  dokument("WPISY", "FV 1");
  stanNa("WPISY", "FV 1");
  ASSERT_TRUE(RECLOCK());
  EXPECT_EQ(naInnymStanowisku([] {
              DialogiSkryptowe d;
              OTWORZZBIOR("WPISY");
              DbGoTop();
              if (FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK")) return 1;
              return d.ostatni() == "Nie można przenieść dokumentu FV 1 – rekord jest używany na innym stanowisku." ? 0 : 2;
            }),
            0);
  FieldPut("OPIS", "poprawiony");
  RECUNLOCK();
  ZamknijZbior();
  EXPECT_EQ(ileDokumentu("DZIENNIK", "FV 1"), 0);
  // Once the lock is given back the move goes through and keeps the edit.
  EXPECT_EQ(przeniesGdzieIndziej("WPISY", "DZIENNIK", "FV 1"), 0);
  EXPECT_EQ(ileDokumentu("WPISY", "FV 1"), 0);
  ASSERT_EQ(ileDokumentu("DZIENNIK", "FV 1"), 1);
  stanNa("DZIENNIK", "FV 1");
  EXPECT_EQ(AllTrim(FieldGet("OPIS").tekst()), "poprawiony");
}

// Another workstation holds the lock of the whole journal: posting waits
// the lock time for it, then refuses and leaves the document where it was;
// once the lock is given back it goes through.
TEST_P(Stanowiska, KsiegowanieCzekaNaBlokadeCalegoDziennika) {
  dokument("WPISY", "FV 1");
  auto inne = StanowiskoWProcesie::zatrzymanePo([] {
    OTWORZZBIOR("DZIENNIK");
    if (!FORCEFILELOCK()) _exit(1);
  });
  UstawOpcjeCzasuOczekiwania("0.2");
  {
    DialogiSkryptowe d;
    stanNa("WPISY", "FV 1");
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK"));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(200));
    EXPECT_EQ(d.ostatni(), "Nie można przenieść dokumentu FV 1 – tabela DZIENNIK jest używana na innym stanowisku.");
    ZamknijZbior();
  }
  EXPECT_EQ(ileDokumentu("WPISY", "FV 1"), 1);
  EXPECT_EQ(ileDokumentu("DZIENNIK", "FV 1"), 0);
  inne.zakoncz();
  stanNa("WPISY", "FV 1");
  EXPECT_TRUE(FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK"));
  ZamknijZbior();
  EXPECT_EQ(ileDokumentu("WPISY", "FV 1"), 0);
  EXPECT_EQ(ileDokumentu("DZIENNIK", "FV 1"), 1);
}

// Six workstations post, un-post and edit the same few documents at once.
// An edit counts as acknowledged when its lock was granted and the write and
// unlock returned; each adds one to the document's K_7, so the sum of K_7
// is the number of acknowledged edits, and every document is in one table once.
// A run of chance, a second or so: enough steps for a move to fall between
// an edit's look and its lock now and then.
TEST_P(Stanowiska, SzescStanowiskNieGubiPotwierdzonychPoprawek) {
  constexpr int kDokumentow = 4, kStanowisk = 6, kKrokow = 60;
  for (int i = 0; i < kDokumentow; ++i) dokument(i % 2 ? "DZIENNIK" : "WPISY", ("D" + std::to_string(i)).c_str());
  ZamknijWszystkieDane();
  int rura[2];
  ASSERT_EQ(pipe(rura), 0);
  std::vector<pid_t> dzieci;
  for (int n = 0; n < kStanowisk; ++n) {
    pid_t p = fork();
    if (p == 0) {
      int kod = 0;
      long potwierdzone = 0;
      try {
        ZapomnijDanePoFork();
        DialogiSkryptowe d;
        UstawOpcjeCzasuOczekiwania("0.05");
        unsigned los = 7919u * static_cast<unsigned>(n + 1);
        auto losuj = [&los](unsigned m) { return (los = los * 1103515245u + 12345u) / 65536u % m; };
        for (int k = 0; k < kKrokow; ++k) {
          const std::string uid = "UID-D" + std::to_string(losuj(kDokumentow));
          const char* t = losuj(2) ? "WPISY" : "DZIENNIK";
          const bool przenies = losuj(3) < 2;
          OTWORZZBIOR(t);
          UstawFiltrSQL("UID={1}", {Wartosc(uid)});
          DbGoTop();
          if (!Eof()) {
            if (przenies) {
              FunkcjeKsiegowe::moveRecord(t, std::string(t) == "WPISY" ? "DZIENNIK" : "WPISY");
            } else if (RECLOCK()) {
              FieldPut("K_7", FieldGet("K_7").liczba() + Liczba(1));
              RECUNLOCK();
              ++potwierdzone;
            }
          }
          ZamknijZbior();
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "stanowisko %d: %s\n", n, e.what());
        kod = 1;
      }
      (void)!write(rura[1], &potwierdzone, sizeof potwierdzone);
      _exit(kod);
    }
    dzieci.push_back(p);
  }
  long potwierdzone = 0;
  for (pid_t p : dzieci) {
    long l = 0;
    EXPECT_EQ(read(rura[0], &l, sizeof l), static_cast<ssize_t>(sizeof l));
    potwierdzone += l;
    int st = 0;
    waitpid(p, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  }
  close(rura[0]);
  close(rura[1]);
  Liczba suma(0);
  std::map<std::string, int> gdzie;
  for (const char* t : {"WPISY", "DZIENNIK"}) {
    for (bool b = XQL(std::string("FROM ") + t); b; b = XQLNEXT()) {
      ++gdzie[AllTrim(FieldGet("UID").tekst())];
      suma = suma + FieldGet("K_7").liczba();
    }
    XQLCLOSE();
  }
  EXPECT_EQ(suma.calkowita(), potwierdzone);
  EXPECT_EQ(gdzie.size(), static_cast<size_t>(kDokumentow));
  for (const auto& [uid, n] : gdzie) EXPECT_EQ(n, 1) << uid;
}

TEST_P(Stanowiska, NieaktualnyKursorNiePrzenosiInnegoDokumentu) {
  dokument("WPISY", "DOC-0002");
  dokument("DZIENNIK", "DOC-0000");
  dokument("DZIENNIK", "DOC-0001");
  ASSERT_TRUE(XQL("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc("DOC-0001")}));
  // Another workstation un-posts DOC-0001 and posts DOC-0002 in its place.
  ASSERT_EQ(przeniesGdzieIndziej("DZIENNIK", "WPISY", "DOC-0001"), 0);
  ASSERT_EQ(przeniesGdzieIndziej("WPISY", "DZIENNIK", "DOC-0002"), 0);
  DialogiSkryptowe d;
  EXPECT_FALSE(FunkcjeKsiegowe::moveRecord("DZIENNIK", "WPISY"));
  EXPECT_EQ(d.ostatni(), "Nie można przenieść dokumentu DOC-0001 – został zmieniony lub usunięty na innym stanowisku.");
  XQLCLOSE();
  EXPECT_EQ(ileDokumentu("WPISY", "DOC-0001"), 1);
  EXPECT_EQ(ileDokumentu("DZIENNIK", "DOC-0001"), 0);
  EXPECT_EQ(ileDokumentu("DZIENNIK", "DOC-0002"), 1);
  EXPECT_EQ(ileDokumentu("WPISY", "DOC-0002"), 0);
}

TEST_P(Stanowiska, DopisanyRekordPowstajeCalyAlboWcale) {
  dokument("WPISY", "A");
  // Another workstation holds the file lock: the append is refused and leaves nothing.
  auto blokujace = StanowiskoWProcesie::zatrzymanePo([] {
    OTWORZZBIOR("WPISY");
    FORCEFILELOCK();
  });
  OTWORZZBIOR("WPISY");
  EXPECT_FALSE(RECAPPEND());
  blokujace.zakoncz();
  ZamknijZbior();
  EXPECT_EQ(ile("FROM WPISY"), 1);
  // A workstation killed between the append and the save leaves nothing either.
  StanowiskoWProcesie::zatrzymanePo([] {
    OTWORZZBIOR("WPISY");
    RECAPPEND();
    FieldPut("NUMER_DOK", "B");
  }).zakoncz();
  ZamknijWszystkieDane();
  EXPECT_EQ(ile("FROM WPISY"), 1);
  // Saved, it is there whole, under the number the area then gives.
  OTWORZZBIOR("WPISY");
  ASSERT_TRUE(RECAPPEND());
  EXPECT_EQ(IdRekordu(), 0);
  FieldPut("NUMER_DOK", "B");
  FieldPut("BRUTTO", L("5.00"));
  RECUNLOCK();
  EXPECT_GT(IdRekordu(), 0);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "B");
  ZamknijZbior();
  EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1} AND BRUTTO={2}", {Wartosc("B"), Wartosc(L("5.00"))}), 1);
}

TEST_P(Stanowiska, ZapytanieORokNaKrancuZakresuLiczb) {
  dokument("WPISY", "A");
  EXPECT_EQ(ile("FROM WPISY WHERE ROK>{1}", {Wartosc(2147483647LL)}), 0);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK<{1}", {Wartosc(-2147483648LL)}), 0);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK>{1}", {Wartosc(2023)}), 1);
}

// A workstation opening the company while another is in the middle of
// saving a document neither waits for it nor fails. On a server the save's
// uncommitted change holds its table, and opening the company (which looks
// over every table's indexes) takes no lock on it.
TEST_P(Stanowiska, OtwarcieFirmyNieCzekaNaZapisInnegoStanowiska) {
  dokument("WPISY", "FV 1");
  dokument("DZIENNIK", "FV 2");
  stanNa("WPISY", "FV 1");
  ASSERT_TRUE(RECLOCK());
  FieldPut("OPIS", "w toku");
  PolaczenieSQL* db = BiezaceDane().polaczenie();
  // SQLite takes one writer at a time by design: there an opening waits for the writer.
  const bool serwer = db && db->maBlokadySerwera();
  if (serwer) {
    db->poczatekTransakcji();
    db->wykonaj("UPDATE DZIENNIK SET OPIS='w toku' WHERE NUMER_DOK=?1", {Wartosc("FV 2")});
  }
  EXPECT_EQ(naInnymStanowisku([] {
              // A wait on the other's lock ends this workstation rather than the run.
              alarm(20);
              OTWORZZBIOR("DZIENNIK");
              DbGoTop();
              return Eof() || AllTrim(FieldGet("NUMER_DOK").tekst()) != "FV 2" ? 1 : 0;
            }),
            0);
  if (serwer) db->wycofaj();
  RECUNLOCK();
  ZamknijZbior();
  EXPECT_EQ(ile("FROM WPISY WHERE OPIS={1}", {Wartosc("w toku")}), 1);
  EXPECT_EQ(ile("FROM DZIENNIK WHERE OPIS={1}", {Wartosc("w toku")}), 0);
}

// A table this workstation has walked and still holds open, written by
// another meanwhile (a record changed, one appended, one appended and rolled
// back): the next walks, in either order and by a query, read it as it is now.
TEST_P(Stanowiska, PrzejscieWidziZapisyInnegoStanowiska) {
  for (int i = 1; i <= 6; ++i)
    wpis("WPISY", {{"NUMER_DOK", "FV " + std::to_string(i)}, {"MIES_KS", 3}, {"DZIEN", 7 - i}, {"BRUTTO", Liczba(i)}});
  auto przejscie = [](int porzadek) {
    OTWORZZBIOR("WPISY");
    OrdSetFocus(porzadek);
    std::string w;
    for (DbGoTop(); !Eof(); DbSkip()) w += AllTrim(FieldGet("NUMER_DOK").tekst()) + "=" + FieldGet("BRUTTO").liczba().tekst() + " ";
    ZamknijZbior();
    return w;
  };
  EXPECT_EQ(przejscie(0), "FV 1=1.00 FV 2=2.00 FV 3=3.00 FV 4=4.00 FV 5=5.00 FV 6=6.00 ");
  ASSERT_EQ(naInnymStanowisku([] {
              OTWORZZBIOR("WPISY");
              UstawFiltrSQL("NUMER_DOK={1}", {Wartosc("FV 5")});
              DbGoTop();
              if (Eof() || !RECLOCK()) return 1;
              FieldPut("BRUTTO", Liczba(55));
              RECUNLOCK();
              ZamknijZbior();
              auto dopisz = [](const char* numer, int dzien) {
                OTWORZZBIOR("WPISY");
                bool ok = RECAPPEND();
                FieldPut("NUMER_DOK", numer);
                FieldPut("MIES_KS", 3);
                FieldPut("DZIEN", dzien);
                FieldPut("BRUTTO", Liczba(dzien));
                RECUNLOCK();
                ZamknijZbior();
                return ok;
              };
              if (!dopisz("FV 7", 0)) return 2;
              TransakcjaDanych t;
              return dopisz("FV 8", 8) ? 0 : 3;  // never committed
            }),
            0);
  EXPECT_EQ(przejscie(0), "FV 1=1.00 FV 2=2.00 FV 3=3.00 FV 4=4.00 FV 5=55.00 FV 6=6.00 FV 7=0.00 ");
  EXPECT_EQ(przejscie(10), "FV 7=0.00 FV 6=6.00 FV 5=55.00 FV 4=4.00 FV 3=3.00 FV 2=2.00 FV 1=1.00 ");
  std::string q;
  for (bool b = XQL("FROM WPISY WHERE MIES_KS={1} ORDER BY [DZIEN] DESC", 3); b; b = XQLNEXT()) q += AllTrim(FieldGet("NUMER_DOK").tekst()) + " ";
  XQLCLOSE();
  EXPECT_EQ(q, "FV 1 FV 2 FV 3 FV 4 FV 5 FV 6 FV 7 ");
}

NA_TRZECH_MAGAZYNACH(Stanowiska);

// What only DBF storage can show: its files are written piece by piece.
class StanowiskaNaDBF : public Stanowiska {};
INSTANTIATE_TEST_SUITE_P(Magazyn, StanowiskaNaDBF, ::testing::Values(RodzajDanych::DBF), [](const auto&) { return "DBF"; });

TEST_P(StanowiskaNaDBF, DwaKsiegowaniaTegoSamegoDokumentuDajaJedenWpis) {
  dokument("WPISY", "FV 1");
  // The other workstation stops just before the journal entry of its delete (the copy's is the first).
  StanowiskoWProcesie b([](const StanowiskoWProcesie::Zatrzymaj& zatrzymaj) {
    ZAwariami z;
    z->przedZapisem(".jnl", 2, [&] { zatrzymaj('s'); });
    DialogiSkryptowe d;
    OTWORZZBIOR("WPISY");
    DbGoTop();
    _exit(FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK") ? 0 : 1);
  });
  ASSERT_EQ(b.znak(), 's');
  {
    DialogiSkryptowe d;
    stanNa("WPISY", "FV 1");
    EXPECT_FALSE(FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK"));
    EXPECT_EQ(d.ostatni(), "Nie można przenieść dokumentu FV 1 – rekord jest używany na innym stanowisku.");
    ZamknijZbior();
  }
  EXPECT_EQ(b.dalej(), 0);
  EXPECT_EQ(b.czekaj(), 0);
  EXPECT_EQ(ileDokumentu("DZIENNIK", "FV 1"), 1);
  EXPECT_EQ(ileDokumentu("WPISY", "FV 1"), 0);
}

TEST_P(StanowiskaNaDBF, ZapisPrzerwanyWPolowieNazywaPlikINiczegoNieZmienia) {
  int64_t r = dokument("WPISY", "FV 1");
  ZamknijWszystkieDane();
  {
    ZAwariami z;
    z->zepsujZapis("WPISY.dbf", 1);
    try {
      TransakcjaDanych t;
      OTWORZZBIOR("WPISY");
      DbGoto(r);
      RECLOCK();
      FieldPut("NUMER_DOK", "FV 2");
      FieldPut("BRUTTO", L("99.00"));
      RECUNLOCK();
      t.zatwierdz();
      ADD_FAILURE() << "zapis się udał";
    } catch (const BladWykonania& e) {
      EXPECT_EQ(std::string(e.what()), "Błąd zapisu pliku " + (f_ / "firma" / "2024" / "WPISY.dbf").string() + ": błąd odczytu lub zapisu na dysku.");
    }
    ZamknijWszystkieDane();
  }
  EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1} AND BRUTTO={2}", {Wartosc("FV 1"), Wartosc(L("10.00"))}), 1);
  EXPECT_EQ(ile("FROM WPISY"), 1);
}

// A full disk refuses the record an append writes past the end: the user is
// told so and the file is left byte for byte as it was, its count and end
// mark too. A record appended and written, then taken back by a save that
// failed, goes the same way, not as a deleted blank.
TEST_P(StanowiskaNaDBF, DopisanieNaPelnymDyskuZostawiaPlikJakByl) {
  const fs::path klient = f_ / "firma" / "KLIENT.dbf";
  auto dopisz = [](const char* nazwa) {
    KontekstZbioru k;
    OTWORZZBIOR("KLIENT");
    EXPECT_TRUE(RECAPPEND());
    FieldPut("NAZWA_SKR", nazwa);
    RECUNLOCK();
    ZamknijZbior();
  };
  dopisz("ABC");
  ZamknijWszystkieDane();
  const std::string przed = WczytajPlikBinarnie(klient);
  {
    ZAwariami z;
    z->pelnyDysk("KLIENT.dbf");
    try {
      dopisz("XYZ");
      ADD_FAILURE() << "dopisano na pełnym dysku";
    } catch (const BladWykonania& e) {
      EXPECT_EQ(std::string(e.what()), "Błąd zapisu pliku " + klient.string() + ": brak miejsca na dysku.");
    }
    ZamknijWszystkieDane();
  }
  EXPECT_TRUE(WczytajPlikBinarnie(klient) == przed);
  EXPECT_EQ(ile("FROM KLIENT"), 1);

  {
    KontekstZbioru k;
    OTWORZZBIOR("KLIENT");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NAZWA_SKR", "XYZ");
    DbCommit();
    ASSERT_EQ(ile("FROM KLIENT"), 2);
    USUNREKORD();
    RECUNLOCK();
    ZamknijZbior();
  }
  ZamknijWszystkieDane();
  // The change stamp moves (readers of the taken-back record learn of it); nothing else does.
  auto bezStempla = [](std::string b) { return b.replace(24, 4, 4, '\0'); };
  EXPECT_TRUE(bezStempla(WczytajPlikBinarnie(klient)) == bezStempla(przed));
}

// The disk as a power cut would leave it at any moment of the work done
// through this access: a folder's entries as of its last flush, a file's
// bytes as of its last flush, or any file as the system may have written it
// out on its own meanwhile. Each moment's images are kept to be opened after.
class DyskPrzyZanikuZasilania : public DostepDoPlikow {
 public:
  using Obraz = std::map<fs::path, std::string>;  // relative path: bytes
  explicit DyskPrzyZanikuZasilania(const fs::path& firma) : firma_(fs::canonical(firma)) {
    for (const auto& e : fs::recursive_directory_iterator(firma_)) {
      if (e.is_directory()) wpisy_[e.path()] = wpisy(e.path());
      else utrwalone_[e.path()] = tresc(e.path());
    }
    wpisy_[firma_] = wpisy(firma_);
  }
  int synchronizuj(int fd) override {
    const fs::path p = sciezka(fd);
    if (fs::is_directory(p)) wpisy_[p] = wpisy(p);
    else utrwalone_[p] = tresc(p);
    return DostepDoPlikow::synchronizuj(fd);
  }
  ssize_t pisz(int fd, const void* b, size_t n, off_t poz) override {
    chwila();
    return DostepDoPlikow::pisz(fd, b, n, poz);
  }
  int skroc(int fd, off_t d) override {
    chwila();
    return DostepDoPlikow::skroc(fd, d);
  }
  int usun(const fs::path& p) override {
    chwila();
    int w = DostepDoPlikow::usun(p);
    chwila();
    return w;
  }
  // What a cut now could leave: each file flushed only, all as they are,
  // and each file alone as it is, or with only its first block (a disk
  // writes a block whole) or all but it as it is; with the folders' entries
  // flushed or as they are. The same image twice is kept once.
  void chwila() {
    std::map<fs::path, std::set<std::string>> teraz;
    for (const auto& [k, w] : wpisy_) teraz[k] = wpisy(k);
    std::set<fs::path> zmienione;
    for (const auto& [k, w] : teraz)
      for (const auto& n : w)
        if (!utrwalone_.count(k / n) || utrwalone_.at(k / n) != tresc(k / n)) zmienione.insert(k / n);
    for (bool wpisyTeraz : {false, true}) {
      const auto& katalogi = wpisyTeraz ? teraz : wpisy_;
      // `blok`: 0 the whole file as it is, 1 its first block only, 2 all but its first block.
      auto dodaj = [&](const std::set<fs::path>& biezace, int blok = 0) {
        Obraz o;
        for (const auto& [k, w] : katalogi)
          for (const auto& n : w) {
            const fs::path p = k / n;
            auto u = utrwalone_.find(p);
            const std::string stare = u != utrwalone_.end() ? u->second : "";
            std::string b = biezace.count(p) && fs::exists(p) ? tresc(p) : stare;
            if (blok && b != stare) {
              const std::string& z = blok == 1 ? b : stare;
              std::string w = blok == 1 ? stare : b;
              const size_t n1 = std::min(z.size(), kBlok);
              if (w.size() < n1) w.resize(n1);
              w.replace(0, n1, z, 0, n1);
              b = w;
            }
            o[p.lexically_relative(firma_)] = b;
          }
        obrazy_.insert(std::move(o));
      };
      dodaj({});
      dodaj(zmienione);
      for (const auto& p : zmienione)
        for (int blok : {0, 1, 2}) dodaj({p}, blok);
    }
  }
  const std::set<Obraz>& obrazy() const { return obrazy_; }
  // From now on only the moments still to come are kept.
  void zapomnijObrazy() { obrazy_.clear(); }

 private:
  static constexpr size_t kBlok = 512;
  static std::string sciezka(int fd) {
    char b[4096];
    ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), b, sizeof b - 1);
    return n > 0 ? std::string(b, size_t(n)) : std::string();
  }
  static std::string tresc(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static std::set<std::string> wpisy(const fs::path& k) {
    std::set<std::string> w;
    for (const auto& e : fs::directory_iterator(k))
      if (!e.is_directory()) w.insert(e.path().filename().string());
    return w;
  }
  fs::path firma_;
  std::map<fs::path, std::set<std::string>> wpisy_;
  std::map<fs::path, std::string> utrwalone_;
  std::set<Obraz> obrazy_;
};

// The company opened in a folder of its own as each image the disk `dysk`
// kept leaves it, and checked.
void poKazdymZaniku(const fs::path& f, const DyskPrzyZanikuZasilania& dysk, const std::function<void()>& sprawdz) {
  int i = 0;
  for (const auto& obraz : dysk.obrazy()) {
    const fs::path k = f / ("po-awarii-" + std::to_string(++i));
    std::string pliki;
    for (const auto& [p, b] : obraz) {
      fs::create_directories((k / p).parent_path());
      std::ofstream(k / p, std::ios::binary) << b;
      pliki += " " + p.string() + ":" + std::to_string(b.size());
    }
    SCOPED_TRACE(pliki);
    Host().ustawKatalogKorzenia(k);
    OtworzDaneFirmy(k);
    sprawdz();
    ZamknijWszystkieDane();
    fs::remove_all(k);
  }
}

// A power cut at any moment of a posting leaves the document, once the
// company is opened again, in exactly one of the two tables.
TEST_P(StanowiskaNaDBF, ZanikZasilaniaWTrakcieKsiegowaniaNieDzieliDokumentu) {
  dokument("WPISY", "FV 1");
  dokument("WPISY", "FV 2");
  ZamknijWszystkieDane();
  auto dysk = std::make_shared<DyskPrzyZanikuZasilania>(f_ / "firma");
  UstawPlikiDBF(dysk);
  {
    DialogiSkryptowe d;
    stanNa("WPISY", "FV 1");
    const bool przeniesiony = FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK");
    ZamknijWszystkieDane();
    UstawPlikiDBF(nullptr);
    ASSERT_TRUE(przeniesiony);
  }
  dysk->chwila();
  ASSERT_GT(dysk->obrazy().size(), 10u);
  poKazdymZaniku(f_.sciezka(), *dysk, [&] {
    EXPECT_EQ(ileDokumentu("WPISY", "FV 1") + ileDokumentu("DZIENNIK", "FV 1"), 1);
    EXPECT_EQ(ileDokumentu("WPISY", "FV 2"), 1);
    EXPECT_EQ(ile("FROM DZIENNIK"), ileDokumentu("DZIENNIK", "FV 1"));
  });
}

// One journal serves a process's transactions one after another, the folder
// flushed for it once, empty between them (a program of an earlier version,
// reading it after a crash, finds no entry but the open transaction's), and
// goes when the company is closed.
TEST_P(StanowiskaNaDBF, JedenDziennikNaKolejneTransakcjeIZamkniecieGoUsuwa) {
  const fs::path k = f_ / "firma";
  auto dzienniki = [&] {
    std::vector<std::string> w;
    for (auto& e : fs::directory_iterator(k))
      if (e.path().extension() == ".jnl") w.push_back(e.path().filename().string());
    return w;
  };
  struct FlushFolderu : DostepDoPlikow {
    int razy = 0;
    int synchronizuj(int fd) override {
      struct stat st {};
      razy += ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
      return DostepDoPlikow::synchronizuj(fd);
    }
  };
  ZamknijWszystkieDane();
  OtworzDaneFirmy(k);
  auto folder = std::make_shared<FlushFolderu>();
  UstawPlikiDBF(folder);
  auto wTransakcji = [&](const char* numer) {
    TransakcjaDanych t;
    dokument("WPISY", numer);
    t.zatwierdz();
  };
  wTransakcji("FV 1");
  const auto po1 = dzienniki();
  ASSERT_EQ(po1.size(), 1u);
  EXPECT_EQ(fs::file_size(k / po1[0]), 0u);
  wTransakcji("FV 2");
  {
    TransakcjaDanych t;
    dokument("WPISY", "FV 3");
  }
  UstawPlikiDBF(nullptr);
  EXPECT_EQ(folder->razy, 1);
  EXPECT_EQ(dzienniki(), po1);
  EXPECT_EQ(fs::file_size(k / po1[0]), 0u);
  EXPECT_EQ(ileDokumentu("WPISY", "FV 2"), 1);
  EXPECT_EQ(ileDokumentu("WPISY", "FV 3"), 0);
  ZamknijWszystkieDane();
  EXPECT_TRUE(dzienniki().empty());
  OtworzDaneFirmy(k);
  EXPECT_EQ(ileDokumentu("WPISY", "FV 1") + ileDokumentu("WPISY", "FV 2"), 2);
}

// A posting waits for its journal twice: once before the copy, with the
// image of the record it then deletes, and once when the journal is emptied.
TEST_P(StanowiskaNaDBF, KsiegowanieCzekaNaDziennikDwaRazy) {
  dokument("WPISY", "FV 1");
  dokument("WPISY", "FV 2");
  struct FlushDziennika : DostepDoPlikow {
    int razy = 0;
    int synchronizuj(int fd) override {
      char b[4096];
      ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), b, sizeof b - 1);
      razy += n > 4 && std::string_view(b, size_t(n)).ends_with(".jnl");
      return DostepDoPlikow::synchronizuj(fd);
    }
  };
  auto dysk = std::make_shared<FlushDziennika>();
  DialogiSkryptowe d;
  stanNa("WPISY", "FV 1");
  UstawPlikiDBF(dysk);
  const bool przeniesiony = FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK");
  UstawPlikiDBF(nullptr);
  ZamknijZbior();
  ASSERT_TRUE(przeniesiony);
  EXPECT_EQ(dysk->razy, 2);
  EXPECT_EQ(ileDokumentu("WPISY", "FV 1"), 0);
  EXPECT_EQ(ileDokumentu("DZIENNIK", "FV 1"), 1);
  EXPECT_EQ(ileDokumentu("WPISY", "FV 2"), 1);
}

// The second posting of a session uses the journal the first one emptied:
// a power cut at any moment of it leaves the first posted and the second in
// exactly one of the two tables.
TEST_P(StanowiskaNaDBF, ZanikZasilaniaWDrugimKsiegowaniuNieRuszaPierwszego) {
  dokument("WPISY", "FV 1");
  dokument("WPISY", "FV 2");
  ZamknijWszystkieDane();
  auto dysk = std::make_shared<DyskPrzyZanikuZasilania>(f_ / "firma");
  UstawPlikiDBF(dysk);
  bool przeniesione = false;
  {
    DialogiSkryptowe d;
    stanNa("WPISY", "FV 1");
    przeniesione = FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK");
    ZamknijZbior();
    dysk->zapomnijObrazy();
    stanNa("WPISY", "FV 2");
    przeniesione = FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK") && przeniesione;
    ZamknijWszystkieDane();
    UstawPlikiDBF(nullptr);
    ASSERT_TRUE(przeniesione);
  }
  dysk->chwila();
  ASSERT_GT(dysk->obrazy().size(), 10u);
  poKazdymZaniku(f_.sciezka(), *dysk, [&] {
    EXPECT_EQ(ileDokumentu("DZIENNIK", "FV 1"), 1);
    EXPECT_EQ(ileDokumentu("WPISY", "FV 1"), 0);
    EXPECT_EQ(ileDokumentu("WPISY", "FV 2") + ileDokumentu("DZIENNIK", "FV 2"), 1);
    EXPECT_EQ(ile("FROM DZIENNIK"), 1 + ileDokumentu("DZIENNIK", "FV 2"));
  });
}

// A reader whose record count is older than another process's undone append
// is told the record is gone, not that the file is damaged.
TEST(StanowiskaDBF, CzytelnikNieUznajeSkroconegoPlikuZaUszkodzony) {
  FolderTymczasowy f;
  auto a = PlikDBF::utworz(f / "T.dbf", {{"NAZWA", 'C', 10, 0}});
  a->dopisz({Wartosc("jeden")});
  uint32_t nr = a->dopisz({Wartosc("dwa")});
  auto b = PlikDBF::otworz(f / "T.dbf");
  ASSERT_EQ(b->liczbaRekordow(), 2u);
  a->cofnijDopisanie(nr, a->rekordSurowy(nr));
  try {
    b->czytaj(nr);
    ADD_FAILURE() << "odczytano rekord, którego już nie ma";
  } catch (const BladWykonania& e) {
    EXPECT_STREQ(e.what(), "Rekord 2 nie istnieje w tabeli T (rekordów: 1).");
  }
  EXPECT_EQ(b->czytaj(1)[0].tekst(), "jeden     ");
}

// Killed after the memo text went out and before the record: the record
// still names the old text, so text and memo stay a pair.
TEST(StanowiskaDBF, NotatkaZmieniaSieRazemZRekordem) {
  FolderTymczasowy f;
  PlikDBF::utworz(f / "T.dbf", {{"OPIS", 'C', 10, 0}, {"NOTATKI", 'M', 10, 0}})->dopisz({Wartosc("stary"), Wartosc("stara notatka")});
  pid_t p = fork();
  if (p == 0) {
    ZAwariami z;
    z->przedZapisem("T.dbf", 1, [] { _exit(0); });
    PlikDBF::otworz(f / "T.dbf")->zapisz(1, {Wartosc("nowy"), Wartosc("nowa")});
    _exit(1);
  }
  int st = 0;
  waitpid(p, &st, 0);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  auto w = PlikDBF::otworz(f / "T.dbf")->czytaj(1);
  EXPECT_EQ(RTrim(w[0].tekst()), "stary");
  EXPECT_EQ(w[1].tekst(), "stara notatka");
}

TEST(StanowiskaDBF, NaglowekNotatekZWolnymBlokiemPozaPlikiemJestOdrzucany) {
  FolderTymczasowy f;
  PlikDBF::utworz(f / "T.dbf", {{"NOTATKI", 'M', 10, 0}});
  {
    std::fstream m(f / "T.dbt", std::ios::in | std::ios::out | std::ios::binary);
    const unsigned char wolny[4] = {0x00, 0xFF, 0xFF, 0xFF};
    m.write(reinterpret_cast<const char*>(wolny), 4);
  }
  try {
    PlikDBF::otworz(f / "T.dbf")->dopisz({Wartosc("tekst")});
    ADD_FAILURE() << "dopisano notatkę";
  } catch (const BladWykonania& e) {
    EXPECT_EQ(std::string(e.what()), "Plik " + (f / "T.dbt").string() + " jest uszkodzony: pierwszy wolny blok notatek (4294967040) leży poza końcem pliku.");
  }
  EXPECT_LT(std::filesystem::file_size(f / "T.dbt"), 4096u);
}

// A posting that has returned survives a power cut whole: the journal its
// commit leaves behind until the folder reaches the disk undoes nothing.
TEST_P(StanowiskaNaDBF, ZanikZasilaniaPoKsiegowaniuZostawiaDokumentZaksiegowany) {
  dokument("WPISY", "FV 1");
  dokument("WPISY", "FV 2");
  ZamknijWszystkieDane();
  auto dysk = std::make_shared<DyskPrzyZanikuZasilania>(f_ / "firma");
  UstawPlikiDBF(dysk);
  {
    DialogiSkryptowe d;
    stanNa("WPISY", "FV 1");
    const bool przeniesiony = FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK");
    dysk->zapomnijObrazy();
    dysk->chwila();
    ZamknijWszystkieDane();
    UstawPlikiDBF(nullptr);
    ASSERT_TRUE(przeniesiony);
  }
  poKazdymZaniku(f_.sciezka(), *dysk, [&] {
    EXPECT_EQ(ileDokumentu("DZIENNIK", "FV 1"), 1);
    EXPECT_EQ(ileDokumentu("WPISY", "FV 1"), 0);
    EXPECT_EQ(ileDokumentu("WPISY", "FV 2"), 1);
  });
}
}  // namespace
