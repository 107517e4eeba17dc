#pragma once
// The e-invoice system simulator as a child process of a test: started on a free port of
// the loopback with a fresh state folder, stopped (and the folder removed) with the object,
// so nothing is left running. Its control interface sets faults on demand and tells what
// it received.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FolderTymczasowy;

class SymulatorKsef {
 public:
  SymulatorKsef();
  ~SymulatorKsef();
  SymulatorKsef(const SymulatorKsef&) = delete;
  SymulatorKsef& operator=(const SymulatorKsef&) = delete;

  const std::string& adres() const { return adres_; }  // "http://127.0.0.1:PORT"
  std::string adresApi() const { return adres_ + "/v2"; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::filesystem::path& katalog() const;

  // A KSeF token for a context NIP; by default it may send and read invoices.
  std::string wydajToken(const std::string& nip, const std::vector<std::string>& uprawnienia = {});

  // A fault acts on the next `razy` requests (0: on every one until cleared) whose method
  // and path match; the path is a pattern in which "*" stands for any text.
  //   rodzaj "400": the documented exception body with `kod` (21405 when 0) and `szczegoly`;
  //   "401", "403", "500": the problem details of that status; "429": with Retry-After
  //   `retryAfter` seconds (30 when 0); "html": an HTML page with `status` (200 when 0);
  //   "http": any `status` with `tresc`; "czas": the answer held `milisekundy`, then served.
  //   Processing faults ignore method and path and change the outcome of the next operation
  //   of their kind to the status `kod`: "status-faktury" (440 names `originalKsefNumber`),
  //   "status-uwierzytelnienia", "status-sesji", "status-eksportu".
  struct Usterka {
    std::string rodzaj;
    std::string metoda = "*";
    std::string sciezka = "*";
    int razy = 1;
    int kod = 0;
    int status = 0;
    int retryAfter = 0;
    int milisekundy = 0;
    std::string opis{}, szczegol{}, tresc{}, originalKsefNumber{};
    std::vector<std::string> szczegoly{};
  };
  void dodajUsterke(const Usterka& u);
  void usunUsterki();

  // New public keys: an emergency rotation withdraws the old ones at once, a planned one
  // publishes the new beside them. Gives the publicKeyIds now published.
  std::vector<std::string> obrocKlucze(bool awaryjnie = true);
  // Every later asynchronous operation answers "in progress" to its first n status polls.
  void ustawOdpytaniaWToku(int n);
  void ustawWaznoscTokenaDostepu(int sekundy);
  // The environment stood in for: "prod" (from the start) and "demo" take FA (3) only, "test" FA (2) too.
  void ustawSrodowisko(const std::string& srodowisko);

  // What the simulator received, in order; tokens are named by kind, never shown.
  struct Zadanie {
    std::string metoda, sciezka, token, typTresci, tresc, odpowiedz;
    int status = 0;
    std::size_t rozmiar = 0;
    std::map<std::string, std::string> parametry;
  };
  std::vector<Zadanie> zadania();
  void wyczyscZadania();

  // Every invoice received in a session, with its outcome and decrypted content.
  struct OdebranaFaktura {
    std::string numerSesji, numerReferencyjny, numerKsef, numerFaktury, opis, xml;
    int kod = 0;
    std::vector<std::string> szczegoly;
  };
  std::vector<OdebranaFaktura> faktury();
  // An invoice put into the system as if its seller had sent it; gives its number.
  std::string dodajFakture(const std::string& xml);

 private:
  void zakoncz();
  std::string sterowanie(const std::string& metoda, const std::string& co, const std::string& tresc);

  std::unique_ptr<FolderTymczasowy> folder_;
  std::string adres_;
  int port_ = 0;
  pid_t pid_ = -1;
  int wejscie_ = -1;
};
