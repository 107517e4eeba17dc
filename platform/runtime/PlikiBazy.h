#pragma once
// The files of the databases this process holds open. A process loses every
// POSIX lock it holds on a file the moment it closes any descriptor of that
// file, whoever opened it: one read of the database, its log or its shared
// memory by other code (a file dialog telling a file's type, an import, a
// copy) and SQLite believes the other workstations' connections are the last
// ones, so one of them deletes the log this process still writes into. So no
// code but the database's own connection opens one of these files: every
// opening of a file that a user or a document names asks here first.
#include <filesystem>
#include <string>
#include <utility>

// What is registered: an SQLite database; a DBF table (its file, memo file,
// key changes and indexes); a DBF company's folder (the storage's own files
// in it and whatever its year folders hold).
enum class RodzajPlikuBazy { SQLite, TabelaDBF, FolderDBF };

// The database's connection (the table, the company) opened or closed
// (counted: several connections to one file are one registration each).
void ZarejestrujPlikBazy(const std::filesystem::path& baza, RodzajPlikuBazy rodzaj = RodzajPlikuBazy::SQLite);
void WyrejestrujPlikBazy(const std::filesystem::path& baza);
// Registered for the object's life.
class RejestracjaPlikuBazy {
 public:
  RejestracjaPlikuBazy(std::filesystem::path baza, RodzajPlikuBazy rodzaj) : baza_(std::move(baza)) { ZarejestrujPlikBazy(baza_, rodzaj); }
  ~RejestracjaPlikuBazy() { WyrejestrujPlikBazy(baza_); }
  RejestracjaPlikuBazy(const RejestracjaPlikuBazy&) = delete;
  RejestracjaPlikuBazy& operator=(const RejestracjaPlikuBazy&) = delete;

 private:
  std::filesystem::path baza_;
};

// Whether the path names a file of an open database: the database itself,
// its log ("-wal"), its shared memory ("-shm") or its journal ("-journal"),
// its record locks; a DBF table's files, a DBF company's own files and its
// year folders' content; by any path, through a link or a hard link.
bool JestPlikiemOtwartejBazy(const std::filesystem::path& p);

// Whether the path names the data of any company, open here or not, which
// nothing the program writes may replace: a file of an open database (as
// above), an SQLite database (by its first bytes, read only when no
// connection of this process has it open) with its log, shared memory and
// journal, a DBF table or memo file (by its extension), any file in a DBF
// company's year folder; any company's connection file, kept period and
// posting sections' locks.
bool JestPlikiemDanychFirmy(const std::filesystem::path& p);

// The company's folder (known by its content, any storage) that holds the
// path at any depth, as given or through links; empty when none does.
std::filesystem::path FolderFirmyZPlikiem(const std::filesystem::path& p);
// What the user is told when a file they named for the program to write
// lies in a company's folder's subfolders (the years with their attachments,
// the locks, the certificates: the program's own stores alone write there),
// or is a file already beside the company's data that is not an earlier
// printout of the program's; empty otherwise.
std::string KomunikatFolderuFirmy(const std::filesystem::path& p);

// What the user is told when a folder to be removed is a company's folder,
// lies in one (its years, attachments, certificates) or holds one at any
// depth; empty otherwise.
std::string KomunikatFolderuDoUsuniecia(const std::filesystem::path& p);

// What the user is told of such a file.
std::string KomunikatPlikuBazy(const std::filesystem::path& p);
// Throws BladWykonania with that message when the path names one of those.
void SprawdzPlikPozaBaza(const std::filesystem::path& p);
// What the user is told of a path they named for the program to read that
// is no file to read: no regular file (a folder, a pipe, a device: a pipe
// would keep the program waiting for a writer), or a company's database;
// empty otherwise, a missing file too (each reader names what it sought).
// Asked before the file is opened.
std::string OdmowaPlikuDoOdczytu(const std::filesystem::path& p);
// Throws BladWykonania with that message.
void SprawdzPlikDoOdczytu(const std::filesystem::path& p);
// What the user is told of a company's data a file was to replace.
std::string KomunikatPlikuDanychFirmy(const std::filesystem::path& p);
