#pragma once
// What the desktop's printing and PDF view take from Qt's print support and
// PDF modules, poppler and cairo lives in a library of its own
// (libPulpitDruk.so), loaded at the first print or preview: the program's
// first window comes up without those libraries and what they bring.
#include <filesystem>
#include <functional>

class QDialog;
class QPrinter;
class QWidget;

class SilnikDrukuPulpitu {
 public:
  enum class Wynik { Anulowany, Wydrukowany, Blad };
  // The program's guard of the files the print dialog may print into.
  struct DoPliku {
    // Asked when the user confirms a file in the dialog, in place of Qt's
    // own check (which opens the file): true when it may be written, else
    // the user has been told why and the dialog stays open for another name.
    std::function<bool(const std::filesystem::path&)> wolno;
    // Writes the file through the program's writer: `rysuj` draws into the
    // path it is given (the writer's new file), false when it could not.
    // Throws what the writer refuses.
    std::function<bool(const std::filesystem::path& cel, const std::function<bool(const std::filesystem::path&)>& rysuj)> zapisz;
  };
  // The print dialog over `nad`, run by the program's `wykonaj` (which gives
  // the keys back to the window that asked), then the PDF's pages on the
  // printer chosen, or into the file chosen through `plik`.
  virtual Wynik drukuj(const std::filesystem::path& pdf, QWidget* nad, const std::function<int(QDialog&)>& wykonaj, const DoPliku& plik) = 0;
  // Draws every page of a PDF on the printer; false when the file cannot be read.
  virtual bool naDrukarke(const std::filesystem::path& pdf, QPrinter& drukarka) = 0;
  // The PDF's pages, fitted to the width, as a child of `rodzic`; `stron` gets their number.
  virtual QWidget* widok(const std::filesystem::path& pdf, QWidget* rodzic, int& stron) = 0;

 protected:
  ~SilnikDrukuPulpitu() = default;
};

// The library, loaded on the first call; one that cannot be loaded is the
// caller's error ("Nie można wczytać biblioteki …"), a BladWykonania.
SilnikDrukuPulpitu& SilnikPulpitu();

// The library answers this entry.
extern "C" SilnikDrukuPulpitu* ks_silnik_druku_pulpitu();
