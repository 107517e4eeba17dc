#include "ImportXml.h"

#include <algorithm>
#include <filesystem>

#include "PlikFakturownia.h"
#include "PlikOptima.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "PlikSage.h"
#include "PlikWapro.h"
#include "PlikRaks.h"
#include "PlikSkyShop.h"
#include "PlikXml01.h"
#include "RamkaCzytnika.h"
#include "platform/Funkcje.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/pliki/Pliki.h"
#include "platform/vuvaroza/NIP.h"
#include "wefo/Wefo.h"
#include "wefo/invoice/FA_VAT.h"

namespace fs = std::filesystem;

namespace ImportXml {

namespace {

// The common driver of a reader of the document family.
template <class Czytnik>
long czytnikiem(PlanImportowania& okno, const XmlDocument& xml) {
  Czytnik c(xml);
  if (c.aDokumenty.empty()) return 0;
  RamkaCzytnika r(okno);
  if (!okno.WorkSpace) return 0;  // the table could not be opened; the user was told
  return ZapiszDokumentyXml(r, c.aDokumenty, Czytnik::kZasady);
}

const std::vector<Format> kFormaty = {
    {"JPK", "JPK", Otwarcie::Jpk},
    {"Faktura", "e-faktura", Otwarcie::Wefo},
    {"invoice", "XML programu SkyShop", Otwarcie::Xml, &importujSkyShop},
    {"invoices", "XML programu Fakturownia", Otwarcie::Xml, &importujFakturownia},
    {"FormatXML", "XML programu Sage Symfonia", Otwarcie::Xml, &czytnikiem<PlikSage>},
    {"ROOT", "XML programu Comarch ERP Optima", Otwarcie::Xml, &importujOptima},
    {"RAKS", "XML programu RAKS", Otwarcie::Xml, &czytnikiem<PlikRaks>},
    {"RAKS_R3", "XML programu RAKS R3", Otwarcie::Xml, &czytnikiem<PlikRaksR3>},
    {"MAGIK_EKSPORT", "XML programu WAPRO", Otwarcie::Xml, &importujWapro, &PlikWapro::contentManipulate},
    {"Document-Invoice", "EDI INVOIC (XML)", Otwarcie::Xml, &importujINVOIC_XML},
    {"DocumentElement", "XML faktur (DocumentElement)", Otwarcie::Xml, &czytnikiem<PlikXml01>},
};

// The host's JPK class; none when this program has no JPK module that reads files.
Klasa* klasaJpk() {
  Klasa* k = Rejestr::instancja().klasa("JPK");
  const MetodaKlasy* m = k ? k->metodaKlasy("wczytajZPliku") : nullptr;
  return m && *m ? k : nullptr;
}

// The JPK object of a file; none when the class cannot read it.
ObiektPtr jpkZPliku(Klasa& k, const std::string& plik) {
  const Wartosc a[] = {Wartosc(plik), Wartosc(true)};
  Wartosc o = k.wyslij("wczytajZPliku", a);
  return o.jestObiekt() ? o.obiekt() : nullptr;
}

// The kept copy of an accepted e-invoice: the file under its number in the
// company's "Wefo" folder. A stored invoice of that number is never
// replaced by another file: it is the one the system issued. Empty when
// the copy is there, else why not.
std::string zachowajKopie(const std::string& plik, const std::string& numer) {
  std::error_code ec;
  const fs::path cel = Wefo::plikNumeru(numer);
  try {
    fs::create_directories(cel.parent_path(), ec);
    if (fs::exists(cel, ec)) {
      if (fs::equivalent(plik, cel, ec)) return {};
      if (WczytajPlikBinarnie(cel, XmlDocument::MaksRozmiar) == WczytajPlikBinarnie(plik, XmlDocument::MaksRozmiar)) return {};
      return "W folderze " + cel.parent_path().string() + " jest już inny plik faktury o numerze Wefo " + numer + ".\r\n\r\nPlik " +
             plik + " nie został zaimportowany.";
    }
    ZapiszPlikAtomowo(cel, WczytajPlikBinarnie(plik, XmlDocument::MaksRozmiar));
    return {};
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
  }
  return "Nie można zapisać kopii faktury " + numer + " w folderze " + cel.parent_path().string() +
         ".\r\n\r\nFaktura nie została zaimportowana. Sprawdź, czy folder jest dostępny do zapisu.";
}

// A received invoice file under any name: an office gets invoices by e-mail
// and renames them. The number and the day the system accepted the invoice
// come from the name when it holds a checked number; the copy is kept only
// then. Without one the invoice is staged as one outside the system.
long fakturaWefo(PlanImportowania& okno, const std::string& plik) {
  std::string powod;
  auto f = FA_VAT::otrzymana(plik, &powod);
  if (!f) {
    Niepowodzenie(powod);
    return 0;
  }
  std::string numer, data;
  if (Wefo::numerZNazwyPliku(plik, numer, data))
    if (const std::string blad = zachowajKopie(plik, numer); !blad.empty()) {
      Niepowodzenie(blad);
      return 0;
    }
  return importujWefo(okno, *f, numer, data);
}

// The NIPs of an invoice's parties: seller, buyer and the third parties.
std::vector<std::string> nipyStron(const FA_VAT& f) {
  std::vector<std::string> w;
  if (!f.oXml) return w;
  auto faktura = f.oXml->selectSingleNode("/Faktura");
  if (!faktura) return w;
  for (const char* podmiot : {"/Podmiot1", "/Podmiot2", "/Podmiot3"})
    for (const auto& e : faktura->select(podmiot)) {
      for (const char* pole : {"/DaneIdentyfikacyjne/NIP", "/DaneIdentyfikacyjne/NrVatUE"}) {
        const std::string nip = NIP::normalizuj(e->selectTextValue(pole));
        if (!nip.empty()) w.push_back(nip);
      }
    }
  return w;
}

DokumentImportu dokument(const Wartosc& w) { return w.jestTablica() ? w.tablica() : DokumentImportu{}; }

}  // namespace

const std::vector<Format>& formaty() { return kFormaty; }

long importuj(PlanImportowania& okno, const std::string& cPlik) {
  Klasa* jpk = klasaJpk();
  // An e-invoice goes to its reader at once: the reader refuses a file
  // larger than any invoice before parsing it.
  const std::string korzen = XmlDocument::getRootElementName(cPlik);
  for (const Format& f : kFormaty)
    if (korzen == f.korzen && f.otwarcie == Otwarcie::Wefo) return fakturaWefo(okno, cPlik);
  // Whatever reads the file afterwards (the host's JPK class too) gets a
  // file the safe parser took whole.
  XmlDocument doc;
  try {
    doc.load(cPlik);
  } catch (const BladXml& e) {
    Niepowodzenie("Nie można zaimportować pliku " + cPlik + ".\r\n\r\n" + e.what());
    return 0;
  }
  for (const Format& f : kFormaty) {
    if (korzen != f.korzen) continue;
    if (f.otwarcie == Otwarcie::Jpk) {
      if (!jpk) {
        Niepowodzenie("Moduł JPK nie jest dostępny w tym programie.");
        return 0;
      }
      auto o = jpkZPliku(*jpk, cPlik);
      return o ? importujJpk(okno, *o) : 0;
    }
    if (!f.sterownik) {
      Niepowodzenie(std::string("Odczyt plików ") + f.nazwa + " nie jest jeszcze dostępny w tym programie.\n\n" + cPlik);
      return 0;
    }
    if (!f.filtr) return f.sterownik(okno, doc);
    XmlDocument filtrowany;
    try {
      filtrowany.load(cPlik, std::nullopt, f.filtr);
    } catch (const BladXml& e) {
      // A cut inside a comment or CDATA section may leave text that no longer parses.
      Niepowodzenie("Nie można zaimportować pliku " + cPlik + ".\r\n\r\n" + e.what());
      return 0;
    }
    return f.sterownik(okno, filtrowany);
  }

  // No root name matched: the JPK class, then the e-invoice forms, then every driver.
  if (jpk)
    if (auto o = jpkZPliku(*jpk, cPlik)) return importujJpk(okno, *o);
  {
    std::string powod;
    // Not named by a checked number: staged without one, and not kept.
    if (auto f = FA_VAT::otrzymana(cPlik, &powod)) return importujWefo(okno, *f, "", "");
  }
  long n = 0;
  for (const Format& f : kFormaty)
    if (f.otwarcie == Otwarcie::Xml && f.sterownik) n += f.sterownik(okno, doc);
  if (n == 0)
    Niepowodzenie("Nie rozpoznano formatu pliku XML\r\n\r\n" + cPlik + "\r\n\r\nElement główny „" + korzen +
                  "” nie należy do żadnego z formatów, które program importuje.");
  return n;
}

long importujWefo(PlanImportowania& okno, FA_VAT& formularz, const std::string& cNumer, const std::string& cData,
                  const PolaDodatkowe& pola) {
  const ListaImportu lista = formularz.importuj(cNumer, cData);
  // An invoice naming the company as no party (sent to it by mistake, or a
  // copy of another's) is staged, but entered only when the user says so.
  const std::string nipFirmy = NIP::normalizuj(UstawieniaFirmyRoku::wczytaj().nipFirmy);
  const auto strony = nipyStron(formularz);
  if (nipFirmy.empty() || lista.empty() || std::find(strony.begin(), strony.end(), nipFirmy) != strony.end())
    return zapiszListe(okno, lista, pola);
  std::string numer;
  for (const Wartosc& p : lista.front())
    if (p.jestTablica() && p.tablica().size() >= 2 && RownyBezWielkosci(p.tablica()[0].tekstLub(""), "NUMER_DOK"))
      numer = AllTrim(p.tablica()[1].tekstLub(""));
  const std::string powod = "Firma (NIP " + nipFirmy + ") nie jest ani sprzedawcą, ani nabywcą faktury " +
                            (numer.empty() ? std::string("bez numeru") : numer) + ".";
  PolaDodatkowe z = pola;
  z.push_back({"ZASTRZEZ", Wartosc(powod)});
  const long n = zapiszListe(okno, lista, z);
  if (n > 0) okno.uwagaImportu(powod + " Zaimportowano ją, ale zostanie wprowadzona dopiero po potwierdzeniu.");
  return n;
}

long importujJpk(PlanImportowania& okno, Obiekt& oJpk) {
  const Wartosc w = oJpk.wyslij("importuj");
  ListaImportu lista;
  if (w.jestTablica())
    for (const Wartosc& d : w.tablica()) lista.push_back(dokument(d));
  return zapiszListe(okno, lista);
}

long zapiszListe(PlanImportowania& okno, const ListaImportu& lista, const PolaDodatkowe& pola) {
  if (okno.WorkSpace) okno.WorkSpace->wybierz();
  if (lista.empty()) return 0;
  RamkaCzytnika r(okno);
  if (!okno.WorkSpace) return 0;
  auto para = [](const Wartosc& p, std::string& nazwa, Wartosc& wartosc) {
    if (!p.jestTablica() || p.tablica().size() < 2 || !p.tablica()[0].jestTekst()) return false;
    nazwa = p.tablica()[0].tekst();
    wartosc = p.tablica()[1];
    return true;
  };
  for (const DokumentImportu& d : lista) {
    // The row's key: the last number and partner the document names.
    std::string numer, kontrahent, nazwa;
    Wartosc w;
    for (const Wartosc& p : d) {
      if (!para(p, nazwa, w)) continue;
      if (RownyBezWielkosci(nazwa, "NUMER_DOK")) numer = w.tekstLub("");
      if (RownyBezWielkosci(nazwa, "NAZWA_SKR")) kontrahent = w.tekstLub("");
    }
    r.wiersz(numer, kontrahent, [&] {
      for (const Wartosc& p : d)
        if (para(p, nazwa, w) && !w.nil()) okno.fieldPut(nazwa, w);
      for (const auto& [n, v] : pola)
        if (!v.pusta()) okno.fieldPut(n, v);
    });
  }
  return r.ile();
}

}  // namespace ImportXml

long PlanImportowania::importujXml(const std::string& cPlik) { return ImportXml::importuj(*this, cPlik); }

long PlanImportowania::importujWefo(const std::string& cPlik, const std::string& cNumer, const std::string& cData,
                                    const std::vector<std::pair<std::string, Wartosc>>& aPola) {
  std::string powod;
  auto f = FA_VAT::otrzymana(cPlik, &powod);
  if (!f) {
    // A file that is no invoice we read is the caller's to attach as any other.
    if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc(powod));
    return 0;
  }
  // Only a checked number reaches the row; the date goes with it.
  const bool numer = Wefo::poprawnyNumerWefo(cNumer);
  return ImportXml::importujWefo(*this, *f, numer ? cNumer : "", numer ? cData : "", aPola);
}
