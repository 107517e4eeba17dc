/*
 * Saves the documents that change an asset already in the register, and defines the PK form that
 * corrects its value, write-down and depreciation. tworzNaglowek builds the header and the
 * read-only groups, WypelnijPola fills them from the card, and PolaWypelnione checks what was
 * entered. ZapiszZmiany locks the card and writes one DOKUMENT row: first the card's data, then
 * the header, then the subclass's own fields through wpiszDoDokumentu. It reads the fields that
 * tworzNaglowek creates, so the form must be built first.
 */
#include "KorektaWartosciSrodkaTrwalego.h"

#include "PoleNumeruDokumentuSrodkaTrwalego.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "qx/card/PoleDanychSrodkaTrwalego.h"
#include "qx/depreciation/PolaAmortyzacji.h"
#include "platform/runtime/Adaptery.h"
#include "ksiegi/Skroty.h"

namespace {
// Help topics.
constexpr int kPomocKorektyWartosciInwentarzowej = 543;
constexpr int kPomocKorektyUmorzenia = 544;
constexpr int kPomocKorektyAmortyzacji = 545;

using skroty::L;
}  // namespace

// ---------------------------------------------------------------- the frame

void DokumentZmianySrodkaTrwalego::tworzNaglowek(int y, int yDanych, int yWartosci, bool dataWymagana) {
  KluczPowtarzalny = true;
  PozycjaKlucza = NumerDokumentu;
  PierwszePole = NumerDokumentu;
  rozmiarPol(47);
  Kontrolka* d = drawingArea();
  polaDokumentu(y, pSymbol, pNumer);

  Nowy<Napis>(d, Punkt{10, y - 30}, "Data dokumentu")->create();
  pData = Nowy<PoleDaty>(d, Punkt{140, y - 30});
  pData->etykieta = "Data dokumentu";
  pData->create(Wartosc(kPomocDatyDokumentu));
  if (dataWymagana) pData->wymagane();
  ustawPole(DataDokumentu, pData);

  pDane = Nowy<PoleDanychSrodkaTrwalego>(d, Punkt{10, yDanych}, Rozmiar{720, 220});
  pDane->create();
  // Rekord is read at each call, so the group follows the window's current record. The lambda
  // holds a bare this and must not be called after the window is gone.
  pDane->bRekord = [this] { return Rekord; };
  pDane->disable();
  ustawPole(DaneSrodka, pDane);

  // With 0 no value group is built and pWartosc stays null, so a document without the group must
  // not use it in its own code.
  if (yWartosci) {
    pWartosc = Nowy<PoleWartosciSrodkaTrwalego>(d, Punkt{10, yWartosci}, Rozmiar{720, 150});
    pWartosc->bDataDokumentu = [this] { return pData->PobierzDana().dataLub(); };
    pWartosc->Tryb = 0;
    pWartosc->Typ = cSymbol;
    pWartosc->create();
    pWartosc->disable();
    ustawPole(WartoscSrodka, pWartosc);
  }
}

void DokumentZmianySrodkaTrwalego::WypelnijPola() {
  ustawDateDokumentu();
  // The card's table is made current before the groups are filled, since opening or reading other
  // tables may have moved away from it.
  if (WorkSpace) WorkSpace->wybierz();
  pDane->wypelnij();
  wypelnijWartosc();
}

bool DokumentZmianySrodkaTrwalego::sprawdzNaglowek() {
  if (!pNumer->waliduj()) return false;
  const Data d = pData->PobierzDana().dataLub();
  // An empty date is refused here even if the field was not marked as required. In accounting year
  // 2026 a date of 31 December 2025 is refused too.
  if (d.pusta() || d.rok() != RokKsiegowy()) {
    NieprawidlowePole("Dokument może dotyczyć tylko obecnego roku księgowego " + std::to_string(RokKsiegowy()), DataDokumentu);
    return false;
  }
  return true;
}

bool DokumentZmianySrodkaTrwalego::ZapiszZmiany() {
  KontekstZbioru k;
  if (!WorkSpace) return false;
  WorkSpace->wybierz();
  if (Rekord > 0) WorkSpace->idzDoRekordu(Rekord);
  const std::string nr = AllTrim(FieldGet("NR_INWEN").tekstLub(""));
  // Built while the card is current, because it serves two failures: the card being locked
  // elsewhere and the row that cannot be appended.
  const std::string zajety = "Nie można zapisać dokumentu " + cSymbol + " środka trwałego " + nr +
                             " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.";
  // The card as the window read it: a change made elsewhere meanwhile is not undone.
  if (!zablokujDoZapisu(zajety)) return false;
  bool zapisany = false;
  {
    // The card's change and its document row: both or neither.
    TransakcjaDanych t;
    // Does nothing unless a subclass overrides it. Its place matters: inside the transaction, and
    // before the card's data is collected, so the row carries the card as changed.
    ZapiszRekord(true);
    // Collected before DOKUMENT is opened, which makes another table current.
    const Tablica dane = pobierzDaneDoDokumentu();
    const int dokument = OTWORZZBIOR("DOKUMENT");
    if (RECAPPEND()) {
      // The copied card data goes in first, so the header and the subclass's fields written after
      // it have the last word.
      wstawDaneDoDokumentu(dane);
      FieldPut("DOKUMENT", Wartosc(cSymbol));
      FieldPut("NUMER_DOK", Wartosc(pNumer->pobierzDana()));
      FieldPut("NUMER_DOKS", Wartosc(!pNumer->czyDowolny()));
      FieldPut("DATA_DOK", pData->PobierzDana());
      wpiszDoDokumentu();
      // Comes after wpiszDoDokumentu so that it sees the final value: -50 is stored as 0.00.
      if (wartoscNieujemna_ && L(FieldGet("WART_INWEN")).znak() < 0) FieldPut("WART_INWEN", Wartosc(Liczba(0).zeSkala(2)));
      RECUNLOCK();
      zapisany = true;
    }
    ZamknijZbior(dokument);
    WorkSpace->wybierz();
    // Without a new row the transaction ends uncommitted, and a change to the card is dropped with
    // it.
    if (zapisany) t.zatwierdz();
  }
  // The card's lock is released only after the transaction has ended, whether or not the row was
  // written.
  WorkSpace->wybierz();
  RECUNLOCK();
  if (!zapisany) {
    Niepowodzenie(zajety);
    return false;
  }
  WorkSpace->odswiez();
  if (odswiezListe_ && przegladarka) przegladarka->refreshAll();
  return true;
}

// ---------------------------------------------------------------- PK

KorektaWartosciSrodkaTrwalego::KorektaWartosciSrodkaTrwalego() : DokumentZmianySrodkaTrwalego("PK", Rozmiar{740, 540}) { odswiezListe_ = true; }

void KorektaWartosciSrodkaTrwalego::TworzPola() {
  tworzNaglowek(480, 230, 80, true);
  // Needs the value group, which exists because tworzNaglowek was given a height other than 0 for
  // it.
  pDane->oPoleStawkiAmortyzacji(pWartosc->oStawkaAmortyzacji);
  Kontrolka* d = drawingArea();
  auto kwota = [&](int x, int xPola, const char* napis, int numer, Slot slot) {
    Nowy<Napis>(d, Punkt{x, 50}, napis)->create();
    auto f = Nowy<PoleZlotowki>(d, Punkt{xPola, 50}, Rozmiar{90, 20});
    f->Ustaw(10, 2, true);
    f->etykieta = napis;
    f->create(Wartosc(numer));
    ustawPole(slot, f);
    return f;
  };
  pKorektaWartosci = kwota(10, 140, "Korekta wartości inwentarzowej", kPomocKorektyWartosciInwentarzowej, KorektaWartosciInwentarzowej);
  pKorektaUmorzenia = kwota(280, 395, "Korekta umorzenia", kPomocKorektyUmorzenia, KorektaUmorzenia);
  pKorektaAmortyzacji = kwota(510, 625, "Korekta amortyzacji", kPomocKorektyAmortyzacji, KorektaAmortyzacji);
  dodajPrzyciskDrukowania();
}

bool KorektaWartosciSrodkaTrwalego::PolaWypelnione() {
  if (!sprawdzNaglowek()) return false;
  if (!pWartosc->waliduj()) return false;
  const Liczba w = L(pKorektaWartosci->PobierzDana()), u = L(pKorektaUmorzenia->PobierzDana()),
               a = L(pKorektaAmortyzacji->PobierzDana());
  // Absolute values are added so that opposite corrections do not cancel out: 100 and -100 count
  // as filled in.
  if ((w.abs() + u.abs() + a.abs()).zero()) {
    NieprawidlowePole("Przynajmniej jedno z pól wartości korekty musi zostać wypełnione", KorektaWartosciInwentarzowej);
    return false;
  }
  // A higher write-down lowers the inventory value: 1000 with a correction of 200 and a write-down
  // of 1300 gives -100 and is refused.
  if ((L(pWartosc->oWartoscInwentarzowa->PobierzDana()) + w - u).znak() < 0) {
    NieprawidlowePole("Korekta wartości inwentarzowej nie może powodować zmiany wartości inwentarzowej na ujemną", KorektaWartosciInwentarzowej);
    return false;
  }
  // A negative correction may take back no more than the write-down so far: with 500, -500 passes
  // and -600 does not.
  if ((u + L(pWartosc->oWartoscDotychczasowegoUmozenia->PobierzDana())).znak() < 0) {
    NieprawidlowePole("Korekta wartości umorzenia nie może powodować zmiany wartości umorzenia na ujemną", KorektaUmorzenia);
    return false;
  }
  return true;
}

// The three corrections are stored in fields of their own as entered, signs included; they are not
// added to WART_INWEN here.
void KorektaWartosciSrodkaTrwalego::wpiszDoDokumentu() {
  pWartosc->zapiszZmianyDoDokumentu();
  if (L(FieldGet("WART_INWEN")).znak() < 0) FieldPut("WART_INWEN", Wartosc(Liczba(0).zeSkala(2)));
  FieldPut("ZM_WINWEN", pKorektaWartosci->PobierzDana());
  FieldPut("ZM_WUMORZ", pKorektaUmorzenia->PobierzDana());
  FieldPut("ZM_WAMORT", pKorektaAmortyzacji->PobierzDana());
}

namespace {
Rejestracja<KorektaWartosciSrodkaTrwalego> rKorekta("KorektaWartosciSrodkaTrwalego", "NowyDokumentSrodkowTrwalych", "Qx", [](auto& d) {
  d.konstruktor(NowyDokumentSrodkowTrwalych::nowy<KorektaWartosciSrodkaTrwalego>);
});
}  // namespace
