#pragma once
// Published exchange rates kept in the company's table KURSY, so that every
// workstation of the company sees the rates one of them imported.
#include "platform/vuvaroza/Kursy.h"

class MagazynKursowTabela : public MagazynKursow {
 public:
  void zapisz(const std::vector<KursWaluty>& kursy) override;
  std::optional<KursWaluty> ostatniDo(std::string_view zrodlo, std::string_view waluta, const Data& d) override;
  std::optional<KursWaluty> pierwszyOd(std::string_view zrodlo, std::string_view waluta, const Data& d) override;
  size_t ile() const override;
  // The rates on file by currency and day (one currency's when given).
  static std::vector<KursWaluty> lista(std::string_view waluta = "");
};

// Makes the opened company's rate table the store of Kursy.
void UzyjKursowFirmy();
