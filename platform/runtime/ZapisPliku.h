#pragma once
// The one way the program writes a file that a user or a document names: a
// printout, the print dialog's file, an export, an attachment, an e-invoice,
// a certificate. A company's data (any company's database, table, memo file,
// year folder or journal, by content and through any link) is refused,
// naming the file, before anything is made and again just before the new
// file takes the target's place. The content goes into a new file beside
// the target, renamed over it when whole: the old file stays until then,
// and a write that fails leaves nothing behind.
//
// Whether another file already there may be replaced is the caller's
// question to ask first (OdmowaZastapieniaPliku): the writer only guards
// the companies' data.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

class ZapisPliku {
 public:
  // Throws BladWykonania when `cel` names a company's data, or when no file
  // can be made beside it. `tryb` is the new file's mode before the creation
  // mask (a printout: 0600, its owner's alone whatever the mask).
  explicit ZapisPliku(std::filesystem::path cel, mode_t tryb = 0666);
  ~ZapisPliku();
  ZapisPliku(const ZapisPliku&) = delete;
  ZapisPliku& operator=(const ZapisPliku&) = delete;

  const std::filesystem::path& cel() const { return cel_; }
  // Where the content goes: a renderer given a path writes here.
  const std::filesystem::path& tymczasowy() const { return tymczasowy_; }
  // Adds the bytes to the new file.
  void pisz(std::string_view bajty);
  // The new file's descriptor, handed over to a writer of its own (a FILE
  // made from it), which closes it before zatwierdz().
  int oddajDeskryptor();
  // Puts the new file in the target's place; throws BladWykonania when it
  // cannot (the new file is then gone, the target as it was).
  void zatwierdz();

 private:
  std::filesystem::path cel_, tymczasowy_;
  int fd_ = -1;
  bool zatwierdzony_ = false;
};

// What the user is told when the path names a company's data that nothing
// the program writes may replace; empty when it does not.
std::string KomunikatCeluZapisu(const std::filesystem::path& cel);
// Throws BladWykonania with that message.
void SprawdzCelZapisu(const std::filesystem::path& cel);
// A file a user or a script names, to be written or deleted outright: the
// writer's refusal, and the print dialog's of a file among a company's files
// (in its subfolders, or beside its data and not a printout of the program's).
std::string KomunikatPlikuUzytkownika(const std::filesystem::path& p);

// The creator every PDF the program makes names, by which a printout of its
// own (free to be replaced by the next one) is told from a file it did not write.
inline constexpr char kTworcaWydrukow[] = "ksiegowosc";
bool WydrukProgramu(const std::filesystem::path& p);
