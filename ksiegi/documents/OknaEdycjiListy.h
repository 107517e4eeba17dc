#pragma once
// The edit windows a document list opened. When the list closes they are
// cancelled first, so none writes into a closed list's table. A list whose
// windows nothing else keeps alive (the notes' posting editors) holds them
// until they close; the others only watch them.
#include <memory>
#include <utility>
#include <vector>

#include "platform/rdzen/OknoEdycji.h"

class OknaEdycjiListy {
 public:
  enum class Zycie { obserwowane, trzymane };
  explicit OknaEdycjiListy(Zycie zycie) : trzymaj_(zycie == Zycie::trzymane) {}

  void dodaj(const std::shared_ptr<OknoEdycji>& o) {
    std::erase_if(okna_, [](const Wpis& w) {
      auto o = w.obserwowane.lock();
      return !o || o->status() != 1;
    });
    okna_.push_back({o, trzymaj_ ? o : nullptr});
  }

  void anulujWszystkie() {
    auto okna = std::exchange(okna_, {});
    for (auto& w : okna)
      if (auto o = w.obserwowane.lock(); o && o->status() == 1) o->anuluj();
  }

 private:
  struct Wpis {
    std::weak_ptr<OknoEdycji> obserwowane;
    std::shared_ptr<OknoEdycji> trzymane;
  };
  bool trzymaj_;
  std::vector<Wpis> okna_;
};
