#pragma once
// The certificate store: copies of the certificate and private-key files
// the user chose, kept under fixed names in the Certyfikaty folder of the
// company (or of the accounting office), and found again when needed.
//
// A stored file is replaced atomically: the new copy is written beside the
// target and renamed over it, so the old file stays whole until the new one
// is in place. Private keys are stored sealed with the user's own key and
// with mode 0600: the folder may be shared, the key in the clear never is.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Runtime.h"

class DostepDoPlikow;

class WefoCertyfikaty : public Obiekt {
 public:
  static std::filesystem::path sciezkaCertyfikatu(const std::string& cel = "Uwierzytelnienie", const std::string& rodzaj = "crt",
                                                  const std::string& uzytkownik = "", bool biuro = false);
  // Puts the source file into the store; an empty source removes the
  // stored file. False after a message.
  static bool zapisz(const std::string& cel, const std::string& rodzaj, const std::string& uzytkownik, bool biuro,
                     const std::string& zrodlo);
  // The stored file's path, or an empty text when there is none.
  static std::string wczytaj(const std::string& cel, const std::string& rodzaj, const std::string& uzytkownik = "", bool biuro = false);
  static bool usun(const std::string& cel, const std::string& rodzaj, const std::string& uzytkownik = "", bool biuro = false);
  // The first existing of the user's and the company's files, then (for a
  // company kept by an office) the office's; empty when none exists.
  static std::string pobierz(const std::string& cel = "Uwierzytelnienie", const std::string& rodzaj = "crt");
  // A certificate ("crt") or private-key ("key") file read as what it is
  // to be, by every door that takes one (the store, the sign-in and the
  // signing dialogs): its certificate as PEM or its key (its password still
  // on), or why it cannot be one (a company's database, a folder, no such
  // file, anything but one certificate or one key), in the store's words
  // when it is to be saved.
  struct Plik {
    std::string tresc, odmowa;
    bool zaszyfrowany = false;
  };
  static Plik czytaj(const std::string& zrodlo, const std::string& rodzaj, bool doMagazynu);
  // The content of a stored file as it was chosen: a sealed private key is
  // opened with this user's key. nullopt when it cannot be read.
  static std::optional<std::string> tresc(const std::filesystem::path& plik);

  // The file access used to write a stored file (a new copy renamed over the
  // old one); nullptr puts the plain system calls back.
  static void ustawPliki(std::shared_ptr<DostepDoPlikow> d);
};
