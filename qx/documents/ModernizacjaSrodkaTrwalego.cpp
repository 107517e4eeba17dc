#include "ModernizacjaSrodkaTrwalego.h"

#include "platform/Funkcje.h"
#include "platform/vuvaroza/PrzepisyAmortyzacji.h"
#include "qx/depreciation/PolaAmortyzacji.h"
#include "platform/runtime/Adaptery.h"

namespace {
// Help topics.
constexpr int kPomocWartosciModernizacji = 542;
}  // namespace

ModernizacjaSrodkaTrwalego::ModernizacjaSrodkaTrwalego() : DokumentZmianySrodkaTrwalego("MT", Rozmiar{740, 540}) {}

void ModernizacjaSrodkaTrwalego::TworzPola() {
  tworzNaglowek(480, 230, 80, false);
  Kontrolka* d = drawingArea();
  Nowy<Napis>(d, Punkt{10, 50}, "Wartość modernizacji")->create();
  pWartoscModernizacji = Nowy<PoleZlotowki>(d, Punkt{140, 50}, Rozmiar{115, 20});
  pWartoscModernizacji->Ustaw(10, 2, true);
  pWartoscModernizacji->etykieta = "Wartość modernizacji";
  pWartoscModernizacji->create(Wartosc(kPomocWartosciModernizacji));
  pWartoscModernizacji->wymagane();
  ustawPole(WartoscModernizacji, pWartoscModernizacji);
  dodajPrzyciskDrukowania();
}

bool ModernizacjaSrodkaTrwalego::PolaWypelnione() {
  if (!sprawdzNaglowek()) return false;
  const Liczba w = pWartoscModernizacji->PobierzDana().liczbaLub(Liczba(0));
  if (w.zero()) {
    NieprawidlowePole("Pole wartości modernizacji środka trwałego nie zostało wypełnione", WartoscModernizacji);
    return false;
  }
  // An improvement raises the value only when the tax year's expenses on it,
  // the earlier documents of the year with this one, exceed the act's figure
  // (art. 22g ust. 17 ustawy o PIT); smaller ones are costs of their month.
  if (w.znak() > 0) {
    const int rok = pData->PobierzDana().dataLub().rok();
    if (WorkSpace) WorkSpace->wybierz();
    const std::string nr = AllTrim(FieldGet("NR_INWEN").tekstLub(""));
    Liczba roku = w;
    {
      KontekstZbioru k;
      for (bool b = XQL("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} AND DOKUMENT={3}", {Wartosc(rok), Wartosc(nr), Wartosc("MT")}); b;
           b = XQLNEXT())
        if (const Liczba x = FieldGet("WARTOSC").liczbaLub(Liczba(0)); x.znak() > 0) roku += x;
      XQLCLOSE();
    }
    if (!PrzepisyAmortyzacji::ulepszenieZwiekszaWartosc(roku, rok)) {
      const std::string prog = ZLOTY(PrzepisyAmortyzacji::progUlepszenia(rok));
      NieprawidlowePole("Wydatki roku " + std::to_string(rok) + " na ulepszenie środka trwałego " + nr + " wynoszą " + ZLOTY(roku) +
                            " i nie przekraczają " + prog + ", więc nie zwiększają jego wartości początkowej: są kosztem uzyskania przychodu "
                            "miesiąca, w którym je poniesiono, i księguje się je w księdze (art. 22g ust. 17 ustawy o PIT). Dokument MT "
                            "wprowadza się, gdy wydatki roku na ulepszenie tego środka razem przekroczą " + prog + ".",
                        WartoscModernizacji);
      return false;
    }
  }
  // A part taken off may leave less than nothing only when the user says so.
  if ((w + pWartosc->oWartoscInwentarzowa->PobierzDana().liczbaLub(Liczba(0))).znak() < 0 && !Pytanie(kPytanieUjemnej)) return false;
  return true;
}

void ModernizacjaSrodkaTrwalego::wpiszDoDokumentu() { FieldPut("WARTOSC", pWartoscModernizacji->PobierzDana()); }

namespace {
Rejestracja<ModernizacjaSrodkaTrwalego> rModernizacja("ModernizacjaSrodkaTrwalego", "NowyDokumentSrodkowTrwalych", "Qx", [](auto& d) {
  d.konstruktor(NowyDokumentSrodkowTrwalych::nowy<ModernizacjaSrodkaTrwalego>);
});
}  // namespace
