/*
 * Turns a small query language into a condition tree and carries it out either as SQL with bound
 * values or record by record over table files. Text passes through tokeny() and Parser into a
 * Zapytanie, whose field names are checked against the table's definition before anything runs.
 * The same tree has three readings that must agree: spelnia() evaluates it on a record, sql()
 * writes it as a statement and wyrazenie() as text of the expression language. The values of {n}
 * are kept beside the tree and passed along with it, so one parsed query serves many calls.
 * WykonajXQL() answers with a cursor where rows can be read as the walk goes, otherwise with a
 * table in memory.
 */
#include "Xql.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "../../runtime/Blad.h"
#include "../../runtime/Obiekt.h"
#include "../../runtime/Tekst.h"
#include "KursorSQL.h"
#include "SQLWartosci.h"

namespace xql {
// Zamien: REPLACE(text, what, with), the one function of the language (a
// NIP compared without its dashes).
enum class R { Pole, Stala, Param, Porownanie, I, Lub, Nie, Like, W, JestNull, Miedzy, Zamien };

// One node of a condition; what `d` holds depends on the kind. Porownanie has the left and right
// operands, Like the text, the pattern and perhaps the escape, W the operand followed by the list,
// Miedzy the operand and its two bounds, Zamien its three arguments. Readers index `d` by these
// places without checking, so a new way of building nodes must keep them.
struct Wezel {
  Wezel() = default;
  explicit Wezel(R rodzaj, std::string t = {}) : r(rodzaj), tekst(std::move(t)) {}
  R r{};
  std::string tekst;  // field name or comparison sign
  // Left as NIL, it is the literal NULL: argument() sets nothing here for that word.
  Wartosc stala;
  // Counted from 1, as in {1}.
  int param = 0;
  bool negacja = false;  // NOT LIKE, NOT IN, IS NOT NULL, NOT BETWEEN
  std::vector<std::unique_ptr<Wezel>> d;
};

// A piece of the query text: names come in upper case, quoted texts with their quotes removed, {n}
// with only what stood between the braces.
struct Token {
  enum T { Nazwa, Liczba_, Tekst, Param, Op, Koniec } t;
  std::string s;
  // The name was written as [NAME]. Such a name is not taken for a keyword, so [ORDER] or [NULL]
  // can be a field.
  bool wNawiasach = false;
};

// The noreturn mark matters to callers: porownanie() ends with this call and has no value to
// return after it.
[[noreturn]] void blad(std::string_view tekst, const std::string& co) {
  throw BladWykonania("Błąd w zapytaniu \"" + std::string(tekst) + "\": " + co + ".");
}

// Cuts the text into tokens and closes the list with Koniec, which lets the parser look at the
// current token without asking whether there is one.
std::vector<Token> tokeny(std::string_view s) {
  std::vector<Token> w;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    if (c == '[') {
      size_t k = s.find(']', i);
      if (k == std::string_view::npos) blad(s, "niezamknięty nawias [");
      // Blanks inside the brackets do not count and case does not matter: [ nip ] gives NIP.
      std::string n = WielkieAscii(AllTrim(s.substr(i + 1, k - i - 1)));
      // A bracketed name is a field name like any other, never a piece of an expression.
      bool poprawna = !n.empty();
      for (char z : n) poprawna = poprawna && (std::isalnum(static_cast<unsigned char>(z)) || z == '_');
      if (!poprawna) blad(s, "nieprawidłowa nazwa pola [" + n + "]");
      w.push_back({Token::Nazwa, n, true});
      i = k + 1;
    } else if (c == '{') {
      size_t k = s.find('}', i);
      if (k == std::string_view::npos) blad(s, "niezamknięty znacznik {");
      // The content is taken as it stands; whether it is a whole number from 1 up is decided in
      // argument().
      w.push_back({Token::Param, std::string(s.substr(i + 1, k - i - 1))});
      i = k + 1;
    } else if (c == '\'') {
      std::string t;
      size_t k = i + 1;
      for (;; ++k) {
        if (k >= s.size()) blad(s, "niezamknięty tekst");
        if (s[k] == '\'') {
          // A doubled quote is one quote of the text: 'O''Neil' gives O'Neil. The ++k here and the
          // one of the loop step over both marks, while a single quote ends the text with k
          // standing on it.
          if (k + 1 < s.size() && s[k + 1] == '\'') {
            t += '\'';
            ++k;
            continue;
          }
          break;
        }
        t += s[k];
      }
      w.push_back({Token::Tekst, t});
      i = k + 1;
    } else if (std::isdigit(c) || (c == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])) &&
                                   (w.empty() || w.back().t == Token::Op))) {
      // A minus starts a number only at the beginning or after an operator, bracket or comma, so A
      // = -5 gives the value -5. After a name or a value it falls through to the last branch and
      // is refused.
      size_t k = i + 1;
      while (k < s.size() && (std::isdigit(static_cast<unsigned char>(s[k])) || s[k] == '.')) ++k;
      w.push_back({Token::Liczba_, std::string(s.substr(i, k - i))});
      i = k;
    } else if (std::isalpha(c) || c == '_' || c == '@') {
      size_t k = i;
      while (k < s.size() && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '_' || s[k] == '@')) ++k;
      // Upper case here is what makes keywords and field names match however they were typed.
      w.push_back({Token::Nazwa, WielkieAscii(s.substr(i, k - i))});
      i = k;
    } else {
      static const char* dwa[] = {"<>", "!=", "<=", ">=", "=="};
      std::string op(1, static_cast<char>(c));
      for (const char* d : dwa)
        if (s.substr(i, 2) == d) op = d;
      // Only the first character is checked, so a lone ! becomes a token too; no rule of the
      // parser accepts it, and it is reported there.
      if (std::string("=<>!(),*").find(static_cast<char>(c)) == std::string::npos) blad(s, "nieoczekiwany znak '" + op + "'");
      // The two spellings are brought down to one, so that the code after this knows six
      // comparison signs and no more.
      w.push_back({Token::Op, op == "==" ? "=" : op == "!=" ? "<>" : op});
      // The length is that of the sign as written: == moves on by two although its token is the
      // shorter =.
      i += op.size();
    }
  }
  w.push_back({Token::Koniec, ""});
  return w;
}

// A recursive descent parser with a method for each level of binding, the weakest first: lub(),
// i(), nie(), porownanie(), argument(). A = 1 OR B = 2 AND NOT C = 3 becomes Lub(A = 1, I(B = 2,
// Nie(C = 3))). The methods share the position i_, and each leaves it on the first token it did
// not use. s_ is a view used in messages, so the text must outlive the parser.
class Parser {
 public:
  Parser(std::string_view s) : s_(s), t_(tokeny(s)) {}
  std::string_view s_;
  std::vector<Token> t_;
  size_t i_ = 0;

  // No bounds check is needed: no method steps over Koniec, the last token.
  const Token& b() const { return t_[i_]; }
  bool slowo(const char* k) const { return b().t == Token::Nazwa && !b().wNawiasach && b().s == k; }
  // Moves on only when the word is there; otherwise the position stays, so that alternatives can
  // be tried one after another.
  bool jestSlowo(const char* k) {
    if (!slowo(k)) return false;
    ++i_;
    return true;
  }
  bool jestOp(const char* o) {
    if (b().t != Token::Op || b().s != o) return false;
    ++i_;
    return true;
  }
  void wymagaj(const char* o) {
    if (!jestOp(o)) blad(s_, std::string("oczekiwano '") + o + "'");
  }
  // Takes a name even when it is a keyword, so a word left out shows up later: in SELECT FROM X
  // the word FROM is read as a column, and X is then refused where FROM was expected.
  std::string nazwa() {
    if (b().t != Token::Nazwa) blad(s_, "oczekiwano nazwy pola");
    return t_[i_++].s;
  }

  // Equal operators group to the left: A OR B OR C gives Lub(Lub(A, B), C).
  std::unique_ptr<Wezel> lub() {
    auto l = i();
    while (jestSlowo("OR")) {
      auto n = std::make_unique<Wezel>(R::Lub);
      n->d.push_back(std::move(l));
      n->d.push_back(i());
      l = std::move(n);
    }
    return l;
  }
  std::unique_ptr<Wezel> i() {
    auto l = nie();
    while (jestSlowo("AND")) {
      auto n = std::make_unique<Wezel>(R::I);
      n->d.push_back(std::move(l));
      n->d.push_back(nie());
      l = std::move(n);
    }
    return l;
  }
  // NOT covers the whole comparison after it, so NOT A = 1 means NOT (A = 1), and it may be
  // repeated.
  std::unique_ptr<Wezel> nie() {
    if (jestSlowo("NOT")) {
      auto n = std::make_unique<Wezel>(R::Nie);
      n->d.push_back(nie());
      return n;
    }
    return porownanie();
  }
  // Reads one condition. A bracket at its start opens a nested condition, never an operand: (A) =
  // 1 fails, because A alone inside the brackets has no comparison sign.
  std::unique_ptr<Wezel> porownanie() {
    if (b().t == Token::Op && b().s == "(") {
      // A parenthesised condition.
      ++i_;
      auto w = lub();
      wymagaj(")");
      return w;
    }
    auto a = argument();
    // NOT is taken before it is known what follows; if none of LIKE, IN and BETWEEN does, the
    // check further down refuses it.
    bool neg = jestSlowo("NOT");
    if (jestSlowo("LIKE")) {
      auto n = std::make_unique<Wezel>(R::Like);
      n->negacja = neg;
      n->d.push_back(std::move(a));
      n->d.push_back(argument());
      // The third child exists only when ESCAPE was written; the other functions test for it by
      // the size of `d`.
      if (jestSlowo("ESCAPE")) n->d.push_back(argument());
      return n;
    }
    if (jestSlowo("IN")) {
      auto n = std::make_unique<Wezel>(R::W);
      n->negacja = neg;
      n->d.push_back(std::move(a));
      wymagaj("(");
      // At least one value is required: IN () fails in argument() on the closing bracket.
      do n->d.push_back(argument());
      while (jestOp(","));
      wymagaj(")");
      return n;
    }
    if (jestSlowo("BETWEEN")) {
      auto n = std::make_unique<Wezel>(R::Miedzy);
      n->negacja = neg;
      n->d.push_back(std::move(a));
      n->d.push_back(argument());
      // The AND between the bounds has to be used up here. Left for i(), it would split A BETWEEN
      // 1 AND 5 AND B = 2 in the wrong place.
      if (!jestSlowo("AND")) blad(s_, "oczekiwano AND po BETWEEN");
      n->d.push_back(argument());
      return n;
    }
    if (neg) blad(s_, "oczekiwano LIKE, IN lub BETWEEN po NOT");
    if (jestSlowo("IS")) {
      auto n = std::make_unique<Wezel>(R::JestNull);
      n->negacja = jestSlowo("NOT");
      if (!jestSlowo("NULL")) blad(s_, "oczekiwano NULL");
      n->d.push_back(std::move(a));
      return n;
    }
    // One comparison makes a condition: in A = B = C the second sign is left over, and the caller
    // reports it.
    for (const char* op : {"=", "<>", "<=", ">=", "<", ">"}) {
      if (jestOp(op)) {
        auto n = std::make_unique<Wezel>(R::Porownanie, op);
        n->d.push_back(std::move(a));
        n->d.push_back(argument());
        return n;
      }
    }
    blad(s_, "oczekiwano znaku porównania");
  }
  // Reads an operand: a field, a literal, a {n} or REPLACE with operands of its own, which may be
  // nested. The position moves on at the end, after the last use of the token `t`.
  std::unique_ptr<Wezel> argument() {
    const Token& t = b();
    auto n = std::make_unique<Wezel>();
    // REPLACE is the function only when a bracket follows; otherwise it is read as a field of that
    // name.
    if (t.t == Token::Nazwa && !t.wNawiasach && t.s == "REPLACE" && i_ + 1 < t_.size() && t_[i_ + 1].t == Token::Op &&
        t_[i_ + 1].s == "(") {
      i_ += 2;
      n->r = R::Zamien;
      n->d.push_back(argument());
      wymagaj(",");
      n->d.push_back(argument());
      wymagaj(",");
      n->d.push_back(argument());
      wymagaj(")");
      return n;
    }
    switch (t.t) {
      case Token::Nazwa:
        if (!t.wNawiasach && (t.s == "NULL")) {
          n->r = R::Stala;
        } else if (!t.wNawiasach && (t.s == "TRUE" || t.s == "FALSE")) {
          n->r = R::Stala;
          n->stala = Wartosc(t.s == "TRUE");
        } else {
          n->r = R::Pole;
          n->tekst = t.s;
        }
        break;
      case Token::Liczba_:
        n->r = R::Stala;
        n->stala = Wartosc(Liczba::z(t.s));
        break;
      case Token::Tekst:
        n->r = R::Stala;
        n->stala = Wartosc(t.s);
        break;
      case Token::Param: {
        auto l = Liczba::parsuj(t.s);
        // {1} is the first value; {0}, {1.5} and {x} are refused here, before any values are
        // looked at. Whether there are enough values is found out in wartoscParam().
        if (!l || !l->calkowitaWartosc() || *l < Liczba(1)) blad(s_, "zły znacznik {" + t.s + "}");
        n->r = R::Param;
        n->param = static_cast<int>(l->calkowita());
        break;
      }
      default: blad(s_, "oczekiwano pola lub wartości");
    }
    ++i_;
    return n;
  }
};

// A whole query in parts. An empty `kolumny` also comes with * and with an aggregate, so `agregat`
// must be looked at first.
struct Zapytanie {
  std::string tabela;
  std::vector<std::string> kolumny;  // empty: all
  std::string agregat, poleAgregatu;
  std::unique_ptr<Wezel> warunek;
  std::vector<std::pair<std::string, bool>> porzadek;  // field, descending

  // The SELECT part may stand before FROM or after the condition, as in FROM T WHERE A = 1 SELECT
  // B; ORDER BY comes last. Field names are not checked here, as the table's definition is not
  // known to the parser.
  static Zapytanie parsuj(std::string_view s) {
    Parser p(s);
    Zapytanie z;
    auto select = [&] {
      // slowo() only looks, and nazwa() then takes the word. A column with one of these three
      // names has to be written in brackets.
      if (p.slowo("FIRST_FREE") || p.slowo("NEXT_FREE") || p.slowo("COUNT")) {
        z.agregat = p.nazwa();
        p.wymagaj("(");
        z.poleAgregatu = p.jestOp("*") ? "*" : p.nazwa();
        p.wymagaj(")");
        return;
      }
      if (p.jestOp("*")) return;
      do z.kolumny.push_back(p.nazwa());
      while (p.jestOp(","));
    };
    if (p.jestSlowo("SELECT")) select();
    if (!p.jestSlowo("FROM")) blad(s, "oczekiwano FROM");
    z.tabela = p.nazwa();
    if (p.jestSlowo("WHERE")) z.warunek = p.lub();
    if (p.jestSlowo("SELECT")) select();
    if (p.jestSlowo("ORDER")) {
      if (!p.jestSlowo("BY")) blad(s, "oczekiwano BY");
      do {
        std::string n = p.nazwa();
        bool desc = p.jestSlowo("DESC");
        // ASC changes nothing and is only stepped over.
        if (!desc) p.jestSlowo("ASC");
        z.porzadek.push_back({n, desc});
      } while (p.jestOp(","));
    }
    if (p.b().t != Token::Koniec) blad(s, "nieoczekiwane \"" + p.b().s + "\"");
    return z;
  }
};

// {n} counts from 1 and the vector from 0, so {2} is w[1]. The result is a reference into `w` and
// lives no longer than it does. A number beyond the values given is an error, not NIL.
const Wartosc& wartoscParam(const std::vector<Wartosc>& w, int n, std::string_view tekst = "") {
  if (n < 1 || static_cast<size_t>(n) > w.size())
    throw BladWykonania("Zapytanie" + (tekst.empty() ? std::string() : " \"" + std::string(tekst) + "\"") + " nie ma wartości dla {" +
                        std::to_string(n) + "}.");
  return w[static_cast<size_t>(n) - 1];
}

// The result of d.pole() is dropped: the call is there for its check of the name. A tree has to
// pass through here before it is evaluated, since wartosc() uses indeksPola() as an index without
// looking whether the field was found.
void sprawdz(const Wezel& w, const DefinicjaTabeli& d) {
  if (w.r == R::Pole) d.pole(w.tekst);
  for (auto& x : w.d) sprawdz(*x, d);
}

// ---- evaluation on a record

// The fields of the record a condition is put to: all of them read, or each
// read when the condition asks for it.
struct Rekord {
  // Only pointers are kept, exactly one of them set, so the vector or the function must outlive
  // the Rekord. With the function, a field that the condition never reaches is never read.
  Rekord(const std::vector<Wartosc>& w) : w_(&w) {}  // NOLINT: a record's fields stand for it
  explicit Rekord(const std::function<const Wartosc&(int)>& f) : f_(&f) {}
  const Wartosc& operator[](size_t i) const { return w_ ? (*w_)[i] : (*f_)(static_cast<int>(i)); }

 private:
  const std::vector<Wartosc>* w_ = nullptr;
  const std::function<const Wartosc&(int)>* f_ = nullptr;
};

Wartosc wartosc(const Wezel& w, const DefinicjaTabeli& d, const Rekord& rek, const std::vector<Wartosc>& par) {
  switch (w.r) {
    case R::Pole: return rek[static_cast<size_t>(d.indeksPola(w.tekst))];
    case R::Stala: return w.stala;
    case R::Param: return wartoscParam(par, w.param);
    case R::Zamien: {
      Wartosc a = wartosc(*w.d[0], d, rek, par), b = wartosc(*w.d[1], d, rek, par), c = wartosc(*w.d[2], d, rek, par);
      // A first argument that is not a text comes back unchanged. A text loses its trailing blanks
      // before the replacement: "525-10-20" with "-" and "" gives "5251020".
      if (!a.jestTekst()) return a;
      return Wartosc(StrTran(RTrim(a.tekst()), b.tekstLub(""), c.tekstLub("")));
    }
    default: return Wartosc();
  }
}

// With NIL on either side every comparison is false, <> included. The last line stands for >=, the
// one sign left.
bool porownaj(const std::string& op, const Wartosc& a, const Wartosc& b) {
  if (a.nil() || b.nil()) return false;
  int c = PorownajWartosci(a, b);
  if (op == "=") return c == 0;
  if (op == "<>") return c != 0;
  if (op == "<") return c < 0;
  if (op == ">") return c > 0;
  if (op == "<=") return c <= 0;
  return c >= 0;
}

// SQL LIKE as SQLite has it: % and _, ASCII letters without regard to case.
bool pasuje(std::string_view t, std::string_view w, char esc) {
  // i and j walk the text and the pattern. gw is the place in the pattern just after the last %,
  // gt the place in the text where the rest of the pattern was last tried; npos in gw means that
  // no % has been met.
  size_t i = 0, j = 0, gw = std::string_view::npos, gt = 0;
  auto low = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  // The length of a UTF-8 character by its first byte, so that _ takes the whole of a letter such
  // as ł and not half of it.
  auto dlZnaku = [](std::string_view s, size_t p) {
    unsigned char c = static_cast<unsigned char>(s[p]);
    return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  };
  while (i < t.size()) {
    if (j < w.size() && w[j] == '%') {
      // The % is first tried as matching nothing; it takes in more only when the rest of the
      // pattern fails.
      gw = ++j;
      gt = i;
      continue;
    }
    if (j < w.size()) {
      // After the escape sign the next character stands for itself. As the last character of the
      // pattern the sign is an ordinary one, and esc 0 means that there is none.
      bool lit = esc && w[j] == esc && j + 1 < w.size();
      size_t pj = lit ? j + 1 : j;
      if (!lit && w[j] == '_') {
        i += static_cast<size_t>(dlZnaku(t, i));
        ++j;
        continue;
      }
      size_t n = static_cast<size_t>(dlZnaku(w, pj));
      // ASCII letters match in either case, longer characters only byte for byte, so Ł and ł
      // differ here.
      if (pj + n <= w.size() && i + n <= t.size() &&
          (n == 1 ? low(t[i]) == low(w[pj]) : t.substr(i, n) == w.substr(pj, n))) {
        i += n;
        j = pj + n;
        continue;
      }
    }
    if (gw == std::string_view::npos) return false;
    // A mismatch lets the last % take in one more character and starts again after it. For ABAC
    // and A%C: after A the % begins at B, C fails on B and on A, gt moves from 1 to 2 to 3, and
    // there C matches. Only the last % is ever tried again, which keeps the search free of
    // recursion.
    gt += static_cast<size_t>(dlZnaku(t, gt));
    i = gt;
    j = gw;
  }
  while (j < w.size() && w[j] == '%') ++j;
  // The text is used up, so what is left of the pattern may be nothing but % signs.
  return j == w.size();
}

bool spelnia(const Wezel& w, const DefinicjaTabeli& d, const Rekord& rek, const std::vector<Wartosc>& par) {
  switch (w.r) {
    case R::I: return spelnia(*w.d[0], d, rek, par) && spelnia(*w.d[1], d, rek, par);
    case R::Lub: return spelnia(*w.d[0], d, rek, par) || spelnia(*w.d[1], d, rek, par);
    case R::Nie: return !spelnia(*w.d[0], d, rek, par);
    case R::Porownanie: return porownaj(w.tekst, wartosc(*w.d[0], d, rek, par), wartosc(*w.d[1], d, rek, par));
    case R::Like: {
      Wartosc a = wartosc(*w.d[0], d, rek, par), b = wartosc(*w.d[1], d, rek, par);
      std::string e = w.d.size() > 2 ? wartosc(*w.d[2], d, rek, par).tekstLub("") : "";
      // The stored text is compared without its trailing blanks, the pattern as written. Only the
      // first byte of the escape text counts, and an operand that is not a text never matches.
      bool m = a.jestTekst() && b.jestTekst() && pasuje(RTrim(a.tekst()), b.tekst(), e.empty() ? 0 : e[0]);
      // Turns the result round when the node is negated; the same form serves IN and BETWEEN.
      return m != w.negacja;
    }
    case R::W: {
      Wartosc a = wartosc(*w.d[0], d, rek, par);
      bool m = false;
      for (size_t k = 1; k < w.d.size() && !m; ++k) m = porownaj("=", a, wartosc(*w.d[k], d, rek, par));
      return m != w.negacja;
    }
    case R::Miedzy: {
      Wartosc a = wartosc(*w.d[0], d, rek, par);
      bool m = porownaj(">=", a, wartosc(*w.d[1], d, rek, par)) && porownaj("<=", a, wartosc(*w.d[2], d, rek, par));
      return m != w.negacja;
    }
    case R::JestNull: return w.negacja;  // stored fields are never NULL
    default: {
      Wartosc v = wartosc(w, d, rek, par);
      return v.jestLogiczna() ? v.logiczna() : false;
    }
  }
}

// ---- SQL

// The field an operand is compared with gives the stored form of a value.
const PoleTabeli* poleWezla(const Wezel& w, const DefinicjaTabeli& d) {
  return w.r == R::Pole ? &d.pole(w.tekst) : nullptr;
}

// Returns an operand as SQL text and puts its value, if it has one, at the end of `par`; the
// number in the text is its place there, so a value added after two others is ?3. `obok` is the
// field the value is compared with, and the value is bound in that field's stored form. Without it
// a date is bound as its dtos() text and a logical value as 1 or 0.
std::string sqlArg(const Wezel& w, const DefinicjaTabeli& d, const PoleTabeli* obok, const std::vector<Wartosc>& wart,
                   std::vector<Wartosc>& par, bool dz) {
  if (w.r == R::Pole) return KolumnaSQL(d.pole(w.tekst).nazwa);
  if (w.r == R::Zamien)
    return "REPLACE(" + sqlArg(*w.d[0], d, nullptr, wart, par, dz) + ", " + sqlArg(*w.d[1], d, nullptr, wart, par, dz) + ", " +
           sqlArg(*w.d[2], d, nullptr, wart, par, dz) + ")";
  Wartosc v = w.r == R::Param ? wartoscParam(wart, w.param) : w.stala;
  // NIL is written out and binds nothing, so the numbers of the other values are not affected.
  if (v.nil()) return "NULL";
  if (obok) v = DoSQL(*obok, v, dz);
  else if (v.jestData()) v = Wartosc(v.data().pusta() ? std::string() : v.data().dtos());
  else if (v.jestLogiczna()) v = Wartosc(v.logiczna() ? 1 : 0);
  par.push_back(v);
  return "?" + std::to_string(par.size());
}

// A number with more places than its field holds no stored value can equal:
// bound as it is stored it would be rounded (2.5 in a field of whole months
// meaning 3), so such a value is compared through the field's value just
// below it instead. nullopt: the value is one the field can hold.
std::optional<Liczba> ponizejWartosci(const PoleTabeli* p, const Wezel& w, const std::vector<Wartosc>& wart) {
  // Only a literal or a {n} put against a numeric field can be too fine; with no field, as `p`
  // null says, there is nothing to round to.
  if (!p || p->typ != 'N' || (w.r != R::Param && w.r != R::Stala)) return std::nullopt;
  const Wartosc& v = w.r == R::Param ? wartoscParam(wart, w.param) : w.stala;
  if (!v.jestLiczba() || v.liczba().skala() <= p->miejsca) return std::nullopt;
  const Liczba& l = v.liczba();
  Liczba t = l.obetnij(p->miejsca).zeSkala(p->miejsca);
  // More places do not yet mean a finer value: 2.50 for a field of one place is cut to 2.5, equal
  // to it, and is bound in the usual way.
  if (t == l) return std::nullopt;
  // Cutting may land above a negative number, so one unit of the field's last place is taken off.
  // In a field of whole numbers 2.5 gives 2, while -2.5 cut to -2 gives -3.
  if (t > l) t -= Liczba::zMantysy(1, p->miejsca);
  return t;
}

// Binds a number already brought to the field's places and returns its placeholder, numbered as in
// sqlArg().
std::string sqlLiczby(const PoleTabeli& p, const Liczba& l, std::vector<Wartosc>& par, bool dz) {
  par.push_back(DoSQL(p, Wartosc(l), dz));
  return "?" + std::to_string(par.size());
}

// Writes the condition as SQL and collects its values in `par`. C++ leaves open which side of a +
// is built first, so values may be added in either order; this does no harm, because every
// placeholder carries its own number. `par` must therefore not be reordered afterwards.
std::string sql(const Wezel& w, const DefinicjaTabeli& d, const std::vector<Wartosc>& wart, std::vector<Wartosc>& par, bool dz) {
  auto pole0 = [&] { return poleWezla(*w.d[0], d); };
  switch (w.r) {
    case R::I: return "(" + sql(*w.d[0], d, wart, par, dz) + " AND " + sql(*w.d[1], d, wart, par, dz) + ")";
    case R::Lub: return "(" + sql(*w.d[0], d, wart, par, dz) + " OR " + sql(*w.d[1], d, wart, par, dz) + ")";
    case R::Nie: return "(NOT " + sql(*w.d[0], d, wart, par, dz) + ")";
    case R::Porownanie: {
      const PoleTabeli* p = pole0();
      const bool poleZLewej = p != nullptr;
      // The field may stand on the right, as in 5 < A; it still decides how the value is stored.
      if (!p) p = poleWezla(*w.d[1], d);
      if (auto t = ponizejWartosci(p, *w.d[poleZLewej ? 1 : 0], wart)) {
        // field op value: = never, <> always, < and <= up to t, > and >= above t.
        std::string op = w.tekst;
        // The statement below is written with the field first, so a comparison with the value
        // first is mirrored: 2.5 < A is handled as A > 2.5.
        if (!poleZLewej) op = op == "<" ? ">" : op == ">" ? "<" : op == "<=" ? ">=" : op == ">=" ? "<=" : op;
        if (op == "=") return "1=0";
        if (op == "<>") return "1=1";
        const std::string k = sqlArg(*w.d[poleZLewej ? 0 : 1], d, nullptr, wart, par, dz);
        // With t = 2 for the value 2.5, both A < 2.5 and A <= 2.5 become A <= 2, and both A > 2.5
        // and A >= 2.5 become A > 2.
        return k + (op[0] == '<' ? " <= " : " > ") + sqlLiczby(*p, *t, par, dz);
      }
      std::string a = sqlArg(*w.d[0], d, p, wart, par, dz);
      return a + " " + w.tekst + " " + sqlArg(*w.d[1], d, p, wart, par, dz);
    }
    case R::Like: {
      // No neighbouring field is given, so the pattern is bound as written and not in the field's
      // stored form.
      std::string a = sqlArg(*w.d[0], d, nullptr, wart, par, dz);
      std::string q = a + (w.negacja ? " NOT LIKE " : " LIKE ") + sqlArg(*w.d[1], d, nullptr, wart, par, dz);
      if (w.d.size() > 2) q += " ESCAPE " + sqlArg(*w.d[2], d, nullptr, wart, par, dz);
      return q;
    }
    case R::W: {
      const PoleTabeli* p = pole0();
      std::string lista;
      // A value finer than the field equals nothing stored and is left out of the list: for whole
      // numbers IN (2.5, 3) asks only about 3.
      for (size_t k = 1; k < w.d.size(); ++k)
        if (!ponizejWartosci(p, *w.d[k], wart)) lista += (lista.empty() ? "" : ", ") + sqlArg(*w.d[k], d, p, wart, par, dz);
      // Nothing left to compare with: IN can hold for no row, NOT IN holds for all of them. An
      // empty pair of brackets is never sent to the engine.
      if (lista.empty()) return w.negacja ? "1=1" : "1=0";
      return sqlArg(*w.d[0], d, p, wart, par, dz) + (w.negacja ? " NOT IN (" : " IN (") + lista + ")";
    }
    case R::Miedzy: {
      const PoleTabeli* p = pole0();
      std::string a = sqlArg(*w.d[0], d, p, wart, par, dz);
      // A bound finer than the field: from the next value the field holds, up to the one below.
      auto od = ponizejWartosci(p, *w.d[1], wart);
      auto doW = ponizejWartosci(p, *w.d[2], wart);
      // For whole numbers BETWEEN 2.5 AND 4.5 becomes BETWEEN 3 AND 4: the lower bound is the
      // value below 2.5, which is 2, plus one unit, the upper one the value below 4.5. `od` is set
      // only when `p` is, so using `p` here needs no check.
      std::string b = od ? sqlLiczby(*p, *od + Liczba::zMantysy(1, p->miejsca), par, dz) : sqlArg(*w.d[1], d, p, wart, par, dz);
      std::string c = doW ? sqlLiczby(*p, *doW, par, dz) : sqlArg(*w.d[2], d, p, wart, par, dz);
      return a + (w.negacja ? " NOT BETWEEN " : " BETWEEN ") + b + " AND " + c;
    }
    case R::JestNull: return sqlArg(*w.d[0], d, nullptr, wart, par, dz) + (w.negacja ? " IS NOT NULL" : " IS NULL");
    default: return sqlArg(w, d, nullptr, wart, par, dz);
  }
}

// The IDs a condition allows (top-level AND terms comparing ID with a value).
void zakresId(const Wezel* w, const std::vector<Wartosc>& par, int64_t& od, int64_t& doId) {
  // The caller's bounds are only ever narrowed, so they must be set to the widest range before the
  // call.
  if (!w) return;
  if (w->r == R::I) {
    zakresId(w->d[0].get(), par, od, doId);
    zakresId(w->d[1].get(), par, od, doId);
    return;
  }
  // Other terms, among them those under OR and NOT and those with ID on the right, leave the
  // bounds alone. The range may then be wider than the condition, never narrower, which is enough
  // because the rows are still tested one by one.
  if (w->r != R::Porownanie || w->d[0]->r != R::Pole || !RownyBezWielkosci(w->d[0]->tekst, "ID")) return;
  const Wezel& x = *w->d[1];
  const Wartosc v = x.r == R::Param ? wartoscParam(par, x.param) : x.r == R::Stala ? x.stala : Wartosc();
  if (!v.jestLiczba() || v.liczba().skala() != 0) return;
  // Clamped, so that n + 1 and n - 1 below cannot overflow.
  const int64_t n = std::clamp<int64_t>(v.liczba().calkowita(), -(int64_t{1} << 50), int64_t{1} << 50);
  // Terms are intersected: ID > 10 AND ID <= 20 on bounds starting at 1 leaves 11 to 20.
  if (w->tekst == "=") od = std::max(od, n), doId = std::min(doId, n);
  else if (w->tekst == ">=") od = std::max(od, n);
  else if (w->tekst == ">") od = std::max(od, n + 1);
  else if (w->tekst == "<=") doId = std::min(doId, n);
  else if (w->tekst == "<") doId = std::min(doId, n - 1);
}

// The years a condition on ROK allows (top-level AND terms only).
void lataWarunku(const Wezel* w, const std::vector<Wartosc>& par, int& od, int& doRoku) {
  if (!w) return;
  if (w->r == R::I) {
    lataWarunku(w->d[0].get(), par, od, doRoku);
    lataWarunku(w->d[1].get(), par, od, doRoku);
    return;
  }
  // Gives nothing for a field, a NIL or a text; such a term does not move the bounds.
  auto liczba = [&](const Wezel& x) -> std::optional<int> {
    Wartosc v = x.r == R::Param ? wartoscParam(par, x.param) : x.r == R::Stala ? x.stala : Wartosc();
    if (!v.jestLiczba()) return std::nullopt;
    // Far outside any book: clamped, so the bounds below never overflow.
    return static_cast<int>(std::clamp<int64_t>(v.liczba().calkowita(), -100000000, 100000000));
  };
  // The name is compared directly because the parser has put it in upper case. The field has to
  // stand on the left for the term to count.
  if (w->r == R::Porownanie && w->d[0]->r == R::Pole && w->d[0]->tekst == "ROK") {
    auto v = liczba(*w->d[1]);
    if (!v) return;
    if (w->tekst == "=") od = std::max(od, *v), doRoku = std::min(doRoku, *v);
    else if (w->tekst == ">=") od = std::max(od, *v);
    else if (w->tekst == ">") od = std::max(od, *v + 1);
    else if (w->tekst == "<=") doRoku = std::min(doRoku, *v);
    else if (w->tekst == "<") doRoku = std::min(doRoku, *v - 1);
  } else if (w->r == R::Miedzy && !w->negacja && w->d[0]->r == R::Pole && w->d[0]->tekst == "ROK") {
    // The two bounds are independent: if one is not a number, the other still narrows the range. A
    // negated BETWEEN is kept out by the test above, as it allows years on both sides.
    auto a = liczba(*w->d[1]), b = liczba(*w->d[2]);
    if (a) od = std::max(od, *a);
    if (b) doRoku = std::min(doRoku, *b);
  }
}

// ---- expression-language form

std::string wyrazenie(const Wezel& w, const std::vector<Wartosc>& wart) {
  // Writes one operand; `obok` is the operand across the comparison. A field set against a text is
  // wrapped in RTrim(), so that the padding of the stored text does not spoil an exact ==. It is a
  // std::function because REPLACE calls it again for its arguments.
  std::function<std::string(const Wezel&, const Wezel*)> arg = [&](const Wezel& x, const Wezel* obok) -> std::string {
    if (x.r == R::Zamien) return "StrTran(RTrim(" + arg(*x.d[0], nullptr) + "), " + arg(*x.d[1], nullptr) + ", " + arg(*x.d[2], nullptr) + ")";
    if (x.r == R::Pole) {
      bool tekst = obok && (obok->r == R::Param ? wartoscParam(wart, obok->param).jestTekst() : obok->stala.jestTekst());
      return tekst ? "RTrim(" + x.tekst + ")" : x.tekst;
    }
    return LiteralWyrazenia(x.r == R::Param ? wartoscParam(wart, x.param) : x.stala);
  };
  switch (w.r) {
    case R::I: return "(" + wyrazenie(*w.d[0], wart) + " .AND. " + wyrazenie(*w.d[1], wart) + ")";
    case R::Lub: return "(" + wyrazenie(*w.d[0], wart) + " .OR. " + wyrazenie(*w.d[1], wart) + ")";
    case R::Nie: return "(.NOT. " + wyrazenie(*w.d[0], wart) + ")";
    case R::Porownanie: {
      std::string op = w.tekst == "=" ? "==" : w.tekst == "<>" ? "!=" : w.tekst;
      return arg(*w.d[0], w.d[1].get()) + " " + op + " " + arg(*w.d[1], w.d[0].get());
    }
    case R::Like: {
      // Calls the function registered below under this name; an empty third argument means no
      // escape sign.
      std::string q = "XQLLIKE(" + arg(*w.d[0], nullptr) + ", " + arg(*w.d[1], nullptr) + ", " +
                      (w.d.size() > 2 ? arg(*w.d[2], nullptr) : std::string("\"\"")) + ")";
      return w.negacja ? "(.NOT. " + q + ")" : q;
    }
    case R::W: {
      std::string q;
      // IN is spelled out as equalities: TYP IN ('A', 'B') gives (RTrim(TYP) == "A" .OR.
      // RTrim(TYP) == "B").
      for (size_t k = 1; k < w.d.size(); ++k) q += (k > 1 ? " .OR. " : "") + arg(*w.d[0], w.d[k].get()) + " == " + arg(*w.d[k], w.d[0].get());
      return w.negacja ? "(.NOT. (" + q + "))" : "(" + q + ")";
    }
    case R::Miedzy: {
      std::string q = "(" + arg(*w.d[0], w.d[1].get()) + " >= " + arg(*w.d[1], nullptr) + " .AND. " + arg(*w.d[0], w.d[2].get()) +
                      " <= " + arg(*w.d[2], nullptr) + ")";
      return w.negacja ? "(.NOT. " + q + ")" : q;
    }
    // A constant, by the same rule as in spelnia(): the fields of a record are never NULL.
    case R::JestNull: return w.negacja ? ".T." : ".F.";
    default: return arg(w, nullptr);
  }
}

// The LIKE of the texts wyrazenie() writes, with the same matching as in spelnia(). The name and
// the order of the arguments have to stay in step with wyrazenie().
RejestracjaFunkcji rejLike("XQLLIKE", "Platforma", [](Argumenty a) -> Wartosc {
  std::string e = arg(a, 2).tekstLub("");
  return Wartosc(arg(a, 0).jestTekst() && arg(a, 1).jestTekst() && pasuje(RTrim(arg(a, 0).tekst()), arg(a, 1).tekst(), e.empty() ? 0 : e[0]));
});
}  // namespace xql

using namespace xql;

// ---- WarunekXQL

WarunekXQL::WarunekXQL() = default;
// Defaulted here, where Wezel is a complete type: destroying a unique_ptr to it needs the
// definition.
WarunekXQL::~WarunekXQL() = default;
WarunekXQL::WarunekXQL(WarunekXQL&&) noexcept = default;
WarunekXQL& WarunekXQL::operator=(WarunekXQL&&) noexcept = default;

// A blank text gives a condition without a tree, which every record passes. A text must be used up
// to its end. Field names are not checked yet: sprawdz() has to be called with the table's
// definition before the condition is evaluated.
WarunekXQL WarunekXQL::parsuj(std::string_view tekst, std::vector<Wartosc> wartosci) {
  WarunekXQL w;
  w.wartosci_ = std::move(wartosci);
  if (AllTrim(tekst).empty()) return w;
  Parser p(tekst);
  w.w_ = p.lub();
  if (p.b().t != Token::Koniec) blad(tekst, "nieoczekiwane \"" + p.b().s + "\"");
  return w;
}

void WarunekXQL::sprawdz(const DefinicjaTabeli& d) const {
  if (w_) xql::sprawdz(*w_, d);
}

bool WarunekXQL::spelnia(const DefinicjaTabeli& d, const std::vector<Wartosc>& rek) const { return !w_ || xql::spelnia(*w_, d, rek, wartosci_); }
// Reads fields through the function as the condition asks for them, so a term that decides early
// saves the reading of the rest.
bool WarunekXQL::spelnia(const DefinicjaTabeli& d, const std::function<const Wartosc&(int)>& pole) const {
  return !w_ || xql::spelnia(*w_, d, xql::Rekord(pole), wartosci_);
}

// Without a tree it gives 1=1, so the caller can always write WHERE before the result. The values
// are added to those already in `par`, and the placeholders are numbered on from there.
std::string WarunekXQL::sql(const DefinicjaTabeli& d, std::vector<Wartosc>& par, bool dziesietne) const {
  return w_ ? xql::sql(*w_, d, wartosci_, par, dziesietne) : "1=1";
}

// ---- literals

std::string LiteralWyrazenia(const Wartosc& w) {
  switch (w.typ()) {
    case Wartosc::Typ::Nil: return "NIL";
    case Wartosc::Typ::Logiczna: return w.logiczna() ? ".T." : ".F.";
    case Wartosc::Typ::Liczba: return w.liczba().tekst();
    // An empty date is written as SToD("") and so stays a date in the comparison.
    case Wartosc::Typ::Data: return w.data().pusta() ? "SToD(\"\")" : "SToD(\"" + w.data().dtos() + "\")";
    case Wartosc::Typ::Tekst: {
      // The language has no escapes: a text holding both quote marks is
      // joined from fragments, each quoted with the mark it does not hold.
      const std::string& t = w.tekst();
      if (t.find('"') == std::string::npos) return "\"" + t + "\"";
      if (t.find('\'') == std::string::npos) return "'" + t + "'";
      std::string q, kawalek;
      // Closes the fragment gathered so far, joins it on with + and empties it for the next one.
      auto dodaj = [&](char znak) {
        if (!q.empty()) q += "+";
        q += znak + kawalek + znak;
        kawalek.clear();
      };
      for (char c : t) {
        if (c == '"') {
          if (!kawalek.empty()) dodaj('"');
          // The double quote itself goes in as '"'. The text a"b'c comes out as ("a"+'"'+"b'c").
          q += (q.empty() ? "" : "+") + std::string("'\"'");
        } else {
          kawalek += c;
        }
      }
      if (!kawalek.empty()) dodaj('"');
      // The brackets keep the joined pieces one operand, whatever operator is written next to
      // them.
      return "(" + q + ")";
    }
    default: throw BladWykonania("Wartości " + w.opis() + " nie można użyć w warunku.");
  }
}

namespace {
// Writes a value into the SQL text itself, unlike sqlArg(), which binds it. Quotes in a text are
// doubled, so O'Neil becomes 'O''Neil'.
std::string literalSQL(const Wartosc& w) {
  switch (w.typ()) {
    case Wartosc::Typ::Nil: return "NULL";
    case Wartosc::Typ::Logiczna: return w.logiczna() ? "1" : "0";
    case Wartosc::Typ::Liczba: return w.liczba().tekst();
    case Wartosc::Typ::Data: return "'" + (w.data().pusta() ? std::string() : w.data().dtos()) + "'";
    case Wartosc::Typ::Tekst: return "'" + StrTran(w.tekst(), "'", "''") + "'";
    default: throw BladWykonania("Wartości " + w.opis() + " nie można użyć w zapytaniu.");
  }
}

// Replaces {n} outside quoted texts.
std::string wypelnij(std::string_view t, const std::vector<Wartosc>& w, std::string (*lit)(const Wartosc&)) {
  std::string out;
  bool wTekscie = false;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    // A doubled quote flips the state twice and leaves it as it was, so '' inside a text needs no
    // case of its own.
    if (c == '\'') wTekscie = !wTekscie;
    if (c == '{' && !wTekscie) {
      size_t k = t.find('}', i);
      auto n = k == std::string_view::npos ? std::nullopt : Liczba::parsuj(t.substr(i + 1, k - i - 1));
      // Braces without a whole number between them are not a marker and are copied as they stand;
      // a number without a value raises the error of wartoscParam().
      if (n && n->calkowitaWartosc()) {
        out += lit(wartoscParam(w, static_cast<int>(n->calkowita()), t));
        i = k;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// Drops leading blanks and then one character, the #. The text must hold something besides blanks,
// or substr(1) throws; callers look for the # first. The result is a view into the caller's text.
std::string_view bezKrzyzyka(std::string_view t) {
  t = t.substr(t.find_first_not_of(" \t\r\n") == std::string_view::npos ? t.size() : t.find_first_not_of(" \t\r\n"));
  return t.substr(1);
}

// Returns the table named after the first FROM, or nullptr when there is none or the catalogue
// does not find it; the columns are then taken as the engine gives them. The SQL text goes through
// tokeny(), so a sign unknown to it raises an error here.
const DefinicjaTabeli* tabelaZapytaniaSQL(std::string_view t) {
  // The table after FROM, to read its columns in their stored form.
  auto tok = tokeny(t);
  for (size_t i = 0; i + 1 < tok.size(); ++i)
    if (tok[i].t == Token::Nazwa && tok[i].s == "FROM" && tok[i + 1].t == Token::Nazwa) return KatalogTabel::instancja().znajdz(tok[i + 1].s);
  return nullptr;
}

// A query's rows on DBF storage named by their tables and records: a row is
// read when the walk stands on it, in one read, its fields converted as asked.
class KursorTabel : public TabelaFizyczna {
 public:
  // Each row names its source (by its place in `zrodla`) and its record there, packed into one number (Wiersz).
  KursorTabel(DefinicjaTabeli d, std::vector<std::shared_ptr<TabelaFizyczna>> zrodla, std::vector<uint64_t> wiersze)
      : TabelaFizyczna(std::move(d), 0), zrodla_(std::move(zrodla)), w_(std::move(wiersze)) {}
  // The low 40 bits hold the record number and the bits above them the source: wiersz(2, 7) is 2 *
  // 2^40 + 7. Sorting the packed numbers therefore sorts by source first and by record within it.
  static constexpr int kBityRekordu = 40;
  static uint64_t wiersz(uint32_t zrodlo, int64_t nr) { return (static_cast<uint64_t>(zrodlo) << kBityRekordu) | static_cast<uint64_t>(nr); }
  bool tylkoDoOdczytu() const override { return true; }
  // Row numbers run from 1 to the size of the result and have nothing to do with the record
  // numbers of the sources. The order and the condition passed in are not applied.
  std::vector<int64_t> rekordy(const std::vector<std::string>&, const std::string&, const std::vector<Wartosc>&, const RowneWarunku&) override {
    std::vector<int64_t> r(w_.size());
    for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<int64_t>(i) + 1;
    return r;
  }
  // Its own order is read a page at a time: a walk over a year's rows holds
  // a window of their numbers, not a list of all of them again.
  bool stronicuje(const std::vector<std::string>& porzadek, const RowneWarunku&) const override { return porzadek.empty(); }
  std::vector<int64_t> strona(const std::vector<std::string>&, const std::string&, const std::vector<Wartosc>&, const std::vector<Wartosc>* od,
                              bool wlacznie, bool wstecz, size_t ile, KluczeOkna& klucze, const RowneWarunku&) override {
    const int64_t n = static_cast<int64_t>(w_.size()), krok = wstecz ? -1 : 1;
    // A key in this order is just the row number. Without one the walk starts outside the rows, at
    // 0 or n + 1, and its first step lands on the first or the last row.
    int64_t nr = od ? (*od)[0].liczbaLub(0).calkowita() : (wstecz ? n + 1 : 0);
    // Stepping back once makes the loop begin with the key's own row. From key 4 forward a page of
    // three is 5, 6, 7, and 4, 5, 6 when the key is included.
    if (od && wlacznie) nr -= krok;
    std::vector<int64_t> w;
    for (int64_t i = nr + krok; i >= 1 && i <= n && w.size() < ile; i += krok) {
      w.push_back(i);
      *klucze.nowy(1) = Wartosc(static_cast<long long>(i));
    }
    return w;
  }
  // A count is known only for the whole result; -1 says that a condition was not counted.
  int64_t policz(const std::string& war, const std::vector<Wartosc>&, const RowneWarunku&) override {
    return war.empty() ? static_cast<int64_t>(w_.size()) : -1;
  }
  int64_t policzPrzed(const std::vector<std::string>& porzadek, const std::string& war, const std::vector<Wartosc>&, const RowneWarunku&,
                      const std::vector<Wartosc>& klucz) override {
    if (!porzadek.empty() || !war.empty() || klucz.empty()) return -1;
    // Before row 5 stand 4 rows; a key outside the result is clamped to its ends.
    return std::clamp<int64_t>(klucz[0].liczbaLub(0).calkowita() - 1, 0, static_cast<int64_t>(w_.size()));
  }
  // Has to match what strona() and policzPrzed() expect: a single number, the row's own.
  std::vector<Wartosc> kluczRekordu(int64_t nr, const std::vector<std::string>& porzadek) override {
    if (!porzadek.empty() || !istnieje(nr)) return {};
    return {Wartosc(static_cast<long long>(nr))};
  }
  std::vector<Wartosc> czytaj(int64_t nr) override { return zrodlo(nr).czytaj(rekord(nr)); }
  Wartosc czytajPole(int64_t nr, int i) override { return zrodlo(nr).czytajPole(rekord(nr), i); }
  std::vector<Wartosc> czytajSurowy(int64_t nr) override {
    // zeSurowej() gets no row number, so the source of the row read last is remembered here for
    // it. Raw values have to be converted before a row of another source is read.
    // czytajSurowePole() does not set it and relies on the row having been opened first.
    biezace_ = numerZrodla(nr);
    return zrodlo(nr).czytajSurowy(rekord(nr));
  }
  void czytajWstepnie(int64_t nr, std::vector<Wartosc>& w, std::vector<char>& brak) override {
    biezace_ = numerZrodla(nr);
    zrodlo(nr).czytajWstepnie(rekord(nr), w, brak);
  }
  bool czytajSurowePole(int64_t nr, int i, Wartosc& w) override { return zrodlo(nr).czytajSurowePole(rekord(nr), i, w); }
  // Years may keep their fields differently: the row the walk read last converts.
  Wartosc zeSurowej(int i, Wartosc v) const override { return zrodla_[biezace_]->zeSurowej(i, std::move(v)); }
  // The identity of a row is its record number in the source table, not its place in this result;
  // 0 is given outside the rows.
  int64_t idWiersza(int64_t nr) const override { return nr >= 1 && nr <= static_cast<int64_t>(w_.size()) ? rekord(nr) : 0; }
  bool istnieje(int64_t nr) override { return nr >= 1 && nr <= static_cast<int64_t>(w_.size()); }
  void zapisz(int64_t, const std::vector<Wartosc>&, const std::vector<int>&) override { throw BladWykonania(odmowaZapisu()); }
  int64_t dopisz(std::vector<Wartosc>) override { throw BladWykonania(odmowaZapisu()); }
  void usun(int64_t) override { throw BladWykonania(odmowaZapisu()); }
  void zap() override { throw BladWykonania(odmowaZapisu()); }
  int64_t liczbaRekordow() override { return static_cast<int64_t>(w_.size()); }
  // Locks are granted without doing anything, as every way of writing to the result throws.
  bool zablokujRekord(int64_t) override { return true; }
  void odblokujRekord(int64_t) override {}
  bool zablokujPlik() override { return true; }
  void odblokujPlik() override {}

 private:
  // Rows count from 1; a number out of range throws here, so the methods that read through it need
  // no check of their own.
  uint64_t wiersz(int64_t nr) const {
    if (nr < 1 || nr > static_cast<int64_t>(w_.size())) throw BladWykonania("Wynik zapytania o tabelę " + def_.nazwa + " nie ma wiersza " + std::to_string(nr) + ".");
    return w_[static_cast<size_t>(nr - 1)];
  }
  uint32_t numerZrodla(int64_t nr) const { return static_cast<uint32_t>(wiersz(nr) >> kBityRekordu); }
  int64_t rekord(int64_t nr) const { return static_cast<int64_t>(wiersz(nr) & ((uint64_t{1} << kBityRekordu) - 1)); }
  TabelaFizyczna& zrodlo(int64_t nr) const { return *zrodla_[numerZrodla(nr)]; }
  std::vector<std::shared_ptr<TabelaFizyczna>> zrodla_;
  std::vector<uint64_t> w_;
  uint32_t biezace_ = 0;
};

// The table's order whose leading fields the condition fixes by equality
// (numbers, dates and texts joined by AND), so that an index of it gives just
// those records; `uporzadkowane` when its next fields are the query's order.
struct Indeksowanie {
  std::vector<std::string> porzadek;
  // The nodes the leading fields are equal to, one for each and in the same order. They point into
  // the condition's tree, which must outlive this object.
  std::vector<const Wezel*> wartosciWezly;
  bool uporzadkowane = false;
  // The condition is just those equalities on numbers and dates: every
  // record of the range passes. A text's range may hold more than the
  // equal ones (its key drops what the value keeps), so it is checked.
  bool pokrywa = false;
  std::vector<Wartosc> wartosci(const std::vector<Wartosc>& par) const {
    std::vector<Wartosc> w;
    for (const Wezel* x : wartosciWezly) w.push_back(x->r == R::Param ? wartoscParam(par, x->param) : x->stala);
    return w;
  }
};

Indeksowanie indeksowanie(const DefinicjaTabeli& d, const Wezel* warunek, const std::vector<std::pair<std::string, bool>>& porzadek) {
  Indeksowanie ix;
  if (!warunek) return ix;
  // The value each field must equal; if a field is named twice, the first one stays.
  std::map<std::string, const Wezel*> rowne;
  // Counts the terms joined by AND, whatever their kind. `pokrywa` compares it with the number of
  // fields used, so A = 1 AND A = 2 is two terms on one field and is not covered.
  size_t liscie = 0;
  std::function<void(const Wezel&)> zbierz = [&](const Wezel& w) {
    if (w.r == R::I) {
      zbierz(*w.d[0]);
      zbierz(*w.d[1]);
      return;
    }
    ++liscie;
    if (w.r == R::Porownanie && w.tekst == "=") {
      // The field may stand on either side of the sign.
      for (int s = 0; s < 2; ++s) {
        const Wezel& a = *w.d[static_cast<size_t>(s)];
        const Wezel& b = *w.d[static_cast<size_t>(1 - s)];
        if (a.r == R::Pole && (b.r == R::Param || b.r == R::Stala)) rowne.emplace(d.pole(a.tekst).nazwa, &b);
      }
    }
  };
  zbierz(*warunek);
  // A year's table holds one year: a range of its year alone narrows nothing,
  // and an order whose range the condition fixes by other fields goes first.
  size_t najWezsze = 0;
  // The table's keys for lookups (an identifier) give a range too.
  std::vector<std::vector<std::string>> indeksy;
  for (const auto& [n, p] : d.porzadki) indeksy.push_back(p);
  for (const auto& [n, p] : d.kluczeSQL) indeksy.push_back(p);
  for (const auto& p : indeksy) {
    size_t k = 0, wezsze = 0;
    for (; k < p.size() && rowne.count(d.pole(p[k]).nazwa); ++k)
      if (!(d.zakres == ZakresTabeli::Rok && d.pole(p[k]).nazwa == "ROK")) ++wezsze;
    // An order is taken when more of its fixed fields really narrow the range, or as many do and
    // its fixed part is longer; in a tie the earlier one stays. In a year's table with ROK and NIP
    // both fixed, an order starting with NIP beats one starting with ROK followed by a field left
    // free.
    if (k == 0 || wezsze < najWezsze || (wezsze == najWezsze && k <= ix.wartosciWezly.size())) continue;
    najWezsze = wezsze;
    ix.porzadek = p;
    ix.wartosciWezly.clear();
    for (size_t i = 0; i < k; ++i) ix.wartosciWezly.push_back(rowne[d.pole(p[i]).nazwa]);
    // The rest of the order, ties by the record number (ID), is the query's.
    size_t j = 0;
    bool zgodne = true;
    for (; j < porzadek.size() && zgodne; ++j)
      zgodne = !porzadek[j].second && k + j < p.size() && d.pole(porzadek[j].first).nazwa == d.pole(p[k + j]).nazwa;
    // For the order A, B, ID with A fixed and a query ordered by B, k is 1 and j is 1, and the
    // field after them is ID, so the index already gives the rows as asked. A descending field
    // breaks the match.
    ix.uporzadkowane = zgodne && (k + j == p.size() || d.pole(p[k + j]).nazwa == "ID");
    ix.pokrywa = k == liscie;
    for (size_t i = 0; i < k; ++i) ix.pokrywa = ix.pokrywa && d.pole(p[i]).typ != 'C';
  }
  return ix;
}

std::vector<int> lata(Magazyn& m, const DefinicjaTabeli& d, const Wezel* war, const std::vector<Wartosc>& par, int rokBiezacy, bool& zakres) {
  // Tables not kept by year get the single entry 0, and `zakres` is left as the caller set it.
  if (d.zakres != ZakresTabeli::Rok) return {0};
  int od = -1000000, doRoku = 1000000;
  lataWarunku(war, par, od, doRoku);
  zakres = od > -1000000 || doRoku < 1000000;
  // A condition that does not bound the year means the current one alone, not every year.
  if (!zakres) return {rokBiezacy};
  std::vector<int> w;
  for (int r : m.lata())
    if (r >= od && r <= doRoku) w.push_back(r);
  // A year fixed by the condition is named even when it is not on the list; since `zakres` is set,
  // callers skip it if it has no table.
  if (od == doRoku && w.empty()) w.push_back(od);
  return w;
}
}  // namespace

bool WarunekXQL::maZakres(const DefinicjaTabeli& d) const {
  if (!w_) return false;
  const Indeksowanie ix = indeksowanie(d, w_.get(), {});
  if (ix.porzadek.empty()) return false;
  // Numbers, dates and texts only: a list by another equality keeps its pages.
  const std::vector<Wartosc> w = ix.wartosci(wartosci_);
  for (size_t i = 0; i < w.size(); ++i) {
    const char typ = d.pole(ix.porzadek[i]).typ;
    if (!((typ == 'N' && w[i].jestLiczba()) || (typ == 'D' && w[i].jestData()) || (typ == 'C' && w[i].jestTekst()))) return false;
  }
  return true;
}

// Gives the record numbers an index finds for the equalities, or false when no order fits or the
// table cannot do it. The records may still fail other terms, so they have to be checked unless
// pokrywaZakres() says otherwise.
bool WarunekXQL::rekordyZakresu(TabelaFizyczna& t, std::vector<int64_t>& w) const {
  if (!w_) return false;
  const Indeksowanie ix = indeksowanie(t.def(), w_.get(), {});
  return !ix.porzadek.empty() && t.rekordyZakresu(ix.porzadek, ix.wartosci(wartosci_), w);
}

bool WarunekXQL::pokrywaZakres(const DefinicjaTabeli& d) const { return maZakres(d) && indeksowanie(d, w_.get(), {}).pokrywa; }

// True when the order chosen for the range is exactly `porzadek`, field for field, so that the
// caller need not sort the range again.
bool WarunekXQL::wPorzadku(const DefinicjaTabeli& d, const std::vector<std::string>& porzadek) const {
  if (!w_) return false;
  const Indeksowanie ix = indeksowanie(d, w_.get(), {});
  return !ix.porzadek.empty() && ix.porzadek == porzadek;
}

// Collects the equalities every matching row must meet, as column and stored value. Terms under OR
// or NOT are passed over, since a row may pass without them, and so are fields of types other than
// N and C.
RowneWarunku WarunekXQL::rowne(const DefinicjaTabeli& d, bool dziesietne) const {
  RowneWarunku w;
  if (!w_) return w;
  std::function<void(const Wezel&)> zbierz = [&](const Wezel& x) {
    if (x.r == R::I) {
      zbierz(*x.d[0]);
      zbierz(*x.d[1]);
      return;
    }
    if (x.r != R::Porownanie || x.tekst != "=") return;
    for (int s = 0; s < 2; ++s) {
      const Wezel& a = *x.d[static_cast<size_t>(s)];
      const Wezel& b = *x.d[static_cast<size_t>(1 - s)];
      if (a.r != R::Pole || (b.r != R::Param && b.r != R::Stala)) continue;
      const PoleTabeli& p = d.pole(a.tekst);
      const Wartosc& v = b.r == R::Param ? wartoscParam(wartosci_, b.param) : b.stala;
      // As sql() binds it; a number finer than its field is compared otherwise there.
      if (p.typ == 'N' && v.jestLiczba() && !ponizejWartosci(&p, b, wartosci_)) w.emplace_back(p.nazwa, DoSQL(p, v, dziesietne));
      else if (p.typ == 'C' && v.jestTekst()) w.emplace_back(p.nazwa, DoSQL(p, v, dziesietne));
      return;
    }
  };
  zbierz(*w_);
  return w;
}

// Passes on the table, the condition and the fields of the order; the SELECT part is not handed
// over. Names are checked here, so the condition can be evaluated straight away.
CzesciZapytania RozbierzZapytanie(std::string_view tekst, std::vector<Wartosc> wartosci) {
  // The trimmed text is kept in a variable: a view into a temporary would dangle.
  std::string tt(tekst), przyciety = AllTrim(tekst);
  if (!przyciety.empty() && przyciety[0] == '#') tt = std::string(bezKrzyzyka(przyciety));
  Zapytanie z = Zapytanie::parsuj(tt);
  CzesciZapytania c;
  c.tabela = z.tabela;
  c.warunek.w_ = std::move(z.warunek);
  c.warunek.wartosci_ = std::move(wartosci);
  for (auto& [k, desc] : z.porzadek) c.porzadek.push_back(k);
  const DefinicjaTabeli& d = KatalogTabel::instancja().definicja(c.tabela);
  c.warunek.sprawdz(d);
  for (auto& k : c.porzadek) d.pole(k);
  return c;
}

std::string XQLPARSE(std::string_view tekst, const std::vector<Wartosc>& w) { return wypelnij(tekst, w, literalSQL); }

// Accepts a whole query or a bare condition and returns it in the expression language, the values
// written in as literals. WHERE KOD = {1} with the text A gives RTrim(KOD) == "A"; a query without
// a condition gives an empty text.
std::string XQLDBFPARSE(std::string_view tekst, const std::vector<Wartosc>& w) {
  std::string t = AllTrim(tekst);
  if (t.empty()) return "";
  if (t[0] == '#') t = std::string(bezKrzyzyka(t));
  std::string u = WielkieAscii(t);
  if (ZaczynaSieOd(u, "SELECT") || ZaczynaSieOd(u, "FROM")) {
    Zapytanie z = Zapytanie::parsuj(t);
    return z.warunek ? wyrazenie(*z.warunek, w) : "";
  }
  Parser p(t);
  auto war = p.lub();
  if (p.b().t != Token::Koniec) blad(t, "nieoczekiwane \"" + p.b().s + "\"");
  return wyrazenie(*war, w);
}

namespace {
// A run asks the same few queries for every document (a partner by NIP, a
// repeated number, a free identifier), their values bound apart: each text is
// parsed once. The tree depends on the text alone and is never changed.
std::shared_ptr<const Zapytanie> zapytanieZTekstu(std::string_view t) {
  // Each thread has a store of its own, so no lock is needed.
  thread_local std::unordered_map<std::string, std::shared_ptr<const Zapytanie>> przeczytane;
  std::string klucz(t);
  if (auto it = przeczytane.find(klucz); it != przeczytane.end()) return it->second;
  auto z = std::make_shared<const Zapytanie>(Zapytanie::parsuj(t));
  // Texts with values pasted in never come back: the store stays small.
  if (przeczytane.size() >= 256) przeczytane.clear();
  // Clearing the store does not hurt a query in progress, as its caller holds a shared_ptr to the
  // tree. A text that fails to parse throws before this point and is never stored.
  przeczytane.emplace(std::move(klucz), z);
  return z;
}
}  // namespace

// Text beginning with # goes to the engine as SQL, and its result is read whole into memory. Other
// text is parsed and checked, then run on the database or on the table files. The result is a
// cursor or a finished table; callers see the same interface in both cases.
std::shared_ptr<TabelaFizyczna> WykonajXQL(Magazyn& m, std::string_view tekst, const std::vector<Wartosc>& wart, int rokBiezacy) {
  std::string_view t = tekst;
  if (!AllTrim(t).empty() && AllTrim(t)[0] == '#') {
    std::string sqlTekst = AllTrim(bezKrzyzyka(t));
    if (!m.sql())
      throw BladWykonania("Zapytania SQL \"" + sqlTekst + "\" nie można wykonać na danych w plikach DBF.");
    const DefinicjaTabeli* d = tabelaZapytaniaSQL(sqlTekst);
    // Placeholders are bound, never pasted: {n} becomes ?n.
    std::string q;
    bool wTekscie = false;
    for (size_t i = 0; i < sqlTekst.size(); ++i) {
      char c = sqlTekst[i];
      if (c == '\'') wTekscie = !wTekscie;
      if (c == '{' && !wTekscie) {
        size_t k = sqlTekst.find('}', i);
        if (k != std::string::npos) {
          // What stands between the braces is copied unchecked: {2} becomes ?2 and refers to the
          // second of the values bound below. Braces inside quotes stay text.
          q += "?" + sqlTekst.substr(i + 1, k - i - 1);
          i = k;
          continue;
        }
      }
      q += c;
    }
    std::vector<Wartosc> par;
    // No field is known for these values, so dates are bound as their dtos() text, an empty date
    // as an empty text.
    for (const auto& v : wart) par.push_back(v.jestData() ? Wartosc(v.data().pusta() ? std::string() : v.data().dtos()) : v);
    auto r = m.polaczenie()->zapytanie(q, par);
    DefinicjaTabeli wd;
    wd.nazwa = d ? d->nazwa : "ZAPYTANIE";
    wd.zakres = ZakresTabeli::Robocza;
    std::vector<const PoleTabeli*> zrodla;
    for (int i = 0; i < r->liczbaKolumn(); ++i) {
      std::string n = WielkieAscii(r->nazwaKolumny(i));
      // A column named like a field of the table takes that field's definition and is converted by
      // ZSQL(). Others, a computed one for instance, are described as texts of 254 and keep the
      // engine's value.
      const PoleTabeli* p = d && d->indeksPola(n) >= 0 ? &d->pole(n) : nullptr;
      zrodla.push_back(p);
      wd.pola.push_back(p ? *p : PoleTabeli{n, 'C', 254, 0});
    }
    auto wynik = std::make_shared<TabelaPamieci>(wd, 0, true);
    int idKol = wd.indeksPola("ID");
    while (r->nastepny()) {
      std::vector<Wartosc> w(zrodla.size());
      for (size_t i = 0; i < w.size(); ++i) w[i] = zrodla[i] ? ZSQL(*zrodla[i], r->kolumna(static_cast<int>(i))) : r->kolumna(static_cast<int>(i));
      // A row is known by its ID where the result has such a column, otherwise by 0.
      int64_t id = idKol >= 0 && w[static_cast<size_t>(idKol)].jestLiczba() ? w[static_cast<size_t>(idKol)].liczba().calkowita() : 0;
      wynik->dodajWiersz(std::move(w), id);
    }
    return wynik;
  }

  // Holding the shared_ptr keeps the tree alive for the whole call even if the store is cleared
  // meanwhile.
  const std::shared_ptr<const Zapytanie> zp = zapytanieZTekstu(t);
  const Zapytanie& z = *zp;
  const DefinicjaTabeli& d = KatalogTabel::instancja().definicja(z.tabela);
  if (z.warunek) xql::sprawdz(*z.warunek, d);
  for (auto& k : z.kolumny) d.pole(k);
  for (auto& [k, desc] : z.porzadek) d.pole(k);
  if (!z.poleAgregatu.empty() && z.poleAgregatu != "*") d.pole(z.poleAgregatu);

  DefinicjaTabeli wd;
  wd.nazwa = d.nazwa;
  wd.zakres = ZakresTabeli::Robocza;
  // For each column of the result, its place in the table's record.
  std::vector<int> kol;
  if (!z.agregat.empty()) {
    std::string n = z.poleAgregatu == "*" ? "LICZBA" : d.pole(z.poleAgregatu).nazwa;
    wd.pola.push_back({n, 'N', 18, 0});
  } else if (z.kolumny.empty()) {
    wd.pola = d.pola;
    for (size_t i = 0; i < d.pola.size(); ++i) kol.push_back(static_cast<int>(i));
  } else {
    for (auto& k : z.kolumny) {
      kol.push_back(d.indeksPola(k));
      wd.pola.push_back(d.pole(k));
    }
  }
  auto wynik = std::make_shared<TabelaPamieci>(wd, 0, true);

  // Rows of the table that pass the condition, in the query's order.
  std::vector<std::pair<int64_t, std::vector<Wartosc>>> wiersze;
  std::vector<int64_t> wartosciAgregatu;
  // -1 both without an aggregate and for *, where no field has to be read.
  int agr = z.agregat.empty() || z.poleAgregatu == "*" ? -1 : d.indeksPola(z.poleAgregatu);
  if (m.sql() && d.zakres != ZakresTabeli::Robocza) {
    std::vector<Wartosc> par;
    std::string war = z.warunek ? xql::sql(*z.warunek, d, wart, par, m.polaczenie()->liczbyDziesietne()) : "1=1";
    if (!m.maTabele(d, 0)) throw BladWykonania("W bazie danych firmy nie ma tabeli " + d.nazwa + ".");
    if (!z.agregat.empty()) {
      // COUNT is left to the engine. The other two aggregates need the values themselves, so the
      // distinct ones are fetched and the free number is worked out at the end of the function.
      std::string q = z.agregat == "COUNT" ? "SELECT COUNT(*) FROM " + d.nazwa + " WHERE " + war
                                           : "SELECT DISTINCT " + KolumnaSQL(d.pola[static_cast<size_t>(agr)].nazwa) + " FROM " + d.nazwa + " WHERE " + war +
                                                 " ORDER BY 1";
      auto r = m.polaczenie()->zapytanie(q, par);
      while (r->nastepny()) {
        Wartosc v = agr >= 0 ? ZSQL(d.pola[static_cast<size_t>(agr)], r->kolumna(0)) : r->kolumna(0);
        wartosciAgregatu.push_back(v.liczbaLub(0).calkowita());
      }
    } else {
      // A cursor: the rows are read a page at a time as the walk goes.
      return OtworzKursorSQL(*m.polaczenie(), d, wd, war, std::move(par), z.porzadek);
    }
  } else {
    bool zakres = false;
    // One record reused for the whole walk, as wide as the table. Only the fields asked for are
    // filled, the others are not current, so trafione() and klucze() may be called only after
    // those they need have been read.
    std::vector<Wartosc> rek(d.pola.size());
    std::vector<int> potrzebne;
    std::function<void(const Wezel&)> zbierz = [&](const Wezel& w) {
      if (w.r == R::Pole) potrzebne.push_back(d.indeksPola(w.tekst));
      for (auto& x : w.d) zbierz(*x);
    };
    if (z.warunek) zbierz(*z.warunek);
    std::vector<std::pair<int, bool>> klucz;
    for (auto& [k, desc] : z.porzadek) klucz.push_back({d.indeksPola(k), desc});
    // Rows are named, not copied: each year's table stays open under the
    // result, which reads a row when the walk stands on it.
    const bool kursor = z.agregat.empty() && z.kolumny.empty();
    // A source's place in this vector is the number packed into the rows, so nothing may be
    // removed or moved once rows have been named.
    std::vector<std::shared_ptr<TabelaFizyczna>> zrodla;
    // The rows found (their source and record packed into one number), and
    // their keys in the query's order only where those must be sorted: a
    // year's rows an index gives in order cost a number each.
    std::vector<uint64_t> trafienia;
    std::vector<std::vector<Wartosc>> kluczeTrafien;
    const Indeksowanie ix = indeksowanie(d, z.warunek.get(), z.porzadek);
    bool uporzadkowane = ix.uporzadkowane;
    const std::vector<int> lataZapytania = lata(m, d, z.warunek.get(), wart, rokBiezacy, zakres);
    // Keys are kept only for sorting. An index that gives the query's order makes them needless
    // for one year, but the rows of several years must still be merged by key.
    bool zKluczami = kursor && !klucz.empty() && !(uporzadkowane && lataZapytania.size() == 1);
    for (int rok : lataZapytania) {
      if (zakres && !m.maTabele(d, rok)) continue;
      auto tab = m.tabela(d, rok);
      const uint32_t zr = static_cast<uint32_t>(zrodla.size());
      zrodla.push_back(tab);
      auto trafione = [&](int64_t nr, std::vector<Wartosc> k) {
        // A passing record leaves its number for FIRST_FREE and the like, a mere entry for
        // COUNT(*), its name for a cursor, or a full copy when the query picks its columns.
        if (agr >= 0) wartosciAgregatu.push_back(rek[static_cast<size_t>(agr)].liczbaLub(0).calkowita());
        else if (!z.agregat.empty()) wartosciAgregatu.push_back(0);
        else if (kursor) {
          trafienia.push_back(KursorTabel::wiersz(zr, nr));
          if (zKluczami) kluczeTrafien.push_back(std::move(k));
        } else wiersze.push_back({nr, tab->czytaj(nr)});
      };
      auto klucze = [&] {
        std::vector<Wartosc> k;
        if (zKluczami)
          for (auto [i, desc] : klucz) k.push_back(rek[static_cast<size_t>(i)]);
        return k;
      };
      // Equal leading fields of one of the table's orders: only those records, read one by one.
      std::vector<int64_t> zakresIndeksu;
      if (!ix.porzadek.empty() && tab->rekordyZakresu(ix.porzadek, ix.wartosci(wart), zakresIndeksu)) {
        if (ix.pokrywa && uporzadkowane && agr < 0 && lataZapytania.size() == 1) {
          // Nothing of the records is needed to pick or order them.
          for (int64_t nr : zakresIndeksu) trafione(nr, {});
          continue;
        }
        // The fields the condition, the aggregate and the order need; one field may be on the list
        // more than once.
        std::vector<int> czytane = potrzebne;
        if (agr >= 0) czytane.push_back(agr);
        for (auto [i, desc] : klucz) czytane.push_back(i);
        std::vector<Wartosc> bufor;
        std::vector<char> brak;
        for (int64_t nr : zakresIndeksu) {
          tab->czytajWstepnie(nr, bufor, brak);
          for (int i : czytane) {
            const size_t k = static_cast<size_t>(i);
            // A field already in the buffer, or readable in raw form, is converted by the table;
            // otherwise it is read as a finished value. The buffer is copied and not moved from,
            // because the same field may come up again in `czytane`.
            if (!brak[k] || tab->czytajSurowePole(nr, i, bufor[k])) rek[k] = tab->zeSurowej(i, bufor[k]);
            else rek[k] = tab->czytajPole(nr, i);
          }
          // The range answers only the equalities the index covers, so the whole condition is
          // still put to each record.
          if (z.warunek && !xql::spelnia(*z.warunek, d, rek, wart)) continue;
          trafione(nr, klucze());
        }
        continue;
      }
      // A full pass gives records in the table's own order, so the order promised by the index no
      // longer holds.
      uporzadkowane = false;
      // Nothing found yet: a single year read through is sorted by its keys after all.
      zKluczami = kursor && !klucz.empty();
      // The condition reads only its own fields, in one pass over the table.
      std::vector<int> czytane = potrzebne;
      if (agr >= 0) czytane.push_back(agr);
      if (kursor)
        for (auto [i, desc] : klucz) czytane.push_back(i);
      // A condition on the ID (the rows after the last one read, or one row) bounds the pass
      // where the table's record numbers are its IDs; every row is still put to the condition.
      int64_t odId = 1, doId = std::numeric_limits<int64_t>::max();
      zakresId(z.warunek.get(), wart, odId, doId);
      const int iId = d.indeksPola("ID");
      tab->przegladaj(
          czytane,
          [&](int64_t nr, std::vector<Wartosc>& w) {
            // The pass hands over values in the order of `czytane`; they are put back in the
            // places of the table's fields, where the condition looks for them.
            for (size_t j = 0; j < czytane.size(); ++j) rek[static_cast<size_t>(czytane[j])] = std::move(w[j]);
            // Past the last ID the condition allows, in a walk whose record numbers are the IDs.
            if (iId >= 0 && nr > doId && rek[static_cast<size_t>(iId)].liczbaLub(0).calkowita() == nr) return false;
            if (z.warunek && !xql::spelnia(*z.warunek, d, rek, wart)) return true;
            trafione(nr, klucze());
            return true;
          },
          odId);
    }
    if (kursor) {
      // Each year may be in order by itself, but the years one after another are not.
      if (zrodla.size() > 1) uporzadkowane = false;
      if (!uporzadkowane && !zKluczami) {
        // As the table's pass gives them.
        std::sort(trafienia.begin(), trafienia.end());
      } else if (!uporzadkowane) {
        // As the table's pass gives them, then stably by the query's order.
        std::vector<uint32_t> p(trafienia.size());
        // Positions are sorted instead of the rows, so that the keys stay where they are and are
        // only compared.
        for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint32_t>(i);
        std::sort(p.begin(), p.end(), [&](uint32_t a, uint32_t b) { return trafienia[a] < trafienia[b]; });
        std::stable_sort(p.begin(), p.end(), [&](uint32_t a, uint32_t b) {
          for (size_t k = 0; k < klucz.size(); ++k) {
            int c = PorownajWartosci(kluczeTrafien[a][k], kluczeTrafien[b][k]);
            // A descending field only turns its own comparison round. Equal rows keep the order of
            // the sort before, by source and record.
            if (c) return klucz[k].second ? c > 0 : c < 0;
          }
          return false;
        });
        // The keys are let go before the second list of rows is made, so that both do not take up
        // memory at once.
        kluczeTrafien = {};
        std::vector<uint64_t> w(p.size());
        for (size_t i = 0; i < p.size(); ++i) w[i] = trafienia[p[i]];
        trafienia.swap(w);
      }
      return std::make_shared<KursorTabel>(wd, std::move(zrodla), std::move(trafienia));
    }
    if (!z.porzadek.empty()) {
      // The rows are still whole records here, so a query may be ordered by a field it does not
      // select. Equal rows stay in the order they were found.
      std::stable_sort(wiersze.begin(), wiersze.end(), [&](const auto& a, const auto& b) {
        for (auto [i, desc] : klucz) {
          int c = PorownajWartosci(a.second[static_cast<size_t>(i)], b.second[static_cast<size_t>(i)]);
          if (c) return desc ? c > 0 : c < 0;
        }
        return false;
      });
    }
  }

  if (!z.agregat.empty()) {
    int64_t v = 0;
    if (z.agregat == "COUNT") {
      // A database query brought the count as its single value; a walk over files left an entry
      // for each record that passed, and their number is the count.
      v = z.poleAgregatu == "*" && m.sql() ? (wartosciAgregatu.empty() ? 0 : wartosciAgregatu[0]) : static_cast<int64_t>(wartosciAgregatu.size());
      if (m.sql() && d.zakres != ZakresTabeli::Robocza) v = wartosciAgregatu.empty() ? 0 : wartosciAgregatu[0];
    } else {
      // Both aggregates below rely on ascending order: one looks at the last value, the other
      // searches for the first gap.
      std::sort(wartosciAgregatu.begin(), wartosciAgregatu.end());
      if (z.agregat == "NEXT_FREE") {
        // One more than the greatest value, and at least 1: 3 and 7 give 8, while no values or
        // only negative ones give 1.
        v = (wartosciAgregatu.empty() ? 0 : std::max<int64_t>(0, wartosciAgregatu.back())) + 1;
      } else {
        // The smallest positive number not taken.
        v = 1;
        // For 1, 2, 2, 4 v goes to 2 and 3, the second 2 changes nothing, and 4 ends the search
        // with 3. Values below 1 are passed over in the same way as repeats.
        for (int64_t x : wartosciAgregatu)
          if (x == v) ++v;
          else if (x > v) break;
      }
    }
    wynik->dodajWiersz({Wartosc(static_cast<long long>(v))}, 0);
    return wynik;
  }
  // Copied rows are cut down to the selected columns only now, after sorting, and keep their
  // record number as their identity.
  for (auto& [id, w] : wiersze) {
    if (z.kolumny.empty()) {
      wynik->dodajWiersz(std::move(w), id);
      continue;
    }
    std::vector<Wartosc> r;
    r.reserve(kol.size());
    for (int i : kol) r.push_back(w[static_cast<size_t>(i)]);
    wynik->dodajWiersz(std::move(r), id);
  }
  return wynik;
}

// Deletes the records that pass the condition and returns their number. Only the table and the
// condition of the query count. Without WHERE every record goes: on the database the whole table,
// on files those of the year lata() picks.
int64_t UsunXQL(Magazyn& m, std::string_view tekst, const std::vector<Wartosc>& wart, int rokBiezacy) {
  Zapytanie z = Zapytanie::parsuj(tekst);
  const DefinicjaTabeli& d = KatalogTabel::instancja().definicja(z.tabela);
  if (z.warunek) xql::sprawdz(*z.warunek, d);
  if (m.sql()) {
    std::vector<Wartosc> par;
    std::string war = z.warunek ? xql::sql(*z.warunek, d, wart, par, m.polaczenie()->liczbyDziesietne()) : "1=1";
    // Counted by a separate statement before the delete, with the same condition and the same
    // values, as the rows can no longer be counted afterwards.
    int64_t n = m.polaczenie()->skalar("SELECT COUNT(*) FROM " + d.nazwa + " WHERE " + war, par).liczba().calkowita();
    m.polaczenie()->wykonaj("DELETE FROM " + d.nazwa + " WHERE " + war, par);
    return n;
  }
  bool zakres = false;
  int64_t n = 0;
  for (int rok : lata(m, d, z.warunek.get(), wart, rokBiezacy, zakres)) {
    if (zakres && !m.maTabele(d, rok)) continue;
    auto tab = m.tabela(d, rok);
    // The list of records is asked for once, before the first of them is deleted.
    for (int64_t nr : tab->rekordy())
      if (!z.warunek || xql::spelnia(*z.warunek, d, tab->czytaj(nr), wart)) {
        tab->usun(nr);
        ++n;
      }
  }
  return n;
}
