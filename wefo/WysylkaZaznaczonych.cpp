/*
 * Sends marked invoices in rounds and hands back one row per document saying how it fared. wyslij
 * checks the whole list and asks the user, then holds back an invoice that names another in the
 * list until that one is finished. wyslijRunde builds a round's XML files in a shared temporary
 * folder, stores their hashes and sends them as a zip batch or one by one. The rows carry the
 * state between steps: a non-empty plik marks an invoice still going, and numer decides whether
 * invoices naming it may follow.
 */
#include "WysylkaZaznaczonych.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "KlientWefo.h"
#include "Wefo.h"
#include "WysylkaWefo.h"
#include "invoice/FA_VAT.h"
#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/Zegar.h"
#include "platform/xml/XmlDocument.h"

namespace fs = std::filesystem;

namespace {

constexpr char kCRLF[] = "\r\n";
constexpr char kTytul[] = "Trwa przygotowywanie do wysłania faktur do Wefo";


void pauza() {
  if (WysylkaWefo::przerwa.count() > 0) std::this_thread::sleep_for(WysylkaWefo::przerwa);
}

// The answer is empty when no OBROTYD record is found or the table has no UID field; nazwaPliku
// then ends the name in "-.xml".
std::string uid(const KluczDokumentu& k) {
  KontekstZbioru kz;
  std::string u;
  if (XQL("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
          {Wartosc(k.rok), Wartosc(SymbolDokumentu(k.symbol)), Wartosc(k.miesiac), Wartosc(k.numer)})) {
    u = PoleIstnieje("UID") ? AllTrim(FieldGet("UID").tekstLub("")) : "";
    XQLCLOSE();
  }
  return u;
}

// The windows of a run: the wait window of the checks, then the progress window.
struct Okna {
  std::shared_ptr<OknoOczekiwania> czekaj;
  std::shared_ptr<OknoPostepu> postep;
  ~Okna() { zamknij(); }
  void zamknij() {
    // The pointers are emptied after destroy, so the destructor finds nothing left to close after
    // an explicit call.
    if (czekaj) czekaj->destroy();
    if (postep) postep->destroy();
    czekaj.reset();
    postep.reset();
  }
  void opis(const std::string& t, bool odNowa = false) {
    if (!postep) return;
    postep->ustawOpis(t);
    // The bar goes back to zero by stepping minus what is done, for example -7 after 7 steps, so
    // the next phase counts its invoices from the start.
    if (odNowa) postep->zrob(-postep->wykonane());
  }
  void krok() {
    if (postep) postep->zrob();
  }
};

// The temporary files of a run go with it, whichever way it ends.
struct Pliki {
  fs::path folder, paczka;
  ~Pliki() {
    if (!paczka.empty()) DELETEFILE(paczka);
    if (!folder.empty()) REMOVEDIR(folder);
  }
};

// One round of a sending: the round's invoices built once (their file, their
// form's identity, their hash), kept, and sent in one batch session or one by
// one. False when the round stopped before anything of it went (the user has
// been told why).
bool wyslijRunde(std::vector<WierszWysylki>& wiersze, const std::vector<size_t>& runda, bool wsadowa, const fs::path& folder, Okna& okna) {
  // Builds and saves the round's invoices, keeps their bytes and hashes, then sends. True does not
  // mean that the invoices were accepted; the rows tell that. False comes from two places where
  // nothing has gone yet: mixed forms and a package that could not be made.
  okna.opis("Trwa generowanie faktur Wefo");
  std::string kod, wersja;
  bool mieszane = false;
  for (size_t i : runda) {
    WierszWysylki& w = wiersze[i];
    if (auto fa = WysylkaWefo::stworz(w.klucz)) {
      const fs::path plik = PlikWFolderze(folder, WysylkaZaznaczonych::nazwaPliku(w.faktura, uid(w.klucz)));
      fa->zapisz(plik);
      w.plik = plik.string();
      w.kodSystemowy = fa->kodSystemowy;
      w.wersjaSchemy = fa->wersjaSchemy;
      // After a batch this hash is what ties an entry of the session's invoice list to this row.
      w.hash = fa->hash();
      if (Diagnostyka::wlaczona()) {
        Diagnostyka::trace(Wartosc(w.wersjaSchemy));
        Diagnostyka::trace(Wartosc(w.kodSystemowy));
      }
      if (kod.empty() && wersja.empty()) {
        kod = w.kodSystemowy;
        wersja = w.wersjaSchemy;
      } else if (w.kodSystemowy != kod || w.wersjaSchemy != wersja) {
        mieszane = true;
      }
    } else {
      // plik stays empty here, and later steps take that as the sign to pass the row by, while the
      // rest of the round still goes.
      w.opis = "Faktura nie została wysłana: nie można utworzyć prawidłowego pliku Wefo.";
    }
    okna.krok();
  }
  // Deletes the files but leaves the paths in the rows. The folder serves all rounds and the batch
  // zips it by *.xml, so files left from one round would travel in the next package.
  auto usunPliki = [&] {
    for (size_t i : runda)
      if (!wiersze[i].plik.empty()) DELETEFILE(wiersze[i].plik);
  };
  if (mieszane) {
    Niepowodzenie("Nie można w jednej sesji wysłać faktur z różnym kodem systemowym lub wersją schemy.");
    usunPliki();
    for (size_t i : runda) wiersze[i].plik.clear();
    return false;
  }
  // What goes out is kept, byte for byte, before it goes: the QR codes, the
  // preview and any later sending read it back.
  for (size_t i : runda) {
    WierszWysylki& w = wiersze[i];
    if (w.plik.empty()) continue;
    const std::string hash = WysylkaWefo::zachowajWysylany(w.plik);
    // Without a stored hash the invoice is withdrawn. Its file must be deleted too, because the
    // zip is made by mask and would pick it up.
    if (!WysylkaWefo::zapisz(w.klucz, {{"WEFO_HASH", Wartosc(hash)}})) {
      DELETEFILE(w.plik);
      w.plik.clear();
      w.opis = "Faktura nie została wysłana: rekord jest używany na innym stanowisku.";
    }
  }
  const bool sajPliki = std::any_of(runda.begin(), runda.end(), [&](size_t i) { return !wiersze[i].plik.empty(); });

  if (wsadowa && sajPliki) {
    okna.opis("Trwa wysyłanie partii faktur do Wefo");
    Pliki paczka;
    paczka.paczka = GETTEMPFILENAME({}, "batch") + ".zip";
    // Zero from ZIP and a missing file both count as failure. If the package exists, the message
    // says that some files were left out, otherwise that it could not be created.
    if (ZIP(paczka.paczka, (folder / "*.xml").string()) == 0 || !fs::exists(paczka.paczka)) {
      Niepowodzenie(fs::exists(paczka.paczka) ? "Nie spakowano wszystkich plików. Wysyłka została przerwana."
                                              : "Nie mogę utworzyć pliku ZIP. Wysyłka została przerwana.");
      usunPliki();
      for (size_t i : runda) wiersze[i].plik.clear();
      return false;
    }
    const Wartosc o[] = {Wartosc(kod), Wartosc(wersja), Wartosc(paczka.paczka.string())};
    const std::string sesja = AllTrim(KlientWefo::wyslij("OpenBatchSession", o).tekstLub(""));
    // A package the system did not get whole, or a session it was not told to
    // process, holds no invoice: the documents stay unsent (the client has
    // told the user why).
    bool przyjeta = false;
    // The order matters: an empty session number skips both calls and a failed upload skips the
    // close. UploadBatchSession takes no number, as it works on the batch opened last.
    if (!sesja.empty() && KlientWefo::wyslij("UploadBatchSession").logicznaLub(false)) {
      const Wartosc z[] = {Wartosc(sesja)};
      przyjeta = KlientWefo::wyslij("CloseBatchSession", z).logicznaLub(false);
    }
    if (przyjeta) {
      for (size_t i : runda) {
        WierszWysylki& w = wiersze[i];
        if (w.plik.empty()) continue;
        w.sesja = sesja;
        WysylkaWefo::zapisz(w.klucz, {{"SES_REF", Wartosc(sesja)}, {"WEFO_DATA", Wartosc(Zegar::dzis())}});
      }
      const Wartosc s[] = {Wartosc(sesja)};
      pauza();
      // Polls the session as a whole and copies its status to the rows that went. A reply that is
      // not an object leaves k at 0 and still uses up an attempt.
      for (int proba = 1; proba <= WysylkaWefo::OdpytanDoPytania; ++proba) {
        int k = 0;
        std::string opis;
        Wartosc r = KlientWefo::wyslij("GetSessionStatus", s);
        if (r.jestObiekt()) {
          k = KlientWefo::kodStatusu(r);
          opis = KlientWefo::tekstStatusu(r, "cStatusDescription");
          for (size_t i : runda) {
            WierszWysylki& w = wiersze[i];
            if (w.plik.empty()) continue;
            w.kod = k;
            w.opis = opis;
            WysylkaWefo::zapisz(w.klucz, {{"WEFO_KOD", Wartosc(WysylkaWefo::kod3(k))}, {"WEFO_OPIS", Wartosc(opis)}});
          }
          if (KlientWefo::statusKoncowy(k)) break;
        }
        // A yes sets proba to 1 and the loop's increment makes the next poll number 2. A no lets
        // the counter pass the limit, and the invoice list is read all the same.
        if (proba == WysylkaWefo::OdpytanDoPytania &&
            Pytanie(std::string("Partia faktura nie została jeszcze przetworzona.") + kCRLF + kCRLF + "Ostatni stan:" + kCRLF + "[" +
                    std::to_string(k) + "] " + opis + kCRLF + kCRLF + "Czy chcesz czekać dalej?"))
          proba = 1;
        pauza();
      }
      okna.opis("Trwa odczyt faktur z sesji", true);
      Wartosc lista = KlientWefo::wyslij("GetSessionInvoices", s);
      for (size_t i : runda) {
        WierszWysylki& w = wiersze[i];
        if (!w.plik.empty() && lista.jestTablica())
          for (const auto& f : lista.tablica()) {
            // An empty hash must not match, or a row without one would pair with an entry that
            // also lacks one. The search goes on after a match, so of two entries with the same
            // hash the later one's values stand.
            if (w.hash.empty() || KlientWefo::tekstStatusu(f, "cInvoiceHash") != w.hash) continue;
            w.referencja = KlientWefo::tekstStatusu(f, "cReferenceNumber");
            w.kod = KlientWefo::kodStatusu(f);
            w.opis = WysylkaWefo::opisStatusu(w.kod, KlientWefo::tekstStatusu(f, "cStatusDescription"),
                                              WczytajPlikBinarnie(w.plik, XmlDocument::MaksRozmiar));
            std::string numer = WysylkaWefo::numerFaktury(f, w.hash);
            // The number names a file only once it is a number.
            if (!numer.empty() && !Wefo::poprawnyNumerWefo(numer)) {
              // Added before the record is written, so WEFO_OPIS holds the remark. With numer
              // emptied the row counts as unnumbered, and invoices naming it do not follow.
              w.opis += " (nieprawidłowy numer Wefo \"" + numer + "\")";
              numer.clear();
            }
            w.numer = numer;
            WysylkaWefo::zapisz(w.klucz, {{"WEFO_KOD", Wartosc(WysylkaWefo::kod3(w.kod))},
                                          {"WEFO_OPIS", Wartosc(w.opis)},
                                          {"REF_NUM", Wartosc(w.referencja)}});
            if (!numer.empty()) {
              // Kept under the number as a single sending keeps it.
              const fs::path kopia = Wefo::plikNumeru(numer);
              fs::create_directories(kopia.parent_path());
              ZapiszPlikAtomowo(kopia, WczytajPlikBinarnie(w.plik, XmlDocument::MaksRozmiar));
              WysylkaWefo::zapisz(w.klucz, {{"WEFO_REF", Wartosc(numer)}, {"WEFO_TYP", Wartosc(std::string("   "))}});
            }
          }
        okna.krok();
      }
    }
  } else if (sajPliki) {
    okna.opis("Trwa wysyłanie faktur do Wefo", true);
    for (size_t i : runda) {
      WierszWysylki& w = wiersze[i];
      if (!w.plik.empty()) {
        // A failed send leaves referencja empty, and the confirming loop below passes such a row
        // by.
        if (auto r = WysylkaWefo::wyslij(w.klucz, w.plik)) {
          w.sesja = r->sesja;
          w.referencja = r->faktura;
        }
      }
      okna.krok();
    }
    okna.opis("Trwa potwierdzanie faktur", true);
    for (size_t i : runda) {
      WierszWysylki& w = wiersze[i];
      if (!w.referencja.empty()) {
        if (auto p = WysylkaWefo::potwierdz(w.klucz, w.plik, w.sesja, w.referencja)) {
          if (!p->numer.empty()) w.numer = p->numer;
          w.kod = p->kod;
          w.opis = p->opis;
        }
      }
      okna.krok();
    }
  }
  usunPliki();
  return true;
}

}  // namespace

// The UID keeps names apart when different numbers end up alike: "FV/1/2" and "FV-1/2" both become
// "FV-1-2", and with the UID "7A" the file is "FV-1-2-7A.xml".
std::string WysylkaZaznaczonych::nazwaPliku(std::string_view faktura, std::string_view u) {
  std::string n = AllTrim(faktura);
  for (char& c : n)
    if (std::string_view("/\\?@:*<>\"").find(c) != std::string_view::npos) c = '-';
  return n + "-" + AllTrim(u) + ".xml";
}

// Stops with nullopt are possible up to and including the first round, while nothing has been
// sent. After that the rows are returned whatever becomes of later rounds, because they are the
// caller's account of what already went.
std::optional<std::vector<WierszWysylki>> WysylkaZaznaczonych::wyslij(const std::vector<KluczDokumentu>& zaznaczone, bool wsadowa) {
  if (zaznaczone.empty()) {
    Niepowodzenie("Proszę zaznaczyć przynajmniej jedną fakturę do wysłania.");
    return std::nullopt;
  }
  if (!KlientWefo::obiekt()) {
    Niepowodzenie(KlientWefo::Niedostepny);
    return std::nullopt;
  }
  Okna okna;
  // The checks: nothing is sent when one marked invoice may not go.
  okna.czekaj = std::make_shared<OknoOczekiwania>(nullptr, kTytul);
  for (const auto& k : zaznaczone) {
    auto s = WysylkaWefo::stan(k);
    if (!s) continue;
    const std::string faktura = "Faktura " + AllTrim(s->faktura);
    if (!s->wefoRef.empty()) {
      Niepowodzenie(faktura + " została już zarejestrowana w Wefo");
      return std::nullopt;
    }
    if (AllTrim(s->wefoTyp) == "OFF") {
      Niepowodzenie(faktura + " w trybie OFFLINE nie może być wysłana zbiorczo.");
      return std::nullopt;
    }
    const std::string pytanie = WysylkaWefo::pytanieOPonowneWyslanie(*s);
    if (!pytanie.empty() && !Pytanie(pytanie)) return std::nullopt;
  }
  okna.zamknij();
  const int ile = static_cast<int>(zaznaczone.size());
  if (!Pytanie("Czy chcesz wysłać zaznaczone [" + std::to_string(ile) + "] faktury do Wefo (" + KlientWefo::opisSrodowiska() + ")?"))
    return std::nullopt;

  okna.postep = std::make_shared<OknoPostepu>(nullptr, ile, kTytul);
  if (!wsadowa && !KlientWefo::wyslij("ensureAuthenticated").logicznaLub(false)) return std::nullopt;

  std::vector<WierszWysylki> wiersze;
  for (const auto& k : zaznaczone) {
    WierszWysylki w;
    w.klucz = k;
    if (auto s = WysylkaWefo::stan(k)) w.faktura = s->faktura;
    wiersze.push_back(std::move(w));
  }
  // An invoice naming another of the same sending (a final invoice its
  // advance invoice, a correction the corrected one) goes in a later round,
  // once that one has its number to be written on it; one whose invoice
  // got no number stays unsent.
  std::vector<std::vector<FA_VAT::Odwolanie>> odwolania;
  for (const auto& w : wiersze) odwolania.push_back(FA_VAT::odwolania(w.klucz));
  // No value means that the named document is outside this sending, and such a reference holds
  // nothing back.
  auto indeks = [&](const KluczDokumentu& k) -> std::optional<size_t> {
    for (size_t i = 0; i < wiersze.size(); ++i)
      if (wiersze[i].klucz == k) return i;
    return std::nullopt;
  };
  std::vector<bool> zrobione(wiersze.size(), false);
  Pliki pliki;
  pliki.folder = GETTEMPFILENAME();
  fs::create_directories(pliki.folder);
  // Suppose row 0 names row 1 and row 2 names nobody. The first pass takes 1 and 2; the second
  // takes 0 if row 1 got a number, or gives it up with an explanation. A pass that collects
  // nothing ends the loop, so invoices naming each other cannot keep it turning.
  for (;;) {
    std::vector<size_t> runda;
    for (size_t i = 0; i < wiersze.size(); ++i) {
      if (zrobione[i]) continue;
      bool czeka = false;
      for (const auto& o : odwolania[i]) {
        const auto j = indeks(o.klucz);
        if (!j || *j == i) continue;
        if (!zrobione[*j]) czeka = true;
        else if (wiersze[*j].numer.empty()) {
          wiersze[i].opis = "Faktura nie została wysłana: " + Lower(o.rodzaj.substr(0, 1)) + o.rodzaj.substr(1) + " " + o.numer +
                            ", do której się odnosi, nie otrzymała numeru Wefo.";
          zrobione[i] = true;
          okna.krok();
        }
      }
      if (!zrobione[i] && !czeka) runda.push_back(i);
    }
    if (runda.empty()) break;
    // Read before the next line sets the marks, or it would be false even in the first round.
    const bool pierwsza = std::none_of(zrobione.begin(), zrobione.end(), [](bool z) { return z; });
    // Marked before sending, so a round that fails is not picked again.
    for (size_t i : runda) zrobione[i] = true;
    if (!wyslijRunde(wiersze, runda, wsadowa, pliki.folder, okna)) {
      // Nothing went yet: the whole sending stops, as before anything is sent.
      if (pierwsza) return std::nullopt;
      for (size_t i : runda)
        if (wiersze[i].opis.empty()) wiersze[i].opis = "Faktura nie została wysłana.";
    }
  }
  okna.opis("Trwa zakańczanie wysyłki");
  // The rows keep their plik after the files are deleted, so the caller must not count on opening
  // those paths.
  for (const auto& w : wiersze)
    if (!w.plik.empty()) DELETEFILE(w.plik);
  okna.zamknij();
  STABLEEVENTS();
  return wiersze;
}

std::string WysylkaZaznaczonych::sesje(const std::vector<WierszWysylki>& wiersze) {
  std::vector<std::string> s;
  // Rows without a session are left out and a repeated session is listed once, at its first place:
  // S1, S1, none, S2 gives "S1, S2".
  for (const auto& w : wiersze)
    if (!w.sesja.empty() && std::find(s.begin(), s.end(), w.sesja) == s.end()) s.push_back(w.sesja);
  std::string t;
  for (const auto& x : s) t += (t.empty() ? "" : ", ") + x;
  return t;
}

void WysylkaZaznaczonych::upo(const std::string& sesja, const std::string& faktura) {
  if (AllTrim(sesja).empty()) {
    Niepowodzenie("Brak numeru referencyjnego sesji");
    return;
  }
  if (AllTrim(faktura).empty()) {
    Niepowodzenie("Brak numeru referencyjnego faktury");
    return;
  }
  WysylkaWefo::upo(sesja, faktura);
}
