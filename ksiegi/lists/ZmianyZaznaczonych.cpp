/*
 * Carries one change over to the documents marked in a list. The two dialog functions walk the
 * marked records to find which values they share, fill the fields from that and hand the OK button
 * a closure that turns the fields into field writes. At OK the closure goes through
 * zapiszIOdswiez, which reads the marks again, to zapisz, which locks, writes and refreshes the
 * list. Everything runs on the list's own work area and its current record, so the area is
 * selected before fields are touched and the list's row is put back.
 */
#include "ZmianyZaznaczonych.h"

#include <algorithm>
#include <set>

#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/Plan.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/PoleNumeruEwidencji.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace ZmianyZaznaczonych {
namespace {
const char* const kBrakZaznaczonych = "Proszę zaznaczyć przynajmniej jeden dokument";
// The register field's item for documents of different registers: they keep their own.
const Wartosc kBezZmian{std::string()};

// All purchase registers count as one kind.
int rodzajRejestru(int rejestr) { return rejestr >= 2 ? 2 : rejestr; }


// The special VAT markings the current record carries.
std::set<std::string> oznaczeniaSpecjalne() {
  std::set<std::string> w;
  // FieldGet is asked only for fields the current table has, so a table without some marking
  // simply lacks that marking in the result.
  for (const auto& k : PrzyciskOznaczenSpecjalnychVAT::znaneTagiPola())
    if (PoleIstnieje(k) && FieldGet(k).logicznaLub(false)) w.insert(k);
  return w;
}

// Runs f with each marked record that is still there current in the list's
// work area; the list's own row comes back afterwards.
void dlaKazdego(Plan& lista, const std::vector<long>& rekordy, const std::function<void()>& f) {
  KontekstZbioru k;
  auto& ws = *lista.WorkSpace;
  ws.wybierz();
  const long byl = ws.pozycja();
  for (long r : rekordy) {
    if (!ws.idzDoRekordu(r)) continue;
    // RekordIstnieje and f work on the selected area, so the list's area is selected again after
    // each move.
    ws.wybierz();
    if (RekordIstnieje()) f();
  }
  ws.idzDoPozycji(byl);
}

// OK asks, writes through `zapis` (false: refused, the dialog stays open for
// another try) and closes; Anuluj closes.
void przyciski(OknoModalne& o, const std::string& pytanie, std::function<bool()> zapis) {
  auto* d = o.drawingArea();
  const int w = o.drawingAreaCurrentSize().szer;
  // Two buttons 100 wide with a gap of 10 take 210, centred in the area: a width of 405 puts OK at
  // 97 and Anuluj at 207.
  auto ok = utworz<PrzyciskZIkona>(d, Punkt{(w - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSkrotKlawiszowy(klawisz::F(2));
  auto anuluj = utworz<PrzyciskZIkona>(d, Punkt{(w - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  // The slots hold the window weakly, because a strong pointer inside its own buttons would form a
  // cycle and keep it alive.
  std::weak_ptr<Obiekt> slabe = o.weak_from_this();
  const std::string tytul = o.title();
  ok->ustawSlot("activate", akcja([slabe, pytanie, zapis = std::move(zapis), tytul] {
    WykonajZdarzenie(tytul + ": OK", [&] {
      // A "no" to the question and a refused write both end here, with the dialog still open and
      // its fields as the user left them.
      if (!Pytanie(pytanie) || !zapis()) return;
      if (auto x = std::dynamic_pointer_cast<Okno>(slabe.lock())) x->destroy();
    });
  }));
  anuluj->ustawSlot("activate", akcja([slabe] {
    if (auto x = std::dynamic_pointer_cast<Okno>(slabe.lock())) x->destroy();
  }));
}

// Writes the list's marked documents and runs poZapisie; false when refused.
// The dialog holds the list weakly: a list closed meanwhile has nothing to change.
bool zapiszIOdswiez(const std::weak_ptr<Obiekt>& lista, const std::function<void()>& zapis, const std::function<void()>& poZapisie) {
  auto l = std::dynamic_pointer_cast<Plan>(lista.lock());
  // True tells the dialog that it may close, not that something was written; poZapisie does not
  // run on this path.
  if (!l || l->status() != 1) return true;
  if (!zapisz(*l, rekordy(*l), zapis)) return false;
  if (poZapisie) poZapisie();
  return true;
}
}  // namespace

std::vector<long> rekordy(Plan& lista) {
  if (!lista.WorkSpace || !lista.Przegladarka_) return {};
  const auto& z = lista.Przegladarka_->zaznaczenia();
  // A copy, so a loop over the result does not depend on the marks staying unchanged.
  return {z.begin(), z.end()};
}

bool zapisz(Plan& lista, const std::vector<long>& rekordy, const std::function<void()>& zapis) {
  if (!lista.WorkSpace) return false;
  std::vector<std::string> zajete;
  {
    // Closes the waiting window on every way out of the block, an exception included. The block
    // ends before the refusal message below, so the two never show together.
    struct Czekaj {
      std::shared_ptr<OknoOczekiwania> o;
      ~Czekaj() {
        if (o->status() == 1) o->destroy();
      }
    } czekaj{std::make_shared<OknoOczekiwania>(&lista, "Trwa zapisywanie zmian w zaznaczonych dokumentach...")};
    KontekstZbioru k;
    auto& ws = *lista.WorkSpace;
    ws.wybierz();
    const long byl = ws.pozycja();
    // The locks go after the transaction has ended: a change rolled back is
    // dropped first, so that releasing the records writes nothing of it.
    struct Zwolnij {
      // Kept by number, since another area may be selected by the time the destructor has to
      // unlock.
      int obszar;
      ~Zwolnij() {
        KontekstZbioru k;
        WybierzObszar(obszar);
        RECUNLOCK();
      }
    } zwolnij{WybranyObszar()};
    // Has to stay declared after zwolnij: locals are destroyed in reverse order, which is what
    // ends the transaction before the unlocking.
    TransakcjaDanych t;
    // Every document is locked before any is written: all of them change, or none.
    std::vector<long> zablokowane;
    // The loop goes on past a record in use, so that the message can name all of them. With five
    // marked, one gone and one in use, three are locked, one number is collected and nothing is
    // written.
    for (long r : rekordy) {
      if (!ws.idzDoRekordu(r)) continue;
      ws.wybierz();
      if (!RekordIstnieje()) continue;
      if (RECLOCK()) zablokowane.push_back(r);
      else zajete.push_back(PoleBiezacegoRekordu::tekst("NUMER_DOK"));
    }
    // With no record left to write this still commits and returns true; only records in use count
    // as a refusal.
    if (zajete.empty()) {
      for (long r : zablokowane) {
        ws.idzDoRekordu(r);
        ws.wybierz();
        zapis();
      }
      DbCommit();
      t.zatwierdz();
    }
    ws.idzDoPozycji(byl);
  }
  // Done after the block, when the locks are released, and also after a refusal.
  lista.WorkSpace->odswiez();
  if (lista.Przegladarka_) lista.Przegladarka_->refreshAll();
  if (!zajete.empty()) {
    std::string numery;
    for (const auto& z : zajete) numery += (numery.empty() ? "" : ", ") + (z.empty() ? std::string("(bez numeru)") : z);
    Niepowodzenie("Nie zapisano zmian w żadnym z " + std::to_string(rekordy.size()) +
                  " zaznaczonych dokumentów, ponieważ na innym stanowisku są używane: " + numery +
                  ". Spróbuj ponownie, gdy zostaną zwolnione.");
    return false;
  }
  return true;
}

bool edytujOznaczenia(Plan& lista, std::shared_ptr<OknoModalne>& okno, std::function<void()> poZapisie) {
  if (!lista.WorkSpace) return false;
  // Sets serve as the test for shared values: one element means that all the documents agree.
  std::set<int> typy, rodzaje;
  std::set<std::string> ozn, wspolne;
  bool pierwszy = true;
  dlaKazdego(lista, rekordy(lista), [&] {
    typy.insert(static_cast<int>(FieldGet("TYP_FAKT").calkowitaLub(0)));
    rodzaje.insert(rodzajRejestru(static_cast<int>(FieldGet("REJESTR").calkowitaLub(0))));
    ozn.insert(Upper(PoleBiezacegoRekordu::tekst("OZN_VAT")));
    const auto s = oznaczeniaSpecjalne();
    // The first document supplies the starting set and later ones only narrow it: {A, B} followed
    // by {B, C} leaves {B}. Without the flag the intersection would start from nothing and stay
    // empty.
    if (pierwszy) wspolne = s;
    else
      for (auto it = wspolne.begin(); it != wspolne.end();) it = s.count(*it) ? std::next(it) : wspolne.erase(it);
    pierwszy = false;
  });
  // Each record still there adds a kind, so an empty set means nothing was marked or all of it is
  // gone.
  if (rodzaje.empty()) {
    Niepowodzenie(kBrakZaznaczonych);
    return false;
  }
  // Registers 2 and 3 both count as kind 2 and pass together; 1 and 2 are refused.
  if (rodzaje.size() > 1) {
    Niepowodzenie("Nie można zmienić oznaczenia dokumentów dla różnych rejestrów VAT");
    return false;
  }
  const int rodzaj = *rodzaje.begin();
  auto o = std::make_shared<OknoModalne>(&lista, Rozmiar{405, 135}, "Zmiana oznaczenia dokumentów");
  // The caller's pointer keeps the dialog alive after this function returns.
  okno = o;
  o->create();
  auto* d = o->drawingArea();
  utworz<Napis>(d, Punkt{10, 105}, "Rejestr VAT");
  // The height is 300, so starting 280 lower puts the top edge at 105 - 280 + 300 = 125, level
  // with a field 20 high placed at 105.
  auto rejestr = utworz<PoleRejestru>(d, Punkt{70, 105 - 280}, Rozmiar{325, 300});
  rejestr->disable();
  rejestr->UstawDana(Wartosc(rodzaj));
  utworz<Napis>(d, Punkt{10, 75}, "Transakcja");
  auto typ = utworz<PoleTypuTransakcji>(d, Punkt{70, 75 - 280}, Rozmiar{325, 300});
  typ->ustawRodzajRejestru(rodzaj);
  if (typy.size() == 1) typ->ustawTypTransakcji(*typy.begin());
  else typ->disable();
  utworz<Napis>(d, Punkt{10, 45}, "Ozn. dok.");
  // Documents marked differently keep their own marking unless one is chosen.
  const bool jednoOznaczenie = ozn.size() == 1;
  const std::string oznaczenieWspolne = jednoOznaczenie ? *ozn.begin() : std::string();
  auto pOzn = Nowy<PoleOznaczeniaDokumentuVAT>(d, Punkt{70, 45}, Rozmiar{150, 20});
  pOzn->create(Wartosc(jednoOznaczenie ? "Wybierz typ dokumentu" : "Bez zmian (różne oznaczenia)"));
  pOzn->ustawRodzajRejestru(rodzaj);
  pOzn->UstawDana(Wartosc(oznaczenieWspolne));
  // What the field shows is the start: a marking the register kind does not offer shows as none.
  const std::string oznaczeniePoczatkowe = Upper(AllTrim(pOzn->PobierzDana().tekstLub("")));
  auto specjalne = Nowy<PrzyciskOznaczenSpecjalnychVAT>(d, Punkt{220, 45}, Rozmiar{155, 20});
  specjalne->create();
  specjalne->ustawRodzajRejestru(rodzaj);
  specjalne->ustawTypTransakcji(0);
  specjalne->lSprzedaz = rodzaj == 1;
  specjalne->lZakup = rodzaj >= 2;
  specjalne->wyczysc();
  for (const auto& k : wspolne) specjalne->ustaw(k, true);
  // The closure outlives this call, so it holds its fields and starting values by value and the
  // list weakly.
  przyciski(*o, "Czy jesteś pewien, że chcesz zapisać oznaczenia dokumentu dla wszystkich zaznaczonych dokumentów?",
            [ja = lista.weak_from_this(), pOzn, typ, specjalne, oznaczeniePoczatkowe, wspolne, poZapisie] {
              const std::string oznaczenie = Upper(AllTrim(pOzn->PobierzDana().tekstLub("")));
              // Only a difference from the start counts as a choice: an untouched field writes
              // nothing, while going from a shared marking to none writes an empty one.
              const bool zOznaczeniem = oznaczenie != oznaczeniePoczatkowe;
              const bool zTypem = typ->isEnabled();
              const int nowyTyp = typ->pobierzTypTransakcji();
              // Only the special markings the user switched change: the others stay each document's own.
              const std::set<std::string> wybrane = specjalne->oznaczenia();
              // If the documents share {B} and the user leaves {C}, C is set and B cleared in
              // every document, while an A carried by just one of them is not touched.
              std::vector<std::string> dodane, usuniete;
              for (const auto& k : wybrane)
                if (!wspolne.count(k)) dodane.push_back(k);
              for (const auto& k : wspolne)
                if (!wybrane.count(k)) usuniete.push_back(k);
              // The inner closure may capture by reference, as it runs before this call returns.
              return zapiszIOdswiez(
                  ja,
                  [&] {
                    if (zOznaczeniem) FieldPut("OZN_VAT", Wartosc(oznaczenie));
                    if (zTypem) FieldPut("TYP_FAKT", Wartosc(nowyTyp));
                    for (const auto& k : dodane)
                      if (PoleIstnieje(k)) FieldPut(k, Wartosc(true));
                    for (const auto& k : usuniete)
                      if (PoleIstnieje(k)) FieldPut(k, Wartosc(false));
                  },
                  poZapisie);
            });
  o->show();
  return true;
}

bool edytujEwidencje(Plan& lista, std::shared_ptr<OknoModalne>& okno, std::function<void()> poZapisie) {
  if (!lista.WorkSpace) return false;
  std::set<int> numery;
  dlaKazdego(lista, rekordy(lista), [&] { numery.insert(static_cast<int>(FieldGet("NR_EWID").calkowitaLub(0))); });
  if (numery.empty()) {
    Niepowodzenie(kBrakZaznaczonych);
    return false;
  }
  auto o = std::make_shared<OknoModalne>(&lista, Rozmiar{405, 75}, "Zmiana ewidencji dokumentów");
  okno = o;
  o->create();
  auto* d = o->drawingArea();
  utworz<Napis>(d, Punkt{10, 45}, "Ewidencja");
  auto pole = utworz<PoleNumeruEwidencji>(d, Punkt{70, 45}, Rozmiar{325, 20});
  // The "no change" item is offered only when the numbers differ; with one shared number, OK
  // writes whatever number the field holds.
  if (numery.size() == 1) {
    pole->UstawDana(Wartosc(*numery.begin()));
  } else {
    // Documents of different registers keep their own unless one is chosen.
    pole->addItem("Bez zmian (różne ewidencje)", kBezZmian);
    pole->UstawDana(kBezZmian);
  }
  przyciski(*o, "Czy jesteś pewien, że chcesz zmienić ewidencję dla wszystkich zaznaczonych dokumentów?", [ja = lista.weak_from_this(), pole, poZapisie] {
    const Wartosc w = pole->PobierzDana();
    // Text can only be the "no change" item, as register numbers are numeric. True closes the
    // dialog with no record locked and poZapisie not run.
    if (w.jestTekst()) return true;
    const Wartosc numer(w.calkowitaLub(0));
    return zapiszIOdswiez(ja, [&] { FieldPut("NR_EWID", numer); }, poZapisie);
  });
  o->show();
  return true;
}

}  // namespace ZmianyZaznaczonych
