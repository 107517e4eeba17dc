#include "CofniecieAmortyzacji.h"

#include "PunktyPrzywracania.h"
#include "ksiegi/entry/Otoczenie.h"
#include "platform/Funkcje.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/Host.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"

namespace {
// Help topics.
constexpr int kPomocPunktuPrzywrocenia = 1285;
constexpr int kPomocOkWycofania = 1286;
constexpr int kPomocAnulujWycofania = 1287;

const std::string kCrLf = "\r\n";
const char* const kSekcja = "Środki trwałe";
}  // namespace

std::string WycofywanieAmortyzacji::opisPunktu(int miesiac) {
  const Wartosc& nazwy = Host().zmienna("MiesiacE");
  const std::string nazwa = nazwy.jestTablica() ? nazwy[static_cast<size_t>(miesiac)].tekstLub("") : std::to_string(miesiac);
  return "Przed naliczeniem amortyzacji za " + nazwa + " " + StrZero(Liczba(RokKsiegowy()), 4) + " rok";
}

void WycofywanieAmortyzacji::init() {
  if (Otoczenie().iloscOkien(nullptr) > 0) {
    if (!Pytanie("Przed wycofaniem amortyzacji należy zamknąć wszystkie okna. Czy chcesz to zrobić teraz?")) return;
    Otoczenie().zamknijOkna(nullptr);
  }
  // No table of this workstation stays open while the point replaces them.
  ZamknijWszystkieDane();
  oDialog = std::make_shared<OknoModalne>(nullptr, Rozmiar{400, 110}, kTytul);
  oDialog->create();
  Kontrolka* d = oDialog->drawingArea();
  utworz<Napis>(d, Punkt{10, 80}, "Wybierz punkt przywrócenia");
  pPunkt = Nowy<PoleZwijane>(d, Punkt{20, -170}, Rozmiar{360, 240});
  pPunkt->nazwa = pPunkt->etykieta = "Punkt przywrócenia";
  pPunkt->create(Wartosc(kPomocPunktuPrzywrocenia));
  for (int m : PunktyPrzywracania::miesiace(RokKsiegowy()))
    pPunkt->addItem(opisPunktu(m), Wartosc(FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(m, RokKsiegowy())));
  if (pPunkt->ileElementow() == 0) {
    oDialog->destroy();
    oDialog.reset();
    Niepowodzenie("Nie można wycofać żadnej amortyzacji.");
    return;
  }
  pPunkt->wybierz(pPunkt->ileElementow());
  auto ja = std::static_pointer_cast<WycofywanieAmortyzacji>(self());
  auto ok = utworz<PrzyciskZIkona>(d, Punkt{95, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->helpLink = Wartosc(kPomocOkWycofania);
  ok->ustawSlot("activate", zdarzenie("Wycofywanie amortyzacji: OK", [ja] {
                  const int i = ja->pPunkt->wybrany();
                  const Wartosc w = i > 0 ? ja->pPunkt->elementy()[size_t(i - 1)].wartosc : Wartosc();
                  const std::string opis = i > 0 ? ja->pPunkt->elementy()[size_t(i - 1)].tekst : std::string();
                  if (ja->wycofajAmortyzacje(w, opis) && ja->oDialog) ja->oDialog->zatwierdz();
                }));
  auto anuluj = utworz<PrzyciskZIkona>(d, Punkt{205, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->helpLink = Wartosc(kPomocAnulujWycofania);
  anuluj->ustawSlot("activate", zdarzenie("Wycofywanie amortyzacji: Anuluj", [ja] { ja->oDialog->anuluj(); }));
  oDialog->show();
}

bool WycofywanieAmortyzacji::wycofajAmortyzacje(const Wartosc& wartosc, const std::string& opis) {
  const std::string klucz = AllTrim(wartosc.tekstLub(""));
  if (klucz.size() < 5) {
    Niepowodzenie("Nie można wycofać amortyzacji");
    return false;
  }
  const int rok = std::atoi(klucz.substr(0, 4).c_str()), miesiac = std::atoi(klucz.c_str() + 4);
  if (miesiac < 1 || miesiac > 12) {
    Niepowodzenie("Nie można wycofać amortyzacji");
    return false;
  }
  if (!Pytanie("Stan środków trwałych będzie przywrócony wg. stanu: " + opis + " " + kCrLf + kCrLf +
               "Zaksięgowane - a wycofane w tej opcji odpisy amortyzacyjne należy usunąć w oknie Dokumenty → Dziennik." + kCrLf +
               kCrLf + "Czy wycofać amortyzację?"))
    return true;
  // The later years' asset tables are emptied: only when the user agrees, naming them.
  const std::vector<int> pozniejsze = PunktyPrzywracania::lataPozniejsze(rok);
  if (!pozniejsze.empty()) {
    std::string lata;
    for (int r : pozniejsze) lata += (lata.empty() ? "" : ", ") + std::to_string(r);
    if (!Pytanie("Wycofanie amortyzacji usunie środki trwałe, ich dokumenty i odpisy amortyzacyjne " +
                 std::string(pozniejsze.size() > 1 ? "lat: " : "roku ") + lata + "." + kCrLf + kCrLf +
                 "Czy mimo to wycofać amortyzację?"))
      return true;
  }
  if (!SekcjaSieciowa::wejdz(kSekcja, false)) return true;
  try {
    Oczekiwanie czekaj("Trwa wycofywanie amortyzacji");
    // Leaves the section and closes every table, whatever happens.
    PunktyPrzywracania::przywroc(rok, miesiac);
  } catch (const BladWykonania& b) {
    Diagnostyka::raportujBlad(b);
    Niepowodzenie(std::string(b.what()) + kCrLf + kCrLf + "Amortyzacja nie została wycofana; nic nie zostało zmienione.");
    return false;
  }
  Powiadomienie("Wycofano amortyzację do punktu: " + opis);
  return true;
}

namespace {
Rejestracja<WycofywanieAmortyzacji> gWycofywanie("WycofywanieAmortyzacji", "", "Qx", [](Definicja<WycofywanieAmortyzacji>& d) {
  d.konstruktor([](Argumenty) {
     auto o = std::make_shared<WycofywanieAmortyzacji>();
     o->init();
     return o;
   }).metoda("wycofajAmortyzacje", &WycofywanieAmortyzacji::wycofajAmortyzacje);
});
}  // namespace
