#pragma once
// VAT rates: the rate slots of an entry record, the Polish rates in force on a
// date, the rates of other EU states (read from a data file) and the totals of
// a record's amount fields.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

struct OpcjeSumyVAT {
  bool bezNiePodlega = false;   // leave NETTO_NP out
  bool bezZwolnionych = false;  // leave NETTOZWOL out
  bool wEuro = false;           // in euro at the record's KURS_EUR
  // The amount without deduction (BEZODL) counts in the net, VAT included, as
  // the entry panel shows it; off, the net is the register's, as JPK_VAT states
  // it (the rates' nets; what is not deducted, as a car's half of the VAT under
  // art. 86a ust. 1 ustawy o VAT, stays apart), and the gross is still the
  // net, the deducted VAT and the amount without deduction together.
  bool bezOdliczenWNetto = true;
};

class StawkiVAT {
 public:
  // Codes that are not rates: exempt, not subject, the amount without
  // deduction (the panel's row and the builders' split code).
  static constexpr int Zwolnione = -1;
  static constexpr int NiePodlega = -2;
  static constexpr int BezOdliczenSplit = -3;
  static constexpr int BezOdliczen = -99;

  // Every code with an amount field, in the order the builders split amounts over.
  static const std::vector<int>& WszystkieStawki();
  // The domestic rate slots with a VAT field: 22, 12, 7, 3 and, in the
  // transitional period, 81 to 84.
  static std::vector<int> stawkiKrajowe(const Data& data, bool zOkresemPrzejsciowym);

  // Rate of a slot in percent on a date (an empty date means today). Code 0
  // answers 0, -1 and -2 answer themselves; an unknown code answers 0.
  static Liczba wartosc(int kod, const Data& data = Data());
  // The same rate as a fraction of one (0.23); 0 for the codes without VAT.
  static Liczba wartoscVAT(int kod, const Data& data = Data());
  // 1 + rate / 100.
  static Liczba wartoscBrutto(int kod, const Data& data = Data());
  // "23%", "0%"; "zw." and "np." for exempt and not subject.
  static std::string opis(int kod, const Data& data = Data());
  static bool okresPrzejsciowy(const Data& data);

  // VAT of a net amount: net * rate / 100 to the grosz, half away from zero.
  static Liczba vatOdNetto(const Liczba& netto, int kod, const Data& data = Data());
  // VAT contained in a gross amount: gross * rate / (100 + rate), rounded once.
  static Liczba vatOdBrutto(const Liczba& brutto, int kod, const Data& data = Data());
  // The same at a rate given in percent (another state's, one a file
  // states): every door that works VAT from net or net from gross goes
  // through these, so an amount is rounded once and the same everywhere.
  static Liczba vatZNetto(const Liczba& netto, const Liczba& stawka);
  static Liczba vatZBrutto(const Liczba& brutto, const Liczba& stawka);
  // Gross less the VAT it contains: net and VAT add up to the gross exactly.
  static Liczba nettoZBrutto(const Liczba& brutto, const Liczba& stawka) { return brutto - vatZBrutto(brutto, stawka); }

  // The slot that holds a rate in percent on a date. With `kraj` given and
  // `stawkiKraju` true (a transaction taxed at the rates of the buyer's
  // state), the slot of that state's rate. nullopt when no slot holds it.
  static std::optional<int> stawkaWBazieDanych(const Liczba& stawka, const Data& data, std::string_view kraj = {},
                                               bool stawkiKraju = false);
  // The rate a slot holds for a transaction taxed at another state's rates:
  // slot 22 the state's first rate, 7 its second, 12 its third, 3 its fourth;
  // 0 for a slot past the state's list, nullopt for a state with no rates.
  static std::optional<Liczba> wartoscKraju(int kod, const Data& data, std::string_view kraj);

  // The one rate that fits a single-rate invoice's net and VAT; nullopt when none does.
  static std::optional<Liczba> naPodstawieNettoIBrutto(const Liczba& netto, const Liczba& vat, const Data& data);

  // Field names of a code: "NETTO22"/"VAT22", "NETTO0"/"", "NETTOZWOL"/"",
  // "NETTO_NP"/"", "BEZODL"/"VAT_BEZODL"; empty texts for an unknown code.
  static std::string poleNetto(int kod);
  static std::string poleVat(int kod);
  // The same for a rate in percent on a date (through stawkaWBazieDanych).
  static std::string FieldNettoNazwa(const Liczba& stawka, const Data& data = Data());
  static std::string FieldVatNazwa(const Liczba& stawka, const Data& data = Data());

  // Rates of another state in percent on a date: the standard rate first,
  // then the reduced ones from the highest; empty for a state not known.
  // `kraj` is the ISO code ("DE", also "EL") or the Polish name ("Niemcy").
  static std::vector<Liczba> dlaKraju(std::string_view kraj, const Data& data = Data());
  // Reads the EU rate table; without a path, from the program's data folder.
  static void wczytajStawkiUE(const std::filesystem::path& plik);
  static std::filesystem::path plikStawekUE();

  // Totals over the amount fields of a record.
  using OpcjeSumy = OpcjeSumyVAT;
  static Liczba FieldTotalNetto(ZrodloPol& rekord, OpcjeSumy o = {});
  static Liczba FieldTotalVat(ZrodloPol& rekord, OpcjeSumy o = {});
  static Liczba FieldTotalBrutto(ZrodloPol& rekord, OpcjeSumy o = {});
  // The same over amounts given by field name (a row read once, or the
  // totals of many rows), in the amounts' own currency: `wEuro` is not
  // applied here (KwotaWEuro turns a row's total).
  using KwotaPola = std::function<Liczba(const std::string&)>;
  static Liczba SumaNetto(const KwotaPola& pole, OpcjeSumy o = {});
  static Liczba SumaVat(const KwotaPola& pole);
  static Liczba SumaBrutto(const KwotaPola& pole, OpcjeSumy o = {});
  // A record's amount in euro: as it is when the record is in euro, else at
  // its euro rate to the grosz; 0 without a rate.
  static Liczba KwotaWEuro(const Liczba& x, std::string_view waluta, const Liczba& kursEuro);
  // A slot's net or VAT amount; nullopt when the record has no such field.
  static std::optional<Liczba> FieldNettoSBD(ZrodloPol& rekord, int kod);
  static std::optional<Liczba> FieldVATSBD(ZrodloPol& rekord, int kod);
  static void FieldNettoSBD(ZrodloPol& rekord, int kod, const Liczba& w);
  static void FieldVATSBD(ZrodloPol& rekord, int kod, const Liczba& w);
};
