// Correction notes (NOTY): the edit window of one note and their list.
#include "NotyKsiegowe.h"
#include "StronyNotyKorygujacej.h"

#include <algorithm>

#include "DokumentZPozycjami.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/firma/StronyDokumentu.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::T;
// Strips trailing blanks only, so indentation and leading blanks of the note's two multi-line
// texts survive both loading and saving. A value that holds no text gives "".
std::string Tr(const Wartosc& w) { return RTrim(w.tekstLub("")); }
using skroty::D;
// A value that is not logical counts as an unticked box.
bool B(const Wartosc& w) { return w.logicznaLub(false); }
}  // namespace

// An empty date gives "" whether or not the box is ticked, so the month table is never indexed for
// it. The month's number goes into the host's table unshifted, and the name is lowered because it
// stands before the year as ordinary text: March 2024 gives "marzec 2024".
std::string DataDostawyNoty(const Data& d, bool miesiacIRok) {
  if (d.pusta()) return "";
  if (!miesiacIRok) return d.dtoc();
  const Wartosc nazwy = Host().zmienna("MiesiacE");
  return Lower(T(nazwy[static_cast<size_t>(d.miesiac())])) + " " + std::to_string(d.rok());
}

// The year is the accounting year in force at the moment of the call, not something read from the
// note. The stored `NUMER` holds the bare number, so searching or comparing must use that and not
// this text.
std::string NumerNotyKorygujacej(int numer) { return std::to_string(numer) + "/" + std::to_string(RokKsiegowy()); }

namespace {
// The company as a list names it: its name, else its full name.
std::string nazwaFirmy() { return UstawieniaFirmyRoku::wczytaj().nazwaFirmy; }

// The buyer's name, address and NIP: the company's own for an empty `NABYWCA`.
StronaDokumentu stronaNabywcy(const std::string& nabywca) {
  // An empty `NABYWCA` stands for the company here just as in NabywcaNotyKorygujacej; the two must
  // agree, or the list would name one buyer and the printout describe another.
  return AllTrim(nabywca).empty() ? StronaFirmy() : StronaKontrahenta(nabywca);
}

// The parties' refusal for what is on the form or in a record.
std::string odmowaStron(const std::string& odbiorca, const std::string& sprzedawca, const std::string& nabywca) {
  // An empty result means the parties are accepted; otherwise it is the message to show. The
  // window passes "" as the buyer and so checks the company, while a printout from the list passes
  // what the record holds. The parties are looked up anew on each call, so a changed partner card
  // takes effect at once.
  return OdmowaStronNotyKorygujacej(StronaFirmy(), StronaKontrahenta(odbiorca), StronaKontrahenta(sprzedawca), stronaNabywcy(nabywca));
}
}  // namespace

std::string NabywcaNotyKorygujacej(const std::string& nabywca) { return AllTrim(nabywca).empty() ? nazwaFirmy() : AllTrim(nabywca); }

// Goes from the cheap test to the costly one: blank text is nobody, then either of the company's
// names matches regardless of case, and only then is the text tried as a partner's short name. The
// card must exist before its party is compared with the company's, so an unknown name answers
// false.
bool NabywcaJestFirma(const std::string& nazwa) {
  const std::string n = AllTrim(nazwa);
  if (n.empty()) return false;
  const StronaDokumentu firma = StronaFirmy();
  if (Upper(n) == Upper(nazwaFirmy()) || Upper(n) == Upper(firma.nazwa)) return true;
  return KartotekaKlientow::znajdz(n) && TaSamaStrona(firma, StronaKontrahenta(n));
}

// Clamps today to the accounting month. With March 2024 open, 20 February gives 1 March, 15 March
// stays as it is, and 10 April gives 31 March.
Data DataNowejNoty() {
  const Data od = PIERWSZYDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy()), doDnia = OSTATNIDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy());
  const Data dzis = Zegar::dzis();
  return dzis < od ? od : dzis > doDnia ? doDnia : dzis;
}

// ---------------------------------------------------------------- edit window

// Wide enough for the box "Miesiąc i rok jako data zakończenia dostawy/usługi".
EdycjaNotyKorygujacej::EdycjaNotyKorygujacej() : OknoEdycji(nullptr, {700, 450}) {}

// Without an area the window works on `NOTY` by itself, and a record number passed along is
// dropped, since it would point into an area nobody supplied. The area must be tested before it is
// moved into the base Init. Zero or less means a new note, which has no neighbours to step to,
// hence the disabled move buttons.
bool EdycjaNotyKorygujacej::Init(const std::string& tytul, ZrodloWierszyPtr obszar, long rekord, PrzegladarkaBazowa* p) {
  if (!obszar) {
    cWewnetrznyZbior = "NOTY";
    rekord = 0;
  }
  if (rekord <= 0) wylaczPrzyciskiPoruszania();
  return OknoEdycji::Init(tytul, std::move(obszar), rekord, p);
}

void EdycjaNotyKorygujacej::TworzPola() {
  // Matches the highest slot number, Nabywca = 12. A field added with a higher slot needs this
  // raised too.
  rozmiarPol(12);
  Kontrolka* d = drawingArea();
  // Labels after the fields, so that a field is found by its label's text.
  std::vector<std::pair<Punkt, const char*>> napisy;
  // Only remembers the label; the loop at the end of the method creates the controls.
  auto napis = [&napisy](Punkt p, const char* t) { napisy.emplace_back(p, t); };
  auto nazwij = [](::Pole& p, const char* t) { p.nazwa = p.etykieta = t; };
  // Builds the recipient and seller fields alike, both required, and registers each in its slot.
  // The caller keeps the returned pointer, because the other methods reach the fields through the
  // members and not through the slots.
  auto klient = [&](Punkt p, const char* etykieta, int pomoc, int slot) {
    napis({10, p.y}, etykieta);
    auto k = Nowy<PoleKlienta>(d, p, Rozmiar{250, 20});
    nazwij(*k, etykieta);
    k->create(Wartosc(pomoc));
    k->wymagane();
    k->wizytowka = true;
    k->dlugaNazwa = PoleKlienta::DlugaNazwa::Pytaj;
    ustawPole(slot, k);
    return k;
  };

  napis({10, 390}, "Numer noty");
  pNumer = Nowy<PoleObrotowe>(d, Punkt{130, 390}, Rozmiar{115, 20});
  nazwij(*pNumer, "Numer noty");
  pNumer->create(Wartosc(kPomocNumerNoty));
  pNumer->UstawZakres(Liczba(1), Liczba(99999));
  ustawPole(NumerNoty, pNumer);

  napis({280, 390}, "Data noty");
  pData = Nowy<PoleDaty>(d, Punkt{380, 390});
  nazwij(*pData, "Data noty");
  pData->create(Wartosc(kPomocDataNoty));
  ustawPole(DataNoty, pData);

  pOdbiorca = klient({130, 360}, "Odbiorca noty", kPomocOdbiorcaNoty, OdbiorcaNoty);
  // The recipient is usually the seller too; a seller already chosen stays.
  pOdbiorca->ustawSlot("itemSelected", zdarzenie("Nota korygująca: odbiorca", [this] {
                         if (T(pSprzedawca->PobierzDana()).empty()) pSprzedawca->UstawDana(pOdbiorca->PobierzDana());
                       }));
  pSprzedawca = klient({130, 330}, "Sprzedawca", kPomocSprzedawca, Sprzedawca);
  // The note is the buyer's (art. 106k ust. 1 ustawy o VAT): the company that issues it.
  napis({10, 300}, "Nabywca");
  pNabywca = Nowy<PoleTekstowe>(d, Punkt{130, 300}, Rozmiar{250, 20});
  nazwij(*pNabywca, "Nabywca");
  pNabywca->create(Wartosc(kPomocNabywca));
  // For display only: saving stores an empty `NABYWCA` whatever stands here. PolaWypelnione still
  // demands a text, so a company with no name set stops the save.
  pNabywca->UstawDana(Wartosc(nazwaFirmy()));
  pNabywca->disable();
  ustawPole(Nabywca, pNabywca);

  pKorekta = Nowy<PoleZaznaczenia>(d, Punkt{10, 270}, "Nota dotyczy faktury korygującej");
  pKorekta->nazwa = pKorekta->etykieta = "Nota dotyczy faktury korygującej";
  pKorekta->create(Wartosc(kPomocNotaDotyczyFakturyKorygujacej));
  ustawPole(NotaDotyczyFakturyKorygujacej, pKorekta);

  napis({10, 240}, "Nota do faktury");
  pFaktura = Nowy<PoleTekstowe>(d, Punkt{130, 240}, Rozmiar{230, 20}, 45);
  nazwij(*pFaktura, "Nota do faktury");
  pFaktura->create(Wartosc(kPomocNotaDoFaktury));
  ustawPole(NotaDoFaktury, pFaktura);

  napis({385, 240}, "Z dnia");
  pDataFaktury = Nowy<PoleDaty>(d, Punkt{485, 240});
  nazwij(*pDataFaktury, "Z dnia");
  pDataFaktury->create(Wartosc(kPomocZDnia));
  ustawPole(ZDnia, pDataFaktury);

  napis({385, 220}, "Z datą dostawy");
  napis({385, 205}, "zakończenia usł.");
  pDataDostawy = Nowy<PoleDaty>(d, Punkt{485, 210});
  nazwij(*pDataDostawy, "Z datą dostawy");
  pDataDostawy->create(Wartosc(kPomocZDataDostawy));
  ustawPole(ZDataDostawy, pDataDostawy);

  pMiesiac = Nowy<PoleZaznaczenia>(d, Punkt{385, 185}, "Miesiąc i rok jako data zakończenia dostawy/usługi");
  pMiesiac->nazwa = pMiesiac->etykieta = "Miesiąc i rok jako data zakończenia dostawy/usługi";
  pMiesiac->create(Wartosc("Zaznacz to pole jeśli na nocie ma być wydrukowana data zakończenia dostawy/usługi w postaci miesiąca i roku"));
  ustawPole(MiesiacIRokJakoDataZakonczenia, pMiesiac);

  napis({10, 180}, "Treść korygowana");
  // The length limit comes from the column's definition in `NOTY`, so widening the column widens
  // the field with no change here. The correct content below follows the same rule.
  pTrescKor = Nowy<PoleOpisu>(d, Punkt{10, 130}, Rozmiar{600, 50}, XDLLENGTH("NOTY", "TRESC_KOR"));
  nazwij(*pTrescKor, "Treść korygowana");
  pTrescKor->create(Wartosc(kPomocTrescKorygowana));
  pTrescKor->wymagane();
  ustawPole(TrescKorygowana, pTrescKor);

  napis({10, 100}, "Treść prawidłowa");
  pTrescPr = Nowy<PoleOpisu>(d, Punkt{10, 50}, Rozmiar{600, 50}, XDLLENGTH("NOTY", "TRESC_PR"));
  nazwij(*pTrescPr, "Treść prawidłowa");
  pTrescPr->create(Wartosc(kPomocTrescPrawidlowa));
  pTrescPr->wymagane();
  ustawPole(TrescPrawidlowa, pTrescPr);
  for (const auto& [p, t] : napisy) Nowy<Napis>(d, p, t)->create();
}

// Number and date are set here and not in wstawDane, which lets klonuj reuse that method without
// copying them from its source. A new note takes its date from DataNowejNoty and its number from
// kolejnyWolny.
void EdycjaNotyKorygujacej::WypelnijPola() {
  KontekstZbioru k;
  if (WorkSpace) WorkSpace->wybierz();
  // The blank record a new note is appended as has no number yet: it gets the next free one.
  if (Rekord != 0 && WorkSpace && FieldGet("NUMER").calkowitaLub(0) != 0) {
    pNumer->UstawDana(Wartosc(FieldGet("NUMER").calkowitaLub(0)));
    pData->UstawDana(FieldGet("DATA"));
    wstawDane();
  } else {
    pData->UstawDana(Wartosc(DataNowejNoty()));
    kolejnyWolny();
  }
}

// Reads the current record of whichever area is selected, so the caller must select the area and
// stand on the right record first. The note's number and date are left alone.
bool EdycjaNotyKorygujacej::wstawDane() {
  const std::string sprzedawca = T(FieldGet("NAZWA_SKR"));
  pSprzedawca->UstawDana(Wartosc(sprzedawca));
  const std::string odbiorca = T(FieldGet("ODBIORCA"));
  // A record without a recipient shows its seller as one. The list column and notaRekordu follow
  // the same rule, so the three must be changed together.
  pOdbiorca->UstawDana(Wartosc(odbiorca.empty() ? sprzedawca : odbiorca));
  // An earlier note that named a partner as its buyer is put right when saved.
  pNabywca->UstawDana(Wartosc(nazwaFirmy()));
  pKorekta->UstawDana(Wartosc(B(FieldGet("KOREKTA"))));
  pFaktura->UstawDana(Wartosc(T(FieldGet("FAKTURA"))));
  pDataFaktury->UstawDana(Wartosc(D(FieldGet("DATA_F"))));
  pDataDostawy->UstawDana(Wartosc(D(FieldGet("DATA_SP"))));
  pTrescKor->UstawDana(Wartosc(Tr(FieldGet("TRESC_KOR"))));
  pTrescPr->UstawDana(Wartosc(Tr(FieldGet("TRESC_PR"))));
  pMiesiac->UstawDana(Wartosc(B(FieldGet("MIESIAC"))));
  return true;
}

// The last note's number plus one; when another note already has that number
// (notes renumbered by hand) the next number nobody has.
bool EdycjaNotyKorygujacej::kolejnyWolny() {
  // Collects the numbers in use while remembering the one read last. "Last" follows the order in
  // which the table is walked and is not the highest number.
  std::vector<int> numery;
  int ostatni = 0;
  {
    KontekstZbioru k;
    try {
      OTWORZZBIOR("NOTY");
    } catch (const BladWykonania& e) {
      // When the table cannot be opened the error is reported and the number field keeps what it
      // had; the window stays open, and the user can type a number.
      Diagnostyka::raportujBlad(e);
      return false;
    }
    for (DbGoTop(); !Eof(); DbSkip()) {
      ostatni = FieldGet("NUMER").calkowitaLub(0);
      numery.push_back(ostatni);
    }
    ZamknijZbior();
  }
  // With 1, 2, 5, 3 stored in that order the last is 3, so 4 is proposed. With 1, 3, 2 the last is
  // 2, 3 is taken, and the search moves on to 4. An empty table gives 1. The number is not
  // reserved: two stations with new notes open can be offered the same one.
  int n = ostatni + 1;
  while (std::find(numery.begin(), numery.end(), n) != numery.end()) ++n;
  pNumer->UstawDana(Wartosc(n));
  return true;
}

// Needs the controls made by TworzPola, so it is called on a window already initialised. It leaves
// the number, the note's date, the month-and-year box and both texts as they were; the two texts
// are still for the user to fill in before saving.
void EdycjaNotyKorygujacej::utworzNaPodstawieDokumentuMagazynowego(const std::string& kontrahent, bool korekta, const std::string& faktura,
                                                                  const Data& dataFaktury, const Data& dataDostawy) {
  // A purchase from the partner: the partner sold and receives the note, the company bought.
  for (auto* p : {pOdbiorca.get(), pSprzedawca.get()}) p->UstawDana(Wartosc(AllTrim(kontrahent)));
  pKorekta->UstawDana(Wartosc(korekta));
  pFaktura->UstawDana(Wartosc(AllTrim(faktura)));
  pDataFaktury->UstawDana(Wartosc(dataFaktury));
  pDataDostawy->UstawDana(Wartosc(dataDostawy));
}

// Compares the form with the record the area stands on and stops at the first difference. Both
// sides pass through the same conversion, so the padding of stored text does not count as a
// change. A field added to ZapiszZmiany needs its comparison here as well, or an edit to it alone
// would go unnoticed.
bool EdycjaNotyKorygujacej::SaZmiany() {
  if (!WorkSpace) return false;
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (pNumer->PobierzDana().calkowitaLub(0) != FieldGet("NUMER").calkowitaLub(0)) return true;
  if (pData->PobierzDana().dataLub() != D(FieldGet("DATA"))) return true;
  // A record with an empty `ODBIORCA` was shown with its seller as recipient, so it already
  // differs from the form on opening and saving fills the gap.
  for (auto [pole, p] : {std::pair{"ODBIORCA", pOdbiorca.get()}, {"NAZWA_SKR", pSprzedawca.get()}})
    if (T(p->PobierzDana()) != T(FieldGet(pole))) return true;
  // The form has no other buyer than the company, so a stored partner counts as a change by
  // itself; saving then empties the column.
  if (!T(FieldGet("NABYWCA")).empty()) return true;
  if (B(pKorekta->PobierzDana()) != B(FieldGet("KOREKTA"))) return true;
  if (T(pFaktura->PobierzDana()) != T(FieldGet("FAKTURA"))) return true;
  if (pDataFaktury->PobierzDana().dataLub() != D(FieldGet("DATA_F"))) return true;
  if (pDataDostawy->PobierzDana().dataLub() != D(FieldGet("DATA_SP"))) return true;
  if (Tr(pTrescKor->PobierzDana()) != Tr(FieldGet("TRESC_KOR"))) return true;
  if (Tr(pTrescPr->PobierzDana()) != Tr(FieldGet("TRESC_PR"))) return true;
  return B(pMiesiac->PobierzDana()) != B(FieldGet("MIESIAC"));
}

bool EdycjaNotyKorygujacej::PolaWypelnione() {
  // The order decides which message comes first when several fields are empty, as only one is
  // reported at a time.
  const std::pair<::Pole*, const char*> wymagane[] = {{pOdbiorca.get(), "Pole odbiorcy noty nie zostało wypełnione"},
                                                    {pNabywca.get(), "Pole nabywcy nie zostało wypełnione"},
                                                    {pSprzedawca.get(), "Pole sprzedawcy nie zostało wypełnione"},
                                                    {pTrescKor.get(), "Pole treści korygowanej nie zostało wypełnione"},
                                                    {pTrescPr.get(), "Pole treści prawidłowej nie zostało wypełnione"}};
  for (auto [p, komunikat] : wymagane)
    if (T(p->PobierzDana()).empty()) {
      NieprawidlowePole(komunikat, p);
      return false;
    }
  // The buyer on the form is always the company; the two partners must not be it.
  const std::string odbiorca = T(pOdbiorca->PobierzDana()), sprzedawca = T(pSprzedawca->PobierzDana());
  // The empty last argument makes the company the buyer, which is also what ZapiszZmiany stores.
  // This keeps from the table a note that stronyNoty would later refuse to print.
  if (const std::string o = odmowaStron(odbiorca, sprzedawca, ""); !o.empty()) {
    // The refusal is plain text and does not tell which partner caused it, so the seller is
    // compared again to choose the field to point at. If both partners are the company, the
    // seller's field is chosen; for any other refusal, the recipient's.
    const bool naSprzedawcy = TaSamaStrona(StronaFirmy(), StronaKontrahenta(sprzedawca));
    NieprawidlowePole(o, naSprzedawcy ? static_cast<Kontrolka*>(pSprzedawca.get()) : pOdbiorca.get());
    return false;
  }
  return true;
}

// Writes the form without validating it, so PolaWypelnione has to pass first. An existing note
// goes through lock, comparison and write in that order, and false at any step before the write
// leaves the record as it was.
bool EdycjaNotyKorygujacej::ZapiszZmiany() {
  if (!WorkSpace) return false;
  KontekstZbioru k;
  WorkSpace->wybierz();
  // The area is shared with the list, whose cursor may have moved since the window was opened.
  // Without this step the form could be written over another note.
  if (Rekord > 0) WorkSpace->idzDoRekordu(Rekord);
  // A record appended by this save is locked by its append; an existing one is locked here.
  const bool nowa = Rekord == 0 || FieldGet("NUMER").calkowitaLub(0) == 0;
  if (!nowa && !RECLOCK()) {
    // A deleted record gets its own refusal, because the advice to try again in a moment would be
    // no use for it.
    if (auto s = stanRekordu(); s == StanRekordu::Usuniety) return odmowaZapisuZmienionego(s);
    Niepowodzenie("Nie można zapisać noty korygującej " + std::to_string(FieldGet("NUMER").calkowitaLub(0)) +
                  " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
    return false;
  }
  // Done with the lock already held, so that no other station can alter the record between this
  // check and the first FieldPut.
  if (!nowa && !zablokowanyBezZmian()) return false;
  FieldPut("NUMER", Wartosc(pNumer->PobierzDana().calkowitaLub(0)));
  FieldPut("DATA", Wartosc(pData->PobierzDana().dataLub()));
  FieldPut("ODBIORCA", Wartosc(T(pOdbiorca->PobierzDana())));
  FieldPut("NAZWA_SKR", Wartosc(T(pSprzedawca->PobierzDana())));
  // Empty means the company, so a later change of the company's name shows on stored notes too. It
  // also clears a partner left by an earlier note.
  FieldPut("NABYWCA", Wartosc(""));
  FieldPut("KOREKTA", Wartosc(B(pKorekta->PobierzDana())));
  FieldPut("FAKTURA", Wartosc(T(pFaktura->PobierzDana())));
  FieldPut("DATA_F", Wartosc(pDataFaktury->PobierzDana().dataLub()));
  FieldPut("DATA_SP", Wartosc(pDataDostawy->PobierzDana().dataLub()));
  FieldPut("TRESC_KOR", Wartosc(Tr(pTrescKor->PobierzDana())));
  FieldPut("MIESIAC", Wartosc(B(pMiesiac->PobierzDana())));
  FieldPut("TRESC_PR", Wartosc(Tr(pTrescPr->PobierzDana())));
  RECUNLOCK();
  DbCommit();
  // Asked only after the commit: declining, or a printout that is refused, leaves the note stored.
  if (Pytanie("Czy chcesz teraz wydrukować notę korygującą?")) drukuj();
  return true;
}

namespace {
// The parties as the printout names them (art. 106k ust. 3 ustawy o VAT: the
// names, addresses and NIPs of the note's issuer and of the invoice's parties);
// a note whose parties contradict the issuer's role is not printed.
Wartosc stronyNoty(const std::string& numer, const std::string& odbiorca, const std::string& sprzedawca, const std::string& nabywca) {
  // Throwing ends the whole printout instead of returning a partial header, and the message names
  // the note and tells the user how to put it right.
  if (const std::string o = odmowaStron(odbiorca, sprzedawca, nabywca); !o.empty())
    throw BladWykonania("Nie można wydrukować noty korygującej " + numer + ". " + o + " Popraw notę (Edytuj) i zapisz ją.");
  // The order is issuer, recipient, seller, buyer. The entries carry no names, so a reader can
  // tell them apart only by position.
  return Wartosc::tablica({Wartosc(StronaFirmy().opis()), Wartosc(StronaKontrahenta(odbiorca).opis()), Wartosc(StronaKontrahenta(sprzedawca).opis()),
                           Wartosc(stronaNabywcy(nabywca).opis())});
}
}  // namespace

// Built from the fields on the form and not from the record, so it prints what the user sees. The
// twelve elements stand in the same order as in notaRekordu(true), the parties last; change the
// two together, since the note can be printed from either place.
Wartosc EdycjaNotyKorygujacej::naglowekWydruku() const {
  const std::string odbiorca = T(pOdbiorca->PobierzDana()), sprzedawca = T(pSprzedawca->PobierzDana());
  const std::string numer = NumerNotyKorygujacej(pNumer->PobierzDana().calkowitaLub(0));
  return Wartosc::tablica({Wartosc(numer), Wartosc(pData->PobierzDana().dataLub()),
                           Wartosc(odbiorca), Wartosc(sprzedawca), Wartosc(nazwaFirmy()), Wartosc(B(pKorekta->PobierzDana())),
                           Wartosc(T(pFaktura->PobierzDana())), Wartosc(pDataFaktury->PobierzDana().dataLub()),
                           Wartosc(DataDostawyNoty(pDataDostawy->PobierzDana().dataLub(), B(pMiesiac->PobierzDana()))),
                           Wartosc(Tr(pTrescKor->PobierzDana())), Wartosc(Tr(pTrescPr->PobierzDana())), stronyNoty(numer, odbiorca, sprzedawca, "")});
}

// Hands over the window itself, not its data; naglowekWydruku is registered by name below so that
// the header can be asked of the object.
void EdycjaNotyKorygujacej::drukuj() { DRUKUJNOTEKORYGUJACA(Wartosc(self())); }

// ---------------------------------------------------------------- list

namespace {
// One note of the current record, as the printout shows it; `strony`: with
// the parties' addresses and NIPs (the note itself), or their names alone
// (a line of the list of notes, which lists what is stored).
Wartosc notaRekordu(bool strony) {
  // Works on the current record of the selected area, which notyListy selects and positions.
  const std::string sprzedawca = T(FieldGet("NAZWA_SKR")), o = T(FieldGet("ODBIORCA")), nabywca = T(FieldGet("NABYWCA"));
  // The same fallback as in the window: a note with no recipient of its own names its seller.
  const std::string odbiorca = o.empty() ? sprzedawca : o, numer = NumerNotyKorygujacej(FieldGet("NUMER").calkowitaLub(0));
  Wartosc n = Wartosc::tablica({Wartosc(numer), Wartosc(D(FieldGet("DATA"))), Wartosc(odbiorca), Wartosc(sprzedawca),
                                Wartosc(NabywcaNotyKorygujacej(nabywca)), Wartosc(B(FieldGet("KOREKTA"))), Wartosc(T(FieldGet("FAKTURA"))),
                                Wartosc(D(FieldGet("DATA_F"))), Wartosc(DataDostawyNoty(D(FieldGet("DATA_SP")), B(FieldGet("MIESIAC")))),
                                Wartosc(Tr(FieldGet("TRESC_KOR"))), Wartosc(Tr(FieldGet("TRESC_PR")))});
  // The parties become the twelfth element. Lines of the list omit them and thereby skip the check
  // in stronyNoty, so one contradictory note does not keep the whole list from printing.
  if (strony) n.tablica().push_back(stronyNoty(numer, odbiorca, sprzedawca, nabywca));
  return n;
}
}  // namespace

PlanNotKorygujacych::PlanNotKorygujacych(Kontrolka* wlasciciel) : Plan(wlasciciel) {}

bool PlanNotKorygujacych::init() {
  // On failure nothing has been built yet, neither columns nor buttons, and the caller gets false.
  if (!Plan::Init({600, 500}, kTytul, ZrodloObszaru::otworz("NOTY"))) return false;
  auto& p = *Przegladarka_;
  p.Wiersze = 2;
  // The column blocks capture nothing and read through FieldGet when they run, so they depend on
  // the list's area being selected and standing on the row being drawn.
  p.addColumn(blok([] { return Wartosc(NumerNotyKorygujacej(FieldGet("NUMER").calkowitaLub(0))); }), 10, "Numer", "C");
  p.addColumn(blok([] { return Wartosc(D(FieldGet("DATA"))); }), 10, "Data", "D");
  p.addColumn(blok([] {
                const std::string o = T(FieldGet("ODBIORCA"));
                return Wartosc(o.empty() ? T(FieldGet("NAZWA_SKR")) : o);
              }),
              25, "Odbiorca\rnoty", "C");
  p.addColumn(blok([] { return Wartosc(T(FieldGet("NAZWA_SKR"))); }), 25, "Sprzedawca", "C");
  p.addColumn(blok([] { return Wartosc(NabywcaNotyKorygujacej(T(FieldGet("NABYWCA")))); }), 25, "Nabywca", "C");
  p.addColumn(blok([] { return Wartosc(T(FieldGet("FAKTURA"))); }), 40, "Numer\rfaktury", "C");
  p.addColumn(blok([] { return Wartosc(D(FieldGet("DATA_F"))); }), 10, "Data\rfaktury", "D");
  p.addColumn(blok([] { return Wartosc(DataDostawyNoty(D(FieldGet("DATA_SP")), B(FieldGet("MIESIAC")))); }), 10, "Z datą\rdostawy", "C");
  p.addColumn(blok([] { return Wartosc(B(FieldGet("MIESIAC"))); }), 2, "Miesiąc i rok\rjako data dostawy", "L");
  p.setLeftFrozen(1);
  // Choosing a row does the same as the Edytuj button.
  p.ustawSlot("itemSelected", zdarzenie("Noty korygujące: wybór", [this] { edytuj(); }));

  auto& r = *Ramka_;
  // The shortcut goes to the button added last, so it must be set right after its own dodaj;
  // another button added in between would take the key.
  auto przycisk = [&](const char* napis, int ikona, int pomoc, std::function<void()> f, int skrot) {
    r.dodaj(napis, Wartosc(ikona), Wartosc(pomoc), zdarzenie(std::string("Noty korygujące: ") + napis, std::move(f)));
    r.skrotKlawiszowyOstatniego(skrot);
  };
  przycisk("Nowy", ikony::Nowy, kPomocNowy, [this] { nowy(); }, klawisz::F(2));
  przycisk("Klonuj", ikony::Klonuj, kPomocKlonuj, [this] { klonuj(); }, klawisz::F(3));
  przycisk("Edytuj", ikony::Edytuj, kPomocEdytuj, [this] { edytuj(); }, klawisz::F(4));
  przycisk("Drukuj notę", ikony::Drukuj, kPomocDrukujNote, [this] { drukujn(); }, klawisz::F(5));
  przycisk("Drukuj", ikony::Drukuj, kPomocDrukujListe, [this] { drukujListe(); }, klawisz::F(6));
  przycisk("Usuń", ikony::Usun, kPomocUsun, [this] { usun(); }, klawisz::F(8));
  // Lays out the buttons added so far, hence its place after the last of them.
  r.rozmiesc(3);
  show();
  // The list opens at its end, where the newest notes normally stand.
  p.skoczNaKoniec();
  return true;
}

// `okno` holds just the latest window and is replaced at each opening, while `okna_` gathers those
// opened from the list so that destroy can reach them. The list refreshes once the window closes.
void PlanNotKorygujacych::otwarto(const std::shared_ptr<OknoEdycji>& o) {
  okno = o;
  okna_.dodaj(o);
  OdswiezPoZamknieciu(*this, *o);
}

// The windows go first: they were given the list's area and a plain pointer to its browser, which
// must not be used once the base class has torn the list down.
void PlanNotKorygujacych::destroy() {
  okna_.anulujWszystkie();
  okno.reset();
  Plan::destroy();
}

// Record 0 with the list's own area makes it a new note: WypelnijPola then proposes the date and
// number, and the move buttons stay off.
void PlanNotKorygujacych::nowy() {
  auto o = std::make_shared<EdycjaNotyKorygujacej>();
  o->Init(EdycjaNotyKorygujacej::kTytulNowej, WorkSpace, 0, Przegladarka_.get());
  otwarto(o);
}

// Nothing to edit on an empty list: a window over no note would save a new one.
void PlanNotKorygujacych::edytuj() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  auto o = std::make_shared<EdycjaNotyKorygujacej>();
  // The record number is fixed at opening, so the user may move through the list meanwhile and
  // saving still returns to this note.
  o->Init(EdycjaNotyKorygujacej::kTytulEdycji, WorkSpace, WorkSpace->recNo(), Przegladarka_.get());
  otwarto(o);
}

// Opens a new note and then fills it from the source. The number and date are the new note's own;
// the parties, invoice data and texts are copied. Nothing is stored until the user saves.
void PlanNotKorygujacych::klonuj() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  // Remembered before Init, which works on the same area and may leave it on another record.
  const long zrodlo = WorkSpace->recNo();
  auto o = std::make_shared<EdycjaNotyKorygujacej>();
  if (!o->Init(EdycjaNotyKorygujacej::kTytulKlonu, WorkSpace, 0, Przegladarka_.get())) return;
  // wstawDane reads the current record, so the area and the source note have to be restored before
  // it is called.
  WorkSpace->wybierz();
  WorkSpace->idzDoRekordu(zrodlo);
  o->wstawDane();
  o->kolejnyWolny();
  otwarto(o);
}

void PlanNotKorygujacych::usun() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  // Read before the question, since both the question and the refusal name the note.
  const int numer = FieldGet("NUMER").calkowitaLub(0);
  if (!Pytanie("Czy jesteś pewien, że chcesz usunąć notę korygującą o numerze " + std::to_string(numer) + "?")) return;
  // Selected again because other windows may have run while the question was open and left a
  // different area current.
  WorkSpace->wybierz();
  // Only a locked record is deleted, so a note being saved at another station is not removed
  // halfway through.
  if (!RECLOCK()) {
    Niepowodzenie("Nie można usunąć noty korygującej " + std::to_string(numer) + " – rekord jest używany na innym stanowisku.");
    return;
  }
  USUNREKORD();
  RECUNLOCK();
  DbCommit();
  // The deleted note would otherwise stay on screen until the next redraw.
  if (Przegladarka_) Przegladarka_->refreshAll();
}

void PlanNotKorygujacych::drukujn() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  // On an empty list notyListy would give an empty value, so no printout is started. The same
  // holds for drukujListe.
  if (WorkSpace->eof()) return;
  DRUKUJNOTEKORYGUJACA(Wartosc(self()));
}

void PlanNotKorygujacych::drukujListe() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  DRUKUJNOTYKORYGUJACE(Wartosc(self()));
}

// ---------------------------------------------------------------- by name

namespace {
const char* const kModul = "Ksiegi";

// The list's notes for the printout: the current one, or all of them.
Wartosc notyListy(PlanNotKorygujacych& l, bool wszystkie) {
  // One source for both printouts: the current note with its parties, or every note as a plain
  // line. An empty list gives an empty value, not an empty array.
  KontekstZbioru k;
  l.WorkSpace->wybierz();
  if (l.WorkSpace->eof()) return Wartosc();
  if (!wszystkie) return notaRekordu(true);
  // Collecting the lines walks the list's own area, so the cursor is put back afterwards;
  // otherwise the user would find the list at its end after printing.
  const long biezacy = l.WorkSpace->recNo();
  Wartosc w = Wartosc::nowaTablica();
  for (DbGoTop(); !Eof(); DbSkip()) w.tablica().push_back(notaRekordu(false));
  l.WorkSpace->idzDoRekordu(biezacy);
  return w;
}

// An object at namespace scope, so the class is registered at program start, before a caller can
// ask for it by name. The strings are what such callers use: renaming a C++ method is harmless,
// renaming its string is not.
Rejestracja<EdycjaNotyKorygujacej> rEdycja("EdycjaNotyKorygujacej", "OknoEdycji", kModul, [](Definicja<EdycjaNotyKorygujacej>& d) {
  using O = EdycjaNotyKorygujacej;
  d.konstruktor([](Argumenty a) { return NowaEdycja<O>(a); })
      .metoda("wstawDane", &O::wstawDane)
      .metoda("kolejnyWolny", &O::kolejnyWolny)
      .metoda("utworzNaPodstawieDokumentuMagazynowego", &O::utworzNaPodstawieDokumentuMagazynowego)
      .metoda("naglowekWydruku", &O::naglowekWydruku);
});
// Here "drukuj" is the whole list and "drukujn" the note under the cursor. The data follow the
// same split: "naglowekWydruku" gives one note, under the name the edit window also uses, and
// "notyWydruku" gives them all.
Rejestracja<PlanNotKorygujacych> rPlanNotKorygujacych("PlanNotKorygujacych", "Plan", kModul, [](Definicja<PlanNotKorygujacych>& d) {
  using P = PlanNotKorygujacych;
  d.konstruktor(NowyPoInit<P>)
      .metoda("nowy", &P::nowy, odpowiadaSoba)
      .metoda("edytuj", &P::edytuj, odpowiadaSoba)
      .metoda("klonuj", &P::klonuj, odpowiadaSoba)
      .metoda("usun", &P::usun, odpowiadaSoba)
      .metoda("drukuj", &P::drukujListe, odpowiadaSoba)
      .metoda("drukujn", &P::drukujn, odpowiadaSoba)
      .metoda("naglowekWydruku", [](P& l, Argumenty) { return notyListy(l, false); })
      .metoda("notyWydruku", [](P& l, Argumenty) { return notyListy(l, true); });
});
}  // namespace
