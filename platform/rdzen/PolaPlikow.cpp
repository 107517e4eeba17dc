#include "PolaPlikow.h"

#include "../funkcje/Dialogi.h"
#include "../funkcje/Narzedzia.h"
#include "../krypto/Krypto.h"
#include "../pliki/Pliki.h"
#include "Pomocnicze.h"
#include "Zdarzenie.h"
#include "../runtime/Tekst.h"

PoleCertyfikatu::PoleCertyfikatu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string rodzaj)
    : PoleWybiorcze(rodzic, poz, rozm), rodzaj_(Upper(AllTrim(rodzaj))) {
  klasaRdzenia_ = "PoleCertyfikatu";
  bool klucz = rodzaj_ == "PRIVATE KEY";
  ustawSlot("bWybierz", UtworzBlok([this, klucz](Argumenty) -> Wartosc {
              Dialogi::WyborPliku w;
              w.tytul = klucz ? "Wybierz klucz prywatny" : "Wybierz certyfikat";
              w.filtr = klucz ? "Klucz prywatny (*.key *.pem)" : "Certyfikat (*.crt *.cer *.pem)";
              w.wzorzec = klucz ? "*.key *.pem" : "*.crt *.cer *.pem";
              w.proponowana = PobierzDana().tekstLub("");
              auto p = OknoWyboruPliku(w);
              return p ? Wartosc(*p) : Wartosc();
            }));
}

Wartosc PoleCertyfikatu::UstawDana(const Wartosc& v, bool flaga) {
  Wartosc w = PoleWybiorcze::UstawDana(v, flaga);
  odczytaj();
  return w;
}

std::string PoleCertyfikatu::przetworzWystawce(const std::string& informacja, const std::string& wystawca) {
  return wystawca.empty() ? informacja : informacja + ", wystawca: " + wystawca;
}

void PoleCertyfikatu::odczytaj() {
  std::string p = AllTrim(PobierzDana().tekstLub(""));
  informacja_.clear();
  if (p.empty()) return;
  if (rodzaj_ == "PRIVATE KEY") {
    // The key is never opened here: only its armour is looked at, not its secret.
    auto t = Plik::wczytaj(p);
    informacja_ = !t ? "Nie można odczytać pliku."
                 : krypto::ZawieraBlokPem(t->substr(0, 1 << 16), "PRIVATE KEY") ? "Klucz prywatny."
                                                                                : "Plik nie zawiera klucza prywatnego.";
    return;
  }
  auto c = krypto::CzytajCertyfikat(p);
  if (!c) {
    informacja_ = "Plik nie zawiera certyfikatu.";
    return;
  }
  std::string info = c->podmiot + ", ważny od " + c->waznyOd.dtoc() + " do " + c->waznyDo.dtoc();
  if (slot("bPrzetworzWystawce"))
    informacja_ = StrTrim(uruchomSlot("bPrzetworzWystawce", Wartosc(info), Wartosc(c->wystawca)));
  else
    informacja_ = przetworzWystawce(info, c->wystawca);
}

std::string PoleCertyfikatu::opisZrzutu() const {
  return PoleWybiorcze::opisZrzutu() + (informacja_.empty() ? "" : " (" + informacja_ + ")");
}

HyperLacze::HyperLacze(Kontrolka* rodzic, Punkt poz, std::string adres) : Przycisk(rodzic, poz, {}, adres), adres_(std::move(adres)) {
  klasaRdzenia_ = "HyperLacze";
  ustawSlot("activate", UtworzBlok([this](Argumenty) { return Wartosc(OPENWEB(adres_)); }));
}

// By name: PoleCertyfikatu():new(parent, position, size, kind),
// HyperLacze():new(parent, position, address).
namespace {
DeklaracjaZdarzen gZdarzenia{"bPrzetworzWystawce"};

Rejestracja<PoleCertyfikatu> rPoleCertyfikatu("PoleCertyfikatu", "PoleWybiorcze", "Rdzen", [](Definicja<PoleCertyfikatu>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar, std::string>(domyslnie(Wartosc(), Wartosc(), Wartosc(), "CERTIFICATE"))
      .metoda("informacja", &PoleCertyfikatu::informacja)
      .metoda("rodzaj", &PoleCertyfikatu::rodzaj)
      // Whatever the text code holds, the two are compared as texts.
      .metodaKlasy("przetworzWystawce", [](Klasa&, Argumenty a) {
        return Wartosc(PoleCertyfikatu::przetworzWystawce(StrTrim(arg(a, 0)), StrTrim(arg(a, 1))));
      });
  slot(d, "bPrzetworzWystawce");
});

Rejestracja<HyperLacze> rHyperLacze("HyperLacze", "Kontrolka", "Rdzen", [](Definicja<HyperLacze>& d) {
  d.konstruktor<Kontrolka*, Punkt, std::string>().metoda("adres", &HyperLacze::adres);
});
}  // namespace
