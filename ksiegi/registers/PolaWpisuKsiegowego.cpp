/*
 * Keeps one table of a journal entry's fields and answers from it which fields take part in a
 * given use, such as reading, writing, comparing or copying. The table is put together on first
 * use from fixed rows, rows generated from the VAT rate codes and the book column numbers, and
 * rows for the special marks. Each row ties a field name to an entry slot, a manner of handling
 * and a bit mask of uses. The second function filters that table by mask, so a field's part in a
 * use is changed in its row alone.
 */
#include "PolaWpisuKsiegowego.h"

#include "platform/vuvaroza/OznaczeniaSpecjalne.h"
#include "platform/vuvaroza/StawkiVAT.h"

// Hands out a reference to the one shared table, which stays valid until the program ends, so
// callers need no copy of it.
const std::vector<PoleWpisuKsiegowego>& PolaWpisuKsiegowego() {
  using P = PoleWpisuKsiegowego;
  using S = SlotWpisu;
  // The lambda runs once, on the first call, and the language guards that against concurrent
  // callers. The rate codes and special marks are therefore read only then; a later change to them
  // would not reach the table.
  static const std::vector<P> t = [] {
    // KV is given apart from K: TABELA carries KV without K, so a copy that needs such fields must
    // ask for KV as well.
    constexpr unsigned W = P::Wczytywane, Z = P::Zapisywane, C = P::Porownywane, CV = P::PorownywaneZVat, K = P::Kopiowane,
                       KV = P::KopiowaneDoVat, KR = P::KopiowaneDoRyczaltu;
    // The usual uses of a field edited in the window. Rows that lack one of the three spell their
    // flags out, as NAZWA_PEL with W | K does, being neither written nor compared here.
    constexpr unsigned Okno = W | Z | C;
    // Several fields may share one slot: DZIEN and MIES_KS together hold the booking date. Rows
    // with S::Brak belong to no slot and carry copying uses only.
    std::vector<P> w = {
        {"ROK", S::Brak, P::Typowo, K | KR},
        {"UID", S::Uid, P::Przyciete, Okno | K | KR},
        {"UID_SYNC", S::UidSync, P::Typowo, Okno},
        {"WEFO_REF", S::NumerWefo, P::Wlasne, Okno | K | KR},
        {"WEFO_DATA", S::DataWefo, P::Typowo, Okno},
        {"NUMER_DOK", S::NumerDokumentu, P::Przyciete, Okno | K | KR},
        {"NAZWA_SKR", S::Kontrahent, P::Wlasne, Okno | K | KR},
        {"KONTO", S::Konto, P::Typowo, Okno | K | KR},
        {"NAJEM_TYP", S::TypNajmu, P::Typowo, C | K},
        {"WEFO_TYP", S::TypWefo, P::Przyciete, Okno | KV},
        {"DATA", S::DataDokumentu, P::Typowo, Okno | K | KR},
        {"KSIEGA", S::Kolumna, P::Typowo, Okno | K | KR},
        {"DZIEN", S::DataKsiegowania, P::Typowo, Okno | K | KR},
        {"MIES_KS", S::DataKsiegowania, P::Typowo, Okno | K | KR},
        {"DATA_ZDAR", S::DataZdarzenia, P::Typowo, Okno | K | KR},
        {"BEZKUP_P", S::Kup, P::Typowo, Okno | K | KR},
        {"OPIS", S::Opis, P::Przyciete, Okno | K},
        {"UWAGI", S::Uwagi, P::Przyciete, Okno | K | KR},
        {"WALUTA", S::Waluta, P::Typowo, Okno | K},
        {"KURS", S::Kurs, P::Typowo, Okno | K},
        {"TABELA", S::TabelaKursu, P::Typowo, Okno | KV},
        {"TABELA_D", S::DataTabeliKursu, P::Typowo, Okno | KV},
        {"KURSV", S::KursVat, P::Typowo, Okno | K},
        {"TABELAV", S::TabelaKursuVat, P::Typowo, Okno | KV},
        {"TABELA_DV", S::DataTabeliKursuVat, P::Typowo, Okno | KV},
        {"REJESTR", S::Rejestr, P::Typowo, Okno | K | KR},
        {"MIES_VAT", S::OkresVat, P::Typowo, W | Z | CV | K},
        {"ROK_VAT", S::OkresVat, P::Typowo, W | Z | CV | K},
        {"MIES_VAT_D", S::OkresVat, P::Typowo, W | Z | CV | K},
        {"ROK_VAT_D", S::OkresVat, P::Typowo, W | Z | CV | K},
        {"MIES_VAT_O", S::OkresVat, P::Typowo, W | Z | CV | K},
        {"ROK_VAT_O", S::OkresVat, P::Typowo, W | Z | CV | K},
    };
    // Each rate gives up to two rows, net and VAT; a code without such a field yields an empty
    // name, which must not enter the table.
    for (int k : StawkiVAT::WszystkieStawki())
      for (const std::string& n : {StawkiVAT::poleNetto(k), StawkiVAT::poleVat(k)})
        if (!n.empty()) w.push_back({n, S::StawkiVat, P::Grupa, Okno | K | KR});
    // Added apart from the loop above. Nothing removes duplicates, so a field pushed by both loops
    // would be listed twice.
    for (const std::string& n : {StawkiVAT::poleNetto(StawkiVAT::BezOdliczen), StawkiVAT::poleVat(StawkiVAT::BezOdliczen)})
      if (!n.empty()) w.push_back({n, S::StawkiVat, P::Grupa, Okno | K | KR});
    // Both ends count, giving K_7 to K_16. Without KR, the lump sum copy does not take these
    // amounts.
    for (int k = 7; k <= 16; ++k) w.push_back({"K_" + std::to_string(k), S::Kolumny, P::Grupa, Okno | K});
    w.push_back({"PESEL", S::Kolumny, P::Grupa, Okno | K});
    const std::vector<P> dalej = {
        {"BRUTTO", S::Brutto, P::Typowo, Okno | K},
        {"DATA_SPRZ", S::DataSprzedazy, P::Typowo, W | Z | CV | K | KR},
        {"DATA_DOST", S::DataDostawy, P::Typowo, W | Z | CV | K},
        {"DATA_OTRZ", S::DataOtrzymania, P::Typowo, Okno | K},
        // The lump sum copies it: a correction's revenue date is its own (FunkcjeKsiegowe::dataPrzychodu).
        {"KOREKTA", S::Korekta, P::Typowo, Okno | K | KR},
        {"KAS_PIT", S::KasowyPit, P::Typowo, Okno | K},
        {"N_ZDROW", S::BezZdrowotnej, P::Typowo, Okno | K | KR},
        {"ZDROW", S::Zdrowotna, P::Typowo, Okno | K | KR},
        {"TYP_FAKT", S::TypTransakcji, P::Typowo, Okno | K | KR},
        {"OZN_VAT", S::OznaczenieVat, P::Typowo, Okno | K | KR},
    };
    w.insert(w.end(), dalej.begin(), dalej.end());
    // The bad-debt mark is one of them, and every register copies it.
    for (const auto& o : OznaczeniaSpecjalneVAT())
      w.push_back({o.kod, S::OznaczeniaSpecjalne, P::Grupa, Okno | KV | (o.kod == "ZLY_DLUG" ? K : 0u)});
    // The partner's data: the window shows them and writes them with the partner.
    const std::vector<P> reszta = {
        {"NIP", S::Nip, P::Wlasne, W | C | K | KR},
        {"NIP_KOD", S::Nip, P::Wlasne, W | C | K | KR},
        {"NAZWA_PEL", S::NazwaPelna, P::Typowo, W | K},
        {"ADRES", S::Adres, P::Typowo, W | K},
        {"KOD", S::Adres, P::Typowo, W | K},
        {"MIASTO", S::Adres, P::Typowo, W | K},
        {"KRAJ", S::Brak, P::Typowo, K},
        {"NAZWA_USL", S::NazwaUslugi, P::Przyciete, Okno | K},
        {"BEZODL_P", S::BezOdliczenia, P::Typowo, Okno | K | KR},
        {"MAXODL", S::MaksOdliczenia, P::Typowo, Okno | K},
        {"KUP", S::NieKup, P::Typowo, Okno | K},
        {"ZLY_DLUG_D", S::ZlyDlug, P::Typowo, Okno | K},
        {"NOTATKI", S::Notatki, P::Przyciete, Okno},
        {"OPIS_KDBR", S::OpisKdbr, P::Przyciete, Okno | K},
        {"NSP_OGOL", S::PozaSprzedazaOgolem, P::Typowo, Okno | K},
        {"ROZL_TYP", S::RodzajRozliczenia, P::Typowo, Okno | K},
        {"FORMA_P", S::FormaPlatnosci, P::Przyciete, Okno | K},
        {"TERMIN_P", S::TerminPlatnosci, P::Typowo, Okno | K},
        {"WARTOSC_R", S::DoZaplaty, P::Typowo, Okno | K},
        {"WARTOSC_Z", S::Zaplacono, P::Typowo, Okno | K},
        {"NR_EWID", S::NumerEwidencji, P::Typowo, Z | C | K | KR},
        {"ZALACZNIK", S::Zalacznik, P::Typowo, Z | C | K},
        // Set by the registers and the posting, never by the window.
        {"VAT_NIEODL", S::Brak, P::Typowo, K},
        {"KURS_EUR", S::Brak, P::Typowo, K},
        {"NUMER_REJ", S::Brak, P::Typowo, K},
        {"PKPIR", S::Brak, P::Typowo, K | KR},
        {"STORNO", S::Brak, P::Typowo, K},
        {"KAS_VAT", S::Brak, P::Typowo, K},
    };
    w.insert(w.end(), reszta.begin(), reszta.end());
    return w;
  }();
  return t;
}

// A row is taken when it shares at least one bit with u, so K | KR gives the union of both uses
// and 0 gives an empty list. Names come in table order: for KR the list starts ROK, UID, WEFO_REF,
// NUMER_DOK, passing over UID_SYNC and WEFO_DATA.
std::vector<std::string> PolaWpisuKsiegowego(unsigned u) {
  std::vector<std::string> w;
  for (const auto& p : PolaWpisuKsiegowego())
    if (p.uzycie & u) w.push_back(p.nazwa);
  return w;
}
