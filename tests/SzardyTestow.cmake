# Read by ctest before it runs anything (TEST_INCLUDE_FILES of the folder that declares a test
# program): registers the program's cases. Set by the file that includes it: KS_NAZWA,
# KS_PROGRAM, KS_LISTA (the case list kept beside the build), KS_SRODOWISKO, KS_NA_SZARD,
# KS_FIKSTURY (the fixtures its entries need: the test server of PostgreSQL).
#
# By default the cases run in shards, one process per KS_NA_SZARD cases (GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX): starting a program (its shared libraries, the sanitizers, the registries)
# costs more than most cases do. With KS_TESTY_OSOBNO=1 in the environment each case is an entry
# of its own, named Suite.Case as the program names it, so that ctest -R can pick single cases.
# Every entry carries the program's name as its label (ctest -L). Entries run through
# powtorz-po-awarii-lsan.sh, which repeats a run only when LeakSanitizer itself crashed after
# every case had passed.

set(powtorz "${CMAKE_CURRENT_LIST_DIR}/support/powtorz-po-awarii-lsan.sh")

if(NOT EXISTS "${KS_PROGRAM}")
  # ctest reports the program as missing instead of silently running nothing.
  add_test("${KS_NAZWA}" "${KS_PROGRAM}")
  set_tests_properties("${KS_NAZWA}" PROPERTIES LABELS "${KS_NAZWA}")
  return()
endif()

# Listing loads every shared library, so it runs only when the program changed.
if(NOT EXISTS "${KS_LISTA}" OR "${KS_PROGRAM}" IS_NEWER_THAN "${KS_LISTA}")
  execute_process(COMMAND "${KS_PROGRAM}" --gtest_list_tests
                  OUTPUT_VARIABLE wyjscie ERROR_VARIABLE bledy RESULT_VARIABLE wynik TIMEOUT 60)
  if(NOT wynik EQUAL 0)
    # Registered as a test that fails with the program's own error.
    add_test("${KS_NAZWA}" "${KS_PROGRAM}" --gtest_list_tests)
    set_tests_properties("${KS_NAZWA}" PROPERTIES LABELS "${KS_NAZWA}" ENVIRONMENT "${KS_SRODOWISKO}")
    file(REMOVE "${KS_LISTA}")
    return()
  endif()
  string(REPLACE "\n" ";" linie "${wyjscie}")
  set(zestaw "")
  set(przypadki "")
  foreach(linia IN LISTS linie)
    if(linia MATCHES "^([^ ]+\\.)( |$)")
      set(zestaw "${CMAKE_MATCH_1}")
    elseif(zestaw AND linia MATCHES "^  ([^ ]+)")
      set(przypadek "${zestaw}${CMAKE_MATCH_1}")
      # The program skips disabled cases itself; an entry for one would only report "Not Run".
      if(NOT przypadek MATCHES "(^|[./])DISABLED_")
        string(APPEND przypadki "${przypadek}\n")
      endif()
    endif()
  endforeach()
  file(WRITE "${KS_LISTA}" "${przypadki}")
endif()

file(STRINGS "${KS_LISTA}" przypadki)
list(LENGTH przypadki ile)
if(ile EQUAL 0)
  return()
endif()

if("$ENV{KS_TESTY_OSOBNO}")
  foreach(przypadek IN LISTS przypadki)
    add_test("${przypadek}" "${powtorz}" "${KS_PROGRAM}" "--gtest_filter=${przypadek}")
    set_tests_properties("${przypadek}" PROPERTIES LABELS "${KS_NAZWA}" ENVIRONMENT "${KS_SRODOWISKO}")
    if(KS_FIKSTURY)
      set_tests_properties("${przypadek}" PROPERTIES FIXTURES_REQUIRED "${KS_FIKSTURY}")
    endif()
  endforeach()
else()
  math(EXPR szardy "(${ile} + ${KS_NA_SZARD} - 1) / ${KS_NA_SZARD}")
  math(EXPR ostatni "${szardy} - 1")
  foreach(i RANGE ${ostatni})
    math(EXPR numer "${i} + 1")
    set(nazwa "${KS_NAZWA}/${numer}")
    add_test("${nazwa}" "${powtorz}" "${KS_PROGRAM}")
    set_tests_properties("${nazwa}" PROPERTIES LABELS "${KS_NAZWA}"
                         ENVIRONMENT "${KS_SRODOWISKO};GTEST_TOTAL_SHARDS=${szardy};GTEST_SHARD_INDEX=${i}")
    if(KS_FIKSTURY)
      set_tests_properties("${nazwa}" PROPERTIES FIXTURES_REQUIRED "${KS_FIKSTURY}")
    endif()
  endforeach()
endif()
