#include "Import.h"

#include <filesystem>
#include <iostream>
#include <utility>

#include "KomunikatyPolecenia.h"
#include "Ustawienia.h"
#include "Wypis.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/Host.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/SterownikOkien.h"
#include "wefo/KlientWefo.h"
#include "wefo/Wefo.h"
#include "ZamkniecieOkna.h"

namespace {

// The import window, built as the menu builds it and closed when the command ends.
struct OknoImportu {
  std::shared_ptr<PlanImportowania> l = std::make_shared<PlanImportowania>();
  OknoImportu() {
    if (!l->init()) throw BladWykonania("Nie można otworzyć listy dokumentów do importu.");
  }
  ~OknoImportu() { ZamknijOknoPolecenia(l); }
  long ile() { return l->WorkSpace->ileWierszy(); }
};

// Marks the list's rows of the numbers the command names; a number not on the list is an error.
void zaznaczNumery(PlanImportowania& l, const WywolanieHosta& w) {
  auto& p = *l.Przegladarka_;
  for (size_t i = 1; i < w.slowa.size(); ++i) {
    const std::string numer = AllTrim(w.slowa[i]);
    bool jest = false;
    for (long n = 1; n <= p.ileWierszy(); ++n) {
      p.ustawBiezacy(n);
      if (AllTrim(l.WorkSpace->wartoscPola("NUMER_DOK").tekstLub("")) == numer) {
        p.zaznacz(n);
        jest = true;
      }
    }
    if (!jest) throw BladWykonania("Nie ma dokumentu " + numer + " na liście dokumentów do importu.");
  }
}

// Files as if dropped on the list: each to the reader of its kind, one notice of the count.
int plik(const WywolanieHosta& w, std::ostream&) {
  if (w.slowa.size() < 2) throw BladWykonania("Podaj pliki do importu: import plik --katalog FOLDER PLIK ….");
  std::vector<std::string> pliki(w.slowa.begin() + 1, w.slowa.end());
  // Every refusal reaches the console as it comes; any of them (a file not
  // read, an attachment not kept) fails the command, whatever else came in.
  struct Niepowodzenia : DialogiPolecenia {
    Odpowiedz komunikat(Rodzaj r, const std::string& t, const std::string& y) override {
      if (r == Rodzaj::Niepowodzenie) byly = true;
      return DialogiPolecenia::komunikat(r, t, y);
    }
    bool byly = false;
  } niepowodzenia;
  OknoImportu o;
  const long bylo = o.ile();
  o.l->importujZPlikow(pliki);
  return o.ile() > bylo && !niepowodzenia.byly ? 0 : 1;
}

// The list as the window shows it.
int lista(const WywolanieHosta&, std::ostream& out) {
  OknoImportu o;
  auto& p = *o.l->Przegladarka_;
  std::vector<int> kolumny;
  std::string naglowek;
  for (int k = 1; k <= p.colCount(); ++k) {
    auto c = p.getColumn(k);
    if (c->ukryta || c->tytul.empty() || c->tytul == "Uwagi") continue;
    kolumny.push_back(k);
    naglowek += (naglowek.empty() ? "" : " | ") + StrTran(c->tytul, "\r", " ");
  }
  out << o.l->title() << "\n" << naglowek << "\n";
  for (long n = 1; n <= p.ileWierszy(); ++n) {
    std::string l;
    for (int k : kolumny) l += (l.empty() ? "" : " | ") + Wypis::wartosc(p.komorka(n, k));
    out << l << "\n";
  }
  out << "Dokumentów do importu: " << p.ileWierszy() << ".\n";
  return 0;
}

// Rows deleted as the "Usuń" button deletes marked rows, or all as "Wyczyść".
int usun(const WywolanieHosta& w, std::ostream& out) {
  const bool wszystkie = w.ma("wszystkie");
  if (wszystkie == (w.slowa.size() > 1))
    throw BladWykonania("Podaj numery dokumentów albo --wszystkie: import usun --katalog FOLDER NUMER …|--wszystkie.");
  OknoImportu o;
  auto& l = *o.l;
  const long bylo = o.ile();
  KomunikatyPolecenia komunikaty;
  if (wszystkie) {
    if (bylo == 0) throw BladWykonania("Lista dokumentów do importu jest pusta.");
    l.wyczysc();
  } else {
    zaznaczNumery(l, w);
    l.usunZaznaczone();
  }
  const long usuniete = bylo - o.ile();
  if (!komunikaty.ostatni.empty()) {
    if (usuniete > 0) out << "Usunięto z listy dokumentów do importu: " << usuniete << ".\n";
    throw BladWykonania(komunikaty.ostatni);
  }
  out << "Usunięto z listy dokumentów do importu: " << usuniete << ".\n";
  return usuniete > 0 ? 0 : 1;
}
// The portal's documents as "Z portalu" and the "OK" of its range dialog
// stage them; --zrodlo first names the company's portal folder.
int portal(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() > 1) throw BladWykonania("Użyj: import portal --katalog FOLDER [--od DD.MM.RRRR --do DD.MM.RRRR] [--zrodlo FOLDER-PORTALU].");
  if (w.ma("zrodlo")) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(w.opcja("zrodlo"), ec);
    if (ec || !std::filesystem::is_directory(p, ec))
      throw BladWykonania("Folder portalu " + w.opcja("zrodlo") + " nie istnieje albo nie jest folderem.");
    IniFile u;
    u.load(OpcjeWpisu::PlikUstawien());
    u.update("PortalDokumentow", "Katalog", p.lexically_normal().string());
    u.save(OpcjeWpisu::PlikUstawien());
  }
  Data od = DataOpcji(w, "od"), do_ = DataOpcji(w, "do");
  if (od.pusta()) od = Data(RokKsiegowy(), MiesiacKsiegowy(), 1);
  if (do_.pusta()) do_ = Data::ostatniDzienMiesiaca(RokKsiegowy(), MiesiacKsiegowy());
  if (do_ < od) throw BladWykonania("Data --do jest wcześniejsza niż data --od.");
  Klasa* logowanie = Rejestr::instancja().klasa("PortalLogowanie");
  if (!logowanie || !logowanie->wyslij("jestZalogowany").logicznaLub(false))
    throw BladWykonania("Portal dokumentów nie jest skonfigurowany dla tej firmy albo jego folder jest niedostępny. Podaj jego folder: "
                        "import portal --katalog FOLDER --zrodlo FOLDER-PORTALU.");
  OknoImportu o;
  const long bylo = o.ile();
  KomunikatyPolecenia komunikaty;
  o.l->importujPortal(od, do_);
  const long nowe = o.ile() - bylo;
  out << "Dokumentów z portalu dodanych do listy: " << nowe << ". Dokumentów do importu: " << o.ile() << ".\n";
  if (!komunikaty.ostatni.empty()) throw BladWykonania(komunikaty.ostatni);
  return nowe > 0 ? 0 : 1;
}

// The range of a download: the accounting month unless --od and --do say otherwise.
std::pair<Data, Data> zakres(const WywolanieHosta& w) {
  Data od = DataOpcji(w, "od"), do_ = DataOpcji(w, "do");
  if (od.pusta()) od = Data(RokKsiegowy(), MiesiacKsiegowy(), 1);
  if (do_.pusta()) do_ = Data::ostatniDzienMiesiaca(RokKsiegowy(), MiesiacKsiegowy());
  return {od, do_};
}

// "Z Wefo" and the "OK" of its dialog, with the same checks of the range:
// the invoices of the range downloaded from the e-invoice system and staged.
// The sign-in the client may ask for is worked from standard input.
int wefo(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() > 1)
    throw BladWykonania("Użyj: import wefo --katalog FOLDER [--od DD.MM.RRRR --do DD.MM.RRRR] [--rodzaj zakup|sprzedaz] [--ponownie].");
  const std::string rodzaj = Lower(w.opcja("rodzaj", "zakup"));
  if (rodzaj != "zakup" && rodzaj != "sprzedaz")
    throw BladWykonania("Podaj rodzaj faktur: zakup albo sprzedaz, podano: \"" + w.opcja("rodzaj") + "\".");
  const auto [od, do_] = zakres(w);
  if (do_ < od) throw BladWykonania("Wybrano zły zakres dat");
  if (od + 100 < do_) throw BladWykonania("Zbyt szeroki zakres dat.");
  if (!KlientWefo::zadeklarowany()) Wefo::inicjalizujZmienne();
  Wefo::inicjalizuj();
  OknoImportu o;
  const long bylo = o.ile();
  KomunikatyPolecenia komunikaty;
  {
    OknaZWejscia okna(std::cin, out);
    o.l->ImportujZWefo(rodzaj == "zakup" ? "Subject2" : "Subject1", !w.ma("ponownie"), od, do_);
  }
  Wefo::zakoncz(true);
  const long nowe = o.ile() - bylo;
  out << "Faktur z Wefo dodanych do listy: " << nowe << ". Dokumentów do importu: " << o.ile() << ".\n";
  if (!komunikaty.ostatni.empty()) throw BladWykonania(komunikaty.ostatni);
  return nowe > 0 ? 0 : 1;
}

// "Ze sklepu" and the "OK" of its dialog: the invoices of the host's
// e-commerce connector dated within the range.
int sklep(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() > 1) throw BladWykonania("Użyj: import sklep --katalog FOLDER [--od DD.MM.RRRR --do DD.MM.RRRR].");
  const auto [od, do_] = zakres(w);
  if (do_ < od) throw BladWykonania("Data --do jest wcześniejsza niż data --od.");
  OknoImportu o;
  const long bylo = o.ile();
  KomunikatyPolecenia komunikaty;
  // The button's own checks of the connector; its dialog stands for the range given here.
  o.l->importujZSklepu();
  if (auto d = std::exchange(o.l->oknoSklepu, nullptr)) {
    d->destroy();
    o.l->importujECommerce(od, do_);
  } else if (komunikaty.ostatni.empty()) {
    throw BladWykonania("Połączenie ze sklepem internetowym nie jest zalogowane.");
  }
  const long nowe = o.ile() - bylo;
  if (nowe > 0 || komunikaty.ostatni.empty())
    out << "Faktur ze sklepu dodanych do listy: " << nowe << ". Dokumentów do importu: " << o.ile() << ".\n";
  if (!komunikaty.ostatni.empty()) throw BladWykonania(komunikaty.ostatni);
  return nowe > 0 ? 0 : 1;
}

// The missing-partner question of a run, asked on the console as its
// window asks it: the question, then its buttons by number; the answer is a
// button's number or caption. --kontrahenci gives one answer to every such
// question of the run. Without an answer (the input ended) the document is
// passed over and stays on the list, named in the command's answer.
struct PytanieOKontrahencie : WidokOkien {
  PytanieOKontrahencie(std::istream& we, std::ostream& wy, std::string odp)
      : in(we), out(wy), odpowiedz(std::move(odp)), poprzedni(BiezacyWidokOkien()) {
    UstawWidokOkien(this);
  }
  ~PytanieOKontrahencie() override { UstawWidokOkien(poprzedni); }
  bool uruchomPetle(Okno& okno) override {
    Kontrolka* pomin = ZnajdzKontrolke(okno, "Pomiń dokument");
    if (!pomin) return poprzedni && poprzedni->uruchomPetle(okno);
    std::string pytanie;
    std::vector<Kontrolka*> przyciski;
    DlaKazdej(okno, [&](Kontrolka& k) {
      if (dynamic_cast<Napis*>(&k)) pytanie += (pytanie.empty() ? "" : "\n") + k.napis();
      else if (dynamic_cast<Przycisk*>(&k) && k.isEnabled() && k.isVisible()) przyciski.push_back(&k);
    });
    Kontrolka* wybrany = nullptr;
    if (!odpowiedz.empty()) {
      wybrany = ZnajdzKontrolke(okno, odpowiedz);
    } else {
      out << pytanie << "\n";
      for (size_t i = 0; i < przyciski.size(); ++i) out << "  " << i + 1 << " – " << przyciski[i]->napis() << "\n";
      std::string linia;
      while (!wybrany) {
        out << "Odpowiedź [1-" << przyciski.size() << "]: " << std::flush;
        if (!std::getline(in, linia)) {
          out << "\n";
          break;
        }
        const std::string t = AllTrim(linia);
        for (size_t i = 0; i < przyciski.size(); ++i)
          if (t == std::to_string(i + 1) || RownyBezWielkosci(t, przyciski[i]->napis())) wybrany = przyciski[i];
        if (!wybrany) out << "Nie ma odpowiedzi \"" << t << "\".\n";
      }
    }
    if (!wybrany || wybrany == pomin) {
      const std::string pierwsza = pytanie.substr(0, pytanie.find('\n'));
      pominiete.push_back(pierwsza);
      wybrany = pomin;
    }
    SterownikOkien().nacisnij(*wybrany);
    return true;
  }
  std::istream& in;
  std::ostream& out;
  std::string odpowiedz;
  WidokOkien* poprzedni;
  std::vector<std::string> pominiete;
};

// The buttons --kontrahenci stands for.
std::string odpowiedzKontrahenci(const WywolanieHosta& w) {
  if (!w.ma("kontrahenci")) return "";
  const std::string o = Lower(AllTrim(w.opcja("kontrahenci")));
  if (o == "dodaj") return "Tak, dodaj wszystkich automatycznie";
  if (o == "incydentalni") return "Tak, dodaj jako incydentalnych";
  if (o == "pomin") return "Pomiń dokument";
  throw BladWykonania("Opcja --kontrahenci przyjmuje wartość dodaj, incydentalni albo pomin, podano: \"" + w.opcja("kontrahenci") + "\".");
}

// "Wprowadź": all rows, or the rows of the numbers given as marked rows.
// A row that needs the entry editor or the partner card on screen gets the
// user's OK as the command's own; one the editor refuses is cancelled.
int wprowadz(const WywolanieHosta& w, std::ostream& out) {
  const bool wszystkie = w.ma("wszystkie");
  if (wszystkie == (w.slowa.size() > 1))
    throw BladWykonania("Podaj numery dokumentów albo --wszystkie: import wprowadz --katalog FOLDER NUMER …|--wszystkie.");
  const std::string odpowiedz = odpowiedzKontrahenci(w);
  OknoImportu o;
  auto& l = *o.l;
  const long bylo = o.ile();
  if (bylo == 0) throw BladWykonania("Lista dokumentów do importu jest pusta.");
  if (odpowiedz == "Tak, dodaj jako incydentalnych" && KartotekaKontrahentowSpecjalnych::pobierz("Kontrahent incydentalny", true).empty())
    throw BladWykonania("Firma nie ma kontrahenta incydentalnego. Wskaż go: kontrahent-specjalny --katalog FOLDER --cel \"Kontrahent "
                        "incydentalny\" --nazwa SKRÓT.");
  if (!wszystkie) zaznaczNumery(l, w);
  PytanieOKontrahencie widok(std::cin, out, odpowiedz);
  SterownikOkien s;
  if (wszystkie) l.wprowadzWszystkie();
  else l.wprowadzZaznaczone();
  while (auto okno = l.oknoWstrzymania()) {
    s.zatwierdz(*okno);
    if (okno->status() == 1) s.anuluj(*okno);
  }
  const long wprowadzone = bylo - o.ile();
  for (const auto& t : widok.pominiete) out << "Pominięto: " << t << "\n";
  out << "Wprowadzono dokumentów: " << wprowadzone << ". Dokumentów do importu: " << o.ile() << ".\n";
  return wprowadzone > 0 ? 0 : 1;
}
}  // namespace

int PolecenieImport(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "plik") return plik(w, out);
  if (co == "lista") return lista(w, out);
  if (co == "usun") return usun(w, out);
  if (co == "portal") return portal(w, out);
  if (co == "wprowadz") return wprowadz(w, out);
  if (co == "wefo") return wefo(w, out);
  if (co == "sklep") return sklep(w, out);
  throw BladWykonania("Użyj: import plik|lista|usun|portal|wprowadz|wefo|sklep --katalog FOLDER ….");
}
