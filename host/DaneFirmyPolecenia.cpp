// firma pokaz|zmien: the window "Dane firmy" shown as text, or typed into
// as a user types and saved with its OK.
#include "DaneFirmyPolecenia.h"

#include <algorithm>

#include "EdycjaDanychFirmy.h"
#include "KomunikatyPolecenia.h"
#include "Wypis.h"
#include "ksiegi/entry/Okres.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/SterownikOkien.h"
#include "ZamkniecieOkna.h"

namespace {
// The window of the year, closed whatever happens.
struct OknoDanych {
  std::shared_ptr<EdycjaDanychFirmy> e = std::make_shared<EdycjaDanychFirmy>();
  OknoDanych() {
    e->delayDestroy();
    e->Init(std::string(EdycjaDanychFirmy::kTytul) + " – rok " + std::to_string(RokKsiegowy()));
  }
  ~OknoDanych() { ZamknijOknoPolecenia(e); }
};

// A field as the window shows it, a date as the command's other dates are written (--maszynowo RRRR-MM-DD).
std::string tekstPola(const EdycjaDanychFirmy& e, const std::string& pole) {
  const std::string t = e.tekst(pole);
  const Data d = t.size() == 10 && t[2] == '.' ? Data::ctod(t) : Data();
  return d.pusta() ? t : Wypis::data(d);
}

void wypisz(EdycjaDanychFirmy& e, std::ostream& out) {
  std::string zakladka;
  for (const auto& p : e.pola()) {
    if (p.zakladka != zakladka) out << (zakladka.empty() ? "" : "\n") << p.zakladka << "\n";
    zakladka = p.zakladka;
    out << "  " << p.etykieta << " (" << p.pole << "): " << tekstPola(e, p.pole) << "\n";
  }
}

// The switches first: the fields that depend on them can then be typed in
// whatever order the command gives them.
int kolejnosc(const std::string& pole) {
  static const std::vector<std::string> najpierw = {"OPODATKOWANIE", "PKPIR", "RYCZALT", "VAT", "KAS_VAT", "KS_ROZR",
                                                    "VAT_ROZR",      "POWROT_PK", "WEFO", "KRAJ"};
  auto it = std::find(najpierw.begin(), najpierw.end(), Upper(AllTrim(pole)));
  return it == najpierw.end() ? static_cast<int>(najpierw.size()) : static_cast<int>(it - najpierw.begin());
}

// A question answered yes by --tak; the others go to the console.
class Odpowiedzi : public KomunikatyPolecenia {
 public:
  explicit Odpowiedzi(bool tak) : tak_(tak) {}
  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    if (tak_) return {true, false};
    return KomunikatyPolecenia::pytanie(r, t, y);
  }

 private:
  bool tak_;
};
}  // namespace

int PolecenieDaneFirmy(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  OknoDanych o;
  if (co == "pokaz") {
    if (w.slowa.size() > 1) throw BladWykonania("Polecenie firma pokaz nie przyjmuje pól; zmiany: firma zmien POLE=WARTOŚĆ ….");
    // The lock is the company's, set in the period dialog: stated before the window's fields.
    out << "Dane firmy, rok " << RokKsiegowy() << "\n" << ZamknijOkres::stan() << "\n\n";
    wypisz(*o.e, out);
    return 0;
  }
  if (co != "zmien") throw BladWykonania("Użycie: firma [pokaz | zmien POLE=WARTOŚĆ …] --katalog FOLDER [--rok R].");
  std::vector<std::pair<std::string, std::string>> zmiany;
  for (size_t i = 1; i < w.slowa.size(); ++i) {
    auto r = w.slowa[i].find('=');
    if (r == std::string::npos) throw BladWykonania("Podaj zmianę jako POLE=WARTOŚĆ, podano: \"" + w.slowa[i] + "\".");
    zmiany.emplace_back(AllTrim(w.slowa[i].substr(0, r)), w.slowa[i].substr(r + 1));
  }
  if (zmiany.empty()) throw BladWykonania("Podaj zmiany: firma zmien POLE=WARTOŚĆ … (pola: firma pokaz).");
  std::stable_sort(zmiany.begin(), zmiany.end(), [](const auto& a, const auto& b) { return kolejnosc(a.first) < kolejnosc(b.first); });
  Odpowiedzi odpowiedzi(w.ma("tak"));
  SterownikOkien s;
  for (const auto& [pole, wartosc] : zmiany) o.e->wpisz(s, pole, wartosc);
  if (!o.e->Ok()) throw BladWykonania("Nie zapisano danych firmy. " + odpowiedzi.ostatni);
  out << "Zapisano dane firmy, rok " << RokKsiegowy() << ".\n";
  for (const auto& p : o.e->pola()) {
    const bool zmienione = std::any_of(zmiany.begin(), zmiany.end(), [&](const auto& z) {
      // What a switch set with it is told too.
      return RownyBezWielkosci(z.first, p.pole) ||
             (p.pole == "OPODATKOWANIE" && (RownyBezWielkosci(z.first, "PKPIR") || RownyBezWielkosci(z.first, "RYCZALT"))) ||
             (p.pole == "M_KASR" && RownyBezWielkosci(z.first, "KAS_VAT"));
    });
    if (zmienione) out << "  " << p.etykieta << " (" << p.pole << "): " << tekstPola(*o.e, p.pole) << "\n";
  }
  return 0;
}
