/*
 * Builds a filter dialog from a described layout and turns the user's choice into a test on the
 * current card or into a query condition with bound values. For each list, uklad() describes the
 * rows and domyslne() the starting values; PokazFiltr shows them and hands back two vectors, one
 * of ticks and one of values. The FiltrKartAmortyzacji constructor or a warunek() then reads those
 * vectors by position. That position is the only link between a row, its default and its test, so
 * a criterion moved in one place has to move in the others. An unticked criterion restricts
 * nothing, and ticked ones must hold together.
 */
#include "FiltrySrodkowTrwalych.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Zdarzenie.h"
#include "qx/SrodkiTrwale.h"
#include "qx/card/PoleKst.h"

namespace {
// Help topics of a criterion's check box (Pudla) and of its value field (Pola).
constexpr int kPomocPudlaSymboluKlasyfikacji = 514;
constexpr int kPomocPolaSymboluKlasyfikacji = 515;
constexpr int kPomocPudlaZlikwidowanych = 518;
constexpr int kPomocPolaZlikwidowanych = 519;
constexpr int kPomocPudlaTypuDokumentu = 550;
constexpr int kPomocPolaTypuDokumentu = 551;
constexpr int kPomocPudlaNumeruInwentarzowegoDokumentu = 552;
constexpr int kPomocPolaNumeruInwentarzowegoDokumentu = 553;
constexpr int kPomocPudlaSymboluKlasyfikacjiDokumentu = 554;
constexpr int kPomocPolaSymboluKlasyfikacjiDokumentu = 555;
constexpr int kPomocPudlaSymboluKlasyfikacjiZestawienia = 560;
constexpr int kPomocPolaSymboluKlasyfikacjiZestawienia = 561;
constexpr int kPomocPudlaMetodyAmortyzacji = 562;
constexpr int kPomocPolaMetodyAmortyzacji = 563;
constexpr int kPomocPudlaNazwy = 568;
constexpr int kPomocPolaNazwy = 569;
constexpr int kPomocPudlaTypu = 570;
constexpr int kPomocPolaTypu = 571;
constexpr int kPomocPudlaNumeruFabrycznego = 572;
constexpr int kPomocPolaNumeruFabrycznego = 573;
constexpr int kPomocPudlaNumeruInwentarzowego = 576;
constexpr int kPomocPolaNumeruInwentarzowego = 577;
constexpr int kPomocPudlaMiejscaUzytkowania = 578;
constexpr int kPomocPolaMiejscaUzytkowania = 579;
constexpr int kPomocPudlaOdpisuAmortyzacyjnego = 1430;
constexpr int kPomocPolaOdpisuAmortyzacyjnego = 1431;

// Gives text for a value of whatever kind: text as it stands, with its padding, nil as an empty
// string, anything else converted and trimmed. Callers that compare whole words trim the result
// themselves.
std::string tekst(const Wartosc& w) { return w.jestTekst() ? w.tekst() : w.nil() ? std::string() : StrTrim(w); }

// A prefix for LIKE: the value's own % _ and \ are taken literally.
std::string prefiks(const std::string& t) {
  // The value "A_1%" becomes "A\_1\%%": both special characters are escaped and only the last % is
  // a wildcard. An empty value gives "%" alone, which any text matches. The condition using it has
  // to name the backslash in its ESCAPE clause.
  std::string w;
  for (char c : t) {
    if (c == '%' || c == '_' || c == '\\') w += '\\';
    w += c;
  }
  return w + "%";
}

// Pairs each method name with its code for the drop-down. The host array counts from 1 and the
// codes from 0, so the first name gets 0 and the third gets 2.
std::vector<std::pair<std::string, Wartosc>> metody() {
  // Runs before the host variable is read, as the list of names is taken from there.
  SrodkiTrwale::zapewnij();
  std::vector<std::pair<std::string, Wartosc>> w;
  const Wartosc& m = Host().zmienna("aMetodaAmortyzacji");
  for (size_t j = 1; j <= m.tablica().size(); ++j) w.push_back({m[j].tekstLub(""), Wartosc(static_cast<int>(j) - 1)});
  return w;
}
}  // namespace

// Creates the controls in screen order but stores them in pudla and pola under the criterion's
// index, so the vectors given to naOk match u.kryteria whatever the layout. The caller must supply
// naOk, which is called without a test; poZamknieciu may be left empty.
std::shared_ptr<OknoModalne> PokazFiltr(const UkladFiltru& u, const std::vector<bool>& zaznaczone, const std::vector<Wartosc>& filtr,
                                        std::function<void(std::vector<bool>, std::vector<Wartosc>)> naOk,
                                        std::function<void()> poZamknieciu) {
  auto o = std::make_shared<OknoModalne>(nullptr, u.rozmiar, "Wybierz filtr");
  o->create();
  Kontrolka* d = o->drawingArea();
  const size_t n = u.kryteria.size();
  std::vector<std::shared_ptr<PoleZaznaczenia>> pudla(n);
  std::vector<std::shared_ptr<Pole>> pola(n);
  // Top to bottom, as the rows stand on screen.
  std::vector<size_t> kolejnosc(n);
  for (size_t i = 0; i < n; ++i) kolejnosc[i] = i;
  // A larger y stands higher, so the sort is descending. The card filter's rows, with y 80, 50,
  // 230, 200, 170, 140 and 110, are created in the index order 2, 3, 4, 5, 6, 0, 1. Rows of equal
  // y keep their index order.
  std::stable_sort(kolejnosc.begin(), kolejnosc.end(), [&](size_t a, size_t b) { return u.kryteria[a].y > u.kryteria[b].y; });
  for (size_t i : kolejnosc) {
    const auto& k = u.kryteria[i];
    pudla[i] = Nowy<PoleZaznaczenia>(d, Punkt{10, k.y}, k.napis);
    pudla[i]->etykieta = k.napis;
    pudla[i]->create(k.pomocPudla);
    std::shared_ptr<Pole> p;
    switch (k.rodzaj) {
      case KryteriumFiltru::Kst: p = Nowy<PoleKst>(d, Punkt{u.xPola, k.y}, Rozmiar{u.szerPola, 20}); break;
      case KryteriumFiltru::Zaznaczenie: p = Nowy<PoleZaznaczenia>(d, Punkt{u.xPola, k.y}, "Zlikwidowane/nie zlikwidowane"); break;
      case KryteriumFiltru::Lista: {
        auto z = Nowy<PoleZwijane>(d, k.pozycjaListy, k.rozmiarListy);
        // The item's value, not its caption, is what the conditions later work with, for example 2
        // for "zerowy".
        for (const auto& [t, w] : k.pozycje) z->addItem(t, w);
        p = z;
        break;
      }
      default: p = Nowy<PoleTekstowe>(d, Punkt{u.xPola, k.y}, Rozmiar{u.szerPola, 20}, k.dlugosc);
    }
    // The value field is named after its criterion, the box after its caption.
    p->etykieta = std::string(k.napis) + " – wartość";
    p->create(k.pomocPola);
    pola[i] = p;
  }
  // Either vector may be shorter than the list of criteria: a missing tick leaves the box clear,
  // and a field without a value is left as created.
  for (size_t i = 0; i < n; ++i) {
    pudla[i]->UstawDana(Wartosc(i < zaznaczone.size() && zaznaczone[i]));
    if (i < filtr.size()) pola[i]->UstawDana(filtr[i]);
  }
  // The handlers sit on buttons inside the window, so they refer to it weakly; a strong pointer
  // there could keep the window alive through its own children.
  std::weak_ptr<OknoModalne> slabe = o;
  auto ok = Nowy<PrzyciskZIkona>(d, Punkt{u.xOk, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->helpLink = Wartosc(kPomocFiltruOk);
  ok->ustawSlot("activate", zdarzenie("Wybierz filtr: OK", [slabe, pudla, pola, naOk, poZamknieciu] {
                  std::vector<bool> z;
                  std::vector<Wartosc> w;
                  // The values are read while the controls still exist, before destroy(). A box
                  // without a logical value counts as unticked.
                  for (size_t i = 0; i < pudla.size(); ++i) {
                    z.push_back(pudla[i]->PobierzDana().logicznaLub(false));
                    w.push_back(pola[i]->PobierzDana());
                  }
                  // The choice is applied first, then the dialog goes, and poZamknieciu comes
                  // last, so the caller may drop its own pointer to the dialog there.
                  naOk(std::move(z), std::move(w));
                  if (auto o = slabe.lock()) o->destroy();
                  if (poZamknieciu) poZamknieciu();
                }));
  ok->create();
  auto anuluj = Nowy<PrzyciskZIkona>(d, Punkt{u.xAnuluj, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->helpLink = Wartosc(kPomocFiltruAnuluj);
  // naOk is not called here, so the caller's stored choice stays as it was and the next opening
  // shows it again.
  anuluj->ustawSlot("activate", zdarzenie("Wybierz filtr: Anuluj", [slabe, poZamknieciu] {
                      if (auto o = slabe.lock()) o->destroy();
                      if (poZamknieciu) poZamknieciu();
                    }));
  anuluj->create();
  o->show();
  if (u.fokus) o->setInputFocus();
  return o;
}

// ---------------------------------------------------------------- plan and annual table

UkladFiltru FiltrKartAmortyzacji::uklad() {
  using K = KryteriumFiltru;
  // Wide enough for the box beside "Zlikwidowane lub zbyte środki trwałe".
  UkladFiltru u{{500, 260}, 270, 180, 140, 255, true, {}};
  // The order fixes the indexes: the second row is the yes/no criterion that the constructor and
  // przechodzi() treat apart as index 1, and the others follow the field names in kPola.
  u.kryteria = {
      {K::Kst, "Symbol klasyfikacji", 80, Wartosc(kPomocPudlaSymboluKlasyfikacji), Wartosc(kPomocPolaSymboluKlasyfikacji)},
      {K::Zaznaczenie, "Zlikwidowane lub zbyte środki trwałe", 50, Wartosc(kPomocPudlaZlikwidowanych), Wartosc(kPomocPolaZlikwidowanych)},
      {K::Tekst, "Nazwa środka trwałego", 230, Wartosc(kPomocPudlaNazwy), Wartosc(kPomocPolaNazwy), 50},
      {K::Tekst, "Typ", 200, Wartosc(kPomocPudlaTypu), Wartosc(kPomocPolaTypu), 30},
      {K::Tekst, "Numer fabryczny", 170, Wartosc(kPomocPudlaNumeruFabrycznego), Wartosc(kPomocPolaNumeruFabrycznego), 30},
      {K::Tekst, "Numer inwentarzowy", 140, Wartosc(kPomocPudlaNumeruInwentarzowego), Wartosc(kPomocPolaNumeruInwentarzowego), 20},
      {K::Tekst, "Miejsce użytkowania", 110, Wartosc(kPomocPudlaMiejscaUzytkowania), Wartosc(kPomocPolaMiejscaUzytkowania), 30},
  };
  return u;
}

std::vector<Wartosc> FiltrKartAmortyzacji::domyslne() {
  // One value for each row of uklad(), in the same order and of the kind its field holds, hence
  // the logical value in second place.
  return {Wartosc(""), Wartosc(false), Wartosc(""), Wartosc(""), Wartosc(""), Wartosc(""), Wartosc("")};
}

FiltrKartAmortyzacji::FiltrKartAmortyzacji(const std::vector<bool>& z, const std::vector<Wartosc>& p) {
  // Short vectors are accepted: a missing tick is false and a missing value becomes an empty text
  // or false. The texts are trimmed here once, so przechodzi() can compare them directly for each
  // card.
  for (size_t i = 0; i < 7; ++i) {
    zaznaczone_[i] = i < z.size() && z[i];
    const Wartosc v = i < p.size() ? p[i] : Wartosc();
    if (i == 1) zlikwidowane_ = v.logicznaLub(false);
    else teksty_[i] = AllTrim(tekst(v));
  }
}

// Reads the record of the currently selected area, so the caller has to stand on a card. The first
// ticked criterion that fails decides; with nothing ticked the card passes.
bool FiltrKartAmortyzacji::przechodzi() const {
  // Index 1 has no field name because it is judged by DATA_LIK; its branch has to leave the round
  // before kPola[i] is used.
  static const char* const kPola[] = {"GR_RODZ", nullptr, "NAZWA", "TYP", "NR_FABR", "NR_INWEN", "MIEJSCE"};
  for (size_t i = 0; i < 7; ++i) {
    if (!zaznaczone_[i]) continue;
    if (i == 1) {
      // The two sides must differ for the card to pass. With "liquidated" chosen (true), a card
      // without a date gives true == true and is rejected; with false chosen, the same card gives
      // true == false and stays.
      if (FieldGet("DATA_LIK").dataLub().pusta() == zlikwidowane_) return false;
      continue;
    }
    const std::string pole = tekst(FieldGet(kPola[i]));
    if (i == 0) {
      // A match is accepted at position 0 only: "48" takes "481" but not "148". An empty text
      // matches at once, so a ticked but empty criterion lets the card through, here and in the
      // text search below.
      if (pole.rfind(teksty_[i], 0) != 0) return false;
    } else if (AllTrim(pole).find(teksty_[i]) == std::string::npos) {
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------- statement

void WarunekZWartosciami::dodaj(const std::string& klauzula, std::vector<Wartosc> w) {
  // Numbers the placeholders on from the values already bound. With two values present, "GR_RODZ
  // LIKE {} ESCAPE {}" becomes "GR_RODZ LIKE {3} ESCAPE {4}". The caller must bring one value for
  // each "{}", as the next number grows only when a value is added.
  std::string t = klauzula;
  size_t od = 0;
  for (size_t p; (p = t.find("{}", od)) != std::string::npos;) {
    const std::string n = "{" + std::to_string(wartosci.size() + 1) + "}";
    t.replace(p, 2, n);
    od = p + n.size();
    if (!w.empty()) {
      wartosci.push_back(w.front());
      w.erase(w.begin());
    }
  }
  // The first clause stands without " AND ", so an untouched condition stays an empty text.
  tekst += (tekst.empty() ? "" : " AND ") + t;
}

UkladFiltru FiltrZestawieniaAmortyzacji::uklad() {
  using K = KryteriumFiltru;
  UkladFiltru u{{320, 170}, 170, 140, 55, 165, false, {}};
  // Each list's place is its lower edge when opened: y plus the list's height ends 20 above the
  // row's y. For the method that is -40 + 140 = 100 = 80 + 20, so changing a height or a row means
  // changing this y too.
  u.kryteria = {
      {K::Kst, "Symbol klasyfikacji", 110, Wartosc(kPomocPudlaSymboluKlasyfikacjiZestawienia), Wartosc(kPomocPolaSymboluKlasyfikacjiZestawienia)},
      {K::Lista, "Metoda amortyzacji", 80, Wartosc(kPomocPudlaMetodyAmortyzacji), Wartosc(kPomocPolaMetodyAmortyzacji), 0, metody(), Punkt{170, -40}, Rozmiar{140, 140}},
      {K::Lista, "Odpis amortyzacyjny", 50, Wartosc(kPomocPudlaOdpisuAmortyzacyjnego), Wartosc(kPomocPolaOdpisuAmortyzacyjnego), 0, {{"różny od zera", Wartosc(1)}, {"zerowy", Wartosc(2)}},
       Punkt{170, -70}, Rozmiar{140, 140}},
      {K::Tekst, "Typ", 140, Wartosc(kPomocPudlaTypu), Wartosc(kPomocPolaTypu), 30},
  };
  return u;
}

// Starts at the method with code 0 and at item 1, the write-offs above zero; neither counts until
// its box is ticked.
std::vector<Wartosc> FiltrZestawieniaAmortyzacji::domyslne() { return {Wartosc(""), Wartosc(0), Wartosc(1), Wartosc("")}; }

WarunekZWartosciami FiltrZestawieniaAmortyzacji::warunek(const std::vector<bool>& z, const std::vector<Wartosc>& p) {
  // Clauses are added in index order and numbered by dodaj as they come. With nothing ticked both
  // the text and the values stay empty.
  WarunekZWartosciami w;
  auto wl = [&](size_t i) { return i < z.size() && z[i]; };
  auto v = [&](size_t i) { return i < p.size() ? p[i] : Wartosc(); };
  if (wl(0)) w.dodaj("GR_RODZ LIKE {} ESCAPE {}", {Wartosc(prefiks(AllTrim(tekst(v(0))))), Wartosc("\\")});
  if (wl(1)) w.dodaj("AMORTYZ={}", {Wartosc(v(1).calkowitaLub(0))});
  // Only item 2 turns the comparison round; a missing value counts as item 1.
  if (wl(2)) w.dodaj(v(2).calkowitaLub(1) == 2 ? "WARTOSC<={}" : "WARTOSC>{}", {Wartosc(Liczba(0))});
  if (wl(3)) {
    // The type is the card's: the numbers of the year's cards whose type holds the text.
    const std::string szukany = AllTrim(tekst(v(3)));
    // A ticked but empty type adds no clause, so it does not restrict the rows.
    if (!szukany.empty()) {
      std::vector<Wartosc> numery;
      {
        KontekstZbioru k;
        // The type is compared here rather than in the query, so letter case counts and the typed
        // text stays out of the condition. Only the cards of the accounting year are searched.
        for (bool b = XQL("FROM SRODKI WHERE ROK={1}", Wartosc(RokKsiegowy())); b; b = XQLNEXT())
          if (tekst(FieldGet("TYP")).find(szukany) != std::string::npos) numery.push_back(Wartosc(AllTrim(tekst(FieldGet("NR_INWEN")))));
        XQLCLOSE();
      }
      if (numery.empty()) {
        // With no such card the result has to be empty, not unrestricted. An ID below zero is
        // asked for, as an IN list needs at least one value.
        w.dodaj("ID<{}", {Wartosc(0)});
      } else {
        std::string lista;
        // Writes one "{}" for each number, "{},{},{}" for three cards, and leaves the numbering to
        // dodaj. After one bound value these become {2},{3},{4}.
        for (size_t i = 0; i < numery.size(); ++i) lista += i ? ",{}" : "{}";
        w.dodaj("NR_INWEN IN (" + lista + ")", numery);
      }
    }
  }
  return w;
}

// ---------------------------------------------------------------- document list

UkladFiltru FiltrDokumentowSrodkow::uklad() {
  using K = KryteriumFiltru;
  // The values right of the longest box ("Numer inwentarzowy").
  UkladFiltru u{{355, 145}, 165, 180, 75, 185, true, {}};
  std::vector<std::pair<std::string, Wartosc>> rodzaje;
  // Caption and value are the same text, because the condition compares the value with the
  // DOKUMENT field itself.
  for (const char* r : {"BO", "OT", "MT", "LT", "PK", "PT"}) rodzaje.push_back({r, Wartosc(r)});
  u.kryteria = {
      {K::Lista, "Typ dokumentu", 110, Wartosc(kPomocPudlaTypuDokumentu), Wartosc(kPomocPolaTypuDokumentu), 0, rodzaje, Punkt{165, -70}, Rozmiar{180, 200}},
      {K::Tekst, "Numer inwentarzowy", 80, Wartosc(kPomocPudlaNumeruInwentarzowegoDokumentu), Wartosc(kPomocPolaNumeruInwentarzowegoDokumentu), 20},
      {K::Tekst, "Symbol klasyfikacji", 50, Wartosc(kPomocPudlaSymboluKlasyfikacjiDokumentu), Wartosc(kPomocPolaSymboluKlasyfikacjiDokumentu), 20},
  };
  return u;
}

std::vector<Wartosc> FiltrDokumentowSrodkow::domyslne() { return {Wartosc("BO"), Wartosc(""), Wartosc("")}; }

WarunekZWartosciami FiltrDokumentowSrodkow::warunek(const std::vector<bool>& z, const std::vector<Wartosc>& p) {
  WarunekZWartosciami w;
  auto wl = [&](size_t i) { return i < z.size() && z[i]; };
  // Values are trimmed before use, and a missing one becomes an empty text: a prefix criterion
  // then matches any text, while the kind is compared with an empty one.
  auto v = [&](size_t i) { return i < p.size() ? AllTrim(tekst(p[i])) : std::string(); };
  if (wl(0)) w.dodaj("DOKUMENT={}", {Wartosc(v(0))});
  if (wl(1)) w.dodaj("NR_INWEN LIKE {} ESCAPE {}", {Wartosc(prefiks(v(1))), Wartosc("\\")});
  if (wl(2)) w.dodaj("GR_RODZ LIKE {} ESCAPE {}", {Wartosc(prefiks(v(2))), Wartosc("\\")});
  return w;
}
