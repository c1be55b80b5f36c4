# Writes the page's service worker (SITE/sw.js) from its template: the list of
# the site's files and a version made from their contents, so that a build
# with any file changed makes a new worker, and one with none changed the
# same bytes.
#
#   cmake -DSITE=DIR -DTEMPLATE=sw.js.in -P make_worker.cmake
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(FILTER names EXCLUDE REGEX "(\\.gz|\\.br)$|^sw\\.js$")
list(SORT names)
set(contents "")
set(FILES "\"./\"")
foreach(name IN LISTS names)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND FILES ", \"${name}\"")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
