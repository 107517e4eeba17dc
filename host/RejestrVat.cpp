#include "RejestrVat.h"

#include "Ustawienia.h"
#include "ksiegi/lists/PlanRejestru.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "ksiegi/registers/SprzedazMieszana.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/runtime/Blad.h"

namespace {
namespace R = RodzajEwidencjiVat;

const char* const kUzycie =
    "Użycie: rejestr-vat sprzedaz|zakup|wszystkie|sme --katalog FOLDER [--rok R] [--miesiac M | --od DD.MM.RRRR --do DD.MM.RRRR] [--sumy].";

std::string kw(const Liczba& x) { return PadL(x.zaokraglij(2).format(2), 14); }
Liczba pole(const char* n) { return PoleIstnieje(n) ? FieldGet(n).liczbaLub(Liczba(0)) : Liczba(0); }
std::string tekst(const char* n) { return AllTrim(FieldGet(n).tekstLub("")); }

// The columns of the totals: rate slots with VAT, then 0 %, exempt and not subject.
struct Kolumna {
  int kod;
  const char *netto, *vat;
};
const Kolumna kKolumny[] = {{22, "NETTO22", "VAT22"}, {12, "NETTO12", "VAT12"}, {7, "NETTO07", "VAT07"}, {3, "NETTO03", "VAT03"},
                            {81, "NETTO81", "VAT81"}, {82, "NETTO82", "VAT82"}, {83, "NETTO83", "VAT83"}, {84, "NETTO84", "VAT84"},
                            {0, "NETTO0", nullptr},   {-1, "NETTOZWOL", nullptr}, {-2, "NETTO_NP", nullptr}};
}  // namespace

int PolecenieRejestrVat(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1) throw BladWykonania(kUzycie);
  const std::string rodzaj = w.slowa[0];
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
  if (w.ma("miesiac")) {
    p.dataOd = PIERWSZYDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy());
    p.dataDo = OSTATNIDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy());
  } else if (!od.pusta()) {
    p.dataOd = od;
    p.dataDo = do_;
  } else {
    p.dataOd = PIERWSZYDZIENROKU(RokKsiegowy());
    p.dataDo = OSTATNIDZIENROKU(RokKsiegowy());
  }
  const int obszar = EwidencjaVat::otworz(p);
  const bool sme = typ == R::SME;
  // Both registers together are what the list "Rejestry VAT" shows.
  if (typ.empty()) UstawFiltr(PlanRejestru::warunekPodstawowy());
  out << (typ.empty() ? std::string("Rejestry VAT") : typ) << " od " << p.dataOd.dtoc() << " do " << p.dataDo.dtoc() << "\n";
  std::map<int, std::pair<Liczba, Liczba>> sumy;
  Liczba razemNetto, razemVat, razemBrutto;
  long wierszy = 0;
  WybierzObszar(obszar);
  for (DbGoTop(); !Eof(); DbSkip()) {
    ++wierszy;
    Liczba netto, vat;
    for (const auto& k : kKolumny) {
      Liczba n = pole(k.netto), v = k.vat ? pole(k.vat) : Liczba(0);
      if (n.zero() && v.zero()) continue;
      auto& s = sumy[k.kod];
      s.first += n;
      s.second += v;
      netto += n;
      vat += v;
    }
    razemNetto += netto;
    razemVat += vat;
    razemBrutto += pole("BRUTTO");
    out << PadL(std::to_string(FieldGet("NR").calkowitaLub(0)), 5) << "  " << FieldGet("DATA").dataLub().dtoc() << "  "
        << PadR(tekst("NUMER_DOK"), 20) << " " << PadR(tekst("NAZWA_SKR"), 16) << " " << PadR(tekst("NIP_KOD") + tekst("NIP"), 13);
    if (sme) {
      out << kw(pole("KWOTA")) << " " << PadR(tekst("WALUTA").empty() ? "PLN" : tekst("WALUTA"), 3) << "  EUR" << kw(pole("KWOTA_EUR"))
          << "  narastająco" << kw(pole("NARAST"));
    } else {
      out << " netto" << kw(netto) << "  VAT" << kw(vat);
      if (FieldGet("JPK_SPRZ").logicznaLub(false)) out << "  JPK sprzedaż";
      if (FieldGet("JPK_ZAK").logicznaLub(false)) out << "  JPK zakup";
      if (FieldGet("PO_180_D").logicznaLub(false)) out << "  po 180 dniach";
    }
    out << "\n";
  }
  std::optional<SumyRejestruVat> zestawienie;
  if (w.ma("sumy") && wierszy > 0) zestawienie = SumyRejestruVat::policz();
  ZamknijZbior();
  if (wierszy == 0) out << "Ewidencja nie zawiera dokumentów.\n";
  if (sme) {
    out << "Obrót w EUR: " << AllTrim(kw(EwidencjaSme::nKwotaEUR)) << "\n";
    if (EwidencjaSme::lPrzekroczonoLimit)
      out << "Przekroczono limit podmiotowego zwolnienia z VAT w dniu " << EwidencjaSme::dDataPrzekroczeniaLimitu.dtoc() << "\n";
    return 0;
  }
  out << "Suma według stawek:\n";
  for (const auto& [kod, s] : sumy)
    out << "  " << PadR(StawkiVAT::opis(kod, p.dataDo), 6) << " netto" << kw(s.first) << "  VAT" << kw(s.second) << "\n";
  out << "  Razem  netto" << kw(razemNetto) << "  VAT" << kw(razemVat) << "  brutto" << kw(razemBrutto) << "\n";
  if (zestawienie) {
    out << "Sumy rejestrów:" << PadL("brutto", 74) << PadL("netto", 14) << PadL("VAT", 14) << "\n";
    for (const auto& r : zestawienie->aTabela)
      out << "  " << PadR(r[0].tekstLub(""), 72) << kw(r[1].liczbaLub(0)) << kw(r[2].liczbaLub(0)) << kw(r[3].liczbaLub(0)) << "\n";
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
  auto s = std::make_shared<SprzedazMieszana>(rok);
  s->obliczKorekte();
  out << "Roczna korekta podatku naliczonego za rok " << rok << "\n";
  for (const auto& [opis, wartosc] : s->uaktualnijInformacjeDoWyswietlenia())
    out << "  " << PadR(opis, 64) << (wartosc.jestLiczba() ? AllTrim(kw(wartosc.liczba())) : wartosc.tekstLub("")) << "\n";
  return 0;
}
