// The file and folder functions and the file class by name.
#include "Pliki.h"
#include "platform/runtime/Adaptery.h"

namespace {
const char* kModul = "Funkcje";
std::string t(Argumenty a, size_t i) { return arg(a, i).tekstLub(""); }

struct KlasaPlik : Obiekt {};

RejestracjaFunkcji f1("FILENAME", kModul, [](Argumenty a) { return Wartosc(FILENAME(t(a, 0))); });
RejestracjaFunkcji f2("FILENAMEWITHOUTEXTENSION", kModul, [](Argumenty a) { return Wartosc(FILENAMEWITHOUTEXTENSION(t(a, 0))); });
RejestracjaFunkcji f3("EXTENSION", kModul, [](Argumenty a) { return Wartosc(EXTENSION(t(a, 0))); });
RejestracjaFunkcji f4("NORMALIZEDIR", kModul, [](Argumenty a) { return Wartosc(NORMALIZEDIR(t(a, 0))); });
RejestracjaFunkcji f5("SAFEPATH", kModul, [](Argumenty a) { return Wartosc(SAFEPATH(t(a, 0))); });
RejestracjaFunkcji f6("NORMALIZUJNAZWEPLIKU", kModul, [](Argumenty a) { return Wartosc(NORMALIZUJNAZWEPLIKU(t(a, 0))); });
RejestracjaFunkcji f7("COPYFILE", kModul, [](Argumenty a) { return Wartosc(COPYFILE(t(a, 0), t(a, 1))); });
RejestracjaFunkcji f8("DELETEFILE", kModul, [](Argumenty a) { return Wartosc(DELETEFILE(t(a, 0))); });
RejestracjaFunkcji f9("REMOVEDIR", kModul, [](Argumenty a) { return Wartosc(REMOVEDIR(t(a, 0))); });
RejestracjaFunkcji f10("GETTEMPFOLDER", kModul, [](Argumenty) { return Wartosc(GETTEMPFOLDER()); });
RejestracjaFunkcji f11("GETTEMPFILENAME", kModul, [](Argumenty a) { return Wartosc(GETTEMPFILENAME(t(a, 0), t(a, 1))); });
RejestracjaFunkcji f12("PREPAREFILEFORWRITING", kModul, [](Argumenty a) { return Wartosc(PREPAREFILEFORWRITING(t(a, 0))); });
RejestracjaFunkcji f13("UNZIP", kModul, [](Argumenty a) { return Wartosc(static_cast<long long>(UNZIP(t(a, 0), t(a, 1)))); });
// ZIP(archive, pattern, password, recurse): this system packs plain files only.
RejestracjaFunkcji f14("ZIP", kModul, [](Argumenty a) { return Wartosc(static_cast<long long>(ZIP(t(a, 0), t(a, 1)))); });

Rejestracja<KlasaPlik> rPlik("Plik", "", "Rdzen", [](Definicja<KlasaPlik>& d) {
  d.metodaKlasy("wczytaj", &Plik::wczytaj).metodaKlasy("zapiszPlik", &Plik::zapiszPlik);
});
}  // namespace
