#include "DokumentZPozycjami.h"

#include "platform/Funkcje.h"
#include "platform/rdzen/Plan.h"
#include "platform/rdzen/Przegladarka.h"
#include "platform/rdzen/ZrodloObszaru.h"

bool UsunNaglowekZPozycjami(const std::string& tabelaPozycji, int rok, int miesiac, int numer, const std::string& dokumentu,
                            const std::string& numerDokumentu) {
  const int obszar = WybranyObszar();
  if (!RECLOCK()) {
    Niepowodzenie("Nie można usunąć " + dokumentu + " " + numerDokumentu + " – rekord jest używany na innym stanowisku.");
    return false;
  }
  bool usuniety = false;
  try {
    TransakcjaDanych t;
    USUNREKORD();
    XQLDELETE("FROM " + tabelaPozycji + " WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)});
    t.zatwierdz();
    usuniety = true;
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie("Nie udało się usunąć " + dokumentu + ": " + e.pelnyOpis());
  }
  WybierzObszar(obszar);
  RECUNLOCK();
  return usuniety;
}

bool ZaznaczNaglowekZaksiegowany(const std::string& tabela, int rok, int miesiac, int numer, const std::string& brak,
                                 const std::string& zablokowany) {
  KontekstZbioru k;
  OTWORZZBIOR(tabela);
  struct Zamknij {
    ~Zamknij() { ZamknijZbior(); }
  } zamknij;
  UstawFiltrSQL("ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)});
  DbGoTop();
  if (Eof()) {
    Niepowodzenie(brak);
    return false;
  }
  if (FieldGet("STAN").calkowitaLub(0) == 1) return true;
  if (!RECLOCK()) {
    Niepowodzenie(zablokowany);
    return false;
  }
  FieldPut("STAN", Wartosc(1));
  RECUNLOCK();
  DbCommit();
  return true;
}

bool ZmienStanKsiegowaniaNaglowka(const std::string& dokumentu, const std::string& numerDokumentu, bool pytaj) {
  const int obszar = WybranyObszar();
  if (pytaj && !Pytanie("Czy jesteś pewien, że chcesz zmienić stan zaksięgowania " + dokumentu + "?")) return false;
  WybierzObszar(obszar);
  if (!RECLOCK()) {
    Niepowodzenie("Nie można zmienić stanu zaksięgowania " + dokumentu + " " + numerDokumentu + " – rekord jest używany na innym stanowisku.");
    return false;
  }
  FieldPut("STAN", Wartosc(FieldGet("STAN").calkowitaLub(0) == 1 ? 0 : 1));
  RECUNLOCK();
  DbCommit();
  return true;
}

bool ZapiszNaglowekZPozycjami(OknoEdycji& okno, bool nowy, const ZapisNaglowkaZPozycjami& z) {
  auto& obszar = *okno.WorkSpace;
  auto porzuc = [&] {
    if (nowy) {
      try {
        obszar.wybierz();
        USUNREKORD();
        RECUNLOCK();
      } catch (const BladWykonania& e) {
        Diagnostyka::raportujBlad(e);
      }
      okno.Rekord = 0;
    }
    return false;
  };
  if (!nowy && !RECLOCK()) {
    // One deleted elsewhere cannot be locked either: that is said, not a lock.
    if (auto s = okno.stanRekordu(); s == OknoEdycji::StanRekordu::Usuniety) return okno.odmowaZapisuZmienionego(s);
    Niepowodzenie("Nie można zapisać " + z.dokumentu + " " + z.numerZapisany +
                  " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
    return false;
  }
  if (!nowy && !okno.zablokowanyBezZmian()) return false;
  // Another workstation may have taken the number since the check.
  if ((nowy || z.numerZmieniony) && !z.numerWolny()) {
    if (!nowy) RECUNLOCK();
    okno.NieprawidlowePole("Dokument z takim numerem już istnieje", kSlotNumeru);
    return porzuc();
  }
  try {
    TransakcjaDanych t;
    obszar.wybierz();
    z.naglowek();
    DbCommit();
    z.pozycje();
    t.zatwierdz();
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    obszar.wybierz();
    if (!nowy) RECUNLOCK();
    porzuc();
    Niepowodzenie("Nie udało się zapisać " + z.dokumentu + ": " + e.pelnyOpis());
    return false;
  }
  obszar.wybierz();
  RECUNLOCK();
  return true;
}

void OdswiezPoZamknieciu(Plan& l, OknoEdycji& o, BlokPtr dalej) {
  std::weak_ptr<Obiekt> lista = l.weak_from_this();
  o.bNaKoniec = UtworzBlok([lista, dalej](Argumenty a) {
    if (dalej) dalej->wykonaj(a);
    if (auto p = std::dynamic_pointer_cast<Plan>(lista.lock()); p && p->status() == 1) {
      if (p->Przegladarka_) p->Przegladarka_->refreshAll();
      if (auto* d = dynamic_cast<PlanPodwojny*>(p.get())) d->aktualizujPrzegladarkeDodatkowa();
    }
    return Wartosc();
  });
}

bool KlawiszPozycji(Przegladarka& p, int kod, const std::function<void(const Wartosc&)>& otworzKomorke) {
  const long n = static_cast<long>(p.aArray.tablica().size());
  if (kod == klawisz::VK(0x2E)) {
    if (p.nPos >= 1 && p.nPos < n) {
      p.aArray.tablica().erase(p.aArray.tablica().begin() + (p.nPos - 1));
      p.refreshAll();
      p.uruchomSlot("update");
      otworzKomorke(Wartosc());
    }
    return true;
  }
  if (kod == klawisz::VK(0x2D)) {
    p.goBottom();
    otworzKomorke(Wartosc::tablica({Wartosc(p.ileWierszy()), Wartosc(2)}));
    return true;
  }
  return false;
}
