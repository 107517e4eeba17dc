/*
 * Implements the fixed-asset commands; PolecenieSrodki and PolecenieSrodek at the end choose the
 * work by the first word. Commands that write open the program's own window, enter fields by
 * caption through wpisz() and save with Ok(), so the window's checks apply and a refusal becomes
 * BladWykonania. Questions raised on the way are answered by dialog objects that live as long as
 * the command, and ZatwierdzenieZakupu completes an entry editor opened in the middle of a save.
 * Local Zamknij guards close windows on errors. The accounting year comes from RokKsiegowy() and
 * must be set beforehand.
 */
#include "SrodkiTrwale.h"

#include <sstream>

#include "DokumentySrodkow.h"
#include "KomunikatyPolecenia.h"
#include "ZestawieniaSrodkow.h"
#include "Wypis.h"
#include "WejsciePolecen.h"
#include "platform/Funkcje.h"
#include "platform/druki/DaneDokumentuSrodka.h"
#include "platform/druki/DrukListy.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/lists/PlanEwidencjiSrodkowTrwalych.h"
#include "qx/card/PoleDanychSrodkaTrwalego.h"
#include "qx/depreciation/PolaAmortyzacji.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "qx/documents/KorektaWartosciSrodkaTrwalego.h"
#include "qx/documents/KsiegowanieSrodkowTrwalych.h"
#include "qx/documents/LikwidacjaSrodkaTrwalego.h"
#include "qx/documents/ModernizacjaSrodkaTrwalego.h"
#include "qx/documents/PrzekazanieSrodkaTrwalego.h"
#include "qx/card/PolaSrodkaTrwalego.h"
#include "qx/documents/PoleNumeruDokumentuSrodkaTrwalego.h"
#include "qx/documents/ZakupSrodkaTrwalego.h"
#include "ZamkniecieOkna.h"

namespace {

using Wypis::kwota;

// The card's monthly write-off and, where a car's limit or the tax-cost share
// leaves only part of it a cost, that part under its own name.
std::string odpisy(const PoleWartosciSrodkaTrwalego& w, const Liczba& poLimicie, const PoleKup& kup) {
  // The cost part is kup.kwota() when czyKup() holds, otherwise the amount after the limit. Both
  // sides are rounded to two places before comparing, so 100.004 against 100.00 prints one amount,
  // while 75.00 against 100.00 prints both.
  const Liczba odpis = w.miesiecznyOdpis(), koszty = kup.czyKup() ? kup.kwota() : poLimicie;
  std::string t = "miesięczny odpis " + kwota(odpis);
  if (!(Zaokraglij(koszty, 2) == Zaokraglij(odpis, 2))) t += ", miesięczny odpis w koszty " + kwota(koszty);
  return t;
}

// The user's entry of one field, named by its caption: a box is ticked with
// "tak", a drop-down item chosen by its text, any other field typed into.
void wpisz(SterownikOkien& s, Okno& okno, const std::string& nazwa, const std::string& wartosc,
           const std::string& czego = "Karta środka trwałego") {
  // The first field whose caption equals the name is taken. czego only names the window in the
  // error for an unknown caption.
  Kontrolka* k = nullptr;
  DlaKazdej(okno, [&](Kontrolka& x) {
    if (auto* p = dynamic_cast<Pole*>(&x); !k && p && p->etykieta == nazwa) k = p;
  });
  if (!k) throw BladWykonania(BrakPola(czego, nazwa, okno));
  // Tested at the moment of entry, not for all pairs in advance. An earlier pair can therefore
  // make the field of a later one available, and the order of the words on the command line
  // matters.
  if (!k->isEnabled() || !k->isVisible()) throw BladWykonania("Pole „" + nazwa + "” jest teraz niedostępne.");
  try {
    if (dynamic_cast<PoleZaznaczenia*>(k)) {
      std::string t = Upper(AllTrim(wartosc));
      // Upper-casing makes "tak", "T" and "1" all tick the box; any other text, "nie" included,
      // clears it.
      s.zaznacz(*k, t == "TAK" || t == "T" || t == "1");
    } else if (dynamic_cast<PoleZwijane*>(k)) {
      s.wybierz(*k, wartosc);
    } else {
      s.wpisz(*k, wartosc);
    }
  } catch (const BladSterownika& b) {
    // The driver's own message names the field and the value refused.
    throw BladWykonania(b.pelnyOpis());
  }
}

// The card of the accounting year with the number, or 0.
long rekordKarty(ZrodloWierszy& obszar, const std::string& nr) {
  KontekstZbioru k;
  // The area has to be the current one, because the filter, DbGoTop(), Eof() and RecNo() below
  // name no area and work on whichever is selected.
  obszar.wybierz();
  UstawFiltrSQL("ROK={1} AND NR_INWEN={2}", {Wartosc(RokKsiegowy()), Wartosc(nr)});
  DbGoTop();
  // The number is taken while the filter still holds, then the filter is cleared so that the
  // caller gets the whole table back. Record numbers start at 1, so 0 is free to mean that no card
  // matched.
  long r = Eof() ? 0 : RecNo();
  UstawFiltrSQL("");
  return r;
}

int dodaj(const WywolanieHosta& w, std::ostream& out) {
  auto pary = ParyPol(w.slowa, 1, "karty");
  if (pary.empty())
    throw BladWykonania("Podaj pola karty: srodek dodaj --katalog FOLDER \"Numer inwentarzowy=…\" \"Symbol klasyfikacji=…\" …");
  // Created before the window, so that messages from opening it are caught and the object outlives
  // the guard that closes it.
  KomunikatyPolecenia komunikaty;
  // Not hidden: the driver enters only what a user could reach.
  auto e = std::make_shared<EdycjaSrodkaTrwalego>();
  // The summary below reads the number, name and values from the window after Ok(), so its
  // destruction has to be put off until then.
  e->delayDestroy();
  e->Init(EdycjaSrodkaTrwalego::kTytulNowego);
  struct Zamknij {
    std::shared_ptr<EdycjaSrodkaTrwalego> e;
    ~Zamknij() { ZamknijOknoPolecenia(e); }
  } zamknij{e};
  SterownikOkien s;
  for (auto& [n, v] : pary) wpisz(s, *e, n, v);
  // The last message is passed to OdmowaZPolem together with the window, which still holds the
  // refused entry.
  if (!e->Ok()) throw BladWykonania("Nie zapisano karty środka trwałego. " + OdmowaZPolem(*e, komunikaty.ostatni));
  out << "Zapisano środek trwały " << AllTrim(e->numerInwentarzowy()) << ": " << AllTrim(e->pDane->oNazwa->PobierzDana().tekstLub(""))
      << ", wartość początkowa " << kwota(e->pWartosc->wartoscPoczatkowa()) << ", " << odpisy(*e->pWartosc, e->miesiecznyOdpis(), *e->pKup)
      << ".\n";
  return 0;
}

// The card window's fields from the words "POLE=WARTOŚĆ" from `od` on.
std::vector<std::pair<std::string, std::string>> paryPol(const WywolanieHosta& w, size_t od) { return ParyPol(w.slowa, od, "karty"); }

// The question after saving an OT is answered as the command was asked; the
// entry the posting makes stays among the entered documents.
class OdpowiedziZakupu : public DialogiPolecenia {
 public:
  explicit OdpowiedziZakupu(bool ksieguj) : ksieguj_(ksieguj) {}
  // The posting question is compared as a whole and gets the choice passed to the constructor; the
  // second is recognised by its beginning and gets no. Any other question goes to the base class.
  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    if (t == ZakupSrodkaTrwalego::kPytanieKsiegowania) return {ksieguj_, false};
    if (t.rfind("Czy chcesz od razu zaksięgować dokument?", 0) == 0) return {false, false};
    return DialogiPolecenia::pytanie(r, t, y);
  }

 private:
  bool ksieguj_;
};

// The purchase's entry completed as the bookkeeper would: the account given, then OK.
struct WpisZakupu {
  std::string numer, blad;
  Liczba razem;
  bool zapisano = false;
  // Number and total are copied before Ok(), and the total only after the account is set, so the
  // later message does not depend on the editor. An empty konto leaves the account as the editor
  // has it. The result is also kept in zapisano for callers that cannot see the return value.
  bool zatwierdz(EdycjaWpisu& e, const std::string& konto, KomunikatyPolecenia& komunikaty) {
    numer = e.numerDokumentu();
    if (!konto.empty()) {
      e.ustawKonto(Wartosc(konto));
      e.ZmianaKonta();
    }
    razem = e.razem();
    zapisano = e.Ok();
    if (!zapisano) {
      // Copied before anuluj(), so that a message raised by cancelling cannot replace the reason
      // for the refusal.
      blad = komunikaty.ostatni;
      if (e.status() == 1) e.anuluj();
    }
    return zapisano;
  }
};

// The nested loop of a save that posts at once runs the entry's confirmation.
class ZatwierdzenieZakupu : public WidokOkien {
 public:
  // Installs itself as the current window view and remembers the one before, which the destructor
  // puts back. Such objects must therefore end in the reverse order of their creation. Copying is
  // deleted because each copy would restore the old view on its own.
  ZatwierdzenieZakupu(std::string konto, KomunikatyPolecenia& k) : konto_(std::move(konto)), k_(k), poprzedni_(BiezacyWidokOkien()) {
    UstawWidokOkien(this);
  }
  ~ZatwierdzenieZakupu() override { UstawWidokOkien(poprzedni_); }
  ZatwierdzenieZakupu(const ZatwierdzenieZakupu&) = delete;
  ZatwierdzenieZakupu& operator=(const ZatwierdzenieZakupu&) = delete;
  // Takes over the loop only for an entry editor: it fills and saves the entry at once instead of
  // waiting for a user. For another window it returns false and changes nothing.
  bool uruchomPetle(Okno& o) override {
    auto* e = dynamic_cast<EdycjaWpisu*>(&o);
    if (!e) return false;
    otwarto = true;
    wpis.zatwierdz(*e, konto_, k_);
    return true;
  }
  WpisZakupu wpis;
  // Tells an editor that was not reached from one that opened but refused the entry; przyjmij()
  // reports the two differently.
  bool otwarto = false;

 private:
  std::string konto_;
  KomunikatyPolecenia& k_;
  WidokOkien* poprzedni_;
};

void wypiszWpis(const WpisZakupu& w, const std::string& nr, std::ostream& out) {
  out << "Zapisano dokument księgowy „" << AllTrim(w.numer) << "” na " << kwota(w.razem) << " zł: zakup środka trwałego " << nr << ".\n";
}

// A new OT (BO with --bo), or a clone of the card `zrodlo`, filled as a user
// fills it and saved; with --ksieguj the purchase is posted at once.
int przyjmij(const WywolanieHosta& w, std::ostream& out, const std::string& zrodlo) {
  // A clone has the source card's number as its second word, so its pairs start at index 2. It may
  // also come without pairs at this point, while a new document may not.
  auto pary = paryPol(w, zrodlo.empty() ? 1 : 2);
  if (zrodlo.empty() && pary.empty())
    throw BladWykonania("Podaj pola dokumentu: srodek przyjmij --katalog FOLDER \"Numer inwentarzowy=…\" \"Symbol klasyfikacji=…\" …");
  const bool bo = w.ma("bo");
  if (bo && w.ma("ksieguj")) throw BladWykonania("Zakup księguje się tylko z dokumentem OT; bilans otwarcia (--bo) nie jest zakupem.");
  KomunikatyPolecenia komunikaty;
  OdpowiedziZakupu odpowiedzi(w.ma("ksieguj"));
  // Answers and view must both be in place before z->Ok(), because the posting question and the
  // entry editor come up inside that call.
  ZatwierdzenieZakupu zatwierdzenie(w.opcja("konto"), komunikaty);
  std::shared_ptr<ZakupSrodkaTrwalego> z;
  std::shared_ptr<PlanEwidencjiSrodkowTrwalych> k;
  if (zrodlo.empty()) {
    z = std::make_shared<ZakupSrodkaTrwalego>(bo ? "BO" : "OT");
    z->delayDestroy();
    z->Init(bo ? ZakupSrodkaTrwalego::kTytulBO : ZakupSrodkaTrwalego::kTytulOT);
  } else {
    // The card file's own clone, from the row of the card.
    k = std::make_shared<PlanEwidencjiSrodkowTrwalych>();
    if (!k->init(false)) throw BladWykonania("Nie otwarto kartoteki środków trwałych. " + komunikaty.ostatni);
    auto& p = *k->Przegladarka_;
    long wiersz = 0;
    // Column 5 is the inventory number, the same column the card list prints under "Numer inw.".
    // The test on wiersz ends the loop at the first match, and 0 remains when there is none.
    for (long i = 1; i <= p.ileWierszy() && !wiersz; ++i)
      if (AllTrim(StrTrim(p.komorka(i, 5))) == zrodlo) wiersz = i;
    if (!wiersz) {
      // The guard further down is created only once z exists, since its destructor dereferences z.
      // Until then each of these exits has to destroy the card file itself.
      k->destroy();
      throw BladWykonania("Nie ma środka trwałego o numerze inwentarzowym " + zrodlo + " w roku " + std::to_string(RokKsiegowy()) + ".");
    }
    SterownikOkien s;
    s.wiersz(p, wiersz);
    // The cast gives null both when Klonuj() returned nothing and when it returned another kind of
    // window, so one test covers both.
    z = std::dynamic_pointer_cast<ZakupSrodkaTrwalego>(k->Klonuj());
    if (!z) {
      k->destroy();
      throw BladWykonania("Nie sklonowano środka trwałego " + zrodlo + ". " + komunikaty.ostatni);
    }
    z->delayDestroy();
  }
  // The document is destroyed before the card file it was cloned from; k is empty for a new
  // document, hence the test.
  struct Zamknij {
    std::shared_ptr<ZakupSrodkaTrwalego> z;
    std::shared_ptr<PlanEwidencjiSrodkowTrwalych> k;
    ~Zamknij() {
      z->destroy();
      if (k) k->destroy();
    }
  } zamknij{z, k};
  SterownikOkien s;
  for (auto& [n, v] : pary) wpisz(s, *z, n, v);
  if (!z->Ok()) throw BladWykonania("Nie zapisano dokumentu " + z->symbol() + ". " + OdmowaZPolem(*z, komunikaty.ostatni));
  const std::string nr = AllTrim(z->numerInwentarzowy());
  out << "Zapisano dokument " << z->symbol() << " " << z->pNumer->pobierzDana() << ": środek trwały " << nr << " „"
      << AllTrim(z->pDane->oNazwa->PobierzDana().tekstLub("")) << "”, wartość początkowa " << kwota(z->pWartosc->wartoscPoczatkowa())
      << ", " << odpisy(*z->pWartosc, z->miesiecznyOdpis(), *z->pKup) << ".\n";
  // The asset document is already saved and reported here, so a failed posting does not undo it.
  // What follows separates an editor that did not open, an entry that was refused, and success.
  if (!w.ma("ksieguj")) return 0;
  if (!zatwierdzenie.otwarto) throw BladWykonania("Nie zaksięgowano zakupu środka trwałego " + nr + ". " + komunikaty.ostatni);
  if (!zatwierdzenie.wpis.zapisano)
    throw BladWykonania("Nie zaksięgowano zakupu środka trwałego " + nr + " (dokument " + z->symbol() + " zapisano). " + zatwierdzenie.wpis.blad);
  wypiszWpis(zatwierdzenie.wpis, nr, out);
  return 0;
}

int ksiegujZakup(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer inwentarzowy: srodek ksieguj-zakup --katalog FOLDER NUMER [--konto K].");
  const std::string nr = AllTrim(w.slowa[1]);
  KomunikatyPolecenia komunikaty;
  OdpowiedziZakupu odpowiedzi(false);
  // Here the editor is returned to the caller, so no ZatwierdzenieZakupu is needed: the entry is
  // completed directly with WpisZakupu.
  auto e = KsiegowanieSrodkowTrwalych::ksieguj(nr);
  if (!e) throw BladWykonania(komunikaty.ostatni.empty() ? "Nie zaksięgowano zakupu środka trwałego " + nr + "." : komunikaty.ostatni);
  struct Zamknij {
    std::shared_ptr<EdycjaWpisu> e;
    // Meant for an exception on the way; an ordinary refusal is already cancelled inside
    // zatwierdz().
    ~Zamknij() {
      if (e->status() == 1) e->anuluj();
    }
  } zamknij{e};
  WpisZakupu wpis;
  if (!wpis.zatwierdz(*e, AllTrim(w.opcja("konto")), komunikaty))
    throw BladWykonania("Nie zaksięgowano zakupu środka trwałego " + nr + ". " + wpis.blad);
  wypiszWpis(wpis, nr, out);
  return 0;
}

int pokaz(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer inwentarzowy: srodek pokaz --katalog FOLDER NUMER.");
  const std::string nr = AllTrim(w.slowa[1]);
  auto obszar = ZrodloObszaru::otworz("SRODKI");
  // The record is looked up before the preview is created, so an unknown number only has the area
  // to close.
  long rekord = rekordKarty(*obszar, nr);
  if (rekord == 0) {
    obszar->zamknij();
    throw BladWykonania("Nie ma środka trwałego o numerze inwentarzowym " + nr + " w roku " + std::to_string(RokKsiegowy()) + ".");
  }
  auto p = std::make_shared<PodgladSrodkaTrwalego>();
  // Set before Init(), so that the window is already marked hidden when it is built.
  p->lUkryj = true;
  p->Init(PodgladSrodkaTrwalego::kTytul, obszar, rekord);
  // Every captioned field the preview shows, in the window's order.
  DlaKazdej(*p, [&out](Kontrolka& k) {
    auto* f = dynamic_cast<Pole*>(&k);
    // A field is left out when it has no caption, is hidden itself, or sits directly in a hidden
    // parent. Empty dates, blank text and "[ ]" are dropped below, so only fields with something
    // to show are printed.
    if (!f || f->etykieta.empty() || !k.isVisible() || (k.rodzic() && !k.rodzic()->isVisible())) return;
    if (f->PobierzDana().jestData() && f->PobierzDana().dataLub().pusta()) return;
    std::string t = AllTrim(f->PobierzZawartosc());
    if (!t.empty() && t != "[ ]") out << PadR(f->etykieta + ":", 34) << t << "\n";
  });
  // The preview was given the area, so it goes first and the area is closed after it.
  p->destroy();
  obszar->zamknij();
  return 0;
}
// The questions of an asset document answered as the command was asked:
// with --tak yes, otherwise no (and the question becomes the reason told).
// Asking for a correction is the answer to the statute's reminder.
class OdpowiedziDokumentu : public DialogiPolecenia {
 public:
  explicit OdpowiedziDokumentu(bool tak) : tak_(tak) {}
  Odpowiedz pytanie(Rodzaj, const std::string& t, const std::string&) override {
    return {t.rfind("Zgodnie z Art.22g", 0) == 0 || tak_, false};
  }

 private:
  bool tak_;
};

std::string pole(Okno& o, const std::string& etykieta) {
  // Returns the first non-empty content under the caption: an empty field is passed over in favour
  // of a later one with the same caption. An unknown caption gives an empty string, not an error
  // as in wpisz().
  std::string w;
  DlaKazdej(o, [&](Kontrolka& k) {
    if (auto* p = dynamic_cast<Pole*>(&k); w.empty() && p && p->etykieta == etykieta) w = AllTrim(p->PobierzZawartosc());
  });
  return w;
}

// A new MT, PK, PT or LT of the asset, opened from the card file's row as a
// bookkeeper opens it, filled with the fields given and saved.
int dokumentSrodka(const WywolanieHosta& w, std::ostream& out, const std::string& symbol) {
  // A second word containing "=" is a field pair, which means that the inventory number was left
  // out.
  if (w.slowa.size() < 2 || w.slowa[1].find('=') != std::string::npos)
    throw BladWykonania("Podaj numer inwentarzowy: srodki " + w.slowa[0] + " --katalog FOLDER NUMER \"POLE=WARTOŚĆ\" ….");
  const std::string nr = AllTrim(w.slowa[1]);
  auto pary = paryPol(w, 2);
  OdpowiedziDokumentu odpowiedzi(w.ma("tak"));
  KomunikatyPolecenia komunikaty;
  auto k = std::make_shared<PlanEwidencjiSrodkowTrwalych>();
  if (!k->init(false)) throw BladWykonania("Nie otwarto kartoteki środków trwałych. " + komunikaty.ostatni);
  std::shared_ptr<OknoEdycji> o;
  struct Zamknij {
    std::shared_ptr<PlanEwidencjiSrodkowTrwalych> k;
    // A reference, because the guard is set up while o is still empty. It then sees the document
    // opened later and can destroy it before the card file; a window that is no longer open is
    // left alone.
    std::shared_ptr<OknoEdycji>& o;
    ~Zamknij() {
      if (o && o->status() == 1) o->destroy();
      k->destroy();
    }
  } zamknij{k, o};
  auto& p = *k->Przegladarka_;
  long wiersz = 0;
  for (long i = 1; i <= p.ileWierszy() && !wiersz; ++i)
    if (AllTrim(StrTrim(p.komorka(i, 5))) == nr) wiersz = i;
  if (!wiersz) throw BladWykonania("Nie ma środka trwałego o numerze inwentarzowym " + nr + " w roku " + std::to_string(RokKsiegowy()) + ".");
  SterownikOkien s;
  // Nowy() receives only the symbol and takes the asset from the current row, so the row must be
  // selected first.
  s.wiersz(p, wiersz);
  o = k->Nowy(symbol);
  if (!o) throw BladWykonania("Nie otwarto dokumentu " + symbol + " środka trwałego " + nr + ". " + komunikaty.ostatni);
  const std::string czego = "Dokument " + symbol;
  for (auto& [n, v] : pary) wpisz(s, *o, n, v, czego);
  // The document number comes from the data prepared for printing. A window of another type leaves
  // it empty, and the command goes on.
  auto* d = dynamic_cast<NowyDokumentSrodkowTrwalych*>(o.get());
  const std::string numer = d ? DaneDokumentuSrodka::w(d->daneWydruku(), DaneDokumentuSrodka::Numer).tekstLub("") : "";
  // What the document says, read while the window still holds it.
  std::ostringstream opis;
  opis << "Zapisano dokument " << symbol << " " << numer << ": środek trwały " << nr;
  // The last branch stands for PT, since PolecenieSrodki passes only LT, MT, PK and PT.
  if (symbol == "LT")
    opis << ", data likwidacji lub zbycia " << pole(*o, "Data likwidacji lub zbycia") << ", przyczyna: " << pole(*o, "Przyczyna");
  else if (symbol == "MT")
    opis << ", wartość modernizacji " << pole(*o, "Wartość modernizacji");
  else if (symbol == "PK")
    opis << ", korekta wartości inwentarzowej " << pole(*o, "Korekta wartości inwentarzowej") << ", umorzenia "
         << pole(*o, "Korekta umorzenia") << ", amortyzacji " << pole(*o, "Korekta amortyzacji");
  else
    opis << ", nowe miejsce użytkowania: " << pole(*o, "Nowe miejsce użytkowania") << " od " << pole(*o, "Data zmiany");
  if (!o->Ok()) throw BladWykonania("Nie zapisano dokumentu " + symbol + " środka trwałego " + nr + ". " + OdmowaZPolem(*o, komunikaty.ostatni));
  // The text prepared earlier is printed only now, so a refused document leaves no success line
  // behind.
  out << opis.str() << ".\n";
  return 0;
}

// The undepreciated value of the asset's stored LT posted through the entry
// editor (with --dw with an internal document) and saved with the account.
int ksiegujLikwidacje(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer inwentarzowy: srodki ksieguj-likwidacje --katalog FOLDER NUMER [--dw] [--konto K] [--kontrahent SKRÓT].");
  const std::string nr = AllTrim(w.slowa[1]);
  KomunikatyPolecenia komunikaty;
  bool ksiegowano = false;
  {
    // The block limits how long the document table is in use: it is closed before the editor is
    // worked on. ksiegowano is declared outside because it is needed afterwards.
    KontekstZbioru k;
    const int dokument = OTWORZZBIOR("DOKUMENT");
    UstawFiltrSQL("ROK={1} AND NR_INWEN={2} AND DOKUMENT={3}", {Wartosc(RokKsiegowy()), Wartosc(nr), Wartosc("LT")});
    DbGoTop();
    const bool jest = !Eof();
    // Ksieguj() is given only the --dw choice and no asset number, so the LT record found by the
    // filter has to be current when it is called.
    if (jest) ksiegowano = LikwidacjaSrodkaTrwalego::Ksieguj(w.ma("dw"));
    // Closed before the error below is thrown, so that the table does not stay open; this is also
    // why jest was saved first.
    ZamknijZbior(dokument);
    if (!jest) throw BladWykonania("Środek trwały " + nr + " nie ma dokumentu LT w roku " + std::to_string(RokKsiegowy()) + ".");
  }
  auto edytory = LikwidacjaSrodkaTrwalego::otwarteEdytory();
  // The call reports only success, so the editor is fetched from the list of open ones, the last
  // being taken as the one just opened. The list must be tested for emptiness first, because
  // back() on an empty container is undefined.
  if (!ksiegowano || edytory.empty())
    throw BladWykonania(komunikaty.ostatni.empty() ? "Nie zaksięgowano niezamortyzowanej wartości środka trwałego " + nr + "." : komunikaty.ostatni);
  auto e = edytory.back();
  struct Zamknij {
    std::shared_ptr<EdycjaWpisu> e;
    ~Zamknij() {
      if (e->status() == 1) e->anuluj();
    }
  } zamknij{e};
  OdpowiedziZakupu odpowiedzi(false);
  // The partner, where none is kept for this posting, as the bookkeeper picks one.
  if (w.ma("kontrahent")) e->ustawKontrahenta(Wartosc(AllTrim(w.opcja("kontrahent"))));
  WpisZakupu wpis;
  if (!wpis.zatwierdz(*e, AllTrim(w.opcja("konto")), komunikaty))
    throw BladWykonania("Nie zaksięgowano niezamortyzowanej wartości środka trwałego " + nr + ". " + wpis.blad);
  out << "Zapisano dokument księgowy „" << AllTrim(wpis.numer) << "” na " << kwota(wpis.razem)
      << " zł: niezamortyzowana wartość środka trwałego " << nr << ".\n";
  return 0;
}
}  // namespace

// Document verbs are translated to their symbols, and report names go to their own command before
// the final test. Only "lista" standing alone gets past it to the code below; an extra word brings
// up the usage text.
int PolecenieSrodki(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "likwiduj") return dokumentSrodka(w, out, "LT");
  if (co == "modernizuj") return dokumentSrodka(w, out, "MT");
  if (co == "koryguj") return dokumentSrodka(w, out, "PK");
  if (co == "przenies") return dokumentSrodka(w, out, "PT");
  if (co == "ksieguj-likwidacje") return ksiegujLikwidacje(w, out);
  if (co == "dokumenty") return PolecenieDokumentySrodkow(w, out);
  if (co == "usun-dokument") return PolecenieUsunDokumentSrodka(w, out);
  if (ZestawienieSrodkow(co)) return PolecenieZestawieniaSrodkow(w, out);
  if (w.slowa.size() != 1 || co != "lista")
    throw BladWykonania("Użyj: srodki lista|likwiduj|modernizuj|koryguj|przenies|ksieguj-likwidacje|dokumenty|usun-dokument --katalog FOLDER [--rok R] ….");
  auto k = std::make_shared<PlanEwidencjiSrodkowTrwalych>();
  KomunikatyPolecenia komunikaty;
  if (!k->init(false)) throw BladWykonania("Nie otwarto kartoteki środków trwałych. " + komunikaty.ostatni);
  struct Zamknij {
    std::shared_ptr<PlanEwidencjiSrodkowTrwalych> k;
    ~Zamknij() { ZamknijOknoPolecenia(k); }
  } zamknij{k};
  std::string naglowek = std::string(PlanEwidencjiSrodkowTrwalych::kTytul) + " " + std::to_string(RokKsiegowy());
  if (w.ma("grupa")) {
    const std::string grupa = AllTrim(w.opcja("grupa"));
    if (grupa.empty()) throw BladWykonania("Podaj symbol grupy KŚT: --grupa 4 (lub 49, 491).");
    // The card file's own filter: the classification symbol begins with the group.
    std::array<bool, 8> z{};
    // Only the classification symbol is ticked; the remaining conditions are off, and their values
    // are passed on as the card file has them. With --grupa 49 a card with symbol 491 is listed
    // and one with 487 is not.
    z[PlanEwidencjiSrodkowTrwalych::SymbolKst] = true;
    auto pola = k->Filtr;
    pola[PlanEwidencjiSrodkowTrwalych::SymbolKst] = Wartosc(grupa);
    k->AktualizujFiltr(z, pola);
    naglowek += ", grupa KŚT " + grupa;
  }
  auto& p = *k->Przegladarka_;
  // The columns a bookkeeper reads first, as the window shows them.
  struct Kolumna {
    int nr;
    const char* naglowek;
    size_t szer;
    // Marks an amount column: it is right-aligned, formatted as money with a missing value as 0,
    // and added up in the last line.
    bool kwota;
  };
  const Kolumna kolumny[] = {{1, "Lp", 4, false},        {5, "Numer inw.", 12, false},   {7, "Nazwa", 28, false},
                             {8, "KŚT", 6, false},       {14, "Wart. początkowa", 17, true}, {21, "Umorzenie", 14, true},
                             {20, "Wart. inwent.", 14, true}, {19, "Odpis mies.", 12, true}, {22, "Likwidacja", 10, false}};
  auto kom = [](const std::string& t, size_t szer, bool prawo) { return Wypis::kolumna(t, szer, prawo); };
  out << naglowek << "\n";
  std::string l;
  for (auto& c : kolumny) l += kom(c.naglowek, c.szer, c.kwota) + " ";
  out << RTrim(l) << "\n";
  const long n = p.ileWierszy();
  for (long r = 1; r <= n; ++r) {
    l.clear();
    for (auto& c : kolumny) {
      Wartosc v = p.komorka(r, c.nr);
      std::string t = c.kwota ? kwota(v.liczbaLub(Liczba(0))) : Wypis::wartosc(v);
      l += kom(t, c.szer, c.kwota) + " ";
    }
    out << RTrim(l) << "\n";
  }
  if (n == 0) out << "Brak środków trwałych" << (w.ma("grupa") ? " w tej grupie" : "") << ".\n";
  // The label fills the first four columns and the three spaces between them: 4+1+12+1+28+1+6 = 53
  // characters, so the first total stands under "Wart. początkowa". These numbers repeat the
  // widths in kolumny and must change with them. The totals line up because the amount columns
  // follow one another without a gap.
  l = kom("Razem", 4 + 1 + 12 + 1 + 28 + 1 + 6, false) + " ";
  for (auto& c : kolumny)
    if (c.kwota) l += kom(kwota(p.suma(c.nr)), c.szer, true) + " ";
  out << RTrim(l) << "\n";
  // The card file printed as its window prints it, narrowed to the group.
  if (DrukowacWydruki(w)) k->Drukuj();
  return 0;
}

// "przyjmij" and "klonuj" share przyjmij(): an empty source number makes a new document, a given
// one clones that card. A missing or unknown verb ends in the usage text.
int PolecenieSrodek(const WywolanieHosta& w, std::ostream& out) {
  std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "dodaj") return dodaj(w, out);
  if (co == "pokaz") return pokaz(w, out);
  if (co == "przyjmij") return przyjmij(w, out, "");
  if (co == "klonuj") {
    if (w.slowa.size() < 2 || w.slowa[1].find('=') != std::string::npos)
      throw BladWykonania("Podaj numer inwentarzowy środka do sklonowania: srodek klonuj --katalog FOLDER NUMER \"Numer inwentarzowy=…\" ….");
    return przyjmij(w, out, AllTrim(w.slowa[1]));
  }
  if (co == "ksieguj-zakup") return ksiegujZakup(w, out);
  if (co == "historia") return PolecenieHistoriaSrodka(w, out);
  throw BladWykonania("Użyj: srodek dodaj|pokaz|przyjmij|klonuj|ksieguj-zakup|historia --katalog FOLDER …");
}
