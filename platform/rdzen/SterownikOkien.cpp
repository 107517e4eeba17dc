#include "SterownikOkien.h"

#include "Zdarzenie.h"

#include "../runtime/Blad.h"
#include "../runtime/Tekst.h"
#include "../funkcje/Diagnostyka.h"
#include "../funkcje/dane/Katalog.h"
#include "Kontrolki.h"

namespace {
std::string nazwaDoKomunikatu(Kontrolka& k) {
  if (!k.nazwa.empty()) return k.nazwa;
  if (auto* p = dynamic_cast<Pole*>(&k); p && !p->etykieta.empty()) return p->etykieta;
  if (!k.napis().empty()) return k.napis();
  return k.rodzajKlasy();
}
}  // namespace

SterownikOkien::~SterownikOkien() {
  if (wszystkoWykonane()) return;
  Diagnostyka::raportujBlad("Niewykorzystane kroki skryptu okien: " + std::to_string(KolejkaKrokow().size() + KolejkaKrokowPostepu().size()) +
                            ", wybory z menu: " + std::to_string(MenuPodreczne::wybory().size()));
  KolejkaKrokow().clear();
  KolejkaKrokowPostepu().clear();
  MenuPodreczne::wybory().clear();
}

bool SterownikOkien::wszystkoWykonane() const {
  return KolejkaKrokow().empty() && KolejkaKrokowPostepu().empty() && MenuPodreczne::wybory().empty();
}

void SterownikOkien::dostepna(Kontrolka& k) {
  for (Kontrolka* p = &k; p; p = p->rodzic()) {
    if (p->status() != 1 || !p->isVisible() || !p->isEnabled())
      throw BladSterownika("Kontrolka \"" + nazwaDoKomunikatu(k) + "\" jest niedostępna dla użytkownika.");
  }
}

void SterownikOkien::wpisz(Kontrolka& k, const std::string& tekst, bool zostan) {
  Kontrolka* cel = &k;
  // Typing into a date goes through its first sub-field.
  if (auto* d = dynamic_cast<PoleDaty*>(&k)) cel = &d->pole(PoleDaty::Dzien);
  dostepna(*cel);
  auto* p = dynamic_cast<Pole*>(&k);
  if (!p) throw BladSterownika("Do \"" + nazwaDoKomunikatu(k) + "\" nie można pisać.");
  cel->setInputFocus();
  if (!p->wpisz(tekst)) {
    // Too long: said with the field's length, as the window says it.
    if (const int n = p->dlugoscMaksymalna(); n > 0 && Len(RTrim(tekst)) > static_cast<size_t>(n))
      throw BladSterownika(KomunikatDlugosciTekstu(p->polePoNazwie(), n));
    if (std::string o = p->odmowaTekstu(tekst); !o.empty()) throw BladSterownika(o);
    // A number with more places than the field keeps: said as the window says it.
    if (auto* l = dynamic_cast<PoleLiczby*>(p))
      if (std::string o = l->odmowaMiejsc(tekst); !o.empty()) throw BladSterownika(o);
    throw BladSterownika("Pole \"" + nazwaDoKomunikatu(k) + "\" nie przyjmuje \"" + tekst + "\".");
  }
  if (zostan) return;
  if (Okno* o = cel->okno()) {
    // A date's other sub-fields are skipped: the whole date was typed.
    auto* d = dynamic_cast<PoleDaty*>(&k);
    o->nastepnePole();
    if (d) {
      for (int i = 0; i < 3 && (o->fokus() == &d->pole(PoleDaty::Miesiac) || o->fokus() == &d->pole(PoleDaty::Rok)); ++i) o->nastepnePole();
    }
    // The only field of its window: leaving means nothing has the focus.
    if (o->fokus() == cel || (d && o->fokus() && o->fokus()->rodzic() == d)) o->ustawFokus(nullptr);
  }
}

void SterownikOkien::wybierz(Kontrolka& k, const std::string& tekst) {
  dostepna(k);
  auto* p = dynamic_cast<PoleZwijane*>(&k);
  if (!p) throw BladSterownika("\"" + nazwaDoKomunikatu(k) + "\" nie jest listą wyboru.");
  k.setInputFocus();
  if (!p->wpisz(tekst)) throw BladSterownika("Lista \"" + nazwaDoKomunikatu(k) + "\" nie ma pozycji \"" + tekst + "\".");
}

void SterownikOkien::wybierz(Kontrolka& k, int n) {
  dostepna(k);
  auto* p = dynamic_cast<PoleZwijane*>(&k);
  if (!p) throw BladSterownika("\"" + nazwaDoKomunikatu(k) + "\" nie jest listą wyboru.");
  k.setInputFocus();
  if (!p->wybierz(n))
    throw BladSterownika("Lista \"" + nazwaDoKomunikatu(k) + "\" nie ma pozycji " + std::to_string(n) + ".");
}

void SterownikOkien::zaznacz(Kontrolka& k, bool tak) {
  dostepna(k);
  auto* p = dynamic_cast<PoleZaznaczenia*>(&k);
  if (!p) throw BladSterownika("\"" + nazwaDoKomunikatu(k) + "\" nie jest polem zaznaczenia.");
  k.setInputFocus();
  p->zaznacz(tak);
}

void SterownikOkien::krok(Kontrolka& k, bool wGore) {
  dostepna(k);
  auto* p = dynamic_cast<PoleObrotowe*>(&k);
  if (!p) throw BladSterownika("\"" + nazwaDoKomunikatu(k) + "\" nie jest polem obrotowym.");
  k.setInputFocus();
  if (wGore) p->up();
  else p->down();
}

void SterownikOkien::nacisnij(Kontrolka& k) {
  dostepna(k);
  if (auto* w = dynamic_cast<PoleWybiorcze*>(&k)) {
    k.setInputFocus();
    w->nacisnijWybor();
    return;
  }
  auto* p = dynamic_cast<Przycisk*>(&k);
  if (!p) throw BladSterownika("\"" + nazwaDoKomunikatu(k) + "\" nie jest przyciskiem.");
  // Clicking a button takes the focus from the field: its handlers run first,
  // and a field that refused what was typed keeps it (the press is lost).
  k.setInputFocus();
  if (Okno* o = k.okno(); o && o->odmowionoWyjscia()) return;
  p->nacisnij();
}

void SterownikOkien::klawisz(Kontrolka& gdzie, int kod) {
  Okno* o = gdzie.okno();
  if (!o || o->status() != 1) throw BladSterownika("Klawisz bez otwartego okna.");
  if (&gdzie != o && o->fokus() != &gdzie) {
    dostepna(gdzie);
    gdzie.setInputFocus();
  }
  o->keyboard(kod);
}

void SterownikOkien::zatwierdz(Okno& okno) {
  if (okno.status() != 1) throw BladSterownika("Okno \"" + okno.title() + "\" nie jest otwarte.");
  okno.zatwierdz();
}

void SterownikOkien::powrot(Okno& okno) {
  if (okno.status() != 1) throw BladSterownika("Okno \"" + okno.title() + "\" nie jest otwarte.");
  okno.powrotDoOkna();
}

void SterownikOkien::anuluj(Okno& okno) {
  if (okno.status() != 1) throw BladSterownika("Okno \"" + okno.title() + "\" nie jest otwarte.");
  okno.anuluj();
}

void SterownikOkien::wiersz(PrzegladarkaBazowa& p, long n, bool wyb) {
  dostepna(p);
  if (n < 1 || n > p.ileWierszy()) throw BladSterownika("Przeglądarka nie ma wiersza " + std::to_string(n) + ".");
  p.setInputFocus();
  p.przejdzDo(n);
  if (wyb) p.wybierzWiersz();
}

void SterownikOkien::zaznaczWiersz(PrzegladarkaBazowa& p, long n) {
  wiersz(p, n);
  p.przelaczZaznaczenie(n);
}

void SterownikOkien::wybierzZMenu(const std::string& napis) { MenuPodreczne::wybory().push_back(napis); }

void SterownikOkien::wPetli(KrokSkryptu krok) { KolejkaKrokow().push_back(std::move(krok)); }

void SterownikOkien::wPostepie(int poKrokach, KrokSkryptu krok) { KolejkaKrokowPostepu().push_back({poKrokach, std::move(krok)}); }

Kontrolka& SterownikOkien::znajdz(Kontrolka& okno, const std::string& nazwa) {
  Kontrolka* k = ZnajdzKontrolke(okno, nazwa);
  if (!k) {
    DlaKazdej(okno, [&](Kontrolka& x) {
      if (auto* p = dynamic_cast<Pole*>(&x); !k && p && p->etykieta == nazwa) k = &x;
    });
  }
  if (!k) throw BladSterownika("W oknie nie ma kontrolki \"" + nazwa + "\".");
  return *k;
}

namespace {
std::vector<std::string> slowa(const std::string& linia) {
  std::vector<std::string> w;
  std::string akt;
  bool cudzyslow = false, jest = false;
  for (char c : linia) {
    if (c == '"') {
      cudzyslow = !cudzyslow;
      jest = true;
    } else if (c == ' ' && !cudzyslow) {
      if (jest) w.push_back(akt);
      akt.clear();
      jest = false;
    } else {
      akt += c;
      jest = true;
    }
  }
  if (jest) w.push_back(akt);
  return w;
}
}  // namespace

std::string SterownikOkien::polecenie(Okno& okno, const std::string& linia) {
  auto w = slowa(linia);
  if (w.empty()) return "";
  std::string p = Lower(w[0]);
  auto arg = [&](size_t i) -> const std::string& {
    if (i >= w.size()) throw BladSterownika("Za mało argumentów: " + linia);
    return w[i];
  };
  if (p == "wpisz") wpisz(znajdz(okno, arg(1)), arg(2));
  else if (p == "wybierz") wybierz(znajdz(okno, arg(1)), arg(2));
  else if (p == "zaznacz") zaznacz(znajdz(okno, arg(1)), true);
  else if (p == "odznacz") zaznacz(znajdz(okno, arg(1)), false);
  else if (p == "nacisnij") nacisnij(znajdz(okno, arg(1)));
  else if (p == "klawisz") {
    const std::string& t = arg(1);
    if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string::npos)
      throw BladSterownika("Klawisz podaj kodem liczbowym (np. klawisz 13), podano: \"" + t + "\".");
    klawisz(okno, std::stoi(t));
  }
  else if (p == "zatwierdz") zatwierdz(okno);
  else if (p == "anuluj") anuluj(okno);
  else if (p == "zrzut") return ZrzutOkna(okno);
  else throw BladSterownika("Nieznane polecenie: " + w[0]);
  return "";
}
