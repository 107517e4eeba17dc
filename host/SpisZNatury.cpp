/*
 * Runs two commands by driving the program's own windows: each checks its verb, opens the firm,
 * installs an object that answers questions and collects messages, and opens a list window where
 * the verb needs one. A row is then selected, fields are entered through SterownikOkien and the
 * window is confirmed, so the windows' own rules decide what is accepted. A refusal leaves as
 * BladWykonania, usually ending with the last message collected. Windows are held by guard objects
 * declared after the firm and the messages, so they close first on every way out.
 */
#include "SpisZNatury.h"
#include "WejsciePolecen.h"

#include "KomunikatyPolecenia.h"
#include "Ustawienia.h"
#include "Wypis.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/side/EwidencjaSprzedazy.h"
#include "ksiegi/side/Inwentaryzacja.h"
#include "ksiegi/side/InwentaryzacjaWidokUproszczony.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "ZamkniecieOkna.h"

namespace {

using Wypis::kwota;


// A decimal comma is turned into a point before parsing, so "1250,50" and "1250.50" give the same
// number. The error quotes the text as it was typed and names the value through co.
Liczba liczba(const std::string& t, const char* co) {
  auto l = Liczba::parsuj(StrTran(AllTrim(t), ",", "."));
  if (!l) throw BladWykonania(std::string(co) + " podaj liczbą, np. 1250.50; podano: \"" + t + "\".");
  return *l;
}

// Turns the command's second word into a 1-based row number. A missing word, or one with anything
// but digits such as "-1" or "2a", becomes 0 and fails the same range check as a number that is
// too big: with ile = 3, "3" passes and "4" is refused. An empty list refuses every number.
long pozycja(const WywolanieHosta& w, long ile, const char* lista) {
  const std::string lp = w.slowa.size() > 1 ? AllTrim(w.slowa[1]) : "";
  const long n = lp.empty() || lp.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stol(lp);
  if (n < 1 || n > ile)
    throw BladWykonania("Nie ma pozycji \"" + lp + "\" na liście " + lista + " (pozycji: " + std::to_string(ile) + ").");
  return n;
}

// ---------------------------------------------------------------- stock-taking

void wypiszSpis(const Wartosc& w, std::ostream& out) {
  if (w.tablica().empty()) {
    out << "Brak inwentaryzacji w roku " << RokKsiegowy() << ".\n";
    return;
  }
  // The position is counted here from 1 and is not read from the row. A missing amount prints as 0
  // and a missing flag as "nie podlega".
  long lp = 0;
  for (const Wartosc& x : w.tablica())
    out << PadL(std::to_string(++lp), 3) << "  " << Wypis::data(x[1].dataLub()) << "  " << PadL(kwota(x[2].liczbaLub(Liczba(0))), 14) << " zł  "
        << (x[3].logicznaLub(false) ? "podlega" : "nie podlega") << "\n";
}

// The stock-taking window as a bookkeeper opens it, on its full list.
struct OknoSpisu {
  std::shared_ptr<Inwentaryzacja> o = std::make_shared<Inwentaryzacja>();
  OknoSpisu() {
    if (!o->init()) throw BladWykonania("Nie można otworzyć okna inwentaryzacji.");
    // The simplified view hands its rows over when left; nothing changed, nothing is written.
    if (o->lWidokUproszczony) {
      // The flag is cleared before the browser is shown. The command later takes its row count
      // from this browser and selects rows in it, so the switch must come before either.
      o->lWidokUproszczony = false;
      o->oPrzegladarka->show();
    }
  }
  ~OknoSpisu() { ZamknijOknoPolecenia(o); }
};

// Fills the open edit window from the options and confirms it.
void wypelnij(Inwentaryzacja& o, const WywolanieHosta& w, KomunikatyPolecenia& k) {
  // Status 1 stands for an open window throughout this code. Here it proves that nowy() or
  // edytuj() really opened one; after zatwierdz() the same value means that the save was refused.
  if (!o.oOknoEdycji || o.oOknoEdycji->status() != 1) throw BladWykonania("Nie otwarto okna inwentaryzacji.");
  SterownikOkien s;
  // Rethrows a refusal by the window driver as BladWykonania, keeping the driver's full
  // description.
  auto wpisz = [&](Kontrolka& pole, const std::string& t) {
    try {
      s.wpisz(pole, t);
    } catch (const BladSterownika& b) {
      throw BladWykonania(b.pelnyOpis());
    }
  };
  // The date goes in before the boxes are looked at, because their availability depends on it: the
  // refusals below name the first or last day of a month and December.
  if (w.ma("data")) {
    const Data d = DataPolecenia("Opcja --data", w.opcja("data"));
    if (d.rok() != RokKsiegowy())
      throw BladWykonania("Inwentaryzację wprowadza się w roku księgowym " + std::to_string(RokKsiegowy()) + "; podano datę " + Wypis::data(d) +
                          ". Wybierz rok opcją --rok.");
    wpisz(*o.aPole[Inwentaryzacja::DataInwentaryzacji], d.dtoc());
  }
  // The amount is typed as given: the field refuses more places than it keeps, as the window does.
  if (w.ma("wartosc")) {
    // Called only for its exception. The parsed number is dropped, and the field receives the
    // trimmed original text.
    liczba(w.opcja("wartosc"), "Wartość inwentaryzacji");
    wpisz(*o.aPole[Inwentaryzacja::WartoscInwentaryzacji], AllTrim(w.opcja("wartosc")));
  }
  if (w.ma("podlega")) {
    const std::string p = Lower(AllTrim(w.opcja("podlega")));
    if (p != "tak" && p != "nie") throw BladWykonania("Opcja --podlega przyjmuje „tak” albo „nie”.");
    // A disabled box is refused here only for "nie", which would need a change the date does not
    // allow; "tak" goes on to the driver.
    if (!o.aPole[Inwentaryzacja::Podlega]->isEnabled() && p == "nie")
      throw BladWykonania("Tylko inwentaryzacja z pierwszego albo ostatniego dnia miesiąca może nie podlegać ewidencji.");
    s.zaznacz(*o.aPole[Inwentaryzacja::Podlega], p == "tak");
  }
  if (w.ma("grudzien")) {
    if (!o.aPole[Inwentaryzacja::UwzgledniajInwentaryzacjeKoncowaGrudnia]->isEnabled())
      throw BladWykonania("Opcję uwzględniania inwentaryzacji końcowej grudnia ustawia się tylko przy inwentaryzacji z grudnia.");
    s.zaznacz(*o.aPole[Inwentaryzacja::UwzgledniajInwentaryzacjeKoncowaGrudnia], Lower(AllTrim(w.opcja("grudzien"))) == "tak");
  }
  // The local copy keeps the window at hand for the status test and destroy(), whatever confirming
  // does to the member.
  auto okno = o.oOknoEdycji;
  okno->zatwierdz();
  // A refused window is still open, so it is destroyed before the error leaves; k.ostatni then
  // supplies the reason.
  if (okno->status() == 1) {
    okno->destroy();
    throw BladWykonania("Nie zapisano inwentaryzacji. " + k.ostatni);
  }
}

}  // namespace

// "lista" reads the stored rows and returns without opening a window. The other verbs share one
// path: open the window, change one entry, then read the stored rows again and print them.
int PolecenieSpisZNatury(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co != "lista" && co != "dodaj" && co != "zmien" && co != "usun")
    throw BladWykonania("Użyj: spis-z-natury lista|dodaj|zmien|usun --katalog FOLDER [LP] [--data DD.MM.RRRR] [--wartosc KWOTA] "
                        "[--podlega tak|nie] [--grudzien tak|nie]");
  auto f = OtworzFirmeHosta(w);
  if (co == "lista") {
    wypiszSpis(Inwentaryzacja::wczytajZDbf(), out);
    if (DrukowacWydruki(w)) DrukujInwentaryzacje(Inwentaryzacja::wczytajZDbf());
    return 0;
  }
  // These are the questions the command may confirm for the user. The deletion text stops before
  // the date, which differs from entry to entry.
  std::vector<std::string> potwierdzone = {"Czy chcesz zapisać zmiany?", "Czy na pewno chcesz usunąć wpis z dnia "};
  // "--podlega nie" is the bookkeeper's answer to the window's warning about it.
  if (w.ma("podlega") && Lower(AllTrim(w.opcja("podlega"))) == "nie")
    potwierdzone.push_back("Podana została wartość inwentaryzacji bez zaznaczenia opcji \"Podlega\".");
  // Must exist before the stock-taking window, so that it is in place while the window opens,
  // saves and closes.
  PotwierdzonePolecenie k(potwierdzone);
  OknoSpisu s;
  auto& o = *s.o;
  if (co == "dodaj") {
    if (!w.ma("data") || !w.ma("wartosc"))
      throw BladWykonania("Podaj datę i wartość: spis-z-natury dodaj --katalog FOLDER --data DD.MM.RRRR --wartosc KWOTA.");
    o.nowy();
    wypelnij(o, w, k);
  } else {
    const long n = pozycja(w, static_cast<long>(o.oPrzegladarka->aArray.tablica().size()), "inwentaryzacji");
    SterownikOkien st;
    // usun() and edytuj() take no row argument, so the row has to be made current first.
    st.wiersz(*o.oPrzegladarka, n);
    if (co == "usun") {
      if (!o.usun()) throw BladWykonania("Nie usunięto inwentaryzacji. " + k.ostatni);
    } else {
      o.edytuj();
      wypelnij(o, w, k);
    }
  }
  out << "Zapisano inwentaryzacje roku " << RokKsiegowy() << ":\n";
  wypiszSpis(Inwentaryzacja::wczytajZDbf(), out);
  // The next year's opening stock-taking that followed December's.
  if (!k.powiadomienie.empty()) out << k.powiadomienie << "\n";
  return 0;
}

// ---------------------------------------------------------------- the sales register

namespace {

// The list as a bookkeeper opens it, filtered by the options given.
struct ListaSprzedazy {
  std::shared_ptr<EwidencjaSprzedazy> p = std::make_shared<EwidencjaSprzedazy>();
  explicit ListaSprzedazy(const WywolanieHosta& w) {
    if (!p->init()) throw BladWykonania("Nie można otworzyć ewidencji sprzedaży.");
    using E = EwidencjaSprzedazy;
    // Two parallel arrays share the index constants of EwidencjaSprzedazy: zazn holds which
    // conditions are ticked, filtr holds their values. An option sets both slots of its condition.
    Tablica zazn(5, Wartosc(false)), filtr(5);
    if (w.ma("od")) {
      zazn[E::DataOd] = Wartosc(true);
      filtr[E::DataOd] = Wartosc(DataPolecenia("Opcja --od", w.opcja("od")));
    }
    if (w.ma("do")) {
      zazn[E::DataDo] = Wartosc(true);
      filtr[E::DataDo] = Wartosc(DataPolecenia("Opcja --do", w.opcja("do")));
    }
    if (w.ma("okres")) {
      const auto m = Liczba::parsuj(AllTrim(w.opcja("okres")));
      if (!m || *m < Liczba(1) || *m > Liczba(12)) throw BladWykonania("Opcja --okres przyjmuje numer miesiąca od 1 do 12.");
      zazn[E::Miesiac] = Wartosc(true);
      filtr[E::Miesiac] = Wartosc(*m);
    }
    // Slots without an option take the list's present value, so no nil is handed over, while their
    // ticks stay false. With only --od given, one condition is ticked and four are passed
    // unticked; with no options none is.
    for (size_t i = 0; i < 5; ++i)
      if (filtr[i].nil()) filtr[i] = p->Filtr[i];
    p->aktualizujFiltr(Wartosc(std::move(zazn)), Wartosc(std::move(filtr)));
  }
  ~ListaSprzedazy() { ZamknijOknoPolecenia(p); }
};

// Enters the pairs in the order given, then saves with Ok(). Each name must equal a field's
// caption exactly; an unknown one stops the command before anything is saved.
void wypelnijIZatwierdz(OknoEdycji& okno, const std::vector<std::pair<std::string, std::string>>& p, KomunikatyPolecenia& k) {
  SterownikOkien s;
  for (const auto& [nazwa, wartosc] : p) {
    Kontrolka* pole = nullptr;
    // The init-capture is needed because a structured binding cannot be captured by name in C++17.
    // The test on pole makes the first field with the caption win.
    DlaKazdej(okno, [&, &nazwa = nazwa](Kontrolka& x) {
      if (auto* f = dynamic_cast<Pole*>(&x); !pole && f && f->etykieta == nazwa) pole = f;
    });
    if (!pole) throw BladWykonania(BrakPola("Okno „" + okno.title() + "”", nazwa, okno));
    try {
      if (dynamic_cast<PoleZwijane*>(pole)) s.wybierz(*pole, wartosc);
      else s.wpisz(*pole, wartosc);
    } catch (const BladSterownika& b) {
      throw BladWykonania(b.pelnyOpis());
    }
  }
  if (!okno.Ok()) throw BladWykonania("Nie zapisano sprzedaży. " + OdmowaZPolem(okno, k.ostatni));
}

}  // namespace

int PolecenieEwidencjaSprzedazy(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co != "lista" && co != "dodaj" && co != "edytuj" && co != "usun" && co != "ksieguj" && co != "drukuj")
    throw BladWykonania("Użyj: ewidencja-sprzedazy lista|dodaj|edytuj|usun|ksieguj|drukuj --katalog FOLDER [LP] [\"POLE=WARTOŚĆ\" …] "
                        "[--od DD.MM.RRRR] [--do DD.MM.RRRR] [--okres M] [--konto K]");
  auto f = OtworzFirmeHosta(w);
  PotwierdzonePolecenie k({"Czy jesteś pewien, że chcesz usunąć zaznaczony wpis?"});
  // The filter is applied before any verb runs, so a row number counts within the filtered list:
  // with --okres 3, "usun 1" means the first row shown for that month. Printing and posting start
  // from the same list.
  ListaSprzedazy l(w);
  auto& p = *l.p;
  if (co == "lista") {
    out << Wypis::lista(p);
    if (p.Przegladarka_->ileWierszy() == 0) out << "Brak wpisów w ewidencji sprzedaży.\n";
    return 0;
  }
  if (co == "drukuj") {
    p.drukuj();
    return 0;
  }
  if (co == "ksieguj") {
    auto e = p.ksieguj();
    // Without an editor the most specific text wins: the last refusal, then the notification, then
    // a general sentence.
    if (!e)
      throw BladWykonania(!k.ostatni.empty()         ? k.ostatni
                          : !k.powiadomienie.empty() ? k.powiadomienie
                                                     : "Nie ma sprzedaży do zaksięgowania wśród pokazanych wpisów.");
    // Cancels the entry if a later step throws while the editor is still open.
    struct Zamknij {
      std::shared_ptr<EdycjaWpisu> e;
      ~Zamknij() {
        if (e->status() == 1) e->anuluj();
      }
    } zamknij{e};
    if (w.ma("kontrahent")) e->ustawKontrahenta(Wartosc(AllTrim(w.opcja("kontrahent"))));
    // The ledger account (with its book column) is the bookkeeper's part of the entry.
    if (w.ma("konto")) {
      // ZmianaKonta() follows ustawKonto() so that the editor handles the change of account before
      // the entry is saved.
      e->ustawKonto(Wartosc(AllTrim(w.opcja("konto"))));
      e->ZmianaKonta();
    }
    if (w.ma("numer")) e->ustawNumerDokumentu(AllTrim(w.opcja("numer")));
    const std::string numer = e->numerDokumentu();
    // Cleared so that the text tested after Ok() can only come from the save itself, not from an
    // earlier step.
    k.ostatni.clear();
    if (!e->Ok()) throw BladWykonania("Nie zaksięgowano sprzedaży. " + k.ostatni);
    // The document is saved; the entries may still have stayed unmarked.
    if (k.ostatni.rfind("Dokument zapisano, ale", 0) == 0) throw BladWykonania(k.ostatni);
    out << "Zapisano dokument „" << numer << "” na " << kwota(e->razem()) << " zł; pokazane wpisy ewidencji sprzedaży są zaksięgowane.\n";
    return 0;
  }
  if (co == "usun") {
    const long n = pozycja(w, p.Przegladarka_->ileWierszy(), "ewidencji sprzedaży");
    SterownikOkien s;
    s.wiersz(*p.Przegladarka_, n);
    // The result is judged by the row count before and after, so the list must be refreshed in
    // between: 12 rows that stay 12 mean that nothing was deleted.
    const long przed = p.Przegladarka_->ileWierszy();
    p.usun();
    p.WorkSpace->odswiez();
    if (p.Przegladarka_->ileWierszy() == przed) throw BladWykonania("Nie usunięto wpisu. " + k.ostatni);
    out << "Usunięto wpis z ewidencji sprzedaży.\n";
    return 0;
  }
  if (co == "edytuj") {
    const long n = pozycja(w, p.Przegladarka_->ileWierszy(), "ewidencji sprzedaży");
    SterownikOkien s;
    s.wiersz(*p.Przegladarka_, n);
    // As the list's "Edytuj": a posted entry is refused with the reason.
    p.edytuj();
  } else {
    p.nowy("Wprowadzanie nowej sprzedaży");
  }
  auto okno = p.oknoEdycji;
  if (!okno) throw BladWykonania(k.ostatni.empty() ? std::string("Nie otwarto okna sprzedaży.") : k.ostatni);
  // Destroys the edit window when an unknown caption, a refused value or a failed save ends the
  // command early.
  struct Zamknij {
    std::shared_ptr<OknoEdycji> o;
    ~Zamknij() {
      if (o->status() == 1) o->destroy();
    }
  } z{okno};
  // With "edytuj" the second word is the row number, so the field pairs begin at index 2; with
  // "dodaj" they begin at 1.
  wypelnijIZatwierdz(*okno, ParyPol(w.slowa, co == "edytuj" ? 2 : 1, "sprzedaży"), k);
  out << "Zapisano sprzedaż.\n";
  return 0;
}
