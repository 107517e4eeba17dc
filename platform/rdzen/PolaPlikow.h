#pragma once
// The certificate-file field and the hyperlink.
#include "Kontrolki.h"
#include "Pola.h"

// A field holding the path of a certificate or private-key file. Its choice
// button opens the file dialog for that kind; a chosen certificate is read
// and what it says (holder, validity, issuer) goes to `informacja`, passed
// first through the `bPrzetworzWystawce` block (information, issuer) when
// the owner gave one. Kinds are the PEM labels "CERTIFICATE" and "PRIVATE KEY".
class PoleCertyfikatu : public PoleWybiorcze {
 public:
  PoleCertyfikatu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string rodzaj = "CERTIFICATE");
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;
  const std::string& rodzaj() const { return rodzaj_; }
  // What the field tells of its file; empty for no file.
  const std::string& informacja() const { return informacja_; }
  // The class's own processing of a certificate's issuer: the information
  // with the issuer after it.
  static std::string przetworzWystawce(const std::string& informacja, const std::string& wystawca);
  std::string opisZrzutu() const override;

 private:
  void odczytaj();
  std::string rodzaj_, informacja_;
};

// A link: pressing it opens its address in the web browser.
class HyperLacze : public Przycisk {
 public:
  HyperLacze(Kontrolka* rodzic, Punkt poz, std::string adres);
  const std::string& adres() const { return adres_; }

 private:
  std::string adres_;
};
