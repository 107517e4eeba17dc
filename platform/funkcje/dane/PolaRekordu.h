#pragma once
// Fields of the selected work area's record read by their positions: a
// builder that reads the same few fields of every row of a year's walk finds
// the positions once per table, not by name on every row. The positions are
// found again when another area (or another table's structure) is selected.
#include <initializer_list>
#include <string>
#include <vector>

#include "../../runtime/Tekst.h"
#include "../../runtime/Wartosc.h"
#include "../../runtime/Wyrazenie.h"
#include "Dane.h"

// A field of the selected area's record by name, NIL when its table has no
// such field (PoleIstnieje(n) ? FieldGet(n) : NIL) with one look-up of the
// name and no copy of the value (valid until the record moves or changes).
inline const Wartosc& PoleLubNil(std::string_view nazwa, Wartosc& tmp) {
  ZrodloPol* z = DomyslneZrodloPol();
  if (!z) {
    tmp = PoleIstnieje(nazwa) ? FieldGet(nazwa) : Wartosc();  // fails as FieldGet does: no area selected
    return tmp;
  }
  const int i = z->indeksPola(nazwa);
  if (i < 0) {
    tmp = Wartosc();
    return tmp;
  }
  return z->wartoscPola(i, tmp);
}

// The text field i of a work area's record as its table holds it, without
// the blanks a short text is padded with when read: for a reader that trims
// it. False where the source has no such form (the caller reads the value).
bool TekstSurowyPola(ZrodloPol& z, int i, std::string_view& t);

// The current record's field by name as the type a builder reads it, an
// absent field giving the type's empty value.
namespace PoleBiezacegoRekordu {
inline Wartosc pole(std::string_view n) {
  Wartosc t;
  return PoleLubNil(n, t);
}
inline int calk(std::string_view n) {
  Wartosc t;
  return PoleLubNil(n, t).calkowitaLub(0);
}
inline Data data(std::string_view n) {
  Wartosc t;
  return PoleLubNil(n, t).dataLub();
}
inline Liczba kwota(std::string_view n) {
  Wartosc t;
  return PoleLubNil(n, t).liczbaLub(Liczba(0));
}
inline std::string tekst(std::string_view n) {
  Wartosc t;
  return AllTrim(PoleLubNil(n, t).tekstLub(""));
}
// Its text as stored, with the blanks a short text is padded with.
inline std::string tekstZapisany(std::string_view n) {
  Wartosc t;
  return PoleLubNil(n, t).tekstLub("");
}
inline bool logiczna(std::string_view n) {
  Wartosc t;
  return PoleLubNil(n, t).logicznaLub(false);
}
}  // namespace PoleBiezacegoRekordu

// The same reads of the row the caller means (RekordObszaru of its own
// area), whichever area is selected meanwhile: what a rule is given.
namespace PoleWiersza {
inline Wartosc pole(ZrodloPol& z, std::string_view n) {
  const int i = z.indeksPola(n);
  return i < 0 ? Wartosc() : z.pole(i);
}
inline bool jest(ZrodloPol& z, std::string_view n) { return z.indeksPola(n) >= 0; }
inline int calk(ZrodloPol& z, std::string_view n) { return pole(z, n).calkowitaLub(0); }
inline Data data(ZrodloPol& z, std::string_view n) { return pole(z, n).dataLub(); }
inline Liczba kwota(ZrodloPol& z, std::string_view n) { return pole(z, n).liczbaLub(Liczba(0)); }
inline std::string tekst(ZrodloPol& z, std::string_view n) { return AllTrim(pole(z, n).tekstLub("")); }
inline bool logiczna(ZrodloPol& z, std::string_view n) { return pole(z, n).logicznaLub(false); }
}  // namespace PoleWiersza

// The same reads of a field the record must have: where its table lacks it,
// the read fails as FieldGet does instead of giving an empty value.
namespace PoleObowiazkowe {
inline int calk(std::string_view n) { return FieldGet(n).calkowitaLub(0); }
inline Data data(std::string_view n) { return FieldGet(n).dataLub(); }
inline Liczba kwota(std::string_view n) { return FieldGet(n).liczbaLub(Liczba(0)); }
inline std::string tekst(std::string_view n) { return AllTrim(FieldGet(n).tekstLub("")); }
// Its text as stored, with the blanks a short text is padded with.
inline std::string tekstZapisany(std::string_view n) { return FieldGet(n).tekstLub(""); }
inline bool logiczna(std::string_view n) { return FieldGet(n).logicznaLub(false); }
}  // namespace PoleObowiazkowe

class PolaRekordu {
 public:
  PolaRekordu(std::initializer_list<const char*> nazwy) : nazwy_(nazwy.begin(), nazwy.end()), indeksy_(nazwy_.size(), -1) {}
  explicit PolaRekordu(std::vector<std::string> nazwy) : nazwy_(std::move(nazwy)), indeksy_(nazwy_.size(), -1) {}

  // The field at place k of the list, of the current record; NIL when the
  // table has no such field (as PoleIstnieje(n) ? FieldGet(n) : NIL). Valid
  // until the record moves or the field changes.
  const Wartosc& operator[](size_t k) {
    ZrodloPol* z = zrodlo();
    if (!z || indeksy_[k] < 0) return nil_;
    return z->wartoscPola(indeksy_[k], tmp_);
  }
  bool jest(size_t k) {
    zrodlo();
    return indeksy_[k] >= 0;
  }

  // The field at place k as the type a builder reads it, the same answer as
  // (*this)[k] with liczbaLub(0), dataLub(), calkowitaLub(0), logicznaLub(false)
  // or the trimmed tekstLub(""), read from the record as stored where the
  // source gives it so: a walk over a year's entries makes no value of it.
  Liczba liczba(size_t k) {
    const PoleSurowe* p = surowe(k);
    if (!p) return wartosc(k).liczbaLub(Liczba(0));
    return p->rodzaj == PoleSurowe::Rodzaj::Liczba ? Liczba::zMantysy(p->liczba, p->skala) : Liczba(0);
  }
  int calk(size_t k) {
    const PoleSurowe* p = surowe(k);
    if (!p) return wartosc(k).calkowitaLub(0);
    if (p->rodzaj != PoleSurowe::Rodzaj::Liczba) return 0;
    return p->skala == 0 ? static_cast<int>(p->liczba) : static_cast<int>(Liczba::zMantysy(p->liczba, p->skala).calkowita());
  }
  Data data(size_t k) {
    const PoleSurowe* p = surowe(k);
    if (!p) return wartosc(k).dataLub();
    return p->rodzaj == PoleSurowe::Rodzaj::Data ? DataZDni(p->liczba) : Data();
  }
  bool logiczna(size_t k) {
    const PoleSurowe* p = surowe(k);
    if (!p) return wartosc(k).logicznaLub(false);
    return p->rodzaj == PoleSurowe::Rodzaj::Logiczna && p->logiczna;
  }
  // A date from its raw day number (0: the empty date), without a text made and read back.
  static Data DataZDni(int64_t dni);

  // Without blanks at either end; valid until the record moves or changes,
  // or the next read through this object.
  std::string_view tekst(size_t k);

  // While it lives, the reads take the source found when it was made, not
  // looked up again for each field: for a few fields of one record read
  // together, with no other area selected meanwhile.
  class Razem {
   public:
    explicit Razem(PolaRekordu& p) : p_(p), bylo_(p.ustalone_), poprzedni_(p.staly_) {
      if (!bylo_) p_.staly_ = p_.zrodlo(), p_.ustalone_ = true;
    }
    // The reads take this record, whatever area is selected.
    Razem(PolaRekordu& p, ZrodloPol& z) : p_(p), bylo_(p.ustalone_), poprzedni_(p.staly_) {
      p_.staly_ = p_.ustal(&z);
      p_.ustalone_ = true;
    }
    ~Razem() {
      p_.ustalone_ = bylo_;
      p_.staly_ = poprzedni_;
    }
    Razem(const Razem&) = delete;
    Razem& operator=(const Razem&) = delete;

   private:
    PolaRekordu& p_;
    bool bylo_;
    ZrodloPol* poprzedni_;
  };

 private:
  // The field in raw form, nullptr where the source has none (or no such field: NIL).
  const PoleSurowe* surowe(size_t k) {
    ZrodloPol* z = zrodlo();
    if (!z || indeksy_[k] < 0) {
      s_.rodzaj = PoleSurowe::Rodzaj::Nil;
      return &s_;
    }
    return z->poleSurowe(indeksy_[k], s_) ? &s_ : nullptr;
  }
  const Wartosc& wartosc(size_t k) { return z_->wartoscPola(indeksy_[k], tmp_); }

  ZrodloPol* zrodlo() { return ustal(ustalone_ ? staly_ : DomyslneZrodloPol()); }
  // The positions of the fields in `z`'s table, found again when it changed.
  ZrodloPol* ustal(ZrodloPol* z) {
    if (z && (z != z_ || z->wersjaStruktury() != wersja_)) {
      z_ = z;
      wersja_ = z->wersjaStruktury();
      for (size_t k = 0; k < nazwy_.size(); ++k) indeksy_[k] = z->indeksPola(nazwy_[k]);
    }
    return z;
  }
  std::vector<std::string> nazwy_;
  std::vector<int> indeksy_;
  ZrodloPol* z_ = nullptr;
  uint64_t wersja_ = 0;
  Wartosc nil_, tmp_;
  PoleSurowe s_;
  ZrodloPol* staly_ = nullptr;
  bool ustalone_ = false;
};
