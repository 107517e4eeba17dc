#include "FolderTymczasowy.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

FolderTymczasowy::FolderTymczasowy() {
  std::string wzor = (std::filesystem::temp_directory_path() / "ks-test-XXXXXX").string();
  if (!mkdtemp(wzor.data())) throw std::runtime_error("mkdtemp");
  p_ = wzor;
}

FolderTymczasowy::~FolderTymczasowy() {
  std::error_code ec;
  std::filesystem::remove_all(p_, ec);
}
