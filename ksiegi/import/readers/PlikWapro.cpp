#include "PlikWapro.h"

#include "RamkaCzytnika.h"
#include "ksiegi/entry/OpcjeWpisu.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/NIP.h"

using namespace czytanie;

const ZasadyRodziny PlikWapro::kZasady = {.wapro = true};

namespace {

// The texts the pre-filter cuts out, in the order they are cut: where a
// container held only elements cut earlier, it is an empty pair by the time
// its own text comes (PODZIELONA_PLATNOSC after PP, POLA_DODATKOWE after the
// extra fields' names and values).
std::vector<std::string> literalyFiltra() {
  std::vector<std::string> l = {
      // documents, their lines, settlements and payments
      "<RODZAJ_DOKUMENTU>H</RODZAJ_DOKUMENTU>", "<NR_DOK_ORYG/>", "<ID_DOKUMENTU_ORYG/>", "<DOK_ZBIOR>0</DOK_ZBIOR>",
      "<ID_KONTRAHENTA_JST>0</ID_KONTRAHENTA_JST>", "<ID_MAGAZYNU>1</ID_MAGAZYNU>", "<SYMBOL_MAGAZYNU>MG</SYMBOL_MAGAZYNU>",
      "<ID_ROZRACHUNKU>0</ID_ROZRACHUNKU>", "<OPIS/>", "<SYM_WAL>PLN</SYM_WAL>", "<NR_VUVAROZA/>", "<ID_KASY>0</ID_KASY>",
      "<SYMBOL_KASY/>", "<ID_RACHUNKU>0</ID_RACHUNKU>", "<TYP_PLATNIKA/>", "<CZY_DOKUMENT_KOREKTY>0</CZY_DOKUMENT_KOREKTY>",
      "<WYROZNIK/>", "<CZY_FAKTURA_ZALICZKOWA>0</CZY_FAKTURA_ZALICZKOWA>", "<CZY_FAKTURA_KONCOWA>0</CZY_FAKTURA_KONCOWA>",
      "<CZY_KOREKTA_FZAL>0</CZY_KOREKTA_FZAL>", "<CZY_KOREKTA_FZAL_KONCOWEJ>0</CZY_KOREKTA_FZAL_KONCOWEJ>",
      "<CZY_FZAL_100_PROCENT_BEZ_WZ>0</CZY_FZAL_100_PROCENT_BEZ_WZ>", "<CZY_FZAL_100_PROCENT_Z_WZ>0</CZY_FZAL_100_PROCENT_Z_WZ>",
      "<POTWIERDZONY_UE>0</POTWIERDZONY_UE>", "<CZY_FISKALNY>0</CZY_FISKALNY>", "<ID_FORMY_PLAT>1</ID_FORMY_PLAT>",
      "<CZY_POZ_KOSZTOWE_BAZOWE>0</CZY_POZ_KOSZTOWE_BAZOWE>", "<TROJSTRONNY_UE>0</TROJSTRONNY_UE>", "<WEWNETRZNY>0</WEWNETRZNY>",
      "<MP>0</MP>", "<METODA_KASOWA>0</METODA_KASOWA>", "<ODWROTNY>0</ODWROTNY>", "<ZALICZKA_ODROCZONA>0</ZALICZKA_ODROCZONA>",
      "<FAKTURA_DO_PARAGONU>0</FAKTURA_DO_PARAGONU>", "<PARAGON_DO_FAKTURY>0</PARAGON_DO_FAKTURY>", "<PODLEGA_PP>0</PODLEGA_PP>",
      "<PP>0</PP>", "<PP_NR_FAKTURY/>", "<PP_NIP/>", "<PP_KW_VAT_K>.00</PP_KW_VAT_K>", "<PP_KW_VAT_R>.00</PP_KW_VAT_R>",
      "<PODZIELONA_PLATNOSC></PODZIELONA_PLATNOSC>", "<RODZAJ_TRANSAKCJI_HANDLOWEJ/>", "<NETTO_SPRZEDAZY>.0000</NETTO_SPRZEDAZY>",
      "<BRUTTO_SPRZEDAZY>.0000</BRUTTO_SPRZEDAZY>", "<NETTO_SPRZEDAZY_WALUTA>.0000</NETTO_SPRZEDAZY_WALUTA>",
      "<BRUTTO_SPRZEDAZY_WALUTA>.0000</BRUTTO_SPRZEDAZY_WALUTA>", "<NETTO_ZAKUPU>.0000</NETTO_ZAKUPU>",
      "<BRUTTO_ZAKUPU>.0000</BRUTTO_ZAKUPU>",
      "<SUMA_NETTO_POZYCJI_FAKTURY_ZALICZKOWEJ>.0000</SUMA_NETTO_POZYCJI_FAKTURY_ZALICZKOWEJ>",
      "<SUMA_NETTO_POZ_FZAL_WAL>.0000</SUMA_NETTO_POZ_FZAL_WAL>", "<KW_ROZRACH>.0000</KW_ROZRACH>",
      "<KW_ROZRACH_W>.0000</KW_ROZRACH_W>", "<KURS_WALUTY>.00000000</KURS_WALUTY>", "<KURS_WALUTY_PZ>.00000000</KURS_WALUTY_PZ>",
      "<NAZWA_POLA/>", "<WARTOSC_POLA/>", "<POLA_DODATKOWE></POLA_DODATKOWE>", "<RODZAJ_POZYCJI>R</RODZAJ_POZYCJI>",
      "<ID_ROZRACHUNKU/>", "<STRONA/>", "<STRONA_ROZRACHUNKU_POWIAZANEGO/>", "<POZYCJA_ZALICZKA>0</POZYCJA_ZALICZKA>",
      "<RODZAJ_KOREKTY>0</RODZAJ_KOREKTY>", "<OPIS_POZYCJI/><KOD_OPERACJI/>", "<NAZWA_OPERACJI_FIN/>",
      "<ID_PLATNIKA>0</ID_PLATNIKA>", "<TYP_DOK_FIN/>", "<SYM_WAL/>", "<POZ_WAL_BAZOWE>0</POZ_WAL_BAZOWE>",
      "<ID_DOK_FIN>0</ID_DOK_FIN>", "<DATA_DOK_FIN>0</DATA_DOK_FIN>", "<TYP_POZ_FIN>0</TYP_POZ_FIN>", "<NUMER_RACHUNKU/>",
      "<NR_DOKF/>", "<ID_URZEDU>0</ID_URZEDU>", "<WARTOSC_ZAKUPU_NETTO>.00</WARTOSC_ZAKUPU_NETTO>",
      "<WARTOSC_ZAKUPU_BRUTTO>.00</WARTOSC_ZAKUPU_BRUTTO>", "<WARTOSC_NETTO>.00</WARTOSC_NETTO>",
      "<WARTOSC_BRUTTO>.00</WARTOSC_BRUTTO>", "<WARTOSC_NETTO_WALUTA>.00</WARTOSC_NETTO_WALUTA>",
      "<WARTOSC_BRUTTO_WALUTA>.00</WARTOSC_BRUTTO_WALUTA>", "<WARTOSC_ZAKUPU_NETTO_WALUTA>.00</WARTOSC_ZAKUPU_NETTO_WALUTA>",
      "<WARTOSC_ZAKUPU_BRUTTO_WALUTA>.00</WARTOSC_ZAKUPU_BRUTTO_WALUTA>",
      "<WARTOSC_NETTO_BEZ_KOSZTOW>.00</WARTOSC_NETTO_BEZ_KOSZTOW>", "<WARTOSC_BRUTTO_BEZ_KOSZTOW>.00</WARTOSC_BRUTTO_BEZ_KOSZTOW>",
      "<WARTOSC_ZAKUPU_MARZA>.00</WARTOSC_ZAKUPU_MARZA>", "<KURS_VAT>1.00000000</KURS_VAT>", "<AKCYZA>0</AKCYZA>",
      "<KWOTA_AKCYZY>.00</KWOTA_AKCYZY>", "<KOD_CN/>", "<NR_DOK_AKCYZY/>", "<DATA_KURSU_VAT>0</DATA_KURSU_VAT>", "<TYP/>",
      "<KOD_KRAJU_STOP/>", "<TRANSAKCJA_TRANSGRANICZNA></TRANSAKCJA_TRANSGRANICZNA>",
      // partners
      "<NAZWA/>", "<NIP/>", "<PESEL/>", "<RODZAJ_EWIDENCJI>1</RODZAJ_EWIDENCJI>", "<VAT_CZYNNY>1</VAT_CZYNNY>",
      "<VAT_CZYNNY>0</VAT_CZYNNY>", "<KOD_POCZTOWY/>", "<MIEJSCOWOSC/>", "<ULICA_LOKAL/>", "<NAZWA_PELNA/>", "<ADRES></ADRES>",
      "<SYMBOL_KRAJU_KONTRAHENTA>PL</SYMBOL_KRAJU_KONTRAHENTA>",
      // "Ogólna" as UTF-8 and as a one-byte Polish code page (Windows-1250 and ISO 8859-2 agree on ó): the
      // filter sees the file's own bytes, and the one that the file does not use can never match in it.
      "<NAZWA_KLASYFIKACJI>Og\xC3\xB3lna</NAZWA_KLASYFIKACJI>", "<NAZWA_KLASYFIKACJI>Og\xF3lna</NAZWA_KLASYFIKACJI>",
      "<NAZWA_GRUPY>Og\xC3\xB3lna</NAZWA_GRUPY>", "<NAZWA_GRUPY>Og\xF3lna</NAZWA_GRUPY>", "<ODBIORCA>1</ODBIORCA>",
      "<ODBIORCA>0</ODBIORCA>", "<DOSTAWCA>1</DOSTAWCA>", "<DOSTAWCA>0</DOSTAWCA>", "<ID_KLASYFIKACJI>1</ID_KLASYFIKACJI>",
      "<ID_GRUPY>1</ID_GRUPY>", "<CZY_KONTRAHENT_UE>0</CZY_KONTRAHENT_UE>", "<RAKS_KOD_KONTRAHENTA/>",
      // articles
      "<ID_ARTYKULU></ID_ARTYKULU>", "<NAZWA_ARTYKULU></NAZWA_ARTYKULU>", "<KOD_KRESKOWY/>", "<RODZAJ_ARTYKULU>T</RODZAJ_ARTYKULU>",
      "<INDEKS_KATALOGOWY></INDEKS_KATALOGOWY>", "<INDEKS_HANDLOWY></INDEKS_HANDLOWY>", "<ID_KATEGORII></ID_KATEGORII>",
      "<NAZWA_KATEGORII></NAZWA_KATEGORII>"};
  // The ten extra fields: their default names, then their empty values in both forms.
  for (int i = 1; i <= 10; ++i) l.push_back("<NAZWA_POLA>pole" + std::to_string(i) + "</NAZWA_POLA>");
  for (int i = 1; i <= 10; ++i) l.push_back("<POLE" + std::to_string(i) + "/>");
  for (int i = 1; i <= 10; ++i) l.push_back("<POLE" + std::to_string(i) + "></POLE" + std::to_string(i) + ">");
  l.push_back("<POLA_DODATKOWE></POLA_DODATKOWE>");
  return l;
}

// The NIPs of the setting, each trimmed.
std::vector<std::string> nipyOpisu(const IniFile& ini) {
  std::vector<std::string> n;
  for (const auto& t : Podziel(StrTran(ini.get(SekcjaImportu, PlikWapro::KluczNIPowOpisu), ";", ","), ","))
    if (!AllTrim(t).empty()) n.push_back(AllTrim(t));
  return n;
}

struct KartaKontrahenta {
  std::string cID, cNazwaSkr, cNIP, cNip_Kod, cKod, cMiasto, cAdres, cNazwaPel;
};

}  // namespace

std::string PlikWapro::contentManipulate(std::string cContent) {
  static const std::vector<std::string> literaly = literalyFiltra();
  for (const auto& l : literaly)
    if (cContent.find(l) != std::string::npos) cContent = StrTran(cContent, l);
  return cContent;
}

Data PlikWapro::parsujDate(std::string_view cSerial) {
  const Liczba n = Val(AllTrim(cSerial));
  if (n.zero() || n < Liczba(0) || n > Liczba(2958465)) return Data();  // none, or past any calendar we keep
  return Data(2002, 12, 31) + static_cast<int>(n.calkowita() - 73782);
}

PlikWaproDokument& PlikWaproDokument::dodajStawkaVat(const XmlElement& s) {
  // WAPRO's description of the format writes the codes in capitals; other writers pass theirs through.
  const std::string kod = Upper(AllTrim(s.selectTextValue("/KOD_VAT")));
  std::string stawka;
  if (kod == "ZW") {
    stawka = "ZWOL";
  } else if (kod == "NP") {
    stawka = "NP";
  } else {
    const Liczba n = Val(kod);
    stawka = n.zero() ? "0" : StrZero(n, 2);
  }
  dodajKwote(s, "/NETTO", "/VAT", stawka);
  return *this;
}

PlikWapro::PlikWapro(const XmlDocument& oXml) : PlikXml(oXml) { wczytaj(); }

void PlikWapro::wczytaj() {
  auto dokumenty = oXML.selectSingleNode("/MAGIK_EKSPORT/DOKUMENTY");
  if (!dokumenty) return;
  IniFile ini;
  ini.load(OpcjeWpisu::PlikUstawien());
  OpcjeWpisu opcje;
  opcje.CzytajZINI(ini);
  const std::string nip = AllTrim(UstawieniaFirmyRoku::wczytaj().nipFirmy);
  bool firma = false;
  for (const auto& n : nipyOpisu(ini)) firma = firma || (!nip.empty() && NIP::normalizuj(n) == NIP::normalizuj(nip));

  std::vector<KartaKontrahenta> kontrahenci;
  if (auto k = oXML.selectSingleNode("/MAGIK_EKSPORT/KARTOTEKA_KONTRAHENTOW"))
    for (const auto& e : k->select("/KONTRAHENT"))
      kontrahenci.push_back({e->selectTextValue("/ID_KONTRAHENTA"), e->selectTextValue("/NAZWA"), e->selectTextValue("/NIP"), "",
                             e->selectTextValue("/KOD_POCZTOWY"), e->selectTextValue("/MIEJSCOWOSC"),
                             e->selectTextValue("/ULICA_LOKAL"), e->selectTextValue("/NAZWA_PELNA")});

  for (const auto& e : dokumenty->select("/DOKUMENT")) {
    auto n = e->selectSingleNode("/NAGLOWEK_DOKUMENTU");
    // A document without a header reads as one whose every element is absent.
    const auto tekst = [&](const char* sciezka) { return n ? n->selectTextValue(sciezka) : std::string(); };
    auto d = std::make_shared<PlikWaproDokument>();
    d->nTyp = 0;
    // "S" a sale, "Z" a purchase, "K" a cost document: WAPRO writes the letter in either case.
    d->lSprzedaz = Upper(AllTrim(tekst("/ZAKUP_SPRZEDAZ"))) == "S";
    const OpcjeWpisuTypu& rodzaj = d->lSprzedaz ? *opcje.oPrzychod : *opcje.oKoszt;
    d->cNumerDok = tekst("/NUMER");
    d->lKorekta = tekst("/CZY_DOKUMENT_KOREKTY") == "1";
    // A date the file does not give is taken from the issue date, and the issue date from nowhere.
    d->dData = parsujDate(tekst("/DATY/DATA_WYSTAWIENIA"));
    if (d->dData.pusta()) aBezDaty.push_back(d->cNumerDok);
    const auto data = [&](const char* sciezka) {
      const Data t = parsujDate(tekst(sciezka));
      return t.pusta() ? d->dData : t;
    };
    d->dDataSprz = data("/DATY/DATA_SPRZEDAZY");
    d->dDataOtrz = data("/DATY/DATA_WPLYWU");
    d->dTerminZaplaty = data("/DATY/TERMIN_PLATNOSCI");
    d->nRejestr = opcje.lImportujVAT ? static_cast<int>(rodzaj.nRejestr.calkowita()) : 0;
    d->nKolumna = opcje.lImportujPKPIR ? FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(rodzaj.nKolumna.calkowita())) : 0;
    d->nTypTransakcji = 0;
    d->cNotatki = AllTrim(tekst("/OPIS"));
    const std::string wyroznik = AllTrim(tekst("/WYROZNIK"));
    if (firma) {
      d->cOpis = wyroznik;
    } else if (!wyroznik.empty()) {
      d->cNotatki += (d->cNotatki.empty() ? "" : ", ") + wyroznik;
    }
    d->cFormaZaplaty = tekst("/FORMA_PLATNOSCI");
    d->cOznaczenieVat = "";
    if (tekst("/METODA_KASOWA") == "1") d->cOznaczenieVat = "MK";
    if (tekst("/FAKTURA_DO_PARAGONU") == "1") d->cOznaczenieVat = "FP";
    const int mpp = PoleTypuTransakcji::mechanizmPodzielonejPlatnosci();
    if (tekst("/PODZIELONA_PLATNOSC/PP") == "1") d->nTypTransakcji = mpp;
    const std::string rodzajTransakcji = tekst("/RODZAJ_TRANSAKCJI_HANDLOWEJ");
    const auto ma = [&](std::string_view kod) { return rodzajTransakcji.find(kod) != std::string::npos; };
    if (ma("MPP")) d->nTypTransakcji = mpp;
    const std::pair<const char*, bool PlikDokument::*> kody[] = {
        {"SW", &PlikDokument::lSW},       {"IED", &PlikDokument::lIED},       {"TP", &PlikDokument::lTP},
        {"TT_WNT", &PlikDokument::lTT_WNT}, {"TT_D", &PlikDokument::lTT_D},   {"MR_T", &PlikDokument::lMR_T},
        {"MR_UZ", &PlikDokument::lMR_UZ}, {"I_42", &PlikDokument::lI_42},     {"I_63", &PlikDokument::lI_63}};
    for (const auto& [kod, pole] : kody)
      if (ma(kod)) d.get()->*pole = true;
    // WSTO_EE holds EE; only a text without it is read for EE alone.
    if (ma("WSTO_EE"))
      d->lWSTO_EE = true;
    else if (ma("EE"))
      d->lEE = true;
    for (int g = 1; g <= 13; ++g)
      if (ma(std::string(g < 10 ? "GTU_0" : "GTU_") + std::to_string(g))) d->lGTU[static_cast<size_t>(g - 1)] = true;

    std::string id = tekst("/ID_PLATNIKA");
    if (id.empty()) id = tekst("/ID_KONTRAHENTA");
    for (const auto& k : kontrahenci)
      if (k.cID == id) {
        d->cNazwaSkr = k.cNazwaSkr;
        d->cNazwaPel = k.cNazwaPel;
        d->cAdres = k.cAdres;
        d->cMiasto = k.cMiasto;
        d->cKod = k.cKod;
        d->cNIP = k.cNIP;
        d->cNIP_Kod = k.cNip_Kod;
        break;
      }
    if (auto v = e->selectSingleNode("/VAT"))
      for (const auto& s : v->select("/STAWKA")) d->dodajStawkaVat(*s);
    d->cNumerKorygowanego = AllTrim(tekst("/NR_DOK_ORYG"));
    aDokumenty.push_back(d);
  }
  // A correction names the document it corrects (NR_DOK_ORYG).
  odwolaniaKorekt(aDokumenty);
  for (auto& d : aDokumenty) d->PodliczKwoty();
}

long importujWapro(PlanImportowania& okno, const XmlDocument& oXml) {
  PlikWapro c(oXml);
  if (c.aDokumenty.empty()) return 0;
  RamkaCzytnika r(okno);
  if (!okno.WorkSpace) return 0;  // the table could not be opened; the user was told
  const long n = ZapiszDokumentyXml(r, c.aDokumenty, PlikWapro::kZasady);
  if (!c.aBezDaty.empty()) {
    std::string numery;
    for (const auto& nr : c.aBezDaty) numery += (numery.empty() ? "" : ", ") + (nr.empty() ? std::string("(bez numeru)") : nr);
    Powiadomienie("Plik WAPRO nie podaje daty wystawienia dokumentów: " + numery +
                  ".\r\n\r\nSprawdź i uzupełnij ich daty na liście dokumentów do importu, zanim je wprowadzisz.");
  }
  return n;
}
