#include "KodKraju.h"

#include "platform/runtime/Obiekt.h"
#include "platform/runtime/Tekst.h"

const std::vector<Kraj>& KodKraju::kraje() {
  static const std::vector<Kraj> k = {
      {"PL", "Polska", true},        {"AT", "Austria", true},       {"BE", "Belgia", true},
      {"BG", "Bułgaria", true},      {"HR", "Chorwacja", true},     {"CY", "Cypr", true},
      {"CZ", "Czechy", true},        {"DK", "Dania", true},         {"EE", "Estonia", true},
      {"FI", "Finlandia", true},     {"FR", "Francja", true},       {"GR", "Grecja", true},
      {"ES", "Hiszpania", true},     {"NL", "Holandia", true},      {"IE", "Irlandia", true},
      {"XI", "Irlandia Północna", true}, {"LT", "Litwa", true},     {"LU", "Luksemburg", true},
      {"LV", "Łotwa", true},         {"MT", "Malta", true},         {"DE", "Niemcy", true},
      {"PT", "Portugalia", true},    {"RO", "Rumunia", true},       {"SK", "Słowacja", true},
      {"SI", "Słowenia", true},      {"SE", "Szwecja", true},       {"HU", "Węgry", true},
      {"IT", "Włochy", true},        {"GB", "Wielka Brytania", false}, {"CH", "Szwajcaria", false},
      {"NO", "Norwegia", false},     {"IS", "Islandia", false},     {"LI", "Liechtenstein", false},
      {"UA", "Ukraina", false},      {"BY", "Białoruś", false},     {"RU", "Rosja", false},
      {"TR", "Turcja", false},       {"US", "Stany Zjednoczone", false}, {"CA", "Kanada", false},
      {"CN", "Chiny", false},        {"JP", "Japonia", false},      {"KR", "Korea Południowa", false},
      {"IN", "Indie", false},        {"IL", "Izrael", false},       {"AE", "Zjednoczone Emiraty Arabskie", false},
      {"AU", "Australia", false},    {"BR", "Brazylia", false},     {"MX", "Meksyk", false},
      {"RS", "Serbia", false},       {"BA", "Bośnia i Hercegowina", false}, {"MK", "Macedonia Północna", false},
      {"AL", "Albania", false},      {"ME", "Czarnogóra", false},   {"MD", "Mołdawia", false},
      {"GE", "Gruzja", false},       {"KZ", "Kazachstan", false},   {"VN", "Wietnam", false},
      {"TW", "Tajwan", false},       {"SG", "Singapur", false},     {"ZA", "Republika Południowej Afryki", false}};
  return k;
}

const Kraj* KodKraju::znajdz(std::string_view kodLubNazwa) {
  std::string t = Upper(AllTrim(kodLubNazwa));
  if (t == "EL") t = "GR";
  for (const Kraj& k : kraje())
    if (t == k.kod || t == Upper(k.nazwa)) return &k;
  return nullptr;
}

bool KodKraju::uniaEuropejska(std::string_view kod) {
  const Kraj* k = znajdz(kod);
  return k && k->ue;
}

std::string KodKraju::kraj(std::string_view kod) {
  const Kraj* k = znajdz(kod);
  return k ? k->nazwa : AllTrim(kod);
}

std::array<std::string, 2> KodKraju::parsujKraj(std::string_view tekst) {
  std::string t = AllTrim(tekst);
  std::string u = Upper(t);
  for (const Kraj& k : kraje()) {
    // A name anywhere at the end; a code only as its own last word, in capitals as written.
    for (std::string wzor : {Upper(k.nazwa), std::string(k.kod)}) {
      bool kod = wzor.size() == 2;
      if (u.size() < wzor.size() || !u.ends_with(wzor)) continue;
      if (kod && !t.ends_with(wzor)) continue;
      std::string przed = t.substr(0, t.size() - wzor.size());
      if (!przed.empty() && przed.back() != ' ' && przed.back() != ',') continue;
      przed = AllTrim(przed);
      while (!przed.empty() && przed.back() == ',') przed = AllTrim(przed.substr(0, przed.size() - 1));
      return {przed, k.nazwa};
    }
  }
  return {t, ""};
}

namespace {
struct KlasaKodKraju : Obiekt {};
std::string t(Argumenty a, size_t i) { return arg(a, i).tekstLub(""); }

RejestracjaKlasy<KlasaKodKraju> rKodKraju("KodKraju", "", "Vuvaroza", [](auto& d) {
  d.metodaKlasy("uniaEuropejska", [](Klasa&, Argumenty a) { return Wartosc(KodKraju::uniaEuropejska(t(a, 0))); })
      .metodaKlasy("kraj", [](Klasa&, Argumenty a) { return Wartosc(KodKraju::kraj(t(a, 0))); })
      .metodaKlasy("parsujKraj", [](Klasa&, Argumenty a) {
        auto w = KodKraju::parsujKraj(t(a, 0));
        return Wartosc::tablica({Wartosc(w[0]), Wartosc(w[1])});
      });
});
}  // namespace
