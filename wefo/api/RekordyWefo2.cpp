#include "RekordyWefo2.h"

#include "platform/Funkcje.h"
#include "wefo/ProtokolObiektu.h"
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
// A subclass answers its superclass's members by name: only its own are added.
template <class T>
void odpowiedz(Definicja<T>& d) {
  ProtokolObiektu(d).template konstruktor<>().pole("nStatusCode", &T::nStatusCode);
  d.pole("cStatusDescription", &T::cStatusDescription).pole("cReferenceNumber", &T::cReferenceNumber);
}

Rejestracja<Wefo2InvoiceSummary> gPodsumowanie("Wefo2InvoiceSummary", "", "Wefo2Api", [](Definicja<Wefo2InvoiceSummary>& d) {
  using T = Wefo2InvoiceSummary;
  ProtokolObiektu(d).konstruktor<>().pole("cInvoiceHash", &T::cInvoiceHash).pole("cInvoicingDate", &T::cInvoicingDate);
  d.pole("cWefoNumber", &T::cWefoNumber).pole("cSchemaVersion", &T::cSchemaVersion);
});

Rejestracja<Wefo2Response> gOdpowiedz("Wefo2Response", "", "Wefo2Api", odpowiedz<Wefo2Response>);

Rejestracja<Wefo2SessionInvoice> gFakturaSesji("Wefo2SessionInvoice", "Wefo2Response", "Wefo2Api", [](Definicja<Wefo2SessionInvoice>& d) {
  using T = Wefo2SessionInvoice;
  d.konstruktor<>().pole("cInvoiceHash", &T::cInvoiceHash).pole("cWefoNumber", &T::cWefoNumber);
  d.pole("cInvoicingDate", &T::cInvoicingDate).pole("cInvoiceNumber", &T::cInvoiceNumber);
});

Rejestracja<Wefo2SessionStatusResponse> gStanSesji("Wefo2SessionStatusResponse", "Wefo2Response", "Wefo2Api",
                                                   [](Definicja<Wefo2SessionStatusResponse>& d) { d.konstruktor<>(); });

Rejestracja<Wefo2ExceptionDetail> gSzczegol("Wefo2ExceptionDetail", "", "Wefo2Api", [](Definicja<Wefo2ExceptionDetail>& d) {
  using T = Wefo2ExceptionDetail;
  // The details come as an array of texts.
  ProtokolObiektu(d).konstruktor([](Argumenty a) {
    std::vector<std::string> s;
    if (arg(a, 2).jestTablica())
      for (const auto& x : arg(a, 2).tablica()) s.push_back(x.tekstLub(""));
    return std::make_shared<T>(arg(a, 0).liczbaLub(Liczba(0)), arg(a, 1).tekstLub(""), std::move(s));
  });
  d.pole("nExceptionCode", &T::nExceptionCode).pole("cExceptionDescription", &T::cExceptionDescription).odczyt("aDetails", &T::aDetails);
});

Rejestracja<Wefo2Exception> gWyjatek("Wefo2Exception", "", "Wefo2Api", [](Definicja<Wefo2Exception>& d) {
  using T = Wefo2Exception;
  ProtokolObiektu(d).konstruktor<>().pole("cReferenceNumber", &T::cReferenceNumber).pole("cServiceCode", &T::cServiceCode);
  d.pole("cServiceCtx", &T::cServiceCtx).pole("cServiceName", &T::cServiceName).pole("cTimeStamp", &T::cTimeStamp);
  d.odczyt("aExceptionDetailList", &T::aExceptionDetailList).metoda("toString", &T::toString);
});
}  // namespace
