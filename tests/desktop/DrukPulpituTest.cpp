// The desktop's printouts: the PDF is shown in the viewer or drawn on the printer the user chose.
#include <QPrinter>
#include <fstream>
#include <sstream>

#include "Pulpit.h"
#include "desktop/DrukPulpitu.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/Polecenie.h"

namespace {
// Installs a print service whose choice, preview and printer steps are lambdas, prints the same
// summary once per choice and checks which step received the PDF. The file sent to print is then
// drawn through a QPrinter that writes another PDF, so its pages can be counted without a device.
TEST(DrukPulpitu, PodgladAlboDrukarkaWybranaPrzezUzytkownika) {
  Aplikacja();
  DialogiSkryptowe dialogi;
  auto d = std::make_shared<DrukPulpitu>(nullptr);
  std::vector<std::filesystem::path> pokazane, drukowane;
  DrukPulpitu::Wybor wybor = DrukPulpitu::Wybor::Podglad;
  int stronWydruku = 0;
  // `wybor` is captured by reference, so changing it between calls changes the answer of the
  // service already installed.
  d->wybor = [&](const std::filesystem::path&, int stron) {
    stronWydruku = stron;
    return wybor;
  };
  d->podglad = [&](const std::filesystem::path& p) { pokazane.push_back(p); };
  d->drukarka = [&](const std::filesystem::path& p) { drukowane.push_back(p); };
  Druki::ustawSerwis(d);
  auto zestawienie = [] {
    auto t = Wartosc::tablica({Wartosc(Liczba(1)), Wartosc(Liczba(2)), Wartosc(Liczba(3))});
    DrukujDziennikZestawienie(Wartosc("Dziennik"), t, t, t, t);
  };
  zestawienie();
  wybor = DrukPulpitu::Wybor::Drukuj;
  zestawienie();
  wybor = DrukPulpitu::Wybor::Zamknij;
  zestawienie();
  // Withdrawn before the ASSERTs: a failing one returns at once and would leave a service whose
  // lambdas refer to dead locals.
  Druki::ustawSerwis(nullptr);
  EXPECT_EQ(stronWydruku, 1);
  // Three calls, one path in each list: Zamknij reaches neither step.
  ASSERT_EQ(pokazane.size(), 1u);
  ASSERT_EQ(drukowane.size(), 1u);
  // Each printout has its own file, so printing does not overwrite the PDF being viewed.
  EXPECT_NE(pokazane[0], drukowane[0]);
  EXPECT_NE(wsparcie::tekstPdf(pokazane[0], wsparcie::UkladPdf::Zwykly).find("Zestawienie"), std::string::npos);
  EXPECT_TRUE(dialogi.pokazane().empty());

  // The printer gets every page, drawn from the PDF.
  FolderTymczasowy f;
  QPrinter drukarka(QPrinter::ScreenResolution);
  drukarka.setOutputFormat(QPrinter::PdfFormat);
  drukarka.setOutputFileName(QString::fromStdString((f / "drukarka.pdf").string()));
  ASSERT_TRUE(DrukPulpitu::naDrukarke(drukowane[0], drukarka));
  EXPECT_EQ(wsparcie::stronPdf(f / "drukarka.pdf"), 1);
  EXPECT_FALSE(DrukPulpitu::naDrukarke(f / "nie-ma.pdf", drukarka));
  // Drawn by the printing library, loaded for it.
  std::stringstream mapa;
  // Linux lists the process's mapped files here, so a loaded shared library appears by its path.
  mapa << std::ifstream("/proc/self/maps").rdbuf();
  EXPECT_NE(mapa.str().find("/libPulpitDruk.so"), std::string::npos);
}
}  // namespace
