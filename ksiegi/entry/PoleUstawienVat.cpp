/*
 * Builds and runs the panel where a document's VAT dates, VAT months and deduction settings are
 * entered. create makes the widgets, connects the change slots and sets the starting values;
 * ustawWidocznosc then places, shows and enables them by lSprzedaz, lZakup, the bad-debt block and
 * the register kind. A change runs down a chain: sale date, tax point, output tax month, input VAT
 * month, and a month's slot has oPoleStawekVAT rebuild the rate rows. The receipt date joins that
 * chain at the input VAT month. Beside it, domyslne_ remembers which fields still hold a default,
 * so that przeniesDomyslne moves just those with the document date.
 */
#include "PoleUstawienVat.h"

#include "PoleStawekVAT.h"
#include "ksiegi/registers/EwidencjaKsiegowa.h"
#include "ksiegi/registers/OkresOdliczeniaVat.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Kartoteki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
// The share shown is the one the registers compute the deduction with.
Liczba wspolczynnikSprzedazy() { return EwidencjaKsiegowa::wspolczynnikFirmy(RokKsiegowy()); }
bool sprzedazZwolniona() { return UstawieniaFirmyRoku::wczytaj().sprzedazZwolniona; }

// Str pads the number to ten characters, so the padding is trimmed off before the text goes into a
// caption: 100 comes out as "100.00".
std::string dwaMiejsca(const Liczba& x) { return AllTrim(Str(x, 10, 2)); }

// Where a field stands after its caption in the left column: clear of the
// caption, which the dialog font sets wider than the six pixels a character
// the layout counts.
constexpr int kPole = 95;

// Needs no more of its argument than show and hide through ->, so it takes both the shared
// pointers of the class and the raw pointers of the lists in ustawWidocznosc.
template <class T>
void pokaz(T& w, bool tak) {
  if (tak) w->show();
  else w->hide();
}
}  // namespace

// The widget pointers stay empty until create has run. The getters and setters dereference them
// without a test, so the panel can be asked for its dates or given them only after that.
PoleUstawienVat::PoleUstawienVat(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PanelSkalowalny(rodzic, nullptr, poz, rozm) {}

// The base panel is created before the fields that have it as parent, and the slots are connected
// once the fields exist, because their handlers reach from one field to another.
Kontrolka& PoleUstawienVat::create(const Wartosc& pomoc) {
  // The current accounting month stands in twice: when the owner gave no block, and when the block
  // answers something other than a number.
  int miesiac = bMiesiacKsiegowy ? Eval(bMiesiacKsiegowy).calkowitaLub(MiesiacKsiegowy()) : MiesiacKsiegowy();
  // No accounting period yet (no company open): the months start empty.
  Data domyslny = RokKsiegowy() > 0 && miesiac >= 1 && miesiac <= 12 ? PIERWSZYDZIENMIESIACA(RokKsiegowy(), miesiac) : Data();
  PanelSkalowalny::create(pomoc);

  oDataSprzedazyNapis = Nowy<Napis>(this, Punkt{0, 90}, "Data sprzedaży");
  oDataSprzedazy = Nowy<PoleDaty>(this, Punkt{kPole, 90});
  oDataSprzedazy->create(PomocDatySprzedazy);
  oDataObowiazkuPodatkowegoNapis = Nowy<Napis>(this, Punkt{0, 60}, "Data ob.podat.");
  oDataObowiazkuPodatkowego = Nowy<PoleDaty>(this, Punkt{kPole, 60});
  oDataObowiazkuPodatkowego->create(PomocDatyObowiazkuPodatkowego);
  oMiesiacZaliczeniaDoVatDostawyNapis = Nowy<Napis>(this, Punkt{0, 30}, "Msc VAT należny");
  // A month is shown whole: "03.2026".
  oMiesiacZaliczeniaDoVatDostawy = Nowy<PoleMiesiaca>(this, Punkt{110, 30}, Rozmiar{60, 20});
  oMiesiacZaliczeniaDoVatDostawy->create(PomocMiesiacaVatNaleznego);
  oDataZlyDlugNapis = Nowy<Napis>(this, Punkt{0, 0}, "Data upływu terminu płatności/Data zapłaty");
  oDataZlyDlug = Nowy<PoleDaty>(this, Punkt{280, 0});
  oDataZlyDlug->create(
      "Data upływu terminu płatności w przypadku korekt dokonanych zgodnie z art. 89a ust. 1 ustawy lub data uregulowania "
      "lub zbycia należności w przypadku korekty dokonanej zgodnie z art. 89a ust. 4 ustawy");
  oDataOtrzymaniaNapis = Nowy<Napis>(this, Punkt{200, 60}, "Data wpływu");
  oDataOtrzymania = Nowy<PoleDaty>(this, Punkt{280, 60});
  oDataOtrzymania->create(PomocDatyWplywu);
  oMiesiacZaliczeniaDoVatOtrzymaniaNapis = Nowy<Napis>(this, Punkt{200, 30}, "Msc VAT naliczony");
  oMiesiacZaliczeniaDoVatOtrzymania = Nowy<PoleMiesiaca>(this, Punkt{310, 30}, Rozmiar{60, 20});
  oMiesiacZaliczeniaDoVatOtrzymania->create(PomocMiesiacaVatNaliczonego);
  oOdliczenieVATNapis = Nowy<Napis>(this, Punkt{0, 0}, "Odliczenie VAT");
  oOdliczenieVAT = Nowy<PoleZlotowki>(this, Punkt{kPole, 0}, Rozmiar{45, 20}, "%");
  oOdliczenieVAT->Ustaw(3, 2, false);
  oOdliczenieVAT->etykieta = "Odliczenie VAT";
  oOdliczenieVAT->create(
      "Wprowadź procent odliczenia VAT dla pozycji. Program automatycznie po zaksięgowaniu, ujmie odpowiednie kwoty, w "
      "odpowiednich pozycjach zarówno w PKPiR jak i rejestrach VAT. Nie odliczony VAT zostanie uwzględniony jako koszt.");
  // The percentage is written into the caption once, here. ustawWidocznosc moves, shows and hides
  // the caption but does not work the share out again.
  oOdliczenieWspolczynnikVATNapis = Nowy<Napis>(
      this, Punkt{0, -30},
      "Odliczenie VAT związane z czynnościami opodatkowanymi " + dwaMiejsca(wspolczynnikSprzedazy()) + " %");
  oOdliczenieWspolczynnikVATNapis->hide();
  oOdliczenieWspolczynnikVATPrzycisk = Nowy<PrzyciskInfo>(oOdliczenieWspolczynnikVATNapis.get(), Punkt{0, 0});
  oOdliczenieWspolczynnikVATPrzycisk->helpLink =
      "Współczynnik udziału sprzedaży opodatkowanej w sprzedaży ogółem można zmienić w opcji "
      "Ustawienia → Udział sprzedaży opodatkowanej…";
  oOdliczenieWspolczynnikVATPrzycisk->create();
  oOdliczenieWspolczynnikVATPrzycisk->hide();
  oBrakOdliczeniaWspolcznnikVATNapis =
      Nowy<Napis>(this, Punkt{0, -30}, "Odliczenie VAT związane z czynnościami zwolnionymi " + dwaMiejsca(Liczba(0)) + " %");
  Punkt obok = LayoutManager::flowPos(*oOdliczenieVAT);
  oNieZaliczajDoKup = Nowy<PoleZaznaczenia>(this, obok, "Nie zaliczaj do KUP nieodliczonego VAT");
  oNieZaliczajDoKup->create(
      "Zaznacz jeżeli nieodliczony VAT, wynikający z zastosowanego odliczenia, ma nie był zaliczony do Kosztów Uzyskania "
      "Przychodów.");
  // The length limit is read from the NAZWA_USL column of WPISY, so the field follows the column
  // if its width changes. The field starts disabled and hidden, and this class only moves it
  // afterwards; showing it is left to whoever holds oNazwaUslugi.
  oNazwaUslugi = Nowy<PoleTekstowe>(this, Punkt{90, 0}, Rozmiar{305, 20}, XDLLENGTH("WPISY", "NAZWA_USL"));
  oNazwaUslugi->etykieta = "Nazwa usł.";
  oNazwaUslugi->create(PomocNazwyUslugi);
  oNazwaUslugi->disable();
  oNazwaUslugi->hide();
  // The check box exists only for a firm with exempt sales. For other firms the pointer stays
  // empty, so code that uses it has to test it first, as ustawWidocznosc does.
  if (sprzedazZwolniona()) {
    oUwzgledniajWSprzedazyOgolem =
        Nowy<PoleZaznaczenia>(this, Punkt{0, -30}, "Uwzględniaj w sprzedaży opodatkowanej i ogółem");
    oUwzgledniajWSprzedazyOgolem->create(
        "Zaznacz jeżeli chcesz uwzględniać zapis księgowy w sprzedaży opodatkowanej oraz sprzedaży ogólem w celu wyliczenia "
        "proporcji VAT.");
    oUwzgledniajWSprzedazyOgolem->UstawDana(true);
    oUwzgledniajWSprzedazyOgolem->hide();
  }

  oDataSprzedazy->ustawSlot("dataZmieniona", akcja([this] { zmianaDatySprzedazy(); }));
  oDataObowiazkuPodatkowego->ustawSlot("dataZmieniona", akcja([this] { zmianaDatyObowiazkuPodatkowego(); }));
  oDataOtrzymania->ustawSlot("dataZmieniona", akcja([this] { zmianaDatyOtrzymania(); }));
  // The output tax month carries the input VAT month with it, as far as the
  // rule of the receipt lets it: an invoice's never before it came in, the
  // buyer's own output tax's into its period.
  oMiesiacZaliczeniaDoVatDostawy->ustawSlot("dataZmieniona", akcja([this] {
                                              if (oPoleStawekVAT) oPoleStawekVAT->UtworzStawkiVAT();
                                              // ustawWidocznosc disables the input VAT month when
                                              // there is no purchase side, and disable does it for
                                              // the whole panel; in both cases the month keeps its
                                              // value.
                                              if (!oMiesiacZaliczeniaDoVatOtrzymania->isEnabled()) return;
                                              const Data wplyw = data(*oDataOtrzymania);
                                              // Without a receipt date the output tax month is
                                              // copied: picking 05.2026 there puts 05.2026 on the
                                              // purchase side too. The true runs that month's own
                                              // slot, so the rate rows are rebuilt once more, now
                                              // with the new purchase month in place.
                                              oMiesiacZaliczeniaDoVatOtrzymania->UstawDana(
                                                  wplyw.pusta() ? pobierzDateZaliczeniaDoVatSprzedazy() : okresOdliczenia(wplyw), true);
                                            }));
  oMiesiacZaliczeniaDoVatOtrzymania->ustawSlot("dataZmieniona", akcja([this] {
                                                 if (oPoleStawekVAT) oPoleStawekVAT->UtworzStawkiVAT();
                                               }));
  // Set without the true that runs the slots, so the rate rows are not rebuilt while the panel is
  // still being made. With no accounting period both months stay empty.
  oMiesiacZaliczeniaDoVatDostawy->UstawDana(domyslny);
  oMiesiacZaliczeniaDoVatOtrzymania->UstawDana(domyslny);
  oDataZlyDlug->UstawDana(Data());
  oOdliczenieVAT->UstawDana(Liczba(100));
  oNieZaliczajDoKup->UstawDana(false);
  return *this;
}

// One way only: enable is an empty override, and nothing in the class sets lDisabled_ back to
// false. The argument is ignored.
void PoleUstawienVat::disable(bool) {
  for (Kontrolka* k : std::initializer_list<Kontrolka*>{oDataSprzedazy.get(), oDataObowiazkuPodatkowego.get(),
                                                        oDataZlyDlug.get(), oDataOtrzymania.get()})
    if (k->isEnabled()) k->disable();
  oMiesiacZaliczeniaDoVatDostawy->disable();
  oMiesiacZaliczeniaDoVatOtrzymania->disable();
  oOdliczenieVAT->disable();
  oNieZaliczajDoKup->disable();
  // ustawWidocznosc reads this before it enables the sale, tax-point and receipt dates, the two
  // months and the deduction settings. Without it the next change of register would open them for
  // editing again.
  lDisabled_ = true;
}

// Compares the two VAT months of a document that stands in both registers. With one side missing
// there is nothing to compare and the panel passes.
bool PoleUstawienVat::waliduj() {
  if (!lSprzedaz || !lZakup) return true;
  Data s = pobierzDateZaliczeniaDoVatSprzedazy(), z = pobierzDateZaliczeniaDoVatZakupow();
  // A month not given has no year, which is before 2017 as much as 2016 is.
  auto przed2017 = [](const Data& d) { return d.pusta() || d.rok() < 2017; };
  // Equal months pass in any year, and different ones pass when both are from 2017 on. So 01.2017
  // with 02.2017 passes, 12.2016 with 01.2017 asks the user, and a month against an empty one asks
  // too.
  if (s == z || (!przed2017(s) && !przed2017(z))) return true;
  if (Pytanie("Ustawienie różnych dat miesiąca zaliczenia do VAT do ewidencji VAT zakupów oraz sprzedaży jest możliwe "
              "jedynie od stycznia 2017. Dla wcześniejszych dat należy wprowadzić oddzielne dokumenty.\r\n\r\n"
              "Czy na pewno chcesz kontynuować?"))
    return true;
  // The user declined, so the focus goes to the sales month, one of the two that have to agree.
  oMiesiacZaliczeniaDoVatDostawy->setInputFocus();
  return false;
}

// Puts one date into the three dates and the two VAT months; the bad-debt date is left alone. A
// value that is not a date changes nothing, so the panel cannot be cleared this way.
void PoleUstawienVat::ustawDana(const Wartosc& w) {
  if (!w.jestData()) return;
  oDataSprzedazy->UstawDana(w);
  oDataObowiazkuPodatkowego->UstawDana(w, false);
  oMiesiacZaliczeniaDoVatDostawy->UstawDana(w);
  oDataOtrzymania->UstawDana(w);
  oMiesiacZaliczeniaDoVatOtrzymania->UstawDana(w);
}

// 0 stands for "no such month": either the document has no sales side or the month is empty. The
// three getters below keep the same convention, and pobierzMiesiac and pobierzRok rely on it.
int PoleUstawienVat::pobierzMiesiacDostawy() const {
  Data d = pobierzDateZaliczeniaDoVatSprzedazy();
  return lSprzedaz && !d.pusta() ? d.miesiac() : 0;
}
int PoleUstawienVat::pobierzMiesiacOtrzymania() const {
  Data d = pobierzDateZaliczeniaDoVatZakupow();
  return lZakup && !d.pusta() ? d.miesiac() : 0;
}
int PoleUstawienVat::pobierzRokDostawy() const {
  Data d = pobierzDateZaliczeniaDoVatSprzedazy();
  return lSprzedaz && !d.pusta() ? d.rok() : 0;
}
int PoleUstawienVat::pobierzRokOtrzymania() const {
  Data d = pobierzDateZaliczeniaDoVatZakupow();
  return lZakup && !d.pusta() ? d.rok() : 0;
}
// The purchase side goes first and the sales side fills in when it answers 0. With 04.2026 for
// purchases and 03.2026 for sales the result is 4. pobierzRok chooses by the same conditions, so
// month and year come from the same side.
int PoleUstawienVat::pobierzMiesiac() const {
  int m = pobierzMiesiacOtrzymania();
  return m ? m : pobierzMiesiacDostawy();
}
int PoleUstawienVat::pobierzRok() const {
  int r = pobierzRokOtrzymania();
  return r ? r : pobierzRokDostawy();
}

// The date counts only in register kind 1 with the bad-debt block answering true; otherwise an
// empty date is returned even if the field still holds one. The setter below has the same
// condition and drops a date given at another time.
Data PoleUstawienVat::pobierzDateDoZlegoDlugu() const {
  return rodzajRejestru() == 1 && zlyDlug() ? data(*oDataZlyDlug) : Data();
}
void PoleUstawienVat::ustawDateDoZlegoDlugu(const Data& d) {
  if (rodzajRejestru() == 1 && zlyDlug()) oDataZlyDlug->UstawDana(d);
}

// The tax point follows the sale date; the receipt date never does: an
// invoice is received no earlier than it is issued, whatever delivery it
// names, and its input VAT waits for it (art. 86 ust. 10b pkt 1 ustawy o VAT).
void PoleUstawienVat::zmianaDatySprzedazy() {
  // A disabled tax point is left as it is. The computed date is kept in obowiazekWyliczony_ so
  // that przeliczObowiazek can later tell it from one the user typed, and the tax point's change
  // is called by hand to carry it on to the output tax month and the owner's block.
  if (oDataObowiazkuPodatkowego->isEnabled()) {
    obowiazekWyliczony_ = obowiazekZDat();
    oDataObowiazkuPodatkowego->UstawDana(obowiazekWyliczony_);
    zmianaDatyObowiazkuPodatkowego();
  }
}

Data PoleUstawienVat::obowiazekZDat() const {
  const Data sprzedaz = data(*oDataSprzedazy);
  // Outside intra-Community transactions the document and event dates play no part, and an empty
  // sale date gives an empty tax point.
  if (!obowiazekWewnatrzwspolnotowy(typTransakcji(), rodzajRejestru())) return sprzedaz;
  Data dostawa = sprzedaz;
  // The earlier of the two dates counts as the delivery: a sale date of 10 May with an event on 3
  // May gives 3 May. An empty event date is passed over, while an empty sale date gives way to the
  // event.
  if (const Data z = bDataZdarzenia ? bDataZdarzenia() : Data(); !z.pusta() && (dostawa.pusta() || z < dostawa)) dostawa = z;
  return obowiazekPodatkowyWewnatrzwspolnotowy(dostawa, bDataDokumentu ? bDataDokumentu() : Data());
}

// A tax point still at the sale date, at its default or where this last put
// it follows the dates; one typed otherwise stays.
void PoleUstawienVat::przeliczObowiazek() {
  if (!lSprzedaz || !oDataObowiazkuPodatkowego->isEnabled()) return;
  const Data teraz = data(*oDataObowiazkuPodatkowego), nowa = obowiazekZDat();
  // When the dates give no tax point, the one in the field is kept rather than cleared. Leaving on
  // an equal date also spares the owner's block a run without a change.
  if (nowa.pusta() || nowa == teraz) return;
  // Say the sale date and the tax point are both 10 May, and a change to an intra-Community type
  // moves the tax point to the invoice's 12 May. When the type is changed back, 12 May no longer
  // equals the sale date but does equal obowiazekWyliczony_, so the tax point returns to 10 May. A
  // typed 11 May matches none of the three and stays.
  if (teraz != data(*oDataSprzedazy) && teraz != obowiazekWyliczony_ && !domyslna(oDataObowiazkuPodatkowego.get())) return;
  obowiazekWyliczony_ = nowa;
  oDataObowiazkuPodatkowego->UstawDana(nowa);
  zmianaDatyObowiazkuPodatkowego();
}

// A VAT month set by a date runs the month's own change, so that the rate rows
// follow it as when the user picks the month.
void PoleUstawienVat::zmianaDatyObowiazkuPodatkowego() {
  Data d = data(*oDataObowiazkuPodatkowego);
  // A VAT month is held as its first day: 17.03.2026 sets 01.03.2026. The true runs the month's
  // slot, which takes the change on to the rate rows and the input VAT month. An emptied tax point
  // leaves the month as it was.
  if (oMiesiacZaliczeniaDoVatDostawy->isEnabled() && !d.pusta())
    oMiesiacZaliczeniaDoVatDostawy->UstawDana(PIERWSZYDZIENMIESIACA(d.rok(), d.miesiac()), true);
  // Runs even when the month was disabled or the date empty, and after the month is set, so the
  // block finds the new month in the panel.
  if (bZmianaDatyObowiazkuPodatkowego) Eval(bZmianaDatyObowiazkuPodatkowego);
}

void PoleUstawienVat::zmianaDatyOtrzymania() {
  Data d = data(*oDataOtrzymania);
  // An emptied receipt date does not clear the month; the last one stays until a new date or the
  // output tax month moves it.
  if (oMiesiacZaliczeniaDoVatOtrzymania->isEnabled() && !d.pusta())
    oMiesiacZaliczeniaDoVatOtrzymania->UstawDana(okresOdliczenia(d), true);
}

Data PoleUstawienVat::okresOdliczenia(const Data& wplyw) const {
  // The output tax's period is the sales side's VAT month, where the document has that side.
  const Data naleznego = lSprzedaz && oMiesiacZaliczeniaDoVatDostawy->isEnabled() ? pobierzDateZaliczeniaDoVatSprzedazy() : Data();
  // The transaction type and the register kind choose the rule. A document without a usable sales
  // month passes an empty date as the output tax's period.
  return okresOdliczeniaVat(podstawaOdliczenia(typTransakcji(), rodzajRejestru()), wplyw, naleznego);
}

void PoleUstawienVat::przeliczMiesiacOdliczenia() {
  if (oDataOtrzymania->isEnabled()) zmianaDatyOtrzymania();
}

void PoleUstawienVat::zapamietajDomyslne() {
  domyslne_.clear();
  // Pairs each month with the date it depends on; a date has no partner. The entries hold plain
  // pointers into the widgets, so create must have run, and a second call replaces the earlier
  // list with the values of that moment.
  for (auto [p, d] : std::initializer_list<std::pair<Pole*, Pole*>>{
           {oDataSprzedazy.get(), nullptr},
           {oDataObowiazkuPodatkowego.get(), nullptr},
           {oDataOtrzymania.get(), nullptr},
           {oMiesiacZaliczeniaDoVatDostawy.get(), oDataObowiazkuPodatkowego.get()},
           {oMiesiacZaliczeniaDoVatOtrzymania.get(), oDataOtrzymania.get()}})
    domyslne_.push_back({p, d, p->PobierzDana()});
}

// A field that is not in the list answers false. That covers fields dropped by podana or
// przeniesDomyslne as well as a panel whose defaults were not recorded.
bool PoleUstawienVat::domyslna(const Pole* p) const {
  for (const auto& x : domyslne_)
    if (x.pole == p) return x.pole->PobierzDana() == x.wartosc;
  return false;
}

// With the five entries of zapamietajDomyslne, giving the receipt date removes that date and the
// input VAT month and leaves three. Giving the month itself removes just the month.
void PoleUstawienVat::podana(const Pole* p) {
  // A month follows only with its date, so it goes with it.
  std::erase_if(domyslne_, [p](const Domyslna& x) { return x.pole == p || x.data == p; });
}

// Without the fields' own handlers: a date the user typed is never moved by
// another that follows the document date.
void PoleUstawienVat::przeniesDomyslne(const Data& d) {
  if (d.pusta()) return;
  // Which follow is decided before any moves: a month looks at its date as it was.
  std::vector<bool> idzie;
  for (const auto& x : domyslne_) idzie.push_back(x.pole->PobierzDana() == x.wartosc && (!x.data || domyslna(x.data)));
  std::vector<Domyslna> dalej;
  bool miesiac = false;
  for (size_t i = 0; i < domyslne_.size(); ++i) {
    // A field that does not follow is not copied to the new list, so it stays out of later moves
    // too, even if the user types the default back.
    if (!idzie[i]) continue;
    Domyslna x = domyslne_[i];
    Wartosc stara = x.pole->PobierzDana();
    // For a document date of 17.03.2026 the dates get 17.03.2026 and the months 01.03.2026.
    x.pole->UstawDana(x.data ? Wartosc(PIERWSZYDZIENMIESIACA(d.rok(), d.miesiac())) : Wartosc(d));
    // Read back from the field instead of taken from d, because the next comparison is made with
    // what PobierzDana returns.
    x.wartosc = x.pole->PobierzDana();
    miesiac = miesiac || (x.data && !(x.wartosc == stara));
    dalej.push_back(x);
  }
  domyslne_ = std::move(dalej);
  // The plain sets above pass the months' slots by, so the rate rows are rebuilt here, once even
  // if both months moved, and not at all if only dates did.
  if (miesiac && oPoleStawekVAT) oPoleStawekVAT->UtworzStawkiVAT();
}

// Meant to be called after any change of side, register kind or bad-debt state. It compares the
// present state with the one last laid out and rearranges the widgets only when they differ.
void PoleUstawienVat::ustawWidocznosc() {
  int rodzaj = rodzajRejestru();
  bool zly = zlyDlug();
  // Sorts the register kinds into three: 1 shows the caption with the sales share, 2 the caption
  // with 0.00 %, 3 neither.
  int odliczenie = PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(rodzaj) ? 1
                   : PoleRejestru::nabycieZwiazaneZCzynnosciamiZwolnionymi(rodzaj)            ? 2
                                                                                                    : 3;
  // The remembered states are optionals, empty before the first call, so the first call lays the
  // panel out whatever the state is.
  bool uklad = !lOstatniaSprzedaz_ || !lOstatniZakup_ || !lOstatniZlyDlug_ || *lOstatniZakup_ != lZakup ||
               *lOstatniaSprzedaz_ != lSprzedaz || *lOstatniZlyDlug_ != zly || odliczenie != nOdliczenieVATRodzaj_;
  if (uklad) {
    nOdliczenieVATRodzaj_ = odliczenie;
    // Holds back drawing while the widgets move. It must be paired with lockUpdate(false) below,
    // so an early return between the two would leave the panel locked.
    lockUpdate(true);
    // From here y is the row of the deduction percentage. Rows lie 30 apart and a smaller y is
    // further down, so it ends as 0 beneath the three sales rows, -30 beneath a bad-debt row, and
    // 30 beneath the two rows of a purchase alone.
    int y = 90;
    auto wiersz = [](auto& napis, auto& pole, int xn, int xp, int yy) {
      napis->setPos({xn, yy});
      pole->setPos({xp, yy});
    };
    if (lSprzedaz) {
      wiersz(oDataSprzedazyNapis, oDataSprzedazy, 0, kPole, 90);
      wiersz(oDataObowiazkuPodatkowegoNapis, oDataObowiazkuPodatkowego, 0, kPole, 60);
      wiersz(oMiesiacZaliczeniaDoVatDostawyNapis, oMiesiacZaliczeniaDoVatDostawy, 0, 110, 30);
      if (lZakup) {
        // With both sides the purchase fields take the right-hand column, receipt beside the sale
        // date and month beside the output tax month.
        wiersz(oDataOtrzymaniaNapis, oDataOtrzymania, 200, 280, 90);
        wiersz(oMiesiacZaliczeniaDoVatOtrzymaniaNapis, oMiesiacZaliczeniaDoVatOtrzymania, 200, 310, 30);
        y = 0;
      } else if (zly) {
        wiersz(oDataZlyDlugNapis, oDataZlyDlug, 0, 280, 0);
        y = -30;
      } else {
        y = 0;
      }
    } else if (lZakup) {
      wiersz(oDataOtrzymaniaNapis, oDataOtrzymania, 0, kPole, 90);
      wiersz(oMiesiacZaliczeniaDoVatOtrzymaniaNapis, oMiesiacZaliczeniaDoVatOtrzymania, 0, 110, 60);
      y = 30;
    }
    // Sales side.
    for (auto* k : std::initializer_list<Kontrolka*>{oDataSprzedazyNapis.get(), oDataObowiazkuPodatkowegoNapis.get(),
                                                     oMiesiacZaliczeniaDoVatDostawyNapis.get()})
      pokaz(k, lSprzedaz);
    for (Kontrolka* k : std::initializer_list<Kontrolka*>{oDataSprzedazy.get(), oDataObowiazkuPodatkowego.get(),
                                                          oMiesiacZaliczeniaDoVatDostawy.get()}) {
      pokaz(k, lSprzedaz);
      if (lSprzedaz && !lDisabled_) k->enable();
      // Hiding is not enough: the change handlers and okresOdliczenia ask isEnabled, so a hidden
      // field left enabled would still take part in the date chain.
      if (!lSprzedaz) k->disable();
    }
    bool zlyWidoczny = lSprzedaz && zly;
    pokaz(oDataZlyDlugNapis, zlyWidoczny);
    pokaz(oDataZlyDlug, zlyWidoczny);
    if (zlyWidoczny) oDataZlyDlug->enable();
    else oDataZlyDlug->disable();
    // Purchase side.
    for (auto* k : std::initializer_list<Kontrolka*>{oDataOtrzymaniaNapis.get(), oMiesiacZaliczeniaDoVatOtrzymaniaNapis.get(),
                                                     oOdliczenieVATNapis.get()})
      pokaz(k, lZakup);
    for (Kontrolka* k : std::initializer_list<Kontrolka*>{oDataOtrzymania.get(), oMiesiacZaliczeniaDoVatOtrzymania.get(),
                                                          oOdliczenieVAT.get(), oNieZaliczajDoKup.get()}) {
      pokaz(k, lZakup);
      if (lZakup && !lDisabled_) k->enable();
      if (!lZakup) k->disable();
    }
    // Losing the purchase side resets the deduction. A 50 % entered before is back at 100 % when
    // the side returns.
    if (!lZakup) {
      oOdliczenieVAT->UstawDana(Liczba(100), false);
      oNieZaliczajDoKup->UstawDana(false);
    }
    oOdliczenieVATNapis->setPos({0, y});
    oOdliczenieVAT->setPos({kPole, y});
    y -= 30;
    oOdliczenieWspolczynnikVATNapis->setPos({0, y});
    oOdliczenieWspolczynnikVATPrzycisk->setPos(LayoutManager::flowPos(*oOdliczenieWspolczynnikVATNapis));
    oBrakOdliczeniaWspolcznnikVATNapis->setPos({0, y});
    Punkt obok = LayoutManager::flowPos(*oOdliczenieVAT);
    oNieZaliczajDoKup->setPos(obok);
    pokaz(oOdliczenieWspolczynnikVATNapis, odliczenie == 1);
    pokaz(oOdliczenieWspolczynnikVATPrzycisk, odliczenie == 1);
    pokaz(oBrakOdliczeniaWspolcznnikVATNapis, odliczenie == 2);
    // Gives the caption's row back when the sales share is not shown. For a sale without bad debt
    // y goes from 0 to -30 and back to 0, so the check box below takes row 0, free because the
    // deduction fields are hidden, and the service name lands at -30.
    if (odliczenie != 1) y += 30;
    if (oUwzgledniajWSprzedazyOgolem) {
      if (lSprzedaz && !lZakup) {
        oUwzgledniajWSprzedazyOgolem->setPos({0, y});
        oUwzgledniajWSprzedazyOgolem->show();
        y -= 30;
      } else {
        oUwzgledniajWSprzedazyOgolem->hide();
      }
    }
    oNazwaUslugi->setPos({80, y});
    lockUpdate(false);
    invalidateRect();
  }
  lOstatniZakup_ = lZakup;
  lOstatniaSprzedaz_ = lSprzedaz;
  lOstatniZlyDlug_ = zly;
}

namespace {
Rejestracja<PoleUstawienVat> rUstawienia("PoleUstawienVat", "PanelSkalowalny", "Ksiegi", [](Definicja<PoleUstawienVat>& d) {
  using P = PoleUstawienVat;
  // Several names lead to one method: PolaWypelnione runs waliduj, so it may ask the user a
  // question, and PobierzDana gives the output tax month. bDataDokumentu and bDataZdarzenia have
  // no name here; obowiazekZDat takes an unset one as an empty date.
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .pole("bMiesiacKsiegowy", &P::bMiesiacKsiegowy)
      .pole("bRodzajRejestru", &P::bRodzajRejestru)
      .pole("bZlyDlug", &P::bZlyDlug)
      .pole("bTypTransakcji", &P::bTypTransakcji)
      .pole("bZmianaDatyObowiazkuPodatkowego", &P::bZmianaDatyObowiazkuPodatkowego)
      .pole("lSprzedaz", &P::lSprzedaz, domyslnie(true))
      .pole("lZakup", &P::lZakup, domyslnie(true))
      .pole("oPoleStawekVAT", &P::oPoleStawekVAT)
      .odczyt("oOdliczenieVAT", &P::oOdliczenieVAT)
      .odczyt("oNieZaliczajDoKup", &P::oNieZaliczajDoKup)
      .odczyt("oNazwaUslugi", &P::oNazwaUslugi)
      .odczyt("oUwzgledniajWSprzedazyOgolem", &P::oUwzgledniajWSprzedazyOgolem)
      .odczyt("oDataOtrzymania", &P::oDataOtrzymania)
      .odczyt("oMiesiacZaliczeniaDoVatDostawy", &P::oMiesiacZaliczeniaDoVatDostawy)
      .odczyt("oMiesiacZaliczeniaDoVatOtrzymania", &P::oMiesiacZaliczeniaDoVatOtrzymania)
      .metoda("create", &P::create)
      .metoda("disable", &P::disable, odpowiadaSoba)
      .metoda("enable", &P::enable, odpowiadaSoba)
      .metoda("Disable", &P::disable, odpowiadaSoba)
      .metoda("Enable", &P::enable, odpowiadaSoba)
      .metoda("waliduj", &P::waliduj)
      .metoda("PolaWypelnione", &P::waliduj)
      .metoda("ustawDana", &P::ustawDana, odpowiadaSoba)
      .metoda("PobierzDana", &P::pobierzDateZaliczeniaDoVatSprzedazy)
      .metoda("ustawDateObowiazkuPodatkowego", &P::ustawDateObowiazkuPodatkowego, odpowiadaSoba)
      .metoda("ustawDateSprzedazy", &P::ustawDateSprzedazy, odpowiadaSoba)
      .metoda("ustawDateOtrzymania", &P::ustawDateOtrzymania, odpowiadaSoba)
      .metoda("pobierzDateObowiazkuPodatkowego", &P::pobierzDateObowiazkuPodatkowego)
      .metoda("pobierzDateSprzedazy", &P::pobierzDateSprzedazy)
      .metoda("pobierzDateOtrzymania", &P::pobierzDateOtrzymania)
      .metoda("pobierzMiesiac", &P::pobierzMiesiac)
      .metoda("pobierzMiesiacDostawy", &P::pobierzMiesiacDostawy)
      .metoda("pobierzMiesiacOtrzymania", &P::pobierzMiesiacOtrzymania)
      .metoda("pobierzRok", &P::pobierzRok)
      .metoda("pobierzRokDostawy", &P::pobierzRokDostawy)
      .metoda("pobierzRokOtrzymania", &P::pobierzRokOtrzymania)
      .metoda("pobierzDateZaliczeniaDoVatSprzedazy", &P::pobierzDateZaliczeniaDoVatSprzedazy)
      .metoda("pobierzDateZaliczeniaDoVatZakupow", &P::pobierzDateZaliczeniaDoVatZakupow)
      .metoda("ustawDateZaliczeniaDoVatSprzedazy", &P::ustawDateZaliczeniaDoVatSprzedazy, odpowiadaSoba)
      .metoda("ustawDateZaliczeniaDoVatZakupow", &P::ustawDateZaliczeniaDoVatZakupow, odpowiadaSoba)
      .metoda("pobierzDateDoZlegoDlugu", &P::pobierzDateDoZlegoDlugu)
      .metoda("ustawDateDoZlegoDlugu", &P::ustawDateDoZlegoDlugu, odpowiadaSoba)
      .metoda("ustawWidocznosc", &P::ustawWidocznosc)
      .metoda("zmianaDatySprzedazy", &P::zmianaDatySprzedazy)
      .metoda("zmianaDatyObowiazkuPodatkowego", &P::zmianaDatyObowiazkuPodatkowego)
      .metoda("zmianaDatyOtrzymania", &P::zmianaDatyOtrzymania);
});
}  // namespace
