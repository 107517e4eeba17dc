/*
 * Reads the system's local time and keeps one replaceable clock behind a mutex, which the static
 * calls ask through its virtual methods.
 */
#include "Zegar.h"

#include <ctime>
#include <mutex>

namespace {
std::tm teraz() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

struct Biezacy {
  std::mutex m;
  std::shared_ptr<const Zegar> zegar = std::make_shared<Zegar>();
};
// Never destroyed: objects closed by other static destructors may still ask the time.
Biezacy& biezacy() {
  static auto* b = new Biezacy;
  return *b;
}
// The copy taken under the lock keeps the clock alive through the caller's call, even if uzywaj()
// replaces it meanwhile.
std::shared_ptr<const Zegar> zegar() {
  std::lock_guard l(biezacy().m);
  return biezacy().zegar;
}
}  // namespace

Data Zegar::dzien() const {
  // tm_year counts from 1900 and tm_mon from 0.
  std::tm tm = teraz();
  return Data(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string Zegar::godzina() const {
  std::tm tm = teraz();
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
  return buf;
}

Data Zegar::dzis() { return zegar()->dzien(); }
std::string Zegar::czas() { return zegar()->godzina(); }

void Zegar::uzywaj(std::shared_ptr<const Zegar> z) {
  std::lock_guard l(biezacy().m);
  biezacy().zegar = z ? std::move(z) : std::make_shared<Zegar>();
}
