// Sending invoices to the simulator and reading them back through the API
// client: an online session with its receipts, a batch package in parts,
// the system's word on duplicates, a paged metadata query, the export
// package checked part by part, and the verification links of printouts.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <filesystem>
#include <fstream>

#include "KlientNaSymulatorze.h"
#include "host/Polecenia.h"
#include "support/UruchomienieHosta.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/krypto/Krypto.h"
#include "platform/pliki/Pliki.h"
#include "wefo/Wefo.h"
#include "wefo/api/LinkiWeryfikacyjne.h"

namespace fs = std::filesystem;

namespace {

// Opening words of the client's error dialog. The tests append the quoted function name and the
// message, so a change of this wording breaks every comparison built on it.
const std::string kRamkaBledu = "Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji ";
// Buyer on the invoices the company issues. The cost invoice tests pass it as the seller instead,
// with the company as buyer.
const std::string kNabywca = "7010002137";

// A schema-valid FA(3) invoice; each test run numbers its own, since the
// simulator outlives the test and refuses a number twice.
std::string fakturaSesji(const std::string& sprzedawca, const std::string& numer, const std::string& data = "2026-12-01",
                    const std::string& nabywca = kNabywca) {
  // The text depends on the arguments alone, the creation time being fixed, so calling again with
  // the same ones gives the same bytes. The hash check and the duplicate tests rely on that. The
  // amounts agree with each other: 100.00 net at 23% gives 23.00 tax and 123.00 in all.
  return R"~(<?xml version="1.0" encoding="UTF-8"?>
<Faktura xmlns="http://crd.gov.pl/wzor/2025/06/25/13775/">
  <Naglowek>
    <KodFormularza kodSystemowy="FA (3)" wersjaSchemy="1-0E">FA</KodFormularza>
    <WariantFormularza>3</WariantFormularza>
    <DataWytworzeniaFa>2026-12-01T00:00:00Z</DataWytworzeniaFa>
  </Naglowek>
  <Podmiot1>
    <DaneIdentyfikacyjne><NIP>)~" + sprzedawca + R"~(</NIP><Nazwa>Sprzedawca</Nazwa></DaneIdentyfikacyjne>
    <Adres><KodKraju>PL</KodKraju><AdresL1>ul. Prosta 1, 00-001 Warszawa</AdresL1></Adres>
  </Podmiot1>
  <Podmiot2>
    <DaneIdentyfikacyjne><NIP>)~" + nabywca + R"~(</NIP><Nazwa>Nabywca</Nazwa></DaneIdentyfikacyjne>
    <JST>2</JST>
    <GV>2</GV>
  </Podmiot2>
  <Fa>
    <KodWaluty>PLN</KodWaluty>
    <P_1>)~" + data + R"~(</P_1>
    <P_2>)~" + numer + R"~(</P_2>
    <P_13_1>100.00</P_13_1>
    <P_14_1>23.00</P_14_1>
    <P_15>123.00</P_15>
    <Adnotacje>
      <P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A>
      <Zwolnienie><P_19N>1</P_19N></Zwolnienie>
      <NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu>
      <P_23>2</P_23>
      <PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy>
    </Adnotacje>
    <RodzajFaktury>VAT</RodzajFaktury>
    <FaWiersz>
      <NrWierszaFa>1</NrWierszaFa><P_7>Usługa</P_7><P_8A>szt</P_8A><P_8B>1</P_8B>
      <P_9A>100.00</P_9A><P_11>100.00</P_11><P_12>23</P_12>
    </FaWiersz>
  </Fa>
</Faktura>
)~";
}

// Fixture for the API client's tests, and the base of the command tests further down, which reuse
// its numbering, file and request helpers.
class Sesje : public KlientNaSymulatorze {
 protected:
  void SetUp() override {
    KlientNaSymulatorze::SetUp();
    // Four random bytes make eight hex digits, so numer(1) reads like "FV/1A2B3C4D/1" and differs
    // from run to run.
    seria_ = krypto::Hex(krypto::LosoweBajty(4));
  }
  // Has the simulator issue a new token to the company and signs in with it. Tests assert the
  // result, because the calls that follow need the signed-in client.
  bool zaloguj() { return klient()->WefoTokenAuth(Nip, sym().wydajToken(Nip)); }
  std::string numer(int i) const { return "FV/" + seria_ + "/" + std::to_string(i); }
  // The name may contain a subfolder, as "wsad/f1.xml" does, and its folders are made first.
  // Binary mode keeps the bytes equal to the text, which the hash check needs. An existing file of
  // that name is overwritten. The stream is a temporary, so the file is closed before its path is
  // returned.
  std::string zapisz(const std::string& nazwa, const std::string& tresc) {
    fs::create_directories((f_ / nazwa).parent_path());
    std::ofstream(f_ / nazwa, std::ios::binary) << tresc;
    return (f_ / nazwa).string();
  }
  // Counts entries directly in the folder, without descending. Tests compare the count before and
  // after a call, so a file left by the client shows as a difference.
  static size_t plikowTymczasowych() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(GETTEMPFOLDER())) ++n;
    return n;
  }
  // Counts the recorded requests of one method whose path begins with the given text; rfind from
  // position 0 is the prefix test. Each match adds 1 to the count, which covers the requests since
  // the record was last cleared.
  int zadania(const std::string& metoda, const std::string& poczatek) {
    int n = 0;
    for (const auto& z : sym().zadania()) n += z.metoda == metoda && z.sciezka.rfind(poczatek, 0) == 0;
    return n;
  }
  std::string seria_;
};

// Follows one online session from opening to receipts: the references returned by sending must
// come back in the session's list, in the same order.
TEST_P(Sesje, InteraktywnaTrzyFakturyIIchUpo) {
  ASSERT_TRUE(zaloguj());
  // Counted after the sign-in, so only files left by the session's own calls can change the
  // number.
  const size_t tymczasowe = plikowTymczasowych();
  auto sesja = klient()->OpenOnlineSession("FA (3)", "1-0E");
  ASSERT_TRUE(sesja && !sesja->empty()) << dialogi_.ostatni();
  std::vector<std::string> numery;
  for (int i = 1; i <= 3; ++i) {
    auto ref = klient()->SendOnlineSessionInvoice(*sesja, zapisz("f" + std::to_string(i) + ".xml", fakturaSesji(Nip, numer(i))));
    ASSERT_TRUE(ref && !ref->empty()) << dialogi_.ostatni();
    numery.push_back(*ref);
  }
  // The result of closing is not read; the empty list of dialogs on the next line shows that
  // neither it nor the sends reported an error.
  klient()->CloseOnlineSession(*sesja);
  EXPECT_TRUE(dialogi_.pokazane().empty()) << dialogi_.ostatni();

  auto stan = klient()->GetSessionStatus(*sesja);
  ASSERT_TRUE(stan);
  EXPECT_EQ(stan->nStatusCode, Liczba(200));
  EXPECT_EQ(stan->cStatusDescription, "Sesja interaktywna przetworzona pomyślnie");

  // The size is asserted before the loop, which indexes the list by the order of sending.
  auto faktury = klient()->GetSessionInvoices(*sesja);
  ASSERT_TRUE(faktury);
  ASSERT_EQ(faktury->size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& f = *(*faktury)[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(f.cReferenceNumber, numery[i]);
    EXPECT_EQ(f.cInvoiceNumber, numer(static_cast<int>(i) + 1));
    EXPECT_EQ(f.nStatusCode, Liczba(200));
    EXPECT_TRUE(Wefo::poprawnyNumerWefo(f.cWefoNumber)) << f.cWefoNumber;
    // The invoice text is built again from the same arguments and hashed here, so the value is
    // checked independently of the client.
    EXPECT_EQ(f.cInvoiceHash, krypto::Base64(krypto::Sha256(fakturaSesji(Nip, numer(static_cast<int>(i) + 1)))));
    auto upo = klient()->GetUpo(*sesja, f.cReferenceNumber);
    ASSERT_TRUE(upo);
    EXPECT_NE(upo->find(f.cWefoNumber), std::string::npos);
  }
  // Index 1 is the second invoice sent, hence numer(2) below.
  auto jedna = klient()->GetSessionInvoice(*sesja, numery[1]);
  ASSERT_TRUE(jedna);
  EXPECT_EQ(jedna->cWefoNumber, (*faktury)[1]->cWefoNumber);
  EXPECT_EQ(jedna->cInvoiceNumber, numer(2));
  // The receipts went through temporary files, and none is left.
  EXPECT_EQ(plikowTymczasowych(), tymczasowe);
  // The session key never reaches the log.
  EXPECT_EQ(log().find("encryptedSymmetricKey"), std::string::npos);
  // The log must hold two adjacent lines for the call: the arguments with an empty last field,
  // then the same arguments with the session's reference in that field. Anything logged between
  // them would break the match.
  EXPECT_NE(log().find("Function : OpenOnlineSession(\"FA (3)\",\"1-0E\",\"\")\nFunction :                  (\"FA (3)\",\"1-0E\",\"" + *sesja + "\")"),
            std::string::npos)
      << log();
}

// The same file goes out in two sessions, and the second sending must be answered with the number
// given to the first.
TEST_P(Sesje, DuplikatZNumeremPierwotnej) {
  ASSERT_TRUE(zaloguj());
  const std::string plik = zapisz("f.xml", fakturaSesji(Nip, numer(1)));
  std::string pierwszy;
  for (int i = 0; i < 2; ++i) {
    auto sesja = klient()->OpenOnlineSession("FA (3)", "1-0E");
    ASSERT_TRUE(sesja);
    auto ref = klient()->SendOnlineSessionInvoice(*sesja, plik);
    ASSERT_TRUE(ref);
    // Read while the session is still open: this test does not close it.
    auto f = klient()->GetSessionInvoice(*sesja, *ref);
    ASSERT_TRUE(f);
    // The first pass only remembers the number; the checks below belong to the second.
    if (i == 0) {
      pierwszy = f->cWefoNumber;
      continue;
    }
    EXPECT_EQ(f->nStatusCode, Liczba(440));
    // The duplicate gets no number of its own. The original's number comes only in the
    // description, on its second line.
    EXPECT_EQ(f->cWefoNumber, "");
    EXPECT_EQ(f->cStatusDescription, "Duplikat faktury\r\nFaktura ma już numer Wefo: " + pierwszy);
  }
}

// Sixty invoices are packed, cut in two and sent as one batch; the order is open, upload, close.
TEST_P(Sesje, WsadSzescidziesieciuFakturWDwochCzesciach) {
  ASSERT_TRUE(zaloguj());
  for (int i = 1; i <= 60; ++i) zapisz("wsad/f" + std::to_string(i) + ".xml", fakturaSesji(Nip, numer(i)));
  const std::string zip = (f_ / "wsad.zip").string();
  // ZIP returns the number of files packed, so a pattern that missed some would stop the test
  // here.
  ASSERT_EQ(ZIP(zip, (f_ / "wsad" / "*.xml").string()), 60u);
  // Half the package plus one byte gives two parts for odd sizes too: 1001 bytes make a limit of
  // 501 and parts of 501 and 500. Without the added byte the limit would be 500 and one byte would
  // spill into a third part.
  wefo2::BibliotekaWefo2::instancja().ustawienia().rozmiarCzesci = fs::file_size(zip) / 2 + 1;

  auto sesja = klient()->OpenBatchSession("FA (3)", "1-0E", zip);
  ASSERT_TRUE(sesja && !sesja->empty()) << dialogi_.ostatni();
  // The upload takes no session reference: it works on the package given when the session was
  // opened. Comparing with an optional tells true from both false and no value.
  EXPECT_EQ(klient()->UploadBatchSession(), std::optional<bool>(true)) << dialogi_.ostatni();
  klient()->CloseBatchSession(*sesja);
  // One PUT for each part.
  EXPECT_EQ(zadania("PUT", "/wysylka/"), 2);
  // The parts went without the session's token.
  for (const auto& z : sym().zadania()) {
    if (z.metoda == "PUT") {
      EXPECT_EQ(z.token, "");
    }
  }

  auto stan = klient()->GetSessionStatus(*sesja);
  ASSERT_TRUE(stan);
  EXPECT_EQ(stan->nStatusCode, Liczba(200)) << stan->cStatusDescription;
  auto faktury = klient()->GetSessionInvoices(*sesja);
  ASSERT_TRUE(faktury);
  ASSERT_EQ(faktury->size(), 60u);
  for (const auto& f : *faktury) EXPECT_TRUE(Wefo::poprawnyNumerWefo(f->cWefoNumber)) << f->cStatusDescription;
  EXPECT_TRUE(dialogi_.pokazane().empty()) << dialogi_.ostatni();

  // Nothing is left to upload once the package went.
  EXPECT_EQ(klient()->UploadBatchSession(), std::optional<bool>(false));
  // With no open batch the call gives false, not an empty optional, and the dialog tells the
  // reason.
  EXPECT_EQ(dialogi_.ostatni(), kRamkaBledu + "\"UploadBatchSession\":Nieobsługiwany wyjątek\r\nNie otwarto sesji wsadowej: nie ma czego wysłać.");
}

// References from outside become part of a request's path, so a malformed one must be refused
// before a request is made.
TEST_P(Sesje, NumeryZZewnatrzNieTrafiajaDoSciezki) {
  ASSERT_TRUE(zaloguj());
  // Signing in makes requests of its own; they are cleared so that the empty record below proves
  // the two refusals sent nothing.
  sym().wyczyscZadania();
  EXPECT_FALSE(klient()->GetUpo("../../security", "x"));
  EXPECT_EQ(dialogi_.ostatni(), kRamkaBledu + "\"GetUpo\":Nieobsługiwany wyjątek\r\nNieprawidłowy numer referencyjny sesji: \"../../security\".");
  EXPECT_FALSE(klient()->GetInvoice("../5260250995"));
  EXPECT_EQ(dialogi_.ostatni(), kRamkaBledu + "\"GetInvoice\":Nieobsługiwany wyjątek\r\nNieprawidłowy numer Wefo: \"../5260250995\".");
  EXPECT_TRUE(sym().zadania().empty());
  // A session this program did not open has no key to send with.
  EXPECT_FALSE(klient()->SendOnlineSessionInvoice("SO-1", zapisz("f.xml", fakturaSesji(Nip, numer(1)))));
  // SO-1 is refused for another reason than the path above: the message speaks of a session not
  // opened here, not of a malformed reference.
  EXPECT_EQ(dialogi_.ostatni(),
            kRamkaBledu + "\"SendOnlineSessionInvoice\":Nieobsługiwany wyjątek\r\nSesja SO-1 nie została otwarta w tym programie. Otwórz nową sesję.");
}

// Makes the simulator answer with a chosen failure and compares the exact words shown to the user.
TEST_P(Sesje, OdpowiedziSystemuNaStatusIUpo) {
  ASSERT_TRUE(zaloguj());
  auto sesja = klient()->OpenOnlineSession("FA (3)", "1-0E");
  ASSERT_TRUE(sesja);
  // One case: the failure to inject, the call that meets it, and the only dialog expected.
  struct Przypadek {
    SymulatorKsef::Usterka usterka;
    // Tells whether the call gave a value. The lambdas hold the session by reference, which is
    // sound because they run inside this test.
    std::function<bool()> wywolanie;
    std::string komunikat;
  };
  // The stars in the paths stand for references. The 429 is told as a request limit, without the
  // usual error frame. The 400 keeps the frame, and its last line is the detail supplied here.
  const std::vector<Przypadek> p = {
      {{.rodzaj = "429", .metoda = "GET", .sciezka = "/v2/sessions/*/invoices/*/upo", .retryAfter = 1},
       [&] { return klient()->GetUpo(*sesja, "EE-1").has_value(); },
       "Osiągnięto maksymalny limit Wefo żądań pobrania UPO (10 żądań/sekundę, 120 żądań/min, 1200 żądań/godzinę). Spróbuj ponownie za "
       "kilka minut."},
      {{.rodzaj = "400", .metoda = "GET", .sciezka = "/v2/sessions/*/invoices", .kod = 21173, .szczegoly = {"Brak sesji."}},
       [&] { return klient()->GetSessionInvoices(*sesja).has_value(); },
       kRamkaBledu + "\"GetSessionInvoices\":\r\nBrak sesji o wskazanym numerze referencyjnym.\r\nBrak sesji."},
  };
  // The user's view: the system's descriptions without the request's header.
  Diagnostyka::wlacz(false);
  for (const auto& c : p) {
    dialogi_.wyczysc();
    sym().dodajUsterke(c.usterka);
    EXPECT_FALSE(c.wywolanie());
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{c.komunikat});
    // Five seconds exceed the one-second retry time of the 429 case. The value is assigned, not
    // added, so the second pass leaves it at five.
    przesuniecie() = std::chrono::seconds(5);
  }
  // A receipt the system does not have: nothing, and no word but the system's.
  dialogi_.wyczysc();
  EXPECT_FALSE(klient()->GetUpo(*sesja, "EE-1"));
  // Only the number of dialogs is checked here, not the wording.
  EXPECT_EQ(dialogi_.pokazane().size(), 1u);
}

// Reads a day's invoices in pages of ten and checks their order and the number of requests.
TEST_P(Sesje, ZapytanieOMetadaneStronami) {
  ASSERT_TRUE(zaloguj());
  // Cost invoices: issued to the company by another seller.
  std::vector<std::string> numery;
  // The company is the buyer here, which is the side that "Subject2" asks for. The returned Wefo
  // numbers are kept to recognise these invoices in the result.
  for (int i = 1; i <= 25; ++i) numery.push_back(sym().dodajFakture(fakturaSesji(kNabywca, numer(i), "2026-11-20", Nip)));
  wefo2::BibliotekaWefo2::instancja().ustawienia().stronaZapytania = 10;
  // Cleared after the preparation, so that the requests counted below are the query's own.
  sym().wyczyscZadania();
  auto lista = klient()->QueryInvoicesMetadata("Subject2", Data(2026, 11, 20), Data(2026, 11, 20));
  ASSERT_TRUE(lista) << dialogi_.ostatni();
  std::vector<std::string> nasze;
  // The simulator may hold invoices of earlier runs for the same day, so the list is narrowed to
  // the ones added here.
  for (const auto& s : *lista)
    if (std::find(numery.begin(), numery.end(), s->cWefoNumber) != numery.end()) {
      nasze.push_back(s->cWefoNumber);
      EXPECT_EQ(s->cSchemaVersion, "1-0E");
      // A SHA-256 hash has 32 bytes, which is 44 characters in Base64.
      EXPECT_EQ(s->cInvoiceHash.size(), 44u);
    }
  // Comparing whole vectors also catches an invoice lost, repeated or moved at a page boundary.
  EXPECT_EQ(nasze, numery);
  // Pages are the count divided by ten, rounded up, plus one request when the last page is full,
  // since a full page does not show that it is the last. 25 invoices take 3 requests, 30 take 4,
  // and an empty day takes 1.
  EXPECT_EQ(zadania("POST", "/v2/invoices/query/metadata"), static_cast<int>((lista->size() + 9) / 10 + (lista->size() % 10 == 0)));
  // A day with nothing gives an empty list, not nothing.
  auto pusta = klient()->QueryInvoicesMetadata("Subject2", Data(2026, 6, 1), Data(2026, 6, 1));
  // An absent value would mean a failed query, so it is told apart from the empty list first.
  ASSERT_TRUE(pusta);
  EXPECT_TRUE(pusta->empty());
}

// Exports a day's invoices twice, first with a package part altered, then undisturbed, and watches
// both the data folder and the temporary one.
TEST_P(Sesje, EksportDoFolderuDanychICzescZmienionaOdrzucona) {
  ASSERT_TRUE(zaloguj());
  std::vector<std::string> numery;
  for (int i = 1; i <= 3; ++i) numery.push_back(sym().dodajFakture(fakturaSesji(kNabywca, numer(i), "2026-10-07", Nip)));
  const fs::path folder = Host().KatalogDanych() / "Wefo";
  const size_t tymczasowe = plikowTymczasowych();

  // A part changed on the way is refused before anything is unpacked.
  sym().dodajUsterke({.rodzaj = "http", .metoda = "GET", .sciezka = "/pobierz/*", .status = 200, .tresc = "zmieniona"});
  EXPECT_FALSE(klient()->InvoicesExport("Subject2", Data(2026, 10, 7), Data(2026, 10, 7)));
  // The altered part arrives with status 200, so only the comparison of hashes can reject it. The
  // dialog names DownloadInvoicesExport, the step that failed inside the export.
  EXPECT_EQ(dialogi_.ostatni(), kRamkaBledu +
                                    "\"DownloadInvoicesExport\":Nieobsługiwany wyjątek\r\nCzęść 1 paczki faktur nie zgadza się ze skrótem "
                                    "podanym przez system Wefo. Paczka została odrzucona.");
  EXPECT_FALSE(fs::exists(folder / "_metadata.json"));
  // The refused download must clean up after itself too.
  EXPECT_EQ(plikowTymczasowych(), tymczasowe);

  dialogi_.wyczysc();
  // The same query is repeated, showing that a refused package does not stand in the way of the
  // next export.
  auto lista = klient()->InvoicesExport("Subject2", Data(2026, 10, 7), Data(2026, 10, 7));
  ASSERT_TRUE(lista) << dialogi_.ostatni();
  EXPECT_TRUE(dialogi_.pokazane().empty()) << dialogi_.ostatni();
  EXPECT_TRUE(fs::exists(folder / "_metadata.json"));
  for (const auto& n : numery) {
    // Membership is checked rather than equality, because the day may hold invoices from earlier
    // runs.
    EXPECT_TRUE(std::any_of(lista->begin(), lista->end(), [&](const auto& s) { return s->cWefoNumber == n; })) << n;
    EXPECT_TRUE(fs::exists(folder / (n + ".xml"))) << n;
  }
  EXPECT_EQ(plikowTymczasowych(), tymczasowe);
  // One invoice alone, by its number.
  auto xml = klient()->GetInvoice(numery[0]);
  ASSERT_TRUE(xml);
  EXPECT_NE(xml->find(numer(1)), std::string::npos);
  EXPECT_EQ(plikowTymczasowych(), tymczasowe);
}

// ---------------------------------------------------------------- links

struct Para {
  // Certificate and password-protected key as PEM text, with the key object itself for checking
  // signatures. The struct does not free the key; whoever created it does.
  std::string certPem, kluczPem;
  EVP_PKEY* klucz;
};

// Makes a self-signed certificate for the given key and encrypts the key with the password.
Para para(EVP_PKEY* k, const std::string& haslo) {
  X509* x = X509_new();
  BIGNUM* bn = nullptr;
  // The serial number reappears in the certificate link in this same hex form, with its leading
  // zero; change both together.
  BN_hex2bn(&bn, "01F20A5D352AE590");
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x));
  BN_free(bn);
  // Valid from an hour ago until a day from now.
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 86400);
  X509_set_pubkey(x, k);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Offline"), -1, -1, 0);
  // The issuer is copied from the subject, so the subject must be filled in before this, and
  // signing comes last because it covers all the fields.
  X509_set_issuer_name(x, X509_get_subject_name(x));
  X509_sign(x, k, EVP_sha256());
  // Runs a PEM writer against a memory buffer. The data pointer belongs to the buffer, so the text
  // is copied before the buffer is freed.
  auto pem = [](auto pisz) {
    BIO* b = BIO_new(BIO_s_mem());
    pisz(b);
    char* d = nullptr;
    long l = BIO_get_mem_data(b, &d);
    std::string w(d, static_cast<size_t>(l));
    BIO_free(b);
    return w;
  };
  Para p;
  p.certPem = pem([&](BIO* b) { PEM_write_bio_X509(b, x); });
  p.kluczPem = pem([&](BIO* b) {
    // The length is in bytes, not letters: "tajne hasło" has 11 letters but 12 bytes in UTF-8.
    PEM_write_bio_PrivateKey(b, k, EVP_aes_256_cbc(), reinterpret_cast<const unsigned char*>(haslo.data()), static_cast<int>(haslo.size()),
                             nullptr, nullptr);
  });
  p.klucz = k;
  X509_free(x);
  return p;
}

// Checks a signature over the text with the key itself. The signature is taken by value because
// the elliptic curve branch rewrites it.
bool sprawdzPodpis(EVP_PKEY* k, const std::string& dane, std::string podpis) {
  EVP_MD_CTX* c = EVP_MD_CTX_new();
  EVP_PKEY_CTX* pc = nullptr;
  EVP_DigestVerifyInit(c, &pc, EVP_sha256(), nullptr, k);
  // The padding settings must match those used in signing: PSS with a 32-byte salt and SHA-256.
  // They can be set only after the initialisation above, which fills in pc; pc belongs to c and is
  // not freed separately.
  if (EVP_PKEY_is_a(k, "RSA")) {
    EVP_PKEY_CTX_set_rsa_padding(pc, RSA_PKCS1_PSS_PADDING);
    EVP_PKEY_CTX_set_rsa_pss_saltlen(pc, 32);
    EVP_PKEY_CTX_set_rsa_mgf1_md(pc, EVP_sha256());
  } else {
    // r||s back to DER for the check.
    if (podpis.size() != 64) return false;
    ECDSA_SIG* s = ECDSA_SIG_new();
    // The signature is r and s, 32 bytes each. Both numbers pass into the ownership of s, so
    // freeing s frees them.
    ECDSA_SIG_set0(s, BN_bin2bn(reinterpret_cast<const unsigned char*>(podpis.data()), 32, nullptr),
                   BN_bin2bn(reinterpret_cast<const unsigned char*>(podpis.data()) + 32, 32, nullptr));
    unsigned char* der = nullptr;
    // Given a null pointer, the encoder allocates the buffer itself, hence the OPENSSL_free below.
    int n = i2d_ECDSA_SIG(s, &der);
    podpis.assign(reinterpret_cast<char*>(der), static_cast<size_t>(n));
    OPENSSL_free(der);
    ECDSA_SIG_free(s);
  }
  // Only 1 means a valid signature; errors may be negative, so the result cannot be taken as a
  // plain truth value.
  bool ok = EVP_DigestVerify(c, reinterpret_cast<const unsigned char*>(podpis.data()), podpis.size(),
                             reinterpret_cast<const unsigned char*>(dane.data()), dane.size()) == 1;
  EVP_MD_CTX_free(c);
  return ok;
}

TEST_P(Sesje, LinkiJakWDokumentacji) {
  // The documentation's hash, given as the invoice hash is kept: standard Base64.
  const std::string skrot = "UtQp9Gpc51y+u3xApZjIjgkpZ01js+J8KflSPW8WzIE=";
  // The links take their host from the company's environment, so it is set before any link is
  // built.
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO_SRO", Wartosc(HostTestuWefo)));
  // In the link the hash uses the URL alphabet: "+" becomes "-" and the closing "=" is dropped,
  // leaving 43 characters. The date is written day first.
  EXPECT_EQ(klient()->BuildInvoiceVerificationUrl(skrot, Data(2026, 2, 1), "1111111111"),
            "https://qr-test.ksef.mf.gov.pl/invoice/1111111111/01-02-2026/UtQp9Gpc51y-u3xApZjIjgkpZ01js-J8KflSPW8WzIE");
  // Without the seller's NIP the company is the seller.
  EXPECT_EQ(klient()->BuildInvoiceVerificationUrl(skrot, Data(2026, 3, 9)),
            "https://qr-test.ksef.mf.gov.pl/invoice/5260250995/09-03-2026/UtQp9Gpc51y-u3xApZjIjgkpZ01js-J8KflSPW8WzIE");
  EXPECT_EQ(wefo2::HostKodowQr(HostDemoWefo), "qr-demo.ksef.mf.gov.pl");
  EXPECT_EQ(wefo2::HostKodowQr(HostProdukcjiWefo), "qr.ksef.mf.gov.pl");

  const std::string haslo = "tajne hasło";
  // Both kinds of key are tried, since their signatures differ in form: RSA with PSS, and r and s
  // joined for P-256.
  for (EVP_PKEY* k : {EVP_RSA_gen(2048), EVP_EC_gen("P-256")}) {
    Para p = para(k, haslo);
    // The second pass overwrites these files, so after the loop they hold the P-256 pair, which
    // the wrong password check uses.
    const std::string cert = zapisz("offline.crt", p.certPem), klucz = zapisz("offline.key", p.kluczPem);
    // Self-billing: the seller is the partner, the company its context.
    const std::string link = klient()->BuildCertificateVerificationUrl(skrot, cert, klucz, haslo, "1111111111");
    const std::string podstawa = "qr-test.ksef.mf.gov.pl/certificate/Nip/5260250995/1111111111/01F20A5D352AE590/UtQp9Gpc51y-u3xApZjIjgkpZ01js-J8KflSPW8WzIE";
    ASSERT_EQ(link.rfind("https://" + podstawa + "/", 0), 0u) << link << dialogi_.ostatni();
    std::string podpis = link.substr(podstawa.size() + 9);
    // Turns the URL alphabet back into standard Base64, then the padding is restored. A 64-byte
    // signature is 86 characters in the link and needs two "=" to reach 88.
    for (auto& c : podpis) c = c == '-' ? '+' : c == '_' ? '/' : c;
    while (podpis.size() % 4) podpis += '=';
    auto b = krypto::ZBase64(podpis);
    ASSERT_TRUE(b);
    EXPECT_TRUE(sprawdzPodpis(p.klucz, podstawa, *b));
    EVP_PKEY_free(k);
  }
  EXPECT_EQ(log().find(haslo), std::string::npos);
  // The mask shows that the call was logged with the password replaced, not merely left out of the
  // log.
  EXPECT_NE(log().find("\"***\""), std::string::npos);

  // A wrong password is told, and gives no link.
  dialogi_.wyczysc();
  EXPECT_EQ(klient()->BuildCertificateVerificationUrl(skrot, (f_ / "offline.crt").string(), (f_ / "offline.key").string(), "złe"), "");
  EXPECT_EQ(dialogi_.ostatni(), kRamkaBledu +
                                    "\"BuildCertificateVerificationUrl\":Nieobsługiwany wyjątek\r\nNie można odczytać klucza prywatnego: błędne "
                                    "hasło albo plik nie zawiera klucza.");
}

NA_MAGAZYNIE_SQL(Sesje);

// ---------------------------------------------------------------- the command-line host

class PoleceniaFaktur : public Sesje {
 protected:
  // Adds the fixture's root folder to the arguments, so that the command works on the same data
  // and settings as the test.
  wsparcie::Wynik uruchom(std::vector<std::string> a, const std::string& wejscie = "") {
    a.push_back("--katalog");
    a.push_back(Host().KatalogKorzenia().string());
    return wsparcie::uruchom(a, wejscie);
  }
  static std::string tokenem(const std::string& token) { return "nacisnij Token\nwpisz Token " + token + "\nnacisnij OK\n"; }
};

// Each command signs in with the steps it is given and ends its session
// when its work is done: nothing in a later command could use it.
TEST_P(PoleceniaFaktur, WyslijUpoIPobierz) {
  // Two different invoices go in one command, and so in one session.
  const std::string a = zapisz("a.xml", fakturaSesji(Nip, numer(1))), b = zapisz("b.xml", fakturaSesji(Nip, numer(2)));
  const std::string token = sym().wydajToken(Nip);
  auto w = uruchom({"wefo", "wyslij", a, b}, tokenem(token));
  EXPECT_EQ(w.kod, 0) << w.err << dialogi_.ostatni();
  auto odebrane = sym().faktury();
  ASSERT_GE(odebrane.size(), 2u);
  // The simulator's list may begin with invoices of other tests, so the last two are taken, in the
  // order sent. The size check above keeps the subtraction from wrapping round.
  const auto f1 = odebrane[odebrane.size() - 2];
  const auto f2 = odebrane.back();
  const std::string sesja = f1.numerSesji;
  EXPECT_EQ(w.out, "Sesja: " + sesja + "\n" + a + ": " + f1.numerReferencyjny + ", 200 Sukces, numer Wefo " + f1.numerKsef + "\n" + b + ": " +
                       f2.numerReferencyjny + ", 200 Sukces, numer Wefo " + f2.numerKsef + "\n");

  EXPECT_EQ(zadania("DELETE", "/v2/auth/sessions/current"), 1);

  // The same file again: the system's refusal names the number it already has.
  w = uruchom({"wefo", "wyslij", a}, tokenem(token));
  EXPECT_EQ(w.kod, 1);
  const auto d = sym().faktury().back();
  // The refused copy is recorded by the simulator too, with its own session and reference; only
  // the number quoted is the first invoice's.
  EXPECT_EQ(w.out, "Sesja: " + d.numerSesji + "\n" + a + ": " + d.numerReferencyjny + ", 440 Duplikat faktury\nFaktura ma już numer Wefo: " +
                       f1.numerKsef + "\n");

  // The receipts are asked for signed in, as every call is.
  const fs::path wefo = Host().KatalogDanych() / "Wefo";
  w = uruchom({"wefo", "upo", sesja}, tokenem(token));
  EXPECT_EQ(w.kod, 0) << w.err << dialogi_.ostatni();
  EXPECT_EQ(w.out, "Sesja " + sesja + ": 200 Sesja interaktywna przetworzona pomyślnie\nUPO faktury " + f1.numerKsef + ": " +
                       (wefo / ("UPO_" + f1.numerKsef + ".xml")).string() + "\nUPO faktury " + f2.numerKsef + ": " +
                       (wefo / ("UPO_" + f2.numerKsef + ".xml")).string() + "\n");
  EXPECT_TRUE(fs::exists(wefo / ("UPO_" + f2.numerKsef + ".xml")));
  // The count runs through the whole test: one ended session for each of the three commands that
  // signed in.
  EXPECT_EQ(zadania("DELETE", "/v2/auth/sessions/current"), 3);
  // Without the sign-in's steps the command says why it did nothing.
  w = uruchom({"wefo", "upo", sesja});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.out, "Okno „Uwierzytelnianie” zamknięto bez zatwierdzenia: na wejściu zabrakło jego kroków.\n");

  // Cost invoices of a day, into the data folder.
  const std::string k1 = sym().dodajFakture(fakturaSesji(kNabywca, numer(3), "2026-09-15", Nip));
  w = uruchom({"wefo", "pobierz", "--od", "15.09.2026", "--do", "15.09.2026"}, tokenem(token));
  EXPECT_EQ(w.kod, 0) << w.err << dialogi_.ostatni();
  // Looked for within the output, since other invoices of that day may be listed as well. No kind
  // was given, and an invoice bought by the company is found, so purchases are the default.
  EXPECT_NE(w.out.find(k1 + ": " + (wefo / (k1 + ".xml")).string() + "\n"), std::string::npos) << w.out;
  EXPECT_TRUE(fs::exists(wefo / (k1 + ".xml")));
}

// 500 and 550 are the system's last word on an invoice, as 2xx and 4xx are:
// the command reports them after one poll instead of waiting on.
TEST_P(PoleceniaFaktur, Status500I550KonczyOczekiwanie) {
  const std::string token = sym().wydajToken(Nip);
  // The 550 comes with a second line of explanation; the 500 is told as an unknown error with its
  // code repeated.
  const std::vector<std::pair<int, std::string>> p = {
      {550, "550 Operacja została anulowana przez system\nPrzetwarzanie zostało przerwane z przyczyn wewnętrznych systemu. Spróbuj ponownie"},
      {500, "500 Nieznany błąd (500)"},
  };
  int i = 0;
  for (const auto& [kod, opis] : p) {
    SCOPED_TRACE(kod);
    // Each pass takes a new number, otherwise the second file could be refused as a duplicate.
    const std::string plik = zapisz("s" + std::to_string(kod) + ".xml", fakturaSesji(Nip, numer(++i)));
    sym().dodajUsterke({.rodzaj = "status-faktury", .kod = kod});
    sym().wyczyscZadania();
    auto w = uruchom({"wefo", "wyslij", plik}, tokenem(token));
    EXPECT_EQ(w.kod, 1);
    const auto f = sym().faktury().back();
    EXPECT_EQ(w.out, "Sesja: " + f.numerSesji + "\n" + plik + ": " + f.numerReferencyjny + ", " + opis + "\n");
    // The closing slash in the prefix limits the count to queries about a single invoice, leaving
    // out the session's list.
    EXPECT_EQ(zadania("GET", "/v2/sessions/" + f.numerSesji + "/invoices/"), 1);
  }
}

// The system refuses an invoice of another seller with 410 and says no
// more; the user is told why from the invoice and the session: whose NIP
// the invoice names as its seller, in whose name the session is open.
TEST_P(PoleceniaFaktur, Odmowa410MowiDlaczego) {
  // The seller is not the company the session is opened for, which is what the 410 is about.
  const std::string plik = zapisz("obca.xml", fakturaSesji(kNabywca, numer(1)));
  auto w = uruchom({"wefo", "wyslij", plik}, tokenem(sym().wydajToken(Nip)));
  EXPECT_EQ(w.kod, 1);
  const auto f = sym().faktury().back();
  EXPECT_EQ(f.kod, 410);
  EXPECT_EQ(w.out, "Sesja: " + f.numerSesji + "\n" + plik + ": " + f.numerReferencyjny +
                       ", 410 Nieprawidłowy zakres uprawnień: sprzedawcą na fakturze jest NIP " + kNabywca +
                       ", a sesja Wefo jest otwarta w imieniu NIP " + Nip +
                       ". Fakturę wysyła się do Wefo w imieniu jej sprzedawcy (przy samofakturowaniu – nabywcy): sprawdź NIP sprzedawcy na "
                       "fakturze albo zaloguj się w imieniu sprzedawcy.\n");
}

// A seller outside VAT sends no file with a line taxed at a rate, whoever
// wrote it: refused in the invoice form's words, naming the file, before
// anything goes to the system.
TEST_P(PoleceniaFaktur, SprzedawcaPozaVatNieWysylaPlikuZeStawkaZPodatkiem) {
  // The line number, name and 23% rate in the expected message come from the single line of the
  // sample invoice.
  const std::string plik = zapisz("vat.xml", fakturaSesji(Nip, numer(1)));
  ASSERT_TRUE(BiezacaFirma());
  ASSERT_TRUE(BiezacaFirma()->zapisz("VAT", Wartosc(false)));
  // Cleared before the token is issued: issuing it leaves no recorded request, so the empty record
  // at the end speaks for the command alone.
  sym().wyczyscZadania();
  auto w = uruchom({"wefo", "wyslij", plik}, tokenem(sym().wydajToken(Nip)));
  EXPECT_EQ(w.kod, 1);
  // The refusal goes to the error stream, even though the sign-in steps were supplied.
  EXPECT_EQ(w.err, "Plik \"" + plik +
                       "\" nie zostanie wysłany do Wefo. Pozycja 1 (Usługa) ma stawkę VAT 23%, a firma nie jest podatnikiem VAT (zwolnienie "
                       "podmiotowe, art. 113 ustawy o VAT): sprzedaż wystawia się bez podatku, ze stawką zw (albo np, gdy dostawa jest poza "
                       "krajem).\n");
  EXPECT_TRUE(sym().zadania().empty());
}

// No sign-in steps are supplied: each of these calls must fail on its arguments or its file before
// a sign-in dialog is needed.
TEST_P(PoleceniaFaktur, BledneWywolania) {
  // Well-formed XML with a root that is no invoice, so it is the schema check and not the parser
  // that refuses it.
  const std::string inny = zapisz("inny.xml", "<?xml version=\"1.0\"?><Dokument/>");
  struct Przypadek {
    std::vector<std::string> args;
    std::string blad;
  };
  const std::vector<Przypadek> p = {
      {{"wefo", "wyslij", (f_ / "brak.xml").string()}, "Nie ma pliku faktury \"" + (f_ / "brak.xml").string() + "\".\n"},
      {{"wefo", "wyslij", inny}, "Plik \"" + inny + "\" nie jest fakturą ustrukturyzowaną w znanym schemacie.\n"},
      {{"wefo", "pobierz", "--od", "15.09.2026", "--do", "14.09.2026"}, "Data końcowa 14.09.2026 jest wcześniejsza niż początkowa 15.09.2026.\n"},
      {{"wefo", "pobierz", "--od", "15.09.2026", "--do", "15.09.2026", "--rodzaj", "koszty"},
       "Podaj rodzaj faktur: zakup albo sprzedaz, podano: \"koszty\".\n"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.args.back());
    auto w = uruchom(c.args);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, c.blad);
  }
  // Checked once after the loop, so it covers all the cases together.
  EXPECT_TRUE(sym().zadania().empty());
}

// The derived suite needs its own instantiation; the one for Sesje does not run the tests defined
// on this class.
NA_MAGAZYNIE_SQL(PoleceniaFaktur);

}  // namespace
