// The rule-based reader of an invoice's text. Labels are looked for in a
// lower-case copy of the text (Polish letters keep their byte length, so a
// place in the copy is the same place in the original); values are taken
// from the original.
#include <algorithm>
#include <mutex>
#include <optional>
#include <regex>

#include "Ocr.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/runtime/Blad.h"
#include "platform/runtime/Data.h"
#include "platform/runtime/Liczba.h"
#include "platform/runtime/Tekst.h"
#include "platform/vuvaroza/NIP.h"

namespace {

// The rate slots of a recognised document: the 23 % slot also takes the
// former 22 %, the 8 % slot the former 7 %.
struct Slot {
  const char* netto;
  const char* vat;
};
std::optional<Slot> slotStawki(const std::string& s) {
  if (s == "23" || s == "22") return Slot{"NETTO22", "VAT22"};
  if (s == "8" || s == "7") return Slot{"NETTO07", "VAT07"};
  if (s == "5") return Slot{"NETTO12", "VAT12"};
  if (s == "0") return Slot{"NETTO0", nullptr};
  if (s == "zw") return Slot{"NETTOZWOL", nullptr};
  if (s == "np") return Slot{"NETTO_NP", nullptr};
  return std::nullopt;
}

// Non-breaking and thin spaces become plain ones, so that "1 234,56" reads as one amount.
std::string ujednolic(std::string t) {
  for (const char* z : {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"}) {
    for (size_t p; (p = t.find(z)) != std::string::npos;) t.replace(p, std::char_traits<char>::length(z), " ");
  }
  std::replace(t.begin(), t.end(), '\t', ' ');
  std::replace(t.begin(), t.end(), '\r', '\n');
  // The engine reads the "o" of a company's form "Sp. z o.o." as a zero
  // beside the dots, or loses a dot or the blank; no company's form has a
  // zero there. The form is written as it is usually printed.
  static const std::regex spolka(R"(\b([Ss])[Pp]\.? ?[Zz] ?[0oO]\. ?[0oO]\.?(?![\w.]))");
  std::string w;
  auto poczatek = t.cbegin();
  for (std::sregex_iterator i(t.begin(), t.end(), spolka), e; i != e; ++i) {
    w.append(poczatek, (*i)[0].first).append((*i)[1].str() + "p. z o.o.");
    poczatek = (*i)[0].second;
  }
  return w.append(poczatek, t.cend());
}

std::string maleLitery(const std::string& t) {
  std::string m = Lower(t);
  return m.size() == t.size() ? m : std::string();
}

// "1 234,56", "1234.56", "-12,00": an amount with two decimal places. Compiled on first use, not
// when the library loads: every program loads it, few read an invoice.
std::vector<Liczba> kwotyWTekscie(const std::string& t) {
  static const std::regex kKwota(R"((-?\d{1,3}(?: \d{3})+|-?\d+)[.,](\d{2})(?![\d%]))");
  std::vector<Liczba> w;
  for (std::sregex_iterator i(t.begin(), t.end(), kKwota), e; i != e; ++i) {
    std::string calosc = (*i)[1].str();
    calosc.erase(std::remove(calosc.begin(), calosc.end(), ' '), calosc.end());
    if (auto l = Liczba::parsuj(calosc + "." + (*i)[2].str())) w.push_back(*l);
  }
  return w;
}

// A date as invoices write it: 05.03.2024, 05-03-2024, 05/03/2024 or
// 2024-03-05; a scan may read one of its dots as a comma or a colon.
std::optional<Data> dataZ(const std::string& t, size_t* koniec = nullptr) {
  static const std::regex r(R"((\d{4})-(\d{2})-(\d{2})|(\d{1,2})[.\-/,:](\d{1,2})[.\-/,:](\d{4})(?!\d))");
  std::smatch m;
  if (!std::regex_search(t, m, r)) return std::nullopt;
  if (koniec) *koniec = m.position(0) + m.length(0);
  if (m[1].matched) return Data::utworz(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]));
  return Data::utworz(std::stoi(m[6]), std::stoi(m[5]), std::stoi(m[4]));
}

// KOD I: "https://HOST/invoice/NIP/DD-MM-RRRR/HASH", the link to the invoice in the e-invoice system.
struct KodI {
  std::string nip, skrot;
  Data data;
};
std::vector<KodI> kodyI(const std::vector<std::string>& kody) {
  static const std::regex r(R"(^https://[A-Za-z0-9.\-]+/invoice/(\d{10})/(\d{2})-(\d{2})-(\d{4})/([A-Za-z0-9_\-]{43,44})$)");
  std::vector<KodI> w;
  for (auto& k : kody) {
    std::smatch m;
    if (!std::regex_match(k, m, r) || !NIP::poprawny(m[1].str())) continue;
    auto d = Data::utworz(std::stoi(m[4]), std::stoi(m[3]), std::stoi(m[2]));
    if (d) w.push_back(KodI{m[1].str(), m[5].str(), *d});
  }
  return w;
}
std::optional<KodI> kodI(const std::vector<std::string>& kody) {
  auto w = kodyI(kody);
  if (w.empty()) return std::nullopt;
  return w.front();
}

// The rate slots of the e-invoice reader that a recognised document has no member for.
bool kwotaPozaCzlonami(const std::string& pole, const Wartosc& w) {
  return (pole.starts_with("NETTO") || pole.starts_with("VAT") || pole.starts_with("BEZODL")) && w.jestLiczba() && !w.liczba().zero();
}

class Czytnik {
 public:
  Czytnik(const std::string& tekst, std::string nipFirmy, const std::vector<std::string>& kody)
      : t_(ujednolic(tekst)), m_(maleLitery(t_)), nipFirmy_(NIP::normalizuj(nipFirmy)), kod_(kodI(kody)) {
    if (m_.empty()) m_ = t_;
  }

  std::shared_ptr<OcrLedgerEntry> czytaj() {
    d_ = std::make_shared<OcrLedgerEntry>();
    strony();
    numer();
    daty();
    kwoty();
    waluta();
    formaPlatnosci();
    numerWefo();
    if (!uwagi_.empty()) {
      std::string n;
      for (auto& u : uwagi_) n += (n.empty() ? "" : "\n") + u;
      d_->ustaw("NOTATKI", Wartosc(n));
    }
    return d_;
  }

 private:
  // The place just after the first of the labels, searched from `od`.
  std::optional<size_t> poEtykiecie(std::initializer_list<const char*> etykiety, size_t od = 0) const {
    std::optional<size_t> best;
    size_t koniec = 0;
    for (const char* e : etykiety) {
      size_t p = m_.find(e, od);
      if (p != std::string::npos && (!best || p < *best)) {
        best = p;
        koniec = p + std::char_traits<char>::length(e);
      }
    }
    if (!best) return std::nullopt;
    return koniec;
  }
  // The text after a label up to the end of its line and the next line: a
  // value printed under its caption is found as well as one beside it.
  std::string poEtykiecieDwieLinie(size_t p) const {
    size_t k = t_.find('\n', p);
    if (k != std::string::npos) k = t_.find('\n', k + 1);
    return t_.substr(p, k == std::string::npos ? std::string::npos : k - p);
  }
  // The cells of a line, apart by wide gaps (three blanks or more), with
  // where each begins in the line.
  static std::vector<std::pair<size_t, std::string>> komorki(const std::string& linia) {
    std::vector<std::pair<size_t, std::string>> w;
    for (size_t p = 0; p < linia.size();) {
      p = linia.find_first_not_of(' ', p);
      if (p == std::string::npos) break;
      size_t k = linia.find("   ", p);
      if (k == std::string::npos) k = linia.size();
      w.emplace_back(p, linia.substr(p, k - p));
      p = k;
    }
    return w;
  }
  std::string resztaLinii(size_t p) const {
    size_t k = t_.find('\n', p);
    return t_.substr(p, k == std::string::npos ? std::string::npos : k - p);
  }

  struct Strona {
    std::string nip, nazwa, adres, kod, miasto;
    std::string zlyNip;  // ten digits by the caption "NIP" whose check digit fails, as printed
  };
  // Valid NIPs of a piece of text, in their order.
  static std::vector<std::string> nipyWTekscie(const std::string& t) {
    // Groups of digits apart by a hyphen or a blank, as invoices print them.
    static const std::regex r(R"((?:^|[^\dA-Za-z])(?:PL ?)?(\d{3}[- ]?\d{3}[- ]?\d{2}[- ]?\d{2}|\d{3}[- ]?\d{2}[- ]?\d{2}[- ]?\d{3}|\d{10})(?![\d-]))");
    std::vector<std::string> w;
    for (std::sregex_iterator i(t.begin(), t.end(), r), e; i != e; ++i) {
      std::string n = NIP::normalizuj((*i)[1].str());
      if (n.size() == 10 && NIP::poprawny(n)) w.push_back(n);
    }
    return w;
  }
  // Where the address begins in a line that holds a party's name first: at
  // its street ("ul.", "al.", …) or its post code, or, with neither, after
  // the company's form, whatever follows it. npos when nothing but the name.
  static size_t poczatekAdresu(const std::string& l) {
    static const std::regex adres(R"((?:^|[\s,;])((?:ul|al|pl|os)\.|(?:ulica|aleja|aleje|plac|osiedle|rynek)\s|\d{2}-\d{3}(?:\s|$)))",
                                  std::regex::icase);
    static const std::regex forma(
        R"(\b(?:sp\. z o\.o\.|spółka z ograniczoną odpowiedzialnością|s\.a\.|sp\. ?j\.|sp\. ?k\.|sp\. ?p\.|s\.c\.|sp\. ?k\. ?a\.)(?=[\s,;]|$))",
        std::regex::icase);
    std::smatch m;
    size_t k = std::string::npos;
    if (std::regex_search(l, m, adres) && m.position(1) > 0) k = static_cast<size_t>(m.position(1));
    if (std::regex_search(l, m, forma)) {
      const size_t f = static_cast<size_t>(m.position(0) + m.length(0));
      if (f < std::min(k, l.size()) && !AllTrim(l.substr(f, k == std::string::npos ? std::string::npos : k - f)).empty()) k = f;
    }
    return k;
  }
  static std::string bezPrzecinkow(std::string t) {
    t = AllTrim(t);
    while (!t.empty() && (t.back() == ',' || t.back() == ';')) t = AllTrim(t.substr(0, t.size() - 1));
    while (!t.empty() && (t.front() == ',' || t.front() == ';')) t = AllTrim(t.substr(1));
    return t;
  }
  // The street, post code and town of one line, in that order ("ul. Leśna 7, 31-200 Kraków").
  static void dodajAdres(Strona& s, const std::string& l) {
    static const std::regex kod(R"((?:^|[\s,;])(\d{2}-\d{3})\s+([^,;]+))");
    std::smatch m;
    if (std::regex_search(l, m, kod)) {
      const std::string ulica = bezPrzecinkow(m.prefix());
      if (!ulica.empty() && s.adres.empty()) s.adres = ulica;
      s.kod = m[1].str();
      s.miasto = bezPrzecinkow(m[2].str());
    } else if (s.adres.empty()) {
      s.adres = bezPrzecinkow(l);
    }
  }
  // A party from the lines under its caption: its name (over one line or
  // more), then its street, the post code with the town, and its NIP; or
  // all of it on one line, the NIP last. Lines of contact details and of the
  // bank are no part of the address.
  static void dodajLinie(Strona& s, std::string l) {
    l = AllTrim(l);
    if (l.empty()) return;
    static const std::regex kod(R"(^(\d{2}-\d{3})\s+(.+)$)");
    static const std::regex ulica(R"(^(ul\.?|al\.?|pl\.?|os\.?|ulica|aleja|aleje|plac|osiedle|rynek)\s|\s\d+[A-Za-z]?(/\d+[A-Za-z]?)?$)",
                                  std::regex::icase);
    static const std::regex inne(R"(^(tel|telefon|fax|e-?mail|www|regon|krs|bdo|bank|nr konta|numer konta|konto|rachunek|iban|swift)\b)",
                                 std::regex::icase);
    static const std::regex etykietaNip(R"((?:^|[\s,;])NIP\s*:?\s*)", std::regex::icase);
    static const std::regex cyfryNip(R"(^(?:PL ?)?(\d(?:[- ]?\d){9})(?![\d-]))");
    std::smatch m;
    if (std::regex_search(l, m, etykietaNip)) {
      // The NIP with its caption may close a line that holds the name and
      // the address too: what stands before the caption is read on.
      const std::string po = m.suffix();
      if (auto n = nipyWTekscie(po); !n.empty()) {
        if (s.nip.empty()) s.nip = n[0];
      } else if (std::smatch c; std::regex_search(po, c, cyfryNip) && s.nip.empty() && s.zlyNip.empty()) {
        s.zlyNip = c[1].str();
      }
      l = bezPrzecinkow(m.prefix());
      if (l.empty()) return;
    } else if (auto n = nipyWTekscie(l); !n.empty()) {
      if (s.nip.empty()) s.nip = n[0];
      return;
    }
    if (std::regex_search(l, inne)) {
      return;
    } else if (std::regex_match(l, m, kod)) {
      dodajAdres(s, l);
    } else if (s.nazwa.empty()) {
      // The name runs up to where the address begins on the same line.
      const size_t k = poczatekAdresu(l);
      s.nazwa = bezPrzecinkow(l.substr(0, k));
      if (k != std::string::npos) dodajAdres(s, l.substr(k));
    } else if (s.adres.empty() && s.kod.empty() && std::regex_search(l, ulica)) {
      dodajAdres(s, l);
    } else if (s.adres.empty() && s.kod.empty()) {
      // A name printed over two lines stays one name.
      s.nazwa += " " + l;
    }
  }

  // A line that begins another part of the invoice ends a party's lines.
  static bool koniecStrony(const std::string& malymi) {
    static const char* const kEtykiety[] = {"data ",     "termin",   "forma płatności", "sposób płatności", "nr konta",
                                            "numer konta", "rachunek", "lp.",             "lp ",             "faktura"};
    const std::string t = AllTrim(malymi);
    for (const char* e : kEtykiety)
      if (t.rfind(e, 0) == 0) return true;
    return false;
  }

  static std::vector<std::string> linie(const std::string& t) {
    std::vector<std::string> w;
    for (size_t p = 0; p <= t.size();) {
      size_t e = t.find('\n', p);
      w.push_back(t.substr(p, e == std::string::npos ? std::string::npos : e - p));
      if (e == std::string::npos) break;
      p = e + 1;
    }
    return w;
  }

  // Seller and buyer: under their captions, printed one above the other or
  // side by side (cells three spaces apart).
  std::pair<Strona, Strona> czytajStrony() {
    static const char* const kSprzedawca[] = {"sprzedawca", "wystawca", "sprzedający"};
    static const char* const kNabywca[] = {"nabywca", "kupujący", "odbiorca"};
    auto znajdz = [](const std::string& l, const char* const* e, size_t n) -> std::optional<size_t> {
      for (size_t i = 0; i < n; ++i)
        if (size_t p = l.find(e[i]); p != std::string::npos) return p;
      return std::nullopt;
    };
    std::vector<std::string> lt = linie(t_), lm = linie(m_);
    Strona sp, nb;
    std::optional<size_t> iS, iN;
    for (size_t i = 0; i < lm.size(); ++i) {
      auto pS = znajdz(lm[i], kSprzedawca, 3), pN = znajdz(lm[i], kNabywca, 3);
      if (pS && pN) {
        // Side by side: each following line holds the seller's cell and the
        // buyer's; a line that begins indented holds the right one's alone.
        bool sprzedawcaPierwszy = *pS < *pN;
        Strona& lewa = sprzedawcaPierwszy ? sp : nb;
        Strona& prawa = sprzedawcaPierwszy ? nb : sp;
        for (size_t j = i + 1; j < lt.size() && j < i + 9 && !koniecStrony(lm[j]); ++j) {
          if (AllTrim(lt[j]).empty()) continue;
          static const std::regex przerwa(" {3,}");
          std::vector<std::string> k(std::sregex_token_iterator(lt[j].begin(), lt[j].end(), przerwa, -1), std::sregex_token_iterator());
          auto n = nipyWTekscie(lt[j]);
          if (k.size() > 2 && n.size() == 2) k = {n[0], n[1]};
          if (k.size() == 1) {
            dodajLinie(lewa, k[0]);
          } else if (k.size() == 2) {
            dodajLinie(lewa, k[0]);
            dodajLinie(prawa, k[1]);
          }
          // Cells that cannot be told apart give nothing but their NIPs.
          else if (n.size() == 2) {
            dodajLinie(lewa, n[0]);
            dodajLinie(prawa, n[1]);
          }
        }
        return {sp, nb};
      }
      if (pS && !iS) iS = i;
      if (pN && !iN) iN = i;
    }
    // One above the other: a party's lines run from its caption to the next caption or a blank line.
    auto czytaj = [&](std::optional<size_t> od, std::optional<size_t> inna, Strona& s) {
      if (!od) return;
      std::string reszta = AllTrim(lt[*od].substr(std::min(lt[*od].size(), lt[*od].find(':') == std::string::npos ? lt[*od].size() : lt[*od].find(':') + 1)));
      if (!reszta.empty() && lm[*od].find(':') != std::string::npos) dodajLinie(s, reszta);
      for (size_t j = *od + 1; j < lt.size() && j < *od + 8 && (!inna || j != *inna) && !AllTrim(lt[j]).empty() && !koniecStrony(lm[j]); ++j)
        dodajLinie(s, lt[j]);
    };
    czytaj(iS, iN, sp);
    czytaj(iN, iS, nb);
    return {sp, nb};
  }

  void strony() {
    auto [sp, nb] = czytajStrony();
    if (kod_) {
      if (!sp.nip.empty() && sp.nip != kod_->nip)
        uwagi_.push_back("NIP sprzedawcy z tekstu (" + sp.nip + ") różni się od NIP z kodu QR (" + kod_->nip + ") – przyjęto NIP z kodu QR.");
      sp.nip = kod_->nip;
      if (nb.nip == sp.nip) nb.nip.clear();
    }
    const Strona* kontrahent = nullptr;
    if (!nipFirmy_.empty() && sp.nip == nipFirmy_) {
      d_->ustaw("SPRZEDAZ", Wartosc("1"));
      kontrahent = &nb;
    } else if (!nipFirmy_.empty() && nb.nip == nipFirmy_) {
      d_->ustaw("SPRZEDAZ", Wartosc("0"));
      kontrahent = &sp;
    } else if (!sp.nip.empty()) {
      // The company is not named as either party: a cost is the likelier case, but the bookkeeper decides.
      kontrahent = &sp;
      uwagi_.push_back("Nie odczytano NIP firmy jako strony faktury – sprawdź, czy to zakup.");
    } else {
      std::vector<std::string> inne;
      for (auto& n : nipyWTekscie(t_))
        if (n != nipFirmy_ && std::find(inne.begin(), inne.end(), n) == inne.end()) inne.push_back(n);
      if (inne.size() == 1) {
        d_->ustaw("NIP", Wartosc(inne[0]));
        d_->ustaw("NIP_KOD", Wartosc("PL"));
        uwagi_.push_back("Nie odczytano, czy NIP " + inne[0] + " należy do sprzedawcy, czy do nabywcy.");
      } else if (inne.size() > 1) {
        uwagi_.push_back("Na dokumencie jest kilka numerów NIP – kontrahenta trzeba wybrać ręcznie.");
      }
      return;
    }
    if (!kontrahent->nip.empty()) {
      d_->ustaw("NIP", Wartosc(kontrahent->nip));
      d_->ustaw("NIP_KOD", Wartosc("PL"));
    } else if (!kontrahent->zlyNip.empty()) {
      uwagi_.push_back(std::string("NIP ") + (kontrahent == &sp ? "sprzedawcy" : "nabywcy") + " odczytany jako " + kontrahent->zlyNip +
                       " ma błędną cyfrę kontrolną – sprawdź go na załączniku.");
    }
    auto tekst = [&](const char* pole, const std::string& w) {
      if (!w.empty()) d_->ustaw(pole, Wartosc(w));
    };
    tekst("NAZWA_PEL", kontrahent->nazwa);
    tekst("ADRES", kontrahent->adres);
    tekst("KOD", kontrahent->kod);
    tekst("MIASTO", kontrahent->miasto);
    // The account on an invoice is its seller's: the partner's only when the partner sells.
    if (kontrahent == &sp) tekst("RACHUNEK", rachunek());
  }

  // The number after its caption; a series of letters may stand apart from
  // the rest by a blank ("FV 21/03/2026").
  void numer() {
    static const std::regex r(R"(^[\s:.]*(?:nr\.?|numer)?[\s:]*((?:[A-Za-z]{1,4} )?[A-Za-z0-9][A-Za-z0-9/\-_.]*\d[A-Za-z0-9/\-_.]*))");
    for (auto p : {poEtykiecie({"numer faktury", "nr faktury", "numer dokumentu"}), poEtykiecie({"faktura vat", "faktura"})}) {
      if (!p) continue;
      std::string reszta = resztaLinii(*p);
      std::smatch m;
      if (std::regex_search(reszta, m, r)) {
        std::string n = m[1].str();
        while (!n.empty() && n.back() == '.') n.pop_back();
        d_->ustaw("NUMER_DOK", Wartosc(n));
        return;
      }
    }
  }

  // The dates by their captions. A date beside its caption is taken; one
  // printed under a row of captions is the one in the caption's place in
  // that row: the third caption's date is the third date of the line below.
  void daty() {
    struct Etykiety {
      const char* pole;
      std::vector<const char*> etykiety;
    };
    static const Etykiety kDaty[] = {
        {"DATA", {"data wystawienia", "wystawiono dnia", "data faktury"}},
        {"DATA_ZDAR", {"data sprzedaży", "data dostawy", "data wykonania", "data dokonania", "data zakończenia"}},
        {"DATA_OTRZ", {"data otrzymania", "data wpływu"}},
        {"TERMIN_P", {"termin płatności", "termin zapłaty"}}};
    // Where each caption of any date stands.
    std::vector<size_t> wszystkie;
    for (const auto& d : kDaty)
      for (const char* e : d.etykiety)
        for (size_t p = m_.find(e); p != std::string::npos; p = m_.find(e, p + 1)) wszystkie.push_back(p);
    std::sort(wszystkie.begin(), wszystkie.end());
    auto poczatekLinii = [&](size_t p) {
      size_t b = m_.rfind('\n', p);
      return b == std::string::npos ? 0 : b + 1;
    };
    auto data = [&](const Etykiety& d) -> std::optional<Data> {
      std::optional<size_t> poz;
      size_t koniec = 0;
      for (const char* e : d.etykiety)
        if (size_t p = m_.find(e); p != std::string::npos && (!poz || p < *poz)) {
          poz = p;
          koniec = p + std::char_traits<char>::length(e);
        }
      if (!poz) return std::nullopt;
      // Beside the caption, up to the next caption of a date.
      size_t k = t_.find('\n', koniec);
      if (k == std::string::npos) k = t_.size();
      for (size_t q : wszystkie)
        if (q > *poz && q < k) {
          k = q;
          break;
        }
      if (auto w = dataZ(t_.substr(koniec, k - koniec))) return w;
      // Under a row of captions: the date in the caption's cell of the line
      // below, the cells of both lines apart by wide gaps; where the two
      // lines do not split alike, the caption's place among the row's
      // captions, but only when the line holds a date for each caption.
      const size_t start = poczatekLinii(*poz);
      const size_t koniecWiersza = std::min(t_.find('\n', start), t_.size());
      size_t miejsce = 0, etykiet = 0;
      for (size_t q : wszystkie)
        if (q >= start && q < koniecWiersza) {
          ++etykiet;
          if (q < *poz) ++miejsce;
        }
      const auto komorkiEtykiet = komorki(t_.substr(start, koniecWiersza - start));
      size_t komorka = 0;
      for (size_t i = 0; i < komorkiEtykiet.size(); ++i)
        if (komorkiEtykiet[i].first <= *poz - start) komorka = i;
      size_t nast = t_.find('\n', koniec);
      while (nast != std::string::npos) {
        const size_t od = nast + 1, doo = t_.find('\n', od);
        const std::string linia = t_.substr(od, doo == std::string::npos ? std::string::npos : doo - od);
        nast = doo;
        if (AllTrim(linia).empty()) continue;
        // A line of other captions holds their dates, not this one's.
        for (size_t q : wszystkie)
          if (q >= od && q < od + linia.size()) return std::nullopt;
        const auto komorkiDat = komorki(linia);
        if (komorkiDat.size() == komorkiEtykiet.size()) return dataZ(komorkiDat[komorka].second);
        std::vector<Data> daty;
        size_t p = 0, e = 0;
        while (p < linia.size()) {
          auto w = dataZ(linia.substr(p), &e);
          if (!w) break;
          daty.push_back(*w);
          p += e;
        }
        if (daty.size() == etykiet) return daty[miejsce];
        return std::nullopt;
      }
      return std::nullopt;
    };
    for (const auto& d : kDaty) {
      if (auto w = data(d)) d_->ustaw(d.pole, Wartosc(*w));
      if (std::string_view(d.pole) == "DATA" && kod_) {
        Data z = d_->getNoIVar("DATA").dataLub();
        if (!z.pusta() && z != kod_->data) uwagi_.push_back("Data wystawienia z tekstu różni się od daty z kodu QR – przyjęto datę z kodu QR.");
        d_->ustaw("DATA", Wartosc(kod_->data));
      }
    }
  }

  // The seller's bank account: a number with its check (NRB) by a caption of
  // an account, or the only such number of the invoice.
  std::string rachunek() const {
    static const std::regex r(R"((?:PL ?)?\d{2}(?:[ -]?\d{4}){6})");
    auto pierwszy = [&](const std::string& t) -> std::string {
      for (std::sregex_iterator i(t.begin(), t.end(), r), e; i != e; ++i)
        if (NRB::poprawny((*i)[0].str())) return NRB::normalizuj((*i)[0].str());
      return {};
    };
    if (auto p = poEtykiecie({"nr konta", "numer konta", "nr rachunku", "numer rachunku", "rachunek bankowy", "konto bankowe", "iban"}))
      if (std::string n = pierwszy(poEtykiecieDwieLinie(*p)); !n.empty()) return n;
    std::vector<std::string> numery;
    for (std::sregex_iterator i(t_.begin(), t_.end(), r), e; i != e; ++i)
      if (NRB::poprawny((*i)[0].str()) && std::find(numery.begin(), numery.end(), NRB::normalizuj((*i)[0].str())) == numery.end())
        numery.push_back(NRB::normalizuj((*i)[0].str()));
    return numery.size() == 1 ? numery[0] : std::string();
  }

  // The amount due by its caption; a scan may lose the ogonek of its "ł".
  std::optional<Liczba> kwotaDoZaplaty() const {
    // Labels by preference, not by place: a table's column caption must not stand in for the total.
    for (const char* e : {"do zapłaty", "do zaplaty", "należności ogółem", "należność ogółem", "razem brutto"})
      if (auto q = poEtykiecie({e})) {
        auto kw = kwotyWTekscie(poEtykiecieDwieLinie(*q));
        if (!kw.empty()) return kw[0];
      }
    return std::nullopt;
  }

  // The amounts by rate. A VAT summary gives the last line of each rate
  // whose amounts after the rate read as net, VAT and gross (net + VAT =
  // gross), or as net alone for the rates without VAT. An invoice with no
  // summary gives its totals in the items table's total row ("Razem:
  // 3 000,00 23% 690,00 3 690,00"): the net before the rate, the VAT and
  // the gross after it; its caption may stand alone on the line above or
  // below, where a scan put it. With neither, the items' own rows added up
  // by rate, taken only when their gross comes to the amount due. The sum
  // of the gross is checked against the total due when the invoice states
  // one; what cannot be read is said.
  void kwoty() {
    static const std::regex stawka(R"((?:^|[^\d,.])(23|22|8|7|5|0) ?%|\b(zw|np)\b)");
    static const std::regex razem(R"(^\s*(razem|ogółem|suma|w tym)\b)");
    static const std::regex samoRazem(R"(^\s*(razem|ogółem|suma)\s*:?\s*$)");
    const std::vector<std::string> lt = linie(t_), lm = linie(m_);
    auto podpisRazem = [&](size_t i) {
      if (std::regex_search(lm[i], razem)) return true;
      for (size_t j : {i - 1, i + 1})
        if (j < lm.size() && std::regex_search(lm[j], samoRazem)) return true;
      return false;
    };
    std::map<std::string, std::pair<Liczba, Liczba>> wiersze, sumy, pozycje;
    for (size_t i = 0; i < lt.size(); ++i) {
      const std::string& linia = lt[i];
      const std::string& ml = lm[i];
      std::smatch m;
      if (!std::regex_search(ml, m, stawka)) continue;
      std::string s = m[1].matched ? m[1].str() : m[2].str();
      auto kw = kwotyWTekscie(linia.substr(m.position(0) + m.length(0)));
      if (s == "zw" || s == "np" || s == "0") {
        if (!kw.empty() && (kw.size() < 2 || kw[1].zero() || kw[1] == kw[0])) wiersze[s] = {kw[0], Liczba(0)};
      } else if (kw.size() >= 3 && kw[0] + kw[1] == kw[2]) {
        wiersze[s] = {kw[0], kw[1]};
      } else if (kw.size() >= 2) {
        const auto przed = kwotyWTekscie(linia.substr(0, m.position(0) + (m[1].matched ? m.position(1) - m.position(0) : 0)));
        if (przed.empty() || przed.back() + kw[0] != kw[1]) continue;
        if (podpisRazem(i)) {
          sumy[s] = {przed.back(), kw[0]};
        } else {
          auto& p = pozycje[s];
          p = {p.first + przed.back(), p.second + kw[0]};
        }
      }
    }
    const std::optional<Liczba> doZaplaty = kwotaDoZaplaty();
    if (wiersze.empty()) wiersze = sumy;
    if (wiersze.empty() && doZaplaty && !pozycje.empty()) {
      Liczba b(0);
      for (auto& [s, w] : pozycje) b = b + w.first + w.second;
      if (b == *doZaplaty) wiersze = pozycje;
    }
    Liczba brutto(0);
    for (auto& [s, w] : wiersze) {
      auto slot = slotStawki(s);
      Liczba netto = w.first, vat = w.second;
      if (slot->vat) {
        Liczba wyliczony = (netto * Liczba(std::stoi(s)) / Liczba(100)).zaokraglij(2);
        // VAT summed line by line may differ from the total's by a few grosze.
        Liczba r = vat - wyliczony;
        if (r < Liczba(0)) r = Liczba(0) - r;
        if (r > Liczba::z("0.05")) uwagi_.push_back("VAT " + s + "% (" + vat.format(2, false, ',') + ") nie zgadza się ze stawką – sprawdź kwoty.");
        d_->ustaw(slot->vat, Wartosc(vat));
      }
      d_->ustaw(slot->netto, Wartosc(netto));
      brutto = brutto + netto + vat;
    }
    // The document's amount: the gross of its rates, or, without them, the amount due.
    if (!wiersze.empty()) d_->ustaw("KWOTA", Wartosc(brutto));
    else if (doZaplaty) d_->ustaw("KWOTA", Wartosc(*doZaplaty));
    if (wiersze.empty()) {
      uwagi_.push_back(doZaplaty ? "Odczytano tylko kwotę do zapłaty (" + doZaplaty->format(2, false, ',') +
                                       "), bez kwot według stawek VAT – uzupełnij kwoty z załącznika."
                                 : std::string("Nie odczytano kwot faktury – uzupełnij je z załącznika."));
      return;
    }
    if (!doZaplaty) uwagi_.push_back("Nie odczytano kwoty do zapłaty – sprawdź kwoty.");
    else if (*doZaplaty != brutto)
      uwagi_.push_back("Suma brutto stawek (" + brutto.format(2, false, ',') + ") różni się od kwoty do zapłaty (" +
                       doZaplaty->format(2, false, ',') + ") – sprawdź kwoty.");
  }

  void waluta() {
    static const char* const kKody[] = {"PLN", "EUR", "USD", "GBP", "CHF", "CZK", "SEK", "NOK", "DKK", "HUF",
                                        "JPY", "CAD", "AUD", "RON", "BGN", "UAH", "CNY", "ISK", "TRY"};
    auto znany = [](const std::string& k) { return std::find(std::begin(kKody), std::end(kKody), k) != std::end(kKody); };
    std::string kod;
    if (auto p = poEtykiecie({"kod waluty", "waluta"})) {
      static const std::regex r(R"(^[\s:]*([A-Z]{3})\b)");
      std::smatch m;
      std::string reszta = resztaLinii(*p);
      if (std::regex_search(reszta, m, r) && znany(m[1].str())) kod = m[1].str();
    }
    if (kod.empty())
      if (auto p = poEtykiecie({"do zapłaty", "do zaplaty", "należności ogółem", "należność ogółem"})) {
        // The total due in its currency's code, or in złoty as "zł" (or "zl", its ogonek lost to the scan).
        static const std::regex r(R"(\d[.,]\d{2}\s*([A-Z]{3}|zł|zl|ZŁ|ZL)(?![A-Za-z]))");
        std::smatch m;
        std::string reszta = poEtykiecieDwieLinie(*p);
        if (std::regex_search(reszta, m, r)) {
          const std::string k = m[1].str();
          if (k == "zł" || k == "zl" || k == "ZŁ" || k == "ZL") kod = "PLN";
          else if (znany(k)) kod = k;
        }
      }
    if (kod.empty()) return;
    d_->ustaw("WALUTA", Wartosc(kod));
    if (kod == "PLN") return;
    if (auto p = poEtykiecie({"kurs"})) {
      static const std::regex r(R"((\d+)[.,](\d{2,6}))");
      std::smatch m;
      std::string reszta = resztaLinii(*p);
      if (std::regex_search(reszta, m, r))
        if (auto k = Liczba::parsuj(m[1].str() + "." + m[2].str()); k && *k > Liczba(0)) d_->ustaw("KURS", Wartosc(*k));
    }
  }

  void formaPlatnosci() {
    static const char* const kFormy[] = {"przelew", "gotówka", "karta", "kompensata", "pobranie", "czek", "kredyt", "bon", "mobilna", "barter"};
    auto p = poEtykiecie({"forma płatności", "sposób płatności", "metoda płatności", "forma zapłaty", "sposób zapłaty"});
    if (!p) return;
    std::string reszta = maleLitery(poEtykiecieDwieLinie(*p));
    std::optional<size_t> best;
    const char* forma = nullptr;
    for (const char* f : kFormy)
      if (size_t q = reszta.find(f); q != std::string::npos && (!best || q < *best)) best = q, forma = f;
    if (forma) d_->ustaw("FORMA_P", Wartosc(std::string(forma)));
  }

  // The e-invoice number: the seller's NIP, the date, twelve hex digits and
  // a two-digit check. It names a file of the invoice later, so only a
  // number the e-invoice module's check passes is taken.
  void numerWefo() {
    static const std::regex r(R"(\b(\d{10}-\d{8}-[0-9A-F]{12}-[0-9A-F]{2})\b)");
    std::smatch m;
    if (!std::regex_search(t_, m, r)) return;
    std::string n = m[1].str();
    const std::optional<bool> dobry = ocr::BiezaceUslugiWefo()->poprawnyNumer(n);
    if (!dobry) {
      uwagi_.push_back("Odczytanego numeru Wefo " + n + " nie można sprawdzić w tym programie – pominięto go.");
      return;
    }
    if (!*dobry) {
      uwagi_.push_back("Odczytany numer Wefo " + n + " jest nieprawidłowy – pominięto go.");
      return;
    }
    d_->ustaw("WEFO_REF", Wartosc(n));
  }

  std::string t_, m_, nipFirmy_;
  std::optional<KodI> kod_;
  std::shared_ptr<OcrLedgerEntry> d_;
  std::vector<std::string> uwagi_;
};

}  // namespace

namespace ocr {
namespace {
std::mutex gMutexUslug;
std::shared_ptr<UslugiWefo>& uslugiWefo() {
  static std::shared_ptr<UslugiWefo> u = std::make_shared<UslugiWefo>();
  return u;
}
}  // namespace

std::optional<bool> UslugiWefo::poprawnyNumer(const std::string&) { return std::nullopt; }

std::vector<Wartosc> UslugiWefo::fakturyZeSkrotem(const std::string&, const std::string&) { return {}; }

void UstawUslugiWefo(std::shared_ptr<UslugiWefo> u) {
  std::lock_guard l(gMutexUslug);
  uslugiWefo() = u ? std::move(u) : std::make_shared<UslugiWefo>();
}

std::shared_ptr<UslugiWefo> BiezaceUslugiWefo() {
  std::lock_guard l(gMutexUslug);
  return uslugiWefo();
}

std::vector<std::shared_ptr<OcrLedgerEntry>> FakturyZKoduI(const std::vector<std::string>& kodyQr) {
  std::vector<std::shared_ptr<OcrLedgerEntry>> w;
  // A program without the e-invoice module finds no stored invoice and reads the text instead.
  const auto wefo = BiezaceUslugiWefo();
  std::vector<std::string> skroty;
  for (const KodI& k : kodyI(kodyQr)) {
    // The same invoice's code on every page is one invoice.
    if (std::find(skroty.begin(), skroty.end(), k.skrot) != skroty.end()) continue;
    skroty.push_back(k.skrot);
    std::vector<Wartosc> odp;
    try {
      odp = wefo->fakturyZeSkrotem(k.nip, k.skrot);
    } catch (const BladWykonania& e) {
      Diagnostyka::raportujBlad(e);
    }
    for (const Wartosc& dok : odp) {
      if (!dok.jestTablica()) continue;
      auto d = std::make_shared<OcrLedgerEntry>();
      std::vector<std::string> uwagi;
      for (const Wartosc& para : dok.tablica()) {
        if (!para.jestTablica() || para.tablica().size() < 2 || para.tablica()[1].nil()) continue;
        const std::string pole = Upper(AllTrim(para.tablica()[0].tekstLub("")));
        const Wartosc& v = para.tablica()[1];
        if (pole == "UWAGI") uwagi.push_back(v.tekstLub(""));
        else if (d->isFieldDefined(pole)) d->ustaw(pole, v);
        else if (kwotaPozaCzlonami(pole, v)) uwagi.push_back("Kwota " + pole + " faktury nie ma swojego pola – sprawdź kwoty.");
      }
      // The reader takes the buyer as the partner only when the company is the seller.
      const bool sprzedaz = NIP::normalizuj(d->getNoIVar("NIP").tekstLub("")) != k.nip;
      d->ustaw("SPRZEDAZ", Wartosc(std::string(sprzedaz ? "1" : "0")));
      std::string n;
      for (auto& u : uwagi)
        if (!AllTrim(u).empty()) n += (n.empty() ? "" : "\n") + u;
      if (!n.empty()) d->ustaw("NOTATKI", Wartosc(n));
      w.push_back(d);
    }
  }
  return w;
}

std::shared_ptr<OcrLedgerEntry> OdczytajFakture(const std::string& tekst, const std::string& nipFirmy,
                                                const std::vector<std::string>& kodyQr) {
  return Czytnik(tekst, nipFirmy, kodyQr).czytaj();
}
}  // namespace ocr
