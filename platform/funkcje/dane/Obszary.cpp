#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <exception>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>

#include "../../runtime/BledySystemu.h"
#include "../../runtime/PrawaPlikow.h"
#include "../../runtime/Bledy.h"
#include "../../host/KontekstHosta.h"
#include "../../runtime/Blad.h"
#include "../../runtime/Tekst.h"
#include "../../runtime/Wyrazenie.h"
#include "../Diagnostyka.h"
#include "../OpcjeProgramu.h"
#include "Dane.h"
#include "Magazyn.h"
#include "OdczytBezZmian.h"
#include "StanZapisow.h"
#include "ZachowaneOdczyty.h"
#include "PolaRekordu.h"
#include "SQLWartosci.h"
#include "Xql.h"

namespace fs = std::filesystem;

// 10 s where the program has no options or the option is not a sensible number.
std::chrono::milliseconds CzasOczekiwaniaNaBlokade() {
  const std::chrono::milliseconds domyslny(10000);
  const Liczba s = OpcjaLiczbowa("CzasOczekiwaniaNaBlokade");
  if (s < Liczba(0) || s > Liczba(3600)) return domyslny;
  return std::chrono::milliseconds((s * Liczba(1000)).zaokraglij(0).calkowita());
}

namespace {

void ostatnioZapisany(int64_t id);
void zmianaTabeli(const DefinicjaTabeli& d, bool dopisanie = false);
void zmianaWszystkich();
OdczytyObszarow& odczyty();
void odczytano(size_t wierszy);
// The stamps of what areas list: each change takes the next number.
uint64_t nowyStanList();

// Sort keys of a list as bytes that compare (memcmp) as PorownajWartosci
// compares the values, field after field, so that a list of a year's records
// is sorted without a vector of values kept for each record.
struct KluczeSortowania {
  explicit KluczeSortowania(size_t pol) : rodzaje(pol, 0) {}
  std::string bajty;
  std::vector<uint32_t> od;  // where each record's key begins in bajty
  std::vector<int64_t> nr;
  std::vector<char> rodzaje;  // per field: 'n' numbers, 't' texts and dates, 0 none yet

  // False for values the bytes cannot order as the values compare (numbers
  // and texts in one field, a number of unusual scale, other kinds).
  bool dodaj(int64_t n, const std::vector<Wartosc>& w) {
    size_t p = bajty.size();
    for (size_t i = 0; i < w.size(); ++i)
      if (!pole(w[i], rodzaje[i])) {
        bajty.resize(p);
        return false;
      }
    if (bajty.size() > 0xFFFFFFFFu) return false;
    od.push_back(static_cast<uint32_t>(p));
    nr.push_back(n);
    return true;
  }
  bool pole(const Wartosc& v, char& rodzaj) {
    if (v.nil()) {
      bajty += '\0';
      return true;
    }
    if (v.jestLiczba() || v.jestLogiczna()) {
      if (rodzaj == 't') return false;
      rodzaj = 'n';
      // Every number at 18 places: its order is the order of the integers.
      static const __int128 kJeden = [] {
        __int128 x = 1;
        for (int i = 0; i < 18; ++i) x *= 10;
        return x;
      }();
      __int128 m;
      if (v.jestLogiczna()) {
        m = v.logiczna() ? kJeden : 0;
      } else {
        const Liczba& l = v.liczba();
        if (l.skala() < 0 || l.skala() > 18) return false;
        __int128 d = 1;
        for (int i = l.skala(); i < 18; ++i) d *= 10;
        m = __int128(l.mantysa()) * d;
      }
      unsigned __int128 u = static_cast<unsigned __int128>(m) ^ (static_cast<unsigned __int128>(1) << 127);
      char b[17];
      b[0] = '\1';
      for (int i = 0; i < 16; ++i) b[1 + i] = static_cast<char>(static_cast<uint8_t>(u >> (8 * (15 - i))));
      bajty.append(b, sizeof b);
      return true;
    }
    if (v.jestTekst() || v.jestData()) {
      if (rodzaj == 'n') return false;
      rodzaj = 't';
      // A date compares with a text as its "YYYYMMDD"; trailing blanks do not count.
      std::string d;
      std::string_view t;
      if (v.jestData()) t = d = v.data().pusta() ? std::string() : v.data().dtos();
      else t = v.tekst();
      while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n')) t.remove_suffix(1);
      bajty += '\2';
      // NUL escaped as NUL 1, the end as NUL NUL: a text before every longer one it begins.
      for (char c : t) {
        bajty += c;
        if (c == '\0') bajty += '\1';
      }
      bajty.append(2, '\0');
      return true;
    }
    return false;
  }
  // The records in key order; equal keys in their natural order.
  std::vector<int64_t> posortowane() const {
    std::vector<uint32_t> i(nr.size());
    for (size_t k = 0; k < i.size(); ++k) i[k] = static_cast<uint32_t>(k);
    auto klucz = [&](uint32_t k) {
      size_t koniec = k + 1 < od.size() ? od[k + 1] : bajty.size();
      return std::string_view(bajty).substr(od[k], koniec - od[k]);
    };
    auto przed = [&](uint32_t a, uint32_t b) {
      int c = klucz(a).compare(klucz(b));
      return c ? c < 0 : nr[a] < nr[b];
    };
    // A table built in the order's own order (a register's rows) is not sorted again.
    if (!std::is_sorted(i.begin(), i.end(), przed)) std::sort(i.begin(), i.end(), przed);
    std::vector<int64_t> w(i.size());
    for (size_t k = 0; k < i.size(); ++k) w[k] = nr[i[k]];
    return w;
  }
};

uint64_t nowaWersjaStruktury() {
  static std::atomic<uint64_t> n{0};
  return ++n;
}

class Obszar : public ZrodloPol {
 public:
  Obszar();
  ~Obszar() override;
  int numer = 0;
  std::string alias;
  std::shared_ptr<TabelaFizyczna> t;
  bool kursor = false;
  bool zSql = false;  // the table (or the query) is held in SQL
  int poprzedni = 0;  // the area selected before this one was opened

  int porzadek = 0;
  std::vector<std::string> klucz;
  Wyrazenie filtr;
  WarunekXQL warunek;

  // The records of the order and filter: all of them, or (okno) a window of
  // them with their keys, fetched a page at a time around the position.
  std::vector<int64_t> lista;
  // The list read last is the range of an index that the condition fixes
  // and no record of it fails the condition.
  bool zakresPokryty = false;
  // Counted by the storage at least once (a list's area), and the stamp of
  // other writers (wersjaInnych) when the list was read, where known.
  bool liczona = false, wersjaZnana = false;
  int64_t wersjaListy = 0;
  // This program's stamp of writes to the table (StanZapisowTabeli) when the
  // list was read: a row written through another area is not in it.
  uint64_t zapisyListy = 0;
  long poz = -1;
  bool listaNieaktualna = false;
  std::unordered_map<int64_t, long> pozycje;
  bool okno = false;
  KluczeOkna klucze;
  bool oknoOdPoczatku = false, oknoDoKonca = false;
  // The key of the last record deletes took out of the window: a window they
  // emptied goes on from its place, either way.
  std::vector<Wartosc> kluczUsunietego;
  // The last list sorted here, with the table's state and the order it was sorted at.
  struct {
    uint64_t stan = 0;
    std::vector<std::string> klucz;
    std::vector<int64_t> lista;
  } posortowana;
  // The current record is not in the list (deleted, filtered out, or outside
  // the window): its place is just after lista[poz].
  bool pozaOknem = false;
  size_t ileStrony = kPierwszaStrona;
  bool eof_ = true, bof_ = false;
  // Opened and not read yet: the top is read when the area is first used,
  // unless a move that sets the position itself comes first (DbGoTop,
  // DbGoto, an append), so that opening to go to one record or to append
  // reads no page of records it never stands on.
  bool czekaGora = false;

  int64_t rec = 0;
  // The record's fields as stored; each is converted when first asked for.
  // A record read ahead may lack fields (brak) the walk had not asked for.
  std::vector<Wartosc> buf;
  std::vector<char> gotowe, brak;
  std::vector<int> zmienione;
  bool zaladowany = false;
  bool usunietyBiezacy = false;
  // An appended record not written yet: it goes to the table whole, with its
  // lock, when the area's changes are written (so a crash before leaves nothing).
  bool nowy = false;
  std::set<int64_t> blokady;
  // The record this area appended, until its lock is given back.
  int64_t dopisanyWlasny = 0;
  // What identifies a document in the records this area read last (its UID,
  // number and year, as stored), kept for a record another workstation takes
  // from an SQL table meanwhile: a list then still says which document went
  // where, as a DBF record deleted elsewhere still tells it.
  struct Widziany {
    int64_t rec = 0;
    std::array<Wartosc, 3> w;
    std::array<char, 3> gotowy{};  // converted already (read later, field by field)
  };
  std::vector<Widziany> widziane;
  size_t nastepnyWidziany = 0;
  std::array<int, 3> polaTozsamosci{-2, -2, -2};  // -2: not looked up yet, -1: the table has none
  // Looked up before the first record is read: the rows read ahead carry those fields from the first batch on.
  void poznajTozsamosc() {
    if (polaTozsamosci[0] != -2) return;
    for (size_t i = 0; i < 3; ++i) {
      polaTozsamosci[i] = t->sql() ? def().indeksPola(std::array{"UID", "NUMER_DOK", "ROK"}[i]) : -1;
      if (polaTozsamosci[0] >= 0 && polaTozsamosci[i] >= 0) t->poleUzyte(polaTozsamosci[i]);
    }
  }
  void zapamietajWidziany() {
    if (polaTozsamosci[0] < 0) return;
    if (widziane.empty()) widziane.resize(256);
    Widziany& w = widziane[nastepnyWidziany++ % widziane.size()];
    w.rec = rec;
    for (size_t i = 0; i < 3; ++i) {
      const int k = polaTozsamosci[i];
      w.gotowy[i] = 0;
      w.w[i] = Wartosc();
      // From the row as read ahead, never with a query of its own.
      if (k >= 0 && (!brak[static_cast<size_t>(k)] || t->czytajSurowePole(rec, k, w.w[i]))) w.w[i] = brak[static_cast<size_t>(k)] ? w.w[i] : buf[static_cast<size_t>(k)];
    }
  }
  // A field of the identity read later (the row's UID asked for): kept with the rest.
  void widzianyPozniej(int k) {
    if (widziane.empty() || polaTozsamosci[0] < 0) return;
    for (size_t i = 0; i < 3; ++i)
      if (polaTozsamosci[i] == k)
        for (Widziany& w : widziane)
          if (w.rec == rec) w.w[i] = buf[static_cast<size_t>(k)], w.gotowy[i] = 1;
  }
  // The blank record as read, for the year it was made for: a reader
  // appending row after row does not build it anew for each.
  std::vector<Wartosc> pustyOdczytany;
  int pustyRok = -1;
  // Unique to this area: a position cached for another area that once stood
  // at the same address is never taken for this one's.
  uint64_t wersja = nowaWersjaStruktury();
  // The stamp of the area's order, condition and filter (see StanListyObszaru).
  uint64_t stanListy = 0;

  static constexpr size_t kPierwszaStrona = 8, kNajwiekszaStrona = 1000, kNajwiekszeOkno = 3000;

  const DefinicjaTabeli& def() const { return t->def(); }

  // Field names are looked up by hash, without regard to case.
  struct HashBezWielkosci {
    using is_transparent = void;
    size_t operator()(std::string_view s) const {
      size_t h = 1469598103934665603ull;
      for (char c : s) h = (h ^ static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c)) * 1099511628211ull;
      return h;
    }
  };
  struct RownyBezWielkosciF {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return RownyBezWielkosci(a, b); }
  };
  struct MapaPol {
    std::vector<std::string> nazwy;  // the fields it was made for
    std::unordered_map<std::string, int, HashBezWielkosci, RownyBezWielkosciF> pola;
  };
  // Made once for each table and shared by its areas: a posting opens its
  // tables for every document and asks a few fields of each.
  static std::shared_ptr<const MapaPol> mapaPol(const DefinicjaTabeli& d) {
    thread_local std::unordered_map<std::string, std::shared_ptr<const MapaPol>> mapy;
    auto& m = mapy[d.nazwa];
    if (m && d.polaNazwane(m->nazwy)) return m;
    auto n = std::make_shared<MapaPol>();
    for (size_t i = 0; i < d.pola.size(); ++i) {
      n->nazwy.push_back(d.pola[i].nazwa);
      n->pola.emplace(d.pola[i].nazwa, static_cast<int>(i));
    }
    m = n;
    return n;
  }
  std::shared_ptr<const MapaPol> indeksy;
  // A walk asks for the same few fields by the same names on every record:
  // a name asked for lately is found by its bytes (a slot chosen by its
  // length and its last three characters, the bytes compared), without
  // hashing it case-blind.
  struct Ostatnie {
    std::string nazwa;
    int i = -1;
  };
  std::array<Ostatnie, 32> ostatnie;
  int indeks(std::string_view n) {
    size_t h = n.size();
    for (size_t k = n.size() > 3 ? n.size() - 3 : 0; k < n.size(); ++k) h = h * 31 + static_cast<unsigned char>(n[k]);
    Ostatnie& o = ostatnie[(h ^ h >> 5) & 31];
    if (o.i >= 0 && o.nazwa.size() == n.size() && std::memcmp(o.nazwa.data(), n.data(), n.size()) == 0) return o.i;
    if (!indeksy) indeksy = mapaPol(def());
    auto it = indeksy->pola.find(n);
    if (it == indeksy->pola.end()) return -1;
    o.nazwa.assign(n);
    o.i = it->second;
    return it->second;
  }

  // ZrodloPol
  int indeksPola(std::string_view n) override { return indeks(n); }
  Wartosc pole(int i) override {
    if (i < 0 || static_cast<size_t>(i) >= def().pola.size()) throw BladWykonania("Zła pozycja pola w tabeli " + def().nazwa + ".");
    return wartosc(i);
  }
  const Wartosc& wartoscPola(int i, Wartosc&) override {
    if (i < 0 || static_cast<size_t>(i) >= def().pola.size()) throw BladWykonania("Zła pozycja pola w tabeli " + def().nazwa + ".");
    return wartosc(i);
  }
  // A compiled filter reads a field not converted yet straight from the
  // record as read, where the table can give it so.
  bool poleSurowe(int i, PoleSurowe& p) override {
    if (i < 0 || static_cast<size_t>(i) >= def().pola.size()) throw BladWykonania("Zła pozycja pola w tabeli " + def().nazwa + ".");
    wczytaj();
    const size_t k = static_cast<size_t>(i);
    if (!gotowe[k] && brak[k] && t->poleSurowe(rec, i, p)) return true;
    return PoleZWartosci(wartosc(i), p);
  }
  // A text field not converted yet as the table holds it, without padding (TekstSurowyPola).
  bool tekstSurowy(int i, std::string_view& v) {
    if (i < 0 || static_cast<size_t>(i) >= def().pola.size()) throw BladWykonania("Zła pozycja pola w tabeli " + def().nazwa + ".");
    wczytaj();
    const size_t k = static_cast<size_t>(i);
    return !gotowe[k] && brak[k] && t->tekstSurowy(rec, i, v);
  }
  const Wartosc& wartosc(int i) {
    wczytaj();
    size_t k = static_cast<size_t>(i);
    if (!gotowe[k]) {
      if (brak[k]) {
        if (t->czytajSurowePole(rec, i, buf[k])) brak[k] = 0;
        else dociagnij();
      }
      buf[k] = t->zeSurowej(i, std::move(buf[k]));
      gotowe[k] = 1;
      if (!usunietyBiezacy) widzianyPozniej(i);
    }
    return buf[k];
  }
  // Field i as the table stores it, for a copy into another table, while
  // it is not converted yet; nullptr otherwise, and the caller converts the
  // field as usual. Only for a table that stores values plainly (a text
  // trimmed, an empty field empty or NIL: tekstySurowePrzyciete, asked once a
  // row by the caller), with the record loaded.
  const Wartosc* surowaDoKopii(int i) {
    const size_t k = static_cast<size_t>(i);
    if (gotowe[k]) return nullptr;
    if (brak[k]) {
      if (!t->czytajSurowePole(rec, i, buf[k])) dociagnij();
      else brak[k] = 0;
    }
    t->poleUzyte(i);
    return &buf[k];
  }
  // Every field converted: for code that takes the record whole.
  const std::vector<Wartosc>& wszystkie() {
    wczytaj();
    for (size_t i = 0; i < buf.size(); ++i) (void)wartosc(static_cast<int>(i));
    return buf;
  }
  void ustawBufor(std::vector<Wartosc> w) {
    buf = std::move(w);
    gotowe.assign(buf.size(), 1);
    brak.assign(buf.size(), 0);
    zaladowany = true;
  }
  // The fields a record read ahead lacks, read with the whole record.
  void dociagnij() {
    std::vector<Wartosc> caly;
    try {
      caly = t->czytajSurowy(rec);
    } catch (const BladBrakuRekordu&) {
      zniknal();
      return;
    }
    for (size_t j = 0; j < brak.size(); ++j)
      if (brak[j]) buf[j] = std::move(caly[j]), brak[j] = 0;
  }
  // The record went from the table after this area listed it (another
  // workstation deleted or posted it): it reads as a record deleted there
  // reads on every storage, the fields not read yet empty, and is not there
  // (RekordIstnieje), never an error of the storage in the user's face.
  void zniknal() {
    const Widziany* w = nullptr;
    for (const Widziany& x : widziane)
      if (x.rec == rec) w = &x;
    for (size_t j = 0; j < brak.size(); ++j) {
      if (!brak[j]) continue;
      brak[j] = 0;
      const auto k = std::find(polaTozsamosci.begin(), polaTozsamosci.end(), static_cast<int>(j));
      if (w && k != polaTozsamosci.end() && !w->w[static_cast<size_t>(k - polaTozsamosci.begin())].nil()) {
        const size_t i = static_cast<size_t>(k - polaTozsamosci.begin());
        buf[j] = w->w[i];
        gotowe[j] = w->gotowy[i];  // as stored, converted when asked for, unless converted already
      } else {
        buf[j] = PustaWartosc(def().pola[j]);
        gotowe[j] = 1;
      }
    }
    usunietyBiezacy = true;
  }
  void ustawPole(int i, const Wartosc& w) override { zapiszPole(i, w); }
  bool eof() override { return eof_; }
  bool bof() override { return bof_; }
  long recNo() override { return static_cast<long>(rec); }
  uint64_t wersjaStruktury() const override { return wersja; }

  void wczytaj();
  void zapiszPole(int i, const Wartosc& w) {
    if (eof_ || (rec == 0 && !nowy)) throw BladWykonania("Nie można zapisać pola " + def().pola[static_cast<size_t>(i)].nazwa + " tabeli " + def().nazwa + ": brak bieżącego rekordu.");
    const PoleTabeli& p = def().pola[static_cast<size_t>(i)];
    if (p.nazwa == "ID") throw BladWykonania("Pola ID tabeli " + def().nazwa + " nie można zmieniać.");
    if (t->tylkoDoOdczytu()) throw BladUzytkownika(t->odmowaZapisu());
    // Bytes that are no text are refused on every storage alike, the field
    // named (a server would refuse them with an error of its own, SQLite keep
    // them as they are); what a DBF page lacks is refused where the text comes
    // in (OdmowaTekstu), for the program's own texts keep their marks.
    if (w.jestTekst() && (p.typ == 'C' || p.typ == 'M') && !PoprawnyUtf8(w.tekst()))
      throw BladUzytkownika(OdmowaTekstu("Pole " + p.nazwa, w.tekst(), StronaKodowa::UTF8));
    Wartosc v = DopasujDoPola(def(), p, w);
    wczytaj();
    buf[static_cast<size_t>(i)] = JakOdczytana(p, v);
    gotowe[static_cast<size_t>(i)] = 1;
    brak[static_cast<size_t>(i)] = 0;
    if (std::find(zmienione.begin(), zmienione.end(), i) == zmienione.end()) zmienione.push_back(i);
  }
  void dopiszNowy();
  void zapiszZmiany() {
    if (nowy) return dopiszNowy();
    if (zmienione.empty() || rec == 0) return;
    std::vector<int> zm;
    zm.swap(zmienione);
    t->zapisz(rec, buf, zm);
    zmianaTabeli(def());
    ostatnioZapisany(rec);
    for (int i : zm)
      for (auto& k : klucz)
        if (RownyBezWielkosci(def().pola[static_cast<size_t>(i)].nazwa, k)) listaNieaktualna = true;
  }
  void porzuc() {
    if (nowy) ustawRekord(0);
    zmienione.clear();
    zaladowany = false;
    listaNieaktualna = true;
  }
  void ustawRekord(int64_t r) {
    nowy = false;
    rec = r;
    zaladowany = false;
    usunietyBiezacy = false;
    eof_ = r == 0;
  }
  // `pytaj`: the stamp of other writers is asked for (zapamietajWersje); the caller that counts has it.
  void odswiezListe(bool pytaj = true) {
    std::vector<Wartosc> par;
    std::string war;
    if (t->sql() && !warunek.puste()) war = warunek.sql(def(), par, t->liczbyDziesietne());
    zakresPokryty = false;
    if (listaZakresu()) {
      // Every record of the range passes a condition of just those equalities.
      zakresPokryty = warunek.pokrywaZakres(def());
    } else if (!t->porzadkujeSam() && !klucz.empty()) {
      // A work table not written since it was last sorted in this order
      // (a builder going to the top again) keeps that list.
      auto* p = dynamic_cast<TabelaPamieci*>(t.get());
      if (p && p->stan() == posortowana.stan && klucz == posortowana.klucz) {
        lista = posortowana.lista;
        return poOdswiezeniu();
      }
      posortowana.stan = 0;
      std::vector<int> ki;
      for (auto& k : klucz) ki.push_back(def().indeksPola(k));
      // The keys are read in one pass over the table, not a field at a time,
      // and kept as bytes: a year of records sorts by memcmp.
      KluczeSortowania k(ki.size());
      bool bajty = true;
      std::vector<std::pair<std::vector<Wartosc>, int64_t>> w;
      t->przegladaj(ki, [&](int64_t nr, std::vector<Wartosc>& v) {
        if (bajty && !k.dodaj(nr, v)) {
          bajty = false;
          for (int64_t n : k.nr) {
            std::vector<Wartosc> x;
            for (int i : ki) x.push_back(def().pola[static_cast<size_t>(i)].nazwa == "ID" ? Wartosc(static_cast<long long>(n)) : t->czytajPole(n, i));
            w.push_back({std::move(x), n});
          }
          k = KluczeSortowania(0);
        }
        if (!bajty) w.push_back({v, nr});
        return true;
      });
      if (bajty) {
        lista = k.posortowane();
      } else {
        std::stable_sort(w.begin(), w.end(), [](const auto& a, const auto& b) {
          for (size_t i = 0; i < a.first.size(); ++i) {
            int c = PorownajWartosci(a.first[i], b.first[i]);
            if (c) return c < 0;
          }
          return a.second < b.second;
        });
        lista.resize(w.size());
        for (size_t i = 0; i < w.size(); ++i) lista[i] = w[i].second;
      }
      if (p) {
        posortowana.stan = p->stan();
        posortowana.klucz = klucz;
        posortowana.lista = lista;
      }
    } else {
      lista = t->rekordy(klucz, war, par, rowneSql());
    }
    odczytano(lista.size());
    poOdswiezeniu();
    zapamietajWersje(pytaj);
  }
  void poOdswiezeniu() {
    pozycje.clear();
    klucze.clear();
    okno = false;
    pozaOknem = false;
    listaNieaktualna = false;
  }
  bool stronicowana() { return t->stronicuje(klucz, rowneSql()) && !zakresWarunku(); }
  // A condition the area would read record by record, but for a list that
  // is the range of an index every record of which passes it.
  bool warunekPoRekordzie() const { return !t->sql() && !warunek.puste() && !(zakresPokryty && !okno); }
  // What the condition fixes, as the SQL storage's queries bind it.
  RowneWarunku rowneSql() const { return t->sql() && !warunek.puste() ? warunek.rowne(def(), t->liczbyDziesietne()) : RowneWarunku{}; }
  // A condition read record by record that fixes the leading fields of one
  // of the table's orders: the list is that order's range of records.
  bool zakresWarunku() const { return !t->sql() && !warunek.puste() && warunek.maZakres(def()); }
  bool listaZakresu() {
    if (!zakresWarunku() || !warunek.rekordyZakresu(*t, lista)) return false;
    if (klucz.empty()) {
      std::sort(lista.begin(), lista.end());
    } else if (!warunek.wPorzadku(def(), klucz)) {
      // The few records of the range by the order's keys.
      std::vector<std::pair<std::vector<Wartosc>, int64_t>> w;
      const bool bajty = t->stronicuje(klucz);
      std::vector<int> ki;
      for (auto& k : klucz) ki.push_back(def().indeksPola(k));
      for (int64_t nr : lista) {
        std::vector<Wartosc> x;
        if (bajty) x = t->kluczRekordu(nr, klucz);
        else
          for (int i : ki) x.push_back(def().pola[static_cast<size_t>(i)].nazwa == "ID" ? Wartosc(static_cast<long long>(nr)) : t->czytajPole(nr, i));
        w.push_back({std::move(x), nr});
      }
      // Index keys are bytes, the record number last: compared as such.
      std::stable_sort(w.begin(), w.end(), [bajty](const auto& a, const auto& b) {
        if (bajty) return (a.first.empty() ? std::string() : a.first[0].tekst()) < (b.first.empty() ? std::string() : b.first[0].tekst());
        for (size_t i = 0; i < a.first.size() && i < b.first.size(); ++i) {
          int c = PorownajWartosci(a.first[i], b.first[i]);
          if (c) return c < 0;
        }
        return a.second < b.second;
      });
      for (size_t i = 0; i < w.size(); ++i) lista[i] = w[i].second;
    }
    return true;
  }
  // The records the order, condition and filter pass, counted by the
  // storage where nothing is left to be read record by record: -1 otherwise.
  // The area stays where it stood.
  long policz() {
    // A condition a DBF area reads record by record may hold more than the
    // range it seeks, unless it is just the equalities fixing the range.
    if (!filtr.puste() || (!t->sql() && !warunek.puste() && !zakresWarunku())) return -1;
    if (czekaGora) gotowy();
    // Counted as a walk from the top would: with this area's changes written.
    zapiszZmiany();
    const int64_t wersja = t->wersjaInnych();
    if (!t->sql() && !warunek.puste()) {
      odswiezPoLiczeniu(wersja);
      return zakresPokryty ? static_cast<long>(lista.size()) : -1;
    }
    if (stronicowana()) {
      std::vector<Wartosc> par;
      std::string war;
      warunekSql(war, par);
      int64_t n = t->policz(war, par, rowneSql());
      if (n >= 0) ++odczyty().zapytania;
      odswiezPoLiczeniu(wersja);
      return static_cast<long>(n);
    }
    odswiezPoLiczeniu(wersja);
    return static_cast<long>(lista.size());
  }
  // A list counted (or a row's place in it counted) by the storage is walked
  // as the storage holds it now: when another workstation has written since
  // the list was read, a window is read again around the current record, a
  // whole list read afresh with the current record's place found in it.
  // `wersja`: the storage's stamp taken before counting.
  void odswiezPoLiczeniu(int64_t wersja) {
    const bool zmiana = (wersjaZnana && wersja != wersjaListy) || StanZapisowTabeli(def().nazwa) != zapisyListy;
    liczona = true;
    wersjaListy = wersja;
    wersjaZnana = true;
    const int64_t r = eof_ ? 0 : rec;
    if (stronicowana()) {
      if (!zmiana || !okno || listaNieaktualna) return;
      if (r == 0 || pozaOknem) listaNieaktualna = true;
      else oknoWokol(r, false);
      return;
    }
    if (!zmiana && !okno && !listaNieaktualna) return;
    odswiezListe(false);
    if (r == 0) {
      listaNieaktualna = true;
    } else if (const long p = pozycjaRekordu(r); p >= 0) {
      poz = p;
    } else {
      // As a move after the list changed: on from the record's place in it.
      poz = miejsceWLiscie(r) - 1;
      pozaOknem = true;
    }
  }
  // Sums of number fields over the list, per value of `grupa` (see SumyPolObszaru).
  bool sumuj(std::string_view grupa, const std::vector<std::string>& pola, SumyWGrupach& wynik) {
    if (!filtr.puste()) return false;
    const int g = grupa.empty() ? -1 : indeks(grupa);
    if (!grupa.empty() && g < 0) return false;
    std::vector<int> ip;
    for (const auto& n : pola) {
      const int i = indeks(n);
      if (i < 0 || def().pola[static_cast<size_t>(i)].typ != 'N') return false;
      ip.push_back(i);
    }
    if (!t->sql() && !warunek.puste() && !zakresWarunku()) return false;
    if (czekaGora) gotowy();
    zapiszZmiany();
    if (t->sql()) {
      std::vector<Wartosc> par;
      std::string war;
      warunekSql(war, par);
      if (!t->sumuj(g, ip, war, par, rowneSql(), wynik)) return false;
      ++odczyty().zapytania;
      return true;
    }
    // Elsewhere the records are read for these fields alone: the
    // condition's index range, or the whole file in large blocks.
    std::vector<std::pair<Wartosc, std::vector<Liczba>>> w;
    auto dodaj = [&](const Wartosc& gw, auto&& wartosc) {
      auto it = std::find_if(w.begin(), w.end(), [&](const auto& e) { return PorownajWartosci(e.first, gw) == 0; });
      if (it == w.end()) it = w.insert(w.end(), {gw, std::vector<Liczba>(ip.size(), Liczba(0))});
      for (size_t k = 0; k < ip.size(); ++k) it->second[k] += wartosc(k).liczbaLub(Liczba(0));
    };
    if (warunek.puste()) {
      std::vector<int> czytane = ip;
      if (g >= 0) czytane.push_back(g);
      t->przegladaj(czytane, [&](int64_t, std::vector<Wartosc>& v) {
        dodaj(g >= 0 ? v.back() : Wartosc(), [&](size_t k) -> const Wartosc& { return v[k]; });
        return true;
      });
    } else {
      odswiezPoLiczeniu(t->wersjaInnych());
      std::vector<Wartosc> v(ip.size());
      // A range holding more than the condition passes: each record judged on the fields it names.
      std::unordered_map<int, Wartosc> czytane;
      for (int64_t nr : lista) {
        if (!zakresPokryty) {
          czytane.clear();
          auto pole = [&](int i) -> const Wartosc& {
            auto it = czytane.find(i);
            if (it == czytane.end()) it = czytane.emplace(i, t->czytajPole(nr, i)).first;
            return it->second;
          };
          if (!warunek.spelnia(def(), pole)) continue;
        }
        for (size_t k = 0; k < ip.size(); ++k) v[k] = t->czytajPole(nr, ip[k]);
        dodaj(g >= 0 ? t->czytajPole(nr, g) : Wartosc(), [&](size_t k) -> const Wartosc& { return v[k]; });
      }
      odczytano(lista.size());
    }
    wynik = std::move(w);
    return true;
  }
  // The stamp of other writers' changes for a list read now; asked only for
  // an area a list counts (a lookup's seeks do not pay for it).
  void zapamietajWersje(bool pytaj) {
    zapisyListy = StanZapisowTabeli(def().nazwa);
    if (!pytaj) return;
    wersjaZnana = liczona;
    if (wersjaZnana) wersjaListy = t->wersjaInnych();
  }
  // The place (from 1) of the current record in the list, counted by the
  // storage as policz() counts the list; -1 where it cannot, 0 at the end.
  long pozycjaBiezacego() {
    if (eof_ || rec == 0) return 0;
    if (pozaOknem || !filtr.puste() || warunekPoRekordzie()) return -1;
    zapiszZmiany();
    const int64_t wersja = t->wersjaInnych();
    if (stronicowana()) {
      if (listaNieaktualna) return -1;
      std::vector<Wartosc> k = t->kluczRekordu(rec, klucz);
      if (k.empty()) return -1;
      std::vector<Wartosc> par;
      std::string war;
      warunekSql(war, par);
      int64_t n = t->policzPrzed(klucz, war, par, rowneSql(), k);
      if (n < 0) return -1;
      ++odczyty().zapytania;
      odswiezPoLiczeniu(wersja);
      // The window read again does not begin with the record: it no longer passes.
      if (pozaOknem) return -1;
      return static_cast<long>(n) + 1;
    }
    odswiezPoLiczeniu(wersja);
    if (warunekPoRekordzie() || pozaOknem) return -1;
    const long p = pozycjaRekordu(rec);
    return p >= 0 ? p + 1 : -1;
  }
  void warunekSql(std::string& war, std::vector<Wartosc>& par) {
    if (t->sql() && !warunek.puste()) war = warunek.sql(def(), par, t->liczbyDziesietne());
    if (filtrWSql(war, par)) zapiszInneTejTabeli();
  }
  // A filter that only compares number fields with constants goes into the
  // window's SQL as well, where the table can put it so exactly: the rows it
  // rejects are then left out by the storage rather than read and rejected
  // here. Each row read is still put to the filter (przechodzi).
  bool filtrWSql(std::string& war, std::vector<Wartosc>& par) {
    if (filtr.puste() || !t->sql()) return false;
    std::vector<PorownanieLiczby> p;
    if (!filtr.porownaniaLiczb(p)) return false;
    std::vector<int> pola;
    for (const auto& x : p) {
      // As the filter finds the name: a field of this area's table, or it is no field.
      const int i = indeks(x.pole);
      if (i < 0) return false;
      pola.push_back(i);
    }
    return t->warunekPorownan(pola, p, war, par);
  }
  bool filtrWSql() {
    std::string war;
    std::vector<Wartosc> par;
    return filtrWSql(war, par);
  }
  // Another area's changes to this table not written yet are written before
  // a window's rows are picked by the filter's fields, as a read of a row
  // writes them (wczytaj) before the filter looks at it.
  void zapiszInneTejTabeli();
  // A new window: from the start, from the end (wstecz), or from a key on.
  void noweOkno(const std::vector<Wartosc>* od, bool wstecz, bool pytaj = true) {
    std::vector<Wartosc> par;
    std::string war;
    warunekSql(war, par);
    klucze.clear();
    kluczUsunietego.clear();
    pozycje.clear();
    ileStrony = kPierwszaStrona;
    lista = t->strona(klucz, war, par, od, true, wstecz, ileStrony, klucze, rowneSql());
    odczytano(lista.size());
    bool pelna = lista.size() == ileStrony;
    if (wstecz) {
      std::reverse(lista.begin(), lista.end());
      klucze.odwroc();
      oknoDoKonca = true;
      oknoOdPoczatku = !pelna;
    } else {
      oknoOdPoczatku = od == nullptr;
      oknoDoKonca = !pelna;
    }
    okno = true;
    pozaOknem = false;
    listaNieaktualna = false;
    zapamietajWersje(pytaj);
  }
  // The window around record r (its key read afresh: a write may have moved
  // it): r first, or when r is filtered out or gone, the records after its place.
  void oknoWokol(int64_t r, bool pytaj = true) {
    std::vector<Wartosc> k = r ? t->kluczRekordu(r, klucz) : std::vector<Wartosc>{};
    if (k.empty() && r && poz >= 0 && poz < static_cast<long>(lista.size()) && lista[static_cast<size_t>(poz)] == r && okno)
      k = klucze.klucz(static_cast<size_t>(poz));
    if (k.empty()) {
      noweOkno(nullptr, false, pytaj);
      poz = -1;
      pozaOknem = r != 0;
      return;
    }
    noweOkno(&k, false, pytaj);
    if (lista.empty()) {
      // Past the last record that passes: the window ends the order.
      noweOkno(nullptr, true, pytaj);
      poz = static_cast<long>(lista.size()) - 1;
      pozaOknem = true;
    } else if (lista[0] == r) {
      poz = 0;
    } else {
      poz = -1;
      pozaOknem = true;
    }
  }
  // A goto is mostly followed by a read, a lock and a write, not a move:
  // the window is the record alone, with its key, and the pages on either
  // side are read from that key when a move needs them. Only where every
  // record of the table is in the order (no condition the window's query
  // applies, not a query's result); false leaves the area as it was.
  bool oknoZRekordu(int64_t r) {
    if (kursor || (t->sql() && !warunek.puste()) || filtrWSql()) return false;
    std::vector<Wartosc> k = t->kluczRekordu(r, klucz);
    if (k.empty()) {
      naKoniec();
      return true;
    }
    klucze.clear();
    klucze.push_back(std::move(k));
    lista.assign(1, r);
    kluczUsunietego.clear();
    pozycje.clear();
    ileStrony = kPierwszaStrona;
    okno = true;
    oknoOdPoczatku = oknoDoKonca = false;
    pozaOknem = false;
    listaNieaktualna = false;
    poz = 0;
    ustawRekord(r);
    return true;
  }
  // Brings position p into the window when the order has records there;
  // p (and poz) are moved with the window. False: there is none.
  bool wOknie(long& p) {
    if (!okno) return p >= 0 && p < static_cast<long>(lista.size());
    while (p >= static_cast<long>(lista.size()) && !oknoDoKonca) {
      if (lista.empty() && kluczUsunietego.empty()) {
        oknoDoKonca = true;
        break;
      }
      std::vector<Wartosc> par;
      std::string war;
      warunekSql(war, par);
      ileStrony = std::min(ileStrony * 4, kNajwiekszaStrona);
      // The page's keys go straight after the window's.
      const std::vector<Wartosc> od = lista.empty() ? kluczUsunietego : klucze.klucz(klucze.size() - 1);
      if (lista.empty()) klucze.clear();
      const size_t bylo = klucze.size();
      std::vector<int64_t> n;
      try {
        n = t->strona(klucz, war, par, &od, false, false, ileStrony, klucze, rowneSql());
      } catch (...) {
        klucze.skroc(bylo);
        throw;
      }
      odczytano(n.size());
      oknoDoKonca = n.size() < ileStrony;
      // What lies behind both the position and p goes, so that a walk holds a window, not the table.
      if (lista.size() + n.size() > kNajwiekszeOkno) {
        long zostaw = std::min(p, poz >= 0 ? poz : 0);
        if (zostaw > 0) {
          lista.erase(lista.begin(), lista.begin() + zostaw);
          klucze.usunPoczatek(static_cast<size_t>(zostaw));
          p -= zostaw;
          poz -= zostaw;
          oknoOdPoczatku = false;
        }
      }
      lista.insert(lista.end(), n.begin(), n.end());
      pozycje.clear();
    }
    while (p < 0 && !oknoOdPoczatku) {
      if (lista.empty() && kluczUsunietego.empty()) {
        oknoOdPoczatku = true;
        break;
      }
      std::vector<Wartosc> par;
      std::string war;
      warunekSql(war, par);
      ileStrony = std::min(ileStrony * 4, kNajwiekszaStrona);
      KluczeOkna k;
      const std::vector<Wartosc> od = lista.empty() ? kluczUsunietego : klucze.klucz(0);
      std::vector<int64_t> n = t->strona(klucz, war, par, &od, false, true, ileStrony, k, rowneSql());
      odczytano(n.size());
      oknoOdPoczatku = n.size() < ileStrony;
      std::reverse(n.begin(), n.end());
      k.odwroc();
      long dodane = static_cast<long>(n.size());
      lista.insert(lista.begin(), n.begin(), n.end());
      klucze.wstawNaPoczatek(std::move(k));
      p += dodane;
      poz += dodane;
      if (lista.size() > kNajwiekszeOkno) {
        long koniec = std::max(p, poz) + 1;
        if (koniec < static_cast<long>(lista.size())) {
          lista.resize(static_cast<size_t>(koniec));
          klucze.skroc(static_cast<size_t>(koniec));
          oknoDoKonca = false;
        }
      }
      pozycje.clear();
    }
    return p >= 0 && p < static_cast<long>(lista.size());
  }
  // Where record r would stand in the list as ordered: the position of the
  // first record after it (a binary search on the order's keys); 0 when the
  // record is gone.
  long miejsceWLiscie(int64_t r) {
    if (!t->istnieje(r)) return 0;
    if (klucz.empty()) return static_cast<long>(std::lower_bound(lista.begin(), lista.end(), r) - lista.begin());
    // The keys as the list was sorted by: an index's key bytes (the record number last), or the fields.
    const bool bajty = !t->sql() && t->stronicuje(klucz);
    std::vector<int> ki;
    for (auto& k : klucz) ki.push_back(def().indeksPola(k));
    auto kluczR = [&](int64_t n) {
      if (bajty) return t->kluczRekordu(n, klucz);
      std::vector<Wartosc> x;
      for (int i : ki) x.push_back(def().pola[static_cast<size_t>(i)].nazwa == "ID" ? Wartosc(static_cast<long long>(n)) : t->czytajPole(n, i));
      return x;
    };
    const std::vector<Wartosc> kr = kluczR(r);
    auto przed = [&](int64_t n) {
      const std::vector<Wartosc> kn = kluczR(n);
      if (bajty) return !kn.empty() && !kr.empty() && kn[0].tekstLub("") < kr[0].tekstLub("");
      for (size_t i = 0; i < kn.size() && i < kr.size(); ++i)
        if (int c = PorownajWartosci(kn[i], kr[i])) return c < 0;
      return n < r;
    };
    long od = 0, do_ = static_cast<long>(lista.size());
    while (od < do_) {
      const long s = od + (do_ - od) / 2;
      if (przed(lista[static_cast<size_t>(s)])) od = s + 1;
      else do_ = s;
    }
    return od;
  }
  long pozycjaRekordu(int64_t r) {
    if (okno) {
      auto it = std::find(lista.begin(), lista.end(), r);
      return it == lista.end() ? -1 : static_cast<long>(it - lista.begin());
    }
    if (pozycje.empty() && !lista.empty())
      for (size_t i = 0; i < lista.size(); ++i) pozycje[lista[i]] = static_cast<long>(i);
    auto it = pozycje.find(r);
    return it == pozycje.end() ? -1 : it->second;
  }
  bool przechodzi() {
    if (!t->sql() && !warunek.puste()) {
      // Only the fields the condition names are read and converted.
      if (!warunek.spelnia(def(), [this](int i) -> const Wartosc& { return wartosc(i); })) return false;
    }
    if (!filtr.puste()) {
      wczytaj();
      return filtr.warunek(this);
    }
    return true;
  }
  // Stands on lista[p] or the nearest passing record in direction `kier`.
  bool stanNa(long p, int kier) {
    while (wOknie(p)) {
      if (kier > 0) t->czytajNaprzod(lista, static_cast<size_t>(p));
      poz = p;
      pozaOknem = false;
      ustawRekord(lista[static_cast<size_t>(p)]);
      if (przechodzi()) return true;
      p += kier;
    }
    return false;
  }
  void naKoniec() {
    poz = static_cast<long>(lista.size());
    pozaOknem = false;
    ustawRekord(0);
    eof_ = true;
  }
  // Where the area would stand had it read its top when opened: the top of
  // the natural order, with a filter or order set since then applying from
  // the next move on.
  void gotowy() {
    if (!czekaGora) return;
    czekaGora = false;
    const bool nieaktualna = listaNieaktualna;
    std::vector<std::string> k;
    k.swap(klucz);
    Wyrazenie f = std::move(filtr);
    filtr = Wyrazenie();
    WarunekXQL w = std::move(warunek);
    warunek = WarunekXQL();
    auto przywroc = [&] {
      klucz.swap(k);
      filtr = std::move(f);
      warunek = std::move(w);
      listaNieaktualna = listaNieaktualna || nieaktualna;
    };
    try {
      gora();
    } catch (...) {
      przywroc();
      throw;
    }
    przywroc();
  }
  // The caller sets the position itself: a paged area takes the window
  // around it when it moves next; another reads its list as it would have.
  void pominGore() {
    if (!czekaGora) return;
    if (!stronicowana()) return gotowy();
    czekaGora = false;
    okno = true;
    listaNieaktualna = true;
  }
  void gora() {
    czekaGora = false;
    zapiszZmiany();
    if (stronicowana()) noweOkno(nullptr, false);
    else odswiezListe();
    bof_ = false;
    if (!stanNa(0, 1)) naKoniec(), bof_ = true;
  }
  void dol() {
    czekaGora = false;
    zapiszZmiany();
    if (stronicowana()) noweOkno(nullptr, true);
    else odswiezListe();
    bof_ = false;
    if (!stanNa(static_cast<long>(lista.size()) - 1, -1)) naKoniec(), bof_ = true;
  }
  void skok(long n) {
    zapiszZmiany();
    if (listaNieaktualna) {
      int64_t r = rec;
      if (stronicowana() && !(eof_ && n < 0)) {
        oknoWokol(eof_ ? 0 : r);
      } else {
        odswiezListe();
        if (r) {
          long p = pozycjaRekordu(r);
          if (p >= 0) {
            poz = p;
          } else {
            // As a window does around a record it no longer holds: the walk
            // goes on from the record's place in the new order, or from the
            // top when the record is gone.
            poz = miejsceWLiscie(r) - 1;
            pozaOknem = true;
          }
        }
      }
      // Read again, the list no longer holds a record that is gone.
      if (n == 0 && r && !t->istnieje(r)) {
        naKoniec();
        return;
      }
    }
    bof_ = false;
    if (n == 0) return;
    int kier = n > 0 ? 1 : -1;
    for (long k = 0; k < (n > 0 ? n : -n); ++k) {
      if (eof_ && kier < 0 && (listaNieaktualna || (okno && !oknoDoKonca))) {
        if (stronicowana()) noweOkno(nullptr, true);
        else odswiezListe();
      }
      long start = eof_ && kier < 0 ? static_cast<long>(lista.size()) - 1 : pozaOknem && kier < 0 ? poz : poz + kier;
      if (kier > 0 && eof_) return;
      if (!stanNa(start, kier)) {
        if (kier > 0) {
          naKoniec();
        } else {
          bof_ = true;
          if (!stanNa(0, 1)) naKoniec(), bof_ = true;
          bof_ = true;
        }
        return;
      }
    }
  }
  void idzDo(int64_t r) {
    zapiszZmiany();
    bof_ = false;
    if (r <= 0) {
      naKoniec();
      return;
    }
    if (stronicowana() && (listaNieaktualna || !okno || pozycjaRekordu(r) < 0)) {
      if (oknoZRekordu(r)) return;
      if (!t->istnieje(r)) {
        naKoniec();
        return;
      }
      oknoWokol(r);
      ustawRekord(r);
      return;
    }
    if (listaNieaktualna) odswiezListe();
    long p = pozycjaRekordu(r);
    // A record outside the list (filtered out, or appended elsewhere) can
    // still be the current one, unless it is gone: a DBF record deleted
    // elsewhere still reads, but no list may stand on it.
    if (p < 0 && !t->istnieje(r)) {
      naKoniec();
      return;
    }
    poz = p >= 0 ? p : poz;
    if (p >= 0) pozaOknem = false;
    ustawRekord(r);
  }
};

struct Kursor {
  int obszar;
  int poprzedni;
  long rekordPoprzedniego;
};

struct StanDanych {
  // The storage of the keys of the last window closed, for the next one
  // (KluczeOkna). First, so that it outlives every area.
  std::vector<Wartosc> wolneKlucze;
  int64_t ostatnioZapisany = 0;
  OdczytyObszarow odczyty;
  // The stamps of the lists (StanListyObszaru): the last one given, each
  // table's last write by this program, and the last change of every table.
  uint64_t stanList = 0, stanWszystkich = 0;
  std::unordered_map<std::string, uint64_t> stanTabel;
  std::map<std::string, std::set<int>> przygotowaneLata;
  std::map<std::string, std::unique_ptr<Magazyn>> magazyny;
  // Folders read without change while a guard (OdczytBezZmian) names them.
  std::map<std::string, int> bezZmian;
  std::map<int, std::unique_ptr<Obszar>> obszary;
  int wybrany = 0;
  std::vector<Kursor> kursory;
  // The last folder made a key of, and its key: the company's folder is
  // asked for at every read, and resolving links costs a call per part.
  std::string ostatniFolder, kluczOstatniego;
  // Reads kept while ZachowaneOdczyty is open: each table's stamp moves
  // with its writes, `epoka` with a rollback or a new scope (every table).
  int zachowane = 0;
  const Magazyn* magazynZachowanych = nullptr;
  std::string folderZachowanych;
  uint64_t licznikZachowanych = 0, epoka = 0;
  std::unordered_map<std::string, uint64_t> zmianyTabel, zmianyPozaDopisaniem;
};

// One set of storages and work areas per thread: a connection is never shared between threads.
StanDanych& S() {
  thread_local StanDanych s;
  return s;
}

Obszar::Obszar() { klucze.przejmij(S().wolneKlucze); }
Obszar::~Obszar() { klucze.oddaj(S().wolneKlucze); }

void ostatnioZapisany(int64_t id) { S().ostatnioZapisany = id; }

OdczytyObszarow& odczyty() { return S().odczyty; }
void odczytano(size_t wierszy) { S().odczyty.wiersze += wierszy; }
uint64_t nowyStanList() { return ++S().stanList; }

void zmianaTabeli(const DefinicjaTabeli& d, bool dopisanie) {
  auto& s = S();
  s.stanTabel[d.nazwa] = nowyStanList();
  if (!s.zachowane) return;
  s.zmianyTabel[d.nazwa] = ++s.licznikZachowanych;
  if (!dopisanie) s.zmianyPozaDopisaniem[d.nazwa] = s.licznikZachowanych;
}
void zmianaWszystkich() {
  auto& s = S();
  s.epoka = ++s.licznikZachowanych;
  s.zmianyTabel.clear();
  s.zmianyPozaDopisaniem.clear();
}

void zapiszWszystkie(Obszar* oprocz = nullptr) {
  for (auto& [n, o] : S().obszary)
    if (o.get() != oprocz && !o->zmienione.empty()) o->zapiszZmiany();
}

void Obszar::zapiszInneTejTabeli() {
  for (auto& [n, o] : S().obszary)
    if (o.get() != this && !o->zmienione.empty() && o->def().nazwa == def().nazwa) o->zapiszZmiany();
}

void Obszar::wczytaj() {
  if (zaladowany) return;
  if (eof_ || rec == 0) {
    buf.clear();
    for (const auto& p : def().pola) buf.push_back(PustaWartosc(p));
    gotowe.assign(buf.size(), 1);
    brak.assign(buf.size(), 0);
  } else {
    // Another area's pending changes to the same table must be seen here.
    zapiszWszystkie(this);
    ++odczyty().rekordy;
    try {
      poznajTozsamosc();
      t->czytajWstepnie(rec, buf, brak);
      gotowe.assign(buf.size(), 0);
      zapamietajWidziany();
    } catch (const BladBrakuRekordu&) {
      buf.assign(def().pola.size(), Wartosc());
      brak.assign(buf.size(), 1);
      gotowe.assign(buf.size(), 0);
      zniknal();
    }
  }
  zaladowany = true;
}

// The areas as they are (an area opened may not have read its top yet):
// for what sets the position itself or does not look at it.
Obszar* wybranySurowy() {
  auto it = S().obszary.find(S().wybrany);
  return it == S().obszary.end() ? nullptr : it->second.get();
}

Obszar& biezacySurowy() {
  if (Obszar* o = wybranySurowy()) return *o;
  throw BladWykonania("Nie wybrano żadnej tabeli.");
}

Obszar& obszarSurowy(int n) {
  auto it = S().obszary.find(n);
  if (it == S().obszary.end()) throw BladWykonania("Nie ma otwartej tabeli w obszarze " + std::to_string(n) + ".");
  return *it->second;
}

// The areas standing where they stand.
Obszar* wybrany() {
  Obszar* o = wybranySurowy();
  if (o) o->gotowy();
  return o;
}

Obszar& biezacy() {
  Obszar& o = biezacySurowy();
  o.gotowy();
  return o;
}

Obszar& obszar(int n) {
  Obszar& o = obszarSurowy(n);
  o.gotowy();
  return o;
}

[[maybe_unused]] const bool zrodloUstawione = (UstawDomyslneZrodloPol([]() -> ZrodloPol* { return wybrany(); }), true);

std::string klucz(const fs::path& p) {
  const fs::path a = fs::absolute(p);
  auto& s = S();
  if (a.native() != s.ostatniFolder) {
    s.kluczOstatniego = fs::weakly_canonical(a).string();
    s.ostatniFolder = a.native();
  }
  return s.kluczOstatniego;
}

// The storage of a folder read without change is a read-only one of its own,
// beside the one that writes it.
std::string kluczMagazynu(const fs::path& p) {
  std::string k = klucz(p);
  return S().bezZmian.count(k) ? "?" + k : k;
}

// Whether the company's folder holds that file. A folder this user may not
// look into is named itself, not a file of one storage it is asked for.
bool plikFirmy(const fs::path& katalog, const char* nazwa) {
  std::error_code ec;
  const bool jest = fs::exists(katalog / nazwa, ec);
  if (ec) throw BladUzytkownika("Nie można otworzyć folderu firmy " + katalog.string() + ": " + OpisBleduSystemu(ec) + ".");
  return jest;
}

Magazyn& magazynFolderu(const fs::path& katalog, int rok) {
  const std::string k = kluczMagazynu(katalog);
  const bool bezZmian = k.front() == '?';
  auto& m = S().magazyny[k];
  if (!m) {
    try {
      UstawPrawaTworzonychPlikow(katalog);
      if (plikFirmy(katalog, "firma.db")) m = OtworzMagazynSQL(katalog, false, bezZmian);
      else if (JestFirmaPostgreSQL(katalog)) m = OtworzMagazynPostgreSQL(katalog, false, bezZmian);
      else if (fs::exists(katalog / "FIRMA.dbf") || fs::exists(katalog / "firma.dbf")) m = OtworzMagazynDBF(katalog, false, bezZmian);
      else throw BladWykonania("W folderze " + katalog.string() + " nie ma danych firmy.");
      m->przygotuj(0);
      WykonajAktualizacje(*m);
    } catch (...) {
      S().magazyny.erase(k);
      throw;
    }
  }
  // A year's folder gets its missing tables the first time this process opens that year by name.
  if (rok > 0 && !m->sql() && !m->tylkoDoOdczytu() && !S().przygotowaneLata[klucz(katalog)].count(rok)) {
    m->przygotuj(rok);
    S().przygotowaneLata[klucz(katalog)].insert(rok);
  }
  return *m;
}

int nowyNumer() {
  int n = 1;
  while (S().obszary.count(n)) ++n;
  return n;
}

Obszar& dodajObszar(std::shared_ptr<TabelaFizyczna> t, std::string alias, bool zSql) {
  zapiszWszystkie();
  auto o = std::make_unique<Obszar>();
  o->numer = nowyNumer();
  o->alias = std::move(alias);
  o->t = std::move(t);
  o->zSql = zSql;
  o->stanListy = nowyStanList();
  o->poprzedni = S().wybrany;
  Obszar& r = *o;
  S().obszary[r.numer] = std::move(o);
  S().wybrany = r.numer;
  return r;
}

void zamknij(int n) {
  auto it = S().obszary.find(n);
  if (it == S().obszary.end()) return;
  Obszar& o = *it->second;
  std::exception_ptr blad;
  try {
    o.zapiszZmiany();
  } catch (...) {
    blad = std::current_exception();
  }
  for (int64_t r : o.blokady) o.t->odblokujRekord(r);
  int poprzedni = o.poprzedni;
  S().obszary.erase(it);
  for (auto& [k, x] : S().obszary)
    if (x->poprzedni == n) x->poprzedni = poprzedni;
  if (S().wybrany == n) S().wybrany = S().obszary.count(poprzedni) ? poprzedni : 0;
  if (blad) std::rethrow_exception(blad);
}

// The year and the company folder named by a path "…/2024/DZIENNIK" or "…/WSPOLNIK".
struct Cel {
  fs::path katalog;
  int rok;
  std::string nazwa;
  bool zNazwy = true;  // by name: the current company and year
};

Cel cel(std::string_view tekst) {
  std::string t = AllTrim(tekst);
  Cel c{Host().KatalogKorzenia(), RokKsiegowy(), t};
  if (t.find('/') != std::string::npos || t.find('\\') != std::string::npos) {
    c.zNazwy = false;
    std::string s = StrTran(t, "\\", "/");
    fs::path p(s);
    c.nazwa = p.stem().string();
    fs::path folder = p.parent_path();
    std::string ost = folder.filename().string();
    if (ost.size() == 4 && std::all_of(ost.begin(), ost.end(), ::isdigit)) {
      c.rok = std::stoi(ost);
      c.katalog = folder.parent_path();
    } else {
      c.katalog = folder;
    }
  }
  if (c.katalog.empty()) throw BladWykonania("Nie wybrano firmy: brak folderu danych.");
  return c;
}

Obszar& otworzTabele(Magazyn& m, const DefinicjaTabeli& d, int rok, bool wszystkieLata = false) {
  std::shared_ptr<TabelaFizyczna> t;
  if (d.zakres == ZakresTabeli::Robocza) t = std::make_shared<TabelaPamieci>(d, rok);
  else t = m.tabela(d, wszystkieLata && m.sql() ? 0 : rok);
  Obszar& o = dodajObszar(std::move(t), d.nazwa, m.sql() && d.zakres != ZakresTabeli::Robocza);
  return o;
}

// `bezNadziei` set by `proba` ends the wait at once (the record is gone).
void zablokujCzekajac(const std::function<bool()>& proba, bool& wynik, const bool* bezNadziei = nullptr) {
  auto koniec = std::chrono::steady_clock::now() + CzasOczekiwaniaNaBlokade();
  for (;;) {
    if (proba()) {
      wynik = true;
      return;
    }
    if ((bezNadziei && *bezNadziei) || std::chrono::steady_clock::now() >= koniec) {
      wynik = false;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The area stands on the record just appended, with its values as read back.
void poDopisaniu(Obszar& o, int64_t nr, std::vector<Wartosc> w) {
  int id = o.def().indeksPola("ID");
  ostatnioZapisany(nr);
  if (id >= 0) w[static_cast<size_t>(id)] = Wartosc(static_cast<long long>(nr));
  for (size_t i = 0; i < w.size(); ++i) w[i] = JakOdczytana(o.def().pola[i], std::move(w[i]));
  if (o.okno) {
    // The window is fetched again around the new record when the area moves.
    o.listaNieaktualna = true;
    o.ustawRekord(nr);
    o.ustawBufor(std::move(w));
    o.bof_ = false;
    return;
  }
  o.lista.push_back(nr);
  o.pozycje.clear();
  if (!o.klucz.empty() || !o.filtr.puste() || !o.warunek.puste()) o.listaNieaktualna = true;
  o.poz = static_cast<long>(o.lista.size()) - 1;
  o.ustawRekord(nr);
  o.ustawBufor(std::move(w));
  o.bof_ = false;
}

// Appends the values of `w`, which the call may take (its storage stays the caller's).
// `ustawione`, when given, lists the only fields of `w` not empty (see TabelaPamieci::dopiszZ).
int64_t dopiszDo(Obszar& o, std::vector<Wartosc>& w, const std::vector<int>* ustawione = nullptr) {
  o.zapiszZmiany();
  // A work table holds the row itself: the area reads it from there when a
  // field is asked for, instead of keeping a second copy of every row built.
  if (auto* p = dynamic_cast<TabelaPamieci*>(o.t.get()); p && !p->tylkoDoOdczytu()) {
    int64_t nr = ustawione ? p->dopiszZ(w, *ustawione) : p->dopiszZ(w);
    ostatnioZapisany(nr);
    if (!o.okno) {
      o.lista.push_back(nr);
      o.pozycje.clear();
      if (!o.klucz.empty() || !o.filtr.puste() || !o.warunek.puste()) o.listaNieaktualna = true;
      o.poz = static_cast<long>(o.lista.size()) - 1;
    } else {
      o.listaNieaktualna = true;
    }
    o.ustawRekord(nr);
    o.bof_ = false;
    return nr;
  }
  int64_t nr = o.t->dopisz(w);
  zmianaTabeli(o.def(), true);
  poDopisaniu(o, nr, std::move(w));
  return nr;
}

void Obszar::dopiszNowy() {
  std::vector<Wartosc> w = wszystkie();
  zmienione.clear();
  int64_t nr = t->dopiszZablokowany(w);
  zmianaTabeli(def(), true);
  if (nr == 0) {
    ustawRekord(0);
    throw BladWykonania("Nie można zapisać nowego rekordu tabeli " + def().nazwa + " – tabela jest używana na innym stanowisku.");
  }
  blokady.insert(nr);
  dopisanyWlasny = nr;
  poDopisaniu(*this, nr, std::move(w));
}

std::vector<Wartosc> pustyRekord(const DefinicjaTabeli& d) {
  std::vector<Wartosc> w;
  // Exactly the fields: a work table keeps this vector as its row.
  w.reserve(d.pola.size());
  for (const auto& p : d.pola) w.push_back(PustaWartosc(p));
  return w;
}

int rokDopisania(const Obszar& o) {
  if (!o.zSql && o.t->rok() > 0) return o.t->rok();
  return RokKsiegowy();
}
}  // namespace

// ---- companies

bool SaDaneFirmy(const fs::path& k) {
  return plikFirmy(k, "firma.db") || JestFirmaPostgreSQL(k) || fs::exists(k / "FIRMA.dbf") || fs::exists(k / "firma.dbf");
}

void UtworzDaneFirmy(const fs::path& k, RodzajDanych rodzaj, int rok, const std::string& polaczenie) {
  if (SaDaneFirmy(k)) throw BladWykonania("W folderze " + k.string() + " jest już firma.");
  // The company's folder and every file made in it are its owner's alone,
  // unless it is made in a folder shared with a group for that.
  const bool wspolna = FirmaWspolnaGrupy(k);
  UstawPrawaTworzonychPlikow(k);
  std::error_code ec;
  const bool pusty = !fs::exists(k, ec) || fs::is_empty(k, ec);
  fs::create_directories(k, ec);
  if (ec) throw BladWykonania("Nie można utworzyć folderu " + k.string() + ": " + OpisBleduSystemu(ec) + ".");
  // An empty folder chosen for it (a dialog makes one) becomes the company's;
  // a folder that holds other things keeps its rights.
  if (pusty) fs::permissions(k, wspolna ? fs::perms::owner_all | fs::perms::group_all | fs::perms::set_gid : fs::perms::owner_all,
                             fs::perm_options::replace, ec);
  auto m = rodzaj == RodzajDanych::SQL          ? OtworzMagazynSQL(k, true)
           : rodzaj == RodzajDanych::PostgreSQL ? OtworzMagazynPostgreSQL(k, true, false, polaczenie)
                                                : OtworzMagazynDBF(k, true);
  try {
    m->przygotuj(0);
    if (rok > 0) m->przygotuj(rok);
    OznaczWszystkieAktualizacje(*m);
  } catch (...) {
    // The tables went back with their transaction; the folder must not name
    // a database that holds no company.
    if (rodzaj == RodzajDanych::PostgreSQL) fs::remove(k / "postgresql.ini", ec);
    throw;
  }
  fs::create_directories(k / std::to_string(rok), ec);
  S().magazyny[klucz(k)] = std::move(m);
}

Magazyn& OtworzDaneFirmy(const fs::path& k, int rok) { return magazynFolderu(k, rok); }
bool DaneTylkoDoOdczytu(const fs::path& k) { return magazynFolderu(k, 0).tylkoDoOdczytu(); }

StronaKodowa StronaKodowaDanych() { return StronaKodowaFolderu(Host().KatalogKorzenia()); }

StronaKodowa StronaKodowaFolderu(const fs::path& k) {
  if (k.empty()) return StronaKodowa::UTF8;
  if (auto it = S().magazyny.find(kluczMagazynu(k)); it != S().magazyny.end()) return it->second->sql() ? StronaKodowa::UTF8 : StronaKodowa::CP852;
  std::error_code ec;
  return fs::exists(k / "FIRMA.dbf", ec) || fs::exists(k / "firma.dbf", ec) ? StronaKodowa::CP852 : StronaKodowa::UTF8;
}

Magazyn& BiezaceDane() {
  fs::path k = Host().KatalogKorzenia();
  if (k.empty()) throw BladWykonania("Nie wybrano firmy: brak folderu danych.");
  auto it = S().magazyny.find(kluczMagazynu(k));
  if (it != S().magazyny.end()) return *it->second;
  return magazynFolderu(k, RokKsiegowy());
}

OdczytBezZmian::OdczytBezZmian(const fs::path& katalog) : klucz_(klucz(katalog)) {
  ++S().bezZmian[klucz_];
  for (const auto& [n, o] : S().obszary) obszary_.insert(n);
}
OdczytBezZmian::~OdczytBezZmian() {
  if (--S().bezZmian[klucz_] > 0) return;
  S().bezZmian.erase(klucz_);
  // The read-only storage goes with the reading, so that its open files do
  // not keep the company from being opened to work in; unless a work area
  // opened meanwhile (and so perhaps on it) is still open.
  for (const auto& [n, o] : S().obszary)
    if (!obszary_.count(n)) return;
  S().magazyny.erase("?" + klucz_);
}

void ZamknijWszystkieDane() {
  S().kursory.clear();
  while (!S().obszary.empty()) {
    try {
      zamknij(S().obszary.begin()->first);
    } catch (...) {
    }
  }
  S().wybrany = 0;
  S().magazyny.clear();
  S().przygotowaneLata.clear();
  // A storage opened later may take the address of one closed here.
  S().magazynZachowanych = nullptr;
  zmianaWszystkich();
  S().stanWszystkich = nowyStanList();
}

void ZapomnijDanePoFork() {
  for (auto& [k, o] : S().obszary) (void)o.release();
  for (auto& [k, m] : S().magazyny) (void)m.release();
  S().obszary.clear();
  S().magazyny.clear();
  S().kursory.clear();
  S().przygotowaneLata.clear();
  S().wybrany = 0;
}

std::vector<int> LataFirmy() { return BiezaceDane().lata(); }
RodzajDanych RodzajDanychFirmy(const fs::path& k) {
  Magazyn& m = magazynFolderu(k, 0);
  if (!m.sql()) return RodzajDanych::DBF;
  return m.polaczenie()->silnik() == "PostgreSQL" ? RodzajDanych::PostgreSQL : RodzajDanych::SQL;
}
std::vector<int> LataFirmy(const fs::path& k) { return magazynFolderu(k, 0).lata(); }

// ---- work areas

int OTWORZZBIOR(std::string_view nazwa, const Wartosc&, const Wartosc&, const Wartosc&) {
  std::string t = AllTrim(nazwa);
  if (!t.empty() && t[0] == '#') {
    Magazyn& m = BiezaceDane();
    zapiszWszystkie();
    auto wynik = WykonajXQL(m, t, {}, RokKsiegowy());
    Obszar& o = dodajObszar(wynik, wynik->def().nazwa, true);
    o.kursor = true;
    o.gora();
    return o.numer;
  }
  Cel c = cel(t);
  const DefinicjaTabeli& d = KatalogTabel::instancja().definicja(c.nazwa);
  Obszar& o = d.zakres == ZakresTabeli::Robocza ? dodajObszar(std::make_shared<TabelaPamieci>(d, c.rok), d.nazwa, false)
                                                 : otworzTabele(magazynFolderu(c.katalog, c.zNazwy ? c.rok : 0), d, c.rok);
  // The company table stands on the row of the accounting year.
  if (d.zakres == ZakresTabeli::Firma && d.indeksPola("ROK") >= 0) {
    o.gora();
    while (!o.eof_ && o.pole(d.indeksPola("ROK")).liczbaLub(0) != Liczba(c.rok)) o.skok(1);
  } else if (d.zakres == ZakresTabeli::Robocza) {
    o.gora();
  } else {
    o.czekaGora = true;
  }
  return o.numer;
}

void ZamknijZbior() {
  if (Obszar* o = wybranySurowy()) zamknij(o->numer);
}
void ZamknijZbior(int n) { zamknij(n); }

void WybierzObszar(int n) {
  if (n != 0) obszarSurowy(n);
  S().wybrany = n;
}
int WybranyObszar() { return S().wybrany; }
bool ObszarOtwarty(int n) { return n != 0 && S().obszary.count(n) > 0; }
ZrodloPol& RekordObszaru(int n) { return obszar(n); }

std::string AliasObszaru(int n) { return n == 0 ? biezacySurowy().alias : obszarSurowy(n).alias; }

long RecNo() { return biezacy().recNo(); }
long RecCount() {
  Obszar& o = biezacy();
  o.zapiszZmiany();
  return static_cast<long>(o.t->liczbaRekordow());
}
long LiczbaRekordowObszaru() { return biezacy().policz(); }
long PozycjaRekorduObszaru() { return biezacy().pozycjaBiezacego(); }
bool SumyPolObszaru(std::string_view grupa, const std::vector<std::string>& pola, SumyWGrupach& wynik) {
  return biezacy().sumuj(grupa, pola, wynik);
}

uint64_t StanZapisowTabeli(std::string_view tabela) {
  auto& s = S();
  auto it = s.stanTabel.find(std::string(tabela));
  return std::max(s.stanWszystkich, it == s.stanTabel.end() ? uint64_t{0} : it->second);
}

uint64_t StanListyObszaru() {
  Obszar& o = biezacySurowy();
  auto& s = S();
  uint64_t w = std::max(o.stanListy, s.stanWszystkich);
  auto it = s.stanTabel.find(o.def().nazwa);
  return it == s.stanTabel.end() ? w : std::max(w, it->second);
}

void OdswiezStanListyObszaru() { biezacySurowy().stanListy = nowyStanList(); }

OdczytyObszarow OdczytyDanych() { return S().odczyty; }

void DbGoTop() { biezacySurowy().gora(); }
void DbGoBottom() { biezacySurowy().dol(); }
void DbSkip(long n) { biezacy().skok(n); }
void DbGoto(long r) {
  Obszar& o = biezacySurowy();
  o.pominGore();
  o.idzDo(r);
}
bool Eof() { return biezacy().eof_; }
bool Bof() { return biezacy().bof_; }

Wartosc FieldGet(std::string_view pole) {
  Obszar& o = biezacy();
  int i = o.indeks(pole);
  if (i < 0) throw BladWykonania("Tabela " + o.def().nazwa + " nie ma pola " + WielkieAscii(pole) + ".");
  return o.wartosc(i);
}

void FieldPut(std::string_view pole, const Wartosc& w) {
  Obszar& o = biezacy();
  int i = o.indeks(pole);
  if (i < 0) throw BladWykonania("Tabela " + o.def().nazwa + " nie ma pola " + WielkieAscii(pole) + ".");
  o.zapiszPole(i, w);
}

bool PoleIstnieje(std::string_view pole) { return biezacy().indeks(pole) >= 0; }

int PozycjaPolaObszaru(std::string_view pole) { return biezacy().indeks(pole); }
size_t LiczbaPolObszaru() { return biezacy().def().pola.size(); }
Wartosc PoleObszaru(int pozycja) { return biezacy().pole(pozycja); }
void UstawPoleObszaru(int pozycja, const Wartosc& w) {
  Obszar& o = biezacy();
  if (pozycja < 0 || static_cast<size_t>(pozycja) >= o.def().pola.size()) throw BladWykonania("Zła pozycja pola w tabeli " + o.def().nazwa + ".");
  o.zapiszPole(pozycja, w);
}

std::vector<std::string> PolaObszaru() {
  std::vector<std::string> w;
  for (auto& p : biezacy().def().pola) w.push_back(p.nazwa);
  return w;
}

std::vector<PoleStruktury> DBSTRUCTEX() {
  std::vector<PoleStruktury> w;
  int i = 0;
  for (auto& p : biezacy().def().pola) w.push_back({p.nazwa, p.typ, p.dlugosc, p.miejsca, ++i});
  return w;
}

bool CZYPOLESPECJALNEBAZYDANYCH(std::string_view pole) {
  std::string p = Upper(AllTrim(pole));
  return p == "ROK" || p == "ID";
}

int XDLLENGTH(std::string_view tabela, std::string_view pole) {
  const DefinicjaTabeli& d = AllTrim(tabela).empty() ? biezacy().def() : KatalogTabel::instancja().definicja(tabela);
  return d.pole(pole).dlugosc;
}

void UstawFiltr(std::string_view w) {
  Obszar& o = biezacySurowy();
  o.filtr = AllTrim(w).empty() ? Wyrazenie() : Wyrazenie::kompiluj(w);
  o.listaNieaktualna = true;
  o.stanListy = nowyStanList();
}

namespace {
// A DBF company keeps the typographic marks its page lacks in their plain
// form („ ” – as " -): a value looked for is compared as it would be stored.
std::vector<Wartosc> jakWMagazynie(std::vector<Wartosc> w, StronaKodowa strona) {
  if (strona == StronaKodowa::UTF8) return w;
  for (auto& v : w)
    if (v.jestTekst()) v = Wartosc(TekstJakWStronie(v.tekst(), strona));
  return w;
}
StronaKodowa stronaMagazynu(const Magazyn& m) { return m.sql() ? StronaKodowa::UTF8 : StronaKodowa::CP852; }
}  // namespace

void UstawFiltrSQL(std::string_view war, std::vector<Wartosc> wart) {
  Obszar& o = biezacySurowy();
  WarunekXQL w = WarunekXQL::parsuj(war, jakWMagazynie(std::move(wart), StronaKodowaDanych()));
  w.sprawdz(o.def());
  o.warunek = std::move(w);
  o.listaNieaktualna = true;
  o.stanListy = nowyStanList();
}

void OrdSetFocus(int n) {
  Obszar& o = biezacySurowy();
  if (n == 0) {
    o.klucz.clear();
  } else {
    auto it = o.def().porzadki.find(n);
    if (it == o.def().porzadki.end())
      throw BladWykonania("Tabela " + o.def().nazwa + " nie ma porządku numer " + std::to_string(n) + ".");
    o.klucz = it->second;
  }
  o.porzadek = n;
  o.listaNieaktualna = true;
  o.stanListy = nowyStanList();
}
int OrdNumber() { return biezacySurowy().porzadek; }

void UstawPorzadekPol(const std::vector<std::string>& pola) {
  Obszar& o = biezacySurowy();
  std::vector<std::string> k;
  for (const auto& p : pola) k.push_back(o.def().pole(p).nazwa);  // an unknown field is refused, naming it
  o.klucz = std::move(k);
  o.porzadek = 0;
  o.listaNieaktualna = true;
  o.stanListy = nowyStanList();
}

// Through the index of the order: a binary search of its keys and a window
// from there, not a pass over the table. -1: the table cannot seek so.
static int szukajWIndeksie(Obszar& o, const std::vector<Wartosc>& szukane, bool miekko) {
  if (!o.stronicowana() || o.zakresWarunku()) return -1;
  std::string p;
  int jak = o.t->prefiksKlucza(o.klucz, szukane, p);
  if (jak < 0 || (jak > 0 && miekko)) return -1;
  if (jak == 0) {
    const std::vector<Wartosc> od{Wartosc(p)};
    o.noweOkno(&od, false);
    if (o.stanNa(0, 1)) {
      if (o.klucze.pole(static_cast<size_t>(o.poz), 0).tekst().starts_with(p)) return 1;
      if (miekko) return 0;
    }
  }
  o.naKoniec();
  return 0;
}

// The key of a record (field i of the key through `pole`) against the
// sought one: -1, 0, 1; a text key last matches the start of its field.
template <class F>
static int porownajKlucz(const std::vector<Wartosc>& szukane, F pole) {
  for (size_t i = 0; i < szukane.size(); ++i) {
    const Wartosc& v = pole(i);
    if (i + 1 == szukane.size() && v.jestTekst() && szukane[i].jestTekst()) {
      std::string_view a = std::string_view(v.tekst()).substr(0, std::min(v.tekst().size(), szukane[i].tekst().size()));
      int c = a.compare(szukane[i].tekst());
      if (c) return c < 0 ? -1 : 1;
      continue;
    }
    int c = PorownajWartosci(v, szukane[i]);
    if (c) return c;
  }
  return 0;
}

// On SQL storage: a window of the order from the first record whose leading
// fields are not below the sought ones (a keyset query), not the list of
// every record. -1: the key cannot be put so, and the caller reads the list.
static int szukajKluczemSQL(Obszar& o, const std::vector<Wartosc>& szukane, const std::vector<int>& ki, bool miekko) {
  if (!o.t->sql() || !o.stronicowana()) return -1;
  std::vector<Wartosc> od;
  for (size_t i = 0; i < szukane.size(); ++i) {
    const PoleTabeli& p = o.def().pola[static_cast<size_t>(ki[i])];
    const Wartosc& v = szukane[i];
    if (p.nazwa == "ID") return -1;
    // A year's table holds one year: its key goes on without ROK.
    if (p.nazwa == "ROK" && o.t->rok()) {
      if (!v.jestLiczba() || !(v.liczba() == Liczba(o.t->rok()))) return -1;
      continue;
    }
    // Values as stored; a number finer than its field, or a text ending in a
    // blank (the start of a field), has no stored form to seek.
    const bool ostatni = i + 1 == szukane.size();
    const bool jak = p.typ == 'N'   ? v.jestLiczba() && v.liczba().zeSkala(p.miejsca) == v.liczba()
                     : p.typ == 'D' ? v.jestData()
                     : p.typ == 'L' ? v.jestLogiczna()
                     : p.typ == 'C' ? v.jestTekst() && !(ostatni && !v.tekst().empty() && std::isspace(static_cast<unsigned char>(v.tekst().back())))
                                    : false;
    if (!jak) return -1;
    od.push_back(DoSQL(p, v, o.t->liczbyDziesietne()));
  }
  o.noweOkno(od.empty() ? nullptr : &od, false);
  if (o.stanNa(0, 1)) {
    if (porownajKlucz(szukane, [&](size_t i) -> const Wartosc& { return o.wartosc(ki[i]); }) == 0) return 1;
    if (miekko) return 0;
  }
  o.naKoniec();
  return 0;
}

bool DbSeek(const Wartosc& k, bool miekko) {
  Obszar& o = biezacy();
  if (o.klucz.empty()) throw BladWykonania("Szukanie w tabeli " + o.def().nazwa + " wymaga porządku.");
  std::vector<Wartosc> szukane = k.jestTablica() ? k.tablica() : std::vector<Wartosc>{k};
  if (szukane.size() > o.klucz.size()) szukane.resize(o.klucz.size());
  std::vector<int> ki;
  for (size_t i = 0; i < szukane.size(); ++i) ki.push_back(o.def().indeksPola(o.klucz[i]));
  o.zapiszZmiany();
  o.bof_ = false;
  if (int z = szukajWIndeksie(o, szukane, miekko); z >= 0) return z > 0;
  if (int z = szukajKluczemSQL(o, szukane, ki, miekko); z >= 0) return z > 0;
  o.odswiezListe();
  auto porownaj = [&](int64_t nr) {
    Wartosc v;
    return porownajKlucz(szukane, [&](size_t i) -> const Wartosc& {
      return v = o.def().pola[static_cast<size_t>(ki[i])].nazwa == "ID" ? Wartosc(static_cast<long long>(nr)) : o.t->czytajPole(nr, ki[i]);
    });
  };
  // The list is in key order: binary search for the first key not below the sought one.
  long lo = 0, hi = static_cast<long>(o.lista.size());
  while (lo < hi) {
    long mid = (lo + hi) / 2;
    if (porownaj(o.lista[static_cast<size_t>(mid)]) < 0) lo = mid + 1;
    else hi = mid;
  }
  if (o.stanNa(lo, 1)) {
    if (porownaj(o.rec) == 0) return true;
    if (miekko) return false;
  }
  o.naKoniec();
  return false;
}

// A company opened read-only refuses a lock with its reason: "in use
// elsewhere" would send the user looking for another workstation.
static void bezZapisuWFirmie(const Obszar& o) {
  if (o.t->tylkoDoOdczytu() && !o.kursor) throw BladUzytkownika(o.t->odmowaZapisu());
}

bool RECAPPEND(const Wartosc&) {
  Obszar& o = biezacySurowy();
  if (o.t->tylkoDoOdczytu()) throw BladUzytkownika(o.t->odmowaZapisu());
  o.zapiszZmiany();
  // Refused while another process holds the file lock; nothing is written until the record is saved.
  if (!o.t->moznaDopisac()) return false;
  o.pominGore();
  const int rok = rokDopisania(o);
  if (o.pustyRok != rok || o.pustyOdczytany.size() != o.def().pola.size()) {
    std::vector<Wartosc> w = pustyRekord(o.def());
    int r = o.def().indeksPola("ROK");
    if (r >= 0) w[static_cast<size_t>(r)] = Wartosc(rok);
    for (size_t i = 0; i < w.size(); ++i) w[i] = JakOdczytana(o.def().pola[i], std::move(w[i]));
    o.pustyOdczytany = std::move(w);
    o.pustyRok = rok;
  }
  o.ustawRekord(0);
  o.nowy = true;
  o.eof_ = false;
  o.bof_ = false;
  o.ustawBufor(o.pustyOdczytany);
  return true;
}

bool RekordIstnieje() {
  Obszar& o = biezacy();
  if (o.eof_ || o.rec == 0 || o.usunietyBiezacy || o.kursor) return false;
  return o.t->istnieje(o.rec);
}

void ZapowiedzZmianeRekordu() {
  Obszar& o = biezacy();
  if (!o.eof_ && o.rec > 0 && !o.usunietyBiezacy && !o.kursor) o.t->zapowiedzZmiane(o.rec);
}

bool RekordWTabeli(long rekord, std::vector<Wartosc>& w) {
  Obszar& o = biezacySurowy();
  w.clear();
  if (o.kursor) return true;
  if (rekord <= 0) return false;
  // Read past the area's buffer, which may hold what this area read before
  // another workstation wrote; a record deleted between the two looks is gone.
  try {
    if (!o.t->istnieje(rekord)) return false;
    w = o.t->czytaj(rekord);
  } catch (const BladZajetosci&) {
    // Held by another workstation longer than the wait: still there, the storage busy.
    w.clear();
    throw;
  } catch (const BladWykonania&) {
    w.clear();
    return false;
  }
  return true;
}

void USUNREKORD() {
  Obszar& o = biezacy();
  bezZapisuWFirmie(o);
  if (o.nowy) {
    // Never written: it just goes.
    o.zmienione.clear();
    o.ustawRekord(0);
    o.usunietyBiezacy = true;
    return;
  }
  if (o.eof_ || o.rec == 0) return;
  o.zmienione.clear();
  // A record appended here and still held is taken back, not left as a
  // deleted blank (a save that failed on a full disk).
  if (o.rec == o.dopisanyWlasny && o.blokady.count(o.rec)) o.t->wycofajDopisanie(o.rec);
  else o.t->usun(o.rec);
  zmianaTabeli(o.def());
  // The lock stays until RECUNLOCK or the area is closed: in a transaction,
  // no one may take the record before the delete is committed.
  long p = o.pozycjaRekordu(o.rec);
  if (p >= 0) {
    o.lista.erase(o.lista.begin() + p);
    if (o.okno) {
      if (o.lista.empty()) o.kluczUsunietego = o.klucze.klucz(static_cast<size_t>(p));
      o.klucze.usun(static_cast<size_t>(p));
    }
    o.pozycje.clear();
    o.poz = p - 1;
    // The next record either way is the neighbour of the deleted one's place
    // (a step back must not pass over the record before it).
    o.pozaOknem = true;
  }
  o.usunietyBiezacy = true;
}

void Zap() {
  Obszar& o = biezacy();
  bezZapisuWFirmie(o);
  o.zmienione.clear();
  o.t->zap();
  zmianaTabeli(o.def());
  o.gora();
}

void DbCommit() { zapiszWszystkie(); }

bool COPYRECORD(int z, int doO) {
  Obszar& a = obszar(z);
  Obszar& b = obszarSurowy(doO);
  if (a.eof_) return false;
  b.pominGore();
  a.wczytaj();
  std::vector<Wartosc> w = pustyRekord(b.def());
  for (size_t i = 0; i < b.def().pola.size(); ++i) {
    const PoleTabeli& p = b.def().pola[i];
    if (p.nazwa == "ID") continue;
    const int j = a.indeks(p.nazwa);
    if (j >= 0) w[i] = DopasujDoPola(b.def(), p, a.wartosc(j));
    else if (p.nazwa == "ROK") w[i] = Wartosc(rokDopisania(b));
  }
  if (dynamic_cast<TabelaPamieci*>(b.t.get())) {
    dopiszDo(b, w);
    return true;
  }
  // A table's copy honours another workstation's file lock as RECAPPEND
  // does, and stays locked for this area until RECUNLOCK or the area closes.
  b.zapiszZmiany();
  int64_t nr = b.t->dopiszZablokowany(w);
  zmianaTabeli(b.def(), true);
  if (nr == 0) return false;
  b.blokady.insert(nr);
  poDopisaniu(b, nr, std::move(w));
  return true;
}

namespace {
// A builder copies row after row between the same two areas: the fields'
// positions are found once for that pair and list, not for every row. An
// area is known by its own number (wersja), never by an address that a
// query's definition may take again after another's.
struct MapaKopii {
  struct Para {
    int i, j;        // the target's field, the source's
    char typ;        // the target's type
    bool tenSamTyp;  // the source's field is of the same type
    // A number at the target's places whose mantissa lies within these
    // (either sign) fits the target's width; 0 where a width is not checked so.
    int8_t miejsca = 0;
    int64_t granica = 0, granicaUjemna = 0;
  };
  uint64_t a = 0, b = 0;
  std::vector<std::string> pola;
  std::vector<Para> pary;
  std::vector<Wartosc> pusty;  // a new record of the target
  int rok = -1, id = -1;
  std::vector<Wartosc> w;  // the row being built, its storage used row after row
  // The changes' fields by name as the last row named them.
  std::vector<std::pair<std::string, int>> zmiany;
  // `w` is the empty record but for the fields listed in `ustawione`.
  bool czysty = false;
  std::vector<int> ustawione;
};
// The list is the one the map was made for, compared in full on every row
// (a caller may fill the same list anew) but without a call per name: field
// names are short and compare a word or two at a time.
bool tePolaCo(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    const size_t n = a[k].size();
    if (n != b[k].size()) return false;
    const char* x = a[k].data();
    const char* y = b[k].data();
    if (n > 16) {
      if (std::memcmp(x, y, n) != 0) return false;
    } else if (n >= 8) {
      uint64_t x1, x2, y1, y2;
      std::memcpy(&x1, x, 8), std::memcpy(&x2, x + n - 8, 8);
      std::memcpy(&y1, y, 8), std::memcpy(&y2, y + n - 8, 8);
      if ((x1 ^ y1) | (x2 ^ y2)) return false;
    } else if (n >= 4) {
      uint32_t x1, x2, y1, y2;
      std::memcpy(&x1, x, 4), std::memcpy(&x2, x + n - 4, 4);
      std::memcpy(&y1, y, 4), std::memcpy(&y2, y + n - 4, 4);
      if ((x1 ^ y1) | (x2 ^ y2)) return false;
    } else {
      for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    }
  }
  return true;
}
// The mantissas below 10^k of a number at the field's places fit the field
// (as miesciSie counts them): k is the digits' room less a minus.
int64_t granicaMantysy(const PoleTabeli& p, bool ujemna) {
  const int k = p.dlugosc - (p.miejsca > 0 ? 1 : 0) - (ujemna ? 1 : 0);
  if (k - p.miejsca < 1 || k > 18) return 0;
  int64_t g = 1;
  for (int i = 0; i < k; ++i) g *= 10;
  return g;
}
// Out of line: the thread's map is found once a row, not at every use of it.
[[gnu::noinline]] MapaKopii& mapaKopii() {
  static thread_local MapaKopii m;
  return m;
}
}  // namespace

bool COPYRECORDFAST(int doO, const std::vector<std::string>& pola, const std::vector<std::pair<std::string, Wartosc>>& zmiany) {
  Obszar& a = biezacy();
  Obszar& b = obszar(doO);
  if (a.eof_) return false;
  a.wczytaj();
  MapaKopii& m = mapaKopii();
  if (m.a != a.wersja || m.b != b.wersja || !tePolaCo(m.pola, pola)) {
    m = {a.wersja, b.wersja, pola, {}, pustyRekord(b.def()), b.def().indeksPola("ROK"), b.def().indeksPola("ID"), {}, {}, false, {}};
    for (const auto& n : pola) {
      int i = b.def().indeksPola(n), j = a.def().indeksPola(n);
      if (i < 0 || j < 0 || b.def().pola[static_cast<size_t>(i)].nazwa == "ID") continue;
      const PoleTabeli& p = b.def().pola[static_cast<size_t>(i)];
      MapaKopii::Para para{i, j, p.typ, p.typ == a.def().pola[static_cast<size_t>(j)].typ};
      if (p.typ == 'N' && p.miejsca >= 0 && p.miejsca <= Liczba::MaxSkala) {
        para.miejsca = static_cast<int8_t>(p.miejsca);
        para.granica = granicaMantysy(p, false);
        para.granicaUjemna = granicaMantysy(p, true);
      }
      m.pary.push_back(para);
    }
  }
  std::vector<Wartosc>& w = m.w;
  // A row that fails half-built leaves `w` to be emptied whole.
  const bool czysty = m.czysty;
  m.czysty = false;
  if (!czysty || w.size() != m.pusty.size()) w = m.pusty;
  m.ustawione.clear();
  auto ustaw = [&](int i, Wartosc&& v) {
    w[static_cast<size_t>(i)] = std::move(v);
    m.ustawione.push_back(i);
  };
  // A stored value goes over in one copy, not copied and then moved.
  auto ustawKopie = [&](int i, const Wartosc& v) {
    w[static_cast<size_t>(i)] = v;
    m.ustawione.push_back(i);
  };
  if (m.rok >= 0) ustaw(m.rok, Wartosc(rokDopisania(b)));
  const bool surowe = a.t->tekstySurowePrzyciete();
  for (const auto& para : m.pary) {
    const auto& [i, j, typ, tenSamTyp, miejsca, granica, granicaUjemna] = para;
    // A number, date or logical of the same type goes from the source's raw
    // form straight into a value of the target's: no value of the source's
    // made, converted and checked again. An empty one leaves the new
    // record's empty value; a number that may not fit, or a form not
    // expected, takes the full way below, with its checks and messages.
    if (tenSamTyp && typ != 'C' && typ != 'M') {
      PoleSurowe r;
      if (a.poleSurowe(j, r)) {
        using R = PoleSurowe::Rodzaj;
        if (r.rodzaj == R::Nil) continue;
        if (typ == 'N' && r.rodzaj == R::Liczba) {
          if (r.liczba == 0) continue;
          if (r.skala == miejsca && (r.liczba > 0 ? r.liczba < granica : r.liczba > -granicaUjemna)) {
            ustaw(i, Wartosc(Liczba::zMantysy(r.liczba, r.skala)));
            continue;
          }
        } else if (typ == 'D' && r.rodzaj == R::Data) {
          if (r.liczba != 0) ustaw(i, Wartosc(PolaRekordu::DataZDni(r.liczba)));
          continue;
        } else if (typ == 'L' && r.rodzaj == R::Logiczna) {
          if (r.logiczna) ustaw(i, Wartosc(true));
          continue;
        }
      }
    }
    // Between fields of one type, an empty field leaves the new record's
    // empty value, and a stored text that fits goes over as it is, without
    // being padded on reading and trimmed again on writing.
    if (tenSamTyp) {
      const Wartosc* s = surowe ? a.surowaDoKopii(j) : nullptr;
      const Wartosc& v = s ? *s : a.wartosc(j);
      if (v.nil()) continue;
      // A zero (most amounts of a row), stored or read, is the empty number
      // whatever its places; false and an empty date are empty too.
      if (((typ == 'N' || typ == 'L') && v.jestLiczba() && v.liczba().zero()) || (typ == 'L' && v.jestLogiczna() && !v.logiczna()) ||
          (typ == 'D' && v.jestData() && v.data().pusta()))
        continue;
      if (s && typ == 'C' && s->jestTekst()) {
        const std::string& t = s->tekst();
        if (t.empty()) continue;  // the new record's empty text already
        // No more characters than bytes: most texts fit without being counted.
        const size_t dl = static_cast<size_t>(b.def().pola[static_cast<size_t>(i)].dlugosc);
        if (t.back() != ' ' && (t.size() <= dl || Len(t) <= dl)) {
          ustawKopie(i, *s);
          continue;
        }
      }
    }
    ustaw(i, DopasujDoPola(b.def(), b.def().pola[static_cast<size_t>(i)], a.wartosc(j)));
  }
  if (m.zmiany.size() != zmiany.size()) m.zmiany.assign(zmiany.size(), {std::string(), -1});
  for (size_t z = 0; z < zmiany.size(); ++z) {
    const auto& [n, v] = zmiany[z];
    auto& [nazwa, k] = m.zmiany[z];
    if (k < 0 || nazwa != n) nazwa = n, k = b.indeks(n);
    const PoleTabeli& p = k >= 0 ? b.def().pola[static_cast<size_t>(k)] : b.def().pole(n);  // pole() names the missing field
    // A zero set on a field (a share's other rates) is the field's empty value.
    if (v.nil() || (p.typ == 'N' && v.jestLiczba() && v.liczba().zero())) ustawKopie(k, m.pusty[static_cast<size_t>(k)]);
    else ustaw(k, DopasujDoPola(b.def(), p, v));
  }
  const bool robocza = dynamic_cast<TabelaPamieci*>(b.t.get()) && !b.t->tylkoDoOdczytu();
  // A work table looks only at the fields set: the rest of `w` is empty.
  dopiszDo(b, w, robocza ? &m.ustawione : nullptr);
  // A work table takes the fields set (and writes the ID) and leaves the
  // rest of `w` empty: only those go back to empty for the next row. Another
  // table takes `w` whole.
  if (robocza && w.size() == m.pusty.size()) {
    for (int i : m.ustawione) w[static_cast<size_t>(i)] = m.pusty[static_cast<size_t>(i)];
    if (m.id >= 0) w[static_cast<size_t>(m.id)] = m.pusty[static_cast<size_t>(m.id)];
    m.czysty = true;
  }
  return true;
}

bool XDLCOPYRECORD(int z, int doO) {
  Obszar& a = obszar(z);
  Obszar& b = obszar(doO);
  if (a.eof_ || b.eof_) return false;
  a.wczytaj();
  for (size_t i = 0; i < b.def().pola.size(); ++i) {
    const PoleTabeli& p = b.def().pola[i];
    int j = a.def().indeksPola(p.nazwa);
    if (j >= 0 && p.nazwa != "ID") b.zapiszPole(static_cast<int>(i), a.wartosc(j));
  }
  return true;
}

BlokPtr BLOKPOLA(std::string_view pole, std::string_view rodzaj) {
  auto w = std::make_shared<Wyrazenie>(Wyrazenie::kompiluj(pole));
  std::string r = WielkieAscii(rodzaj);
  return UtworzBlok([w, r](Argumenty) -> Wartosc {
    Wartosc v = w->oblicz();
    if (r == "C" && v.jestTekst()) return Wartosc(RTrim(v.tekst()));
    if ((r == "N" || ZaczynaSieOd(r, "UN")) && v.nil()) return Wartosc(0);
    return v;
  });
}

bool XDLISSQLTABLE(std::string_view tabela) {
  if (AllTrim(tabela).empty()) return biezacy().zSql;
  const DefinicjaTabeli* d = KatalogTabel::instancja().znajdz(tabela);
  if (d && d->zakres == ZakresTabeli::Robocza) return false;
  return BiezaceDane().sql();
}

int64_t IdRekordu() {
  Obszar& o = biezacy();
  if (o.eof_) return 0;
  if (o.kursor) return o.t->idWiersza(o.rec);
  return o.rec;
}

int64_t IdOstatnioZapisanego() { return S().ostatnioZapisany; }

// ---- locks

bool RECLOCK() {
  Obszar& o = biezacy();
  bezZapisuWFirmie(o);
  // A record not written yet is this area's own: its lock stands for the
  // append to come, refused while another workstation holds the whole table.
  if (o.nowy) return o.t->moznaDopisac();
  if (o.eof_ || o.rec == 0) return false;
  if (o.blokady.count(o.rec)) return true;
  if (!o.t->zablokujRekord(o.rec)) return false;
  o.blokady.insert(o.rec);
  // Another workstation may have written the record before the lock was granted.
  if (o.zmienione.empty()) o.zaladowany = false;
  return true;
}

void RECUNLOCK() {
  Obszar& o = biezacy();
  o.zapiszZmiany();
  for (int64_t r : o.blokady) o.t->odblokujRekord(r);
  o.blokady.clear();
  o.dopisanyWlasny = 0;
}

bool FORCERECLOCK() {
  Obszar& o = biezacy();
  bezZapisuWFirmie(o);
  if (o.nowy) return CzekajNaDopisanie();
  if (o.eof_ || o.rec == 0) return false;
  if (o.blokady.count(o.rec)) return true;
  bool w = false;
  // Waiting for a record another workstation has deleted or moved away would last the whole timeout for nothing.
  bool usuniety = false;
  zablokujCzekajac(
      [&] {
        if (o.t->zablokujRekord(o.rec)) return true;
        usuniety = !o.kursor && !o.t->istnieje(o.rec);
        return false;
      },
      w, &usuniety);
  if (w) o.blokady.insert(o.rec);
  if (w && o.zmienione.empty()) o.zaladowany = false;
  return w;
}

bool FORCEFILELOCK() {
  Obszar& o = biezacy();
  bezZapisuWFirmie(o);
  bool w = false;
  zablokujCzekajac([&] { return o.t->zablokujPlik(); }, w);
  return w;
}

void FILEUNLOCK() {
  Obszar& o = biezacy();
  o.zapiszZmiany();
  o.t->odblokujPlik();
  // Only this area's own record locks go; other areas keep theirs.
  for (int64_t r : o.blokady) o.t->odblokujRekord(r);
  o.blokady.clear();
  o.dopisanyWlasny = 0;
}

bool CzekajNaDopisanie() {
  // The table's lock is all it looks at: an area just opened reads no page for it.
  Obszar& o = biezacySurowy();
  bezZapisuWFirmie(o);
  bool w = false;
  zablokujCzekajac([&] { return o.t->moznaDopisac(); }, w);
  return w;
}

// ---- queries

bool XQL(std::string_view tekst, std::vector<Wartosc> wartosci) {
  Magazyn& m = BiezaceDane();
  zapiszWszystkie();
  int poprzedni = S().wybrany;
  long rek = wybrany() ? wybrany()->recNo() : 0;
  auto wynik = WykonajXQL(m, tekst, jakWMagazynie(std::move(wartosci), stronaMagazynu(m)), RokKsiegowy());
  Obszar& o = dodajObszar(wynik, wynik->def().nazwa, m.sql());
  o.kursor = true;
  S().kursory.push_back({o.numer, poprzedni, rek});
  o.gora();
  return !o.eof_;
}

bool XQLNEXT() {
  if (S().kursory.empty()) return false;
  Obszar& o = obszar(S().kursory.back().obszar);
  o.skok(1);
  return !o.eof_;
}

long XqlRecNo() {
  if (S().kursory.empty()) return 0;
  Obszar& o = obszar(S().kursory.back().obszar);
  if (o.eof_) return 0;
  return static_cast<long>(o.t->idWiersza(o.rec));
}

void XQLCLOSE() {
  if (S().kursory.empty()) return;
  Kursor k = S().kursory.back();
  S().kursory.pop_back();
  zamknij(k.obszar);
  if (S().obszary.count(k.poprzedni)) {
    S().wybrany = k.poprzedni;
    Obszar& o = obszar(k.poprzedni);
    if (o.recNo() != k.rekordPoprzedniego) o.idzDo(k.rekordPoprzedniego);
  } else {
    S().wybrany = 0;
  }
}

void XQLDBGOTO(long r) { DbGoto(r); }

bool XQLDELETERECORD(std::string_view tabela) {
  if (S().kursory.empty()) return false;
  Obszar& k = obszar(S().kursory.back().obszar);
  if (k.eof_) return false;
  int64_t id = k.t->idWiersza(k.rec);
  const DefinicjaTabeli& d = KatalogTabel::instancja().definicja(tabela);
  int rok = RokKsiegowy();
  int ir = k.def().indeksPola("ROK");
  if (ir >= 0) rok = static_cast<int>(k.pole(ir).liczbaLub(rok).calkowita());
  Magazyn& m = BiezaceDane();
  m.tabela(d, rok)->usun(id);
  zmianaTabeli(d);
  for (auto& [n, o] : S().obszary)
    if (!o->kursor && RownyBezWielkosci(o->def().nazwa, d.nazwa)) o->listaNieaktualna = true;
  return true;
}

int64_t XQLDELETE(std::string_view tekst, std::vector<Wartosc> wartosci) {
  zapiszWszystkie();
  int64_t n = UsunXQL(BiezaceDane(), tekst, wartosci, RokKsiegowy());
  zmianaWszystkich();
  S().stanWszystkich = nowyStanList();
  for (auto& [k, o] : S().obszary) o->listaNieaktualna = true;
  return n;
}

// ---- transactions and the change stamp

TransakcjaDanych::TransakcjaDanych(bool czesciowa) : m_(&BiezaceDane()), wlasna_(!m_->wTransakcji()) {
  if (wlasna_) {
    zapiszWszystkie();
    m_->poczatekTransakcji();
  } else if (czesciowa && m_->punktyZapisu()) {
    // What the outer transaction changed before the part is not the part's to take back.
    zapiszWszystkie();
    static long numer = 0;
    punkt_ = "czesc" + std::to_string(++numer);
    m_->punktZapisu(punkt_);
  }
}

TransakcjaDanych::~TransakcjaDanych() {
  if ((wlasna_ || !punkt_.empty()) && !zakonczona_) {
    // What the rolled-back change left in the work areas is dropped with it.
    for (auto& [n, o] : S().obszary) o->porzuc();
    zmianaWszystkich();
    S().stanWszystkich = nowyStanList();
    try {
      if (wlasna_) m_->wycofaj();
      else m_->wycofajDoPunktu(punkt_);
    } catch (...) {
    }
  }
}

void TransakcjaDanych::zatwierdz() {
  if ((wlasna_ || !punkt_.empty()) && !zakonczona_) {
    zapiszWszystkie();
    if (wlasna_) m_->zatwierdz();
    else m_->zwolnijPunkt(punkt_);
  }
  zakonczona_ = true;
}

PartiaZmian::PartiaZmian(long wielkosc) : wielkosc_(wielkosc) {
  if (BiezaceDane().punktyZapisu() && !BiezaceDane().wTransakcji()) t_ = std::make_unique<TransakcjaDanych>();
}

PartiaZmian::~PartiaZmian() {
  try {
    zatwierdz();
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
  }
}

void PartiaZmian::zatwierdz() {
  if (!t_) return;
  auto t = std::move(t_);
  t->zatwierdz();
}

void PartiaZmian::po() {
  if (!t_ || ++ile_ < wielkosc_) return;
  zatwierdz();
  ile_ = 0;
  t_ = std::make_unique<TransakcjaDanych>();
}

void ZmianaWDokumentachKsiegowych() { BiezaceDane().oznaczZmiane(); }
std::string DataOstatniejModyfikacji() { return BiezaceDane().znacznikZmian().second; }
int64_t LicznikZmian() { return BiezaceDane().znacznikZmian().first; }

ZachowaneOdczyty::ZachowaneOdczyty() {
  auto& s = S();
  if (s.zachowane++ == 0) {
    // Without a company open nothing is kept.
    try {
      s.magazynZachowanych = &BiezaceDane();
      s.folderZachowanych = Host().KatalogKorzenia().native();
    } catch (const BladWykonania&) {
      s.magazynZachowanych = nullptr;
    }
    zmianaWszystkich();
  }
}
ZachowaneOdczyty::~ZachowaneOdczyty() {
  auto& s = S();
  if (--s.zachowane == 0) {
    s.magazynZachowanych = nullptr;
    zmianaWszystkich();
  }
}

namespace {
uint64_t stanZachowanych(const std::unordered_map<std::string, uint64_t>& zmiany, std::string_view tabela) {
  auto& s = S();
  // Kept for the company the run opened the scope in, not another one opened
  // meanwhile (closing the storages forgets it).
  if (!s.zachowane || !s.magazynZachowanych || Host().KatalogKorzenia().native() != s.folderZachowanych) return 0;
  auto it = zmiany.find(WielkieAscii(tabela));
  return it == zmiany.end() ? s.epoka : std::max(s.epoka, it->second);
}
}  // namespace

uint64_t StanZachowanychOdczytow(std::string_view tabela) { return stanZachowanych(S().zmianyTabel, tabela); }
uint64_t StanZachowanychOdczytowPozaDopisaniem(std::string_view tabela) { return stanZachowanych(S().zmianyPozaDopisaniem, tabela); }

// ---- sections

// A company opened read-only is refused with its reason, as its locks are:
// "in use elsewhere" would send the user looking for another workstation.
bool SekcjaSieciowa::wejdz(const std::string& nazwa, bool czekaj) {
  Magazyn& m = BiezaceDane();
  if (m.tylkoDoOdczytu()) throw BladUzytkownika(OdmowaZapisuFirmy(m.katalog()));
  if (!czekaj) return m.wejdzDoSekcji(nazwa);
  // Another workstation in the section (posting a document) leaves it in a
  // moment: waited for as long as any lock is, then refused.
  bool wynik = false;
  zablokujCzekajac([&] { return m.wejdzDoSekcji(nazwa); }, wynik);
  return wynik;
}
void SekcjaSieciowa::opusc(const std::string& nazwa) { BiezaceDane().opuscSekcje(nazwa); }

// ---- context

// A record appended and not yet written has no number: it stays where it is written.
KontekstZbioru::KontekstZbioru() : obszar_(S().wybrany), rekord_(wybrany() ? (wybrany()->nowy ? -1 : wybrany()->recNo()) : 0) {}
KontekstZbioru::KontekstZbioru(Zakres zakres, int wybierz) : obszar_(S().wybrany) {
  if (zakres == ObszarIRekord) rekord_ = wybrany() ? (wybrany()->nowy ? -1 : wybrany()->recNo()) : 0;
  samObszar_ = zakres == SamObszar;
  if (wybierz) WybierzObszar(wybierz);
}
// An end of scope throws nothing: an area closed meanwhile leaves the
// selection where the scope left it (przywroc() called first reports it).
KontekstZbioru::~KontekstZbioru() {
  try {
    przywroc();
  } catch (...) {
  }
}
void KontekstZbioru::przywroc() {
  if (przywrocony_) return;
  przywrocony_ = true;
  if (samObszar_) {
    WybierzObszar(obszar_);
    return;
  }
  if (!S().obszary.count(obszar_)) return;
  S().wybrany = obszar_;
  Obszar& o = obszar(obszar_);
  if (rekord_ >= 0 && o.recNo() != rekord_) o.idzDo(rekord_);
}

// ---- enumerator

EnumeratorRekordow::EnumeratorRekordow(std::string tabela, int porzadek, fs::path katalogDanych)
    : tabela_(WielkieAscii(AllTrim(tabela))), porzadek_(porzadek), katalog_(std::move(katalogDanych)) {}

EnumeratorRekordow::~EnumeratorRekordow() {
  try {
    Zamknij();
  } catch (...) {
  }
}

namespace {
fs::path katalogFirmy(const fs::path& k) {
  if (k.empty()) return Host().KatalogKorzenia();
  fs::path p = k;
  if (p.filename().empty()) p = p.parent_path();
  std::string ost = p.filename().string();
  if (ost.size() == 4 && std::all_of(ost.begin(), ost.end(), ::isdigit) && !SaDaneFirmy(p)) return p.parent_path();
  return p;
}
}  // namespace

void EnumeratorRekordow::Otworz() {
  Zamknij();
  poprzedni_ = S().wybrany;
  Magazyn& m = magazynFolderu(katalogFirmy(katalog_), 0);
  const DefinicjaTabeli& d = KatalogTabel::instancja().definicja(tabela_);
  lata_.clear();
  int od = OdRoku, doR = DoRoku;
  if (!sql.empty()) RozbierzZapytanie(sql);  // a faulty query fails here, before the walk
  if (m.sql() || d.zakres != ZakresTabeli::Rok) {
    lata_.push_back(0);
  } else {
    std::vector<int> wszystkie = m.lata();
    if (!od && !doR) {
      lata_ = wszystkie;
    } else {
      if (!od) od = wszystkie.empty() ? doR : wszystkie.front();
      if (!doR) doR = wszystkie.empty() ? od : wszystkie.back();
      for (int r = od; r <= doR; ++r) lata_.push_back(r);
    }
  }
  iRoku_ = 0;
  otwarty_ = true;
  poczatek_ = true;
  obszar_ = 0;
  S().wybrany = poprzedni_;
}

void EnumeratorRekordow::otworzRok() {
  Magazyn& m = magazynFolderu(katalogFirmy(katalog_), 0);
  const DefinicjaTabeli& d = KatalogTabel::instancja().definicja(tabela_);
  int rok = lata_[iRoku_];
  if (!m.sql() && d.zakres == ZakresTabeli::Rok && !m.maTabele(d, rok)) {
    obszar_ = 0;
    return;
  }
  Obszar& o = otworzTabele(m, d, rok, true);
  o.alias = d.nazwa;
  obszar_ = o.numer;
  if (porzadek_ && d.porzadki.count(porzadek_)) o.klucz = d.porzadki.at(porzadek_);
  if (!sql.empty()) {
    auto c = RozbierzZapytanie(sql);
    o.warunek = std::move(c.warunek);
    if (!c.porzadek.empty()) o.klucz = c.porzadek;
  } else if (m.sql() && d.zakres == ZakresTabeli::Rok && (OdRoku || DoRoku)) {
    std::string w;
    std::vector<Wartosc> par;
    if (OdRoku) w = "ROK>={1}", par.push_back(Wartosc(OdRoku));
    if (DoRoku) w += std::string(w.empty() ? "" : " AND ") + "ROK<={" + std::to_string(par.size() + 1) + "}", par.push_back(Wartosc(DoRoku));
    o.warunek = WarunekXQL::parsuj(w, par);
  }
  if (m.sql() && !o.klucz.empty() && o.klucz.back() != "ID") o.klucz.push_back("ID");
  o.gora();
  o.bof_ = false;
  Rok = rok;
}

bool EnumeratorRekordow::Nastepny() {
  if (!otwarty_) return false;
  while (iRoku_ < lata_.size()) {
    if (poczatek_) {
      otworzRok();
      poczatek_ = false;
      if (obszar_ && !obszar(obszar_).eof_) {
        S().wybrany = obszar_;
        Obszar& o = obszar(obszar_);
        int ir = o.indeks("ROK");
        if (lata_[iRoku_] == 0 && ir >= 0) Rok = static_cast<int>(o.pole(ir).liczbaLub(0).calkowita());
        return true;
      }
    } else if (obszar_) {
      Obszar& o = obszar(obszar_);
      o.skok(1);
      if (!o.eof_) {
        S().wybrany = obszar_;
        int ir = o.indeks("ROK");
        if (lata_[iRoku_] == 0 && ir >= 0) Rok = static_cast<int>(o.pole(ir).liczbaLub(0).calkowita());
        return true;
      }
    }
    if (obszar_) {
      zamknij(obszar_);
      obszar_ = 0;
    }
    ++iRoku_;
    poczatek_ = true;
  }
  S().wybrany = S().obszary.count(poprzedni_) ? poprzedni_ : 0;
  return false;
}

void EnumeratorRekordow::Zamknij() {
  if (obszar_) {
    zamknij(obszar_);
    obszar_ = 0;
  }
  if (otwarty_) S().wybrany = S().obszary.count(poprzedni_) ? poprzedni_ : 0;
  otwarty_ = false;
}

// ---- the host's SQL manager

Wartosc SqlManager::executeScalar(std::string_view tekst, const std::vector<Wartosc>& wartosci) {
  std::string t = WielkieAscii(AllTrim(tekst));
  if (t == "SELECT @@IDENTITY") return Wartosc(static_cast<long long>(IdOstatnioZapisanego()));
  zapiszWszystkie();
  std::string q = AllTrim(tekst);
  if (!q.empty() && q[0] != '#') q = "#" + q;
  auto w = WykonajXQL(BiezaceDane(), q, jakWMagazynie(wartosci, stronaMagazynu(BiezaceDane())), RokKsiegowy());
  auto r = w->rekordy({}, {}, {});
  if (r.empty() || w->def().pola.empty()) return Wartosc();
  return w->czytajPole(r.front(), 0);
}

bool TekstSurowyPola(ZrodloPol& z, int i, std::string_view& t) {
  auto* o = dynamic_cast<Obszar*>(&z);
  return o && o->tekstSurowy(i, t);
}
