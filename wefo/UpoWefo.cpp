#include "UpoWefo.h"

#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/xml/XmlDocument.h"

namespace {

Wartosc para(const std::string& nazwa, Wartosc w) { return Wartosc::tablica({Wartosc(nazwa), std::move(w)}); }

// The receipt's root; the receipt comes from outside, so one without it prints as empty.
XmlElementPtr potwierdzenie(const std::shared_ptr<XmlDocument>& d) {
  if (!d || d->pusty()) return nullptr;
  d->ignoreNamespace(true);
  d->getRootElement()->ignoreNamespace(true);
  return d->selectSingleNode("/Potwierdzenie");
}

std::string wartosc(const XmlElementPtr& e, std::string_view sciezka) { return e ? AllTrim(e->selectTextValue(sciezka)) : std::string(); }

// Numbers the documents and shortens the two dates of each; gives each
// document as {name, value} pairs of its elements, in their order.
Tablica dokumenty(const XmlElementPtr& p, std::initializer_list<std::string_view> daty) {
  Tablica w;
  if (!p) return w;
  int lp = 0;
  for (auto& d : p->select("/Dokument")) {
    // Bound again, the receipt keeps one number per document.
    d->removeChild("Lp");
    d->addChild("Lp", std::to_string(++lp));
    for (auto nazwa : daty)
      if (auto e = d->selectSingleNode("/" + std::string(nazwa))) e->setValue(DataUpo(e->getValue()));
    Tablica pola;
    for (auto& c : d->getChildList()) {
      std::string n = c->getName();
      if (auto i = n.find(':'); i != std::string::npos) n = n.substr(i + 1);
      pola.push_back(para(n, Wartosc(AllTrim(c->getValue()))));
    }
    w.push_back(Wartosc(std::move(pola)));
  }
  return w;
}

// The receipt of version 4-3 names the number and its date after the system ("…KSeF…").
constexpr std::string_view kDataNadania[] = {"DataNadaniaNumeruWefo", "DataNadaniaNumeruKSeF"};

void drukujUpo(const char* formularz, Tablica kontekst, const std::string& referencja) {
  const Wartosc a[] = {Wartosc(std::move(kontekst)), Wartosc(referencja)};
  Druki::drukuj(formularz, a, Druki::Wiersze::Brak);
}

// ---------------------------------------------------------------- the layouts

Wartosc z(const Wartosc& pary, std::string_view nazwa) {
  if (!pary.jestTablica()) return Wartosc();
  for (const auto& p : pary.tablica())
    if (p.jestTablica() && p.tablica().size() == 2 && p[1].tekstLub("") == nazwa) return p[2];
  return Wartosc();
}
std::string t(const Wartosc& pary, std::string_view nazwa) { return druk::tekst(z(pary, nazwa)); }
std::string pierwszy(const Wartosc& pary, std::initializer_list<std::string_view> nazwy) {
  for (auto n : nazwy)
    if (auto w = t(pary, n); !w.empty()) return w;
  return {};
}

struct Pole {
  const char* podpis;
  std::initializer_list<std::string_view> nazwy;
  double szerokosc = 1.4;
};

OpisWydruku opisUpo(const ZadanieDruku& zad, std::initializer_list<Pole> naglowek, std::initializer_list<Pole> kolumny) {
  const Wartosc k = zad.dane.empty() ? Wartosc() : zad.dane[0];
  if (!k.jestTablica()) throw BladWykonania("Brak UPO do wydrukowania.");
  OpisWydruku o;
  o.tytul = "Urzędowe poświadczenie odbioru dokumentu elektronicznego (UPO)";
  o.okres = "Krajowy system e-faktur (Wefo)";
  SekcjaWydruku s;
  for (const auto& p : naglowek) s.linie.push_back({std::string(p.podpis) + ": " + pierwszy(k, p.nazwy)});
  o.sekcje.push_back(std::move(s));
  SekcjaWydruku tabela;
  for (const auto& p : kolumny) tabela.kolumny.emplace_back(p.podpis, p.szerokosc);
  tabela.podpisSumy.clear();
  const Wartosc dok = z(k, "Dokument");
  std::vector<std::vector<std::string>> wiersze;
  if (dok.jestTablica())
    for (const auto& d : dok.tablica()) {
      std::vector<std::string> w;
      for (const auto& p : kolumny) w.push_back(pierwszy(d, p.nazwy));
      wiersze.push_back(std::move(w));
    }
  tabela.wiersze = [wiersze](const std::function<void(const WierszWydruku&)>& dalej) {
    for (const auto& w : wiersze) dalej(WierszWydruku(w.begin(), w.end()));
  };
  o.sekcje.push_back(std::move(tabela));
  return o;
}

RejestracjaFormularza rUpoWysylkaV4(UpoWefov4_2::Formularz, [](const ZadanieDruku& z) {
  return opisUpo(z,
                 {{"Nazwa podmiotu przyjmującego", {"NazwaPodmiotuPrzyjmujacego"}},
                  {"Numer referencyjny sesji", {"NumerReferencyjnySesji"}},
                  {"Liczba dokumentów", {"LiczbaDokumentow"}},
                  {"Typ kontekstu", {"TypKontekstu"}},
                  {"Identyfikator kontekstu uwierzytelnienia", {"IdentyfikatorKontekstuUwierzytelnienia"}},
                  {"Skrót dokumentu uwierzytelniającego", {"SkrotDokumentuUwierzytelniajacego"}},
                  {"Nazwa struktury logicznej", {"NazwaStrukturyLogicznej"}},
                  {"Kod formularza", {"KodFormularza"}}},
                 {{"Lp.", {"Lp"}, 0.4},
                  {"Numer faktury", {"NumerFaktury"}},
                  {"Numer Wefo", {"NumerWefoDokumentu", "NumerKSeFDokumentu"}, 2.8},
                  {"Data wystawienia", {"DataWystawieniaFaktury"}},
                  {"Data przesłania", {"DataPrzeslaniaDokumentu"}},
                  {"Data nadania numeru", {"DataNadaniaNumeruWefo", "DataNadaniaNumeruKSeF"}}});
});
RejestracjaFormularza rUpoWysylkaV3(UpoWefov3::Formularz, [](const ZadanieDruku& z) {
  return opisUpo(z,
                 {{"Nazwa podmiotu przyjmującego", {"NazwaPodmiotuPrzyjmujacego"}},
                  {"Numer referencyjny", {"NumerReferencyjny"}},
                  {"Identyfikator podatkowy podmiotu", {"IdentyfikatorPodatkowyPodmiotu"}},
                  {"Skrót złożonej struktury", {"SkrotZlozonejStruktury"}},
                  {"Nazwa struktury logicznej", {"NazwaStrukturyLogicznej"}},
                  {"Kod formularza", {"KodFormularza"}}},
                 {{"Lp.", {"Lp"}, 0.4},
                  {"Numer faktury", {"NumerFaktury"}},
                  {"Numer Wefo", {"NumerWefoDokumentu", "NumerKSeFDokumentu"}, 2.8},
                  {"Data przesłania", {"DataPrzeslaniaDokumentu"}},
                  {"Data przyjęcia", {"DataPrzyjeciaDokumentu"}}});
});

}  // namespace

std::string DataUpo(std::string_view iso) { return Left(StrTran(iso, "T", " "), 19); }

Tablica UpoWefov4_2::kontekst() {
  auto p = potwierdzenie(oXML);
  Tablica dok = dokumenty(p, {"DataPrzeslaniaDokumentu", kDataNadania[0], kDataNadania[1]});
  const std::string nip = wartosc(p, "/Uwierzytelnienie/IdKontekstu/Nip");
  return {para("NazwaPodmiotuPrzyjmujacego", Wartosc(wartosc(p, "/NazwaPodmiotuPrzyjmujacego"))),
          para("NumerReferencyjnySesji", Wartosc(wartosc(p, "/NumerReferencyjnySesji"))),
          para("LiczbaDokumentow", Wartosc(static_cast<int>(dok.size()))),
          para("TypKontekstu", Wartosc(std::string(nip.empty() ? "" : "NIP"))),
          para("IdentyfikatorKontekstuUwierzytelnienia", Wartosc(nip)),
          para("SkrotDokumentuUwierzytelniajacego", Wartosc(wartosc(p, "/Uwierzytelnienie/SkrotDokumentuUwierzytelniajacego"))),
          para("NazwaStrukturyLogicznej", Wartosc(wartosc(p, "/NazwaStrukturyLogicznej"))),
          para("KodFormularza", Wartosc(wartosc(p, "/KodFormularza"))),
          para("Dokument", Wartosc(std::move(dok)))};
}

void UpoWefov4_2::drukuj() {
  Tablica k = kontekst();
  drukujUpo(Formularz, std::move(k), wartosc(potwierdzenie(oXML), "/NumerReferencyjnySesji"));
}

Tablica UpoWefov3::kontekst() {
  auto p = potwierdzenie(oXML);
  Tablica dok = dokumenty(p, {"DataPrzeslaniaDokumentu", "DataPrzyjeciaDokumentu"});
  return {para("NazwaPodmiotuPrzyjmujacego", Wartosc(wartosc(p, "/NazwaPodmiotuPrzyjmujacego"))),
          para("NumerReferencyjny", Wartosc(wartosc(p, "/NumerReferencyjny"))),
          para("IdentyfikatorPodatkowyPodmiotu", Wartosc(wartosc(p, "/IdentyfikatorPodatkowyPodmiotu"))),
          para("SkrotZlozonejStruktury", Wartosc(wartosc(p, "/SkrotZlozonejStruktury"))),
          para("NazwaStrukturyLogicznej", Wartosc(wartosc(p, "/NazwaStrukturyLogicznej"))),
          para("KodFormularza", Wartosc(wartosc(p, "/KodFormularza"))),
          para("Dokument", Wartosc(std::move(dok)))};
}

void UpoWefov3::drukuj() {
  Tablica k = kontekst();
  drukujUpo(Formularz, std::move(k), wartosc(potwierdzenie(oXML), "/NumerReferencyjny"));
}
