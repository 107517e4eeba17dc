/*
 * Asks the user how to sign in and collects what the chosen way needs: a certificate with its key
 * and password, a token, or a request signed in another program. The method and token windows hold
 * their result in a local optional that a button handler fills just before confirming, so leaving
 * the window any other way returns nullopt. The handlers capture those locals by reference, which
 * works because showModal waits until the window is closed. The signature outside the program uses
 * two file choosers instead, and reports a failed write or read to the user before it returns
 * nullopt.
 */
#include "DialogiUwierzytelnienia.h"

#include <fstream>

#include "Wefo2Api.h"
#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/PlikiBazy.h"
#include "wefo/KlientWefo.h"
#include "wefo/Wefo.h"

namespace dialogi_wefo2 {

namespace {
const std::string kPustaLinia = "\r\n\r\n";

// Without a client the environment's own, as a new client would link it.
std::string aplikacja() { return KlientWefo::obiekt() ? KlientWefo::tekst("aplikacjaPodatnika") : Wefo2Api().aplikacjaPodatnika(); }

// The taxpayer application where the user manages them; none while the client talks to the simulator.
void lacze(Kontrolka* da, Punkt p, const char* opis, const char* bezAplikacji) {
  // Asked anew for each dialog, since the client may have been created or changed in the meantime.
  // An empty address puts a plain explanation where the link would be.
  const std::string a = aplikacja();
  if (a.empty()) {
    utworz<Napis>(da, p, std::string(KlientWefo::BezAplikacji) + ": " + bezAplikacji);
    return;
  }
  // The link starts where the label ends, so a change of the label's text moves it along.
  auto n = utworz<Napis>(da, p, opis);
  utworz<HyperLacze>(da, LayoutManager::flowPos(*n), a);
}

std::string tekstPola(Pole& p) { return p.PobierzDana().tekstLub(""); }
}  // namespace

std::optional<Metoda> wyborMetody() {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{550, 80}, "Uwierzytelnianie");
  okno->create();
  auto* da = okno->drawingArea();
  utworz<Napis>(da, Punkt{20, 48}, "Wybierz sposób uwierzytelnienia");
  std::optional<Metoda> wybor;
  // The choice is stored before the window closes, because showModal then returns and wybor is
  // read at once.
  auto wybierz = [&](Metoda m) {
    wybor = m;
    okno->zatwierdz();
  };
  auto podpis = PrzyciskDialogu(da, {10, 10}, {170, 25}, "Podpis kwalifikowany", ikony::Uwierzytelnij, klawisz::F(2), [&] { wybierz(Metoda::Podpis); });
  PrzyciskDialogu(da, {190, 10}, {170, 25}, "Certyfikat Wefo", ikony::Uwierzytelnij, klawisz::F(3), [&] { wybierz(Metoda::Certyfikat); });
  PrzyciskDialogu(da, {370, 10}, {170, 25}, "Token", ikony::Uwierzytelnij, klawisz::F(4), [&] { wybierz(Metoda::Token); });
  podpis->setInputFocus();
  okno->showModal();
  return wybor;
}

std::optional<Certyfikat> certyfikat(const std::string& plikCertyfikatu, const std::string& plikKlucza) {
  return DialogCertyfikatu({"Uwierzytelnianie za pomocą certyfikatu Wefo", 170, plikCertyfikatu, plikKlucza, aplikacja()});
}

std::optional<std::string> token(const std::string& token) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{580, 140}, "Uwierzytelnianie za pomocą tokenu Wefo");
  okno->create();
  auto* da = okno->drawingArea();
  // Positions below follow from the real drawing width. With W = 580 the field is 450 wide and
  // ends 10 short of the edge, and the two buttons with their gap (210 together) start at 185 and
  // 295.
  const int W = okno->drawingAreaCurrentSize().szer;
  utworz<Napis>(da, Punkt{10, 105}, "Wprowadź token");
  auto pole = Nowy<PoleTekstowe>(da, Punkt{120, 105}, Rozmiar{W - 130, 20}, 116);
  pole->unReadable = true;
  pole->create();
  pole->nazwa = "Token";
  pole->etykieta = "Token";
  pole->UstawDana(Wartosc(token));
  auto zapamietaj = utworz<PoleZaznaczenia>(da, Punkt{120, 75}, "Zapamiętaj token");
  zapamietaj->nazwa = "Zapamiętaj token";
  // Ticked from the start when a token was passed in, so confirming it unchanged stores it again.
  zapamietaj->UstawDana(Wartosc(!token.empty()));
  lacze(da, {10, 45}, "Zarządzaj tokenami na stronie", "token wydaje sam symulator.");
  std::optional<std::string> wynik;
  PrzyciskDialogu(da, {(W - 210) / 2, 10}, {100, 25}, "OK", ikony::Zatwierdz, klawisz::F(2), [&] {
    // Each return in this handler before the confirmation leaves the window open with the typed
    // text, so the user can correct it.
    std::string t = tekstPola(*pole);
    if (t.empty()) {
      Niepowodzenie("Proszę wprowadzić token");
      pole->setInputFocus();
      return;
    }
    // Another length only raises a question, it is not refused outright; answering no goes back to
    // the field.
    if (t.size() != 116 && !Pytanie("Token powinien zawierać 116 znaków. Czy mimo to chcesz kontynuować?")) return;
    // A token that could not be remembered still signs in: the store has said why.
    if (zapamietaj->PobierzDana().logicznaLub(false)) Wefo::ustawToken(t);
    wynik = t;
    okno->zatwierdz();
  });
  PrzyciskDialogu(da, {(W - 210) / 2 + 110, 10}, {100, 25}, "Anuluj", ikony::Anuluj, 0, [&] { okno->anuluj(); });
  pole->setInputFocus();
  okno->showModal();
  return wynik;
}

std::optional<std::string> podpisPoza(const std::string& wniosek) {
  Dialogi::WyborPliku zapis;
  zapis.tytul = "Zapisz wniosek do podpisania";
  zapis.zapis = true;
  zapis.rozszerzenie = "xml";
  zapis.filtr = "Wniosek uwierzytelnienia (*.xml)";
  zapis.wzorzec = "*.xml";
  zapis.proponowana = "AuthTokenRequest.xml";
  auto plik = OknoWyboruPliku(zapis);
  if (!plik) return std::nullopt;
  try {
    ZapiszPlikAtomowo(*plik, wniosek);
  } catch (const BladWykonania& e) {
    // A company's data is refused with the guard's own words.
    Niepowodzenie(JestPlikiemDanychFirmy(*plik) ? e.what() : "Nie można zapisać pliku \"" + *plik + "\". Wybierz inny folder.");
    return std::nullopt;
  }
  Powiadomienie("Zapisano wniosek \"" + *plik + "\"." + kPustaLinia +
                "Podpisz go podpisem kwalifikowanym (XAdES) w programie do podpisu, a następnie wskaż podpisany plik." + kPustaLinia +
                "Wniosek jest ważny 10 minut.");
  // A copy of the first chooser's settings keeps the same extension and filter; only the title,
  // the direction and the proposed name differ. The name is cleared so that the unsigned file just
  // saved is not suggested as the signed one.
  Dialogi::WyborPliku odczyt = zapis;
  odczyt.tytul = "Wskaż podpisany wniosek";
  odczyt.zapis = false;
  odczyt.proponowana.clear();
  auto podpisany = OknoWyboruPliku(odczyt);
  if (!podpisany) return std::nullopt;
  if (std::string o = OdmowaPlikuDoOdczytu(*podpisany); !o.empty()) {
    Niepowodzenie(o);
    return std::nullopt;
  }
  std::ifstream f(*podpisany, std::ios::binary);
  // A signed request is a few kilobytes; anything far larger is not one.
  constexpr std::streamsize kLimit = 1 << 20;
  // One byte more than the limit tells a file that just fits from one that is too big: 1,048,576
  // bytes stop at the end of file, while 1,048,577 fill the buffer without reaching it and are
  // refused below.
  std::string t(static_cast<size_t>(kLimit) + 1, '\0');
  f.read(t.data(), kLimit + 1);
  if (!f.eof() && f.gcount() > kLimit) {
    Niepowodzenie("Plik \"" + *podpisany + "\" jest zbyt duży, aby był podpisanym wnioskiem.");
    return std::nullopt;
  }
  // A file that could not be opened also ends here, since the read then delivers no bytes.
  if (f.bad() || f.gcount() == 0) {
    Niepowodzenie("Nie można odczytać pliku \"" + *podpisany + "\".");
    return std::nullopt;
  }
  // Cuts off the zero filling, so that the caller gets exactly the bytes of the file.
  t.resize(static_cast<size_t>(f.gcount()));
  return t;
}

}  // namespace dialogi_wefo2
