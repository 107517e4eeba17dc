#pragma once

// Icon numbers of buttons and toolbar entries. The numbers are those stored in
// window layouts and printed plans, so they never change; only the names are ours.
namespace ikony {
enum Ikona : int {
  Kalendarz = 1,
  Drukuj = 4,
  Wyszukaj = 5,
  Nowy = 6,
  Kolumna = 7,
  Edytuj = 8,
  Zatwierdz = 9,
  Ksieguj = 10,
  Usun = 12,
  Sklep = 13,
  Podglad = 15,
  Filtry = 16,
  Suma = 17,
  Ewidencja = 18,
  Struktura = 19,
  Oblicz = 20,
  Rozlicz = 21,
  Anuluj = 24,
  Razem = 26,
  Korekta = 29,
  Wybierz = 40,
  Wczytaj = 48,
  Informacja = 49,
  Wypelnij = 50,
  ZmienStan = 77,
  Wyslij = 80,
  Odswiez = 82,
  Inwentaryzacja = 90,
  ZlyDlug = 95,
  Historia = 109,
  Uwierzytelnij = 116,
  Inne = 117,
  WidokUproszczony = 118,  // the stocktaking view switch as created and over the simplified view
  Klonuj = 119,
  Portal = 126,
  Zamknij = 127,
  Faktura = 131,
  Otworz = 135,
  Zakoncz = 138,
  Rozpocznij = 139,
  ZWefo = 140,
  WidokPelny = 141,  // the stocktaking view switch over the full list
  Wyczysc = 162,
  Jpk = 169,
  ZKatalogu = 170,
};
}  // namespace ikony
