// The command-line host: loads the libraries, opens or creates a company and runs commands.
#include <iostream>

#include "Polecenia.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/runtime/PrawaPlikow.h"
#include "platform/runtime/Zegar.h"

int main(int argc, char** argv) {
  // Nothing the program makes is for other users' eyes: a company opened
  // in a folder shared with a group widens it to the group.
  UstawPrawaTworzonychPlikow();
  auto konsola = DialogiKonsoli();
  UstawDialogi(konsola.get());
  Host().ustawKatalogProgramu(FolderUruchomionegoProgramu(argv[0]));
  Host().ustawZegar(std::make_shared<Zegar>());  // the system's
  return UruchomHosta(argc, argv, std::cout, std::cerr);
}
