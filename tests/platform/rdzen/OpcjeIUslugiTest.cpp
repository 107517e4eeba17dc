/*
 * Tests the services around the windows: an options page stored in an INI file, a decision matrix
 * read from a rules file, attachment folders, the cache and remembered window positions. Files are
 * kept in a temporary folder of the test that needs them, and what was written is read back
 * through a second object or straight from disk. Some tests also change state shared by the whole
 * process, namely the accounting period, the clock, the registered view and an environment
 * variable. The clock, the view and the variable are put back at the end, so that later tests do
 * not inherit them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/runtime/Zegar.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/ZegarTestowy.h"

namespace {
// A page of two settings kept in an INI file.
class OpcjeTestowe : public OpcjeCustom {
 public:
  OpcjeTestowe(Kontrolka* rodzic, std::filesystem::path plik) : OpcjeCustom(rodzic), plik_(std::move(plik)) {}
  // Three rows are placed by tworzPola: the heading, the checkbox and the text.
  int Count() const override { return 3; }
  // Works down the page through y, which is passed by reference: header returns the height for the
  // next row, each field then takes 30, and the caller is left with the first free height.
  void tworzPola(int& y) override {
    y = header(y, "Importowanie");
    sprawdzaj = Nowy<PoleZaznaczenia>(this, Punkt{10, y}, "Sprawdzaj zawsze NIP kontrahenta");
    sprawdzaj->create();
    y -= 30;
    opis = Nowy<PoleTekstowe>(this, Punkt{200, y}, Rozmiar{200, 20}, 60);
    opis->etykieta = "Opis domyślny";
    opis->create();
    y -= 30;
  }
  // A missing SprawdzajNIP is not "1", so the box is read as unticked. Filling the fields from
  // here must not count as a user's change; the test expects zmian to stay 0.
  void wczytaj() override {
    IniFile ini(plik_);
    ini.load();
    sprawdzaj->UstawDana(Wartosc(ini.get("ImportowanieDokumentow", "SprawdzajNIP") == "1"));
    opis->UstawDana(Wartosc(ini.get("ImportowanieDokumentow", "OpisDomyslny")));
  }
  void poZmianie() override { ++zmian; }
  // Asked before saving. On refusal it moves the focus to the description, so the user lands where
  // the correction is needed.
  bool poprawnie() override {
    if (AllTrim(opis->PobierzDana().tekst()).empty()) {
      Niepowodzenie("Opis domyślny nie może być pusty.");
      opis->setInputFocus();
      return false;
    }
    return true;
  }
  bool zapisz() override {
    // Stands for a save that fails: the file is left as it was and the dialog has to stay open.
    if (odmowZapisu) return false;
    IniFile ini(plik_);
    // The file is read before it is changed, so entries this page knows nothing about are still
    // there when it is written back.
    ini.load();
    ini.update("ImportowanieDokumentow", "SprawdzajNIP", sprawdzaj->PobierzDana().logiczna() ? "1" : "0");
    ini.update("ImportowanieDokumentow", "OpisDomyslny", opis->PobierzDana().tekst());
    ini.save();
    return true;
  }
  std::shared_ptr<PoleZaznaczenia> sprawdzaj;
  bool odmowZapisu = false;
  std::shared_ptr<PoleTekstowe> opis;
  int zmian = 0;

 private:
  std::filesystem::path plik_;
};

TEST(OpcjeCustom, StronaOpcjiWTaSamaStroneIZPowrotem) {
  FolderTymczasowy f;
  DialogiSkryptowe dialogi;
  SterownikOkien s;
  auto plik = f / "Ustawienia.ini";
  {
    IniFile ini(plik);
    ini.update("ImportowanieDokumentow", "OpisDomyslny", "Zakup towarów");
    ini.save();
  }
  auto okno = std::make_shared<OknoOpcji>(nullptr, "Opcje importu");
  // The page receives its parent from the window and the path from this call. Its fields can be
  // used only after przygotuj(), which creates and fills them.
  auto strona = okno->ustawStrone<OpcjeTestowe>(plik);
  okno->przygotuj();
  EXPECT_EQ(strona->Scope(), "FIRMA");
  EXPECT_EQ(strona->opis->PobierzDana(), Wartosc("Zakup towarów"));
  EXPECT_EQ(strona->sprawdzaj->PobierzDana(), Wartosc(false));
  EXPECT_EQ(strona->zmian, 0);  // reading the settings is not a change
  // Rows 30 apart, from the top of the page down.
  EXPECT_EQ(strona->sprawdzaj->pozycja().y - strona->opis->pozycja().y, 30);

  s.zaznacz(*strona->sprawdzaj);
  s.wpisz(*strona->opis, "");
  // One tick and one cleared text make two changes.
  EXPECT_EQ(strona->zmian, 2);
  s.zatwierdz(*okno);  // refused: the page is not correct
  EXPECT_EQ(okno->status(), 1);
  EXPECT_EQ(dialogi.ostatni(), "Opis domyślny nie może być pusty.");
  EXPECT_EQ(okno->fokus(), strona->opis.get());
  s.wpisz(*strona->opis, "Usługi księgowe");
  // Not saved: the dialog stays open with the page as typed.
  strona->odmowZapisu = true;
  s.zatwierdz(*okno);
  EXPECT_EQ(okno->status(), 1);
  EXPECT_EQ(strona->opis->PobierzDana(), Wartosc("Usługi księgowe"));
  EXPECT_EQ(strona->sprawdzaj->PobierzDana(), Wartosc(true));
  strona->odmowZapisu = false;
  s.zatwierdz(*okno);
  EXPECT_EQ(okno->status(), 0);
  EXPECT_TRUE(okno->rezultat());

  auto drugie = std::make_shared<OknoOpcji>(nullptr, "Opcje importu");
  auto druga = drugie->ustawStrone<OpcjeTestowe>(plik);
  // A new dialog over the same file: the values it shows can only have come from what the first
  // one wrote.
  drugie->przygotuj();
  EXPECT_EQ(druga->sprawdzaj->PobierzDana(), Wartosc(true));
  EXPECT_EQ(druga->opis->PobierzDana(), Wartosc("Usługi księgowe"));
  // Cancelling saves nothing.
  s.wpisz(*druga->opis, "Inny opis");
  s.anuluj(*drugie);
  IniFile ini(plik);
  ini.load();
  EXPECT_EQ(ini.get("ImportowanieDokumentow", "OpisDomyslny"), "Usługi księgowe");
}

TEST(DecisionMatrix, RegulyZPlikuDanych) {
  FolderTymczasowy f;
  // Every gdy line of a rule must hold before its wymaga lines apply; w tests for membership in a
  // list, and a doubled quote inside a text stands for one quote. The stream is a temporary,
  // closed at the end of this statement, so the file is complete before it is loaded.
  std::ofstream(f / "JPK_V7M_3.text") << "# test\n"
                                         "zmienna WSP_SPVAT = 0\n"
                                         "regula\n"
                                         "  gdy REJESTR = 1\n"
                                         "  wymaga JPK_SPRZ \"Dokument w ewidencji sprzedaży\"\n"
                                         "koniec\n"
                                         "regula\n"
                                         "  gdy REJESTR = 1\n"
                                         "  gdy TYP_FAKT w 0, 5\n"
                                         "  wymaga NETTO22 \"Sprzedaż krajowa\"\n"
                                         "  wymaga VAT22 \"Podatek należny\"\n"
                                         "koniec\n"
                                         "regula\n"
                                         "  gdy REJESTR >= 2\n"
                                         "  gdy DATA_OTRZ >= 2026-02-01\n"
                                         "  wymaga JPK_ZAK \"Zakup od lutego 2026\"\n"
                                         "  wymaga NETTO22 \"Zakup \"\"krajowy\"\"\"\n"
                                         "koniec\n"
                                         "regula\n"
                                         "  gdy UDZIAL > WSP_SPVAT\n"
                                         "  wymaga NETTO22 \"Sprzedaż krajowa\"\n"
                                         "koniec\n";
  auto dm = KlasaONazwie("DecisionMatrix").nowy();
  EXPECT_EQ(dm->wyslij("load", std::vector<Wartosc>{Wartosc((f / "JPK_V7M_3.text").string()), Wartosc(true)}), Wartosc(true));
  // A message with a leading underscore sets a member, one without it reads the member. With a
  // default of 0, a set of facts lacking UDZIAL compares 0 > 0 and leaves the last rule silent.
  dm->wyslij("_defaultValue", std::vector<Wartosc>{Wartosc(Liczba(0))});
  // Facts are an array of name and value pairs.
  auto fakty = [](int rejestr, int typ, Data d) {
    return Wartosc::tablica({Wartosc::tablica({Wartosc("TYP_FAKT"), Wartosc(typ)}),
                             Wartosc::tablica({Wartosc("REJESTR"), Wartosc(rejestr)}),
                             Wartosc::tablica({Wartosc("DATA_OTRZ"), Wartosc(d)})});
  };
  auto pyt = [&](Wartosc f) { return dm->wyslij("whatIsRequired", std::vector<Wartosc>{f}).opis(); };
  // Register 1 with type 5 meets the first two rules, so their three requirements come out in file
  // order.
  EXPECT_EQ(pyt(fakty(1, 5, Data())),
            "{{\"JPK_SPRZ\", {\"Dokument w ewidencji sprzedaży\"}}, {\"NETTO22\", {\"Sprzedaż krajowa\"}}, "
            "{\"VAT22\", {\"Podatek należny\"}}}");
  // Type 7 is not in the list 0, 5, so only the first rule is left.
  EXPECT_EQ(pyt(fakty(1, 7, Data())), "{{\"JPK_SPRZ\", {\"Dokument w ewidencji sprzedaży\"}}}");
  // The limit itself counts: 2026-02-01 passes >=, while the day before, checked next, does not.
  EXPECT_EQ(pyt(fakty(2, 0, Data(2026, 2, 1))), "{{\"JPK_ZAK\", {\"Zakup od lutego 2026\"}}, {\"NETTO22\", {\"Zakup \"krajowy\"\"}}}");
  EXPECT_EQ(pyt(fakty(2, 0, Data(2026, 1, 31))), "{}");
  EXPECT_EQ(pyt(fakty(2, 0, Data())), "{}");  // an empty date is before any date
  // A variable set from code; a missing fact takes defaultValue (0 here).
  auto zUdzialem = Wartosc::tablica({Wartosc::tablica({Wartosc("UDZIAL"), Wartosc(Liczba::z("0.4"))})});
  // 0.4 > 0 holds. REJESTR is missing and becomes 0, so none of the register rules joins in.
  EXPECT_EQ(pyt(zUdzialem), "{{\"NETTO22\", {\"Sprzedaż krajowa\"}}}");
  // Raising the variable to 1 turns the same facts into 0.4 > 1, which fails. It is then read back
  // in small letters, so case does not matter in its name.
  dm->wyslij("_WSP_SPVAT", std::vector<Wartosc>{Wartosc(Liczba(1))});
  EXPECT_EQ(pyt(zUdzialem), "{}");
  EXPECT_EQ(dm->wyslij("wsp_spvat"), Wartosc(Liczba(1)));
  // Only the variables the file declares are members of the matrix.
  EXPECT_THROW(dm->wyslij("_UDZIAL", std::vector<Wartosc>{Wartosc(Liczba(1))}), BladKlasy);

  // Only data: anything looking like code, or broken, refuses the file.
  DecisionMatrix m;
  // In turn: a code block as a value, a text without its closing quote, a rule without koniec, an
  // unknown word, and a list without a comma. Each must leave no rules behind, not even those read
  // before the error.
  for (const char* zly : {"regula\n gdy A = {|| KasujWszystko()}\nkoniec\n", "regula\n wymaga X \"bez konca\n",
                          "regula\n gdy A = 1\n", "wykonaj cos\n", "regula\n gdy A w 1 2\nkoniec\n"}) {
    EXPECT_FALSE(m.loadText(zly)) << zly;
    EXPECT_EQ(m.ileRegul(), 0u);
  }
  EXPECT_FALSE(m.load(f / "brak.text", true));
  std::filesystem::create_directories(f / "Jpk");
  std::filesystem::copy_file(f / "JPK_V7M_3.text", f / "Jpk" / "JPK_V7M_3.text");
  // A path written with backslashes has to find the same file as one with slashes.
  EXPECT_TRUE(m.load(f.sciezka().string() + "\\Jpk\\JPK_V7M_3.text", true));
  EXPECT_EQ(m.ileRegul(), 4u);
  // With false as the second argument the unknown line is passed over and the rule around it still
  // works. B has no description, so its list of reasons is empty.
  EXPECT_TRUE(m.loadText("regula\n gdy A = 1\n cos nieznanego\n wymaga B\nkoniec\n", false));
  EXPECT_EQ(m.whatIsRequired(Wartosc::tablica({Wartosc::tablica({Wartosc("A"), Wartosc(1)})})).opis(), "{{\"B\", {}}}");
}

TEST(OknoZZalacznikami, IdentyfikatorNigdyNieWychodziPozaKatalog) {
  FolderTymczasowy f;
  Host().ustawKatalogKorzenia(f.sciezka());
  Host().ustawOkres(2026, 3);
  std::ofstream(f / "faktura.pdf") << "%PDF-1.4";
  std::ofstream(f / "skan.jpg") << "jpg";
  // weakly_canonical also accepts a path whose last parts do not exist yet, as is the case here
  // before the first attachment is added.
  const auto korzen = std::filesystem::weakly_canonical(f / "2026" / "Zalaczniki");
  std::string id;
  OknoZZalacznikami z;
  // The block captures id by reference and is asked again for each operation, so assigning to id
  // is enough to switch z to another document.
  z.dodajZalaczniki(nullptr, Wartosc(), "Dokument ksiegowy", true, UtworzBlok([&](Argumenty) { return Wartosc(id); }));
  // The length 3 is needed for the text with a zero character; without it the string would end
  // after "a". The list also has climbing paths, a reserved device name, an absolute path and a
  // name of 300 characters.
  for (std::string zly : {std::string("../../etc/passwd"), std::string("FV/1/2026-7"), std::string("..\\..\\x"),
                          std::string("CON"), std::string("a\0b", 3), std::string(".."), std::string(300, 'x'),
                          std::string("/bezwzgledna")}) {
    id = zly;
    auto k = std::filesystem::weakly_canonical(z.katalogZalacznikow());
    auto wzgl = k.lexically_relative(korzen);
    // lexically_relative gives an empty path when it cannot relate the two, so this must be
    // checked before the parts are counted.
    EXPECT_FALSE(wzgl.empty()) << zly;
    EXPECT_EQ(std::distance(wzgl.begin(), wzgl.end()), 2) << zly << " -> " << k;  // kind / identifier
    for (auto& cz : wzgl) EXPECT_NE(cz.string(), "..") << zly;
    EXPECT_TRUE(z.dodajZalacznik(f / "faktura.pdf")) << zly;
    EXPECT_TRUE(std::filesystem::exists(k / "faktura.pdf")) << zly;
  }
  EXPECT_NE(OknoZZalacznikami::zakoduj("CON"), "CON");
  // An identifier that already looks encoded must not share a folder with the one it resembles, or
  // two documents would mix their attachments.
  EXPECT_NE(OknoZZalacznikami::zakoduj("a/b"), OknoZZalacznikami::zakoduj("a%2Fb"));
  EXPECT_FALSE(std::filesystem::exists(f / "etc"));

  id = "FV 12/2026-abc";
  EXPECT_FALSE(z.saZalaczniki());
  EXPECT_EQ(z.ZalacznikPDF(), "");
  EXPECT_TRUE(z.dodajZalacznik(f / "faktura.pdf"));
  EXPECT_TRUE(z.dodajZalacznik(f / "skan.jpg"));
  // The source file does not exist, so nothing can be attached.
  EXPECT_FALSE(z.dodajZalacznik(f / "brak.pdf"));
  EXPECT_TRUE(z.saZalaczniki());
  EXPECT_EQ(std::filesystem::path(z.ZalacznikPDF()).filename(), "faktura.pdf");
  EXPECT_EQ(std::filesystem::path(z.zalacznikObraz()).filename(), "skan.jpg");
  struct Widok : WidokOkien {
    std::vector<std::filesystem::path> pokazane;
    void pokazPlik(const std::string& p) override { pokazane.push_back(std::filesystem::path(p).filename()); }
  } widok;
  // The view is registered for the whole process and widok is a local object, so the registration
  // is cleared as soon as the call is over.
  UstawWidokOkien(&widok);
  z.pokazZalacznik();
  UstawWidokOkien(nullptr);
  // Both a PDF and a picture are attached, but only the PDF is shown.
  EXPECT_EQ(widok.pokazane, (std::vector<std::filesystem::path>{"faktura.pdf"}));

  // A changed document number moves the attachments; a taken target refuses.
  id = "FV 13/2026-abc";
  EXPECT_TRUE(z.zmianaIdentyfikatora("FV 12/2026-abc"));
  EXPECT_TRUE(z.saZalaczniki());
  EXPECT_FALSE(OknoZZalacznikami::czyIstniejaZalaczniki("Dokument ksiegowy", true, "FV 12/2026-abc"));
  // The loop above left faktura.pdf under this identifier, so the target is taken and the
  // attachments must stay under FV 13.
  id = "../../etc/passwd";
  EXPECT_FALSE(z.zmianaIdentyfikatora("FV 13/2026-abc"));
  EXPECT_TRUE(OknoZZalacznikami::czyIstniejaZalaczniki("Dokument ksiegowy", true, "FV 13/2026-abc"));
  // Kept per year: another accounting year does not see them.
  Host().ustawOkres(2025, 12);
  EXPECT_FALSE(OknoZZalacznikami::czyIstniejaZalaczniki("Dokument ksiegowy", true, "FV 13/2026-abc"));
  Host().ustawOkres(2026, 3);
  EXPECT_TRUE(OknoZZalacznikami::usunWszystkieZalaczniki("Dokument ksiegowy", true, "FV 13/2026-abc"));
  EXPECT_FALSE(OknoZZalacznikami::czyIstniejaZalaczniki("Dokument ksiegowy", true, "FV 13/2026-abc"));
  // An empty identifier names no document. It is refused, and the next line checks that the folder
  // above all kinds is still there.
  EXPECT_FALSE(OknoZZalacznikami::usunWszystkieZalaczniki("Dokument ksiegowy", true, ""));
  EXPECT_TRUE(std::filesystem::exists(f / "2026" / "Zalaczniki"));

  // A kind not kept per year (fixed assets) lives in the company folder itself.
  OknoZZalacznikami srodek;
  srodek.dodajZalaczniki(nullptr, Wartosc(), "Srodek trwaly", false, UtworzBlok([](Argumenty) { return Wartosc("ST/7"); }));
  EXPECT_TRUE(srodek.dodajZalacznik(f / "skan.jpg"));
  EXPECT_TRUE(std::filesystem::exists(f / "Zalaczniki" / OknoZZalacznikami::zakoduj("Srodek trwaly") /
                                      OknoZZalacznikami::zakoduj("ST/7") / "skan.jpg"));
  // Changing the year must make no difference to a kind kept outside the yearly folders.
  Host().ustawOkres(2025, 1);
  EXPECT_TRUE(OknoZZalacznikami::czyIstniejaZalaczniki("Srodek trwaly", false, "ST/7"));
  Host().ustawOkres(2026, 3);
}

TEST(Uslugi, CacheIUstawieniaOkna) {
  Cache c;
  int liczono = 0;
  auto blok = UtworzBlok([&](Argumenty) { ++liczono; return Wartosc(42); });
  EXPECT_EQ(c.pobierz("a", blok), Wartosc(42));
  EXPECT_EQ(c.pobierz("a", blok), Wartosc(42));
  // The second lookup was answered from the cache, so the block ran only once.
  EXPECT_EQ(liczono, 1);
  c.wyczysc();
  EXPECT_FALSE(c.istnieje("a"));

  FolderTymczasowy f;
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 200}, "Lista");
  UstawieniaOkna u(f / "Okna.ini", "Lista");
  // Nothing has been saved under this name yet, so there is nothing to apply.
  EXPECT_FALSE(u.wczytaj(*okno));
  okno->setPos({40, 50});
  okno->setSize({640, 480});
  u.zapisz(*okno);
  auto drugie = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 200}, "Lista");
  EXPECT_TRUE(u.wczytaj(*drugie));
  EXPECT_EQ(drugie->currentSize(), (Rozmiar{640, 480}));
  EXPECT_EQ(drugie->pozycja(), (Punkt{40, 50}));
}

// A cache made with a lifetime forgets a value that many seconds after it
// was kept, by the program's clock; a failed lookup keeps nothing.
TEST(Uslugi, CacheZywotnoscWpisow) {
  // The lifetime of 10800 seconds is three hours, so a value kept at 23:00:00 runs out at 02:00:00
  // the next day. One second earlier it is still returned; at the exact moment it is gone. The
  // span crosses midnight on purpose, so the date has to count as well as the time.
  UstawZegar(Data(2025, 3, 10), "23:00:00");
  auto c = ObliczTekst("CACHE():new(10800)");
  auto wyslij = [&](const char* m, std::vector<Wartosc> a) { return c.obiekt()->wyslij(m, a); };
  EXPECT_EQ(wyslij("setItem", {Wartosc("EUR2025-03-10"), Wartosc(Liczba::z("4.1723"))}).liczba(), Liczba::z("4.1723"));
  UstawZegar(Data(2025, 3, 11), "01:59:59");
  EXPECT_EQ(wyslij("getItem", {Wartosc("EUR2025-03-10")}).liczba(), Liczba::z("4.1723"));
  UstawZegar(Data(2025, 3, 11), "02:00:00");
  EXPECT_TRUE(wyslij("getItem", {Wartosc("EUR2025-03-10")}).nil());
  // A key that was never stored gives nil, just like one that ran out.
  EXPECT_TRUE(wyslij("getItem", {Wartosc("USD2025-03-10")}).nil());
  // Without a lifetime a value stays until it is cleared.
  Cache wieczny;
  wieczny.ustaw("a", Wartosc(1));
  UstawZegar(Data(2030, 1, 1));
  EXPECT_EQ(wieczny.pobierz("a"), Wartosc(1));
  // The test clock applies to the whole process and has to be put back for the tests that follow.
  PrzywrocZegar();
}

// A window kept under a key in the user's own file comes back under that key only.
TEST(Uslugi, UstawieniaOknaUzytkownikaPoKluczu) {
  FolderTymczasowy f;
  const char* dawny = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv runs, since the pointer from getenv may not stay valid afterwards. From
  // then on dawny only tells whether the variable was set.
  std::string zapamietany = dawny ? dawny : "";
  setenv("XDG_CONFIG_HOME", (f / "konfiguracja").c_str(), 1);
  EXPECT_EQ(UstawieniaOkna::plikUzytkownika(), f / "konfiguracja" / "Ksiegowosc" / "okna.ini");
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 200}, "Sumy");
  okno->setPos({15, 25});
  okno->setSize({700, 420});
  ObliczTekst("USTAWIENIAOKNA()");
  // The arguments are the window and the key it is kept under; reading back uses the same order.
  const Wartosc z[] = {Wartosc(ObiektPtr(okno)), Wartosc("EwidencjaPrzychodowSumy")};
  KlasaONazwie("UstawieniaOkna").wyslij("zapisz", z);
  auto drugie = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 200}, "Sumy");
  const Wartosc o[] = {Wartosc(ObiektPtr(drugie)), Wartosc("EwidencjaPrzychodowSumy")};
  EXPECT_TRUE(KlasaONazwie("UstawieniaOkna").wyslij("odczytaj", o).logiczna());
  EXPECT_EQ(drugie->currentSize(), (Rozmiar{700, 420}));
  EXPECT_EQ(drugie->pozycja(), (Punkt{15, 25}));
  auto trzecie = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 200}, "Inne");
  EXPECT_FALSE(UstawieniaOkna::odczytaj(*trzecie, "InneOkno"));
  // Nothing is stored under this key, so the window keeps the size it was made with.
  EXPECT_EQ(trzecie->currentSize(), (Rozmiar{300, 200}));
  // A variable that did not exist before is removed, not left behind as an empty one.
  if (dawny) setenv("XDG_CONFIG_HOME", zapamietany.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}
}  // namespace
