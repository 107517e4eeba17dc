#include "StawkiVAT.h"

#include <algorithm>
#include <map>

#include "PlikDanych.h"

namespace {

struct Okres {
  Data od;
  Liczba stawka;
};

// Rates of the domestic slots, each from the day it took effect.
//  22: basic rate, art. 41 ust. 1 ustawy o VAT (11 marca 2004 r.): 22 %; from
//      1 Jan 2011 23 % under art. 146a pkt 1 (later art. 146aa, art. 146ef).
//  7:  reduced rate, art. 41 ust. 2: 7 %; 8 % from 1 Jan 2011 (art. 146a pkt 2,
//      later art. 146aa, art. 146ef).
//  12: 5 % from 1 Jan 2011, art. 41 ust. 2a (załącznik nr 10); no rate before.
//  3:  3 % until 31 Dec 2010 (art. 146 ust. 1 pkt 2, agricultural goods; the
//      taxi lump sum of art. 114 ust. 1); from 1 Jan 2011 the taxi lump sum of
//      4 % (art. 114 ust. 1 with art. 146a pkt 4, later art. 146ef).
//  81-84: the rates of 22, 7 and 3 as they stood on 31 Dec 2010, for supplies
//      made before the change and invoiced after it (art. 41 ust. 14a-14h).
// Dates before 1 May 2004 take the first rates of the table.
const std::map<int, std::vector<Okres>>& tabelaKrajowa() {
  static const std::map<int, std::vector<Okres>> t = {
      {22, {{Data(2004, 5, 1), Liczba(22)}, {Data(2011, 1, 1), Liczba(23)}}},
      {12, {{Data(2004, 5, 1), Liczba(0)}, {Data(2011, 1, 1), Liczba(5)}}},
      {7, {{Data(2004, 5, 1), Liczba(7)}, {Data(2011, 1, 1), Liczba(8)}}},
      {3, {{Data(2004, 5, 1), Liczba(3)}, {Data(2011, 1, 1), Liczba(4)}}},
      {81, {{Data(2004, 5, 1), Liczba(22)}}},
      {82, {{Data(2004, 5, 1), Liczba(7)}}},
      {83, {{Data(2004, 5, 1), Liczba(3)}}},
      {84, {{Data(2004, 5, 1), Liczba(0)}}},
  };
  return t;
}

// The year after the 2011 change, in which documents at the old rates still
// arrive (corrections, late invoices for 2010 supplies).
const Data kPrzejscieOd(2011, 1, 1);
const Data kPrzejscieDo(2011, 12, 31);

Data dzien(const Data& d) { return d.pusta() ? Zegar::dzis() : d; }

std::string dwieCyfry(int kod) { return std::string(kod < 10 ? "0" : "") + std::to_string(kod); }

// The n-th rate of another state goes to the n-th of these slots.
const int kSlotyKraju[] = {22, 7, 12, 3};

bool slotZVat(int kod) { return kod == 22 || kod == 12 || kod == 7 || kod == 3 || (kod >= 81 && kod <= 84); }

// --- the EU table -----------------------------------------------------------

struct WpisUE {
  std::string kod;    // upper case ISO code
  std::string nazwa;  // upper case Polish name
  Data od;
  std::vector<Liczba> stawki;
};

std::vector<WpisUE> parsujPlikUE(const std::filesystem::path& plik) {
  std::vector<WpisUE> wynik;
  CzytajPlikDanych(plik, "stawek VAT państw UE", [&](const std::vector<std::string>& pola, const BladWiersza& blad) {
    if (pola.size() < 4) throw blad("za mało pól (kod;nazwa;od;stawki…)");
    WpisUE w;
    w.kod = Upper(pola[0]);
    w.nazwa = Upper(pola[1]);
    w.od = Data::zIso(pola[2]);
    if (w.kod.size() != 2) throw blad("kod państwa „" + w.kod + "” nie ma dwóch liter");
    if (w.od.pusta()) throw blad("niepoprawna data „" + pola[2] + "”");
    for (size_t i = 3; i < pola.size(); ++i) {
      auto s = Liczba::parsuj(pola[i]);
      if (!s || s->znak() <= 0) throw blad("niepoprawna stawka „" + pola[i] + "”");
      w.stawki.push_back(*s);
    }
    wynik.push_back(std::move(w));
  });
  return wynik;
}

DaneZPliku<std::vector<WpisUE>>& tabelaUE() {
  static DaneZPliku<std::vector<WpisUE>> t("stawki_vat_ue.csv", parsujPlikUE);
  return t;
}

}  // namespace

const std::vector<int>& StawkiVAT::WszystkieStawki() {
  static const std::vector<int> w = {22, 12, 7, 3, 0, Zwolnione, NiePodlega, 81, 82, 83, 84};
  return w;
}

std::vector<int> StawkiVAT::stawkiKrajowe(const Data& data, bool zOkresemPrzejsciowym) {
  std::vector<int> w = {22, 12, 7, 3};
  if (zOkresemPrzejsciowym && okresPrzejsciowy(data)) w.insert(w.end(), {81, 82, 83, 84});
  return w;
}

Liczba StawkiVAT::wartosc(int kod, const Data& data) {
  if (kod == Zwolnione || kod == NiePodlega) return Liczba(kod);
  auto it = tabelaKrajowa().find(kod);
  if (it == tabelaKrajowa().end()) return Liczba(0);
  Data d = dzien(data);
  const auto& okresy = it->second;
  Liczba s = okresy.front().stawka;
  for (const auto& o : okresy)
    if (o.od <= d) s = o.stawka;
  return s;
}

Liczba StawkiVAT::wartoscVAT(int kod, const Data& data) {
  if (!slotZVat(kod)) return Liczba(0);
  return wartosc(kod, data).podziel(Liczba(100), 6).znormalizowana();
}

Liczba StawkiVAT::wartoscBrutto(int kod, const Data& data) { return Liczba(1) + wartoscVAT(kod, data); }

std::string StawkiVAT::opis(int kod, const Data& data) {
  if (kod == Zwolnione) return "zw.";
  if (kod == NiePodlega) return "np.";
  return StrTran(wartosc(kod, data).znormalizowana().tekst(), ".", ",") + "%";
}

bool StawkiVAT::okresPrzejsciowy(const Data& data) {
  Data d = dzien(data);
  return d >= kPrzejscieOd && d <= kPrzejscieDo;
}

Liczba StawkiVAT::vatOdNetto(const Liczba& netto, int kod, const Data& data) {
  if (!slotZVat(kod)) return Liczba(0).zeSkala(2);
  return vatZNetto(netto, wartosc(kod, data));
}

Liczba StawkiVAT::vatOdBrutto(const Liczba& brutto, int kod, const Data& data) {
  if (!slotZVat(kod)) return Liczba(0).zeSkala(2);
  return vatZBrutto(brutto, wartosc(kod, data));
}

Liczba StawkiVAT::vatZNetto(const Liczba& netto, const Liczba& stawka) {
  if (stawka.znak() <= 0) return Liczba(0).zeSkala(2);
  return (netto * stawka).podziel(Liczba(100), 2);
}

Liczba StawkiVAT::vatZBrutto(const Liczba& brutto, const Liczba& stawka) {
  if (stawka.znak() <= 0) return Liczba(0).zeSkala(2);
  return (brutto * stawka).podziel(Liczba(100) + stawka, 2);
}

std::optional<int> StawkiVAT::stawkaWBazieDanych(const Liczba& stawka, const Data& data, std::string_view kraj,
                                                 bool stawkiKraju) {
  if (stawka == Liczba(Zwolnione) || stawka == Liczba(NiePodlega)) return static_cast<int>(stawka.calkowita());
  if (stawka.zero()) return 0;
  if (stawkiKraju && !AllTrim(kraj).empty()) {
    auto lista = dlaKraju(kraj, data);
    for (size_t i = 0; i < lista.size() && i < 4; ++i)
      if (lista[i] == stawka) return kSlotyKraju[i];
    return std::nullopt;
  }
  for (int kod : stawkiKrajowe(data, true))
    if (wartosc(kod, data) == stawka) return kod;
  return std::nullopt;
}

std::optional<Liczba> StawkiVAT::wartoscKraju(int kod, const Data& data, std::string_view kraj) {
  auto lista = dlaKraju(kraj, data);
  if (lista.empty()) return std::nullopt;
  for (size_t i = 0; i < lista.size() && i < 4; ++i)
    if (kSlotyKraju[i] == kod) return lista[i];
  // A slot past the state's list holds no rate for it.
  return Liczba(0);
}

std::optional<Liczba> StawkiVAT::naPodstawieNettoIBrutto(const Liczba& netto, const Liczba& vat, const Data& data) {
  if (netto.zero()) return std::nullopt;
  if (vat.zero()) return Liczba(0);
  // Line-by-line rounding may leave the VAT a few grosze off; take the rate
  // whose VAT is nearest, if it is within half a percentage point.
  Liczba implikowana = (vat * Liczba(100)) / netto;
  std::optional<Liczba> najlepsza;
  Liczba roznica;
  for (int kod : stawkiKrajowe(data, false)) {
    Liczba r = wartosc(kod, data);
    if (r.zero()) continue;
    Liczba d = (implikowana - r).abs();
    if (d <= Liczba::z("0.5") && (!najlepsza || d < roznica)) {
      najlepsza = r;
      roznica = d;
    }
  }
  return najlepsza;
}

std::string StawkiVAT::poleNetto(int kod) {
  if (slotZVat(kod)) return "NETTO" + dwieCyfry(kod);
  switch (kod) {
    case 0: return "NETTO0";
    case Zwolnione: return "NETTOZWOL";
    case NiePodlega: return "NETTO_NP";
    case BezOdliczen:
    case BezOdliczenSplit: return "BEZODL";
    default: return "";
  }
}

std::string StawkiVAT::poleVat(int kod) {
  if (slotZVat(kod)) return "VAT" + dwieCyfry(kod);
  if (kod == BezOdliczen || kod == BezOdliczenSplit) return "VAT_BEZODL";
  return "";
}

std::string StawkiVAT::FieldNettoNazwa(const Liczba& stawka, const Data& data) {
  auto kod = stawkaWBazieDanych(stawka, data);
  return kod ? poleNetto(*kod) : "";
}

std::string StawkiVAT::FieldVatNazwa(const Liczba& stawka, const Data& data) {
  auto kod = stawkaWBazieDanych(stawka, data);
  return kod ? poleVat(*kod) : "";
}

std::filesystem::path StawkiVAT::plikStawekUE() { return tabelaUE().plik(); }

void StawkiVAT::wczytajStawkiUE(const std::filesystem::path& plik) { tabelaUE().wczytaj(plik); }

std::vector<Liczba> StawkiVAT::dlaKraju(std::string_view kraj, const Data& data) {
  std::string k = Upper(AllTrim(kraj));
  if (k.empty()) return {};
  if (k == "EL") k = "GR";  // the VAT prefix of Greece
  if (k == "PL" || k == "POLSKA") {
    std::vector<Liczba> w;
    for (int kod : {22, 7, 12, 3})
      if (!wartosc(kod, data).zero()) w.push_back(wartosc(kod, data));
    std::sort(w.begin(), w.end(), std::greater<>());
    return w;
  }
  Data d = dzien(data);
  return tabelaUE().z([&](const std::vector<WpisUE>& wpisy) {
    const WpisUE* wybrany = nullptr;
    for (const auto& w : wpisy)
      if ((w.kod == k || w.nazwa == k) && w.od <= d && (!wybrany || w.od >= wybrany->od)) wybrany = &w;
    return wybrany ? wybrany->stawki : std::vector<Liczba>{};
  });
}

// --- totals over a record ---------------------------------------------------

namespace {
std::optional<Liczba> czytaj(ZrodloPol& r, const std::string& pole) {
  if (pole.empty()) return std::nullopt;
  int i = r.indeksPola(pole);
  if (i < 0) return std::nullopt;
  Wartosc w = r.pole(i);
  return w.liczbaLub(Liczba(0));
}
Liczba kwota(ZrodloPol& r, const std::string& pole) { return czytaj(r, pole).value_or(Liczba(0)); }

Liczba wEuro(ZrodloPol& r, const Liczba& x) {
  int iw = r.indeksPola("WALUTA");
  return StawkiVAT::KwotaWEuro(x, iw >= 0 ? r.pole(iw).tekstLub("") : std::string(), kwota(r, "KURS_EUR"));
}
StawkiVAT::KwotaPola polaRekordu(ZrodloPol& r) {
  return [&r](const std::string& pole) { return kwota(r, pole); };
}

const int kSlotyZVat[] = {22, 12, 7, 3, 81, 82, 83, 84};
}  // namespace

Liczba StawkiVAT::SumaNetto(const KwotaPola& pole, OpcjeSumy o) {
  Liczba s;
  for (int kod : kSlotyZVat) s += pole(poleNetto(kod));
  s += pole("NETTO0");
  if (!o.bezZwolnionych) s += pole("NETTOZWOL");
  if (!o.bezNiePodlega) s += pole("NETTO_NP");
  // The amount without deduction counts whole, its VAT included, as the panel shows it.
  if (o.bezOdliczenWNetto) s += pole("BEZODL");
  return s;
}

Liczba StawkiVAT::SumaVat(const KwotaPola& pole) {
  Liczba s;
  for (int kod : kSlotyZVat) s += pole(poleVat(kod));
  return s;
}

Liczba StawkiVAT::SumaBrutto(const KwotaPola& pole, OpcjeSumy o) {
  o.bezOdliczenWNetto = true;
  return SumaNetto(pole, o) + SumaVat(pole);
}

Liczba StawkiVAT::KwotaWEuro(const Liczba& x, std::string_view waluta, const Liczba& kursEuro) {
  if (Upper(AllTrim(waluta)) == "EUR") return x;
  // No euro rate on the record: nothing to convert with.
  if (kursEuro.zero()) return Liczba(0);
  return x.podziel(kursEuro, 2);
}

Liczba StawkiVAT::FieldTotalNetto(ZrodloPol& r, OpcjeSumy o) {
  const Liczba s = SumaNetto(polaRekordu(r), o);
  return o.wEuro ? wEuro(r, s) : s;
}

Liczba StawkiVAT::FieldTotalVat(ZrodloPol& r, OpcjeSumy o) {
  const Liczba s = SumaVat(polaRekordu(r));
  return o.wEuro ? wEuro(r, s) : s;
}

Liczba StawkiVAT::FieldTotalBrutto(ZrodloPol& r, OpcjeSumy o) {
  const Liczba s = SumaBrutto(polaRekordu(r), o);
  return o.wEuro ? wEuro(r, s) : s;
}

std::optional<Liczba> StawkiVAT::FieldNettoSBD(ZrodloPol& r, int kod) { return czytaj(r, poleNetto(kod)); }
std::optional<Liczba> StawkiVAT::FieldVATSBD(ZrodloPol& r, int kod) { return czytaj(r, poleVat(kod)); }

namespace {
void zapisz(ZrodloPol& r, const std::string& pole, const Liczba& w) {
  if (pole.empty()) return;
  int i = r.indeksPola(pole);
  if (i >= 0) r.ustawPole(i, Wartosc(w));
}
}  // namespace

void StawkiVAT::FieldNettoSBD(ZrodloPol& r, int kod, const Liczba& w) { zapisz(r, poleNetto(kod), w); }
void StawkiVAT::FieldVATSBD(ZrodloPol& r, int kod, const Liczba& w) { zapisz(r, poleVat(kod), w); }
