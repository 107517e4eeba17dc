#pragma once
// Runs the command-line host in-process, as a user would type the command,
// with what it prints and its exit code.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Polecenia.h"

namespace wsparcie {
struct Wynik {
  int kod;
  std::string out, err;
};

// `wejscie` is what the command reads from standard input.
inline Wynik uruchom(const std::vector<std::string>& a, const std::string& wejscie = "") {
  std::vector<const char*> argv = {"ksiegowosc"};
  for (auto& s : a) argv.push_back(s.c_str());
  std::istringstream in(wejscie);
  auto* stary = std::cin.rdbuf(in.rdbuf());
  std::ostringstream out, err;
  int kod = UruchomHosta(static_cast<int>(argv.size()), argv.data(), out, err);
  std::cin.rdbuf(stary);
  return {kod, out.str(), err.str()};
}
}  // namespace wsparcie
