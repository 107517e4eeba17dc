#pragma once
// The stamp of a table's last write in this program: it moves with every
// write of the table by any window, command or service of this process, with
// a rollback and with a delete by query, so that what keeps a table's rows
// knows when to read them again. Another workstation's writes do not move it.
#include <cstdint>
#include <string_view>

uint64_t StanZapisowTabeli(std::string_view tabela);
