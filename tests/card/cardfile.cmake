vokira_test(tst_cardfile SOURCES card/tst_cardfile.cpp LIBS vokira_core)
# Reads again what the card fuzzer found, through the load it drives.
target_include_directories(tst_cardfile PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
