#pragma once
// The share of taxed sales in all sales of a year (art. 90 ust. 2-4 ustawy o
// VAT) and the annual correction of input VAT that follows from it (art. 91
// ust. 1-2): input VAT on purchases tied to taxed and exempt sales was
// deducted during the year by the provisional share stored in FIRMA; once
// the year is over, its actual share is known and the difference is posted.
// The figures come from the year's sales and purchase VAT registers, built
// afresh each time, and whether an asset is real estate from its asset card.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Rdzen.h"

// One row of the year's sales register as the share reads it.
struct SprzedazDoProporcji {
  int rejestr = 0;  // REJESTR: 1 is the sales side
  bool doJpk = false;  // JPK_SPRZ: the row goes into the sales part of JPK_VAT
  bool paragonFP = false;  // OZN_VAT "FP": an invoice issued to a cash-register receipt
  Data data{};
  bool pozaSprzedaza = false;  // NSP_OGOL: marked out of total sales
  int typTransakcji = 0;
  // The net of the rates (zero rate and the amount without deduction
  // included), the net not subject to VAT and the exempt net.
  Liczba nettoStawek{}, nettoNiePodlega{}, nettoZwolnione{};
};

// Whether the row counts in the share (art. 90 ust. 3, 5 and 6 ustawy o
// VAT). Left out: anything but a sale; in a year whose rows are marked for
// JPK_VAT, a row the sales part does not take; from 1 October 2020 an invoice
// to a receipt, whose sale the receipt already counted (art. 106b ust. 5); a
// row the bookkeeper marked out of total sales (fixed assets sold, incidental
// financial and real-estate transactions, ust. 5-6); a transaction type kept
// out of the share.
bool wliczanaDoProporcji(const SprzedazDoProporcji& w, bool oznaczanyDoJpk);

// The share of taxed sales in all sales (art. 90 ust. 3 ustawy o VAT), in
// whole percent rounded up (ust. 4): the smallest whole c with c / 100 >=
// taxed / all, decided on the exact fraction. 100 when all is zero: with
// nothing sold there is nothing to share out, all input VAT stays
// deductible. The taxpayer's right to take 100 % above 98 % or 0 % under 2 %
// (ust. 10) is not applied.
Liczba udzialSprzedazyOpodatkowanej(const Liczba& opodatkowana, const Liczba& ogolem);

struct ProporcjaSprzedazy {
  Liczba opodatkowana, ogolem;
  Liczba udzial{100};
};
// The year's taxed and total sales over the rows that count, and the share.
// A reverse-charge supply stands in the net not subject to VAT; it is a
// taxed supply all the same (art. 90 ust. 3 counts supplies that give the
// right to deduct). Exempt sales count in the whole only.
ProporcjaSprzedazy proporcjaSprzedazy(const std::vector<SprzedazDoProporcji>& wiersze, bool oznaczanyDoJpk);

// A fixed asset's input VAT is corrected over several years when its initial
// value is over 15 000 zł (art. 91 ust. 2 ustawy o VAT): its net and the VAT
// not deducted (art. 22g ust. 3 ustawy o PIT), as the register took it.
bool srodekPowyzejLimitu(const Liczba& netto, const Liczba& vatNieodliczony);

// Real estate or the right of perpetual usufruct, by the classification
// symbols (KŚT) of the asset cards the purchase entered: groups 0 (land, the
// usufruct with it), 1 (buildings and premises) and 2 (civil engineering
// structures). No card, or a card of any other group among them, is not.
bool zakupNieruchomosci(const std::vector<std::string>& symboleKst);

// Over how many years a purchase's input VAT is corrected after the year
// (art. 91 ust. 1-2 ustawy o VAT).
enum class OkresKorekty {
  Jednorazowo,  // other purchases; fixed assets and intangibles of an initial value up to 15 000 zł
  PiecLat,      // other fixed assets and intangibles over it: a fifth a year
  DziesiecLat,  // real estate and perpetual usufruct over it: a tenth a year
};
OkresKorekty okresKorekty(bool srodekTrwaly, bool powyzejLimitu, bool nieruchomosc);
// The years the correction runs over, the year bought the first: 1, 5 or 10.
int latKorekty(OkresKorekty okres);

// The input VAT of a year's purchases tied to taxed and exempt sales, as
// deductible under one share: fixed assets up to the limit and over it (real
// estate apart), and the other purchases.
struct NaliczonyWgUdzialu {
  Liczba srodkiDoLimitu{}, srodkiPowyzejLimitu{}, pozostale{};
  Liczba nieruchomosciPowyzejLimitu{};
};
// One row of a year's purchase register as the correction reads it.
struct ZakupDoKorekty {
  int rejestr = 0;      // REJESTR: the register kind
  bool doJpk = false;   // JPK_ZAK: the row goes into the purchase part of JPK_VAT
  std::string klucz{};  // the purchase it is of: its entry's UID and the row's number
  // The net and the VAT not deducted, which make an asset's initial value,
  // and the VAT deductible under the share the register was built with.
  Liczba netto{}, vatNieodliczony{}, vat{};
  std::vector<std::string> symboleKst;  // the KŚT of the asset cards entered from its document
  int rokOddania = 0;  // the year its correction counts from (rokOddaniaDoUzytkowania); 0: the year bought
  // The initial value (WART_POCZ) of each of those cards, in the order of
  // symboleKst; empty where the cards give none.
  std::vector<Liczba> wartosciKart{};
};

// The part of a purchase row one asset takes: the limit of 15 000 zł and
// real estate are told per asset (art. 91 ust. 2 ustawy o VAT: "wartość
// początkowa tych środków"), not per invoice. A row whose cards give their
// initial values is split by card, its VAT in proportion to their values
// (each part to the grosz, the last taking the rest), each part judged by
// its own card's value and KŚT; a row without them is one part, judged by
// its net and VAT not deducted. Each part's key is the row's, and with
// several cards the card's number after it.
struct CzescZakupu {
  std::string klucz;
  Liczba vat;
  bool powyzejLimitu = false, nieruchomosc = false;
};
std::vector<CzescZakupu> czesciZakupu(const ZakupDoKorekty& w);

// The year a purchase's correction counts from (art. 91 ust. 2 ustawy o VAT:
// "licząc od roku, w którym zostały oddane do użytkowania"): the year its
// asset was put to use by the cards entered from its document (DATA_PRZ;
// the earliest, as the row's VAT cannot be split among them), never before
// the year bought; the year bought when no card gives the date.
int rokOddaniaDoUzytkowania(int rokZakupu, const std::vector<Data>& przyjeciaKart);
// The input VAT of the rows that count (in a year whose rows are marked for
// JPK_VAT, those its purchase part takes): fixed assets by the period of
// their correction, other purchases. An asset's period is told on its first
// row seen and kept in `okresy` by its key, so that the same rows built
// under another share are sorted the same way.
NaliczonyWgUdzialu naliczonyWgUdzialu(const std::vector<ZakupDoKorekty>& wiersze, bool oznaczanyDoJpk,
                                      std::map<std::string, OkresKorekty>& okresy);
// The same, apart by the year each row's correction counts from (other
// purchases under the year bought, `rokZakupu`).
std::map<int, NaliczonyWgUdzialu> naliczonyWgRokuOddania(const std::vector<ZakupDoKorekty>& wiersze, int rokZakupu, bool oznaczanyDoJpk,
                                                         std::map<std::string, OkresKorekty>& okresy);
// Whether the correction of an asset among a year's rows runs in
// `rokKorekty`: put to use no later, and fewer years before than its period
// lasts (the periods as `naliczonyWgUdzialu` told them).
bool korektaTrwa(const std::vector<ZakupDoKorekty>& wiersze, int rokZakupu, const std::map<std::string, OkresKorekty>& okresy, int rokKorekty);

// Assets of a year before whose correction may still run: their input VAT
// deductible under the share it was deducted by and under this year's
// actual share, and how many years before the year corrected they were put
// to use (bought, where no card tells). Assets up to the limit count only
// when put to use in the year corrected (0 years before).
struct SrodkiRokuWczesniej {
  Liczba wtedy{}, teraz{};
  Liczba nieruchomosciWtedy{}, nieruchomosciTeraz{};
  int latWczesniej = 1;
  Liczba doLimituWtedy{}, doLimituTeraz{};
};
// The groups of a year before by the year put to use, from its sums under
// the share it was deducted by and under this year's: those put to use in
// `rokKorekty` or before.
std::vector<SrodkiRokuWczesniej> srodkiRokuWczesniej(const std::map<int, NaliczonyWgUdzialu>& wtedy, const std::map<int, NaliczonyWgUdzialu>& teraz,
                                                     int rokKorekty);
struct KorektaNaliczonego {
  Liczba srodkiTrwale, pozostale;
};
// The annual correction (art. 91 ust. 1-2 ustawy o VAT): the other
// purchases and the assets up to the limit by the whole difference between
// the VAT under the actual and under the provisional share; the assets over
// the limit by one fifth of it, in the year put to use and in each of the
// four after it; real estate over the limit by one tenth, in the year put to
// use and the nine after it; each part to the grosz. `wgPrognozy` and
// `wgUdzialu` are the year's purchases put to use in it (or other).
KorektaNaliczonego korektaPodatkuNaliczonego(const NaliczonyWgUdzialu& wgPrognozy, const NaliczonyWgUdzialu& wgUdzialu,
                                             const std::vector<SrodkiRokuWczesniej>& lataWczesniej);

class SprzedazMieszana : public Obiekt {
 public:
  // rok 0: the year before the accounting year.
  explicit SprzedazMieszana(int rok = 0);

  Liczba nSprzedazOpodatkowana, nSprzedazOgolem;
  Liczba nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem{100};
  Liczba nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem{100};
  Liczba nVATNaliczonyOdNabyciaSrodkowTrwalych, nVATNaliczonyOdPozostalychNabyc;
  Liczba nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych, nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc;
  Liczba nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych, nKorektaPodatkuNaliczonegoOdPozostalychNabyc;
  int nRok = 0;

  // The actual share of nRok in whole percent; 100 when the year sold nothing.
  Liczba obliczUdzial();
  // The corrections of nRok (or of `rok` when given); answers their sum.
  Liczba obliczKorekte(int rok = 0);
  // The ten {label, value} rows the window shows; retitles the window and
  // reloads the browser when given.
  std::vector<std::pair<std::string, Wartosc>> uaktualnijInformacjeDoWyswietlenia(Okno* okno = nullptr, Przegladarka* p = nullptr);
  // Computes and shows the window "Roczna korekta podatku naliczonego".
  std::shared_ptr<OknoModalne> okno();
  void ustawPrzyciskZmianyRoku(Okno* okno, Przegladarka* p, Przycisk* przycisk);
  // Opens the entry editor for each non-zero correction; the editors opened.
  std::vector<ObiektPtr> ksieguj();
  // Why the year's correction is not for the open company, naming its status
  // (it was no VAT payer that year: it deducted no input VAT to correct,
  // art. 91 ust. 1 ustawy o VAT); empty when it is.
  static std::string odmowaKorekty(int rok);
};

// The host's menu: asks, then opens the correction window of the year (none: the year before the accounting year).
Wartosc ROCZNAKOREKTAPODATKUNALICZONEGO(Argumenty a);
