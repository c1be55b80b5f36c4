# Writes the page's service worker (SITE/sw.js) from its template: the list of
# the site's files and a version made from their contents, so that a build
# with any file changed makes a new worker, and one with none changed the
# same bytes. The charts' program (lnchain-charts.*) is listed apart: the
# worker stores it when the page first loads it, not at the first visit.
#
#   cmake -DSITE=DIR -DTEMPLATE=sw.js.in -P make_worker.cmake
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(FILTER names EXCLUDE REGEX "(\\.gz|\\.br)$|^sw\\.js$")
list(SORT names)
set(contents "")
set(FILES "\"./\"")
set(LATER "")
foreach(name IN LISTS names)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND contents "${name} ${hash}\n")
  if(name MATCHES "^lnchain-charts\\.")
    string(APPEND LATER "${LATER_COMMA}\"${name}\"")
    set(LATER_COMMA ", ")
  else()
    string(APPEND FILES ", \"${name}\"")
  endif()
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
