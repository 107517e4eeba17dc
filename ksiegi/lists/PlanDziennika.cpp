#include "PlanDziennika.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace {
const char* kSekcja = "Księgowanie dokumentów";
}

PlanDziennika::PlanDziennika() : Plan(nullptr) {}

bool PlanDziennika::odKsieguj(int obszar, bool zaznaczone) {
  KontekstZbioru kontekst;
  if (obszar <= 0) return false;
  WybierzObszar(obszar);
  if (Eof()) return false;
  if (FunkcjeKsiegowe::dotyczyOkresuZamknietego() && !Pytanie("Dokument dotyczy okresu zamkniętego. Czy chcesz kontynuować?"))
    return false;
  if (!zaznaczone &&
      !Pytanie("Dokument " + AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + " dla " + AllTrim(FieldGet("NAZWA_SKR").tekstLub("")) +
               " zostanie umieszczony w oknie wprowadzania dokumentów. Czy jesteś pewien, że chcesz odksięgować wybrany dokument?"))
    return false;
  // The account may have changed since the document was entered: its current settings go along when the user wants them.
  bool noweUstawienia = false;
  Wartosc ksiega, numerRej, najem;
  const std::string konto = AllTrim(FieldGet("KONTO").tekstLub(""));
  if (XQL("FROM KONTA WHERE ROK={1} AND KONTO={2}", Wartosc(RokKsiegowy()), Wartosc(konto))) {
    ksiega = FieldGet("KSIEGA");
    numerRej = FieldGet("NUMER_REJ");
    najem = FieldGet("NAJEM_TYP");
    XQLCLOSE();
    WybierzObszar(obszar);
    const bool rozne = FieldGet("KSIEGA").calkowitaLub(0) != ksiega.calkowitaLub(0) ||
                       AllTrim(FieldGet("NUMER_REJ").tekstLub("")) != AllTrim(numerRej.tekstLub("")) ||
                       FieldGet("NAJEM_TYP").calkowitaLub(0) != najem.calkowitaLub(0);
    noweUstawienia = rozne && Pytanie(
                                  "Ustawienie konta księgowego zostało zmienione od czasu kiedy wprowadzony został ten dokument.\r"
                                  "Czy chcesz zastosować nowe ustawienia konta księgowego dla odksięgowanego dokumentu?");
  } else {
    XQLCLOSE();
  }
  // A move that could not run is not reported as done: the document stays posted and the window open.
  if (!SekcjaSieciowa::wejdz(kSekcja, true)) {
    Niepowodzenie("Nie można teraz odksięgować dokumentu – księgowanie trwa na innym stanowisku. Spróbuj ponownie za chwilę.");
    return false;
  }
  WybierzObszar(obszar);
  // Written only inside the section, so that no other workstation posts or moves the record meanwhile.
  if (noweUstawienia && RECLOCK()) {
    FieldPut("KSIEGA", ksiega);
    FieldPut("NUMER_REJ", numerRej);
    FieldPut("NAJEM_TYP", najem);
    RECUNLOCK();
    DbCommit();
  }
  bool przeniesiony = FunkcjeKsiegowe::moveRecord("DZIENNIK", "WPISY");
  if (przeniesiony) FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  SekcjaSieciowa::opusc(kSekcja);
  if (!przeniesiony) Niepowodzenie("Nie udało się odksięgować dokumentu – rekord jest używany na innym stanowisku.");
  return przeniesiony;
}

namespace {
RejestracjaKlasy<PlanDziennika> rPlan("PlanDziennika", "Plan", "Ksiegi", [](auto& d) {
  d.metodaKlasy("odKsieguj", [](Klasa&, Argumenty a) {
    return Wartosc(PlanDziennika::odKsieguj(arg(a, 0).calkowitaLub(0), arg(a, 1).logicznaLub(false)));
  });
});
}  // namespace
