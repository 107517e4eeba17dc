#include "Zegar.h"

#include <ctime>

namespace {
std::optional<Data> gDzien;
std::string gCzas;

std::tm teraz() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
}  // namespace

Data Zegar::dzis() {
  if (gDzien) return *gDzien;
  std::tm tm = teraz();
  return Data(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string Zegar::czas() {
  if (gDzien) return gCzas;
  std::tm tm = teraz();
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
  return buf;
}

void Zegar::ustaw(const Data& dzien, std::string czas) {
  gDzien = dzien;
  gCzas = std::move(czas);
}

void Zegar::przywroc() { gDzien.reset(); }
