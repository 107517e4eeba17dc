#include "PlanDziennika.h"

#include "platform/Funkcje.h"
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
  // A move that could not run is not reported as done: the document stays posted and the window open.
  if (!SekcjaSieciowa::wejdz(kSekcja, true)) {
    Niepowodzenie("Nie można teraz odksięgować dokumentu – księgowanie trwa na innym stanowisku. Spróbuj ponownie za chwilę.");
    return false;
  }
  WybierzObszar(obszar);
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
