#include "OznaczeniaSpecjalne.h"

const std::vector<Oznaczenie>& OznaczeniaSpecjalneVAT() {
  static const std::vector<Oznaczenie> v = [] {
    std::vector<Oznaczenie> w;
    for (int i = 1; i <= 13; ++i) {
      std::string n = (i < 10 ? "GTU_0" : "GTU_") + std::to_string(i);
      w.push_back({n, "grupa towarów i usług " + n});
    }
    for (auto& o : std::vector<Oznaczenie>{
             {"WSTO_EE", "wewnątrzwspólnotowa sprzedaż towarów na odległość i usługi elektroniczne"},
             {"IED", "dostawa przez interfejs elektroniczny"},
             {"SW", "sprzedaż wysyłkowa z terytorium kraju"},
             {"EE", "usługi telekomunikacyjne, nadawcze i elektroniczne"},
             {"TP", "istniejące powiązania między nabywcą a dokonującym dostawy"},
             {"TT_WNT", "wewnątrzwspólnotowe nabycie towarów przez drugiego podatnika w transakcji trójstronnej"},
             {"TT_D", "dostawa towarów poza terytorium kraju przez drugiego podatnika w transakcji trójstronnej"},
             {"MR_T", "procedura marży dla biur podróży"},
             {"MR_UZ", "procedura marży – towary używane, dzieła sztuki, przedmioty kolekcjonerskie"},
             {"I_42", "wewnątrzwspólnotowa dostawa towarów po imporcie w procedurze celnej 42"},
             {"I_63", "wewnątrzwspólnotowa dostawa towarów po imporcie w procedurze celnej 63"},
             {"B_SPV", "transfer bonu jednego przeznaczenia przez podatnika działającego we własnym imieniu"},
             {"B_SPV_DOST", "dostawa towarów i usług, których dotyczy bon jednego przeznaczenia"},
             {"B_MPV_PROW", "usługi pośrednictwa przy transferze bonu różnego przeznaczenia"},
             {"ZLY_DLUG", "korekta podstawy opodatkowania i podatku należnego (ulga na złe długi)"}})
      w.push_back(o);
    return w;
  }();
  return v;
}
