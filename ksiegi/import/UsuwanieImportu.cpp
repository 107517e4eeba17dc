// Removing staged documents without entering them: the current row, the
// marked rows, the whole list, and a portal document marked as not to be
// booked. Each row goes with its attachments, unless an entered or posted
// document (or another staged row) is filed under the same identifier.
#include "PlanImportowania.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"

namespace {
std::string numerDokumentu() { return AllTrim(FieldGet("NUMER_DOK").tekstLub("")); }

// Another document keeps the attachments of the current row's identifier:
// the entry made from it, or a second staged copy of it.
bool zalacznikiInnegoDokumentu(bool lInneWierszeImportu) {
  const Wartosc numer(numerDokumentu()), uid(AllTrim(FieldGet("UID").tekstLub("")));
  const int64_t id = IdRekordu();
  KontekstZbioru k;
  for (const char* t : {"IMPORT", "WPISY", "DZIENNIK"}) {
    if (std::string(t) == "IMPORT" && !lInneWierszeImportu) continue;
    bool jest = false;
    for (bool b = XQL(std::string("FROM ") + t + " WHERE ROK={1} AND NUMER_DOK={2} AND UID={3}", Wartosc(RokKsiegowy()), numer, uid); b;
         b = XQLNEXT())
      if (std::string(t) != "IMPORT" || FieldGet("ID").calkowitaLub(0) != id) {
        jest = true;
        break;
      }
    XQLCLOSE();
    if (jest) return true;
  }
  return false;
}

// The portal forgets a document that came from it; other rows are none of its business.
void powiadomPortal() {
  if (FieldGet("UID_SYNC").calkowitaLub(0) == 0) return;
  if (Klasa* portal = Rejestr::instancja().klasa("PORTALAPI")) portal->wyslij("usunDokument");
}

std::string lista(const std::vector<std::string>& t) {
  std::string w;
  for (const auto& x : t) w += (w.empty() ? "" : ", ") + (x.empty() ? std::string("(bez numeru)") : x);
  return w;
}
}  // namespace

bool PlanImportowania::usunBiezacy(bool lInneWierszeImportu, bool lPortal) {
  if (!RECLOCK()) return false;
  try {
    if (!zalacznikiInnegoDokumentu(lInneWierszeImportu)) EdycjaWpisu::usunZalaczniki();
    if (lPortal) powiadomPortal();
    USUNREKORD();
  } catch (...) {
    RECUNLOCK();
    throw;
  }
  RECUNLOCK();
  return true;
}

PlanImportowania& PlanImportowania::usun(bool bezPytania) {
  if (!WorkSpace) return *this;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return *this;
    const std::string numer = numerDokumentu();
    if (!bezPytania && !Pytanie("Czy jesteś pewien, że chcesz usunąć importowany dokument " + numer + "?")) return *this;
    if (!usunBiezacy())
      Niepowodzenie("Nie można usunąć dokumentu " + (numer.empty() ? std::string("bez numeru") : numer) +
                    ", ponieważ jest używany na innym stanowisku. Spróbuj ponownie, gdy zostanie zwolniony.");
    DbCommit();
  }
  WorkSpace->odswiez();
  if (Przegladarka_) Przegladarka_->refreshAll();
  return *this;
}

void PlanImportowania::usunZaznaczone() {
  if (!WorkSpace) return;
  const auto rekordy = zaznaczoneRekordy(*this);
  if (rekordy.empty()) {
    usun(false);
    return;
  }
  if (!Pytanie("Dokumenty zostaną usunięte z listy dokumentów importowanych. Czy jesteś pewien, że chcesz je usunąć?")) return;
  std::vector<std::string> zajete;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // By record, not by place in the list: each deletion moves the places of the rows after it.
    for (long r : rekordy) {
      if (!WorkSpace->idzDoRekordu(r)) continue;
      if (!usunBiezacy()) zajete.push_back(numerDokumentu());
    }
    DbCommit();
  }
  if (Przegladarka_) Przegladarka_->wyczyscZaznaczenia();
  WorkSpace->odswiez();
  if (Przegladarka_) Przegladarka_->refreshAll();
  if (!zajete.empty())
    Niepowodzenie("Nie usunięto " + std::to_string(zajete.size()) + " z " + std::to_string(rekordy.size()) +
                  " zaznaczonych dokumentów, ponieważ są używane na innym stanowisku: " + lista(zajete) +
                  ". Spróbuj ponownie, gdy zostaną zwolnione.");
}

void PlanImportowania::wyczysc() {
  if (!WorkSpace) return;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return;
  }
  if (!Pytanie("Czy jesteś pewien, że chcesz usunąć wszystkie importowane dokumenty?")) return;
  std::vector<std::string> zajete;
  long wszystkich = 0;
  {
    auto czekaj = std::make_shared<OknoOczekiwania>(this, "");
    czekaj->create();
    KontekstZbioru k;
    // Every staged row of the year, also those the list's filter hides.
    const int obszar = OTWORZZBIOR("IMPORT");
    struct Zamknij {
      int n;
      ~Zamknij() {
        try {
          ZamknijZbior(n);
        } catch (...) {
        }
      }
    } zamknij{obszar};
    UstawFiltrSQL("ROK={1}", {Wartosc(RokKsiegowy())});
    std::vector<long> rekordy;
    for (DbGoTop(); !Eof(); DbSkip()) rekordy.push_back(RecNo());
    wszystkich = static_cast<long>(rekordy.size());
    for (long r : rekordy) {
      WybierzObszar(obszar);
      DbGoto(r);
      if (Eof()) continue;
      // The other staged rows go as well: only entries keep shared attachments.
      // The portal is not told: clearing the list to fetch again must not make
      // the portal stop offering its documents.
      if (!usunBiezacy(false, false)) zajete.push_back(numerDokumentu());
    }
    DbCommit();
    czekaj->destroy();
  }
  if (Przegladarka_) Przegladarka_->wyczyscZaznaczenia();
  aktualizujFiltr();
  if (!zajete.empty())
    Niepowodzenie("Nie usunięto " + std::to_string(zajete.size()) + " z " + std::to_string(wszystkich) +
                  " dokumentów, ponieważ są używane na innym stanowisku: " + lista(zajete) + ". Spróbuj ponownie, gdy zostaną zwolnione.");
}

PlanImportowania& PlanImportowania::pomin() {
  if (!WorkSpace) return *this;
  std::string notatki;
  long rekord = 0;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof() || FieldGet("UID_SYNC").calkowitaLub(0) == 0) return *this;
    notatki = RTrim(FieldGet("NOTATKI").tekstLub(""));
    rekord = WorkSpace->recNo();
  }
  Klasa* portal = Rejestr::instancja().klasa("PORTALAPI");
  if (!portal) {
    Niepowodzenie("Portal dokumentów nie jest dostępny w tym programie, więc nie można zmienić statusu dokumentu.");
    return *this;
  }
  Klasa* logowanie = Rejestr::instancja().klasa("PortalLogowanie");
  if (logowanie && !logowanie->wyslij("jestZalogowany").logicznaLub(false)) {
    Niepowodzenie("Portal dokumentów nie jest skonfigurowany dla tej firmy albo jego folder jest niedostępny, więc nie można zmienić "
                  "statusu dokumentu.");
    return *this;
  }
  auto o = std::make_shared<OknoModalne>(this, Rozmiar{405, 105}, "Zmiana statusu na \"Nie podlegający księgowaniu\"");
  oknoZmiany = o;
  o->create();
  auto* d = o->drawingArea();
  utworz<Napis>(d, Punkt{10, 75}, "Notatki");
  auto pole = utworz<PoleOpisu>(d, Punkt{120, 45}, Rozmiar{280, 50});
  pole->UstawDana(Wartosc(notatki));
  const int w = o->drawingAreaCurrentSize().szer;
  auto ok = utworz<PrzyciskZIkona>(d, Punkt{(w - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSkrotKlawiszowy(klawisz::F(2));
  auto anuluj = utworz<PrzyciskZIkona>(d, Punkt{(w - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  std::weak_ptr<OknoModalne> slabe = o;
  ok->ustawSlot("activate", akcja([slabe] {
    if (auto x = slabe.lock()) x->zatwierdz();
  }));
  anuluj->ustawSlot("activate", akcja([slabe] {
    if (auto x = slabe.lock()) x->anuluj();
  }));
  if (!o->showModal()) return *this;
  notatki = pole->PobierzDana().tekstLub("");
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (!WorkSpace->idzDoRekordu(rekord)) return *this;
    const Wartosc a[] = {Wartosc(notatki)};
    // A refusal is said: the row stays and the user knows why.
    if (!portal->wyslij("oznaczDokumentJakoNiepodlegajacyKsiegowaniu", a).logicznaLub(false)) {
      Niepowodzenie("Portal nie zapisał statusu dokumentu " + (numerDokumentu().empty() ? std::string("bez numeru") : numerDokumentu()) +
                    ", więc pozostaje on na liście. Spróbuj ponownie.");
      return *this;
    }
    // The portal has the document's state already: a removal notice would undo it.
    if (!usunBiezacy(true, false))
      Niepowodzenie("Dokument oznaczono w portalu, ale nie można go usunąć z listy, ponieważ jest używany na innym stanowisku.");
    DbCommit();
  }
  WorkSpace->odswiez();
  if (Przegladarka_) Przegladarka_->refreshAll();
  return *this;
}
