#include "RejestrVat.h"

#include <map>

#include "KomunikatyPolecenia.h"
#include "Ustawienia.h"
#include "ksiegi/lists/PlanEwidencjiUproszczonej.h"
#include "ksiegi/lists/PlanEwidencjiVat.h"
#include "ksiegi/lists/PlanRejestru.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "ksiegi/registers/SprzedazMieszana.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/druki/DrukListy.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/runtime/Blad.h"
#include "Wypis.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "ZamkniecieOkna.h"

namespace {
namespace R = RodzajEwidencjiVat;

const char* const kUzycie =
    "Użycie: rejestr-vat sprzedaz|zakup|wszystkie|sme|oss|ioss|uproszczona --katalog FOLDER [--rok R] [--miesiac M | --kwartal K | --od DD.MM.RRRR --do DD.MM.RRRR] [--sumy] [--aktualizuj-kurs] [--drukuj].";

std::string kw(const Liczba& x) { return PadL(Wypis::kwota(x), 14); }
using PoleBiezacegoRekordu::kwota;
using PoleObowiazkowe::tekst;

}  // namespace

namespace {
// Messages of a list window while the command drives it: notices go with the
// command's output, a failure is kept to end the command with.
class KomunikatyListy : public DialogiPolecenia {
 public:
  explicit KomunikatyListy(std::ostream& out) : out_(out) {}
  Odpowiedz komunikat(Rodzaj r, const std::string& t, const std::string&) override {
    if (r == Rodzaj::Niepowodzenie || r == Rodzaj::BladKrytyczny) bledy += (bledy.empty() ? "" : "\n") + t;
    else out_ << t << "\n";
    return {true, false};
  }
  std::string bledy;

 private:
  std::ostream& out_;
};

// A cell as the window shows it: amounts to the grosz, numbers whole or (rates) to four places.
std::string komorka(const Wartosc& v, const std::string& typ = "Z") {
  if (v.jestLiczba()) {
    if (typ == "Z") return Wypis::kwota(v.liczba());
    return Wypis::liczba(v.liczba(), v.liczba().calkowitaWartosc() ? 0 : 4);
  }
  if (v.jestData()) return Wypis::data(v.dataLub());
  return AllTrim(v.tekstLub(""));
}

// The quarter --kwartal names (0: none given).
int kwartalOpcji(const WywolanieHosta& w) {
  if (!w.ma("kwartal")) return 0;
  const std::string k = AllTrim(w.opcja("kwartal"));
  if (k.size() != 1 || k[0] < '1' || k[0] > '4') throw BladWykonania("Opcja --kwartal wymaga numeru kwartału 1-4, podano: \"" + k + "\".");
  return k[0] - '0';
}

// The register lists of one kind as their windows show them: the period chosen
// as on the window's bar, the visible columns, the footer's totals and the
// limit notice; the OSS rate update and the printout as the window's buttons do.
int listaRejestru(const WywolanieHosta& w, std::ostream& out, const std::string& rodzaj) {
  const bool oss = rodzaj == "oss", ioss = rodzaj == "ioss", uproszczona = rodzaj == "uproszczona";
  if (w.ma("sumy") || w.ma("od") || w.ma("do") || (w.ma("miesiac") && w.ma("kwartal"))) throw BladWykonania(kUzycie);
  if (w.ma("aktualizuj-kurs") && !oss) throw BladWykonania("Kurs z ostatniego dnia okresu rozliczeniowego aktualizuje się w ewidencji VAT OSS.");
  if (ioss && w.ma("kwartal")) throw BladWykonania("Ewidencja VAT IOSS jest prowadzona miesięcznie: podaj --miesiac M.");
  const int kwartal = kwartalOpcji(w);
  auto firma = OtworzFirmeHosta(w);
  KomunikatyListy komunikaty(out);
  const char* klasa = oss ? "PlanEwidencjiVatOss" : ioss ? "PlanEwidencjiVatIOSS" : uproszczona ? "PlanEwidencjiUproszczonej" : "PlanEwidencjiSME";
  // Built without showing, so that the register is built once, for the period asked.
  const Wartosc niePokazuj[] = {Wartosc(), Wartosc(false)};
  ObiektPtr o = KlasaONazwie(klasa).nowy(niePokazuj);
  auto* l = dynamic_cast<Plan*>(o.get());
  if (!l) throw BladWykonania("Nie można otworzyć ewidencji.");
  struct Zamknij {
    Plan* l;
    ~Zamknij() { ZamknijOknoPolecenia(l); }
  } zamknij{l};
  // --miesiac alone names the month; the window opens on its quarter where it keeps quarters.
  std::optional<int> m;
  bool kwartalnie = false;
  if (kwartal) {
    m = 3 * kwartal - 2;
    kwartalnie = true;
  } else if (w.ma("miesiac")) {
    m = MiesiacKsiegowy();
  }
  if (auto* u = dynamic_cast<PlanEwidencjiUproszczonej*>(l)) {
    u->przygotuj();
    if (m) u->filtruj(*m, kwartalnie);
  } else if (auto* r = dynamic_cast<PlanRejestru*>(l)) {
    // Without a period the window's own start: the accounting month, or its quarter where the list keeps quarters.
    r->filtruj(m.value_or(MiesiacKsiegowy()), m ? kwartalnie : true);
  }
  if (w.ma("aktualizuj-kurs")) static_cast<PlanEwidencjiVatOss*>(l)->aktualizujKurs();
  auto& p = *l->Przegladarka_;
  out << l->title() << "\n";
  std::vector<int> kolumny;
  std::string naglowek;
  for (int k = 1; k <= p.colCount(); ++k) {
    if (p.getColumn(k)->ukryta) continue;
    kolumny.push_back(k);
    naglowek += (naglowek.empty() ? "" : " | ") + StrTran(p.getColumn(k)->tytul, "\r", " ");
  }
  out << naglowek << "\n";
  for (long n = 1; n <= p.ileWierszy(); ++n) {
    std::string linia;
    for (size_t i = 0; i < kolumny.size(); ++i) linia += (i ? " | " : "") + komorka(p.komorka(n, kolumny[i]), p.getColumn(kolumny[i])->typ);
    out << linia << "\n";
  }
  if (p.ileWierszy() == 0) out << "Ewidencja nie zawiera dokumentów.\n";
  std::string sumy;
  for (int k : kolumny)
    if (p.getColumn(k)->kolumnaSumowana)
      sumy += (sumy.empty() ? "" : ", ") + StrTran(p.getColumn(k)->tytul, "\r", " ") + " " + komorka(Wartosc(p.suma(k)));
  if (!sumy.empty()) out << "Razem: " << sumy << "\n";
  if (oss) {
    // Rows without the euro rate count nothing in euro: they are named, not left at 0,00.
    int numer = 0, kurs = 0;
    for (int k = 1; k <= p.colCount(); ++k) {
      const std::string t = StrTran(p.getColumn(k)->tytul, "\r", " ");
      if (t == "Numer dokumentu") numer = k;
      if (t == "Kurs EUR") kurs = k;
    }
    std::string bez;
    for (long n = 1; numer && kurs && n <= p.ileWierszy(); ++n)
      if (AllTrim(p.komorka(n, kurs).tekstLub("")) == PlanEwidencjiVatOss::kBrakKursuEuro)
        bez += (bez.empty() ? "" : ", ") + AllTrim(p.komorka(n, numer).tekstLub(""));
    if (!bez.empty())
      out << "Bez kursu EUR z ostatniego dnia kwartału (kwot w euro nie policzono): " << bez
          << ". Zaktualizuj kurs (--aktualizuj-kurs) albo podaj kurs EUR w dokumencie.\n";
  }
  if (auto* s = dynamic_cast<PlanEwidencjiSME*>(l); s && s->lInfo) out << s->oNapis->napis() << "\n";
  if (auto* u = dynamic_cast<PlanEwidencjiUproszczonej*>(l); u && u->lPrzekroczono)
    out << "Przekroczono limit podmiotowego zwolnienia z VAT (" << komorka(Wartosc(PlanEwidencjiUproszczonej::limit(RokKsiegowy()))) << " zł)\n";
  if (DrukowacWydruki(w)) {
    if (auto* u = dynamic_cast<PlanEwidencjiUproszczonej*>(l)) u->drukuj_();
    else if (auto* r = dynamic_cast<PlanRejestru*>(l)) r->Drukuj();
  }
  if (!komunikaty.bledy.empty()) throw BladWykonania(komunikaty.bledy);
  return 0;
}
}  // namespace

int PolecenieRejestrVat(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1) throw BladWykonania(kUzycie);
  const std::string rodzaj = w.slowa[0];
  // The lists kept by quarter or month; the SME register of a range or the year stays a plain build.
  if (rodzaj == "oss" || rodzaj == "ioss" || rodzaj == "uproszczona" || (rodzaj == "sme" && (w.ma("kwartal") || w.ma("miesiac"))))
    return listaRejestru(w, out, rodzaj);
  if (w.ma("aktualizuj-kurs") || (w.ma("kwartal") && (w.ma("miesiac") || w.ma("od") || w.ma("do")))) throw BladWykonania(kUzycie);
  std::string typ;
  if (rodzaj == "sprzedaz") typ = R::Sprzedaz;
  else if (rodzaj == "zakup") typ = R::Zakupy;
  else if (rodzaj == "sme") typ = R::SME;
  else if (rodzaj != "wszystkie") throw BladWykonania(kUzycie);
  if (w.ma("sumy") && typ == R::SME) throw BladWykonania(kUzycie);
  if (w.ma("od") != w.ma("do") || (w.ma("od") && w.ma("miesiac"))) throw BladWykonania(kUzycie);
  const Data od = w.ma("od") ? DataOpcji(w, "od") : Data();
  const Data do_ = w.ma("do") ? DataOpcji(w, "do") : Data();
  if (!od.pusta() && do_ < od) throw BladWykonania("Data --do jest wcześniejsza niż --od.");

  auto firma = OtworzFirmeHosta(w);
  EwidencjaVat::Parametry p;
  p.typ = typ;
  p.uwzgledniajNiezaksiegowaneDokumenty = false;
  if (const int kwartal = kwartalOpcji(w)) {
    // A quarterly payer's period: the quarter of the accounting year.
    p.dataOd = PIERWSZYDZIENMIESIACA(RokKsiegowy(), 3 * kwartal - 2);
    p.dataDo = OSTATNIDZIENMIESIACA(RokKsiegowy(), 3 * kwartal);
  } else if (w.ma("miesiac")) {
    p.dataOd = PIERWSZYDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy());
    p.dataDo = OSTATNIDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy());
  } else if (!od.pusta()) {
    p.dataOd = od;
    p.dataDo = do_;
  } else {
    p.dataOd = PIERWSZYDZIENROKU(RokKsiegowy());
    p.dataDo = OSTATNIDZIENROKU(RokKsiegowy());
  }
  WynikEwidencjiSme obrotSme;
  const int obszar = EwidencjaVat::otworz(p, &obrotSme);
  const bool sme = typ == R::SME;
  // Both registers together are what the list "Rejestry VAT" shows; one of them what its own list shows.
  if (typ.empty()) UstawFiltr(PlanRejestru::warunekPodstawowy());
  else if (typ == R::Sprzedaz || typ == R::Zakupy) UstawFiltr(PlanEwidencjiVATSprzedazy::warunekListy(typ == R::Sprzedaz));
  out << (typ.empty() ? std::string("Rejestry VAT") : typ) << " od " << Wypis::data(p.dataOd) << " do " << Wypis::data(p.dataDo) << "\n";
  // Totals by rate: one set for a single register; sales and purchases apart
  // when both are listed, as the list of both shows them.
  std::vector<WierszSumyVat> wiersze;
  long wierszy = 0;
  WybierzObszar(obszar);
  // The number, the partner and the NIP as wide as the longest of them; the amounts after them.
  Wypis::Tabela tabela({{5, true}, {0, false, "  "}, {20, false, "  "}, {16, false, " "}, {13, false, " "}, {}});
  for (DbGoTop(); !Eof(); DbSkip()) {
    ++wierszy;
    wiersze.push_back(WierszSumyVat::biezacy());
    const SumaStawekVat wiersz = SumaStawekVat::wiersza(wiersze.back().kwoty);
    const Liczba netto = wiersz.netto, vat = wiersz.vat;
    std::string kwoty;
    if (sme) {
      kwoty = kw(kwota("KWOTA")) + " " + PadR(tekst("WALUTA").empty() ? "PLN" : tekst("WALUTA"), 3) + "  EUR" + kw(kwota("KWOTA_EUR")) +
              "  narastająco" + kw(kwota("NARAST"));
    } else {
      kwoty = " netto" + kw(netto) + "  VAT" + kw(vat);
      if (FieldGet("JPK_SPRZ").logicznaLub(false)) kwoty += "  JPK sprzedaż";
      if (FieldGet("JPK_ZAK").logicznaLub(false)) kwoty += "  JPK zakup";
      if (FieldGet("PO_180_D").logicznaLub(false)) kwoty += "  po 180 dniach";
    }
    // Numbered by their place in the list, as the register's window and printout number them.
    tabela.wiersz({std::to_string(wierszy), Wypis::data(FieldGet("DATA").dataLub()), tekst("NUMER_DOK"),
                   tekst("NAZWA_SKR"), tekst("NIP_KOD") + tekst("NIP"), kwoty});
  }
  tabela.wypisz(out);
  const SumyEwidencjiVat sumy = sumyEwidencjiVat(wiersze);
  std::optional<SumyRejestruVat> zestawienie;
  if (w.ma("sumy") && wierszy > 0) zestawienie = SumyRejestruVat::policz();
  const std::string tytul = (typ.empty() ? std::string("Rejestry VAT") : typ) + " od " + p.dataOd.dtoc() + " do " + p.dataDo.dtoc();
  if (DrukowacWydruki(w)) {
    WybierzObszar(obszar);
    DRUKUJEWIDENCJEVAT(Wartosc(tytul), {}, {}, {},
                       typ.empty() ? SumyStawekDoDruku(sumy.strony, p.dataDo) : sme ? Wartosc() : SumaStawekDoDruku(sumy.razem, p.dataDo));
    if (zestawienie) {
      // The sums as their window prints them, with the window's captions.
      Tablica tabela, vat, naglowki;
      for (const auto& r : zestawienie->aTabela) tabela.emplace_back(Tablica(r.begin(), r.end()));
      for (const auto& r : zestawienie->aVat) vat.emplace_back(Tablica(r.begin(), r.end()));
      for (const auto& n : SumyRejestruVat::naglowki(p.dataDo, true)) naglowki.emplace_back(n);
      const Wartosc a[] = {Wartosc(std::move(tabela)), Wartosc(std::move(vat)), Wartosc(tytul), Wartosc(typ), Wartosc(std::move(naglowki))};
      Druki::drukuj("DrukujZestawienie", a, Druki::Wiersze::Brak);
    }
  }
  ZamknijZbior();
  if (wierszy == 0) out << "Ewidencja nie zawiera dokumentów.\n";
  if (sme) {
    out << "Obrót w EUR: " << AllTrim(kw(obrotSme.kwotaEUR)) << "\n";
    if (obrotSme.przekroczenie)
      out << "Przekroczono limit podmiotowego zwolnienia z VAT w dniu " << Wypis::data(*obrotSme.przekroczenie) << "\n";
    return 0;
  }
  auto wypisz = [&](const char* naglowek, const SumaStawekVat& s) {
    out << naglowek << "\n";
    for (const auto& [kod, x] : s.stawki)
      out << "  " << PadR(StawkiVAT::opis(kod, p.dataDo), 6) << " netto" << kw(x.first) << "  VAT" << kw(x.second) << "\n";
    // What is not deducted stands apart from the net and the VAT, so that the three make the gross.
    out << "  Razem  netto" << kw(s.netto) << "  VAT" << kw(s.vat);
    if (!s.bezOdliczen.zero()) out << "  bez odliczeń" << kw(s.bezOdliczen);
    out << "  brutto" << kw(s.brutto) << "\n";
  };
  if (typ.empty()) {
    wypisz("Suma według stawek – sprzedaż (VAT należny):", sumy.strony.sprzedaz);
    wypisz("Suma według stawek – zakupy (VAT naliczony):", sumy.strony.zakupy);
  } else {
    wypisz("Suma według stawek:", sumy.razem);
  }
  if (zestawienie) {
    // Exempt sales stay out of the net and gross unless the company counts
    // them there; their own column shows them either way.
    out << "Sumy rejestrów:" << PadL("brutto", 74) << PadL("netto", 14) << PadL("VAT", 14) << PadL("bez odliczeń", 14) << PadL("zwolnione", 14)
        << "\n";
    for (const auto& r : zestawienie->aTabela)
      out << "  " << PadR(r[0].tekstLub(""), 72) << kw(r[1].liczbaLub(0)) << kw(r[2].liczbaLub(0)) << kw(r[3].liczbaLub(0))
          << kw(r[14].liczbaLub(0)) << kw(r[13].liczbaLub(0)) << "\n";
    out << "VAT naliczony:" << PadL("opodatkowane", 75) << PadL("mieszane", 14) << PadL("nieodliczony", 14) << "\n";
    for (const auto& r : zestawienie->aVat)
      out << "  " << PadR(r[0].tekstLub(""), 72) << kw(r[1].liczbaLub(0)) << kw(r[2].liczbaLub(0)) << kw(r[3].liczbaLub(0)) << "\n";
    out << "Nieodliczony VAT do zaksięgowania: " << AllTrim(kw(zestawienie->nWartosc)) << "\n";
  }
  return 0;
}

int PolecenieKorektaRocznaVat(const WywolanieHosta& w, std::ostream& out) {
  const char* uzycie = "Użycie: korekta-roczna-vat ROK --katalog FOLDER.";
  if (w.slowa.size() != 1) throw BladWykonania(uzycie);
  const std::string& t = w.slowa[0];
  if (t.size() != 4 || t.find_first_not_of("0123456789") != std::string::npos) throw BladWykonania(uzycie);
  const int rok = std::stoi(t);
  auto firma = OtworzFirmeHosta(w);
  if (std::string odmowa = SprzedazMieszana::odmowaKorekty(rok); !odmowa.empty()) throw BladWykonania(odmowa);
  auto s = std::make_shared<SprzedazMieszana>(rok);
  s->obliczKorekte();
  out << "Roczna korekta podatku naliczonego za rok " << rok << "\n";
  Tablica wiersze;
  // The shares as numbers, so that a script reads them as it reads the amounts.
  const std::map<std::string, Liczba> udzialy = {
      {"Prognozowany udział sprzedaży opodatkowanej w sprzedaży ogółem", s->nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem},
      {"Rzeczywisty udział sprzedaży opodatkowanej w sprzedaży ogółem", s->nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem}};
  for (const auto& [opis, wartosc] : s->uaktualnijInformacjeDoWyswietlenia()) {
    const auto udzial = udzialy.find(opis);
    out << "  " << PadR(opis, 64)
        << (udzial != udzialy.end() ? Wypis::procent(udzial->second) : wartosc.jestLiczba() ? AllTrim(kw(wartosc.liczba())) : wartosc.tekstLub(""))
        << "\n";
    wiersze.push_back(Wartosc::tablica({Wartosc(opis), wartosc}));
  }
  if (DrukowacWydruki(w)) DrukujTabele("Roczna korekta podatku naliczonego za rok " + std::to_string(rok), {"Opis", "Wartość"}, "CN", wiersze);
  return 0;
}
