// The company's document portal as a shared folder: documents by date with
// their state, attachments re-hashed when fetched, the portal named in the
// company's settings, and two workstations changing the state at once.
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/funkcje/IniFile.h"
#include "platform/host/KontekstHosta.h"
#include "platform/krypto/Krypto.h"
#include "platform/portal/PortalDokumentow.h"
#include "support/FolderTymczasowy.h"

namespace fs = std::filesystem;

namespace {
std::string wczytaj(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class Portal : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* k : {"dokumenty", "ksiegowe", "zalaczniki"}) fs::create_directories(f_ / "portal" / k);
  }
  void plik(const std::string& nazwa, const std::string& tresc) { std::ofstream(f_ / "portal" / nazwa, std::ios::binary) << tresc; }
  std::string zalacznik(const std::string& tresc) {
    const std::string d = krypto::Hex(krypto::Sha256(tresc));
    plik("zalaczniki/" + d, tresc);
    return d;
  }
  // The sections of an answer with the values asked for, one line each.
  std::vector<std::string> sekcje(const std::string& tekst, std::initializer_list<const char*> klucze) {
    IniFile ini;
    ini.loadText(tekst);
    std::vector<std::string> w;
    for (const auto& s : ini.sections()) {
      std::string l = s;
      for (const char* k : klucze) l += "|" + ini.get(s, k);
      w.push_back(l);
    }
    return w;
  }
  FolderTymczasowy f_;
  PortalDokumentow p_{f_ / "portal"};
};

TEST_F(Portal, DokumentyWedlugDatIStanu) {
  plik("dokumenty/marzec.ini", "[FV 1]\nDATA=2024-03-05\nUID=U1\n[FV 2]\nDATA=2024-01-31\nUID=U2\n[Bez daty]\nUID=U3\n");
  plik("dokumenty/kwiecien.ini", "[FV 1]\nDATA FAKTURY=2024-04-01\nUID=U4\n");
  plik("dokumenty/opis.txt", "[Nie INI]\nDATA=2024-03-05\n");
  plik("ksiegowe/wyciag.ini", "[K 1]\nDATA=2020-01-01\nUID=K1\n");
  ASSERT_TRUE(p_.usunDokument("U1"));
  ASSERT_TRUE(p_.oznaczDokumentJakoNiepodlegajacyKsiegowaniu("U4", "prywatny zakup"));
  EXPECT_EQ(sekcje(p_.GetDocuments(Data(2024, 3, 1), Data(2024, 4, 30)), {"UID", "UID_SYNC"}),
            (std::vector<std::string>{"FV 1|U4|3", "FV 1 (2)|U1|2", "Bez daty|U3|"}));
  EXPECT_EQ(p_.GetDocuments(Data(2025, 1, 1), Data(2025, 1, 31)).find("[FV"), std::string::npos);
  EXPECT_EQ(sekcje(p_.GetLedgerEntries(), {"UID"}), std::vector<std::string>{"K 1|K1"});
  EXPECT_EQ(p_.stan("U4")->notatki, "prywatny zakup");
  EXPECT_FALSE(p_.stan("U2"));
  EXPECT_EQ(PortalDokumentow("/nie/ma/takiego").GetLedgerEntries(), "");
}

TEST_F(Portal, ZalacznikSprawdzanySkrotemPrzyPobraniu) {
  const std::string bajty("%PDF\0\r\n\xff", 8);
  const std::string d = zalacznik(bajty);
  const fs::path cel = f_ / "pobrany.pdf";
  ASSERT_TRUE(p_.GetBinaryData(cel, d));
  EXPECT_EQ(wczytaj(cel), bajty);
  fs::remove(cel);
  std::string duze = d;
  for (auto& c : duze) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(p_.GetBinaryData(cel, duze));

  // Refused: a changed file, a missing one, and anything that is not a digest.
  fs::remove(cel);
  plik("zalaczniki/" + d, "podmieniony");
  const std::string zle[] = {d, std::string(64, 'a'), "../stan.ini", "", d.substr(0, 63), d + "0"};
  for (const auto& s : zle) {
    EXPECT_FALSE(p_.GetBinaryData(cel, s)) << s;
    EXPECT_FALSE(fs::exists(cel)) << s;
  }
}

TEST_F(Portal, PortalFirmyZUstawien) {
  Host().ustawKatalogKorzenia(f_ / "firma");
  fs::create_directories(f_ / "firma");
  EXPECT_FALSE(PortalDokumentow::firmy());
  IniFile u;
  u.update("PortalDokumentow", "Katalog", "../portal");
  u.save(f_ / "firma" / "Ustawienia.ini");
  auto p = PortalDokumentow::firmy();
  ASSERT_TRUE(p);
  EXPECT_TRUE(fs::equivalent(p->katalog(), f_ / "portal"));
  u.update("PortalDokumentow", "Katalog", (f_ / "nie-ma").string());
  u.save(f_ / "firma" / "Ustawienia.ini");
  EXPECT_FALSE(PortalDokumentow::firmy());
}

TEST_F(Portal, DwaStanowiskaZmieniajaStanJednoczesnie) {
  // Two workstations: two portal clients over the same folder, each with its own lock.
  PortalDokumentow drugie(f_ / "portal");
  auto oznaczaj = [](PortalDokumentow& p, const std::string& przedrostek) {
    for (int i = 0; i < 25; ++i) {
      if (i % 2) p.usunDokument(przedrostek + std::to_string(i));
      else p.oznaczDokumentJakoNiepodlegajacyKsiegowaniu(przedrostek + std::to_string(i), "notatka " + std::to_string(i));
    }
  };
  std::thread a([&] { oznaczaj(p_, "A"); });
  std::thread b([&] { oznaczaj(drugie, "B"); });
  a.join();
  b.join();
  // Nothing one wrote is lost to the other, and each sees all.
  for (const char* s : {"A", "B"})
    for (int i = 0; i < 25; ++i) {
      auto st = drugie.stan(s + std::to_string(i));
      ASSERT_TRUE(st) << s << i;
      EXPECT_EQ(st->stan, i % 2 ? PortalDokumentow::Stan::Usuniety : PortalDokumentow::Stan::NiePodlegaKsiegowaniu);
      if (!(i % 2)) { EXPECT_EQ(p_.stan(s + std::to_string(i))->notatki, "notatka " + std::to_string(i)); }
    }
  for (const char* uid : {"", "../x", "a b", "[sekcja]"}) EXPECT_FALSE(p_.usunDokument(uid)) << uid;
  EXPECT_FALSE(fs::exists(f_ / "x"));
}
}  // namespace
