#include "SymulatorKsef.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "FolderTymczasowy.h"

using json = nlohmann::json;

namespace {

std::filesystem::path program() {
  if (const char* p = std::getenv("KS_SYMULATOR_KSEF")) return p;
  std::error_code ec;
  const auto ja = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : ja.parent_path()) / "symulator-ksef";
}

}  // namespace

SymulatorKsef::SymulatorKsef() : folder_(std::make_unique<FolderTymczasowy>()) {
  const std::string sciezka = program().string();
  const std::string katalog = folder_->sciezka().string();
  int wyjscie[2], wejscie[2];
  if (pipe2(wyjscie, O_CLOEXEC) != 0 || pipe2(wejscie, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    // The simulator ends with its test even when the test dies.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(wejscie[0], 0);
    dup2(wyjscie[1], 1);
    execl(sciezka.c_str(), sciezka.c_str(), "--katalog", katalog.c_str(), "--koniec-z-wejsciem",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(wejscie[0]);
  close(wyjscie[1]);
  wejscie_ = wejscie[1];
  // The first line is the address.
  std::string linia;
  const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (linia.find('\n') == std::string::npos) {
    const auto zostalo = std::chrono::duration_cast<std::chrono::milliseconds>(koniec - std::chrono::steady_clock::now());
    pollfd p{wyjscie[0], POLLIN, 0};
    char bufor[256];
    ssize_t n = 0;
    if (zostalo.count() <= 0 || poll(&p, 1, static_cast<int>(zostalo.count())) <= 0 ||
        (n = read(wyjscie[0], bufor, sizeof bufor)) <= 0) {
      close(wyjscie[0]);
      zakoncz();
      throw std::runtime_error("Symulator KSeF nie wystartował: " + sciezka);
    }
    linia.append(bufor, static_cast<std::size_t>(n));
  }
  close(wyjscie[0]);
  adres_ = linia.substr(0, linia.find('\n'));
  port_ = std::stoi(adres_.substr(adres_.rfind(':') + 1));
}

SymulatorKsef::~SymulatorKsef() { zakoncz(); }

void SymulatorKsef::zakoncz() {
  if (wejscie_ >= 0) close(wejscie_);  // the simulator stops when its input closes
  wejscie_ = -1;
  if (pid_ > 0) {
    int stan = 0;
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &stan, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > koniec) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &stan, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pid_ = -1;
  }
}

const std::filesystem::path& SymulatorKsef::katalog() const { return folder_->sciezka(); }

std::string SymulatorKsef::sterowanie(const std::string& metoda, const std::string& co, const std::string& tresc) {
  httplib::Client klient("127.0.0.1", port_);
  const std::string sciezka = "/symulator/" + co;
  httplib::Result r = metoda == "GET"      ? klient.Get(sciezka.c_str())
                      : metoda == "DELETE" ? klient.Delete(sciezka.c_str())
                                           : klient.Post(sciezka.c_str(), tresc, "application/json");
  if (!r) throw std::runtime_error("Symulator KSeF nie odpowiada: " + sciezka);
  if (r->status != 200) throw std::runtime_error("Symulator KSeF odmówił " + sciezka + ": " + r->body);
  return r->body;
}

std::string SymulatorKsef::wydajToken(const std::string& nip, const std::vector<std::string>& uprawnienia) {
  json j = {{"nip", nip}};
  if (!uprawnienia.empty()) j["uprawnienia"] = uprawnienia;
  return json::parse(sterowanie("POST", "tokeny", j.dump()))["token"];
}

void SymulatorKsef::dodajUsterke(const Usterka& u) {
  json j = {{"rodzaj", u.rodzaj}, {"metoda", u.metoda}, {"sciezka", u.sciezka}, {"razy", u.razy}};
  if (u.kod) j["kod"] = u.kod;
  if (u.status) j["status"] = u.status;
  if (u.retryAfter) j["retryAfter"] = u.retryAfter;
  if (u.milisekundy) j["milisekundy"] = u.milisekundy;
  if (!u.opis.empty()) j["opis"] = u.opis;
  if (!u.szczegol.empty()) j["szczegol"] = u.szczegol;
  if (!u.tresc.empty()) j["tresc"] = u.tresc;
  if (!u.originalKsefNumber.empty()) j["originalKsefNumber"] = u.originalKsefNumber;
  if (!u.szczegoly.empty()) j["szczegoly"] = u.szczegoly;
  sterowanie("POST", "usterki", j.dump());
}

void SymulatorKsef::usunUsterki() { sterowanie("DELETE", "usterki", ""); }

std::vector<std::string> SymulatorKsef::obrocKlucze(bool awaryjnie) {
  json j = {{"tryb", awaryjnie ? "awaryjna" : "planowa"}};
  return json::parse(sterowanie("POST", "klucze/rotacja", j.dump()))["publicKeyIds"];
}

void SymulatorKsef::ustawOdpytaniaWToku(int n) { sterowanie("POST", "ustawienia", json{{"odpytaniaWToku", n}}.dump()); }

void SymulatorKsef::ustawWaznoscTokenaDostepu(int sekundy) {
  sterowanie("POST", "ustawienia", json{{"waznoscTokenaDostepuSekundy", sekundy}}.dump());
}

void SymulatorKsef::ustawSrodowisko(const std::string& srodowisko) { sterowanie("POST", "ustawienia", json{{"srodowisko", srodowisko}}.dump()); }

std::vector<SymulatorKsef::Zadanie> SymulatorKsef::zadania() {
  std::vector<Zadanie> w;
  for (const json& j : json::parse(sterowanie("GET", "zadania", ""))) {
    Zadanie z;
    z.metoda = j.value("metoda", "");
    z.sciezka = j.value("sciezka", "");
    z.token = j.value("token", "");
    z.typTresci = j.value("typTresci", "");
    z.tresc = j.value("tresc", "");
    z.odpowiedz = j.value("odpowiedz", "");
    z.status = j.value("status", 0);
    z.rozmiar = j.value("rozmiar", std::size_t{0});
    z.parametry = j.value("parametry", std::map<std::string, std::string>{});
    w.push_back(z);
  }
  return w;
}

void SymulatorKsef::wyczyscZadania() { sterowanie("DELETE", "zadania", ""); }

std::vector<SymulatorKsef::OdebranaFaktura> SymulatorKsef::faktury() {
  std::vector<OdebranaFaktura> w;
  for (const json& j : json::parse(sterowanie("GET", "faktury", ""))) {
    OdebranaFaktura f;
    f.numerSesji = j.value("numerSesji", "");
    f.numerReferencyjny = j.value("numerReferencyjny", "");
    f.numerKsef = j.value("numerKsef", "");
    f.numerFaktury = j.value("numerFaktury", "");
    f.opis = j.value("opis", "");
    f.xml = j.value("xml", "");
    f.kod = j.value("kod", 0);
    f.szczegoly = j.value("szczegoly", std::vector<std::string>{});
    w.push_back(f);
  }
  return w;
}

std::string SymulatorKsef::dodajFakture(const std::string& xml) {
  return json::parse(sterowanie("POST", "faktury", json{{"xml", xml}}.dump()))["numerKsef"];
}
