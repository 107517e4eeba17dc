#pragma once
// Objects, classes and the registry that finds classes and public functions
// by name. System classes are ordinary C++ classes; the registry is only the
// way in by name (from the host, text code blocks and other libraries).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "Wartosc.h"

class Klasa;

class Obiekt : public std::enable_shared_from_this<Obiekt> {
 public:
  virtual ~Obiekt() = default;
  // The class object of this instance (found by the C++ type).
  virtual Klasa& klasa() const;
  std::string nazwaKlasy() const;
  // Sends a message by name (case-insensitive), as a code block does.
  // Assignment to a member is the message "_member" with one argument.
  virtual Wartosc wyslij(std::string_view metoda, Argumenty args = {});
  // Whether the object answers the message: a registered method, or a name an
  // object that answers names of its own (fields, options) says it has.
  virtual bool rozumie(std::string_view metoda) const;
  ObiektPtr self() { return shared_from_this(); }
};

using Metoda = std::function<Wartosc(Obiekt& self, Argumenty args)>;
using MetodaKlasy = std::function<Wartosc(Klasa& klasa, Argumenty args)>;
using Fabryka = std::function<ObiektPtr(Argumenty args)>;

class Klasa : public Obiekt {
 public:
  Klasa(std::string nazwa, Klasa* nadklasa) : nazwa_(std::move(nazwa)), nadklasa_(nadklasa) {}
  Klasa& klasa() const override { return const_cast<Klasa&>(*this); }
  const std::string& nazwa() const { return nazwa_; }
  Klasa* nadklasa() const { return nadklasa_; }
  bool dziedziczyZ(std::string_view nazwa) const;

  // new(...): creates an instance (its constructor is its init).
  ObiektPtr nowy(Argumenty args = {});
  // Sends to the class object: "new" or a class method.
  Wartosc wyslij(std::string_view metoda, Argumenty args = {}) override;

  const Metoda* metoda(std::string_view nazwa) const;
  const MetodaKlasy* metodaKlasy(std::string_view nazwa) const;

  void dodajMetode(std::string nazwa, Metoda m);
  void dodajMetodeKlasy(std::string nazwa, MetodaKlasy m);
  void ustawFabryke(Fabryka f) { fabryka_ = std::move(f); }

 private:
  std::string nazwa_;
  Klasa* nadklasa_;
  Fabryka fabryka_;
  std::map<std::string, Metoda, std::less<>> metody_;
  std::map<std::string, MetodaKlasy, std::less<>> metodyKlasy_;
};

using PublicznaFunkcja = std::function<Wartosc(Argumenty args)>;

// The registry of classes and public functions. Names are matched without
// regard to letter case.
class Rejestr {
 public:
  static Rejestr& instancja();

  // Registers a class; `definiuj` runs on first use and fills the class.
  void zarejestrujKlase(std::string nazwa, std::string nadklasa, std::type_index typ,
                        std::function<void(Klasa&)> definiuj, std::string modul);
  void wyrejestrujKlase(std::string_view nazwa);
  void zarejestrujFunkcje(std::string nazwa, PublicznaFunkcja f, std::string modul);
  void wyrejestrujFunkcje(std::string_view nazwa);

  // The class object, created on first use; nullptr when unknown.
  Klasa* klasa(std::string_view nazwa);
  // Whether a class of that name is registered, without defining it.
  bool znana(std::string_view nazwa) const;
  Klasa* klasaTypu(std::type_index typ);
  // A public function: a plain one or a class function (which returns the class object).
  const PublicznaFunkcja* funkcja(std::string_view nazwa);
  // Names registered by one library.
  std::vector<std::string> klasyModulu(std::string_view modul) const;
  // Moves whenever something is removed, so that cached look-ups are redone.
  uint64_t wersja() const { return wersja_; }

 private:
  uint64_t wersja_ = 1;
  struct Wpis {
    std::string nazwa, nadklasa, modul;
    // Its key in typy_, so that removing a class (each one's at exit) does not search them all.
    std::optional<std::type_index> typ;
    std::function<void(Klasa&)> definiuj;
    std::shared_ptr<Klasa> klasa;
    PublicznaFunkcja funkcjaKlasy;
  };
  Klasa* klasa(Wpis& w);
  std::map<std::string, Wpis, std::less<>> klasy_;  // key: upper case
  // Hashed: a search of a tree would compare the names of other types, read from all over the libraries at start.
  std::unordered_map<std::type_index, Wpis*> typy_;
  std::map<std::string, std::pair<PublicznaFunkcja, std::string>, std::less<>> funkcje_;
};

// Calls a public function by name; throws BladKlasy when it does not exist.
Wartosc WywolajFunkcje(std::string_view nazwa, Argumenty args = {});
// Finds a class object by name; throws BladKlasy when it does not exist.
Klasa& KlasaONazwie(std::string_view nazwa);

// Helper for defining a class in C++.
//   static RejestracjaKlasy<ZamknijOkres> rej("ZamknijOkres", "", "Ksiegi", [](auto& d) {
//     d.konstruktor(...).metoda("pytanie", ...);
//   });
template <class T>
class DefinicjaKlasy {
 public:
  explicit DefinicjaKlasy(Klasa& k) : k_(k) {}
  DefinicjaKlasy& konstruktor(std::function<std::shared_ptr<T>(Argumenty)> f) {
    k_.ustawFabryke([f = std::move(f)](Argumenty a) -> ObiektPtr { return f(a); });
    return *this;
  }
  DefinicjaKlasy& metoda(std::string nazwa, std::function<Wartosc(T&, Argumenty)> f) {
    k_.dodajMetode(std::move(nazwa), [f = std::move(f)](Obiekt& o, Argumenty a) { return f(static_cast<T&>(o), a); });
    return *this;
  }
  DefinicjaKlasy& metodaKlasy(std::string nazwa, MetodaKlasy f) {
    k_.dodajMetodeKlasy(std::move(nazwa), std::move(f));
    return *this;
  }
  // A member readable by name and, with a setter, assignable ("_name").
  DefinicjaKlasy& pole(const std::string& nazwa, std::function<Wartosc(T&)> get,
                       std::function<void(T&, const Wartosc&)> set = {}) {
    metoda(nazwa, [get](T& o, Argumenty) { return get(o); });
    if (set) metoda("_" + nazwa, [set](T& o, Argumenty a) { set(o, arg(a, 0)); return arg(a, 0); });
    return *this;
  }
  Klasa& klasa() { return k_; }

 private:
  Klasa& k_;
};

// What every registration of a class does, built once here: each source file's
// registration is then a call, not its own copy of this code and of the
// strings it makes, which the start would have to read from all over the library.
class RejestracjaKlasyBazowa {
 protected:
  RejestracjaKlasyBazowa(std::string_view nazwa, std::string_view nadklasa, std::string_view modul, const std::type_info& typ,
                         std::function<void(Klasa&)> definiuj);
  ~RejestracjaKlasyBazowa();
  RejestracjaKlasyBazowa(const RejestracjaKlasyBazowa&) = delete;
  RejestracjaKlasyBazowa& operator=(const RejestracjaKlasyBazowa&) = delete;

 private:
  std::string nazwa_;
};

template <class T>
class RejestracjaKlasy : RejestracjaKlasyBazowa {
 public:
  // The definition stays here, with the registration, until the class is first used.
  RejestracjaKlasy(std::string_view nazwa, std::string_view nadklasa, std::string_view modul,
                   std::function<void(DefinicjaKlasy<T>&)> definiuj)
      : RejestracjaKlasyBazowa(nazwa, nadklasa, modul, typeid(T),
                               [this](Klasa& k) {
                                 DefinicjaKlasy<T> d(k);
                                 definiuj_(d);
                               }),
        definiuj_(std::move(definiuj)) {}

 private:
  std::function<void(DefinicjaKlasy<T>&)> definiuj_;
};

class RejestracjaFunkcji {
 public:
  RejestracjaFunkcji(std::string_view nazwa, std::string_view modul, PublicznaFunkcja f);
  ~RejestracjaFunkcji();
  RejestracjaFunkcji(const RejestracjaFunkcji&) = delete;
  RejestracjaFunkcji& operator=(const RejestracjaFunkcji&) = delete;

 private:
  std::string nazwa_;
};

// Public (host) variables: MEMVAR->RokKsiegowy and the like.
class ZmiennePubliczne {
 public:
  static ZmiennePubliczne& instancja();
  const Wartosc& pobierz(std::string_view nazwa) const;  // NIL when undefined
  bool istnieje(std::string_view nazwa) const;
  void ustaw(std::string_view nazwa, Wartosc w);
  void usun(std::string_view nazwa);
  // Moves on every ustaw and usun: what was read of the variables under one
  // stamp still holds while it stays.
  uint64_t wersja() const { return wersja_; }

 private:
  std::map<std::string, Wartosc, std::less<>> v_;  // key: upper case
  uint64_t wersja_ = 0;
};
