#include "WefoQr.h"

#include "DialogCertyfikatu.h"
#include "KlientWefo.h"
#include "ProtokolObiektu.h"
#include "Wefo.h"
#include "WefoCertyfikaty.h"
#include "invoice/FA_VAT.h"
#include "invoice/FA_VATPrzebieg.h"
#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/druki/Wydruk.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/pliki/Pliki.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/xml/XmlDocument.h"

namespace {
// Marks the header as an invoice issued offline with the hash its codes
// carry. A record in use elsewhere stays unmarked: the next code tries again.
void oznaczOffline(const KluczDokumentu& k, const std::string& hash) {
  KontekstZbioru kz;
  OTWORZZBIOR("OBROTYD");
  UstawFiltrSQL("ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", {Wartosc(k.rok), Wartosc(k.symbol), Wartosc(k.miesiac), Wartosc(k.numer)});
  DbGoTop();
  if (!Eof() && RECLOCK()) {
    FieldPut("WEFO_HASH", Wartosc(hash));
    FieldPut("WEFO_TYP", Wartosc(std::string("OFF")));
    RECUNLOCK();
    DbCommit();
  }
  ZamknijZbior();
}
}  // namespace

WefoQr::WefoQr(const KluczDokumentu& klucz, const std::string& rodzaj, const std::string& hashArg, bool zawsze)
    : nRok(klucz.rok), cSymbol(SymbolDokumentu(klucz.symbol)), nMiesiac(klucz.miesiac), nNumer(klucz.numer) {
  if (Diagnostyka::wlaczona())
    Diagnostyka::trace(Wartosc("WefoQr:init " + std::to_string(nRok) + ", " + cSymbol + ", " + std::to_string(nMiesiac) + ", " +
                               std::to_string(nNumer) + ", " + rodzaj + ", " + hashArg + ", " + (zawsze ? ".T." : ".F.")));
  if (!KlientWefo::obiekt()) return;
  std::string numer, hash = AllTrim(hashArg), typ;
  Data dataFaktury;
  {
    KontekstZbioru kz;
    if (XQL(fa::kZapytanieNaglowka, {Wartosc(nRok), Wartosc(cSymbol), Wartosc(nMiesiac), Wartosc(nNumer)})) {
      numer = fa::pole("WEFO_REF");
      if (hash.empty()) hash = fa::pole("WEFO_HASH");
      typ = fa::pole("WEFO_TYP");
      dataFaktury = fa::data("DATA_FAKT");
      XQLCLOSE();
    }
  }
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("HASH " + hash));
  const bool certyfikat = rodzaj == "Certificate";
  // An invoice the system holds carries its code whatever the company's
  // switch and its date say: the buyer verifies it by that code. The
  // switch and the date decide only for one not in the system yet.
  const bool wSystemie = !numer.empty() && !certyfikat;
  if (!wSystemie && (!FunkcjeWefo::wlaczony() || !FunkcjeWefo::obowiazuje(dataFaktury) || !(zawsze || certyfikat || typ == "OFF"))) return;
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("WefoQr:buildInvoiceVerificationUrl"));
  if (hash.empty()) hash = FA_VAT::obliczHashFaktury(nRok, cSymbol, nMiesiac, nNumer, certyfikat);
  // An invoice whose XML could not be built has been reported; without a
  // hash there is nothing to verify and no file to name.
  if (hash.empty()) return;
  if (certyfikat) {
    kodCertyfikatu(hash, numer);
  } else {
    const Tablica a{Wartosc(hash), Wartosc(dataFaktury)};
    cContent = KlientWefo::wyslij("BuildInvoiceVerificationUrl", a).tekstLub("");
    cLabel = numer.empty() ? "OFFLINE" : numer;
  }
  if (Diagnostyka::wlaczona()) {
    Diagnostyka::trace(Wartosc(cContent));
    Diagnostyka::trace(Wartosc(cLabel));
  }
  if (cContent.empty()) cLabel.clear();
}

void WefoQr::kodCertyfikatu(const std::string& hash, const std::string& numer) {
  std::filesystem::path cache;
  try {
    cache = Wefo::plikPodpisuOffline(hash);
  } catch (const BladWykonania& e) {
    // A stored hash that is not one names no file: no code, and the user knows why.
    Niepowodzenie(e.pelnyOpis());
    return;
  }
  std::error_code ec;
  if (std::filesystem::is_regular_file(cache, ec)) {
    cContent = WczytajPlikBinarnie(cache, 64 << 10);
  } else if (auto kod = wygenerujKodQRcertyfikatuOffline(hash); kod && !kod->empty()) {
    // Only a code is kept: a cancelled dialog or a refused link asks again next time.
    std::filesystem::create_directories(cache.parent_path(), ec);
    ZapiszPlikAtomowo(cache, *kod);
    cContent = *kod;
  }
  cLabel = "CERTYFIKAT";
  if (!cContent.empty() && numer.empty()) oznaczOffline(KluczDokumentu{nRok, cSymbol, nMiesiac, nNumer}, hash);
}

std::optional<std::string> WefoQr::wygenerujKodQRcertyfikatuOffline(const std::string& hash) {
  auto d = DialogCertyfikatu({"Podpisywanie dokumentu w trybie offline", 200, WefoCertyfikaty::pobierz("Offline", "crt"),
                              WefoCertyfikaty::pobierz("Offline", "key"), KlientWefo::wyslij("aplikacjaPodatnika").tekstLub("")});
  if (!d) return std::nullopt;
  Tablica a{Wartosc(hash), Wartosc(d->certyfikat), Wartosc(d->klucz), Wartosc(d->haslo)};
  std::string link = KlientWefo::wyslij("BuildCertificateVerificationUrl", a).tekstLub("");
  a[3] = Wartosc(std::string());
  // Nothing keeps the password once the link is signed.
  std::fill(d->haslo.begin(), d->haslo.end(), '\0');
  d->haslo.clear();
  return link;
}

bool WefoQr::print(SekcjaWydruku& sekcja) const {
  if (cContent.empty()) return false;
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("WefoQr:print " + cContent));
  sekcja.kodyQr.push_back({cContent, AllTrim(cLabel)});
  return true;
}

std::string WefoQr::generujKodWeryfikacjiFaktury(const std::filesystem::path& plik, const Data& data, const std::string& nip) {
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("WefoQr:generujKodWeryfikacjiFaktury " + data.dtoc()));
  if (!KlientWefo::obiekt()) return "";
  const std::string hash = FA_VAT::obliczHash(WczytajPlikBinarnie(plik, XmlDocument::MaksRozmiar));
  if (hash.empty()) return "";
  Tablica a{Wartosc(hash), Wartosc(data)};
  if (!nip.empty()) a.push_back(Wartosc(nip));
  return KlientWefo::wyslij("BuildInvoiceVerificationUrl", a).tekstLub("");
}

// ---------------------------------------------------------------- by name

namespace {
// The key's parts, each defaulting to the current record's field.
KluczDokumentu kluczZArgumentow(Argumenty a) {
  using PoleBiezacegoRekordu::pole;
  auto liczba = [&](size_t i, const char* n) { return static_cast<int>((arg(a, i).nil() ? pole(n) : arg(a, i)).liczbaLub(Liczba(0)).calkowita()); };
  std::string symbol = arg(a, 1).nil() ? pole("SYMBOL").tekstLub("") : arg(a, 1).tekstLub("");
  return KluczDokumentu{liczba(0, "ROK"), SymbolDokumentu(symbol), liczba(2, "MIESIAC"), liczba(3, "NUMER")};
}

Rejestracja<WefoQr> gKlasa("WefoQr", "", "Wefo", [](Definicja<WefoQr>& d) {
  ProtokolObiektu(d)
      .konstruktor([](Argumenty a) {
        return std::make_shared<WefoQr>(kluczZArgumentow(a), arg(a, 4).tekstLub("Basic"), arg(a, 5).tekstLub(""), arg(a, 6).logicznaLub(false));
      })
      .metoda("content", &WefoQr::content)
      .metoda("canPrint", &WefoQr::canPrint)
      .metodaKlasy("generujKodWeryfikacjiFaktury", [](Klasa&, Argumenty a) {
        return Wartosc(WefoQr::generujKodWeryfikacjiFaktury(arg(a, 0).tekstLub(""), arg(a, 1).dataLub()));
      });
});
}  // namespace
