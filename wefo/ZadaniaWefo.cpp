/*
 * Runs e-invoice jobs through KlientWefo and reports to a stream, one line per invoice, with a
 * bool for the overall result. Bad input or an absent client throws before any invoice is sent or
 * fetched; later trouble with one invoice is written out, turns the result false and lets the loop
 * go on to the next. Replies arrive as loosely typed values, so the jobs test for an object or a
 * table before reading, and pole gives empty text for anything else.
 */
#include "ZadaniaWefo.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>

#include "KlientWefo.h"
#include "UpoWefo.h"
#include "Wefo.h"
#include "WysylkaWefo.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/xml/XmlDocument.h"

namespace {

std::string pole(const Wartosc& o, const char* nazwa) { return o.jestObiekt() ? o.obiekt()->wyslij(nazwa).tekstLub("") : ""; }
// The system's descriptions break lines as CR LF; the console wants LF.
std::string wiersze(std::string t) {
  // Erases the CR of a pair and searches again from the start, so "a\r\nb" becomes "a\nb" and a
  // lone CR stays.
  for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.erase(p, 1);
  return t;
}
// A seller outside VAT sends no line taxed at a rate (art. 113 ustawy o
// VAT), whoever wrote the file: the invoice form's words, naming the file.
void sprawdzStawkiPozaVat(const std::string& plik) {
  // A company that is a VAT payer passes at once, without the file being loaded.
  if (ZakresFirmy::podatnikVat()) return;
  XmlDocument d;
  d.load(plik);
  // Namespaces are ignored so that the plain path below finds the lines whatever prefix or default
  // namespace the file declares.
  d.ignoreNamespace(true);
  d.getRootElement()->ignoreNamespace(true);
  size_t n = 0;
  for (const auto& w : d.select("/Faktura/Fa/FaWiersz")) {
    ++n;
    const std::string s = AllTrim(w->selectTextValue("P_12"));
    if (s.empty() || s == "zw" || s == "np" || s == "np I" || s == "np II") continue;
    // Makes the rate readable for the message: "23" gives "23%", "0 WDT" gives "0%", and a code
    // that starts with a letter is shown unchanged.
    const std::string stawka = std::isdigit(static_cast<unsigned char>(s[0])) ? s.substr(0, s.find(' ')) + "%" : s;
    throw BladWykonania("Plik \"" + plik + "\" nie zostanie wysłany do Wefo. " +
                        FakturySprzedazy::odmowaStawkiPozaVat(n, w->selectTextValue("P_7"), stawka));
  }
}
std::string trzyCyfry(int kod) {
  // Pads to three digits, so 7 is written "007" and 200 stays "200".
  char t[8];
  std::snprintf(t, sizeof t, "%03d", kod);
  return t;
}

}  // namespace

// Sends the files in one online session and waits for the system's word on each.
bool ZadaniaWefo::wyslijPliki(const std::vector<std::string>& pliki, std::ostream& out) {
  // The whole list is examined before the session is opened, so one unsuitable file stops the job
  // with nothing sent.
  if (!KlientWefo::obiekt()) throw BladWykonania(KlientWefo::Niedostepny);
  if (pliki.empty()) throw BladWykonania("Wskaż plik faktury do wysłania.");
  std::string kod, wersja;
  for (const auto& p : pliki) {
    if (!std::filesystem::exists(p)) throw BladWykonania("Nie ma pliku faktury \"" + p + "\".");
    SprawdzPlikDoOdczytu(p);
    auto f = Wefo::wczytajZPliku(p, true);
    if (!f || f->kodSystemowy.empty()) throw BladWykonania("Plik \"" + p + "\" nie jest fakturą ustrukturyzowaną w znanym schemacie.");
    // One session takes invoices of one form only.
    if (!kod.empty() && (f->kodSystemowy != kod || f->wersjaSchemy != wersja))
      throw BladWykonania("Faktury w różnych schematach (" + kod + " " + wersja + ", " + f->kodSystemowy + " " + f->wersjaSchemy +
                          ") trzeba wysłać osobno.");
    kod = f->kodSystemowy;
    wersja = f->wersjaSchemy;
    sprawdzStawkiPozaVat(p);
  }
  const Wartosc o[] = {Wartosc(kod), Wartosc(wersja)};
  std::string sesja = KlientWefo::wyslij("OpenOnlineSession", o).tekstLub("");
  if (sesja.empty()) return false;
  out << "Sesja: " << sesja << "\n";
  std::vector<std::pair<std::string, std::string>> wyslane;
  bool ok = true;
  for (const auto& p : pliki) {
    const Wartosc a[] = {Wartosc(sesja), Wartosc(std::filesystem::absolute(p).string())};
    std::string ref = KlientWefo::wyslij("SendOnlineSessionInvoice", a).tekstLub("");
    // A failed send marks the job as unsuccessful but does not hold back the remaining files; the
    // failed one is left out of the polling below.
    if (ref.empty()) {
      out << p << ": nie wysłano\n";
      ok = false;
      continue;
    }
    wyslane.emplace_back(p, ref);
  }
  const Wartosc z[] = {Wartosc(sesja)};
  KlientWefo::wyslij("CloseOnlineSession", z);
  for (const auto& [p, ref] : wyslane) {
    const Wartosc a[] = {Wartosc(sesja), Wartosc(ref)};
    Wartosc f;
    // The first poll is immediate and later ones follow a second apart, so 60 polls add at most 59
    // seconds of sleep per invoice. A reply that is not an object ends the wait early, and the
    // state is then reported as unknown.
    for (int i = 0; i < Odpytan; ++i) {
      if (i) std::this_thread::sleep_for(std::chrono::seconds(1));
      f = KlientWefo::wyslij("GetSessionInvoice", a);
      if (!f.jestObiekt() || KlientWefo::statusKoncowy(KlientWefo::kodStatusu(f))) break;
    }
    if (!f.jestObiekt()) {
      out << p << ": " << ref << ", stan nieznany\n";
      ok = false;
      continue;
    }
    const int k = KlientWefo::kodStatusu(f);
    const std::string numer = pole(f, "cWefoNumber");
    const std::string opis = WysylkaWefo::opisStatusu(k, pole(f, "cStatusDescription"), WczytajPlikBinarnie(p, XmlDocument::MaksRozmiar));
    out << p << ": " << ref << ", " << trzyCyfry(k) << " " << wiersze(opis);
    out << (numer.empty() ? "" : ", numer Wefo " + numer) << "\n";
    // Success needs both a code from 200 to 299 and a number. An invoice still at 100 when the
    // polls run out therefore makes the job answer false.
    ok = ok && k >= 200 && k <= 299 && !numer.empty();
  }
  return ok;
}

// Saves the receipt of every invoice of a session that has its number.
bool ZadaniaWefo::zapiszUpo(const std::string& sesja, std::ostream& out) {
  if (!KlientWefo::obiekt()) throw BladWykonania(KlientWefo::Niedostepny);
  // The session's status is asked with the sign-in's token, as every call is.
  if (!KlientWefo::wyslij("ensureAuthenticated").logicznaLub(false)) return false;
  const Wartosc s[] = {Wartosc(sesja)};
  Wartosc stan = KlientWefo::wyslij("GetSessionStatus", s);
  if (!stan.jestObiekt()) return false;
  out << "Sesja " << sesja << ": " << trzyCyfry(KlientWefo::kodStatusu(stan)) << " " << wiersze(pole(stan, "cStatusDescription")) << "\n";
  Wartosc lista = KlientWefo::wyslij("GetSessionInvoices", s);
  if (!lista.jestTablica()) return false;
  bool ok = true;
  for (const auto& f : lista.tablica()) {
    const std::string numer = pole(f, "cWefoNumber"), ref = pole(f, "cReferenceNumber");
    // An invoice without a number has no receipt to fetch. It is reported, but it does not turn
    // the result false.
    if (numer.empty()) {
      out << ref << ": " << trzyCyfry(KlientWefo::kodStatusu(f)) << " " << wiersze(pole(f, "cStatusDescription")) << ", bez UPO\n";
      continue;
    }
    // The number names the file only once it is one.
    if (!Wefo::poprawnyNumerWefo(numer)) {
      out << ref << ": nieprawidłowy numer Wefo \"" << numer << "\", UPO pominięto\n";
      ok = false;
      continue;
    }
    const Wartosc a[] = {Wartosc(sesja), Wartosc(ref)};
    Wartosc x = KlientWefo::wyslij("GetUpo", a);
    if (x.tekstLub("").empty()) {
      out << ref << ": nie pobrano UPO\n";
      ok = false;
      continue;
    }
    // Kept as it came, beside the invoice it confirms.
    const auto pliki = ZachowajUpo(x.tekst());
    if (pliki.empty()) {
      out << ref << ": UPO nie wskazuje numeru Wefo faktury, nie zapisano\n";
      ok = false;
    }
    // ZachowajUpo may return several paths for one receipt, and each gets its own line.
    for (const auto& p : pliki) out << "UPO faktury " << numer << ": " << p.string() << "\n";
  }
  if (lista.tablica().empty()) out << "Sesja nie zawiera faktur.\n";
  return ok;
}

// Downloads the company's invoices of a range into the data folder's e-invoice folder.
bool ZadaniaWefo::pobierzFaktury(bool zakup, const Data& od, const Data& do_, std::ostream& out) {
  // Equal dates are accepted and mean a single day.
  if (do_ < od) throw BladWykonania("Data końcowa " + do_.dtoc() + " jest wcześniejsza niż początkowa " + od.dtoc() + ".");
  if (!KlientWefo::obiekt()) throw BladWykonania(KlientWefo::Niedostepny);
  const Wartosc a[] = {Wartosc(zakup ? "Subject2" : "Subject1"), Wartosc(od), Wartosc(do_)};
  Wartosc lista = KlientWefo::wyslij("InvoicesExport", a);
  if (!lista.jestTablica()) return false;
  bool ok = true;
  for (const auto& f : lista.tablica()) {
    const std::string numer = pole(f, "cWefoNumber");
    if (!Wefo::poprawnyNumerWefo(numer)) {
      out << "Nieprawidłowy numer Wefo \"" << numer << "\": fakturę pominięto\n";
      ok = false;
      continue;
    }
    const auto plik = Wefo::plikNumeru(numer);
    // The package brings the invoices; one it lacks is fetched alone.
    if (!std::filesystem::exists(plik)) {
      // Since a file already in place is not fetched again, repeating a range asks for just the
      // invoices still absent.
      const Wartosc n[] = {Wartosc(numer)};
      std::string xml = KlientWefo::wyslij("GetInvoice", n).tekstLub("");
      if (xml.empty()) {
        out << numer << ": nie pobrano\n";
        ok = false;
        continue;
      }
      ZapiszPlikAtomowo(plik, xml);
    }
    out << numer << ": " << plik.string() << "\n";
  }
  // Counts the entries of the list, including those skipped above.
  out << "Faktur: " << lista.tablica().size() << "\n";
  return ok;
}
