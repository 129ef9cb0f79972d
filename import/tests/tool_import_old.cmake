# orvia-tool import-old on the shipped sample data: an old project whose
# luminaire code 112 * 10000 + 3 names record 3 of maker 112's workbook
# (KVX-0012.xls) becomes a project with that luminaire and, as the shipped
# data has none of the old light-source workbooks, the light source the
# luminaire is sold with, so that the project calculates; the same file cut
# short is refused with one message and no output file.
# Arguments: TOOL, DATA (the data folder), WORK (a scratch folder).
cmake_policy(SET CMP0007 NEW)  # keep the empty lines of the list
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(lines
  "@KVX" "@" "1 2 3 10 500 3 0 0 0 0 5 1 1 0 0 0 0 0 2 0" "500 300" "" "" "Sklad" "10000 6000 3000"
  "0.7 0.2 0.5 0.5 0.5 0.5" "2 3 1" "0 0.8 1 0.8" "0 12 36" "1 0" "Rovina" "0 0 850" "20 12 0" "500 500 0"
  "0 0 1" "1 0 0" "A" "1120003 0 0 0" "90 0 6 0 0 0" "1000 1000 2800" "2 3 0" "2000 1500 0" "0 0 -1" "1 0 0")
list(JOIN lines "\r\n" text)
file(WRITE ${WORK}/sklad.inw "${text}\r\n")
execute_process(COMMAND ${TOOL} import-old ${WORK}/sklad.inw --data ${DATA} ${WORK}/sklad.orv RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "import-old failed: ${rc}")
endif()
execute_process(COMMAND ${TOOL} dump ${WORK}/sklad.orv OUTPUT_VARIABLE json RESULT_VARIABLE rc)
string(JSON rooms LENGTH "${json}" Rooms)
string(JSON name GET "${json}" Rooms 0 Name)
string(JSON db GET "${json}" Rooms 0 LampSystems 0 LuminaireDatabase)
string(JSON record GET "${json}" Rooms 0 LampSystems 0 LuminaireRecord)
string(JSON luminaires LENGTH "${json}" Rooms 0 LampSystems 0 Luminaires)
if(NOT rc EQUAL 0 OR NOT rooms EQUAL 1 OR NOT name STREQUAL "Sklad" OR NOT db EQUAL 12 OR NOT record EQUAL 3
   OR NOT luminaires EQUAL 6)
  message(FATAL_ERROR "unexpected project: rooms ${rooms}, ${name}, luminaire ${db}/${record}, ${luminaires} luminaires")
endif()
string(JSON lampDb GET "${json}" Rooms 0 LampSystems 0 LampDatabase)
string(JSON lampRecord GET "${json}" Rooms 0 LampSystems 0 LampRecord)
if(NOT lampDb EQUAL 12 OR NOT lampRecord GREATER 0)
  message(FATAL_ERROR "light source ${lampDb}/${lampRecord}: not the luminaire's own")
endif()
execute_process(COMMAND ${TOOL} calc ${WORK}/sklad.orv --data ${DATA} --room 0 --out ${WORK}/sklad-calc.orv
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Em [1-9]")
  message(FATAL_ERROR "the imported project does not calculate: rc ${rc}\n${out}\n${err}")
endif()

string(SUBSTRING "${text}" 0 200 cut)
file(WRITE ${WORK}/cut.inw "${cut}")
execute_process(COMMAND ${TOOL} import-old ${WORK}/cut.inw --data ${DATA} ${WORK}/cut.orv
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR EXISTS ${WORK}/cut.orv OR NOT err STREQUAL "Chyba při čtení ze souboru ${WORK}/cut.inw !\n")
  message(FATAL_ERROR "a cut file: rc ${rc}, message '${err}'")
endif()

# 3500 blocks of 16 bytes, each a system of 100 x 100 luminaires: 56 KB
# asking for gigabytes is refused, naming the limit, and writes nothing.
list(SUBLIST lines 0 19 head)
list(JOIN head "\n" bomb)
string(REPLACE "\n1 0\nRovina" "\n3500 0\nRovina" bomb "${bomb}")
string(REPEAT "\n\n\n\n100 100\n1\n\n\n" 3500 blocks)
file(WRITE ${WORK}/bomb.inw "${bomb}\n${blocks}")
execute_process(COMMAND ${TOOL} import-old ${WORK}/bomb.inw --data ${DATA} ${WORK}/bomb.orv
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR EXISTS ${WORK}/bomb.orv OR NOT err MATCHES "nelze importovat: popisuje víc dat.* MB\\)")
  message(FATAL_ERROR "a file asking for gigabytes: rc ${rc}, message '${err}'")
endif()
