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
  std::shared_ptr<PoleZwijane> zakres;
  std::shared_ptr<PoleZaznaczenia> pomijaj;
  const OknoZakresu z = oknoZakresu(195, 105, "Data faktur", [&](Kontrolka* d) {
    utworz<Napis>(d, Punkt{10, 165}, "Zakres");
    zakres = Nowy<PoleZwijane>(d, Punkt{130, 165 - 180}, Rozmiar{200, 200});
    zakres->create();
    zakres->nazwa = "RodzajFaktur";
    zakres->etykieta = "Zakres";
    zakres->addItem("faktury kosztowe", Wartosc("Subject2"));
    zakres->addItem("faktury sprzedażowe", Wartosc("Subject1"));
    zakres->UstawDana(Wartosc("Subject2"));
    pomijaj = utworz<PoleZaznaczenia>(d, Punkt{10, 135}, "Pomijaj dokumenty wprowadzone już do systemu");
    pomijaj->UstawDana(Wartosc(true));
  });
  pokazDialog(z.okno, oknoWefo, "Importowanie z Wefo", [this, zakres, pomijaj, z] {
    const Data a = z.od->PobierzDana().dataLub(), b = z.do_->PobierzDana().dataLub();
    const char* blad = nullptr;
    if (a.pusta() || b.pusta()) blad = "Podaj obie daty zakresu.";
    else if (b < a) blad = "Wybrano zły zakres dat";
    else if (a + kNajdluzszyZakres < b) blad = "Zbyt szeroki zakres dat.";
    if (blad) {
      Niepowodzenie(blad);
      return false;
    }
    ImportujZWefo(zakres->PobierzDana().tekstLub("Subject2"), pomijaj->PobierzDana().logicznaLub(true), a, b);
    return true;
  });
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
