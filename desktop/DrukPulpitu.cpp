#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "DialogiQt.h"
#include "DrukPulpitu.h"
#include "SilnikDrukuPulpitu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/runtime/BledySystemu.h"
#include "platform/runtime/ZapisPliku.h"
#include "platform/vuvaroza/DaneFirmy.h"

DrukPulpitu::DrukPulpitu(QWidget* rodzic) : rodzic_(rodzic) {
  wybor = [this](const std::filesystem::path& p, int stron) {
    // Over the window that asked for it: the main window would come over a maximised list.
    QMessageBox m(DialogiQt::oknoPytajace(rodzic_));
    m.setWindowTitle(QStringLiteral("Wydruk"));
    m.setText(QStringLiteral("Wydruk jest gotowy (stron: %1).").arg(stron));
    m.setInformativeText(QString::fromStdString(p.string()));
    // P, D and Z answer (with Alt or alone, as a message box takes its letters); Esc closes.
    auto* podglad = m.addButton(QStringLiteral("&Podgląd"), QMessageBox::AcceptRole);
    auto* drukuj = m.addButton(QStringLiteral("&Drukuj…"), QMessageBox::ActionRole);
    auto* zamknij = m.addButton(QStringLiteral("&Zamknij"), QMessageBox::RejectRole);
    m.setDefaultButton(podglad);
    m.setEscapeButton(zamknij);
    DialogiQt::wykonaj(m);
    if (m.clickedButton() == podglad) return Wybor::Podglad;
    if (m.clickedButton() == drukuj) return Wybor::Drukuj;
    return Wybor::Zamknij;
  };
  podglad = [](const std::filesystem::path& p) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(p.string()))))
      Niepowodzenie("Nie udało się otworzyć wydruku w przeglądarce plików PDF. Plik jest zapisany w " + p.string() + ".");
  };
  drukarka = [this](const std::filesystem::path& p) {
    SilnikDrukuPulpitu::DoPliku plik;
    // The dialog's "print to file" is a file the program writes as any other: never over a company's data.
    plik.wolno = [](const std::filesystem::path& cel) {
      std::error_code ec;
      const std::string o = cel.empty()                           ? "Podaj nazwę pliku, do którego ma trafić wydruk."
                            : std::filesystem::is_directory(cel, ec) ? "„" + cel.string() + "” jest folderem, a nie plikiem. Podaj nazwę pliku."
                                                                     : OdmowaZastapieniaPliku(cel, true);
      if (o.empty()) return true;
      Niepowodzenie(o);
      return false;
    };
    plik.zapisz = [](const std::filesystem::path& cel, const std::function<bool(const std::filesystem::path&)>& rysuj) {
      ZapisPliku z(cel, 0600);
      if (!rysuj(z.tymczasowy())) return false;
      z.zatwierdz();
      return true;
    };
    try {
      if (SilnikPulpitu().drukuj(p, DialogiQt::oknoPytajace(rodzic_), &DialogiQt::wykonaj, plik) == SilnikDrukuPulpitu::Wynik::Blad)
        Niepowodzenie("Nie udało się wydrukować pliku " + p.string() + ". Sprawdź drukarkę i spróbuj ponownie.");
    } catch (const BladWykonania& e) {
      Niepowodzenie(e.what());
    }
  };
}

namespace {
// What a printout is, as its file is named; a form not listed is named by
// its own name less the print verb.
std::string nazwaWydruku(const std::string& formularz) {
  static const std::map<std::string, std::string> nazwy = {
      {"DRUKUJKPIR", "Ksiega"},
      {"DRUKUJSUMY", "Sumy-ksiegi"},
      {"DRUKUJSUMYKOMPAKTOWE", "Sumy-ksiegi"},
      {"DRUKUJEWIDENCJEVAT", "Rejestr-VAT"},
      {"DRUKUJEWIDENCJEVATOSS", "Rejestr-VAT-OSS"},
      {"DRUKUJEWIDENCJEVATIOSS", "Rejestr-VAT-IOSS"},
      {"DRUKUJEWIDENCJEUPROSZCZONA", "Ewidencja-uproszczona"},
      {"DRUKUJRYCZALT", "Ewidencja-przychodow"},
      {"DRUKUJRYCZALTSUMY", "Sumy-ryczaltu"},
      {"DRUKUJDZIENNIK", "Dziennik"},
      {"DrukujDziennikZestawienie", "Zestawienie-dziennika"},
      {"DRUKUJDOKUMENTYWGKONTKSIEGOWYCH", "Dokumenty-wg-kont"},
      {"DrukujWprowadzanieDokumentow", "Dokumenty"},
      {"DRUKUJEWIDENCJENAJMU", "Ewidencja-najmu"},
      {"DrukujSumyNajmu", "Sumy-najmu"},
      {"DRUKUJKGW", "Przychody-i-koszty"},
      {"DRUKUJDOKUMENTWEWNETRZNY", "Dokument-wewnetrzny"},
      {"DRUKUJDOWODWEWNETRZNY", "Dowod-wewnetrzny"},
      {"DRUKUJNOTEKSIEGOWA", "Nota-ksiegowa"},
      {"DRUKUJNOTEKORYGUJACA", "Nota-korygujaca"},
      {"DRUKUJNOTYKORYGUJACE", "Noty-korygujace"},
      {"DrukujDochodRoczny", "Dochod-roczny"},
      {"DrukujInwentaryzacje", "Spis-z-natury"},
      {"DrukujKosztyPojazdow", "Koszty-pojazdow"},
      {"DrukujPodrozSluzbowa", "Podroz-sluzbowa"},
      {"DrukujPrzejazdyRozlicz", "Ewidencja-przebiegu"},
      {"DrukujEwidencjeSprzedazy", "Ewidencja-sprzedazy"},
      {"DRUKUJPLIKI", "Zalaczniki"},
      {"DRUKUJPRZEJAZDY", "Ewidencja-przebiegu"},
      {"DRUKUJPRZEJAZDYDLAPOTRZEBVAT", "Ewidencja-przebiegu-VAT"},
      {"DrukujListe", "Lista"},
      {"DrukujQx", "Srodki-trwale"},
      {"DrukujAM", "Amortyzacja"},
      {"DrukujPlan", "Plan-amortyzacji"},
      {"DrukujTabeleA1", "Ewidencja-srodkow-trwalych"},
      {"DrukujTabeleA2", "Tabela-amortyzacyjna"},
      {"DrukujDokumentyQx", "Dokumenty-srodkow-trwalych"},
      {"DrukujHistorieQx", "Historia-srodka-trwalego"},
      {"DrukujStrukture", "Struktura-rejestru-VAT"},
      {"DrukujZestawienie", "Sumy-rejestrow-VAT"},
      {"DrukujPrzelew", "Przelew"},
      {"WizualizacjaFaktury", "Wizualizacja-faktury"},
      {"UPO_Wefo_v4_2", "UPO-Wefo"},
      {"UPO_Wefo_v3", "UPO-Wefo"},
  };
  if (auto it = nazwy.find(formularz); it != nazwy.end()) return it->second;
  // The form's name is one of ours, but only its letters and digits make the file name.
  std::string n;
  for (char c : formularz.rfind("DRUKUJ", 0) == 0 || formularz.rfind("Drukuj", 0) == 0 ? formularz.substr(6) : formularz)
    if (std::isalnum(static_cast<unsigned char>(c))) n += n.empty() ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                                                                    : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return n.empty() ? "Wydruk" : n;
}

// The first free name of the printout in the folder ("Firma-Ksiega-2026-11.pdf",
// then "Firma-Ksiega-2026-11-2.pdf"…), taken at once and readable by its owner
// only: another printout, or another copy of the program, may be choosing a
// name in the same folder. Empty when no file can be made there.
std::filesystem::path wolnyPlik(const std::filesystem::path& folder, const std::string& nazwa, std::string& blad) {
  for (int n = 1; n <= 9999; ++n) {
    auto p = folder / (nazwa + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".pdf");
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return p;
    }
    if (errno != EEXIST) {
      blad = OpisBleduSystemu(errno);
      return {};
    }
  }
  blad = "w folderze " + folder.string() + " jest zbyt wiele wydruków o tej nazwie";
  return {};
}

// The company's name as the start of a file name: its letters and digits,
// any other run of characters one hyphen, at most 40 characters.
std::string nazwaFirmyDoPliku() {
  // No company open: the printout is named by what it is alone.
  const auto firma = DaneFirmy();
  const std::string nazwa = firma ? firma->nazwa : std::string();
  QString w;
  for (QChar c : QString::fromStdString(nazwa)) {
    if (c.isLetterOrNumber()) w += c;
    else if (!w.isEmpty() && !w.endsWith(QLatin1Char('-'))) w += QLatin1Char('-');
    if (w.size() >= 40) break;
  }
  while (w.endsWith(QLatin1Char('-'))) w.chop(1);
  return w.toStdString();
}
}  // namespace

std::filesystem::path DrukPulpitu::folderWydrukow(std::string& blad) {
  // The user's own folder, never one of a fixed name in a folder everyone
  // writes to: on a machine several people use, each one's printouts stay theirs.
  std::filesystem::path folder;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') folder = x;
  else if (const char* h = std::getenv("HOME"); h && *h == '/') folder = std::filesystem::path(h) / ".local" / "share";
  else {
    blad = "nie wiadomo, gdzie jest Twój folder domowy (zmienna HOME)";
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const char* czesc : {"Ksiegowosc", "Wydruki"}) {
    folder /= czesc;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      blad = OpisBleduSystemu(errno);
      return {};
    }
  }
  // A folder put there by someone else, or a link to elsewhere, is not used.
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    blad = "folder " + folder.string() + " nie jest Twoim folderem";
    return {};
  }
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
    blad = OpisBleduSystemu(errno);
    return {};
  }
  return folder;
}

void DrukPulpitu::drukuj(const ZadanieDruku& z) {
  std::string blad;
  auto folder = folderWydrukow(blad);
  // Named by the company, what it is and the period it was printed in.
  std::string nazwa = nazwaWydruku(z.formularz);
  if (std::string firma = nazwaFirmyDoPliku(); !firma.empty()) nazwa = firma + "-" + nazwa;
  if (RokKsiegowy() > 0) {
    nazwa += "-" + std::to_string(RokKsiegowy());
    if (MiesiacKsiegowy() >= 1 && MiesiacKsiegowy() <= 12) nazwa += (MiesiacKsiegowy() < 10 ? "-0" : "-") + std::to_string(MiesiacKsiegowy());
  }
  std::filesystem::path plik;
  if (!folder.empty()) plik = wolnyPlik(folder, nazwa, blad);
  if (plik.empty()) {
    Niepowodzenie("Nie można zapisać wydruku: " + blad + ".");
    return;
  }
  // The empty file only found the free name: left there, it would be taken
  // for a file the program did not write and the printout would ask to replace it.
  std::error_code bezNazwy;
  std::filesystem::remove(plik, bezNazwy);
  SerwisPdf pdf(plik, [this](const std::filesystem::path& p, int stron) {
    // The file is written beside and renamed into place when whole: it is
    // made its owner's alone again before anything shows it.
    ::chmod(p.c_str(), 0600);
    switch (wybor(p, stron)) {
      case Wybor::Podglad: podglad(p); break;
      case Wybor::Drukuj: drukarka(p); break;
      case Wybor::Zamknij: break;
    }
  });
  pdf.drukuj(z);
  // A printout that could not be made leaves no empty file behind.
  std::error_code ec;
  if (std::filesystem::file_size(plik, ec) == 0 && !ec) std::filesystem::remove(plik, ec);
}

bool DrukPulpitu::naDrukarke(const std::filesystem::path& pdf, QPrinter& drukarka) {
  return SilnikPulpitu().naDrukarke(pdf, drukarka);
}
