/*
 * Implements the input fields of a form: text, numbers, dates, months, check boxes and drop-downs,
 * each holding its current value in wartosc_. Typed text mostly goes through parsuj and a value
 * set by program through normalizuj; both answer nullopt to refuse, and ustawWewn then stores and
 * reports what was accepted. wartoscWejscia_ keeps the value the user found on entry, so that
 * leaving the field can tell whether it changed and run the change event once with the old value.
 * A date is built from three number fields that report back to it. The registrations at the end
 * give the classes their names, methods and slots.
 */
#include "Pola.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "../funkcje/Dialogi.h"
#include "../funkcje/dane/Dane.h"
#include "../funkcje/dane/Katalog.h"
#include "../host/KontekstHosta.h"
#include "../runtime/Blad.h"
#include "../runtime/Tekst.h"
#include "Okno.h"
#include "Pomocnicze.h"

// ---------------------------------------------------------------- Pole

Pole::Pole(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Kontrolka(rodzic, poz, rozm) { klasaRdzenia_ = "Pole"; }

std::string Pole::PobierzZawartosc() const { return wartosc_.jestTekst() ? wartosc_.tekst() : StrTrim(wartosc_); }

// Stores v unchecked and does not call uruchomZmiane: checking the value and running the event are
// left to the caller.
void Pole::ustawWewn(const Wartosc& v) {
  wartosc_ = v;
  zglosWartosc();
}

// A refused value is not an error here: the old one stays and is returned, so the caller learns
// the outcome from the result. flaga decides only whether the change event runs.
Wartosc Pole::UstawDana(const Wartosc& v, bool flaga) {
  auto n = normalizuj(v);
  if (!n || *n == wartosc_) return wartosc_;
  Wartosc stara = wartosc_;
  ustawWewn(*n);
  // A value set by program while the user is in the field is not the user's change.
  if (const_cast<Pole*>(this)->maFokus()) wartoscWejscia_ = wartosc_;
  // Runs after the new value is stored, so a slot that reads the field already sees it; the old
  // one comes as the argument.
  if (flaga) uruchomZmiane(stara);
  return wartosc_;
}

// Stores nothing unless the text passes the length check, the character check and parsuj. No
// change event runs here: that waits for uzytkownikOpuszcza, which compares with wartoscWejscia_.
bool Pole::wpisz(const std::string& tekst) {
  if (!zaDlugi(tekst).empty() || !odmowaTekstu(tekst).empty()) return false;
  auto n = parsuj(tekst);
  if (!n) return false;
  if (!(*n == wartosc_)) ustawWewn(*n);
  edytowana_ = true;
  return true;
}

// wpisz answers only yes or no, so after a refusal the reasons are worked out again, in the same
// order as its checks: length, then character, then the field's own powodOdmowy. The user is told
// only the first that applies.
bool Pole::zatwierdzWpis(const std::string& tekst) {
  if (wpisz(tekst)) return true;
  const std::string dlugi = zaDlugi(tekst), znak = odmowaTekstu(tekst);
  Niepowodzenie(!dlugi.empty() ? dlugi : !znak.empty() ? znak : powodOdmowy(tekst));
  return false;
}

// Finds the caption that names a widget among its siblings. One to the left in the same row wins
// over one above; without a parent or a match the answer is empty.
std::string PodpisObokKontrolki(const Kontrolka& k) {
  const Kontrolka* r = k.rodzic();
  if (!r) return {};
  const Kontrolka* obok = nullptr;
  const Kontrolka* nad = nullptr;
  // Rows are matched by their top edges (y counts upwards): a drop-down's
  // height holds its open list below its box.
  auto gora = [](const Kontrolka& x) { return x.pozycja().y + (x.currentSize().wys > 0 ? x.currentSize().wys : 20); };
  const int x = k.pozycja().x, g = gora(k);
  for (const auto& d : r->childList()) {
    // A caption, or the box ticked to use the field (a filter's criterion).
    const bool podpis = dynamic_cast<const Napis*>(d.get()) || dynamic_cast<const PoleZaznaczenia*>(d.get());
    // A hidden caption in the same place belongs to another field shown there by turns.
    if (!podpis || d.get() == &k || d->napis().empty() || d->status() != 1 || !d->isVisible()) continue;
    const Punkt p = d->pozycja();
    // Top edges up to 8 units apart count as one row: a field at y 50 with height 20 has its top
    // at 70, a caption at y 54 with height 14 has 68, so they match. Of several to the left, the
    // largest x is the nearest.
    if (std::abs(gora(*d) - g) <= 8 && p.x < x && (!obok || p.x > obok->pozycja().x)) obok = d.get();
    // With the field's top at 70, a caption above must start at y 70 to 90 and within 10 units of
    // the field's left edge; the lowest one is taken.
    if (p.y >= g && p.y <= g + 20 && std::abs(p.x - x) <= 10 && (!nad || p.y < nad->pozycja().y)) nad = d.get();
  }
  const Kontrolka* n = obok ? obok : nad;
  if (!n) return {};
  // Marker characters and the closing colon are not part of the name: "~Ilość :" gives "Ilość".
  std::string t = n->napis();
  std::erase(t, '~');
  std::erase(t, '&');
  while (!t.empty() && (t.back() == ':' || t.back() == ' ')) t.pop_back();
  return AllTrim(t);
}

std::string Pole::nazwaPola() const { return !etykieta.empty() ? etykieta : PodpisObokKontrolki(*this); }

std::string Pole::polePoNazwie(const char* bezNazwy) const {
  const std::string n = nazwaPola();
  return n.empty() ? std::string(bezNazwy) : "Pole „" + n + "”";
}

std::string Pole::zaDlugi() const { return wartosc_.jestTekst() ? zaDlugi(wartosc_.tekst()) : std::string(); }

// A limit of zero or less means no limit. Trailing blanks do not count: with a limit of 3, "abc  "
// still fits.
std::string Pole::zaDlugi(std::string_view tekst) const {
  const int n = dlugoscMaksymalna();
  if (n <= 0 || Len(RTrim(tekst)) <= static_cast<size_t>(n)) return {};
  return KomunikatDlugosciTekstu(polePoNazwie(), n);
}

// A field with neither a length limit nor a text value is not checked; for the others the
// characters are held against the code page of the data.
std::string Pole::odmowaTekstu(std::string_view tekst) const {
  if (dlugoscMaksymalna() <= 0 && !wartosc_.jestTekst()) return {};
  return OdmowaTekstu(polePoNazwie(), tekst, StronaKodowaDanych());
}

std::string Pole::powodOdmowy(const std::string& tekst) const {
  const std::string n = nazwaPola();
  return "„" + tekst + "” nie pasuje do pola" + (n.empty() ? "" : " „" + n + "”") + ".";
}

// Only the value on entry and the value on leaving are compared, so a change typed and then undone
// before leaving runs no event.
void Pole::uzytkownikWchodzi() {
  wartoscWejscia_ = wartosc_;
  edytowana_ = false;
  Kontrolka::uzytkownikWchodzi();
}

// wartoscWejscia_ is moved on before the events, so leaving again without a new change runs none.
// killInputFocus comes last, whether the value changed or not.
void Pole::uzytkownikOpuszcza() {
  edytowana_ = false;
  if (!(wartosc_ == wartoscWejscia_)) {
    Wartosc stara = wartoscWejscia_;
    wartoscWejscia_ = wartosc_;
    zglosZmianeUzytkownika();
    uruchomZmiane(stara);
  }
  uruchomSlot("killInputFocus");
}

void Pole::uruchomZmiane(const Wartosc& stara) { uruchomSlot("bZmiana", wartosc_, stara); }

std::string Pole::opisZrzutu() const {
  std::string s = Kontrolka::opisZrzutu();
  if (!etykieta.empty()) s += " <" + etykieta + ">";
  s += " = " + (wartosc_.jestTekst() ? "\"" + PobierzZawartosc() + "\"" : PobierzZawartosc());
  if (!symbol.empty()) s += " " + symbol;
  return s;
}

// ---------------------------------------------------------------- text

std::string PoleTekstowe::opisZrzutu() const {
  // An unReadable field gives away only its length in the dump: "abc" is written as "***".
  if (!unReadable) return Pole::opisZrzutu();
  std::string s = Kontrolka::opisZrzutu();
  if (!etykieta.empty()) s += " <" + etykieta + ">";
  return s + " = \"" + std::string(Len(PobierzZawartosc()), '*') + "\"";
}

PoleTekstowe::PoleTekstowe(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int m) : Pole(rodzic, poz, rozm), maks(m) {
  klasaRdzenia_ = "PoleTekstowe";
  // Empty text, not nil, so that jestTekst holds from the start; zaDlugi and odmowaTekstu depend
  // on it.
  wartosc_ = Wartosc("");
}

// A text longer than the field is kept whole, not cut: the save that would
// write it says so (OknoEdycji::Ok), where a cut would go unnoticed.
std::optional<Wartosc> PoleTekstowe::normalizuj(const Wartosc& v) const {
  // Takes every kind of value: nil becomes empty text and anything else that is not text is
  // written out and trimmed.
  return Wartosc(v.jestTekst() ? v.tekst() : (v.nil() ? std::string() : StrTrim(v)));
}



PoleOpisu::PoleOpisu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int m) : PoleTekstowe(rodzic, poz, rozm, m) {
  klasaRdzenia_ = "PoleOpisu";
}

// ---------------------------------------------------------------- numbers

PoleLiczby::PoleLiczby(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string jednostka) : Pole(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleLiczby";
  symbol = std::move(jednostka);
  wartosc_ = Wartosc(Liczba(0));
}

// Limits too low are raised: Ustaw(0, -1) means one digit before the point and no places after it.
// The value already held is rounded to the new scale.
PoleLiczby& PoleLiczby::Ustaw(int cyfry, int miejsca, bool flaga) {
  cyfry_ = std::max(1, cyfry);
  miejsca_ = std::max(0, miejsca);
  flaga_ = flaga;
  ustawWewn(Wartosc(Zaokraglij(wartosc_.liczbaLub(0), miejsca_).zeSkala(miejsca_)));
  return *this;
}

std::optional<Wartosc> PoleLiczby::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(Liczba(0).zeSkala(miejsca_));
  if (!v.jestLiczba()) return std::nullopt;
  Liczba x = Zaokraglij(v.liczba(), miejsca_).zeSkala(miejsca_);
  // More digits before the point than the field has cannot be shown.
  Liczba granica = 1;
  // granica is 10 to the power of cyfry_: three digits give 1000, so 999 and -999 fit while 1000
  // and -1000 do not.
  for (int i = 0; i < cyfry_; ++i) granica *= 10;
  if (x.abs() >= granica) return std::nullopt;
  return Wartosc(x);
}

namespace {
// A number as typed: a decimal comma or point, blanks between its thousands.
std::optional<Liczba> liczbaWpisana(const std::string& t) {
  // "1 234,50" becomes "1234.50", the one form handed to Liczba::parsuj.
  std::string s;
  for (char c : AllTrim(t))
    if (c != ' ') s += (c == ',' ? '.' : c);
  return Liczba::parsuj(s);
}
}  // namespace

std::optional<Wartosc> PoleLiczby::parsuj(const std::string& t) const {
  // An emptied field is not a mistake: it goes on as nil, which normalizuj turns into zero.
  if (AllTrim(t).empty()) return normalizuj(Wartosc());
  auto x = liczbaWpisana(t);
  // More places after the point than the field keeps: refused, not rounded without a word.
  if (!x || ZaDuzoMiejscPoPrzecinku(*x, miejsca_)) return std::nullopt;
  // normalizuj is virtual, so a number typed into a spin field is also brought into its range
  // here.
  return normalizuj(Wartosc(*x));
}

// Empty when the text is no number at all: that case has its own message in powodOdmowy.
std::string PoleLiczby::odmowaMiejsc(const std::string& t) const {
  auto x = liczbaWpisana(t);
  if (!x || !ZaDuzoMiejscPoPrzecinku(*x, miejsca_)) return {};
  return KomunikatMiejscPoPrzecinku(polePoNazwie("To pole"), AllTrim(t), miejsca_);
}


namespace {
// Where a refused character was typed: " w polu „Ilość”", or nothing for a field without a caption.
std::string wPoluOdmowy(const std::string& nazwa) { return nazwa.empty() ? std::string() : " w polu „" + nazwa + "”"; }
// Exactly one byte is accepted, so a character of several bytes is refused by its size alone. The
// cast matters because isdigit must not be given a negative char.
bool znakDozwolony(const std::string& znak, std::string_view dozwolone) {
  return znak.size() == 1 && (std::isdigit(static_cast<unsigned char>(znak[0])) || dozwolone.find(znak[0]) != std::string_view::npos);
}
}  // namespace

// Follows the refusals of parsuj in turn: not a number, too many places after the point. When
// neither applies, only the size is left, so the last message needs no test of its own.
std::string PoleLiczby::powodOdmowy(const std::string& t) const {
  if (!liczbaWpisana(t)) return "„" + AllTrim(t) + "”" + wPoluOdmowy(nazwaPola()) + " nie jest liczbą. Popraw wpisaną wartość.";
  if (std::string o = odmowaMiejsc(t); !o.empty()) return o;
  // The Polish noun follows the count: 1 cyfrę, 2 to 4 cyfry, from 5 on cyfr.
  return "Liczba „" + AllTrim(t) + "”" + wPoluOdmowy(nazwaPola()) + " jest za duża: to pole mieści najwyżej " + std::to_string(cyfry_) +
         (cyfry_ == 1 ? " cyfrę" : cyfry_ < 5 ? " cyfry" : " cyfr") + " przed przecinkiem.";
}

// A field with decimal places throws when a number is too large, instead of quietly keeping the
// old value. For a number, size is the only reason normalizuj refuses, hence the message. A field
// without places goes on to Pole::UstawDana, which keeps the old value.
Wartosc PoleLiczby::UstawDana(const Wartosc& v, bool flaga) {
  if (miejsca_ > 0 && v.jestLiczba() && !normalizuj(v)) {
    const std::string t = StrTran(Zaokraglij(v.liczba(), miejsca_).zeSkala(miejsca_).tekst(), ".", ",");
    throw BladWykonania("Kwota " + t + wPoluOdmowy(nazwaPola()) + " jest za duża: to pole mieści najwyżej " + std::to_string(cyfry_) +
                        (cyfry_ == 1 ? " cyfrę" : cyfry_ < 5 ? " cyfry" : " cyfr") + " przed przecinkiem.");
  }
  return Pole::UstawDana(v, flaga);
}

// A figure's digits, its decimal comma (or point), a sign and the spaces of
// its thousands; nothing else is ever part of a number.
std::string PoleLiczby::odmowaZnaku(const std::string& znak) const {
  if (znak.empty() || znakDozwolony(znak, ",.-+ ")) return {};
  return "„" + znak + "” nie może być częścią liczby" + wPoluOdmowy(nazwaPola()) +
         (miejsca_ > 0 ? ". Wpisz cyfry, a część dziesiętną po przecinku." : ". Wpisz same cyfry.");
}

// With ukryjZero a zero is shown as empty text; the parts of a date use this to look blank.
std::string PoleLiczby::PobierzZawartosc() const {
  Liczba x = wartosc_.liczbaLub(0);
  if (ukryjZero && x.zero()) return "";
  return x.format(miejsca_, false, ',');
}

PoleZlotowki::PoleZlotowki(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string jednostka)
    : PoleLiczby(rodzic, poz, rozm, std::move(jednostka)) {
  klasaRdzenia_ = "PoleZlotowki";
  // Twelve digits before the point and two after: 999 999 999 999,99 is the largest amount that
  // fits.
  Ustaw(12, 2);
}

PoleObrotowe::PoleObrotowe(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleLiczby(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleObrotowe";
}

PoleObrotowe& PoleObrotowe::UstawZakres(const Liczba& od, const Liczba& d) {
  od_ = od;
  // The upper end is never below the lower: UstawZakres(10, 5) gives the range 10 to 10.
  do_ = std::max(od, d);
  // Through ustawWewn: a value the range moves (0 to 1) is shown as it is.
  if (auto n = normalizuj(wartosc_); n && !(*n == wartosc_)) ustawWewn(*n);
  return *this;
}

// A number outside the range is moved to its nearer end, not refused: in a range of 1 to 10, 15
// becomes 10. One with more digits than the field takes is refused before the range is looked at.
std::optional<Wartosc> PoleObrotowe::normalizuj(const Wartosc& v) const {
  auto n = PoleLiczby::normalizuj(v);
  if (!n) return n;
  Liczba x = n->liczba();
  if (x < od_) x = od_;
  if (x > do_) x = do_;
  return Wartosc(x);
}

// A step of the spin is the user's change at once: the value, then the
// `up` / `down` event. Typing a number runs bZmiana, as in any number field.
void PoleObrotowe::krok(int o) {
  if (status_ != 1 || !isEnabled()) return;
  Wartosc stara = wartosc_;
  auto n = normalizuj(Wartosc(wartosc_.liczbaLub(0) + o));
  // At the end of the range nothing happens: from 10 in a range of 1 to 10, up asks for 11, gets
  // 10 back, and no event runs.
  if (!n || *n == stara) return;
  ustawWewn(*n);
  // The step has its own event below; moving the entry value on keeps uzytkownikOpuszcza from
  // reporting the same change again as bZmiana.
  if (maFokus()) wartoscWejscia_ = wartosc_;
  zglosZmianeUzytkownika();
  uruchomSlot(o > 0 ? "up" : "down", wartosc_, stara);
}
void PoleObrotowe::up() { krok(1); }
void PoleObrotowe::down() { krok(-1); }

// ---------------------------------------------------------------- dates

namespace {
// Has three outcomes that callers must tell apart: blank text is an empty date, text that cannot
// be read is nullopt, anything else is the date itself.
std::optional<Data> czytajDate(const std::string& t0) {
  std::string t = AllTrim(t0);
  if (t.empty()) return Data();
  // DD.MM.YYYY, DD-MM-YYYY, YYYY-MM-DD, YYYYMMDD
  std::vector<std::string> cz;
  std::string akt;
  for (char c : t) {
    if (c == '.' || c == '-' || c == '/') {
      cz.push_back(akt);
      akt.clear();
    } else if (c >= '0' && c <= '9') {
      akt += c;
    } else {
      return std::nullopt;
    }
  }
  // The last part has no separator after it to push it. "1.2.2024" gives "1", "2" and "2024", read
  // as 01.02.2024.
  cz.push_back(akt);
  // Each form goes through Data's own reader; a day or month typed with one
  // digit gets its leading zero first.
  auto dwie = [](const std::string& s) { return s.size() == 1 ? "0" + s : s; };
  Data d;
  if (cz.size() == 1 && t.size() == 8) d = Data::stod(t);
  else if (cz.size() == 3 && cz[0].size() == 4) d = Data::zIso(cz[0] + "-" + dwie(cz[1]) + "-" + dwie(cz[2]));
  else if (cz.size() == 3) d = Data::ctod(dwie(cz[0]) + "." + dwie(cz[1]) + "." + cz[2]);
  // Blank text was answered at the top, so an empty date here means that no form fitted or the
  // reader did not accept it.
  if (d.pusta()) return std::nullopt;
  return d;
}

// A bookkeeping date has a four-digit year: "4" is a slip, not the year 4.
constexpr int kNajwczesniejszyRok = 1900;

std::string tekstDaty(const std::string& t) {
  return "„" + t + "” nie jest prawidłową datą. Wpisz datę w postaci DD.MM.RRRR.";
}

// A sub-field of a date: every change of its value is followed by the date.
class PodpoleDaty : public PoleLiczby {
 public:
  PodpoleDaty(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, PoleDaty* data) : PoleLiczby(rodzic, poz, rozm), data_(data) {
    klasaRdzenia_ = "PoleLiczby";
    tabStop = true;
  }
  // The date is told even when the part kept its old value. flaga goes on as uruchom: with it,
  // parts that make no valid date are complained about; without it they are left as they are.
  Wartosc UstawDana(const Wartosc& v, bool flaga) override {
    Wartosc w = PoleLiczby::UstawDana(v, flaga);
    data_->podpoleZmienione(flaga);
    return w;
  }
  std::string powodOdmowy(const std::string& t) const override { return data_->powodOdmowy(t); }
  // A part takes its figures, or a whole date typed at once with its separators.
  std::string odmowaZnaku(const std::string& znak) const override {
    if (znak.empty() || znakDozwolony(znak, "./-")) return {};
    return "„" + znak + "” nie może być częścią daty" + wPoluOdmowy(data_->etykieta) + ". Wpisz datę w postaci DD.MM.RRRR.";
  }
  // The date is checked and put together only when the focus leaves all three parts. If it is
  // refused, the date's own killInputFocus does not run.
  void uzytkownikOpuszcza() override {
    PoleLiczby::uzytkownikOpuszcza();
    // Moving between the parts of one date is not leaving the date.
    Okno* o = okno();
    Kontrolka* dalej = o ? o->fokus() : nullptr;
    if (dalej && dalej->rodzic() == data_) return;
    if (!data_->podpoleZmienione(true)) return;
    data_->uruchomSlot("killInputFocus");
  }

 protected:
  // Lets rozloz write a part without UstawDana, which would call back into podpoleZmienione.
  void ustawWewnPodpola(const Wartosc& v) { ustawWewn(v); }
  // The date this part belongs to; PoleDaty passes itself both as this and as the parent, which
  // the focus test above relies on.
  PoleDaty* data_;
  friend class ::PoleDaty;
};
}  // namespace

PoleDaty::PoleDaty(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Pole(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleDaty";
  wartosc_ = Wartosc(Data());
  wartoscWejscia_ = wartosc_;  // the date itself never takes focus
  int x = 0;
  const int szer[3] = {22, 22, 40};
  for (int i = 0; i < 3; ++i) {
    auto p = Nowy<PodpoleDaty>(this, Punkt{x, 0}, Rozmiar{szer[i], rozm.wys}, this);
    // Two digits for the day and the month, four for the year, with no decimal places.
    p->Ustaw(i == 2 ? 4 : 2, 0);
    p->ukryjZero = true;
    // The order day, month, year is fixed: rozloz picks the figure for each part by its index.
    Pole_.push_back(p);
    // A gap of 2 between the parts puts them at x 0, 24 and 48.
    x += szer[i] + 2;
  }
}

Kontrolka& PoleDaty::create(const Wartosc& pomoc) {
  Pole::create(pomoc);
  for (auto& p : Pole_) p->create(pomoc);
  return *this;
}

void PoleDaty::setInputFocus() { pole(Dzien).setInputFocus(); }
void PoleDaty::enable() {
  Pole::enable();
  for (auto& p : Pole_) p->enable();
}
void PoleDaty::disable(bool f) {
  Pole::disable(f);
  for (auto& p : Pole_) p->disable(f);
}

// Text set by program is read by czytajDate alone; the earliest year and the filled-in accounting
// year belong to parsuj, for typed text.
std::optional<Wartosc> PoleDaty::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(Data());
  if (v.jestData()) return v;
  if (v.jestTekst()) {
    if (auto d = czytajDate(v.tekst())) return Wartosc(*d);
  }
  return std::nullopt;
}

std::optional<Wartosc> PoleDaty::parsuj(const std::string& t) const {
  if (auto d = czytajDate(t); d && (d->pusta() || d->rok() >= kNajwczesniejszyRok)) return Wartosc(*d);
  // A day and month alone ("10.11") are of the accounting year.
  std::string dm = AllTrim(t);
  // "10.11." and "10.11" mean the same. With the accounting year 2024 both are read as
  // "10.11.2024"; when the host gives no year from 1900 on, they are refused.
  if (!dm.empty() && dm.back() == '.') dm.pop_back();
  if (std::count(dm.begin(), dm.end(), '.') == 1 && Host().RokKsiegowy() >= kNajwczesniejszyRok)
    if (auto d = czytajDate(dm + "." + std::to_string(Host().RokKsiegowy())); d && !d->pusta()) return Wartosc(*d);
  return std::nullopt;
}

std::string PoleDaty::powodOdmowy(const std::string& tekst) const { return tekstDaty(AllTrim(tekst)); }

std::string PoleDaty::PobierzZawartosc() const {
  const Data& d = wartosc_.data();
  return d.pusta() ? "  .  .    " : d.dtoc();
}

// Spreads the date over its parts. While wRozkladzie_ is set, podpoleZmienione returns at once, so
// a date is never rebuilt from parts of which only some are new.
void PoleDaty::rozloz() {
  wRozkladzie_ = true;
  const Data& d = wartosc_.data();
  for (int i = 0; i < 3; ++i) {
    // An empty date puts 0 in each part, and ukryjZero shows that as blank.
    int x = d.pusta() ? 0 : (i == 0 ? d.dzien() : i == 1 ? d.miesiac() : d.rok());
    static_cast<PodpoleDaty&>(*Pole_[i]).ustawWewnPodpola(Wartosc(x));
    // Otherwise the part in focus would take the spread value for the user's own change when left.
    if (Pole_[i]->maFokus()) static_cast<PodpoleDaty&>(*Pole_[i]).wartoscWejscia_ = Wartosc(x);
  }
  wRozkladzie_ = false;
}

// Unlike Pole::UstawDana, always moves wartoscWejscia_ on, as podpoleZmienione compares with it
// later and the date has no focus of its own to test. The parts are filled before the event, so a
// slot sees them agree with the date.
Wartosc PoleDaty::UstawDana(const Wartosc& v, bool flaga) {
  auto n = normalizuj(v);
  if (!n || *n == wartosc_) return wartosc_;
  Wartosc stara = wartosc_;
  ustawWewn(*n);
  rozloz();
  wartoscWejscia_ = wartosc_;
  if (flaga) uruchomZmiane(stara);
  return wartosc_;
}

// Leaves wartoscWejscia_ alone, so the change event still runs once the user leaves the date,
// through podpoleZmienione.
bool PoleDaty::wpisz(const std::string& tekst) {
  auto n = parsuj(tekst);
  if (!n) return false;
  if (!(*n == wartosc_)) {
    ustawWewn(*n);
    rozloz();
  }
  return true;
}

// Builds the date from its three parts. uruchom says the entry is finished: a wrong date is then
// reported, and a changed one runs the event. Only a reported refusal answers false; parts that
// make no date yet, in a quiet call, answer true.
bool PoleDaty::podpoleZmienione(bool uruchom) {
  if (wRozkladzie_) return true;
  int d = pole(Dzien).PobierzDana().liczbaLub(0).calkowita();
  int m = pole(Miesiac).PobierzDana().liczbaLub(0).calkowita();
  int r = pole(Rok).PobierzDana().liczbaLub(0).calkowita();
  // Stays empty when all three parts are zero, so clearing the parts clears the date.
  Data nowa;
  // A day and month left without a year are of the accounting year.
  const bool bezRoku = uruchom && d && m && !r && Host().RokKsiegowy() >= kNajwczesniejszyRok;
  // Day 10 and month 11 with the year left blank become 10.11.2024 when the accounting year is
  // 2024.
  if (bezRoku) r = Host().RokKsiegowy();
  if (d || m || r) {
    // A year typed as 24 is refused by the lower limit, not taken for 2024.
    auto x = Data::utworz(r, m, d);
    if (!x || r < kNajwczesniejszyRok) {
      // The parts stay as typed, for correcting; the date keeps its value.
      if (!uruchom) return true;
      auto dwie = [](int n) { return n ? (n < 10 ? "0" : "") + std::to_string(n) : std::string("  "); };
      // Missing parts are shown as blanks: day 5 and year 2024 without a month read "05.  .2024".
      Niepowodzenie(tekstDaty(dwie(d) + "." + dwie(m) + "." + (r ? std::to_string(r) : std::string("    "))));
      // The user is sent back to the day and the window is told that leaving is refused; the false
      // answer then stops uzytkownikOpuszcza before its killInputFocus.
      pole(Dzien).setInputFocus();
      if (Okno* o = okno()) o->odmowWyjscia();
      return false;
    }
    nowa = *x;
  }
  if (!(Wartosc(nowa) == wartosc_)) ustawWewn(Wartosc(nowa));
  // The year was added to the date only, so it is written back to make its part show it.
  if (bezRoku) rozloz();
  if (!uruchom) {
    // A value set quietly becomes the new point of comparison, so a later leave by the user does
    // not report it.
    wartoscWejscia_ = wartosc_;
  } else if (!(wartosc_ == wartoscWejscia_)) {
    Wartosc stara = wartoscWejscia_;
    wartoscWejscia_ = wartosc_;
    uruchomZmiane(stara);
  }
  return true;
}

// Two slots hear of one change, bZmiana first and then dataZmieniona, with the same new and old
// value.
void PoleDaty::uruchomZmiane(const Wartosc& stara) {
  Pole::uruchomZmiane(stara);
  uruchomSlot("dataZmieniona", wartosc_, stara);
}

// ---------------------------------------------------------------- month

PoleMiesiaca::PoleMiesiaca(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Pole(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleMiesiaca";
  wartosc_ = Wartosc(Data());
}

std::optional<Wartosc> PoleMiesiaca::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(Data());
  // A month is held as its first day, so two dates in one month compare equal: 17.05.2024 is
  // stored as 01.05.2024.
  if (v.jestData()) return v.data().pusta() ? v : Wartosc(Data(v.data().rok(), v.data().miesiac(), 1));
  if (v.jestTekst()) return parsuj(v.tekst());
  return std::nullopt;
}

std::optional<Wartosc> PoleMiesiaca::parsuj(const std::string& t0) const {
  std::string t = AllTrim(t0);
  if (t.empty()) return Wartosc(Data());
  // Dots and dashes become slashes, so one split serves all the separators: "5.2024" gives "5" and
  // "2024".
  auto cz = Podziel(StrTran(StrTran(t, ".", "/"), "-", "/"), "/");
  if (cz.size() == 2) {
    // MM/YYYY or YYYY/MM: the first of that month, read as a date.
    auto dwie = [](const std::string& s) { return s.size() == 1 ? "0" + s : s; };
    // The part with four characters in front is the year; otherwise the year is taken to be
    // second. "5.2024" is read as 2024-05-01.
    Data d = cz[0].size() == 4 ? Data::zIso(cz[0] + "-" + dwie(cz[1]) + "-01") : Data::zIso(cz[1] + "-" + dwie(cz[0]) + "-01");
    if (!d.pusta()) return Wartosc(d);
    return std::nullopt;
  }
  // A whole date is accepted too and cut to its month. Blank text was answered above, so
  // czytajDate cannot give an empty date here.
  if (auto d = czytajDate(t)) return Wartosc(Data(d->rok(), d->miesiac(), 1));
  return std::nullopt;
}

std::string PoleMiesiaca::powodOdmowy(const std::string& tekst) const {
  return "„" + AllTrim(tekst) + "” nie jest prawidłowym miesiącem. Wpisz miesiąc w postaci MM.RRRR.";
}

std::string PoleMiesiaca::odmowaZnaku(const std::string& znak) const {
  if (znak.empty() || znakDozwolony(znak, "./- ")) return {};
  return "„" + znak + "” nie może być częścią miesiąca" + wPoluOdmowy(nazwaPola()) + ". Wpisz miesiąc w postaci MM.RRRR.";
}

std::string PoleMiesiaca::PobierzZawartosc() const {
  const Data& d = wartosc_.data();
  // No month, nothing: not the dot of an empty one.
  if (d.pusta()) return "";
  std::string m = std::to_string(d.miesiac());
  return (m.size() < 2 ? "0" + m : m) + "." + std::to_string(d.rok());
}

void PoleMiesiaca::uruchomZmiane(const Wartosc& stara) {
  Pole::uruchomZmiane(stara);
  uruchomSlot("dataZmieniona", wartosc_, stara);
}

// ---------------------------------------------------------------- check box

PoleZaznaczenia::PoleZaznaczenia(Kontrolka* rodzic, Punkt poz, std::string napis, Rozmiar rozm)
    : Pole(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleZaznaczenia";
  ustawNapis(std::move(napis));
  wartosc_ = Wartosc(false);
}

// Only nil and logical values are taken: nil clears the box, while a number such as 1 is refused.
std::optional<Wartosc> PoleZaznaczenia::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(false);
  if (!v.jestLogiczna()) return std::nullopt;
  return v;
}

// Ticking counts as a finished change: `selected` runs at once, not on leaving. Setting the same
// state again does nothing, and moving wartoscWejscia_ on keeps uzytkownikOpuszcza from running
// the event twice.
void PoleZaznaczenia::zaznacz(bool tak) {
  if (wartosc_.logicznaLub(false) == tak) return;
  Wartosc stara = wartosc_;
  ustawWewn(Wartosc(tak));
  if (maFokus()) wartoscWejscia_ = wartosc_;
  zglosZmianeUzytkownika();
  uruchomZmiane(stara);
}

// A check box's change event is `selected` (new state, nil, box).
void PoleZaznaczenia::uruchomZmiane(const Wartosc&) { uruchomSlot("selected", wartosc_); }

// T, TAK, 1, X and .T. tick the box, in small letters too. Any other text, even empty, clears it,
// so nothing is refused.
bool PoleZaznaczenia::wpisz(const std::string& tekst) {
  std::string t = Upper(AllTrim(tekst));
  bool tak = t == "T" || t == "TAK" || t == "1" || t == "X" || t == ".T.";
  zaznacz(tak);
  return true;
}

std::string PoleZaznaczenia::PobierzZawartosc() const { return wartosc_.logicznaLub(false) ? "[x]" : "[ ]"; }

// ---------------------------------------------------------------- drop-down

PoleZwijane::PoleZwijane(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Pole(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleZwijane";
}

// An item added without a value of its own uses its text as the value.
void PoleZwijane::addItem(const std::string& tekst, const Wartosc& w) {
  elementy_.push_back({tekst, w.nil() ? Wartosc(tekst) : w});
  zglosStan(Atrybut::Elementy);
}

// The value goes back to nil together with the items it came from, without a change event.
void PoleZwijane::clear() {
  elementy_.clear();
  wartosc_ = Wartosc();
  zglosStan(Atrybut::Elementy);
}

// Counted from 1, with 0 for no choice. Where two items have equal values, the first is reported.
int PoleZwijane::wybrany() const {
  for (size_t i = 0; i < elementy_.size(); ++i)
    if (elementy_[i].wartosc == wartosc_) return static_cast<int>(i + 1);
  return 0;
}

std::optional<Wartosc> PoleZwijane::normalizuj(const Wartosc& v) const {
  for (auto& e : elementy_)
    if (e.wartosc == v) return v;
  return std::nullopt;  // a value that is none of the items is not taken
}

// A drop-down's change event is `itemSelected` (new value, old value, field).
void PoleZwijane::uruchomZmiane(const Wartosc& stara) { uruchomSlot("itemSelected", wartosc_, stara); }

// n counts from 1, as in wybrany. Choosing the current item again succeeds but runs no event.
bool PoleZwijane::wybierz(int n) {
  if (n < 1 || n > ileElementow()) return false;
  // Refers into elementy_, so it must not be used after the events below: a slot may clear or
  // refill the list.
  const Wartosc& w = elementy_[n - 1].wartosc;
  if (w == wartosc_) return true;
  Wartosc stara = wartosc_;
  ustawWewn(w);
  if (maFokus()) wartoscWejscia_ = wartosc_;
  zglosZmianeUzytkownika();
  uruchomZmiane(stara);
  return true;
}

// The text must match an item exactly, including case; the first match goes through wybierz, so
// its events run at once.
bool PoleZwijane::wpisz(const std::string& tekst) {
  for (size_t i = 0; i < elementy_.size(); ++i)
    if (elementy_[i].tekst == tekst) return wybierz(static_cast<int>(i + 1));
  return false;
}

std::string PoleZwijane::PobierzZawartosc() const {
  int n = wybrany();
  return n ? elementy_[n - 1].tekst : std::string();
}

std::string PoleZwijane::opisZrzutu() const {
  std::string s = Kontrolka::opisZrzutu();
  if (!etykieta.empty()) s += " <" + etykieta + ">";
  s += " = \"" + PobierzZawartosc() + "\" z [";
  // Lists every item, not just the chosen one: = "Maj" z [Kwiecień | Maj].
  for (size_t i = 0; i < elementy_.size(); ++i) s += (i ? " | " : "") + elementy_[i].tekst;
  return s + "]";
}

PoleWyboruMiesiaca::PoleWyboruMiesiaca(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleWyboruMiesiaca";
  static const char* nazwy[] = {"Styczeń", "Luty",     "Marzec",  "Kwiecień", "Maj",      "Czerwiec",
                                "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
  // The value of an item is the month's number, 1 to 12; its name is only shown.
  for (int i = 0; i < 12; ++i) addItem(nazwy[i], Wartosc(i + 1));
  wartosc_ = Wartosc(1);
}

// ---------------------------------------------------------------- choice field

PoleWybiorcze::PoleWybiorcze(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int m) : PoleTekstowe(rodzic, poz, rozm, m) {
  klasaRdzenia_ = "PoleWybiorcze";
}

// The text field gets the key first. F4 on a disabled field is answered with false, as a key not
// used here.
bool PoleWybiorcze::klawisz(int kod) {
  if (PoleTekstowe::klawisz(kod)) return true;
  if (kod != klawisz::F(4) || status_ != 1 || !isEnabled()) return false;
  nacisnijWybor();
  return true;
}

// The slot bWybierz does the choosing and answers with the value; nil means nothing was chosen and
// leaves the field as it is.
void PoleWybiorcze::nacisnijWybor() {
  if (status_ != 1 || !isEnabled()) return;
  Wartosc w = uruchomSlot("bWybierz");
  if (w.nil()) return;
  // Kept for comparing afterwards: choosing the value already held runs no itemSelected.
  Wartosc stara = wartosc_;
  // Without the flag: the field's own setting (a card read), no change event.
  UstawDana(w, false);
  // Chosen, not typed: the choice event, not bZmiana.
  if (!(wartosc_ == stara)) {
    zglosZmianeUzytkownika();
    uruchomSlot("itemSelected", wartosc_, stara);
  }
}

namespace {
// Each registration names its class and its base, so what is declared here on Pole need not be
// repeated for the fields below.
Rejestracja<Pole> rPole("Pole", "Kontrolka", "Rdzen", [](Definicja<Pole>& d) {
  d.metoda("UstawDana", &Pole::UstawDana)
      .metoda("PobierzDana", &Pole::PobierzDana)
      .metoda("PobierzZawartosc", &Pole::PobierzZawartosc)
      .metoda("setSymbol", &Pole::setSymbol, odpowiadaSoba)
      .pole("ukryjZero", &Pole::ukryjZero)
      .pole("link", &Pole::link);
  // Every field reports a choice of its value there, whatever its kind.
  slot(d, "itemSelected");
});

Rejestracja<PoleTekstowe> rPoleTekstowe("PoleTekstowe", "Pole", "Rdzen", [](Definicja<PoleTekstowe>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar, int>().pole("unReadable", &PoleTekstowe::unReadable);
});
Rejestracja<PoleOpisu> rPoleOpisu("PoleOpisu", "PoleTekstowe", "Rdzen", [](Definicja<PoleOpisu>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar, int>();
});
Rejestracja<PoleWybiorcze> rPoleWybiorcze("PoleWybiorcze", "PoleTekstowe", "Rdzen", [](Definicja<PoleWybiorcze>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>();
});
Rejestracja<PoleLiczby> rPoleLiczby("PoleLiczby", "Pole", "Rdzen", [](Definicja<PoleLiczby>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar, std::string>().metoda("Ustaw", &PoleLiczby::Ustaw, domyslnie(10));
});
Rejestracja<PoleZlotowki> rPoleZlotowki("PoleZlotowki", "PoleLiczby", "Rdzen", [](Definicja<PoleZlotowki>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar, std::string>();
});
Rejestracja<PoleObrotowe> rPoleObrotowe("PoleObrotowe", "PoleLiczby", "Rdzen", [](Definicja<PoleObrotowe>& d) {
  // Under the name Ustaw a spin field takes its range, where PoleLiczby takes digits and places.
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>().metoda("Ustaw", &PoleObrotowe::UstawZakres, domyslnie(0, 999999));
});
Rejestracja<PoleDaty> rPoleDaty("PoleDaty", "Pole", "Rdzen", [](Definicja<PoleDaty>& d) {
  // Gives the three parts out for reading, in the order day, month, year.
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>().odczyt("Pole", &PoleDaty::Pole_);
});
Rejestracja<PoleMiesiaca> rPoleMiesiaca("PoleMiesiaca", "Pole", "Rdzen", [](Definicja<PoleMiesiaca>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>();
});
Rejestracja<PoleZaznaczenia> rPoleZaznaczenia("PoleZaznaczenia", "Pole", "Rdzen", [](Definicja<PoleZaznaczenia>& d) {
  d.konstruktor<Kontrolka*, Punkt, std::string, Rozmiar>();
});
Rejestracja<PoleZwijane> rPoleZwijane("PoleZwijane", "Pole", "Rdzen", [](Definicja<PoleZwijane>& d) {
  // Adding an item answers how many there are now.
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("addItem", [](PoleZwijane& p, Argumenty a) {
        p.addItem(arg(a, 0).tekstLub(""), arg(a, 1));
        return Wartosc(p.ileElementow());
      })
      .metoda("clear", &PoleZwijane::clear);
});
Rejestracja<PoleWyboruMiesiaca> rPoleWyboruMiesiaca("PoleWyboruMiesiaca", "PoleZwijane", "Rdzen",
                                                     [](Definicja<PoleWyboruMiesiaca>& d) {
                                                       d.konstruktor<Kontrolka*, Punkt, Rozmiar>();
                                                     });
}  // namespace
