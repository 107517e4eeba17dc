// Invoices of a period downloaded from the national e-invoice system Wefo
// through the public API client oWefo2Api: the system's list of invoices
// (the client follows its pages), each invoice kept under its number in the
// data folder's "Wefo" folder and staged through the received-invoice reader.
#include <filesystem>

#include "PlanImportowania.h"
#include "platform/Host.h"
#include "platform/funkcje/Odmiana.h"
#include "platform/pliki/Pliki.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "wefo/KlientWefo.h"
#include "wefo/Wefo.h"
#include "wefo/invoice/FA_VAT.h"

namespace fs = std::filesystem;

namespace {
// The widest range of invoice dates one download may ask for.
constexpr int kNajdluzszyZakres = 100;

std::string czlon(const Wartosc& o, const char* nazwa) { return o.jestObiekt() ? AllTrim(o.obiekt()->wyslij(nazwa).tekstLub("")) : ""; }

// The invoice file of the number, as the system issued it: a stored copy is
// trusted only when its bytes have the system's hash; otherwise the invoice
// is fetched again (the client checks the hash of what it receives) and
// stored in place of the copy. Empty path when there is no good file.
fs::path plikFaktury(const std::string& numer, const std::string& hash) {
  const fs::path p = Wefo::plikNumeru(numer);
  std::error_code ec;
  if (fs::is_regular_file(p, ec) && !hash.empty()) {
    auto tresc = Plik::wczytaj(p);
    if (tresc && FA_VAT::obliczHash(*tresc) == hash) return p;
    Diagnostyka::trace(Wartosc("Wefo: plik " + p.string() + " nie zgadza się ze skrótem faktury; pobieram ją ponownie"));
  }
  const Wartosc a[] = {Wartosc(numer)};
  const std::string xml = KlientWefo::wyslij("GetInvoice", a).tekstLub("");
  if (xml.empty()) return {};
  ZapiszPlikAtomowo(p, xml);
  return p;
}

// "Faktury, które już są w systemie w "Zestawieniu faktur", … nie są ponownie importowane."
std::string uwagaOPominietych() {
  return "Faktury, które już są w systemie w \"Zestawieniu faktur\", \"Wprowadzaniu dokumentów księgowych\", \"Ewidencji dokumentów "
         "zaksięgowanych\" lub \"Importowaniu dokumentów\" nie są ponownie importowane.";
}
}  // namespace

void PlanImportowania::ImportujZWefo() {
  auto o = std::make_shared<OknoModalne>(this, Rozmiar{340, 195}, "Wybierz zakres");
  o->create();
  Kontrolka* d = o->drawingArea();
  utworz<Napis>(d, Punkt{10, 165}, "Zakres");
  auto zakres = Nowy<PoleZwijane>(d, Punkt{130, 165 - 180}, Rozmiar{200, 200});
  zakres->create();
  zakres->nazwa = "RodzajFaktur";
  zakres->etykieta = "Zakres";
  zakres->addItem("faktury kosztowe", Wartosc("Subject2"));
  zakres->addItem("faktury sprzedażowe", Wartosc("Subject1"));
  zakres->UstawDana(Wartosc("Subject2"));
  auto pomijaj = utworz<PoleZaznaczenia>(d, Punkt{10, 135}, "Pomijaj dokumenty wprowadzone już do systemu");
  pomijaj->UstawDana(Wartosc(true));
  utworz<Napis>(d, Punkt{10, 105}, "Data faktur");
  utworz<Napis>(d, Punkt{10, 75}, "Od");
  auto od = utworz<PoleDaty>(d, Punkt{130, 75});
  od->nazwa = "DataOd";
  od->UstawDana(Wartosc(Data(RokKsiegowy(), MiesiacKsiegowy(), 1)));
  utworz<Napis>(d, Punkt{10, 45}, "Do");
  auto do_ = utworz<PoleDaty>(d, Punkt{130, 45});
  do_->nazwa = "DataDo";
  do_->UstawDana(Wartosc(Data::ostatniDzienMiesiaca(RokKsiegowy(), MiesiacKsiegowy())));
  std::weak_ptr<OknoModalne> slabe = o;
  auto zamknij = [this, slabe] {
    if (auto w = slabe.lock()) w->destroy();
    oknoWefo.reset();
  };
  auto ok = utworz<PrzyciskZIkona>(d, Punkt{65, 10}, Rozmiar{100, 25}, "OK", Wartosc(9));
  ok->ustawSlot("activate", UtworzBlok([this, zakres, pomijaj, od, do_, zamknij](Argumenty) {
                  WykonajZdarzenie("Importowanie z Wefo", [&] {
                    const Data a = od->PobierzDana().dataLub(), b = do_->PobierzDana().dataLub();
                    if (a.pusta() || b.pusta()) return Niepowodzenie("Podaj obie daty zakresu.");
                    if (b < a) return Niepowodzenie("Wybrano zły zakres dat");
                    if (a + kNajdluzszyZakres < b) return Niepowodzenie("Zbyt szeroki zakres dat.");
                    ImportujZWefo(zakres->PobierzDana().tekstLub("Subject2"), pomijaj->PobierzDana().logicznaLub(true), a, b);
                    zamknij();
                  });
                  return Wartosc();
                }));
  auto anuluj = utworz<PrzyciskZIkona>(d, Punkt{175, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(24));
  anuluj->ustawSlot("activate", akcja(zamknij));
  oknoWefo = o;
  o->show();
}

bool PlanImportowania::ImportujZWefo(const std::string& cRodzaj, bool lPomijaj, const Data& od, const Data& do_) {
  if (!KlientWefo::obiekt()) {
    Niepowodzenie(KlientWefo::Niedostepny);
    return false;
  }
  // A refused or cancelled sign-in has been told by the client's own dialogs.
  if (!KlientWefo::wyslij("ensureAuthenticated").logicznaLub(false)) return false;
  if (!WorkSpace && !otworzTabele()) return false;
  long n = 0;
  size_t m = 0;
  {
    Oczekiwanie czekaj("Trwa pobieranie faktur z Wefo...");
    const Wartosc a[] = {Wartosc(cRodzaj), Wartosc(od), Wartosc(do_)};
    const Wartosc lista = KlientWefo::wyslij("QueryInvoicesMetadata", a);
    if (lista.jestTablica()) {
      m = lista.tablica().size();
      for (const Wartosc& s : lista.tablica()) {
        const std::string numer = czlon(s, "cWefoNumber");
        // A number from outside names a file only once it passes the number check.
        if (!Wefo::poprawnyNumerWefo(numer)) {
          Diagnostyka::trace(Wartosc("Wefo: pominięto fakturę o nieprawidłowym numerze \"" + numer + "\""));
          continue;
        }
        if (lPomijaj && FunkcjeKsiegowe::istniejeWefo(numer)) continue;
        try {
          const fs::path p = plikFaktury(numer, czlon(s, "cInvoiceHash"));
          if (!p.empty()) n += importujWefo(p.string(), numer, czlon(s, "cInvoicingDate"), {});
        } catch (const std::exception& e) {
          // One invoice that cannot be fetched, stored or read is left out; the closing message shows the shortfall.
          porzucWiersz();
          Diagnostyka::raportujBlad(e);
        }
      }
    }
  }
  const std::string liczba = StrTrim(Wartosc(n));
  if (n == 0) {
    Niepowodzenie("Nie zaimportowano żadnej faktury.");
  } else if (static_cast<size_t>(n) == m) {
    Powiadomienie("Zaimportowano " + liczba + " " + OdmianaLiczebnika(n, "fakturę", "faktury", "faktur"));
  } else {
    Niepowodzenie("Zaimportowano " + liczba + " z " + StrTrim(Wartosc(static_cast<long>(m))) +
                  (n == 1 ? " faktury. Proszę sprawdzić zawartość." : " faktur. Proszę sprawdzić zawartość.") + "\r\n\r\nUwaga!\r\n" +
                  uwagaOPominietych());
  }
  if (Przegladarka_) Przegladarka_->refreshAll();
  return true;
}
