#pragma once
// What an operating-system error means, in Polish and in terms the user can
// act on ("brak uprawnień", "ścieżka prowadzi przez plik, a nie przez
// folder"): the system's own English text never reaches a message.
#include <exception>
#include <string>
#include <system_error>

std::string OpisBleduSystemu(int numer);
// The same for an error code of the standard library (files and folders).
std::string OpisBleduSystemu(const std::error_code& ec);
// The user's text for a failed file operation (std::filesystem_error or
// std::system_error caught at a boundary): the path and what went wrong.
std::string OpisBleduPliku(const std::exception& e);
