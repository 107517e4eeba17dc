#pragma once
// The records the API client gives its callers instead of out-buffers: the
// summary of an invoice found, the status of a session and of one of its
// invoices, and the system's own error with its detail lines.
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"

class Wefo2InvoiceSummary : public Obiekt {
 public:
  std::string cInvoiceHash, cInvoicingDate, cWefoNumber, cSchemaVersion;
};

class Wefo2Response : public Obiekt {
 public:
  Liczba nStatusCode{0};
  std::string cStatusDescription, cReferenceNumber;
};

// cReferenceNumber is the invoice's own reference within its session.
class Wefo2SessionInvoice : public Wefo2Response {
 public:
  std::string cInvoiceHash, cWefoNumber, cInvoicingDate, cInvoiceNumber;
};

class Wefo2SessionStatusResponse : public Wefo2Response {};

// One detail of the system's error: its code, description and the details
// the system lists under it.
class Wefo2ExceptionDetail : public Obiekt {
 public:
  Wefo2ExceptionDetail(Liczba kod, std::string opis, std::vector<std::string> szczegoly = {})
      : nExceptionCode(std::move(kod)), cExceptionDescription(std::move(opis)), aDetails(std::move(szczegoly)) {}
  Liczba nExceptionCode;
  std::string cExceptionDescription;
  std::vector<std::string> aDetails;
};

// The system's error body: the header of the failed request and its details.
class Wefo2Exception : public Obiekt {
 public:
  std::string cReferenceNumber, cServiceCode, cServiceCtx, cServiceName, cTimeStamp;
  std::vector<std::shared_ptr<Wefo2ExceptionDetail>> aExceptionDetailList;
  // The text shown to the user: with diagnostics on, the header and the
  // codes too; otherwise the descriptions, each with its details.
  std::string toString() const;
};
