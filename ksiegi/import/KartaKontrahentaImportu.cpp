// A partner missing from the card file, on a card filled from the staged
// row: its name, address and tax number, completed for a Polish tax number
// from the public registers where the row says too little.
#include "PlanImportowania.h"
#include "platform/kartoteki/EdycjaKlienta.h"
#include "platform/kartoteki/RejestryPodmiotow.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
// A text of the row as the card shows it: without the blanks the storage pads it with.
std::string tekstZapisany(std::string_view n) { return RTrim(PoleBiezacegoRekordu::tekstZapisany(n)); }
bool pusty(const std::string& t) { return AllTrim(t).empty(); }
}  // namespace

std::shared_ptr<EdycjaKlienta> PlanImportowania::StworzIWypelnijOknoEdycjiKlienta(bool lUkryta) {
  WorkSpace->wybierz();
  const std::string skr = tekstZapisany("NAZWA_SKR");
  const std::string nazwaSkr = KontrahentDokumentu::uproscNazweSkrocona(pusty(skr) ? tekstZapisany("NAZWA_PEL") : skr);
  std::string pelna = tekstZapisany("NAZWA_PEL"), adres = tekstZapisany("ADRES"), kod = tekstZapisany("KOD"), miasto = tekstZapisany("MIASTO");
  const std::string nip = tekstZapisany("NIP"), nipKod = tekstZapisany("NIP_KOD");
  std::string kraj = tekstZapisany("KRAJ");
  const bool polski = pusty(nipKod) || AllTrim(nipKod) == "PL";
  auto brakuje = [&] { return pusty(adres) || pusty(pelna) || pusty(miasto) || pusty(kod); };

  if (!pusty(nip) && polski && brakuje()) {
    auto dane = RejestrPodmiotow::pobierz(RejestrPodmiotow::Regon, "NIP", AllTrim(nip));
    if (!dane || (pusty(dane->nazwa) && pusty(dane->adres))) {
      if (auto wykaz = RejestrPodmiotow::pobierz(RejestrPodmiotow::WykazPodatnikow, "NIP", AllTrim(nip))) dane = wykaz;
    }
    if (dane) {
      // What the row says stays; the register only fills the gaps.
      if (pusty(pelna)) pelna = dane->nazwa;
      if (pusty(adres)) adres = dane->adres;
      if (pusty(miasto)) miasto = dane->miejscowosc;
      if (pusty(kod)) kod = dane->kodPocztowy;
      if (pusty(kraj)) kraj = "Polska";
    }
  }
  // A short name alone makes no card.
  if (polski && pusty(adres) && pusty(pelna) && pusty(miasto) && pusty(kod)) return nullptr;

  std::shared_ptr<EdycjaKlienta> karta;
  if (lUkryta) {
    if (!oEdycjaKlienta || oEdycjaKlienta->status() != 1) {
      oEdycjaKlienta = std::make_shared<EdycjaKlientaDyskretna>();
      oEdycjaKlienta->Init(EdycjaKlienta::kTytul);
      oEdycjaKlienta->ustawWprowadzKolejny(true);
    }
    karta = oEdycjaKlienta;
  } else {
    karta = std::make_shared<EdycjaKlienta>();
    karta->Init(EdycjaKlienta::kTytul);
  }
  karta->ustawNazweSkrocona(nazwaSkr);
  karta->ustawNazwePelna(pelna);
  karta->ustawKraj(kraj);
  karta->ustawAdres(adres);
  karta->ustawKod(kod);
  karta->ustawMiejscowosc(miasto);
  karta->ustawNip(nip, nipKod);
  return karta;
}
