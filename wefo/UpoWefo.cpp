/*
 * Turns the XML of an official receipt into a printout and keeps copies of it on disk. For
 * printing, kontekst reads the receipt into a table of {name, value} pairs, drukuj passes that
 * table to the form, and the layouts registered here look the values up by name; the names on both
 * sides must therefore agree. Versions 4 and 3 have their own fields and layouts but share the
 * helpers. Building the context changes the loaded document, since numbers and converted dates are
 * written into it. ZachowajUpo works separately from the raw text, and DataUpo with CzasPolski
 * converts the times.
 */
#include "UpoWefo.h"

#include <optional>
#include <utility>
#include <vector>

#include "Wefo.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/pliki/Pliki.h"
#include "platform/xml/XmlDocument.h"

namespace {

// The pair that z() looks for: exactly two elements, the name first. An array of another size is
// passed over there.
Wartosc para(const std::string& nazwa, Wartosc w) { return Wartosc::tablica({Wartosc(nazwa), std::move(w)}); }

// The receipt's root; the receipt comes from outside, so one without it prints as empty.
XmlElementPtr potwierdzenie(const std::shared_ptr<XmlDocument>& d) {
  if (!d || d->pusty()) return nullptr;
  return d->selectSingleNode("/Potwierdzenie");
}

// A missing root gives empty text, so a context can be built in full even without a receipt.
std::string wartosc(const XmlElementPtr& e, std::string_view sciezka) { return e ? AllTrim(e->selectTextValue(sciezka)) : std::string(); }

// Numbers the documents and shortens the two dates of each; gives each
// document as {name, value} pairs of its elements, in their order.
Tablica dokumenty(const XmlElementPtr& p, std::initializer_list<std::string_view> daty) {
  Tablica w;
  // No root means no documents: the result is an empty table, not an empty value, and the layouts
  // print no rows for it.
  if (!p) return w;
  int lp = 0;
  for (auto& d : p->select("/Dokument")) {
    // Bound again, the receipt keeps one number per document.
    d->removeChild("Lp");
    // Counts from 1 in the order of the receipt. The number becomes an element, so the loop below
    // collects it like the other values.
    d->addChild("Lp", std::to_string(++lp));
    // The dates are changed inside the document, and this must come before the children are read
    // below. Names that the receipt lacks are skipped, which lets a caller list both spellings of
    // one date.
    for (auto nazwa : daty)
      if (auto e = d->selectSingleNode("/" + std::string(nazwa))) e->setValue(DataUpo(e->getValue()));
    Tablica pola;
    for (auto& c : d->getChildList()) {
      pola.push_back(para(c->nazwaLokalna(), Wartosc(AllTrim(c->getValue()))));
    }
    w.push_back(Wartosc(std::move(pola)));
  }
  return w;
}

// The receipt of version 4-3 names the number and its date after the system ("…KSeF…").
constexpr std::string_view kDataNadania[] = {"DataNadaniaNumeruWefo", "DataNadaniaNumeruKSeF"};

void drukujUpo(const char* formularz, Tablica kontekst, const std::string& referencja) {
  // The order matters: the layouts take the context from the first element of the task's data.
  const Wartosc a[] = {Wartosc(std::move(kontekst)), Wartosc(referencja)};
  Druki::drukuj(formularz, a, Druki::Wiersze::Brak);
}

// ---------------------------------------------------------------- the layouts

Wartosc z(const Wartosc& pary, std::string_view nazwa) {
  // Gives the value of the first pair with this name, and an empty value when there is none or
  // when the input is not a table. Wartosc counts its elements from 1, so p[1] is the name and
  // p[2] the value.
  if (!pary.jestTablica()) return Wartosc();
  for (const auto& p : pary.tablica())
    if (p.jestTablica() && p.tablica().size() == 2 && p[1].tekstLub("") == nazwa) return p[2];
  return Wartosc();
}
std::string t(const Wartosc& pary, std::string_view nazwa) { return druk::tekst(z(pary, nazwa)); }
template <class Nazwy>
std::string pierwszy(const Wartosc& pary, const Nazwy& nazwy) {
  // Takes the first name with a non-empty value. With {NumerWefoDokumentu, NumerKSeFDokumentu}, a
  // receipt that carries only the second still fills the line.
  for (auto n : nazwy)
    if (auto w = t(pary, n); !w.empty()) return w;
  return {};
}

// One caption with the element names that may supply its value. The list of names is not owned, so
// a Pole must not be kept beyond the call it was written for.
struct Pole {
  const char* podpis;
  std::initializer_list<std::string_view> nazwy;
  double szerokosc = 1.4;
};

// Builds a header section and a table with one row per document. A missing value leaves its
// caption or cell in place, only empty.
OpisWydruku opisUpo(const ZadanieDruku& zad, std::initializer_list<Pole> naglowek, std::initializer_list<Pole> kolumny) {
  const Wartosc k = zad.dane.empty() ? Wartosc() : zad.dane[0];
  // kontekst gives a table even for an empty receipt, so this is reached only when the form is
  // printed without a context.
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
  // Worked out to plain strings now, because the columns and their names do not outlive this call.
  std::vector<std::vector<std::string>> wiersze;
  if (dok.jestTablica())
    for (const auto& d : dok.tablica()) {
      std::vector<std::string> w;
      for (const auto& p : kolumny) w.push_back(pierwszy(d, p.nazwy));
      wiersze.push_back(std::move(w));
    }
  // Captures the rows by value: the function is stored in the description and may run after this
  // one has returned.
  tabela.wiersze = [wiersze](const std::function<void(const WierszWydruku&)>& dalej) {
    for (const auto& w : wiersze) dalej(WierszWydruku(w.begin(), w.end()));
  };
  o.sekcje.push_back(std::move(tabela));
  return o;
}

// The receipt of today's system: its header, then each document it
// confirms with every value the receipt gives of it, one a line (the hash
// of 44 characters and the times with their zone need the width).
RejestracjaFormularza rUpoWysylkaV4(UpoWefov4_2::Formularz, [](const ZadanieDruku& zad) {
  const Wartosc k = zad.dane.empty() ? Wartosc() : zad.dane[0];
  if (!k.jestTablica()) throw BladWykonania("Brak UPO do wydrukowania.");
  OpisWydruku o;
  o.tytul = "Urzędowe poświadczenie odbioru dokumentu elektronicznego (UPO)";
  o.okres = "Krajowy system e-faktur (Wefo)";
  using Linia = std::pair<const char*, std::vector<std::string_view>>;
  // Printed in this order. A line may list several element names, and the first that has a value
  // is used.
  const std::vector<Linia> naglowek = {{"Nazwa podmiotu przyjmującego", {"NazwaPodmiotuPrzyjmujacego"}},
                           {"Numer referencyjny sesji", {"NumerReferencyjnySesji"}},
                           {"Liczba dokumentów", {"LiczbaDokumentow"}},
                           {"Typ kontekstu", {"TypKontekstu"}},
                           {"Identyfikator kontekstu uwierzytelnienia", {"IdentyfikatorKontekstuUwierzytelnienia"}},
                           {"Numer referencyjny tokena Wefo", {"NumerReferencyjnyTokenaKSeF"}},
                           {"Skrót dokumentu uwierzytelniającego", {"SkrotDokumentuUwierzytelniajacego"}},
                           {"Nazwa struktury logicznej", {"NazwaStrukturyLogicznej"}},
                           {"Kod formularza", {"KodFormularza"}}};
  SekcjaWydruku s;
  // The token's number only for a sign-in with a token.
  for (const auto& [podpis, nazwy] : naglowek)
    if (auto w = pierwszy(k, nazwy); !w.empty() || nazwy.front() != "NumerReferencyjnyTokenaKSeF") s.linie.push_back({std::string(podpis) + ": " + w});
  s.linie.push_back({"Daty i godziny podano w czasie polskim ze wskazaniem strefy."});
  o.sekcje.push_back(std::move(s));
  // Two names stand where receipts differ in spelling; the caption stays the same for both.
  const std::vector<Linia> dokument = {{"Numer faktury", {"NumerFaktury"}},
                           {"Numer Wefo", {"NumerWefoDokumentu", "NumerKSeFDokumentu"}},
                           {"NIP sprzedawcy", {"NipSprzedawcy"}},
                           {"Data wystawienia faktury", {"DataWystawieniaFaktury"}},
                           {"Data przesłania dokumentu", {"DataPrzeslaniaDokumentu"}},
                           {"Data nadania numeru Wefo", {"DataNadaniaNumeruWefo", "DataNadaniaNumeruKSeF"}},
                           {"Skrót dokumentu", {"SkrotDokumentu"}},
                           {"Tryb wysyłki", {"TrybWysylki"}}};
  const Wartosc dok = z(k, "Dokument");
  if (dok.jestTablica())
    for (const auto& d : dok.tablica()) {
      // Each document gets a section of its own instead of a table row, which leaves a whole line
      // for every value.
      SekcjaWydruku b;
      b.linie.emplace_back("Dokument " + t(d, "Lp"), true);
      for (const auto& [podpis, nazwy] : dokument) b.linie.push_back({std::string(podpis) + ": " + pierwszy(d, nazwy)});
      o.sekcje.push_back(std::move(b));
    }
  return o;
});
RejestracjaFormularza rUpoWysylkaV3(UpoWefov3::Formularz, [](const ZadanieDruku& z) {
  // The number's column is twice the default width of 1.4, and the ordinal takes 0.4. Neither the
  // session nor the token appears here: this version identifies itself by one reference number.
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

// Stores the whole receipt once for each document in it that has a valid number, and returns the
// paths written. A receipt of three documents, one with a malformed number, gives two files of the
// same content.
std::vector<std::filesystem::path> ZachowajUpo(const std::string& xml) {
  std::vector<std::filesystem::path> w;
  auto d = std::make_shared<XmlDocument>();
  try {
    d->loadText(xml);
  } catch (const BladXml&) {
    // Text that is not XML yields an empty list. Only this error is caught; a failure to create
    // the folder or write a file reaches the caller.
    return w;
  }
  for (const auto& dok : potwierdzenie(d) ? potwierdzenie(d)->select("/Dokument") : std::vector<XmlElementPtr>{}) {
    // The spelling with KSeF is tried first, the other only when it gives nothing.
    std::string numer = AllTrim(dok->selectTextValue("/NumerKSeFDokumentu"));
    if (numer.empty()) numer = AllTrim(dok->selectTextValue("/NumerWefoDokumentu"));
    // The number comes from outside: it names a file only once it is a number.
    if (!Wefo::poprawnyNumerWefo(numer)) continue;
    const auto plik = Wefo::plikUpo(numer);
    std::filesystem::create_directories(plik.parent_path());
    // Writes the text as received, not the parsed document written out again.
    ZapiszPlikAtomowo(plik, xml);
    w.push_back(plik);
  }
  return w;
}

// A bare day comes back as a date, a full instant goes through CzasPolski, and anything else is
// returned almost as it came. For example, 2026-07-01T10:00:00+02:00 is 08:00 UTC and prints as
// 01.07.2026 10:00:00 (UTC+02:00).
std::string DataUpo(std::string_view iso) {
  // "YYYY-MM-DDTHH:MM:SS[.fff](Z|±HH:MM)": an instant, shown in Polish time.
  std::string t = AllTrim(iso);
  // Gives -1 for a character that is not a digit and for a position past the end, so short text
  // can be probed without a length check first.
  auto cyfry = [&](size_t od, size_t ile) {
    int w = 0;
    for (size_t i = od; i < od + ile; ++i) {
      if (i >= t.size() || t[i] < '0' || t[i] > '9') return -1;
      w = w * 10 + (t[i] - '0');
    }
    return w;
  };
  const int r = cyfry(0, 4), m = cyfry(5, 2), d = cyfry(8, 2), h = cyfry(11, 2), mi = cyfry(14, 2), se = cyfry(17, 2);
  // A day alone (the invoice's date of issue).
  if (t.size() == 10 && r >= 0 && m >= 0 && d >= 0 && t[4] == '-' && t[7] == '-' && Data::utworz(r, m, d)) return Data(r, m, d).dtoc();
  // Passes over a fraction of a second, which is not printed: with .123Z the zone is found at 23.
  size_t poz = 19;
  while (poz < t.size() && (t[poz] == '.' || (t[poz] >= '0' && t[poz] <= '9'))) ++poz;
  std::optional<int> przesuniecie;  // minutes east of UTC
  // The zone has to close the text, as Z or as six characters such as +02:00; with anything after
  // it the offset stays unset.
  if (poz < t.size() && (t[poz] == 'Z' || t[poz] == 'z') && poz + 1 == t.size()) przesuniecie = 0;
  else if (poz + 6 == t.size() && (t[poz] == '+' || t[poz] == '-') && t[poz + 3] == ':' && cyfry(poz + 1, 2) >= 0 && cyfry(poz + 4, 2) >= 0)
    przesuniecie = (t[poz] == '-' ? -1 : 1) * (cyfry(poz + 1, 2) * 60 + cyfry(poz + 4, 2));
  // Without a zone the instant is unknown, so nothing is converted: 2026-07-01T10:00:00 becomes
  // 2026-07-01 10:00:00. The number checks must stay in front, as they prove that the text has at
  // least 19 characters before t[4], t[7] and t[10] are read.
  if (r < 0 || m < 0 || d < 0 || h < 0 || mi < 0 || se < 0 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != ' ') || !przesuniecie ||
      !Data::utworz(r, m, d))
    return Left(StrTran(iso, "T", " "), 19);
  // The result may fall outside the day: 00:30 at +02:00 gives 1800 - 7200 = -5400, which
  // CzasPolski carries back to 22:30 of the previous day.
  return CzasPolski(Data(r, m, d), h * 3600 + mi * 60 + se - *przesuniecie * 60);
}

std::string CzasPolski(const Data& dzienUtc, long sekundyUtc) {
  // Summer time (art. 1 dyrektywy 2000/84/WE) runs from 1:00 UTC on the
  // last Sunday of March to 1:00 UTC on the last Sunday of October.
  Data dzien = dzienUtc;
  // Brought into 0 to 86399 first, with the day moved along, because the season is judged by the
  // UTC day and second.
  long s = sekundyUtc;
  while (s < 0) s += 86400, dzien = dzien - 1;
  while (s >= 86400) s -= 86400, dzien = dzien + 1;
  auto ostatniaNiedziela = [](int rok, int miesiac) {
    // Starting at 31 suits only months of that length, as March and October are. From there it
    // steps back to a Sunday, ISO day 7.
    Data d(rok, miesiac, 31);
    while (d.dzienTygodniaIso() != 7) d = d - 1;
    return d;
  };
  const Data wiosna = ostatniaNiedziela(dzien.rok(), 3), jesien = ostatniaNiedziela(dzien.rok(), 10);
  // 3600 is 1:00 UTC. On 29.03.2026 the second 3599 is still winter and prints 01:59:59, while
  // 3600 prints 03:00:00.
  const bool lato = (dzien > wiosna || (dzien == wiosna && s >= 3600)) && (dzien < jesien || (dzien == jesien && s < 3600));
  const int godziny = lato ? 2 : 1;
  s += godziny * 3600;
  // One step is enough, as at most two hours were added to less than a day.
  if (s >= 86400) s -= 86400, dzien = dzien + 1;
  char w[48];
  // The offset is printed because one hour repeats in autumn: on 25.10.2026 both 00:30 and 01:30
  // UTC read 02:30:00, the first with UTC+02:00 and the second with UTC+01:00.
  std::snprintf(w, sizeof w, "%02d.%02d.%04d %02ld:%02ld:%02ld (UTC+%02d:00)", dzien.dzien(), dzien.miesiac(), dzien.rok(), s / 3600, s / 60 % 60,
                s % 60, godziny);
  return w;
}

Tablica UpoWefov4_2::kontekst() {
  auto p = potwierdzenie(oXML);
  // Both spellings of the date of the number are given; the one the receipt lacks is skipped.
  Tablica dok = dokumenty(p, {"DataWystawieniaFaktury", "DataPrzeslaniaDokumentu", kDataNadania[0], kDataNadania[1]});
  // The context by the kind the receipt names: a NIP, an internal
  // identifier, a NIP with an EU VAT number, a Peppol provider.
  static const std::pair<const char*, const char*> kRodzaje[] = {{"Nip", "NIP"},
                                                                {"IdWewnetrzny", "Identyfikator wewnętrzny"},
                                                                {"IdZlozonyVatUE", "NIP i numer VAT UE"},
                                                                {"IdDostawcyUslugPeppol", "Identyfikator dostawcy usług Peppol"}};
  std::string typ, id;
  // The first kind with a value decides both the caption and the identifier. If none has one, both
  // stay empty.
  for (const auto& [element, opis] : kRodzaje)
    if (auto w = wartosc(p, std::string("/Uwierzytelnienie/IdKontekstu/") + element); !w.empty()) {
      typ = opis;
      id = w;
      break;
    }
  // The braces are evaluated from left to right, so the size of dok is read before the last entry
  // moves it away. The count is of the documents found, not a figure stated by the receipt.
  return {para("NazwaPodmiotuPrzyjmujacego", Wartosc(wartosc(p, "/NazwaPodmiotuPrzyjmujacego"))),
          para("NumerReferencyjnySesji", Wartosc(wartosc(p, "/NumerReferencyjnySesji"))),
          para("LiczbaDokumentow", Wartosc(static_cast<int>(dok.size()))),
          para("TypKontekstu", Wartosc(typ)),
          para("IdentyfikatorKontekstuUwierzytelnienia", Wartosc(id)),
          para("NumerReferencyjnyTokenaKSeF", Wartosc(wartosc(p, "/Uwierzytelnienie/NumerReferencyjnyTokenaKSeF"))),
          para("SkrotDokumentuUwierzytelniajacego", Wartosc(wartosc(p, "/Uwierzytelnienie/SkrotDokumentuUwierzytelniajacego"))),
          para("NazwaStrukturyLogicznej", Wartosc(wartosc(p, "/NazwaStrukturyLogicznej"))),
          para("KodFormularza", Wartosc(wartosc(p, "/KodFormularza"))),
          para("Dokument", Wartosc(std::move(dok)))};
}

void UpoWefov4_2::drukuj() {
  Tablica k = kontekst();
  // The session number serves as the printout's reference; it is read from the receipt again
  // because the context has been moved away.
  drukujUpo(Formularz, std::move(k), wartosc(potwierdzenie(oXML), "/NumerReferencyjnySesji"));
}

Tablica UpoWefov3::kontekst() {
  auto p = potwierdzenie(oXML);
  // This version dates the acceptance of a document, not the giving of its number, and has no bare
  // issue date to convert.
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
