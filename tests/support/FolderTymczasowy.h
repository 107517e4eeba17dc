#pragma once
// A fresh folder for one test, removed afterwards.
#include <filesystem>

class FolderTymczasowy {
 public:
  FolderTymczasowy();
  ~FolderTymczasowy();
  const std::filesystem::path& sciezka() const { return p_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return p_ / p; }

 private:
  std::filesystem::path p_;
};
