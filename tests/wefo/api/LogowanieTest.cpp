// Signing in to the simulator by each route the dialogs offer: a KSeF
// token, a system certificate with its password, and a qualified signature
// made outside the program; the short cache of the sign-in state, the
// refresh of the access token, and the end of the session.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <filesystem>
#include <functional>

#include "KlientNaSymulatorze.h"
#include "platform/rdzen/PolaPlikow.h"
#include "wefo/Wefo.h"
#include "wefo/api/PodpisXades.h"
#include "support/ZegarTestowy.h"

namespace {

// A self-signed certificate naming the NIP, as the test environment
// accepts, with its key sealed by a password.
struct Certyfikat {
  std::string certPem, kluczPem, kluczJawnyPem;
};

Certyfikat certyfikat(const std::string& nip, const std::string& haslo) {
  EVP_PKEY* k = EVP_EC_gen("P-256");
  X509* x = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(x), 7);
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 86400);
  X509_set_pubkey(x, k);
  X509_NAME* n = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Jan Testowy"), -1, -1, 0);
  const std::string sn = "TINPL-" + nip;
  X509_NAME_add_entry_by_txt(n, "serialNumber", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(sn.c_str()), -1, -1, 0);
  X509_set_issuer_name(x, n);
  X509_sign(x, k, EVP_sha256());
  auto pem = [](auto pisz) {
    BIO* b = BIO_new(BIO_s_mem());
    pisz(b);
    char* d = nullptr;
    long l = BIO_get_mem_data(b, &d);
    std::string w(d, static_cast<size_t>(l));
    BIO_free(b);
    return w;
  };
  Certyfikat c;
  c.certPem = pem([&](BIO* b) { PEM_write_bio_X509(b, x); });
  c.kluczPem = pem([&](BIO* b) {
    PEM_write_bio_PrivateKey(b, k, EVP_aes_256_cbc(), reinterpret_cast<const unsigned char*>(haslo.data()), static_cast<int>(haslo.size()),
                             nullptr, nullptr);
  });
  c.kluczJawnyPem = pem([&](BIO* b) { PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr); });
  X509_free(x);
  EVP_PKEY_free(k);
  return c;
}

class Logowanie : public KlientNaSymulatorze {
 protected:
  // Chooses a method in the choice dialog that the next sign-in shows.
  void wybierz(const std::string& metoda) {
    st_.wPetli([this, metoda](Okno& o) { st_.nacisnij(st_.znajdz(o, metoda)); });
  }
  void tokenWDialogu(const std::string& token, bool zapamietaj) {
    wybierz("Token");
    st_.wPetli([this, token, zapamietaj](Okno& o) {
      st_.wpisz(st_.znajdz(o, "Token"), token);
      st_.zaznacz(st_.znajdz(o, "Zapamiętaj token"), zapamietaj);
      st_.nacisnij(st_.znajdz(o, "OK"));
    });
  }
  std::string zapiszPlik(const std::string& nazwa, const std::string& tresc) {
    std::ofstream(f_ / nazwa, std::ios::binary) << tresc;
    return (f_ / nazwa).string();
  }
};

TEST_P(Logowanie, TokenemZapamietanymZDialogu) {
  const std::string token = sym().wydajToken(Nip);
  tokenWDialogu(token, true);
  ASSERT_TRUE(klient()->ensureAuthenticated());
  EXPECT_EQ(klient()->lAuthenticated, std::optional<bool>(true));
  EXPECT_EQ(zadaniaDo("/v2/auth/ksef-token"), 1);
  EXPECT_EQ(zadaniaDo("/v2/auth/token/redeem"), 1);
  EXPECT_EQ(Wefo::token(), token);
  EXPECT_TRUE(dialogi_.pokazane().empty()) << dialogi_.ostatni();

  // Signed in: the next gate asks the library and shows no dialog.
  EXPECT_TRUE(klient()->ensureAuthenticated(true));
  EXPECT_TRUE(st_.wszystkoWykonane());

  // Ending the session makes the very next gate show the choice again,
  // without asking the library (the answer is fresh).
  ASSERT_TRUE(klient()->TerminateAuthSession());
  EXPECT_EQ(zadaniaDo("/v2/auth/sessions/current"), 1);
  st_.wPetli([](Okno& o) { o.anuluj(); });
  EXPECT_FALSE(klient()->ensureAuthenticated(true));

  // The token and the session's tokens never reach the log; each sign-in
  // line shows the token as "***".
  const std::string l = log();
  EXPECT_EQ(l.find(token), std::string::npos);
  EXPECT_NE(l.find("Function : WefoTokenAuth(\"" + std::string(Nip) + "\",\"***\")"), std::string::npos) << l;
}

TEST_P(Logowanie, TokenNieZapamietanyZostawiaPoprzedni) {
  const std::string stary = std::string(116, 'S');
  ASSERT_TRUE(Wefo::ustawToken(stary));
  // The dialog is pre-filled with the remembered token and its box ticked.
  wybierz("Token");
  const std::string token = sym().wydajToken(Nip);
  st_.wPetli([this, token, stary](Okno& o) {
    EXPECT_EQ(st_.znajdz(o, "Token").wyslij("PobierzDana"), Wartosc(stary));
    EXPECT_EQ(st_.znajdz(o, "Zapamiętaj token").wyslij("PobierzDana"), Wartosc(true));
    st_.wpisz(st_.znajdz(o, "Token"), token);
    st_.zaznacz(st_.znajdz(o, "Zapamiętaj token"), false);
    st_.nacisnij(st_.znajdz(o, "OK"));
  });
  ASSERT_TRUE(klient()->ensureAuthenticated());
  EXPECT_EQ(Wefo::token(), stary);
}

TEST_P(Logowanie, DialogTokenuPilnujeDlugosci) {
  wybierz("Token");
  st_.wPetli([this](Okno& o) {
    st_.nacisnij(st_.znajdz(o, "OK"));
    st_.wpisz(st_.znajdz(o, "Token"), std::string(115, 'T'));
    st_.nacisnij(st_.znajdz(o, "OK"));  // no: the dialog stays
    st_.nacisnij(st_.znajdz(o, "Anuluj"));
  });
  dialogi_.odpowiedz(false);
  EXPECT_FALSE(klient()->ensureAuthenticated());
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Proszę wprowadzić token",
                                                         "Token powinien zawierać 116 znaków. Czy mimo to chcesz kontynuować?"}));
  EXPECT_EQ(zadaniaDo("/v2/auth/challenge"), 0);
}

// The client talks to the local simulator: the token and certificate
// windows link no environment's taxpayer application (the simulator holds
// nothing there), and say that the simulator has none.
TEST_P(Logowanie, OknaUwierzytelnieniaNaSymulatorzeBezAplikacjiPodatnika) {
  auto opis = [](Okno& o) {
    std::string napisy;
    int linki = 0;
    std::function<void(Kontrolka&)> zbierz = [&](Kontrolka& k) {
      for (auto& d : k.childList()) {
        if (dynamic_cast<HyperLacze*>(d.get())) ++linki;
        else if (dynamic_cast<Napis*>(d.get())) napisy += d->napis() + "\n";
        zbierz(*d);
      }
    };
    zbierz(o);
    return std::to_string(linki) + " łączy\n" + napisy;
  };
  std::string token, certyfikat;
  wybierz("Token");
  st_.wPetli([&](Okno& o) {
    token = opis(o);
    o.anuluj();
  });
  EXPECT_FALSE(klient()->ensureAuthenticated());
  EXPECT_EQ(token, "0 łączy\nWprowadź token\nSymulator Wefo nie ma aplikacji podatnika: token wydaje sam symulator.\n");
  wybierz("Certyfikat Wefo");
  st_.wPetli([&](Okno& o) {
    certyfikat = opis(o);
    o.anuluj();
  });
  EXPECT_FALSE(klient()->ensureAuthenticated());
  EXPECT_NE(certyfikat.find("0 łączy\n"), std::string::npos) << certyfikat;
  EXPECT_NE(certyfikat.find("Symulator Wefo nie ma aplikacji podatnika.\n"), std::string::npos) << certyfikat;
  EXPECT_TRUE(st_.wszystkoWykonane());
}

TEST_P(Logowanie, CertyfikatemZHaslemZOdstepami) {
  // Blanks around a password belong to it: trimmed, this key would not open.
  const std::string haslo = " tajne hasło ";
  const Certyfikat c = certyfikat(Nip, haslo);
  const std::string crt = zapiszPlik("osoba.crt", c.certPem), key = zapiszPlik("osoba.key", c.kluczPem);
  wybierz("Certyfikat Wefo");
  st_.wPetli([this, haslo](Okno& o) {
    // The files come pre-filled; the password is asked for.
    st_.nacisnij(st_.znajdz(o, "OK"));
    st_.wpisz(st_.znajdz(o, "Haslo"), haslo);
    st_.nacisnij(st_.znajdz(o, "OK"));
  });
  ASSERT_TRUE(klient()->ensureAuthenticated(false, std::nullopt, crt, key)) << dialogi_.ostatni();
  EXPECT_EQ(zadaniaDo("/v2/auth/xades-signature"), 1);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Proszę podać hasło"});
  const std::string l = log();
  EXPECT_EQ(l.find("tajne"), std::string::npos) << l;
  EXPECT_NE(l.find("\"***\")"), std::string::npos);
}

TEST_P(Logowanie, DialogCertyfikatuOdmawiaPustychPol) {
  wybierz("Certyfikat Wefo");
  st_.wPetli([this](Okno& o) {
    st_.nacisnij(st_.znajdz(o, "OK"));
    st_.nacisnij(st_.znajdz(o, "Anuluj"));
  });
  EXPECT_FALSE(klient()->ensureAuthenticated(false, std::nullopt, "", "k.key"));
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Proszę wybrać certyfikat"});
  EXPECT_EQ(zadaniaDo("/v2/auth/challenge"), 0);
}

TEST_P(Logowanie, ZlymHaslemPokazujePowod) {
  const Certyfikat c = certyfikat(Nip, "dobre");
  const std::string crt = zapiszPlik("osoba.crt", c.certPem), key = zapiszPlik("osoba.key", c.kluczPem);
  EXPECT_FALSE(klient()->WefoCertificateAuth(Nip, crt, key, "złe"));
  EXPECT_EQ(dialogi_.ostatni(),
            "Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"WefoCertificateAuth\":Nieobsługiwany wyjątek\r\n"
            "Nie można otworzyć klucza prywatnego: nieprawidłowe hasło albo nieczytelny plik klucza.");
}

// The qualified signature is made in another program: the request is saved,
// signed there and the signed file chosen.
class PodpisPoza : public DialogiSkryptowe {
 public:
  std::string folder, kluczPem, certPem;
  bool zmienWyzwanie = false;
  std::optional<std::string> wybierzPlik(const WyborPliku& w) override {
    auto p = DialogiSkryptowe::wybierzPlik(w);
    if (w.zapis || !p) return p;
    std::ifstream f(folder + "/wniosek.xml", std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(f)), {});
    if (zmienWyzwanie) xml.replace(xml.find("<Challenge>") + 11, 5, "00000");
    std::ofstream(*p, std::ios::binary) << wefo2::PodpiszWniosekXades(xml, certPem, kluczPem, "");
    return p;
  }
};

TEST_P(Logowanie, PodpisemKwalifikowanymPozaProgramem) {
  const Certyfikat c = certyfikat(Nip, "x");
  PodpisPoza d;
  d.folder = f_.sciezka().string();
  d.kluczPem = c.kluczJawnyPem;
  d.certPem = c.certPem;
  d.plik((f_ / "wniosek.xml").string()).plik((f_ / "podpisany.xml").string());
  wybierz("Podpis kwalifikowany");
  ASSERT_TRUE(klient()->ensureAuthenticated()) << d.ostatni();
  ASSERT_EQ(d.dialogiPlikow().size(), 2u);
  EXPECT_EQ(d.dialogiPlikow()[0].tytul, "Zapisz wniosek do podpisania");
  EXPECT_EQ(d.dialogiPlikow()[1].tytul, "Wskaż podpisany wniosek");
  EXPECT_EQ(d.teksty(), std::vector<std::string>{"Zapisano wniosek \"" + (f_ / "wniosek.xml").string() +
                                                 "\".\r\n\r\nPodpisz go podpisem kwalifikowanym (XAdES) w programie do podpisu, a "
                                                 "następnie wskaż podpisany plik.\r\n\r\nWniosek jest ważny 10 minut."});
  EXPECT_EQ(zadaniaDo("/v2/auth/xades-signature"), 1);
}

TEST_P(Logowanie, PodpisanyWniosekSprawdzonyPrzedWyslaniem) {
  const Certyfikat c = certyfikat(Nip, "x");
  struct Przypadek {
    const char* nazwa;
    bool zmienWyzwanie;
    int minut;
    std::string komunikat;
  };
  const std::string ramka = "Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"XadesAuth\":Nieobsługiwany wyjątek\r\n";
  for (const Przypadek& p : std::vector<Przypadek>{
           {"inne wyzwanie", true, 0,
            ramka + "Podpisany plik nie jest wnioskiem przygotowanym do tego uwierzytelnienia. Podpisz nowo zapisany wniosek."},
           {"po czasie", false, 11,
            ramka + "Minął czas ważności wniosku (10 minut). Uwierzytelnij się ponownie i podpisz nowy wniosek."}}) {
    SCOPED_TRACE(p.nazwa);
    // Each case saves a new request; the last one's file would otherwise be asked about.
    std::filesystem::remove(f_ / "wniosek.xml");
    PodpisPoza d;
    d.folder = f_.sciezka().string();
    d.kluczPem = c.kluczJawnyPem;
    d.certPem = c.certPem;
    d.zmienWyzwanie = p.zmienWyzwanie;
    d.plik((f_ / "wniosek.xml").string()).plik((f_ / "podpisany.xml").string());
    przesuniecie() = std::chrono::minutes(p.minut);
    EXPECT_FALSE(klient()->XadesAuth(Nip));
    EXPECT_EQ(d.ostatni(), p.komunikat);
  }
  EXPECT_EQ(zadaniaDo("/v2/auth/xades-signature"), 0);

  // A user who gives up choosing the signed file is not told anything.
  std::filesystem::remove(f_ / "wniosek.xml");
  PodpisPoza d;
  d.plik((f_ / "wniosek.xml").string()).plik(std::nullopt);
  EXPECT_FALSE(klient()->XadesAuth(Nip));
  EXPECT_EQ(d.pokazane().size(), 1u);  // only the notice to sign
}

TEST_P(Logowanie, ZamknieciePytaniaOMetodeNicNieWywoluje) {
  st_.wPetli([](Okno& o) { o.anuluj(); });
  EXPECT_FALSE(klient()->ensureAuthenticated());
  EXPECT_EQ(zadaniaDo("/v2/auth/challenge"), 0);
}

TEST_P(Logowanie, StanZPamieciPrzezDziesiecSekund) {
  ASSERT_TRUE(klient()->WefoTokenAuth(Nip, sym().wydajToken(Nip)));
  auto pytan = [this] {
    const std::string l = log();
    int n = 0;
    for (size_t p = 0; (p = l.find("Function : IsAuthenticated(", p)) != std::string::npos; ++p) ++n;
    return n;
  };
  UstawZegar(Data(2024, 3, 5), "12:00:00");
  EXPECT_EQ(klient()->IsAuthenticated(true), Wartosc(true));
  UstawZegar(Data(2024, 3, 5), "12:00:09");
  EXPECT_EQ(klient()->IsAuthenticated(true), Wartosc(true));
  EXPECT_EQ(pytan(), 1);
  UstawZegar(Data(2024, 3, 5), "12:00:19");
  EXPECT_EQ(klient()->IsAuthenticated(true), Wartosc(true));
  EXPECT_EQ(pytan(), 2);
  // After midnight the time of day is smaller: asked again.
  UstawZegar(Data(2024, 3, 6), "00:00:01");
  EXPECT_EQ(klient()->IsAuthenticated(true), Wartosc(true));
  EXPECT_EQ(pytan(), 3);
  // Without the cache flag the library is asked every time.
  klient()->IsAuthenticated();
  EXPECT_EQ(pytan(), 4);
}

TEST_P(Logowanie, TokenDostepuOdswiezanyAOdrzuconeOdswiezenieKonczySesje) {
  // An access token about to run out is renewed before it is needed.
  sym().ustawWaznoscTokenaDostepu(20);
  ASSERT_TRUE(klient()->WefoTokenAuth(Nip, sym().wydajToken(Nip)));
  sym().ustawWaznoscTokenaDostepu(900);
  EXPECT_EQ(klient()->IsAuthenticated(), Wartosc(true));
  EXPECT_EQ(zadaniaDo("/v2/auth/token/refresh"), 1);
  EXPECT_EQ(klient()->IsAuthenticated(), Wartosc(true));
  EXPECT_EQ(zadaniaDo("/v2/auth/token/refresh"), 1);  // the renewed token is good

  // Twenty minutes on it has run out, and the system refuses the refresh token.
  przesuniecie() = std::chrono::minutes(20);
  sym().dodajUsterke({.rodzaj = "401", .metoda = "POST", .sciezka = "/v2/auth/token/refresh"});
  EXPECT_EQ(klient()->IsAuthenticated(), Wartosc(false));
  EXPECT_TRUE(dialogi_.pokazane().empty());
  EXPECT_FALSE(wefo2::BibliotekaWefo2::instancja().maTokeny());
}

NA_MAGAZYNIE_SQL(Logowanie);
}  // namespace
