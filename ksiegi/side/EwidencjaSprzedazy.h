#pragma once
// The sales register (ESPRZED): revenue of a day not covered by sales
// documents and covered by them, with a remark and, in a company keeping
// numbered registers, the register. EdycjaSprzedazy enters or changes one
// entry; EwidencjaSprzedazy lists the entries of the register shown, filters
// them and posts the revenue of those shown as one document of the entry
// editor. An entry posted once is marked (ZAKS, with the document's UID)
// when that document is saved: it is not posted again, and while that
// document is in the book the entry is neither changed nor deleted.
#include <array>
#include <memory>
#include <set>
#include <string>

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "platform/Rdzen.h"

class EdycjaWpisu;

class EdycjaSprzedazy : public OknoEdycji {
 public:
  // The form's numbered fields.
  enum Slot : int {
    DataSprzedazy = 1,
    KwotaPrzychoduNieudokumentowanego = 2,
    KwotaPrzychoduUdokumentowanego = 3,
    Uwagi = 4,
    NumerEwidencji = 5,
  };

  // Help topics of the window's buttons and fields.
  static constexpr int kPomocDataSprzedazy = 583;
  static constexpr int kPomocKwotaNieudokumentowana = 584;
  static constexpr int kPomocKwotaUdokumentowana = 585;
  static constexpr int kPomocUwagi = 586;

  EdycjaSprzedazy();
  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  void zmianaNumeruEwidencji();
  int numerEwidencji() const;

 private:
  std::string cTitle;
  bool nowy_ = false;
};

class EwidencjaSprzedazy : public PlanDokumentuZaksiegowanego {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocNowy = 392;
  static constexpr int kPomocEdytuj = 393;
  static constexpr int kPomocDrukuj = 394;
  static constexpr int kPomocFiltry = 395;
  static constexpr int kPomocKsieguj = 396;
  static constexpr int kPomocUsun = 397;
  static constexpr int kPomocEwidencja = 1536;

  // The list keeps its margins as the window changes size.
  void drawingAreaResize(Rozmiar r) override;
  static constexpr const char* kTytul = "Ewidencja sprzedaży";
  static constexpr const char* kZnaki[] = {">", ">=", "=", "<=", "<"};

  explicit EwidencjaSprzedazy(Kontrolka* wlasciciel = nullptr);
  bool init();
  void destroy() override;
  void filtruj() override;
  void przebuduj() override { filtruj(); }
  // Switches, values (date from, date to, undocumented amount, documented
  // amount, month) and the two signs; NIL keeps the member's.
  void aktualizujFiltr(const Wartosc& zaznacznik = {}, const Wartosc& filtr = {}, const Wartosc& znak = {});
  void ustawFiltr();
  // Opens the editor on the current entry; a posted one is refused (see usun).
  void edytuj();
  void usun();
  // Posts the entries shown not posted yet; the editor opened, or nullptr
  // (nothing to post, the user told why).
  std::shared_ptr<EdycjaWpisu> ksieguj();
  std::string drukuj() override;

  // The filter's criteria, by their index in Filtr and Zaznacznik.
  enum Kryterium : int {
    DataOd = 0,
    DataDo = 1,
    KwotaNieudokumentowana = 2,  // compared by Znak[0]
    KwotaUdokumentowana = 3,     // compared by Znak[1]
    Miesiac = 4,
  };
  std::array<Wartosc, 5> Filtr;
  std::array<bool, 5> Zaznacznik{};
  std::array<std::string, 2> Znak{"<", "<"};
  std::shared_ptr<OknoModalne> oknoFiltru;  // while the filter dialog is open

  // Marks the entries (by ID) posted by the document with that UID; false,
  // with the user told, when one is in use elsewhere (then none is marked).
  static bool oznaczZaksiegowane(const std::set<int64_t>& id, const std::string& uidDokumentu = {});

 protected:
  void tworzPrzegladarke() override;

 private:
  // The entries now in an open posting editor.
  std::weak_ptr<EdycjaWpisu> ksiegowanie_;
  std::set<int64_t> ksiegowane_;
};
