#pragma once
// Checks of a window's layout as the view shows it at its default size, for
// the tests that walk every window of the menus: no widget outside its window
// or its frame, none over a sibling, every caption whole; and the Tab order
// against the order in which the eye reads the form.
#include <QWidget>
#include <string>
#include <vector>

#include "desktop/WidokQt.h"
#include "platform/rdzen/Okno.h"

// The smallest screen a bookkeeper works on: 1366×768 less a panel and the
// window's title bar.
constexpr int kSzerokoscEkranu = 1366;
constexpr int kWysokoscEkranu = 768 - 40 - 30;
// What a title bar takes beside the title: the window's icon and its three buttons.
constexpr int kPasekTytulu = 100;

// What is wrong with the window's layout, one line a fault (none: nothing).
std::vector<std::string> BledyUkladu(WidokQt& widok, Okno& okno);

// Walks the window with Tab (and back with Shift+Tab) through the view, as a
// user presses the keys, and says where a step goes against the visual order
// or where Tab and the model's order part. In a grid of cells Tab goes from
// cell to cell, in from its first row and out after its last (back: the
// other way): the grid is one stop of the order.
std::vector<std::string> BledyKolejnosciTab(WidokQt& widok, Okno& okno);

// Turns the pages of the window's tab groups with Ctrl+Tab, Ctrl+PgDn, their
// reverse and each tab's Alt letter, and says where a key shows another page
// than the next, where a tab has no letter or shares it, and where its
// letter leaves the focus off the page it shows.
std::vector<std::string> BledyZakladek(WidokQt& widok, Okno& okno);

// Where the window has put the focus as it opened: in its first field to
// fill or a field it chose (a list: the list), never on a button when it
// has a field.
std::vector<std::string> BledyFokusuNaPoczatku(WidokQt& widok, Okno& okno);

// From a window of its own (not a dialog), Alt and a letter of the main
// menu that the window does not take itself opens that menu of `menu`; Esc
// closes it and leaves the user where they were, the window open.
class QMenuBar;
std::vector<std::string> BledyMenuGlownego(WidokQt& widok, Okno& okno, QMenuBar* menu);

// A dialog shown over the window (the help F1 brings up) and closed with
// Enter gives the focus back to the control that had it.
std::vector<std::string> BledyFokusuPoDialogu(WidokQt& widok, Okno& okno);

// A widget named for a message: its class and caption or label.
std::string OpisKontrolki(const Kontrolka& k);

// The keyboard contract, each part on one window as the view shows it.

// Every enabled input and button the window shows is a stop of its Tab
// order (a field's choice button, out of it, has its key said in the field).
std::vector<std::string> BledyZasieguTab(WidokQt& widok, Okno& okno);

// Every input, button and list the window shows has an accessible name and
// reports its true role (a radio button as one, not as a check box).
std::vector<std::string> BledyDostepnosciKontrolek(WidokQt& widok, Okno& okno);

// Every Alt letter of the window (its buttons', frames' and tabs') is taken
// once; every other letter opens the main menu that has it (Esc closes it)
// or does nothing, and none types into the field the focus is in.
std::vector<std::string> BledyLiterAlt(WidokQt& widok, Okno& okno, QMenuBar* menu);

// A letter typed into a number or a date the window shows is refused at
// once with a message (one more in `komunikaty`), the field keeping its
// text and the focus.
std::vector<std::string> BledyZnakowPol(WidokQt& widok, Okno& okno, const std::vector<std::string>& komunikaty);

// Every figure the window shows to type into is reached by Tab from the
// window's first field, and a digit typed there is what it then holds
// (the text given back after).
std::vector<std::string> BledyPolLiczb(WidokQt& widok, Okno& okno);

// A window with a list stands inside the screen, and scrolls its list
// sideways only when it is as wide as the screen.
std::vector<std::string> BledySzerokosciListy(WidokQt& widok, Okno& okno);

// Each list's headings, as a screen reader is told them: named by their
// text (an empty list too), where the view shows them when the list is
// scrolled sideways to its end, a heading scrolled out of sight not showing.
std::vector<std::string> BledyNaglowkowList(WidokQt& widok, Okno& okno);
