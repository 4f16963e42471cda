# Writes the page's service worker from its template, with the SHA-256 of
# every file it keeps, which it checks each file against before it keeps or
# serves it; its cache is named by the game's version and a hash of that
# list, so that any change to any of the files makes a new cache.
#
#   cmake -DPAGE=<page folder> -DVERSION=<x.y.z> -DFILES=<a|b|...> -DTEMPLATE=<.js.in> -P service_worker.cmake
foreach(required PAGE VERSION FILES TEMPLATE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "service_worker.cmake needs -D${required}=…")
  endif()
endforeach()

string(REPLACE "|" ";" files "${FILES}")
set(listed "")
set(hashes "")
foreach(file IN LISTS files)
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  if(listed)
    string(APPEND listed ",\n")
  endif()
  string(APPEND listed "  \"${file}\": \"${hash}\"")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 16 NUUKAN_FILES_HASH)
set(NUUKAN_VERSION ${VERSION})
set(NUUKAN_FILES "{\n${listed}\n}")
configure_file(${TEMPLATE} ${PAGE}/service_worker.js @ONLY)
