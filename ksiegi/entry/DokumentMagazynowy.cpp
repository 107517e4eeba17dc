// A sales or warehouse document booked through the editor: its header fills
// the form; its amounts come afterwards through the amount setters.
#include "EdycjaWpisu.h"
#include "PoleStawekVAT.h"
#include "PoleUstawienVat.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/Kursy.h"

namespace {
// A three-character symbol belongs to a list when the list's text holds it.
bool naLiscie(const std::string& symbol, std::string_view lista) {
  return !AllTrim(symbol).empty() && lista.find(symbol) != std::string_view::npos;
}
constexpr std::string_view kFaktury = "FA |KFA|FZ |KFZ|FW |KFW|FP |KFP";
constexpr std::string_view kRachunki = "RA |KRA";
constexpr std::string_view kParagony = "PA |KPA";
constexpr std::string_view kVatEdytowalny = "PZ |KPZ|RR |KRR";
constexpr std::string_view kDatyZakupu = "PZ |KPZ|RR |KRR|FW |KFW";
constexpr std::string_view kKorekty = "KWZ|KPZ|KFA|KRR|KFW|KFZ";

bool logiczna(const Wartosc& w, bool dom) { return w.jestLogiczna() ? w.logiczna() : dom; }
}  // namespace

void EdycjaWpisu::dokumentMagazynowy(Argumenty a) {
  auto poz = [&](size_t nr) { return arg(a, nr - 1); };
  std::string symbol = poz(1).tekstLub("");
  Data dokumentu = poz(4).dataLub(), faktury = poz(5).dataLub();
  std::string walutaDok = poz(15).jestTekst() ? poz(15).tekst() : std::string();
  Liczba kursDok = poz(16).jestLiczba() ? poz(16).liczba() : Liczba(1);
  std::string tabela = poz(17).jestTekst() ? poz(17).tekst() : std::string();
  bool edytowalne = logiczna(poz(21), false);

  WypelnijPola(std::nullopt, std::nullopt, false);
  cSymbol = symbol;
  std::string numer = AllTrim(poz(7).tekstLub(""));
  if (naLiscie(symbol, kFaktury)) setTitle("Księgowanie faktury " + numer);
  else if (naLiscie(symbol, kRachunki)) setTitle("Księgowanie rachunku " + numer);
  else if (naLiscie(symbol, kParagony)) setTitle("Księgowanie paragonu " + numer);
  else setTitle("Księgowanie dokumentu " + AllTrim(poz(2).tekstLub("")));
  bNaKoniec = blok(poz(20));
  // The VAT amounts come from the caller; only a purchase note's may be corrected here.
  if (!naLiscie(symbol, kVatEdytowalny)) PoleStawekVAT_->Disable();
  Data dataVat = poz(14).dataLub().pusta() ? dokumentu : poz(14).dataLub();

  dDataDokumentu = dokumentu;
  dDataFaktury = faktury;
  lFaktura = poz(6).jestLogiczna() ? std::optional<bool>(poz(6).logiczna()) : std::nullopt;
  nWartoscZaplaty = poz(8).jestLiczba() ? std::optional<Liczba>(poz(8).liczba()) : std::nullopt;
  cFormaZaplaty = poz(9).jestTekst() ? std::optional<std::string>(poz(9).tekst()) : std::nullopt;
  dTerminZaplaty = poz(10).jestData() ? std::optional<Data>(poz(10).data()) : std::nullopt;
  nTypTransakcji = poz(13).jestLiczba() ? std::optional<int>(poz(13).calkowitaLub(0)) : std::nullopt;

  poleKlienta()->UstawDana(poz(3));
  pole(NumerDokumentu)->UstawDana(Wartosc(poz(7).tekstLub("")));
  if (!edytowalne) {
    pole(Kontrahent)->disable();
    pole(NumerDokumentu)->disable();
  }
  pole(DataDokumentu)->UstawDana(Wartosc(dDataFaktury));
  ustawieniaVat()->ustawDana(Wartosc(dataVat));
  pole(FormaPlatnosci)->UstawDana(Wartosc(cFormaZaplaty.value_or("")), false);
  pole(TerminPlatnosci)->UstawDana(Wartosc(dTerminZaplaty.value_or(Data())), false);

  if (Waluta::obca(walutaDok)) {
    oWaluta->UstawDana(Wartosc(walutaDok), false);
    zmianaWaluty(false);
    for (auto* k : {oKurs.get(), oKursVAT.get()}) {
      k->UstawDana(Wartosc(kursDok));
      k->ustawTabele(tabela);
      k->ustawDateTabeli(poz(18).dataLub());
    }
    pole(DoZaplaty)->UstawDana(Wartosc(poz(19).liczbaLub(0)));
    nDoZaplatyWPU = poz(19).jestLiczba() ? std::optional<Liczba>(poz(19).liczba()) : std::nullopt;
  } else {
    oWaluta->UstawDana(Wartosc(AllTrim(walutaDok).empty() ? std::string() : walutaDok));
  }

  auto& rokKs = poleDaty(DataKsiegowania)->pole(PoleDaty::Rok);
  if (naLiscie(symbol, kDatyZakupu)) {
    pole(DataKsiegowania)->UstawDana(Wartosc(dDataDokumentu));
    pole(DataZdarzeniaGospodarczego)->UstawDana(Wartosc(dDataDokumentu));
  } else {
    const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
    // A sale booked by its issue date may fall into the year before the booking year.
    Data ks = u.sprzedazKsiegowanaWgDatyFaktury ? dDataFaktury : dDataDokumentu;
    if (!ks.pusta() && ks.rok() != rokKsiegowy()) rokKs.enable();
    else rokKs.disable();
    pole(DataKsiegowania)->UstawDana(Wartosc(ks));
    pole(DataZdarzeniaGospodarczego)->UstawDana(Wartosc(u.zdarzenieSprzedazyWgDatyFaktury ? dDataFaktury : dDataDokumentu));
  }
  ustawKorekta(naLiscie(symbol, kKorekty));
  // Showing the attachment never stops the booking.
  try {
    pokazZalacznik();
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
  }
}

EdycjaWpisu& EdycjaWpisu::UaktualnijInformacjeORozliczeniuCalosciDlaDokumentuMagazynowego() {
  pole(RozliczCalosc)->UstawDana(Wartosc(false));
  zmianaFormyPlatnosci(false);
  return *this;
}
