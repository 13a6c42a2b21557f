# Reads a NEWS file as the configure does and writes the Debian changelog made from it.
#   cmake -DNEWS=FILE -DOUT=FILE -P read_news.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/News.cmake)
quadrel_read_news("${NEWS}" "Check <check@example.org>")
file(WRITE "${OUT}" "${QUADREL_CHANGELOG}")
