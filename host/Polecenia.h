#pragma once
// The command-line host's commands. Each capability adds its command here
// with one line in the table of Polecenia.cpp.
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>


// Parsed command line: the command, its positional words and --options.
struct WywolanieHosta {
  std::string polecenie;
  std::vector<std::string> slowa;
  std::map<std::string, std::string> opcje;
  bool ma(const std::string& o) const { return opcje.count(o) != 0; }
  std::string opcja(const std::string& o, const std::string& dom = "") const {
    auto it = opcje.find(o);
    return it == opcje.end() ? dom : it->second;
  }
};

// A command prints when asked (--drukuj) or when told where its printouts go (--pdf PLIK).
inline bool DrukowacWydruki(const WywolanieHosta& w) { return w.ma("drukuj") || w.ma("pdf"); }

class Okno;

struct Polecenie {
  std::string nazwa;
  std::string skladnia;
  std::string opis;
  std::function<int(const WywolanieHosta&, std::ostream&)> wykonaj;
  // The company (--katalog) and its period are opened before the command
  // runs and closed after it; a command that checks its arguments first, or
  // needs the company's folder itself, opens it on its own.
  bool zFirma = false;
};
inline constexpr bool ZFirma = true;

const std::vector<Polecenie>& Polecenia();
// Works an open window through the window driver, one driver command per
// line of `in`, until the window closes or the input ends (then cancels it,
// with `zglosZamkniecie` saying so in `out`).
// A line the driver cannot act on is answered "Błąd: …" in `out`; a handler
// that fails is answered by the event boundary and the window stays open.
// False when a line could not be acted on.
bool ProwadzOkno(Okno& okno, std::istream& in, std::ostream& out, bool zglosZamkniecie = false);
// While it lives, every modal window that a command opens (the sign-in
// dialogs and the like) is worked from `in` as ProwadzOkno works one; the
// previous view comes back after. False when a line could not be acted on.
class OknaZWejscia {
 public:
  OknaZWejscia(std::istream& in, std::ostream& out);
  ~OknaZWejscia();
  OknaZWejscia(const OknaZWejscia&) = delete;
  OknaZWejscia& operator=(const OknaZWejscia&) = delete;
  bool bezBledow() const;

 private:
  struct Widok;
  std::unique_ptr<Widok> w_;
};
// Runs the program; returns the exit code.
int UruchomHosta(int argc, const char* const argv[], std::ostream& out, std::ostream& err);
