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

// The database's connection opened or closed (counted: several connections
// to one file are one registration each).
void ZarejestrujPlikBazy(const std::filesystem::path& baza);
void WyrejestrujPlikBazy(const std::filesystem::path& baza);

// Whether the path names a file of an open database: the database itself,
// its log ("-wal"), its shared memory ("-shm") or its journal ("-journal"),
// by any path, through a link or a hard link.
bool JestPlikiemOtwartejBazy(const std::filesystem::path& p);

// What the user is told of such a file.
std::string KomunikatPlikuBazy(const std::filesystem::path& p);
// Throws BladWykonania with that message when the path names one of those.
void SprawdzPlikPozaBaza(const std::filesystem::path& p);
