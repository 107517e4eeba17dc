// symulator-ksef: the local stand-in for the national e-invoice system, started by the
// test support and by hand for the demonstration.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "Symulator.h"
#include "XmlKsef.h"

namespace {

const char kPomoc[] =
    "Użycie: symulator-ksef [--port N] [--katalog FOLDER] [--schematy FOLDER] [--srodowisko prod|demo|test] [--token NIP]... "
    "[--koniec-z-wejsciem]\n"
    "  --port N             port na 127.0.0.1 (domyślnie wolny, wybrany przy starcie)\n"
    "  --katalog FOLDER     folder stanu (domyślnie nowy folder tymczasowy, usuwany przy końcu)\n"
    "  --schematy FOLDER    schematy fa/, upo/, auth/ (domyślnie dane/ksef-symulator obok programu)\n"
    "  --srodowisko S       środowisko, które zastępuje: prod i demo przyjmują tylko FA (3), test także FA (2) (domyślnie prod)\n"
    "  --token NIP          wydaje token KSeF dla kontekstu NIP i wypisuje go\n"
    "  --koniec-z-wejsciem  kończy pracę, gdy zamknie się standardowe wejście\n"
    "Pierwszy wiersz wyjścia to adres symulatora, na przykład http://127.0.0.1:40123\n";

std::filesystem::path folderProgramu() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : p.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  ksefsym::UstawieniaSymulatora u;
  std::vector<std::string> nipy;
  bool zWejsciem = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto wartosc = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "Brak wartości opcji " << a << "\n" << kPomoc;
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--port") {
      const std::string v = wartosc();
      if (v.empty() || v.size() > 5 || v.find_first_not_of("0123456789") != std::string::npos || std::stoi(v) > 65535) {
        std::cerr << "Nieprawidłowy port: " << v << "\n";
        return 2;
      }
      u.port = std::stoi(v);
    } else if (a == "--katalog") {
      u.katalog = wartosc();
    } else if (a == "--schematy") {
      u.schematy = wartosc();
    } else if (a == "--srodowisko") {
      u.srodowisko = wartosc();
      if (u.srodowisko != "prod" && u.srodowisko != "demo" && u.srodowisko != "test") {
        std::cerr << "Nieznane środowisko: " << u.srodowisko << " (prod, demo albo test)\n";
        return 2;
      }
    } else if (a == "--token") {
      nipy.push_back(wartosc());
    } else if (a == "--koniec-z-wejsciem") {
      zWejsciem = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << kPomoc;
      return 0;
    } else {
      std::cerr << "Nieznana opcja: " << a << "\n" << kPomoc;
      return 2;
    }
  }
  if (u.schematy.empty()) u.schematy = folderProgramu() / "dane" / "ksef-symulator";
  bool folderWlasny = false;
  if (u.katalog.empty()) {
    std::string wzor = (std::filesystem::temp_directory_path() / "ksef-symulator-XXXXXX").string();
    if (!mkdtemp(wzor.data())) {
      std::cerr << "Nie można utworzyć folderu tymczasowego.\n";
      return 1;
    }
    u.katalog = wzor;
    folderWlasny = true;
  }

  // Signals are taken by one thread, so that stopping is an ordinary call.
  sigset_t sygnaly;
  sigemptyset(&sygnaly);
  sigaddset(&sygnaly, SIGINT);
  sigaddset(&sygnaly, SIGTERM);
  sigaddset(&sygnaly, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &sygnaly, nullptr);

  int kod = 0;
  try {
    ksefsym::przygotujXml(u.schematy);
    // Never destroyed: the waiting threads may still call it while the process ends.
    auto* sym = new ksefsym::Symulator(u);
    sym->uruchom();
    std::cout << sym->adres() << std::endl;
    for (const auto& nip : nipy) std::cout << "token " << nip << ": " << sym->wydajToken(nip) << std::endl;
    std::thread([sym, sygnaly] {
      int s = 0;
      sigwait(&sygnaly, &s);
      sym->zatrzymaj();
    }).detach();
    if (zWejsciem)
      std::thread([sym] {
        char bufor[256];
        while (read(0, bufor, sizeof bufor) > 0) {
        }
        sym->zatrzymaj();
      }).detach();
    sym->czekaj();
  } catch (const std::exception& e) {
    std::cerr << "Symulator KSeF: " << e.what() << "\n";
    kod = 1;
  }
  if (folderWlasny) {
    std::error_code ec;
    std::filesystem::remove_all(u.katalog, ec);
  }
  std::cout.flush();
  std::_Exit(kod);  // detached waiting threads are not joined
}
