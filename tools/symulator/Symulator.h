#pragma once
// A local stand-in for the national e-invoice system's API 2.0, for tests and the
// demonstration: plain HTTP on the loopback, state in a folder of its own.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ksefsym {

struct UstawieniaSymulatora {
  std::filesystem::path katalog;   // state: received invoices, receipts, packages
  std::filesystem::path schematy;  // fa/, upo/, auth/
  std::string host = "127.0.0.1";
  int port = 0;  // 0: a free port
  // The environment stood in for: "prod" and "demo" take FA (3) only, "test" FA (2) as well.
  std::string srodowisko = "prod";
};

// Whether the environment ("prod", "demo", "test") takes the form of the system code.
bool srodowiskoPrzyjmuje(const std::string& srodowisko, const std::string& systemCode);

class Symulator {
 public:
  explicit Symulator(UstawieniaSymulatora ustawienia);
  ~Symulator();
  Symulator(const Symulator&) = delete;
  Symulator& operator=(const Symulator&) = delete;

  // Binds the port and serves in a thread of its own; gives the port.
  int uruchom();
  // Stops serving; may be called from any thread, more than once.
  void zatrzymaj();
  // Waits until the serving thread has ended.
  void czekaj();
  std::string adres() const;  // "http://127.0.0.1:PORT"

  // A KSeF token for a context NIP, as the taxpayer application would issue it.
  std::string wydajToken(const std::string& nip, const std::vector<std::string>& uprawnienia = {});

 private:
  struct Stan;
  std::unique_ptr<Stan> s_;
};

}  // namespace ksefsym
