#include "EwidencjaVat.h"

#include "platform/Host.h"

namespace {

int calk(const char* n) { return PoleIstnieje(n) ? FieldGet(n).calkowitaLub(0) : 0; }
Data data(const char* n) { return PoleIstnieje(n) ? FieldGet(n).dataLub() : Data(); }
bool sprzedaz(std::string_view s) { return s == "S" || s == "D"; }
bool zakup(std::string_view s) { return s == "Z" || s == "O"; }

// The first date that is not empty.
Data pierwsza(std::initializer_list<Data> d) {
  for (const Data& x : d)
    if (!x.pusta()) return x;
  return Data();
}

}  // namespace

int EwidencjaVat::miesiacVAT(std::string_view s) {
  if (sprzedaz(s) && calk("MIES_VAT_D") != 0) return calk("MIES_VAT_D");
  if (zakup(s) && calk("MIES_VAT_O") != 0) return calk("MIES_VAT_O");
  return calk("MIES_VAT");
}

Data EwidencjaVat::dataVAT(std::string_view s) {
  if (sprzedaz(s) && !data("DATA_DOST").pusta()) return data("DATA_DOST");
  if (zakup(s) && !data("DATA_OTRZ").pusta()) return data("DATA_OTRZ");
  return pierwsza({data("DATA_OTRZ"), data("DATA_DOST")});
}

int EwidencjaVat::rokVat(int rokKsiegowy, std::string_view s) {
  int zapisany = sprzedaz(s) && calk("ROK_VAT_D") != 0 ? calk("ROK_VAT_D")
                 : zakup(s) && calk("ROK_VAT_O") != 0  ? calk("ROK_VAT_O")
                                                       : calk("ROK_VAT");
  if (zapisany != 0) return zapisany;

  const Data dataKs = data("DATA");
  const int rokDaty = dataKs.pusta() ? 0 : dataKs.rok();
  const int miesiacDaty = dataKs.pusta() ? 0 : dataKs.miesiac();
  // The year the VAT month belongs to starts from the side's own date; an
  // empty one falls back to the other date and then to the booking date,
  // so that a record without dates of receipt still gets a usable year.
  Data podstawa;
  int mv;
  if (sprzedaz(s) && calk("MIES_VAT_D") != 0) {
    podstawa = pierwsza({data("DATA_DOST"), data("DATA_OTRZ"), dataKs});
    mv = calk("MIES_VAT_D");
  } else if (zakup(s) && calk("MIES_VAT_O") != 0) {
    podstawa = pierwsza({data("DATA_OTRZ"), data("DATA_DOST"), dataKs});
    mv = calk("MIES_VAT_O");
  } else {
    podstawa = pierwsza({data("DATA_OTRZ"), data("DATA_DOST"), dataKs});
    mv = calk("MIES_VAT");
  }
  if (podstawa.pusta()) return 0;
  const int rok = podstawa.rok();
  const int rokK = rokKsiegowy > 0 ? rokKsiegowy : RokKsiegowy();
  const int miesKs = calk("MIES_KS");
  // A December document counted for VAT in January of the next year.
  if (mv <= miesiacDaty - 6 && rokDaty == rok && mv <= miesKs - 6 && rokK == rok) return rok + 1;
  // Received in one year, booked in the next with an earlier VAT month.
  if (mv <= miesiacDaty - 1 && (rokK > rok || rokDaty > rok)) return rok + 1;
  return rok;
}

Data EwidencjaVat::dataZaliczeniaDoVAT(std::string_view s) {
  int m = miesiacVAT(s);
  int r = rokVat(0, s);
  if (m < 1 || m > 12 || r <= 0) return Data();
  return PIERWSZYDZIENMIESIACA(r, m);
}

namespace {
std::string litera(Argumenty a, size_t i) { return arg(a, i).tekstLub(""); }

RejestracjaKlasy<EwidencjaVat> gEwidencjaVat("EwidencjaVat", "EwidencjaKsiegowa", "Ksiegi", [](DefinicjaKlasy<EwidencjaVat>& d) {
  d.metodaKlasy("rokVat", [](Klasa&, Argumenty a) { return Wartosc(EwidencjaVat::rokVat(arg(a, 0).calkowitaLub(0), litera(a, 1))); })
      .metodaKlasy("miesiacVAT", [](Klasa&, Argumenty a) { return Wartosc(EwidencjaVat::miesiacVAT(litera(a, 0))); })
      .metodaKlasy("dataVAT", [](Klasa&, Argumenty a) { return Wartosc(EwidencjaVat::dataVAT(litera(a, 0))); })
      .metodaKlasy("dataZaliczeniaDoVAT", [](Klasa&, Argumenty a) { return Wartosc(EwidencjaVat::dataZaliczeniaDoVAT(litera(a, 0))); })
      .metodaKlasy("INITCLASS", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
});
}  // namespace
