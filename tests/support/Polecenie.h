#pragma once
// Runs a program of the system (pdftotext and the like) for a test to read
// what it printed. No shell stands between: each argument reaches the
// program as it is, so paths with spaces or quotes need no quoting.
#include <filesystem>
#include <string>
#include <vector>

namespace wsparcie {

struct WynikPolecenia {
  int kod;  // the exit code; 128 + the signal when killed; 127 when it could not start
  std::string out, err;
};

// The program, first, is looked for on PATH; its standard input is empty.
WynikPolecenia wykonaj(const std::vector<std::string>& argumenty);

// How pdftotext orders the text: laid out as on the page (-layout), in the
// order the file draws it (-raw, as a viewer's search and copy read it), or
// in its own reading order.
enum class UkladPdf { JakNaStronie, JakWPliku, Zwykly };

// The text of a PDF in UTF-8, of one page when `strona` is given; empty when
// it cannot be read.
std::string tekstPdf(const std::filesystem::path& pdf, UkladPdf uklad = UkladPdf::JakNaStronie, int strona = 0);

// The pages of a PDF as pdfinfo counts them; -1 when it cannot read the file.
int stronPdf(const std::filesystem::path& pdf);

}  // namespace wsparcie
