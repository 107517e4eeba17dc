#include "RekordyWefo2.h"

#include "platform/Funkcje.h"
#include "platform/Rdzen.h"

std::string Wefo2Exception::toString() const {
  const std::string crlf = "\r\n";
  std::string w;
  bool diag = Diagnostyka::wlaczona();
  if (diag) {
    w = "ReferenceNumber: \t" + cReferenceNumber + crlf + "ServiceCode:     \t" + cServiceCode + crlf + "ServiceCtx:      \t" + cServiceCtx +
        crlf + "ServiceName:     \t" + cServiceName + crlf + "TimeStamp:       \t" + cTimeStamp + crlf;
  }
  for (const auto& d : aExceptionDetailList) {
    std::string linia = diag ? "[" + d->nExceptionCode.tekst() + "] " + d->cExceptionDescription : d->cExceptionDescription;
    // The system's details say what exactly was wrong; a description alone is too general.
    for (const auto& s : d->aDetails) linia += (linia.empty() ? "" : crlf) + s;
    if (linia.empty()) continue;
    if (!w.empty()) w += crlf;
    w += linia;
  }
  return w;
}

namespace {
Wartosc tekstyZ(const std::vector<std::string>& v) {
  Tablica t;
  for (const auto& s : v) t.emplace_back(s);
  return Wartosc(std::move(t));
}

template <class T>
void tekst(DefinicjaKlasy<T>& d, const std::string& nazwa, std::string T::*p) {
  d.pole(nazwa, [p](T& o) { return Wartosc(o.*p); }, [p](T& o, const Wartosc& w) { o.*p = w.tekstLub(""); });
}

template <class T>
void odpowiedz(DefinicjaKlasy<T>& d) {
  d.pole("nStatusCode", [](T& o) { return Wartosc(o.nStatusCode); },
         [](T& o, const Wartosc& w) { o.nStatusCode = w.liczbaLub(Liczba(0)); });
  tekst<T>(d, "cStatusDescription", &T::cStatusDescription);
  tekst<T>(d, "cReferenceNumber", &T::cReferenceNumber);
  d.metoda("init", [](T& o, Argumenty) { return Wartosc(o.self()); });
  d.metodaKlasy("initClass", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
}

RejestracjaKlasy<Wefo2InvoiceSummary> gPodsumowanie("Wefo2InvoiceSummary", "", "Wefo2Api", [](auto& d) {
  using T = Wefo2InvoiceSummary;
  d.konstruktor([](Argumenty) { return std::make_shared<T>(); });
  tekst<T>(d, "cInvoiceHash", &T::cInvoiceHash);
  tekst<T>(d, "cInvoicingDate", &T::cInvoicingDate);
  tekst<T>(d, "cWefoNumber", &T::cWefoNumber);
  tekst<T>(d, "cSchemaVersion", &T::cSchemaVersion);
  d.metoda("init", [](T& o, Argumenty) { return Wartosc(o.self()); });
  d.metodaKlasy("initClass", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
});

RejestracjaKlasy<Wefo2Response> gOdpowiedz("Wefo2Response", "", "Wefo2Api", [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<Wefo2Response>(); });
  odpowiedz(d);
});

RejestracjaKlasy<Wefo2SessionInvoice> gFakturaSesji("Wefo2SessionInvoice", "Wefo2Response", "Wefo2Api", [](auto& d) {
  using T = Wefo2SessionInvoice;
  d.konstruktor([](Argumenty) { return std::make_shared<T>(); });
  odpowiedz(d);
  tekst<T>(d, "cInvoiceHash", &T::cInvoiceHash);
  tekst<T>(d, "cWefoNumber", &T::cWefoNumber);
  tekst<T>(d, "cInvoicingDate", &T::cInvoicingDate);
  tekst<T>(d, "cInvoiceNumber", &T::cInvoiceNumber);
});

RejestracjaKlasy<Wefo2SessionStatusResponse> gStanSesji("Wefo2SessionStatusResponse", "Wefo2Response", "Wefo2Api", [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<Wefo2SessionStatusResponse>(); });
  odpowiedz(d);
});

RejestracjaKlasy<Wefo2ExceptionDetail> gSzczegol("Wefo2ExceptionDetail", "", "Wefo2Api", [](auto& d) {
  using T = Wefo2ExceptionDetail;
  // Both arguments are kept as given, without defaults or checks.
  d.konstruktor([](Argumenty a) {
    std::vector<std::string> s;
    if (arg(a, 2).jestTablica())
      for (const auto& x : arg(a, 2).tablica()) s.push_back(x.tekstLub(""));
    return std::make_shared<T>(arg(a, 0).liczbaLub(Liczba(0)), arg(a, 1).tekstLub(""), std::move(s));
  });
  d.pole("nExceptionCode", [](T& o) { return Wartosc(o.nExceptionCode); },
         [](T& o, const Wartosc& w) { o.nExceptionCode = w.liczbaLub(Liczba(0)); });
  tekst<T>(d, "cExceptionDescription", &T::cExceptionDescription);
  d.pole("aDetails", [](T& o) { return tekstyZ(o.aDetails); });
  d.metoda("init", [](T& o, Argumenty) { return Wartosc(o.self()); });
  d.metodaKlasy("initClass", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
});

RejestracjaKlasy<Wefo2Exception> gWyjatek("Wefo2Exception", "", "Wefo2Api", [](auto& d) {
  using T = Wefo2Exception;
  d.konstruktor([](Argumenty) { return std::make_shared<T>(); });
  tekst<T>(d, "cReferenceNumber", &T::cReferenceNumber);
  tekst<T>(d, "cServiceCode", &T::cServiceCode);
  tekst<T>(d, "cServiceCtx", &T::cServiceCtx);
  tekst<T>(d, "cServiceName", &T::cServiceName);
  tekst<T>(d, "cTimeStamp", &T::cTimeStamp);
  d.pole("aExceptionDetailList", [](T& o) {
    Tablica t;
    for (const auto& s : o.aExceptionDetailList) t.emplace_back(ObiektPtr(s));
    return Wartosc(std::move(t));
  });
  d.metoda("toString", [](T& o, Argumenty) { return Wartosc(o.toString()); });
  d.metoda("init", [](T& o, Argumenty) { return Wartosc(o.self()); });
  d.metodaKlasy("initClass", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
});
}  // namespace

Wartosc WEFO2INVOICESUMMARY(Argumenty) { return Wartosc(KlasaONazwie("Wefo2InvoiceSummary").self()); }
Wartosc WEFO2RESPONSE(Argumenty) { return Wartosc(KlasaONazwie("Wefo2Response").self()); }
Wartosc WEFO2SESSIONINVOICE(Argumenty) { return Wartosc(KlasaONazwie("Wefo2SessionInvoice").self()); }
Wartosc WEFO2SESSIONSTATUSRESPONSE(Argumenty) { return Wartosc(KlasaONazwie("Wefo2SessionStatusResponse").self()); }
Wartosc WEFO2EXCEPTION(Argumenty) { return Wartosc(KlasaONazwie("Wefo2Exception").self()); }
Wartosc WEFO2EXCEPTIONDETAIL(Argumenty) { return Wartosc(KlasaONazwie("Wefo2ExceptionDetail").self()); }
