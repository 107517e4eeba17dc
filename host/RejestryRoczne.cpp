#include "RejestryRoczne.h"

#include "Ksiega.h"
#include "Ustawienia.h"
#include "Wypis.h"
#include "ksiegi/lists/KolumnyPlanowKsiazki.h"
#include "ksiegi/lists/PlanyRejestrowMiesiecznych.h"
#include "ksiegi/registers/DochodRoczny.h"
#include "ksiegi/registers/EwidencjaFakturKasowych.h"
#include "ksiegi/registers/EwidencjaNajmu.h"
#include "ksiegi/registers/UlgaNaZleDlugi.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {

using Wypis::kwota;
// Widths count characters, not the bytes of their UTF-8 form.
std::string wRamce(const std::string& t, size_t n, bool doPrawej = false) {
  size_t znaki = 0;
  for (unsigned char c : t) znaki += (c & 0xC0) != 0x80;
  if (znaki >= n) return t;
  return doPrawej ? std::string(n - znaki, ' ') + t : t + std::string(n - znaki, ' ');
}
using PoleBiezacegoRekordu::tekst;
std::string data(const char* pole) {
  const Data d = PoleIstnieje(pole) ? FieldGet(pole).dataLub() : Data();
  return Wypis::data(d);
}
std::string nazwaMiesiaca(int m) { return Host().zmienna("MiesiacE")[static_cast<size_t>(m)].tekstLub(""); }

// The period of a register command: the accounting month, or --od and --do
// (both, in order, within the accounting year).
struct Okres {
  Data od, doDnia;
  std::string opis;  // as the printout's title names it
  std::string wypis;  // as the command's output names it
};
Okres okresPolecenia(const WywolanieHosta& w) {
  const int rok = RokKsiegowy();
  if (w.ma("od") || w.ma("do")) {
    if (!w.ma("od") || !w.ma("do")) throw BladWykonania("Zakres wymaga obu dat: --od DD.MM.RRRR --do DD.MM.RRRR.");
    if (w.ma("miesiac")) throw BladWykonania("Podaj miesiąc (--miesiac) albo zakres dat (--od, --do), nie oba.");
    Okres o{DataOpcji(w, "od"), DataOpcji(w, "do"), "", ""};
    if (o.doDnia < o.od) throw BladWykonania("Data --od jest późniejsza niż data --do.");
    o.opis = o.od.dtoc() + " - " + o.doDnia.dtoc();
    o.wypis = Wypis::data(o.od) + " - " + Wypis::data(o.doDnia);
    return o;
  }
  const int m = std::max(1, MiesiacKsiegowy());
  const std::string miesiac = Lower(nazwaMiesiaca(m)) + " " + std::to_string(rok);
  return {Data::pierwszyDzienMiesiaca(rok, m), Data::ostatniDzienMiesiaca(rok, m), miesiac, miesiac};
}

// Prints when asked: the printout goes to --pdf, or the user is told it was not saved.
bool drukowac(const WywolanieHosta& w) { return DrukowacWydruki(w); }

// The list window's own printout of the command's period: a month, or the range given.
template <class P>
void drukujListe(const WywolanieHosta& w) {
  auto p = std::make_shared<P>();
  if (!p->init(false)) return;
  if (w.ma("od")) p->Filtruj(Wartosc::tablica({Wartosc(DataOpcji(w, "od")), Wartosc(DataOpcji(w, "do"))}));
  else p->Filtruj(Wartosc(std::max(1, MiesiacKsiegowy())));
  p->drukuj();
  p->destroy();
}

}  // namespace

std::unique_ptr<RejestracjaFunkcji> WyborFirmyHosta() {
  if (Rejestr::instancja().funkcja("WybierzTaFirme")) return nullptr;
  return std::make_unique<RejestracjaFunkcji>("WybierzTaFirme", "Host", [](Argumenty) {
    OtworzObiektyFirmy();
    return Wartosc(true);
  });
}

int PolecenieDochodRoczny(const WywolanieHosta& w, std::ostream& out) {
  const int m = std::max(1, MiesiacKsiegowy());
  DochodRocznyObliczenia o;
  const Wartosc t = o.przygotuj(Wartosc(m), Wartosc());
  // A refused computation has told the user why.
  if (t.tablica().empty()) return 1;
  // The window's own heading: "dla" takes the month in the genitive.
  out << "Dochód roczny " << RokKsiegowy() << " – wyliczenia dla " << MiesiacWPrzypadku(m, Przypadek::Dopelniacz) << "\n";
  for (const auto& r : t.tablica()) out << wRamce(r[1].tekstLub(""), 76) << wRamce(kwota(r[2].liczbaLub(Liczba(0))), 14, true) << "\n";
  if (drukowac(w)) DrukujDochodRoczny(Wartosc(m), t);
  return 0;
}

int PolecenieUlgaNaZleDlugi(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1 || (w.slowa[0] != "ksiega" && w.slowa[0] != "ryczalt"))
    throw BladWykonania("Podaj rejestr ulgi: ulga-na-zle-dlugi ksiega|ryczalt --katalog FOLDER.");
  const bool ryczalt = w.slowa[0] == "ryczalt";
  auto f = OtworzFirmeHosta(w);
  const Okres o = okresPolecenia(w);
  KontekstZbioru kontekst;
  int obszar = 0;
  if (ryczalt) {
    obszar = UlgaNaZleDlugiRyczalt::otworz(o.od, o.doDnia, std::nullopt, std::nullopt, std::nullopt, 0, true);
  } else {
    ParametryKsiegi p;
    p.od = o.od;
    p.doDnia = o.doDnia;
    p.cicho = true;
    obszar = UlgaNaZleDlugi::otworz(p);
  }
  auto ulga = ryczalt ? &ulgaWPrzychodzieRyczaltu : &ulgaWPodstawieKsiegi;
  out << (ryczalt ? "Ulga na złe długi w ewidencji przychodów " : "Ulga na złe długi w podatku dochodowym ") << o.wypis << "\n";
  out << wRamce("Lp", 5, true) << "  " << wRamce("Kontrahent", 16) << wRamce("NIP", 14) << wRamce("Numer dokumentu", 18)
      << wRamce("Data", 11) << wRamce("Zwiększa", 14, true) << wRamce("Zmniejsza", 14, true) << "\n";
  Liczba plus, minus;
  long ile = 0;
  ZrodloPol& wpis = RekordObszaru(obszar);
  for (DbGoTop(); !Eof(); DbSkip(), ++ile) {
    const ZmianaUlgi u = ulga(WpisKsiegowy::zRekordu(wpis));
    const Liczba z = u.zwieksza, m = u.zmniejsza;
    plus += z;
    minus += m;
    out << wRamce(std::to_string(FieldGet("NR").calkowitaLub(0)), 5, true) << "  " << wRamce(tekst("NAZWA_SKR"), 15) << " "
        << wRamce(tekst("NIP"), 13) << " " << wRamce(tekst("NUMER_DOK"), 17) << " " << wRamce(data("DATA"), 11) << wRamce(kwota(z), 14, true)
        << wRamce(kwota(m), 14, true) << "\n";
  }
  ZamknijZbior(obszar);
  out << wRamce("Razem (" + std::to_string(ile) + ")", 66) << wRamce(kwota(plus), 14, true) << wRamce(kwota(minus), 14, true) << "\n";
  if (drukowac(w)) {
    if (ryczalt) drukujListe<PlanUlgiNaZleDlugiRyczalt>(w);
    else drukujListe<PlanUlgiNaZleDlugi>(w);
  }
  return 0;
}

int PolecenieMetodaKasowa(const WywolanieHosta& w, std::ostream& out) {
  const Okres o = okresPolecenia(w);
  KontekstZbioru kontekst;
  const int obszar = EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa::otworz(o.od, o.doDnia, std::nullopt, std::nullopt, "", true);
  out << "Ewidencja faktur dokumentujących przychody rozliczane metodą kasową " << o.wypis << "\n";
  out << wRamce("Lp", 5, true) << "  " << wRamce("Data wyst.", 11) << wRamce("Numer faktury", 20) << wRamce("Kwota należności", 18, true)
      << "  " << wRamce("Data uregulowania", 17) << "\n";
  for (DbGoTop(); !Eof(); DbSkip()) {
    const std::string ureg = data("DATA_UN");
    out << wRamce(std::to_string(FieldGet("NR").calkowitaLub(0)), 5, true) << "  " << wRamce(data("DATA"), 11) << wRamce(tekst("NUMER_DOK"), 19)
        << " " << wRamce(kwota(FieldGet("BRUTTO").liczbaLub(Liczba(0))), 18, true) << "  " << (ureg.empty() ? "nieuregulowana" : ureg) << "\n";
  }
  ZamknijZbior(obszar);
  if (drukowac(w)) drukujListe<PlanKasowyPIT>(w);
  return 0;
}

int PolecenieNajem(const WywolanieHosta& w, std::ostream& out) {
  if (w.ma("sumy")) {
    if (w.ma("od") || w.ma("do")) throw BladWykonania("Sumy najmu liczy się od stycznia do miesiąca (--miesiac), nie dla zakresu dat.");
    const int m = std::max(1, MiesiacKsiegowy());
    auto s = EwidencjaNajmuSumy::przygotuj(m, -1, true);
    const char* tytuly[] = {"Sumy poszczególnych miesięcy", "Sumy narastająco miesięcy"};
    for (size_t t = 0; t < 2; ++t) {
      out << tytuly[t] << "\n" << wRamce("Miesiąc", 14) << wRamce("Przychód", 14, true) << wRamce("Koszt", 14, true) << wRamce("Dochód", 14, true) << "\n";
      for (size_t i = 0; i < 12; ++i) {
        out << wRamce(nazwaMiesiaca(static_cast<int>(i) + 1), 14);
        for (const auto& v : s[t][i]) out << wRamce(kwota(v), 14, true);
        out << "\n";
      }
    }
    if (drukowac(w)) {
      EwidencjaNajmuSumy okno;
      okno.nMiesiac = m;
      okno.aSumy = s;
      okno.drukuj();
    }
    return 0;
  }
  const Okres o = okresPolecenia(w);
  KontekstZbioru kontekst;
  const int obszar = EwidencjaNajmu::otworz(o.od, o.doDnia, std::nullopt, std::nullopt, "", true);
  out << "Ewidencja najmu, podnajmu, dzierżawy " << o.wypis << "\n";
  // The list's own columns, and under them the month's revenue, cost and income.
  WypiszListeKsiazki(out, KolumnyPlanuNajmu(Ewidencje::EwidencjeAktywne()));
  if (drukowac(w)) {
    WybierzObszar(obszar);
    DrukujListeKsiazki("Ewidencja najmu, podnajmu, dzierżawy " + o.opis, KolumnyPlanuNajmu(Ewidencje::EwidencjeAktywne()), "DRUKUJEWIDENCJENAJMU");
  }
  Liczba przychod, koszt;
  WybierzObszar(obszar);
  ZrodloPol& wpis = RekordObszaru(obszar);
  for (DbGoTop(); !Eof(); DbSkip()) (FieldGet("NAJEM_TYP").calkowitaLub(0) == 2 ? koszt : przychod) += wartoscKsiegowa(WpisKsiegowy::zRekordu(wpis));
  ZamknijZbior(obszar);
  out << "Przychód: " << kwota(przychod) << "  Koszt: " << kwota(koszt) << "  Dochód: " << kwota(przychod - koszt) << "\n";
  return 0;
}
