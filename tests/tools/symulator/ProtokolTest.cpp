// Protocol tests: each endpoint of the simulator answers with the status codes and JSON
// shapes of the published API description, driven by a minimal client over HTTP.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/x509.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <set>

#include "KlientTestowy.h"
#include "Narzedzia.h"
#include "XmlKsef.h"

using namespace ksefsym;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const std::string kNip = "5265877635";
const std::string kNabywca = "1234563218";
const std::string kInny = "9512381607";

const Schematy& schematy() {
  przygotujXmlTestow();
  static Schematy s(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "dane" / "ksef-symulator");
  return s;
}

bool numerReferencyjnyTypu(const json& n, const std::string& typ) {
  return n.is_string() && poprawnyNumerReferencyjny(n.get<std::string>()) && n.get<std::string>().substr(9, 2) == typ;
}

bool data(const json& d) { return d.is_string() && zIso(d.get<std::string>()).has_value(); }

class Protokol : public ::testing::Test {
 protected:
  void SetUp() override { przygotujXmlTestow(); }

  // An online session with one invoice sent; gives the session and the invoice's status.
  std::pair<KlientKsef::Sesja, json> jednaFaktura(const std::string& dostep, const std::string& numer) {
    auto s = k.otworzOnline(dostep);
    const Odpowiedz o = k.wyslij(dostep, s, fakturaFa3(kNip, numer, kNabywca));
    EXPECT_EQ(o.status, 202) << o.tresc;
    return {s, k.stanFaktury(dostep, s.numer, o.j()["referenceNumber"])};
  }

  SymulatorKsef sym;
  KlientKsef k{sym};
};

}  // namespace

TEST_F(Protokol, KluczePubliczneIWyzwanie) {
  const Odpowiedz o = k.get("/security/public-key-certificates");
  ASSERT_EQ(o.status, 200);
  EXPECT_EQ(o.typ, "application/json");
  std::set<std::string> uzycia;
  for (const json& c : o.j()) {
    const std::string der = *zBase64(c["certificate"].get<std::string>());
    const auto* p = reinterpret_cast<const unsigned char*>(der.data());
    X509* x = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    ASSERT_NE(x, nullptr);
    unsigned char* spki = nullptr;
    const int dl = i2d_PUBKEY(X509_get0_pubkey(x), &spki);
    EXPECT_EQ(c["publicKeyId"], base64(sha256(std::string(reinterpret_cast<char*>(spki), static_cast<std::size_t>(dl)))));
    OPENSSL_free(spki);
    X509_free(x);
    EXPECT_EQ(c["certificateId"], base64(sha256(der)));
    EXPECT_LT(*zIso(c["validFrom"].get<std::string>()), *zIso(c["validTo"].get<std::string>()));
    for (const json& u : c["usage"]) uzycia.insert(u);
  }
  EXPECT_EQ(uzycia, (std::set<std::string>{"KsefTokenEncryption", "SymmetricKeyEncryption"}));

  const Odpowiedz w = k.post("/auth/challenge", json());
  ASSERT_EQ(w.status, 200);
  const json j = w.j();
  EXPECT_TRUE(numerReferencyjnyTypu(j["challenge"], "CR")) << j;
  EXPECT_EQ(zIso(j["timestamp"].get<std::string>()), j["timestampMs"].get<std::int64_t>());
  EXPECT_EQ(j["clientIp"], "127.0.0.1");
}

TEST_F(Protokol, LogowanieTokenemOdbiorOdswiezenieIUniewaznienie) {
  const auto l = k.zalogujTokenem(kNip, sym.wydajToken(kNip));
  EXPECT_TRUE(numerReferencyjnyTypu(l.numer, "AU"));
  EXPECT_EQ(l.stan["status"], (json{{"code", 200}, {"description", "Uwierzytelnianie zakończone sukcesem"}}));
  EXPECT_EQ(l.stan["authenticationMethod"], "Token");
  EXPECT_EQ(l.stan["authenticationMethodInfo"]["category"], "Token");
  EXPECT_TRUE(data(l.stan["startDate"]));
  EXPECT_EQ(l.stan["isTokenRedeemed"], false);

  const Odpowiedz r = k.post("/auth/token/redeem", json(), l.tokenOperacji);
  ASSERT_EQ(r.status, 200) << r.tresc;
  const std::string dostep = r.j()["accessToken"]["token"], odswiezajacy = r.j()["refreshToken"]["token"];
  EXPECT_TRUE(data(r.j()["accessToken"]["validUntil"]));
  EXPECT_TRUE(data(r.j()["refreshToken"]["validUntil"]));
  // Tokens are given once.
  const Odpowiedz r2 = k.post("/auth/token/redeem", json(), l.tokenOperacji);
  ASSERT_EQ(r2.status, 400);
  EXPECT_EQ(blad(r2).kod, 21301);
  EXPECT_EQ(blad(r2).opis, "Brak autoryzacji.");
  EXPECT_THAT(blad(r2).szczegoly,
              ElementsAre("Tokeny dla operacji uwierzytelniania " + l.numer + " zostały już pobrane."));
  EXPECT_EQ(k.get("/auth/" + l.numer, l.tokenOperacji).j()["isTokenRedeemed"], true);

  const Odpowiedz o = k.post("/auth/token/refresh", json(), odswiezajacy);
  ASSERT_EQ(o.status, 200) << o.tresc;
  const std::string nowy = o.j()["accessToken"]["token"];
  EXPECT_NE(nowy, dostep);
  EXPECT_EQ(k.get("/sessions?sessionType=Online", nowy).status, 200);
  EXPECT_EQ(k.post("/auth/token/refresh", json(), dostep).status, 401);

  const json sesje = k.get("/auth/sessions", dostep).j();
  ASSERT_EQ(sesje["items"].size(), 1u);
  EXPECT_EQ(sesje["items"][0]["referenceNumber"], l.numer);
  EXPECT_EQ(sesje["items"][0]["isCurrent"], true);
  EXPECT_EQ(sesje["items"][0]["isTokenRedeemed"], true);
  EXPECT_TRUE(sesje["continuationToken"].is_null());

  EXPECT_EQ(k.del("/auth/sessions/current", dostep).status, 204);
  const Odpowiedz po = k.post("/auth/token/refresh", json(), odswiezajacy);
  ASSERT_EQ(po.status, 400);
  EXPECT_EQ(blad(po).kod, 21301);
  EXPECT_THAT(blad(po).szczegoly,
              ElementsAre("Status uwierzytelniania (425) nie pozwala na odświeżenie tokenu dostępowego."));
  // An access token already given stays valid until it expires.
  EXPECT_EQ(k.get("/sessions?sessionType=Online", dostep).status, 200);
}

TEST_F(Protokol, LogowanieTokenemOdmowy) {
  struct Przypadek {
    std::string nazwa, token;
    bool zlyCzas;
    int kod;
    std::string szczegol;
  } przypadki[] = {
      {"zły czas", sym.wydajToken(kNip), true, 450, "Nieprawidłowy czas tokena"},
      {"nieznany token", "20260101-EC-0000000000-0000000000-00|nip-" + kNip + "|00", false, 450, "Nieprawidłowy token"},
      {"token innego kontekstu", sym.wydajToken(kInny), false, 415, "Brak przypisanych uprawnień"},
  };
  for (const auto& p : przypadki) {
    const auto l = k.zalogujTokenem(kNip, p.token, p.zlyCzas);
    EXPECT_EQ(l.stan["status"]["code"], p.kod) << p.nazwa;
    EXPECT_EQ(l.stan["status"]["details"], json::array({p.szczegol})) << p.nazwa;
    const Odpowiedz r = k.post("/auth/token/redeem", json(), l.tokenOperacji);
    ASSERT_EQ(r.status, 400);
    EXPECT_THAT(blad(r).szczegoly, ElementsAre("Status uwierzytelniania (" + std::to_string(p.kod) +
                                               ") nie pozwala na pobranie tokenów."));
  }

  const json c = k.post("/auth/challenge", json()).j();
  const json cert = k.certyfikat("KsefTokenEncryption");
  auto wniosek = [&](const json& kontekst, const std::string& klucz) {
    return json{{"challenge", c["challenge"]},
                {"contextIdentifier", kontekst},
                {"encryptedToken", base64(k.szyfrujRsa(cert["certificate"], sym.wydajToken(kNip) + "|" +
                                                                                 std::to_string(c["timestampMs"].get<std::int64_t>())))},
                {"publicKeyId", klucz}};
  };
  const json nip = {{"type", "Nip"}, {"value", kNip}};
  const std::string obcyKlucz = base64(sha256("obcy"));
  struct Odmowa {
    json cialo;
    int kod;
    std::string opis, szczegol;
  } odmowy[] = {
      {wniosek(nip, obcyKlucz), 21470, "Przesłany identyfikator klucza jest nieznany lub wskazuje na wycofany klucz.",
       "Klucz o identyfikatorze " + obcyKlucz + " nie jest wspierany."},
      {wniosek({{"type", "InternalId"}, {"value", kNip + "-00001"}}, cert["publicKeyId"]), 21405,
       "Błąd walidacji danych wejściowych.", "Symulator obsługuje wyłącznie kontekst Nip."},
      {json{{"challenge", c["challenge"]}}, 21405, "Błąd walidacji danych wejściowych.",
       "Pole 'contextIdentifier' jest wymagane."},
      {json{{"challenge", "20260101-CR-0000000000-0000000000-00"},
            {"contextIdentifier", nip},
            {"encryptedToken", "AAAA"}},
       21111, "Nieprawidłowe wyzwanie autoryzacyjne.", ""},
  };
  for (const auto& p : odmowy) {
    const Odpowiedz r = k.post("/auth/ksef-token", p.cialo);
    ASSERT_EQ(r.status, 400) << p.cialo;
    const Blad b = blad(r);
    EXPECT_EQ(b.kod, p.kod);
    EXPECT_EQ(b.opis, p.opis);
    if (!p.szczegol.empty()) {
      EXPECT_THAT(b.szczegoly, ElementsAre(p.szczegol));
    }
  }
  // A challenge serves one sign-in.
  EXPECT_EQ(k.post("/auth/ksef-token", wniosek(nip, cert["publicKeyId"])).status, 202);
  EXPECT_EQ(blad(k.post("/auth/ksef-token", wniosek(nip, cert["publicKeyId"]))).kod, 21111);

  json zlyTyp = wniosek(nip, cert["publicKeyId"]);
  zlyTyp["contextIdentifier"]["value"] = 5265877635LL;
  EXPECT_THAT(blad(k.post("/auth/ksef-token", zlyTyp)).szczegoly, ElementsAre("Pole 'value' ma nieprawidłowy typ."));
  const Odpowiedz zlyJson = k.postTekst("/auth/ksef-token", "{nie json", "application/json");
  EXPECT_THAT(blad(zlyJson).szczegoly, ElementsAre("Treść żądania nie jest poprawnym dokumentem JSON."));
  // The same refusal as problem details when asked for.
  const Odpowiedz pd = k.post("/auth/ksef-token", json{{"challenge", "x"}}, "", {{"X-Error-Format", "problem-details"}});
  ASSERT_EQ(pd.status, 400);
  EXPECT_EQ(pd.typ, "application/problem+json");
  const json j = pd.j();
  EXPECT_EQ(j["title"], "Bad Request");
  EXPECT_EQ(j["status"], 400);
  EXPECT_EQ(j["instance"], "/v2/auth/ksef-token");
  EXPECT_EQ(j["errors"][0]["code"], 21405);
  EXPECT_EQ(j["errors"][0]["description"], "Błąd walidacji danych wejściowych.");
  EXPECT_TRUE(data(j["timestamp"]));
  EXPECT_TRUE(j["traceId"].is_string());
}

TEST_F(Protokol, LogowaniePodpisemXades) {
  const CertyfikatTestowy moj = certyfikatOsoby(kNip), obcy = certyfikatOsoby(kInny);
  auto zaloguj = [&](const CertyfikatTestowy& c, bool zepsuj = false) {
    const json ch = k.post("/auth/challenge", json()).j();
    std::string xml = podpisanyWniosek(ch["challenge"], kNip, c);
    if (zepsuj) xml.replace(xml.find("certificateSubject"), 18, "certificateFingerprint");
    return k.postTekst("/auth/xades-signature", xml, "application/xml");
  };
  const Odpowiedz o = zaloguj(moj);
  ASSERT_EQ(o.status, 202) << o.tresc;
  const std::string numer = o.j()["referenceNumber"], operacja = o.j()["authenticationToken"]["token"];
  const json stan = k.get("/auth/" + numer, operacja).j();
  EXPECT_EQ(stan["status"]["code"], 200);
  EXPECT_EQ(stan["authenticationMethod"], "QualifiedSignature");
  EXPECT_EQ(stan["authenticationMethodInfo"]["category"], "XadesSignature");
  EXPECT_EQ(k.post("/auth/token/redeem", json(), operacja).status, 200);

  const Odpowiedz cudzy = zaloguj(obcy);
  ASSERT_EQ(cudzy.status, 202);
  const json s2 = k.get("/auth/" + cudzy.j()["referenceNumber"].get<std::string>(),
                        cudzy.j()["authenticationToken"]["token"])
                      .j();
  EXPECT_EQ(s2["status"]["code"], 415);
  EXPECT_EQ(s2["status"]["details"], json::array({"Brak przypisanych uprawnień"}));

  const Odpowiedz zmieniony = zaloguj(moj, true);
  ASSERT_EQ(zmieniony.status, 400);
  EXPECT_EQ(blad(zmieniony).kod, 9101);
  EXPECT_THAT(blad(zmieniony).szczegoly, ElementsAre("Podpis nie jest prawidłowy."));
  // Another operation's token does not read this one.
  EXPECT_EQ(k.get("/auth/" + numer, cudzy.j()["authenticationToken"]["token"]).status, 400);
}

TEST_F(Protokol, DostepWymagaTokenaIUprawnien) {
  for (const std::string& token : {std::string(), std::string("zly")}) {
    const Odpowiedz o = k.get("/sessions?sessionType=Online", token);
    ASSERT_EQ(o.status, 401);
    EXPECT_EQ(o.typ, "application/problem+json");
    const json j = o.j();
    EXPECT_EQ(j["title"], "Unauthorized");
    EXPECT_EQ(j["status"], 401);
    EXPECT_TRUE(j["detail"].is_string());
    EXPECT_TRUE(data(j["timestamp"]));
  }
  const auto l = k.zalogujTokenem(kNip, sym.wydajToken(kNip, {"InvoiceRead"}));
  EXPECT_EQ(k.get("/sessions?sessionType=Online", l.tokenOperacji).status, 401);  // not an access token
  const std::string dostep = k.post("/auth/token/redeem", json(), l.tokenOperacji).j()["accessToken"]["token"];
  const Odpowiedz o = k.post("/sessions/online",
                             {{"formCode", {{"systemCode", "FA (3)"}, {"schemaVersion", "1-0E"}, {"value", "FA"}}},
                              {"encryption", k.noweSzyfrowanie().opis}},
                             dostep);
  ASSERT_EQ(o.status, 403);
  const json j = o.j();
  EXPECT_EQ(j["title"], "Forbidden");
  EXPECT_EQ(j["reasonCode"], "missing-permissions");
  EXPECT_EQ(j["security"]["requiredAnyOfPermissions"], json::array({"InvoiceWrite"}));
  EXPECT_EQ(j["security"]["presentPermissions"], json::array({"InvoiceRead"}));
  EXPECT_EQ(k.post("/invoices/query/metadata",
                   {{"subjectType", "Subject1"}, {"dateRange", {{"dateType", "Issue"}, {"from", dzis()}}}}, dostep)
                .status,
            200);
  // An access token past its time is refused.
  sym.ustawWaznoscTokenaDostepu(0);
  const std::string wygasly = k.tokeny(kNip).first;
  const Odpowiedz w = k.get("/sessions?sessionType=Online", wygasly);
  ASSERT_EQ(w.status, 401);
  EXPECT_EQ(w.j()["detail"], "Token dostępowy wygasł.");
}

// Sign in with a token, open, send an encrypted FA(3) invoice, close, fetch the receipts.
TEST_F(Protokol, SesjaInteraktywnaPelnyObieg) {
  const std::string dostep = k.tokeny(kNip).first;
  const auto s = k.otworzOnline(dostep);
  EXPECT_TRUE(numerReferencyjnyTypu(s.numer, "SO"));
  json stan = k.get("/sessions/" + s.numer, dostep).j();
  EXPECT_EQ(stan["status"], (json{{"code", 100}, {"description", "Sesja interaktywna otwarta"}}));

  const std::string xml = fakturaFa3(kNip, "FV/1/2026", kNabywca);
  const Odpowiedz w = k.wyslij(dostep, s, xml);
  ASSERT_EQ(w.status, 202) << w.tresc;
  const std::string numer = w.j()["referenceNumber"];
  EXPECT_TRUE(numerReferencyjnyTypu(numer, "EE"));
  const json f = k.stanFaktury(dostep, s.numer, numer);
  EXPECT_EQ(f["status"], (json{{"code", 200}, {"description", "Sukces"}}));
  EXPECT_EQ(f["ordinalNumber"], 1);
  EXPECT_EQ(f["invoiceNumber"], "FV/1/2026");
  EXPECT_EQ(f["invoiceHash"], base64(sha256(xml)));
  EXPECT_EQ(f["invoicingMode"], "Online");
  const std::string ksef = f["ksefNumber"];
  EXPECT_TRUE(poprawnyNumerKsef(ksef)) << ksef;
  EXPECT_EQ(ksef.substr(0, 20), kNip + "-" + dzis().erase(4, 1).erase(6, 1) + "-");
  EXPECT_TRUE(data(f["invoicingDate"]) && data(f["acquisitionDate"]) && data(f["permanentStorageDate"]));
  EXPECT_LT(*zIso(f["acquisitionDate"].get<std::string>()), *zIso(f["permanentStorageDate"].get<std::string>()));

  // The invoice's receipt: by link without a token, by its reference and by its number.
  const Odpowiedz u1 = k.adres("GET", f["upoDownloadUrl"]);
  ASSERT_EQ(u1.status, 200);
  EXPECT_EQ(u1.naglowek("x-ms-meta-hash"), base64(sha256(u1.tresc)));
  EXPECT_EQ(schematy().sprawdz(u1.tresc, Schematy::Rodzaj::Upo), std::vector<std::string>{});
  EXPECT_THAT(u1.tresc, HasSubstr("<NumerKSeFDokumentu>" + ksef + "</NumerKSeFDokumentu>"));
  EXPECT_THAT(u1.tresc, HasSubstr("<NumerReferencyjnySesji>" + s.numer + "</NumerReferencyjnySesji>"));
  EXPECT_THAT(u1.tresc, HasSubstr("<NumerReferencyjnyTokenaKSeF>"));
  EXPECT_EQ(k.get("/sessions/" + s.numer + "/invoices/" + numer + "/upo", dostep).tresc, u1.tresc);
  EXPECT_EQ(k.get("/sessions/" + s.numer + "/invoices/ksef/" + ksef + "/upo", dostep).tresc, u1.tresc);

  EXPECT_EQ(k.post("/sessions/online/" + s.numer + "/close", json(), dostep).status, 204);
  stan = k.get("/sessions/" + s.numer, dostep).j();
  EXPECT_EQ(stan["status"], (json{{"code", 200}, {"description", "Sesja interaktywna przetworzona pomyślnie"}}));
  EXPECT_EQ(stan["invoiceCount"], 1);
  EXPECT_EQ(stan["successfulInvoiceCount"], 1);
  EXPECT_EQ(stan["failedInvoiceCount"], 0);
  EXPECT_TRUE(data(stan["dateCreated"]) && data(stan["dateUpdated"]) && data(stan["validUntil"]));
  ASSERT_EQ(stan["upo"]["pages"].size(), 1u);
  const json strona = stan["upo"]["pages"][0];
  EXPECT_TRUE(numerReferencyjnyTypu(strona["referenceNumber"], "EU"));
  EXPECT_TRUE(data(strona["downloadUrlExpirationDate"]));
  const std::string url = strona["downloadUrl"];
  const Odpowiedz us = k.get(url.substr(url.find("/v2/") + 3), dostep);
  ASSERT_EQ(us.status, 200);
  EXPECT_EQ(schematy().sprawdz(us.tresc, Schematy::Rodzaj::Upo), std::vector<std::string>{});
  EXPECT_THAT(us.tresc, HasSubstr("<CalkowitaLiczbaDokumentow>1</CalkowitaLiczbaDokumentow>"));
  EXPECT_THAT(us.tresc, HasSubstr("<KodFormularza>FA (3)</KodFormularza>"));

  const json lista = k.get("/sessions/" + s.numer + "/invoices", dostep).j();
  ASSERT_EQ(lista["invoices"].size(), 1u);
  EXPECT_EQ(lista["invoices"][0]["ksefNumber"], ksef);
  EXPECT_TRUE(lista["continuationToken"].is_null());
  EXPECT_TRUE(k.get("/sessions/" + s.numer + "/invoices/failed", dostep).j()["invoices"].empty());

  const Odpowiedz zamknieta = k.wyslij(dostep, s, fakturaFa3(kNip, "FV/2/2026"));
  EXPECT_THAT(blad(zamknieta).szczegoly, ElementsAre("Status sesji 200 uniemożliwia wysyłkę faktur."));
  EXPECT_THAT(blad(k.post("/sessions/online/" + s.numer + "/close", json(), dostep)).szczegoly,
              ElementsAre("Status sesji 200 uniemożliwia jej zamknięcie."));

  // What the simulator received: the decrypted invoice, and requests without their tokens.
  const auto odebrane = sym.faktury();
  ASSERT_EQ(odebrane.size(), 1u);
  EXPECT_EQ(odebrane[0].xml, xml);
  EXPECT_EQ(odebrane[0].numerKsef, ksef);
  bool wyslanie = false;
  for (const auto& z : sym.zadania()) {
    EXPECT_THAT(z.tresc + z.odpowiedz, ::testing::Not(HasSubstr(dostep)));
    if (!wyslanie && z.metoda == "POST" && z.sciezka == "/v2/sessions/online/" + s.numer + "/invoices") {
      wyslanie = true;
      EXPECT_EQ(z.token, "dostepowy");
      EXPECT_EQ(z.status, 202);
      EXPECT_THAT(z.tresc, HasSubstr("encryptedInvoiceContent"));
    }
  }
  EXPECT_TRUE(wyslanie);
  bool tokeny = false;
  for (const auto& z : sym.zadania())
    if (z.sciezka == "/v2/auth/token/redeem" && z.status == 200) {
      tokeny = true;
      EXPECT_THAT(z.odpowiedz, HasSubstr(R"("accessToken":{"token":"***")"));
    }
  EXPECT_TRUE(tokeny);
}

TEST_F(Protokol, OdrzuceniaFakturWSesji) {
  const std::string dostep = k.tokeny(kNip).first;
  const auto s = k.otworzOnline(dostep);
  const std::string pierwsza = fakturaFa3(kNip, "FV/1");
  const json przyjeta = k.stanFaktury(dostep, s.numer, k.wyslij(dostep, s, pierwsza).j()["referenceNumber"]);
  ASSERT_EQ(przyjeta["status"]["code"], 200);

  std::string jutro = fakturaFa3(kNip, "FV/3", kNabywca, dataPolska(terazMs() + 86400000));
  std::string zlaKwota = fakturaFa3(kNip, "FV/4");
  zlaKwota.replace(zlaKwota.find("<P_15>134.34"), 12, "<P_15>sto");
  struct Przypadek {
    std::string nazwa, xml;
    int kod;
    std::string opis;
    std::vector<std::string> szczegoly;  // empty: any
  } przypadki[] = {
      {"duplikat", pierwsza, 440, "Duplikat faktury", {}},
      {"cudzy sprzedawca", fakturaFa3(kInny, "FV/2"), 410, "Nieprawidłowy zakres uprawnień", {}},
      {"data z przyszłości", jutro, 450, "Błąd weryfikacji semantyki dokumentu faktury",
       {"Data wystawienia faktury (P_1) jest późniejsza niż data przyjęcia dokumentu do systemu KSeF."}},
      {"niezgodna ze schematem", zlaKwota, 430, "Błąd weryfikacji pliku faktury", {}},
      {"BOM", "\xEF\xBB\xBF" + fakturaFa3(kNip, "FV/5"), 430, "Błąd weryfikacji pliku faktury",
       {"Plik faktury zaczyna się znacznikiem BOM."}},
  };
  for (const auto& p : przypadki) {
    const Odpowiedz o = k.wyslij(dostep, s, p.xml);
    ASSERT_EQ(o.status, 202) << p.nazwa << o.tresc;
    const json f = k.stanFaktury(dostep, s.numer, o.j()["referenceNumber"]);
    EXPECT_EQ(f["status"]["code"], p.kod) << p.nazwa;
    EXPECT_EQ(f["status"]["description"], p.opis) << p.nazwa;
    EXPECT_FALSE(f.contains("ksefNumber")) << p.nazwa;
    if (!p.szczegoly.empty()) {
      EXPECT_EQ(f["status"]["details"], json(p.szczegoly)) << p.nazwa;
    }
    if (p.kod == 430 && p.szczegoly.empty()) {
      EXPECT_FALSE(f["status"]["details"].empty());
    }
    if (p.kod == 440) {
      EXPECT_EQ(f["status"]["extensions"], (json{{"originalSessionReferenceNumber", s.numer},
                                                 {"originalKsefNumber", przyjeta["ksefNumber"]}}));
    }
  }

  // Faults of the request itself are refused at once; a content that cannot be decrypted later.
  const std::string xml = fakturaFa3(kNip, "FV/6");
  json inne = k.faktura(s, xml);
  inne["invoiceHash"] = base64(sha256("inna"));
  json rozmiar = k.faktura(s, xml);
  rozmiar["encryptedInvoiceSize"] = rozmiar["encryptedInvoiceSize"].get<int>() + 1;
  json skrot = k.faktura(s, xml);
  skrot["encryptedInvoiceHash"] = base64(sha256("inny"));
  json ucieta = k.faktura(s, xml);
  const std::string szyfr = zBase64(ucieta["encryptedInvoiceContent"].get<std::string>())->substr(1);
  ucieta["encryptedInvoiceContent"] = base64(szyfr);
  ucieta["encryptedInvoiceHash"] = base64(sha256(szyfr));
  ucieta["encryptedInvoiceSize"] = szyfr.size();
  json bezSkrotu = k.faktura(s, xml);
  bezSkrotu.erase("invoiceHash");
  const std::string sciezka = "/sessions/online/" + s.numer + "/invoices";
  EXPECT_THAT(blad(k.post(sciezka, rozmiar, dostep)).szczegoly,
              ElementsAre("Długość treści nie zgadza się z rozmiarem pliku."));
  EXPECT_EQ(blad(k.post(sciezka, rozmiar, dostep)).kod, 21402);
  EXPECT_EQ(blad(k.post(sciezka, skrot, dostep)).kod, 21403);
  EXPECT_THAT(blad(k.post(sciezka, bezSkrotu, dostep)).szczegoly, ElementsAre("Pole 'invoiceHash' jest wymagane."));
  json zlyTryb = k.faktura(s, xml);
  zlyTryb["offlineMode"] = "tak";
  EXPECT_THAT(blad(k.post(sciezka, zlyTryb, dostep)).szczegoly,
              ElementsAre("Treść żądania zawiera pole o nieprawidłowym typie."));
  const json f1 = k.stanFaktury(dostep, s.numer, k.post(sciezka, inne, dostep).j()["referenceNumber"]);
  EXPECT_EQ(f1["status"]["code"], 430);
  EXPECT_EQ(f1["status"]["details"], json::array({"Skrót lub rozmiar faktury nie zgadza się z zadeklarowanym."}));
  const json f2 = k.stanFaktury(dostep, s.numer, k.post(sciezka, ucieta, dostep).j()["referenceNumber"]);
  EXPECT_EQ(f2["status"], (json{{"code", 435}, {"description", "Błąd odszyfrowania pliku"}}));

  EXPECT_EQ(k.get("/sessions/" + s.numer + "/invoices/failed", dostep).j()["invoices"].size(), 7u);
  EXPECT_EQ(k.post("/sessions/online/" + s.numer + "/close", json(), dostep).status, 204);
  const json stan = k.get("/sessions/" + s.numer, dostep).j();
  EXPECT_EQ(stan["status"]["code"], 200);
  EXPECT_EQ(stan["successfulInvoiceCount"], 1);
  EXPECT_EQ(stan["failedInvoiceCount"], 7);
}

TEST_F(Protokol, SesjaBezKluczaIBezFaktur) {
  const std::string dostep = k.tokeny(kNip).first;
  auto otworz = [&](const json& formCode, const json& szyfr) {
    return k.post("/sessions/online", {{"formCode", formCode}, {"encryption", szyfr}}, dostep);
  };
  const json fa3 = {{"systemCode", "FA (3)"}, {"schemaVersion", "1-0E"}, {"value", "FA"}};
  json obcyKlucz = k.noweSzyfrowanie().opis;
  obcyKlucz["encryptedSymmetricKey"] = base64(losoweBajty(256));
  const Odpowiedz o = otworz(fa3, obcyKlucz);
  ASSERT_EQ(o.status, 201);
  const std::string numer = o.j()["referenceNumber"];
  EXPECT_EQ(k.get("/sessions/" + numer, dostep).j()["status"],
            (json{{"code", 415}, {"description", "Błąd odszyfrowania dostarczonego klucza"}}));
  KlientKsef::Sesja s{numer, k.noweSzyfrowanie()};
  EXPECT_THAT(blad(k.wyslij(dostep, s, fakturaFa3(kNip, "FV/1"))).szczegoly,
              ElementsAre("Status sesji 415 uniemożliwia wysyłkę faktur."));

  const Odpowiedz pef = otworz({{"systemCode", "PEF (3)"}, {"schemaVersion", "2-1"}, {"value", "PEF"}}, k.noweSzyfrowanie().opis);
  EXPECT_THAT(blad(pef).szczegoly, ElementsAre("Wskazany kod formularza nie jest wspierany."));

  // Production takes FA (3) only, as the published list of the environments
  // says; the test environment takes FA (2) too.
  const json fa2Kod = {{"systemCode", "FA (2)"}, {"schemaVersion", "1-0E"}, {"value", "FA"}};
  EXPECT_THAT(blad(otworz(fa2Kod, k.noweSzyfrowanie().opis)).szczegoly,
              ElementsAre("Wskazany kod formularza FA (2) nie jest przyjmowany w tym środowisku."));
  sym.ustawSrodowisko("demo");
  EXPECT_THAT(blad(otworz(fa2Kod, k.noweSzyfrowanie().opis)).szczegoly,
              ElementsAre("Wskazany kod formularza FA (2) nie jest przyjmowany w tym środowisku."));
  sym.ustawSrodowisko("test");
  // The session's schema is the one invoices are checked against.
  const auto fa2 = k.otworzOnline(dostep, "FA (2)");
  const json f = k.stanFaktury(dostep, fa2.numer, k.wyslij(dostep, fa2, fakturaFa3(kNip, "FV/1")).j()["referenceNumber"]);
  EXPECT_EQ(f["status"]["code"], 430);
  EXPECT_FALSE(f["status"]["details"].empty());

  const auto pusta = k.otworzOnline(dostep);
  EXPECT_EQ(k.post("/sessions/online/" + pusta.numer + "/close", json(), dostep).status, 204);
  const json stan = k.get("/sessions/" + pusta.numer, dostep).j();
  EXPECT_EQ(stan["status"], (json{{"code", 440}, {"description", "Sesja anulowana"}, {"details", {"Nie przesłano faktur"}}}));
  EXPECT_FALSE(stan.contains("upo"));

  const std::string nieznana = "20260101-SO-0000000000-0000000000-00";
  const Odpowiedz brak = k.get("/sessions/" + nieznana, dostep);
  EXPECT_EQ(blad(brak).kod, 21173);
  EXPECT_THAT(blad(brak).szczegoly, ElementsAre("Sesja o numerze referencyjnym " + nieznana + " nie została odnaleziona."));
  // Another context does not see the session.
  const std::string inny = k.tokeny(kInny).first;
  EXPECT_EQ(blad(k.get("/sessions/" + pusta.numer, inny)).kod, 21173);

  const json lista = k.get("/sessions?sessionType=Online&statuses=Cancelled", dostep).j();
  ASSERT_EQ(lista["sessions"].size(), 1u);
  EXPECT_EQ(lista["sessions"][0]["referenceNumber"], pusta.numer);
  EXPECT_EQ(lista["sessions"][0]["totalInvoiceCount"], 0);
  EXPECT_EQ(k.get("/sessions?sessionType=Online", dostep).j()["sessions"].size(), 3u);
  EXPECT_EQ(blad(k.get("/sessions", dostep)).kod, 21405);
  EXPECT_EQ(blad(k.get("/sessions?sessionType=Online", dostep, {{"x-continuation-token", "???"}})).kod, 21418);
}

TEST_F(Protokol, MetadaneIPobieranieFaktur) {
  const std::string dostep = k.tokeny(kNip).first;
  const auto [s, f] = jednaFaktura(dostep, "FV/1/2026");
  const std::string ksef = f["ksefNumber"];
  for (int i = 2; i <= 12; ++i) sym.dodajFakture(fakturaFa3(kNip, "FV/" + std::to_string(i) + "/2026", kNabywca));

  const json filtr = {{"subjectType", "Subject1"},
                      {"dateRange", {{"dateType", "PermanentStorage"}, {"from", dataCzasUtc(terazMs() - 3600000)}}}};
  const Odpowiedz o = k.post("/invoices/query/metadata", filtr, dostep);
  ASSERT_EQ(o.status, 200) << o.tresc;
  json j = o.j();
  EXPECT_EQ(j["hasMore"], true);
  EXPECT_EQ(j["isTruncated"], false);
  EXPECT_TRUE(data(j["permanentStorageHwmDate"]));
  ASSERT_EQ(j["invoices"].size(), 10u);
  const json m = j["invoices"][0];
  EXPECT_EQ(m["ksefNumber"], ksef);
  EXPECT_EQ(m["invoiceNumber"], "FV/1/2026");
  EXPECT_EQ(m["issueDate"], dzis());
  EXPECT_EQ(m["seller"], (json{{"nip", kNip}, {"name", "Sprzedawca & Syn"}}));
  EXPECT_EQ(m["buyer"], (json{{"identifier", {{"type", "Nip"}, {"value", kNabywca}}}, {"name", "Nabywca"}}));
  EXPECT_EQ(m["netAmount"].dump(), "110.5");
  EXPECT_EQ(m["vatAmount"].dump(), "23.84");
  EXPECT_EQ(m["grossAmount"].dump(), "134.34");
  EXPECT_EQ(m["currency"], "PLN");
  EXPECT_EQ(m["invoicingMode"], "Online");
  EXPECT_EQ(m["invoiceType"], "Vat");
  EXPECT_EQ(m["formCode"], (json{{"systemCode", "FA (3)"}, {"schemaVersion", "1-0E"}, {"value", "FA"}}));
  EXPECT_EQ(m["isSelfInvoicing"], false);
  EXPECT_EQ(m["hasAttachment"], false);
  EXPECT_EQ(m["invoiceHash"], f["invoiceHash"]);
  for (const char* d : {"invoicingDate", "acquisitionDate", "permanentStorageDate"}) EXPECT_TRUE(data(m[d])) << d;

  j = k.post("/invoices/query/metadata?pageOffset=1&pageSize=10", filtr, dostep).j();
  EXPECT_EQ(j["hasMore"], false);
  EXPECT_EQ(j["invoices"].size(), 2u);
  j = k.post("/invoices/query/metadata?sortOrder=Desc", filtr, dostep).j();
  EXPECT_EQ(j["invoices"][0]["invoiceNumber"], "FV/12/2026");
  json jedna = filtr;
  jedna["invoiceNumber"] = "FV/7/2026";
  EXPECT_EQ(k.post("/invoices/query/metadata", jedna, dostep).j()["invoices"].size(), 1u);
  json nabywca = filtr;
  nabywca["subjectType"] = "Subject2";
  const std::string dostepNabywcy = k.tokeny(kNabywca).first;
  EXPECT_EQ(k.post("/invoices/query/metadata?pageSize=250", nabywca, dostepNabywcy).j()["invoices"].size(), 12u);
  EXPECT_TRUE(k.post("/invoices/query/metadata", nabywca, dostep).j()["invoices"].empty());

  json dlugi = filtr;
  dlugi["dateRange"]["from"] = "2026-01-01T00:00:00Z";
  dlugi["dateRange"]["to"] = "2026-04-01T00:00:01Z";
  EXPECT_THAT(blad(k.post("/invoices/query/metadata", dlugi, dostep)).szczegoly,
              ElementsAre("Zakres dat nie może przekraczać 3 miesięcy."));
  EXPECT_THAT(blad(k.post("/invoices/query/metadata?pageSize=5", filtr, dostep)).szczegoly,
              ElementsAre("Parametr 'pageSize' musi być liczbą od 10 do 250."));

  // Download by number: the seller and the buyer, nobody else.
  const Odpowiedz x = k.get("/invoices/ksef/" + ksef, dostep);
  ASSERT_EQ(x.status, 200);
  EXPECT_EQ(x.typ, "application/xml");
  EXPECT_EQ(x.tresc, fakturaFa3(kNip, "FV/1/2026", kNabywca));
  EXPECT_EQ(x.naglowek("x-ms-meta-hash"), f["invoiceHash"]);
  EXPECT_EQ(k.get("/invoices/ksef/" + ksef, dostepNabywcy).status, 200);
  const Odpowiedz obcy = k.get("/invoices/ksef/" + ksef, k.tokeny(kInny).first);
  EXPECT_EQ(blad(obcy).kod, 21164);
  EXPECT_THAT(blad(obcy).szczegoly, ElementsAre("Faktura o numerze KSeF " + ksef + " nie została znaleziona."));
  EXPECT_EQ(blad(k.get("/invoices/ksef/" + ksef.substr(0, 33) + "00", dostep)).kod, 21405);
}

TEST_F(Protokol, SesjaWsadowa) {
  const std::string dostep = k.tokeny(kNip).first;
  const std::string a = fakturaFa3(kNip, "W/1"), b = fakturaFa3(kNip, "W/2");
  const std::string zip = zipuj({{"a.xml", a}, {"podfolder/b.xml", b}});
  const auto szyfr = k.noweSzyfrowanie();
  const std::size_t polowa = zip.size() / 2;
  const std::string czesci[] = {aesSzyfruj(szyfr.klucz, szyfr.iv, zip.substr(0, polowa)),
                                aesSzyfruj(szyfr.klucz, szyfr.iv, zip.substr(polowa))};
  auto otworz = [&] {
    json pliki = json::array();
    for (int i = 0; i < 2; ++i)
      pliki.push_back({{"ordinalNumber", i + 1}, {"fileSize", czesci[i].size()}, {"fileHash", base64(sha256(czesci[i]))}});
    return k.post("/sessions/batch",
                  {{"formCode", {{"systemCode", "FA (3)"}, {"schemaVersion", "1-0E"}, {"value", "FA"}}},
                   {"batchFile", {{"fileSize", zip.size()}, {"fileHash", base64(sha256(zip))}, {"fileParts", pliki}}},
                   {"encryption", szyfr.opis}},
                  dostep);
  };
  const Odpowiedz o = otworz();
  ASSERT_EQ(o.status, 201) << o.tresc;
  const std::string numer = o.j()["referenceNumber"];
  EXPECT_TRUE(numerReferencyjnyTypu(numer, "SB"));
  const json wysylki = o.j()["partUploadRequests"];
  ASSERT_EQ(wysylki.size(), 2u);
  for (const json& w : wysylki) {
    EXPECT_EQ(w["method"], "PUT");
    EXPECT_TRUE(w["headers"].is_object());
    EXPECT_EQ(k.adres("PUT", w["url"], czesci[w["ordinalNumber"].get<int>() - 1]).status, 201);
  }
  EXPECT_EQ(k.post("/sessions/batch/" + numer + "/close", json(), dostep).status, 204);
  const json stan = k.get("/sessions/" + numer, dostep).j();
  EXPECT_EQ(stan["status"], (json{{"code", 200}, {"description", "Sesja wsadowa przetworzona pomyślnie"}}));
  EXPECT_EQ(stan["successfulInvoiceCount"], 2);
  const json lista = k.get("/sessions/" + numer + "/invoices", dostep).j();
  ASSERT_EQ(lista["invoices"].size(), 2u);
  EXPECT_EQ(lista["invoices"][0]["invoiceFileName"], "a.xml");
  EXPECT_EQ(lista["invoices"][1]["invoiceFileName"], "podfolder/b.xml");
  EXPECT_EQ(lista["invoices"][1]["invoiceHash"], base64(sha256(b)));
  const std::string url = stan["upo"]["pages"][0]["downloadUrl"];
  const std::string upo = k.get(url.substr(url.find("/v2/") + 3), dostep).tresc;
  EXPECT_EQ(schematy().sprawdz(upo, Schematy::Rodzaj::Upo), std::vector<std::string>{});
  EXPECT_THAT(upo, HasSubstr("<CalkowitaLiczbaDokumentow>2</CalkowitaLiczbaDokumentow>"));
  // Nothing more is taken once the session is closed.
  EXPECT_EQ(k.adres("PUT", wysylki[0]["url"], czesci[0]).status, 403);
  EXPECT_EQ(k.adres("PUT", sym.adres() + "/wysylka/00000000000000000000000000000000", czesci[0]).status, 401);

  // A part not sent, and a part of another size than declared.
  const json brak = otworz().j();
  k.adres("PUT", brak["partUploadRequests"][0]["url"], czesci[0]);
  const Odpowiedz b1 = k.post("/sessions/batch/" + brak["referenceNumber"].get<std::string>() + "/close", json(), dostep);
  EXPECT_EQ(blad(b1).kod, 21205);
  EXPECT_THAT(blad(b1).szczegoly, ElementsAre("Nie przesłano zadeklarowanej '2' części pliku."));
  k.adres("PUT", brak["partUploadRequests"][1]["url"], czesci[1] + "x");
  const Odpowiedz b2 = k.post("/sessions/batch/" + brak["referenceNumber"].get<std::string>() + "/close", json(), dostep);
  EXPECT_EQ(blad(b2).kod, 21157);
  EXPECT_THAT(blad(b2).szczegoly, ElementsAre("Zadeklarowany rozmiar części '2' nie zgadza się z rzeczywistym."));
}

TEST_F(Protokol, EksportPaczkiFaktur) {
  const std::string dostep = k.tokeny(kNip).first;
  const std::string a = fakturaFa3(kNip, "E/1"), b = fakturaFa3(kNip, "E/2");
  const std::string na = sym.dodajFakture(a), nb = sym.dodajFakture(b);
  sym.ustawOdpytaniaWToku(1);
  const auto szyfr = k.noweSzyfrowanie();
  const json filtry = {{"subjectType", "Subject1"},
                       {"dateRange", {{"dateType", "PermanentStorage"}, {"from", dataCzasUtc(terazMs() - 3600000)}}}};
  const Odpowiedz o = k.post("/invoices/exports", {{"encryption", szyfr.opis}, {"filters", filtry}}, dostep);
  ASSERT_EQ(o.status, 201) << o.tresc;
  const std::string numer = o.j()["referenceNumber"];
  EXPECT_EQ(k.get("/invoices/exports/" + numer, dostep).j(),
            (json{{"status", {{"code", 100}, {"description", "Eksport faktur w toku"}}}}));
  const json stan = k.get("/invoices/exports/" + numer, dostep).j();
  ASSERT_EQ(stan["status"]["code"], 200) << stan;
  EXPECT_TRUE(data(stan["completedDate"]) && data(stan["packageExpirationDate"]));
  const json paczka = stan["package"];
  EXPECT_EQ(paczka["invoiceCount"], 2);
  EXPECT_EQ(paczka["isTruncated"], false);
  EXPECT_TRUE(data(paczka["permanentStorageHwmDate"]));
  std::string zip;
  for (const json& c : paczka["parts"]) {
    EXPECT_EQ(c["method"], "GET");
    const Odpowiedz d = k.adres("GET", c["url"]);
    ASSERT_EQ(d.status, 200);
    EXPECT_EQ(d.naglowek("x-ms-meta-hash"), c["encryptedPartHash"]);
    EXPECT_EQ(d.tresc.size(), c["encryptedPartSize"].get<std::size_t>());
    const auto jawna = aesOdszyfruj(szyfr.klucz, szyfr.iv, d.tresc);
    ASSERT_TRUE(jawna);
    EXPECT_EQ(base64(sha256(*jawna)), c["partHash"]);
    zip += *jawna;
  }
  EXPECT_EQ(zip.size(), paczka["size"].get<std::size_t>());
  const auto wpisy = rozpakuj(zip, 100, 10000000, 100000000);
  ASSERT_TRUE(wpisy);
  std::map<std::string, std::string> pliki(wpisy->begin(), wpisy->end());
  EXPECT_EQ(pliki[na + ".xml"], a);
  EXPECT_EQ(pliki[nb + ".xml"], b);
  const json meta = json::parse(pliki["_metadata.json"]);
  ASSERT_EQ(meta["invoices"].size(), 2u);
  EXPECT_EQ(meta["invoices"][0]["ksefNumber"], na);
  EXPECT_EQ(meta["invoices"][1]["invoiceNumber"], "E/2");

  sym.ustawOdpytaniaWToku(0);
  const std::string tylkoMeta =
      k.post("/invoices/exports", {{"encryption", szyfr.opis}, {"filters", filtry}, {"onlyMetadata", true}}, dostep)
          .j()["referenceNumber"];
  const json p2 = k.get("/invoices/exports/" + tylkoMeta, dostep).j()["package"];
  const auto w2 = rozpakuj(*aesOdszyfruj(szyfr.klucz, szyfr.iv, k.adres("GET", p2["parts"][0]["url"]).tresc), 100,
                           10000000, 100000000);
  ASSERT_TRUE(w2);
  ASSERT_EQ(w2->size(), 1u);
  EXPECT_EQ(w2->front().first, "_metadata.json");
  EXPECT_EQ(blad(k.get("/invoices/exports/20260101-EX-0000000000-0000000000-00", dostep)).kod, 21175);
}

TEST_F(Protokol, UsterkiHttpNaZadanie) {
  struct Przypadek {
    SymulatorKsef::Usterka u;
    int status;
    std::string typ, fragment;
  } przypadki[] = {
      {{.rodzaj = "401"}, 401, "application/problem+json", "\"title\":\"Unauthorized\""},
      {{.rodzaj = "403"}, 403, "application/problem+json", "\"reasonCode\":\"missing-permissions\""},
      {{.rodzaj = "429", .retryAfter = 7},
       429,
       "application/json",
       "{\"status\":{\"code\":429,\"description\":\"Too Many Requests\",\"details\":[\"Przekroczono limit żądań. "
       "Spróbuj ponownie po 7 sekundach.\"]}}"},
      {{.rodzaj = "400", .kod = 21405, .szczegoly = {"Coś nie tak."}},
       400,
       "application/json",
       "\"exceptionDetailList\":[{\"details\":[\"Coś nie tak.\"],\"exceptionCode\":21405,\"exceptionDescription\":"
       "\"Błąd walidacji danych wejściowych.\"}]"},
      {{.rodzaj = "500"}, 500, "application/problem+json", "\"title\":\"Internal Server Error\""},
      {{.rodzaj = "html"}, 200, "text/html; charset=utf-8", "<h1>Przerwa techniczna</h1>"},
      {{.rodzaj = "http", .status = 502, .tresc = "Bad Gateway"}, 502, "text/plain", "Bad Gateway"},
  };
  for (auto& p : przypadki) {
    p.u.sciezka = "/v2/security/*";
    sym.dodajUsterke(p.u);
    const Odpowiedz o = k.get("/security/public-key-certificates");
    EXPECT_EQ(o.status, p.status) << p.u.rodzaj;
    EXPECT_EQ(o.typ, p.typ) << p.u.rodzaj;
    EXPECT_THAT(o.tresc, HasSubstr(p.fragment)) << p.u.rodzaj;
    if (p.status == 429) {
      EXPECT_EQ(o.naglowek("Retry-After"), "7");
    }
    // Once only: the next request is served.
    EXPECT_EQ(k.get("/security/public-key-certificates").status, 200) << p.u.rodzaj;
  }
  // Matched by method and path, for as many requests as asked, until cleared.
  sym.dodajUsterke({.rodzaj = "500", .metoda = "POST", .sciezka = "/v2/auth/*", .razy = 2});
  EXPECT_EQ(k.get("/security/public-key-certificates").status, 200);
  EXPECT_EQ(k.post("/auth/challenge", json()).status, 500);
  EXPECT_EQ(k.post("/auth/challenge", json()).status, 500);
  EXPECT_EQ(k.post("/auth/challenge", json()).status, 200);
  sym.dodajUsterke({.rodzaj = "429", .razy = 0});
  EXPECT_EQ(k.post("/auth/challenge", json()).status, 429);
  EXPECT_EQ(k.get("/security/public-key-certificates").status, 429);
  sym.usunUsterki();
  EXPECT_EQ(k.post("/auth/challenge", json()).status, 200);

  // A held answer comes late but whole.
  sym.dodajUsterke({.rodzaj = "czas", .milisekundy = 300});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(k.get("/security/public-key-certificates").status, 200);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(Protokol, UsterkiPrzetwarzaniaNaZadanie) {
  const std::string dostep = k.tokeny(kNip).first;
  const auto s = k.otworzOnline(dostep);
  const std::string oryginal = numerKsef(kNip, "20260105", "0000000000AB");
  struct Przypadek {
    SymulatorKsef::Usterka u;
    json status;
  } przypadki[] = {
      {{.rodzaj = "status-faktury", .kod = 440, .originalKsefNumber = oryginal},
       {{"code", 440}, {"description", "Duplikat faktury"}}},
      {{.rodzaj = "status-faktury", .kod = 550},
       {{"code", 550},
        {"description", "Operacja została anulowana przez system"},
        {"details", {"Przetwarzanie zostało przerwane z przyczyn wewnętrznych systemu. Spróbuj ponownie"}}}},
      {{.rodzaj = "status-faktury", .kod = 500}, {{"code", 500}, {"description", "Nieznany błąd (500)"}}},
  };
  int i = 0;
  for (const auto& p : przypadki) {
    sym.dodajUsterke(p.u);
    const Odpowiedz o = k.wyslij(dostep, s, fakturaFa3(kNip, "U/" + std::to_string(++i)));
    json f = k.stanFaktury(dostep, s.numer, o.j()["referenceNumber"]);
    if (p.u.kod == 440) {
      EXPECT_EQ(f["status"]["extensions"]["originalKsefNumber"], oryginal);
      EXPECT_TRUE(numerReferencyjnyTypu(f["status"]["extensions"]["originalSessionReferenceNumber"], "SO"));
      f["status"].erase("extensions");
    }
    EXPECT_EQ(f["status"], p.status);
  }
  // The next invoice is accepted again.
  EXPECT_EQ(k.stanFaktury(dostep, s.numer, k.wyslij(dostep, s, fakturaFa3(kNip, "U/9")).j()["referenceNumber"])["status"]["code"],
            200);

  sym.dodajUsterke({.rodzaj = "status-uwierzytelnienia", .kod = 550});
  const auto l = k.zalogujTokenem(kNip, sym.wydajToken(kNip));
  EXPECT_EQ(l.stan["status"]["code"], 550);
  EXPECT_EQ(l.stan["status"]["description"], "Operacja została anulowana przez system");

  sym.dodajUsterke({.rodzaj = "status-eksportu", .kod = 500});
  const json filtry = {{"subjectType", "Subject1"}, {"dateRange", {{"dateType", "Issue"}, {"from", dzis()}}}};
  const std::string e = k.post("/invoices/exports", {{"encryption", k.noweSzyfrowanie().opis}, {"filters", filtry}}, dostep)
                            .j()["referenceNumber"];
  EXPECT_EQ(k.get("/invoices/exports/" + e, dostep).j(),
            (json{{"status", {{"code", 500}, {"description", "Nieznany błąd (500)"}}}}));

  sym.dodajUsterke({.rodzaj = "status-sesji", .kod = 500});
  EXPECT_EQ(k.post("/sessions/online/" + s.numer + "/close", json(), dostep).status, 204);
  const json stan = k.get("/sessions/" + s.numer, dostep).j();
  EXPECT_EQ(stan["status"]["code"], 500);
  EXPECT_FALSE(stan.contains("upo"));
}

TEST_F(Protokol, RotacjaKluczyPublicznych) {
  const std::string dostep = k.tokeny(kNip).first;
  const json staryKlucz = k.certyfikat("SymmetricKeyEncryption");
  const json staryToken = k.certyfikat("KsefTokenEncryption");
  const auto stare = k.noweSzyfrowanie();

  // Planned: the new keys are published beside the old, and both are accepted.
  EXPECT_EQ(sym.obrocKlucze(false).size(), 4u);
  EXPECT_EQ(k.get("/security/public-key-certificates").j().size(), 4u);
  EXPECT_NE(k.certyfikat("SymmetricKeyEncryption")["publicKeyId"], staryKlucz["publicKeyId"]);
  const json fa3 = {{"systemCode", "FA (3)"}, {"schemaVersion", "1-0E"}, {"value", "FA"}};
  EXPECT_EQ(k.post("/sessions/online", {{"formCode", fa3}, {"encryption", stare.opis}}, dostep).status, 201);

  // Emergency: the old keys are gone and named as unknown.
  EXPECT_EQ(sym.obrocKlucze(true).size(), 2u);
  const Odpowiedz o = k.post("/sessions/online", {{"formCode", fa3}, {"encryption", stare.opis}}, dostep);
  ASSERT_EQ(o.status, 400);
  EXPECT_EQ(blad(o).kod, 21470);
  EXPECT_THAT(blad(o).szczegoly, ElementsAre("Klucz o identyfikatorze " + staryKlucz["publicKeyId"].get<std::string>() +
                                             " nie jest wspierany."));
  // A key encrypted for the withdrawn key without naming it cannot be read.
  json bezId = stare.opis;
  bezId.erase("publicKeyId");
  const std::string numer = k.post("/sessions/online", {{"formCode", fa3}, {"encryption", bezId}}, dostep).j()["referenceNumber"];
  EXPECT_EQ(k.get("/sessions/" + numer, dostep).j()["status"]["code"], 415);
  // With the keys fetched anew everything works.
  const auto s = k.otworzOnline(dostep);
  EXPECT_EQ(k.wyslij(dostep, s, fakturaFa3(kNip, "R/1")).status, 202);
  EXPECT_EQ(k.zalogujTokenem(kNip, sym.wydajToken(kNip)).stan["status"]["code"], 200);
  (void)staryToken;
}

TEST_F(Protokol, OdpowiedziWTokuPrzedWynikiem) {
  sym.ustawOdpytaniaWToku(2);
  const std::string token = sym.wydajToken(kNip);
  const json c = k.post("/auth/challenge", json()).j();
  const json cert = k.certyfikat("KsefTokenEncryption");
  const Odpowiedz o =
      k.post("/auth/ksef-token",
             {{"challenge", c["challenge"]},
              {"contextIdentifier", {{"type", "Nip"}, {"value", kNip}}},
              {"encryptedToken",
               base64(k.szyfrujRsa(cert["certificate"], token + "|" + std::to_string(c["timestampMs"].get<std::int64_t>())))}});
  const std::string numer = o.j()["referenceNumber"], operacja = o.j()["authenticationToken"]["token"];
  EXPECT_EQ(k.get("/auth/" + numer, operacja).j()["status"], (json{{"code", 100}, {"description", "Uwierzytelnianie w toku"}}));
  const Odpowiedz zaWczesnie = k.post("/auth/token/redeem", json(), operacja);
  EXPECT_THAT(blad(zaWczesnie).szczegoly, ElementsAre("Status uwierzytelniania (100) nie pozwala na pobranie tokenów."));
  EXPECT_EQ(k.get("/auth/" + numer, operacja).j()["status"]["code"], 100);
  EXPECT_EQ(k.get("/auth/" + numer, operacja).j()["status"]["code"], 200);
  const std::string dostep = k.post("/auth/token/redeem", json(), operacja).j()["accessToken"]["token"];

  const auto s = k.otworzOnline(dostep);
  const std::string f = k.wyslij(dostep, s, fakturaFa3(kNip, "T/1")).j()["referenceNumber"];
  const std::string sciezka = "/sessions/" + s.numer + "/invoices/" + f;
  EXPECT_EQ(k.get(sciezka, dostep).j()["status"], (json{{"code", 150}, {"description", "Trwa przetwarzanie"}}));
  EXPECT_EQ(k.get(sciezka + "/upo", dostep).status, 400);
  EXPECT_EQ(k.get(sciezka, dostep).j()["status"]["code"], 150);
  EXPECT_EQ(k.get(sciezka, dostep).j()["status"]["code"], 200);
  k.post("/sessions/online/" + s.numer + "/close", json(), dostep);
  EXPECT_EQ(k.get("/sessions/" + s.numer, dostep).j()["status"],
            (json{{"code", 170}, {"description", "Sesja interaktywna zamknięta"}}));
  EXPECT_EQ(k.get("/sessions/" + s.numer, dostep).j()["status"]["code"], 170);
  EXPECT_EQ(k.get("/sessions/" + s.numer, dostep).j()["status"]["code"], 200);
}

TEST(SymulatorKsefProces, ZatrzymanyNieZostawiaProcesuAniStanu) {
  pid_t pid;
  std::filesystem::path katalog;
  {
    SymulatorKsef s;
    pid = s.pid();
    katalog = s.katalog();
    EXPECT_TRUE(std::regex_match(s.adres(), std::regex(R"(http://127\.0\.0\.1:\d+)"))) << s.adres();
    EXPECT_EQ(s.adresApi(), s.adres() + "/v2");
    s.dodajFakture(fakturaFa3(kNip, "S/1"));
    EXPECT_FALSE(std::filesystem::is_empty(katalog / "faktury"));
    EXPECT_EQ(kill(pid, 0), 0);
  }
  EXPECT_EQ(kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  EXPECT_FALSE(std::filesystem::exists(katalog));
}
