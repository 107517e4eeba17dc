// The file and folder functions and the file class by name.
#include "Pliki.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Odczyty.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/funkcje/Dialogi.h"

namespace {
const char* kModul = "Funkcje";

struct KlasaPlik : Obiekt {};

// A file a script names to write is guarded as the print dialog's file is:
// never among a company's files (existing or not yet), and over a file
// already there only when the user agrees.
bool celSkryptu(const std::string& cel) {
  const std::string odmowa = OdmowaZastapieniaPliku(SAFEPATH(cel));
  if (odmowa.empty()) return true;
  Diagnostyka::raportujBlad(odmowa);
  return false;
}

RejestracjaFunkcji f1("FILENAME", kModul, [](Argumenty a) { return Wartosc(FILENAME(tekstArgumentu(a, 0))); });
RejestracjaFunkcji f2("FILENAMEWITHOUTEXTENSION", kModul, [](Argumenty a) { return Wartosc(FILENAMEWITHOUTEXTENSION(tekstArgumentu(a, 0))); });
RejestracjaFunkcji f3("EXTENSION", kModul, [](Argumenty a) { return Wartosc(EXTENSION(tekstArgumentu(a, 0))); });
RejestracjaFunkcji f4("NORMALIZEDIR", kModul, [](Argumenty a) { return Wartosc(NORMALIZEDIR(tekstArgumentu(a, 0))); });
RejestracjaFunkcji f5("SAFEPATH", kModul, [](Argumenty a) { return Wartosc(SAFEPATH(tekstArgumentu(a, 0))); });
RejestracjaFunkcji f6("NORMALIZUJNAZWEPLIKU", kModul, [](Argumenty a) { return Wartosc(NORMALIZUJNAZWEPLIKU(tekstArgumentu(a, 0))); });
RejestracjaFunkcji f7("COPYFILE", kModul, [](Argumenty a) {
  const std::string cel = tekstArgumentu(a, 1);
  return Wartosc(celSkryptu(cel) && COPYFILE(tekstArgumentu(a, 0), cel));
});
// A script names what it deletes: never a company's data, nor anything in a company's folder.
RejestracjaFunkcji f8("DELETEFILE", kModul, [](Argumenty a) {
  const std::filesystem::path p = SAFEPATH(tekstArgumentu(a, 0));
  if (JestPlikiemDanychFirmy(p) || !FolderFirmyZPlikiem(p).empty()) return Wartosc(false);
  return Wartosc(DELETEFILE(p));
});
RejestracjaFunkcji f9("REMOVEDIR", kModul, [](Argumenty a) { return Wartosc(REMOVEDIR(tekstArgumentu(a, 0))); });
RejestracjaFunkcji f10("GETTEMPFOLDER", kModul, [](Argumenty) { return Wartosc(GETTEMPFOLDER()); });
RejestracjaFunkcji f11("GETTEMPFILENAME", kModul, [](Argumenty a) { return Wartosc(GETTEMPFILENAME(tekstArgumentu(a, 0), tekstArgumentu(a, 1))); });
RejestracjaFunkcji f12("PREPAREFILEFORWRITING", kModul, [](Argumenty a) { return Wartosc(PREPAREFILEFORWRITING(tekstArgumentu(a, 0))); });
RejestracjaFunkcji f13("UNZIP", kModul, [](Argumenty a) { return Wartosc(static_cast<long long>(UNZIP(tekstArgumentu(a, 0), tekstArgumentu(a, 1)))); });
// ZIP(archive, pattern, password, recurse): this system packs plain files only.
RejestracjaFunkcji f14("ZIP", kModul, [](Argumenty a) {
  const std::string archiwum = tekstArgumentu(a, 0);
  return Wartosc(static_cast<long long>(celSkryptu(archiwum) ? ZIP(archiwum, tekstArgumentu(a, 1)) : 0));
});

Rejestracja<KlasaPlik> rPlik("Plik", "", "Rdzen", [](Definicja<KlasaPlik>& d) {
  d.metodaKlasy("wczytaj", &Plik::wczytaj).metodaKlasy("zapiszPlik", +[](const std::filesystem::path& p, std::string_view tresc) {
    return celSkryptu(p.string()) && Plik::zapiszPlik(p, tresc);
  });
});
}  // namespace
