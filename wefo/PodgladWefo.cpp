/*
 * Runs a modal preview of one sales document, from opening it to the caller's completion block.
 * init reads the stored state, picks or builds the XML file, fills the window and stays in the
 * event loop; its refusals leave through zakoncz. The buttons then work on the same document key
 * and the same cXmlFileName: wyslij hands the file over and goes straight on to potwierdz, which
 * updates the fields and sets the buttons again. cWefoReferenceNumber is the shared state that
 * decides which actions are open, and lRemoveXmlFile decides whether the file goes with the
 * window.
 */
#include "PodgladWefo.h"

#include "KlientWefo.h"
#include "Wefo.h"
#include "WefoQr.h"
#include "WizualizacjaFaktury.h"
#include "WysylkaWefo.h"
#include "invoice/FA_VAT.h"
#include "platform/Funkcje.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/pliki/Pliki.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/Zegar.h"
#include "platform/xml/XmlDocument.h"

namespace fs = std::filesystem;

namespace {
constexpr char kCRLF[] = "\r\n";
// Step from one button to the next: a width of 100 and a gap of 10.
constexpr int kPrzycisk = 110;

// An empty name, a missing file and a directory all read as empty text, which init treats as
// nothing to hash. The error_code keeps the check itself from throwing.
std::string tekstPliku(const std::string& plik) {
  std::error_code ec;
  if (plik.empty() || !fs::is_regular_file(plik, ec)) return "";
  return WczytajPlikBinarnie(plik, XmlDocument::MaksRozmiar);
}
}  // namespace

PodgladWefo::PodgladWefo() : OknoModalne(nullptr, Rozmiar{1180, 780}, "Wefo") { klasaRdzenia_ = "PodgladWefo"; }

// Covers an object that dies without destroy() having run, as when building the window throws
// after the XML was written. destroy() clears the name, so the file is not deleted twice.
PodgladWefo::~PodgladWefo() {
  if (lRemoveXmlFile && !cXmlFileName.empty()) DELETEFILE(cXmlFileName);
}

void PodgladWefo::zakoncz() {
  if (zakonczony_) return;
  // Set before the block is evaluated, so a block that leads back here does not run a second time.
  zakonczony_ = true;
  if (bBlokPonowienia) Eval(bBlokPonowienia);
}

void PodgladWefo::init(int rok, const std::string& symbol, int miesiac, int numer, BlokPtr blok) {
  nRok = rok;
  cSymbol = symbol;
  nMiesiac = miesiac;
  nNumer = numer;
  bBlokPonowienia = std::move(blok);
  lRemoveXmlFile = false;
  dDataFakt = Data();
  cWefoHash.clear();
  cWefoTyp.clear();
  // An empty symbol ends without a message, but the block still runs.
  if (AllTrim(cSymbol).empty()) return zakoncz();
  cSymbol = SymbolDokumentu(cSymbol);
  bool znany = false;
  // The comparison is exact, so the symbol goes through SymbolDokumentu first; the same form is
  // then used in the document key.
  for (const auto& s : Podziel(WysylkaWefo::Symbole, "|")) znany = znany || s == cSymbol;
  if (!znany) {
    Niepowodzenie("Utworzenie faktury Wefo nie jest możliwe dla dokumentu: " + AllTrim(cSymbol));
    return zakoncz();
  }
  const KluczDokumentu k{nRok, cSymbol, nMiesiac, nNumer};
  auto s = WysylkaWefo::stan(k);
  if (!s) {
    Niepowodzenie("Nie można odnaleźć dokumentu");
    return zakoncz();
  }
  cFaktura = AllTrim(s->faktura);
  cReferenceNumber = AllTrim(s->refNum);
  cSessionNumber = AllTrim(s->sesRef);
  cWefoReferenceNumber = AllTrim(s->wefoRef);
  cWefoHash = AllTrim(s->wefoHash);
  cWefoTyp = AllTrim(s->wefoTyp);
  if (auto f = FakturySprzedazy::wczytaj(k)) dDataFakt = f->dataFaktury;
  if (cFaktura.empty()) {
    Niepowodzenie("Brak numeru faktury");
    return zakoncz();
  }
  // The invoice number names the temporary file only as a plain name in the run's own folder.
  cPlik = PlikWFolderze(GETTEMPFOLDER(), NORMALIZUJNAZWEPLIKU(cFaktura) + ".xml").string();
  // A number or hash from the table names a file only once it passes its check.
  std::error_code ec;
  // The copy under the number wins if its file is there, then the one under the hash, and only
  // then is the XML built. A valid number whose file is gone falls through to the hash, and a hash
  // that plikHash rejects with BladWykonania is reported and falls through to building.
  if (Wefo::poprawnyNumerWefo(cWefoReferenceNumber) && fs::is_regular_file(Wefo::plikNumeru(cWefoReferenceNumber), ec)) {
    cXmlFileName = Wefo::plikNumeru(cWefoReferenceNumber).string();
  } else if (!cWefoHash.empty() && [&] {
               try {
                 cXmlFileName = Wefo::plikHash(cWefoHash).string();
                 return true;
               } catch (const BladWykonania& e) {
                 Diagnostyka::raportujBlad(e);
                 return false;
               }
             }()) {
  } else {
    auto fa = WysylkaWefo::stworz(k);
    if (!fa) return zakoncz();
    fa->zapisz(cPlik);
    cXmlFileName = cPlik;
    // Raised in this branch alone: the kept copies must survive the window, the file built for it
    // must not.
    lRemoveXmlFile = true;
  }
  const std::string xml = tekstPliku(cXmlFileName);
  // Computed from the text being shown, not taken from the stored cWefoHash. Empty text gives an
  // empty hash rather than the hash of nothing; the value fills the hash field and goes into the
  // QR content.
  cHash = xml.empty() ? "" : FA_VAT::obliczHash(xml);

  maxButton = true;
  create();
  auto* da = drawingArea();
  oPanel = Nowy<Ramka>(da, Punkt{0, 0}, Rozmiar{790, 100});
  oPanel->create();
  // Makes a caption and a disabled field beside it. The field is returned because potwierdz writes
  // new results into some of them later.
  auto pole = [&](const char* etykieta, Punkt pn, Punkt pp, int szer, const std::string& tresc) {
    Nowy<Napis>(oPanel.get(), pn, etykieta)->create();
    auto p = Nowy<PoleTekstowe>(oPanel.get(), pp, Rozmiar{szer, 20});
    p->etykieta = etykieta;
    p->tabStop = false;
    p->create();
    p->UstawDana(Wartosc(tresc));
    p->disable();
    return p;
  };
  oReferenceNumber = pole("Numer referencyjny", {10, 70}, {120, 70}, 240, cReferenceNumber);
  oWefoReferenceNumber = pole("Numer Wefo", {390, 70}, {480, 70}, 300, cWefoReferenceNumber);
  oProcessingCode = pole("Kod rezultatu", {10, 40}, {120, 40}, 240, AllTrim(s->wefoKod));
  oHash = pole("Skrót", {390, 40}, {480, 40}, 300, cHash);
  oProcessingDescription = pole("Opis", {10, 10}, {120, 10}, 660, AllTrim(s->wefoOpis));
  // Captions, actions and aPrzycisk are matched by position, in the order of PrzyciskPodgladu; a
  // change in one has to be made in all of them.
  const std::pair<const char*, ikony::Ikona> przyciski[] = {
      {"Zapisz", ikony::Wczytaj}, {"Wyślij", ikony::Wyslij}, {"Potwierdź", ikony::Odswiez}, {"UPO", ikony::Kolumna}, {"Anuluj", ikony::Anuluj}};
  const std::function<void()> akcje[] = {[this] { zapisz(); }, [this] { wyslij(); }, [this] { potwierdz(); }, [this] { upo(); },
                                         [this] { destroy(); }};
  for (size_t i = 0; i < 5; ++i) {
    aPrzycisk[i] = Nowy<PrzyciskZIkona>(da, Punkt{0, 10}, Rozmiar{100, 25}, przyciski[i].first, Wartosc(przyciski[i].second));
    aPrzycisk[i]->ustawSlot("activate", zdarzenie(std::string("Podgląd Wefo: ") + przyciski[i].first, akcje[i]));
    aPrzycisk[i]->create();
  }
  aPrzycisk[PrzyciskAnuluj]->ustawSkrotKlawiszowy(klawisz::Esc);
  odswiezPrzyciski();

  // The visualisation is rendered here; a page that cannot be made leaves the XML text to read.
  try {
    oWefoWizualizacja = std::make_shared<WefoWizualizacja>();
    // The desktop's view shows the page; headless it is only rendered.
    oWefoWizualizacja->pokaz = [](const fs::path& p) {
      if (auto* w = BiezacyWidokOkien()) w->pokazPodgladPdf(p.string(), "Podgląd faktury Wefo");
    };
    odswiezPodglad();
    // An empty path means that no page came out, which is handled like an exception: the view is
    // dropped and the XML text takes its place.
    if (oWefoWizualizacja->sciezka().empty()) oWefoWizualizacja.reset();
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
    oWefoWizualizacja.reset();
  }
  if (!oWefoWizualizacja) {
    oXML = Nowy<PoleOpisu>(da, Punkt{10, 45}, Rozmiar{100, 100});
    oXML->etykieta = "XML";
    oXML->create();
    oXML->UstawDana(Wartosc(xml));
    oXML->disable();
  }
  // The buttons were all created at the same point and the panel at the origin; this call gives
  // them their real places before the window is shown.
  drawingAreaResize();
  stanRamki = 2;
  show();
  // odswiezPrzyciski does not touch this button, so it can take the focus whatever state the
  // document is in.
  aPrzycisk[PrzyciskZapisz]->setInputFocus();
  EVENTLOOP(*this);
}

void PodgladWefo::destroy() {
  if (lRemoveXmlFile && !cXmlFileName.empty()) {
    DELETEFILE(cXmlFileName);
    cXmlFileName.clear();
  }
  if (oWefoWizualizacja) oWefoWizualizacja->destroy();
  if (status() == 1) OknoModalne::destroy();
  // Last, so that the block runs when the temporary file and the view are already gone.
  zakoncz();
}

void PodgladWefo::drawingAreaResize() {
  const Rozmiar r = drawingAreaCurrentSize();
  const Rozmiar p = oPanel ? oPanel->currentSize() : Rozmiar{790, 100};
  if (oPanel) oPanel->setPos({(r.szer - p.szer) / 2, r.wys - p.wys - 10});
  // In an area 780 high with a panel of 100 the text gets 615: it spans 45 to 660, and the panel
  // starts at 670.
  if (oXML) oXML->setSize({r.szer - 20, r.wys - p.wys - 65});
  const int n = 5;
  for (int i = 0; i < n; ++i)
    if (aPrzycisk[i]) aPrzycisk[i]->setPos({(r.szer - n * kPrzycisk - 10) / 2 + i * kPrzycisk, 10});
}

// Without any reference only sending is open of the three; with a reference but no number, sending
// and confirming; once there is a number, only the receipt. Saving and cancelling are left alone.
void PodgladWefo::odswiezPrzyciski() {
  const bool numer = !cWefoReferenceNumber.empty(), wyslana = !cReferenceNumber.empty();
  auto ustaw = [](const std::shared_ptr<PrzyciskZIkona>& b, bool tak) {
    if (!b) return;
    if (tak) b->enable();
    else b->disable();
  };
  ustaw(aPrzycisk[PrzyciskWyslij], !numer);
  ustaw(aPrzycisk[PrzyciskPotwierdz], !numer && wyslana);
  ustaw(aPrzycisk[PrzyciskUpo], numer);
}

void PodgladWefo::odswiezPodglad() {
  if (!oWefoWizualizacja) return;
  WefoQr qr(KluczDokumentu{nRok, cSymbol, nMiesiac, nNumer}, "", cHash);
  // An invoice marked OFF is titled OFFLINE only until it has a number; after that the number is
  // shown.
  const std::string numer = cWefoReferenceNumber.empty() && cWefoTyp == "OFF" ? "OFFLINE" : cWefoReferenceNumber;
  oWefoWizualizacja->showWefoInvoice(cXmlFileName, numer, qr.content());
}

bool PodgladWefo::zapisz() {
  Dialogi::WyborPliku w;
  w.tytul = "Zapisz fakturę Wefo do pliku...";
  w.zapis = true;
  w.rozszerzenie = "xml";
  w.filtr = "Faktura Wefo (*.xml)";
  w.wzorzec = "*.xml";
  // Without a number the proposal is the temporary file's path built from the invoice number.
  w.proponowana = cWefoReferenceNumber.empty() ? cPlik : cWefoReferenceNumber + ".xml";
  auto cel = OknoWyboruPliku(w);
  if (!cel) return false;
  if (!PREPAREFILEFORWRITING(*cel)) return false;
  std::error_code ec;
  if (cXmlFileName.empty() || !fs::is_regular_file(cXmlFileName, ec)) return false;
  // Copies the file itself, so the saved XML is the one that wyslij would send, byte for byte.
  return COPYFILE(cXmlFileName, *cel);
}

// The checks that need no connection come first, then the sign-in, then the question; a refusal at
// any of them leaves the window's references as they were.
void PodgladWefo::wyslij() {
  if (!FunkcjeWefo::wlaczony()) {
    Niepowodzenie(WysylkaWefo::Wylaczone);
    return;
  }
  if (!FunkcjeWefo::obowiazuje(dDataFakt)) {
    Niepowodzenie("Data przystąpienia do Wefo " + FunkcjeWefo::dataObowiazku().dtoc() +
                  " jest późniejsza niż data faktury. Ustawienie to możesz zmienić w Firma → Dane firmy… → E-faktury (polecenie: "
                  "firma zmien WEFO_DATA=DD.MM.RRRR).");
    return;
  }
  // A future date is a warning and not a refusal: the user may still go on.
  if (dDataFakt > Zegar::dzis() &&
      !Pytanie(std::string("Data wystawienia faktury wskazuje na dzień przyszły.") + kCRLF + kCRLF +
               "Zgodnie z zasadami Wefo wysyłka takiego dokumentu zakończy się błędem." + kCRLF + kCRLF + "Czy chcesz kontynuować?"))
    return;
  if (!KlientWefo::obiekt()) {
    Niepowodzenie(KlientWefo::Niedostepny);
    return;
  }
  if (!KlientWefo::wyslij("ensureAuthenticated").logicznaLub(false)) return;
  const KluczDokumentu k{nRok, cSymbol, nMiesiac, nNumer};
  // A document the system has taken is not sent again without the warning of a double registration.
  auto s = WysylkaWefo::stan(k);
  // The state is read again here because it may have changed since the window opened. With no
  // stored state the ordinary question is asked.
  const std::string ponownie = s ? WysylkaWefo::pytanieOPonowneWyslanie(*s) : "";
  if (!Pytanie(!ponownie.empty() ? ponownie
                                 : "Czy chcesz wysłać fakturę " + cFaktura + " do Wefo (" + KlientWefo::opisSrodowiska() + ")?"))
    return;
  // Lives to the end of the method, so the waiting notice spans the confirmation as well.
  Oczekiwanie czekaj("Trwa wysyłanie faktury do Wefo...");
  auto r = WysylkaWefo::wyslij(k, cXmlFileName);
  if (!r) return;
  // Kept in the window so that a later press of the confirm button, which passes no references,
  // asks about this sending.
  cSessionNumber = r->sesja;
  cReferenceNumber = r->faktura;
  oReferenceNumber->UstawDana(Wartosc(cReferenceNumber));
  potwierdz(r->sesja, r->faktura);
}

void PodgladWefo::potwierdz(std::optional<std::string> sesja, std::optional<std::string> faktura) {
  const std::string s = AllTrim(sesja.value_or(cSessionNumber));
  // Called without arguments, the invoice reference comes from the field on the window, and from
  // the member only when there is no field; the session has no field and comes from the member.
  const std::string f = AllTrim(faktura.value_or(oReferenceNumber ? oReferenceNumber->PobierzDana().tekstLub("") : cReferenceNumber));
  // The references are checked (and told) before any sign-in is asked for.
  auto p = WysylkaWefo::potwierdz({nRok, cSymbol, nMiesiac, nNumer}, cXmlFileName, s, f);
  if (!p) return;
  // An empty answer keeps the number already held. A new one is drawn into the page, so the view
  // has to be rendered again.
  if (!p->numer.empty()) {
    cWefoReferenceNumber = p->numer;
    odswiezPodglad();
  }
  oWefoReferenceNumber->UstawDana(Wartosc(cWefoReferenceNumber));
  // Code 0 stands for no result yet: the field stays empty, and the last of the three messages
  // below is chosen unless there is a number.
  oProcessingCode->UstawDana(Wartosc(p->kod == 0 ? std::string() : WysylkaWefo::kod3(p->kod)));
  oProcessingDescription->UstawDana(Wartosc(p->opis));
  if (!cWefoReferenceNumber.empty())
    Powiadomienie("Faktura " + cFaktura + " została wysłana do Wefo i oznaczona numerem: " + kCRLF + kCRLF + cWefoReferenceNumber);
  else if (p->kod != 0)
    Powiadomienie("Faktura " + cFaktura + " została wysłana do Wefo ale nie jest potwierdzona." + kCRLF + kCRLF + "[" +
                  WysylkaWefo::kod3(p->kod) + "] " + p->opis);
  else
    Powiadomienie("Faktura " + cFaktura + " została wysłana do Wefo ale nie jest jeszcze potwierdzona.");
  // After the number has been taken over, since the buttons depend on it.
  odswiezPrzyciski();
}

void PodgladWefo::upo() {
  if (cWefoReferenceNumber.empty()) {
    Niepowodzenie("Brak numeru Wefo");
    return;
  }
  // The references of the stored document, not the window's.
  if (auto s = WysylkaWefo::stan({nRok, cSymbol, nMiesiac, nNumer})) WysylkaWefo::upo(AllTrim(s->sesRef), AllTrim(s->refNum));
}

namespace {
Rejestracja<PodgladWefo> rPodglad("PodgladWefo", "OknoModalne", "Wefo", [](Definicja<PodgladWefo>& d) {
  using P = PodgladWefo;
  // Arguments in order: year, symbol, month, number, block. A fifth argument that is not a block
  // counts as none. Because init holds the loop, the object is handed back only after the window
  // has closed.
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<P>();
     const Wartosc& b = arg(a, 4);
     o->init(arg(a, 0).calkowitaLub(0), arg(a, 1).tekstLub(""), arg(a, 2).calkowitaLub(0), arg(a, 3).calkowitaLub(0),
             b.jestBlok() ? b.blok() : nullptr);
     return o;
   })
      .metoda("zapisz", &P::zapisz)
      .metoda("wyslij", &P::wyslij)
      .metoda("potwierdz", &P::potwierdz)
      .metoda("upo", &P::upo)
      .metoda("odswiezPodglad", &P::odswiezPodglad, odpowiadaSoba)
      .metoda("odswiezPrzyciski", &P::odswiezPrzyciski);
});
}  // namespace
