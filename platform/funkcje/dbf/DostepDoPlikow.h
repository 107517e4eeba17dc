#pragma once
// File access of the DBF storage. The tables and the undo journal do every
// read, write, cut and flush through this object, so that a test can make a
// write fail halfway or stop a process at a chosen write. Locks stay plain
// system calls: they are not data. With the plain access a table on a local
// disk reads its records from a mapping of the file instead (PlikDBF).
#include <sys/types.h>

#include <filesystem>
#include <memory>

class DostepDoPlikow {
 public:
  virtual ~DostepDoPlikow() = default;
  virtual int otworz(const std::filesystem::path& p, int flagi, mode_t tryb = 0666);
  virtual int zamknij(int fd);
  virtual ssize_t czytaj(int fd, void* buf, size_t n, off_t poz);
  virtual ssize_t pisz(int fd, const void* buf, size_t n, off_t poz);
  virtual int skroc(int fd, off_t dlugosc);
  virtual int synchronizuj(int fd);
  virtual int zmienNazwe(const std::filesystem::path& z, const std::filesystem::path& na);
  virtual int usun(const std::filesystem::path& p);
  // Its calls may come from several threads at once (the plain ones may; a
  // test's access keeps a record of its own and takes them one at a time).
  virtual bool wspolbiezny() const;
};

// The access in use: the plain system calls unless a test has set another.
DostepDoPlikow& PlikiDBF();
// nullptr goes back to the plain system calls.
void UstawPlikiDBF(std::shared_ptr<DostepDoPlikow> d);
