#include "DialogCertyfikatu.h"

#include "KlientWefo.h"
#include "WefoCertyfikaty.h"

#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"

namespace {

std::string tekstPola(Pole& p) { return p.PobierzDana().tekstLub(""); }
}  // namespace

std::shared_ptr<PrzyciskZIkona> PrzyciskDialogu(Kontrolka* rodzic, const Punkt& p, const Rozmiar& r, const char* napis, ikony::Ikona ikona,
                                                int skrot, std::function<void()> f) {
  auto b = Nowy<PrzyciskZIkona>(rodzic, p, r, napis, Wartosc(ikona));
  if (skrot) b->ustawSkrotKlawiszowy(skrot);
  b->ustawSlot("activate", zdarzenie(std::string("przycisk ") + napis, std::move(f)));
  b->create();
  return b;
}

std::optional<std::string> SprawdzDialogCertyfikatu(Okno& okno, Pole& certyfikat, Pole& klucz, Pole& haslo) {
  if (tekstPola(certyfikat).empty()) {
    Niepowodzenie("Proszę wybrać certyfikat");
    certyfikat.setInputFocus();
    return std::nullopt;
  }
  // Each file is read as what it is to be before anything goes to the
  // system, as the store reads it; a refused one keeps what was typed.
  auto odmowa = [](Pole& p, const char* rodzaj) {
    const std::string o = WefoCertyfikaty::czytaj(tekstPola(p), rodzaj, false).odmowa;
    if (o.empty()) return false;
    Niepowodzenie(o);
    p.setInputFocus();
    return true;
  };
  if (odmowa(certyfikat, "crt")) return std::nullopt;
  if (tekstPola(klucz).empty()) {
    Niepowodzenie("Proszę wybrać klucz prywatny");
    klucz.setInputFocus();
    return std::nullopt;
  }
  if (odmowa(klucz, "key")) return std::nullopt;
  if (tekstPola(haslo).empty()) {
    Niepowodzenie("Proszę podać hasło");
    haslo.setInputFocus();
    return std::nullopt;
  }
  std::string h = tekstPola(haslo);
  okno.zatwierdz();
  return h;
}

std::optional<DaneCertyfikatu> DialogCertyfikatu(const OpisDialoguCertyfikatu& opis) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{580, opis.wysokosc}, opis.tytul);
  okno->create();
  auto* da = okno->drawingArea();
  const int W = okno->drawingAreaCurrentSize().szer;
  // The rows from the top, 30 apart; the link and the buttons stay at the bottom.
  const int y = opis.wysokosc - 35;
  utworz<Napis>(da, Punkt{10, y}, "Certyfikat");
  auto cert = Nowy<PoleCertyfikatu>(da, Punkt{120, y}, Rozmiar{W - 180, 20}, "CERTIFICATE");
  cert->ustawSlot("bPrzetworzWystawce", UtworzBlok([](Argumenty a) {
                    return Wartosc(PoleCertyfikatu::przetworzWystawce(arg(a, 0).tekstLub(""), arg(a, 1).tekstLub("")));
                  }));
  cert->create();
  cert->nazwa = "PlikCertyfikatu";
  cert->etykieta = "Certyfikat";
  cert->UstawDana(Wartosc(opis.certyfikat));
  utworz<Napis>(da, Punkt{10, y - 30}, "Klucz prywatny");
  auto klucz = utworz<PoleCertyfikatu>(da, Punkt{120, y - 30}, Rozmiar{W - 180, 20}, "PRIVATE KEY");
  klucz->nazwa = "PlikKlucza";
  klucz->etykieta = "Klucz prywatny";
  klucz->UstawDana(Wartosc(opis.klucz));
  utworz<Napis>(da, Punkt{10, y - 60}, "Hasło");
  auto haslo = Nowy<PoleTekstowe>(da, Punkt{120, y - 60}, Rozmiar{W - 130, 20}, 64);
  haslo->unReadable = true;
  haslo->create();
  haslo->nazwa = "Haslo";
  haslo->etykieta = "Hasło";
  // No taxpayer application to link while the client talks to the local simulator.
  if (opis.aplikacja.empty()) {
    utworz<Napis>(da, Punkt{10, 45}, std::string(KlientWefo::BezAplikacji) + ".");
  } else {
    auto napis = utworz<Napis>(da, Punkt{10, 45}, "Zarządzaj certyfikatami na stronie");
    utworz<HyperLacze>(da, LayoutManager::flowPos(*napis), opis.aplikacja);
  }
  std::optional<DaneCertyfikatu> wynik;
  PrzyciskDialogu(da, {(W - 210) / 2, 10}, {100, 25}, "OK", ikony::Zatwierdz, klawisz::F(2), [&] {
    DaneCertyfikatu d{tekstPola(*cert), tekstPola(*klucz), ""};
    auto h = SprawdzDialogCertyfikatu(*okno, *cert, *klucz, *haslo);
    if (!h) return;
    d.haslo = std::move(*h);
    wynik = std::move(d);
  });
  PrzyciskDialogu(da, {(W - 210) / 2 + 110, 10}, {100, 25}, "Anuluj", ikony::Anuluj, 0, [&] { okno->anuluj(); });
  // The keys start in the first field still to be filled.
  Pole* pierwsze = tekstPola(*cert).empty() ? static_cast<Pole*>(cert.get()) : tekstPola(*klucz).empty() ? static_cast<Pole*>(&*klucz) : haslo.get();
  pierwsze->setInputFocus();
  okno->showModal();
  return wynik;
}
