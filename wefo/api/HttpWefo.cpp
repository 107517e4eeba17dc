/*
 * Sends one request with libcurl and turns the outcome into an OdpowiedzHttp. The address is
 * parsed and checked first, then the proxy is settled, and only after that is a connection handle
 * made; each of these steps can end the call with Siec, the default result, and a reason in blad.
 * During the transfer the callbacks append to the body and headers of the answer and ask whether
 * to stop. No connection is reused between calls; only libcurl's global start is shared.
 */
#include "HttpWefo.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>

#include "SilnikWefo2.h"

namespace wefo2::silnik {

namespace {
// Called once for each piece of the body, hence the append. libcurl treats a return value other
// than the size offered as a write error and ends the transfer.
size_t piszTresc(char* p, size_t r, size_t n, void* cel) {
  static_cast<std::string*>(cel)->append(p, r * n);
  return r * n;
}

// Gets one header line at a time and splits it at the first colon, so a value may contain colons
// itself. "Content-Type: text/html\r\n" becomes "content-type" and "text/html"; a value of blanks
// only becomes empty. A multimap keeps headers that come more than once.
size_t piszNaglowek(char* p, size_t r, size_t n, void* cel) {
  std::string linia(p, r * n);
  auto dwukropek = linia.find(':');
  if (dwukropek != std::string::npos) {
    std::string nazwa = MaleLitery(linia.substr(0, dwukropek));
    std::string wartosc = linia.substr(dwukropek + 1);
    auto a = wartosc.find_first_not_of(" \t");
    auto b = wartosc.find_last_not_of(" \t\r\n");
    wartosc = a == std::string::npos ? "" : wartosc.substr(a, b - a + 1);
    static_cast<std::multimap<std::string, std::string>*>(cel)->emplace(nazwa, wartosc);
  } else if (linia.rfind("HTTP/", 0) == 0) {
    // A new status line (after a 100 Continue) starts the headers afresh.
    static_cast<std::multimap<std::string, std::string>*>(cel)->clear();
  }
  return r * n;
}

// A non-zero return makes libcurl end with CURLE_ABORTED_BY_CALLBACK, which Wyslij reports as
// Przerwane. The pointer is the caller's przerwij itself, cast to void* and back.
int postep(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto f = reinterpret_cast<bool (*)()>(p);
  return f && f() ? 1 : 0;
}
}  // namespace

namespace {
// The address parsed once: what is checked is what the transfer uses, so a
// trick of the text ("http://127.0.0.1:80@host") cannot pass the check and
// reach another host. Null for an address we may not talk to.
struct Adres {
  // Owned by this object; a copy would free the same handle twice, so copying is ruled out. It can
  // be null when memory runs out, which dozwolony checks.
  CURLU* u = curl_url();
  Adres() = default;
  Adres(const Adres&) = delete;
  Adres& operator=(const Adres&) = delete;
  ~Adres() { curl_url_cleanup(u); }
};

// libcurl allocates the text, so it is copied and released with curl_free. A part the address
// lacks comes back empty.
std::string czesc(CURLU* u, CURLUPart p) {
  char* c = nullptr;
  if (curl_url_get(u, p, &c, 0) != CURLUE_OK || !c) return "";
  std::string w = c;
  curl_free(c);
  return w;
}

bool dozwolony(const Adres& a, const std::string& url) {
  if (!a.u || curl_url_set(a.u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  std::string schemat = MaleLitery(czesc(a.u, CURLUPART_SCHEME)), host = czesc(a.u, CURLUPART_HOST);
  if (host.empty()) return false;
  if (schemat == "https") return true;
  // The simulator only: the loopback by its address.
  return schemat == "http" && host == "127.0.0.1";
}
}  // namespace

bool DozwolonyAdres(const std::string& url) {
  Adres a;
  return dozwolony(a, url);
}

OdpowiedzHttp Wyslij(const ZadanieHttp& z, bool (*przerwij)()) {
  static std::once_flag raz;
  std::call_once(raz, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  OdpowiedzHttp o;
  Adres adres;
  if (!dozwolony(adres, z.url)) {
    o.blad = "Niedozwolony adres: " + z.url;
    return o;
  }
  std::string proxy;
  if (z.wymusProxy) {
    const bool https = MaleLitery(czesc(adres.u, CURLUPART_SCHEME)) == "https";
    // The first name with a non-empty value wins. Upper-case HTTP_PROXY is not read, just as
    // libcurl itself ignores it, because a CGI server fills that variable from a header of the
    // incoming request.
    for (const char* n : https ? std::initializer_list<const char*>{"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}
                               : std::initializer_list<const char*>{"http_proxy", "all_proxy", "ALL_PROXY"})
      if (const char* v = std::getenv(n); v && *v && proxy.empty()) proxy = v;
    if (proxy.empty()) {
      o.blad = std::string("Opcja wymusProxy jest włączona, a w systemie nie ustawiono serwera pośredniczącego (zmienna ") +
               (https ? "https_proxy" : "http_proxy") + "), więc nie połączono się z systemem bezpośrednio.";
      return o;
    }
  }
  CURL* c = curl_easy_init();
  if (!c) {
    o.blad = "Nie można utworzyć połączenia.";
    return o;
  }
  curl_slist* lista = nullptr;
  for (const auto& n : z.naglowki) lista = curl_slist_append(lista, n.c_str());
  // An empty Expect keeps the body in the first packet.
  lista = curl_slist_append(lista, "Expect:");
  // libcurl uses this handle without taking it over, so adres must outlive the transfer.
  curl_easy_setopt(c, CURLOPT_CURLU, adres.u);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
  if (z.wymusProxy) {
    // Never straight to the system, not even where no_proxy would let it.
    curl_easy_setopt(c, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(c, CURLOPT_NOPROXY, "");
  } else {
    // The simulator on the loopback is never reached through a proxy of the environment.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1");
  }
  // A redirect goes back to the caller as an ordinary 3xx answer; following it would lead to an
  // address that dozwolony has not checked.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which is needed in a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(z.czas.count()));
  // Connecting gets at most 15 seconds of the whole limit: 30000 ms gives 15000, while 5000 stays
  // 5000.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min<long long>(z.czas.count(), 15000)));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, piszTresc);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &o.tresc);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, piszNaglowek);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &o.naglowki);
  if (przerwij) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, postep);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, reinterpret_cast<void*>(przerwij));
    // Without this libcurl never calls the progress function.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  if (z.metoda == "POST" || z.metoda == "PUT") {
    // The body is not copied, so z must stay unchanged until the transfer ends. The explicit size
    // lets it contain zero bytes. This option makes the request a POST, and PUT then replaces just
    // the method's name.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, z.tresc.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(z.tresc.size()));
    if (z.metoda == "PUT") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "PUT");
  } else if (z.metoda != "GET") {
    // Other methods go out without a body; z.tresc is ignored.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, z.metoda.c_str());
  }
  CURLcode w = curl_easy_perform(c);
  // An HTTP error such as 404 or 500 still counts as an answer here, and the caller has to look at
  // the status.
  if (w == CURLE_OK) {
    o.wynik = OdpowiedzHttp::Wynik::Odpowiedz;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &o.status);
    char* typ = nullptr;
    curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &typ);
    // The text belongs to the connection handle, so it is copied before the cleanup; it is null
    // when the answer has no Content-Type.
    if (typ) o.typ = typ;
  } else {
    o.wynik = w == CURLE_OPERATION_TIMEDOUT       ? OdpowiedzHttp::Wynik::Czas
              : w == CURLE_ABORTED_BY_CALLBACK     ? OdpowiedzHttp::Wynik::Przerwane
                                                   : OdpowiedzHttp::Wynik::Siec;
    o.blad = curl_easy_strerror(w);
    // A body cut off halfway is dropped so that nobody takes it for a whole one. Headers already
    // received stay.
    o.tresc.clear();
  }
  curl_slist_free_all(lista);
  curl_easy_cleanup(c);
  return o;
}

}  // namespace wefo2::silnik
