#include "Polecenia.h"
#include "RejestrVat.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <cctype>

#include <filesystem>
#include <iostream>
#include <set>

#include "Dokumenty.h"
#include "DowodyWewnetrzne.h"
#include "Noty.h"
#include "Import.h"
#include "EwidencjaPrzychodow.h"
#include "SumyRyczaltu.h"
#include "Faktury.h"
#include "Ksiega.h"
#include "Wyposazenie.h"
#include "KosztyPojazdow.h"
#include "RejestryRoczne.h"
#include "SrodkiTrwale.h"
#include "Amortyzacja.h"
#include "ZestawieniaSrodkow.h"
#include "Podroze.h"
#include "Przebieg.h"
#include "SpisZNatury.h"
#include "Firma.h"
#include "NowyRok.h"
#include "PoleceniaWefo.h"
#include "DemoWefo.h"
#include "WysylkaFaktur.h"
#include "Ustawienia.h"
#include "DaneFirmyPolecenia.h"
#include "WspolnicyPolecenia.h"
#include "EdycjaDanychFirmy.h"
#include "Wypis.h"
#include "ksiegi/entry/Otoczenie.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/runtime/Kodowanie.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/runtime/ZapisKwot.h"
#include "platform/Druki.h"
#include "platform/przelewy/PlanPrzelewow.h"
#include "platform/Funkcje.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/MagazynKursowTabela.h"
#include "platform/kartoteki/Pojazdy.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/Vuvaroza.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/BledySystemu.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "qx/card/Kst.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace fs = std::filesystem;

namespace {

// Options that take a value; anything else starting with "--" is a flag.
const std::vector<std::string> kOpcjeZWartoscia = {"katalog", "rok",   "miesiac", "nazwa", "nip",   "pelna",  "adres",
                                                   "kod",     "miasto", "kraj",    "forma", "konto", "ksiega", "rejestr", "szukaj",
                                                   "kontrahent", "data", "symbol", "waluta", "kurs", "typ", "termin", "kwota", "czynny-vat",
                                                   "dostawa", "zaplacono", "koryguje", "zaliczka", "powod", "biuro", "pdf", "plik", "srodowisko", "cel", "zrodlo", "numer", "od", "do", "filtr",
                                                   "kwartal", "wspolnik", "pesel", "spoleczne", "zdrowotne", "fundusz", "schemat", "rodzaj", "uwagi", "grupa",
                                                   "wartosc", "podlega", "grudzien", "okres", "udzial", "pojazd", "najem", "zaplata",
                                                   "postgresql", "opodatkowanie", "vat", "ulica", "nrdomu", "nrlokalu",
                                                   "zwolnienie", "zwolnienie-rodzaj", "zamowienie", "data-zamowienia", "nr-zamowienia", "kontrahenci",
                                                   "typ-korekty", "marza"};

void ustawOkres(const fs::path& katalog, int rok, int miesiac) {
  Host().ustawKatalogKorzenia(katalog);
  Host().ustawOkres(rok, miesiac);
}

void wypiszFirme(FolderFirmy& f, std::ostream& out) {
  int rok = RokKsiegowy(), mies = MiesiacKsiegowy();
  DaneFirmy d = f.daneRoku(rok);
  const Wartosc& nazwyMiesiecy = Host().zmienna("MiesiacE");
  out << "Firma:            " << (d.nazwa.empty() ? "(brak danych za rok " + std::to_string(rok) + ")" : d.nazwa) << "\n";
  out << "NIP:              " << (d.nip.empty() ? "-" : d.nip) << "\n";
  if (UstawieniaFirmyRoku::maRok(rok)) {
    const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj(rok);
    out << "Opodatkowanie:    "
        << (u.ryczalt ? "ryczałt od przychodów ewidencjonowanych" : u.ksiega ? "podatkowa księga przychodów i rozchodów" : "brak") << "\n";
    const auto kwartaly = std::count(u.vatKwartalnie.begin(), u.vatKwartalnie.end(), true);
    out << "VAT:              "
        << (!u.podatnikVat ? "nie jest czynnym podatnikiem" : kwartaly == 0 ? "czynny podatnik, rozliczenie miesięczne"
                                                          : kwartaly == 4 ? "czynny podatnik, rozliczenie kwartalne"
                                                                          : "czynny podatnik, rozliczenie kwartalne w części roku")
        << "\n";
  }
  out << "Okres księgowy:   " << nazwyMiesiecy[static_cast<size_t>(mies)].tekstLub("?") << " " << rok << "\n";
  if (const Data z = Otoczenie().dataZamkniecia(); !z.pusta()) out << "Okres zamknięty:  do " << Wypis::data(z) << "\n";
  out << "Dane:             " << f.opisDanych() << "\n";
  if (f.tylkoDoOdczytu())
    out << "Uwaga:            nie masz prawa zapisu do folderu firmy, więc jest otwarta tylko do odczytu: dane można przeglądać, "
           "zmian nie można zapisać.\n";
  out << "Folder roku:      " << Host().KatalogDanych().string() << "\n";
  out << "Lata w firmie:   ";
  for (int r : f.lata()) out << " " << r;
  out << "\n";
}

int polecenieDemo(const WywolanieHosta& w, std::ostream& out) {
  fs::path katalog;
  if (w.ma("katalog")) {
    katalog = w.opcja("katalog");
    if (fs::exists(katalog) && !fs::is_empty(katalog))
      throw BladWykonania("Folder " + katalog.string() + " nie jest pusty; wskaż nowy folder na dane demonstracyjne.");
  } else {
    // One folder per user, reused on the next run rather than a new copy each time.
    katalog = fs::temp_directory_path() / ("ksiegi-demo-" + FolderFirmy::uzytkownik());
    struct stat st {};
    if (lstat(katalog.c_str(), &st) == 0) {
      // A name anyone could guess: only a real folder of this user is trusted.
      if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        throw BladWykonania("Folder " + katalog.string() + " nie jest Twoim folderem danych demonstracyjnych; podaj inny: demo --katalog FOLDER.");
      if (SaDaneFirmy(katalog)) {
        ustawOkres(katalog, LiczbaOpcji(w, "rok", Zegar::dzis().rok()), LiczbaOpcji(w, "miesiac", 1));
        auto f = FolderFirmy::otworz(katalog);
        out << "Firma demonstracyjna jest już w folderze " << katalog.string()
            << "; otwarto ją ponownie (aby zacząć od nowa, usuń ten folder).\n\n";
        wypiszFirme(*f, out);
        return 0;
      }
    } else if (mkdir(katalog.c_str(), 0700) != 0) {
      throw BladWykonania("Nie można utworzyć folderu " + katalog.string() + " na dane demonstracyjne: " + OpisBleduSystemu(errno) + ".");
    }
  }
  int rok = LiczbaOpcji(w, "rok", Zegar::dzis().rok());
  int miesiac = LiczbaOpcji(w, "miesiac", 1);
  ustawOkres(katalog, rok, miesiac);
  {
    // A monthly VAT payer keeping the revenue-and-expense book, as "Nowa firma" makes one.
    DaneFirmy d{"Przykładowa Firma Handlowa Józef Żółć", "5260250995"};
    d.opodatkowanie = 1;
    d.vat = 1;
    d.ulica = "ul. Marszałkowska";
    d.nrDomu = "10";
    d.kod = "00-590";
    d.miejscowosc = "Warszawa";
    auto f = FolderFirmy::utworz(katalog, d, rok, w.ma("dbf") ? RodzajDanych::DBF : RodzajDanych::SQL);
    f->zapamietajOkres(rok, miesiac);
    out << "Utworzono firmę demonstracyjną w folderze " << katalog.string() << "\n\n";
    wypiszFirme(*f, out);
  }
  ZamknijWszystkieDane();
  // A month of sales through the same commands a bookkeeper types, so the
  // demonstration shows what each capability does with real data.
  char mm[3];
  std::snprintf(mm, sizeof mm, "%02d", miesiac);
  std::string k = katalog.string(), r = std::to_string(rok), dzien = r + "-" + mm + "-";
  std::string nr = std::string("/") + mm + "/" + r;
  std::string d = std::string(".") + mm + "." + r;
  char nm[16];
  std::snprintf(nm, sizeof nm, "%02d.%d", miesiac % 12 + 1, miesiac == 12 ? rok + 1 : rok);
  const std::string nastepny = nm;
  // The book's columns as the year's form numbers them, as a bookkeeper types them.
  auto kol = [rok](int k) { return std::to_string(KolumnaKsiazki::numerWzoru(k, KolumnaKsiazki::wzorRoku(rok))); };
  const std::string zakup = kol(KolumnaKsiazki::Zakup), wydatki = kol(KolumnaKsiazki::PozostaleWydatki);
  std::vector<std::vector<std::string>> kroki = {
      // Its invoices go to the e-invoice system from the start of the year,
      // so the sending list opens on them.
      {"firma", "zmien", "WEFO=tak", "WEFO_DATA=01.01." + r, "REGON=123456785", "EMAIL=biuro@przyklad.pl",
       "RACHUNEK=PL61 1090 1014 0000 0712 1981 2874"},
      {"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--pelna", "Meblex sp. z o.o.", "--nip", "7010001453", "--adres", "ul. Długa 5",
       "--kod", "00-238", "--miasto", "Warszawa", "--forma", "przelew"},
      {"dodaj-kontrahenta", "--nazwa", "KOWALSKI", "--pelna", "Jan Kowalski Usługi Remontowe", "--adres", "ul. Polna 12", "--kod",
       "30-001", "--miasto", "Kraków", "--forma", "gotówka"},
      {"faktura", "dodaj", "--kontrahent", "MEBLEX", "--data", dzien + "05", "--forma", "przelew", "--termin", dzien + "19",
       "Biurko dębowe;2;szt.;1250.00;23", "Montaż;1;usł.;180.00;8"},
      {"faktura", "dodaj", "--kontrahent", "KOWALSKI", "--data", dzien + "09", "--forma", "gotówka", "Krzesło obrotowe;4;szt.;349.99;23"},
      {"faktura", "dodaj", "--symbol", "FZ", "--kontrahent", "MEBLEX", "--data", dzien + "12", "--brutto", "--zamowienie",
       "Regał magazynowy;4;szt.;1845.00;23", "--data-zamowienia", dzien + "10", "--nr-zamowienia", "ZAM/7", "Zaliczka na regały;1;szt.;2460.00;23"},
      {"faktura", "dodaj", "--koryguje", "FA 1" + nr, "--data", dzien + "20", "--powod", "Zwrot jednego biurka", "1;1;1250.00"},
      {"faktura", "dodaj", "--kontrahent", "MEBLEX", "--data", dzien + "27", "--zaliczka", "FZ 1" + nr, "Regał magazynowy;4;szt.;1500.00;23"},
      {"faktura", "lista"},
      // The month's purchases (not sent to the e-invoice system, hence "BFK"),
      // entered and posted with the sales below, then the book and the VAT
      // registers as they stand.
      {"dodaj-kontrahenta", "--nazwa", "DREWPOL", "--pelna", "Drewpol Hurtownia Mebli sp. z o.o.", "--nip", "5270001236", "--adres",
       "ul. Leśna 8", "--kod", "05-500", "--miasto", "Piaseczno", "--forma", "przelew"},
      {"dodaj-kontrahenta", "--nazwa", "BIUROSTAR", "--pelna", "Biurostar Wynajem Powierzchni s.c.", "--nip", "9510004562", "--adres",
       "ul. Prosta 20", "--kod", "00-850", "--miasto", "Warszawa", "--forma", "przelew"},
      // The starting chart has the accounts of the goods bought (300) and sold (700); the rent gets its own.
      {"dodaj-konto", "--konto", "402", "--nazwa", "Czynsz za lokal", "--ksiega", wydatki, "--rejestr", "5"},
      {"dokument", "dodaj", "NAZWA_SKR=BIUROSTAR", "NUMER_DOK=12" + nr, "DATA=" + dzien + "01", "DATA_ZDAR=" + dzien + "01", "DATA_KS=" + dzien + "01", "KONTO=402", "KSIEGA=" + wydatki, "REJESTR=5", "WEFO_TYP=BFK",
       "STAWKA=23;2500.00;575.00", "KOLUMNA=" + wydatki + ";2500.00", "OPIS=Czynsz za lokal"},
      {"dokument", "dodaj", "NAZWA_SKR=DREWPOL", "NUMER_DOK=FV 118" + nr, "DATA=" + dzien + "03", "DATA_ZDAR=" + dzien + "03", "DATA_KS=" + dzien + "03", "KONTO=300", "KSIEGA=" + zakup, "REJESTR=5", "WEFO_TYP=BFK",
       "STAWKA=23;6000.00;1380.00", "KOLUMNA=" + zakup + ";6000.00", "OPIS=Zakup mebli do odsprzedaży"},
  };
  std::vector<std::vector<std::string>> dalej = {
      // The invoices issued above go into the entered documents as written,
      // as a bookkeeper takes them: the month's not entered yet, to the sales account.
      {"faktura", "wprowadz", "--niewprowadzone", "--konto", "700"},
      {"dokument", "ksieguj", "--wszystkie"},
      // The side records of the month: the opening stock-taking, an accounting
      // note charging interest, and the car's mileage.
      {"spis-z-natury", "dodaj", "--data", "01.01." + r, "--wartosc", "15000.00"},
      {"nota", "dodaj", "Typ noty=Nota obciążeniowa", "Kontrahent=MEBLEX", "Data=28" + d, "Termin płatności=11." + nastepny,
       "Pozycja=Odsetki za opóźnienie w zapłacie FA 1" + nr + ";45,00"},
      {"pojazd", "dodaj", "Numer rejestracyjny=WX 12345", "Marka i model=Skoda Octavia", "Rodzaj pojazdu=3"},
      {"przebieg", "ewidencja", "Numer ewidencji=1", "Pojazd=WX 12345", "Data rozpoczęcia=02" + d},
      {"przebieg", "dodaj", "--numer", "1", "Data wyjazdu=14" + d, "Cel wyjazdu=Dostawa mebli",
       "Opis trasy=Warszawa - Piaseczno - Warszawa", "Odległość=42"},
      // The book and the registers, on screen and as printouts in the company's folder.
      {"ksiega", "--pdf", k + "/ksiega.pdf"},
      {"rejestr-vat", "sprzedaz", "--pdf", k + "/rejestr-sprzedazy.pdf"},
      {"rejestr-vat", "zakup", "--pdf", k + "/rejestr-zakupow.pdf"},
  };
  // A computer taken over from last December, by an opening balance on the
  // first day of the year: its write-offs month by month from January up to
  // this one, and the month's depreciation statement.
  const std::string poprzedni = std::to_string(rok - 1);
  dalej.push_back({"srodek", "przyjmij", "--bo", "Numer inwentarzowy=KS/1", "Symbol klasyfikacji=491", "Nazwa=Komputer stacjonarny",
                   "Data dokumentu=01.01." + r, "Dostawca=DREWPOL", "Nr dokumentu nabycia=FV 990/12/" + poprzedni,
                   "Data nabycia=10.12." + poprzedni,
                   "Data przyjęcia do użytkowania=15.12." + poprzedni, "Wartość początkowa=9600", "Stawka amortyzacji=30"});
  for (int m = 1; m <= miesiac; ++m) dalej.push_back({"amortyzacja", "nalicz", "--miesiac", std::to_string(m)});
  dalej.push_back({"srodki", "zestawienie", "--pdf", k + "/amortyzacja.pdf"});
  // The computer's history: its opening balance and the months written off so far.
  dalej.push_back({"srodek", "historia", "KS/1"});
  auto wykonaj = [&](std::vector<std::string> krok) {
    const bool podpolecenie = krok[0] == "firma" || krok[0] == "faktura" || krok[0] == "dokument" || krok[0] == "rejestr-vat" ||
                              krok[0] == "spis-z-natury" || krok[0] == "nota" || krok[0] == "pojazd" || krok[0] == "przebieg" ||
                              krok[0] == "srodek" || krok[0] == "srodki" || krok[0] == "amortyzacja";
    std::vector<std::string> okres = {"--katalog", k, "--rok", r};
    if (std::find(krok.begin(), krok.end(), "--miesiac") == krok.end()) okres.insert(okres.end(), {"--miesiac", std::to_string(miesiac)});
    // Each step sets the form of its own output: the demonstration's is passed on.
    if (Wypis::maszynowo()) okres.push_back("--maszynowo");
    krok.insert(krok.begin() + (podpolecenie ? 2 : 1), okres.begin(), okres.end());
    std::vector<const char*> argv = {"ksiegowosc"};
    for (auto& a : krok) argv.push_back(a.c_str());
    out << "\n$ ksiegowosc";
    for (auto& a : krok) out << " " << (a.find_first_of(" ;") == std::string::npos ? a : "\"" + a + "\"");
    out << "\n";
    const int kod = UruchomHosta(static_cast<int>(argv.size()), argv.data(), out, out);
    ZamknijWszystkieDane();
    return kod;
  };
  for (auto& krok : kroki)
    if (int kod = wykonaj(krok); kod != 0) return kod;
  for (auto& krok : dalej)
    if (int kod = wykonaj(krok); kod != 0) return kod;
  // The invoices to the e-invoice simulator, and the receipt of the first.
  std::vector<std::string> wspolne = {"--katalog", k, "--rok", r, "--miesiac", std::to_string(miesiac)};
  if (Wypis::maszynowo()) wspolne.push_back("--maszynowo");
  DemoWysylkiWefo(wspolne, k, "FA 1" + nr, out);
  return 0;
}

// A line typed at the terminal without showing it.
std::string HasloZTerminala(const std::string& pytanie) {
  std::cerr << pytanie << std::flush;
  termios stary{};
  const bool terminal = ::tcgetattr(STDIN_FILENO, &stary) == 0;
  if (terminal) {
    termios bezEcha = stary;
    bezEcha.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &bezEcha);
  }
  std::string haslo;
  std::getline(std::cin, haslo);
  if (terminal) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &stary);
  std::cerr << "\n";
  return haslo;
}

int polecenieNowaFirma(const WywolanieHosta& w, std::ostream& out) {
  if (!w.ma("katalog")) throw BladWykonania("Podaj folder firmy: --katalog FOLDER.");
  int rok = LiczbaOpcji(w, "rok", Zegar::dzis().rok());
  int miesiac = LiczbaOpcji(w, "miesiac", 1);
  ustawOkres(w.opcja("katalog"), rok, miesiac);
  if (w.ma("dbf") && w.ma("postgresql")) throw BladWykonania("Wybierz jedno miejsce danych firmy: --dbf albo --postgresql.");
  const RodzajDanych rodzaj = w.ma("postgresql") ? RodzajDanych::PostgreSQL : w.ma("dbf") ? RodzajDanych::DBF : RodzajDanych::SQL;
  DaneFirmy d{w.opcja("nazwa"), w.opcja("nip")};
  const std::string forma = Lower(AllTrim(w.opcja("opodatkowanie"))), vat = Lower(AllTrim(w.opcja("vat")));
  if (forma == "ksiega" || forma == "księga" || forma == "pkpir") d.opodatkowanie = 1;
  else if (forma == "ryczalt" || forma == "ryczałt") d.opodatkowanie = 2;
  else if (!(forma.empty() || forma == "brak"))
    throw BladWykonania("Opcja --opodatkowanie przyjmuje wartość ksiega, ryczalt albo brak, podano: \"" + w.opcja("opodatkowanie") + "\".");
  if (vat == "miesiecznie" || vat == "miesięcznie" || vat == "tak") d.vat = 1;
  else if (vat == "kwartalnie") d.vat = 2;
  else if (!(vat.empty() || vat == "nie"))
    throw BladWykonania("Opcja --vat przyjmuje wartość miesiecznie, kwartalnie albo nie, podano: \"" + w.opcja("vat") + "\".");
  d.ulica = w.opcja("ulica");
  d.nrDomu = w.opcja("nrdomu");
  d.nrLokalu = w.opcja("nrlokalu");
  d.kod = w.opcja("kod");
  d.miejscowosc = w.opcja("miasto");
  std::string polaczenie = w.opcja("postgresql");
  // The argument list is seen by every user of the machine while the command runs.
  if (PolaczenieZHaslem(polaczenie))
    throw BladWykonania("Nie podawaj hasła w opisie połączenia: w wierszu polecenia widzą je inni użytkownicy komputera. Podaj je na "
                        "standardowym wejściu z opcją --haslo-z-wejscia, wpisz, gdy program o nie zapyta, albo zapisz w pliku haseł " +
                        PlikHaselPostgreSQL().string() + ".");
  if (w.ma("haslo-z-wejscia")) {
    if (rodzaj != RodzajDanych::PostgreSQL) throw BladWykonania("Opcja --haslo-z-wejscia dotyczy tylko bazy na serwerze PostgreSQL (--postgresql).");
    std::string haslo;
    std::getline(std::cin, haslo);
    if (!haslo.empty() && haslo.back() == '\r') haslo.pop_back();
    if (haslo.empty()) throw BladWykonania("Na standardowym wejściu nie ma hasła do bazy PostgreSQL.");
    polaczenie = PolaczenieZHaslem(polaczenie, haslo);
  }
  std::unique_ptr<FolderFirmy> f;
  try {
    f = FolderFirmy::utworz(w.opcja("katalog"), d, rok, rodzaj, polaczenie);
  } catch (const BladHaslaPostgreSQL&) {
    // At a terminal the password is asked for, unseen, and the company made with it.
    if (w.ma("haslo-z-wejscia") || !::isatty(STDIN_FILENO)) throw;
    polaczenie = PolaczenieZHaslem(polaczenie, HasloZTerminala("Hasło do bazy danych PostgreSQL: "));
    f = FolderFirmy::utworz(w.opcja("katalog"), d, rok, rodzaj, polaczenie);
  }
  f->zapamietajOkres(rok, miesiac);
  wypiszFirme(*f, out);
  if (!w.ma("opodatkowanie") || !w.ma("vat"))
    out << "Uwaga: nie podano formy opodatkowania albo statusu VAT – ustaw je: ksiegowosc firma zmien --katalog " << w.opcja("katalog")
        << " OPODATKOWANIE=ksiega|ryczalt|brak VAT=tak|nie (albo w oknie Firma → Dane firmy…).\n";
  return 0;
}

int polecenieFirma(const WywolanieHosta& w, std::ostream& out) {
  auto f = OtworzFirmeHosta(w);
  f->zapamietajOkres(RokKsiegowy(), MiesiacKsiegowy());
  if (!w.slowa.empty()) return PolecenieDaneFirmy(w, out);
  wypiszFirme(*f, out);
  return 0;
}

int polecenieKlasa(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1) throw BladWykonania("Podaj nazwę klasy: klasa NAZWA.");
  Klasa* k = Rejestr::instancja().klasa(w.slowa[0]);
  if (!k) throw BladWykonania("Nie ma klasy o nazwie " + w.slowa[0] + ".");
  out << k->nazwa() << "\n";
  return 0;
}

int polecenieOblicz(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1) throw BladWykonania("Podaj wyrażenie: oblicz \"WYRAŻENIE\".");
  // "100,5+1" is a list whose value is its last item: a decimal comma would
  // give a wrong answer without a word.
  int glebokosc = 0;
  char cudzyslow = 0;
  for (char c : w.slowa[0]) {
    if (cudzyslow) {
      if (c == cudzyslow) cudzyslow = 0;
    } else if (c == '"' || c == '\'') {
      cudzyslow = c;
    } else if (c == '(' || c == '[' || c == '{') {
      ++glebokosc;
    } else if (c == ')' || c == ']' || c == '}') {
      --glebokosc;
    } else if (c == ',' && glebokosc <= 0) {
      throw BladWykonania("Wyrażenie \"" + w.slowa[0] + "\" zawiera przecinek poza nawiasami: część dziesiętną liczby oddziel kropką (100.5).");
    }
  }
  Wartosc v = ObliczTekst(w.slowa[0]);
  out << (v.jestTekst() ? v.tekst() : v.opis()) << "\n";
  return 0;
}

// A window made by its class name and worked through the window driver:
// one driver command per line of standard input, until the window closes.
int polecenieOkno(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.empty()) throw BladWykonania("Podaj klasę okna: okno KLASA [ARGUMENTY].");
  Klasa& k = KlasaONazwie(w.slowa[0]);
  std::vector<Wartosc> args(w.slowa.begin() + 1, w.slowa.end());
  auto okno = std::dynamic_pointer_cast<Okno>(k.nowy(args));
  if (!okno) throw BladWykonania("Klasa " + k.nazwa() + " nie jest oknem.");
  if (okno->status() != 1) okno->create();
  bool bezBledow = ProwadzOkno(*okno, std::cin, out);
  out << (okno->rezultat() ? "Okno zatwierdzone." : "Okno zamknięte bez zatwierdzenia.") << "\n";
  return okno->rezultat() && bezBledow ? 0 : 1;
}

std::unique_ptr<FolderFirmy> otworzFirme(const WywolanieHosta& w) { return OtworzFirmeHosta(w); }

int polecenieKursyImport(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1) throw BladWykonania("Podaj plik z tabelą kursów: kursy-import --katalog FOLDER PLIK.");
  auto f = otworzFirme(w);
  auto wynik = ImportKursow::importujPlik(w.slowa[0], *Kursy::magazyn());
  out << "Zaimportowano kursy (" << wynik.format << "): tabel " << wynik.tabel << ", kursów " << wynik.kursow;
  if (!wynik.od.pusta()) out << ", od " << Wypis::data(wynik.od) << " do " << Wypis::data(wynik.do_);
  out << ".\n";
  return 0;
}

// A rate as tables print it: four places, more only where a per-100 quote left them.
std::string tekstKursu(const Liczba& k) { return Wypis::kurs(k); }

// The rates on file, as the window "Kursy walut" shows them.
int polecenieKursy(const WywolanieHosta& w, std::ostream& out) {
  auto lista = MagazynKursowTabela::lista(w.opcja("waluta"));
  if (lista.empty()) out << "Brak kursów walut w firmie.\n";
  for (const auto& k : lista)
    out << k.zrodlo << "  " << k.waluta << "  " << Wypis::data(k.data) << "  " << tekstKursu(k.kurs) << (k.numer.empty() ? "" : "  " + k.numer)
        << "\n";
  return 0;
}

// A rate corrected (or added) by hand: the one of that source, currency and day is replaced.
int polecenieKursPopraw(const WywolanieHosta& w, std::ostream& out) {
  if (!w.ma("waluta") || !w.ma("data") || !w.ma("kurs"))
    throw BladWykonania("Podaj walutę, dzień i kurs: kurs-popraw --katalog FOLDER --waluta EUR --data DD.MM.RRRR --kurs 4.3198.");
  auto f = otworzFirme(w);
  KursWaluty k;
  k.zrodlo = Upper(AllTrim(w.ma("zrodlo") ? w.opcja("zrodlo") : std::string(ZrodloNBP)));
  if (k.zrodlo != ZrodloNBP && k.zrodlo != ZrodloEBC) throw BladWykonania("Źródło kursu to NBP albo EBC, podano: \"" + w.opcja("zrodlo") + "\".");
  k.waluta = Upper(AllTrim(w.opcja("waluta")));
  if (k.waluta.size() != 3 || k.waluta.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
    throw BladWykonania("Kod waluty to trzy litery, np. EUR.");
  k.data = DataOpcji(w, "data");
  auto kurs = Liczba::parsuj(StrTran(AllTrim(w.opcja("kurs")), ",", "."));
  if (!kurs || !(*kurs > Liczba(0))) throw BladWykonania("Kurs musi być liczbą większą od zera, podano: \"" + w.opcja("kurs") + "\".");
  // The table keeps six places: a longer rate is refused, not rounded without a word.
  if (ZaDuzoMiejscPoPrzecinku(*kurs, 6)) throw BladWykonania(KomunikatMiejscPoPrzecinku("Opcja --kurs", AllTrim(w.opcja("kurs")), 6));
  k.kurs = *kurs;
  auto byl = Kursy::magazyn()->ostatniDo(k.zrodlo, k.waluta, k.data);
  k.numer = w.ma("numer") ? AllTrim(w.opcja("numer")) : byl && byl->data == k.data ? byl->numer : std::string();
  Kursy::magazyn()->zapisz({k});
  out << "Zapisano kurs " << k.zrodlo << " " << k.waluta << " z dnia " << Wypis::data(k.data) << ": " << tekstKursu(k.kurs) << ".\n";
  return 0;
}

int polecenieKontrahenci(const WywolanieHosta&, std::ostream& out) {
  auto lista = KartotekaKlientow::wszyscy();
  if (lista.empty()) out << "Kartoteka kontrahentów jest pusta.\n";
  for (const auto& k : lista) {
    out << k.nazwaSkr;
    if (!k.nip.empty()) out << "  NIP " << k.nipKod << k.nip;
    if (!k.nazwaPel.empty()) out << "  " << k.nazwaPel;
    std::string adres = AllTrim(k.adres + " " + k.kod + " " + k.miasto);
    if (!adres.empty()) out << ", " << adres;
    if (!k.formaZaplaty.empty()) out << "  [" << k.formaZaplaty << "]";
    out << "\n";
  }
  return 0;
}

int polecenieKonta(const WywolanieHosta&, std::ostream& out) {
  auto lista = PlanKont::wszystkie();
  if (lista.empty()) out << "Plan kont roku " << RokKsiegowy() << " jest pusty.\n";
  for (const auto& k : lista) {
    out << k.konto << "  " << k.nazwa;
    if (k.ksiega) out << "  " << OpisKolumnyKsiegi(k.ksiega, RokKsiegowy());
    if (k.rejestr) out << "  rejestr " << k.rejestr;
    if (k.najemTyp >= 1 && k.najemTyp <= 3) out << "  najem: " << (k.najemTyp == 1 ? "przychód" : k.najemTyp == 2 ? "koszt" : "prywatny");
    out << "\n";
  }
  return 0;
}

// A correction changes only what the command gives; the rest of the card stays.
template <class T>
void zOpcji(const WywolanieHosta& w, const char* opcja, T& pole) {
  if (w.ma(opcja)) pole = w.opcja(opcja);
}

int polecenieDodajKontrahenta(const WywolanieHosta& w, std::ostream& out) {
  Kontrahent k = KartotekaKlientow::znajdz(w.opcja("nazwa")).value_or(Kontrahent{});
  k.nazwaSkr = w.opcja("nazwa");
  zOpcji(w, "pelna", k.nazwaPel);
  if (w.ma("nip")) {
    // The prefix and the country code follow the NIP given.
    k.nipKod.clear();
    k.krajKod.clear();
    k.nip = w.opcja("nip");
  }
  zOpcji(w, "adres", k.adres);
  zOpcji(w, "kod", k.kod);
  zOpcji(w, "miasto", k.miasto);
  zOpcji(w, "kraj", k.kraj);
  zOpcji(w, "forma", k.formaZaplaty);
  zOpcji(w, "konto", k.konto);
  if (w.ma("czynny-vat")) {
    const std::string t = Lower(AllTrim(w.opcja("czynny-vat")));
    if (t != "tak" && t != "nie") throw BladWykonania("Opcja --czynny-vat przyjmuje wartość tak albo nie, podano: \"" + w.opcja("czynny-vat") + "\".");
    k.vatNieczynny = t == "nie";
  }
  KartotekaKlientow::zapisz(k);
  out << "Zapisano kontrahenta " << TekstJakWStronie(AllTrim(k.nazwaSkr), StronaKodowaDanych()) << ".\n";
  if (w.ma("nip"))
    if (auto inny = KartotekaKlientow::innyZTymNIP(k.nipKod + k.nip, k.nazwaSkr))
      out << "Uwaga: kontrahent " << inny->nazwaSkr << " ma ten sam NIP " << AllTrim(w.opcja("nip")) << ".\n";
  return 0;
}

int polecenieDodajKonto(const WywolanieHosta& w, std::ostream& out) {
  KontoKsiegowe k = PlanKont::znajdz(w.opcja("konto")).value_or(KontoKsiegowe{});
  k.konto = w.opcja("konto");
  zOpcji(w, "nazwa", k.nazwa);
  if (w.ma("ksiega")) {
    k.ksiega = KolumnaKsiegiZTekstu(w.opcja("ksiega"), "Opcja --ksiega", UstawieniaFirmyRoku::ryczaltWRoku(), RokKsiegowy());
  }
  k.rejestr = LiczbaOpcji(w, "rejestr", k.rejestr);
  // A vehicle's account: its entries carry the vehicle into the vehicle cost register.
  if (w.ma("pojazd")) {
    k.numerRej = Upper(AllTrim(w.opcja("pojazd")));
    if (!k.numerRej.empty() && !Pojazdy::znajdz(k.numerRej))
      throw BladWykonania("Nie ma pojazdu „" + k.numerRej + "” w kartotece pojazdów (dodaj go poleceniem pojazd dodaj).");
    k.pojazd = !k.numerRej.empty();
  }
  // A rental account: its entries make the rental register, and the revenue its own limit of the lump-sum rates.
  if (w.ma("najem")) {
    const std::string t = Lower(AllTrim(w.opcja("najem")));
    const std::pair<const char*, int> rodzaje[] = {{"nie", 0}, {"przychod", 1}, {"koszt", 2}, {"prywatny", 3}};
    auto it = std::find_if(std::begin(rodzaje), std::end(rodzaje), [&](const auto& r) { return t == r.first; });
    if (it == std::end(rodzaje))
      throw BladWykonania("Opcja --najem przyjmuje wartość przychod, koszt, prywatny albo nie, podano: \"" + w.opcja("najem") + "\".");
    k.najemTyp = it->second;
  }
  PlanKont::zapisz(k);
  out << "Zapisano konto " << AllTrim(k.konto) << " w roku " << RokKsiegowy() << ".\n";
  return 0;
}

int polecenieUsunKontrahenta(const WywolanieHosta& w, std::ostream& out) {
  if (!w.ma("nazwa")) throw BladWykonania("Podaj kontrahenta: usun-kontrahenta --katalog FOLDER --nazwa SKRÓT.");
  auto f = otworzFirme(w);
  KartotekaKlientow::usun(w.opcja("nazwa"));
  out << "Usunięto kontrahenta " << AllTrim(w.opcja("nazwa")) << ".\n";
  return 0;
}

int polecenieUsunKonto(const WywolanieHosta& w, std::ostream& out) {
  if (!w.ma("konto")) throw BladWykonania("Podaj konto: usun-konto --katalog FOLDER --konto NUMER.");
  auto f = otworzFirme(w);
  PlanKont::usun(w.opcja("konto"));
  out << "Usunięto konto " << AllTrim(w.opcja("konto")) << " z planu kont roku " << RokKsiegowy() << ".\n";
  return 0;
}

// The partners kept for a purpose (incidental partner, documents without a
// partner, postings): all of them, one purpose's, or one set or forgotten.
int polecenieKontrahentSpecjalny(const WywolanieHosta& w, std::ostream& out) {
  std::string cel = w.opcja("cel");
  if (cel.empty()) {
    auto lista = KartotekaKontrahentowSpecjalnych::wszystkie();
    if (lista.empty()) out << "Nie zapamiętano kontrahentów specjalnych.\n";
    for (const auto& [c, n] : lista) out << c << ": " << n << "\n";
    return 0;
  }
  if (w.opcje.count("nazwa")) {
    KartotekaKontrahentowSpecjalnych::ustaw(cel, w.opcja("nazwa"));
    std::string n = AllTrim(w.opcja("nazwa"));
    out << (n.empty() ? "Usunięto kontrahenta dla celu \"" + AllTrim(cel) + "\".\n"
                      : "Zapamiętano kontrahenta " + n + " dla celu \"" + AllTrim(cel) + "\".\n");
    return 0;
  }
  std::string n = KartotekaKontrahentowSpecjalnych::pobierz(cel);
  out << (n.empty() ? "Nie zapamiętano kontrahenta dla celu \"" + AllTrim(cel) + "\".\n" : AllTrim(cel) + ": " + n + "\n");
  return 0;
}

// The transfer orders of the year in the table's order, numbered as the list shows them.
int poleceniePrzelewy(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "lista" : w.slowa[0];
  if (co != "lista" && co != "pokaz" && co != "drukuj")
    throw BladUzytkownika("Nieznane polecenie przelewy " + co + ". Dostępne: lista, pokaz NUMER, drukuj NUMER.");
  long numer = 0;
  if (co != "lista") {
    if (w.slowa.size() < 2 || (numer = std::atol(w.slowa[1].c_str())) <= 0)
      throw BladUzytkownika("Podaj numer przelewu z listy: przelewy " + co + " NUMER.");
  }
  KontekstZbioru k;
  OTWORZZBIOR("PRZELEWY");
  long n = 0;
  bool znaleziony = false;
  for (DbGoTop(); !Eof() && !znaleziony; DbSkip()) {
    ++n;
    const auto t = PoleObowiazkowe::tekst;
    const std::string kwota = Wypis::kwota(FieldGet("KWOTA").liczbaLub(Liczba(0))) + " zł";
    if (co == "lista") {
      out << n << ". " << Wypis::data(FieldGet("DATA").dataLub()) << "  " << kwota << "  od " << t("ZLE_NAZWA") << "  do " << t("ODB_NAZWA")
          << "  " << t("TYTUL") << "\n";
      continue;
    }
    if (n != numer) continue;
    znaleziony = true;
    if (co == "drukuj") {
      DrukujPrzelew();
      break;
    }
    out << "Data: " << Wypis::data(FieldGet("DATA").dataLub()) << "\nZleceniodawca: " << t("ZLE_NAZWA") << ", " << t("ZLE_ADRES")
        << "\nNIP lub PESEL: " << t("ZLE_NIP") << "\nZ rachunku: " << t("ZLE_RACH") << "\nOdbiorca: " << t("ODB_NAZWA") << ", "
        << t("ODB_ADRES") << "\nNa rachunek: " << t("ODB_RACH") << "\nKwota: " << kwota << "\nTytułem: " << t("TYTUL") << "\n";
  }
  ZamknijZbior();
  if (co == "lista" && n == 0) out << "Nie ma zapisanych przelewów roku " << RokKsiegowy() << ".\n";
  if (co != "lista" && !znaleziony) throw BladUzytkownika("Nie ma przelewu numer " + std::to_string(numer) + " roku " + std::to_string(RokKsiegowy()) + ".");
  return 0;
}

int polecenieHelp(const WywolanieHosta&, std::ostream& out);

// The classification of fixed assets with its rates, as the chooser lists
// it (narrowed by --szukaj as its search field narrows it), or the rate of
// one symbol with the refinements the chooser would offer.
int polecenieKst(const WywolanieHosta& w, std::ostream& out) {
  Kst k;
  if (!k.cBlad.empty()) throw BladWykonania("Nie można odczytać klasyfikacji środków trwałych. " + k.cBlad);
  auto stawka = [](const Liczba& s) { return Wypis::liczba(s) + "%"; };
  if (w.slowa.empty()) {
    for (auto& o : Kst::filtruj(k.toList(), w.opcja("szukaj"))) {
      auto& n = static_cast<KstWezel&>(*o);
      out << PadR(n.cKod, 5) << n.cNazwaPokazywana << "  " << stawka(n.nStawka) << "\n";
    }
    return 0;
  }
  std::string symbol = AllTrim(w.slowa[0]);
  auto o = k.znajdz(symbol);
  // The classification shipped holds only the kinds read so far from the published text (ZRODLA.txt).
  if (!o)
    throw BladWykonania("Symbol KŚT „" + symbol + "” nie występuje w klasyfikacji zapisanej w programie, która nie jest kompletna. "
                        "Sprawdź symbol w Klasyfikacji Środków Trwałych, a stawkę amortyzacji wpisz na karcie środka według "
                        "załącznika nr 1 „Wykaz rocznych stawek amortyzacyjnych” do ustawy o podatku dochodowym od osób fizycznych.");
  auto& n = static_cast<KstWezel&>(*o);
  out << "Symbol KŚT:         " << n.cKod << " " << n.cNazwa << "\n";
  out << "Stawka amortyzacji: " << stawka(n.nStawka) << "\n";
  if (auto* r = dynamic_cast<KstWyszczegolnienie*>(o.get()); r && !r->aDoprecyzowanie.empty()) {
    out << "Doprecyzowanie:\n";
    for (auto& d : r->aDoprecyzowanie) out << "  " << d->cNazwa << "  " << stawka(d->nStawka) << "\n";
    out << "  Inne  " << stawka(r->nStawka) << "\n";
  }
  return 0;
}

const std::vector<Polecenie> kPolecenia = {
    {"demo", "demo [--katalog FOLDER] [--rok R] [--miesiac M] [--dbf]", "tworzy firmę demonstracyjną w nowym folderze i pokazuje jej dane (bez --katalog: jeden folder użytkownika w folderze tymczasowym, otwierany ponownie)", polecenieDemo},
    {"nowa-firma", "nowa-firma --katalog FOLDER --nazwa NAZWA [--nip NIP] [--opodatkowanie ksiega|ryczalt|brak] "
                   "[--vat miesiecznie|kwartalnie|nie] [--ulica U] [--nrdomu N] [--nrlokalu L] [--kod 00-000] [--miasto M] [--rok R] "
                   "[--miesiac M] [--dbf | --postgresql \"host=… dbname=…\" [--haslo-z-wejscia]]",
     "tworzy nową firmę (baza SQLite, z --dbf pliki DBF w folderach lat, z --postgresql baza na serwerze PostgreSQL dla kilku stanowisk; "
     "hasło nigdy w wierszu polecenia: z pliku pgpass użytkownika, ze standardowego wejścia z --haslo-z-wejscia albo wpisane, gdy "
     "program zapyta; trafia tylko do pliku pgpass) z formą opodatkowania (podatkowa księga przychodów i "
     "rozchodów, ryczałt albo żadna), statusem podatnika VAT, adresem i startowym planem kont dla tej formy: kontami kolumn księgi "
     "albo stawek ryczałtu oraz kontami samych rejestrów VAT", polecenieNowaFirma},
    {"firma", "firma [pokaz | zmien POLE=WARTOŚĆ ...] --katalog FOLDER [--rok R] [--miesiac M] [--tak]",
     "otwiera firmę, ustawia okres księgowy i pokazuje jej dane; pokaz wypisuje wszystkie pola okna „Dane firmy” (Firma → Dane "
     "firmy…) roku z ich nazwami, zmien wpisuje pola tak jak w tym oknie i zapisuje je (np. OPODATKOWANIE=ksiega|ryczalt|brak, "
     "VAT=tak, VAT_KW=2,3,4, REGON=…, KOD=00-950, RACHUNEK=…, WEFO=tak, WEFO_DATA=01.04.2026); --tak odpowiada „tak” na pytanie "
     "o dokumenty zaksięgowane w roku",
     polecenieFirma},
    {"klasa", "klasa NAZWA", "szuka klasy po nazwie we wczytanych bibliotekach", polecenieKlasa},
    {"oblicz", "oblicz WYRAŻENIE", "oblicza wyrażenie, np. oblicz 'Zaokraglij(100.005, 2)'", polecenieOblicz},
    {"okno", "okno KLASA [ARGUMENTY] < polecenia",
     "otwiera okno i wykonuje polecenia ze standardowego wejścia (wpisz, wybierz, zaznacz, odznacz, nacisnij, klawisz, "
     "zatwierdz, anuluj, zrzut)",
     polecenieOkno},
    {"ustawienia", "ustawienia pokaz|zmien STRONA [POLE=WARTOŚĆ ...] --katalog FOLDER [--rok R]",
     "pokazuje lub zmienia stronę opcji (OpcjeWpisu, OpcjeUdzialuSprzedazyOpodatkowanej, OpcjeNumeracji)", PolecenieUstawienia},
    {"okres", "okres --katalog FOLDER [--rok R] [--miesiac M] [ROK [MIESIĄC]] | okres zamknij --katalog FOLDER [ROK [MIESIĄC]] | "
              "okres otworz --katalog FOLDER",
     "zmienia okres księgowy (bez ROK: okno zmiany okresu, polecenia ze standardowego wejścia); zamknij zamyka okres księgowy do końca "
     "miesiąca (bez MIESIĄC: grudnia; bez ROK: okno zamykania okresu ze standardowego wejścia), otworz otwiera wszystkie zamknięte okresy",
     PolecenieOkres},
    {"kursy-import", "kursy-import --katalog FOLDER PLIK", "importuje do firmy plik tabeli kursów NBP (XML) lub kursów referencyjnych EBC",
     polecenieKursyImport},
    {"kursy", "kursy --katalog FOLDER [--waluta W]", "wypisuje kursy walut zapisane w firmie", polecenieKursy, ZFirma},
    {"kurs-popraw", "kurs-popraw --katalog FOLDER --waluta W --data DD.MM.RRRR --kurs K [--zrodlo NBP|EBC] [--numer N]",
     "poprawia (albo dopisuje) kurs waluty z danego dnia", polecenieKursPopraw},
    {"kontrahenci", "kontrahenci --katalog FOLDER", "wypisuje kartotekę kontrahentów firmy", polecenieKontrahenci, ZFirma},
    {"konta", "konta --katalog FOLDER [--rok R]", "wypisuje plan kont roku", polecenieKonta, ZFirma},
    {"dodaj-kontrahenta",
     "dodaj-kontrahenta --katalog FOLDER --nazwa SKRÓT [--nip NIP] [--pelna NAZWA] [--adres A] [--kod K] [--miasto M] [--kraj K] [--forma F] [--konto K] [--czynny-vat tak|nie]",
     "dopisuje lub poprawia kontrahenta w kartotece", polecenieDodajKontrahenta, ZFirma},
    {"dodaj-konto",
     "dodaj-konto --katalog FOLDER --konto NUMER --nazwa NAZWA [--ksiega K] [--rejestr R] [--pojazd NUMER_REJ] "
     "[--najem przychod|koszt|prywatny|nie] [--rok R]",
     "dopisuje lub poprawia konto w planie kont roku; --ksiega to numer kolumny we wzorze księgi roku albo, w firmie na ryczałcie, "
     "stawka ryczałtu w procentach (np. 8,5) (z --pojazd: konto kosztów pojazdu z kartoteki pojazdów; z --najem: konto przychodów, "
     "kosztów albo przychodów z najmu prywatnego)", polecenieDodajKonto, ZFirma},
    {"usun-kontrahenta", "usun-kontrahenta --katalog FOLDER --nazwa SKRÓT",
     "usuwa kontrahenta z kartoteki (odmawia, gdy występuje w dokumentach)", polecenieUsunKontrahenta},
    {"usun-konto", "usun-konto --katalog FOLDER --konto NUMER [--rok R]", "usuwa konto z planu kont roku (odmawia, gdy występuje w dokumentach)",
     polecenieUsunKonto},
    {"kontrahent-specjalny", "kontrahent-specjalny --katalog FOLDER [--cel CEL [--nazwa SKRÓT]]",
     "wypisuje, pokazuje lub zapamiętuje (pusta nazwa: usuwa) kontrahenta przyjmowanego dla celu, np. \"Kontrahent incydentalny\"",
     polecenieKontrahentSpecjalny, ZFirma},
    {"wspolnik",
     "wspolnik lista --katalog FOLDER | wspolnik dodaj --katalog FOLDER POLE=WARTOŚĆ … | wspolnik zmien --katalog FOLDER "
     "PESEL|NAZWISKO POLE=WARTOŚĆ … | wspolnik usun --katalog FOLDER PESEL|NAZWISKO",
     "wypisuje kartotekę wspólników (Kartoteki → Wspólnicy) albo dopisuje, poprawia lub usuwa kartę wspólnika lub osoby "
     "współpracującej tak jak jej okno: pola nazwami z tabeli, np. NAZWISKO=Kowalski IMIE=Jan PESEL=… KOD_T_UB=051000, udziały "
     "UDZIAL01…UDZIAL12 (UDZIAL=50: w każdym miesiącu), zmiana udziału w miesiącu NAUDZ03E=15 NAUDZ03=40, LIMIT_N, EP_MIES, "
     "ULGA_PEME, ULGA_R4P, ULGA_POW, STRATA_LU, SKLADKI, PKPIR, PKPIR_Z, FP_PIT; udziały wspólników w żadnym dniu miesiąca nie "
     "mogą razem przekroczyć 100%",
     PolecenieWspolnik, ZFirma},
    {"kst", "kst [SYMBOL] [--szukaj TEKST]",
     "wypisuje klasyfikację środków trwałych (KŚT) ze stawkami amortyzacji albo stawkę symbolu i jej doprecyzowania", polecenieKst},
    {"srodek", "srodek dodaj --katalog FOLDER [--rok R] \"POLE=WARTOŚĆ\" ... | srodek pokaz --katalog FOLDER [--rok R] NUMER | "
               "srodek przyjmij --katalog FOLDER [--rok R] [--bo] [--ksieguj [--konto K]] \"POLE=WARTOŚĆ\" ... | "
               "srodek klonuj --katalog FOLDER [--rok R] NUMER [--ksieguj [--konto K]] \"POLE=WARTOŚĆ\" ... | "
               "srodek ksieguj-zakup --katalog FOLDER [--rok R] NUMER [--konto K] | "
               "srodek historia --katalog FOLDER [--rok R] NUMER [--prognoza] [--pdf F]",
     "wprowadza kartę środka trwałego tak, jak wypełnia ją użytkownik (pola nazwane jak w oknie karty, np. \"Numer inwentarzowy=ST/1\", "
     "\"Symbol klasyfikacji=491\", \"Stawka amortyzacji=30\", \"Sam. osobowy > 20 000 EUR=tak\") albo pokazuje kartę roku; przyjmij "
     "wprowadza dokument OT (z --bo bilans otwarcia BO) z kartą środka, klonuj – nowy dokument OT z karty NUMER pod nowym numerem "
     "inwentarzowym, ksieguj-zakup (albo --ksieguj) otwiera zakup środka w edytorze dokumentu księgowego i zapisuje go z kontem --konto; "
     "historia wypisuje historię środka ze wszystkich lat do roku R (dokumenty i miesięczne odpisy, z --prognoza także prognozę "
     "kolejnych odpisów) tak, jak okno „Historia środka trwałego”",
     PolecenieSrodek, ZFirma},
    {"podroz", "podroz dodaj --katalog FOLDER [--rok R] \"POLE=WARTOŚĆ\" ... [\"Wydatek=opis;kwota;waluta[;kurs[;KUP %]]\" ...] | "
               "podroz lista --katalog FOLDER [--rok R] | podroz pokaz --katalog FOLDER [--rok R] NUMER | "
               "podroz ksieguj --katalog FOLDER [--rok R] NUMER [--dw] [--konto K] | podroz drukuj --katalog FOLDER [--rok R] --pdf PLIK NUMER ...",
     "wprowadza podróż służbową tak, jak wypełnia ją użytkownik (pola nazwane jak w oknie podróży, np. \"Osoba=Nowak Jan\", "
     "\"Kraj=Niemcy\", \"Data rozliczenia=15.03.2024\", \"Data rozpoczęcia=10.03.2024\", \"Godzina rozpoczęcia=6:00\", "
     "\"śniadań=1\"), z dietą i sumą wyliczonymi z czasu podróży, stawki diety kraju i posiłków; wypisuje podróże roku, "
     "pokazuje jedną podróż, księguje ją jako koszt (z --dw z dowodem wewnętrznym) albo drukuje rozliczenia podróży",
     PoleceniePodroz, ZFirma},
    {"pojazd", "pojazd dodaj --katalog FOLDER \"POLE=WARTOŚĆ\" ... | pojazd lista --katalog FOLDER",
     "dopisuje pojazd do kartoteki pojazdów tak, jak wypełnia się jego kartę (\"Numer rejestracyjny=KR 12345\", \"Marka i model=…\", "
     "\"Rodzaj pojazdu=1…4\": 1 samochód osobowy do 900 cm³, 2 motocykl, 3 samochód osobowy powyżej 900 cm³, 4 motorower, "
     "\"Kierowca=…\") albo wypisuje kartotekę pojazdów",
     PoleceniePojazd, ZFirma},
    {"przebieg", "przebieg ewidencja --katalog FOLDER [--rok R] [--numer N] \"POLE=WARTOŚĆ\" ... | "
                 "przebieg dodaj --katalog FOLDER [--rok R] --numer N \"POLE=WARTOŚĆ\" ... | "
                 "przebieg lista --katalog FOLDER [--rok R] --numer N [--miesiac M] | przebieg storno --katalog FOLDER [--rok R] --numer N --miesiac M LP",
     "zakłada lub poprawia ewidencję przebiegu pojazdu (\"Numer ewidencji=1\", \"Rodzaj ewidencji=ogólna|VAT\", \"Pojazd=KR 12345\", "
     "\"Data rozpoczęcia=…\", \"Stan licznika=…\"), dodaje przejazd tak, jak wypełnia się okno przejazdu (\"Data wyjazdu=…\", "
     "\"Cel wyjazdu=…\", \"Opis trasy=…\", \"Odległość=…\"; w ewidencji dla potrzeb VAT także \"Kierowca=…\"), z wartością według "
     "stawki za kilometr z dnia przejazdu, wypisuje przejazdy ewidencji albo stornuje przejazd z pozycji LP listy miesiąca",
     PoleceniePrzebieg, ZFirma},
    {"spis-z-natury",
     "spis-z-natury lista|dodaj|zmien|usun --katalog FOLDER [--rok R] [LP] [--data DD.MM.RRRR] [--wartosc KWOTA] [--podlega tak|nie] "
     "[--grudzien tak|nie]",
     "wypisuje inwentaryzacje (spisy z natury) roku albo wprowadza, zmienia (LP: pozycja na liście) lub usuwa inwentaryzację tak, jak "
     "okno „Inwentaryzacja”; zmiana inwentaryzacji początkowej lub grudniowej pyta o rok sąsiedni",
     PolecenieSpisZNatury},
    {"ewidencja-sprzedazy",
     "ewidencja-sprzedazy lista|dodaj|edytuj|usun|ksieguj|drukuj --katalog FOLDER [--rok R] [LP] [\"POLE=WARTOŚĆ\" …] [--od DD.MM.RRRR] "
     "[--do DD.MM.RRRR] [--okres M] [--kontrahent SKRÓT] [--konto K] [--numer NR] [--pdf PLIK]",
     "wypisuje ewidencję sprzedaży (z filtrem dat lub miesiąca), wprowadza lub poprawia wpis (pola jak w oknie, np. \"Data=05.03.2024\", "
     "\"Kwota przychodu udokumentowanego=1200\"), usuwa go, drukuje listę albo księguje sprzedaż pokazanych, jeszcze niezaksięgowanych wpisów "
     "jednym dokumentem",
     PolecenieEwidencjaSprzedazy},
    {"srodki", "srodki lista --katalog FOLDER [--rok R] [--grupa G] | "
               "srodki likwiduj|modernizuj|koryguj|przenies --katalog FOLDER [--rok R] NUMER [--tak] \"POLE=WARTOŚĆ\" ... | "
               "srodki ksieguj-likwidacje --katalog FOLDER [--rok R] NUMER [--dw] [--konto K] [--kontrahent SKRÓT] | "
               "srodki zestawienie --katalog FOLDER [--rok R] [--miesiac M] [--pdf F] | srodki plan|ewidencja|tabela-roczna --katalog FOLDER "
               "[--rok R] [--pdf F] | srodki limity [lista|dodaj|zmien|usun ROK] [--wartosc KWOTA] --katalog FOLDER | "
               "srodki bilans-otwarcia --katalog FOLDER [--rok R] [--tak] | "
               "srodki dokumenty --katalog FOLDER [--rok R] [--typ BO|OT|MT|LT|PK|PT] [--numer NR] [--grupa KŚT] [--pdf F] | "
               "srodki usun-dokument --katalog FOLDER [--rok R] [--typ T] [--numer NR] [--grupa KŚT] LP",
     "wypisuje kartotekę środków trwałych roku (z --grupa: środki, których symbol KŚT zaczyna się od G) z wartością początkową, "
     "umorzeniem, wartością inwentarzową, odpisem miesięcznym i sumami; likwiduj, modernizuj, koryguj i przenies wprowadzają dla "
     "środka NUMER dokument LT, MT, PK lub PT tak, jak okno otwarte z kartoteki (pola nazwane jak w oknie, np. \"Data likwidacji lub "
     "zbycia=20.06.2025\", \"Przyczyna=zbycie\", \"Numer dokumentu likwidacji=FV 7/06\"; --tak odpowiada „tak” na pytania okna); "
     "ksieguj-likwidacje otwiera niezamortyzowaną wartość z dokumentu LT w edytorze dokumentu księgowego (--dw: z dowodem "
     "wewnętrznym) i zapisuje go z kontem --konto (i kontrahentem --kontrahent, gdy żaden nie jest zapamiętany do tego księgowania); "
     "zestawienie wypisuje odpisy amortyzacyjne miesiąca z częścią zaliczaną do kosztów, plan – plan amortyzacji roku (miesiące "
     "naliczone i prognoza), ewidencja i tabela-roczna – ewidencję środków trwałych i roczną tabelę amortyzacyjną (z --pdf drukuje "
     "je), limity wypisuje lub zapisuje limit jednorazowej amortyzacji 50 000 EUR w złotych dla roku, bilans-otwarcia przenosi "
     "środki trwałe w użyciu do następnego roku (--tak: bez pytania); dokumenty wypisuje dokumenty środków trwałych roku jak okno "
     "„Dokumenty środków trwałych” (--typ, --numer i --grupa: filtr typu, początku numeru inwentarzowego i symbolu KŚT), "
     "usun-dokument usuwa dokument z pozycji LP tej listy jak przycisk „Usuń” (LT przywraca środek do użytkowania, PT poprzednie "
     "miejsce użytkowania)",
     PolecenieSrodki, ZFirma},
    {"amortyzacja",
     "amortyzacja nalicz|cofnij --miesiac M --katalog FOLDER [--rok R] | "
     "amortyzacja ksieguj --katalog FOLDER [--rok R] --miesiac M [--dw] [--konto K] [--tak]",
     "nalicza miesięczne odpisy amortyzacyjne środków trwałych za miesiąc M roku (jak okno „Wybierz miesiąc naliczania amortyzacji”: "
     "najpierw zapisuje punkt przywrócenia, potem dopisuje odpisy i wypisuje je z sumą) albo wycofuje amortyzację do punktu "
     "przywrócenia sprzed naliczenia miesiąca M (jak okno „Wycofywanie amortyzacji”; tabele środków trwałych lat następnych są "
     "wtedy opróżniane); ksieguj księguje odpisy amortyzacyjne miesiąca zaliczane do kosztów (z zestawienia amortyzacji) przez okno "
     "wprowadzania dokumentu księgowego, z --dw z dowodem wewnętrznym; miesiąc już zaksięgowany księguje ponownie tylko z --tak",
     [](const WywolanieHosta& w, std::ostream& out) {
       if (!w.slowa.empty() && w.slowa[0] == "ksieguj") return PolecenieAmortyzacjaKsieguj(w, out);
       return PolecenieAmortyzacja(w, out);
     },
     ZFirma},
    {"ewidencja-przychodow", "ewidencja-przychodow --katalog FOLDER [--rok R] [--miesiac M | --od DD.MM.RRRR --do DD.MM.RRRR]",
     "wypisuje ewidencję przychodów miesiąca (kwartału rozliczanego kwartalnie) lub zakresu dat, z sumami według stawek ryczałtu",
     PolecenieEwidencjaPrzychodow, ZFirma},
    {"ryczalt-sumy", "ryczalt-sumy --katalog FOLDER [--rok R] [--miesiac M | --kwartal K] [--wspolnik NAZWISKO|wszyscy]",
     "oblicza ryczałt od przychodów ewidencjonowanych od początku roku do miesiąca lub kwartału: przychód, odliczenia, podstawy, "
     "ryczałt według stawek i ryczałt do zapłaty", PolecenieRyczaltSumy},
    {"ryczalt-skladki", "ryczalt-skladki --katalog FOLDER [--rok R] --pesel PESEL [--miesiac M --spoleczne KWOTA --zdrowotne KWOTA [--fundusz KWOTA]]",
     "zapisuje lub wypisuje składki na ubezpieczenia społeczne i zdrowotne zapłacone przez wspólnika lub osobę współpracującą, "
     "które odlicza ryczałt", PolecenieRyczaltSkladki},
    {"faktura",
     "faktura dodaj|lista|pokaz|xml|wizualizacja --katalog FOLDER [--symbol FA|FZ] [--kontrahent SKRÓT] [--data D] [--brutto] [--waluta W [--kurs K]] "
     "[--typ T] [--termin D] [--dostawa D] [--forma F] [--konto RACHUNEK] [--zaplacono K] [--zaliczka \"FZ 1/03/2024\"] [--koryguje \"FA 1/03/2024\" --powod P [--typ-korekty 1|2|3]] "
     "[--zwolnienie PRZEPIS [--zwolnienie-rodzaj ustawa|dyrektywa|inna]] [--zamowienie \"nazwa;ilość;j.m.;cena;stawka|…\" --data-zamowienia D] "
     "[--nr-zamowienia NR] [--marza MB|MU|MD|MK] "
     "[\"nazwa;ilość;j.m.;cena;stawka[;cena nabycia]\" | \"lp;ilość;cena\" ...] [NUMER] [--schemat \"FA (2)\"] [--plik F] | "
     "faktura wprowadz --katalog FOLDER NUMER [DO_NUMERU] | --niewprowadzone [--konto KONTO] | "
     "faktura wyslij --katalog FOLDER NUMER|--zaznaczone [NUMER ...] [--interaktywnie] | faktura upo --katalog FOLDER --pdf F NUMER",
     "wystawia, wypisuje lub pokazuje faktury sprzedaży roku (w walucie bez --kurs: kurs NBP z ostatniego dnia roboczego przed "
     "dostawą albo wcześniejszym wystawieniem; --typ-korekty: kiedy korekta działa w VAT – 1 w dacie faktury pierwotnej, 2 w dacie "
     "korekty, 3 w innej, bez niej według rodzaju korekty; --konto: rachunek bankowy do zapłaty na fakturze; --zwolnienie: podstawa prawna sprzedaży zwolnionej (u sprzedawcy zwolnionego z VAT domyślnie art. 113 ust. 1 ustawy o VAT, stawka pozycji domyślnie zw), --zamowienie: zamówienie, na które "
     "płacona jest zaliczka, złożone w dniu --data-zamowienia (wymagane przy fakturze zaliczkowej; zamówienie zapisane z poprzednią "
     "zaliczką wskazuje sam --nr-zamowienia); --nr-zamowienia: numer zamówienia nabywcy; --marza: procedura marży, cena nabycia "
     "na końcu pozycji); xml zapisuje plik e-faktury w schemacie, który środowisko Wefo firmy przyjmuje w dniu wysyłki (produkcja: "
     "FA (3) od 1.02.2026, inny przez --schemat) i wypisuje jego skrót; wizualizacja drukuje (--pdf PLIK) fakturę z pliku "
     "e-faktury tak, jak została wysłana, z kodami weryfikującymi QR; wprowadz wprowadza fakturę, zakres faktur jednej serii albo "
     "(--niewprowadzone) faktury miesiąca księgowego jeszcze niewprowadzone do wprowadzanych dokumentów księgowych, z ich stawkami, "
     "datami i kontrahentem, każdą raz i bez wysyłania do Wefo (--konto: konto sprzedaży, bez niego konto z opcji importu lub karty "
     "kontrahenta); wyslij wysyła fakturę do Wefo w sesji "
     "interaktywnej i zapisuje jej numer Wefo, z --zaznaczone wysyła podane faktury (bez numerów: wszystkie jeszcze niewysłane) jedną "
     "sesją wsadową (z --interaktywnie każdą osobno; faktura odnosząca się do innej z wysyłanych – końcowa do zaliczkowej, korekta "
     "do korygowanej – idzie po niej, z jej numerem Wefo) i wypisuje podsumowanie; upo drukuje UPO wysłanej faktury", PolecenieFaktura, ZFirma},
    {"dokument", "dokument dodaj --katalog FOLDER [--plik PLIK] [POLE=WARTOŚĆ ...] | dokument pokaz --katalog FOLDER NUMER | "
                 "dokument ksieguj --katalog FOLDER NUMER|--wszystkie",
     "wprowadza dokument księgowy do dokumentów wprowadzonych (pola: NAZWA_SKR, NUMER_DOK, DATA, DATA_KS, KONTO, OPIS, REJESTR, "
     "STAWKA=stawka;netto;VAT, BRUTTO, rozrachunek ROZL_TYP, FORMA_P, TERMIN_P, DO_ZAPLATY, ZAPLACONO, waluta WALUTA, KURS, KURSV, "
     "procent VAT nieodliczonego BEZODL_P, dowód wewnętrzny DOWOD_WEWN=T i inne; z pliku: wiersze POLE=WARTOŚĆ; pola działają jak "
     "wpisane w oknie dokumentu: konto wnosi kolumnę, rejestr i odliczenie, pominięte daty idą za datą dokumentu), pokazuje wprowadzony dokument albo księguje "
     "wprowadzony dokument (lub wszystkie wprowadzone dokumenty roku) do dziennika",
     PolecenieDokument, ZFirma},
    {"przelewy", "przelewy lista|pokaz NUMER|drukuj NUMER --katalog FOLDER [--rok R] [--pdf F]",
     "wypisuje zapisane przelewy roku (ponumerowane jak na liście Dokumenty → Przelewy), pokazuje przelew o podanym numerze albo go drukuje",
     poleceniePrzelewy, ZFirma},
    {"dokumenty", "dokumenty lista --katalog FOLDER [--miesiac M] [--filtr TEKST] | dokumenty odksieguj --katalog FOLDER NUMER | "
                  "dokumenty ksieguj --katalog FOLDER --wszystkie|--miesiac M|NUMER …",
     "wypisuje dokumenty wprowadzone roku (z --miesiac: miesiąca księgowania, z --filtr: zawierające tekst w numerze, kontrahencie "
     "lub opisie) z sumą brutto, odksięgowuje zaksięgowany dokument (wraca do dokumentów wprowadzonych) albo księguje z listy "
     "dokumentów wprowadzonych wszystkie, miesiąca księgowania lub podane dokumenty (po pytaniu o potwierdzenie)",
     PolecenieDokumenty, ZFirma},
    {"dowod-wewnetrzny",
     "dowod-wewnetrzny dodaj --katalog FOLDER [--data DD.MM.RRRR] [--numer N] [--waluta W --kurs K] [--uwagi TEKST] [--ksieguj [--konto KONTO]] "
     "\"nazwa;ilość;j.m.;cena\" … | dowod-wewnetrzny lista --katalog FOLDER | dowod-wewnetrzny ksieguj --katalog FOLDER NUMER [--konto KONTO]",
     "wprowadza dowód wewnętrzny z pozycjami w oknie dowodu (numer: kolejny wolny; z --ksieguj od razu go księguje, z --pdf drukuje), "
     "wypisuje dowody wewnętrzne roku z pozycjami albo księguje dowód (np. 1/2024) przez okno wprowadzania dokumentu księgowego "
     "i oznacza go jako zaksięgowany",
     PolecenieDowodWewnetrzny, ZFirma},
    {"nota",
     "nota dodaj --katalog FOLDER \"POLE=WARTOŚĆ\" … \"Pozycja=treść;kwota[;opis]\" … | nota lista --katalog FOLDER | "
     "nota ksieguj --katalog FOLDER NUMER [--konto KONTO] | nota drukuj --katalog FOLDER --pdf PLIK NUMER",
     "wprowadza notę księgową tak, jak wypełnia ją użytkownik (pola nazwane jak w oknie noty: \"Typ noty=Nota obciążeniowa\", "
     "\"Kontrahent=ABC\", \"Data=05.03.2024\", \"Termin płatności=19.03.2024\", \"Konto=…\", \"Waluta=EUR\", \"Kurs=4,30\", "
     "\"Uwagi=…\", \"Numer=5\"; numer: kolejny wolny), wypisuje noty roku z pozycjami, księguje notę (np. 1/2024) przez okno "
     "wprowadzania dokumentu księgowego i oznacza ją jako zaksięgowaną albo drukuje notę",
     PolecenieNota, ZFirma},
    {"nota-korygujaca",
     "nota-korygujaca dodaj --katalog FOLDER \"POLE=WARTOŚĆ\" … | nota-korygujaca lista --katalog FOLDER | "
     "nota-korygujaca drukuj --katalog FOLDER --pdf PLIK [NUMER]",
     "wprowadza notę korygującą tak, jak wypełnia ją użytkownik (pola nazwane jak w oknie noty: \"Odbiorca noty=ABC\", "
     "\"Sprzedawca=ABC\", \"Nota do faktury=FV 12/2024\", \"Z dnia=05.03.2024\", \"Z datą dostawy=04.03.2024\", "
     "\"Nota dotyczy faktury korygującej=tak\", \"Treść korygowana=…\", \"Treść prawidłowa=…\"; numer: ostatni + 1; nabywcą faktury "
     "i wystawcą noty jest firma, sprzedawcą kontrahent; z --pdf drukuje), wypisuje noty korygujące roku albo drukuje jedną notę (bez numeru: listę not)",
     PolecenieNotaKorygujaca, ZFirma},
    {"zus", "zus ksieguj --katalog FOLDER --miesiac M [--wspolnik NAZWISKO] [--dw] [--konto KONTO]",
     "księguje składki ZUS wspólnika za miesiąc (ubezpieczenie społeczne, Fundusz Pracy, od 2022 zdrowotne; kwoty ze składek "
     "wspólnika, zob. ryczalt-skladki) przez okno wprowadzania dokumentu księgowego, z --dw z dowodem wewnętrznym",
     PolecenieZus, ZFirma},
    {"import", "import plik --katalog FOLDER PLIK … | import lista --katalog FOLDER | import usun --katalog FOLDER NUMER …|--wszystkie | "
               "import portal --katalog FOLDER [--od DD.MM.RRRR --do DD.MM.RRRR] [--zrodlo FOLDER-PORTALU] | "
               "import wprowadz --katalog FOLDER NUMER …|--wszystkie [--kontrahenci dodaj|incydentalni|pomin] | "
               "import wefo --katalog FOLDER [--od DD.MM.RRRR --do DD.MM.RRRR] [--rodzaj zakup|sprzedaz] [--ponownie] | "
               "import sklep --katalog FOLDER [--od DD.MM.RRRR --do DD.MM.RRRR]",
     "importuje pliki (INI, CSV, TXT, EPP, XML, PDF, obrazy, ZIP) na listę dokumentów do importu, tak jak upuszczone na okno "
     "\"Importowanie dokumentów\", wypisuje tę listę albo usuwa z niej podane dokumenty (lub wszystkie) wraz z ich załącznikami; "
     "portal pobiera dokumenty księgowe i faktury z portalu dokumentów firmy (faktury z zakresu dat, domyślnie miesiąca księgowego; "
     "--zrodlo zapisuje folder portalu w ustawieniach firmy); wprowadz wprowadza dokumenty z listy (wszystkie albo podane) tak jak "
     "przycisk \"Wprowadź\" i usuwa z listy wprowadzone (o kontrahenta spoza kartoteki pyta na wejściu, a --kontrahenci odpowiada za wszystkie "
     "dokumenty); wefo pobiera z Wefo faktury zakupu (albo sprzedaży) z zakresu dat, "
     "domyślnie miesiąca księgowego, z pominięciem wprowadzonych już do systemu, chyba że podano --ponownie; sklep pobiera faktury "
     "ze sklepu internetowego przez połączenie programu głównego)",
     PolecenieImport, ZFirma},
    {"dziennik", "dziennik --katalog FOLDER [--filtr POLE=WARTOŚĆ] [POLE=WARTOŚĆ …] | dziennik storno --katalog FOLDER NUMER "
                 "[--pozostaw-w-rejestrach-vat] [--pozostaw-w-ksiedze] [--pozostaw-w-rozrachunkach] | dziennik zly-dlug --katalog FOLDER "
                 "NUMER [--data DD.MM.RRRR] [--termin DD.MM.RRRR] [--ulga] | dziennik zly-dlug --katalog FOLDER NUMER --zaplata DD.MM.RRRR "
                 "[--data DD.MM.RRRR] | dziennik zaplata --katalog FOLDER NUMER [--data DD.MM.RRRR "
                 "--kwota K] | dziennik zestawienie --katalog FOLDER [--wg-kont] [POLE=WARTOŚĆ …] | "
                 "dziennik duplikaty --katalog FOLDER [--niesprawdzone]",
     "wypisuje dokumenty zaksięgowane roku z sumą brutto, zawężone kryteriami filtru dziennika (NAZWA_SKR, NUMER_DOK, OPIS, KONTO, "
     "FORMAT_KONTA, OD, DO, MIES_KS, NIP i inne), albo stornuje zaksięgowany dokument (dopisuje do dziennika jego kopię z kwotami "
     "ze znakiem przeciwnym), tworzy dokument korekty \"zły dług\" w dzienniku roku daty korekty (z --ulga wierzyciel obniża też "
     "dochód o niezapłaconą należność – ulga na złe długi w podatku dochodowym jest jego wyborem, art. 26i ust. 1 ustawy o PIT; "
     "dłużnik zwiększa dochód o niezapłacony koszt księgi zawsze, bez --ulga, art. 26i ust. 10; z --zaplata: korektę z powrotem po "
     "zapłacie, w miesiącu zapłaty, z zapłat zapisanych od korekty), zapisuje zapłatę dokumentu z jej "
     "datą (bez --data i --kwota wypisuje zapłaty), sumuje przefiltrowany dziennik "
     "(przychód, koszty, dochód albo według kont księgowych), albo wypisuje grupy "
     "możliwych duplikatów dokumentów roku",
     PolecenieDziennik, ZFirma},
    {"wefo",
     "wefo token ustaw|usun --katalog FOLDER | wefo certyfikat dodaj CEL RODZAJ PLIK|usun CEL RODZAJ|lista --katalog FOLDER [--biuro FOLDER] | wefo numer-sprawdz NUMER | "
     "wefo zaloguj [--srodowisko test|demo|prod] --katalog FOLDER < polecenia | wefo stan --katalog FOLDER | "
     "wefo wyslij PLIK.xml ... --katalog FOLDER | wefo upo NUMER-SESJI --katalog FOLDER | "
     "wefo pobierz --od DD.MM.RRRR --do DD.MM.RRRR [--rodzaj zakup|sprzedaz] --katalog FOLDER | wefo czytaj PLIK.xml --katalog FOLDER | "
     "wefo wizualizacja PLIK.xml --katalog FOLDER --pdf PLIK",
     "zapamiętuje (token ze standardowego wejścia) lub usuwa token Wefo, zapisuje i wypisuje certyfikaty (cel: uwierzytelnienie, offline; "
     "rodzaj: crt, key), sprawdza numer Wefo, uwierzytelnia w Wefo (okna uwierzytelniania prowadzone poleceniami okna ze standardowego "
     "wejścia), pokazuje stan sesji, wysyła faktury w sesji interaktywnej, zapisuje UPO faktur sesji, pobiera faktury z Wefo "
     "do folderu danych, wypisuje pola importu otrzymanej faktury FA (2) lub FA (3) i drukuje (--pdf PLIK) wizualizację pliku faktury "
     "FA (1), FA (2) lub FA (3) z kodem weryfikującym QR",
     PolecenieWefo},
    {"faktury-wefo",
     "faktury-wefo lista --katalog FOLDER [--filtr \"Kryterium=wartość\"] [\"Kryterium=wartość\" …] | "
     "faktury-wefo podglad --katalog FOLDER NUMER < polecenia",
     "wypisuje listę okna \"Wysyłanie faktur do Wefo\" ze stanem wysyłki i zaznaczeniem niewysłanych faktur, zawężoną kryteriami "
     "filtru nazwanymi jak w oknie filtru (\"Stan wysyłki=nie wysłane\", \"Symbol dokumentu=FA\", \"Numer faktury=12\", "
     "\"Typ=faktura\", \"Kontrahent=SKRÓT\", \"Przedstawiciel hand.=ABC\", \"Od=01.02.2026\", \"Do=28.02.2026\", "
     "\"Wartość faktury=<=1000,00\"); podglad otwiera okno podglądu faktury Wefo (zapis XML, wysyłka, potwierdzenie, UPO) "
     "prowadzone poleceniami okna ze standardowego wejścia",
     PolecenieFakturyWefo, ZFirma},
    {"ksiega", "ksiega --katalog FOLDER [--rok R] [--miesiac M | --od DD.MM.RRRR --do DD.MM.RRRR] [--sumy|--kompaktowe|--kgw]",
     "wypisuje podatkową księgę przychodów i rozchodów miesiąca lub okresu roku w kolumnach jej listy, albo jej sumy szczegółowe lub "
     "sumy w jednej tabeli; z --kgw zestawienie przychodów i kosztów koła gospodyń wiejskich",
     PolecenieKsiega, ZFirma},
    {"dochod-roczny", "dochod-roczny --katalog FOLDER [--rok R] [--miesiac M] [--drukuj]",
     "wypisuje dochód roczny z podatkowej księgi od stycznia do miesiąca (z --drukuj także go drukuje)", PolecenieDochodRoczny, ZFirma},
    {"ulga-na-zle-dlugi", "ulga-na-zle-dlugi ksiega|ryczalt --katalog FOLDER [--rok R] [--miesiac M | --od DD.MM.RRRR --do DD.MM.RRRR]",
     "wypisuje ulgę na złe długi w podatku dochodowym (ksiega) albo w ewidencji przychodów (ryczalt) za miesiąc lub zakres dat",
     PolecenieUlgaNaZleDlugi},
    {"metoda-kasowa", "metoda-kasowa --katalog FOLDER [--rok R] [--miesiac M | --od DD.MM.RRRR --do DD.MM.RRRR]",
     "wypisuje ewidencję faktur dokumentujących przychody rozliczane metodą kasową, z datami uregulowania należności",
     PolecenieMetodaKasowa, ZFirma},
    {"najem", "najem --katalog FOLDER [--rok R] [--miesiac M | --od DD.MM.RRRR --do DD.MM.RRRR] [--sumy [--drukuj]]",
     "wypisuje ewidencję najmu, podnajmu, dzierżawy miesiąca lub zakresu dat, albo jej sumy od stycznia do miesiąca", PolecenieNajem, ZFirma},
    {"koszty-pojazdow",
     "koszty-pojazdow lista|drukuj|rozlicz|ksieguj --katalog FOLDER [--rok R] [--miesiac M] NUMER_REJ [MIESIĄC] [--udzial 20|75|100] "
     "[--wszystkie] [--dw] [--kontrahent SKRÓT] [--konto K] [--ponownie] [--pdf PLIK]",
     "wypisuje (drukuje) koszty pojazdu zaksięgowane w miesiącu, jego rozliczenie roku (od 2019: koszty razy udział KUP; wcześniej do "
     "limitu z przejazdów, z --pdf drukowane; bez --wszystkie do miesiąca księgowego) albo księguje kwotę miesiąca MIESIĄC (z --dw z dowodem wewnętrznym); "
     "miesiąc już zaksięgowany księguje się ponownie tylko z --ponownie",
     PolecenieKosztyPojazdow},
    {"wyposazenie", "wyposazenie lista|dodaj|edytuj|likwiduj|usun --katalog FOLDER [LP] [\"POLE=WARTOŚĆ\" …]",
     "wypisuje ewidencję wyposażenia albo wprowadza, poprawia, likwiduje lub usuwa jego pozycję (LP: pozycja na liście) tak, jak okna "
     "ewidencji: pola podaje się nazwami z okna, np. \"Nazwa wyposażenia=Biurko\"",
     PolecenieWyposazenie},
    {"rejestr-vat", "rejestr-vat sprzedaz|zakup|wszystkie|sme|oss|ioss|uproszczona --katalog FOLDER [--rok R] [--miesiac M | --kwartal K | --od DD.MM.RRRR --do DD.MM.RRRR] [--sumy] [--aktualizuj-kurs] [--drukuj]",
     "buduje ewidencję VAT sprzedaży, zakupów, obie razem lub SME za miesiąc, kwartał roku księgowego, okres albo cały rok i wypisuje ją z sumami według stawek; "
     "--sumy dodaje sumy według rejestrów i VAT nieodliczony; oss, ioss, uproszczona (i sme z --miesiac lub --kwartal) pokazują listę "
     "ewidencji za kwartał lub miesiąc jak jej okno, z sumami w euro lub narastająco i limitem zwolnienia; --aktualizuj-kurs ustawia w "
     "dokumentach OSS kurs EBC z ostatniego dnia kwartału; --drukuj drukuje listę",
     PolecenieRejestrVat},
    {"korekta-roczna-vat", "korekta-roczna-vat ROK --katalog FOLDER",
     "wylicza udział sprzedaży opodatkowanej roku i roczną korektę podatku naliczonego od środków trwałych i pozostałych nabyć",
     PolecenieKorektaRocznaVat},
    {"pomoc", "pomoc", "pokazuje tę listę (także --help)", polecenieHelp},
};

int polecenieHelp(const WywolanieHosta&, std::ostream& out) {
  out << "Użycie: ksiegowosc POLECENIE [OPCJE]\n\nPolecenia:\n";
  for (const auto& p : kPolecenia) out << "  " << p.skladnia << "\n      " << p.opis << "\n";
  out << "\nOpcje ogólne:\n  --diagnostyka   zapisuje ślad działania na standardowe wyjście błędów\n"
         "  --pdf PLIK      zapisuje wydruki polecenia do pliku PDF (następne obok, z numerem: PLIK-2.pdf)\n"
         "  --maszynowo     kwoty, kursy, udziały i inne liczby z kropką dziesiętną i bez odstępów, daty jako RRRR-MM-DD (dla "
         "skryptów), w tabelach i komunikatach polecenia; komunikaty okien i przepisów, które polecenie przytacza (np. odmowa "
         "zapisu), teksty z danych firmy (np. nazwa konta) oraz wydruki zostają w postaci do czytania\n"
         "\nDaty w opcjach i polach POLE=WARTOŚĆ: DD.MM.RRRR albo RRRR-MM-DD.\n";
  return 0;
}

// The options of a command are those its syntax line names; a command that
// opens a company also takes the period, and every command the general ones.
bool znaOpcje(const Polecenie& p, const std::string& o) {
  if (o == "diagnostyka" || o == "pdf" || o == "maszynowo") return true;
  auto wymienia = [&](const std::string& n) {
    for (size_t i = p.skladnia.find("--" + n); i != std::string::npos; i = p.skladnia.find("--" + n, i + 1)) {
      size_t k = i + 2 + n.size();
      if (k >= p.skladnia.size() || !(std::isalnum(static_cast<unsigned char>(p.skladnia[k])) || p.skladnia[k] == '-')) return true;
    }
    return false;
  };
  if (wymienia(o)) return true;
  return (o == "rok" || o == "miesiac") && wymienia("katalog");
}

// The text a command is given is checked where it comes in, the same on
// every storage: bytes that are no UTF-8 text are refused (a server would
// refuse them with an error of its own, SQLite keep them as they are), and
// on a DBF company so is a character its tables cannot keep, named, never
// stored as "?". A field given as POLE=WARTOŚĆ is named by its field; a file
// named is not stored and not checked.
void sprawdzTeksty(const WywolanieHosta& w) {
  static const std::set<std::string> kSciezki = {"katalog", "biuro", "pdf", "plik", "zrodlo", "postgresql", "schemat"};
  const StronaKodowa strona = w.ma("katalog") ? StronaKodowaFolderu(w.opcja("katalog")) : StronaKodowa::UTF8;
  for (const auto& [o, v] : w.opcje)
    if (!kSciezki.count(o))
      if (std::string m = OdmowaTekstu("Opcja --" + o, v, strona); !m.empty()) throw BladWykonania(m);
  // A line of an invoice or an internal document ("nazwa;ilość;…"): each part named as its column.
  const bool korekta = w.ma("koryguje");
  static const std::vector<std::string> kPozycjaFaktury = {"Nazwa", "Ilość", "J.m.", "Cena", "Stawka", "Cena nabycia"},
                                        kZmianaPozycji = {"Lp", "Ilość po korekcie", "Cena po korekcie"},
                                        kPozycjaDowodu = {"Nazwa", "Ilość", "J.m.", "Cena"};
  const std::vector<std::string>* czesci = w.polecenie == "faktura" ? (korekta ? &kZmianaPozycji : &kPozycjaFaktury)
                                           : w.polecenie == "dowod-wewnetrzny" ? &kPozycjaDowodu
                                                                               : nullptr;
  // A word that is a number of what the command acts on, named as such.
  static const std::map<std::string, std::string> kNumery = {
      {"dokument", "Numer dokumentu"}, {"dokumenty", "Numer dokumentu"}, {"dziennik", "Numer dokumentu"}, {"import", "Numer dokumentu"},
      {"faktura", "Numer faktury"},    {"nota", "Numer noty"},            {"dowod-wewnetrzny", "Numer dowodu"},
      {"przelewy", "Numer przelewu"},  {"podroz", "Numer podróży"},       {"kst", "Symbol"}};
  for (size_t i = 0; i < w.slowa.size(); ++i) {
    const std::string& s = w.slowa[i];
    const size_t r = s.find('=');
    const std::string pole = r == std::string::npos ? std::string() : s.substr(0, r);
    // A record's field by its name (NUMER_DOK), a window's by its caption ("Kontrahent").
    const bool nazwane = !pole.empty() && PoprawnyUtf8(pole) && AllTrim(pole) == pole && pole.find(';') == std::string::npos;
    std::error_code ec;
    if (!nazwane && PoprawnyUtf8(s) && fs::exists(s, ec)) continue;
    std::string m;
    if (nazwane) {
      const bool nazwaPola = pole.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos;
      m = OdmowaTekstu(nazwaPola ? "Pole " + pole : "Pole „" + pole + "”", s.substr(r + 1), strona);
    } else if (czesci && i > 0 && s.find(';') != std::string::npos) {
      const auto c = Podziel(s, ";");
      for (size_t j = 0; j < c.size() && m.empty(); ++j) {
        const std::string nazwa = j < czesci->size() ? "Pole „" + (*czesci)[j] + "”" : "Część nr " + std::to_string(j + 1);
        m = OdmowaTekstu(nazwa + " pozycji nr " + std::to_string(i), c[j], strona);
      }
    } else if (auto it = kNumery.find(w.polecenie); it != kNumery.end() && i > 0) {
      m = OdmowaTekstu(it->second, s, strona);
    } else {
      m = OdmowaTekstu("Wartość nr " + std::to_string(i + 1) + " polecenia", s, strona);
    }
    if (!m.empty()) throw BladWykonania(m);
  }
}

WywolanieHosta parsuj(int argc, const char* const argv[]) {
  WywolanieHosta w;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      w.polecenie = "pomoc";
      continue;
    }
    if (a.rfind("--", 0) == 0 && a.size() > 2) {
      std::string nazwa = a.substr(2), wartosc;
      if (auto p = nazwa.find('='); p != std::string::npos) {
        wartosc = nazwa.substr(p + 1);
        nazwa = nazwa.substr(0, p);
      } else if (std::find(kOpcjeZWartoscia.begin(), kOpcjeZWartoscia.end(), nazwa) != kOpcjeZWartoscia.end()) {
        if (i + 1 >= argc) throw BladWykonania("Opcja --" + nazwa + " wymaga wartości.");
        wartosc = argv[++i];
      }
      w.opcje[nazwa] = wartosc;
      continue;
    }
    if (w.polecenie.empty()) w.polecenie = a;
    else w.slowa.push_back(a);
  }
  return w;
}
}  // namespace

const std::vector<Polecenie>& Polecenia() { return kPolecenia; }

bool ProwadzOkno(Okno& okno, std::istream& in, std::ostream& out, bool zglosZamkniecie) {
  SterownikOkien s;
  std::string linia;
  bool bezBledow = true;
  while (okno.status() == 1 && std::getline(in, linia)) {
    try {
      out << s.polecenie(okno, linia);
    } catch (const BladSterownika& b) {
      out << "Błąd: " << b.pelnyOpis() << "\n";
      bezBledow = false;
    } catch (...) {
      ZglosBladZdarzenia("okno " + okno.title(), std::current_exception());
      bezBledow = false;
    }
  }
  if (okno.status() == 1) {
    if (zglosZamkniecie) out << "Okno „" << okno.title() << "” zamknięto bez zatwierdzenia: na wejściu zabrakło jego kroków.\n";
    okno.anuluj();
  }
  return bezBledow;
}

struct OknaZWejscia::Widok : WidokOkien {
  std::istream& in;
  std::ostream& out;
  WidokOkien* poprzedni = BiezacyWidokOkien();
  bool bezBledow = true;
  Widok(std::istream& i, std::ostream& o) : in(i), out(o) {}
  bool uruchomPetle(Okno& o) override {
    // A window the command opened, closed for want of steps: what it was for
    // did not happen, and the output says why.
    bezBledow = ProwadzOkno(o, in, out, true) && bezBledow;
    return true;
  }
};

OknaZWejscia::OknaZWejscia(std::istream& in, std::ostream& out) : w_(std::make_unique<Widok>(in, out)) { UstawWidokOkien(w_.get()); }
OknaZWejscia::~OknaZWejscia() { UstawWidokOkien(w_->poprzedni); }
bool OknaZWejscia::bezBledow() const { return w_->bezBledow; }

int UruchomHosta(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
  ZarejestrujNowyRok();
  ZarejestrujDaneFirmy();
  const auto wyborFirmy = WyborFirmyHosta();
  try {
    WywolanieHosta w = parsuj(argc, argv);
    if (w.polecenie.empty()) {
      for (const auto& [o, _] : w.opcje)
        if (o != "diagnostyka" && o != "pdf" && o != "maszynowo") {
          err << "Nieznana opcja --" << o << ". Lista poleceń i opcji: ksiegowosc --help\n";
          return 2;
        }
      polecenieHelp(w, out);
      return 2;
    }
    sprawdzTeksty(w);
    Wypis::ustawMaszynowo(w.ma("maszynowo"));
    if (w.ma("diagnostyka")) {
      Diagnostyka::wlacz(true);
      Diagnostyka::ustawUjscie([&err](const std::string& l) { err << l << "\n"; });
    }
    // A command's printouts go to the PDF file given; without one the user is told how to get them.
    struct Wydruki {
      explicit Wydruki(std::shared_ptr<SerwisDrukowania> s) : poprzedni(Druki::serwis()) { Druki::ustawSerwis(std::move(s)); }
      ~Wydruki() { Druki::ustawSerwis(poprzedni); }
      std::shared_ptr<SerwisDrukowania> poprzedni;
    };
    struct BezPliku : SerwisDrukowania {
      std::ostream& out;
      explicit BezPliku(std::ostream& o) : out(o) {}
      void drukuj(const ZadanieDruku& z) override { out << "Wydruk " << z.formularz << " nie został zapisany: podaj --pdf PLIK.\n"; }
    };
    // Counts the printouts that could not be written: the command then ends as failed.
    struct PdfPolecenia : SerwisDrukowania {
      SerwisPdf pdf;
      int nieudane = 0;
      PdfPolecenia(const fs::path& p, std::ostream& out)
          : pdf(p, [&out](const fs::path& plik, int stron) { out << "Zapisano wydruk: " << plik.string() << " (stron: " << stron << ").\n"; }) {}
      void drukuj(const ZadanieDruku& z) override {
        const size_t przed = pdf.pliki.size();
        pdf.drukuj(z);
        if (pdf.pliki.size() == przed) ++nieudane;
      }
    };
    std::shared_ptr<SerwisDrukowania> serwis;
    std::shared_ptr<PdfPolecenia> pdf;
    if (w.ma("pdf")) {
      if (w.opcja("pdf").empty()) throw BladWykonania("Opcja --pdf wymaga nazwy pliku.");
      // Checked before the command does anything: a posting must not go ahead of a printout that cannot be saved.
      const fs::path plik = w.opcja("pdf");
      std::error_code ec;
      const fs::path folder = plik.has_parent_path() ? plik.parent_path() : fs::path(".");
      if (fs::is_directory(plik, ec)) throw BladWykonania("Opcja --pdf wymaga nazwy pliku, a " + plik.string() + " jest folderem.");
      if (!fs::is_directory(folder, ec))
        throw BladWykonania("Nie można zapisać wydruku do pliku " + plik.string() + ": folder " + folder.string() + " nie istnieje.");
      if (::access(folder.c_str(), W_OK) != 0)
        throw BladWykonania("Nie można zapisać wydruku do pliku " + plik.string() + ": brak prawa zapisu w folderze " + folder.string() + ".");
      // Never over any company's data (a database, a table, a year folder's
      // file), nor over another file that is not a PDF: the command line
      // refuses. The company's own are named as the open company's they are about to be.
      if (w.ma("katalog") && JestPlikiemDanychFirmy(plik)) {
        const fs::path firma = fs::weakly_canonical(fs::absolute(w.opcja("katalog")), ec);
        const fs::path folder = fs::weakly_canonical(fs::absolute(plik), ec).parent_path();
        if (folder == firma || folder.parent_path() == firma) throw BladWykonania(KomunikatPlikuBazy(plik));
      }
      SprawdzZastapieniePliku(plik, true);
      pdf = std::make_shared<PdfPolecenia>(plik, out);
      serwis = pdf;
    } else {
      serwis = std::make_shared<BezPliku>(out);
    }
    Wydruki wydruki(serwis);
    for (const auto& p : kPolecenia)
      if (p.nazwa == w.polecenie) {
        // An option the command does not know is refused, not ignored: a
        // mistyped one would silently do something else than asked.
        for (const auto& [o, _] : w.opcje)
          if (!znaOpcje(p, o)) {
            err << "Polecenie " << p.nazwa << " nie ma opcji --" << o << ". Składnia: ksiegowosc " << p.skladnia << "\n";
            return 2;
          }
        const auto firma = p.zFirma ? OtworzFirmeHosta(w) : nullptr;
        const int kod = p.wykonaj(w, out);
        return kod == 0 && pdf && pdf->nieudane > 0 ? 1 : kod;
      }
    err << "Nieznane polecenie: " << w.polecenie << ". Lista poleceń: ksiegowosc --help\n";
    return 2;
  } catch (const BladWykonania& e) {
    // The host's own error lines are masked as the log's are.
    err << Diagnostyka::zamaskuj(e.pelnyOpis()) << "\n";
    return 1;
  } catch (const std::system_error& e) {
    Diagnostyka::raportujBlad(e);
    err << Diagnostyka::zamaskuj(OpisBleduPliku(e)) << "\n";
    return 1;
  } catch (const std::exception& e) {
    // The detail (in a library's English) goes to the trace; the user gets what to do.
    Diagnostyka::raportujBlad(e);
    err << "Polecenie przerwane z powodu błędu programu. Szczegóły pokaże to samo polecenie z opcją --diagnostyka.\n";
    return 1;
  }
}
