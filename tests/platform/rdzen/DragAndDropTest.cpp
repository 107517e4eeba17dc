// Files dropped on a list: only the kinds its owner asked for reach it, and
// a failing handler leaves the window open with a message.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Rdzen.h"
#include "platform/rdzen/DragAndDrop.h"
#include "platform/runtime/Bledy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/PoNazwie.h"

TEST(DragAndDrop, UpuszczonePlikiWybranychRodzajow) {
  FolderTymczasowy f;
  for (const char* n : {"a.XML", "b.pdf", "c.exe", "d"}) std::ofstream(f / n) << "x";
  std::filesystem::create_directory(f / "folder.xml");
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 200}, "Import");
  okno->create();
  auto lista = Nowy<Napis>(okno->drawingArea(), Punkt{5, 5}, "Lista");
  lista->create();
  std::vector<std::string> dostal;
  BlokPtr akcja = UtworzBlok([&](Argumenty a) {
    for (const Wartosc& w : arg(a, 0).tablica()) dostal.push_back(std::filesystem::path(w.tekst()).filename().string());
    return Wartosc();
  });
  Wyslij(KlasaONazwie("DragAndDrop"), "allowDrop",
         {Wartosc(ObiektPtr(lista)), Wartosc(15), Wartosc::tablica({Wartosc("XML"), Wartosc("PDF")}), Wartosc(akcja)});
  EXPECT_TRUE(DragAndDrop::przyjmuje(*lista));
  EXPECT_FALSE(DragAndDrop::przyjmuje(*okno));
  std::vector<std::string> pliki;
  for (const char* n : {"a.XML", "b.pdf", "c.exe", "d", "folder.xml", "brak.xml"}) pliki.push_back((f / n).string());
  EXPECT_TRUE(DragAndDrop::upusc(*lista, pliki));
  EXPECT_EQ(dostal, (std::vector<std::string>{"a.XML", "b.pdf"}));
  EXPECT_FALSE(DragAndDrop::upusc(*lista, {(f / "c.exe").string()}));
  EXPECT_FALSE(DragAndDrop::upusc(*okno, pliki));

  DialogiSkryptowe d;
  DragAndDrop::allowDrop(*lista, {"xml"}, UtworzBlok([](Argumenty) -> Wartosc { throw BladUzytkownika("Nie można odczytać pliku."); }));
  EXPECT_FALSE(DragAndDrop::upusc(*lista, pliki));
  EXPECT_EQ(d.ostatni(), "Nie można odczytać pliku.");
  EXPECT_EQ(okno->status(), 1);
  okno->destroy();
}
