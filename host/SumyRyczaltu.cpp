#include "SumyRyczaltu.h"

#include <algorithm>

#include "Ustawienia.h"
#include "Wypis.h"
#include "ksiegi/registers/EwidencjaPrzychodowSumy.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "ksiegi/zus/SkladkiZUS.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"

namespace {
using Wypis::kwota;
std::string wRamce(const std::string& t, size_t n, bool doPrawej = true) {
  // Widths count characters, not the bytes of their UTF-8 form.
  size_t znaki = 0;
  for (unsigned char c : t) znaki += (c & 0xC0) != 0x80;
  if (znaki >= n) return t;
  return doPrawej ? std::string(n - znaki, ' ') + t : t + std::string(n - znaki, ' ');
}
std::string stawka(const Liczba& s) { return Wypis::liczba(s) + "%"; }

// A partner given by surname (or "surname first name"); "wszyscy" for the whole business.
std::optional<long> wspolnikOpcji(const WywolanieHosta& w) {
  if (!w.ma("wspolnik")) return std::nullopt;
  const std::string szukany = Upper(AllTrim(w.opcja("wspolnik")));
  if (szukany == "WSZYSCY") return 0L;
  std::vector<std::pair<long, std::string>> pasujacy;
  KontekstZbioru k;
  OTWORZZBIOR("WSPOLNIK");
  for (DbGoTop(); !Eof(); DbSkip()) {
    const std::string nazwisko = Upper(AllTrim(FieldGet("NAZWISKO").tekstLub(""))), imie = Upper(AllTrim(FieldGet("IMIE").tekstLub("")));
    if (szukany == nazwisko || szukany == nazwisko + " " + imie) pasujacy.push_back({RecNo(), nazwisko + " " + imie});
  }
  ZamknijZbior();
  if (pasujacy.empty()) throw BladWykonania("Nie ma wspólnika „" + w.opcja("wspolnik") + "”.");
  if (pasujacy.size() > 1) throw BladWykonania("Nazwisko „" + w.opcja("wspolnik") + "” nosi kilku wspólników – podaj też imię.");
  return pasujacy.front().first;
}
// The tables of one computation: the periods, the rates with revenue or tax, the deductions.
void wypiszSumy(const EwidencjaPrzychodowSumy& o, std::ostream& out) {
  const size_t n = static_cast<size_t>(o.nLiczbaStawek);
  const auto& s = o.wynik;
  std::vector<size_t> stawki;
  for (size_t i = 0; i < n; ++i) {
    bool jest = false;
    for (const auto& r : s.okresy)
      if (!r.podstawa[i].zero() || !r.ryczalt[i].zero() || !r.przychod[i].zero()) jest = true;
    if (jest) stawki.push_back(i);
  }
  out << wRamce("Okres", 12, false) << wRamce("Przychód", 14) << wRamce("Odliczenia", 14);
  for (size_t i : stawki) out << wRamce("Podst. " + stawka(o.aStawka[i]), 16) << wRamce("Ryczałt " + stawka(o.aStawka[i]), 16);
  out << wRamce("Do zapłaty", 14) << "\n";
  for (size_t r = 0; r < s.okresy.size(); ++r) {
    const auto& p = s.okresy[r];
    out << wRamce(r < o.aNazwyOkresow.size() ? o.aNazwyOkresow[r] : "", 12, false) << wRamce(kwota(p.przychodPrzedOdliczeniami), 14)
        << wRamce(kwota(p.odliczenia), 14);
    for (size_t i : stawki) out << wRamce(kwota(p.podstawa[i]), 16) << wRamce(kwota(p.ryczalt[i]), 16);
    out << wRamce(kwota(p.doZaplaty), 14) << "\n";
  }
  out << "\nOdliczenia od przychodu i zwolnienia:\n";
  for (const auto& d : s.odliczenia) out << "  " << wRamce(d.opis, 48, false) << wRamce(kwota(d.kwota), 14) << "\n";
}
}  // namespace

int PolecenieRyczaltSumy(const WywolanieHosta& w, std::ostream& out) {
  if (w.ma("miesiac") && w.ma("kwartal")) throw BladWykonania("Podaj miesiąc (--miesiac) albo kwartał (--kwartal), nie oba.");
  int kwartal = 0;
  if (w.ma("kwartal")) {
    const auto k = Liczba::parsuj(AllTrim(w.opcja("kwartal")));
    if (!k || !k->calkowitaWartosc() || k->calkowita() < 1 || k->calkowita() > 4)
      throw BladWykonania("Kwartał musi być liczbą od 1 do 4 (podano „" + w.opcja("kwartal") + "”).");
    kwartal = static_cast<int>(k->calkowita());
  }
  auto f = OtworzFirmeHosta(w);
  int miesiac = MiesiacKsiegowy();
  if (kwartal) {
    if (!UstawieniaFirmyRoku::kwartalyRyczaltu()[static_cast<size_t>(kwartal - 1)])
      throw BladWykonania("Kwartał " + std::to_string(kwartal) + " nie jest rozliczany kwartalnie – podaj miesiąc (--miesiac).");
    miesiac = 3 * kwartal;
  }
  const auto wspolnik = wspolnikOpcji(w);
  auto o = std::make_shared<EwidencjaPrzychodowSumy>();
  if (!o->init(miesiac, std::nullopt, false, wspolnik)) return 1;
  const std::string rok = std::to_string(RokKsiegowy());
  const int K = o->okresKsiegowy(miesiac);
  const std::string okres = K >= 1 && static_cast<size_t>(K) <= o->aNazwyOkresow.size() ? o->aNazwyOkresow[static_cast<size_t>(K - 1)] : "";
  const bool wszyscy = o->nWspolnik == 0 && o->aWspolnik.size() > 1;
  if (!wszyscy) {
    std::string tytul = "Ryczałt od przychodów ewidencjonowanych " + rok;
    if (o->nWspolnik >= 1 && static_cast<size_t>(o->nWspolnik) <= o->aWspolnik.size())
      tytul += ", wspólnik: " + o->aWspolnik[static_cast<size_t>(o->nWspolnik - 1)].nazwa;
    out << tytul << "\n\n";
    wypiszSumy(*o, out);
    out << "\nRyczałt do zapłaty za okres " << okres << ": " << kwota(o->kwota()) << " zł\n";
  } else {
    // Each partner's own tax, then what they owe together.
    std::string skladniki;
    for (const auto& x : o->aWspolnik) {
      auto p = std::make_shared<EwidencjaPrzychodowSumy>();
      if (!p->init(miesiac, std::nullopt, false, x.rekord)) return 1;
      out << "Ryczałt od przychodów ewidencjonowanych " << rok << ", wspólnik: " << x.nazwa << "\n\n";
      wypiszSumy(*p, out);
      out << "\nRyczałt do zapłaty za okres " << okres << ": " << kwota(p->kwota()) << " zł\n\n";
      skladniki += (skladniki.empty() ? "" : " + ") + kwota(p->kwota());
      p->destroy();
    }
    out << "Ryczałt od przychodów ewidencjonowanych " << rok << ", wszyscy wspólnicy razem\n\n";
    wypiszSumy(*o, out);
    out << "\nRyczałt do zapłaty za okres " << okres << " (wspólnicy razem): " << skladniki << " = " << kwota(o->kwota()) << " zł\n";
  }
  if (const std::string u = o->uwagaOUdzialach(); !u.empty()) out << "\n" << u << "\n";
  if (DrukowacWydruki(w)) o->drukuj();
  o->destroy();
  return 0;
}

int PolecenieRyczaltSkladki(const WywolanieHosta& w, std::ostream& out) {
  if (!w.ma("pesel")) throw BladWykonania("Podaj PESEL osoby: --pesel PESEL.");
  const std::string pesel = AllTrim(w.opcja("pesel"));
  if (pesel.size() != 11 || pesel.find_first_not_of("0123456789") != std::string::npos)
    throw BladWykonania("PESEL musi mieć 11 cyfr (podano „" + w.opcja("pesel") + "”).");
  auto kwotaOpcji = [&](const char* o) -> std::optional<Liczba> {
    if (!w.ma(o)) return std::nullopt;
    auto l = Liczba::parsuj(StrTran(AllTrim(w.opcja(o)), ",", "."));
    if (!l || l->znak() < 0) throw BladWykonania("Kwota --" + std::string(o) + " musi być liczbą nie mniejszą od zera (podano „" + w.opcja(o) + "”).");
    if (ZaDuzoMiejscPoPrzecinku(*l, 2)) throw BladWykonania(KomunikatMiejscPoPrzecinku("Opcja --" + std::string(o), AllTrim(w.opcja(o)), 2));
    return *l;
  };
  const auto spoleczne = kwotaOpcji("spoleczne"), zdrowotne = kwotaOpcji("zdrowotne"), fundusz = kwotaOpcji("fundusz");
  auto f = OtworzFirmeHosta(w);
  const int rok = RokKsiegowy();
  // The lump-sum tax deducts the contributions of the persons on the partners'
  // card file only (the owner of a sole trader's business among them): a
  // person not there would pay in vain.
  const bool wKartotece = [&] {
    KontekstZbioru k;
    const bool jest = XQL("FROM WSPOLNIK WHERE PESEL={1}", Wartosc(pesel));
    XQLCLOSE();
    return jest;
  }();
  const std::string poza = "Osoby o numerze PESEL " + pesel +
                           " nie ma w kartotece wspólników (Kartoteki → Wspólnicy), więc jej składek nie odlicza się od przychodu. "
                           "Właściciela firmy jednoosobowej też wpisuje się do tej kartoteki: wspolnik dodaj NAZWISKO=… IMIE=… PESEL=….";
  if (spoleczne || zdrowotne || fundusz) {
    if (!wKartotece) throw BladWykonania("Nie zapisano składek. " + poza);
    if (!w.ma("miesiac")) throw BladWykonania("Podaj miesiąc składek: --miesiac M.");
    const int m = MiesiacKsiegowy();
    auto obecne = SkladkiZUS::odczytaj(rok, pesel)[static_cast<size_t>(m - 1)];
    if (!SkladkiZUS::zapisz(rok, pesel, m, spoleczne.value_or(obecne.spoleczne), zdrowotne.value_or(obecne.zdrowotne), fundusz))
      throw BladWykonania("Nie można zapisać składek – rekord jest używany na innym stanowisku.");
  }
  out << "Składki zapłacone w " << rok << " r., PESEL " << pesel << "\n";
  if (!wKartotece) out << poza << "\n";
  const auto wszystkie = SkladkiZUS::odczytaj(rok, pesel);
  // The Labour Fund column only for a person who pays it.
  const bool fp = std::any_of(wszystkie.begin(), wszystkie.end(), [](const SkladkiMiesiaca& s) { return !s.fundusz.zero(); });
  out << wRamce("Miesiąc", 14, false) << wRamce("Społeczne", 14) << wRamce("Zdrowotna", 14) << (fp ? wRamce("Fundusz Pracy", 14) : "") << "\n";
  const Wartosc nazwy = Host().zmienna("MiesiacE");
  for (const auto& s : wszystkie) {
    if (s.spoleczne.zero() && s.zdrowotne.zero() && s.fundusz.zero()) continue;
    out << wRamce(nazwy[static_cast<size_t>(s.miesiac)].tekstLub(std::to_string(s.miesiac)), 14, false) << wRamce(kwota(s.spoleczne), 14)
        << wRamce(kwota(s.zdrowotne), 14) << (fp ? wRamce(kwota(s.fundusz), 14) : "") << "\n";
  }
  return 0;
}
