#pragma once
// File access for tests of the DBF storage: a chosen write to a chosen file
// fails halfway, or first lets the test act (stop the process, let another
// workstation in).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/funkcje/dbf/DostepDoPlikow.h"

class PlikiZAwariami : public DostepDoPlikow {
 public:
  // The `ktory`-th write (from 1) to a file whose name ends with `koncowka`
  // writes half its bytes and fails with an I/O error.
  PlikiZAwariami& zepsujZapis(std::string koncowka, int ktory);
  // A full disk for files whose names end with `koncowka`: no such file
  // grows. A write is done as far as the file's length reaches, and what
  // goes past it is refused with ENOSPC, as a disk with no room left does.
  PlikiZAwariami& pelnyDysk(std::string koncowka);
  // `przed` runs before that write, which then goes on as usual.
  PlikiZAwariami& przedZapisem(std::string koncowka, int ktory, std::function<void()> przed);
  // The `ktory`-th rename (from 1) of a path ending with `koncowka` fails
  // with an I/O error and moves nothing.
  PlikiZAwariami& zepsujZmianeNazwy(std::string koncowka, int ktory);
  ssize_t pisz(int fd, const void* buf, size_t n, off_t poz) override;
  int zmienNazwe(const std::filesystem::path& z, const std::filesystem::path& na) override;

 private:
  struct Zdarzenie {
    std::string koncowka;
    int ktory;
    std::function<void()> przed;  // empty: the write fails
    int licznik = 0;
  };
  std::vector<Zdarzenie> z_, nazwy_;
  std::vector<std::string> pelne_;
};

// Puts the access in place for a scope and the plain one back after it.
class ZAwariami {
 public:
  ZAwariami() : p_(std::make_shared<PlikiZAwariami>()) { UstawPlikiDBF(p_); }
  ~ZAwariami() { UstawPlikiDBF(nullptr); }
  PlikiZAwariami* operator->() { return p_.get(); }

 private:
  std::shared_ptr<PlikiZAwariami> p_;
};
