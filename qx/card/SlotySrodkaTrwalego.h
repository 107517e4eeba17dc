#pragma once
// The slots of Pole mean the same in every asset window, the card and the
// documents (BO, OT, MT, LT, PK, PT) alike; each window fills those it shows.
// So do the help topics of the fields they share.
// A document's printout starts each of its 42 entries from the slot of that number.
struct SlotySrodkaTrwalego {
  enum Slot {
    Dokument = 1,  // the document's symbol
    NumerDokumentu = 2,
    DataDokumentu = 3,
    NrDokumentuNabycia = 4,
    DataNabycia = 5,
    DataPrzyjeciaDoUzytkowania = 6,
    DaneSrodka = 7,     // the data group
    WartoscSrodka = 10,  // the value group
    DataLikwidacjiLubZbycia = 19,
    NumerDokumentuLikwidacji = 20,
    WartoscModernizacji = 21,
    KorektaWartosciInwentarzowej = 22,
    KorektaUmorzenia = 23,
    KorektaAmortyzacji = 24,
    WDniuPrzekazania = 30,  // the one-off write-offs
    DataZmiany = 32,
    Podstawa = 33,
    NoweMiejsceUzytkowania = 34,
    SamochodOsobowy = 37,
    KosztyUzyskaniaPrzychodu = 42,  // the tax-cost share
    Przyczyna = 46,
    SposobNabycia = 48,
    TypDokumentuWefo = 48,  // LT, which has no acquisition method
    NumerWefo = 49,
  };
  // Help topics of the fields the windows share.
  static constexpr int kPomocNumeruDokumentu = 520;
  static constexpr int kPomocDatyDokumentu = 521;
  static constexpr int kPomocNrDokumentuNabycia = 522;
  static constexpr int kPomocDatyNabycia = 523;
  static constexpr int kPomocDatyPrzyjecia = 524;
};
