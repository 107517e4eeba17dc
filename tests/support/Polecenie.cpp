#include "Polecenie.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace wsparcie {
namespace {

// A pipe whose ends are closed however the run ends.
struct Rura {
  int d[2] = {-1, -1};
  Rura() {
    if (pipe2(d, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  ~Rura() {
    for (int f : d)
      if (f >= 0) close(f);
  }
  Rura(const Rura&) = delete;
  Rura& operator=(const Rura&) = delete;
  void zamknijZapis() {
    close(d[1]);
    d[1] = -1;
  }
};

}  // namespace

WynikPolecenia wykonaj(const std::vector<std::string>& argumenty) {
  if (argumenty.empty()) throw std::invalid_argument("wykonaj: brak programu");
  Rura out, err;
  posix_spawn_file_actions_t akcje;
  posix_spawn_file_actions_init(&akcje);
  posix_spawn_file_actions_addopen(&akcje, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&akcje, out.d[1], 1);
  posix_spawn_file_actions_adddup2(&akcje, err.d[1], 2);
  std::vector<char*> argv;
  for (const auto& a : argumenty) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int blad = posix_spawnp(&pid, argv[0], &akcje, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&akcje);
  if (blad != 0) return {127, "", "Nie można uruchomić " + argumenty[0] + ": " + std::strerror(blad) + "\n"};
  out.zamknijZapis();
  err.zamknijZapis();
  WynikPolecenia w{};
  // Both pipes are read as they fill: a program blocked writing to one would
  // never close the other.
  pollfd p[2] = {{out.d[0], POLLIN, 0}, {err.d[0], POLLIN, 0}};
  std::string* cel[2] = {&w.out, &w.err};
  for (int otwarte = 2; otwarte > 0;) {
    if (poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (p[i].fd < 0 || p[i].revents == 0) continue;
      char b[4096];
      const ssize_t n = read(p[i].fd, b, sizeof b);
      if (n > 0) {
        cel[i]->append(b, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        p[i].fd = -1;
        --otwarte;
      }
    }
  }
  int stan = 0;
  while (waitpid(pid, &stan, 0) < 0 && errno == EINTR) {
  }
  w.kod = WIFEXITED(stan) ? WEXITSTATUS(stan) : 128 + WTERMSIG(stan);
  return w;
}

std::string tekstPdf(const std::filesystem::path& pdf, UkladPdf uklad, int strona) {
  std::vector<std::string> a{"pdftotext", "-enc", "UTF-8"};
  if (uklad == UkladPdf::JakNaStronie) a.emplace_back("-layout");
  if (uklad == UkladPdf::JakWPliku) a.emplace_back("-raw");
  if (strona > 0) a.insert(a.end(), {"-f", std::to_string(strona), "-l", std::to_string(strona)});
  a.insert(a.end(), {pdf.string(), "-"});
  return wykonaj(a).out;
}

int stronPdf(const std::filesystem::path& pdf) {
  const std::string info = "\n" + wykonaj({"pdfinfo", pdf.string()}).out;
  const auto i = info.find("\nPages:");
  return i == std::string::npos ? -1 : std::atoi(info.c_str() + i + 7);
}

}  // namespace wsparcie
