#include "WefoQr.h"

#include "KlientWefo.h"
#include "Wefo.h"
#include "WefoCertyfikaty.h"
#include "invoice/FA_VAT.h"
#include "invoice/FA_VATPrzebieg.h"
#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/druki/Wydruk.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/pliki/Pliki.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/xml/XmlDocument.h"

namespace {
constexpr int kF2 = 65649;

std::string tekstPola(Pole& p) { return p.PobierzDana().tekstLub(""); }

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
  if (!FunkcjeWefo::wlaczony() || !KlientWefo::obiekt()) return;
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
  if (!FunkcjeWefo::obowiazuje(dataFaktury) || !(zawsze || !numer.empty() || certyfikat || typ == "OFF")) return;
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

std::optional<std::string> WefoQr::certificateOk(Okno& okno, Pole& certyfikat, Pole& klucz, Pole& haslo) {
  if (tekstPola(certyfikat).empty()) {
    Niepowodzenie("Proszę wybrać certyfikat");
    certyfikat.setInputFocus();
    return std::nullopt;
  }
  if (tekstPola(klucz).empty()) {
    Niepowodzenie("Proszę wybrać klucz prywatny");
    klucz.setInputFocus();
    return std::nullopt;
  }
  if (tekstPola(haslo).empty()) {
    Niepowodzenie("Proszę podać hasło");
    haslo.setInputFocus();
    return std::nullopt;
  }
  okno.zatwierdz();
  return AllTrim(tekstPola(haslo));
}

std::optional<std::string> WefoQr::wygenerujKodQRcertyfikatuOffline(const std::string& hash) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{580, 200}, "Podpisywanie dokumentu w trybie offline");
  okno->create();
  auto* da = okno->drawingArea();
  const int W = okno->drawingAreaCurrentSize().szer;
  utworz<Napis>(da, Punkt{10, 165}, "Certyfikat");
  auto cert = Nowy<PoleCertyfikatu>(da, Punkt{120, 165}, Rozmiar{W - 180, 20}, "CERTIFICATE");
  cert->ustawSlot("bPrzetworzWystawce", UtworzBlok([](Argumenty a) {
                    return Wartosc(PoleCertyfikatu::przetworzWystawce(arg(a, 0).tekstLub(""), arg(a, 1).tekstLub("")));
                  }));
  cert->create();
  cert->nazwa = "PlikCertyfikatu";
  cert->etykieta = "Certyfikat";
  cert->UstawDana(Wartosc(WefoCertyfikaty::pobierz("Offline", "crt")));
  utworz<Napis>(da, Punkt{10, 135}, "Klucz prywatny");
  auto klucz = utworz<PoleCertyfikatu>(da, Punkt{120, 135}, Rozmiar{W - 180, 20}, "PRIVATE KEY");
  klucz->nazwa = "PlikKlucza";
  klucz->etykieta = "Klucz prywatny";
  klucz->UstawDana(Wartosc(WefoCertyfikaty::pobierz("Offline", "key")));
  utworz<Napis>(da, Punkt{10, 105}, "Hasło");
  auto haslo = Nowy<PoleTekstowe>(da, Punkt{120, 105}, Rozmiar{W - 130, 20}, 64);
  haslo->unReadable = true;
  haslo->create();
  haslo->nazwa = "Haslo";
  haslo->etykieta = "Hasło";
  auto napis = utworz<Napis>(da, Punkt{10, 45}, "Zarządzaj certyfikatami na stronie");
  utworz<HyperLacze>(da, LayoutManager::flowPos(*napis), KlientWefo::wyslij("aplikacjaPodatnika").tekstLub(""));
  std::string cCertyfikat, cKluczPrywatny, cHaslo;
  auto ok = Nowy<PrzyciskZIkona>(da, Punkt{(W - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(9));
  ok->ustawSkrotKlawiszowy(kF2);
  ok->ustawSlot("activate", zdarzenie("przycisk OK", [&] {
                  cCertyfikat = tekstPola(*cert);
                  cKluczPrywatny = tekstPola(*klucz);
                  cHaslo = certificateOk(*okno, *cert, *klucz, *haslo).value_or("");
                }));
  ok->create();
  auto anuluj = Nowy<PrzyciskZIkona>(da, Punkt{(W - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(24));
  anuluj->ustawSlot("activate", zdarzenie("przycisk Anuluj", [&] { okno->anuluj(); }));
  anuluj->create();
  haslo->setInputFocus();
  okno->showModal();
  if (cCertyfikat.empty() || cKluczPrywatny.empty() || cHaslo.empty()) return std::nullopt;
  Tablica a{Wartosc(hash), Wartosc(cCertyfikat), Wartosc(cKluczPrywatny), Wartosc(cHaslo)};
  std::string link = KlientWefo::wyslij("BuildCertificateVerificationUrl", a).tekstLub("");
  a[3] = Wartosc(std::string());
  // Nothing keeps the password once the link is signed.
  std::fill(cHaslo.begin(), cHaslo.end(), '\0');
  cHaslo.clear();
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
  auto pole = [](const char* n) { return PoleIstnieje(n) ? FieldGet(n) : Wartosc(); };
  auto liczba = [&](size_t i, const char* n) { return static_cast<int>((arg(a, i).nil() ? pole(n) : arg(a, i)).liczbaLub(Liczba(0)).calkowita()); };
  std::string symbol = arg(a, 1).nil() ? pole("SYMBOL").tekstLub("") : arg(a, 1).tekstLub("");
  return KluczDokumentu{liczba(0, "ROK"), SymbolDokumentu(symbol), liczba(2, "MIESIAC"), liczba(3, "NUMER")};
}

RejestracjaKlasy<WefoQr> gKlasa("WefoQr", "", "Wefo", [](DefinicjaKlasy<WefoQr>& d) {
  d.konstruktor([](Argumenty a) {
     return std::make_shared<WefoQr>(kluczZArgumentow(a), arg(a, 4).tekstLub("Basic"), arg(a, 5).tekstLub(""), arg(a, 6).logicznaLub(false));
   })
      .metoda("init", [](WefoQr& o, Argumenty) { return Wartosc(o.self()); })
      .metoda("content", [](WefoQr& o, Argumenty) { return Wartosc(o.content()); })
      .metoda("canPrint", [](WefoQr& o, Argumenty) { return Wartosc(o.canPrint()); })
      .metodaKlasy("generujKodWeryfikacjiFaktury", [](Klasa&, Argumenty a) {
        return Wartosc(WefoQr::generujKodWeryfikacjiFaktury(arg(a, 0).tekstLub(""), arg(a, 1).dataLub()));
      })
      .metodaKlasy("initClass", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
});
}  // namespace

Wartosc WEFOQR(Argumenty) { return Wartosc(KlasaONazwie("WefoQr").self()); }
