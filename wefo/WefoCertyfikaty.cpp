#include "WefoCertyfikaty.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProtokolObiektu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/funkcje/dbf/DostepDoPlikow.h"
#include "platform/krypto/Krypto.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/PrawaPlikow.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/runtime/ZapisPliku.h"

namespace fs = std::filesystem;

namespace {
// A sealed key is kept as a PEM block of its own label, so the certificate
// field still sees a private key in it.
constexpr std::string_view kPoczatek = "-----BEGIN SEALED PRIVATE KEY-----\n";
constexpr std::string_view kKoniec = "-----END SEALED PRIVATE KEY-----\n";
constexpr const char* kCel = "Wefo:klucz";

std::string zapieczetuj(const std::string& dane, const std::string& cel) {
  std::string b64 = krypto::Base64(krypto::AesGcmSzyfruj(krypto::KluczDoCelu(kCel), dane, cel));
  std::string w(kPoczatek);
  for (size_t i = 0; i < b64.size(); i += 64) w += b64.substr(i, 64) + "\n";
  return w + std::string(kKoniec);
}

std::shared_ptr<DostepDoPlikow>& pliki() {
  static std::shared_ptr<DostepDoPlikow> d = std::make_shared<DostepDoPlikow>();
  return d;
}

std::string katalog(bool biuro) {
  return Host().zmienna(biuro ? "KatalogBiura" : "KatalogKorzenia").tekstLub(biuro ? "" : Host().KatalogKorzenia().string());
}

// The logged-in user, where the program has a log-in.
std::string uzytkownikZalogowany() {
  Klasa* k = Rejestr::instancja().klasa("LOGOWANIE");
  return k ? AllTrim(k->wyslij("cUzytkownik").tekstLub("")) : "";
}

// The private key (PEM, not sealed with a password) is the certificate's.
bool pasuje(std::string_view certyfikat, std::string_view klucz) {
  try {
    krypto::SprawdzKluczCertyfikatu(certyfikat, klucz, "");
    return true;
  } catch (const BladKrypto&) {
    return false;
  }
}

bool istnieje(const fs::path& p) {
  std::error_code e;
  return fs::is_regular_file(p, e);
}

// The store is the program's own: its folder lies in no company's data but
// the open company's own store (another company's folder, a year folder of a
// DBF company are refused, as the print dialog refuses them).
std::string odmowaFolderu(const fs::path& docelowy) {
  std::error_code e;
  const fs::path wlasny = fs::absolute(fs::path(katalog(false)) / "Certyfikaty", e).lexically_normal();
  if (fs::absolute(docelowy.parent_path(), e).lexically_normal() == wlasny) return {};
  return KomunikatFolderuFirmy(docelowy);
}

bool usunPlik(const fs::path& p) {
  std::error_code e;
  return fs::remove(p, e) || !fs::exists(fs::symlink_status(p, e));
}

// Writes the bytes to a new file beside the target (mode 0600), flushes it
// to disk and renames it over the target: the old file goes only as the new
// one takes its place.
void zapiszAtomowo(const fs::path& cel, std::string_view tresc) {
  SprawdzCelZapisu(cel);
  DostepDoPlikow& f = *pliki();
  fs::path kopia = GETTEMPFILENAME(cel.parent_path().string(), "." + cel.filename().string() + ".");
  int fd = f.otworz(kopia, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw BladWykonania("Nie można utworzyć pliku " + kopia.string() + ".");
  bool ok = true;
  for (size_t z = 0; ok && z < tresc.size();) {
    ssize_t n = f.pisz(fd, tresc.data() + z, tresc.size() - z, static_cast<off_t>(z));
    if (n <= 0) ok = false;
    else z += static_cast<size_t>(n);
  }
  ok = f.synchronizuj(fd) == 0 && ok;
  ok = f.zamknij(fd) == 0 && ok;
  try {
    if (!ok) throw BladWykonania("Nie można zapisać pliku " + kopia.string() + ".");
    if (f.zmienNazwe(kopia, cel) != 0) throw BladWykonania("Nie można zastąpić pliku " + cel.string() + ".");
  } catch (...) {
    usunPlik(kopia);
    throw;
  }
}
}  // namespace

void WefoCertyfikaty::ustawPliki(std::shared_ptr<DostepDoPlikow> d) {
  pliki() = d ? std::move(d) : std::make_shared<DostepDoPlikow>();
}

fs::path WefoCertyfikaty::sciezkaCertyfikatu(const std::string& cel, const std::string& rodzaj, const std::string& uzytkownik,
                                             bool biuro) {
  std::string r = rodzaj;
  if (!r.empty() && r[0] == '.') r.erase(0, 1);
  std::string u = AllTrim(uzytkownik);
  std::string nazwa = (u.empty() ? "" : u + "-") + cel + "." + r;
  // Purpose, kind and user name make one file name that stays in the folder.
  return PlikWFolderze(fs::path(SAFEPATH(katalog(biuro))) / "Certyfikaty", nazwa);
}

bool WefoCertyfikaty::usun(const std::string& cel, const std::string& rodzaj, const std::string& uzytkownik, bool biuro) {
  fs::path p = sciezkaCertyfikatu(cel, rodzaj, uzytkownik, biuro);
  if (std::string o = odmowaFolderu(p); !o.empty() && istnieje(p)) {
    Niepowodzenie(o);
    return false;
  }
  if (istnieje(p) && !usunPlik(p)) {
    Niepowodzenie("Nie można usunąć certyfikatu " + p.string());
    return false;
  }
  return true;
}

bool WefoCertyfikaty::zapisz(const std::string& cel, const std::string& rodzaj, const std::string& uzytkownik, bool biuro,
                             const std::string& zrodlo) {
  fs::path docelowy = sciezkaCertyfikatu(cel, rodzaj, uzytkownik, biuro);
  fs::path folder = docelowy.parent_path();
  if (zrodlo.empty()) return usun(cel, rodzaj, uzytkownik, biuro);
  if (zrodlo == docelowy.string()) return true;
  if (std::string o = odmowaFolderu(docelowy); !o.empty()) {
    Niepowodzenie(o);
    return false;
  }
  // Read as what it is to be before anything is made: a source refused (a
  // company's database or its log, by any link) leaves no folder behind.
  Plik plik = czytaj(zrodlo, rodzaj, true);
  if (!plik.odmowa.empty()) {
    Niepowodzenie(plik.odmowa);
    return false;
  }
  std::string dane = std::move(plik.tresc);
  std::string r = rodzaj;
  if (!r.empty() && r[0] == '.') r.erase(0, 1);
  r = Lower(r);
  // Only what was read is saved: one certificate, or one private key, that
  // belongs to what is stored for the same purpose.
  if (r == "crt") {
    const fs::path klucz = sciezkaCertyfikatu(cel, "key", uzytkownik, biuro);
    if (istnieje(klucz))
      if (auto k = tresc(klucz); k && !pasuje(dane, *k)) {
        Niepowodzenie("Certyfikat z pliku „" + zrodlo + "” nie pasuje do zapisanego klucza prywatnego " + klucz.string() +
                      ", więc go nie zapisano. Usuń najpierw zapisany klucz, a potem zapisz certyfikat i jego klucz.");
        return false;
      }
  } else if (r == "key") {
    // Without its password neither the key nor its pair with the certificate can be checked.
    if (plik.zaszyfrowany) {
      Niepowodzenie("Klucz prywatny z pliku „" + zrodlo +
                    "” jest zaszyfrowany hasłem, więc nie można go sprawdzić i go nie zapisano. Zapisz klucz bez hasła: program przechowuje go zaszyfrowany.");
      return false;
    }
    const fs::path crt = sciezkaCertyfikatu(cel, "crt", uzytkownik, biuro);
    if (istnieje(crt))
      if (auto c = tresc(crt); c && !pasuje(*c, dane)) {
        Niepowodzenie("Klucz prywatny z pliku „" + zrodlo + "” nie pasuje do zapisanego certyfikatu " + crt.string() +
                      ", więc go nie zapisano. Zapisz najpierw certyfikat tego klucza.");
        return false;
      }
  }
  std::error_code e;
  if (!fs::is_directory(folder, e) && !UtworzFolderPrywatny(folder)) {
    Niepowodzenie("Nie można utworzyć folderu: " + folder.string());
    return false;
  }
  try {
    if (r == "key") dane = zapieczetuj(dane, cel);
    zapiszAtomowo(docelowy, dane);
  } catch (const std::exception& ex) {
    Diagnostyka::raportujBlad(ex);
    Niepowodzenie("Nie udało się skopiować certyfikatu do " + docelowy.string());
    return false;
  }
  return true;
}

std::string WefoCertyfikaty::wczytaj(const std::string& cel, const std::string& rodzaj, const std::string& uzytkownik, bool biuro) {
  fs::path p = sciezkaCertyfikatu(cel, rodzaj, uzytkownik, biuro);
  return istnieje(p) ? p.string() : "";
}

std::string WefoCertyfikaty::pobierz(const std::string& cel, const std::string& rodzaj) {
  std::string u = uzytkownikZalogowany();
  std::vector<fs::path> kandydaci;
  if (!u.empty()) kandydaci.push_back(sciezkaCertyfikatu(cel, rodzaj, u, false));
  kandydaci.push_back(sciezkaCertyfikatu(cel, rodzaj, "", false));
  if (!Host().zmienna("gFirmaZrodlo").pusta() && !katalog(true).empty()) {
    if (!u.empty()) kandydaci.push_back(sciezkaCertyfikatu(cel, rodzaj, u, true));
    kandydaci.push_back(sciezkaCertyfikatu(cel, rodzaj, "", true));
  }
  for (const auto& k : kandydaci)
    if (istnieje(k)) return k.string();
  return "";
}

WefoCertyfikaty::Plik WefoCertyfikaty::czytaj(const std::string& zrodlo, const std::string& rodzaj, bool doMagazynu) {
  Plik w;
  const std::string skutek = doMagazynu ? ", więc go nie zapisano." : ".";
  if (!istnieje(zrodlo)) {
    std::error_code e;
    const bool jest = fs::exists(zrodlo, e);
    if (doMagazynu)
      w.odmowa = jest ? "Nie można zapisać certyfikatu - „" + zrodlo + "” nie jest zwykłym plikiem."
                      : "Nie można zapisać certyfikatu - plik źródłowy nie istnieje: " + zrodlo;
    else
      w.odmowa = jest ? "„" + zrodlo + "” nie jest zwykłym plikiem. Wybierz plik." : "Plik „" + zrodlo + "” nie istnieje.";
    return w;
  }
  std::string dane;
  try {
    dane = WczytajPlikBinarnie(zrodlo, 1u << 20);
  } catch (const BladWykonania& ex) {
    w.odmowa = ex.what();
    return w;
  }
  // A key kept in the store is read as it was chosen.
  if (dane.compare(0, kPoczatek.size(), kPoczatek) == 0) {
    auto t = tresc(zrodlo);
    if (!t) {
      w.odmowa = "Plik „" + zrodlo + "” nie zawiera klucza prywatnego (PEM ani DER)" + skutek;
      return w;
    }
    dane = std::move(*t);
  }
  std::string r = rodzaj;
  if (!r.empty() && r[0] == '.') r.erase(0, 1);
  r = Lower(r);
  if (r == "crt") {
    auto pem = krypto::CertyfikatJakoPem(dane);
    if (!pem) {
      w.odmowa = !krypto::OpisCertyfikatuZ(dane) ? "Plik „" + zrodlo + "” nie zawiera certyfikatu X.509 (PEM ani DER)" + skutek
                 : krypto::ZawieraBlokPem(dane, "PRIVATE KEY")
                     ? "Plik „" + zrodlo + "” zawiera oprócz certyfikatu klucz prywatny" + skutek + " Zapisz certyfikat i klucz osobno."
                     : "Plik „" + zrodlo + "” zawiera oprócz certyfikatu inne dane" + skutek + " Podaj plik z samym certyfikatem.";
      return w;
    }
    w.tresc = std::move(*pem);
  } else if (r == "key") {
    auto k = krypto::CzytajKluczPrywatny(dane);
    if (!k) {
      w.odmowa = krypto::ZawieraBlokPem(dane, "PRIVATE KEY")
                     ? "Plik „" + zrodlo + "” nie zawiera poprawnego klucza prywatnego albo zawiera oprócz niego inne dane" + skutek
                     : "Plik „" + zrodlo + "” nie zawiera klucza prywatnego (PEM ani DER)" + skutek;
      return w;
    }
    w.zaszyfrowany = k->zaszyfrowany;
    w.tresc = std::move(k->pem);
  } else {
    w.tresc = std::move(dane);
  }
  return w;
}

std::optional<std::string> WefoCertyfikaty::tresc(const fs::path& plik) {
  try {
    std::string d = WczytajPlikBinarnie(plik, 2u << 20);
    if (d.compare(0, kPoczatek.size(), kPoczatek) != 0) return d;
    auto koniec = d.find(kKoniec);
    if (koniec == std::string::npos) return std::nullopt;
    std::string b64;
    for (char z : d.substr(kPoczatek.size(), koniec - kPoczatek.size()))
      if (z != '\n' && z != '\r') b64 += z;
    auto szyfr = krypto::ZBase64(b64);
    if (!szyfr) return std::nullopt;
    // The purpose is the seal's context: a key moved under another name is refused.
    std::string nazwa = plik.stem().string();
    std::string cel = nazwa.substr(nazwa.find('-') == std::string::npos ? 0 : nazwa.rfind('-') + 1);
    return krypto::AesGcmDeszyfruj(krypto::KluczDoCelu(kCel), *szyfr, cel);
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- by name

namespace {
Rejestracja<WefoCertyfikaty> gKlasa("WefoCertyfikaty", "", "Wefo", [](Definicja<WefoCertyfikaty>& d) {
  using C = WefoCertyfikaty;
  ProtokolObiektu(d).konstruktor<>();
  // The purpose and the kind default to the sign-in certificate.
  d.metodaKlasy("sciezkaCertyfikatu",
                [](Klasa&, Argumenty a) {
                  auto t = [&](size_t i, const char* dom) { return arg(a, i).nil() ? std::string(dom) : arg(a, i).tekstLub(""); };
                  return Wartosc(C::sciezkaCertyfikatu(t(0, "Uwierzytelnienie"), t(1, "crt"), t(2, ""), arg(a, 3).logicznaLub(false)).string());
                })
      .metodaKlasy("zapisz", &C::zapisz, domyslnie("Uwierzytelnienie", "crt"))
      .metodaKlasy("wczytaj", &C::wczytaj, domyslnie("Uwierzytelnienie", "crt"))
      .metodaKlasy("usun", &C::usun, domyslnie("Uwierzytelnienie", "crt"))
      .metodaKlasy("pobierz", &C::pobierz, domyslnie("Uwierzytelnienie", "crt"));
});
}  // namespace
