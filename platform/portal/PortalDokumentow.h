#pragma once
// The document portal of a company, kept as a folder that every workstation
// of the company reaches (a network share). The company's "Ustawienia.ini"
// names it: section "PortalDokumentow", key "Katalog" (a path relative to the
// company's root folder is taken from there). Inside:
//   dokumenty/*.ini   documents issued on the portal, in the suite's INI
//                     interchange format, one document per section
//   ksiegowe/*.ini    the portal's ledger entries, in the same format
//   zalaczniki/<d>    attachment contents, named by the SHA-256 digest <d>
//                     of their bytes (64 lower-case hex digits)
//   stan.ini          documents removed from the import or marked as not
//                     subject to booking, one section per document UID
//   stan.lock         the lock two workstations take to change stan.ini
// The portal answers documents in its state with "UID_SYNC" 2 (removed) or
// 3 (not subject to booking), which the import passes over.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Data.h"

class PortalDokumentow {
 public:
  // What the portal keeps about one document.
  enum class Stan { Usuniety = 2, NiePodlegaKsiegowaniu = 3 };
  struct StanDokumentu {
    Stan stan;
    std::string notatki;
  };

  explicit PortalDokumentow(std::filesystem::path katalog);
  // The portal of the open company; nullopt when the settings name none or
  // the folder is missing.
  static std::optional<PortalDokumentow> firmy();
  static std::filesystem::path plikUstawien();

  const std::filesystem::path& katalog() const { return katalog_; }

  // The documents dated from `od` to `do_` ("DATA", else "DATA FAKTURY"; a
  // section without a readable date is given too, so that nothing is passed
  // over unseen), as one INI text; empty when there are none.
  std::string GetDocuments(const Data& od, const Data& do_) const;
  // Every ledger entry, as one INI text.
  std::string GetLedgerEntries() const;
  // Writes the attachment kept under `skrot` to `cel`. False when the digest
  // is not one, the attachment is missing, or its bytes no longer give that
  // digest (a changed file is never handed on).
  bool GetBinaryData(const std::filesystem::path& cel, std::string_view skrot) const;
  // Records a document's state; false for a UID that cannot be one. Safe
  // against another workstation changing the state at the same time.
  bool usunDokument(std::string_view uid);
  bool oznaczDokumentJakoNiepodlegajacyKsiegowaniu(std::string_view uid, std::string_view notatki);
  std::optional<StanDokumentu> stan(std::string_view uid) const;

  // A UID the portal accepts: 1 to 64 letters, digits, '-', '_', '{', '}'.
  static bool poprawnyUID(std::string_view uid);
  // A digest as the portal names attachments: 64 hex digits (either case).
  static bool poprawnySkrot(std::string_view skrot);

 private:
  std::string odpowiedz(const std::filesystem::path& folder, const Data* od, const Data* do_) const;
  bool zapiszStan(std::string_view uid, Stan s, std::string_view notatki);

  std::filesystem::path katalog_;
};
