#include "XmlKsef.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmltree.h>
#include <xmlsec/openssl/x509.h>

#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "Narzedzia.h"

namespace ksefsym {

namespace {

const char kDsig[] = "http://www.w3.org/2000/09/xmldsig#";
const char kXades[] = "http://uri.etsi.org/01903/v1.3.2#";
const char kAuth20[] = "http://ksef.mf.gov.pl/auth/token/2.0";
const char kAuth21[] = "http://ksef.mf.gov.pl/auth/token/2.1";
const char kUpoNs[] = "http://upo.schematy.mf.gov.pl/KSeF/v4-3";

std::filesystem::path gFolder;
// One keys manager for the process, made at the first signature: setting it up is slow.
// It holds no keys; each signature brings its own certificate.
xmlSecKeysMngrPtr gMenedzer = nullptr;

struct UsunDok {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Dok = std::unique_ptr<xmlDoc, UsunDok>;

std::string przytnij(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

void cisza(void*, xmlErrorPtr) {}

// Only files of the schema folder are given to the parser, found by their name: the
// schemas import each other by remote addresses, and nothing is ever fetched.
xmlParserInputPtr ladowacz(const char* url, const char*, xmlParserCtxtPtr ctxt) {
  if (!url || gFolder.empty()) return nullptr;
  std::string u(url);
  const std::string nazwa = u.substr(u.find_last_of('/') + 1);
  if (nazwa.empty() || nazwa.find("..") != std::string::npos) return nullptr;
  for (const char* podfolder : {"fa", "upo", "auth"}) {
    const auto p = gFolder / podfolder / nazwa;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return xmlNewInputFromFile(ctxt, p.c_str());
  }
  return nullptr;
}

// Reads a document with no network, no DTD and no entity expansion.
Dok parsuj(std::string_view xml, std::string* blad) {
  xmlParserCtxtPtr c = xmlNewParserCtxt();
  if (!c) return nullptr;
  xmlDoc* d = xmlCtxtReadMemory(c, xml.data(), static_cast<int>(xml.size()), "dokument.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
  if (!d && blad) {
    xmlErrorPtr e = xmlCtxtGetLastError(c);
    *blad = e && e->message ? przytnij(e->message) : "nieznany błąd";
  }
  xmlFreeParserCtxt(c);
  Dok w(d);
  if (w && (w->intSubset || w->extSubset)) {
    if (blad) *blad = "DOCTYPE";
    w.reset();
  }
  return w;
}

std::string lokalna(const xmlNode* n) { return n && n->name ? reinterpret_cast<const char*>(n->name) : ""; }
std::string przestrzen(const xmlNode* n) {
  return n && n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : "";
}

const xmlNode* dziecko(const xmlNode* n, const char* nazwa) {
  if (!n) return nullptr;
  for (const xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && lokalna(c) == nazwa) return c;
  return nullptr;
}

const xmlNode* sciezka(const xmlNode* n, std::initializer_list<const char*> nazwy) {
  for (const char* nazwa : nazwy) n = dziecko(n, nazwa);
  return n;
}

std::string tekst(const xmlNode* n) {
  if (!n) return "";
  xmlChar* t = xmlNodeGetContent(n);
  std::string w = t ? reinterpret_cast<const char*>(t) : "";
  xmlFree(t);
  const auto a = w.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return w.substr(a, w.find_last_not_of(" \t\r\n") - a + 1);
}

std::string atrybut(const xmlNode* n, const char* nazwa) {
  xmlChar* t = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nazwa));
  std::string w = t ? reinterpret_cast<const char*>(t) : "";
  xmlFree(t);
  return w;
}

template <class F>
void kazdy(const xmlNode* n, F&& f) {
  for (const xmlNode* c = n; c; c = c->next) {
    f(c);
    if (c->children) kazdy(c->children, f);
  }
}

const xmlNode* znajdz(const xmlNode* n, const char* ns, const char* nazwa) {
  const xmlNode* w = nullptr;
  kazdy(n, [&](const xmlNode* c) {
    if (!w && c->type == XML_ELEMENT_NODE && lokalna(c) == nazwa && przestrzen(c) == ns) w = c;
  });
  return w;
}

// Amount as hundredths, rounded half away from zero past the second decimal.
std::int64_t setne(const std::string& t) {
  if (t.empty()) return 0;
  std::size_t i = 0;
  bool minus = false;
  if (t[0] == '-' || t[0] == '+') minus = t[i++] == '-';
  std::int64_t calosc = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) calosc = calosc * 10 + (t[i] - '0');
  std::int64_t ulamek = 0;
  int cyfr = 0;
  bool wGore = false;
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++cyfr) {
      if (cyfr < 2) ulamek = ulamek * 10 + (t[i] - '0');
      if (cyfr == 2) wGore = t[i] >= '5';
    }
  }
  for (int k = cyfr; k < 2; ++k) ulamek *= 10;
  std::int64_t w = calosc * 100 + ulamek + (wGore ? 1 : 0);
  return minus ? -w : w;
}

}  // namespace

struct Schematy::Dane {
  std::mutex m;
  std::map<Rodzaj, xmlSchemaPtr> schematy;
  xmlSchemaPtr schemat(const std::filesystem::path& folder, Rodzaj r);
};

namespace {
xmlSchemaPtr wczytajSchemat(xmlSchemaParserCtxtPtr p) {
  if (!p) return nullptr;
  xmlSchemaSetParserStructuredErrors(p, cisza, nullptr);
  xmlSchemaPtr s = xmlSchemaParse(p);
  xmlSchemaFreeParserCtxt(p);
  return s;
}
}  // namespace

Schematy::Schematy(const std::filesystem::path& folder) : folder_(folder), d_(std::make_unique<Dane>()) {
  // The folder is checked at once; each schema is compiled when first needed.
  for (const char* plik : {"fa/schemat_FA(2)_v1-0E.xsd", "fa/schemat_FA(3)_v1-0E.xsd", "upo/upo-v4-3.xsd",
                           "auth/schemat_auth_v2-1.xsd"})
    if (!std::filesystem::is_regular_file(folder / plik))
      throw std::runtime_error("Brak schematu " + (folder / plik).string());
}

xmlSchemaPtr Schematy::Dane::schemat(const std::filesystem::path& folder, Rodzaj r) {
  std::lock_guard<std::mutex> l(m);
  if (auto it = schematy.find(r); it != schematy.end()) return it->second;
  xmlSchemaPtr s = nullptr;
  if (r == Rodzaj::Auth20) {
    // The 2.0 schema writes its address patterns in a form XML Schema does not define; it is
    // otherwise the 2.1 schema in the 2.0 namespace, and is checked as such.
    std::ifstream plik(folder / "auth" / "schemat_auth_v2-1.xsd", std::ios::binary);
    std::stringstream ss;
    ss << plik.rdbuf();
    std::string tekst20 = ss.str();
    for (std::size_t p; (p = tekst20.find(kAuth21)) != std::string::npos;)
      tekst20.replace(p, std::strlen(kAuth21), kAuth20);
    s = wczytajSchemat(xmlSchemaNewMemParserCtxt(tekst20.data(), static_cast<int>(tekst20.size())));
  } else {
    const char* plik = r == Rodzaj::FA2   ? "fa/schemat_FA(2)_v1-0E.xsd"
                       : r == Rodzaj::FA3 ? "fa/schemat_FA(3)_v1-0E.xsd"
                       : r == Rodzaj::Upo ? "upo/upo-v4-3.xsd"
                                          : "auth/schemat_auth_v2-1.xsd";
    s = wczytajSchemat(xmlSchemaNewParserCtxt((folder / plik).c_str()));
  }
  if (!s) throw std::runtime_error("Nie można wczytać schematu z " + folder.string());
  return schematy[r] = s;
}

Schematy::~Schematy() {
  for (auto& [r, s] : d_->schematy) xmlSchemaFree(s);
}

namespace {
void zbierz(void* ctx, xmlErrorPtr e) {
  auto* bledy = static_cast<std::vector<std::string>*>(ctx);
  if (e && e->message && bledy->size() < 20)
    bledy->push_back("Linia " + std::to_string(e->line) + ": " + przytnij(e->message));
}
}  // namespace

std::vector<std::string> Schematy::sprawdz(std::string_view xml, Rodzaj rodzaj) const {
  std::string blad;
  Dok dok = parsuj(xml, &blad);
  if (!dok) return {"Dokument nie jest poprawnym XML: " + blad};
  std::vector<std::string> bledy;
  xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(d_->schemat(folder_, rodzaj));
  xmlSchemaSetValidStructuredErrors(v, zbierz, &bledy);
  const int wynik = xmlSchemaValidateDoc(v, dok.get());
  xmlSchemaFreeValidCtxt(v);
  if (wynik != 0 && bledy.empty()) bledy.push_back("Dokument nie jest zgodny ze schematem.");
  return bledy;
}

std::optional<Schematy::Rodzaj> rodzajFormularza(std::string_view systemCode, std::string_view schemaVersion,
                                                  std::string_view value) {
  if (schemaVersion != "1-0E" || value != "FA") return std::nullopt;
  if (systemCode == "FA (2)") return Schematy::Rodzaj::FA2;
  if (systemCode == "FA (3)") return Schematy::Rodzaj::FA3;
  return std::nullopt;
}

std::string sprawdzZapis(std::string_view xml) {
  if (xml.size() >= 3 && xml.substr(0, 3) == "\xEF\xBB\xBF") return "Plik faktury zaczyna się znacznikiem BOM.";
  // UTF-8 and the characters that XML 1.0 discourages.
  for (std::size_t i = 0; i < xml.size();) {
    const auto c = static_cast<unsigned char>(xml[i]);
    std::uint32_t kod;
    std::size_t dl;
    if (c < 0x80) {
      kod = c, dl = 1;
    } else if ((c >> 5) == 6) {
      kod = c & 0x1F, dl = 2;
    } else if ((c >> 4) == 14) {
      kod = c & 0x0F, dl = 3;
    } else if ((c >> 3) == 30) {
      kod = c & 0x07, dl = 4;
    } else {
      return "Plik faktury nie jest zapisany w UTF-8.";
    }
    if (i + dl > xml.size()) return "Plik faktury nie jest zapisany w UTF-8.";
    for (std::size_t k = 1; k < dl; ++k) {
      const auto d = static_cast<unsigned char>(xml[i + k]);
      if ((d >> 6) != 2) return "Plik faktury nie jest zapisany w UTF-8.";
      kod = (kod << 6) | (d & 0x3F);
    }
    if ((dl == 2 && kod < 0x80) || (dl == 3 && kod < 0x800) || (dl == 4 && (kod < 0x10000 || kod > 0x10FFFF)) ||
        (kod >= 0xD800 && kod <= 0xDFFF))
      return "Plik faktury nie jest zapisany w UTF-8.";
    if ((kod >= 0x7F && kod <= 0x84) || (kod >= 0x86 && kod <= 0x9F) || (kod >= 0xFDD0 && kod <= 0xFDEF) ||
        (kod >= 0x1FFFE && (kod & 0xFFFE) == 0xFFFE)) {
      char t[16];
      std::snprintf(t, sizeof t, "U+%04X", static_cast<unsigned>(kod));
      return std::string("Plik faktury zawiera niedozwolony znak ") + t + ".";
    }
    i += dl;
  }
  std::string blad;
  Dok dok = parsuj(xml, &blad);
  if (!dok) {
    if (blad == "DOCTYPE") return "Plik faktury zawiera deklarację DOCTYPE.";
    return "Plik faktury nie jest poprawnym dokumentem XML: " + blad;
  }
  if (dok->encoding && xmlStrcasecmp(dok->encoding, reinterpret_cast<const xmlChar*>("UTF-8")) != 0)
    return "Plik faktury deklaruje kodowanie inne niż UTF-8.";
  bool instrukcja = false;
  kazdy(dok->children, [&](const xmlNode* n) { instrukcja = instrukcja || n->type == XML_PI_NODE; });
  if (instrukcja) return "Plik faktury zawiera instrukcję przetwarzania.";
  return "";
}

std::optional<DaneFaktury> czytajFakture(std::string_view xml) {
  Dok dok = parsuj(xml, nullptr);
  if (!dok) return std::nullopt;
  const xmlNode* f = xmlDocGetRootElement(dok.get());
  if (lokalna(f) != "Faktura") return std::nullopt;
  DaneFaktury d;
  const xmlNode* p1 = dziecko(f, "Podmiot1");
  d.nipSprzedawcy = tekst(sciezka(p1, {"DaneIdentyfikacyjne", "NIP"}));
  d.nazwaSprzedawcy = tekst(sciezka(p1, {"DaneIdentyfikacyjne", "Nazwa"}));
  const xmlNode* id2 = sciezka(f, {"Podmiot2", "DaneIdentyfikacyjne"});
  d.nazwaNabywcy = tekst(dziecko(id2, "Nazwa"));
  if (const xmlNode* n = dziecko(id2, "NIP")) {
    d.typNabywcy = "Nip", d.idNabywcy = tekst(n);
  } else if (const xmlNode* ue = dziecko(id2, "NrVatUE")) {
    d.typNabywcy = "VatUe", d.idNabywcy = tekst(dziecko(id2, "KodUE")) + tekst(ue);
  } else if (const xmlNode* inny = dziecko(id2, "NrID")) {
    d.typNabywcy = "Other", d.idNabywcy = tekst(inny);
  }
  for (const xmlNode* c = f->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE || lokalna(c) != "Podmiot3") continue;
    DaneFaktury::Podmiot3 p;
    const xmlNode* id = dziecko(c, "DaneIdentyfikacyjne");
    p.nazwa = tekst(dziecko(id, "Nazwa"));
    if (const xmlNode* n = dziecko(id, "NIP")) {
      p.typ = "Nip", p.id = tekst(n);
    } else if (const xmlNode* w = dziecko(id, "IDWew")) {
      p.typ = "InternalId", p.id = tekst(w);
    } else if (const xmlNode* ue = dziecko(id, "NrVatUE")) {
      p.typ = "VatUe", p.id = tekst(dziecko(id, "KodUE")) + tekst(ue);
    } else if (const xmlNode* inny = dziecko(id, "NrID")) {
      p.typ = "Other", p.id = tekst(inny);
    } else {
      p.typ = "None";
    }
    const std::string rola = tekst(dziecko(c, "Rola"));
    p.rola = rola.empty() ? 0 : std::atoi(rola.c_str());
    d.podmioty3.push_back(p);
  }
  const xmlNode* fa = dziecko(f, "Fa");
  d.waluta = tekst(dziecko(fa, "KodWaluty"));
  d.dataWystawienia = tekst(dziecko(fa, "P_1"));
  d.numer = tekst(dziecko(fa, "P_2"));
  d.rodzaj = tekst(dziecko(fa, "RodzajFaktury"));
  d.brutto = setne(tekst(dziecko(fa, "P_15")));
  const bool obca = d.waluta != "PLN";
  for (const xmlNode* c = fa ? fa->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    const std::string n = lokalna(c);
    if (n.rfind("P_13_", 0) == 0) d.netto += setne(tekst(c));
    // VAT is reported in złoty: in another currency the "W" elements hold it converted.
    const bool vatZl = n.size() == 6 && n.rfind("P_14_", 0) == 0;
    const bool vatW = n.size() == 7 && n.rfind("P_14_", 0) == 0 && n.back() == 'W';
    if (vatW && obca) d.vat += setne(tekst(c));
    if (vatZl && (!obca || !dziecko(fa, (n + "W").c_str()))) d.vat += setne(tekst(c));
  }
  d.samofakturowanie = tekst(sciezka(fa, {"Adnotacje", "P_17"})) == "1";
  d.zalacznik = dziecko(f, "Zalacznik") != nullptr;
  return d;
}

std::string zbudujUpo(const Upo& u) {
  Dok dok(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
  xmlNode* r = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("Potwierdzenie"));
  xmlNs* ns = xmlNewNs(r, reinterpret_cast<const xmlChar*>(kUpoNs), nullptr);
  xmlSetNs(r, ns);
  xmlDocSetRootElement(dok.get(), r);
  xmlSetProp(r, reinterpret_cast<const xmlChar*>("wersjaSchemy"), reinterpret_cast<const xmlChar*>("4-3"));
  auto dodaj = [&](xmlNode* rodzic, const char* nazwa, const std::string& wartosc) {
    return xmlNewTextChild(rodzic, ns, reinterpret_cast<const xmlChar*>(nazwa),
                           reinterpret_cast<const xmlChar*>(wartosc.c_str()));
  };
  dodaj(r, "NazwaPodmiotuPrzyjmujacego", "Ministerstwo Finansów");
  dodaj(r, "NumerReferencyjnySesji", u.numerSesji);
  xmlNode* uw = xmlNewChild(r, ns, reinterpret_cast<const xmlChar*>("Uwierzytelnienie"), nullptr);
  xmlNode* kontekst = xmlNewChild(uw, ns, reinterpret_cast<const xmlChar*>("IdKontekstu"), nullptr);
  dodaj(kontekst, "Nip", u.nipKontekstu);
  if (!u.numerTokena.empty())
    dodaj(uw, "NumerReferencyjnyTokenaKSeF", u.numerTokena);
  else
    dodaj(uw, "SkrotDokumentuUwierzytelniajacego", u.skrotPodpisu);
  if (u.opisStron) {
    xmlNode* opis = xmlNewChild(r, ns, reinterpret_cast<const xmlChar*>("OpisPotwierdzenia"), nullptr);
    const std::string ile = std::to_string(u.pozycje.size());
    dodaj(opis, "Strona", "1");
    dodaj(opis, "LiczbaStron", "1");
    dodaj(opis, "ZakresDokumentowOd", "1");
    dodaj(opis, "ZakresDokumentowDo", std::to_string(u.pozycje.size() + 1));
    dodaj(opis, "CalkowitaLiczbaDokumentow", ile);
  }
  dodaj(r, "NazwaStrukturyLogicznej", u.nazwaSchemy);
  dodaj(r, "KodFormularza", u.kodFormularza);
  for (const auto& p : u.pozycje) {
    xmlNode* d = xmlNewChild(r, ns, reinterpret_cast<const xmlChar*>("Dokument"), nullptr);
    dodaj(d, "NipSprzedawcy", p.nipSprzedawcy);
    dodaj(d, "NumerKSeFDokumentu", p.numerKsef);
    dodaj(d, "NumerFaktury", p.numerFaktury);
    dodaj(d, "DataWystawieniaFaktury", p.dataWystawienia);
    dodaj(d, "DataPrzeslaniaDokumentu", p.dataPrzeslania);
    dodaj(d, "DataNadaniaNumeruKSeF", p.dataNadania);
    dodaj(d, "SkrotDokumentu", p.skrot);
    dodaj(d, "TrybWysylki", p.tryb);
  }
  xmlChar* bufor = nullptr;
  int dl = 0;
  xmlDocDumpFormatMemoryEnc(dok.get(), &bufor, &dl, "UTF-8", 1);
  std::string w(reinterpret_cast<char*>(bufor), static_cast<std::size_t>(dl));
  xmlFree(bufor);
  return w;
}

std::optional<CechyCertyfikatu> cechyCertyfikatu(std::string_view der) {
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  X509* x = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  if (!x) return std::nullopt;
  CechyCertyfikatu c;
  auto czas = [](const ASN1_TIME* t) {
    struct tm tm {};
    ASN1_TIME_to_tm(t, &tm);
    return static_cast<std::int64_t>(timegm(&tm)) * 1000;
  };
  c.odMs = czas(X509_get0_notBefore(x));
  c.doMs = czas(X509_get0_notAfter(x));
  X509_NAME* n = X509_get_subject_name(x);
  auto pole = [&](int nid) -> std::string {
    const int i = X509_NAME_get_index_by_NID(n, nid, -1);
    if (i < 0) return "";
    unsigned char* utf = nullptr;
    const int dl = ASN1_STRING_to_UTF8(&utf, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(n, i)));
    std::string w = dl > 0 ? std::string(reinterpret_cast<char*>(utf), static_cast<std::size_t>(dl)) : "";
    OPENSSL_free(utf);
    return w;
  };
  c.numerSeryjnyPodmiotu = pole(NID_serialNumber);
  c.identyfikatorOrganizacji = pole(NID_organizationIdentifier);
  EVP_PKEY* k = X509_get0_pubkey(x);
  c.bityKlucza = k ? EVP_PKEY_get_bits(k) : 0;
  c.kluczRsa = k && EVP_PKEY_get_base_id(k) == EVP_PKEY_RSA;
  c.odcisk = hex(sha256(der), false);
  X509_free(x);
  return c;
}

namespace {

const EVP_MD* skrotAlgorytmu(const std::string& uri) {
  if (uri == "http://www.w3.org/2000/09/xmldsig#sha1") return EVP_sha1();
  if (uri == "http://www.w3.org/2001/04/xmlenc#sha256") return EVP_sha256();
  if (uri == "http://www.w3.org/2001/04/xmldsig-more#sha384") return EVP_sha384();
  if (uri == "http://www.w3.org/2001/04/xmlenc#sha512") return EVP_sha512();
  if (uri == "http://www.w3.org/2007/05/xmldsig-more#sha3-256") return EVP_sha3_256();
  if (uri == "http://www.w3.org/2007/05/xmldsig-more#sha3-384") return EVP_sha3_384();
  if (uri == "http://www.w3.org/2007/05/xmldsig-more#sha3-512") return EVP_sha3_512();
  return nullptr;
}

PodpisanyWniosek odmowa(int kod, std::string opis, std::string szczegol = "") {
  PodpisanyWniosek w;
  w.kodBledu = kod;
  w.opisBledu = std::move(opis);
  w.szczegol = std::move(szczegol);
  return w;
}

PodpisanyWniosek nieprawidlowy(std::string szczegol) { return odmowa(9101, "Nieprawidłowy dokument.", std::move(szczegol)); }

// Verifies the signature with the key of the certificate it carries; a self-signed
// certificate is accepted, as in the test environment. Gives the certificate, or empty.
std::string zweryfikuj(xmlDoc* dok, xmlNode* podpis) {
  static const xmlChar* ids[] = {reinterpret_cast<const xmlChar*>("Id"), reinterpret_cast<const xmlChar*>("ID"),
                                 reinterpret_cast<const xmlChar*>("id"), nullptr};
  xmlSecAddIDs(dok, xmlDocGetRootElement(dok), ids);
  static std::once_flag raz;
  std::call_once(raz, [] {
    gMenedzer = xmlSecKeysMngrCreate();
    if (gMenedzer && xmlSecCryptoAppDefaultKeysMngrInit(gMenedzer) < 0) {
      xmlSecKeysMngrDestroy(gMenedzer);
      gMenedzer = nullptr;
    }
  });
  xmlSecKeysMngrPtr mngr = gMenedzer;
  if (!mngr) return "";
  xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(mngr);
  std::string der;
  if (ctx) {
    ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
    // References stay inside the document: nothing is fetched, no stylesheet runs.
    ctx->enabledReferenceUris = static_cast<xmlSecTransformUriType>(xmlSecTransformUriTypeEmpty |
                                                                    xmlSecTransformUriTypeSameDocument);
    ctx->keyInfoReadCtx.retrievalMethodCtx.enabledUris = xmlSecTransformUriTypeSameDocument;
    for (xmlSecTransformId t :
         {xmlSecTransformEnvelopedId, xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId,
          xmlSecTransformInclC14N11Id, xmlSecTransformInclC14N11WithCommentsId, xmlSecTransformExclC14NId,
          xmlSecTransformExclC14NWithCommentsId, xmlSecTransformXPathId, xmlSecTransformXPath2Id,
          xmlSecTransformBase64Id, xmlSecTransformSha1Id, xmlSecTransformSha256Id, xmlSecTransformSha384Id,
          xmlSecTransformSha512Id})
      xmlSecDSigCtxEnableReferenceTransform(ctx, t);
    for (xmlSecTransformId t :
         {xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId, xmlSecTransformInclC14N11Id,
          xmlSecTransformInclC14N11WithCommentsId, xmlSecTransformExclC14NId, xmlSecTransformExclC14NWithCommentsId,
          xmlSecTransformRsaSha1Id, xmlSecTransformRsaSha256Id, xmlSecTransformRsaSha384Id, xmlSecTransformRsaSha512Id,
          xmlSecTransformEcdsaSha1Id, xmlSecTransformEcdsaSha256Id, xmlSecTransformEcdsaSha384Id,
          xmlSecTransformEcdsaSha512Id})
      xmlSecDSigCtxEnableSignatureTransform(ctx, t);
    if (xmlSecDSigCtxVerify(ctx, podpis) == 0 && ctx->status == xmlSecDSigStatusSucceeded && ctx->signKey) {
      xmlSecKeyDataPtr dane = xmlSecKeyGetData(ctx->signKey, xmlSecOpenSSLKeyDataX509Id);
      X509* cert = dane ? xmlSecOpenSSLKeyDataX509GetKeyCert(dane) : nullptr;
      if (cert) {
        unsigned char* bufor = nullptr;
        const int dl = i2d_X509(cert, &bufor);
        if (dl > 0) der.assign(reinterpret_cast<char*>(bufor), static_cast<std::size_t>(dl));
        OPENSSL_free(bufor);
      }
    }
    xmlSecDSigCtxDestroy(ctx);
  }
  return der;
}

}  // namespace

PodpisanyWniosek sprawdzWniosekXades(std::string_view xml, const Schematy& schematy) {
  if (xml.size() >= 3 && xml.substr(0, 3) == "\xEF\xBB\xBF") xml.remove_prefix(3);
  std::string blad;
  Dok dok = parsuj(xml, &blad);
  if (!dok) return odmowa(21001, "Nieczytelna treść.", blad == "DOCTYPE" ? "Dokument zawiera deklarację DOCTYPE." : blad);
  if (dok->encoding && xmlStrcasecmp(dok->encoding, reinterpret_cast<const xmlChar*>("UTF-8")) != 0)
    return odmowa(21217, "Nieprawidłowe kodowanie znaków.");
  xmlNode* korzen = xmlDocGetRootElement(dok.get());
  // Enveloped: the request is the root. Enveloping: it sits in an Object of the signature.
  xmlNode* wniosek = nullptr;
  xmlNode* podpis = nullptr;
  if (lokalna(korzen) == "AuthTokenRequest") {
    wniosek = korzen;
    for (xmlNode* c = korzen->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE && lokalna(c) == "Signature" && przestrzen(c) == kDsig) podpis = c;
  } else if (lokalna(korzen) == "Signature" && przestrzen(korzen) == kDsig) {
    podpis = korzen;
    for (xmlNode* o = korzen->children; o && !wniosek; o = o->next)
      if (o->type == XML_ELEMENT_NODE && lokalna(o) == "Object")
        for (xmlNode* c = o->children; c; c = c->next)
          if (c->type == XML_ELEMENT_NODE && lokalna(c) == "AuthTokenRequest") wniosek = c;
  }
  if (!wniosek) return nieprawidlowy("Brak elementu AuthTokenRequest.");
  if (!podpis) return nieprawidlowy("Brak podpisu XAdES.");

  // The signature must cover the request itself: a detached signature is not accepted.
  const xmlNode* info = dziecko(podpis, "SignedInfo");
  std::vector<std::string> odwolania;
  for (const xmlNode* c = info ? info->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && lokalna(c) == "Reference") odwolania.push_back(atrybut(c, "URI"));
  auto wskazuje = [&](const std::string& id) {
    for (const auto& u : odwolania)
      if (!id.empty() && u == "#" + id) return true;
    return false;
  };
  bool obejmuje = false;
  if (wniosek == korzen) {
    for (const auto& u : odwolania) obejmuje = obejmuje || u.empty();
    obejmuje = obejmuje || wskazuje(atrybut(korzen, "Id"));
  } else {
    obejmuje = wskazuje(atrybut(wniosek->parent, "Id")) || wskazuje(atrybut(wniosek, "Id"));
  }
  if (!obejmuje) return nieprawidlowy("Podpis nie obejmuje wniosku; podpis zewnętrzny nie jest akceptowany.");

  // The request without its signature against the schema of its namespace.
  const std::string ns = przestrzen(wniosek);
  if (ns != kAuth20 && ns != kAuth21)
    return odmowa(21401, "Dokument nie jest zgodny ze schemą (xsd).", "Nieznana przestrzeń nazw: " + ns);
  {
    Dok kopia(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    xmlNode* k = xmlDocCopyNode(wniosek, kopia.get(), 1);
    xmlDocSetRootElement(kopia.get(), k);
    for (xmlNode* c = k->children; c;) {
      xmlNode* nast = c->next;
      if (c->type == XML_ELEMENT_NODE && lokalna(c) == "Signature" && przestrzen(c) == kDsig) {
        xmlUnlinkNode(c);
        xmlFreeNode(c);
      }
      c = nast;
    }
    xmlChar* bufor = nullptr;
    int dl = 0;
    xmlDocDumpMemoryEnc(kopia.get(), &bufor, &dl, "UTF-8");
    const std::string tekstWniosku(reinterpret_cast<char*>(bufor), static_cast<std::size_t>(dl));
    xmlFree(bufor);
    const auto bledy =
        schematy.sprawdz(tekstWniosku, ns == kAuth20 ? Schematy::Rodzaj::Auth20 : Schematy::Rodzaj::Auth21);
    if (!bledy.empty()) return odmowa(21401, "Dokument nie jest zgodny ze schemą (xsd).", bledy.front());
  }

  const std::string der = zweryfikuj(dok.get(), podpis);
  if (der.empty()) return nieprawidlowy("Podpis nie jest prawidłowy.");

  // XAdES: signed properties, covered by the signature, naming the signer's certificate.
  const xmlNode* wlasciwosci = znajdz(podpis, kXades, "SignedProperties");
  const std::string idWlasciwosci = wlasciwosci ? atrybut(wlasciwosci, "Id") : "";
  const xmlNode* skrot = wlasciwosci ? znajdz(wlasciwosci, kXades, "CertDigest") : nullptr;
  const xmlNode* metoda = dziecko(skrot, "DigestMethod");
  const EVP_MD* md = metoda ? skrotAlgorytmu(atrybut(metoda, "Algorithm")) : nullptr;
  bool zgodny = false;
  if (md && wskazuje(idWlasciwosci)) {
    unsigned char bufor[EVP_MAX_MD_SIZE];
    unsigned int dl = 0;
    EVP_Digest(der.data(), der.size(), bufor, &dl, md, nullptr);
    zgodny = base64(std::string_view(reinterpret_cast<char*>(bufor), dl)) == tekst(dziecko(skrot, "DigestValue"));
  }
  if (!zgodny) return nieprawidlowy("Brak podpisanych właściwości XAdES z certyfikatem podpisującego.");

  PodpisanyWniosek w;
  w.certyfikatDer = der;
  w.challenge = tekst(dziecko(wniosek, "Challenge"));
  w.typPodmiotu = tekst(dziecko(wniosek, "SubjectIdentifierType"));
  const xmlNode* kontekst = dziecko(wniosek, "ContextIdentifier");
  for (const xmlNode* c = kontekst ? kontekst->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) {
      w.typKontekstu = lokalna(c);
      w.nipKontekstu = tekst(c);
    }
  return w;
}

void przygotujXml(const std::filesystem::path& folderSchematow) {
  gFolder = folderSchematow;
  xmlInitParser();
  xmlSetExternalEntityLoader(ladowacz);
  xmlSetStructuredErrorFunc(nullptr, cisza);
  if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
    throw std::runtime_error("Nie można uruchomić xmlsec");
  // A refused signature is an answer to the client, not a line on the console.
  xmlSecErrorsDefaultCallbackEnableOutput(0);
}

void zakonczXml() {
  if (gMenedzer) xmlSecKeysMngrDestroy(gMenedzer);
  gMenedzer = nullptr;
  xmlSecCryptoShutdown();
  xmlSecCryptoAppShutdown();
  xmlSecShutdown();
  xmlCleanupParser();
}

}  // namespace ksefsym
