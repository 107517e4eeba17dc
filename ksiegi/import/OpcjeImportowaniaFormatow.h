#pragma once
// "Importowanie – formaty plików", scope "USTAW": what the readers of other
// programs' files take from the company's settings (Comarch ERP Klasyka's
// code page ERP_KOD; EDI++'s kinds of documents EPP_SYMB, the header field
// of the number EPP_NUMDOK and its prefix EPP_PREF) and from "Ustawienia.ini"
// (the companies whose WAPRO documents take their description from WYROZNIK).
// Each field is named by its setting, so the command-line host reaches it
// by that name.
#include <memory>
#include <string>

#include "platform/Rdzen.h"

class OpcjeImportowaniaFormatow : public OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  int Count() const override { return 6; }
  std::string Scope() const override { return "USTAW"; }
  void tworzPola(int& y) override;
  void wczytaj() override;
  bool poprawnie() override;
  bool zapisz() override;

  std::shared_ptr<PoleZwijane> oErpKod;
  std::shared_ptr<PoleTekstowe> oEppSymb;
  std::shared_ptr<PoleLiczby> oEppNumDok;
  std::shared_ptr<PoleZaznaczenia> oEppPref;
  std::shared_ptr<PoleTekstowe> oWaproNip;
};
