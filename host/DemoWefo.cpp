#include "DemoWefo.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "Polecenia.h"
#include "platform/Funkcje.h"

namespace fs = std::filesystem;

namespace {

constexpr char kNipDemo[] = "5260250995";

// The simulator as a child of the demonstration: it ends when its input
// closes (or with the demonstration), and its state folder goes with it.
class Symulator {
 public:
  explicit Symulator(const fs::path& program) {
    int wyjscie[2], wejscie[2];
    if (pipe2(wyjscie, O_CLOEXEC) != 0 || pipe2(wejscie, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ < 0) return;
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      dup2(wejscie[0], 0);
      dup2(wyjscie[1], 1);
      execl(program.c_str(), program.c_str(), "--token", kNipDemo, "--koniec-z-wejsciem", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(wejscie[0]);
    close(wyjscie[1]);
    wejscie_ = wejscie[1];
    // Two lines: the address, then "token NIP: TOKEN".
    std::string tekst;
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::count(tekst.begin(), tekst.end(), '\n') < 2) {
      const auto zostalo = std::chrono::duration_cast<std::chrono::milliseconds>(koniec - std::chrono::steady_clock::now());
      pollfd p{wyjscie[0], POLLIN, 0};
      char bufor[512];
      ssize_t n = 0;
      if (zostalo.count() <= 0 || poll(&p, 1, static_cast<int>(zostalo.count())) <= 0 || (n = read(wyjscie[0], bufor, sizeof bufor)) <= 0) break;
      tekst.append(bufor, static_cast<size_t>(n));
    }
    close(wyjscie[0]);
    auto linie = Podziel(tekst, "\n");
    if (linie.size() >= 2) {
      adres = AllTrim(linie[0]);
      const std::string przed = std::string("token ") + kNipDemo + ": ";
      if (linie[1].rfind(przed, 0) == 0) token = AllTrim(linie[1].substr(przed.size()));
    }
  }
  ~Symulator() {
    if (wejscie_ >= 0) close(wejscie_);
    if (pid_ > 0) {
      int stan = 0;
      const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (waitpid(pid_, &stan, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > koniec) {
          kill(pid_, SIGKILL);
          waitpid(pid_, &stan, 0);
          break;
        }
        usleep(2000);
      }
    }
  }
  bool gotowy() const { return adres.rfind("http://127.0.0.1:", 0) == 0 && !token.empty(); }
  std::string adres, token;

 private:
  pid_t pid_ = -1;
  int wejscie_ = -1;
};

fs::path folderProgramu() {
  std::error_code ec;
  auto p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : p.parent_path();
}

// One step as the bookkeeper types it, its standard input given.
int krok(std::vector<std::string> polecenie, const std::vector<std::string>& wspolne, const std::string& wejscie, std::ostream& out) {
  polecenie.insert(polecenie.begin() + 2, wspolne.begin(), wspolne.end());
  std::vector<const char*> argv = {"ksiegowosc"};
  for (auto& a : polecenie) argv.push_back(a.c_str());
  out << "\n$ ksiegowosc";
  for (auto& a : polecenie) out << " " << (a.find_first_of(" ;") == std::string::npos ? a : "\"" + a + "\"");
  out << "\n";
  std::istringstream in(wejscie);
  auto* stary = std::cin.rdbuf(in.rdbuf());
  const int kod = UruchomHosta(static_cast<int>(argv.size()), argv.data(), out, out);
  std::cin.rdbuf(stary);
  ZamknijWszystkieDane();
  return kod;
}

}  // namespace

void DemoWysylkiWefo(const std::vector<std::string>& wspolne, const std::string& katalog, const std::string& pierwsza, std::ostream& out) {
  const fs::path program = folderProgramu() / "symulator-ksef";
  if (!fs::exists(program)) {
    out << "\nSymulator Wefo (symulator-ksef) nie jest zbudowany obok programu: wysyłkę faktur do Wefo pominięto "
           "(./run symulator go zbuduje).\n";
    return;
  }
  Symulator s(program);
  if (!s.gotowy()) {
    out << "\nSymulator Wefo nie wystartował: wysyłkę faktur do Wefo pominięto.\n";
    return;
  }
  // The client talks to the simulator (loopback only) instead of the system.
  setenv("WEFO_ADRES_API", (s.adres + "/v2").c_str(), 1);
  // The state printed after the sign-in names the simulator and its address: nothing leaves this machine.
  out << "\nSymulator Wefo: " << s.adres << " (faktury demonstracji trafiają tylko do symulatora na tym komputerze, nie do systemu Wefo)\n";
  const std::vector<std::string> bezOkresu = {wspolne[0], wspolne[1]};
  // Each command signs in with the token and ends its session when done.
  const std::string logowanie = "nacisnij Token\nwpisz Token " + s.token + "\nnacisnij OK\n";
  if (krok({"wefo", "zaloguj"}, bezOkresu, logowanie, out) == 0) {
    // The month's invoices not yet sent, as the sending list marks them all; the question answered yes.
    krok({"faktura", "wyslij", "--zaznaczone"}, wspolne, "t\n" + logowanie, out);
    krok({"faktura", "upo", "--pdf", katalog + "/upo.pdf", pierwsza}, wspolne, logowanie, out);
  }
  unsetenv("WEFO_ADRES_API");
}
