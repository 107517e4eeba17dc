// Windows open side by side each read their own rows: with "Wprowadzanie
// dokumentów księgowych" open on an entered purchase, the book and the VAT
// purchase register of the month show and print what the command line gives,
// on each storage a company may keep.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>
#include <optional>
#include <regex>
#include <sstream>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "ksiegi/lists/PlanEwidencjiVat.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "support/NaKazdymMagazynie.h"
#include "support/Polecenie.h"
#include "support/SerwerPostgreSQL.h"

namespace {
namespace fs = std::filesystem;

class OknaObokSiebie : public NaKazdymMagazynie<TestPulpitu> {
 protected:
  // A monthly VAT payer keeping the book in May 2025: two sales and a
  // purchase posted, and a purchase entered and left unposted.
  void firma() {
    const auto k = f_ / "firma";
    std::vector<std::string> nowa = {"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega",
                                     "--vat", "miesiecznie", "--rok", "2025", "--miesiac", "5"};
    for (auto& o : OpcjeMagazynu(GetParam(), baza_)) nowa.push_back(o);
    polecenieHosta(k, nowa);
    polecenieHosta(k, {"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"});
    auto dokument = [&](const std::string& numer, const std::string& dzien, bool sprzedaz, const std::string& netto, const std::string& vat) {
      const std::string kolumna = sprzedaz ? "7" : "10";
      polecenieHosta(k, {"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=" + numer, "DATA=2025-05-" + dzien,
                         std::string("KONTO=") + (sprzedaz ? "700" : "300"), "KSIEGA=" + kolumna, std::string("REJESTR=") + (sprzedaz ? "1" : "5"),
                         "STAWKA=23;" + netto + ";" + vat, "KOLUMNA=" + kolumna + ";" + netto});
    };
    dokument("FV 1/05", "05", true, "1000.00", "230.00");
    dokument("FV 2/05", "06", true, "2500.00", "575.00");
    dokument("FZ 1/05", "07", false, "300.00", "69.00");
    polecenieHosta(k, {"dokument", "ksieguj", "--wszystkie"});
    dokument("Z 9/05", "08", false, "700.00", "161.00");
  }
  // The Qt table the browser is shown in.
  QTableView* tabela(PrzegladarkaBazowa& p) { return qobject_cast<QTableView*>(widok.wejscie(p)); }
  // Each row the view shows, its cells that are not empty joined by one blank.
  static std::vector<std::string> wiersze(QTableView* t) {
    std::vector<std::string> w;
    for (int r = 0; r < t->model()->rowCount(); ++r) {
      std::string l;
      for (int c = 0; c < t->model()->columnCount(); ++c) {
        const std::string s = t->model()->index(r, c).data().toString().simplified().toStdString();
        if (!s.empty()) l += (l.empty() ? "" : " ") + s;
      }
      w.push_back(l);
    }
    return w;
  }
  // The totals the footer shows under the columns, left to right (its "Razem" left out).
  std::vector<std::string> sumy(Okno& o) {
    return SumyStopki(widok, o);
  }
  // The printout the window's "Drukuj" writes.
  std::string drukuj(Okno& o, const fs::path& plik) {
    auto serwis = std::make_shared<SerwisPdf>(plik);
    Druki::ustawSerwis(serwis);
    QTest::mouseClick(Przycisk_(widok.qt(o), "Drukuj"), Qt::LeftButton);
    Druki::ustawSerwis(nullptr);
    EXPECT_EQ(serwis->pliki.size(), 1u) << dialogi.ostatni();
    return wsparcie::tekstPdf(plik);
  }
  // The list refreshes once the next register is being built (its progress window up).
  void odswiezPodczasBudowy(PlanWpisow& lista) {
    auto odswiezono = std::make_shared<bool>(false);
    odswiezenia_.push_back(odswiezono);
    std::weak_ptr<Obiekt> slaba = lista.weak_from_this();
    Gdy([] { return Otwarte<OknoPostepu>() != nullptr; }, [slaba, odswiezono] {
      if (auto l = std::dynamic_pointer_cast<PlanWpisow>(slaba.lock()); l && l->status() == 1) {
        l->Przegladarka_->refreshAll();
        *odswiezono = true;
      }
    });
  }
  std::vector<std::shared_ptr<bool>> odswiezenia_;
  std::string wydrukHosta(const std::vector<std::string>& polecenie, const fs::path& plik) {
    std::vector<std::string> p = polecenie;
    p.insert(p.end(), {"--pdf", plik.string()});
    polecenieHosta(f_ / "firma", p);
    return wsparcie::tekstPdf(plik);
  }
  std::optional<BazaTestowaPostgreSQL> baza_;
};

// The lines of a command's listing that start with one of `poczatki` (blanks
// at the line's start skipped), runs of blanks as one.
std::vector<std::string> linie(const std::string& out, const std::regex& wzor) {
  std::vector<std::string> w;
  std::istringstream s(out);
  for (std::string l; std::getline(s, l);)
    if (std::regex_search(l, wzor)) w.push_back(std::regex_replace(AllTrim(l), std::regex(" {2,}"), " "));
  return w;
}

// A printout's text without its title line (the window names the month, the
// command the dates), runs of blanks as one.
std::string bezTytulu(const std::string& t, const std::string& tytul) {
  std::string w;
  std::istringstream s(t);
  for (std::string l; std::getline(s, l);)
    if (l.find(tytul) == std::string::npos) w += std::regex_replace(l, std::regex(" {2,}"), " ") + "\n";
  return w;
}

// The figures of a line, in order ("1 000,00" is one).
std::vector<std::string> kwoty(const std::string& l) {
  std::vector<std::string> w;
  static const std::regex k("-?\\d{1,3}(?: \\d{3})*,\\d{2}");
  for (std::sregex_iterator i(l.begin(), l.end(), k), e; i != e; ++i) w.push_back(i->str());
  return w;
}

// The list of entered documents stays open on the entered purchase while the
// book and the VAT purchase register of May are opened and printed: both
// show the posted documents only, their totals and printouts those of
// `ksiega` and `rejestr-vat zakup` (before, the book's first row was the
// entered purchase's, and the totals and printouts followed). The company
// made, the two registers built and printed by the command line and by the
// windows: several seconds on each storage.
TEST_P(OknaObokSiebie, KsiegaIRejestrZakupowObokWprowadzanychDokumentow) {
  ASSERT_NO_FATAL_FAILURE(firma());
  const std::string ksiega = polecenieHosta(f_ / "firma", {"ksiega", "--miesiac", "5"});
  const std::string zakupy = polecenieHosta(f_ / "firma", {"rejestr-vat", "zakup", "--miesiac", "5"});
  const std::string drukKsiegi = wydrukHosta({"ksiega", "--miesiac", "5"}, f_ / "ksiega-host.pdf");
  const std::string drukZakupow = wydrukHosta({"rejestr-vat", "zakup", "--miesiac", "5"}, f_ / "zakupy-host.pdf");
  ASSERT_FALSE(HasFailure());
  const std::vector<std::string> wierszeKsiegi = linie(ksiega, std::regex("^ +\\d+ \\d\\d\\.")),
                                 razemKsiegi = linie(ksiega, std::regex("^Razem \\(")),
                                 wierszeZakupow = linie(zakupy, std::regex("^ +\\d+  \\d\\d\\.")),
                                 razemZakupow = linie(zakupy, std::regex("^  Razem "));
  ASSERT_EQ(wierszeKsiegi.size(), 3u) << ksiega;
  ASSERT_EQ(razemKsiegi.size(), 1u) << ksiega;
  ASSERT_EQ(wierszeZakupow.size(), 1u) << zakupy;
  ASSERT_EQ(razemZakupow.size(), 1u) << zakupy;
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));

  auto* wpisy = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(wpisy);
  QWidget* qw = Aktywuj(widok, *wpisy);
  ASSERT_TRUE(qw);
  ASSERT_EQ(wiersze(tabela(*wpisy->Przegladarka_)).size(), 1u);
  EXPECT_NE(wiersze(tabela(*wpisy->Przegladarka_))[0].find("Z 9/05"), std::string::npos);

  // While the book is built under its progress window the list shows its
  // rows afresh, as a list does when it refreshes (its data changed, it got
  // the focus back): it reads them with its own area selected.
  odswiezPodczasBudowy(*wpisy);
  auto* pk = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(pk);
  ASSERT_TRUE(Aktywuj(widok, *pk));
  const std::vector<std::string> wk = wiersze(tabela(*pk->Przegladarka_));
  ASSERT_EQ(wk.size(), wierszeKsiegi.size());
  for (size_t i = 0; i < wk.size(); ++i) EXPECT_EQ(wk[i], wierszeKsiegi[i]) << i;
  EXPECT_EQ(sumy(*pk), kwoty(razemKsiegi[0]));
  EXPECT_EQ(drukuj(*pk, f_ / "ksiega-okno.pdf"), drukKsiegi);

  odswiezPodczasBudowy(*wpisy);
  auto* ez = zMenu<PlanEwidencjiVatZakupow>("Ewidencja VAT zakupów");
  ASSERT_TRUE(ez);
  ASSERT_TRUE(Aktywuj(widok, *ez));
  const std::vector<std::string> wz = wiersze(tabela(*ez->Przegladarka_));
  ASSERT_EQ(wz.size(), wierszeZakupow.size());
  EXPECT_NE(wz[0].find("FZ 1/05"), std::string::npos) << wz[0];
  for (const std::string& kwota : kwoty(wierszeZakupow[0])) EXPECT_NE(wz[0].find(kwota), std::string::npos) << kwota << " w " << wz[0];
  const std::vector<std::string> sz = sumy(*ez);
  for (const std::string& kwota : kwoty(razemZakupow[0]))
    EXPECT_NE(std::find(sz.begin(), sz.end(), kwota), sz.end()) << kwota;
  EXPECT_EQ(bezTytulu(drukuj(*ez, f_ / "zakupy-okno.pdf"), "Ewidencja VAT zakupów"), bezTytulu(drukZakupow, "Ewidencja VAT zakupów"));

  for (const auto& o : odswiezenia_) EXPECT_TRUE(*o);
  ez->anuluj();
  pk->anuluj();
  wpisy->anuluj();
}
NA_TRZECH_MAGAZYNACH(OknaObokSiebie);

}  // namespace
