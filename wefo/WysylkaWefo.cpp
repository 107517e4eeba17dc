#include "WysylkaWefo.h"

#include <filesystem>
#include <thread>

#include "DialogCertyfikatu.h"
#include "KlientWefo.h"
#include "UpoWefo.h"
#include "Wefo.h"
#include "invoice/FA_VAT.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/Zegar.h"
#include "platform/xml/XmlDocument.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace fs = std::filesystem;

std::chrono::milliseconds WysylkaWefo::przerwa{5000};

namespace {

constexpr char kZapytanie[] = "FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";
constexpr char kCRLF[] = "\r\n";

std::vector<Wartosc> klucz(const KluczDokumentu& k) {
  return {Wartosc(k.rok), Wartosc(SymbolDokumentu(k.symbol)), Wartosc(k.miesiac), Wartosc(k.numer)};
}
using PoleBiezacegoRekordu::tekst;
using PoleBiezacegoRekordu::tekstZapisany;


bool odmowa(int kod) { return kod >= 400 && kod <= 499; }


void pauza() {
  if (WysylkaWefo::przerwa.count() > 0) std::this_thread::sleep_for(WysylkaWefo::przerwa);
}

bool zalogowany() {
  if (!KlientWefo::obiekt()) {
    Niepowodzenie(KlientWefo::Niedostepny);
    return false;
  }
  return KlientWefo::wyslij("ensureAuthenticated").logicznaLub(false);
}

std::string pytanieOCzekanie(const char* poczatek, int kod, const std::string& opis) {
  return std::string(poczatek) + kCRLF + kCRLF + "Ostatni stan:" + kCRLF + "[" + std::to_string(kod) + "] " + opis + kCRLF + kCRLF +
         "Czy chcesz czekać dalej?";
}

// An exempt supply states its legal basis (art. 106e ust. 1 pkt 19 ustawy o
// VAT). An invoice that has one and no basis asks for it before it is
// built; the basis given is kept with the invoice. False when it is still
// missing (the build then says so).
bool podstawaZwolnienia(const KluczDokumentu& k, const std::string& faktura) {
  auto f = FakturySprzedazy::wczytaj(k);
  if (!f || !AllTrim(f->podstawaZwolnienia).empty()) return true;
  const bool korekta = SymbolKorekty(f->klucz.symbol);
  bool zwolniona = false;
  for (const auto& p : f->pozycje)
    zwolniona = zwolniona || p.stawka == StawkiVAT::Zwolnione || (korekta && p.stawkaRz == StawkiVAT::Zwolnione);
  if (!zwolniona) return true;
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{620, 150}, "Podstawa zwolnienia z VAT");
  okno->create();
  auto* da = okno->drawingArea();
  utworz<Napis>(da, Punkt{10, 120}, "Faktura " + AllTrim(faktura) + " zawiera sprzedaż zwolnioną z VAT: podaj podstawę prawną zwolnienia.");
  utworz<Napis>(da, Punkt{10, 85}, "Przepis");
  auto tekst = Nowy<PoleTekstowe>(da, Punkt{170, 85}, Rozmiar{440, 20}, 200);
  tekst->nazwa = tekst->etykieta = "Podstawa zwolnienia";
  tekst->create();
  utworz<Napis>(da, Punkt{10, 55}, "Rodzaj przepisu");
  auto rodzaj = Nowy<PoleZwijane>(da, Punkt{170, 55}, Rozmiar{440, 20});
  rodzaj->nazwa = rodzaj->etykieta = "Rodzaj podstawy";
  rodzaj->addItem("przepis ustawy albo aktu wydanego na jej podstawie", Wartosc(0));
  rodzaj->addItem("przepis dyrektywy 2006/112/WE", Wartosc(1));
  rodzaj->addItem("inna podstawa prawna", Wartosc(2));
  rodzaj->create();
  rodzaj->UstawDana(Wartosc(0));
  bool podana = false;
  PrzyciskDialogu(da, {200, 10}, {100, 25}, "OK", ikony::Zatwierdz, klawisz::F(2), [&] {
    const std::string t = AllTrim(tekst->PobierzDana().tekstLub(""));
    if (t.empty()) {
      Niepowodzenie("Podaj podstawę prawną zwolnienia, np. art. 43 ust. 1 pkt 37 ustawy o VAT.");
      tekst->setInputFocus();
      return;
    }
    if (!WysylkaWefo::zapisz(k, {{"PODZWO_F", Wartosc(t)}, {"PODZWO_T", Wartosc(rodzaj->PobierzDana().calkowitaLub(0))}})) return;
    podana = true;
    okno->zatwierdz();
  });
  PrzyciskDialogu(da, {310, 10}, {100, 25}, "Anuluj", ikony::Anuluj, 0, [&] { okno->anuluj(); });
  tekst->setInputFocus();
  okno->showModal();
  return podana;
}

}  // namespace

// ---------------------------------------------------------------- the document's row

std::optional<WysylkaWefo::Stan> WysylkaWefo::stan(const KluczDokumentu& k) {
  KontekstZbioru kz;
  if (!XQL(kZapytanie, klucz(k))) return std::nullopt;
  Stan s;
  s.faktura = tekstZapisany("FAKTURA");
  s.wefoRef = tekst("WEFO_REF");
  s.wefoTyp = tekstZapisany("WEFO_TYP");
  s.wefoHash = tekst("WEFO_HASH");
  s.wefoEnv = tekstZapisany("WEFO_ENV");
  s.sesRef = tekst("SES_REF");
  s.refNum = tekst("REF_NUM");
  s.wefoKod = tekst("WEFO_KOD");
  s.wefoOpis = tekst("WEFO_OPIS");
  s.wefoData = PoleIstnieje("WEFO_DATA") ? FieldGet("WEFO_DATA").dataLub() : Data();
  XQLCLOSE();
  return s;
}

bool WysylkaWefo::zapisz(const KluczDokumentu& k, std::initializer_list<std::pair<const char*, Wartosc>> pola) {
  KontekstZbioru kz;
  OTWORZZBIOR("OBROTYD");
  UstawFiltrSQL("ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", klucz(k));
  DbGoTop();
  // A document deleted meanwhile has nothing to record.
  if (Eof()) {
    ZamknijZbior();
    return true;
  }
  if (!FORCERECLOCK()) {
    ZamknijZbior();
    Niepowodzenie("Nie można zapisać stanu wysyłki do Wefo dokumentu " + k.etykieta() +
                  " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
    return false;
  }
  for (const auto& [n, w] : pola) FieldPut(n, w);
  const std::string uid = AllTrim(FieldGet("UID").tekstLub(""));
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  // An invoice taken into the entered documents before it was sent (marked
  // issued offline there) gets its number in the entry it made, which has
  // its UID, entered or posted.
  for (const auto& [n, w] : pola)
    if (std::string_view(n) == "WEFO_REF" && !AllTrim(w.tekstLub("")).empty() && !uid.empty())
      for (const char* tabela : {"WPISY", "DZIENNIK"}) {
        KontekstZbioru kw;
        OTWORZZBIOR(tabela);
        UstawFiltrSQL("UID={1}", {Wartosc(uid)});
        for (DbGoTop(); !Eof(); DbSkip()) {
          if (!AllTrim(FieldGet("WEFO_REF").tekstLub("")).empty() || !FORCERECLOCK()) continue;
          FieldPut("WEFO_REF", w);
          FieldPut("WEFO_TYP", Wartosc(std::string()));
          RECUNLOCK();
        }
        DbCommit();
        ZamknijZbior();
      }
  return true;
}

std::string WysylkaWefo::kod3(int kod) {
  char t[16];
  std::snprintf(t, sizeof t, "%03d", kod);
  return t;
}

std::string WysylkaWefo::numerFaktury(const Wartosc& status, const std::string& skrot) {
  if (skrot.empty()) return {};
  std::string numer = KlientWefo::tekstStatusu(status, "cWefoNumber");
  if (!numer.empty()) return KlientWefo::tekstStatusu(status, "cInvoiceHash") == skrot ? numer : std::string();
  if (KlientWefo::kodStatusu(status) != 440) return {};
  // A duplicate is another invoice of the same number, unless the system
  // holds our very bytes under the number it names (a sending whose answer
  // was lost): only then is that number ours.
  numer = numerPierwotny(KlientWefo::tekstStatusu(status, "cStatusDescription"));
  if (numer.empty()) return {};
  const Wartosc n[] = {Wartosc(numer)};
  const std::string xml = KlientWefo::wyslij("GetInvoice", n).tekstLub("");
  return !xml.empty() && FA_VAT::obliczHash(xml) == skrot ? numer : std::string();
}

std::string WysylkaWefo::opisStatusu(int kod, const std::string& opis, std::string_view xml) {
  if (kod != 410) return opis;
  std::string sprzedawca, nabywca;
  bool samofakturowanie = false;
  try {
    XmlDocument d;
    d.loadText(xml);
    sprzedawca = NIP::normalizuj(d.selectTextValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/NIP"));
    nabywca = NIP::normalizuj(d.selectTextValue("/Faktura/Podmiot2/DaneIdentyfikacyjne/NIP"));
    samofakturowanie = AllTrim(d.selectTextValue("/Faktura/Fa/Adnotacje/P_17")) == "1";
  } catch (const BladXml& e) {
    Diagnostyka::raportujBlad(e);
  }
  const std::string kontekst = NIP::normalizuj(KlientWefo::tekst("cIdentifier"));
  if (sprzedawca.empty() || kontekst.empty()) return opis;
  // The system takes an invoice only in the name of its seller (of its buyer when the buyer issues it).
  if (sprzedawca != kontekst && !(samofakturowanie && nabywca == kontekst))
    return opis + ": sprzedawcą na fakturze jest NIP " + sprzedawca + ", a sesja Wefo jest otwarta w imieniu NIP " + kontekst +
           ". Fakturę wysyła się do Wefo w imieniu jej sprzedawcy (przy samofakturowaniu – nabywcy): sprawdź NIP sprzedawcy na fakturze "
           "albo zaloguj się w imieniu sprzedawcy.";
  return opis + ": token lub certyfikat, którym zalogowano się do Wefo, nie daje prawa wystawiania faktur w imieniu NIP " + kontekst + ".";
}

std::string WysylkaWefo::numerPierwotny(std::string_view opis) {
  const std::string przed = KlientWefo::PrzedNumeremPierwotnym;
  const size_t p = opis.find(przed);
  if (p == std::string_view::npos) return {};
  std::string_view reszta = opis.substr(p + przed.size());
  std::string numer = AllTrim(reszta.substr(0, reszta.find_first_of("\r\n")));
  // The text comes from outside: only a number that is one is taken.
  return Wefo::poprawnyNumerWefo(numer) ? numer : std::string();
}

std::string WysylkaWefo::zachowajWysylany(const fs::path& plik) {
  const std::string tresc = WczytajPlikBinarnie(plik, XmlDocument::MaksRozmiar);
  const std::string hash = FA_VAT::obliczHash(tresc);
  if (hash.empty()) return hash;
  const fs::path cel = Wefo::plikHash(hash);
  // Same hash, same bytes: a file already there is the one to keep.
  if (!fs::exists(cel)) {
    fs::create_directories(cel.parent_path());
    ZapiszPlikAtomowo(cel, tresc);
  }
  return hash;
}

std::string WysylkaWefo::pytanieOPonowneWyslanie(const Stan& s) {
  const std::string faktura = "Faktura " + AllTrim(s.faktura);
  std::string nadany;
  if (!s.sesRef.empty() && s.refNum.empty()) {
    nadany = " została już wysłana do Wefo i został nadany numer sesji " + s.sesRef;
  } else if (!s.refNum.empty()) {
    // Only the system's refusal of the invoice lets it go again unasked. A
    // success code without a number is the session's word (or a number not
    // stored): sending again could register the invoice twice.
    const int kod = static_cast<int>(Val(AllTrim(s.wefoKod)).calkowita());
    if (odmowa(kod)) return {};
    nadany = " została już wysłana do Wefo i został nadany numer referencyjny " + s.refNum;
  } else {
    return {};
  }
  std::string t = faktura + nadany + "." + kCRLF + kCRLF;
  if (!AllTrim(s.wefoKod).empty()) t += "[" + s.wefoKod + "] " + s.wefoOpis + kCRLF + kCRLF;
  return t + "Kontynuowanie może spowodować zarejestrowanie faktury podwójnie w Wefo lub jej odrzucenie!" + kCRLF +
         "Czy chcesz mimo to wysłać fakturę ponownie?";
}

// ---------------------------------------------------------------- the steps

std::unique_ptr<FA_VAT> WysylkaWefo::stworz(const KluczDokumentu& klucz) {
  KluczDokumentu k = klucz;
  k.symbol = SymbolDokumentu(k.symbol);
  const std::string etykieta = k.etykieta();
  bool znany = false;
  for (const auto& s : Podziel(Symbole, "|")) znany = znany || s == k.symbol;
  if (!znany) {
    Niepowodzenie("Faktura Wefo nie może być utworzona do dokumentu " + etykieta);
    return nullptr;
  }
  auto s = stan(k);
  if (!s || AllTrim(s->faktura).empty()) {
    Niepowodzenie("Brak wystawionej faktury dla dokumentu " + etykieta);
    return nullptr;
  }
  // A seller outside VAT charges no tax: an invoice stored with a taxed rate
  // (before the company left VAT, or past the form) goes nowhere either.
  if (!ZakresFirmy::podatnikVat())
    if (auto f = FakturySprzedazy::wczytaj(k))
      if (const std::string o = FakturySprzedazy::odmowaStawkiPozaVat(*f); !o.empty()) {
        Niepowodzenie("Faktura " + AllTrim(s->faktura) + " (" + etykieta + ") nie zostanie wysłana do Wefo. " + o);
        return nullptr;
      }
  podstawaZwolnienia(k, s->faktura);
  // The form the environment takes on the day the invoice is sent (the writer's own rule).
  std::string komunikat;
  auto fa = FA_VAT::dlaDokumentu(k.rok, k.symbol, k.miesiac, k.numer, {}, &komunikat);
  if (!fa) {
    Niepowodzenie(komunikat);
    return nullptr;
  }
  // Issued offline: it goes as it was issued, from its stored file.
  if (!s->wefoHash.empty() && AllTrim(s->wefoTyp) == "OFF" && fs::exists(Wefo::plikHash(s->wefoHash))) {
    fa->cWefoHash = s->wefoHash;
    return fa;
  }
  fa->zbuduj();
  bool dobra = false;
  try {
    dobra = fa->sprawdz(true, &komunikat);
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
    komunikat = "Struktura nie może być sprawdzona";
  }
  if (!dobra) {
    // An invoice the schema refuses would only be refused by the system:
    // the user puts it right first.
    Niepowodzenie("Faktura " + AllTrim(s->faktura) + " (" + etykieta + ") nie zostanie wysłana do Wefo. " + komunikat);
    return nullptr;
  }
  // What the buyer may miss does not stop the invoice; the user is told before it goes.
  if (const std::string uwagi = fa->uwagiTresci(); !uwagi.empty())
    Powiadomienie("Faktura " + AllTrim(s->faktura) + " (" + etykieta + "): " + uwagi + ".", "Uwaga");
  return fa;
}

std::optional<WysylkaWefo::Referencje> WysylkaWefo::wyslij(const KluczDokumentu& k, const fs::path& plik) {
  if (!zalogowany()) return std::nullopt;
  XmlDocument d;
  try {
    d.load(plik);
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
  }
  const std::string kod = d.pusty() ? "" : AllTrim(d.selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy"));
  if (kod.empty()) {
    Niepowodzenie("Nie mogę odczytać kodu systemowego");
    return std::nullopt;
  }
  const std::string wersja = AllTrim(d.selectTextValue("/Faktura/Naglowek/KodFormularza/@wersjaSchemy"));
  if (wersja.empty()) {
    Niepowodzenie("Nie mogę odczytać kodu wersji schemy");
    return std::nullopt;
  }
  // The very bytes that go out are kept before anything is sent.
  const std::string hash = zachowajWysylany(plik);
  const Wartosc o[] = {Wartosc(kod), Wartosc(wersja)};
  const std::string sesja = AllTrim(KlientWefo::wyslij("OpenOnlineSession", o).tekstLub(""));
  if (sesja.empty()) return std::nullopt;
  const Wartosc z[] = {Wartosc(sesja)};
  const std::string env = Wefo::environmentShort();
  if (!zapisz(k, {{"SES_REF", Wartosc(sesja)}, {"WEFO_ENV", Wartosc(env)}, {"WEFO_HASH", Wartosc(hash)}})) {
    KlientWefo::wyslij("CloseOnlineSession", z);
    return std::nullopt;
  }
  const Wartosc a[] = {Wartosc(sesja), Wartosc(fs::absolute(plik).string())};
  const std::string ref = AllTrim(KlientWefo::wyslij("SendOnlineSessionInvoice", a).tekstLub(""));
  if (ref.empty()) {
    // Nothing more goes in this session; left open it would only wait for its time-out.
    KlientWefo::wyslij("CloseOnlineSession", z);
    return std::nullopt;
  }
  // Taken by the system: the reference is what later steps and a resend's question rely on.
  zapisz(k, {{"REF_NUM", Wartosc(ref)}, {"WEFO_ENV", Wartosc(env)}});
  KlientWefo::wyslij("CloseOnlineSession", z);
  return Referencje{sesja, ref};
}

std::optional<WysylkaWefo::Potwierdzenie> WysylkaWefo::potwierdz(const KluczDokumentu& k, const fs::path& plik, const std::string& sesja,
                                                                 const std::string& faktura) {
  Potwierdzenie w;
  if (AllTrim(sesja).empty()) {
    Niepowodzenie("Brak numeru referencyjnego sesji");
    return std::nullopt;
  }
  if (AllTrim(faktura).empty()) {
    Niepowodzenie("Brak numeru referencyjnego faktury");
    return std::nullopt;
  }
  if (!zalogowany()) return std::nullopt;
  auto zapiszStatus = [&](const Wartosc& r, std::string_view xml = {}) {
    w.kod = KlientWefo::kodStatusu(r);
    w.opis = xml.empty() ? KlientWefo::tekstStatusu(r, "cStatusDescription")
                         : opisStatusu(w.kod, KlientWefo::tekstStatusu(r, "cStatusDescription"), xml);
    zapisz(k, {{"WEFO_KOD", Wartosc(kod3(w.kod))}, {"WEFO_OPIS", Wartosc(w.opis)}});
  };
  // The session phase.
  const Wartosc s[] = {Wartosc(sesja)};
  for (int licznik = 1; licznik <= OdpytanDoPytania; ++licznik) {
    Wartosc r = KlientWefo::wyslij("GetSessionStatus", s);
    if (r.jestObiekt()) {
      zapiszStatus(r);
      // The session's word, even a refusal, is not the invoice's: the invoice
      // is asked after too (a duplicate's refusal names the number it has).
      if (KlientWefo::statusKoncowy(w.kod)) break;
      if (licznik == OdpytanDoPytania && Pytanie(pytanieOCzekanie("Sesja nie została jeszcze przetworzona.", w.kod, w.opis))) licznik = 1;
    }
    pauza();
  }
  // The invoice phase: its own status, and its number.
  const std::string tresc = WczytajPlikBinarnie(plik, XmlDocument::MaksRozmiar);
  const std::string skrot = FA_VAT::obliczHash(tresc);
  const Wartosc a[] = {Wartosc(sesja), Wartosc(faktura)};
  for (int licznik = 1; licznik <= OdpytanDoPytania; ++licznik) {
    Wartosc r = KlientWefo::wyslij("GetSessionInvoice", a);
    if (r.jestObiekt()) {
      zapiszStatus(r, tresc);
      const std::string numer = numerFaktury(r, skrot);
      if (!numer.empty()) {
        // The number names a file only once it is a number.
        if (!Wefo::poprawnyNumerWefo(numer)) {
          Niepowodzenie("System Wefo podał nieprawidłowy numer faktury " + k.etykieta() + ": \"" + numer + "\". " + Wefo::bladNumeru(numer));
        } else {
          w.numer = numer;
          const fs::path kopia = Wefo::plikNumeru(numer);
          fs::create_directories(kopia.parent_path());
          ZapiszPlikAtomowo(kopia, tresc);
          zapisz(k, {{"WEFO_REF", Wartosc(numer)}, {"WEFO_TYP", Wartosc(std::string("   "))}, {"WEFO_DATA", Wartosc(Zegar::dzis())}});
        }
      }
      if (KlientWefo::statusKoncowy(w.kod)) break;
      if (licznik == OdpytanDoPytania && Pytanie(pytanieOCzekanie("Faktura nie została jeszcze przetworzona.", w.kod, w.opis))) licznik = 1;
    }
    pauza();
  }
  return w;
}

bool WysylkaWefo::upo(std::optional<std::string> sesja, std::optional<std::string> faktura) {
  if (!sesja) sesja = tekst("SES_REF");
  if (!faktura) faktura = tekst("REF_NUM");
  if (AllTrim(*sesja).empty()) {
    Niepowodzenie("Brak numeru referencyjnego sesji");
    return false;
  }
  if (AllTrim(*faktura).empty()) {
    Niepowodzenie("Brak numeru referencyjnego faktury");
    return false;
  }
  if (!zalogowany()) return false;
  std::string tekst;
  {
    Oczekiwanie o("Trwa pobieranie UPO");
    const Wartosc a[] = {Wartosc(*sesja), Wartosc(*faktura)};
    tekst = KlientWefo::wyslij("GetUpo", a).tekstLub("");
  }
  if (tekst.empty()) {
    const Wartosc s[] = {Wartosc(*sesja)};
    if (!KlientWefo::wyslij("GetSessionStatus", s).jestObiekt()) Powiadomienie("Brak faktur w wyszukiwanej wysyłce.");
    else Niepowodzenie("Brak UPO");
    return false;
  }
  auto d = std::make_shared<XmlDocument>();
  // The receipt comes from outside: parsed without DTD or entities, as every document is.
  try {
    d->loadText(tekst);
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie("UPO pobrane z Wefo nie jest prawidłowym dokumentem XML.");
    return false;
  }
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc(tekst));
  // Every receipt is kept as it came, beside the invoice it confirms.
  ZachowajUpo(tekst);
  UpoWefov4_2(d).drukuj();
  return true;
}

std::optional<WysylkaWefo::Potwierdzenie> WysylkaWefo::wyslijDokument(const KluczDokumentu& k) {
  // The same checks as a sending of the marked invoices: never twice unasked.
  if (auto s = stan(k)) {
    if (!s->wefoRef.empty()) {
      Niepowodzenie("Faktura " + AllTrim(s->faktura) + " została już zarejestrowana w Wefo");
      return std::nullopt;
    }
    const std::string pytanie = pytanieOPonowneWyslanie(*s);
    if (!pytanie.empty() && !Pytanie(pytanie)) return std::nullopt;
  }
  auto fa = stworz(k);
  if (!fa) return std::nullopt;
  const fs::path folder = GETTEMPFILENAME();
  fs::create_directories(folder);
  struct Sprzatanie {
    fs::path f;
    ~Sprzatanie() { REMOVEDIR(f); }
  } sprzatanie{folder};
  const fs::path plik = folder / "faktura.xml";
  fa->zapisz(plik);
  auto r = wyslij(k, plik);
  if (!r) return std::nullopt;
  return potwierdz(k, plik, r->sesja, r->faktura);
}
