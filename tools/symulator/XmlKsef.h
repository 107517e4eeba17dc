#pragma once
// XML of the e-invoice system simulator, on libxml2 and xmlsec: documents read with no
// network, DTD or entities; the published schemas checked offline; the facts of an invoice;
// receipts (UPO); the XAdES signature of a sign-in request.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ksefsym {

// The published schemas, read once from one folder (fa/, upo/, auth/).
class Schematy {
 public:
  explicit Schematy(const std::filesystem::path& folder);
  ~Schematy();
  Schematy(const Schematy&) = delete;
  Schematy& operator=(const Schematy&) = delete;

  enum class Rodzaj { FA2, FA3, Upo, Auth20, Auth21 };
  // Errors of the check, empty when the document is valid.
  std::vector<std::string> sprawdz(std::string_view xml, Rodzaj rodzaj) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  struct Dane;
  std::filesystem::path folder_;
  std::unique_ptr<Dane> d_;
};

// Form codes the simulator accepts.
std::optional<Schematy::Rodzaj> rodzajFormularza(std::string_view systemCode, std::string_view schemaVersion,
                                                  std::string_view value);

// What the system reads from an accepted invoice.
struct DaneFaktury {
  std::string nipSprzedawcy, nazwaSprzedawcy;
  std::string typNabywcy = "None", idNabywcy, nazwaNabywcy;  // typ: Nip, VatUe, Other, None
  std::string numer;     // P_2
  std::string rodzaj;    // RodzajFaktury as in the schema (VAT, KOR, ...)
  std::string dataWystawienia;  // P_1
  std::string waluta;
  std::int64_t netto = 0, vat = 0, brutto = 0;  // in hundredths
  bool samofakturowanie = false, zalacznik = false;
  struct Podmiot3 {
    std::string typ, id, nazwa;
    int rola = 0;
  };
  std::vector<Podmiot3> podmioty3;
};

// Checks an invoice file as the system does before its schema: UTF-8 without a byte-order
// mark, no other encoding declared, no DOCTYPE, no processing instruction, no discouraged
// characters. Empty when it passes, else the reason.
std::string sprawdzZapis(std::string_view xml);
// The facts of a schema-valid invoice.
std::optional<DaneFaktury> czytajFakture(std::string_view xml);

// One invoice line of a receipt.
struct PozycjaUpo {
  std::string nipSprzedawcy, numerKsef, numerFaktury, dataWystawienia, dataPrzeslania, dataNadania, skrot, tryb;
};
struct Upo {
  std::string numerSesji, nipKontekstu;
  std::string numerTokena;   // when signed in with a token
  std::string skrotPodpisu;  // when signed in with a signature
  std::string nazwaSchemy, kodFormularza;
  bool opisStron = false;  // a session's receipt describes its pages
  std::vector<PozycjaUpo> pozycje;
};
std::string zbudujUpo(const Upo& upo);

// What a signed sign-in request carries once its signature has been checked.
struct PodpisanyWniosek {
  int kodBledu = 0;  // a documented refusal code; 0 when the request is acceptable
  std::string opisBledu, szczegol;
  std::string challenge, nipKontekstu, typKontekstu, typPodmiotu;
  std::string certyfikatDer;
};
PodpisanyWniosek sprawdzWniosekXades(std::string_view xml, const Schematy& schematy);

// Attributes of a signer's certificate.
struct CechyCertyfikatu {
  std::int64_t odMs = 0, doMs = 0;
  std::string numerSeryjnyPodmiotu;  // 2.5.4.5
  std::string identyfikatorOrganizacji;  // 2.5.4.97
  int bityKlucza = 0;
  bool kluczRsa = false;
  std::string odcisk;  // SHA-256 of the DER, lower-case hex
};
std::optional<CechyCertyfikatu> cechyCertyfikatu(std::string_view der);

// Once per process, before any thread: libxml2 and xmlsec set up, external resources of
// schemas limited to files of the schema folder.
void przygotujXml(const std::filesystem::path& folderSchematow);
void zakonczXml();

}  // namespace ksefsym
