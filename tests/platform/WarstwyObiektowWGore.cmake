# cmake -DSKRYPT=WarstwyObiektow.sh -DLISTA=<layers of the sample objects> -P WarstwyObiektowWGore.cmake
#
# The layering check over three sample layers (warstwy/): dolna, and gorna and obok, both over
# dolna. Only the calls upwards and sideways are refused, each said once.
execute_process(COMMAND ${SKRYPT} ${LISTA} RESULT_VARIABLE kod OUTPUT_VARIABLE wyjscie ERROR_VARIABLE bledy)
set(oczekiwane "Dolna.cpp.o (dolna) używa gorna() z warstwy gorna, na której dolna nie buduje
Gorna.cpp.o (gorna) używa obok() z warstwy obok, na której gorna nie buduje
")
if(NOT kod EQUAL 1 OR NOT bledy STREQUAL oczekiwane OR NOT wyjscie STREQUAL "")
  message(FATAL_ERROR "Sprawdzenie warstw zwróciło ${kod}, wypisało:\n${wyjscie}${bledy}\nzamiast:\n${oczekiwane}")
endif()
