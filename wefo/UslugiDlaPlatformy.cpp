// What the platform's lower layers ask of the e-invoice module: the OCR
// reader its number check and the stored invoices, the sales invoice list
// the printout. Put in place when the library loads, taken back when it goes.
#include "Wefo.h"
#include "WizualizacjaFaktury.h"
#include "invoice/FA_VAT.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/magazyn/PlanFaktur.h"
#include "platform/ocr/Ocr.h"

namespace {

class WefoDlaOcr : public ocr::UslugiWefo {
 public:
  std::optional<bool> poprawnyNumer(const std::string& numer) override { return Wefo::poprawnyNumerWefo(numer); }

  std::vector<Wartosc> fakturyZeSkrotem(const std::string& nip, const std::string& skrot) override {
    const auto plik = Wefo::plikFakturyZeSkrotem(nip, skrot);
    if (plik.empty()) return {};
    std::string powod;
    auto lista = FA_VAT::importujPlik(plik, &powod);
    if (!lista || lista->empty()) {
      Diagnostyka::raportujBlad("Faktura " + plik.string() + " nie została odczytana: " + powod);
      return {};
    }
    std::vector<Wartosc> w;
    for (auto& d : *lista) w.push_back(Wartosc(d));
    return w;
  }
};

// Laid out from the XML the invoice was sent as, with its codes.
class WizualizacjaWefo : public WizualizacjaFaktur {
 public:
  void drukuj(const KluczDokumentu& k) override {
    auto dane = DaneWizualizacjiFaktury(k);
    DrukujWizualizacjeFaktury(dane.xml, dane.nrWefo, dane.kody);
  }
};

struct UslugiDlaPlatformy {
  UslugiDlaPlatformy() {
    ocr::UstawUslugiWefo(std::make_shared<WefoDlaOcr>());
    FakturySprzedazyOkno::ustawWizualizacje(std::make_shared<WizualizacjaWefo>());
  }
  ~UslugiDlaPlatformy() {
    ocr::UstawUslugiWefo(nullptr);
    FakturySprzedazyOkno::ustawWizualizacje(nullptr);
  }
  UslugiDlaPlatformy(const UslugiDlaPlatformy&) = delete;
  UslugiDlaPlatformy& operator=(const UslugiDlaPlatformy&) = delete;
} gUslugiDlaPlatformy;

}  // namespace
