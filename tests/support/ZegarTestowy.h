#pragma once
// A clock standing at a chosen moment, given to the host context as the
// program gives it its own: "today" in a test is what the test says.
#include <memory>
#include <string>

#include "platform/host/KontekstHosta.h"
#include "platform/runtime/Zegar.h"

class ZegarStaly : public Zegar {
 public:
  ZegarStaly(const Data& dzien, std::string godzina) : dzien_(dzien), godzina_(std::move(godzina)) {}
  Data dzien() const override { return dzien_; }
  std::string godzina() const override { return godzina_; }

 private:
  Data dzien_;
  std::string godzina_;
};

inline void UstawZegar(const Data& dzien, std::string godzina = "12:00:00") {
  Host().ustawZegar(std::make_shared<ZegarStaly>(dzien, std::move(godzina)));
}
// The system's clock again.
inline void PrzywrocZegar() { Host().ustawZegar(nullptr); }
