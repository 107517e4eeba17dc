#include "Obiekt.h"

#include "Blad.h"
#include "Bledy.h"
#include "Tekst.h"

Klasa& Obiekt::klasa() const {
  Klasa* k = Rejestr::instancja().klasaTypu(typeid(*this));
  if (!k) throw BladKlasy(std::string("Klasa obiektu nie jest zarejestrowana: ") + typeid(*this).name());
  return *k;
}

std::string Obiekt::nazwaKlasy() const {
  Klasa* k = Rejestr::instancja().klasaTypu(typeid(*this));
  return k ? k->nazwa() : std::string("?");
}

Wartosc Obiekt::wyslij(std::string_view nazwa, Argumenty args) {
  const Metoda* m = klasa().metoda(nazwa);
  if (!m) throw BladKlasy("Obiekt klasy " + nazwaKlasy() + " nie rozumie komunikatu " + std::string(nazwa) + ".");
  return (*m)(*this, args);
}

bool Obiekt::rozumie(std::string_view nazwa) const { return klasa().metoda(nazwa) != nullptr; }

bool Klasa::dziedziczyZ(std::string_view nazwa) const {
  for (const Klasa* k = this; k; k = k->nadklasa_)
    if (RownyBezWielkosci(k->nazwa_, nazwa)) return true;
  return false;
}

ObiektPtr Klasa::nowy(Argumenty args) {
  // Each concrete class gives its own factory: a superclass's would build the wrong C++ type.
  if (fabryka_) return fabryka_(args);
  throw BladKlasy("Klasa " + nazwa_ + " nie ma konstruktora.");
}

Wartosc Klasa::wyslij(std::string_view nazwa, Argumenty args) {
  if (RownyBezWielkosci(nazwa, "new")) return Wartosc(nowy(args));
  if (RownyBezWielkosci(nazwa, "className")) return Wartosc(nazwa_);
  const MetodaKlasy* m = metodaKlasy(nazwa);
  if (!m) throw BladKlasy("Klasa " + nazwa_ + " nie ma metody klasy " + std::string(nazwa) + ".");
  return (*m)(*this, args);
}

const Metoda* Klasa::metoda(std::string_view nazwa) const {
  std::string klucz = WielkieAscii(nazwa);
  for (const Klasa* k = this; k; k = k->nadklasa_) {
    auto it = k->metody_.find(klucz);
    if (it != k->metody_.end()) return &it->second;
  }
  return nullptr;
}

const MetodaKlasy* Klasa::metodaKlasy(std::string_view nazwa) const {
  std::string klucz = WielkieAscii(nazwa);
  for (const Klasa* k = this; k; k = k->nadklasa_) {
    auto it = k->metodyKlasy_.find(klucz);
    if (it != k->metodyKlasy_.end()) return &it->second;
  }
  return nullptr;
}

void Klasa::dodajMetode(std::string nazwa, Metoda m) { metody_[WielkieAscii(nazwa)] = std::move(m); }
void Klasa::dodajMetodeKlasy(std::string nazwa, MetodaKlasy m) { metodyKlasy_[WielkieAscii(nazwa)] = std::move(m); }

Rejestr& Rejestr::instancja() {
  static Rejestr r;
  return r;
}

void Rejestr::zarejestrujKlase(std::string nazwa, std::string nadklasa, std::type_index typ,
                               std::function<void(Klasa&)> definiuj, std::string modul) {
  std::string klucz = WielkieAscii(nazwa);
  // Two definitions under one name: whichever came last would win by link
  // order. Refused at load, naming both libraries.
  if (auto it = klasy_.find(klucz); it != klasy_.end())
    throw BladProgramu("Klasa " + nazwa + " (" + modul + ") jest już zarejestrowana przez " + it->second.modul + ".");
  // One C++ type under two names: objects of it would answer to whichever
  // name came last, so their methods would depend on link order too.
  if (auto t = typy_.find(typ); t != typy_.end()) {
    const Wpis& inny = *t->second;
    throw BladProgramu("Klasa " + nazwa + " (" + modul + ") ma ten sam typ C++ co klasa " + inny.nazwa + " (" + inny.modul +
                       "): jeden typ nie może mieć dwóch nazw.");
  }
  Wpis& w = klasy_[std::move(klucz)];
  w.nazwa = std::move(nazwa);
  w.nadklasa = std::move(nadklasa);
  w.modul = std::move(modul);
  w.typ = typ;
  w.definiuj = std::move(definiuj);
  w.klasa.reset();
  typy_.emplace(typ, &w);
  // An entry stays where it is in the map until it is removed, and the function goes with it.
  w.funkcjaKlasy = [this, wpis = &w](Argumenty) -> Wartosc {
    Klasa* k = klasa(*wpis);
    return k ? Wartosc(k->self()) : Wartosc();
  };
}

RejestracjaKlasyBazowa::RejestracjaKlasyBazowa(std::string_view nazwa, std::string_view nadklasa, std::string_view modul,
                                               const std::type_info& typ, std::function<void(Klasa&)> definiuj)
    : nazwa_(nazwa) {
  Rejestr::instancja().zarejestrujKlase(nazwa_, std::string(nadklasa), typ, std::move(definiuj), std::string(modul));
}

RejestracjaKlasyBazowa::~RejestracjaKlasyBazowa() { Rejestr::instancja().wyrejestrujKlase(nazwa_); }

RejestracjaFunkcji::RejestracjaFunkcji(std::string_view nazwa, std::string_view modul, PublicznaFunkcja f) : nazwa_(nazwa) {
  Rejestr::instancja().zarejestrujFunkcje(nazwa_, std::move(f), std::string(modul));
}

RejestracjaFunkcji::~RejestracjaFunkcji() { Rejestr::instancja().wyrejestrujFunkcje(nazwa_); }

void Rejestr::wyrejestrujKlase(std::string_view nazwa) {
  auto it = klasy_.find(WielkieAscii(nazwa));
  if (it == klasy_.end()) return;
  if (it->second.typ) typy_.erase(*it->second.typ);
  klasy_.erase(it);
  ++wersja_;
}

void Rejestr::zarejestrujFunkcje(std::string nazwa, PublicznaFunkcja f, std::string modul) {
  funkcje_[WielkieAscii(nazwa)] = {std::move(f), std::move(modul)};
}

void Rejestr::wyrejestrujFunkcje(std::string_view nazwa) {
  auto it = funkcje_.find(WielkieAscii(nazwa));
  if (it != funkcje_.end()) funkcje_.erase(it);
  ++wersja_;
}

Klasa* Rejestr::klasa(std::string_view nazwa) {
  auto it = klasy_.find(WielkieAscii(nazwa));
  return it == klasy_.end() ? nullptr : klasa(it->second);
}

Klasa* Rejestr::klasa(Wpis& w) {
  if (!w.klasa) {
    // The superclass comes into being first, as the runtime does.
    Klasa* nad = nullptr;
    if (!w.nadklasa.empty()) {
      nad = klasa(w.nadklasa);
      if (!nad) throw BladKlasy("Nie znaleziono klasy bazowej " + w.nadklasa + " klasy " + w.nazwa + ".");
    }
    auto k = std::make_shared<Klasa>(w.nazwa, nad);
    if (w.definiuj) w.definiuj(*k);
    w.klasa = std::move(k);
  }
  return w.klasa.get();
}

bool Rejestr::znana(std::string_view nazwa) const { return klasy_.contains(WielkieAscii(nazwa)); }

Klasa* Rejestr::klasaTypu(std::type_index typ) {
  auto it = typy_.find(typ);
  return it == typy_.end() ? nullptr : klasa(*it->second);
}

const PublicznaFunkcja* Rejestr::funkcja(std::string_view nazwa) {
  std::string klucz = WielkieAscii(nazwa);
  auto f = funkcje_.find(klucz);
  if (f != funkcje_.end()) return &f->second.first;
  auto k = klasy_.find(klucz);
  if (k != klasy_.end()) return &k->second.funkcjaKlasy;
  return nullptr;
}

std::vector<std::string> Rejestr::klasyModulu(std::string_view modul) const {
  std::vector<std::string> w;
  for (const auto& [k, v] : klasy_)
    if (RownyBezWielkosci(v.modul, modul)) w.push_back(v.nazwa);
  return w;
}

Wartosc WywolajFunkcje(std::string_view nazwa, Argumenty args) {
  const PublicznaFunkcja* f = Rejestr::instancja().funkcja(nazwa);
  if (!f) throw BladKlasy("Nieznana funkcja: " + std::string(nazwa) + ".");
  return (*f)(args);
}

Klasa& KlasaONazwie(std::string_view nazwa) {
  Klasa* k = Rejestr::instancja().klasa(nazwa);
  if (!k) throw BladKlasy("Nieznana klasa: " + std::string(nazwa) + ".");
  return *k;
}

ZmiennePubliczne& ZmiennePubliczne::instancja() {
  static ZmiennePubliczne z;
  return z;
}

const Wartosc& ZmiennePubliczne::pobierz(std::string_view nazwa) const {
  static const Wartosc nil;
  auto it = v_.find(WielkieAscii(nazwa));
  return it == v_.end() ? nil : it->second;
}

bool ZmiennePubliczne::istnieje(std::string_view nazwa) const { return v_.count(WielkieAscii(nazwa)) != 0; }
void ZmiennePubliczne::ustaw(std::string_view nazwa, Wartosc w) {
  v_[WielkieAscii(nazwa)] = std::move(w);
  ++wersja_;
}
void ZmiennePubliczne::usun(std::string_view nazwa) {
  auto it = v_.find(WielkieAscii(nazwa));
  if (it != v_.end()) v_.erase(it);
  ++wersja_;
}
