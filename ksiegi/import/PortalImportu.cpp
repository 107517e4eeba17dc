// Documents of the company's document portal staged for entering: the
// portal's ledger entries and the invoices issued on it, as INI interchange
// texts read by the INI reader in its portal mode.
#include "PlanImportowania.h"
#include "platform/Host.h"
#include "platform/rdzen/Ikony.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"

namespace {
// The portal is asked for documents issued up to this many days before the
// range, so that an invoice dated a little earlier is not missed.
constexpr int kDniWstecz = 90;
}  // namespace

void PlanImportowania::importujZPortalu() {
  Klasa* logowanie = Rejestr::instancja().klasa("PortalLogowanie");
  if (!logowanie || !Host().obiekt("oPortalApi")) {
    Niepowodzenie("Portal dokumentów nie jest dostępny w tym programie.");
    return;
  }
  // A button that does nothing would look broken: the user is told what is missing.
  if (!logowanie->wyslij("jestZalogowany").logicznaLub(false)) {
    Niepowodzenie("Portal dokumentów nie jest skonfigurowany dla tej firmy albo jego folder jest niedostępny. Wskaż folder portalu "
                  "w pliku Ustawienia.ini firmy (sekcja PortalDokumentow, klucz Katalog).");
    return;
  }
  const OknoZakresu z = oknoZakresu(225, 195, "Data faktur");
  Kontrolka* d = z.obszar;
  auto grafika = utworz<PrzyciskGraficzny>(d, Punkt{10, 105}, Rozmiar{25, 20}, Wartosc(static_cast<int>(ikony::Informacja)));
  utworz<Napis>(d, LayoutManager::flowPos(*grafika), "Zakres dat dotyczy tylko faktur wystawianych w portalu.");
  utworz<Napis>(d, Punkt{10, 75}, "Wszystkie dokumenty wprowadzane w oknie \"Wprowadzanie");
  utworz<Napis>(d, Punkt{10, 45}, "dokumentów\" będą zaimportowane zgodnie z opcjami.");
  pokazDialog(z.okno, oknoPortalu, "Importowanie z portalu", [this, z] {
    importujPortal(z.od->PobierzDana().dataLub(), z.do_->PobierzDana().dataLub());
    return true;
  });
}

void PlanImportowania::importujPortal(const Data& od, const Data& do_) {
  ObiektPtr portal = Host().obiekt("oPortalApi");
  if (!portal) {
    Niepowodzenie("Portal dokumentów nie jest dostępny w tym programie.");
    return;
  }
  if (!WorkSpace && !otworzTabele()) return;
  auto domyslne = std::make_shared<IniFile>();
  domyslne->update("*", "OCR", "tak");
  IniFile ustawienia;
  ustawienia.load(OpcjeWpisu::PlikUstawien());
  OpcjeWpisu opcje;
  opcje.CzytajZINI(ustawienia);
  auto czekaj = std::make_shared<OknoOczekiwania>(this, "Trwa importowanie danych");
  czekaj->create();
  long n = 0;
  try {
    const Wartosc zakres[] = {Wartosc(od.pusta() ? od : od - kDniWstecz), Wartosc(do_)};
    const std::string dokumenty = portal->wyslij("GetDocuments", zakres).tekstLub("");
    const std::string ksiegowe = portal->wyslij("GetLedgerEntries").tekstLub("");
    // Ledger entries first: the book column default below is for the documents only.
    if (!AllTrim(ksiegowe).empty()) n += importujIni("", ksiegowe, domyslne, true);
    if (pkpir() && opcje.lImportujPKPIR) domyslne->update("*", "KSIEGA", "7");
    if (!AllTrim(dokumenty).empty()) n += importujIni("", dokumenty, domyslne, true);
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    czekaj->destroy();
    Niepowodzenie("Nie udało się pobrać dokumentów z portalu: " + e.pelnyOpis() + "\n\nDokumenty zaimportowane wcześniej pozostały na liście.");
    if (n > 0) zakonczImportowanie(n);
    return;
  }
  zakonczImportowanie(n, czekaj.get());
}
